/*
 * Checks how the mouse cursor member behaves on a stage: which picture it shows, where it lies
 * relative to the pointer and when it is drawn. CursorTest prepares coloured sheets, Make() hangs
 * a cursor on the main cast, and the tests steer it with Move() and SetCursor(). Placement tests
 * read the position back at once, while drawing tests run frames first and then compare screen
 * pixels. ShippedCursors uses no stage and compares the game's own cursor pictures and hot spots,
 * as named in the splash configuration.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/ConfigFile.h"
#include "stage/CastMemberCursor.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "SheetMaker.h"
#include "TestSupport.h"
#include "StageScreen.h"

namespace {

// Each sheet has a colour of its own, so one pixel tells which picture was drawn: blue arrow,
// green hand, yellow wait, cyan mirrored arrow.
class CursorTest : public stagetest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        arrowSheet = Sheet(4, 32, 32, Color(0, 0, 255));
        handSheet = Sheet(8, 40, 40, Color(0, 255, 0));
        waitSheet = Sheet(8, 32, 32, Color(255, 255, 0));
        flipSheet = Sheet(4, 32, 32, Color(0, 255, 255));
    }
    // The order matters: the cursor goes before the base class takes the stage down, and the
    // sheets go last because the pictures made by Over() refer to them.
    void TearDown() override
    {
        delete cursor;
        cursor = nullptr;
        ScreenTest::TearDown();
        sheets.Clear();
    }
    ImageResource* Sheet(int frames, int w, int h, const Color& c) { return sheets.Sheet(frames, w, h, c); }
    static Image* Over(ImageResource* s) { return new Image(s, 0, 0, false, false); }
    // Call it once per test, since the fixture holds one pointer and TearDown deletes just that
    // one. Constructing the cursor is enough to put it into the main cast's cursor slot.
    CastMemberCursor* Make(Pt arrowHot = Pt(2, 2))
    {
        cursor = new CastMemberCursor(&MainCast(), Over(arrowSheet), arrowHot, Over(handSheet), Pt(4, 4),
                                      Over(waitSheet), Pt(16, 16), 32, 32, 32, 32, 32, 32);
        return cursor;
    }

    stagetest::SheetMaker sheets;
    ImageResource* arrowSheet = nullptr;
    ImageResource* handSheet = nullptr;
    ImageResource* waitSheet = nullptr;
    ImageResource* flipSheet = nullptr;
    CastMemberCursor* cursor = nullptr;   // the test owns it, as the framework does
};

}  // namespace

TEST_F(CursorTest, LivesInTheCursorSlotAtItsOwnPriority)
{
    Make();
    EXPECT_EQ(cursor->GetClassMemberType(), 5);
    EXPECT_EQ(MainCast().GetCursor(), cursor);
    // The slot is separate from the cast's member list, so Contains() does not find the cursor.
    EXPECT_FALSE(MainCast().Contains(cursor));
    EXPECT_EQ(cursor->GetPriority(), -99);
    // The request for 5 is ignored, and the previous priority stays at -99 too.
    cursor->SetPriority(5, true);
    EXPECT_EQ(cursor->GetPriority(), -99);
    EXPECT_EQ(cursor->GetPrevPri(), -99);
    EXPECT_EQ(MainCast().GetCursor(), cursor);
    EXPECT_FALSE(cursor->AllowInput());
    EXPECT_TRUE(cursor->IsVisible());
}

TEST_F(CursorTest, KindsAndTheCustomCursor)
{
    Make();
    EXPECT_EQ(cursor->GetCursor(), CastMemberCursor::kArrow);
    // Kind 4 is the custom cursor. Until InitCustomCursor() has supplied a picture, asking for it
    // gives the arrow.
    cursor->SetCursor(4);
    EXPECT_EQ(cursor->GetCursor(), CastMemberCursor::kArrow);
    cursor->SetCursor(2);
    EXPECT_EQ(cursor->GetCursor(), CastMemberCursor::kHand);
    // The width comes from the hand sheet's 40-pixel frames, not from the 32s passed to the
    // constructor.
    EXPECT_EQ(cursor->GetW(), 40);
    EXPECT_EQ(cursor->GetOrigin(), Pt(4, 4));
    // A number that is no known kind falls back to the arrow as well.
    cursor->SetCursor(9);
    EXPECT_EQ(cursor->GetCursor(), CastMemberCursor::kArrow);
    cursor->InitCustomCursor(Over(waitSheet), Pt(7, 8), 0);
    cursor->SetCursor(4);
    EXPECT_EQ(cursor->GetCursor(), CastMemberCursor::kCustom);
    EXPECT_EQ(cursor->GetOrigin(), Pt(7, 8));
    // An animated kind loops its frames.
    cursor->SetCursor(3);
    EXPECT_TRUE(cursor->GetLooping());
}

TEST_F(CursorTest, HotSpotLiesOnThePointer)
{
    Make(Pt(10, 5));
    // The picture's corner is the pointer minus the hot spot (10, 5), held at 0 on each axis by
    // itself. Pointer (50, 40) gives (40, 35), (3, 2) would give (-7, -3) and becomes (0, 0), and
    // (11, 4) keeps its x of 1 while y rises from -1 to 0.
    struct Row {
        int x, y, left, top;
    } rows[] = {{3, 2, 0, 0}, {50, 40, 40, 35}, {10, 5, 0, 0}, {11, 4, 1, 0}};
    for (const Row& r : rows) {
        cursor->Move(r.x, r.y, false);
        EXPECT_EQ(cursor->GetX(), r.left) << r.x << "," << r.y;
        EXPECT_EQ(cursor->GetY(), r.top) << r.x << "," << r.y;
    }
}

TEST_F(CursorTest, FlipsAtTheRightEdge)
{
    Make();
    // The mirrored hot spot is 32 - 1 - 2 = 29, so the same point of the drawing stays on the
    // pointer when the picture turns.
    cursor->InitFlippedCursor(1, Over(flipSheet), Pt(29, 2), 32, 32);
    cursor->Move(400, 300, false);
    // The flip begins at 785: 784 - 2 = 782 with the normal hot spot, 785 - 29 = 756 with the
    // mirrored one. The last row goes back to 784 to show that the flip is undone there.
    struct Row {
        int x;
        bool flipped;
        int left;
    } rows[] = {{784, false, 782}, {785, true, 756}, {799, true, 770}, {784, false, 782}};
    for (const Row& r : rows) {
        cursor->Move(r.x, 300, false);
        EXPECT_EQ(cursor->IsFlipped(), r.flipped) << r.x;
        EXPECT_EQ(cursor->GetX(), r.left) << r.x;
    }
    // A kind without a mirrored picture keeps its own while flipped.
    cursor->Move(790, 300, false);
    cursor->SetCursor(2);
    EXPECT_TRUE(cursor->IsFlipped());
    EXPECT_EQ(cursor->GetOrigin(), Pt(4, 4));
    cursor->SetCursor(1);

    // While a member is dragged the flip stays as it is.
    auto* dragged = new stagetest::RecordingMember(&MainCast(), 0, 0, 1);
    MainCast().Dragging(dragged);
    cursor->Move(100, 300, false);
    EXPECT_TRUE(cursor->IsFlipped());
    // With nothing dragged, the next Move() decides the flip anew, and x = 100 is far from the
    // right edge.
    MainCast().Dragging(nullptr);
    cursor->Move(100, 300, false);
    EXPECT_FALSE(cursor->IsFlipped());

    // Position 790 flipped the cursor above. With the switch off it no longer does, although a
    // mirrored picture was given.
    cursor->UseFlippedCursor(false);
    cursor->Move(790, 300, false);
    EXPECT_FALSE(cursor->IsFlipped());
}

TEST_F(CursorTest, ClipRectangleAppliesOneEdgeAtATime)
{
    Make(Pt(0, 0));
    SDL_Rect r = {100, 100, 300, 200};
    cursor->SetCursorRect(&r);
    // The last two values of the rectangle act as right and bottom edges, not as a size: x = 350
    // is cut to 300, although 100 + 300 would reach 400. Where both axes lie outside, as at (50,
    // 50), x is corrected and y is left alone.
    struct Row {
        int x, y, left, top;
    } rows[] = {{150, 150, 150, 150}, {50, 150, 100, 150}, {50, 50, 100, 50},
                {150, 50, 150, 100},  {350, 150, 300, 150}, {150, 250, 150, 200}};
    for (const Row& r2 : rows) {
        cursor->Move(r2.x, r2.y, false);
        EXPECT_EQ(cursor->GetX(), r2.left) << r2.x << "," << r2.y;
        EXPECT_EQ(cursor->GetY(), r2.top) << r2.x << "," << r2.y;
    }
    // Passing null lifts the limit, so x = 50 is reachable again.
    cursor->SetCursorRect(nullptr);
    cursor->Move(50, 50, false);
    EXPECT_EQ(cursor->GetX(), 50);
}

TEST_F(CursorTest, IsDrawnOverEveryMember)
{
    Make(Pt(0, 0));
    auto* cover = new CastMemberImage(&MainCast(), 0, 0, -50, Sheet(1, 200, 200, Color(255, 0, 0)), 0, 0);
    cover->AllowNegativePriority(true);
    // A lower priority lies further in front. At -98 the red cover is directly behind the cursor's
    // -99, the tightest case for the drawing order.
    cover->SetPriority(-98, true);
    cursor->Move(50, 50, false);
    for (unsigned t = 10; t <= 60; t += 10)
        Frame(t);
    // The 32-pixel cursor at (50, 50) covers (60, 60), while (150, 150) lies on the red cover
    // alone.
    const Color inside = Canvas::GetPixel(screen, 60, 60);
    EXPECT_EQ(inside.GetB(), 255);
    EXPECT_EQ(inside.GetR(), 0);
    const Color outside = Canvas::GetPixel(screen, 150, 150);
    EXPECT_EQ(outside.GetR(), 255);
}

// The places the cursor left show what lies under it again.
TEST_F(CursorTest, LeavesNoTrailWhereItWas)
{
    Make(Pt(0, 0));
    new CastMemberImage(&MainCast(), 0, 0, 50, Sheet(1, 800, 600, Color(255, 0, 0)), 0, 0);
    unsigned t = 10;
    for (const Pt& at : {Pt(50, 50), Pt(120, 120), Pt(300, 300), Pt(500, 100)}) {
        cursor->Move(at.x, at.y, false);
        for (int i = 0; i < 3; ++i, t += 10)
            Frame(t);
    }
    // Each point lies 10 pixels inside a place the cursor has left, so blue there would be a
    // trail. The fourth place, (500, 100), still holds the cursor and is checked on its own.
    for (const Pt& left : {Pt(60, 60), Pt(130, 130), Pt(310, 310)}) {
        const Color c = Canvas::GetPixel(screen, left.x, left.y);
        EXPECT_EQ(c.GetR(), 255) << left.x;
        EXPECT_EQ(c.GetB(), 0) << left.x;
    }
    EXPECT_EQ(Canvas::GetPixel(screen, 510, 110).GetB(), 255);
    // Hidden, it leaves nothing behind either.
    cursor->Hide();
    Frame(t + 10);
    EXPECT_EQ(Canvas::GetPixel(screen, 510, 110).GetB(), 0);
}

TEST(ShippedCursors, MirroredSheetsMatchTheirHotSpots)
{
    testsupport::TempDir dir;
    testsupport::ScopedDataHome home(dir.Path());
    ConfigFile::TurnEncryption(false);
    const std::string game = std::string(GAME_DIR) + "/";
    ConfigFile cfg(AsciiTo16(game + "cfg/splash/splash.cfg"));
    struct Row {
        const char16* normal;
        const char16* flipped;
        int frameW;
    } rows[] = {{u"arrowcursor", u"arrowflipcursor", 32}, {u"handcursor", u"handflipcursor", 40}};
    for (const Row& r : rows) {
        // The default (-1, -1) makes missing entries fail: if both were absent, the arrow's
        // mirrored spot would have to be (32, -1), which (-1, -1) is not.
        const Pt hot = cfg.ValueAsPoint(r.normal, u"hotspot", Pt(-1, -1));
        const Pt mirrored = cfg.ValueAsPoint(r.flipped, u"hotspot", Pt(-1, -1));
        EXPECT_EQ(mirrored, Pt(r.frameW - 1 - hot.x, hot.y)) << Debug::WS2S(r.flipped);
        Canvas normal(AsciiTo16(game) + cfg.Value(r.normal, u"img", u"").Text(), Canvas::FileFormat());
        Canvas flipped(AsciiTo16(game) + cfg.Value(r.flipped, u"img", u"").Text(), Canvas::FileFormat());
        ASSERT_NE(flipped.GetSurface(), nullptr) << Debug::WS2S(r.flipped);
        ASSERT_EQ(flipped.GetW(), normal.GetW());
        // Every third row of the first frame is compared. Column x must reappear at frameW - 1 -
        // x, so in a 32-pixel frame column 0 matches column 31.
        for (int y = 0; y < normal.GetH(); y += 3)
            for (int x = 0; x < r.frameW; ++x)
                ASSERT_EQ(flipped.GetPixel(r.frameW - 1 - x, y), normal.GetPixel(x, y)) << x << "," << y;
    }
    ConfigFile::TurnEncryption(true);
}

// In a window, a cursor that stands still over a still scene is left as it
// was drawn: such a frame sends nothing to the window. A move, another
// picture, or a change under it draws it whole again, on top.
TEST_F(CursorTest, AStandingCursorIsNotDrawnAgain)
{
    Make(Pt(0, 0));
    auto* under = new CastMemberImage(&MainCast(), 300, 300, 50, Sheet(1, 20, 20, Color(255, 0, 0)), 0, 0);
    cursor->Move(100, 100, false);
    unsigned t = 10;
    // Runs three frames 10 ms apart and leaves t one step past the last, so the clock keeps rising
    // across calls.
    auto settle = [&] {
        for (int i = 0; i < 3; ++i, t += 10)
            Frame(t);
    };
    settle();
    EXPECT_TRUE(manager->presented.empty()) << "a standing cursor";

    struct Case {
        const char* name;
        std::function<void()> change;
        Pt seen;        // a point the cursor covers afterwards
        Color colour;   // of the cursor's picture there
        bool standsAfter;
    } cases[] = {
        {"moved", [&] { cursor->Move(400, 100, false); }, Pt(410, 110), Color(0, 0, 255), true},
        {"a member moved under it", [&] { under->Move(395, 95, true); }, Pt(410, 110), Color(0, 0, 255), true},
        // The hand's frames run: it is drawn at each of them.
        {"another picture", [&] { cursor->SetCursor(CastMemberCursor::kHand); }, Pt(410, 110), Color(0, 255, 0),
         false},
    };
    // The cases share one cursor and build on each other: it stays at (400, 100) after the first.
    // The 20-pixel red member then moves to (395, 95) and also covers (410, 110), so blue there
    // proves that the cursor was drawn on top again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        Frame(t += 10);
        EXPECT_FALSE(manager->presented.empty());
        const Color drawn = Canvas::GetPixel(screen, c.seen.x, c.seen.y);
        EXPECT_EQ(drawn.GetR(), c.colour.GetR());
        EXPECT_EQ(drawn.GetG(), c.colour.GetG());
        EXPECT_EQ(drawn.GetB(), c.colour.GetB());
        settle();
        EXPECT_EQ(manager->presented.empty(), c.standsAfter);
    }
}
