// A tiled image member must leave on the screen the pixels one picture of
// the whole area would leave, wherever a frame repaints it.
#include <gtest/gtest.h>

#include <memory>

#include "StageScreen.h"
#include "core/SDL_VideoWrapper.h"
#include "stage/CastMemberImageTiled.h"
#include "stage/Image.h"

using stagetest::ScreenTest;

namespace {

class TiledTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        _backdrop = std::make_unique<Canvas>(800, 600, screen->format);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                Color pixel(Uint8(x * 3), Uint8(y * 5 + x), Uint8(200 - y));
                _backdrop->SetPixel(x, y, pixel);
            }
        _background = std::make_unique<Image>(_backdrop.get());
        MainCast().SetBackground(_background.get());
    }
    void TearDown() override
    {
        MainCast().SetBackground(nullptr);
        ScreenTest::TearDown();
    }
    // w by h pixels of the tile's pattern from its corner on (one colour
    // when plain).
    static void Pattern(Canvas& c, int tileW, int tileH, bool plain)
    {
        for (int y = 0; y < c.GetH(); ++y)
            for (int x = 0; x < c.GetW(); ++x) {
                const int tx = x % tileW;
                const int ty = y % tileH;
                Color pixel = plain ? Color(0, 0, 0) : Color(Uint8(tx * 9), Uint8(ty * 23), Uint8(tx + ty * 3));
                c.SetPixel(x, y, pixel);
            }
    }
    // The screen the backdrop and one picture of the whole area make.
    int DifferingFromOnePicture(const Rectangle& area, int tileW, int tileH, bool plain, int alpha)
    {
        Canvas wanted(800, 600, screen->format);
        wanted.Blit(*_backdrop, 0, 0);
        Canvas whole(area.w, area.h, screen->format);
        Pattern(whole, tileW, tileH, plain);
        SDL_SetAlpha(whole.GetSurface(), SDL_SRCALPHA, Uint8(alpha));
        SDL_Rect at = {area.x, area.y, 0, 0};
        SDL_VideoWrapper::SDL_BlitSurfaceWrapper(whole.GetSurface(), nullptr, wanted.GetSurface(), &at);
        int differing = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                differing += stagetest::PixelAt(screen, x, y) != wanted.GetPixel(x, y);
        return differing;
    }

    std::unique_ptr<Canvas> _backdrop;
    std::unique_ptr<Image> _background;
};

}  // namespace

TEST_F(TiledTest, TheScreenShowsWhatOnePictureOfTheWholeAreaShows)
{
    struct Case {
        const char* what;
        Rectangle area;
        int tileW, tileH;
        bool plain;
        int alpha;
    };
    const Case cases[] = {
        {"a dark strip over the screen", Rectangle(0, 0, 800, 600), 800, 8, true, 128},
        {"a pattern cut at both edges", Rectangle(13, 21, 333, 77), 50, 8, false, 92},
        {"an opaque pattern", Rectangle(5, 7, 100, 100), 16, 16, false, 255},
        {"tiles past the screen's edge", Rectangle(700, 550, 130, 90), 24, 9, false, 200},
    };
    unsigned t = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* tileCanvas = new Canvas(c.tileW, c.tileH, screen->format);
        Pattern(*tileCanvas, c.tileW, c.tileH, c.plain);
        auto* tile = new Image(tileCanvas);
        tile->ForceCanvasDelete();
        auto* member = new CastMemberImageTiled(&MainCast(), tile, c.area.x, c.area.y, c.area.w, c.area.h, 5);
        member->SetAlpha(c.alpha);
        member->Show();
        EXPECT_EQ(member->GetW(), c.area.w);
        EXPECT_EQ(member->GetH(), c.area.h);
        Frame(t += 20);
        EXPECT_EQ(DifferingFromOnePicture(c.area, c.tileW, c.tileH, c.plain, c.alpha), 0);
        // Moved by less than a tile, the frame repaints from the middle of
        // tiles on.
        member->MoveRel(3, 2);
        Frame(t += 20);
        const Rectangle moved(short(c.area.x + 3), short(c.area.y + 2), c.area.w, c.area.h);
        EXPECT_EQ(DifferingFromOnePicture(moved, c.tileW, c.tileH, c.plain, c.alpha), 0);
        Rectangle opaque;
        EXPECT_EQ(member->GetOpaqueArea(opaque), c.alpha == 255);
        if (c.alpha == 255) {
            EXPECT_EQ(opaque, moved);
        }
        member->Hide();
        Cast::SafeDelete(&MainCast(), member);
        Frame(t += 20);
    }
}

TEST_F(TiledTest, APointAnswersAsTheTileUnderIt)
{
    // A tile opaque but for its left column, which is the colour key.
    auto* tileCanvas = new Canvas(10, 10, screen->format);
    tileCanvas->Clear(Color(40, 50, 60));
    for (int y = 0; y < 10; ++y) {
        Color column = Color::Magenta();
        tileCanvas->SetPixel(0, y, column);
    }
    Color key = Color::Magenta();
    tileCanvas->UseTransparency(key, false);
    auto* tile = new Image(tileCanvas);
    tile->ForceCanvasDelete();
    auto* member = new CastMemberImageTiled(&MainCast(), tile, 100, 200, 35, 25, 5);
    member->UsePerPixelAccuracy(true);
    member->Show();
    const struct {
        int x, y;
        bool on;
    } points[] = {
        {101, 201, true},    // the first tile
        {125, 215, true},    // the third tile across, second down
        {120, 210, false},   // the key column of a later tile
        {134, 224, true},    // the last pixel of the area, in a cut tile
        {135, 210, false},   // past the right edge, where a whole tile would reach
        {110, 225, false},   // past the bottom edge
        {99, 201, false},
    };
    for (const auto& p : points)
        EXPECT_EQ(member->OnPixel(p.x, p.y), p.on) << p.x << "," << p.y;
}
