/*
 * Draws a count over a button picture and turns an award animation into a charge for the board.
 * SetCount stores the number and asks for a repaint, and Paint places the cells that LayOut works
 * out. PlayAward leaves the count alone: its cue point calls the board.
 */
#include "board/FreeGoldButton.h"

#include <algorithm>

#include "board/OrbelBoard.h"
#include "stage/Canvas.h"
#include "stage/Image.h"
#include "stage/Resources.h"

FreeGoldButton::FreeGoldButton(OrbelBoard* board, Cast* cast, const wstring16& buttonImage,
                               const wstring16& digitsImage, const wstring16& silverButtonImage,
                               const wstring16& silverDigitsImage, const Pt& digitsOffset, Cast* awardCast,
                               const Pt& awardPos, int id, int x, int y, int priority)
    : CastMemberButton(cast, buttonImage, id, x, y, priority),
      _board(board),
      _digitsOffset(digitsOffset),
      _awardCast(awardCast),
      _awardPos(awardPos),
      _buttonImage(buttonImage),
      _digitsImage(digitsImage),
      _silverButtonImage(silverButtonImage),
      _silverDigitsImage(silverDigitsImage)
{
    SetName(u"FreeGoldButton");
    if (Resources::GetImageResource(digitsImage)) _digits = new Image(digitsImage, false);
    else DebugVar2(1, u"FreeGoldButton: no digit strip %ls; the count is not drawn", digitsImage.c_str());
}

FreeGoldButton::~FreeGoldButton() { delete _digits; }

void FreeGoldButton::SetCount(int count)
{
    _count = std::clamp(count, 0, kMaxCount);
    Repaint();
}

// For count 42, look 1, cells 12 wide and no offset, the sign is cell 21 at x 1, then come cell 15
// at 11 and cell 13 at 17, all at y 2. Two-digit counts overlap their cells by 6 px to fit; a
// single digit starts further right.
std::vector<FreeGoldButton::Glyph> FreeGoldButton::LayOut(int count, int look, int cellWidth, const Pt& offset)
{
    std::vector<Glyph> glyphs;
    const int first = kCellsPerLook * look;
    const bool twoDigits = count >= 10;
    int x = offset.x + (twoDigits ? 1 : cellWidth / 2 - 2);
    const int y = offset.y + (look == 1 ? 2 : look == 2 ? -1 : 0);
    const int correction = twoDigits ? -6 : 0;
    glyphs.push_back({first + 10, x, y});
    if (twoDigits) {
        x += 4;
        x += cellWidth + correction;
        glyphs.push_back({first + count / 10, x, y});
    }
    x += cellWidth + correction;
    glyphs.push_back({first + count % 10, x, y});
    return glyphs;
}

void FreeGoldButton::Paint(Canvas* canvas, Rectangle* dirty)
{
    CastMemberImage::Paint(canvas, dirty);
    if (!canvas || !_digits) return;
    // The clip is put back at the end, so that narrowing it to the dirty area does not affect what
    // is painted next.
    const Rectangle savedClip = canvas->GetClipRect();
    if (dirty) canvas->SetClipRect(dirty);
    _digits->SetAlpha(GetAlpha());
    const int look = std::clamp(GetFrame(), 0, 2);
    for (const Glyph& g : LayOut(_count, look, _digits->GetW(), _digitsOffset)) {
        _digits->SetFrame(g.cell, 0);
        _digits->Blit(canvas, GetX() + g.x, GetY() + g.y);
    }
    canvas->SetClipRect(savedClip);
}

void FreeGoldButton::PlayAward()
{
    if (!_board) return;
    // Only this effect gets the button as listener; the second has none, so it cannot give another
    // charge.
    _board->StartEffect(u"CFG_SPECIAL", _awardCast, 0, _awardPos.x - 25, _awardPos.y + 1, this);
    _board->StartEffect(u"CFG_SPECIAL", _awardCast, 2, _awardPos.x - 49, _awardPos.y - 14, nullptr);
}

void FreeGoldButton::CuePoint(CastMember*, int, int)
{
    if (_board) _board->GainSpecial();
}
