/*
 * Measures the text items in a balloon dialog and copies the balloon's picture at a matching
 * height. TextSpan yields the edges HeightChange works from, and that result is the change Resize
 * applies at row cut. No state is kept between calls.
 */
#include "hints/HintBalloonFit.h"

#include <algorithm>
#include <cstring>

#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "stage/Canvas.h"
#include "stage/ImageResource.h"

int HintBalloonFit::HeightChange(int textTop, int textBottom, int buttonTop)
{
    if (textBottom <= textTop)
        return 0;
    // With text ending at 80 and the button at 120, this gives 90 - 120 = -30.
    return std::max(textBottom + kTextToButtonGap, textTop) - buttonTop;
}

bool HintBalloonFit::TextSpan(CastMemberDialog* dialog, int firstItemId, int& top, int& bottom)
{
    bool found = false;
    if (!dialog)
        return false;
    for (DialogItem* item : dialog->GetItems()) {
        if (!item || item->GetID() < firstItemId)
            continue;
        // The first match overwrites the caller's values; without one they stay untouched.
        top = found ? std::min(top, item->GetY()) : item->GetY();
        bottom = found ? std::max(bottom, item->GetY() + item->GetH()) : item->GetY() + item->GetH();
        found = true;
    }
    return found;
}

ImageResource* HintBalloonFit::Resize(ImageResource* source, int cut, int change)
{
    SDL_Surface* from = source ? source->GetSurface() : nullptr;
    if (!from || from->format->BytesPerPixel != 4 || change == 0)
        return nullptr;
    const int w = source->GetMyW();
    const int h = source->GetMyH();
    // Removed rows must end within the picture, and growing needs kGrowBand rows above cut, or
    // sourceRow would go negative.
    if (cut <= 0 || cut >= h || (change < 0 && cut - change > h) || (change > 0 && cut < kGrowBand))
        return nullptr;
    auto* sheet = new ImageResource(1, 1, w, h + change, Canvas::FileFormat(), false);
    SDL_Surface* to = sheet->GetSurface();
    // Rows are copied as raw bytes, so the pixel layouts must agree.
    if (!to || to->format->BytesPerPixel != 4 || to->format->Rmask != from->format->Rmask ||
        to->format->Amask != from->format->Amask) {
        delete sheet;
        return nullptr;
    }
    SDL_LockSurface(from);
    SDL_LockSurface(to);
    const size_t rowBytes = size_t(w) * 4;
    auto row = [](SDL_Surface* s, int y) { return static_cast<Uint8*>(s->pixels) + size_t(y) * s->pitch; };
    for (int y = 0; y < h + change; ++y) {
        int sourceRow = y;
        // With cut 100, a change of -20 makes row 100 read source row 120; +20 fills rows 100 to
        // 119 from 88 to 99, then 88 to 95, and row 120 reads 100.
        if (y >= cut) {
            if (change < 0)
                sourceRow = y - change;
            else if (y < cut + change)
                sourceRow = cut - kGrowBand + (y - cut) % kGrowBand;
            else
                sourceRow = y - change;
        }
        std::memcpy(row(to, y), row(from, sourceRow), rowBytes);
    }
    SDL_UnlockSurface(to);
    SDL_UnlockSurface(from);
    return sheet;
}
