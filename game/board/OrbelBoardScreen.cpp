// The board as a drawn member: its sounds and effects, the selection
// marker and hum, the showing and hiding of its spaces and items, the
// overrides that make its two casts behave as one, and the small tasks the
// play script runs every frame (ambient animations, the pointer, the goal
// locks' time limit, the free-gold sparkles).

#include <cstdint>

#include "board/CastMemberCheckmark.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelBoardScript.h"
#include "board/OrbelCatcher.h"
#include "board/OrbelGame.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelMarker.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "core/Channel.h"
#include "core/NextChange.h"
#include "core/ConfigFile.h"
#include "app/Framework.h"
#include "core/GameTime.h"
#include "stage/Resources.h"
#include "core/RuntimeRandom.h"
#include "core/Sound.h"
#include "stage/Script.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"

namespace {
// Sounds a board may keep in its log for headless users to read; the log
// stops growing there.
constexpr size_t kSoundLogLimit = 4096;
constexpr int kHumRepeats = 99999;

// How long goal-lock openings may run before they are cut short; -1 when
// nothing cuts them short (the lock animations are not registered).
int GoalLockLimit()
{
    // When UNLOCKCYCLETIMEMAX is not set the limit is 3000 + 500 = 3500, counted on the same clock
    // as ClockTime.
    ConfigFile* locks = Resources::GetCfg(u"CFG_GOALLOCK");
    if (!locks) return -1;
    return static_cast<int>(static_cast<double>(locks->Value(u"Defines", u"UNLOCKCYCLETIMEMAX", 3000.0))) + 500;
}
}  // namespace

// --- services ---------------------------------------------------------------------

Cast* OrbelBoard::GetGameCast() const { return _owner ? _owner->GetGameCast() : nullptr; }

// AnimateAmbient and TimeToNextDuty both ask this, so a board without high detail neither plays
// ambient animations nor is woken for them.
bool OrbelBoard::HighDetail() const
{
    Framework* app = Framework::GetApp();
    return !_headless && app && app->GetHighDetail();
}

int OrbelBoard::ClockTime() const
{
    // Without a parent script or its game clock the time stands at 0, so nothing that waits for a
    // later time comes due.
    GameTime* clock = _parentScript ? _parentScript->GetGameTime() : nullptr;
    return clock ? static_cast<int>(clock->Time()) : 0;
}

void OrbelBoard::PlayBoardSound(const wstring16& name)
{
    // The name is logged before the headless test, so a headless board records what it would have
    // played. Past the limit a sound is still played, just not logged.
    if (_soundLog.size() < kSoundLogLimit) _soundLog.push_back(name);
    if (!_headless) Sound::Play(name, nullptr, -1, 1);
}

CastMemberImage* OrbelBoard::StartEffect(const wstring16& cfgName, Cast* cast, int animation, int x, int y,
                                         CueListener* listener)
{
    // A null result is normal here (headless, no cast, or an unregistered animation), so a caller
    // that keeps the effect must test it and must not wait for a cue from it.
    if (_headless || !cast) return nullptr;
    ConfigFile* cfg = Resources::GetCfg(cfgName);
    if (!cfg) {
        DebugVar2(1, u"Board %ls: animation %ls is not registered", _boardName.c_str(), cfgName.c_str());
        return nullptr;
    }
    // The effect is built without a cast and joins the given one afterwards; x and y are in that
    // cast's coordinates.
    auto* effect = new CastMemberImage(u"", cfg, listener, nullptr);
    effect->SetCast(cast);
    effect->StartAnimation(animation, false);
    effect->Move(x, y, true);
    return effect;
}

void OrbelBoard::RemoveSpace(OrbelSpace* space)
{
    if (!space) return;
    OrbelSpace*& cell = _grid[space->Column()][space->Row()];
    // A space that its cell no longer holds is left alone, so a cell that has been refilled keeps
    // its new space.
    if (cell != space) return;
    // The cell is emptied at once, although the space itself lives to the end of the frame, so
    // later walks over the grid in this frame skip it.
    cell = nullptr;
    // The removal runs inside the frame's animation of the cast: the space
    // goes at the end of the frame.
    DeleteSpace(space, true);
}

// The play script has the say when there is one; a board without a script goes by its own input
// flag.
bool OrbelBoard::SwapsAllowed() const { return _script ? _script->SwapsAllowed() : _inputAccepted; }

bool OrbelBoard::IsBusy() const { return _resolving || _startInProgress || (_script && _script->IsTallyRunning()); }

// --- the marker and the hum ------------------------------------------------------------

void OrbelBoard::SetSpaceHum(OrbelSpace* space)
{
    // The old hum is stopped before anything else, on the paths that return early too: it repeats
    // 99999 times and would otherwise go on after the selection has moved or been cleared. The
    // owner keeps the channel, with -1 for no hum.
    if (_owner && _owner->GetHumChannel() >= 0) {
        if (Channel* channel = Channel::GetChannel(_owner->GetHumChannel())) channel->Stop();
        _owner->SetHumChannel(-1);
    }
    if (!_marker) {
        if (space) _lastSelectedSpace = space;
        return;
    }
    // A space without an item clears the marker's target but does not become the last selected
    // space, so SetMarkerMode can still return to the earlier one.
    if (space && space->ItemType() == ItemNone) {
        _marker->SetMarkerState(0);
        _marker->SetTarget(nullptr);
        return;
    }
    _marker->SetTarget(space);
    if (space) _lastSelectedSpace = space;
    // The hum follows the target the marker reports, not the argument.
    OrbelSpace* target = _marker->GetTarget();
    if (!target || !target->Item() || _headless) return;
    const int type = target->Item()->Type();
    const wstring16 hum = type == ItemRemoveDynamic ? u"AU_REMOVE_DYNAMIC_SPACE_HUM"
                          : type == ItemWhitePearl ? u"AU_ADD_DYNAMIC_SPACE_HUM"
                                                   : wstring16();
    // Items of other types are silent; the owner's channel then stays at the -1 set above.
    if (hum.empty()) return;
    const int channel = Sound::Play(hum, kHumRepeats, nullptr, -1, 1);
    if (_owner) _owner->SetHumChannel(channel);
}

void OrbelBoard::SetMarkerMode(int mode)
{
    // Mode 0 parks the marker and mode 1 needs the pad. The other values up to 3 share the select
    // case, which needs accepted input; a mode whose condition fails changes nothing.
    if (!_marker || mode > 3) return;
    switch (mode) {
    case 0:
        _marker->SetMarkerState(OrbelMarker::kStateParked);
        _marker->Move(OrbelMarker::kParked, OrbelMarker::kParked, true);
        break;
    case 1:
        if (!_padMode) break;
        _marker->SetMarkerState(OrbelMarker::kStatePadCursor);
        if (_game && _game->GetMarkerMoveImage()) _marker->SetImage(_game->GetMarkerMoveImage());
        _marker->UseTransparency(true);
        // Selecting the last space again gives the marker its target back and restarts that
        // space's hum.
        SetSpaceHum(_lastSelectedSpace);
        break;
    default:
        if (!_inputAccepted) break;
        if (_padMode) {
            _marker->SetMarkerState(OrbelMarker::kStatePadSelect);
            if (_game && _game->GetMarkerSelectImage()) _marker->SetImage(_game->GetMarkerSelectImage());
        } else {
            _marker->SetMarkerState(OrbelMarker::kStateMouseSelect);
            if (_game && _game->GetMarkerMoveImage()) _marker->SetImage(_game->GetMarkerMoveImage());
        }
        _marker->UseTransparency(true);
        // A marker without a target has no place to stand, so it is not shown here.
        if (_marker->GetTarget()) _marker->Show();
        break;
    }
}

// --- showing -----------------------------------------------------------------------------

void OrbelBoard::CreateSpaceOverlays()
{
    // Each image is made only where the space has none yet, so a second call adds just what is
    // absent.
    if (!_memberCast) return;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* s = _grid[c][r];
            if (!s) continue;
            // The layout is asked by row and then column, while the grid is indexed by column and
            // then row; swapping either would mirror the board.
            const int code = GetLayoutCode(r, c);
            if ((code == 2 || code == 3) && !s->OverlayImage()) {
                s->SetOverlayImage(new CastMemberImage(_memberCast, u"img_item2", s->GetX(), s->GetY(), s->GetPriority() - 1, false));
                // The image is deleted when it leaves the cast, so taking it out of the cast is
                // enough to free it.
                s->OverlayImage()->DeleteOnRemovedFromCast(true);
                if (_game && _game->GetBuriedImage(0)) {
                    s->OverlayImage()->SetImage(_game->GetBuriedImage(0));
                    s->OverlayImage()->UseTransparency(true);
                }
            }
            if (IsIceKind(s->Kind())) {
                auto make = [&](const char16* name, int below) {
                    // The ice is larger than its cell: a space at (100, 80) gets its ice at (88,
                    // 70). Lower priorities stand in front, so the top layer, 2 below the space's
                    // own, covers the bottom layer, 1 below it.
                    auto* ice = new CastMemberImage(_memberCast, name, s->GetX() - 12, s->GetY() - 10, s->GetPriority() - below, false);
                    ice->DeleteOnRemovedFromCast(true);
                    ice->Show();
                    ice->SetFrame(0, 0);
                    return ice;
                };
                if (!s->IceBottom()) s->SetIceBottom(make(u"img_icebottom", 1));
                if (!s->IceTop()) s->SetIceTop(make(u"img_icetop", 2));
            }
        }
}

void OrbelBoard::ShowAll()
{
    if (_marker) _marker->Show();
    for (auto& column : _grid)
        for (OrbelSpace* s : column) {
            if (!s) continue;
            s->Show();
            if (s->Item()) s->Item()->Show();
        }
    // Undoes the mark HideAllItems sets; the two have to stay a pair.
    _itemsHiddenByInput = false;
}

void OrbelBoard::ShowGoalLocks()
{
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s && s->Kind() == KindGoalLock) s->ShowGoalLock();
}

void OrbelBoard::ShowCatchers(bool shown)
{
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s && s->Kind() == KindCatcher && s->CatcherTop()) s->CatcherTop()->Show(shown);
}

void OrbelBoard::ShowMonkeyTraps()
{
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s && s->Kind() == KindMonkeyTrap) s->ShowMonkeyTrap();
}

Pt OrbelBoard::ItemRestPoint(const OrbelSpace* space, const OrbelItem* item) const
{
    // The result is in the board's own coordinates, as the places of the spaces are.
    Pt p(space->GetX(), space->GetY());
    if (space->Kind() == KindPreview) {
        p.x += _previewSpaceItemOffset.x;
        p.y += _previewSpaceItemOffset.y;
    }
    // This shift adds to the preview offset: with an offset of (4, 4), a warming item on a preview
    // space at (100, 80) rests at (97, 79). The delicate item's lift applies on a catcher alone.
    if (item && item->Type() == ItemWarming) {
        p.x -= 7;
        p.y -= 5;
    } else if (item && item->Type() == ItemDelicate && space->Kind() == KindCatcher) {
        p.y -= 13;
    }
    return p;
}

void OrbelBoard::HideAllItems()
{
    // The spaces themselves stay visible; only the marker and the items go.
    if (_marker) _marker->Hide();
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s && s->Item()) s->Item()->Hide();
    _itemsHiddenByInput = true;
}

void OrbelBoard::EnableSpaceInput()
{
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s) s->AllowInput(true);
}

void OrbelBoard::RealignItems()
{
    // Items are brought back only on boards that use the game's cast for the fall-off animation;
    // on others this does nothing.
    if (!_useGameCastForOrbelsFallOffAnimation) return;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* s = _grid[c][r];
            if (!s || !s->Item()) continue;
            if (s->Kind() != KindOrdinary && s->Kind() != KindCatcher && s->Kind() != KindPreview && s->Kind() != KindTunnel)
                continue;
            OrbelItem* item = s->Item();
            // The item has to be back in the board's cast before it is moved: the position below
            // is relative to the board, and in the game's cast it would be off by the board's own
            // place.
            if (item->GetCast() != _memberCast) item->ReturnToOwnCast();
            const Pt offset = item->GetPanelOffset();
            const Pt preview = s->Kind() == KindPreview ? _previewSpaceItemOffset : Pt();
            item->Move(s->GetX() + offset.x + preview.x, s->GetY() + offset.y + preview.y, true);
        }
}

void OrbelBoard::Show()
{
    CastMemberAnimationManager::Show();
    if (_revealImage) _revealImage->Show();
    if (_highlightEffect) _highlightEffect->Show();
    // The lock image may exist on a board that is no longer locked, so it is shown by the current
    // state, not by its existence.
    if (_lockImage && IsLocked()) _lockImage->Show();
}

void OrbelBoard::Hide()
{
    // The repaint is asked for while the board still counts as visible, before the base class
    // hides it.
    if (IsVisible()) Repaint();
    CastMemberAnimationManager::Hide();
    if (_revealImage) _revealImage->Hide();
    if (_highlightEffect) _highlightEffect->Hide();
    if (_lockImage) _lockImage->Hide();
    // A new check mark over a hidden board would stand on the screen alone;
    // the tree shows it again when the board is back.
    if (_newCheckMark) _newCheckMark->Hide();
}

void OrbelBoard::FadeOutWithAttached(unsigned ms, CueListener* listener)
{
    // The listener goes with the board's own fade, so it is not cued once more for each attached
    // member. A board that is already hidden starts no fade and does not pass the listener on, so
    // a caller must not wait for the cue then.
    if (IsVisible()) FadeHide(ms, listener);
    for (CastMemberImage* member : {_revealImage, _highlightEffect, _lockImage})
        if (member && member->IsVisible()) member->FadeHide(ms, nullptr);
}

void OrbelBoard::FadeInWithAttached(int alpha, unsigned ms, CueListener* listener)
{
    if (!IsVisible()) {
        // The alpha is cleared before the board is shown, so it does not flash at its old strength
        // before the fade begins.
        SetAlpha(0);
        Show();
    }
    FadeIn(alpha, ms, listener);
    for (CastMemberImage* member : {_revealImage, _highlightEffect, _lockImage}) {
        if (!member) continue;
        if (!member->IsVisible()) {
            member->SetAlpha(0);
            member->Show();
        }
        member->FadeIn(alpha, ms, nullptr);
    }
}

// --- the two casts as one -------------------------------------------------------------------

void OrbelBoard::Animate(unsigned now)
{
    // The last position is taken after the base class has run, so the moves made during this step
    // were still measured by OnMove from the old place.
    CastMemberAnimationManager::Animate(now);
    // A turned board is drawn anew every frame.
    if (GetRotation() != 0.0f) Repaint();
    _lastPosition = Pt(GetX(), GetY());
    // Openings and releases whose overlay animation is not drawn end now,
    // one frame after they began.
    if (!_headless && !_pending.empty()) EndPendingAnimations();
}

bool OrbelBoard::MouseDown(int x, int y, int button)
{
    Cast* nested = _memberCast;
    if (nested && nested->MouseDownHandled()) return true;
    // A preview is pressed as a whole; its spaces take no presses of their own.
    if (_previewMode) return CastMember::MouseDown(x, y, button);
    // A press on an active space belongs to the space, in the nested screen.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* s = _grid[c][r];
            if (!s || s->ItemType() == ItemNone) continue;
            // Spaces are placed relative to the board: with the board at (50, 20), a space at (96,
            // 0) starts at (146, 20). Both edges count as inside.
            const int left = GetX() + s->GetX();
            const int top = GetY() + s->GetY();
            if (x >= left && x <= left + s->GetW() && y >= top && y <= top + s->GetH()) return false;
        }
    if (nested && nested->MouseDownHandled()) return true;
    return CastMember::MouseDown(x, y, button);
}

bool OrbelBoard::MouseMove(int x, int y, bool inside)
{
    // In preview mode the nested cast is not asked, so the move reaches the board as a whole.
    if (!_previewMode && _memberCast && _memberCast->MouseMoveHandled()) return true;
    return CastMember::MouseMove(x, y, inside);
}

void OrbelBoard::EndDragging(CastMember* /*member*/, bool /*notAccepted*/)
{
    // The priority is restored before SetPrevPri, since a change of priority may itself record the
    // one before it, which would be the drag's.
    if (GetPriority() != _basePriority) SetPriority(_basePriority, true);
    // A board dropped where nothing takes it slides back and, at the end of
    // the slide, returns to the priority it had before the last change:
    // that must be its own, not the drag's.
    SetPrevPri(_basePriority);
}

// --- per-frame tasks ----------------------------------------------------------------------------

void OrbelBoard::CycleGoalLocks()
{
    // A count or a time below 1 means that no opening is under way. TimeToNextDuty repeats this
    // test and has to change along with it.
    if (_goalLocksOpened < 1 || _goalLockOpenTime < 1) return;
    const int limit = GoalLockLimit();
    if (limit >= 0 && limit < ClockTime() - _goalLockOpenTime) FinishGoalLockOpenings();
}

void OrbelBoard::AnimateAmbient()
{
    if (!HighDetail()) return;
    const int now = ClockTime();
    if (now >= _nextBuriedAnimation) {
        // The next time is booked before the picks, so a round that hits no buried item still
        // waits its full 400 to 800.
        _nextBuriedAnimation = now + Framework::RandInt(400, 800);
        // The three cells are drawn blindly and may repeat or be empty, so a board with few buried
        // items stirs less often.
        for (int i = 0; i < 3; ++i) {
            const int c = RuntimeRandom::Below(kColumns);
            const int r = RuntimeRandom::Below(kRows);
            OrbelSpace* s = _grid[c][r];
            if (s && IsBuriedKind(s->Kind()) && s->Item()) s->Item()->PlayBuriedIdle(s->Kind() == KindBuried3);
        }
    }
    if (now >= _nextCreatureAnimation) {
        _nextCreatureAnimation = now + Framework::RandInt(100, 200);
        // Creatures work the same way with two draws, but at shorter intervals.
        for (int i = 0; i < 2; ++i) {
            const int c = RuntimeRandom::Below(kColumns);
            const int r = RuntimeRandom::Below(kRows);
            OrbelSpace* s = _grid[c][r];
            if (s && s->ItemType() != ItemNone && s->Item() && IsCreatureType(s->Item()->Type())) s->Item()->PlayCreatureIdle();
        }
    }
}

void OrbelBoard::TrackPointer()
{
    // Walks the grid only when the last walk no longer holds. The walk stores the pointer, the
    // cell under it, and that cell's space and item; HoverTracked compares these on the next
    // frame.
    AnimationManager* nested = GetSecondaryAnim();
    if (!nested) return;
    const int x = _padMode ? nested->GetLastJoystickX() : nested->GetLastMouseX();
    const int y = _padMode ? nested->GetLastJoystickY() : nested->GetLastMouseY();
    const Pt at(x, y);
    if (HoverTracked(at)) {
        // Every other item already knows the pointer is off it; the one
        // under it may still wait for its delay or for its animation to end.
        if (_hoverColumn >= 0 && _grid[_hoverColumn][_hoverRow]->Item())
            _grid[_hoverColumn][_hoverRow]->Item()->UpdateHover(x, y);
        return;
    }
    _hoverPointer = at;
    _hoverColumn = _hoverRow = -1;
    _hoverSpace = nullptr;
    int spacesUnder = 0, itemsOver = 0;
    const OrbelItem* over = nullptr;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            OrbelSpace* s = _grid[c][r];
            if (!s) continue;
            // The right and lower edges are left out, so a pointer on the border of two
            // neighbouring cells counts for one of them.
            if (x >= s->GetX() && x < s->GetX() + kCellSize && y >= s->GetY() && y < s->GetY() + kCellSize) {
                ++spacesUnder;
                _hoverColumn = c;
                _hoverRow = r;
                _hoverSpace = s;
            }
            if (!s->Item()) continue;
            // Each item is told, not just the one under the pointer, so that the one the pointer
            // has left can end its hover.
            s->Item()->UpdateHover(x, y);
            if (s->Item()->IsPointerOver()) {
                ++itemsOver;
                over = s->Item();
            }
        }
    _hoverItem = _hoverSpace ? _hoverSpace->Item() : nullptr;
    // Only a grid where the one item over is the one on the space under the
    // pointer can be watched through that space; anything else (an item on
    // its way to another space, spaces that overlap) is walked every frame.
    const bool onItsSpace = !_hoverItem || _hoverItem->Space() == _hoverSpace;
    // An item under the pointer that does not report it yet also fails the last test, so the walk
    // is repeated next frame. A pointer over an empty space, with no item over it, passes and is
    // kept.
    if (spacesUnder > 1 || itemsOver > 1 || !onItsSpace || over != _hoverItem)
        _hoverPointer = Pt(kHoverUnknown, kHoverUnknown);
}

bool OrbelBoard::HoverTracked(const Pt& at) const
{
    // The unknown mark makes this false even when the pointer has not moved.
    if (at.x != _hoverPointer.x || at.y != _hoverPointer.y || _hoverPointer.x == kHoverUnknown) return false;
    // The pointer was over no space. Nothing in the grid is compared here, so a space that appears
    // under a resting pointer is noticed only through GridChanged.
    if (_hoverColumn < 0) return true;
    const OrbelSpace* s = _grid[_hoverColumn][_hoverRow];
    // The pointers are compared first: the remembered space is not null, so an emptied cell ends
    // the test before its item is asked for.
    return s == _hoverSpace && s->Item() == _hoverItem && (!_hoverItem || _hoverItem->Space() == s);
}

void OrbelBoard::GridChanged()
{
    // Drops both caches. Code that adds, removes or moves spaces or items has to call this, above
    // all for the duty kinds, which are not checked against the grid again while their flag is
    // set.
    _hoverPointer = Pt(kHoverUnknown, kHoverUnknown);
    _dutyKindsKnown = false;
}

unsigned OrbelBoard::HoverWait(unsigned now) const
{
    // While the last walk holds, only the item under the pointer can have
    // a hover under way.
    if (HoverTracked(_hoverPointer)) {
        // A due time of 0 means that the item has no hover change coming, so it asks for no
        // wake-up.
        const unsigned due = _hoverItem ? _hoverItem->HoverDue() : 0;
        return due ? NextChange::Until(now, due) : NextChange::kNone;
    }
    // With no walk to rely on, every item is asked and the soonest due time wins.
    unsigned wait = NextChange::kNone;
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s && s->Item())
                if (const unsigned due = s->Item()->HoverDue()) wait = std::min(wait, NextChange::Until(now, due));
    return wait;
}

void OrbelBoard::CountDutyKinds() const
{
    if (_dutyKindsKnown) return;
    _buriedOnBoard = _creaturesOnBoard = false;
    for (auto& column : _grid)
        for (OrbelSpace* s : column) {
            if (!s || !s->Item()) continue;
            // A buried space counts only with an item on it, as in AnimateAmbient; otherwise the
            // board would be woken for nothing.
            _buriedOnBoard |= IsBuriedKind(s->Kind());
            _creaturesOnBoard |= IsCreatureType(s->Item()->Type());
        }
    _dutyKindsKnown = true;
}

unsigned OrbelBoard::TimeToNextDuty(unsigned now) const
{
    // Sparkles under way, or cursor mode 2, ask for the very next frame; the spacing is then left
    // to SparkleFreeGold. Beyond that the answer is the smallest of the waits below, and a
    // per-frame task with a new timer needs its wait added here, or it will run late.
    if (_sparkleCount > 0 || (_owner && _owner->GetCursorMode() == 2)) return 0;
    unsigned wait = HoverWait(now);
    if (HighDetail()) {
        CountDutyKinds();
        if (_buriedOnBoard) wait = std::min(wait, NextChange::Until(now, _nextBuriedAnimation));
        if (_creaturesOnBoard) wait = std::min(wait, NextChange::Until(now, _nextCreatureAnimation));
    }
    const int limit = _goalLocksOpened >= 1 && _goalLockOpenTime >= 1 ? GoalLockLimit() : -1;
    // CycleGoalLocks acts once the limit is exceeded, not when it is reached: locks opened at
    // 10000 with a limit of 3500 are finished at 13501, hence the 1. The sum is made in a wider
    // type so that it cannot overflow an int.
    if (limit >= 0) wait = std::min(wait, NextChange::Until(now, static_cast<long long>(_goalLockOpenTime) + limit + 1));
    return wait;
}

unsigned OrbelBoard::TimeToNextChange(unsigned now) const
{
    // Pending openings and releases are ended in Animate, so the board must not be left to sleep
    // while there are some.
    if (!_pending.empty()) return 0;
    return CastMemberAnimationManager::TimeToNextChange(now);
}

void OrbelBoard::ArmFreeGoldSparkle(int count, const Pt& origin)
{
    // A new count replaces what is left of an earlier burst; it is not added to it.
    _sparkleCount = count;
    _sparkleOrigin = origin;
}

void OrbelBoard::SparkleFreeGold()
{
    // Two sources share this: an armed burst and the cursor's mode 2. The burst goes first, and
    // the cursor's sparkles wait until its count has run out.
    const bool wand = _owner && _owner->GetCursorMode() == 2;
    if (!wand && _sparkleCount <= 0) return;
    const int now = ClockTime();
    // A burst may fire again after 5 on the clock, the cursor after 40.
    if (now < _lastSparkleTime + (_sparkleCount > 0 ? 5 : 40)) return;
    _lastSparkleTime = now;
    Cast* cast = GetGameCast() ? GetGameCast() : GetCast();
    // An armed count of 12 goes out as 5, 5 and 2 over three passes.
    const int sparkles = _sparkleCount > 0 ? std::min(5, _sparkleCount) : 1;
    for (int i = 0; i < sparkles; ++i) {
        if (_sparkleCount > 0) {
            // The count falls even when StartEffect makes nothing, so a headless board also comes
            // to the end of its burst.
            --_sparkleCount;
            // The product is taken before the division, or the integer result would be lost: a
            // draw of 16384 gives 20, which puts the sparkle 3 above the origin and, for the same
            // draw below, 5 to the left.
            const int y = _sparkleOrigin.y + RuntimeRandom::Next() * 41 / 32768 - 23;
            const int x = _sparkleOrigin.x + RuntimeRandom::Next() * 41 / 32768 - 25;
            StartEffect(u"CFG_FREEGOLDSPARKLE", cast, 2, x, y, nullptr);
        } else {
            // The owner cannot be null here: with no count left, the test at the top lets only
            // cursor mode 2 through, and that was read from the owner.
            const Pt at = _owner->GetCursorPos();
            const Pt origin = _owner->GetCursorOrigin();
            StartEffect(u"CFG_FREEGOLDSPARKLE", cast, 1, at.x + origin.x - 10, at.y + origin.y - 9, nullptr);
        }
    }
}

