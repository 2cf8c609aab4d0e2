// The lessons of the tutorial boards: pop-up hint balloons welcome the
// player, point at the two items to swap (they pulse), name the goal,
// explain a bad swap and praise the end; while a step waits for a
// particular move, clicks and drags elsewhere are refused with a reminder.
// Every step is a named hint of the board's hints manager, which remembers
// what was shown; the next step is decided from the hint closed last and
// from what happened on the grid. The lessons run for the three board
// types "standard", "swaps" and "limitedorbels".
#include "board/OrbelBoard.h"

#include <algorithm>

#include "app/Framework.h"
#include "board/OrbelBoardInterface.h"
#include "board/HelpAgainButton.h"
#include "board/OrbelBoardPanel.h"
#include "board/OrbelBoardScript.h"
#include "board/CastMemberNumber.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelMarker.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "board/OrbelTimer.h"
#include "hints/PopupHintsDialog.h"
#include "hints/PopupHintsManager.h"
#include "stage/CastMemberTextImage.h"

namespace {

constexpr int kNormalMode = 1;
constexpr int kHighlightTries = 20;
constexpr int kSpacesLeftForOutOfOrbels = 7;
constexpr int kSwapsLessonColumn = 3;
constexpr int kSwapsLessonRow = 6;

const char16* const kStandardGoal = u"hintstandardgoal";
const char16* const kStandardPlay = u"hintstandardplay";
const char16* const kStandardForceTwo = u"hintstandardforcetwo";
const char16* const kStandardBadMove = u"hintstandardbadthreeinrow";
const char16* const kHelpfulHint = u"hinthelpfulhint";
const char16* const kDone = u"hintdone";
const char16* const kExcellent = u"hintexcellent";
const char16* const kShowValidMoves = u"hintshowvalidmoves";
const char16* const kMoreHelp = u"hintmorehelp";
const char16* const kPlay = u"hintplay";
const char16* const kSwapsMode = u"hintswapsmode";
const char16* const kSwapsPlay = u"hintswapsplay";
const char16* const kSwapsPlay2 = u"hintswapsplay2";
const char16* const kSwapsPlay3 = u"hintswapsplay3";
const char16* const kSwapsMatchNotRequired = u"hintswapsmatchnotrequired";
const char16* const kSwapsMatchNotRequired2 = u"hintswapsmatchnotrequired2";
const char16* const kSwapsForceOne = u"hintswapsforceone";
const char16* const kLimitedMode = u"hintlimitedorbelsmode";
const char16* const kLimitedMode2 = u"hintlimitedorbelsmode2";
const char16* const kLimitedPlay = u"hintlimitedorbelsplay";
const char16* const kLimitedEmptySpace = u"hintlimitedorbelsemptyspace";
const char16* const kLimitedEmptySpace2 = u"hintlimitedorbelsemptyspace2";
const char16* const kLimitedForceOne = u"hintlimitedorbelsforceone";
const char16* const kLimitedOutOfOrbels = u"hintlimitedorbelsoutoforbels";

// The item's hint pulse, for as long as the lesson step lasts.
void StartPulse(OrbelItem* item)
{
    if (item)
        item->SetItemState(2, true);
}

// The pulse under way is the item's last.
void EndPulse(OrbelItem* item)
{
    if (item)
        item->EndHintAfterPulse();
}

}  // namespace

// ---------------------------------------------------------------- shared pieces

bool OrbelBoard::IsPopupHintOpen() const
{
    return _hints && _hints->IsHintOpen();
}

Rectangle OrbelBoard::ScreenRectOf(const CastMember* member) const
{
    if (!member)
        return Rectangle(short(GetX()), short(GetY()), 1, 1);
    return Rectangle(short(GetX() + member->GetX()), short(GetY() + member->GetY()), short(member->GetW()),
                     short(member->GetH()));
}

void OrbelBoard::ForgetLessonItem(OrbelItem* item)
{
    for (OrbelItem** kept : {&_hintedItem1, &_hintedItem2, &_tutorialItem1, &_tutorialItem2})
        if (*kept == item)
            *kept = nullptr;
}

void OrbelBoard::ForgetLessonItems()
{
    _hintedItem1 = _hintedItem2 = _tutorialItem1 = _tutorialItem2 = nullptr;
    _emptySpaceTarget = nullptr;
    _excellentPending = false;
}

void OrbelBoard::EndHintHighlight()
{
    EndPulse(_hintedItem1);
    EndPulse(_hintedItem2);
    _hintedItem1 = _hintedItem2 = nullptr;
}

namespace {

// The lesson's own view of the board: its type word, its gate and the
// placements every step uses.
class Lesson {
public:
    explicit Lesson(OrbelBoard& board) : _b(board), _hints(board.GetHintsManager()) {}

    bool Open() const
    {
        return _hints && _b.GetHelpAgainWanted() != 0 && _b.IsTutorialBoard() && Normal();
    }
    bool Normal() const { return _b.GetOwner() && _b.GetOwner()->GetGameMode() == kNormalMode; }
    bool Type(const char16* word) const { return _b.GetBoardTypeWord() == word; }
    bool Shown(const char16* name) const { return _hints && _hints->WasShown(name); }
    void Mark(const char16* name, bool shown) const
    {
        if (_hints)
            _hints->SetShownFlag(name, shown);
    }
    bool BalloonOpen() const { return _hints && _hints->IsHintOpen(); }
    wstring16 Last() const { return _hints ? _hints->GetCurrentHintName() : wstring16(); }

    // A hint at an item: its balloon beside the item's space, above it in
    // the screen's lower half and below it in the upper half, the tail's
    // tip on the space's corner, so the balloon never covers the item (a
    // balloon standing a fixed height above the item ran off the top of the
    // screen over the board's upper rows, and was pushed down onto them).
    void AtItem(const char16* name, OrbelItem* item) const
    {
        if (!_hints || !item)
            return;
        const CastMember* where = item->Space() ? static_cast<const CastMember*>(item->Space()) : item;
        AtRect(name, _b.ScreenRectOf(where));
    }
    // At the pair the lesson asks to swap, beside both; at the one alone
    // when the second is missing.
    void AtPair(const char16* name, OrbelItem* one, OrbelItem* two) const
    {
        if (one && two)
            BetweenItems(name, one, two);
        else
            AtItem(name, one ? one : two);
    }
    // The squares of the line the swap of the pair makes, beside the pair's
    // own: the types read in place with the two exchanged.
    std::vector<Rectangle> LineOf(const OrbelItem* one, const OrbelItem* two) const
    {
        std::vector<Rectangle> cells;
        const OrbelSpace* p = one ? one->Space() : nullptr;
        const OrbelSpace* q = two ? two->Space() : nullptr;
        if (!p || !q)
            return cells;
        auto typeAt = [&](int c, int r) {
            if (c == p->Column() && r == p->Row())
                return _b.GetItemType(q->Column(), q->Row());
            if (c == q->Column() && r == q->Row())
                return _b.GetItemType(p->Column(), p->Row());
            return _b.GetItemType(c, r);
        };
        auto isPair = [&](int c, int r) {
            return (c == p->Column() && r == p->Row()) || (c == q->Column() && r == q->Row());
        };
        for (const OrbelSpace* at : {p, q}) {
            const int type = typeAt(at->Column(), at->Row());
            if (type <= 0)
                continue;
            for (const Pt& step : {Pt(1, 0), Pt(0, 1)}) {
                int low = 0, high = 0;
                while (typeAt(at->Column() - (low + 1) * step.x, at->Row() - (low + 1) * step.y) == type)
                    ++low;
                while (typeAt(at->Column() + (high + 1) * step.x, at->Row() + (high + 1) * step.y) == type)
                    ++high;
                if (low + high + 1 < _b.GetMinimumRun(type))
                    continue;
                for (int k = -low; k <= high; ++k) {
                    const int c = at->Column() + k * step.x, r = at->Row() + k * step.y;
                    if (OrbelSpace* cell = _b.GetSpace(c, r); cell && !isPair(c, r))
                        cells.push_back(_b.ScreenRectOf(cell));
                }
            }
        }
        return cells;
    }
    // Where the balloon of the hint stands clear of the target (and of the
    // room the hint keeps round it), of the board's score and counters,
    // which the player reads while the balloon is up, and of the screen's
    // Menu button and the side panel, the screen's own furniture, with the
    // hint's room round them (the balloon that names the Menu button or
    // something on the panel has it round its target); below its tail off
    // the keep-off rectangles too.
    Pt Place(const char16* name, const Rectangle& target, const std::vector<Rectangle>& keepOff,
             bool* fitted = nullptr) const
    {
        std::vector<Rectangle> chrome;
        Rectangle furniture;
        if (_b.MenuButtonScreenRect(furniture) && !furniture.QuickIntersects(target))
            chrome.push_back(furniture);
        if (_b.PanelScreenRect(furniture) && !furniture.QuickIntersects(target))
            chrome.push_back(furniture);
        return _hints->PlaceClearOf(name, target, _b.ReadoutScreenRects(), chrome, keepOff, fitted);
    }
    // The square an item stands on, on the screen.
    Rectangle SquareOf(const OrbelItem* item) const
    {
        const CastMember* where = item->Space() ? static_cast<const CastMember*>(item->Space()) : item;
        return _b.ScreenRectOf(where);
    }
    // The middle of a square, well within the round orbel drawn on it: its
    // middle fifth across and half down (a tip an eighth in from the
    // square's edge only touched the orbel's rim).
    static Rectangle OrbelCore(const Rectangle& square)
    {
        const int across = square.w * 2 / 5, down = square.h / 4;
        return Rectangle(short(square.x + across), short(square.y + down), short(square.w - 2 * across),
                         short(square.h - 2 * down));
    }
    // Beside both, clear of them as Place keeps it.
    // Off the keep-off rectangles where there is room, else as near them
    // as the rest allows (falling back past them onto the screen's half
    // stood it on the very squares it was to keep off and more).
    void Between(const char16* name, const Rectangle& a, const Rectangle& b,
                 const std::vector<Rectangle>& keepOff = {}) const
    {
        if (!_hints)
            return;
        bool fitted = false;
        Pt p = Place(name, a + b, keepOff, &fitted);
        if (!fitted && !keepOff.empty())
            p = Place(name, a + b, {});
        _hints->ShowHintNear(name, p.x, p.y, 0, false);
    }
    // Whether the hint's balloon stands beside what it names, its tail
    // leaving its side.
    bool Beside(const char16* name) const
    {
        const PopupHint* hint = _hints ? _hints->FindHint(name) : nullptr;
        return hint && hint->placement == PopupHint::kSideBeside;
    }
    // Shown with the tail's tip on the core and the body off the keep-off
    // rectangles, when there is room so.
    bool IntoSquare(const char16* name, const Rectangle& core, const std::vector<Rectangle>& keepOff) const
    {
        bool fitted = false;
        const Pt p = Place(name, core, keepOff, &fitted);
        if (fitted)
            _hints->ShowHintNear(name, p.x, p.y, 0, false);
        return fitted;
    }
    // The tail's tip on the pair's own orbels, the balloon below it off the
    // pair's squares and off the line its swap makes (kept a square off,
    // the tip stood on a neighbour), above first as the hint's placement
    // asks, and as clear as Between keeps it (set above them blindly, the
    // replay's balloon stood on the score). The tip reaches into the
    // middle of a square, where its orbel is drawn, the first orbel tried
    // first (at the pair's corner it stood a few pixels off both orbels);
    // with no room by either, by the pair as a whole.
    void BetweenItems(const char16* name, OrbelItem* one, OrbelItem* two) const
    {
        if (!_hints)
            return;
        std::vector<Rectangle> keepOff = LineOf(one, two);
        const Rectangle squares[] = {SquareOf(one), SquareOf(two)};
        keepOff.insert(keepOff.end(), std::begin(squares), std::end(squares));
        // A balloon beside the pair lays its tail over the square's side
        // onto the orbel: it is placed off the whole width of the square,
        // its tip in the square's middle rows.
        const bool beside = Beside(name);
        for (const Rectangle& square : squares) {
            const Rectangle core = OrbelCore(square);
            if (IntoSquare(name, beside ? Rectangle(square.x, core.y, square.w, core.h) : core, keepOff))
                return;
        }
        Between(name, _b.ScreenRectOf(one), _b.ScreenRectOf(two), LineOf(one, two));
    }
    // The tail's tip into a square, at its middle, the balloon below the
    // tail off the square and off the others kept off (pointed at the
    // square's edge, the tip stood on the square next to it); with no room
    // so, by the square as a whole.
    void AtSquare(const char16* name, const Rectangle& square, std::vector<Rectangle> keepOff = {}) const
    {
        if (!_hints)
            return;
        keepOff.push_back(square);
        if (!IntoSquare(name, OrbelCore(square), keepOff))
            AtRect(name, square);
    }
    // The glowing orbel of the empty-square step, the tip on it and the
    // balloon off its square and off the empty square it is to fill.
    void AtSlidingOrbel(const char16* name, const OrbelItem* item, const OrbelSpace* empty) const
    {
        if (!_hints || !item)
            return;
        std::vector<Rectangle> keepOff = {SquareOf(item)};
        if (empty)
            keepOff.push_back(_b.ScreenRectOf(empty));
        if (!IntoSquare(name, OrbelCore(SquareOf(item)), keepOff))
            AtRect(name, _b.ScreenRectOf(item));
    }
    void AtRect(const char16* name, const Rectangle& r) const { Between(name, r, r); }
    void Default(const char16* name) const
    {
        if (_hints)
            _hints->ShowHintDefault(name, false);
    }
    void At(const char16* name, int balloon, Pt point) const
    {
        if (_hints)
            _hints->ShowHintAt(name, balloon, point, 0, false);
    }
    // The screen rectangles of every space still to turn.
    std::vector<Rectangle> OpenSpaces() const
    {
        std::vector<Rectangle> open;
        for (int r = 0; r < OrbelBoard::kRows; ++r)
            for (int c = 0; c < OrbelBoard::kColumns; ++c)
                if (OrbelSpace* s = _b.GetSpace(c, r); OrbelBoard::IsSpaceToTurn(s))
                    open.push_back(_b.ScreenRectOf(s));
        return open;
    }
    // The screen rectangle of the first space still to turn, or none.
    bool FirstOpenSpace(Rectangle& out) const
    {
        const Pt cell = _b.GetFirstOpenSpace();
        OrbelSpace* s = cell.x == -1 ? nullptr : _b.GetSpace(cell.x, cell.y);
        if (!s)
            return false;
        out = _b.ScreenRectOf(s);
        return true;
    }

private:
    OrbelBoard& _b;
    PopupHintsManager* _hints;
};

}  // namespace

// ---------------------------------------------------------------- the steps

void OrbelBoard::ShowWelcomeHint()
{
    Lesson lesson(*this);
    if (!lesson.Open() || _exiting)
        return;
    const wstring16 name = u"hint" + GetBoardTypeWord() + u"welcome";
    if (lesson.Shown(name.c_str()))
        return;
    _hintShowing = true;
    // The swaps lesson's welcome speaks of the swaps left: it points at
    // their number on the side panel; the others speak of the board and
    // its orbels, and point at the first orbel of its top row (a balloon
    // at a fixed place was pushed back onto the screen over a board
    // standing further left, its tail pointing at water). Without either,
    // the welcome stands at its own place.
    Rectangle counter;
    if (lesson.Type(u"swaps") && SwapsCounterScreenRect(counter))
        lesson.AtRect(name.c_str(), counter);
    else if (const OrbelSpace* first = TopLeftItemSpace())
        lesson.AtRect(name.c_str(), ScreenRectOf(first));
    else
        lesson.Default(name.c_str());
}

bool OrbelBoard::SwapsCounterScreenRect(Rectangle& out) const
{
    return ShownScreenRect(_swapsNumber, out);
}

bool OrbelBoard::ShownScreenRect(const CastMember* member, Rectangle& out) const
{
    if (!member || !member->GetCast())
        return false;
    // A member of the board's own cast or of the side panel's stands where
    // its cast does; one of the game's cast on the screen itself. The panel
    // may still be sliding in as play begins, when the first balloons come:
    // its members are where it comes to rest.
    Pt origin(0, 0);
    OrbelBoardPanel* panel = GetPanel();
    if (member->GetCast() == _memberCast)
        origin = Pt(GetX(), GetY());
    else if (panel && member->GetCast() == panel->GetPanelCast())
        origin = panel->GetRestingPosition();
    out = Rectangle(short(origin.x + member->GetX()), short(origin.y + member->GetY()),
                    short(std::max(1, member->GetW())), short(std::max(1, member->GetH())));
    return true;
}

bool OrbelBoard::MenuButtonScreenRect(Rectangle& out) const
{
    const CastMember* menu = _owner ? _owner->GetMenuButton() : nullptr;
    if (!menu || !menu->IsVisible())
        return false;
    out = Rectangle(short(menu->GetX()), short(menu->GetY()), short(std::max(1, menu->GetW())),
                    short(std::max(1, menu->GetH())));
    return true;
}

bool OrbelBoard::PanelScreenRect(Rectangle& out) const
{
    const OrbelBoardPanel* panel = GetPanel();
    if (!panel || !panel->IsVisible() || panel->GetW() <= 0 || panel->GetH() <= 0)
        return false;
    const Pt at = panel->GetRestingPosition();
    out = Rectangle(short(at.x), short(at.y), short(panel->GetW()), short(panel->GetH()));
    return true;
}

std::vector<Rectangle> OrbelBoard::ReadoutScreenRects() const
{
    std::vector<Rectangle> out;
    const CastMember* readouts[] = {_scoreLabel,      _scoreNumber,      _swapsNumber,    _swapsLabelImage,
                                    _swapsLabelText,  _silverCoinLabel,  _silverCoinNumber, _silverCoinText,
                                    _orbelTimer};
    for (const CastMember* member : readouts) {
        Rectangle r;
        if (member && member->IsVisible() && ShownScreenRect(member, r))
            out.push_back(r);
    }
    return out;
}

OrbelSpace* OrbelBoard::TopLeftItemSpace() const
{
    // The top row is the last one; within it the first column from the left.
    for (int r = kRows - 1; r >= 0; --r)
        for (int c = 0; c < kColumns; ++c)
            if (OrbelSpace* s = GetSpace(c, r); s && s->Item())
                return s;
    return nullptr;
}

void OrbelBoard::ShowHintHighlight()
{
    if (!_inPlay || (_script && _script->IsPaused()))
        return;
    if (_itemsFadedOut) {
        _hintClock = 0;
        return;
    }
    if (_hintShowing)
        return;
    _hintShowing = true;
    if (_helpAgainWanted != 0 && IsPopupHintOpen())
        _hintClock = 0;
    const int n = static_cast<int>(std::min(_swapMoves1.size(), _swapMoves2.size()));
    const int m = static_cast<int>(_emptyMoves.size());
    if (n < 1 && m < 1)
        return;
    bool taken = false;
    // The lesson takes the first move in list order that moves no monkey
    // (one would only run off), unless it is the only move or the last try.
    for (int k = 1; k <= kHighlightTries && k <= n && !taken; ++k) {
        OrbelSpace* a = GetSpace(_swapMoves1[size_t(k - 1)].x, _swapMoves1[size_t(k - 1)].y);
        OrbelSpace* c = GetSpace(_swapMoves2[size_t(k - 1)].x, _swapMoves2[size_t(k - 1)].y);
        OrbelItem* one = a ? a->Item() : nullptr;
        OrbelItem* two = c ? c->Item() : nullptr;
        if (!one || !two)
            continue;
        const bool monkey = one->Type() == ItemMonkey || two->Type() == ItemMonkey;
        if (monkey && n != 1 && k != kHighlightTries)
            continue;
        PlaySound(u"AU_HINT");
        StartPulse(one);
        StartPulse(two);
        _hintedItem1 = one;
        _hintedItem2 = two;
        taken = true;
        // Written out at once: tools that play a lesson as a player does
        // swap the pair it points at, which only pulses on the screen.
        DebugVar2(0, u"Board %ls hints the pair at %d,%d and %d,%d", _boardName.c_str(), a->Column(), a->Row(),
                  c->Column(), c->Row());
        Debug::DebugFlush();
    }
    if (!taken) {
        if (m < 1)
            return;
        const Pt cell = _emptyMoves[size_t(Framework::RandInt(0, m - 1))];
        OrbelSpace* s = GetSpace(cell.x, cell.y);
        PlaySound(u"AU_HINT");
        _hintedItem1 = s ? s->Item() : nullptr;
        _hintedItem2 = nullptr;
        // The item's own short pulse: five passes.
        if (_hintedItem1)
            _hintedItem1->SetItemState(2, false);
        DebugVar2(0, u"Board %ls hints the orbel at %d,%d", _boardName.c_str(), cell.x, cell.y);
        Debug::DebugFlush();
    }
    _hintDelay += Framework::RandInt(1000, 2000);
    _tutorialItem1 = _hintedItem1;
    _tutorialItem2 = _hintedItem2;
    _hintClock = 0;
}

void OrbelBoard::ShowValidMovesHint()
{
    Lesson lesson(*this);
    if (!lesson.Open() || lesson.Shown(kShowValidMoves) || _memberName != u"SorelleVerrow" || _boardIndex != 1)
        return;
    StartPulse(_hintedItem1);
    StartPulse(_hintedItem2);
    _tutorialItem1 = _hintedItem1;
    _tutorialItem2 = _hintedItem2;
    _hintShowing = true;
    // Written out at once, as the lesson's pair is: the move only wiggles
    // on the screen.
    const OrbelSpace* p = _hintedItem1 ? _hintedItem1->Space() : nullptr;
    const OrbelSpace* q = _hintedItem2 ? _hintedItem2->Space() : nullptr;
    if (p && q) {
        DebugVar2(0, u"Board %ls shows the waiting move at %d,%d and %d,%d", _boardName.c_str(), p->Column(), p->Row(),
                  q->Column(), q->Row());
        Debug::DebugFlush();
    }
    // Both orbels of the move wiggle: the balloon points at one and leaves
    // both in sight, and the line the move makes (at the first alone it
    // stood on the second).
    lesson.AtPair(kShowValidMoves, _hintedItem1, _hintedItem2);
}

// ---------------------------------------------------------------- the gates

bool OrbelBoard::DecideGoalHint(OrbelItem* item, OrbelSpace* space)
{
    Lesson lesson(*this);
    if (!_hintShowing || !lesson.Open())
        return true;
    // A reminder shown for a wrong click is marked not shown again, so that
    // it comes back at the next one; the right move marks it for good.
    if (lesson.Type(u"standard")) {
        if (lesson.Shown(kStandardGoal))
            return true;
        if (_tutorialItem1 && _tutorialItem2 && item != _tutorialItem1 && item != _tutorialItem2) {
            lesson.BetweenItems(kStandardForceTwo, _tutorialItem1, _tutorialItem2);
            return false;
        }
        return true;
    }
    if (lesson.Type(u"swaps")) {
        if (lesson.Shown(kSwapsMatchNotRequired2)) {
            if (!lesson.Shown(kSwapsForceOne) && _tutorialItem1) {
                // A swap is a pair: the glowing orbel may be clicked first
                // or second. A neighbour of it may start the pair, but only
                // the glowing orbel ends it, and only then is the step done.
                const PairClick click = GlowingPairClick(item, space);
                if (click == PairClick::kRefused) {
                    _hintShowing = true;
                    lesson.AtItem(kSwapsForceOne, _tutorialItem1);
                    lesson.Mark(kSwapsForceOne, false);
                    return false;
                }
                if (click == PairClick::kStarts)
                    return true;
            }
            lesson.Mark(kSwapsForceOne, true);
        }
        if (lesson.Shown(kSwapsPlay)) {
            if (!lesson.Shown(kSwapsPlay3) && _tutorialItem1 && _tutorialItem2 && item != _tutorialItem1 &&
                item != _tutorialItem2) {
                lesson.BetweenItems(kSwapsPlay3, _tutorialItem1, _tutorialItem2);
                lesson.Mark(kSwapsPlay3, false);
                return false;
            }
            lesson.Mark(kSwapsPlay3, true);
        }
        return true;
    }
    if (lesson.Type(u"limitedorbels")) {
        if (lesson.Shown(kLimitedEmptySpace) && !lesson.BalloonOpen() && !lesson.Shown(kLimitedForceOne) &&
            _tutorialItem1) {
            if ((space && space == _emptySpaceTarget && !space->Item()) || (item && item == _tutorialItem1))
                return true;
            lesson.AtSlidingOrbel(kLimitedForceOne, _tutorialItem1, _emptySpaceTarget);
            lesson.Mark(kLimitedForceOne, false);
            return false;
        }
        return true;
    }
    return true;
}

OrbelBoard::PairClick OrbelBoard::GlowingPairClick(const OrbelItem* item, const OrbelSpace* space) const
{
    if (!_tutorialItem1)
        return PairClick::kTakesGlowing;
    const OrbelMarker* marker = GetMarker();
    const OrbelSpace* selected =
        marker && marker->GetMarkerState() == OrbelMarker::kStateMouseSelect ? marker->GetTarget() : nullptr;
    if (item == _tutorialItem1 || (selected && selected->Item() == _tutorialItem1))
        return PairClick::kTakesGlowing;
    if (selected && selected == space)
        return PairClick::kStarts;
    const OrbelSpace* glowing = _tutorialItem1->Space();
    if (!selected && space && glowing && AreAdjacent(space->Column(), space->Row(), glowing->Column(), glowing->Row()))
        return PairClick::kStarts;
    return PairClick::kRefused;
}

bool OrbelBoard::DecideDragHint(int column, int row)
{
    Lesson lesson(*this);
    if (lesson.Open() && lesson.Type(u"swaps") && lesson.Shown(kSwapsMatchNotRequired2) &&
        !lesson.Shown(kSwapsForceOne) && _tutorialItem1) {
        // A drag on that step swaps with the glowing orbel, from it or onto it.
        const OrbelSpace* target = GetSpace(column, row);
        const OrbelMarker* marker = GetMarker();
        const OrbelSpace* from = marker ? marker->GetTarget() : nullptr;
        if ((target && target->Item() == _tutorialItem1) || (from && from->Item() == _tutorialItem1)) {
            lesson.Mark(kSwapsForceOne, true);
            return true;
        }
        if (!lesson.BalloonOpen()) {
            lesson.AtItem(kSwapsForceOne, _tutorialItem1);
            lesson.Mark(kSwapsForceOne, false);
        }
        return false;
    }
    if (!lesson.Open() || !_emptySpaceTarget)
        return true;
    if (column != _emptySpaceTarget->Column() || row != _emptySpaceTarget->Row()) {
        if (!lesson.BalloonOpen()) {
            lesson.AtSlidingOrbel(kLimitedForceOne, _tutorialItem1, _emptySpaceTarget);
            lesson.Mark(kLimitedForceOne, false);
        }
        return false;
    }
    lesson.Mark(kLimitedForceOne, true);
    lesson.Mark(kLimitedEmptySpace2, true);
    _emptySpaceTarget = nullptr;
    return true;
}

// ---------------------------------------------------------------- what the grid did

void OrbelBoard::ShowBadMoveHint(OrbelItem* item)
{
    if (_helpAgainWanted == 0)
        return;
    Lesson lesson(*this);
    if (!_boardTutorial) {
        if (_owner && _owner->GetShowPopupHelp())
            EnableHelpAgain(true);
        return;
    }
    if (lesson.Normal() && _boardType == u"boardtype_standard" && _hints) {
        _hintShowing = true;
        _tutorialItem1 = item;
        lesson.AtRect(kStandardBadMove, ScreenRectOf(item));
    }
    EnableHelpAgain(true);
}

void OrbelBoard::OnTutorialSwapDone(int result)
{
    Lesson lesson(*this);
    if (!lesson.Open())
        return;
    const wstring16 last = lesson.Last();
    if (_hintShowing && (last == kSwapsMatchNotRequired2 || last == kShowValidMoves))
        _hintShowing = false;
    if (result != 0 && !lesson.Shown(kLimitedPlay))
        lesson.Mark(kLimitedPlay, true);
}

bool OrbelBoard::OnTutorialItemLanded(OrbelItem* item)
{
    Lesson lesson(*this);
    if (_helpAgainWanted == 0 || !item || _goalReached || !_boardTutorial || !lesson.Normal() ||
        !lesson.Type(u"standard") || !_hints)
        return false;
    Pt p;
    if (_firstLandingSpace && _secondLandingSpace) {
        p = _hints->PlaceBetween(ScreenRectOf(_firstLandingSpace), ScreenRectOf(_secondLandingSpace));
        _firstLandingSpace = _secondLandingSpace = nullptr;
    } else {
        const Rectangle r = ScreenRectOf(item->Space() ? static_cast<CastMember*>(item->Space()) : item);
        p = _hints->PlaceBetween(r, r);
    }
    if (!lesson.Shown(kStandardGoal)) {
        EndPulse(_tutorialItem1);
        EndPulse(_tutorialItem2);
        _tutorialItem1 = _tutorialItem2 = nullptr;
        _hintShowing = false;
        // The balloon speaks of the squares the match turned gold: it
        // points at them and leaves them all in sight (at the landed item
        // alone it stood on the rest of the line).
        const CastMember* landed = item->Space() ? static_cast<const CastMember*>(item->Space()) : item;
        Rectangle turned = ScreenRectOf(landed);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                if (const OrbelSpace* space = GetSpace(c, r); space && space->TurnedThisTurn() != 0)
                    turned += ScreenRectOf(space);
        // The squares still to turn, which the balloon bids the player go
        // on with, stay in sight too where there is room.
        lesson.Between(kStandardGoal, turned, turned, lesson.OpenSpaces());
        return true;
    }
    if (CountSpacesToTurnGold() == 0 && !lesson.Shown(kExcellent)) {
        _excellentPending = true;
        _excellentPoint = p;
    }
    return false;
}

bool OrbelBoard::ShowPendingExcellent()
{
    if (!_excellentPending)
        return false;
    _excellentPending = false;
    if (_hints)
        _hints->ShowHintNear(kExcellent, _excellentPoint.x, _excellentPoint.y, 0, false);
    return _hints != nullptr;
}

void OrbelBoard::DecideCascadeHints(int matches)
{
    Lesson lesson(*this);
    if (_helpAgainWanted == 0 || _goalReached || !_boardTutorial || !lesson.Normal() || !_hints)
        return;
    const bool quiet = matches == 0;
    const bool standard = lesson.Type(u"standard");
    const int left = CountSpacesToTurnGold();
    Rectangle first;
    if (quiet && !lesson.Shown(kDone) && standard && left >= 1 && left <= 3 && lesson.FirstOpenSpace(first))
        lesson.Between(kDone, first, first, lesson.OpenSpaces());
    if (quiet && !lesson.Shown(kHelpfulHint) && !lesson.BalloonOpen() && standard &&
        CountActiveSpaces() / 2 >= CountSpacesToTurnGold())
        lesson.Default(kHelpfulHint);
    if (quiet && lesson.Shown(kSwapsPlay) && !lesson.Shown(kSwapsMatchNotRequired)) {
        _hintShowing = true;
        _tutorialItem1 = _tutorialItem2 = nullptr;
        OrbelSpace* s = GetSpace(kSwapsLessonColumn, kSwapsLessonRow);
        _hintedItem1 = s ? s->Item() : nullptr;
        if (!_hintedItem1) {
            _hintShowing = false;
            ShowHintHighlight();
        }
        if (_hintedItem1) {
            _tutorialItem1 = _hintedItem1;
            StartPulse(_tutorialItem1);
            lesson.AtItem(kSwapsMatchNotRequired, _tutorialItem1);
        }
    }
    if (quiet && !lesson.Shown(kLimitedOutOfOrbels) && !lesson.BalloonOpen() && lesson.Shown(kLimitedEmptySpace) &&
        lesson.Type(u"limitedorbels") && CountSpacesToTurnGold() <= kSpacesLeftForOutOfOrbels) {
        Rectangle menu(0, 0, 1, 1);
        MenuButtonScreenRect(menu);
        lesson.AtRect(kLimitedOutOfOrbels, menu);
    }
    if (lesson.Shown(kLimitedEmptySpace) && !lesson.Shown(kLimitedForceOne)) {
        lesson.Mark(kLimitedForceOne, true);
        lesson.Mark(kLimitedEmptySpace2, true);
        _emptySpaceTarget = nullptr;
    }
    Pt p;
    if (quiet && !lesson.Shown(kLimitedEmptySpace) && FindEmptySpaceWithNeighbour(p)) {
        _hintShowing = true;
        StartPulse(_hintedItem1);
        _tutorialItem1 = _hintedItem1;
        // Written out at once, as the pair's pulse is: the orbel the lesson
        // wants slid into the empty square only glows on the screen.
        const OrbelSpace* from = _hintedItem1 ? _hintedItem1->Space() : nullptr;
        if (from && _emptySpaceTarget) {
            DebugVar2(0, u"Board %ls hints the orbel at %d,%d for the empty square at %d,%d", _boardName.c_str(),
                      from->Column(), from->Row(), _emptySpaceTarget->Column(), _emptySpaceTarget->Row());
            Debug::DebugFlush();
        }
        std::vector<Rectangle> keepOff;
        if (_hintedItem1)
            keepOff.push_back(lesson.SquareOf(_hintedItem1));
        lesson.AtSquare(kLimitedEmptySpace, ScreenRectOf(_emptySpaceTarget), keepOff);
    }
}

bool OrbelBoard::FindEmptySpaceWithNeighbour(Pt& out)
{
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* s = GetSpace(c, r);
            if (!s || s->ItemType() != ItemEmpty || s->Kind() == KindPreview)
                continue;
            _emptySpaceTarget = s;
            out = Pt(GetX() + s->GetX(), GetY() + s->GetY());
            for (int side : {c - 1, c + 1}) {
                OrbelSpace* beside = side >= 0 && side < kColumns ? GetSpace(side, r) : nullptr;
                if (beside && beside->Item()) {
                    _hintedItem1 = beside->Item();
                    return true;
                }
            }
        }
    }
    return false;
}

bool OrbelBoard::MoreHelpHintDue() const
{
    OrbelBoardInterface* owner = GetOwner();
    return _hints && _helpAgainWanted != 0 && owner && owner->GetGameMode() == kNormalMode &&
           owner->GetShowPopupHelp() && !_hints->WasShown(kMoreHelp);
}

bool OrbelBoard::ShowMoreHelpHint()
{
    if (!MoreHelpHintDue())
        return false;
    // The balloon names the help-again button: it points at it, and the
    // button stays until the balloon has gone. Without the button the hint
    // stands at its own place.
    Rectangle button;
    if (_helpAgainButton && _helpAgainButton->IsVisible() && ShownScreenRect(_helpAgainButton, button)) {
        const Pt p = _hints->PlaceClearOf(kMoreHelp, button, ReadoutScreenRects());
        return _hints->ShowHintNear(kMoreHelp, p.x, p.y, 0, false);
    }
    return _hints->ShowHintDefault(kMoreHelp, false);
}

// ---------------------------------------------------------------- a balloon closed

void OrbelBoard::DecidePlayHint()
{
    Lesson lesson(*this);
    if (!_boardTutorial || !lesson.Normal()) {
        DecideFirstTimeHintClosed();
        return;
    }
    const wstring16 last = lesson.Last();
    // The step that asks for the lesson's first swap: the pair pulses and
    // the balloon stands beside it.
    auto pickThePair = [&](const char16* name) {
        _hintShowing = false;
        ShowHintHighlight();
        if (_tutorialItem1 && _tutorialItem2)
            lesson.BetweenItems(name, _tutorialItem1, _tutorialItem2);
    };
    if (last == kLimitedPlay || last == kPlay || last == kShowValidMoves) {
        EndPulse(_tutorialItem1);
        EndPulse(_tutorialItem2);
        _hintShowing = false;
        _hintClock = 0;
        return;
    }
    if (last == kExcellent || last == kStandardGoal) {
        Settle();
    } else if (last == kMoreHelp) {
        // The button it named leaves with it.
        FadeOutHelpAgain();
        if (_script)
            _script->ChangeState(OrbelBoardScript::kAfterComplete);
    } else if (last == u"hintstandardwelcome") {
        _hintShowing = false;
        ShowHintHighlight();
        lesson.AtPair(kStandardPlay, _tutorialItem1, _tutorialItem2);
    } else if (last == kStandardBadMove) {
        _hintShowing = false;
        if (!lesson.Shown(kStandardGoal))
            ShowHintHighlight();
    } else if (last == u"hintswapswelcome") {
        // The mode's balloon tells what a swap costs, by the swaps left.
        Rectangle counter;
        if (SwapsCounterScreenRect(counter))
            lesson.AtRect(kSwapsMode, counter);
        else
            lesson.Default(kSwapsMode);
    } else if (last == kSwapsMode) {
        pickThePair(kSwapsPlay);
    } else if (last == kSwapsMatchNotRequired) {
        _hintShowing = true;
        if (!_tutorialItem1) {
            _hintShowing = false;
            ShowHintHighlight();
        }
        lesson.AtItem(kSwapsMatchNotRequired2, _tutorialItem1);
    } else if (last == u"hintlimitedorbelswelcome") {
        // The board empties as it is played: the mode's balloon points at
        // it, as the welcome did.
        if (const OrbelSpace* first = TopLeftItemSpace())
            lesson.AtRect(kLimitedMode, ScreenRectOf(first));
        else
            lesson.Default(kLimitedMode);
    } else if (last == kLimitedMode) {
        // The way to start the board again: the Menu button it names.
        Rectangle menu;
        if (MenuButtonScreenRect(menu))
            lesson.AtRect(kLimitedMode2, menu);
        else
            lesson.Default(kLimitedMode2);
    } else if (last == kLimitedMode2) {
        pickThePair(kLimitedPlay);
        lesson.Mark(kLimitedPlay, false);
    } else if (last == kLimitedEmptySpace) {
        _hintShowing = true;
        lesson.AtSlidingOrbel(kLimitedEmptySpace2, _tutorialItem1, _emptySpaceTarget);
        lesson.Mark(kLimitedEmptySpace2, false);
    }
}

// ---------------------------------------------------------------- the help-again button

void OrbelBoard::DecideStartHint()
{
    Lesson lesson(*this);
    const wstring16 last = lesson.Last();
    if (!_boardTutorial || !lesson.Normal() || lesson.BalloonOpen() || last.empty() || _goalReached)
        return;
    auto restartPair = [this]() {
        _hintShowing = true;
        StartPulse(_tutorialItem1);
        StartPulse(_tutorialItem2);
    };
    const bool pair = _tutorialItem1 && _tutorialItem2;
    if (pair && (last == kSwapsPlay || last == kSwapsPlay2 || last == kSwapsPlay3)) {
        restartPair();
        lesson.BetweenItems(kSwapsPlay2, _tutorialItem1, _tutorialItem2);
        return;
    }
    if (pair && (last == kStandardPlay || last == kStandardForceTwo)) {
        lesson.AtPair(kStandardPlay, _tutorialItem1, _tutorialItem2);
        return;
    }
    if (last == kLimitedPlay && !lesson.Shown(kLimitedPlay)) {
        if (pair) {
            restartPair();
            lesson.BetweenItems(kLimitedPlay, _tutorialItem1, _tutorialItem2);
        }
        return;
    }
    if (last == kDone) {
        Rectangle first;
        const int left = CountSpacesToTurnGold();
        if (left >= 1 && left <= 3 && lesson.FirstOpenSpace(first))
            lesson.Between(kDone, first, first, lesson.OpenSpaces());
        return;
    }
    if (last == kSwapsMatchNotRequired2 && _tutorialItem1 && !lesson.Shown(kSwapsForceOne)) {
        lesson.AtItem(kSwapsMatchNotRequired2, _tutorialItem1);
        return;
    }
    if (last == kSwapsForceOne && !lesson.Shown(kSwapsForceOne)) {
        lesson.AtItem(kSwapsMatchNotRequired2, _tutorialItem1);
        return;
    }
    if ((last == kLimitedEmptySpace2 || last == kLimitedForceOne) && !lesson.Shown(kLimitedEmptySpace2)) {
        lesson.AtSlidingOrbel(kLimitedEmptySpace2, _tutorialItem1, _emptySpaceTarget);
        return;
    }
    _hintShowing = false;
    ShowHintHighlight();
    if (!_tutorialItem1)
        return;
    lesson.AtPair(kPlay, _tutorialItem1, _tutorialItem2);
}
