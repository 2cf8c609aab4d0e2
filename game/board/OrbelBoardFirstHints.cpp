// The first-time hints: outside the lessons a balloon explains a special
// piece the first time the player meets it. Before play it points at the
// board's first goal lock, padlock, buried or iced space, exclusive orbel or
// time piece, or announces a swaps or limited-orbels board to a player who
// skipped that lesson; the ready text waits until it is closed. During play
// balloons point at the first unswappable orbel, white pearl, monkey,
// delicate orbel or black crow, at the special button once a special has
// been earned, and at an empty space on a limited-orbels board. Each is
// shown once per player (the hints manager keeps the marks in the player
// file), in normal mode, with the player's pop-up help on.
#include "board/OrbelBoard.h"

#include "board/FreeGoldButton.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelBoardPanel.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "hints/PopupHintsManager.h"

namespace {

constexpr int kExpertMode = 2;
const Pt kSpacePointOffset(-40, -190);
const Pt kSpecialPointOffset(-25, -175);
const Pt kEmptySpacePointOffset(-50, -200);
const char16* const kTutorialMember = u"SorelleVerrow";
const char16* const kSwapsLesson = u"tutorial2";
const char16* const kLimitedLesson = u"tutorial3";
const char16* const kSwapsModeHint = u"hintenteredlimitedswapsmode";
const char16* const kLimitedModeHint = u"hintenteredlimitedorbelsmode";
const char16* const kSpecialEarnedHint = u"hintspecialearned";
const char16* const kEmptySpacesHint = u"hintemptyspaces";

// What a before-play hint points at: a space of a kind, or an item of a type.
struct BeforePlayHint {
    const char16* name;
    bool (OrbelBoard::*needs)() const;   // a flag of the board the hint also needs, or none
    int kind;                  // the space kind looked for, when type is 0
    int type;                  // the item type looked for, or 0
};

const BeforePlayHint kBeforePlay[] = {
    {u"hintsilvercoins", &OrbelBoard::HasSilverCoins, KindGoalLock, 0},
    {u"hintlocks", nullptr, KindPadlock, 0},
    {u"hintgoldcoins", &OrbelBoard::HasGoldCoins, KindGoalLock, 0},
    {u"hintburiedorbels", nullptr, KindBuried2, 0},
    {u"hinticeblocks", nullptr, KindIce, 0},
    {u"hintexclusiveorbels", nullptr, 0, ItemExclusive},
    {u"hinttimepieces", nullptr, 0, ItemTimePiece},
};

// The items explained when they first turn up during play, in this order.
struct DuringPlayHint {
    const char16* name;
    bool (OrbelBoard::*flag)() const;
    int type;
};

const DuringPlayHint kDuringPlay[] = {
    {u"hintunswappableorbels", &OrbelBoard::HasUnswappable, ItemUnswappable},
    {u"hintwhitepearls", &OrbelBoard::HasWhitePearls, ItemWhitePearl},
    {u"hintmonkeys", &OrbelBoard::HasMonkeys, ItemMonkey},
    {u"hintdelicateorbels", &OrbelBoard::HasDelicate, ItemDelicate},
    {u"hintblackcrows", &OrbelBoard::HasBlackCrows, ItemBlackCrow},
};

}  // namespace

OrbelSpace* OrbelBoard::FindSpaceOfKind(int kind) const
{
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (OrbelSpace* s = GetSpace(c, r); s && s->Kind() == kind)
                return s;
    return nullptr;
}

OrbelItem* OrbelBoard::FindItemOfType(int type) const
{
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (OrbelSpace* s = GetSpace(c, r); s && s->Item() && s->Item()->Type() == type)
                return s->Item();
    return nullptr;
}

bool OrbelBoard::ShowEnteredModeHint()
{
    OrbelBoardInterface* owner = GetOwner();
    if (!_hints || _gameMode == kExpertMode || !(_boardTutorial || (owner && owner->GetShowPopupHelp())))
        return false;
    // A player who starts a swaps or limited-orbels board without its lesson
    // (a tree without one answers "not completed") is told what differs.
    const char16* hint = nullptr;
    if (_boardType == u"boardtype_swaps" && _memberName == u"TobrenVerrow" &&
        !IsFamilyBoardCompleted(kTutorialMember, kSwapsLesson))
        hint = kSwapsModeHint;
    else if (_boardType == u"boardtype_limitedorbels" && _memberName == u"IdraFenwold" &&
             !IsFamilyBoardCompleted(kTutorialMember, kLimitedLesson))
        hint = kLimitedModeHint;
    if (!hint || _hints->WasShown(hint))
        return false;
    return _hints->ShowHintDefault(hint, false);
}

namespace {

bool FirstTimeGate(const OrbelBoard& board, int gameMode)
{
    OrbelBoardInterface* owner = board.GetOwner();
    return board.GetHintsManager() && gameMode != kExpertMode && !board.IsTutorialBoard() && owner &&
           owner->GetShowPopupHelp();
}

}  // namespace

bool OrbelBoard::ShowItemKindHints()
{
    if (!FirstTimeGate(*this, _gameMode))
        return false;
    for (const BeforePlayHint& hint : kBeforePlay) {
        if (_hints->WasShown(hint.name) || (hint.needs && !(this->*hint.needs)()))
            continue;
        const CastMember* at = nullptr;
        if (hint.type != 0) {
            OrbelItem* item = FindItemOfType(hint.type);
            at = item && item->Space() ? static_cast<const CastMember*>(item->Space()) : item;
        } else {
            at = FindSpaceOfKind(hint.kind);
        }
        if (!at)
            continue;
        return _hints->ShowHintAt(hint.name, 0,
                                  Pt(GetX() + at->GetX() + kSpacePointOffset.x, GetY() + at->GetY() + kSpacePointOffset.y),
                                  0, false);
    }
    return false;
}

void OrbelBoard::ShowItemKindHints2()
{
    if (!FirstTimeGate(*this, _gameMode))
        return;
    for (const DuringPlayHint& hint : kDuringPlay) {
        if (!(this->*hint.flag)() || _hints->WasShown(hint.name))
            continue;
        if (OrbelItem* item = FindItemOfType(hint.type)) {
            const Rectangle r = ScreenRectOf(item);
            const Pt p = _hints->PlaceBetween(r, r);
            _hints->ShowHintNear(hint.name, p.x, p.y, 0, false);
        }
    }
    CastMember* special = GetSpecialButton();
    if (special && _coinRunMade && !_hints->WasShown(kSpecialEarnedHint)) {
        Pt base(GetX(), GetY());
        OrbelBoardPanel* panel = GetOwner()->GetBoardPanel();
        if (_specialPlaceToPanel && panel)
            base = Pt(panel->GetX(), panel->GetY());
        _hints->ShowHintAt(kSpecialEarnedHint, 0,
                           Pt(base.x + special->GetX() + kSpecialPointOffset.x,
                              base.y + special->GetY() + kSpecialPointOffset.y),
                           0, false);
        return;
    }
    Pt p;
    if (_boardType == u"boardtype_limitedorbels" && !_hints->WasShown(kEmptySpacesHint) &&
        !IsFamilyBoardCompleted(kTutorialMember, kLimitedLesson) && FindEmptySpaceWithNeighbour(p) &&
        _emptySpaceTarget)
        _hints->ShowHintAt(kEmptySpacesHint, 0,
                           Pt(GetX() + _emptySpaceTarget->GetX() + kEmptySpacePointOffset.x,
                              GetY() + _emptySpaceTarget->GetY() + kEmptySpacePointOffset.y),
                           0, false);
}

void OrbelBoard::DecideFirstTimeHintClosed()
{
    if (!_hints)
        return;
    const wstring16 last = _hints->GetCurrentHintName();
    bool beforePlay = last == kSwapsModeHint || last == kLimitedModeHint;
    for (const BeforePlayHint& hint : kBeforePlay)
        beforePlay = beforePlay || last == hint.name;
    if (beforePlay)
        ShowBigText(BigText::Ready);
}
