// Building the spaces from the layout, preparing a play, the initial fill,
// the item members, and the start, restart and seeding of an attempt.

#include <SDL/SDL.h>

#include <algorithm>
#include <cstdint>

#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelGame.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "core/Application.h"
#include "core/RuntimeRandom.h"
#include "hints/PopupHintsManager.h"
#include "stage/Resources.h"
#include "core/TextFormat.h"
#include "board/OrbelBoardScript.h"
#include "board/OrbelMarker.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"

namespace {
// FillAtStart gives up after this many attempts and keeps the last arrangement.
constexpr int kFillAttempts = 101;
// Bound of the run-clearing loop of one fill attempt.
constexpr int kClearingPasses = 1000;
}  // namespace

// Clears the grid and builds it anew with one BuildSpaces call for each backing cell, then takes
// the snapshot and the play area, which both read the finished spaces. The old pointers are only
// set to null, not deleted, so a caller that still holds a built grid must release its spaces
// first.
void OrbelBoard::AllocateGrid()
{
    for (auto& column : _grid)
        for (OrbelSpace*& space : column) space = nullptr;
    // The backing image decides how many cells there are and where row 0
    // lies: the grid's rows count down from the backing's bottom edge.
    if (ImageResource* backing = _headless ? nullptr : Resources::GetImageResource(_backingName)) {
        _backingColumns = backing->GetW() / kCellSize;
        _backingRows = backing->GetH() / kCellSize;
    } else {
        // A headless board has no pictures: its backing covers the whole grid.
        if (!_headless)
            DebugVar2(-1, u"Board %ls: backing image %ls not found; the grid is laid out on %d x %d cells",
                      _boardName.c_str(), _backingName.c_str(), kColumns, kRows);
        _backingColumns = kColumns + _backingGridOffset.x;
        _backingRows = kRows + _backingGridOffset.y;
    }
    // The loops run over the backing's cells in grid coordinates, so they may start below zero or
    // end past the grid; BuildSpaces turns such cells away. With an offset of 2 and 12 backing
    // rows, row runs from -2 to 9.
    for (int row = -_backingGridOffset.y; row <= _backingRows - _backingGridOffset.y - 1; ++row)
        for (int column = -_backingGridOffset.x; column <= _backingColumns - _backingGridOffset.x - 1; ++column)
            BuildSpaces(row, column, _backingRows);
    if (GetSecondaryAnim() && GetSecondaryAnim()->GetDebugFlag())
        DebugVar2(2, u"GetCanvas - _canvas = %d", static_cast<int>(reinterpret_cast<intptr_t>(GetSecondaryAnim()) & 0x7fffffff));
    TakeSnapshot();
    ComputePlayArea();
}

// Creates the space of a cell if the grid has none yet, and in either case sets its frame, input
// and kind from the layout code. StartBoard and PrepareBoard call it again on built spaces, so an
// existing space keeps its position while its set-up is repeated. Codes 1 to 3 leave the kind
// alone here; PrepareBoard sets it.
void OrbelBoard::BuildSpaces(int row, int column, int backingRows)
{
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return;
    int code = GetLayoutCode(row, column);
    // Codes 0 and 9 build nothing; a 9 cell may still gain a space during play, which StartBoard
    // deletes.
    if (code == 0 || code == 9) return;
    OrbelSpace*& space = _grid[column][row];
    if (!space) {
        int x = _backingGridPixelOffset.x + kCellSize * (_backingGridOffset.x + column);
        // Rows count upwards while y grows downwards, hence the subtraction. With 10 backing rows
        // and a row offset of 1, row 0 lies 8 cells below the pixel offset and row 1 lies 7.
        int y = _backingGridPixelOffset.y + kCellSize * (backingRows - _backingGridOffset.y - 1 - row);
        space = NewSpace(column, row, x, y);
    }
    // The same frame the plain look shows, counted from the sheet's rows.
    const int sheetRows = _spaceSheetImage && _spaceSheetImage->GetNumRows() > 0 ? _spaceSheetImage->GetNumRows() : kRows;
    const Pt frame = OrbelSpace::SheetFrame(column, row, _spacesGridOffset, sheetRows);
    space->SetFrame(frame.x, frame.y);
    space->AllowInput(false);
    space->AllowInputWhileHidden(true);
    space->Show();
    switch (code) {
    case 4:
        space->SetKind(KindMonkeyTrap);
        space->CreateMonkeyTrap();
        break;
    case 5:
        space->SetKind(KindIce);
        if (space->Item()) space->Item()->Hide();
        break;
    case 6:
        space->SetKind(KindCatcher);
        space->CreateCatcherColumn();
        break;
    case 7:
        space->SetKind(KindGoalLock);
        space->CreateGoalLock();
        break;
    case 8: {
        space->SetKind(KindTunnel);
        // The exits are read by cell and number, so column 3, row 5 looks up tunnelc3r5exit1 to
        // tunnelc3r5exit3, with (-1, -1) as the fallback.
        auto exit = [&](int n) {
            return GetBoardValuePoint(TextFormat::Format(u"tunnelc%dr%dexit%d", column, row, n), Pt(-1, -1));
        };
        bool twoWay = GetBoardValueFloat(TextFormat::Format(u"tunnelc%dr%dtwoway", column, row), 0) != 0;
        space->SetTunnel(exit(1), exit(2), exit(3), twoWay);
        break;
    }
    case 10:
        space->SetKind(KindPreview);
        space->SetAlpha(100);
        if (_hidePreviewSpaces) {
            space->Hide();
            space->AllowInputWhileHidden(true);
            space->AllowInput(!_preview);
        }
        break;
    case 11:
        space->SetKind(KindPadlock);
        space->CreatePadlock();
        break;
    default:
        break;
    }
}

// Puts the board back to the state before the first item: counters, flags, queues and members are
// cleared, then each space gets its type, kind and look from the layout again. It relies on spaces
// that AllocateGrid or StartBoard has built, and leaves the types empty for FillAtStart to fill.
void OrbelBoard::PrepareBoard()
{
    _score = 0;
    _silverCoinCount = _silverCoinsCountDown ? _silverCoinsRequired : 0;
    _goalReached = _won = _playEnded = _boardEnded = false;
    _timesUpShown = false;
    _goalLocksOpened = _goalLockOpenTime = 0;
    ClearMoveLists();
    FreeRefillQueues();
    AllocateRefillQueues();
    _hasGoalLocks = false;
    // Items of an earlier play leave with it, so a restart never leaves a
    // member on a space whose type the new fill decides.
    _pending.clear();
    ReleaseAllItems();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* s = _grid[c][r];
            if (!s) continue;
            s->SetItemType(ItemNone);
            s->SetKind(KindUnset);
            // The layout is asked by row and then column, while _grid is indexed by column first.
            int code = GetLayoutCode(r, c);
            if (code == 0 || code == 9) continue;
            s->SetItemType(ItemEmpty);
            s->SetAlpha(256);
            s->ClearMatchMarks();
            s->SetReceivedItem(0);
            s->SetTurnedThisTurn(0);
            switch (code) {
            case 1: s->ShowPlainLook(); s->SetKind(KindOrdinary); break;
            case 2: s->ShowPlainLook(); s->SetKind(KindBuried2); break;
            case 3: s->ShowPlainLook(); s->SetKind(KindBuried3); break;
            case 4: s->SetKind(KindMonkeyTrap); s->CreateMonkeyTrap(); break;
            case 5: s->ShowPlainLook(); s->SetKind(KindIce); break;
            case 6: s->SetKind(KindCatcher); s->CreateCatcherColumn(); break;
            case 7: _hasGoalLocks = true; s->ShowPlainLook(); s->SetKind(KindGoalLock); s->CreateGoalLock(); break;
            case 8: s->ShowPlainLook(); BuildSpaces(r, c, _backingRows); break;
            case 10:
                s->ShowPlainLook();
                s->SetKind(KindPreview);
                s->SetAlpha(100);
                if (_hidePreviewSpaces) {
                    s->AllowInput(true);
                    s->AllowInputWhileHidden(true);
                    s->Hide();
                }
                break;
            case 11: s->ShowPlainLook(); s->SetKind(KindPadlock); s->CreatePadlock(); break;
            default: break;
            }
        }
    }
    for (int& v : _lastSwap) v = -1;
    _freeGoldCounter = 0;
    _freeGoldThreshold = 3;
    _itemLeftBottom = _specialMarked = _monkeyFell = _monkeyMatched = false;
    _extraGoalMet = true;
    // The extra goal counts as open only if the board has its coins: goal 6 without silver coins
    // stays met from the start.
    if ((_extraGoal == 1 && _hasGoldCoins) || (_extraGoal == 6 && _hasSilverCoins)) _extraGoalMet = false;
    // The shadows follow the grid of this play, once its spaces are active.
    TakeSnapshot();
}

// Fills the prepared board until it has no ready match left and offers a valid move, working on
// types alone; the members are created once at the end, so discarded arrangements cost none.
// _setupFill must be on throughout the loop, because gravity, refill and the supply follow other
// rules in set-up.
void OrbelBoard::FillAtStart()
{
    _setupFill = true;
    for (int attempt = 1;; ++attempt) {
        ApplyGravityAndRefill();
        for (auto& column : _grid)
            for (OrbelSpace* s : column)
                if (s) s->SetReceivedItem(1);
        RerollBuriedItems();
        // Clearing a match lets new types in, which may match again, so this repeats until
        // ResolveMatches finds none or the bound is reached.
        for (int pass = 0; pass < kClearingPasses && ResolveMatches() > 0; ++pass) {
            ClearMatchedTypes();
            ApplyGravityAndRefill();
            RerollBuriedItems();
        }
        // The arrangement of attempt 101 is kept even without a valid move, so the loop cannot run
        // on.
        if (FindValidMoves(true) || attempt >= kFillAttempts) {
            if (attempt >= kFillAttempts) DebugVar2(1, u"Board %ls: fill kept after %d attempts", _boardName.c_str(), attempt);
            break;
        }
        // Only the types are emptied; _dealtCount goes on, so the next attempt draws from later
        // queue positions instead of repeating this one.
        for (auto& column : _grid)
            for (OrbelSpace* s : column)
                if (s && s->ItemType() != ItemNone) s->SetItemType(ItemEmpty);
    }
    CreateAllItems();
    _setupFill = false;
    // The swaps counter starts full (with the easier retry's extra swaps),
    // and the silver coins are counted afresh.
    CreateMiniBackSlots();
    CreateSilverCoinCounter();
    FindValidMoves(false);
}

void OrbelBoard::CreateAllItems()
{
    _goalReached = false;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* s = _grid[c][r];
            if (s && s->ItemType() != ItemEmpty && s->ItemType() != ItemNone) PlaceItem(c, r, s->ItemType());
        }
}

// Creates a member for a type and dresses it for its space with creature image, buried image or
// ice. It does not set the space's own type, so callers must have done that, and it does nothing
// when the cell has no space or no item is made.
void OrbelBoard::PlaceItem(int column, int row, int type)
{
    OrbelSpace* s = Space(column, row);
    if (!s) return;
    OrbelItem* item = CreateItem(type);
    if (!item) return;
    s->SetItem(item);
    s->SetTunnelHold(0);
    // The item stands on its space first because the ice images below take their position from it.
    item->Move(s->GetX(), s->GetY(), true);
    if (s->HasCatcherTop() && type == ItemDelicate) PlaySound(u"AU_DELICATE_CAUGHT");
    item->SetSpace(s);
    item->SetAlpha(s->Kind() == KindPreview ? 100 : 256);
    if (IsCreatureType(type) && _game) {
        item->SetCreatureImage(_game->GetExtraImage1(type));
        item->SetHasCreatureImage(_game->HasCreatureImage(type));
    }
    if (IsBuriedKind(s->Kind())) {
        item->SetHasBuriedImage(true);
        if (_game) {
            item->SetBuriedImage(_game->GetBuriedImage(s->Kind() == KindBuried3 ? 0 : type));
            if (item->BuriedImage()) {
                item->SetImage(item->BuriedImage());
                item->UseTransparency(true);
            }
        }
    }
    const bool iced = IsIceKind(s->Kind());
    if (iced) {
        item->Hide();
        item->SetIceKind(s->Kind());
        if (_memberCast && !item->IceBottom()) {
            item->SetIceBottom(new CastMemberImage(_memberCast, u"img_icebottom", item->GetX() - 12, item->GetY() - 10,
                                                   item->GetPriority() + 1, false));
            item->SetIceTop(new CastMemberImage(_memberCast, u"img_icetop", item->GetX() - 12, item->GetY() - 10,
                                                item->GetPriority() - 1, false));
            for (CastMemberImage* ice : {item->IceBottom(), item->IceTop()}) {
                ice->DeleteOnRemovedFromCast(true);
                ice->Show();
            }
            item->IceTop()->SetAlpha(255);
        }
    }
    // The play script lets it fall in from one board height above its space.
    item->Move(s->GetX(), s->GetY() - GetH(), true);
    item->SetAlpha(s->Kind() == KindPreview ? 100 : 256);
    // An iced item stays hidden even when the others show; its ice images were shown above.
    if (_itemsHiddenByInput || _itemsFadedOut || iced)
        item->Hide();
    else
        item->Show();
}

// Releases the board's items, also those no space holds. The spaces let go first, so none is left
// pointing to a deleted item.
void OrbelBoard::ReleaseAllItems()
{
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s) s->SetItem(nullptr);
    if (_headless) {
        for (OrbelItem* item : _looseItems) delete item;
        _looseItems.clear();
        return;
    }
    if (!_memberCast) return;
    // A copy: each release takes the item out of the cast's list.
    std::vector<CastMember*> members = _memberCast->GetCastMembers();
    // The cast can hold other members too; the type test is what makes the static_cast valid.
    for (CastMember* m : members)
        if (m->GetClassMemberType() == OrbelItem::kClassMemberType) ReleaseItem(static_cast<OrbelItem*>(m));
}

// Replaces the item of an active space. A type of 0 or less leaves the space empty, and an
// inactive one (ItemNone) is not turned active here. The type is set before PlaceItem, which does
// not store it.
void OrbelBoard::SetItemTypeAt(int column, int row, int type)
{
    OrbelSpace* s = Space(column, row);
    if (!s || s->ItemType() == ItemNone) return;
    if (s->Item()) ReleaseItem(s->Item());
    s->SetItemType(type > 0 ? type : ItemEmpty);
    if (type > 0) PlaceItem(column, row, type);
}

// --- seeds and attempts ------------------------------------------------------

void OrbelBoard::SeedRandom()
{
    // A fixed seed wins, then a seed kept from before, then the definition's value for this
    // attempt, such as seed2 when _attempt has reached 2. A result of 0 means no seed and takes
    // one from the application and the clock.
    ++_attempt;
    if (_fixedSeed != 0) {
        _seed = _fixedSeed;
        _seedGiven = true;
    } else if (!_seedGiven && !_seedFromDefinition) {
        _seed = static_cast<int>(GetBoardValueFloat(TextFormat::Format(u"seed%d", _attempt), 0));
        _seedFromDefinition = true;
    }
    if (_seed == 0 || (!_seedGiven && !_seedFromDefinition)) {
        Application* app = Application::GetApplication();
        _seed = static_cast<int>((app ? app->GetSeed() : 0u) + SDL_GetTicks());
    }
    RuntimeRandom::Seed(static_cast<uint32_t>(_seed));
    // Dropped so that the next attempt reads its own value; _seedGiven is left as it is, so a
    // given seed carries over.
    _seedFromDefinition = false;
}

// Starts the play on the seed SeedRandom chose in StartBoard; it picks no new one, so a restart
// deals from the same seed.
void OrbelBoard::RestartBoard()
{
    _boardEnded = false;
    _keepWand = false;
    // The order matters: the fill in ResetItemSupply needs the kinds, empty types and fresh queues
    // that PrepareBoard makes.
    PrepareBoard();
    ResetItemSupply();
    if (_owner) _owner->SetMenuButtonEnabled(true);
    // A give-up or the end of the last play disabled it.
    EnableHelpAgain(true);
    AskStartResources();
    if (_script) _script->ChangeState(202);
}

void OrbelBoard::ResetItemSupply()
{
    // Anything may have drawn from the shared generator since the seeding;
    // seeding again here makes a stored seed rebuild the same board.
    RuntimeRandom::Seed(static_cast<uint32_t>(_seed));
    _itemsDealt = 0;
    _itemStream.assign(kStreamLength, 0);
    // Play works on copies of the item records, so changes made to them end with the next reset.
    // The copies must be in place before the first draw, since RandomItemType reads them.
    for (int i = 0; i < kItemDefSlots; ++i) {
        _workItemDefs[i] = _itemDefs[i];
        _workAltItemDefs[i] = _altItemDefs[i];
    }
    for (int& run : _minRunByType) run = 0;
    for (int t = 1; t < kRunTableSize; ++t) _minRunByType[t] = GetMinimumRun(t);
    // The stream holds whole rows: entry kColumns + 2 is drawn for row 1 and later lands in column
    // 2. Its row number decides which item records are open yet.
    for (int i = 0; i < kStreamLength; ++i) _itemStream[i] = RandomItemType(i / kColumns, false);
    FillRefillQueues(_itemStream.data());
    FillAtStart();
}

// Gets the spaces and settings ready for a new attempt and chooses its seed, but deals no items.
// That is left to RestartBoard, which fills the board from the seed picked here.
void OrbelBoard::StartBoard()
{
    _inPlay = _playEnded = _won = false;
    _itemsDealt = _goalLocksOpened = _goalLockOpenTime = 0;
    _startInProgress = true;
    _pending.clear();
    ForgetLessonItems();
    if (!_headless && !_marker) {
        _marker = new OrbelMarker(_memberCast, _game ? _game->GetMarkerMoveImage() : nullptr);
        _marker->SetPriority(OrbelMarker::kPriority, false);
    }
    if (_marker) _marker->Hide();
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            // A reference to the grid's own slot, so the null set below and a space BuildSpaces
            // makes both reach the grid.
            OrbelSpace*& s = _grid[c][r];
            if (s) {
                if (s->Item()) {
                    ReleaseItem(s->Item());
                    s->SetTunnelHold(0);
                }
                if (GetLayoutCode(r, c) == 9) {
                    // A space a white pearl made during the last attempt.
                    DeleteSpace(s, !_headless);
                    s = nullptr;
                    continue;
                }
                BuildSpaces(r, c, _backingRows);
                if (s->ShowsGold() || s->ShowsSilver()) s->ShowPlainLook();
            } else {
                BuildSpaces(r, c, _backingRows);
            }
        }
    }
    ReleaseAllItems();
    // Read from the definition each time, so the help of earlier attempts does not add up. A value
    // of 10 becomes 13 at help level 3 and 500 at level 5.
    if (GetBoardTypeWord() == u"limitedorbels" && _gameMode != 2 && _helpRequested && _helpLevel > 0) {
        _maxItemsToRefillPerRow = static_cast<int>(GetBoardValueFloat(u"maxItemsToRefillPerRow", -1.0));
        _maxItemsToRefillPerRow = _helpLevel > 4 ? 500 : _maxItemsToRefillPerRow + _helpLevel;
    }
    SeedRandom();
    _typeToRelease = _altType = _specials = 0;
    _releaseKeys = _keysReleased = false;
    CreateSpecialButtons();
    _score = 0;
    ShowScore();
    if (GetSecondaryAnim()) GetSecondaryAnim()->RepaintAll(false);
    _startInProgress = false;
}

// Ends the attempt: input and play are switched off before the script is told, so state 213 finds
// the board already stopped.
void OrbelBoard::GiveUp()
{
    if (_boardTutorial) {
        // A tutorial replays the same layout: keep the seed for the next attempt.
        _fixedSeed = 0;
        _seedGiven = true;
        _seedFromDefinition = true;
    }
    if (_marker) {
        if (_marker->IsVisible()) _marker->FadeIn(0, 1000, nullptr);
        _marker->SetMarkerState(0);
        _marker->SetTarget(nullptr);
    }
    if (_owner) {
        _owner->ControlMusic(0, 0, 1600, 1.0f);
        _owner->SetMenuButtonEnabled(false);
    }
    EnableHelpAgain(false);
    _inputAccepted = false;
    _inPlay = false;
    _boardEnded = true;
    CreateSpecialButtons();
    ShowScore();
    // The lesson starts over with the next attempt.
    _emptySpaceTarget = nullptr;
    if (_hints) _hints->ResetHints();
    if (_script) _script->ChangeState(213);
    _coinRunMade = false;
}
