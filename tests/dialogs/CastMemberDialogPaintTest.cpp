// The dialog's canvas: tiling the background with the overlay and border,
// the canvas's size and colour key, the drop shadow's alpha, what reaches
// the screen, the pixel hit test and dropped repaint rectangles.
#include "DialogFixture.h"

#include <vector>

#include "dialogs/DialogItem.h"
#include "stage/Cast.h"
#include "stage/TextureMap.h"

namespace dialogtest {
namespace {

const Color kTile(90, 140, 60);
const Color kMarker(250, 250, 10);
const Color kOuter(10, 10, 80);
const Color kInner(200, 180, 20);

bool Same(const Color& a, const Color& b)
{
    return a.GetR() == b.GetR() && a.GetG() == b.GetG() && a.GetB() == b.GetB();
}

class DialogPaintTest : public DialogTest {};

// FillRect maps an opaque colour: the corner's alpha is cleared by hand.
void ClearCorner(ImageResource* sheet, int size)
{
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Color clear(0, 0, 0, 0);
            sheet->SetPixel(x, y, clear);
        }
}

// A 100 x 50 tile over a 250 x 120 canvas lands at x 0, 100, 200 and y 0,
// 50, 100, cut at the edges; with border width 2 the outlines at insets 0
// and 1 take the outer colour, the one at inset 2 the inner colour. The
// same with plain and with alpha-blended canvases.
TEST_F(DialogPaintTest, BackgroundTilesThenOverlayThenBorder)
{
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "alpha-blended" : "plain");
        CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(alpha);
        auto* dialog = new CastMemberDialog(&MainCast(), 1, nullptr);
        dialog->InitBackground(PlainImage(100, 50, kTile, 5, 5, kMarker), false);
        dialog->InitOverlay(PlainImage(10, 10, kInner), Pt(120, 60));
        dialog->InitBorders(kOuter, kInner, 2);
        ASSERT_NE(dialog->CreateCanvas(250, 120), nullptr);
        dialog->UpdateBackground();
        Canvas* canvas = dialog->GetCanvas();
        EXPECT_EQ(canvas->GetSurface()->format->Amask != 0, alpha);
        for (int tx : {0, 100, 200})
            for (int ty : {0, 50, 100})
                EXPECT_TRUE(Same(canvas->GetPixel(tx + 5, ty + 5), kMarker)) << tx << "," << ty;
        EXPECT_TRUE(Same(canvas->GetPixel(50, 30), kTile));
        EXPECT_TRUE(Same(canvas->GetPixel(125, 65), kInner)) << "the overlay over the tiles";
        for (int inset : {0, 1})
            EXPECT_TRUE(Same(canvas->GetPixel(inset, 60), kOuter)) << inset;
        EXPECT_TRUE(Same(canvas->GetPixel(2, 60), kInner));
        EXPECT_TRUE(Same(canvas->GetPixel(3, 60), kTile));
        EXPECT_TRUE(Same(canvas->GetPixel(247, 119), kOuter)) << "the far outline";
        if (alpha) {
            EXPECT_EQ(canvas->GetPixel(50, 30).GetA(), 255) << "the tile's alpha is copied";
        }
        Cast::SafeDelete(&MainCast(), dialog);
        FrameAt(_now + 10);
    }
}

TEST_F(DialogPaintTest, ACanvasOfNoSizeTakesTheBackgroundsSize)
{
    auto* dialog = new CastMemberDialog(&MainCast(), 1, nullptr);
    EXPECT_EQ(dialog->CreateCanvas(0, 80), nullptr) << "nothing to take the size from";
    dialog->InitBackground(PlainImage(64, 48, kTile), false);
    Canvas* canvas = dialog->CreateCanvas(0, 80);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetW(), 64);
    EXPECT_EQ(canvas->GetH(), 48);
}

TEST_F(DialogPaintTest, TransparentBackgroundKeysMagentaUnlessAColourIsSet)
{
    auto* dialog = new CastMemberDialog(&MainCast(), 1, nullptr);
    dialog->InitBackground(PlainImage(64, 48, kTile), true);
    dialog->CreateCanvas(64, 48);
    dialog->InitCanvas();
    Canvas* canvas = dialog->GetCanvas();
    ASSERT_TRUE(canvas->GetSurface()->flags & SDL_SRCCOLORKEY);
    EXPECT_TRUE(Same(canvas->GetColorKey(), Color(254, 0, 254)));

    auto* keyed = new CastMemberDialog(&MainCast(), 2, nullptr);
    keyed->UseTransparentBackground(Color(0, 255, 0));
    keyed->CreateCanvas(64, 48);
    keyed->InitCanvas();
    EXPECT_TRUE(Same(keyed->GetCanvas()->GetColorKey(), Color(0, 255, 0)));
    EXPECT_TRUE(Same(keyed->GetCanvas()->GetPixel(30, 30), Color(0, 255, 0))) << "cleared to the key";
}

// The shadow is made at the first paint with the shadow alpha scaled by the
// member's alpha, and made again when the alpha changes.
TEST_F(DialogPaintTest, DropShadowAlphaFollowsTheMemberAlpha)
{
    CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(true);
    auto* dialog = new CastMemberDialog(&MainCast(), 1, nullptr);
    dialog->InitBackground(PlainImage(120, 60, kTile), false);
    dialog->AddLine(0, 0, 100, 2, Color(0, 0, 0), 60);
    dialog->SetDropShadow(6, 6, Color(0, 0, 0), 64);
    dialog->Show(0, 0, -1, -1, false);
    dialog->CheckDropShadow();
    ASSERT_NE(dialog->GetCanvas()->GetDropShadow(), nullptr);
    EXPECT_EQ(dialog->GetCanvas()->GetDropShadowAlpha(), 64);
    dialog->SetAlpha(128);
    EXPECT_EQ(dialog->GetCanvas()->GetDropShadow(), nullptr);
    dialog->CheckDropShadow();
    EXPECT_EQ(dialog->GetCanvas()->GetDropShadowAlpha(), 32);

    Application::AllowDialogDropShadows(false);
    dialog->SetAlpha(255);
    dialog->CheckDropShadow();
    EXPECT_EQ(dialog->GetCanvas()->GetDropShadow(), nullptr) << "dialog shadows switched off";
}

// What reaches the screen: the canvas at the dialog's place, its shadow
// beside it; an unshown dialog paints nothing.
TEST_F(DialogPaintTest, TheCanvasAndItsShadowReachTheScreen)
{
    CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(true);
    auto* dialog = new CastMemberDialog(&MainCast(), 1, nullptr);
    dialog->InitBackground(PlainImage(100, 50, kTile), false);
    dialog->AddLine(0, 0, 80, 2, Color(0, 0, 0), 50);
    dialog->SetDropShadow(8, 8, Color(0, 0, 0), 128);
    dialog->InitBorders(kOuter, kOuter, 0);
    MainCast().SetBackground(PlainImage(800, 600, Color(255, 255, 255)));
    FrameAt(_now + 10);
    EXPECT_TRUE(Same(stagetest::PixelAt(screen, 400, 300), Color(255, 255, 255))) << "not shown yet";
    dialog->Show(0, 0, 100, 100, false);
    FrameAt(_now + 10);
    EXPECT_TRUE(Same(stagetest::PixelAt(screen, 130, 130), kTile));
    const Color shade = stagetest::PixelAt(screen, 100 + 100 + 4, 100 + 25);
    EXPECT_NEAR(shade.GetR(), 127, 3) << "the shadow right of the dialog at half alpha";
    EXPECT_TRUE(Same(stagetest::PixelAt(screen, 100 + 100 + 10, 125), Color(255, 255, 255)));
}

// A scaled dialog fading (an entrance fades and scales it a step a frame)
// keeps the zoom of its face: the zoom is not made again for the alpha, and
// one made afresh holds the same pixels.
TEST_F(DialogPaintTest, AScaledDialogsFadeKeepsTheZoomOfItsFace)
{
    const auto pixels = [](SDL_Surface* s) {
        std::vector<Color> all;
        for (int y = 0; s && y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                all.push_back(Canvas::GetPixel(s, x, y));
        return all;
    };
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "alpha-blended" : "plain");
        CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(alpha);
        auto* dialog = new CastMemberDialog(&MainCast(), 1, nullptr);
        dialog->InitBackground(PlainImage(100, 50, kTile, 5, 5, kMarker), false);
        dialog->AddLine(0, 0, 80, 2, Color(0, 0, 0), 50);
        dialog->Show(0, 0, 100, 100, false);
        FrameAt(_now + 10);
        dialog->SetScale(0.7f, 0.0f);
        SDL_Surface* zoom = dialog->GetScaledSurface();
        ASSERT_NE(zoom, nullptr);
        const std::vector<Color> zoomed = pixels(zoom);
        for (int a : {200, 128, 0, 255}) {
            dialog->SetAlpha(a);
            if (dialog->GetCanvas()->GetSurface()->format->BitsPerPixel == 32) {
                EXPECT_EQ(dialog->GetScaledSurface(), zoom) << a;
            }
            EXPECT_EQ(pixels(dialog->GetScaledSurface()), zoomed) << a;
        }
        dialog->ResetScale();
        EXPECT_EQ(pixels(dialog->GetScaledSurface()), zoomed) << "a zoom made afresh";
        Cast::SafeDelete(&MainCast(), dialog);
        FrameAt(_now + 10);
    }
}

// A dialog scaling and fading a step a frame, larger and smaller, draws
// each frame what a faded copy of its zoom made afresh that frame would
// draw over what lies behind it.
TEST_F(DialogPaintTest, AScalingFadingDialogDrawsWhatAFreshFadedCopyOfItsZoomWould)
{
    CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(true);
    MainCast().SetBackground(PlainImage(800, 600, Color(255, 255, 255)));
    auto* dialog = new CastMemberDialog(&MainCast(), 1, nullptr);
    dialog->InitBackground(PlainImage(100, 50, kTile, 5, 5, kMarker), false);
    dialog->InitBorders(kOuter, kInner, 2);
    dialog->AddLine(10, 20, 80, 3, Color(0, 0, 0), 50);
    dialog->Show(0, 0, 300, 200, false);
    FrameAt(_now + 10);
    const struct {
        float scale;
        int alpha;
    } steps[] = {{0.5f, 20}, {0.8f, 128}, {1.03f, 200}, {0.9f, 250}, {0.6f, 90}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.alpha);
        dialog->SetScale(step.scale, 0.0f);
        dialog->SetAlpha(step.alpha);
        FrameAt(_now + 10);
        SDL_Surface* expected = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
        SDL_FillRect(expected, nullptr, SDL_MapRGB(expected->format, 255, 255, 255));
        TextureMap map;
        SDL_Surface* faded = map.DrawColorOrAlpha(step.alpha + 1, dialog->GetScaledSurface(), TextureMap::kFade);
        SDL_Rect at = {Sint16(dialog->GetScaledX()), Sint16(dialog->GetScaledY()), 0, 0};
        SDL_BlitSurface(faded, nullptr, expected, &at);
        int differ = 0;
        for (int y = 150; y < 300; ++y)
            for (int x = 200; x < 460; ++x)
                differ += !(stagetest::PixelAt(screen, x, y) == stagetest::PixelAt(expected, x, y));
        EXPECT_EQ(differ, 0);
        SDL_FreeSurface(faded);
        SDL_FreeSurface(expected);
    }
    Cast::SafeDelete(&MainCast(), dialog);
    FrameAt(_now + 10);
}

// The zoom of a scaling, fading face is drawn in parts as it is painted;
// what reads its pixels otherwise finds them made: the hit test in its
// clear corner and beside it, and the shadow cast by the zoom.
TEST_F(DialogPaintTest, WhatReadsAScaledFadingDialogsZoomFindsItsPixels)
{
    CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(true);
    MainCast().SetBackground(PlainImage(800, 600, Color(255, 255, 255)));
    auto* dialog = new CastMemberDialog(&MainCast(), 1, nullptr);
    ImageResource* sheet = sheets.Sheet(1, 100, 50, kTile);
    ClearCorner(sheet, 20);
    dialog->InitBackground(Keep(new Image(sheet, 0, 0, false, false)), false);
    dialog->InitBorders(kTile, kTile, 0);
    dialog->AddLine(30, 30, 60, 2, Color(0, 0, 0), 38);
    dialog->SetDropShadow(8, 8, Color(0, 0, 0), 255);
    dialog->Show(0, 0, 200, 200, false);
    FrameAt(_now + 10);
    dialog->SetScale(0.5f, 0.0f);
    dialog->SetAlpha(200);
    FrameAt(_now + 10);
    // The face at half size; its clear corner (past the outline) is the
    // first 10 x 10 of the zoom.
    const Rectangle zoomed = dialog->GetScaledRect();
    ASSERT_EQ(zoomed.w, dialog->GetCanvas()->GetW() / 2);
    EXPECT_FALSE(dialog->OnPixel(zoomed.x + 4, zoomed.y + 4)) << "the clear corner";
    EXPECT_TRUE(dialog->OnPixel(zoomed.x + zoomed.w / 2, zoomed.y + zoomed.h / 2)) << "the face";
    const Color shade = stagetest::PixelAt(screen, zoomed.x + zoomed.w + 2, zoomed.y + zoomed.h / 2);
    EXPECT_LT(shade.GetR(), 200) << "the shadow right of the zoom";
    Cast::SafeDelete(&MainCast(), dialog);
    FrameAt(_now + 10);
}

TEST_F(DialogPaintTest, PixelTestFollowsTheAlphaOnlyWhenAsked)
{
    CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(true);
    auto* dialog = new CastMemberDialog(&MainCast(), 1, nullptr);
    ImageResource* sheet = sheets.Sheet(1, 100, 50, kTile);
    sheet->FillRect(Rectangle(0, 0, 10, 10), Color(0, 0, 0, 0));
    ClearCorner(sheet, 10);
    dialog->InitBackground(Keep(new Image(sheet, 0, 0, false, false)), false);
    dialog->InitBorders(kTile, kTile, 0);
    dialog->AddLine(12, 12, 80, 2, Color(0, 0, 0), 38);
    dialog->Show(0, 0, 200, 200, false);
    dialog->UpdateAll();
    EXPECT_TRUE(dialog->OnPixel(250, 225));
    EXPECT_FALSE(dialog->OnPixel(203, 203)) << "a clear pixel of an alpha canvas";
    EXPECT_FALSE(dialog->OnPixel(199, 225)) << "outside";
    dialog->UsePerPixelAccuracy(false);
    EXPECT_TRUE(dialog->OnPixel(203, 203));
}

TEST_F(DialogPaintTest, ARepaintRectangleOffTheScreenIsDropped)
{
    auto* dialog = new CastMemberDialog(&MainCast(), 1, nullptr);
    dialog->AddLine(0, 0, 80, 2, Color(0, 0, 0), 50);
    dialog->Show(0, 0, 700, 500, false);
    FrameAt(_now + 10);
    MainCast().ClearDirtyRects(true);
    Rectangle off(200, 200, 10, 10);   // lands at (900, 700)
    dialog->RepaintAll(&off);
    EXPECT_TRUE(MainCast().GetDirtyRects().empty());
    Rectangle on(5, 5, 10, 10);
    dialog->RepaintAll(&on);
    ASSERT_EQ(MainCast().GetDirtyRects().size(), 1u);
    EXPECT_EQ(*MainCast().GetDirtyRects()[0], Rectangle(705, 505, 10, 10));
}

}  // namespace
}  // namespace dialogtest
