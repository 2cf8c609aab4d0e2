// The space overlays (monkey trap, goal lock, padlock) and the marker, the
// looks and effects of spaces, the board's press routing and its pad
// input, on a played board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "BoardFixture.h"
#include "ScreenBoardFixture.h"
#include "board/GoalLock.h"
#include "board/MonkeyTrap.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelMarker.h"
#include "board/OrbelScorePopup.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "board/Padlock.h"
#include "core/RuntimeRandom.h"
#include "stage/Cast.h"
#include "stage/DialogMember.h"

using namespace boardtest;

namespace {

// A full board whose bottom row holds one overlay space of the code at
// column 6 (rows top first for the layout).
std::string OneOverlay(char code)
{
    // Index 10 is the last of the eleven strings and so the board's row 0, which is why the
    // callers look the overlay up with GetSpace(6, 0).
    std::vector<std::string> layout(11, "1111111111111");
    layout[10][6] = code;
    return boardtest::Layout(layout);
}

// The overlays are looked at with the shipped art.
std::unique_ptr<ScreenBoard> Shipped(const std::string& keys = "", const std::string& layout = "",
                                  std::vector<std::string> rows = Neutral())
{
    return boardtest::Ready(keys, layout, std::move(rows), true);
}

// Adds one for each member that dynamic_cast accepts, so members of classes derived from T count
// as well. A count of zero shows that an overlay has left the cast, which its space's null pointer
// alone would not show.
template <typename T>
int CountMembers(Cast* cast)
{
    int n = 0;
    for (CastMember* m : cast->GetCastMembers()) n += dynamic_cast<T*>(m) != nullptr;
    return n;
}

}  // namespace

// --- overlays ------------------------------------------------------------------------

TEST(SpaceOverlays, AGoalLockShowsItsPlateOpensWithItsCuePointAndLeavesAnOrdinarySpace)
{
    auto b = Shipped("", OneOverlay('7'), {"abcdab.bcdabc"});
    OrbelSpace* s = b->Board().GetSpace(6, 0);
    ASSERT_EQ(s->Kind(), KindGoalLock);
    ASSERT_NE(s->GoalLockMember(), nullptr);
    EXPECT_EQ(s->GoalLockMember()->GetClassMemberType(), GoalLock::kClassMemberType);
    EXPECT_TRUE(s->GoalLockMember()->IsVisible());
    // The plate turns by itself once play has begun.
    EXPECT_TRUE(s->GoalLockMember()->GetLooping());
    s->OpenGoalLock();
    // The opening runs in steps: the flag and the sound come with the call, the unlocked image is
    // up within 50 ms while the member still exists, and member and flag are gone after a further
    // second.
    EXPECT_TRUE(s->GoalLockOpening());
    EXPECT_EQ(Count(b->Board().GetSoundLog(), u"AU_LOCK_UNLOCKED"), 1);
    b->RunFor(50);
    ASSERT_NE(s->GoalLockMember(), nullptr);
    EXPECT_EQ(s->GoalLockMember()->GetImageResourceKey(), u"img_space5_unlocked");
    b->RunFor(1000);
    EXPECT_FALSE(s->GoalLockOpening());
    EXPECT_FALSE(s->HasGoalLock());
    EXPECT_EQ(s->GoalLockMember(), nullptr);
    // An ordinary space now, which the falls it let in may have turned gold.
    EXPECT_TRUE(s->Kind() == KindOrdinary || s->Kind() == KindGold) << s->Kind();
    // Looks through the whole nested cast, so a lock that its space has let go of but that still
    // sits in the cast fails here.
    EXPECT_EQ(CountMembers<GoalLock>(b->Board().GetNestedCast()), 0);
}

TEST(SpaceOverlays, ClickingAGoalLockOnlyRattlesItButAPadlockClicksItsSpaceAndShakes)
{
    {
        auto b = Shipped("", OneOverlay('7'), {"abcdab.bcdabc"});
        b->Click(6, 0);
        // The lock keeps the press for itself: the space neither plays its click sound nor becomes
        // the marker's target. The padlock below is the opposite case.
        EXPECT_EQ(Count(b->Board().GetSoundLog(), u"AU_GEMCLICK"), 0);
        EXPECT_EQ(b->Board().GetMarker()->GetTarget(), nullptr);
    }
    {
        auto b = Shipped("", OneOverlay('B'), {"abcdabKbcdabc"});
        OrbelSpace* s = b->Board().GetSpace(6, 0);
        // PadlockMember has to be cast to Padlock to reach GetShake. Both pointers are asserted
        // before use, as a null would crash the checks that follow.
        auto* padlock = dynamic_cast<Padlock*>(s->PadlockMember());
        ASSERT_NE(padlock, nullptr);
        ASSERT_NE(padlock->GetShake(), nullptr);
        EXPECT_FALSE(padlock->GetShake()->IsVisible());
        b->Click(6, 0);
        // The click reached the space: its key is selected.
        EXPECT_EQ(b->Board().GetMarker()->GetTarget(), s);
        EXPECT_TRUE(padlock->GetShake()->IsVisible());
        // 700 ms is enough for the shake to play out. It must then be hidden and also back on
        // frame 0, not merely stopped on its last frame.
        b->RunFor(700);
        EXPECT_FALSE(padlock->GetShake()->IsVisible());
        EXPECT_EQ(padlock->GetShake()->GetFrame(), 0);
    }
}

TEST(SpaceOverlays, OpeningAPadlockTakesItsKeyAndLeavesAnEmptyOrdinarySpace)
{
    auto b = Shipped("", OneOverlay('B'), {"abcdabKbcdabc"});
    OrbelSpace* s = b->Board().GetSpace(6, 0);
    ASSERT_EQ(s->ItemType(), ItemKey);
    s->OpenPadlock();
    // The key goes within the OpenPadlock call, before a frame has run. The padlock's own removal
    // and the change to an ordinary space are looked for only after the opening has had 1000 ms.
    EXPECT_EQ(s->Item(), nullptr);
    EXPECT_EQ(s->ItemType(), ItemEmpty);
    EXPECT_EQ(Count(b->Board().GetSoundLog(), u"AU_KEYS_UNLOCK"), 1);
    b->RunFor(1000);
    EXPECT_FALSE(s->PadlockOpening());
    EXPECT_EQ(s->PadlockMember(), nullptr);
    EXPECT_EQ(s->Kind(), KindOrdinary);
    EXPECT_EQ(CountMembers<Padlock>(b->Board().GetNestedCast()), 0);
}

TEST(SpaceOverlays, AMonkeyHidesInTheTrapAndComesOutAtItsCuePoint)
{
    auto b = Shipped("", OneOverlay('4'), {"abcdabMbcdabc"});
    OrbelSpace* s = b->Board().GetSpace(6, 0);
    ASSERT_NE(s->MonkeyTrapMember(), nullptr);
    EXPECT_EQ(s->MonkeyTrapMember()->GetClassMemberType(), MonkeyTrap::kClassMemberType);
    EXPECT_FALSE(s->MonkeyTrapMember()->AllowInput());
    // The pointer is kept across the whole sequence because trapping only hides the item: the same
    // monkey must be visible again at the end, not a new one in its place.
    OrbelItem* monkey = s->Item();
    ASSERT_NE(monkey, nullptr);
    s->TrapMonkey();
    EXPECT_FALSE(monkey->IsVisible());
    EXPECT_TRUE(s->HasClosedTrap());
    EXPECT_EQ(Count(b->Board().GetSoundLog(), u"AU_MONKEY_TRAPPED"), 1);
    // Lets the closing reach frame 2 before the release, so that the return to frame 0 further
    // down shows the trap really opened again.
    b->RunFor(200);
    EXPECT_EQ(s->MonkeyTrapMember()->GetFrame(), 2);
    s->ReleaseMonkey(nullptr);
    // TrapSettled stays 0 from the release until the cue point. It is read straight after the call
    // and again 50 ms later, so a trap that reports itself settled too early is caught; after 400
    // ms more it must be 1.
    EXPECT_EQ(s->TrapSettled(), 0);
    b->RunFor(50);
    EXPECT_EQ(s->TrapSettled(), 0);
    b->RunFor(400);
    EXPECT_EQ(s->TrapSettled(), 1);
    EXPECT_TRUE(monkey->IsVisible());
    EXPECT_EQ(s->MonkeyTrapMember()->GetFrame(), 0);
    EXPECT_EQ(Count(b->Board().GetSoundLog(), u"AU_MONKEY_ESCAPED"), 1);
}

TEST(SpaceOverlays, AGoalLockTakesPressesOnlyInTheMiddleOfALargerPlate)
{
    ScreenBoard small(PlainDefinition("", OneOverlay('7')), "test", 1, true);
    OrbelSpace* s = small.Board().GetSpace(6, 0);
    ASSERT_NE(s->GoalLockMember(), nullptr);
    // The shipped plate fills its cell: the whole of it takes presses.
    EXPECT_TRUE(s->GoalLockMember()->Contains(s->GoalLockMember()->GetX() + 1, s->GoalLockMember()->GetY() + 1));
    // Offsets 1 and 38 probe two opposite corners of the plate, so an area limited to its middle
    // would fail both checks.
    EXPECT_TRUE(s->GoalLockMember()->Contains(s->GoalLockMember()->GetX() + 38, s->GoalLockMember()->GetY() + 38));
    EXPECT_TRUE(s->GoalLockMember()->OnPixel(s->GoalLockMember()->GetX() + 20, s->GoalLockMember()->GetY() + 24));
    // A larger plate takes them in the 41 x 41 square about its middle.
    auto* large = new GoalLock(0, 0, s, small.Board().GetNestedCast(), u"img_boardbacking2_1", 10);
    EXPECT_FALSE(large->OnPixel(5, 5));
    // By the 41-pixel rule the square reaches 20 pixels each way from its middle. With 280 inside
    // and 305 outside, the middle's x must lie from 260 to 284. The point (5, 5) fails because it
    // is near the plate's corner.
    EXPECT_TRUE(large->OnPixel(280, 240));
    EXPECT_FALSE(large->OnPixel(305, 240));
    // This plate was made here and is not the one the space returns as its lock member, so it is
    // deleted here, through the cast it was put in.
    Cast::SafeDelete(large->GetCast(), large);
}

TEST(SpaceOverlays, ThePreviewsOverlaysTakeNoPresses)
{
    ScreenBoard b(PlainDefinition("", OneOverlay('7')), "test", 1, true);
    OrbelSpace* s = b.Board().GetSpace(6, 0);
    ASSERT_NE(s->GoalLockMember(), nullptr);
    const int x = s->GoalLockMember()->GetX() + 20, y = s->GoalLockMember()->GetY() + 20;
    b.Board().SetPreviewModeFlag(true);
    // The same member gets the same press at the same point twice, so only the preview flag can
    // account for the different answers. MouseUp then ends the one press that was accepted.
    EXPECT_FALSE(s->GoalLockMember()->MouseDown(x, y, 1));
    b.Board().SetPreviewModeFlag(false);
    EXPECT_TRUE(s->GoalLockMember()->MouseDown(x, y, 1));
    s->GoalLockMember()->MouseUp(x, y, 1);
}

TEST(Marker, ParkedOffTheBoardIsNotOnIt)
{
    auto b = Shipped();
    OrbelMarker* marker = b->Board().GetMarker();
    // The click brings the marker onto the board first. Otherwise IsOnBoard could be false from
    // the start and the check after Park would show nothing.
    b->Click(3, 3);
    EXPECT_TRUE(marker->IsOnBoard());
    marker->Park();
    EXPECT_EQ(marker->GetX(), OrbelMarker::kParked);
    EXPECT_EQ(marker->GetY(), OrbelMarker::kParked);
    EXPECT_FALSE(marker->IsOnBoard());
    EXPECT_EQ(marker->GetMarkerState(), OrbelMarker::kStateParked);
}

// --- looks -------------------------------------------------------------------------------

TEST(SpaceLooks, EachLookClearsTheOthers)
{
    auto b = Shipped();
    OrbelSpace* s = b->Board().GetSpace(2, 2);
    // Each row pairs a call with the three flags it must leave. ShowGoldLook serves two looks:
    // with 0 the space shows gold, with 3 it shows exclusive and must no longer report gold.
    struct Look {
        const char* name;
        std::function<void()> show;
        bool gold, silver, exclusive;
    } looks[] = {
        {"plain", [&] { s->ShowPlainLook(); }, false, false, false},
        {"silver", [&] { s->ShowSilverLook(); }, false, true, false},
        {"gold", [&] { s->ShowGoldLook(0); }, true, false, false},
        {"exclusive", [&] { s->ShowGoldLook(3); }, false, false, true},
    };
    // Goes through all 16 ordered pairs on one space, a look followed by itself included, so a
    // flag left over from the earlier look shows up whichever way the change goes.
    for (const Look& from : looks)
        for (const Look& to : looks) {
            from.show();
            to.show();
            EXPECT_EQ(s->ShowsGold(), to.gold) << from.name << " then " << to.name;
            EXPECT_EQ(s->ShowsSilver(), to.silver) << from.name << " then " << to.name;
            EXPECT_EQ(s->ShowsExclusive(), to.exclusive) << from.name << " then " << to.name;
            EXPECT_FALSE(s->IsTunnel());
        }
}

TEST(SpaceLooks, TheSheetFrameCountsRowsFromTheSheetsTop)
{
    // The column is the space's column plus offsetX. The row is sheetRows - 1 - row - offsetY and
    // not below 0. For (3, 4) with offset (1, 0) on 11 rows that is column 3 + 1 = 4 and row 10 -
    // 4 = 6; for (3, 10) with offsetY 2 it is 10 - 10 - 2 = -2, which becomes 0.
    struct Case {
        int column, row, offsetX, offsetY, sheetRows;
        Pt frame;
    } cases[] = {
        {0, 0, 0, 0, 11, Pt(0, 10)},  {12, 10, 0, 0, 11, Pt(12, 0)}, {3, 4, 1, 0, 11, Pt(4, 6)},
        {3, 10, 0, 2, 11, Pt(3, 0)},  // clamped at the sheet's top
        {3, 0, 0, 0, 13, Pt(3, 12)},  // a taller sheet counts from its own rows
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrbelSpace::SheetFrame(c.column, c.row, Pt(c.offsetX, c.offsetY), c.sheetRows), c.frame)
            << c.column << "," << c.row;
    // The spaces built and the plain look show the same frame.
    ScreenBoard b(PlainDefinition(), "test", 1, true);
    for (int r = 0; r < OrbelBoard::kRows; ++r) {
        OrbelSpace* s = b.Board().GetSpace(4, r);
        // GetRow is the row of the sheet frame on show, not the board's row r. It is read before
        // ShowPlainLook, which sets the frame anew and would otherwise hide a difference.
        const int built = s->GetRow();
        s->ShowPlainLook();
        EXPECT_EQ(s->GetRow(), built) << r;
    }
}

TEST(SpaceLooks, ScorePopupsShowSignedPointsAndNothingForNone)
{
    // The last argument makes the screen's cast the owner's game cast, and that is the cast the
    // lambda below searches for pop-ups.
    auto b = std::make_unique<ScreenBoard>(PlainDefinition("allowRefill=0\npopupScoresEnabled=1\npopupTime=1000\npopupDistance=40\n"
                                                           "popupWidth=80\npopupJustify=2\npopupRegisteredFont=FONT_POPUP\n"),
                                           "test", 1, true,
                                           [](ScreenBoard& s) { s.Owner().gameCast = s.Screen().GetCast(); });
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
    OrbelSpace* s = b->Board().GetSpace(3, 3);
    // Searches the cast afresh at each call, because pop-ups leave it when their time is over. A
    // pointer from the result is good only while its pop-up lasts, so it must not be kept past the
    // waits between cases.
    auto popups = [&] {
        std::vector<OrbelScorePopup*> found;
        for (CastMember* m : b->Screen().GetCast()->GetCastMembers())
            if (auto* p = dynamic_cast<OrbelScorePopup*>(m)) found.push_back(p);
        return found;
    };
    struct Case {
        int points;
        const char16* text;
    } cases[] = {{50, u"+50"}, {-5, u"-5"}, {0, nullptr}};
    for (const Case& c : cases) {
        // Clears away the pop-up of the case before, which has had 820 ms so far. The assert that
        // none is left makes the later count of one belong to this case alone.
        b->RunFor(1000);
        ASSERT_TRUE(popups().empty());
        s->SetPoints(c.points);
        s->ShowScorePopup();
        // A null text marks the case of no points: no pop-up may be made at all, not even an empty
        // one, and the checks on movement are passed over.
        if (!c.text) {
            EXPECT_TRUE(popups().empty());
            continue;
        }
        ASSERT_EQ(popups().size(), 1u) << c.points;
        OrbelScorePopup* popup = popups()[0];
        EXPECT_EQ(popup->GetText(), c.text);
        const int y0 = popup->GetY();
        // Half the distance in half the time, then the other half while it fades.
        b->RunFor(100 + 500 + 20);
        // popupDistance is 40, so half of it is 20. Screen y falls as the pop-up rises, hence y0 -
        // 20. The wait has 120 ms beyond the 500 that are half of popupTime.
        EXPECT_NEAR(popup->GetY(), y0 - 20, 1);
        b->RunFor(200);
        EXPECT_LT(popup->GetAlpha(), 255);
        EXPECT_LT(popup->GetY(), y0 - 20);
    }
}

TEST(SpaceLooks, AScorePopupRisesWholeFromTheMiddleOfItsSquareInFrontOfTheBoardWithADarkShadow)
{
    // Pop-ups wider than a square: the outer columns' points once stood half
    // beyond the grid and, pale over the pale gold, lost their left half.
    auto b = std::make_unique<ScreenBoard>(PlainDefinition("allowRefill=0\npopupScoresEnabled=1\npopupTime=1000\npopupDistance=40\n"
                                                           "popupWidth=80\npopupJustify=2\npopupRegisteredFont=FONT_POPUP\n"
                                                           "popupShadow=2,2\n"),
                                           "test", 1, true,
                                           [](ScreenBoard& s) { s.Owner().gameCast = s.Screen().GetCast(); });
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
    OrbelBoard& board = b->Board();
    // The two outer columns, where a wide pop-up would stick out beyond the board, and the middle
    // one, where nothing needs to push it aside.
    for (int column : {0, 6, OrbelBoard::kColumns - 1}) {
        OrbelSpace* s = board.GetSpace(column, 3);
        ASSERT_NE(s, nullptr) << column;
        s->SetPoints(5);
        s->ShowScorePopup();
        OrbelScorePopup* popup = nullptr;
        for (CastMember* m : b->Screen().GetCast()->GetCastMembers())
            if (auto* p = dynamic_cast<OrbelScorePopup*>(m)) popup = p;
        ASSERT_NE(popup, nullptr) << column;
        // A space's position is relative to the board, while the pop-up lies in the screen's cast,
        // so the board's x is added before the two middles are compared.
        const int squareMiddle = board.GetX() + s->GetX() + s->GetW() / 2;
        const int popupMiddle = popup->GetX() + popup->GetW() / 2;
        // Only the middle column can demand a centred pop-up. At the edges it has to move inwards
        // to stay whole, and the checks below limit how far.
        if (column == 6) {
            EXPECT_NEAR(popupMiddle, squareMiddle, 1);
        }
        // Whole over the board, and no further from its square than the
        // board's edge makes it.
        EXPECT_GE(popup->GetX(), board.GetX()) << column;
        EXPECT_LE(popup->GetX() + popup->GetW(), board.GetX() + board.GetW()) << column;
        // A pop-up centred on an outer square sticks out by half its width less half the square's,
        // and that is the furthest it may be moved. With widths of 80 and 40, for example, the
        // limit is 40 - 20 = 20 pixels.
        EXPECT_LE(std::abs(popupMiddle - squareMiddle), popup->GetW() / 2 - s->GetW() / 2) << column;
        // A lower priority is drawn further in front, so the pop-up's number must be below the
        // board's.
        EXPECT_LT(popup->GetPriority(), board.GetPriority()) << "the points are drawn under the board";
        EXPECT_GE(popup->GetShadowAlpha(), 160) << column;
        // Outlasts the pop-up's 1000 ms. The search above keeps the last pop-up it meets, so one
        // left from the column before could be measured by mistake.
        b->RunFor(1500);
    }
}

TEST(SpaceLooks, ASparkleFindsTheNearestSunstoneOrbelWhateverTheStart)
{
    // These rows are indexed by the board's row first and then the column, with row 0 at the
    // bottom, unlike the layout strings. So rows[6][7] is the space GetSpace(7, 6).
    auto rows = Neutral();
    rows[5][6] = 'b';
    rows[6][7] = 'z';   // a neighbour, up and to the right
    rows[5][9] = 'z';   // three cells away
    auto b = Shipped("", "", rows);
    OrbelSpace* s = b->Board().GetSpace(6, 5);
    OrbelItem* near = b->Board().GetSpace(7, 6)->Item();
    // Every one of the eight starts the walk may draw.
    std::vector<bool> started(8, false);
    // Tries seeds until each of the eight starts has come up once. The limit on i keeps the loop
    // from running forever if some start is never drawn, and the multiplication, which wraps at 32
    // bits, spreads neighbouring values of i far apart.
    for (uint32_t i = 1; std::count(started.begin(), started.end(), true) < 8 && i < 1000; ++i) {
        const uint32_t seed = i * 2654435761u;
        RuntimeRandom::Seed(seed);
        // Scales a draw of 0 to 32767 to a start of 0 to 7: a draw of 20000 gives 160000 / 32768 =
        // 4. This must stay the same sum as the walk's own, or the starts ticked off here are not
        // the ones it used.
        const int start = RuntimeRandom::Next() * 8 / 32768;
        if (started[size_t(start)]) continue;
        started[size_t(start)] = true;
        // Seeding again with the same value undoes the draw just made, so the walk's first draw
        // gives the start worked out above.
        RuntimeRandom::Seed(seed);
        EXPECT_EQ(s->SendExclusiveSparkle(), near) << "start " << start;
        // The sparkle arrives and frees its slot.
        b->RunFor(400);
    }
    // The loop can also end at its limit, so this confirms that no start was left out.
    EXPECT_EQ(std::count(started.begin(), started.end(), true), 8);
}

TEST(SpaceLooks, NoSparkleForFullOrbelsOrBeyondTheWalk)
{
    // Far away: the walk stops after its 143rd cell, in the sixth ring.
    {
        auto rows = Neutral();
        rows[0][0] = 'z';
        auto b = Shipped("", "", rows);
        // The five full rings hold 11 x 11 - 1 = 120 cells, so cell 143 is the 23rd of the sixth.
        // From (7, 7) the orbel at (0, 0) lies in the seventh ring and is out of reach; from (4,
        // 4) it lies in the fourth and is found.
        EXPECT_EQ(b->Board().GetSpace(7, 7)->SendExclusiveSparkle(), nullptr);
        EXPECT_NE(b->Board().GetSpace(4, 4)->SendExclusiveSparkle(), nullptr);
    }
    // Three sparkles on their way fill an orbel.
    {
        auto rows = Neutral();
        rows[5][7] = 'z';
        auto b = Shipped("", "", rows);
        OrbelSpace* s = b->Board().GetSpace(6, 5);
        // No frame runs between the calls, so none of the three sparkles can arrive and free its
        // slot before the fourth is tried.
        for (int i = 0; i < 3; ++i) EXPECT_NE(s->SendExclusiveSparkle(), nullptr) << i;
        EXPECT_EQ(s->SendExclusiveSparkle(), nullptr);
    }
}

// --- the board's presses ------------------------------------------------------------------

TEST(BoardInput, APressOnAnActiveSpaceIsTheSpacesAndOthersAreTheBoards)
{
    // Only the first three cells of the bottom row are spaces. That leaves (1, 0) to press as a
    // space and the rest of the board to press where none stands.
    std::vector<std::string> layout(11, "0000000000000");
    layout[10] = "1110000000000";
    ScreenBoard b(PlainDefinition("", boardtest::Layout(layout)), "test", 1, true);
    ASSERT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
    OrbelSpace* s = b.Board().GetSpace(1, 0);
    const int sx = b.Board().GetX() + s->GetX() + 20, sy = b.Board().GetY() + s->GetY() + 20;
    // False means the board declines the press and leaves it to the space. In preview mode,
    // further down, the board takes a press at this very point.
    EXPECT_FALSE(b.Board().MouseDown(sx, sy, 1));
    // Where no space stands the board takes the press itself.
    EXPECT_TRUE(b.Board().MouseDown(b.Board().GetX() + 400, b.Board().GetY() + 100, 1));
    b.Board().MouseUp(b.Board().GetX() + 400, b.Board().GetY() + 100, 1);
    b.Board().SetPreviewModeFlag(true);
    EXPECT_TRUE(b.Board().MouseDown(sx, sy, 1));
    b.Board().MouseUp(sx, sy, 1);
}

TEST(BoardInput, AfterADragTheBoardGoesBackToItsPriority)
{
    ScreenBoard b(PlainDefinition());
    // 200 differs from the 70 expected at the end, so the check passes only if EndDragging itself
    // put the priority back.
    b.Board().SetPriority(200, true);
    b.Board().EndDragging(&b.Board(), false);
    EXPECT_EQ(b.Board().GetPriority(), 70);
}

// --- the pad -----------------------------------------------------------------------------

namespace {

// CellCentre is relative to the board, while HandleInput and MovePadCursor take screen positions,
// so the board's own position is added.
Pt ScreenCentre(ScreenBoard& b, int column, int row)
{
    const Pt c = b.CellCentre(column, row);
    return Pt(b.Board().GetX() + c.x, b.Board().GetY() + c.y);
}

// The pad codes for the four directions. Up leads to a higher row number, since row 0 is at the
// bottom, but to a smaller y on the screen.
constexpr int kUp = 111, kLeft = 115, kDown = 119, kRight = 123;

}  // namespace

TEST(PadInput, NextSpaceSkipsHoles)
{
    // In board rows this gives spaces at columns 0, 1, 3 and 12 of row 0, and at column 1 of rows
    // 1 and 3. Row 2 is the hole that a step up from row 1 must jump, and it lands on row 3.
    std::vector<std::string> layout(11, "0000000000000");
    layout[10] = "1101000000001";
    layout[9] = "0100000000000";
    layout[7] = "0100000000000";
    ScreenBoard b(PlainDefinition("", boardtest::Layout(layout)));
    struct Case {
        int row, column, code;
        bool found;
        int toRow, toColumn;
    } cases[] = {
        {0, 1, kRight, true, 0, 3},  {0, 3, kRight, true, 0, 12}, {0, 12, kRight, false, 0, 12},
        {0, 1, kLeft, true, 0, 0},   {0, 0, kLeft, false, 0, 0},  {0, 1, kUp, true, 1, 1},
        {1, 1, kUp, true, 3, 1},     {3, 1, kDown, true, 1, 1},   {0, 1, kDown, false, 0, 1},
        {5, 5, kUp, true, 5, 5},     // no space there: nothing moves
        {0, 1, 127, true, 0, 1},     // not a direction
    };
    for (const Case& c : cases) {
        // NextSpaceInDirection writes its result into these two, so each case works on copies.
        // When nothing lies that way they must keep their values. A result of true does not prove
        // a step: it also comes back for a cell without a space and for a code that is no
        // direction.
        int row = c.row, column = c.column;
        EXPECT_EQ(b.Board().NextSpaceInDirection(row, column, c.code), c.found) << c.row << "," << c.column << " " << c.code;
        EXPECT_EQ(row, c.toRow) << c.row << "," << c.column << " " << c.code;
        EXPECT_EQ(column, c.toColumn) << c.row << "," << c.column << " " << c.code;
    }
}

TEST(PadInput, AStepMovesTheCursorAndWaitsForTheGateAndTheItems)
{
    auto b = Shipped();
    OrbelBoard& board = b->Board();
    const Pt start = ScreenCentre(*b, 4, 4);
    EXPECT_TRUE(board.HandleInput(start.x, start.y, kRight, false));
    EXPECT_TRUE(board.PadMode());
    EXPECT_EQ(board.GetMarker()->GetMarkerState(), OrbelMarker::kStatePadCursor);
    EXPECT_EQ(board.GetMarker()->GetTarget(), board.GetSpace(5, 4));
    EXPECT_TRUE(board.GetPadCursorMoved());
    // At once again: the gate holds the step back.
    const Pt next = ScreenCentre(*b, 5, 4);
    // No frame has run since the first step, so this one is refused although (5, 5) is there. The
    // same call goes through once 20 ms have passed.
    EXPECT_FALSE(board.MovePadCursor(next.x, next.y, kUp));
    b->RunFor(20);
    EXPECT_TRUE(board.MovePadCursor(next.x, next.y, kUp));
    EXPECT_EQ(board.GetMarker()->GetTarget(), board.GetSpace(5, 5));
    // A direction passed with its flag set moves nothing.
    b->RunFor(20);
    // The wait just before has let the gate open again, so only the flag can be what holds this
    // step back.
    board.HandleInput(next.x, next.y - 40, kUp, true);
    EXPECT_EQ(board.GetMarker()->GetTarget(), board.GetSpace(5, 5));
}

TEST(PadInput, OffTheBoardTheCursorGoesToTheNearestSpaceThatWay)
{
    std::vector<std::string> layout(11, "0000000000000");
    // Row 0 has spaces in columns 3 to 7 only, which leaves room on both sides for a position off
    // the row.
    layout[10] = "0001111100000";
    auto b = Shipped("", boardtest::Layout(layout), {"---abcab"});
    OrbelBoard& board = b->Board();
    // Left of the row, level with it: "right" finds its first space.
    OrbelSpace* first = board.GetSpace(3, 0);
    const int y = board.GetY() + first->GetY() + 20;
    EXPECT_TRUE(board.MovePadCursor(board.GetX() + 10, y, kRight));
    // The cursor lands on the nearest space, then steps one on.
    EXPECT_EQ(board.GetMarker()->GetTarget(), board.GetSpace(4, 0));
    b->RunFor(20);
    // "Left" from the far right of the board: nothing lies that way but the row.
    EXPECT_TRUE(board.MovePadCursor(board.GetX() + 550, y, kLeft));
    // The mirror of the step above: the nearest space from the right is column 7, and one step
    // left of it is column 6.
    EXPECT_EQ(board.GetMarker()->GetTarget(), board.GetSpace(6, 0));
}

TEST(PadInput, ADirectionSwapsTheSpaceSelectedWithThePad)
{
    for (bool allowed : {true, false}) {
        auto b = Shipped();
        OrbelBoard& board = b->Board();
        b->Owner().gamepad = true;
        const Pt at = ScreenCentre(*b, 4, 4);
        board.HandleInput(at.x, at.y, kRight, false);
        b->RunFor(20);
        // The pad's press on the cursor's space selects it.
        b->Click(5, 4);
        ASSERT_EQ(board.GetMarker()->GetMarkerState(), OrbelMarker::kStatePadSelect);
        // Swaps are forbidden only after the space has been selected, so the selection stands in
        // both rounds and the direction's swap alone is refused.
        if (!allowed) b->Play().AllowSwaps(false);
        b->RunFor(20);
        const Pt from = ScreenCentre(*b, 5, 4);
        board.HandleInput(from.x, from.y, kDown, false);
        // Pending moves are the sign that a swap has begun. The check works both ways: there must
        // be some when swaps are allowed and none when they are not.
        EXPECT_EQ(board.CountPendingMoves() > 0, allowed) << allowed;
    }
}

namespace {

// A dialog as the screen's cast holds one: the game's menu.
class TestMenu : public DialogMember {
public:
    // Supplies only what a dialog needs in order to be attached. The empty overrides mean that a
    // press outside it or a detach changes nothing here, so the test alone decides how long it
    // lives.
    explicit TestMenu(Cast* cast) : DialogMember(cast, 0, 0, 5) {}
    bool IsModeless() const override { return false; }
    void MouseDownOutsideOfDialog() override {}
    void DetachDialog() override {}
    void Detach() override {}
    void SetMembersDirty() override {}
};

}  // namespace

TEST(PadInput, StartOpensTheMenuAndClosesItOnceItIsFullyShown)
{
    auto b = Shipped();
    OrbelBoard& board = b->Board();
    b->Owner().menuButton = true;
    board.HandleInput(0, 0, 127, false);
    EXPECT_EQ(b->Owner().menusShown, 1);
    auto* menu = new TestMenu(b->Screen().GetCast());
    b->Owner().menuDialog = menu;
    ASSERT_TRUE(b->Screen().GetCast()->AttachDialog(menu, false, false));
    // Half faded in, the menu is in between: the button must neither open a second one nor close
    // this one, so both counts stay as they were.
    menu->SetAlpha(128);
    board.HandleInput(0, 0, 127, false);
    EXPECT_EQ(b->Owner().menusShown, 1);
    EXPECT_EQ(b->Owner().menusClosed, 0);
    menu->SetAlpha(255);
    // The owner only counts the closings and its menuDialog stays set, so each of the three codes
    // finds the menu still open and adds one.
    for (int code : {127, 129, 141}) board.HandleInput(0, 0, code, false);
    EXPECT_EQ(b->Owner().menusClosed, 3);
    // The cast and the owner both let go of the menu before it is deleted, so neither is left with
    // a pointer to a dead dialog.
    b->Screen().GetCast()->AttachDialog(nullptr, false, false);
    b->Owner().menuDialog = nullptr;
    Cast::SafeDelete(menu->GetCast(), menu);
}

TEST(PadInput, YHidesTheItemsAndTheMenuKeyOpensTheMenuOnlyWhenItMay)
{
    auto b = Shipped();
    OrbelBoard& board = b->Board();
    board.HandleInput(0, 0, 145, false);
    EXPECT_TRUE(board.ItemsHiddenByInput());
    EXPECT_FALSE(board.GetSpace(3, 3)->Item()->IsVisible());
    // Brings back the items that code 145 hid, so the menu key is tried on a board in its normal
    // state.
    board.ShowAll();
    // The menu key is always taken; it opens the menu only through an
    // enabled, shown menu button when the menu is available.
    auto* button = new CastMemberImage(b->Screen().GetCast(), u"img_markermove", 0, 0, 10, false);
    button->Show();
    b->Owner().menuButtonMember = button;
    EXPECT_TRUE(board.HandleMenuKey());
    EXPECT_TRUE(b->Owner().clicks.empty());
    b->Owner().menuAvailable = true;
    EXPECT_TRUE(board.HandleMenuKey());
    ASSERT_EQ(b->Owner().clicks.size(), 1u);
    EXPECT_EQ(b->Owner().clicks[0], 100 * 1000 + 1);
    // The menu is still available and its button still shown, so the exiting flag alone keeps the
    // count at one click. The key is reported as taken all the same.
    board.SetExiting(true);
    EXPECT_TRUE(board.HandleMenuKey());
    EXPECT_EQ(b->Owner().clicks.size(), 1u);
    board.SetExiting(false);
    // The owner holds a plain pointer to the button, so it is cleared before the button is
    // deleted.
    b->Owner().menuButtonMember = nullptr;
    Cast::SafeDelete(button->GetCast(), button);
}

TEST(SwapArrival, OnlyTheItemsASwapSentCountTowardsIt)
{
    auto b = Shipped();
    OrbelSpace* s = b->Board().GetSpace(4, 4);
    s->SetPendingMoves(1);
    // An animation member the space made reports its end to the space.
    auto* effect = new CastMemberImage(b->Board().GetNestedCast(), u"img_dust", 0, 0, 60, false);
    // The effect is no item, so neither of the two cues may lower the count. If one did, a swap
    // could be taken as finished while its item was still on the way.
    s->Cue(effect, 13, 0);
    s->Cue(effect, 1, 0);
    EXPECT_EQ(s->GetPendingMoves(), 1);
    // The one pending move was set by hand and no item will ever arrive for it, so it is taken
    // back by hand too.
    s->SetPendingMoves(0);
    Cast::SafeDelete(effect->GetCast(), effect);
}
