/*
 * Runs one screen of the game: the primary one, or a nested one shown inside a cast member
 * (_owner) of another screen. A frame is DoIt, which settles the time, switches casts, runs
 * timers, fades, queued input, animation and the script, followed by Render, which gathers dirty
 * rectangles, paints them and presents the result. Input calls merely queue events, and mode
 * changes and cast switches wait as pending flags, so they take effect at fixed points of the
 * frame. TimeToNextChange reads that same state to tell how long the next frame can wait.
 */
#include "stage/AnimationManager.h"

#include <algorithm>
#include <exception>

#include "core/Channel.h"
#include "core/CueListener.h"
#include "stage/StageHost.h"
#include "core/TickSource.h"
#include "core/GameTime.h"
#include "core/NextChange.h"
#include "stage/Resources.h"
#include "core/SDL_VideoWrapper.h"
#include "core/Timer.h"
#include "core/Tracker.h"
#include "stage/Script.h"
#include "stage/Cast.h"
#include "stage/CastMemberAnimationManager.h"
#include "stage/CastMemberCursor.h"
#include "stage/Event.h"
#include "stage/MouseMoveListener.h"
#include "stage/ScreenTransition.h"

namespace {

// Escape with a real modifier held is left alone. SDL counts Num Lock and
// Caps Lock (and Mode) as modifiers too, so only these bits are tested.
constexpr int kRealModifiers = KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_META;

// The queues own their events through plain pointers, so emptying one must delete what it holds.
void DeleteAll(std::vector<Event*>& queue)
{
    for (Event* e : queue)
        delete e;
    queue.clear();
}

}  // namespace

// The order matters here: CreateFadeCanvas reads _dimension, and the cast is handed a plain
// pointer to the fade canvas that _fadeCanvas owns.
AnimationManager::AnimationManager(StageHost* framework, SDL_Surface* surface, bool fullScreen, bool primary)
    : Canvas(surface), _primary(primary), _fullScreen(fullScreen), _framework(framework)
{
    _gameTime = std::make_unique<GameTime>(0);
    _doubleBuffered = !(framework && framework->IsEmbeddedInBrumeHost());
    _dimension = std::make_unique<Dimension>(surface ? surface->w : 0, surface ? surface->h : 0);
    _fadeCanvas.reset(CreateFadeCanvas(_masterAlpha));
    _ownCast = new Cast(this, _fadeCanvas.get());
    _ownCast->SetName(primary ? u"GameCast" : u"SecondaryGameCast");
    _currentCast = _ownCast;
    _masterInput = true;
    // The paint canvas is settled first, so the first repaint lands in the
    // list that the first frame paints.
    GetPaintCanvas();
    RepaintAll(true);
    _curTime = _gameTime->Time();
}

AnimationManager::~AnimationManager()
{
    DeleteAll(_mouseQueue);
    for (std::vector<Event*>& queue : _padQueues)
        DeleteAll(queue);
    // The cast's members may still ask the manager for its state while
    // they go, so the cast goes before the rest.
    delete _ownCast;
    _ownCast = nullptr;
    // Only _ownCast is deleted by the manager. A cast that was switched in through _pendingCast is
    // merely forgotten here and stays with whoever made it.
    _currentCast = nullptr;
    _dimension.reset();
    _fadeCanvas.reset();
    _backBuffer.reset();
    _gameTime.reset();
}

CastMember* AnimationManager::GetOwnerMember() const
{
    return _owner;
}

// ---------------------------------------------------------------------------
// the frame

bool AnimationManager::WaitingForHost() const
{
    if (!_owner || !_owner->GetCast())
        return false;
    AnimationManager* host = _owner->GetCast()->GetAnimationManager();
    return host && host->GetFrameCount() < 4;
}

bool AnimationManager::AllowedToRun()
{
    return !WaitingForHost();
}

void AnimationManager::DropQueuedEvents()
{
    DeleteAll(_mouseQueue);
    for (std::vector<Event*>& queue : _padQueues)
        DeleteAll(queue);
}

// Advances the screen by one frame without painting it. Timers run before fades, and fades before
// input and animation, so all of them see the same _curTime and the animation sees the alpha this
// frame will show.
void AnimationManager::DoIt()
{
    if (WaitingForHost())
        return;
    ++_frameCount;
    // A nested screen copies its host's frame time instead of reading its own clock, so both
    // animate in step. An outermost screen reads its clock here unless TakeFrameTime already did
    // so for this frame.
    if (_owner) {
        AnimationManager* host = _owner->GetCast() ? _owner->GetCast()->GetAnimationManager() : nullptr;
        if (host)
            _curTime = host->GetCurTime();
    } else if (!_frameTimeTaken) {
        _curTime = _gameTime->Time();
    }
    _frameTimeTaken = false;
    // MouseWarped sets the count to 2. The next DoIt takes it to 1 and its events still use the
    // warp point; the one after takes it to 0 and clears the point before any input is processed.
    // The value -1 means no warp.
    if (_warpFramesLeft > 0 && --_warpFramesLeft == 0) {
        _warpX = -1;
        _warpY = -1;
    }
    // The paint canvas is chosen again before anything marks areas dirty, because AddDirtyRect
    // files them with the back buffer whenever one exists.
    GetPaintCanvas();
    // A cast switch happens between frames, never in the middle of painting one. The old cast is
    // stopped before the new one starts, and _pendingCast is cleared before Start, so a switch
    // requested from inside Start is not wiped out.
    if (_pendingCast && _pendingCast != _currentCast) {
        if (_currentCast) {
            _currentCast->Stop();
            _hovering = false;
        }
        _currentCast = _pendingCast;
        _pendingCast = nullptr;
        _currentCast->Start();
        RepaintAll(true);
        // Events still waiting were aimed at the old cast's members and would hit whatever the new
        // cast shows in the same place.
        DropQueuedEvents();
    }
    DoTimers(int(_curTime));
    if (_currentCast) {
        DoFades();
        ProcessJoystickEvents();
        ProcessMouseEvents();
        if (_primary && _framework) {
            if (Font* font = Resources::GetFont(u"FONT_DEFAULT"))
                _currentCast->ShowFPS(_framework->ShowFPS(), font);
        }
        const int fps = _currentCast->Animate(_curTime, _paused, _framework ? _framework->GetMovingAverageFPS() : 0);
        if (fps > 0 && _primary && _framework)
            _framework->SetFPS(fps);
    }
    if (_script)
        _script->DoScript(_curTime);
}

// Lets the frame time be read ahead of DoIt, which then keeps this value and clears the flag.
// Nested screens ignore the call because they take their host's time.
void AnimationManager::TakeFrameTime()
{
    if (_owner)
        return;
    _curTime = _gameTime->Time();
    _frameTimeTaken = true;
}

// Paints and presents what DoIt changed. The repaint flags are cleared only after painting, and
// the extra repaints that flipped pages need are scheduled after that, so they count for the next
// frame.
void AnimationManager::Render()
{
    if (WaitingForHost())
        return;
    // A paint canvas other than the manager itself is the back buffer of a double-buffered full
    // screen; Present then has to copy and flip.
    Canvas* paint = GetPaintCanvas();
    const bool backBuffered = paint != this;
    if (_currentCast) {
        ProcessDirtyRects(backBuffered);
        std::vector<Rectangle*>& rects = paint->GetDirtyRects();
        // A frame that blends the fade layer anew over the whole screen: what
        // changed behind the layer is painted into the cast's kept picture,
        // and the whole screen is presented.
        std::vector<Rectangle*> changed;
        const bool blendAnew = _blendAllAnew && !_repaintAll && !_transition;
        if (blendAnew) {
            // The swap moves the rectangles, and the duty to delete them, into the local list.
            // They are freed after PaintScene has used them, while the canvas keeps the new
            // whole-screen rectangle for presenting.
            changed.swap(rects);
            rects.push_back(new Rectangle(0, 0, short(paint->GetW()), short(paint->GetH())));
        }
        // A window keeps what was drawn in it: a cursor that stands still
        // over a scene unchanged under it is left as it is, and a frame that
        // changes nothing else sends nothing to the window.
        const bool cursorStands = _primary && !backBuffered && !_repaintAll && _currentCast->CursorStillDrawn(rects);
        // The cursor's areas are added after ProcessDirtyRects has merged the list, so it is
        // merged a second time to keep overlapping areas from being painted twice.
        if (_primary && !cursorStands) {
            _currentCast->AddCursorDirty();
            MergeRectangles(rects);
        }
        _currentCast->MarkMoreDirty(rects);
        if (_owner && (_repaintAll || !rects.empty()))
            _owner->BeforeScenePaint();
        // Only a nested screen whose surface carries the alpha flag is painted raw; the primary
        // screen never is.
        const bool raw = !_primary && paint->GetSurface() && (paint->GetSurface()->flags & SDL_SRCALPHA);
        if (_transitionPending && _transition && !_fadingIn && !_fadingOut) {
            // The transition starts from the picture behind the fade
            // priority, so the layers go on in two passes.
            for (Rectangle* r : rects)
                _currentCast->PaintBackground(paint, r, raw);
            // Higher priorities lie further back. With a fade priority of 10, the first pass
            // paints 11 and up, the transition begins from that picture, and the second pass adds
            // 10 and below.
            const int fade = _currentCast->GetFadePriority();
            _currentCast->Paint(paint, _repaintAll, fade + 1, 2147483647);
            StartScreenTransition();
            _currentCast->Paint(paint, _repaintAll, -2147483647 - 1, fade);
        } else {
            _currentCast->PaintScene(paint, _repaintAll, raw, blendAnew ? &changed : nullptr);
        }
        for (Rectangle* r : changed)
            delete r;
        if (_primary && !cursorStands)
            _currentCast->PaintCursor(paint, backBuffered);
        else if (_owner)
            _owner->SceneRendered();
        Present(paint, backBuffered);
        _currentCast->EndAnimationCycle();
    }
    // Cleared before the extra repaints below, because RepaintAll lists the whole screen only
    // while _repaintAll is off.
    _repaintAll = false;
    _blendAllAnew = false;
    if (_extraBlendsAnew > 0) {
        // The other page of a flipped screen shows the frame before.
        const int left = _extraBlendsAnew - 1;
        const int full = _extraFullRepaints;
        MasterAlphaChanged();
        _extraBlendsAnew = left;
        _extraFullRepaints = full;
    }
    // A full-screen RepaintAll sets the count to 2. This frame paints whole and leaves 1, the next
    // leaves 0, and a third is the last, so three whole frames follow one request. Restoring the
    // count after the call keeps RepaintAll from starting it over.
    if (_extraFullRepaints > 0) {
        const int left = _extraFullRepaints - 1;
        _extraFullRepaints = left;
        RepaintAll(true);
        _extraFullRepaints = left;
    }
    if (_primary)
        Channel::CheckSoundEndCues();
    // The surface is replaced only here, once painting and presenting are done, since a mode
    // change asked for by input or the script must not swap it in mid-frame.
    if (_changePending)
        SetScreenModeNow();
}

// Climbs from host to host to the outermost screen and gives its clock, the one nested frame times
// come from. The answer is null when the owner belongs to no cast or its cast has no manager.
GameTime* AnimationManager::FrameClock()
{
    if (!_owner)
        return _gameTime.get();
    AnimationManager* host = _owner->GetCast() ? _owner->GetCast()->GetAnimationManager() : nullptr;
    return host && host != this ? host->FrameClock() : nullptr;
}

// Tells how long the next frame may wait: 0 when one is needed now, NextChange::kNone when nothing
// is due. Any new state that changes the picture or must be handled by DoIt has to be tested here
// as well, or the frame that shows it may come late.
unsigned AnimationManager::TimeToNextChange()
{
    if (WaitingForHost() || _pendingCast || _fadingIn || _fadingOut || _transition || _transitionPending ||
        _changePending || _repaintAll || _extraFullRepaints > 0 || _blendAllAnew || _extraBlendsAnew > 0 || _warpFramesLeft > 0 || !_mouseQueue.empty())
        return 0;
    // What the cast still holds to paint is painted by the next frame; a
    // nested screen whose member is hidden paints nothing until it shows.
    if (_currentCast && !_currentCast->GetDirtyRects().empty() && (!_owner || _owner->Active()))
        return 0;
    for (const std::vector<Event*>& queue : _padQueues) {
        if (!queue.empty())
            return 0;
    }
    // The test speeds run the clock faster or slower than the ticks.
    if (GameTime::GetTestFast() || GameTime::GetTestSlow())
        return 0;
    // Work already pending was tested above, so a stopped clock still lets that work be done; it
    // rules out only changes that depend on time passing.
    GameTime* clock = FrameClock();
    if (clock && clock->Stopped())
        return NextChange::kNone;
    unsigned wait = _script ? _script->TimeToNextChange(_curTime) : NextChange::kNone;
    for (const Timer* timer : _timers)
        wait = std::min(wait, timer->TimeToNextEvent());
    // The shortest wait wins. Once it is 0 no answer could shorten it, so the cast is not asked.
    if (_currentCast && wait > 0)
        wait = std::min(wait, _currentCast->TimeToNextChange(_curTime));
    return wait;
}

// Sends the painted areas to the screen and empties the list. A nested screen only empties it,
// because its surface is shown by the member that owns it.
void AnimationManager::Present(Canvas* paint, bool backBuffered)
{
    if (backBuffered) {
        if (SDL_VideoWrapper::IsWideScreen())
            _doubleBuffered = true;
        if (_doubleBuffered) {
            for (Rectangle* r : paint->GetDirtyRects()) {
                // The back buffer holds only the game's own area, while the screen may have
                // borders around it, so the target is shifted. With an offset of 128, an area at x
                // = 10 lands at x = 138.
                SDL_Rect src = {r->x, r->y, Uint16(r->w), Uint16(r->h)};
                SDL_Rect dst = {Sint16(r->x + SDL_VideoWrapper::GetOffsetX()),
                                Sint16(r->y + SDL_VideoWrapper::GetOffsetY()), Uint16(r->w), Uint16(r->h)};
                SDL_UpperBlit(paint->GetSurface(), &src, GetSurface(), &dst);
            }
        }
        Flip();
        paint->ClearDirtyRects();
    } else if (_primary) {
        paint->UpdateRects();
        YieldToSystem();
    } else {
        paint->ClearDirtyRects();
    }
}

// Only notes that a yield is due; TakeYieldOwed hands the note over once and clears it, so one
// presented frame leads to at most one yield.
void AnimationManager::YieldToSystem()
{
    _yieldOwed = true;
}

bool AnimationManager::TakeYieldOwed()
{
    const bool owed = _yieldOwed;
    _yieldOwed = false;
    return owed;
}

// Gives the canvas that painting goes to: a back buffer of the desired size for a double-buffered
// full-screen primary, otherwise the manager itself. The back buffer is made on first need and
// dropped when the conditions end. Dropping it also drops its dirty list, so a change of canvas
// should be followed by RepaintAll.
Canvas* AnimationManager::GetPaintCanvas()
{
    if (_fullScreen && SDL_VideoWrapper::IsWideScreen())
        _doubleBuffered = true;
    if (_fullScreen && _doubleBuffered && _primary) {
        if (!_backBuffer) {
            SDL_PixelFormat* f = GetSurface() ? GetSurface()->format : nullptr;
            SDL_Surface* s = f ? SDL_VideoWrapper::SDL_CreateRGBSurface(
                                     0, SDL_VideoWrapper::GetDesiredScreenX(), SDL_VideoWrapper::GetDesiredScreenY(),
                                     f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask)
                               : nullptr;
            _backBuffer = std::make_unique<Canvas>(s);
            _backBuffer->SetName(u"_screenBuffer");
        }
        return _backBuffer.get();
    }
    _backBuffer.reset();
    return this;
}

// A wide screen needs double buffering to keep the borders around the game's area, so asking here
// turns it on, and it stays on until the next mode change.
bool AnimationManager::GetDoubleBuffered()
{
    if (SDL_VideoWrapper::IsWideScreen())
        _doubleBuffered = true;
    return _doubleBuffered;
}

// Nested screens must follow the primary's mode, since their areas end up on its pages. The
// manager answers for itself when there is no framework or the framework has no primary yet.
bool AnimationManager::PrimaryFlipsPages()
{
    AnimationManager* primary = _framework ? _framework->GetAnimationManager() : nullptr;
    if (!primary)
        primary = this;
    return primary->IsFullScreen() && primary->GetDoubleBuffered();
}

void AnimationManager::RepaintAll(bool /*unused*/)
{
    try {
        if (_fullScreen)
            _extraFullRepaints = 2;
        // While a whole repaint is already listed, a second request adds nothing. The rectangle
        // must be added before _repaintAll is set, because AddDirtyRect refuses everything while
        // that flag is on.
        if (!_repaintAll) {
            ClearDirtyRects();
            Rectangle* whole = new Rectangle(0, 0, short(GetW()), short(GetH()));
            if (!AddDirtyRect(whole, false))
                delete whole;
            _repaintAll = true;
        }
        if (SDL_VideoWrapper::IsWideScreen())
            _doubleBuffered = true;
        if (_doubleBuffered && GetSurface()) {
            SDL_VideoWrapper::RenderBorders(GetSurface());
            Canvas* paint = GetPaintCanvas();
            if (paint != this && paint->GetSurface())
                SDL_VideoWrapper::RenderBorders(paint->GetSurface());
        }
    } catch (const std::exception&) {
        if (GetDebugFlag()) {
            DebugVar2(0, u"WARNING: Exception caught in AnimationManager::RepaintAll");
            Debug::DebugFlush();
        }
        // If the exception came after _repaintAll was set, AddDirtyRect refuses this rectangle and
        // it is deleted, but the one listed earlier still stands. If it came before, this one
        // makes up for it.
        Rectangle* whole = new Rectangle(0, 0, short(GetW()), short(GetH()));
        if (!AddDirtyRect(whole, false))
            delete whole;
    }
}

// A false answer means the rectangle was not taken and still belongs to the caller, who deletes
// it. During a whole repaint every rectangle is refused, as the single full-size one covers it.
bool AnimationManager::AddDirtyRect(Rectangle* r, bool force)
{
    if (_repaintAll)
        return false;
    if (_backBuffer)
        return _backBuffer->AddDirtyRect(r, force);
    return Canvas::AddDirtyRect(r, force);
}

void AnimationManager::ClearDirtyRects()
{
    if (_backBuffer)
        _backBuffer->ClearDirtyRects();
    else
        Canvas::ClearDirtyRects();
}

// Offers the cast's own list of changed areas to the canvas that will be painted. Copies are
// handed over because the cast's list keeps and deletes its own rectangles. Areas that cannot be
// seen are left out.
void AnimationManager::OfferCastRects()
{
    const int appW = _framework ? _framework->GetAppWidth() : GetW();
    const int appH = _framework ? _framework->GetAppHeight() : GetH();
    for (Rectangle* own : _currentCast->GetDirtyRects()) {
        const int x = own->x;
        const int y = own->y;
        const int w = own->w;
        const int h = own->h;
        bool force = true;
        if (_primary) {
            if (!own->OnScreen())
                continue;
            force = false;
        } else if (!OffscreenDirtyRectsEnabled()) {
            // A nested area must lie within this screen and, shifted by the offsets, within the
            // application's window. With _xOffset at -40, an area at x = 10 that is 20 wide ends
            // at -10 and is skipped.
            const bool visible = x < _dimension->w && y < _dimension->h && x + _xOffset < appW &&
                                 y + _yOffset < appH && x + w > 0 && y + h > 0 && x + w + _xOffset > 0 &&
                                 y + h + _yOffset > 0 && w > 0 && h > 0;
            if (!visible)
                continue;
        }
        Rectangle* copy = new Rectangle(own->x, own->y, own->w, own->h);
        if (!AddDirtyRect(copy, force))
            delete copy;
    }
}

// Collects the areas of visible members that changed. On flipping pages each area is also listed
// with the cast for the next frame, because the page shown then still holds the older picture.
void AnimationManager::CollectMemberRects(bool doubleBuffered)
{
    const bool offscreen = OffscreenDirtyRectsEnabled();
    // A member's area is collected once a frame; the stamp is never 0, the
    // mark of a member that joined the cast since.
    const unsigned frame = unsigned(_frameCount) + 1u;
    for (CastMember* member : _currentCast->GetCastMembers()) {
        // A hidden member shows nothing where it stands: a move or change of
        // it leaves nothing to repaint there (hiding it listed the place it
        // showed last). A member that only paints for another, hidden in
        // its cast and moved each time it is painted, would otherwise ask
        // for its place again in every frame.
        if (!member->IsDirty() || !member->IsVisible() || member->DirtyRectCollectedFrame() == frame)
            continue;
        member->SetDirtyRectCollectedFrame(frame);
        const Rectangle& area = member->GetDirtyRect();
        if (!offscreen && !area.OnScreen())
            continue;
        if (doubleBuffered) {
            // Painted again next frame, into the other page.
            Rectangle* again = new Rectangle(area.x, area.y, area.w, area.h);
            if (!_currentCast->AddDirtyRect(again, offscreen))
                delete again;
        }
        // A whole repaint covers this frame, so nothing more is listed. The test comes after the
        // copy for the other page, which is still needed.
        if (_repaintAll)
            continue;
        Rectangle* rect = new Rectangle(area.x, area.y, area.w, area.h);
        if (!AddDirtyRect(rect, false))
            delete rect;
    }
}

// Joins rectangles until no two in the list meet. Widths 0 to 10 and 10 to 15 touch and become 0
// to 15; if the second starts at 11, a gap remains and they stay apart. The list owns its
// rectangles, so the absorbed one is deleted.
void AnimationManager::MergeRectangles(std::vector<Rectangle*>& list)
{
    bool merged = true;
    // A grown rectangle can reach one it was already compared with. Given 0-10, 30-40 and 8-32,
    // the first pass joins the first and third into 0-32, and only the second pass finds that this
    // now meets 30-40.
    while (merged && list.size() > 1) {
        merged = false;
        for (size_t i = 0; i < list.size(); ++i) {
            for (size_t j = i + 1; j < list.size();) {
                Rectangle* a = list[i];
                Rectangle* b = list[j];
                // Rectangles that overlap or merely touch become one.
                const bool apart = int(a->x) > int(b->x) + int(b->w) || int(a->y) > int(b->y) + int(b->h) ||
                                   int(a->x) + int(a->w) < int(b->x) || int(a->y) + int(a->h) < int(b->y);
                if (apart) {
                    ++j;
                    continue;
                }
                a->Union(*b);
                // After the erase the next rectangle has moved to index j, so j is not advanced.
                list.erase(list.begin() + long(j));
                delete b;
                merged = true;
            }
        }
    }
}

void AnimationManager::ProcessDirtyRects(bool /*backBuffered*/)
{
    // A window is updated in place: an area painted once stays painted, and
    // a second copy would only paint it again in the next frame for nothing.
    const bool doubleBuffered = PrimaryFlipsPages();
    // The cast's list is offered before CollectMemberRects adds the copies meant for the next
    // frame to it; in the other order those would be offered in this frame too.
    if (!_repaintAll)
        OfferCastRects();
    CollectMemberRects(doubleBuffered);
    _currentCast->ClearDirtyRects(!doubleBuffered);
    MergeRectangles(GetPaintCanvas()->GetDirtyRects());
}

// ---------------------------------------------------------------------------
// input

bool AnimationManager::Queue(Event* event)
{
    if (_masterInput)
        _mouseQueue.push_back(event);
    else
        delete event;
    return true;
}

bool AnimationManager::MouseDown(int x, int y, int button)
{
    return _masterInput ? Queue(new Event(Event::kMouseDown, x, y, button)) : true;
}

bool AnimationManager::MouseUp(int x, int y, int button)
{
    return _masterInput ? Queue(new Event(Event::kMouseUp, x, y, button)) : true;
}

bool AnimationManager::MouseDrag(int x, int y)
{
    return _masterInput ? Queue(new Event(Event::kMouseDrag, x, y, 0)) : true;
}

bool AnimationManager::MouseMove(int x, int y)
{
    return _masterInput ? Queue(new Event(Event::kMouseMove, x, y, 0)) : true;
}

bool AnimationManager::MouseWheel(int x, int y, int button)
{
    return _masterInput ? Queue(new Event(Event::kMouseWheel, x, y, button)) : true;
}

namespace {

// Guards the index into _padQueues; input from a pad number outside the range is dropped, though
// the caller still gets true.
bool ValidPad(int pad)
{
    return pad >= 0 && pad < AnimationManager::kPadCount;
}

}  // namespace

bool AnimationManager::JoystickMove(int pad, int button, int joyData, int x, int y)
{
    if (_masterInput && ValidPad(pad))
        _padQueues[size_t(pad)].push_back(new Event(Event::kJoystickMove, x, y, joyData, button));
    return true;
}

bool AnimationManager::JoystickButtonUp(int pad, int button)
{
    if (_masterInput && ValidPad(pad))
        _padQueues[size_t(pad)].push_back(new Event(Event::kJoystickButtonUp, 0, 0, button));
    return true;
}

bool AnimationManager::JoystickButtonDown(int pad, int button)
{
    if (_masterInput && ValidPad(pad))
        _padQueues[size_t(pad)].push_back(new Event(Event::kJoystickButtonDown, 0, 0, button));
    return true;
}

bool AnimationManager::JoystickTriggerMove(int pad, int button, int x, int y)
{
    if (_masterInput && ValidPad(pad))
        _padQueues[size_t(pad)].push_back(new Event(Event::kJoystickTrigger, x, y, button));
    return true;
}

// Reduces a character to seven bits. Anything above 127 becomes 127, so 'A' stays 65 and 233 turns
// into 127; a key without a character stays 0.
unsigned short AnimationManager::TranslateKey(SDLKey /*key*/, SDLMod /*mod*/, unsigned short unicode)
{
    return (unicode & 0xff80) ? 127 : (unicode & 0x7f);
}

bool AnimationManager::AlphaNumeric(SDLKey /*key*/, SDLMod mod, unsigned short unicode)
{
    if (unicode == ' ' || unicode == '_' || (unicode >= 'A' && unicode <= 'Z') || (unicode >= 'a' && unicode <= 'z'))
        return true;
    // A digit counts unless Shift is the sole modifier. SDL's two Shift bits are 1 and 2, so a
    // modifier value of 1, 2 or 3 gives false, while 0 or Shift together with Num Lock gives true.
    if (unicode >= '0' && unicode <= '9')
        return !(mod != 0 && (mod & 3) == mod);
    return false;
}

// The cast gets the key first and the script only if the cast did not handle it. With _masterInput
// off the cast is passed over, but the script still sees the key.
bool AnimationManager::KeyDown(SDLKey key, SDLMod mod, unsigned short unicode)
{
    if (key == SDLK_ESCAPE && (mod & kRealModifiers) != 0)
        return false;
    const unsigned short c = TranslateKey(key, mod, unicode);
    const bool alnum = AlphaNumeric(key, mod, unicode);
    if (_masterInput && _currentCast && _currentCast->KeyDown(key, mod, c, alnum))
        return true;
    return _script ? _script->KeyDown(key, mod, c, alnum) : false;
}

bool AnimationManager::KeyUp(SDLKey key, SDLMod mod, unsigned short unicode)
{
    if (key == SDLK_ESCAPE && (mod & kRealModifiers) != 0)
        return false;
    const unsigned short c = TranslateKey(key, mod, unicode);
    const bool alnum = AlphaNumeric(key, mod, unicode);
    if (_masterInput && _currentCast && _currentCast->KeyUp(key, mod, c, alnum))
        return true;
    return _script ? _script->KeyUp(key, mod, c, alnum) : false;
}

// Turns a screen position into this screen's own space by removing the owner's place and scale.
// With the owner at 100 and a scale of 2, x = 300 becomes (300 - 100) / 2 = 100. A scale of 0 is
// taken as 1 to avoid dividing by zero, and a screen without an owner returns x unchanged.
int AnimationManager::TranslateX(int x)
{
    if (!_owner)
        return x;
    const float scale = _owner->GetScaleX();
    const int local = int(float(x - _owner->GetScaledX()) / (scale != 0.0f ? scale : 1.0f));
    AnimationManager* parent = _owner->GetAnimationManager();
    return parent ? parent->TranslateX(0) + local : local;
}

int AnimationManager::TranslateY(int y)
{
    if (!_owner)
        return y;
    const float scale = _owner->GetScaleY();
    const int local = int(float(y - _owner->GetScaledY()) / (scale != 0.0f ? scale : 1.0f));
    AnimationManager* parent = _owner->GetAnimationManager();
    return parent ? parent->TranslateY(0) + local : local;
}

void AnimationManager::TransmogrifyCoordinates(int& x, int& y)
{
    if (_owner)
        _owner->TransmogrifyCoordinates(x, y);
}

bool AnimationManager::MouseEventFilter(Event* event)
{
    return _owner ? _owner->MouseEventFilter(event) : true;
}

bool AnimationManager::JoystickEventFilter(Event* event)
{
    return _owner ? _owner->JoystickEventFilter(event) : true;
}

// Records a cursor position set by the program. For the short time _warpFramesLeft allows, this
// point replaces the positions carried by queued events, which may date from before the jump.
void AnimationManager::MouseWarped(int x, int y)
{
    _lastMouseX = x;
    _lastMouseY = y;
    _lastPadX = x;
    _lastPadY = y;
    _warpX = x;
    _warpY = y;
    _warpFramesLeft = 2;
}

// Asks the primary screen, because a nested screen's own alpha says nothing about whether the
// whole window is dimmed.
bool AnimationManager::PrimaryDimmed() const
{
    AnimationManager* primary = _framework ? _framework->GetAnimationManager() : nullptr;
    const int alpha = primary ? primary->GetMasterAlpha() : _masterAlpha;
    return alpha < 255;
}

// Delivers the queued mouse events in order: filter, translate to this screen's space, then hand
// to the cast. Each event is taken off the queue before it is handled and deleted on every path.
// With no events waiting, the method looks after hovering instead.
void AnimationManager::ProcessMouseEvents()
{
    const bool hadEvents = !_mouseQueue.empty();
    while (!_mouseQueue.empty()) {
        Event* e = _mouseQueue.front();
        _mouseQueue.erase(_mouseQueue.begin());
        const bool focus = !_framework || _framework->HasInputFocus();
        // While the window is unfocused and dimmed, the flag is set and events are thrown away.
        // When focus returns, the flag is still set, so the first batch goes too, and the flag is
        // cleared by the same statement.
        if (!_currentCast || !focus || _dropMouseInput) {
            // The first batch after focus comes back to a dimmed screen is
            // dropped, so the click that restores the window does not play.
            _dropMouseInput = !focus && PrimaryDimmed();
            delete e;
            DeleteAll(_mouseQueue);
            break;
        }
        if (!MouseEventFilter(e)) {
            delete e;
            continue;
        }
        _currentCast->ClearMouseHandledFlags();
        int x = TranslateX(e->GetX());
        int y = TranslateY(e->GetY());
        TransmogrifyCoordinates(x, y);
        if (_warpX == -1 && _warpY == -1) {
            _lastMouseX = x;
            _lastMouseY = y;
        } else {
            // Event and warp positions are both in screen space, so the warp point needs the same
            // two translations before the cast can use it.
            int wx = TranslateX(_warpX != -1 ? _warpX : e->GetX());
            int wy = TranslateY(_warpY != -1 ? _warpY : e->GetY());
            TransmogrifyCoordinates(wx, wy);
            _lastMouseX = wx;
            _lastMouseY = wy;
        }
        _lastMouseEventTime = TickSource::Now();
        const int type = e->GetType();
        switch (type) {
        case Event::kMouseDown:
            _currentCast->MouseDown(_lastMouseX, _lastMouseY, e->GetButtonNum());
            break;
        case Event::kMouseUp:
            _currentCast->MouseUp(_lastMouseX, _lastMouseY, e->GetButtonNum());
            break;
        case Event::kMouseWheel:
            _currentCast->MouseWheel(_lastMouseX, _lastMouseY, e->GetButtonNum());
            break;
        case Event::kMouseMove:
        case Event::kMouseDrag: {
            bool swallowed = false;
            if (_mouseMoveListener) {
                swallowed = _mouseMoveListener->MouseMoved(x, y);
                // A drag is reported to the listener as a move and then as a drag. MouseDragged
                // stands first in the expression so that it is called even when MouseMoved has
                // already swallowed the event.
                if (type == Event::kMouseDrag)
                    swallowed = _mouseMoveListener->MouseDragged(x, y) || swallowed;
            }
            if (!swallowed) {
                if (type == Event::kMouseMove)
                    _currentCast->MouseMove(x, y);
                else
                    _currentCast->MouseDrag(_lastMouseX, _lastMouseY);
            }
            break;
        }
        default:
            break;
        }
        if (_hovering)
            _hovering = _currentCast->MouseHoverEnded(_lastMouseX, _lastMouseY, type == Event::kMouseMove);
        if (_script)
            _script->UserActivity(_lastMouseX, _lastMouseY, _lastMouseEventTime);
        delete e;
    }
    if (hadEvents)
        return;
    // A frame without mouse events recomputes the flag, so once focus is back and such a frame has
    // passed, the next click is delivered.
    const bool focus = (SDL_GetAppState() & SDL_APPINPUTFOCUS) != 0;
    _dropMouseInput = !focus && PrimaryDimmed();
    const unsigned now = TickSource::Now();
    // Zero means no mouse event has come yet. Counting from now keeps a hover from being reported
    // at once on a new screen.
    if (_lastMouseEventTime == 0)
        _lastMouseEventTime = now;
    // A mouse quiet for 500 ticks starts a hover: after a last event at 1000, that is from 1500
    // on. _hovering keeps it from being reported again in each frame until the cast says the hover
    // has ended.
    if (!_hovering && _currentCast && now - _lastMouseEventTime >= 500) {
        _hovering = true;
        _currentCast->MouseHover(_lastMouseX, _lastMouseY);
    }
}

// Empties the pads' queues one pad after another, so order is kept within a pad but not between
// pads. As with the mouse, an event leaves its queue before it is handled and is deleted on every
// path.
void AnimationManager::ProcessJoystickEvents()
{
    for (std::vector<Event*>& queue : _padQueues) {
        while (!queue.empty()) {
            Event* e = queue.front();
            queue.erase(queue.begin());
            if (!_currentCast) {
                delete e;
                DeleteAll(queue);
                break;
            }
            if (!JoystickEventFilter(e)) {
                delete e;
                continue;
            }
            _currentCast->ClearJoystickHandledFlags();
            const int rawX = _warpX != -1 ? _warpX : e->GetX();
            const int rawY = _warpY != -1 ? _warpY : e->GetY();
            // Pad coordinates are first mapped to mouse coordinates by the framework, and only
            // then translated like a mouse position. Trigger and stick events also pass on the
            // untranslated values, which the cast needs as readings, not as places.
            const int px = _framework ? _framework->JoystickXToMouseX(rawX) : rawX;
            const int py = _framework ? _framework->JoystickYToMouseY(rawY) : rawY;
            // Pad positions reach the cast in its own space, as the mouse's
            // do: a nested screen hit-tests where the pad points on it.
            int x = TranslateX(px);
            int y = TranslateY(py);
            TransmogrifyCoordinates(x, y);
            _lastPadX = x;
            _lastPadY = y;
            _lastPadEventTime = TickSource::Now();
            switch (e->GetType()) {
            case Event::kJoystickTrigger:
                _currentCast->JoystickTriggerMove(x, y, e->GetX(), e->GetButtonNum());
                break;
            case Event::kJoystickButtonUp:
                _currentCast->JoystickButtonUp(x, y, e->GetButtonNum());
                break;
            case Event::kJoystickButtonDown:
                _currentCast->JoystickButtonDown(x, y, e->GetButtonNum());
                break;
            case Event::kJoystickMove:
                _currentCast->JoystickMove(x, y, e->GetX(), e->GetY(), e->GetJoyData(), e->GetButtonNum());
                break;
            default:
                break;
            }
            if (_script)
                _script->UserActivity(_lastPadX, _lastPadY, _lastPadEventTime);
            delete e;
        }
    }
}

// ---------------------------------------------------------------------------
// timers

void AnimationManager::AttachTimer(Timer* timer)
{
    if (timer && std::find(_timers.begin(), _timers.end(), timer) == _timers.end())
        _timers.push_back(timer);
}

void AnimationManager::DetachTimer(Timer* timer)
{
    auto it = std::find(_timers.begin(), _timers.end(), timer);
    if (it != _timers.end())
        _timers.erase(it);
}

void AnimationManager::DoTimers(int /*unused*/)
{
    // At most one timer leaves per frame.
    for (auto it = _timers.begin(); it != _timers.end(); ++it) {
        if ((*it)->CanDetach()) {
            Timer* leaving = *it;
            // The timer is off the list before Detached is called, so that call may itself change
            // the list. The loop then stops, because the iterator is no longer valid.
            _timers.erase(it);
            leaving->Detached();
            break;
        }
    }
    // A timer's listener may start or destroy timers, so run a copy and
    // skip any that left meanwhile.
    const std::vector<Timer*> run = _timers;
    for (Timer* timer : run) {
        // The pointer is looked up in the live list before it is used, since a timer that an
        // earlier one destroyed must not be touched.
        if (std::find(_timers.begin(), _timers.end(), timer) != _timers.end())
            timer->DoIt();
    }
}

// ---------------------------------------------------------------------------
// fades

bool AnimationManager::StartFade(int target, unsigned ms, CueListener* listener, bool force, int code,
                                 bool fadeIn, bool fadeOut)
{
    if (!force && PreventFades())
        return false;
    _fadeStartTime = _curTime;
    // DoFades divides by the duration, so 0 becomes 1 and the fade is over as soon as the clock
    // has moved by that much.
    _fadeDuration = ms == 0 ? 1 : ms;
    _pauseCompensation = 0;
    _fadeStartAlpha = _masterAlpha;
    _fadeListener = listener;
    _fadeTargetAlpha = target;
    if (fadeIn) {
        _fadingIn = true;
        _fadingOut = false;
    } else if (fadeOut) {
        _fadingOut = true;
        _fadingIn = false;
    } else if (listener) {
        // Already at the target: the cue comes at once.
        listener->Cue(nullptr, code, 0);
    }
    return true;
}

bool AnimationManager::FadeIn(unsigned ms, CueListener* listener, bool force)
{
    return StartFade(255, ms, listener, force, 7, _masterAlpha <= 254, false);
}

bool AnimationManager::FadeOut(unsigned ms, CueListener* listener, bool force)
{
    return StartFade(0, ms, listener, force, 8, false, _masterAlpha >= 1);
}

// Moves to any alpha; the comparison with the current one picks the direction. The cue code on
// completion depends on the target reached: 7 at 255, 8 at 0 after fading down, and 9 for values
// in between.
bool AnimationManager::FadeTo(int alpha, unsigned ms, CueListener* listener, bool force)
{
    alpha = std::clamp(alpha, 0, 255);
    return StartFade(alpha, ms, listener, force, 9, alpha > _masterAlpha, alpha < _masterAlpha);
}

void AnimationManager::CancelFades()
{
    _fadingIn = false;
    _fadingOut = false;
}

float AnimationManager::GetFadePercentage() const
{
    if (!_fadingIn && !_fadingOut)
        return 0.0f;
    // Divided as reals: an integer division would only ever answer 0 or 1.
    const float f = float(_curTime - _fadeStartTime) / float(_fadeDuration);
    return std::clamp(f, 0.0f, 1.0f);
}

void AnimationManager::FinishFade(int code)
{
    // The flags are cleared before the cue, so a listener may chain a new
    // fade in the same direction from inside it.
    _fadingIn = false;
    _fadingOut = false;
    if (_fadeListener)
        _fadeListener->Cue(nullptr, code, 0);
}

// Works out the alpha from the elapsed share of the duration instead of adding steps, so uneven
// frames do not change a fade's length. A paused screen leaves its fades where they are.
void AnimationManager::DoFades()
{
    if (_paused || (!_fadingIn && !_fadingOut))
        return;
    // PauseMode leaves the length of the pause here. A fade begun at 4500 and paused from 5000 to
    // 8000 now counts as begun at 7500, so it goes on from the point it had reached. Clearing the
    // value keeps it from being added again.
    _fadeStartTime += _pauseCompensation;
    _pauseCompensation = 0;
    const int before = _masterAlpha;
    float t = _curTime >= _fadeStartTime ? float(_curTime - _fadeStartTime) / float(_fadeDuration) : 0.0f;
    t = std::min(t, 1.0f);
    // Going from 255 to 0 over 1000 with 250 elapsed gives t = 0.25 and d = 63.75, cut to 63, so
    // the alpha is 192. At t = 1 the full distance is reached and the fade finishes.
    const float d = t * float(std::abs(_fadeStartAlpha - _fadeTargetAlpha));
    if (_fadingIn) {
        _masterAlpha = _fadeStartAlpha + int(d);
        if (_masterAlpha >= _fadeTargetAlpha) {
            _masterAlpha = _fadeTargetAlpha;
            FinishFade(_fadeTargetAlpha == 255 ? 7 : 9);
        }
    } else {
        _masterAlpha = _fadeStartAlpha - int(d);
        if (_masterAlpha <= _fadeTargetAlpha) {
            _masterAlpha = _fadeTargetAlpha;
            FinishFade(_fadeTargetAlpha == 0 ? 8 : 9);
            if (_transition && !_transitionPending) {
                _transition->TransitionEnded();
                _transition = nullptr;
            }
        }
    }
    if (_transition && !_transitionPending)
        _transition->StartAnimationCycle();
    // Short steps can round to the same alpha, as 1 of 1000 does from 0 to 255; such a frame asks
    // for no repaint.
    if (_masterAlpha != before) {
        MasterAlphaChanged();
        if (_currentCast)
            _currentCast->AdjustAlpha(_masterAlpha);
    }
}

void AnimationManager::SetMasterAlpha(int alpha)
{
    _masterAlpha = std::clamp(alpha, 0, 255);
    if (_currentCast)
        _currentCast->AdjustAlpha(_masterAlpha);
    MasterAlphaChanged();
}

// Picks the cheaper way to show a new alpha. If the cast keeps the picture behind the fade, only
// the fade layer is blended again; without that picture, or during a transition, everything is
// repainted. In full screen two more blends follow for the other pages.
void AnimationManager::MasterAlphaChanged()
{
    if (!_currentCast || !_currentCast->HoldsSceneBehindFade() || _transition) {
        RepaintAll(true);
        return;
    }
    _blendAllAnew = true;
    if (_fullScreen)
        _extraBlendsAnew = 2;
}

void AnimationManager::SetFadePriority(int priority)
{
    if (_currentCast)
        _currentCast->SetFadePriority(priority);
    RepaintAll(true);
}

void AnimationManager::SetFadeColor(Color color)
{
    if (_currentCast)
        _currentCast->SetFadeColor(color);
    RepaintAll(true);
}

FadeCanvas* AnimationManager::CreateFadeCanvas(int alpha)
{
    // Black, in the screen's colour channels; its pixels are made when a
    // fade first draws it.
    SDL_PixelFormat* f = GetSurface() ? GetSurface()->format : nullptr;
    // The layer's opacity is the reverse of the master alpha: 255 leaves it fully clear, 0 makes
    // it solid black, and 200 gives 55.
    return new FadeCanvas(_dimension->w, _dimension->h, f, 255 - std::clamp(alpha, 0, 255));
}

// Casts hold only a plain pointer to the canvas, so it must be cleared in the current cast and
// also in the manager's own cast when another one is showing.
void AnimationManager::RemoveFadeCanvas()
{
    _fadeCanvas.reset();
    if (_currentCast)
        _currentCast->SetFadeCanvas(nullptr);
    if (_ownCast && _ownCast != _currentCast)
        _ownCast->SetFadeCanvas(nullptr);
}

// ---------------------------------------------------------------------------
// pause

void AnimationManager::PauseMode(bool on, bool byButton)
{
    if (on == _paused)
        return;
    _paused = on;
    // The usage tracker counts play time without the pauses of the primary
    // screen.
    Tracker* tracker = _primary && _script ? _script->GetTracker() : nullptr;
    if (tracker)
        tracker->TrackerLevelPaused(on);
    if (on) {
        if (_currentCast)
            _currentCast->OnPause();
        _pauseStartTime = _curTime;
        _pauseCompensation = 0;
        _pauseButtonPressed = byButton;
        return;
    }
    if (_currentCast)
        _currentCast->OnResume();
    _pauseCompensation = _curTime - _pauseStartTime;
    if (_script)
        _script->AdjustPauseTime(_pauseCompensation);
    if (_currentCast)
        _currentCast->AdjustPauseTimes(_pauseCompensation);
    _pauseButtonPressed = false;
}

unsigned AnimationManager::GetElapsedTimePaused() const
{
    return _paused ? _curTime - _pauseStartTime : 0;
}

// ---------------------------------------------------------------------------
// screen mode

void AnimationManager::SetScreenMode(bool fullScreen)
{
    if (_primary && _framework && _framework->IsGameIconic())
        return;
    if (fullScreen == _fullScreen)
        return;
    if (!fullScreen && _resetInProgress && _framework)
        _framework->IconifyWindow();
    _targetFullScreen = fullScreen;
    _changePending = true;
    if (fullScreen)
        Debug::ShowFastFailure(false);
}

// Sets the full-screen mode up again without changing it. SetScreenMode would ignore such a
// request because the mode is the same, so the pending change is entered directly.
void AnimationManager::ResetScreenMode()
{
    if (!_primary || !_fullScreen)
        return;
    _resetInProgress = true;
    _targetFullScreen = _fullScreen;
    _changePending = true;
}

void AnimationManager::SetScreenModeNow()
{
    // A nested screen has no video mode of its own, so the request is dropped; left pending, it
    // would keep TimeToNextChange at 0.
    if (!_primary) {
        _changePending = false;
        return;
    }
    DebugVar2(1, u"SET SCREEN MODE %d", int(_targetFullScreen));
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    bool doubleBuffered;
    if (_framework && _framework->IsEmbeddedInBrumeHost()) {
        doubleBuffered = false;
    } else if (_targetFullScreen && info && info->video_mem < _minimumVideoMemory) {
        DebugVar2(1, u"Not enough video memory -- using single buffering: %d", int(info->video_mem));
        doubleBuffered = false;
    } else {
        doubleBuffered = _framework && _framework->AllowDoubleBufferMode() && _framework->GetHighDetail();
    }
    _doubleBuffered = doubleBuffered;
    SDL_VideoWrapper::SetDoubleBuffered(doubleBuffered);
    // Set before the calls below, because SetVideoMode passes it to the wrapper and RepaintAll
    // uses it to decide on the extra repaints.
    _fullScreen = _targetFullScreen;
    Uint32 flags = 0;
    if (_fullScreen) {
        if (SDL_VideoWrapper::IsWideScreen())
            _doubleBuffered = true;
        if (_doubleBuffered) {
            flags = SDL_FULLSCREEN | SDL_DOUBLEBUF | SDL_HWSURFACE;
        } else {
            flags = SDL_FULLSCREEN;
            DebugVar2(1, u"Not Using Double Buffering");
        }
    }
    if (_script)
        _script->PositionCursor();
    const int width = _framework ? _framework->GetAppWidth() : _dimension->w;
    const int height = _framework ? _framework->GetAppHeight() : _dimension->h;
    // The surface and the default pixel format are replaced between LockAll and UnlockAll, so that
    // no canvas is used against a half-changed screen. Keep any further mode call inside this
    // pair.
    Canvas::LockAll();
    SetVideoMode(width, height, 32, flags);
    SDL_PixelFormat* f = _framework ? _framework->GetSWPixelFormat() : nullptr;
    if (f)
        Canvas::SetDefaultPixelFormat(f);
    if (_framework && _framework->GetAppBytesPerPixel() == 16)
        SetVideoMode(width, height, 16, flags);
    // Between wide-screen borders the cursor keeps to the game's own area.
    if (SDL_VideoWrapper::IsWideScreen() && _currentCast) {
        if (auto* cursor = dynamic_cast<CastMemberCursor*>(_currentCast->GetCursor())) {
            SDL_Rect area = {0, 0, Uint16(SDL_VideoWrapper::GetDesiredScreenX()), Uint16(SDL_VideoWrapper::GetDesiredScreenY())};
            cursor->SetCursorRect(&area);
        }
    }
    Canvas::UnlockAll();
    if (_script)
        _script->PositionCursor();
    // The new surface holds nothing of the old picture, so whatever was already painted has to be
    // painted again.
    RepaintAll(true);
    _changePending = false;
    if (_script)
        _script->PositionCursor();
    if (_framework) {
        _framework->ShowCursor();
        if (_fullScreen)
            _framework->OnInputFocus();
    }
}

void AnimationManager::SetVideoMode(int width, int height, int bpp, Uint32 flags)
{
    // The old screen is released through the wrapper, which keeps its count
    // of live surfaces right; SDL itself frees a replaced video surface.
    SDL_Surface* old = SDL_VideoWrapper::IsEmbeddedInHost() ? SDL_VideoWrapper::GetStoredLastVideoSurface()
                                                           : SDL_GetVideoSurface();
    // The old screen is freed only when this canvas is the one holding it. SetSurface then takes
    // the new one, so the freed pointer is not kept.
    if (old && old == GetSurface())
        SDL_VideoWrapper::SDL_FreeSurface(old);
    SetSurface(SDL_VideoWrapper::SDL_SetVideoModeWrapper(_fullScreen, width, height, bpp, flags));
}

// ---------------------------------------------------------------------------
// screen transitions

void AnimationManager::ScheduleScreenTransition(ScreenTransition* transition)
{
    _transition = transition;
    _transitionPending = transition != nullptr;
}

void AnimationManager::StartScreenTransition()
{
    _transitionPending = false;
    ScreenTransition* transition = _transition;
    if (!transition)
        return;
    // The fade-out is forced so that PreventFades cannot refuse it. A negative time is raised to 0
    // first, since it would become a huge duration as an unsigned number.
    FadeOut(unsigned(std::max(0, transition->GetTime())), transition->GetListener(), true);
    transition->TransitionBegin();
    // A screen already black has nothing to fade out: the transition ends
    // as soon as it began, so later fades are not refused for ever.
    if (!_fadingOut && _transition == transition) {
        // The pointer is compared above because TransitionBegin or the fade's listener may have
        // scheduled another transition, which must stay. It is cleared before TransitionEnded for
        // the same reason: one scheduled from inside that call is not lost.
        _transition = nullptr;
        transition->TransitionEnded();
    }
}
