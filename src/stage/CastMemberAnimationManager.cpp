#include "stage/CastMemberAnimationManager.h"

#include "stage/StageHost.h"
#include "core/SDL_VideoWrapper.h"
#include "stage/AnimationManager.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/DialogMember.h"
#include "stage/Event.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "stage/Resources.h"
#include "platform/PlatformMemory.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Dirty areas copied out grow by this much, to cover the truncation at the
// scaled edges.
constexpr float kScaledEdge = 2.0f;

}  // namespace

CastMemberAnimationManager::CastMemberAnimationManager(StageHost* framework, Cast* cast,
                                                       const wstring16& backgroundName, int x, int y, int priority,
                                                       bool start)
    : CastMemberImage(cast, nullptr, x, y, priority, true),
      _framework(framework),
      _backgroundName(backgroundName),
      _start(start)
{
    Init(nullptr);
}

CastMemberAnimationManager::CastMemberAnimationManager(StageHost* framework, Cast* cast, Image* image, int x,
                                                       int y, int priority, bool start)
    : CastMemberImage(cast, nullptr, x, y, priority, true), _framework(framework), _start(start)
{
    Init(image);
}

CastMemberAnimationManager::CastMemberAnimationManager(StageHost* framework, Cast* cast, Dimension size, int x,
                                                       int y, int priority, bool start)
    : CastMemberImage(cast, nullptr, x, y, priority, true), _framework(framework), _dimension(size), _start(start)
{
    Init(nullptr);
}

CastMemberAnimationManager::~CastMemberAnimationManager()
{
    if (_nested && _nested->GetCast())
        _nested->GetCast()->EndAnimationCycle();
    // The picture and the scaled copy go while the surface they show still
    // exists; the picture's own canvas lets go of the surface first, since
    // the nested manager is the one that frees it.
    if (_scaledSurface) {
        DeleteIfNotPrimarySurface(_scaledSurface);
        _scaledSurface = nullptr;
    }
    if (_pictureCanvas)
        _pictureCanvas->SetSurface(nullptr);
    DeleteImage();
    StopAnimationManager();
    delete _nested;
    _nested = nullptr;
    if (_ownsBackground)
        delete _background;
    _background = nullptr;
}

Image* CastMemberAnimationManager::BackgroundOrPlain(const wstring16& name, Dimension size, Color color)
{
    if (Image* image = Resources::NewImage(name))
        return image;
    auto* canvas = new Canvas(size.w, size.h, nullptr);
    canvas->Clear(color);
    auto* image = new Image(canvas);
    image->ForceCanvasDelete();
    return image;
}

void CastMemberAnimationManager::Init(Image* given)
{
    SetName(u"CastMemberAnimationManager");
    // The image given to the constructor becomes the background, owned by
    // this member as the member would have owned its picture.
    _background = given;
    _ownsBackground = given != nullptr;
    if (!_backgroundName.empty()) {
        _background = new Image(_backgroundName, nullptr);
        _ownsBackground = true;
    }
    Canvas* bgCanvas = _background ? _background->GetCanvas() : nullptr;
    _perPixelAlpha = bgCanvas && bgCanvas->GetSurface() && (bgCanvas->GetSurface()->flags & SDL_SRCALPHA);
    if (!_background && _dimension.w > 0 && _dimension.h > 0) {
        auto* canvas = new Canvas(_dimension.w, _dimension.h, nullptr);
        canvas->SetName(u"CastMemberAnimationManager Canvas - 1");
        _background = new Image(canvas);
        _background->ForceCanvasDelete();
        _ownsBackground = true;
        canvas->Clear(GetBackgroundColor());
    }
    const int w = _background ? _background->GetW() : 0;
    const int h = _background ? _background->GetH() : 0;
    SDL_Surface* surface = CreateSurface(w, h, _perPixelAlpha ? Canvas::FileFormat() : nullptr);
    if (!surface)
        DebugVar2(-1, u"A nested screen needs a background image or a size: %ls", GetFullName().c_str());
    CopyBackground(surface);
    if (!_perPixelAlpha)
        KeyFromBackground(surface);

    _nested = new AnimationManager(_framework, surface, false, false);
    _nested->GetCast()->SetBackground(_background);
    _nested->SetOwner(this);
    FollowMember();

    if (_perPixelAlpha) {
        auto* picture = new Image(_nested);
        picture->SetName(u"CastMemberAnimationManager Image");
        SetImage(picture);
    } else {
        _pictureCanvas = new Canvas(surface);
        _pictureCanvas->SetName(u"CastMemberAnimationManager Canvas - 2");
        auto* picture = new Image(_pictureCanvas, Rectangle(0, 0, short(w), short(h)));
        picture->ForceCanvasDelete();
        SetImage(picture);
        UseTransparency(_colorKeyed);
    }
    // The base's construction without a picture hid the member; with its
    // inner screen in place it shows like any picture in a cast.
    if (GetCast())
        Show();
    if (_start)
        StartAnimationManager();
}

void CastMemberAnimationManager::ReleaseBackgroundImage()
{
    if (_nested && _nested->GetCast())
        _nested->GetCast()->SetBackground(nullptr, false);
    if (_ownsBackground)
        delete _background;
    _background = nullptr;
    _ownsBackground = false;
}

void CastMemberAnimationManager::SetBackgroundImage(Image* image)
{
    if (image == _background)
        return;
    ReleaseBackgroundImage();
    _background = image;
    _ownsBackground = image != nullptr;
    if (_nested && _nested->GetCast())
        _nested->GetCast()->SetBackground(_background, false);
}

void CastMemberAnimationManager::SetScreenMayRest(bool on)
{
    _screenMayRest = on;
    if (!on) {
        WakeScreen();
        return;
    }
    // Nothing waits to be painted: the surface already shows the scene.
    if (_nested && _nested->GetPaintCanvas() && _nested->GetPaintCanvas()->GetDirtyRects().empty())
        RestScreen();
}

void CastMemberAnimationManager::RestScreen()
{
    if (!_screenMayRest || _screenResting || !_nested)
        return;
    // A member scaling makes a new scaled picture every frame from the
    // surface: it rests once the scale stands. A member out of sight shows
    // nothing, so it rests without a scaled picture too; its first paint
    // at its own size, once shown, makes the scene again.
    if (IsVisible() && (!_scaledSurface || IsScaling() || _nested->GetFrameCount() == _scaleFrame))
        return;
    _screenResting = DiscardScreen();
}

bool CastMemberAnimationManager::RestHiddenScreen()
{
    if (IsVisible() || !_nested)
        return false;
    if (!_screenResting)
        _screenResting = DiscardScreen();
    return _screenResting;
}

bool CastMemberAnimationManager::DiscardScreen()
{
    Canvas* paint = _nested ? _nested->GetPaintCanvas() : nullptr;
    SDL_Surface* surface = paint ? paint->GetSurface() : nullptr;
    if (!surface || !surface->pixels || (surface->flags & SDL_RLEACCEL))
        return false;
    PlatformMemory::DiscardPages(surface->pixels, static_cast<unsigned long>(surface->pitch) * surface->h);
    return true;
}

void CastMemberAnimationManager::WakeScreen()
{
    if (!_screenResting)
        return;
    _screenResting = false;
    // The owner gives back first what it let go (a background).
    ScenePainting();
    Cast* cast = _nested ? _nested->GetCast() : nullptr;
    Canvas* paint = _nested ? _nested->GetPaintCanvas() : nullptr;
    if (!cast || !paint || !paint->GetSurface())
        return;
    // The whole scene now, over one rectangle of the whole screen; what was
    // waiting to be painted stays listed for the next frame.
    std::vector<Rectangle*>& rects = paint->GetDirtyRects();
    std::vector<Rectangle*> waiting;
    waiting.swap(rects);
    Rectangle whole(0, 0, short(paint->GetSurface()->w), short(paint->GetSurface()->h));
    rects.push_back(&whole);
    const bool raw = (paint->GetSurface()->flags & SDL_SRCALPHA) != 0;
    cast->PaintBackground(paint, &whole, raw);
    cast->Paint(paint, true, INT_MIN, INT_MAX);
    rects.clear();
    rects.swap(waiting);
    // The paint above cleared the members' changes; the next frame paints
    // and shows the whole screen.
    _nested->RepaintAll(true);
    DebugVar2(1, u"A nested screen is painted whole again: %ls", GetFullName().c_str());
}

void CastMemberAnimationManager::BeforeScenePaint()
{
    if (_screenResting)
        WakeScreen();
    else
        ScenePainting();
}

void CastMemberAnimationManager::Paint(Canvas* canvas, Rectangle* dirty)
{
    // Without a scaled picture the member shows the surface itself.
    if (_screenResting && !_scaledSurface)
        WakeScreen();
    CastMemberImage::Paint(canvas, dirty);
}

SDL_Surface* CastMemberAnimationManager::CreateScaledSurface(float rotation, float x, float y, bool smoothing)
{
    WakeScreen();
    return CastMemberImage::CreateScaledSurface(rotation, x, y, smoothing);
}

void CastMemberAnimationManager::CopyBackground(SDL_Surface* surface)
{
    if (!surface || !_background || !_background->GetCanvas() || !_background->GetCanvas()->GetSurface())
        return;
    if (!_perPixelAlpha) {
        _background->Blit(surface, 0, 0);
        return;
    }
    // A copy, not a blend: the inner screen starts with the background's
    // own alpha. Without per-surface alpha on the source SDL copies all four
    // channels, whatever the two channel orders are.
    SDL_Surface* source = _background->GetCanvas()->GetSurface();
    const Uint32 flags = source->flags & (SDL_SRCALPHA | SDL_RLEACCELOK);
    const Uint8 alpha = source->format->alpha;
    SDL_SetAlpha(source, 0, 255);
    SDL_Rect to = {0, 0, 0, 0};
    ::SDL_UpperBlit(source, _background->GetSrcRect()->SdlRect(), surface, &to);
    SDL_SetAlpha(source, flags, alpha);
}

void CastMemberAnimationManager::KeyFromBackground(SDL_Surface* surface)
{
    if (!surface || !_background)
        return;
    ImageResource* sheet = _background->GetImageResource();
    if (!(_dimension.w > 0 || (sheet && sheet->HasTransparency())))
        return;
    _colorKeyed = true;
    // An image-less inner screen is transparent wherever the inner scene
    // leaves the background colour showing.
    Canvas* bgCanvas = _background->GetCanvas();
    const Color corner = bgCanvas->GetPixel(0, 0);
    const Uint32 key = SDL_MapRGB(surface->format, corner.GetR(), corner.GetG(), corner.GetB());
    SDL_SetColorKey(surface, SDL_SRCCOLORKEY | (bgCanvas->HasRLE() ? SDL_RLEACCEL : 0), key);
}

SDL_Surface* CastMemberAnimationManager::CreateSurface(int w, int h, SDL_PixelFormat* f)
{
    if (w <= 0 || h <= 0)
        return nullptr;
    // A screen with its own alpha keeps the channel order of the pictures
    // painted into it (the canvas file format): the blits into it and out
    // of it onto the window then copy and blend whole pixels, where a
    // screen with red and blue exchanged sends each of them through SDL's
    // pixel-by-pixel conversion, the most of a board frame's painting.
    if (Canvas::IsFileFormat(f))
        return SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                                      0xFF000000);
    SDL_PixelFormat* own = GetSWPixelFormat();
    if (!own)
        return SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                                      0);
    return SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, own->BitsPerPixel, own->Rmask, own->Gmask,
                                                  own->Bmask, own->Amask);
}

void CastMemberAnimationManager::StartAnimationManager()
{
    if (_framework && _nested)
        _framework->RegisterSecondaryAnimationManager(_nested, true);
}

void CastMemberAnimationManager::StopAnimationManager()
{
    if (_framework && _nested)
        _framework->RegisterSecondaryAnimationManager(_nested, false);
}

void CastMemberAnimationManager::SetImage(Image* image)
{
    if (_imageSet)
        return;
    _imageSet = true;
    CastMemberImage::SetImage(image);
}

void CastMemberAnimationManager::FollowMember()
{
    if (!_nested)
        return;
    _nested->SetX(GetX());
    _nested->SetY(GetY());
}

void CastMemberAnimationManager::Move(int x, int y, bool notify)
{
    CastMemberImage::Move(x, y, notify);
    FollowMember();
}

bool CastMemberAnimationManager::ForceOnScreen(bool force)
{
    const bool moved = CastMemberImage::ForceOnScreen(force);
    FollowMember();
    return moved;
}

Cast* CastMemberAnimationManager::GetTopmostCast() const
{
    AnimationManager* host = GetCast() ? GetCast()->GetAnimationManager() : nullptr;
    if (host && host->GetOwner())
        return host->GetOwner()->GetTopmostCast();
    return GetCast();
}

bool CastMemberAnimationManager::Active() const
{
    return GetCast() && IsVisible();
}

void CastMemberAnimationManager::SceneRendered()
{
    if (!_nested)
        return;
    if (GetRotation() == 0.0f) {
        std::vector<Rectangle*>& rects = _nested->GetPaintCanvas()->GetDirtyRects();
        if (rects.empty()) {
            RestScreen();
            return;
        }
        AnimationManager* outer = GetCast() ? GetCast()->GetAnimationManager() : nullptr;
        // Each axis by its own scale: a panel squeezed in one direction
        // still repaints exactly the area its inner scene changed.
        const float sx = GetScaleX();
        const float sy = GetScaleY();
        const int left = GetScaledX();
        const int top = GetScaledY();
        for (const Rectangle* r : rects) {
            auto* out = new Rectangle(short(left + int(sx * float(r->x))), short(top + int(sy * float(r->y))),
                                      short(sx * float(r->w) + kScaledEdge), short(sy * float(r->h) + kScaledEdge));
            if (!outer || !outer->AddDirtyRect(out, false))
                delete out;
        }
    }
    CheckScaleNow();
    RestScreen();
}

void CastMemberAnimationManager::CheckScaleNow()
{
    if (_scaledSurface) {
        DeleteIfNotPrimarySurface(_scaledSurface);
        _scaledSurface = nullptr;
    }
    RefactorDropShadow();
    if (GetScaleX() != 1.0f || GetScaleY() != 1.0f || GetRotation() != 0.0f || GetSkew() > 0) {
        _scaledSurface = CreateScaledSurface(GetRotation(), GetScaleX(), GetScaleY(), UseSmoothing());
        RefactorDropShadow();
    }
}

void CastMemberAnimationManager::Animate(unsigned now)
{
    CastMemberImage::Animate(now);
    if (GetRotation() != 0.0f)
        Repaint();
}

void CastMemberAnimationManager::SetScale(float x, float y)
{
    // A scale set in a frame keeps the surface through that frame: a scale
    // set anew each frame (a flight its owner drives) never lets it go.
    _scaleFrame = _nested ? _nested->GetFrameCount() : 0;
    CastMemberImage::SetScale(x, y);
}

void CastMemberAnimationManager::SetAlpha(int a)
{
    CastMember::SetAlpha(a);
    if (GetImage()) {
        GetImage()->SetAlpha(GetAlpha());
        RefactorDropShadow();
        if (!ScaleIsFullSize())
            SetScale(GetScaleX(), GetScaleY());
    }
    Repaint();
}

bool CastMemberAnimationManager::MouseEventFilter(Event* event)
{
    if (!event || event->GetType() != Event::kMouseDown)
        return true;
    Cast* cast = GetCast();
    DialogMember* dialog = cast ? cast->GetDialog() : nullptr;
    // A modal dialog keeps the presses from the inner screens itself.
    if (!dialog || !dialog->IsModeless() || static_cast<CastMember*>(dialog) == this)
        return true;
    if (!(dialog->IsVisible() || dialog->AllowInputWhileHidden()) || !dialog->AllowInput())
        return true;
    // Only a dialog the cast hit-tests before this member stands over it.
    const std::vector<CastMember*>& members = cast->GetCastMembers();
    const auto dialogAt = std::find(members.begin(), members.end(), static_cast<CastMember*>(dialog));
    const auto selfAt = std::find(members.begin(), members.end(), static_cast<CastMember*>(this));
    if (dialogAt == members.end() || selfAt == members.end() || dialogAt > selfAt)
        return true;
    // The press where the cast this member stands in sees it.
    AnimationManager* around = GetAnimationManager();
    const int x = around ? around->TranslateX(event->GetX()) : event->GetX();
    const int y = around ? around->TranslateY(event->GetY()) : event->GetY();
    if (!dialog->Contains(x, y) || !dialog->OnPixel(x, y))
        return true;
    if (_nested && _nested->GetCast())
        _nested->GetCast()->ClearMouseHandledFlags();
    return false;
}

bool CastMemberAnimationManager::MouseDown(int x, int y, int button)
{
    if (_nested && _nested->GetCast() && _nested->GetCast()->MouseDownHandled())
        return true;
    return CastMemberImage::MouseDown(x, y, button);
}

bool CastMemberAnimationManager::MouseUp(int x, int y, int button)
{
    if (_nested && _nested->GetCast() && _nested->GetCast()->MouseUpHandled())
        return true;
    return CastMemberImage::MouseUp(x, y, button);
}

bool CastMemberAnimationManager::MouseDrag(int x, int y)
{
    if (_nested && _nested->GetCast() && _nested->GetCast()->MouseDragHandled())
        return true;
    return CastMemberImage::MouseDrag(x, y);
}

bool CastMemberAnimationManager::MouseMove(int x, int y, bool inside)
{
    if (_nested && _nested->GetCast() && _nested->GetCast()->MouseMoveHandled())
        return true;
    return CastMemberImage::MouseMove(x, y, inside);
}

void CastMemberAnimationManager::OnPause()
{
    if (_nested)
        _nested->PauseMode(true, false);
}

void CastMemberAnimationManager::OnResume()
{
    if (_nested)
        _nested->PauseMode(false, false);
}
