// The board's construction, initialisation and teardown, grid queries and
// the headless stand-ins for what the screen side reports back.

#include "board/OrbelBoard.h"

#include "app/Framework.h"
#include "board/OrbelBoardConfigFile.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelBoardScript.h"
#include "core/ButtonListener.h"
#include "board/OrbelGame.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/BonusImage.h"
#include "board/FreeGoldButton.h"
#include "board/HelpAgainButton.h"
#include "board/OrbelMarker.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "board/OrbelTimer.h"
#include "board/RunReachSearch.h"
#include "stage/Resources.h"
#include "core/TextFormat.h"
#include "core/Timer.h"
#include "dialogs/SplashScript.h"
#include "hints/PopupHintsManager.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberImageEcho.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Image.h"
#include "stage/Canvas.h"
#include <algorithm>

Image* OrbelBoard::BackingImage(const wstring16& name)
{
    if (Image* registered = Resources::NewImage(name)) return registered;
    return new Image(name, static_cast<SDL_PixelFormat*>(nullptr));
}

Image* OrbelBoard::ScreenImage(const wstring16& name, const Dimension& fallback)
{
    if (Image* registered = Resources::NewImage(name)) return registered;
    // Sizes below 1 are raised to 1, so a fallback of (0, 20) gives a 1 x 20 canvas.
    auto* canvas = new Canvas(std::max(1, fallback.w), std::max(1, fallback.h), nullptr);
    canvas->Clear(Color(1, 2, 3, 255));
    auto* image = new Image(canvas);
    // The canvas was made here and nothing else in this function frees it, so the image has to
    // delete it.
    image->ForceCanvasDelete();
    return image;
}

OrbelBoard::OrbelBoard(Framework* framework, OrbelGame* game, Script* parentScript, Cast* cast,
                       const wstring16& boardName, int backingSet, const wstring16& memberName,
                       OrbelBoardInterface* owner, int fixedSeed, CueListener* previewListener,
                       const wstring16& familyMemberName, int boardIndex, int priority)
    : CastMemberAnimationManager(framework, cast, BackingImage(memberName), 0, 0, priority, true),
      _fixedSeed(fixedSeed),
      _backingSet(backingSet),
      _game(game),
      _boardsConfig(nullptr),
      _owner(owner),
      _headless(false),
      _boardName(boardName),
      _preview(previewListener != nullptr)
{
    SetName(u"OrbelBoard");
    // These members are set before Init because it reads them: MakeScript takes the parent script,
    // ReadPreviousBest the board index, and the preview branch the listener.
    _parentScript = parentScript;
    _previewListener = previewListener;
    _memberName = familyMemberName;
    _screenBackingName = memberName;
    _boardIndex = boardIndex;
    _basePriority = priority;
    // Spaces, items and the marker are created on this cast, so it has to be known before Init
    // builds any of them.
    _memberCast = GetSecondaryAnim() ? GetSecondaryAnim()->GetCast() : nullptr;
    Init(false);
    _lastPosition = Pt(GetX(), GetY());
}

// Leaves _memberCast, _parentScript and _script null. Items created on such a board are kept in
// _looseItems instead of a cast.
OrbelBoard::OrbelBoard(OrbelGame* game, OrbelBoardConfig* boardsConfig, const wstring16& boardName, int backingSet,
                       OrbelBoardInterface* owner, int fixedSeed, bool preview)
    : CastMemberAnimationManager(nullptr, nullptr, Dimension(1, 1), 0, 0, 70, false),
      _fixedSeed(fixedSeed),
      _backingSet(backingSet),
      _game(game),
      _boardsConfig(boardsConfig),
      _owner(owner),
      _headless(true),
      _boardName(boardName),
      _preview(preview)
{
    SetName(u"OrbelBoard");
    Init(false);
}

// Uses the immediate form, which also destroys the script and clears the dragging listener; the
// deferred form leaves both in place.
OrbelBoard::~OrbelBoard() { DeleteAttachedMembers(false); }

void OrbelBoard::MakeScript()
{
    // Without a parent the script gets a null clock and is attached to nothing;
    // DeleteAttachedMembers then deletes it directly.
    _script = new OrbelBoardScript(_parentScript ? _parentScript->GetGameTime() : nullptr, this);
    // The script runs inside the owner's frame, on the owner's clock.
    if (auto* splash = dynamic_cast<SplashScript*>(_parentScript))
        splash->AttachSubScript(_script);
    else if (_parentScript)
        _parentScript->SetSubScript(_script);
    // This state is set while Init is still building. Init changes it to 201, or to kPreviewIdle
    // for a preview, once the grid and controls have been set up.
    _script->ChangeState(200);
}

// Serves both the first construction and a later rerun. With reinitialise set, the script, the
// input switches, the dragging listener and an existing grid are kept, while the score, the flags
// and the definition are set afresh. The definition is loaded before the space sheet, the grid and
// the coin count, because they depend on its values.
void OrbelBoard::Init(bool reinitialise)
{
    _score = 0;
    _specials = 0;
    _specialFlashed = false;
    _expectedLandings = _landedCount = 0;
    _firstLandingSpace = _secondLandingSpace = nullptr;
    _goalReached = _won = _playEnded = _inPlay = false;
    _timesUpShown = false;
    _sparkleCount = _lastSparkleTime = 0;
    _sparkleOrigin = Pt();
    if (!_headless) {
        // The reset deletes the wrapper of an earlier Init, so _boardsConfig must be pointed at
        // the new one at once or it would be left dangling.
        _ownedConfig.reset(new OrbelBoardConfigFile(OrbelBoardConfigFile::Registered()));
        _boardsConfig = _ownedConfig.get();
        // A preview's script plays nothing; it waits in its own state and
        // answers the preview's cues (the hover's bump, the check mark).
        if (!reinitialise) MakeScript();
    }
    // These values go back to their defaults before LoadDefinition, so that a rerun does not start
    // from what the previous load left in them.
    _time = 300;
    _addTime = 10;
    _allowRefill = _allowRefillFromQueues = _allowRefillWithRandomItems = true;
    _maxRowsToFillFromQueues = kQueueLength;
    _boardGoal = _extraGoal = 0;
    _hasGoldCoins = _hasBlackCrows = _hasType11 = _hasMonkeys = _hasSilverCoins = _hasBonusCoins = false;
    _hasWhitePearls = _hasDelicate = _hasUnswappable = _hasExclusive = _hasKeys = _hasAllCoinTypes = false;
    LoadDefinition(_preview);
    if (!_headless) {
        // The sheet's name comes from the definition just loaded and may have changed, so the old
        // picture is freed and a new one fetched on a rerun too.
        delete _spaceSheetImage;
        _spaceSheetImage = Resources::NewImage(_spaceSheetName);
        if (!reinitialise) {
            AllowInput(true);
            MoveBackOnNoReceiver(true);
        }
    }
    _freeGoldThreshold = 3;
    AllocateRefillQueues();
    if (!_headless) Show();
    // A rerun keeps its spaces and allocates only when cell (0, 0) holds none; the first run
    // always allocates.
    if (!reinitialise || !_grid[0][0]) AllocateGrid();
    // Made once: a rerun finds the marker already set, unless DeleteAttachedMembers has removed it
    // in between.
    if (!_headless && !_preview && !_marker) {
        _marker = new OrbelMarker(_memberCast, _game ? _game->GetMarkerMoveImage() : nullptr);
        _marker->Hide();
        _marker->SetPriority(OrbelMarker::kPriority, false);
    }
    if (!_preview) SeedRandom();
    // Counting down starts with the whole requirement, for example 100, and counting up starts at
    // 0.
    _silverCoinCount = _silverCoinsCountDown ? _silverCoinsRequired : 0;
    if (!_headless && !reinitialise) SetDraggingListener(this);
    _swapTurn = true;
    // -1 stands for no swap. CarrierOf compares these numbers with real cells, so a 0 here would
    // make cell (0, 0) look like half of a swap.
    for (int& v : _lastSwap) v = -1;
    _nextBuriedAnimation = _nextCreatureAnimation = 20000;
    _hintDelay = 10000;
    ReadPreviousBest();
    // A headless board is complete at this point; the rest makes buttons, texts, the timer and
    // hints for the screen.
    if (_headless) return;
    if (_preview) {
        // The cast gives null when the preview's cue listener is not a button listener as well.
        SetPreviewMode(dynamic_cast<ButtonListener*>(_previewListener), true);
        CreateSpaceOverlays();
        if (!reinitialise && _script) _script->ChangeState(OrbelBoardScript::kPreviewIdle);
    } else {
        CreateSpecialButtons();
        CreateTimer();
        CreateScoreDisplay();
        if (!reinitialise && _script) _script->ChangeState(201);
        // The hints manager outlives a rerun; DeleteAttachedMembers is what deletes it.
        if (!_hints) _hints = new PopupHintsManager(_owner, u"CFG_HINTS", GetCast(), this);
    }
}

void OrbelBoard::LetRevealImageGo()
{
    if (!_revealImage) return;
    // The award show may still stand over the niche: the image goes out of
    // sight now and out of its cast a moment later.
    ConfigFile* later = Resources::GetCfg(u"CFG_DELETEAFTERDELAY");
    // Without the configuration there is no delayed animation to end the image's life, so it
    // leaves its cast straight away.
    if (!later) {
        DropMember(_revealImage);
        return;
    }
    _revealImage->Hide();
    // Delete-on-done is set before the animation starts, so that its end takes the image away. The
    // board forgets the pointer here and must not use the image afterwards.
    _revealImage->SetAnimDeleteOnDone(true);
    _revealImage->ContinueAnimation(later, nullptr, 1, 1);
    _revealImage = nullptr;
}

void OrbelBoard::ReadPreviousBest()
{
    // The player's best on this board before this play: a better score at
    // the end of it is a new best (the tree records the new one when the
    // board is won, so it is read here, before the play).
    _previousBest = _owner ? _owner->GetSelectedBoardScore(_boardIndex) : 0;
}

// With deferred set, the casts free the spaces later and the script and dragging listener stay;
// otherwise both go and the spaces are deleted at once. The pointers handled here are nulled as
// they go, so a second call, such as the destructor's after a deferred one, does not free them
// again.
void OrbelBoard::DeleteAttachedMembers(bool deferred)
{
    EndCutScene();
    delete _hints;
    _hints = nullptr;
    // The score, the counters, the timer and the big texts leave their
    // casts; the side panel's and the game's casts outlive the board. The
    // countdown goes before the nested screen it runs on.
    DropMember(_scoreNumber);
    DropMember(_scoreLabel);
    ClearMoveLists();
    DeleteSwapsCounter();
    DeleteSilverCoinCounter();
    _countdown.reset();
    DropMember(_orbelTimer);
    DropMember(_timerEcho);
    for (int kind = 0; kind < kBigTextKinds; ++kind) RemoveBigText(kind);
    DropBonusImage();
    DropMember(_specialEcho);
    DropMember(_specialLabel);
    // The free-gold button lives on the award layer's cast and goes with it.
    _specialButton = nullptr;
    DropMember(_specialAwardLayer);
    DropMember(_helpAgainEcho);
    DropMember(_helpAgainButton);
    LetRevealImageGo();
    _inPlay = false;
    if (!deferred) {
        SetDraggingListener(nullptr);
        if (_script) {
            // A splash parent destroys its own sub-script. Any other parent is first made to drop
            // the pointer, if it still holds this script, so that it cannot run a deleted one.
            if (auto* splash = dynamic_cast<SplashScript*>(_parentScript)) {
                splash->DestroySubScript(_script);
            } else {
                if (_parentScript && _parentScript->GetSubScript() == _script) _parentScript->SetSubScript(nullptr);
                delete _script;
            }
            _script = nullptr;
        }
    }
    if (_marker) {
        // Out of the cast at once, without the release the cast would run
        // for it at the end of the frame: it is deleted here.
        if (_marker->GetCast()) _marker->GetCast()->Remove(_marker, true);
        delete _marker;
        _marker = nullptr;
    }
    // Queued entries hold plain item and space pointers, so the queue is emptied before either are
    // freed.
    _pending.clear();
    // The items go before the spaces that point to them; a drawn board's
    // items belong to its nested cast, which releases them with itself.
    for (OrbelItem* item : _looseItems) delete item;
    _looseItems.clear();
    for (auto& column : _grid) {
        for (OrbelSpace*& space : column) {
            if (space) DeleteSpace(space, deferred);
            space = nullptr;
        }
    }
    FreeRefillQueues();
    delete _spaceSheetImage;
    _spaceSheetImage = nullptr;
    _layoutRows.clear();
}

// Clears the board's other pointers to the space before it goes: the last selection, the
// empty-space target, the marker's target and queued openings. The grid cell is not touched here,
// so the caller has to null it.
void OrbelBoard::DeleteSpace(OrbelSpace* space, bool deferred)
{
    if (space == _lastSelectedSpace) _lastSelectedSpace = nullptr;
    if (space == _emptySpaceTarget) _emptySpaceTarget = nullptr;
    if (_marker && _marker->GetTarget() == space) _marker->SetTarget(nullptr);
    // erase returns the following entry, so the iterator steps on only when nothing was erased.
    // Item entries have a null opening and therefore stay.
    for (auto it = _pending.begin(); it != _pending.end();)
        it = it->opening == space ? _pending.erase(it) : it + 1;
    if (deferred) {
        Cast::SafeDelete(space->GetCast(), space);
        return;
    }
    // The space leaves its cast first, so that the cast is not left holding a deleted member.
    if (space->GetCast()) space->GetCast()->Remove(space, true);
    delete space;
}

// The space is only made here; the caller must store it in _grid, which is where teardown finds
// it.
OrbelSpace* OrbelBoard::NewSpace(int column, int row, int x, int y)
{
    return new OrbelSpace(this, _memberCast, _headless ? wstring16() : _spaceSheetName, x, y, column, row);
}

// --- grid access ------------------------------------------------------------

OrbelSpace* OrbelBoard::Space(int column, int row) const
{
    // Cells outside the grid give null, so a caller may ask for a neighbour past the edge, such as
    // (13, 0), without testing first.
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return nullptr;
    return _grid[column][row];
}

OrbelSpace* OrbelBoard::GetSpace(int column, int row) const { return Space(column, row); }

// An empty but usable square counts as active; a missing space or one of type ItemNone does not.
bool OrbelBoard::Active(int column, int row) const
{
    OrbelSpace* s = Space(column, row);
    return s && s->ItemType() != ItemNone;
}

// A missing space reads the same as an inactive one, so callers cannot tell the two apart by this
// value.
int OrbelBoard::GetItemType(int column, int row) const
{
    OrbelSpace* s = Space(column, row);
    return s ? s->ItemType() : ItemNone;
}

int OrbelBoard::GetKind(int column, int row) const
{
    OrbelSpace* s = Space(column, row);
    return s ? s->Kind() : KindUnset;
}

namespace {
// The grid is passed by reference to an array, which keeps both bounds in its type: a grid of
// another shape would not compile. Null cells are skipped before the predicate is asked.
template <typename Pred>
int CountSpaces(OrbelSpace* const (&grid)[OrbelBoard::kColumns][OrbelBoard::kRows], Pred pred)
{
    int n = 0;
    for (int r = 0; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c)
            if (grid[c][r] && pred(*grid[c][r])) ++n;
    return n;
}
}  // namespace

// The match mark holds either 1 or 2, so no space is counted both here and in
// CountLeavingAtBottom. The escape mark divides CountEscaping and CountFallingMonkeys in the same
// way.
int OrbelBoard::CountMatched() const { return CountSpaces(_grid, [](const OrbelSpace& s) { return s.MatchMark() == 1; }); }
int OrbelBoard::CountLeavingAtBottom() const { return CountSpaces(_grid, [](const OrbelSpace& s) { return s.MatchMark() == 2; }); }
int OrbelBoard::CountEscaping() const { return CountSpaces(_grid, [](const OrbelSpace& s) { return s.EscapeMark() == 1; }); }
int OrbelBoard::CountFallingMonkeys() const { return CountSpaces(_grid, [](const OrbelSpace& s) { return s.EscapeMark() == 2; }); }
int OrbelBoard::CountMatchedSilverCoins() const
{
    // While _setupFill is on the count is 0 whatever the marks say, so runs that arise during it
    // bring in no coins.
    if (_setupFill) return 0;
    return CountSpaces(_grid, [](const OrbelSpace& s) {
        return s.MatchMark() == 1 && s.Kind() >= 0 && s.ItemType() == ItemSilverCoin;
    });
}
int OrbelBoard::CountEmptiedByMatch() const { return CountSpaces(_grid, [](const OrbelSpace& s) { return s.EmptiedByMatch() == 1; }); }
int OrbelBoard::CountActiveSpaces() const { return CountSpaces(_grid, [](const OrbelSpace& s) { return s.ItemType() != ItemNone; }); }
int OrbelBoard::CountItemsOfType(int type) const { return CountSpaces(_grid, [type](const OrbelSpace& s) { return s.ItemType() == type; }); }
int OrbelBoard::CountIce() const { return CountSpaces(_grid, [](const OrbelSpace& s) { return s.Kind() == KindIce; }); }
int OrbelBoard::CountTrappedMonkeys() const
{
    return CountSpaces(_grid, [](const OrbelSpace& s) { return s.Kind() == KindMonkeyTrap && s.ItemType() == ItemMonkey; });
}
int OrbelBoard::CountGoalLocks() { return CountSpaces(_grid, [](const OrbelSpace& s) { return s.Kind() == KindGoalLock; }); }
int OrbelBoard::CountLockedPadlocks()
{
    return CountSpaces(_grid, [](const OrbelSpace& s) {
        // A padlock that is opening or due to open still has its old kind, so it is left out by
        // these two flags.
        return s.Kind() == KindPadlock && !s.PadlockOpening() && !s.PadlockDue();
    });
}

bool OrbelBoard::IsEmptySpace(int column, int row) const
{
    OrbelSpace* s = Space(column, row);
    return s && s->ItemType() == ItemEmpty;
}

bool OrbelBoard::IsNoSpace(int column, int row) const
{
    OrbelSpace* s = Space(column, row);
    // This is the exact opposite of Active: a null cell and an inactive space both count as no
    // space.
    return !s || s->ItemType() == ItemNone;
}

int OrbelBoard::GetHelpLevel() const { return _gameMode == 2 ? 0 : _helpLevel; }

Pt OrbelBoard::SpaceAt(int x, int y) const
{
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* s = _grid[c][r];
            if (s && s->ItemType() != ItemNone && s->Contains(x, y)) return Pt(c, r);
        }
    return Pt(-1, -1);
}

bool OrbelBoard::IsLocked() const
{
    if (!_owner) return false;
    // In mode 1 both totals must be 0 for the lock to hold, so a single board or a single tutorial
    // is enough to lift it. Without an owner a board is never locked.
    if (_lockedUntilAnotherBoardIsPlayed && _gameMode == 1 && _owner->GetTotalBoards() < 1 &&
        _owner->GetTotalTutorials() < 1)
        return true;
    return _oneOfFinalSetOfBoards && _gameMode == 2 && !_owner->AllBoardsComplete();
}

bool OrbelBoard::IsFamilyBoardCompleted(const wstring16& member, const wstring16& board) const
{
    return _owner && _owner->IsBoardCompleted(member, board, _gameMode == 2);
}

// The easier retry of the lose dialog forgoes the bonus for items left.
int OrbelBoard::GetRemainingItemBonus() const
{
    // With help requested at level 1 the bonus is 0 in mode 1, but mode 2 still pays it in full,
    // as GetHelpLevel ignores the help there too.
    return (_gameMode != 2 && _helpRequested && _helpLevel > 0) ? 0 : _pointsRemainingItemBonus;
}

int OrbelBoard::GetRemainingPreviewItemBonus() const
{
    return (_gameMode != 2 && _helpRequested && _helpLevel > 0) ? 0 : _pointsRemainingPreviewItemBonus;
}

// --- items -------------------------------------------------------------------

OrbelItem* OrbelBoard::MakeItemMember(int type)
{
    // Without a game the member is made with no pictures and with 3 as its last mouse-over frame.
    Image* image = _game ? _game->GetItemImage(type) : nullptr;
    Image* explode = _game ? _game->GetExplodeImage(type) : nullptr;
    const int lastFrame = _game ? _game->GetMouseOverLastFrame(type) : 3;
    return new OrbelItem(_memberCast, _parentScript, _game, this, image, explode, type, lastFrame);
}

OrbelItem* OrbelBoard::CreateItem(int type)
{
    OrbelItem* item = MakeItemMember(type);
    // No cast holds a headless item, so this list is its owner until ReleaseItem or the teardown
    // deletes it. Putting the item on a space is left to the caller.
    if (_headless) _looseItems.push_back(item);
    GridChanged();
    return item;
}

bool OrbelBoard::MakeNextItemPicture()
{
    if (_headless || !_game) return false;
    for (const OrbelItemDef* defs : {_itemDefs, _altItemDefs})
        for (int i = 1; i < kItemDefSlots; ++i)
            if (defs[i].type > 0 && _game->MakeNextItemImage(defs[i].type)) return true;
    return false;
}

// Cuts the lesson's and the grid's links to the item before it is freed. The whole grid is
// searched because the item's own space link may name a space that no longer holds it.
void OrbelBoard::ReleaseItem(OrbelItem* item)
{
    if (!item) return;
    ForgetLessonItem(item);
    GridChanged();
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s && s->Item() == item) s->SetItem(nullptr);
    if (!_headless) {
        // The cast releases it at the end of the frame.
        item->Hide();
        // Taking the item off its cast is what gets it released. An item without a cast has nobody
        // to do that, so it is deleted here.
        if (item->GetCast())
            item->SetCast(nullptr);
        else
            delete item;
        return;
    }
    // Only an item found in the list is deleted; one that is not there is left alone.
    for (auto it = _looseItems.begin(); it != _looseItems.end(); ++it) {
        if (*it == item) {
            _looseItems.erase(it);
            delete item;
            return;
        }
    }
}

int OrbelBoard::CountItemMembers() const
{
    if (_headless) return static_cast<int>(_looseItems.size());
    int n = 0;
    if (_memberCast)
        for (CastMember* m : _memberCast->GetCastMembers())
            n += m->GetClassMemberType() == OrbelItem::kClassMemberType;
    return n;
}

OrbelItem* OrbelBoard::CarrierOf(int column, int row) const
{
    // While a swap is resolved the two members have not changed places yet.
    if (_lastSwap[0] == column && _lastSwap[1] == row) {
        OrbelSpace* other = Space(_lastSwap[2], _lastSwap[3]);
        return other ? other->Item() : nullptr;
    }
    if (_lastSwap[2] == column && _lastSwap[3] == row) {
        OrbelSpace* other = Space(_lastSwap[0], _lastSwap[1]);
        return other ? other->Item() : nullptr;
    }
    OrbelSpace* s = Space(column, row);
    return s ? s->Item() : nullptr;
}

// Going through CarrierOf puts the mark on the member that carries the cell's type, which during a
// swap is not the one standing on the cell.
void OrbelBoard::SetRemoveAfterMatch(int column, int row)
{
    OrbelItem* item = CarrierOf(column, row);
    if (item) item->SetRemoveAfterMatch(true);
    _specialMarked = true;
}

void OrbelBoard::ExchangeItemMembers(int column1, int row1, int column2, int row2)
{
    OrbelSpace* a = Space(column1, row1);
    OrbelSpace* b = Space(column2, row2);
    if (!a || !b) return;
    a->SwapItemWith(b);
    // The spaces have traded items, so each item's link back to its space must follow. Either item
    // may be null, as when one moves into an empty square.
    if (a->Item()) a->Item()->SetSpace(a);
    if (b->Item()) b->Item()->SetSpace(b);
    a->SetTunnelHold(0);
    b->SetTunnelHold(0);
}

bool OrbelBoard::TakeFallRequest()
{
    bool requested = _fallRequested;
    _fallRequested = false;
    return requested;
}

void OrbelBoard::EndPendingAnimations()
{
    // Bounded: every report may start new animations (releases, openings),
    // but a sound board settles long before this.
    for (int guard = 0; !_pending.empty() && guard < 100000; ++guard) {
        // The entry is copied and erased before it is handled, because the handling may add
        // entries or, through DeleteSpace, erase some, and either would spoil a reference into the
        // vector.
        PendingAnimation next = _pending.front();
        _pending.erase(_pending.begin());
        switch (next.what) {
        case Pending::Opening:
            EndOpening(next.opening);
            break;
        case Pending::TrapRelease:
            next.opening->EndMonkeyRelease();
            break;
        case Pending::Item: {
            OrbelItem* item = next.item;
            // An item that stays (a hit on ice or burial, a tunnel passage)
            // keeps its space; the others leave with their removal.
            const bool stays = OrbelItem::StateKeepsItem(item->GetItemState()) || item->GetItemState() == 35;
            // The space may have received another item by now, so it is emptied only while it
            // still holds this one.
            if (!stays && item->Space() && item->Space()->Item() == item) item->Space()->SetItem(nullptr);
            // A sinking stone takes its square down with it, as its fall does
            // on screen: the hole it leaves is a hole again.
            if (!stays && item->Type() == ItemRemoveDynamic && item->RemoveAfterMatch() && item->Space() &&
                item->Space()->ItemType() == ItemNone) {
                OrbelSpace* space = item->Space();
                // The link is cut before the space is deleted, since ItemLanded and ReleaseItem
                // still work with the item afterwards.
                item->SetSpace(nullptr);
                // The space is deleted only while the grid still has it at its own cell, so one
                // already taken out is not deleted a second time.
                if (_grid[space->Column()][space->Row()] == space) {
                    _grid[space->Column()][space->Row()] = nullptr;
                    DeleteSpace(space, false);
                }
            }
            // The landing is reported while the item still exists; on a headless board ReleaseItem
            // deletes it right away.
            ItemLanded(item);
            if (!stays) ReleaseItem(item);
            break;
        }
        }
    }
}

// The space goes into the opening field and the item stays null, which is how DeleteSpace finds
// and drops the entry if the space goes first.
void OrbelBoard::QueueOpening(OrbelSpace* space) { _pending.push_back({nullptr, space, Pending::Opening}); }

void OrbelBoard::QueueTrapRelease(OrbelSpace* space) { _pending.push_back({nullptr, space, Pending::TrapRelease}); }

wstring16 OrbelBoard::DumpGrid() const
{
    wstring16 out;
    // Row numbers grow upwards, so the walk starts at row 10 to print the grid the way it is seen.
    for (int r = kRows - 1; r >= 0; --r) {
        for (int c = 0; c < kColumns; ++c) {
            const OrbelSpace* s = _grid[c][r];
            // Both forms are seven characters wide while the numbers have at most three, so the
            // columns line up: kind 2 with type 5 takes two spaces, 2:5 and two more.
            out += s ? TextFormat::Format(u"%3d:%-3d", s->Kind(), s->ItemType()) : wstring16(u"   .   ");
        }
        out += u"\n";
    }
    return out;
}

// Meant for a board at rest, since types below 0 occur while a turn is being worked out and are
// reported here. One space can add several entries, as the tests after the inactive case do not
// exclude each other.
std::vector<wstring16> OrbelBoard::CheckConsistency() const
{
    std::vector<wstring16> faults;
    auto fault = [&](const OrbelSpace& s, const char16* what) {
        faults.push_back(TextFormat::Format(u"(%d,%d) kind %d type %d: %ls", s.Column(), s.Row(), s.Kind(), s.ItemType(), what));
    };
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const OrbelSpace* s = _grid[c][r];
            if (!s) continue;
            // An inactive space can only be wrong by holding an item; the remaining rules are
            // about active spaces, so it is skipped.
            if (s->ItemType() == ItemNone) {
                if (s->Item()) fault(*s, u"an inactive space holds an item");
                continue;
            }
            if (s->ItemType() < 0) fault(*s, u"a transient type at rest");
            // Type 0 must come with no item and a positive type with one. A negative type that has
            // an item is reported here as well as by the test above.
            if ((s->ItemType() > 0) != (s->Item() != nullptr)) fault(*s, u"type and item member disagree");
            if (s->Item() && s->Item()->Type() != s->ItemType()) fault(*s, u"the item member has another type");
            // Catchers, traps and padlocks may be empty or hold just their own item: a delicate
            // one, a monkey or a key. A goal lock must be empty.
            if (s->Kind() == KindCatcher && s->ItemType() != 0 && s->ItemType() != ItemDelicate) fault(*s, u"a catcher holds a non-delicate item");
            if (s->Kind() == KindMonkeyTrap && s->ItemType() != 0 && s->ItemType() != ItemMonkey) fault(*s, u"a trap holds a non-monkey");
            if (s->Kind() == KindPadlock && s->ItemType() != 0 && s->ItemType() != ItemKey) fault(*s, u"a padlock holds a non-key");
            if (s->Kind() == KindGoalLock && s->ItemType() != 0) fault(*s, u"a goal lock holds an item");
        }
    }
    return faults;
}
