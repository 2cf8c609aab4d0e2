#include "stage/Cast.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "stage/StageHost.h"
#include "stage/Resources.h"
#include "core/SDL_VideoWrapper.h"
#include "core/NextChange.h"
#include "core/TextFormat.h"
#include "core/TickSource.h"
#include "stage/AnimationManager.h"
#include "stage/Canvas.h"
#include "stage/FadeCanvas.h"
#include "stage/CastMember.h"
#include "stage/CastMemberImage.h"
#include "stage/CastMemberText.h"
#include "stage/InputCatcher.h"
#include "stage/DialogMember.h"
#include "stage/DialogAttachListener.h"
#include "core/Receiver.h"
#include "stage/Image.h"
#include "stage/ScreenTransition.h"
#include "platform/FlashPlayerControl.h"
#include "stage/FlashRenderer.h"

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

}  // namespace

Cast::Cast(AnimationManager* manager, FadeCanvas* fadeCanvas) : _manager(manager), _fadeCanvas(fadeCanvas)
{
    SetName(u"Cast");
    if (manager)
        _alpha = manager->GetMasterAlpha();
}

Cast::~Cast()
{
    if (_zoomedBackground) {
        SDL_VideoWrapper::SDL_FreeSurface(_zoomedBackground);
        _zoomedBackground = nullptr;
    }
    // Members removed while the release runs wait for a later cycle; the
    // cast runs the cycles until none waits, so each is released once.
    for (int pass = 0; pass < 100 && (!_removed.empty() || !_removedNextCycle.empty()); ++pass)
        EndAnimationCycle();
    _fadeCanvas = nullptr;
    DestroyCastMembers();
    // A member deleted there may have handed others to SafeDelete (a dialog
    // its tooltips): they are released too.
    for (int pass = 0; pass < 100 && (!_removed.empty() || !_removedNextCycle.empty()); ++pass)
        EndAnimationCycle();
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
    // A member that comes back before its release is no longer released:
    // the release could delete it while it is in the cast again.
    _removed.erase(std::remove(_removed.begin(), _removed.end(), member), _removed.end());
    _removedNextCycle.erase(std::remove(_removedNextCycle.begin(), _removedNextCycle.end(), member),
                            _removedNextCycle.end());
    Join(member);
    member->Repaint();
}

void Cast::Join(CastMember* member)
{
    // A newcomer is animated at least once; one at rest here already (added
    // twice) is woken rather than listed twice.
    member->SetDirtyRectCollectedFrame(0);
    member->Wake();
    if (std::find(_running.begin(), _running.end(), member) == _running.end())
        _running.push_back(member);
    _runningUnordered = true;
}

void Cast::Leave(CastMember* member)
{
    // Woken first, so that it leaves with the clock it would have had.
    member->Wake();
    _running.erase(std::remove(_running.begin(), _running.end(), member), _running.end());
}

void Cast::SetCursor(CastMember* cursor)
{
    StageHost* host = StageHost::Get();
    if (host && host->BrumeHostOverridesCursor())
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
    Leave(member);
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
    if (DialogMember* dialog = dynamic_cast<DialogMember*>(member)) {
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
        member->Wake();
        AddRemovedArea(member);
        QueueRemoved(member);
    }
    _members.clear();
    _running.clear();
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
    _running.clear();
    while (!_members.empty()) {
        CastMember* member = _members.front();
        _members.erase(_members.begin());
        delete member;
    }
    _running.clear();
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

void Cast::SetBackground(Image* image, bool repaint)
{
    if (_background && repaint)
        RepaintAll();
    if (image != _background)
        ReleaseBackground();
    _background = image;
    _ownsBackground = false;
    if (_background && repaint)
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
    if (!canvas || !r)
        return;
    if (_zoomedBackground) {
        const Rectangle saved = canvas->GetClipRect();
        canvas->SetClipRect(*r);
        SDL_Rect src = {Sint16(_zoomSourceX), Sint16(_zoomSourceY), Uint16(_zoomedBackground->w),
                        Uint16(_zoomedBackground->h)};
        SDL_Rect dst = {0, 0, Uint16(canvas->GetW()), Uint16(canvas->GetH())};
        if (canvas->GetSurface())
            SDL_VideoWrapper::SDL_BlitSurfaceWrapper(_zoomedBackground, &src, canvas->GetSurface(), &dst);
        canvas->SetClipRect(saved);
        return;
    }
    if (!_background)
        return;
    const Rectangle saved = canvas->GetClipRect();
    canvas->SetClipRect(*r);
    if (_backgroundOffset > 0)
        canvas->FillRect(*r, _backgroundFill);
    Canvas* picture = _background->GetCanvas();
    Rectangle dst(*r);
    Rectangle src(*r);
    // The frame shows the area once the members are painted over it: the
    // background alone never reaches the screen (a half-painted frame, and
    // a round trip to the display for every area).
    const bool copied =
        picture && (raw || CopiesAsRawPixels(picture, canvas)) && canvas->RawCopyUnshown(dst, *picture, src);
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
    // Each member's area is taken once and tested against every rectangle;
    // the rectangles are read once into a compact list, as every member
    // runs through all of them.
    int marked = 0;
    if (rects.empty())
        return 0;
    _markBoxes.clear();
    for (Rectangle* r : rects) {
        if (r)
            _markBoxes.emplace_back(PaintPlan::Box::Of(*r), r);
    }
    for (CastMember* member : _members) {
        if (!member->IsVisible() || member->IsDirty())
            continue;
        const Rectangle area = member->GetTotalScreenRect();
        const PaintPlan::Box a = PaintPlan::Box::Of(area);
        for (const auto& [b, r] : _markBoxes) {
            // Most rectangles lie far away: the cheap test (overlap or
            // touch) sorts them out before the exact one.
            const bool near = (a.x0 <= b.x1) & (b.x0 <= a.x1) & (a.y0 <= b.y1) & (b.y0 <= a.y1);
            if (near && Rectangle::Intersects(area, *r)) {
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

void Cast::PaintScene(Canvas* canvas, bool all, bool rawBackground, const std::vector<Rectangle*>* changed)
{
    if (!canvas)
        return;
    std::vector<Rectangle*>& rects = canvas->GetDirtyRects();
    // The mosaic fade reads back the whole painted picture and a running
    // screen transition paints whole rectangles: both need every layer
    // painted in full, one after the other.
    if (MosaicFadeWanted() || ScreenTransitionRunning()) {
        ReleaseSceneBehindFade();
        for (Rectangle* r : rects)
            PaintBackground(canvas, r, rawBackground);
        Paint(canvas, all, -2147483647 - 1, 2147483647);
        return;
    }
    _specialFadeDrawn = false;
    if (!KeepsSceneBehindFade() || !PaintOverSceneBehindFade(canvas, all, rawBackground, changed ? *changed : rects)) {
        ReleaseSceneBehindFade();
        PlanVisibleParts(rects, all);
        PaintPlanned(canvas, rawBackground, !FadeLayerOpaque());
    } else if (!_manager->FadingIn() && !_manager->FadingOut()) {
        // The fade ended in this frame: the screen rests at this alpha, and
        // the picture would only take room.
        ReleaseSceneBehindFade();
    }
    for (CastMember* member : _members)
        member->ResetDirty();
}

void Cast::PaintPlanned(Canvas* canvas, bool rawBackground, bool behindFadeShows)
{
    // Back to front: the background where nothing opaque covers it, then
    // each layer over its own pieces.
    if (behindFadeShows) {
        for (const PaintPlan::Box& open : _plan.Open()) {
            Rectangle r = open.ToRectangle();
            PaintBackground(canvas, &r, rawBackground);
        }
    }
    const auto fade = std::find(_planLayers.begin(), _planLayers.end(), nullptr);
    for (size_t layer = _planLayers.size(); layer-- > 0;) {
        CastMember* member = _planLayers[layer];
        if (!behindFadeShows && _planLayers.begin() + std::ptrdiff_t(layer) > fade) {
            // Covered by the layer at full strength: the member draws
            // nothing, but is offered its paint as it would have been, onto
            // a canvas that shows nothing, so that what painting makes ready
            // (pictures unpacked, shadows made) is ready when the layer
            // lets it show; the first frame of a fade in does not do it all.
            if (_plan.PiecesBegin(layer) != _plan.PiecesEnd(layer)) {
                Rectangle nowhere;
                member->Update(CanvasShowingNothing(canvas), &nowhere);
            }
            continue;
        }
        for (const PaintPlan::Box* piece = _plan.PiecesBegin(layer); piece != _plan.PiecesEnd(layer); ++piece) {
            Rectangle r = piece->ToRectangle();
            if (member)
                member->Update(canvas, &r);
            else
                BlitFadeCanvas(canvas, &r);
        }
    }
}

namespace {

const PaintPlan::Box kEverywhere{-32768, -32768, 65536, 65536};

bool CoversCanvas(const std::vector<Rectangle*>& rects, Canvas* canvas)
{
    for (const Rectangle* r : rects) {
        if (r && r->x <= 0 && r->y <= 0 && int(r->x) + int(r->w) >= canvas->GetW() &&
            int(r->y) + int(r->h) >= canvas->GetH())
            return true;
    }
    return false;
}

}  // namespace

void Cast::PlanVisibleParts(const std::vector<Rectangle*>& rects, bool all)
{
    _plan.Reset(rects);
    _planLayers.clear();
    // Front to back (the members are in ascending priority): those in front
    // of the fade layer, the layer, which hides nothing, and the members
    // behind it.
    PlanMembers(false, all);
    if (_fadeLayerOn && _fadeCanvas && !_plan.Covered()) {
        _plan.AddLayer(kEverywhere, PaintPlan::Box());
        _planLayers.push_back(nullptr);
    }
    PlanMembers(true, all);
}

void Cast::PlanMembers(bool behindFade, bool all)
{
    const PaintPlan::Box none;
    for (CastMember* member : _members) {
        if (_plan.Covered())
            return;
        if ((member->GetPriority() >= _fadePriority) != behindFade)
            continue;
        // Whatever touches a dirty rectangle was marked dirty before the
        // paint; the rest has nothing to paint.
        if (!member->IsVisible() || (!all && !member->IsDirty()))
            continue;
        Rectangle opaque;
        const bool hides = member->GetOpaqueArea(opaque);
        _plan.AddLayer(PaintPlan::Box::Of(member->GetTotalScreenRect()), hides ? PaintPlan::Box::Of(opaque) : none);
        _planLayers.push_back(member);
    }
}

bool Cast::FadeLayerOpaque() const
{
    return _fadeLayerOn && _fadeCanvas && _fadeCanvas->GetBlend() >= 255;
}

bool Cast::KeepsSceneBehindFade() const
{
    // Only a running fade changes the alpha from frame to frame; at black
    // nothing behind the layer shows.
    if (!_manager || !_manager->FadeKeepsPicture() || !_fadeLayerOn || !_fadeCanvas || FadeLayerOpaque() ||
        _fullScreenFlash)
        return false;
    return _manager->FadingIn() || _manager->FadingOut() || HoldsSceneBehindFade();
}

bool Cast::SceneBehindFadeFits(Canvas* canvas) const
{
    SDL_Surface* kept = _behindFade ? _behindFade->GetSurface() : nullptr;
    SDL_Surface* to = canvas->GetSurface();
    if (!kept || !to || kept->w != to->w || kept->h != to->h)
        return false;
    const SDL_PixelFormat* a = kept->format;
    const SDL_PixelFormat* b = to->format;
    return a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && a->Amask == b->Amask;
}

bool Cast::BackgroundCovers(Canvas* canvas) const
{
    // An opaque picture at least as big as the canvas, copied raw, writes
    // every pixel it is asked for.
    if (!_background || _zoomedBackground)
        return false;
    Canvas* picture = _background->GetCanvas();
    return picture && picture->GetW() >= canvas->GetW() && picture->GetH() >= canvas->GetH() &&
           CopiesAsRawPixels(picture, canvas);
}

bool Cast::PaintOverSceneBehindFade(Canvas* canvas, bool all, bool rawBackground,
                                    const std::vector<Rectangle*>& changed)
{
    // A picture not kept yet is painted whole, in a frame that paints the
    // whole canvas.
    const bool kept = HoldsSceneBehindFade() && SceneBehindFadeFits(canvas);
    if (!kept && !CoversCanvas(changed, canvas))
        return false;
    _plan.Reset(changed);
    _planLayers.clear();
    PlanMembers(true, all);
    // Where no opaque member lies, the background must write every pixel:
    // what the screen keeps there from the frame before is not in the kept
    // picture.
    if (!_plan.Covered() && !BackgroundCovers(canvas))
        return false;
    if (!kept) {
        ReleaseSceneBehindFade();
        const SDL_PixelFormat* f = canvas->GetSurface()->format;
        SDL_Surface* s = SDL_VideoWrapper::SDL_CreateRGBSurface(0, canvas->GetW(), canvas->GetH(), f->BitsPerPixel,
                                                               f->Rmask, f->Gmask, f->Bmask, f->Amask);
        if (!s)
            return false;
        _behindFade = std::make_unique<Canvas>(s);
        _behindFade->SetName(u"sceneBehindFade");
    }
    PaintPlanned(_behindFade.get(), rawBackground, true);
    _behindFade->ClearDirtyRects();
    _behindFadeWhole = true;
    // The canvas: the kept picture with the layer blended over it where the
    // members in front of the layer leave it to show, then those members.
    _plan.Reset(canvas->GetDirtyRects());
    _planLayers.clear();
    PlanMembers(false, all);
    if (!_plan.Covered()) {
        _plan.AddLayer(kEverywhere, kEverywhere);
        _planLayers.push_back(nullptr);
    }
    for (size_t layer = _planLayers.size(); layer-- > 0;) {
        CastMember* member = _planLayers[layer];
        for (const PaintPlan::Box* piece = _plan.PiecesBegin(layer); piece != _plan.PiecesEnd(layer); ++piece) {
            Rectangle r = piece->ToRectangle();
            if (member) {
                member->Update(canvas, &r);
                continue;
            }
            Rectangle from = r;
            canvas->RawCopyUnshown(r, *_behindFade, from);
            BlitFadeCanvas(canvas, &r);
        }
    }
    return true;
}

Canvas* Cast::CanvasShowingNothing(Canvas* like)
{
    SDL_Surface* kept = _showingNothing ? _showingNothing->GetSurface() : nullptr;
    const SDL_PixelFormat* f = like->GetSurface() ? like->GetSurface()->format : nullptr;
    if (f && (!kept || kept->format->BitsPerPixel != f->BitsPerPixel || kept->format->Rmask != f->Rmask ||
              kept->format->Gmask != f->Gmask || kept->format->Bmask != f->Bmask || kept->format->Amask != f->Amask)) {
        SDL_Surface* s =
            SDL_VideoWrapper::SDL_CreateRGBSurface(0, 1, 1, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
        _showingNothing = std::make_unique<Canvas>(s);
        _showingNothing->SetName(u"showingNothing");
    }
    return _showingNothing ? _showingNothing.get() : like;
}

void Cast::ReleaseSceneBehindFade()
{
    _behindFade.reset();
    _behindFadeWhole = false;
}

void Cast::BlitFadeCanvas(Canvas* canvas, Rectangle* r)
{
    if (ScreenTransitionRunning()) {
        _manager->GetScreenTransition()->DoIt(canvas, r);
        return;
    }
    const Rectangle saved = canvas->GetClipRect();
    canvas->SetClipRect(*r);
    _fadeCanvas->BlendOnto(*canvas, *r);
    canvas->SetClipRect(saved);
}

bool Cast::MosaicFadeWanted() const
{
    if (!_manager || !_fadeLayerOn || !_fadeCanvas || ScreenTransitionRunning())
        return false;
    StageHost* host = StageHost::Get();
    if (!host || host->GetHighDetail())
        return false;
    const int from = _manager->GetFadeStartAlpha();
    const int to = _manager->GetFadeTargetAlpha();
    return (from == 255 && to == 0) || (from == 0 && to == 255);
}

bool Cast::FadeSpecial(Canvas* canvas)
{
    if (!MosaicFadeWanted())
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
    // The place the cursor was drawn last is painted over in this frame,
    // wherever the cursor went since and whether it still shows.
    if (_cursorPainted.w > 0 && _cursorPainted.h > 0) {
        Rectangle* last = new Rectangle(_cursorPainted);
        if (!_manager || !_manager->AddDirtyRect(last, false))
            delete last;
        _cursorPainted = Rectangle();
    }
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
    // The cursor's own moves mark nothing dirty: the next frame repaints
    // what it covers now.
    const Rectangle& drawn = _cursor->GetScaledRect();
    if (drawn.w > 0 && drawn.h > 0 && drawn.OnScreen())
        _cursorPainted = drawn;
    const auto* image = dynamic_cast<const CastMemberImage*>(_cursor);
    _cursorPaintedImage = image ? image->GetImage() : nullptr;
    _cursorPaintedFrame = image ? image->GetFrame() : -1;
    _cursorPaintedAlpha = _cursor->GetAlpha();
    canvas->SetClipRect(saved);
}

bool Cast::CursorStillDrawn(const std::vector<Rectangle*>& rects)
{
    if (_specialFadeDrawn || !_cursor || !_cursor->IsVisible() || _cursorPainted.w <= 0 || _cursorPainted.h <= 0)
        return false;
    const auto* image = dynamic_cast<const CastMemberImage*>(_cursor);
    if (!image || !image->GetImage() || image->GetImage() != _cursorPaintedImage ||
        image->GetFrame() != _cursorPaintedFrame || _cursor->GetAlpha() != _cursorPaintedAlpha ||
        !(_cursor->GetScaledRect() == _cursorPainted))
        return false;
    // Painted over where it stands, it would have to be drawn whole again.
    for (const Rectangle* r : rects) {
        if (!r || r->QuickIntersects(_cursorPainted))
            return false;
    }
    return true;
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
        // Nothing draws the layer at full alpha: its pixels go until the
        // next fade needs them, and so does the picture kept behind it.
        _fadeCanvas->Release();
        ReleaseSceneBehindFade();
        return;
    }
    StageHost* host = StageHost::Get();
    if (!ScreenTransitionRunning() && host && host->GetHighDetail())
        _fadeCanvas->SetBlend(255 - std::max(alpha, 0));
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
    if (_runningUnordered)
        OrderRunning();
    // Walk a copy of the running members, highest number first: members may
    // leave or join the cast while they are animated, and one that left is
    // skipped; one at rest that is woken joins the end of the walk. The
    // copy's buffer is kept from frame to frame; a nested call makes its own.
    std::vector<CastMember*> nested;
    std::vector<CastMember*>& walk = _animating ? nested : _animateWalk;
    walk.assign(_running.begin(), _running.end());
    const bool outer = !_animating;
    if (outer)
        _walk = &walk;
    _animating = true;
    for (size_t i = 0; i < walk.size(); ++i) {
        CastMember* member = walk[i];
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
    if (outer) {
        _walk = nullptr;
        _animating = false;
        PutWalkedToRest(walk, paused);
    }
    // Only now: a member woken during the walk had the last frame's clock.
    _lastAnimateTime = now;
    if (!paused)
        _lastRunTime = now;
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

void Cast::PutWalkedToRest(const std::vector<CastMember*>& walk, bool paused)
{
    // Asked after the whole walk, as a later member may start something on
    // an earlier one. A member a pause kept from its Animate stays running.
    bool rested = false;
    for (CastMember* member : walk) {
        if (member->GetCast() != this || member->IsAtRest() || (paused && member->Pauseable()))
            continue;
        if (member->AtRest()) {
            member->PutToRest();
            rested = true;
        }
    }
    if (rested)
        _running.erase(std::remove_if(_running.begin(), _running.end(), [](CastMember* m) { return m->IsAtRest(); }),
                       _running.end());
}

void Cast::OrderRunning()
{
    // The walk goes highest number first, as the members are listed; the
    // members at rest are not read.
    _orderScratch.assign(_running.begin(), _running.end());
    std::sort(_orderScratch.begin(), _orderScratch.end());
    _running.clear();
    for (auto it = _members.rbegin(); it != _members.rend(); ++it) {
        if (std::binary_search(_orderScratch.begin(), _orderScratch.end(), *it))
            _running.push_back(*it);
    }
    _runningUnordered = false;
}

unsigned Cast::MemberWoke(CastMember* member)
{
    _running.push_back(member);
    _runningUnordered = true;
    if (_walk)
        _walk->push_back(member);
    return RestingMemberClock(member);
}

unsigned Cast::RestingMemberClock(const CastMember* member) const
{
    return member->Pauseable() ? _lastRunTime : _lastAnimateTime;
}

unsigned Cast::TimeToNextChange(unsigned now) const
{
    unsigned wait = _cursor ? _cursor->TimeToNextChange(now) : NextChange::kNone;
    for (const CastMember* member : _running) {
        if (wait == 0)
            break;
        wait = std::min(wait, member->TimeToNextChange(now));
    }
    return wait;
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

bool Cast::StartFullScreenFlashMovie(const wstring16& movie, int flashLevel, bool keepLastFrame, int startFrame,
                                     int stopFrame)
{
    if (_fullScreenFlash) {
        StopFullScreenFlashMovie();
    }
    if (!FlashPlayerControl::IsAvailable()) {
        return false;
    }
    _fullScreenFlash = FlashRenderer::StartFullScreenFlashWindow(movie, keepLastFrame, startFrame, stopFrame);
    _flashLevel = flashLevel;
    return _fullScreenFlash;
}

void Cast::StopFullScreenFlashMovie()
{
    FlashRenderer::StopFullScreenFlashWindow();
    _fullScreenFlash = false;
    RepaintAll();
}

Image* Cast::GetFlashFrameImage()
{
    return FlashRenderer::GetFlashFrameImage();
}

void Cast::ZoomBackground(float scale, int x, int y)
{
    if (_zoomedBackground) {
        SDL_VideoWrapper::SDL_FreeSurface(_zoomedBackground);
        _zoomedBackground = nullptr;
    }
    _zoomSourceX = 0;
    _zoomSourceY = 0;
    Canvas* picture = _background ? _background->GetCanvas() : nullptr;
    if (scale != 1.0f && picture) {
        _zoomedBackground = picture->SuperZoomSurface(0.0f, scale, scale, true, nullptr);
        _zoomSourceX = x;
        _zoomSourceY = y;
    }
    RepaintAll();
}
