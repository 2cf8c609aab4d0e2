// CastMemberAnimationManager is a cast member that holds a whole screen: a
// nested AnimationManager with its own cast draws into a surface of the
// member's size, and the member shows that surface as its picture in the
// outer cast, where it moves, scales, fades and rotates like any image
// member. Input reaches the inner screen first (translated into its space);
// what the inner cast consumed does not fall through to members under the
// panel. The member owns the nested manager (and with it the inner cast and
// the surface) and a background image it made or was given; the framework
// only lists the manager while it runs.
#pragma once

#include "stage/CastMemberImage.h"
#include "core/Color.h"
#include "core/Dimension.h"

class AnimationManager;
class Event;
class StageHost;

class CastMemberAnimationManager : public CastMemberImage {
public:
    CastMemberAnimationManager(StageHost* framework, Cast* cast, const wstring16& backgroundName, int x, int y,
                               int priority, bool start);
    // The member takes the image over as its inner screen's background.
    CastMemberAnimationManager(StageHost* framework, Cast* cast, Image* image, int x, int y, int priority,
                               bool start);
    CastMemberAnimationManager(StageHost* framework, Cast* cast, Dimension size, int x, int y, int priority,
                               bool start);
    ~CastMemberAnimationManager() override;

    // A new image of the registered picture, for the image constructor; a
    // plain one of the given size and colour when the picture is not
    // registered, so the inner screen still has a surface to draw on.
    static Image* BackgroundOrPlain(const wstring16& name, Dimension size, Color color);

    // The framework runs, and passes input to, registered managers only.
    virtual void StartAnimationManager();
    virtual void StopAnimationManager();
    // Fills an image-less inner screen and becomes its colour key.
    virtual Color GetBackgroundColor() const { return Color(1, 2, 3, 255); }
    // f equal to Canvas::FileFormat(): 32-bit with alpha (red in the low
    // byte); anything else: the member's software pixel format.
    virtual SDL_Surface* CreateSurface(int w, int h, SDL_PixelFormat* f);
    virtual AnimationManager* GetSecondaryAnim() const { return _nested; }
    // Rebuilds the scaled picture from the inner screen's surface.
    virtual void CheckScaleNow();
    // The outermost cast of the chain of nested screens holding this member.
    virtual Cast* GetTopmostCast() const;
    // Called by the nested manager after it painted its dirty rectangles.
    virtual void SceneRendered();
    // Called by the nested manager before it paints dirty rectangles; a
    // member that let its background go makes it again here.
    virtual void ScenePainting() {}
    // The inner screen's background goes: its surface keeps the pixels it
    // last painted, and nothing under a dirty rectangle is restored until a
    // background is given again (which the member then owns).
    void ReleaseBackgroundImage();
    void SetBackgroundImage(Image* image);
    // On, the inner screen's pixels go back to the system whenever its
    // scaled picture shows what they hold, nothing waits to be painted and
    // no scale was set in the current frame (at once, else at the end of
    // the inner screen's next frame); the scaled picture stays on screen. A
    // hidden member rests with or without a scaled picture. Before anything reads them again (a new scaled picture, an unscaled
    // paint, the inner screen painting), the whole inner scene is painted
    // into them again. Off paints them again at once.
    void SetScreenMayRest(bool on);
    bool ScreenMayRest() const { return _screenMayRest; }
    bool IsScreenResting() const { return _screenResting; }
    // A member hidden for good (a board that has left) lets its inner
    // screen's pixels go back to the system; should it be painted again,
    // the whole inner scene is painted into them first. False, and nothing
    // let go, while it is visible.
    bool RestHiddenScreen();
    // Called by the nested manager before it paints: a resting screen is
    // painted whole again, then ScenePainting.
    void BeforeScenePaint();
    // In a cast and visible.
    virtual bool Active() const;
    // Subclasses may adjust translated mouse positions; nothing here.
    virtual void TransmogrifyCoordinates(int& /*x*/, int& /*y*/) {}
    // Subclasses may drop events for the inner screen. Here a press that
    // lands on the drawn pixels of a modeless dialog standing over this
    // member in its own cast is dropped: the dialog takes it (the inner
    // screen hears every press on its own, before the cast it stands in
    // hit-tests its members). Everything else passes.
    virtual bool MouseEventFilter(Event* event);
    virtual bool JoystickEventFilter(Event* /*event*/) { return true; }

    Image* GetBackgroundImage() const { return _background; }
    bool IsColorKeyed() const { return _colorKeyed; }

    // --- CastMember and CastMemberImage ---
    int GetClassMemberType() const override { return 12; }
    // Only the first call takes effect: the inner screen's picture stays.
    void SetImage(Image* image) override;
    void Animate(unsigned now) override;
    // A nested screen's member and its subclasses work in every frame.
    bool AtRest() const override { return false; }
    void SetAlpha(int a) override;
    void SetScale(float x, float y) override;
    void Paint(Canvas* canvas, Rectangle* dirty) override;
    SDL_Surface* CreateScaledSurface(float rotation, float x, float y, bool smoothing) override;
    // The inner screen's origin follows the member.
    void Move(int x, int y, bool notify) override;
    bool ForceOnScreen(bool force) override;
    // True without acting when the inner cast consumed the same event.
    bool MouseDown(int x, int y, int button) override;
    bool MouseUp(int x, int y, int button) override;
    bool MouseDrag(int x, int y) override;
    bool MouseMove(int x, int y, bool inside) override;
    void OnPause() override;
    void OnResume() override;

private:
    void Init(Image* given);
    void CopyBackground(SDL_Surface* surface);
    void KeyFromBackground(SDL_Surface* surface);
    void FollowMember();
    void RestScreen();
    // The inner screen's pages go; false when its surface cannot let them.
    bool DiscardScreen();
    void WakeScreen();

    StageHost* _framework;
    AnimationManager* _nested = nullptr;    // owned; its owner points back here
    wstring16 _backgroundName;
    Dimension _dimension;                   // the inner screen's size without an image
    Image* _background = nullptr;           // the inner cast's background
    bool _perPixelAlpha = false;            // the background keeps its alpha channel
    bool _ownsBackground = false;
    bool _imageSet = false;
    bool _start = false;
    bool _colorKeyed = false;
    Canvas* _pictureCanvas = nullptr;       // a second canvas over the surface; the picture owns it
    bool _screenMayRest = false;
    bool _screenResting = false;            // the surface's pages are gone; the scaled picture shows it
    int _scaleFrame = -1;                   // the inner screen's frame count when a scale was last set
};
