// The lessons of the tutorial boards and the first-time hints, on a played
// board with the shipped hints, balloons and art: which balloon a step
// shows, the click and drag gates of the lessons, what closing a balloon
// leads to, and the first-time hints' order, gate and once-only rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "ScreenBoardFixture.h"
#include "board/HelpAgainButton.h"
#include "board/OrbelBoardPanel.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelMarker.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "core/ConfigFile.h"
#include "dialogs/DialogItem.h"
#include "hints/PopupHintsDialog.h"
#include "hints/PopupHintsManager.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/CastMemberImage.h"
#include "stage/Image.h"
#include "stage/Resources.h"
#include "TestSupport.h"

using namespace boardtest;

namespace {

// Rows with exactly the one valid swap (2,0) <-> (2,1), among others
// the lesson may take; the tests read the pair the lesson picked.
std::vector<std::string> OneMoveRows()
{
    std::vector<std::string> rows;
    for (int r = 0; r < OrbelBoard::kRows; ++r) {
        std::string s;
        for (int c = 0; c < OrbelBoard::kColumns; ++c) s += static_cast<char>('a' + (c + 2 * r) % 4);
        rows.push_back(s);
    }
    rows[0][1] = 'a';   // a a c ... with an 'a' above the c: one swap makes a a a
    return rows;
}

// A board of the given type, a lesson when tutorial is set, played with
// the shipped hints; the owner's pop-up help as asked.
std::unique_ptr<ScreenBoard> HintBoard(const std::string& keys, bool tutorial, bool popupHelp, int mode = 1,
                                       int boardIndex = 1)
{
    auto prepare = [popupHelp, mode](ScreenBoard& b) {
        if (!Resources::GetCfg(u"CFG_HINTS"))
            Resources::RegisterCfg(new ConfigFile(u"cfg/hints/hints.cfg", true), u"CFG_HINTS");
        b.Owner().popupHelp = popupHelp;
        b.Owner().mode = mode;
    };
    auto b = std::make_unique<ScreenBoard>(
        PlainDefinition("allowRefill=0\n" + std::string(tutorial ? "boardTutorial=1\n" : "") + keys), "test", 1, true,
        prepare, nullptr, boardIndex);
    b->Board().SetHelpAgainWanted(tutorial ? 1 : 0);
    return b;
}

PopupHintsManager& Hints(ScreenBoard& b)
{
    return *b.Board().GetHintsManager();
}

// The hint of the balloon made last while it is up, else "".
std::string Balloon(ScreenBoard& b)
{
    PopupHintsDialog* d = b.Board().GetHintsManager() ? Hints(b).GetCurrentDialog() : nullptr;
    return d && d->GetHint() ? Debug::WS2S(d->GetHint()->name) : "";
}

// The player presses the balloon's done button; it shrinks away and tells
// the board.
void CloseBalloon(ScreenBoard& b)
{
    PopupHintsDialog* d = Hints(b).GetCurrentDialog();
    ASSERT_NE(d, nullptr);
    b.RunFor(700);   // the pop-in
    d->DialogButtonClicked(PopupHintsDialog::kDialogId, PopupHintsDialog::kDoneButtonId, 1);
    b.RunFor(800);
}

// Every balloon up is taken away without telling the board (as a test's
// own reset of the lesson's step).
void Dismiss(ScreenBoard& b)
{
    const std::vector<PopupHintsDialog*> up = Hints(b).GetBalloons();
    for (PopupHintsDialog* d : up)
        d->SetCast(nullptr);
    b.RunFor(20);
}

Pt CellOf(const OrbelItem* item)
{
    return item && item->Space() ? Pt(item->Space()->Column(), item->Space()->Row()) : Pt(-1, -1);
}

// A cell whose item is neither of the two.
Pt OtherCell(ScreenBoard& b, const OrbelItem* one, const OrbelItem* two)
{
    for (int r = 6; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c)
            if (OrbelSpace* s = b.Board().GetSpace(c, r); s && s->Item() && s->Item() != one && s->Item() != two)
                return Pt(c, r);
    return Pt(-1, -1);
}

}  // namespace

// The standard lesson: the welcome, the pair and its balloon, a wrong click
// refused with the reminder, the swap of the pair, the goal balloon that
// holds the board until it is closed.
TEST(TutorialLesson, TheStandardLessonLeadsFromTheWelcomeToTheGoal)
{
    auto b = HintBoard("boardType=boardtype_standard\n", true, false);
    OrbelBoard& board = b->Board();
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
    EXPECT_EQ(Balloon(*b), "hintstandardwelcome") << "the lesson needs no pop-up help";
    EXPECT_TRUE(board.HintShowing());
    b->Set(OneMoveRows());

    CloseBalloon(*b);
    EXPECT_EQ(Balloon(*b), "hintstandardplay");
    OrbelItem* one = board.TutorialItem1();
    OrbelItem* two = board.TutorialItem2();
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(one->IsHinting() && two->IsHinting()) << "the pair pulses";
    // The balloon stands beside the pair it names, covering neither (it
    // used to stand on them when they were in the board's upper rows).
    {
        PopupHintsDialog* play = Hints(*b).GetCurrentDialog();
        ASSERT_NE(play, nullptr);
        ASSERT_NE(play->GetBackground(), nullptr);
        // The tail reaches onto the orbel it points at; the rest of the
        // balloon covers neither space.
        constexpr int kTail = 26;
        const int h = play->GetBackground()->GetH();
        const bool tailBelow = play->GetEndPoint().y + h / 2 < board.ScreenRectOf(one->Space()).y;
        const Rectangle area(short(play->GetEndPoint().x), short(play->GetEndPoint().y + (tailBelow ? 0 : kTail)),
                             short(play->GetBackground()->GetW()), short(h - kTail));
        for (OrbelItem* item : {one, two})
            EXPECT_FALSE(area.QuickIntersects(board.ScreenRectOf(item->Space())));
    }

    // With the balloon closed a third item is refused with the reminder,
    // and the pair's own go ahead.
    CloseBalloon(*b);
    EXPECT_TRUE(board.HintShowing()) << "the step still waits for the pair";
    const Pt other = OtherCell(*b, one, two);
    ASSERT_NE(other.x, -1);
    b->Click(other.x, other.y);
    EXPECT_EQ(Balloon(*b), "hintstandardforcetwo");
    CloseBalloon(*b);
    EXPECT_EQ(board.GetMarker() ? board.GetMarker()->GetTarget() : nullptr, nullptr) << "nothing was selected";
    EXPECT_TRUE(board.DecideGoalHint(one, one->Space()));
    EXPECT_TRUE(board.DecideGoalHint(two, two->Space()));

    const Pt a = CellOf(one), c = CellOf(two);
    b->Click(a.x, a.y);
    b->Click(c.x, c.y);
    b->RunFor(1500);
    EXPECT_EQ(Balloon(*b), "hintstandardgoal");
    EXPECT_FALSE(board.HintShowing());
    EXPECT_EQ(board.TutorialItem1(), nullptr);
    b->RunFor(1000);
    EXPECT_TRUE(board.Resolving()) << "the goal balloon holds the board before its falls";

    CloseBalloon(*b);
    EXPECT_TRUE(b->RunUntilTurnEnds(20000)) << "its closing settles the board";
    // Once the goal was shown, clicks go where the player likes.
    EXPECT_TRUE(board.DecideGoalHint(nullptr, nullptr));
}

namespace {

// A press and release at a point of the screen, as the framework hands
// them to the screens: the nested ones first, then the primary one.
void PressOnScreen(ScreenBoard& b, Pt p)
{
    b.App().OnLButtonDown(static_cast<unsigned short>(p.x), static_cast<unsigned short>(p.y));
    b.Frame();
    b.App().OnLButtonUp(static_cast<unsigned short>(p.x), static_cast<unsigned short>(p.y));
    b.Frame();
}

Pt CentreOf(const Rectangle& r)
{
    return Pt(r.x + r.w / 2, r.y + r.h / 2);
}

// The standard lesson's pair balloon up (the welcome closed), the pair
// read; the first frames of its pop-in are run when popping is set.
bool PairBalloonUp(ScreenBoard& b, bool popping)
{
    if (!b.RunUntilState(OrbelBoardScript::kPlayerTurn))
        return false;
    b.Set(OneMoveRows());
    PopupHintsDialog* welcome = Hints(b).GetCurrentDialog();
    if (!welcome)
        return false;
    b.RunFor(700);
    welcome->DialogButtonClicked(PopupHintsDialog::kDialogId, PopupHintsDialog::kDoneButtonId, 1);
    for (int t = 0; t < 100 && Balloon(b) != "hintstandardplay"; ++t)
        b.Frame();
    b.RunFor(popping ? 60 : 700);
    return Balloon(b) == "hintstandardplay" && b.Board().TutorialItem1() && b.Board().TutorialItem2();
}

}  // namespace

// The balloon that asks for the swap is not modal: the pair clicked while
// it pops in, while it stands and while it shrinks away swaps, and the
// swap's goal balloon follows. (A balloon up took every press on the board,
// the ones off its body too: those that missed it made it blink.)
TEST(TutorialLesson, TheGlowingPairClickedWithItsBalloonUpSwaps)
{
    enum When { kPoppingIn, kStanding, kShrinking };
    for (const When when : {kPoppingIn, kStanding, kShrinking}) {
        SCOPED_TRACE(when);
        auto b = HintBoard("boardType=boardtype_standard\n", true, false);
        OrbelBoard& board = b->Board();
        ASSERT_TRUE(PairBalloonUp(*b, when == kPoppingIn));
        PopupHintsDialog* balloon = Hints(*b).GetCurrentDialog();
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(balloon->AllowInput(), when != kPoppingIn);
        if (when == kShrinking) {
            balloon->DialogButtonClicked(PopupHintsDialog::kDialogId, PopupHintsDialog::kDoneButtonId, 1);
            b->RunFor(150);
            ASSERT_TRUE(Hints(*b).IsHintOpen()) << "still shrinking";
        }
        // (The swap makes a line: the pair's orbels leave the board.)
        PressOnScreen(*b, CentreOf(board.ScreenRectOf(board.TutorialItem1()->Space())));
        PressOnScreen(*b, CentreOf(board.ScreenRectOf(board.TutorialItem2()->Space())));
        b->RunFor(1500);
        EXPECT_EQ(Balloon(*b), "hintstandardgoal") << "the pair did not swap";
    }
}

// A press on the standing balloon's body is the balloon's, over an orbel
// too: nothing on the board is selected and the balloon stays. Its tail,
// which reaches onto the glowing orbel it names, is not its body: a press
// there selects the orbel.
TEST(TutorialLesson, ABalloonsBodyKeepsItsPressesItsTailLetsThemThrough)
{
    auto b = HintBoard("boardType=boardtype_standard\n", true, false);
    OrbelBoard& board = b->Board();
    ASSERT_TRUE(PairBalloonUp(*b, false));
    PopupHintsDialog* balloon = Hints(*b).GetCurrentDialog();
    ASSERT_NE(balloon, nullptr);
    OrbelMarker* marker = board.GetMarker();
    ASSERT_NE(marker, nullptr);

    // The middle of a square whose orbel the body covers.
    Pt onBody(-1, -1);
    for (int r = 0; r < OrbelBoard::kRows && onBody.x < 0; ++r)
        for (int col = 0; col < OrbelBoard::kColumns && onBody.x < 0; ++col)
            if (OrbelSpace* s = board.GetSpace(col, r); s && s->Item()) {
                const Pt p = CentreOf(board.ScreenRectOf(s));
                if (balloon->Contains(p.x, p.y) && balloon->OnPixel(p.x, p.y) &&
                    !balloon->GetItemByID(PopupHintsDialog::kDoneButtonId)->Contains(p.x, p.y))
                    onBody = p;
            }
    ASSERT_NE(onBody.x, -1) << "the balloon covers no orbel";
    PressOnScreen(*b, onBody);
    EXPECT_EQ(marker->GetTarget(), nullptr) << "the press went through the balloon";
    EXPECT_EQ(Hints(*b).GetCurrentDialog(), balloon);
    EXPECT_FALSE(balloon->IsClosing());

    // A drawn pixel of the tail over one of the pair's orbels.
    const SDL_Surface* picture = balloon->GetBackground()->GetCanvas()->GetSurface();
    ASSERT_NE(picture, nullptr);
    OrbelSpace* under = nullptr;
    Pt onTail(-1, -1);
    for (int y = 0; y < picture->h && !under; ++y)
        for (int x = 0; x < picture->w && !under; ++x) {
            const Pt p(balloon->GetX() + x, balloon->GetY() + y);
            if (balloon->OnPixel(p.x, p.y) || Canvas::GetPixel(const_cast<SDL_Surface*>(picture), x, y).GetA() == 0)
                continue;
            for (OrbelItem* item : {board.TutorialItem1(), board.TutorialItem2()})
                if (board.ScreenRectOf(item->Space()).Contains(p)) {
                    under = item->Space();
                    onTail = p;
                }
        }
    ASSERT_NE(under, nullptr) << "the tail reaches neither glowing orbel";
    PressOnScreen(*b, onTail);
    EXPECT_EQ(marker->GetTarget(), under) << "the press on the tail was not the orbel's";
}

namespace {
// The balloon's edge its tail leaves.
enum class TailEdge { kTop, kBottom, kLeft, kRight };
Pt DrawnTip(PopupHintsDialog& balloon, TailEdge edge);
}  // namespace

// The goal balloon speaks of the squares the match turned gold: it points
// at them, its tail's last pixel on one, and covers none. A line standing
// down the board's upper rows (the balloon below it) was covered but for
// the square the balloon pointed at, the first to land.
TEST(TutorialLesson, TheGoalBalloonLeavesTheWholeLineItTurnedInSight)
{
    auto b = HintBoard("boardType=boardtype_standard\n", true, false);
    OrbelBoard& board = b->Board();
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
    // One swap, (6,8) into (5,8), stands three e's down column 5.
    std::vector<std::string> rows = OneMoveRows();
    rows[0][1] = 'b';
    rows[10][5] = rows[9][5] = rows[8][6] = 'e';
    b->Set(rows);
    CloseBalloon(*b);
    ASSERT_EQ(Balloon(*b), "hintstandardplay");
    CloseBalloon(*b);
    const Pt one = CellOf(board.TutorialItem1()), two = CellOf(board.TutorialItem2());
    ASSERT_TRUE((one == Pt(5, 8) && two == Pt(6, 8)) || (one == Pt(6, 8) && two == Pt(5, 8))) << "the one swap";
    b->Click(5, 8);
    b->Click(6, 8);
    b->RunFor(1500);
    ASSERT_EQ(Balloon(*b), "hintstandardgoal");
    PopupHintsDialog* goal = Hints(*b).GetCurrentDialog();
    ASSERT_NE(goal, nullptr);
    const Rectangle area(short(goal->GetEndPoint().x), short(goal->GetEndPoint().y + 2),
                         short(goal->GetBackground()->GetW()), short(goal->GetBackground()->GetH() - 4));
    const bool tailBelow = goal->GetEndPoint().y < board.ScreenRectOf(board.GetSpace(5, 8)).y;
    const Pt tip = DrawnTip(*goal, tailBelow ? TailEdge::kBottom : TailEdge::kTop);
    int turned = 0;
    bool tipOnTurned = false;
    for (int r = 0; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c)
            if (OrbelSpace* s = board.GetSpace(c, r); s && s->TurnedThisTurn() != 0) {
                ++turned;
                const Rectangle at = board.ScreenRectOf(s);
                EXPECT_FALSE(area.QuickIntersects(at)) << c << "," << r;
                tipOnTurned |= tip.x >= at.x && tip.x < at.x + at.w && tip.y >= at.y - 2 && tip.y < at.y + at.h + 2;
            }
    EXPECT_EQ(turned, 3) << "the line of three turned gold";
    EXPECT_TRUE(tipOnTurned) << "the tail's last pixel, at " << tip.x << "," << tip.y << ", is on no square turned";
}

namespace {

// The last drawn pixel of a standing balloon's tail, on the screen: the
// middle of the picture's outermost row (or column, for a tail that leaves
// its side) that shows anything, on the edge the tail leaves.
Pt DrawnTip(PopupHintsDialog& balloon, TailEdge edge)
{
    SDL_Surface* picture = balloon.GetBackground() && balloon.GetBackground()->GetCanvas()
                               ? balloon.GetBackground()->GetCanvas()->GetSurface()
                               : nullptr;
    if (!picture)
        return Pt(-1, -1);
    const bool alongRows = edge == TailEdge::kTop || edge == TailEdge::kBottom;
    const bool fromFar = edge == TailEdge::kBottom || edge == TailEdge::kRight;
    const int lines = alongRows ? picture->h : picture->w, length = alongRows ? picture->w : picture->h;
    for (int k = 0; k < lines; ++k) {
        const int line = fromFar ? lines - 1 - k : k;
        int first = -1, last = -1;
        for (int i = 0; i < length; ++i)
            if (Canvas::GetPixel(picture, alongRows ? i : line, alongRows ? line : i).GetA() != 0) {
                if (first < 0)
                    first = i;
                last = i;
            }
        if (first >= 0)
            return alongRows ? Pt(balloon.GetX() + (first + last) / 2, balloon.GetY() + line)
                             : Pt(balloon.GetX() + line, balloon.GetY() + (first + last) / 2);
    }
    return Pt(-1, -1);
}

bool Overlaps(const Rectangle& a, const Rectangle& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The squares, beside the pair's own, of the lines of three or more the
// swap of the pair makes.
std::vector<Rectangle> LineOfTheSwap(OrbelBoard& board, const OrbelItem* one, const OrbelItem* two)
{
    std::vector<Rectangle> cells;
    const OrbelSpace* p = one->Space();
    const OrbelSpace* q = two->Space();
    auto typeAt = [&](int c, int r) {
        const OrbelSpace* at = board.GetSpace(c, r);
        if (at == p)
            at = q;
        else if (at == q)
            at = p;
        return at ? at->ItemType() : ItemNone;
    };
    // Every run of three or more through the two ends, along a row or a column.
    for (const OrbelSpace* end : {p, q}) {
        const int type = typeAt(end->Column(), end->Row());
        for (const bool alongRow : {true, false}) {
            std::vector<OrbelSpace*> run;
            for (int k = -OrbelBoard::kColumns; k <= OrbelBoard::kColumns; ++k) {
                const int c = alongRow ? end->Column() + k : end->Column();
                const int r = alongRow ? end->Row() : end->Row() + k;
                if (typeAt(c, r) == type && type > 0) {
                    run.push_back(board.GetSpace(c, r));
                    continue;
                }
                const bool holdsEnd = std::find(run.begin(), run.end(), end) != run.end();
                if (holdsEnd && run.size() >= 3)
                    for (OrbelSpace* cell : run)
                        if (cell != p && cell != q)
                            cells.push_back(board.ScreenRectOf(cell));
                run.clear();
            }
        }
    }
    return cells;
}

// Each shipped lesson as the game plays it, its side panel sliding in as
// play begins and the Menu button at its place: every balloon before the
// first move and the empty-square step's points at what it names (the
// board's top row, the swaps left, the Menu button, the pair to swap, the
// empty square and the orbel to slide into it) and stands clear of it, of
// the score and the counters, of the Menu button and off no edge of the
// screen; the balloons about the board and its counters leave the whole
// grid in sight. (The first lesson's welcome stood over rows 2 to 4 of the
// board it spoke of; the second's pointed under the counter, placed by
// the panel still sliding in; the third's pair balloon lay on its top row.)
TEST(TutorialLesson, TheShippedLessonsBalloonsStandClearOfWhatTheyNameAndOfTheScore)
{
    enum Named { kTopRow, kSwapsLeft, kMenu, kPair };
    struct Step {
        const char* balloon;
        Named named;
        bool gridInSight;
        bool scoreWellClear = false;   // a wide room round the score
    };
    struct Lesson {
        const char* board;
        std::vector<Step> steps;   // in the order they come; the pair's ends them
        bool emptySquare;          // then the empty-square step
        bool fewLeft = false;      // at the end, the few-squares-left step
        // The pair's balloon has its tail's last pixel on an orbel of the
        // pair. (On the first two lessons the pair stands on the board's top
        // row and the line its swap makes runs down from it: a balloon with
        // its tail 40 pixels in from its side had no room there to reach an
        // orbel and keep off the line, and its tip stood at the pair's
        // corner.)
        bool tipOnOrbel = true;
        // When the player pauses, the move that wiggles: its balloon beside
        // the pair, its tail's last pixel on an orbel of it, off the pair
        // and the line (it pointed at the first orbel and stood on the
        // second).
        bool waitingMove = false;
    } lessons[] = {
        {"tutorial1",
         {{"hintstandardwelcome", kTopRow, true, true}, {"hintstandardplay", kPair, false}},
         false,
         true,
         true,
         true},
        {"tutorial2",
         {{"hintswapswelcome", kSwapsLeft, true}, {"hintswapsmode", kSwapsLeft, true}, {"hintswapsplay", kPair, false}},
         false},
        {"tutorial3",
         {{"hintlimitedorbelswelcome", kTopRow, true},
          {"hintlimitedorbelsmode", kTopRow, true},
          {"hintlimitedorbelsmode2", kMenu, true},
          {"hintlimitedorbelsplay", kPair, false}},
         true},
    };
    const std::string boards = testsupport::ReadFile(ShippedBoardsPath());
    ASSERT_FALSE(boards.empty());
    for (const Lesson& lesson : lessons) {
        SCOPED_TRACE(lesson.board);
        OrbelBoardPanel* panel = nullptr;
        CastMemberImage* menuButton = nullptr;
        auto prepare = [&](ScreenBoard& s) {
            if (!Resources::GetCfg(u"CFG_HINTS"))
                Resources::RegisterCfg(new ConfigFile(u"cfg/hints/hints.cfg", true), u"CFG_HINTS");
            panel = new OrbelBoardPanel(&s.App(), s.Screen().GetCast());
            s.Owner().panel = panel;
            s.Owner().slidePanel = true;
            // The Menu button where the game screen puts it.
            ConfigFile game(u"cfg/game/orbel.cfg", true);
            const Pt at = game.ValueAsPoint(u"menubutton", u"pos", Pt(0, 0));
            menuButton = new CastMemberImage(s.Screen().GetCast(), wstring16(game.Value(u"menubutton", u"img", u"")),
                                             at.x, at.y, 100, false);
            menuButton->Show();
            s.Owner().menuButtonMember = menuButton;
        };
        ScreenBoard b(boards, lesson.board, 1, true, prepare);
        // Where the game screen puts the board.
        b.Board().Move(b.Board().GetBackingScreenPos().x, b.Board().GetBackingScreenPos().y, true);
        b.Board().SetHelpAgainWanted(1);
        ASSERT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
        OrbelBoard& board = b.Board();
        PopupHintsManager& hints = Hints(b);
        ASSERT_GT(b.Owner().panelOpened, 0);
        Rectangle menu;
        ASSERT_TRUE(board.MenuButtonScreenRect(menu));
        // The grid: every space that holds an orbel.
        std::vector<Rectangle> grid;
        for (int r = 0; r < OrbelBoard::kRows; ++r)
            for (int c = 0; c < OrbelBoard::kColumns; ++c)
                if (OrbelSpace* space = board.GetSpace(c, r); space && space->Item())
                    grid.push_back(board.ScreenRectOf(space));
        ASSERT_FALSE(grid.empty());
        // What a balloon names is measured once it has popped up and the
        // panel has come to rest (the first balloons come while it slides).
        // A pair's balloon has its tail's tip on the pair itself (kept a
        // square off, it stood on a neighbour); below the tail it keeps off
        // the keep-off squares (the line the swap makes), which the tail may
        // reach over.
        // A pair's balloon is looked at as drawn: the last pixel of its
        // tail stands on one of the pair's orbels as they are drawn (at
        // the pair's corner it stood a few pixels off both).
        // A balloon that names an empty square has its tail's last pixel
        // within the square (pointed at its edge, the tip stood on the
        // square next to it).
        auto check = [&](const std::string& name, const std::function<Rectangle()>& naming, bool gridInSight,
                         const std::vector<Rectangle>& alsoInSight, bool tipOnIt = false,
                         const std::vector<Rectangle>& keepOff = {}, const std::vector<OrbelItem*>& tipOn = {},
                         bool tipWithinNamed = false) {
            SCOPED_TRACE(name);
            b.RunFor(1000);
            ASSERT_EQ(Pt(panel->GetX(), panel->GetY()), panel->GetOpenPosition());
            const Rectangle named = naming();
            PopupHintsDialog* balloon = hints.GetCurrentDialog();
            ASSERT_NE(balloon, nullptr);
            ASSERT_EQ(Balloon(b), name);
            const Image* picture = balloon->GetBackground();
            ASSERT_NE(picture, nullptr);
            const int margin = tipOnIt ? 0 : hints.FindHint(Debug::S2WS(name))->targetMargin;
            const Pt at = balloon->GetEndPoint();
            EXPECT_EQ(Pt(balloon->GetX(), balloon->GetY()), at) << "not pushed back onto the screen";
            const Rectangle r(short(at.x), short(at.y), short(picture->GetW()), short(picture->GetH()));
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.w, 800);
            EXPECT_LE(r.y + r.h, 600);
            const Rectangle kept(short(named.x - margin), short(named.y - margin), short(named.w + 2 * margin),
                                 short(named.h + 2 * margin));
            // The tail's tip is at the balloon's top or bottom edge, on the
            // edge of the kept room, within its width.
            const bool tailBelow =
                tipOn.empty() && !tipWithinNamed ? r.y + r.h <= kept.y + 2 : r.y + r.h / 2 < named.y;
            const Rectangle body(r.x, short(tailBelow ? r.y : r.y + 2), r.w, short(r.h - 2));
            constexpr int kTail = 26;
            // A balloon beside what it names has its tail leave its side,
            // the one towards what it names; the rest is its cloth.
            const PopupHint* definition = hints.FindHint(Debug::S2WS(name));
            const bool sideways = definition && definition->placement == PopupHint::kSideBeside;
            const bool tailRight = r.x + r.w / 2 < named.x;
            const int sideTail = sideways ? definition->tailWidth : 0;
            const Rectangle cloth =
                sideways ? Rectangle(short(tailRight ? r.x : r.x + sideTail), r.y, short(r.w - sideTail), r.h)
                         : Rectangle(r.x, short(tailBelow ? r.y : r.y + kTail), r.w, short(r.h - kTail));
            const TailEdge tailEdge = sideways ? (tailRight ? TailEdge::kRight : TailEdge::kLeft)
                                               : (tailBelow ? TailEdge::kBottom : TailEdge::kTop);
            for (const Rectangle& k : keepOff)
                EXPECT_FALSE(Overlaps(cloth, k)) << "kept off " << k.x << "," << k.y;
            if (tipWithinNamed) {
                EXPECT_FALSE(Overlaps(cloth, named)) << "the balloon stands on the square";
                const Pt tip = DrawnTip(*balloon, tailEdge);
                // A quarter of the square in from its edges, give or take
                // the tip's antialiased pixel.
                const int inset = named.w / 4 - 2;
                EXPECT_TRUE(tip.x >= named.x + inset && tip.x < named.x + named.w - inset &&
                            tip.y >= named.y + inset && tip.y < named.y + named.h - inset)
                    << "the tail's last pixel, at " << tip.x << "," << tip.y << ", is not well within the square at "
                    << named.x << "," << named.y;
                return;
            }
            if (!tipOn.empty()) {
                EXPECT_FALSE(Overlaps(cloth, named)) << "the balloon stands on the pair";
                const Pt tip = DrawnTip(*balloon, tailEdge);
                const bool onOrbel = std::any_of(tipOn.begin(), tipOn.end(), [&](OrbelItem* item) {
                    return item && item->OnPixel(tip.x - board.GetX(), tip.y - board.GetY());
                });
                EXPECT_TRUE(onOrbel) << "the tail's last pixel, at " << tip.x << "," << tip.y
                                     << ", is on neither orbel of the pair";
                return;
            }
            EXPECT_FALSE(Overlaps(body, kept));
            std::vector<Rectangle> inSight = board.ReadoutScreenRects();
            inSight.push_back(menu);
            inSight.insert(inSight.end(), alsoInSight.begin(), alsoInSight.end());
            if (gridInSight)
                inSight.insert(inSight.end(), grid.begin(), grid.end());
            for (const Rectangle& k : inSight)
                EXPECT_FALSE(Overlaps(body, k)) << k.x << "," << k.y << " " << k.w << "x" << k.h;
            const int tipInset = 40;
            const int tipX = r.x + tipInset;
            const int otherTipX = r.x + r.w - tipInset;
            const bool tipOver = (tipX >= kept.x && tipX <= kept.x + kept.w) ||
                                 (otherTipX >= kept.x && otherTipX <= kept.x + kept.w);
            EXPECT_TRUE(tipOver) << "the tail points at what the balloon names";
            const int tipY = tailBelow ? r.y + r.h : r.y;
            const int edgeY = tailBelow ? kept.y : kept.y + kept.h;
            EXPECT_LE(std::abs(tipY - edgeY), 2) << "the tail's tip touches it, at " << tipY << " for " << edgeY;
        };
        auto pairLine = [&]() {
            OrbelItem* one = board.TutorialItem1();
            OrbelItem* two = board.TutorialItem2();
            std::vector<Rectangle> line;
            if (one && two)
                line = LineOfTheSwap(board, one, two);
            EXPECT_GE(line.size(), 2u) << "the swap makes a line";
            return line;
        };
        auto pairOrbels = [&]() {
            return lesson.tipOnOrbel ? std::vector<OrbelItem*>{board.TutorialItem1(), board.TutorialItem2()}
                                     : std::vector<OrbelItem*>{};
        };
        for (const Step& step : lesson.steps) {
            auto naming = [&]() {
                Rectangle named(0, 0, 0, 0);
                if (step.named == kTopRow) {
                    EXPECT_NE(board.TopLeftItemSpace(), nullptr);
                    if (board.TopLeftItemSpace())
                        named = board.ScreenRectOf(board.TopLeftItemSpace());
                } else if (step.named == kSwapsLeft) {
                    EXPECT_TRUE(board.SwapsCounterScreenRect(named));
                } else if (step.named == kMenu) {
                    named = menu;
                } else {
                    OrbelItem* one = board.TutorialItem1();
                    OrbelItem* two = board.TutorialItem2();
                    EXPECT_TRUE(one && two);
                    if (one && two)
                        named = board.ScreenRectOf(one->Space()) + board.ScreenRectOf(two->Space());
                }
                return named;
            };
            std::vector<Rectangle> alsoInSight;
            // (It stood 9 px from the score, over the panel's corner.)
            constexpr int kWideRoom = 40;
            if (step.scoreWellClear)
                for (const Rectangle& k : board.ReadoutScreenRects())
                    alsoInSight.push_back(Rectangle(short(k.x - kWideRoom), short(k.y - kWideRoom),
                                                    short(k.w + 2 * kWideRoom), short(k.h + 2 * kWideRoom)));
            if (step.named == kPair)
                check(step.balloon, naming, step.gridInSight, alsoInSight, true, pairLine(), pairOrbels());
            else
                check(step.balloon, naming, step.gridInSight, alsoInSight);
            if (step.named != kPair)
                CloseBalloon(b);
        }
        Dismiss(b);
        if (lesson.emptySquare) {
            // A square of the top row emptied, its left neighbour to slide in.
            board.SetHintShowing(false);
            const OrbelSpace* first = board.TopLeftItemSpace();
            ASSERT_NE(first, nullptr);
            OrbelSpace* empty = board.GetSpace(first->Column() + 2, first->Row());
            ASSERT_NE(empty, nullptr);
            board.SetItemTypeAt(empty->Column(), empty->Row(), ItemEmpty);
            board.DecideCascadeHints(0);
            ASSERT_EQ(board.EmptySpaceTarget(), empty);
            OrbelItem* glowing = board.TutorialItem1();
            ASSERT_NE(glowing, nullptr);
            const Rectangle square = board.ScreenRectOf(empty);
            const Rectangle orbel = board.ScreenRectOf(glowing->Space());
            check("hintlimitedorbelsemptyspace", [&] { return square; }, false, {}, true, {orbel}, {}, true);
            CloseBalloon(b);
            // The orbel to slide: the tip on it, the balloon off it and off
            // the empty square.
            check("hintlimitedorbelsemptyspace2", [&] { return orbel; }, false, {}, true, {square, orbel}, {glowing});
            Dismiss(b);
        }
        // The Help again button's replay after a step it does not repeat:
        // the pair again, its balloon clear of the pair and of the score
        // (placed above the pair blindly it stood on the score).
        ASSERT_TRUE(hints.ShowHintDefault(u"hinthelpfulhint", true));
        Dismiss(b);
        board.SetHintShowing(false);
        board.DecideStartHint();
        auto pairSquares = [&] {
            OrbelItem* one = board.TutorialItem1();
            OrbelItem* two = board.TutorialItem2();
            EXPECT_TRUE(one && two);
            return one && two ? board.ScreenRectOf(one->Space()) + board.ScreenRectOf(two->Space())
                              : Rectangle(0, 0, 0, 0);
        };
        check("hintplay", pairSquares, false, {}, true, pairLine(), pairOrbels());
        Dismiss(b);
        if (lesson.waitingMove) {
            // The lesson's pair as the move that wiggles (the lesson points
            // at what wiggles as it does at its pair).
            board.SetHintShowing(false);
            board.SetHintedItem1(board.TutorialItem1());
            board.SetHintedItem2(board.TutorialItem2());
            board.ShowValidMovesHint();
            ASSERT_EQ(board.TutorialItem1(), board.HintedItem1());
            check("hintshowvalidmoves", pairSquares, false, {}, true, pairLine(), pairOrbels());
            Dismiss(b);
        }
        if (lesson.fewLeft) {
            // Two squares left to turn, the rest gold: the balloon that asks
            // to aim at them keeps off both, its tip on the first.
            std::vector<OrbelSpace*> open;
            for (int r = 0; r < OrbelBoard::kRows; ++r)
                for (int c = 0; c < OrbelBoard::kColumns; ++c)
                    if (OrbelSpace* s = board.GetSpace(c, r); OrbelBoard::IsSpaceToTurn(s))
                        open.push_back(s);
            ASSERT_GT(open.size(), 20u);
            const std::vector<OrbelSpace*> left = {open[open.size() / 2], open[open.size() / 2 + 1]};
            for (OrbelSpace* s : open)
                if (s != left[0] && s != left[1])
                    s->SetKind(KindGold);
            board.SetHintShowing(false);
            board.DecideCascadeHints(0);
            std::vector<Rectangle> leftRects;
            for (OrbelSpace* s : left)
                leftRects.push_back(board.ScreenRectOf(s));
            check("hintdone", [&] { return leftRects[0]; }, false, {}, true, leftRects);
            Dismiss(b);
        }
        b.Owner().panel = nullptr;
        b.Owner().menuButtonMember = nullptr;
        board.DeleteAttachedMembers(true);
        Cast::SafeDelete(panel->GetCast(), panel);
        Cast::SafeDelete(menuButton->GetCast(), menuButton);
    }
}

// After a lesson the balloon names the help-again button: the button stays
// while the balloon points at it, and goes with the balloon (it used to
// fade out as the balloon came, and the balloon named nothing there).
TEST(TutorialLesson, TheBalloonAfterALessonPointsAtTheHelpAgainButtonWhichWaitsForIt)
{
    const std::string boards = testsupport::ReadFile(ShippedBoardsPath());
    auto b = std::make_unique<ScreenBoard>(boards, "tutorial1", 1, true, [](ScreenBoard& s) {
        if (!Resources::GetCfg(u"CFG_HINTS"))
            Resources::RegisterCfg(new ConfigFile(u"cfg/hints/hints.cfg", true), u"CFG_HINTS");
        s.Owner().popupHelp = true;
    });
    b->Board().SetHelpAgainWanted(1);
    OrbelBoard& board = b->Board();
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
    Dismiss(*b);
    b->RunFor(2000);
    HelpAgainButton* button = board.GetHelpAgainButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(board.MoreHelpHintDue());
    b->Play().ChangeState(OrbelBoardScript::kWon);
    b->RunFor(1600);
    EXPECT_TRUE(button->IsVisible());
    EXPECT_GT(button->GetAlpha(), 200) << "the button waits for the balloon that names it";
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kAfterComplete, 10000));
    b->RunFor(700);
    ASSERT_EQ(Balloon(*b), "hintmorehelp");
    PopupHintsDialog* balloon = Hints(*b).GetCurrentDialog();
    Rectangle named;
    ASSERT_TRUE(board.ShownScreenRect(button, named));
    const Pt at = balloon->GetEndPoint();
    const Rectangle r(short(at.x), short(at.y), short(balloon->GetBackground()->GetW()),
                      short(balloon->GetBackground()->GetH()));
    const Rectangle body(r.x, short(r.y + 2), r.w, short(r.h - 4));
    EXPECT_FALSE(Overlaps(body, named));
    EXPECT_TRUE(button->IsVisible());
    CloseBalloon(*b);
    b->RunFor(2000);
    EXPECT_FALSE(button->IsVisible() && button->GetAlpha() > 0) << "it leaves with the balloon";
}

}  // namespace

// The click gates of the other lessons, on a board whose lesson step waits
// for the tutorial item: the reminder is marked not shown, so that it comes
// again; the right move marks it shown for good.
TEST(TutorialLesson, WrongClicksBringTheRemindersBackUntilTheRightMove)
{
    struct Case {
        const char* type;
        const char16* shown;      // the step already reached
        const char16* reminder;
    } cases[] = {
        {"boardtype_swaps", u"hintswapsmatchnotrequired2", u"hintswapsforceone"},
        {"boardtype_swaps", u"hintswapsplay", u"hintswapsplay3"},
        {"boardtype_limitedorbels", u"hintlimitedorbelsemptyspace", u"hintlimitedorbelsforceone"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type + std::string(" ") + Debug::WS2S(k.reminder));
        auto b = HintBoard(std::string("boardType=") + k.type + "\n", true, false);
        OrbelBoard& board = b->Board();
        ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
        b->Set(OneMoveRows());
        Dismiss(*b);
        Hints(*b).SetShownFlag(k.shown, true);
        board.SetHintShowing(true);
        board.SetTutorialItem1(board.GetSpace(2, 0)->Item());
        board.SetTutorialItem2(board.GetSpace(2, 1)->Item());
        OrbelItem* stranger = board.GetSpace(8, 8)->Item();
        for (int round = 0; round < 2; ++round) {
            EXPECT_FALSE(board.DecideGoalHint(stranger, stranger->Space())) << round;
            EXPECT_EQ(Balloon(*b), Debug::WS2S(k.reminder)) << round;
            EXPECT_FALSE(Hints(*b).WasShown(k.reminder)) << "it comes back at the next wrong click";
            Dismiss(*b);
        }
        EXPECT_TRUE(board.DecideGoalHint(board.TutorialItem1(), board.TutorialItem1()->Space()));
        if (k.type == std::string("boardtype_swaps")) {
            EXPECT_TRUE(Hints(*b).WasShown(k.reminder)) << "the right move marks it for good";
        }
    }
}

// On the swaps lesson's step that asks for a swap with the glowing orbel, a
// swap is a pair: its neighbour clicked first and the glowing orbel second
// makes it as well as the other order; a third orbel as the second click
// is refused with the reminder, and the step ends only with the swap.
TEST(TutorialLesson, TheGlowingOrbelMayBeTheSecondClickOfItsSwap)
{
    for (bool glowingFirst : {false, true}) {
        SCOPED_TRACE(glowingFirst);
        // As the shipped swaps boards: a swap stands without a match.
        auto b = HintBoard("boardType=boardtype_swaps\nmatchedSwapsOnly=0\n", true, false);
        OrbelBoard& board = b->Board();
        ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
        b->Set(OneMoveRows());
        Dismiss(*b);
        Hints(*b).SetShownFlag(u"hintswapsmatchnotrequired2", true);
        board.SetHintShowing(true);
        board.SetTutorialItem1(board.GetSpace(5, 5)->Item());
        board.SetTutorialItem2(nullptr);
        OrbelItem* glowing = board.TutorialItem1();
        OrbelItem* neighbour = board.GetSpace(6, 5)->Item();
        if (!glowingFirst) {
            b->Click(6, 5);
            EXPECT_EQ(Balloon(*b), "") << "a neighbour of the glowing orbel starts the pair";
            ASSERT_EQ(board.GetMarker()->GetTarget(), neighbour->Space());
            EXPECT_FALSE(board.DecideGoalHint(board.GetSpace(7, 5)->Item(), board.GetSpace(7, 5)))
                << "a third orbel cannot end it";
            EXPECT_EQ(Balloon(*b), "hintswapsforceone");
            EXPECT_FALSE(Hints(*b).WasShown(u"hintswapsforceone"));
            Dismiss(*b);
            b->Click(5, 5);
        } else {
            b->Click(5, 5);
            b->Click(6, 5);
        }
        EXPECT_EQ(Balloon(*b), "");
        EXPECT_TRUE(Hints(*b).WasShown(u"hintswapsforceone")) << "the swap with the glowing orbel ends the step";
        b->RunFor(600);
        EXPECT_EQ(CellOf(glowing), Pt(6, 5)) << "the two swapped";
        EXPECT_EQ(CellOf(neighbour), Pt(5, 5));
    }
}

// On a limited-orbels lesson a drag is allowed only onto the remembered
// empty space; that drag clears the target and the reminders for good.
TEST(TutorialLesson, OnlyADragOntoTheEmptySpaceGoesAhead)
{
    auto b = HintBoard("boardType=boardtype_limitedorbels\n", true, false);
    OrbelBoard& board = b->Board();
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
    auto rows = OneMoveRows();
    rows[3][5] = '.';
    b->Set(rows);
    Pt p;
    ASSERT_TRUE(board.FindEmptySpaceWithNeighbour(p));
    ASSERT_NE(board.EmptySpaceTarget(), nullptr);
    EXPECT_EQ(board.EmptySpaceTarget()->Column(), 5);
    EXPECT_EQ(board.EmptySpaceTarget()->Row(), 3);
    EXPECT_EQ(board.HintedItem1(), board.GetSpace(4, 3)->Item()) << "its left neighbour comes first";
    EXPECT_EQ(p, Pt(board.GetX() + board.EmptySpaceTarget()->GetX(), board.GetY() + board.EmptySpaceTarget()->GetY()));
    board.SetTutorialItem1(board.HintedItem1());
    Dismiss(*b);

    EXPECT_FALSE(board.DecideDragHint(6, 3));
    EXPECT_EQ(Balloon(*b), "hintlimitedorbelsforceone");
    EXPECT_TRUE(board.DecideDragHint(5, 3));
    EXPECT_EQ(board.EmptySpaceTarget(), nullptr);
    EXPECT_TRUE(Hints(*b).WasShown(u"hintlimitedorbelsforceone"));
    EXPECT_TRUE(Hints(*b).WasShown(u"hintlimitedorbelsemptyspace2"));
    EXPECT_TRUE(board.DecideDragHint(6, 3)) << "no target any more";

    // In expert mode there is no lesson: every gate lets the move go ahead.
    b->Owner().mode = 2;
    board.SetEmptySpaceTarget(board.GetSpace(5, 3));
    EXPECT_TRUE(board.DecideDragHint(6, 3));
}

// The pair swapped while its balloon pops in brings the next step's balloon
// while the pair's is still up; the pair's balloon closing then leaves the
// step that came after it standing, and its own close leads on.
TEST(TutorialLesson, ABalloonClosedUnderALaterOneLeavesTheLaterStep)
{
    auto b = HintBoard("boardType=boardtype_swaps\nmatchedSwapsOnly=0\n", true, false);
    OrbelBoard& board = b->Board();
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
    b->Set(OneMoveRows());
    CloseBalloon(*b);
    CloseBalloon(*b);
    ASSERT_EQ(Balloon(*b), "hintswapsplay");
    PopupHintsDialog* pair = Hints(*b).GetCurrentDialog();
    board.DecideCascadeHints(0);   // the swap's turn has ended
    ASSERT_EQ(Balloon(*b), "hintswapsmatchnotrequired");
    pair->DialogButtonClicked(PopupHintsDialog::kDialogId, PopupHintsDialog::kDoneButtonId, 1);
    b->RunFor(800);
    EXPECT_EQ(Balloon(*b), "hintswapsmatchnotrequired") << "its balloon stays to be read";
    EXPECT_FALSE(Hints(*b).WasShown(u"hintswapsmatchnotrequired2"));
    CloseBalloon(*b);
    EXPECT_EQ(Balloon(*b), "hintswapsmatchnotrequired2");
}

// The balloon-closed decisions that end a step or move the board on.
TEST(TutorialLesson, ClosingABalloonDecidesWhatFollows)
{
    auto b = HintBoard("boardType=boardtype_standard\n", true, true);
    OrbelBoard& board = b->Board();
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
    b->Set(OneMoveRows());
    Dismiss(*b);

    // The end of a play hint stops the pair's pulse and the step.
    board.SetHintShowing(false);
    board.ShowHintHighlight();
    OrbelItem* one = board.TutorialItem1();
    ASSERT_NE(one, nullptr);
    Hints(*b).ShowHintDefault(u"hintplay", false);
    board.DecidePlayHint();
    EXPECT_FALSE(board.HintShowing());
    b->RunFor(600);
    EXPECT_FALSE(one->IsHinting()) << "the pass under way was its last";

    // The more-help hint, once per player, sends the play to its end.
    ASSERT_TRUE(board.ShowMoreHelpHint());
    EXPECT_EQ(Balloon(*b), "hintmorehelp");
    board.DecidePlayHint();
    EXPECT_EQ(b->Play().GetState(), OrbelBoardScript::kAfterComplete);
    EXPECT_FALSE(board.ShowMoreHelpHint()) << "shown once";

    // The help-again button does nothing while a balloon is open or after
    // the goal has been reached.
    const std::string up = Balloon(*b);
    board.DecideStartHint();
    EXPECT_EQ(Balloon(*b), up);
    Dismiss(*b);
    board.SetGoalReached(true);
    board.DecideStartHint();
    EXPECT_FALSE(Hints(*b).IsHintOpen());
}

// The show-valid-moves hint belongs to the first board of the first member.
TEST(TutorialLesson, TheValidMovesHintIsShownOnlyOnTheFirstBoard)
{
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        auto b = HintBoard("boardType=boardtype_standard\n", true, false, 1, index);
        OrbelBoard& board = b->Board();
        ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
        b->Set(OneMoveRows());
        Dismiss(*b);
        board.SetHintShowing(false);
        board.SetHintedItem1(board.GetSpace(2, 0)->Item());
        board.ShowValidMovesHint();
        EXPECT_EQ(Balloon(*b) == "hintshowvalidmoves", index == 1);
        EXPECT_EQ(board.HintShowing(), index == 1);
    }
}

// An item that leaves the board is forgotten by the lesson: no step points
// at a deleted item.
TEST(TutorialLesson, AnItemThatLeavesIsForgotten)
{
    auto b = HintBoard("boardType=boardtype_standard\n", true, false);
    OrbelBoard& board = b->Board();
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
    OrbelItem* item = board.GetSpace(3, 3)->Item();
    board.SetHintedItem2(item);
    board.SetTutorialItem1(item);
    board.ReleaseItem(item);
    EXPECT_EQ(board.TutorialItem1(), nullptr);
    EXPECT_EQ(board.HintedItem2(), nullptr);
}

// The lesson's pair pulses one frame every 30 ms, both items in the same
// frames: a waiting board draws 33 frames a second for the pair, not one
// for each item's step, and the pulse still shows every one of its frames
// in turn, 11 frames, 330 ms, a pulse.
TEST(TutorialLesson, ThePairPulsesEvery30MsBothInTheSameFrames)
{
    auto b = HintBoard("boardType=boardtype_standard\n", true, false);
    OrbelBoard& board = b->Board();
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
    b->Set(OneMoveRows());
    CloseBalloon(*b);
    OrbelItem* pair[2] = {board.TutorialItem1(), board.TutorialItem2()};
    ASSERT_NE(pair[0], nullptr);
    ASSERT_NE(pair[1], nullptr);
    const int frames = pair[0]->GetNumFrames();
    ASSERT_GT(frames, 2);
    constexpr unsigned kPulseFrameMs = 30;
    int last[2] = {pair[0]->GetFrame(), pair[1]->GetFrame()};
    unsigned lastAt[2] = {0, 0};
    int steps[2] = {0, 0};
    int drawn = 0;
    const unsigned span = 4020;
    for (unsigned t = 0; t < span; t += ScreenBoard::kFrameMs) {
        b->Frame();
        bool changed = false;
        for (int i = 0; i < 2; ++i) {
            const int now = pair[i]->GetFrame();
            if (now == last[i])
                continue;
            EXPECT_EQ(now, (last[i] + 1) % frames) << "item " << i << " at " << b->Now();
            if (lastAt[i] != 0) {
                EXPECT_EQ(b->Now() - lastAt[i], kPulseFrameMs) << "item " << i << " at " << b->Now();
            }
            last[i] = now;
            lastAt[i] = b->Now();
            ++steps[i];
            changed = true;
        }
        drawn += changed;
    }
    EXPECT_TRUE(pair[0]->IsHinting() && pair[1]->IsHinting());
    EXPECT_LE(drawn, int(span / kPulseFrameMs) + 1) << "the two share their frames";
    for (int i = 0; i < 2; ++i)
        EXPECT_GE(steps[i], int(span / kPulseFrameMs) - 2) << "item " << i << " steps every 30 ms";
}

// --- first-time hints -------------------------------------------------------------------

// Before play a board with special pieces explains the first one, and the
// ready text waits for the balloon; closing it brings the ready text.
TEST(FirstTimeHints, ABalloonBeforePlayHoldsTheReadyTextUntilItIsClosed)
{
    auto b = HintBoard("boardType=boardtype_standard\n", false, true, 1);
    OrbelBoard& board = b->Board();
    // A padlock space.
    b->Board().GetSpace(4, 4)->SetKind(KindPadlock);
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kReady, 20000));
    b->RunFor(300);
    EXPECT_EQ(Balloon(*b), "hintlocks");
    EXPECT_EQ(b->Play().GetState(), OrbelBoardScript::kReady) << "the ready text waits";
    EXPECT_TRUE(Hints(*b).WasShown(u"hintlocks"));
    CloseBalloon(*b);
    EXPECT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn, 10000)) << "its closing brings the ready text";
    (void)board;
}

// What the Options' pop-up help governs on a lesson board: the lesson's
// own balloons come with it off as with it on (its line says "outside the
// lessons"); only the tip after the lesson about the Help again button
// waits for it.
TEST(TutorialLesson, WithPopUpHelpOffALessonStillTeachesButGivesNoTipAfterIt)
{
    for (bool popupHelp : {false, true}) {
        SCOPED_TRACE(popupHelp);
        auto b = HintBoard("boardType=boardtype_standard\n", true, popupHelp);
        OrbelBoard& board = b->Board();
        ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
        EXPECT_EQ(Balloon(*b), "hintstandardwelcome");
        b->Set(OneMoveRows());
        CloseBalloon(*b);
        EXPECT_EQ(Balloon(*b), "hintstandardplay");
        EXPECT_EQ(board.MoreHelpHintDue(), popupHelp);
    }
}

// The first-time gate: normal mode, no lesson, pop-up help on; and each
// hint once per player. Each case plays a board to its first turn, so each
// runs as a test of its own, side by side with the others.
namespace {

struct FirstTimeGateCase {
    const char* what;
    bool tutorial;
    bool popupHelp;
    int mode;
    bool shown;
};

// A case is named by its words in the test's output.
void PrintTo(const FirstTimeGateCase& k, std::ostream* os) { *os << k.what; }

class FirstTimeHintGate : public ::testing::TestWithParam<FirstTimeGateCase> {};

}  // namespace

TEST_P(FirstTimeHintGate, NoHintInExpertModeOnALessonOrWithoutPopupHelp)
{
    const FirstTimeGateCase& k = GetParam();
    auto b = HintBoard("boardType=boardtype_standard\n", k.tutorial, k.popupHelp, k.mode);
    OrbelBoard& board = b->Board();
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
    Dismiss(*b);
    board.GetSpace(4, 4)->SetKind(KindPadlock);
    EXPECT_EQ(board.ShowItemKindHints(), k.shown);
    if (k.shown) {
        EXPECT_EQ(Balloon(*b), "hintlocks");
        EXPECT_FALSE(board.ShowItemKindHints()) << "once per player";
    }
}

INSTANTIATE_TEST_SUITE_P(FirstTimeHints, FirstTimeHintGate,
                         ::testing::Values(FirstTimeGateCase{"NormalHelpOn", false, true, 1, true},
                                           FirstTimeGateCase{"Expert", false, true, 2, false},
                                           FirstTimeGateCase{"ALesson", true, true, 1, false},
                                           FirstTimeGateCase{"HelpOff", false, false, 1, false}),
                         [](const ::testing::TestParamInfo<FirstTimeGateCase>& info) { return info.param.what; });

// Before play the rows of the table are tried in order: a board with
// silver coins and a goal lock explains the coins, and only them.
TEST(FirstTimeHints, TheFirstApplicableHintBeforePlayIsTheOneShown)
{
    auto b = HintBoard("boardType=boardtype_standard\n", false, true);
    OrbelBoard& board = b->Board();
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
    board.SetHasSilverCoins(true);
    OrbelSpace* lock = board.GetSpace(6, 2);
    lock->SetKind(KindGoalLock);
    board.GetSpace(4, 4)->SetKind(KindPadlock);
    ASSERT_TRUE(board.ShowItemKindHints());
    EXPECT_EQ(Balloon(*b), "hintsilvercoins");
    // The balloon (tail below) is fitted to its text and moves down by the
    // rows it lost, as its button moves up.
    PopupHintsDialog* shown = Hints(*b).GetCurrentDialog();
    DialogItem* done = shown->GetItemByID(PopupHintsDialog::kDoneButtonId);
    ASSERT_NE(done, nullptr);
    const PopupHint& def = Hints(*b).GetDefaultHint();
    const int change = done->GetY() - (def.buttonPos.y + def.controlsOffsets[PopupHint::kDownLeft].y);
    EXPECT_EQ(shown->GetEndPoint(), Pt(board.GetX() + lock->GetX() - 40, board.GetY() + lock->GetY() - 190 - change));
    EXPECT_FALSE(Hints(*b).WasShown(u"hintlocks"));
    EXPECT_TRUE(board.ShowItemKindHints());
    EXPECT_EQ(Balloon(*b), "hintlocks") << "the padlock comes next";
}

// During play each special piece is explained the first time it is on the
// board; closing such a hint shows no ready text.
TEST(FirstTimeHints, APieceMetDuringPlayIsExplainedOnce)
{
    auto b = HintBoard("boardType=boardtype_standard\n", false, true);
    OrbelBoard& board = b->Board();
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
    auto rows = OneMoveRows();
    rows[5][6] = 'M';
    b->Set(rows);
    board.SetHasMonkeys(true);
    board.ShowItemKindHints2();
    EXPECT_EQ(Balloon(*b), "hintmonkeys");
    EXPECT_TRUE(Hints(*b).WasShown(u"hintmonkeys"));
    const size_t states = b->Play().GetStatesEntered();
    CloseBalloon(*b);
    EXPECT_FALSE(Hints(*b).IsHintOpen());
    EXPECT_EQ(b->Play().GetState(), OrbelBoardScript::kPlayerTurn);
    EXPECT_EQ(b->Play().GetStatesEntered(), states) << "no ready text";
    board.ShowItemKindHints2();
    EXPECT_FALSE(Hints(*b).IsHintOpen()) << "once per player";
}

// A limited-orbels board of Idra Fenwold announces its mode only while the
// lesson of that mode is not completed; without a tree nothing is completed.
TEST(FirstTimeHints, TheEnteredModeHintNeedsItsMemberAndAnUnplayedLesson)
{
    auto b = HintBoard("boardType=boardtype_limitedorbels\n", false, true);
    OrbelBoard& board = b->Board();
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
    EXPECT_FALSE(board.ShowEnteredModeHint()) << "another member's board";
    board.SetMemberName(u"IdraFenwold");
    EXPECT_TRUE(board.ShowEnteredModeHint()) << "no tree: the lesson counts as not completed";
    EXPECT_EQ(Balloon(*b), "hintenteredlimitedorbelsmode");
    EXPECT_FALSE(board.ShowEnteredModeHint()) << "once per player";
}
