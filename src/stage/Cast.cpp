#include "stage/Cast.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "core/Framework.h"
#include "core/Resources.h"
#include "core/TextFormat.h"
#include "core/TickSource.h"
#include "stage/AnimationManager.h"
#include "stage/Canvas.h"
#include "stage/CastMember.h"
#include "stage/CastMemberText.h"
#include "stage/InputCatcher.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogAttachListener.h"
#include "core/Receiver.h"
#include "stage/Image.h"
#include "stage/ScreenTransition.h"

namespace {

unsigned long long Address(const void* p)
{
    return static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p));
}

template <typename T>
bool ListContains(const std::vector<T*>& list, const T* item)
{
    return item && std::find(list.begin(), list.end(), item) != list.end();
}

template <typename T>
void EraseFirst(std::vector<T*>& list, const T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}

}  // namespace

Cast::Cast(AnimationManager* manager, Canvas* fadeCanvas) : _manager(manager), _fadeCanvas(fadeCanvas)
{
    SetName(u"Cast");
    if (manager)
        _alpha = manager->GetMasterAlpha();
}

Cast::~Cast()
{
    EndAnimationCycle();
    _fadeCanvas = nullptr;
    DestroyCastMembers();
    ReleaseBackground();
    for (Rectangle* r : _heldRects)
        delete r;
    _heldRects.clear();
}

// ---------------------------------------------------------------------------
// membership

bool Cast::Contains(CastMember* member) const
{
    return ListContains(_members, member);
}

bool Cast::RemovedMembersContains(CastMember* member) const
{
    return ListContains(_removed, member);
}

bool Cast::RemovedMembersOnNextCycleContains(CastMember* member) const
{
    return ListContains(_removedNextCycle, member);
}

void Cast::Add(CastMember* member)
{
    if (!member || Contains(member))
        return;
    if (member->GetClassMemberType() == 5) {
        SetCursor(member);
        return;
    }
    // In front of the first member of the same or a higher number: among
    // equal priorities the member added last is on top and hit first.
    auto it = std::find_if(_members.begin(), _members.end(),
                           [member](CastMember* m) { return m->GetPriority() >= member->GetPriority(); });
    _members.insert(it, member);
    member->Repaint();
}

void Cast::SetCursor(CastMember* cursor)
{
    if (Framework::_theApp && Framework::_theApp->BrumeHostOverridesCursor())
        return;
    _cursor = cursor;
}

void Cast::AddRemovedArea(CastMember* member)
{
    Rectangle* r = new Rectangle(member->GetTotalScreenRect());
    r->SetFrameCount(Rectangle::kFreshFrameCount);
    if (OffscreenEnabled() || r->OnScreen())
        _dirtyRects.push_back(r);
    else
        delete r;
}

void Cast::QueueRemoved(CastMember* member)
{
    if (RemovedMembersContains(member) || RemovedMembersOnNextCycleContains(member))
        return;
    if (_releasing)
        _removedNextCycle.push_back(member);
    else
        _removed.push_back(member);
}

void Cast::Remove(CastMember* member, bool quick)
{
    auto it = std::find(_members.begin(), _members.end(), member);
    if (it == _members.end())
        return;
    _members.erase(it);
    if (member == _hoverObj) {
        member->OnMouseHoverEnded();
        _hoverObj = nullptr;
        if (_inputCatcher)
            _inputCatcher->MouseHoverEnded(0, 0, true);
    }
    if (quick)
        return;
    if (member == _dragObj)
        _dragObj = nullptr;
    if (member == _trackObj)
        _trackObj = nullptr;
    if (member == _mouseOverObj)
        _mouseOverObj = nullptr;
    if (member == _padOverObj)
        _padOverObj = nullptr;
    if (member == _fpsText)
        _fpsText = nullptr;
    if (CastMemberDialog* dialog = dynamic_cast<CastMemberDialog*>(member)) {
        if (dialog == _mouseDownDialog)
            _mouseDownDialog = nullptr;
        if (dialog == _dialog)
            _dialog = nullptr;
        if (dialog == _topDialog)
            _topDialog = nullptr;
    }
    AddRemovedArea(member);
    QueueRemoved(member);
}

void Cast::RemoveAll()
{
    for (CastMember* member : _members) {
        AddRemovedArea(member);
        QueueRemoved(member);
    }
    _members.clear();
    _fpsText = nullptr;
    _dragObj = nullptr;
    _trackObj = nullptr;
    _mouseOverObj = nullptr;
    _hoverObj = nullptr;
    _mouseDownDialog = nullptr;
    _dialog = nullptr;
    _topDialog = nullptr;
}

void Cast::SafeDelete(CastMember* member)
{
    if (!member)
        return;
    if (Contains(member)) {
        member->DeleteOnRemovedFromCast(true);
        member->SetCast(nullptr);
        return;
    }
    if (RemovedMembersContains(member) || RemovedMembersOnNextCycleContains(member)) {
        // Already queued: it is released (and deleted when marked) there. A
        // member queued by SetCast(nullptr) alone is marked now, so that the
        // owner's request to delete it is kept.
        member->DeleteOnRemovedFromCast(true);
        return;
    }
    delete member;
}

void Cast::SafeDelete(Cast* cast, CastMember* member)
{
    if (cast)
        cast->SafeDelete(member);
    else
        delete member;
}

void Cast::DestroyCastMembers()
{
    _receivers.clear();
    _restricted.clear();
    _dragObj = nullptr;
    _trackObj = nullptr;
    _mouseOverObj = nullptr;
    _hoverObj = nullptr;
    _padOverObj = nullptr;
    while (!_members.empty()) {
        CastMember* member = _members.front();
        _members.erase(_members.begin());
        delete member;
    }
    ClearDirtyRects(true);
    _dialog = nullptr;
    _topDialog = nullptr;
    _mouseDownDialog = nullptr;
    _fpsText = nullptr;
}

void Cast::EndAnimationCycle()
{
    ScreenTransition* transition = _manager ? _manager->GetScreenTransition() : nullptr;
    if (transition && !_manager->ScreenTransitionPending())
        transition->EndAnimationCycle();
    _releasing = true;
    while (!_removed.empty()) {
        CastMember* member = _removed.back();
        _removed.pop_back();
        try {
            member->RemovedFromCast();
        } catch (const std::exception&) {
            if (GetDebugFlag()) {
                DebugVar2(0, u"WARNING: Exception in RemovedFromCast trying to use an object already deleted - 0x%llx",
                          Address(member));
                Debug::DebugFlush();
            }
        }
    }
    _releasing = false;
    _removed.insert(_removed.end(), _removedNextCycle.begin(), _removedNextCycle.end());
    _removedNextCycle.clear();
}

// ---------------------------------------------------------------------------
// background

void Cast::RepaintAll()
{
    if (_manager)
        _manager->RepaintAll(true);
}

void Cast::ReleaseBackground()
{
    if (_ownsBackground)
        delete _background;
    _background = nullptr;
    _ownsBackground = false;
}

void Cast::SetBackground(Image* image)
{
    if (_background)
        RepaintAll();
    if (image != _background)
        ReleaseBackground();
    _background = image;
    _ownsBackground = false;
    if (_background)
        RepaintAll();
}

void Cast::SetBackground(const wstring16& name)
{
    if (_background) {
        RepaintAll();
        ReleaseBackground();
    }
    _backgroundName = name;
    _background = Resources::NewImage(name);
    _ownsBackground = _background != nullptr;
    if (_background)
        RepaintAll();
}

void Cast::DeleteBackground()
{
    _backgroundName.clear();
    if (!_background)
        return;
    RepaintAll();
    ReleaseBackground();
}

void Cast::SetBackgroundOffset(int offset, const Color& fill)
{
    _backgroundOffset = offset;
    _backgroundFill = fill;
}

bool Cast::CopiesAsRawPixels(Canvas* picture, Canvas* canvas) const
{
    // An opaque background in the screen's own layout, drawn whole at the
    // origin, blends to exactly its own pixels: the raw row copy paints the
    // same picture without the SDL blitter's per-call cost.
    SDL_Surface* from = picture->GetSurface();
    SDL_Surface* to = canvas->GetSurface();
    if (!from || !to || _backgroundOffset != 0)
        return false;
    const Rectangle* shown = _background->GetSrcRect();
    if (shown->x != 0 || shown->y != 0 || (from->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) != 0)
        return false;
    const SDL_PixelFormat* a = from->format;
    const SDL_PixelFormat* b = to->format;
    return a->BytesPerPixel == 4 && b->BytesPerPixel == 4 && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && a->Amask == 0 && b->Amask == 0;
}

void Cast::PaintBackground(Canvas* canvas, Rectangle* r, bool raw)
{
    if (!canvas || !r || !_background)
        return;
    const Rectangle saved = canvas->GetClipRect();
    canvas->SetClipRect(*r);
    if (_backgroundOffset > 0)
        canvas->FillRect(*r, _backgroundFill);
    Canvas* picture = _background->GetCanvas();
    Rectangle dst(*r);
    Rectangle src(*r);
    const bool copied = picture && (raw || CopiesAsRawPixels(picture, canvas)) && canvas->RawBlit(dst, *picture, src);
    if (!copied)
        _background->Blit(canvas, 0, _backgroundOffset);
    canvas->SetClipRect(saved);
}

// ---------------------------------------------------------------------------
// dirty rectangles

bool Cast::OffscreenEnabled() const
{
    return _manager && _manager->OffscreenDirtyRectsEnabled();
}

bool Cast::AddDirtyRect(Rectangle* r, bool force)
{
    if (!r)
        return false;
    if (!force && !OffscreenEnabled() && !r->OnScreen())
        return false;
    r->SetFrameCount(Rectangle::kFreshFrameCount);
    _dirtyRects.push_back(r);
    return true;
}

bool Cast::AddDirtyRect(short x, short y, short w, short h, bool force)
{
    Rectangle* r = new Rectangle(x, y, w, h);
    if (AddDirtyRect(r, force))
        return true;
    delete r;
    return false;
}

void Cast::ClearDirtyRects(bool all)
{
    while (!_dirtyRects.empty()) {
        Rectangle* r = _dirtyRects.front();
        _dirtyRects.erase(_dirtyRects.begin());
        r->SetFrameCount(all ? 0 : short(r->FrameCount() - 1));
        if (r->FrameCount() > 0)
            _heldRects.push_back(r);
        else
            delete r;
    }
    if (all) {
        // Nothing waits for a later frame either.
        for (Rectangle* r : _heldRects)
            delete r;
        _heldRects.clear();
        return;
    }
    _dirtyRects.swap(_heldRects);
}

int Cast::MarkMoreDirty(const std::vector<Rectangle*>& rects)
{
    // Each member's area is taken once and tested against every rectangle.
    int marked = 0;
    if (rects.empty())
        return 0;
    for (CastMember* member : _members) {
        if (!member->IsVisible() || member->IsDirty())
            continue;
        const Rectangle area = member->GetTotalScreenRect();
        for (Rectangle* r : rects) {
            if (r && Rectangle::Intersects(area, *r)) {
                member->MarkDirty();
                ++marked;
                break;
            }
        }
    }
    return marked;
}

int Cast::MarkMoreDirty(Rectangle* r)
{
    if (!r)
        return 0;
    int marked = 0;
    for (CastMember* member : _members) {
        if (member->IsVisible() && !member->IsDirty() &&
            Rectangle::Intersects(member->GetTotalScreenRect(), *r)) {
            member->MarkDirty();
            ++marked;
        }
    }
    return marked;
}

// ---------------------------------------------------------------------------
// painting

bool Cast::ScreenTransitionRunning() const
{
    return _manager && _manager->GetScreenTransition() && !_manager->ScreenTransitionPending();
}

void Cast::Paint(Canvas* canvas, bool all, int fromPriority, int toPriority)
{
    if (!canvas)
        return;
    _specialFadeDrawn = FadeSpecial(canvas);
    bool faded = false;
    std::vector<Rectangle*>& rects = canvas->GetDirtyRects();
    // From the highest number down, so lower numbers end up on top.
    for (auto it = _members.rbegin(); it != _members.rend(); ++it) {
        CastMember* member = *it;
        const int p = member->GetPriority();
        if (_specialFadeDrawn && p >= _fadePriority)
            continue;
        if (!faded && _fadeLayerOn && _fadeCanvas && p < _fadePriority) {
            for (Rectangle* r : rects)
                BlitFadeCanvas(canvas, r);
            faded = true;
        }
        if (p < fromPriority || p > toPriority)
            continue;
        // A member that is not dirty paints nowhere unless all is set; its
        // offers could only tell that it lies off screen.
        if (!all && !member->IsDirty())
            continue;
        // Rectangles that do not touch the member are passed over: there the
        // offer could neither paint nor end early, unless the member lies
        // wholly off screen, where no rectangle touches it anyway.
        const Rectangle area = member->GetTotalScreenRect();
        for (Rectangle* r : rects) {
            if (!all && !area.QuickIntersects(*r))
                continue;
            if (member->UpdateIfNeeded(canvas, r, all))
                break;
        }
        member->ResetDirty();
    }
    if (!faded && _fadeLayerOn && _fadeCanvas && !ScreenTransitionRunning()) {
        for (Rectangle* r : rects)
            BlitFadeCanvas(canvas, r);
    }
}

void Cast::BlitFadeCanvas(Canvas* canvas, Rectangle* r)
{
    if (ScreenTransitionRunning()) {
        _manager->GetScreenTransition()->DoIt(canvas, r);
        return;
    }
    const Rectangle saved = canvas->GetClipRect();
    canvas->SetClipRect(*r);
    canvas->Blit(*r, _fadeCanvas->GetSurface(), *r);
    canvas->SetClipRect(saved);
}

bool Cast::FadeSpecial(Canvas* canvas)
{
    if (!_manager || !_fadeLayerOn || !_fadeCanvas || ScreenTransitionRunning())
        return false;
    if (!Framework::_theApp || Framework::_theApp->GetHighDetail())
        return false;
    const int from = _manager->GetFadeStartAlpha();
    const int to = _manager->GetFadeTargetAlpha();
    if (!((from == 255 && to == 0) || (from == 0 && to == 255)))
        return false;
    const int block = std::clamp(256 - _alpha, 10, 200);
    const int width = _fadeCanvas->GetW();
    const int height = _fadeCanvas->GetH();
    const int cw = canvas->GetW();
    const int ch = canvas->GetH();
    const Rectangle saved = canvas->GetClipRect();
    for (int x = 0; x < width; x += block) {
        for (int y = 0; y < height; y += block) {
            const int x2 = std::min(x + block, width - 1);
            const int y2 = std::min(y + block, height - 1);
            // The pixels are read from the picture being faded; corners past
            // its edge are left out of the average.
            if (x2 >= cw || y2 >= ch)
                continue;
            const Color c[4] = {canvas->GetPixel(x, y), canvas->GetPixel(x2, y), canvas->GetPixel(x, y2),
                                canvas->GetPixel(x2, y2)};
            const int sr = (c[0].GetR() + c[1].GetR() + c[2].GetR() + c[3].GetR()) >> 2;
            const int sg = (c[0].GetG() + c[1].GetG() + c[2].GetG() + c[3].GetG()) >> 2;
            const int sb = (c[0].GetB() + c[1].GetB() + c[2].GetB() + c[3].GetB()) >> 2;
            const int sa = (c[0].GetA() + c[1].GetA() + c[2].GetA() + c[3].GetA()) >> 2;
            const int k = 200 - block;
            const Color square(Color::uchar(k * sr / 200), Color::uchar(k * sg / 200), Color::uchar(k * sb / 200),
                               Color::uchar(k * sa / 200));
            const Rectangle area{short(x), short(y), short(block), short(block)};
            canvas->SetClipRect(area);
            canvas->FillRect(area, square);
        }
    }
    canvas->SetClipRect(saved);
    return true;
}

void Cast::AddCursorDirty()
{
    if (_specialFadeDrawn || !_cursor || !_cursor->IsVisible())
        return;
    const Rectangle& s = _cursor->GetScaledRect();
    if (s.w <= 0 || s.h <= 0 || !s.OnScreen())
        return;
    Rectangle* copy = new Rectangle(s);
    if (!_manager || !_manager->AddDirtyRect(copy, false))
        delete copy;
}

void Cast::PaintCursor(Canvas* canvas, bool /*backBuffered*/)
{
    if (_specialFadeDrawn || !_cursor || !_cursor->IsVisible() || !canvas)
        return;
    const Rectangle saved = canvas->GetClipRect();
    canvas->SetClipRect(nullptr);
    _cursor->Paint(canvas, nullptr);
    AddCursorDirty();
    canvas->SetClipRect(saved);
}

// ---------------------------------------------------------------------------
// fade layer

void Cast::SetFadePriority(int priority)
{
    _fadePriority = priority;
    if (_fadeLayerOn)
        RepaintAll();
}

void Cast::SetFadeColor(Color color)
{
    if (_fadeCanvas)
        _fadeCanvas->Clear(color);
    if (_fadeLayerOn)
        RepaintAll();
}

void Cast::AdjustAlpha(int alpha)
{
    alpha = std::min(alpha, 255);
    _alpha = alpha;
    if (!_fadeCanvas)
        return;
    if (alpha == 255) {
        if (_fadeLayerOn) {
            _fadeLayerOn = false;
            RepaintAll();
        }
        return;
    }
    if (!ScreenTransitionRunning() && Framework::_theApp && Framework::_theApp->GetHighDetail() &&
        _fadeCanvas->GetSurface()) {
        const Uint32 flags = SDL_SRCALPHA | (_fadeCanvas->HasRLE() ? SDL_RLEACCEL : 0u);
        SDL_SetAlpha(_fadeCanvas->GetSurface(), flags, Uint8(255 - std::max(alpha, 0)));
    }
    if (!_fadeLayerOn) {
        _fadeLayerOn = true;
        RepaintAll();
    }
}

void Cast::HideVisible(int ms)
{
    for (CastMember* member : std::vector<CastMember*>(_members)) {
        if (!member->IsVisible() || member->HiddenByCast())
            continue;
        const int alpha = member->GetAlpha();
        if (ms > 0)
            member->FadeIn(0, unsigned(ms), nullptr);
        else
            member->Hide();
        member->SetHiddenByCast(true, alpha);
    }
}

void Cast::RestoreHidden(int ms)
{
    for (CastMember* member : std::vector<CastMember*>(_members)) {
        if (member->IsVisible() || !member->HiddenByCast())
            continue;
        if (ms > 0) {
            member->SetAlpha(0);
            member->Show();
            member->FadeIn(member->AlphaBeforeCastHide(), unsigned(ms), nullptr);
        } else {
            member->Show();
        }
        member->SetHiddenByCast(false, member->AlphaBeforeCastHide());
    }
}

// ---------------------------------------------------------------------------
// animation

int Cast::Animate(unsigned now, bool paused, int averageFps)
{
    _lastAnimateTime = now;
    // Walk a copy, highest number first: members may leave or join the cast
    // while they are animated, and one that left is skipped. The copy's
    // buffer is kept from frame to frame; a nested call makes its own.
    std::vector<CastMember*> nested;
    std::vector<CastMember*>& walk = _animating ? nested : _animateWalk;
    walk.assign(_members.rbegin(), _members.rend());
    const bool outer = !_animating;
    _animating = true;
    for (CastMember* member : walk) {
        if (member->GetCast() != this)
            continue;
        if (paused && member->Pauseable())
            continue;
        try {
            member->Animate(now);
        } catch (const std::exception&) {
            if (GetDebugFlag()) {
                DebugVar2(-1, u"WARNING: In Cast Animate, uninitialized cast member caused an exception.  %llu",
                          Address(member));
                Debug::DebugFlush();
            }
        }
    }
    if (outer)
        _animating = false;
    int result = 0;
    const unsigned ticks = TickSource::Now();
    if (_fpsWindowStart == 0)
        _fpsWindowStart = ticks;
    ++_framesInWindow;
    if (ticks > _fpsWindowStart + 500) {
        _fpsWindowStart = ticks;
        _fps = 2 * _framesInWindow;
        _framesInWindow = 0;
        result = _fps;
    }
    if (_showFps && result > 0 && _fpsText && _fpsText->IsVisible())
        _fpsText->SetText(TextFormat::Format(u"FPS: %d, Ave: %d", result, averageFps));
    if (!_specialFadeDrawn && _cursor) {
        _cursor->MarkDirty();
        _cursor->Animate(now);
    }
    return result;
}

void Cast::ShowFPS(bool show, Font* font)
{
    if (!font)
        return;
    _showFps = show;
    if (show) {
        if (!_fpsText) {
            const Color grey(192, 192, 192, 255);
            _fpsText = new CastMemberText(this, u"FPS: ", font, grey, grey, Color(0, 0, 0, 255), 250, 20, 10, 0);
            _fpsText->SetName(u"fps");
        }
        _fpsText->Show();
    } else if (_fpsText) {
        _fpsText->Hide();
    }
}

void Cast::OnPause()
{
    for (CastMember* member : std::vector<CastMember*>(_members)) {
        if (member->Pauseable() && member->HideOnPause() && member->IsVisible()) {
            member->SetHiddenByPause(true);
            member->Hide();
        }
        member->OnPause();
    }
}

void Cast::OnResume()
{
    for (CastMember* member : std::vector<CastMember*>(_members)) {
        if (member->HiddenByPause()) {
            member->SetHiddenByPause(false);
            member->Show();
        }
        member->OnResume();
    }
}

void Cast::AdjustPauseTimes(unsigned ms)
{
    for (CastMember* member : std::vector<CastMember*>(_members))
        member->AdjustPauseTimes(ms);
}

bool Cast::IsMoving() const
{
    return std::any_of(_members.begin(), _members.end(), [](CastMember* m) { return m->IsMoving(); });
}

void Cast::BroadcastToMembers(CastMember* sender, const wstring16& message, char* data)
{
    for (CastMember* member : std::vector<CastMember*>(_members)) {
        if (member)
            member->OnBroadcast(sender, message, data);
    }
}

void Cast::Dump()
{
    DebugVar2(0, u"START Cast::Dump, Cast Name: %ls, Cast Size: %d", GetName().c_str(), Size());
    for (CastMember* member : _members)
        DebugVar2(0, u"CastMember Name: %ls, visible: %d", member->GetName().c_str(), int(member->IsVisible()));
    DebugVar2(0, u"END Cast::Dump");
    Debug::DebugFlush();
}

// ---------------------------------------------------------------------------
// input dispatch

bool Cast::HasInputFocus() const
{
    return !Framework::_theApp || Framework::_theApp->HasInputFocus();
}

bool Cast::TakesInput(CastMember* member) const
{
    return (member->IsVisible() || member->AllowInputWhileHidden()) && member->AllowInput();
}

void Cast::ClearMouseHandledFlags()
{
    _mouseDownHandled = false;
    _mouseUpHandled = false;
}

void Cast::ClearJoystickHandledFlags()
{
    _padDownHandled = false;
    _padUpHandled = false;
}

void Cast::Start()
{
    _mouseOverObj = nullptr;
    _padOverObj = nullptr;
    _fpsWindowStart = 0;
    _framesInWindow = 0;
    _showFps = false;
}

void Cast::Stop()
{
    if (!_hoverObj)
        return;
    _hoverObj->OnMouseHoverEnded();
    _hoverObj = nullptr;
    if (_inputCatcher)
        _inputCatcher->MouseHoverEnded(0, 0, true);
}

void Cast::DispatchPressToDialog(CastMemberDialog* dialog, int x, int y, int button)
{
    if (dialog->Contains(x, y) && dialog->OnPixel(x, y)) {
        _mouseDownDialog = dialog;
        dialog->MouseDown(x, y, button);
    } else {
        dialog->MouseDownOutsideOfDialog();
    }
}

void Cast::MouseDown(int x, int y, int button)
{
    _mouseDownHandled = true;
    if (_dragObj || _trackObj)
        return;
    // Presses within 350 ms after a dialog appeared are swallowed.
    if (_lastDialogAttachTime != 0 && TickSource::Now() < _lastDialogAttachTime + 350)
        return;
    _mouseDownDialog = nullptr;
    if (_topDialog) {
        DispatchPressToDialog(_topDialog, x, y, button);
        return;
    }
    if (_dialog && !_dialog->IsModeless()) {
        DispatchPressToDialog(_dialog, x, y, button);
        return;
    }
    // A member's MouseDown may change the list (priority on drag), so walk a copy.
    for (CastMember* member : std::vector<CastMember*>(_members)) {
        if (_inputPriorityLimit != -1 && member->GetPriority() > _inputPriorityLimit) {
            if (_inputCatcher)
                _inputCatcher->MouseDown(x, y, button, true);
            return;
        }
        if (TakesInput(member) && member->Contains(x, y) && member->MouseDown(x, y, button)) {
            if (_inputCatcher)
                _inputCatcher->MouseDown(x, y, button, true);
            return;
        }
    }
    _mouseDownHandled = false;
    if (_inputCatcher)
        _inputCatcher->MouseDown(x, y, button, false);
}

void Cast::MouseUp(int x, int y, int button)
{
    _mouseUpHandled = true;
    CastMember* target = _dragObj ? _dragObj : _trackObj;
    if (!target && _topDialog && _topDialog == _mouseDownDialog)
        target = _topDialog;
    if (!target && _dialog && _dialog == _mouseDownDialog)
        target = _dialog;
    // The drag member stays set during its release: the receiver search
    // on a drop asks for it.
    if (target) {
        target->MouseUp(x, y, button);
        if (_inputCatcher)
            _inputCatcher->MouseUp(x, y, button, true);
    } else {
        _mouseUpHandled = false;
        if (_inputCatcher)
            _inputCatcher->MouseUp(x, y, button, false);
    }
    _dragObj = nullptr;
    _trackObj = nullptr;
    _mouseDownDialog = nullptr;
}

void Cast::MouseDrag(int x, int y)
{
    _mouseDragHandled = true;
    CastMember* target = _dragObj ? _dragObj : _trackObj;
    if (!target)
        target = _topDialog ? _topDialog : _dialog;
    if (target) {
        target->MouseDrag(x, y);
        if (_inputCatcher)
            _inputCatcher->MouseDrag(x, y, true);
    } else {
        _mouseDragHandled = false;
        if (_inputCatcher)
            _inputCatcher->MouseDrag(x, y, false);
    }
}

void Cast::MouseMove(int x, int y)
{
    _mouseMoveHandled = true;
    if (!HasInputFocus())
        return;
    CastMemberDialog* modal = _topDialog ? _topDialog : ((_dialog && !_dialog->IsModeless()) ? _dialog : nullptr);
    if (modal) {
        modal->MouseMove(x, y, modal->Contains(x, y));
        if (_inputCatcher)
            _inputCatcher->MouseMove(x, y, true);
        _mouseOverObj = nullptr;
        return;
    }
    for (CastMember* member : std::vector<CastMember*>(_members)) {
        if (_inputPriorityLimit != -1 && member->GetPriority() > _inputPriorityLimit) {
            if (_inputCatcher)
                _inputCatcher->MouseMove(x, y, true);
            return;
        }
        if (member->GetClassMemberType() == 5 || !member->AllowMouseMoves())
            continue;
        if (!(member->IsVisible() || member->AllowInputWhileHidden()))
            continue;
        if (!member->Contains(x, y) || !member->OnPixel(x, y))
            continue;
        if (member != _mouseOverObj && member->MouseMove(x, y, true)) {
            if (InCast(_mouseOverObj))
                _mouseOverObj->MouseMove(x, y, false);
            _mouseOverObj = member;
        }
        if (_inputCatcher)
            _inputCatcher->MouseMove(x, y, true);
        return;
    }
    if (InCast(_mouseOverObj))
        _mouseOverObj->MouseMove(x, y, false);
    _mouseMoveHandled = false;
    if (_inputCatcher)
        _inputCatcher->MouseMove(x, y, false);
    _mouseOverObj = nullptr;
}

void Cast::MouseHover(int x, int y)
{
    if (!HasInputFocus())
        return;
    Stop();
    for (CastMember* member : _members) {
        if ((member->IsVisible() || member->AllowInputWhileHidden()) && member->Contains(x, y)) {
            _hoverObj = member;
            member->OnMouseHover(x, y);
            if (_inputCatcher)
                _inputCatcher->MouseHover(x, y, true);
            return;
        }
    }
    if (_inputCatcher)
        _inputCatcher->MouseHover(x, y, false);
}

bool Cast::MouseHoverEnded(int x, int y, bool isMove)
{
    if (_hoverObj && isMove) {
        auto it = std::find_if(_members.begin(), _members.end(), [x, y](CastMember* m) { return m->Contains(x, y); });
        if (it != _members.end() && *it == _hoverObj)
            return true;
    }
    if (_hoverObj) {
        _hoverObj->OnMouseHoverEnded();
        _hoverObj = nullptr;
    }
    if (_inputCatcher)
        _inputCatcher->MouseHoverEnded(0, 0, true);
    return false;
}

void Cast::MouseWheel(int x, int y, int button)
{
    if (!HasInputFocus() || !_inputCatcher)
        return;
    if (button == 4)
        _inputCatcher->MouseWheelUp(x, y, false);
    else if (button == 5)
        _inputCatcher->MouseWheelDown(x, y, false);
}

void Cast::DispatchPadButton(int x, int y, int button, bool down)
{
    bool& handled = down ? _padDownHandled : _padUpHandled;
    handled = true;
    auto memberCall = down ? &CastMember::JoystickButtonDown : &CastMember::JoystickButtonUp;
    auto catcherCall = down ? &InputCatcher::JoystickButtonDown : &InputCatcher::JoystickButtonUp;
    bool taken = false;
    for (CastMember* member : std::vector<CastMember*>(_members)) {
        if (TakesInput(member) && member->Contains(x, y) && (member->*memberCall)(x, y, button)) {
            taken = true;
            break;
        }
    }
    handled = taken;
    if (_inputCatcher)
        (_inputCatcher->*catcherCall)(x, y, button, taken);
}

void Cast::JoystickButtonDown(int x, int y, int button)
{
    DispatchPadButton(x, y, button, true);
}

void Cast::JoystickButtonUp(int x, int y, int button)
{
    DispatchPadButton(x, y, button, false);
}

void Cast::JoystickTriggerMove(int x, int /*y*/, int /*value*/, int button)
{
    _padTriggerHandled = true;
    for (CastMember* member : std::vector<CastMember*>(_members)) {
        if (TakesInput(member) && member->JoystickTriggerMove(x, button)) {
            if (_inputCatcher)
                _inputCatcher->JoystickTriggerMove(x, button, true);
            return;
        }
    }
    _padTriggerHandled = false;
    if (_inputCatcher)
        _inputCatcher->JoystickTriggerMove(x, button, false);
}

void Cast::JoystickMove(int x, int y, int px, int py, int joyData, int button)
{
    _padMoveHandled = true;
    if (!HasInputFocus())
        return;
    for (CastMember* member : std::vector<CastMember*>(_members)) {
        if (member->GetClassMemberType() == 5 || !(member->IsVisible() || member->AllowInputWhileHidden()))
            continue;
        if (!member->Contains(x, y) || !member->OnPixel(x, y))
            continue;
        if (member != _padOverObj && member->JoystickMove(px, py, joyData, button, true)) {
            if (InCast(_padOverObj))
                _padOverObj->JoystickMove(px, py, joyData, button, false);
            _padOverObj = member;
        }
        if (_inputCatcher)
            _inputCatcher->JoystickMove(px, py, joyData, button, true);
        return;
    }
    if (InCast(_padOverObj))
        _padOverObj->JoystickMove(px, py, joyData, button, false);
    _padMoveHandled = false;
    if (_inputCatcher)
        _inputCatcher->JoystickMove(px, py, joyData, button, false);
    _padOverObj = nullptr;
}

bool Cast::KeyDown(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric)
{
    for (CastMember* member : std::vector<CastMember*>(_members)) {
        if (TakesInput(member) && member->AllowKeystrokes() && member->KeyDown(key, mod, unicode, alphanumeric))
            return true;
    }
    return _inputCatcher ? _inputCatcher->KeyDown(key, mod, unicode, alphanumeric) : false;
}

bool Cast::KeyUp(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric)
{
    for (CastMember* member : std::vector<CastMember*>(_members)) {
        if (TakesInput(member) && member->AllowKeystrokes() && member->KeyUp(key, mod, unicode, alphanumeric))
            return true;
    }
    return _inputCatcher ? _inputCatcher->KeyUp(key, mod, unicode, alphanumeric) : false;
}

void Cast::CancelDragging()
{
    if (_dragObj)
        _dragObj->CancelDragging();
}

void Cast::CancelTracking()
{
    if (_trackObj)
        _trackObj->CancelTracking();
}

// ---------------------------------------------------------------------------
// receivers

void Cast::AddReceiver(Receiver* receiver)
{
    if (receiver && !ReceiversContains(receiver))
        _receivers.push_back(receiver);
}

void Cast::RemoveReceiver(Receiver* receiver)
{
    EraseFirst(_receivers, receiver);
}

bool Cast::ReceiversContains(Receiver* receiver) const
{
    return ListContains(_receivers, receiver);
}

void Cast::SetRestrictionOn(Receiver* receiver)
{
    if (receiver && !RestrictedContains(receiver))
        _restricted.push_back(receiver);
}

void Cast::LiftRestrictionOn(Receiver* receiver)
{
    EraseFirst(_restricted, receiver);
}

bool Cast::RestrictedContains(Receiver* receiver) const
{
    return ListContains(_restricted, receiver);
}

Receiver* Cast::FindReceiver(CastMember* member, const int* xs, const int* ys, int count, bool& refused)
{
    // A receiver's answers may change the list (it may remove itself), so walk a copy.
    for (Receiver* receiver : std::vector<Receiver*>(_receivers)) {
        if (RestrictedContains(receiver))
            continue;
        bool inside = false;
        for (int i = 0; i < count && !inside; ++i)
            inside = receiver->ReceiverContains(xs[i], ys[i]);
        if (!inside)
            continue;
        if (receiver->ReceiverAccepts(member, true))
            return receiver;
        refused = true;
    }
    return nullptr;
}

Receiver* Cast::DetermineReceiverOnDrag(CastMember* member)
{
    bool refused = false;
    if (_dragObj && member) {
        const int x = member->GetX();
        const int y = member->GetY();
        const int cx[] = {x + member->GetW() / 2};
        const int cy[] = {y + member->GetH() / 2};
        if (Receiver* found = FindReceiver(member, cx, cy, 1, refused))
            return found;
        const int qx = member->GetW() / 4;
        const int qy = member->GetH() / 4;
        const int xs[] = {x + qx, x + qx, x + 3 * qx, x + 3 * qx};
        const int ys[] = {y + qy, y + 3 * qy, y + qy, y + 3 * qy};
        if (Receiver* found = FindReceiver(member, xs, ys, 4, refused))
            return found;
    }
    if (_inputCatcher)
        _inputCatcher->NoReceiverAccepts(member, true, refused);
    return nullptr;
}

Receiver* Cast::DetermineReceiverOnClick(CastMember* member)
{
    for (Receiver* receiver : std::vector<Receiver*>(_receivers)) {
        if (!RestrictedContains(receiver) && receiver->ReceiverAccepts(member, false))
            return receiver;
    }
    if (_inputCatcher)
        _inputCatcher->NoReceiverAccepts(member, false, true);
    return nullptr;
}

// ---------------------------------------------------------------------------
// dialogs

CastMemberDialog* Cast::GetDialog() const
{
    return _topDialog ? _topDialog : _dialog;
}

bool Cast::IsModalDialogUp() const
{
    CastMemberDialog* dialog = GetDialog();
    return dialog && !dialog->IsModeless();
}

bool Cast::ModalDialogUp() const
{
    return _topDialog || (_dialog && !_dialog->IsModeless());
}

void Cast::ForgetDetachedDialog(CastMemberDialog* dialog)
{
    CastMember* member = dialog;
    if (_dragObj == member)
        _dragObj = nullptr;
    if (_trackObj == member)
        _trackObj = nullptr;
    if (_mouseOverObj == member)
        _mouseOverObj = nullptr;
    if (_hoverObj == member)
        _hoverObj = nullptr;
    if (_mouseDownDialog == dialog)
        _mouseDownDialog = nullptr;
}

bool Cast::AttachDialog(CastMemberDialog* dialog, bool keepInput, bool asTop)
{
    _lastDialogAttachTime = 0;
    if (dialog) {
        if (_topDialog || (asTop && !_dialog) || (!asTop && _dialog && !_dialog->IsModeless()))
            return false;
    } else if (!_topDialog && !_dialog) {
        return false;
    }
    if (asTop)
        keepInput = false;
    if (!dialog) {
        const bool wasTop = _topDialog != nullptr;
        CastMemberDialog* leaving = wasTop ? _topDialog : _dialog;
        if (wasTop)
            _topDialog = nullptr;
        else
            _dialog = nullptr;
        ForgetDetachedDialog(leaving);
        leaving->Detach();
        if (_dialogAttachListener)
            _dialogAttachListener->DialogDetached(leaving, leaving->GetID(), wasTop);
        if (!wasTop)
            return false;
        // The dialog underneath is announced again as if it had just attached.
        dialog = _dialog;
        asTop = false;
        if (!dialog)
            return false;
    }
    if (asTop) {
        _topDialog = dialog;
        if (_dialogAttachListener)
            _dialogAttachListener->DialogAttached(dialog, dialog->GetID(), true);
        if (_dialog)
            _dialog->SetMembersDirty();
    } else {
        _dialog = dialog;
        if (_dialogAttachListener)
            _dialogAttachListener->DialogAttached(dialog, dialog->GetID(), false);
    }
    dialog->SetMembersDirty();
    if (!keepInput) {
        CastMember* pressed = _dragObj ? _dragObj : _trackObj;
        if (pressed)
            pressed->MouseUp(CastMember::kCancelX, CastMember::kCancelX, 1);
        if (InCast(_mouseOverObj))
            _mouseOverObj->MouseMove(CastMember::kCancelX, CastMember::kCancelX, false);
        _mouseOverObj = nullptr;
    }
    _lastDialogAttachTime = TickSource::Now();
    return true;
}

bool Cast::ForceDialogsDispose(bool detach)
{
    std::vector<CastMemberDialog*> dialogs;
    for (CastMember* member : _members) {
        if (member->IsADialog())
            if (CastMemberDialog* dialog = dynamic_cast<CastMemberDialog*>(member))
                dialogs.push_back(dialog);
    }
    for (CastMemberDialog* dialog : dialogs) {
        if (detach)
            dialog->DetachDialog();
        dialog->Detach();
    }
    _dialog = nullptr;
    _topDialog = nullptr;
    return !dialogs.empty();
}
