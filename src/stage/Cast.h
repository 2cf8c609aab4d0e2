// Cast is one scene: the members one AnimationManager draws, animates and
// feeds with input. It keeps its members sorted by priority (index 0 holds
// the lowest number: painted last, on top, and hit-tested first), owns them
// and its own dirty rectangles, and releases removed members only at the end
// of the frame, so no pointer held during a frame dangles. It hit-tests
// input, tracks the dragged, tracked, pointed-at and hovered members, finds
// drop receivers and keeps the one or two dialogs of the screen. The
// background image, the receivers, the listeners, the cursor and the fade
// canvas are not owned.
#pragma once

#include <SDL/SDL.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/Debug.h"
#include "core/Text.h"
#include "core/Color.h"
#include "stage/PaintPlan.h"
#include "core/Rectangle.h"

class AnimationManager;
class Canvas;
class CastMember;
class DialogMember;
class FadeCanvas;
class CastMemberText;
class DialogAttachListener;
class Font;
class Image;
class InputCatcher;
class Receiver;

class Cast : public Debug {
public:
    Cast(AnimationManager* manager, FadeCanvas* fadeCanvas);
    ~Cast() override;
    Cast(const Cast&) = delete;
    Cast& operator=(const Cast&) = delete;

    // --- membership ---
    void Add(CastMember* member);
    // quick: only taken out of the list (re-sorting, moving to another cast);
    // otherwise the member is queued for release at the end of the frame.
    void Remove(CastMember* member, bool quick);
    void RemoveAll();
    // The one way to get rid of a member during a frame: a member of this
    // cast is deleted at the end of the frame, a member of no cast at once.
    void SafeDelete(CastMember* member);
    // The same through a member's cast; without a cast the member is deleted
    // at once unless some cast still holds it for release.
    static void SafeDelete(Cast* cast, CastMember* member);
    void DestroyCastMembers();
    bool Contains(CastMember* member) const;
    bool RemovedMembersContains(CastMember* member) const;
    bool RemovedMembersOnNextCycleContains(CastMember* member) const;
    void EndAnimationCycle();
    std::vector<CastMember*>& GetCastMembers() { return _members; }
    int Size() const { return int(_members.size()); }
    AnimationManager* GetAnimationManager() const { return _manager; }
    void SetCursor(CastMember* cursor);
    CastMember* GetCursor() const { return _cursor; }

    // --- background ---
    // The cast shows image without owning it; an earlier background that
    // the cast made itself is deleted. Without repaint the scene is not
    // painted again: the caller knows the pixels shown stay right.
    void SetBackground(Image* image, bool repaint = true);
    // The cast makes the named image itself (null when the name is unknown)
    // and deletes it when it is replaced, deleted or the cast goes.
    void SetBackground(const wstring16& name);
    Image* GetBackground() const { return _background; }
    const wstring16& GetBackgroundName() const { return _backgroundName; }
    // Forgets the background, deleting it only when the cast made it.
    void DeleteBackground();
    bool OwnsBackground() const { return _ownsBackground; }
    void SetBackgroundOffset(int offset, const Color& fill);
    // Draws a scaled copy of the background from (x, y) instead of it; a
    // scale of 1 goes back to the background itself.
    void ZoomBackground(float scale, int x, int y);
    bool HasZoomedBackground() const { return _zoomedBackground != nullptr; }

    // A Flash movie playing behind the members; without a Flash player none
    // ever starts and these answer false and null.
    bool StartFullScreenFlashMovie(const wstring16& movie, int flashLevel, bool keepLastFrame, int startFrame,
                                   int stopFrame);
    void StopFullScreenFlashMovie();
    bool IsFullScreenFlashMoviePlaying() const { return _fullScreenFlash; }
    int GetFlashLevel() const { return _flashLevel; }
    Image* GetFlashFrameImage();

    // --- painting and dirty rectangles ---
    // Takes r over when it answers true; on false the caller keeps it.
    bool AddDirtyRect(Rectangle* r, bool force);
    bool AddDirtyRect(short x, short y, short w, short h, bool force);
    void ClearDirtyRects(bool all);
    std::vector<Rectangle*>& GetDirtyRects() { return _dirtyRects; }
    int MarkMoreDirty(Rectangle* r);
    // The same for a whole list, each member tested once.
    int MarkMoreDirty(const std::vector<Rectangle*>& rects);
    void PaintBackground(Canvas* canvas, Rectangle* r, bool raw);
    void Paint(Canvas* canvas, bool all, int fromPriority, int toPriority);
    // The whole picture over the canvas's dirty rectangles: background,
    // members and fade layer, each painted only where nothing opaque in
    // front of it covers the rectangle. changed, when given, is where the
    // picture behind the fade layer changed in this frame, while the dirty
    // rectangles are where the layer is blended anew (a frame whose master
    // alpha changed); null: the dirty rectangles are both.
    void PaintScene(Canvas* canvas, bool all, bool rawBackground, const std::vector<Rectangle*>* changed = nullptr);
    // While the screen fades, the picture behind the fade layer is kept as
    // it stands (as big as the screen), so that a frame that only blends the
    // layer anew paints no member behind it: the kept picture is copied and
    // the layer blended over it, which leaves the same pixels. True while
    // it is kept whole; it goes when the fade ends, at full alpha or black
    // (where nothing behind the layer shows) and when the cast stops.
    bool HoldsSceneBehindFade() const { return _behindFade && _behindFadeWhole; }
    void ReleaseSceneBehindFade();
    void AddCursorDirty();
    void PaintCursor(Canvas* canvas, bool backBuffered);
    // The cursor drawn last is still on screen as it should be: it neither
    // moved nor changed its picture, and none of the frame's rectangles
    // touches it. A canvas updated in place then needs it drawn no more.
    bool CursorStillDrawn(const std::vector<Rectangle*>& rects);
    void SetFadePriority(int priority);
    int GetFadePriority() const { return _fadePriority; }
    void SetFadeColor(Color color);
    void SetFadeCanvas(FadeCanvas* canvas) { _fadeCanvas = canvas; }
    FadeCanvas* GetFadeCanvas() const { return _fadeCanvas; }
    void AdjustAlpha(int alpha);
    bool FadeLayerOn() const { return _fadeLayerOn; }
    void HideVisible(int ms);
    void RestoreHidden(int ms);

    // --- animation ---
    // Animates the members with something running, then puts to rest those
    // with nothing left (CastMember::AtRest): a frame costs what changes.
    int Animate(unsigned now, bool paused, int averageFps);
    // The soonest of the running members' and the cursor's TimeToNextChange
    // (a member at rest has none).
    unsigned TimeToNextChange(unsigned now) const;
    // A member at rest was woken: it is animated again from this frame's
    // walk, if one is under way, else from the next. Answers the clock its
    // last Animate would have given it.
    unsigned MemberWoke(CastMember* member);
    // The clock of a member at rest: the time of the last frame that would
    // have animated it.
    unsigned RestingMemberClock(const CastMember* member) const;
    // The members the next frame animates (tests).
    int RunningCount() const { return int(_running.size()); }
    void ShowFPS(bool show, Font* font);
    CastMemberText* GetFPSText() const { return _fpsText; }
    void OnPause();
    void OnResume();
    void AdjustPauseTimes(unsigned ms);
    bool IsMoving() const;
    void PauseVelocity() { _velocityPaused = true; }
    void UnpauseVelocity() { _velocityPaused = false; }
    bool VelocityPaused() const { return _velocityPaused; }
    void BroadcastToMembers(CastMember* sender, const wstring16& message, char* data);
    void Dump();

    // --- input dispatch ---
    void Start();
    void Stop();
    void StopHover() { Stop(); }
    void MouseDown(int x, int y, int button);
    void MouseUp(int x, int y, int button);
    void MouseDrag(int x, int y);
    void MouseMove(int x, int y);
    void MouseHover(int x, int y);
    bool MouseHoverEnded(int x, int y, bool isMove);
    void MouseWheel(int x, int y, int button);
    void JoystickButtonDown(int x, int y, int button);
    void JoystickButtonUp(int x, int y, int button);
    void JoystickTriggerMove(int x, int y, int value, int button);
    void JoystickMove(int x, int y, int px, int py, int joyData, int button);
    bool KeyDown(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric);
    bool KeyUp(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric);
    void SetInputCatcher(InputCatcher* catcher) { _inputCatcher = catcher; }
    InputCatcher* GetInputCatcher() const { return _inputCatcher; }
    void SetInputPriorityLimit(int limit) { _inputPriorityLimit = limit; }
    void UnsetInputPriorityLimit() { _inputPriorityLimit = -1; }
    void Dragging(CastMember* member) { _dragObj = member; }
    void Tracking(CastMember* member) { _trackObj = member; }
    CastMember* GetDragObj() const { return _dragObj; }
    CastMember* GetTrackObj() const { return _trackObj; }
    CastMember* GetMouseOverObj() const { return _mouseOverObj; }
    CastMember* GetHoverObj() const { return _hoverObj; }
    CastMember* GetPadOverObj() const { return _padOverObj; }
    void CancelDragging();
    void CancelTracking();
    void ResetMouseOverObj() { _mouseOverObj = nullptr; }

    // Set when a dispatch of that kind was consumed; a nested host reads them.
    bool MouseDownHandled() const { return _mouseDownHandled; }
    bool MouseUpHandled() const { return _mouseUpHandled; }
    bool MouseDragHandled() const { return _mouseDragHandled; }
    bool MouseMoveHandled() const { return _mouseMoveHandled; }
    bool JoystickButtonDownHandled() const { return _padDownHandled; }
    bool JoystickButtonUpHandled() const { return _padUpHandled; }
    bool JoystickTriggerHandled() const { return _padTriggerHandled; }
    bool JoystickMoveHandled() const { return _padMoveHandled; }
    void ClearMouseHandledFlags();
    void ClearJoystickHandledFlags();

    // --- receivers ---
    void AddReceiver(Receiver* receiver);
    void RemoveReceiver(Receiver* receiver);
    void RemoveAllReceivers() { _receivers.clear(); }
    bool ReceiversContains(Receiver* receiver) const;
    void SetRestrictionOn(Receiver* receiver);
    void LiftRestrictionOn(Receiver* receiver);
    void RemoveAllRestricted() { _restricted.clear(); }
    bool RestrictedContains(Receiver* receiver) const;
    Receiver* DetermineReceiverOnDrag(CastMember* member);
    Receiver* DetermineReceiverOnClick(CastMember* member);

    // --- dialogs ---
    bool AttachDialog(DialogMember* dialog, bool keepInput, bool asTop);
    bool ForceDialogsDispose(bool detach);
    DialogMember* GetDialog() const;
    bool IsModalDialogUp() const;
    bool ModalDialogUp() const;
    void SetDialogAttachListener(DialogAttachListener* listener) { _dialogAttachListener = listener; }
    unsigned GetLastDialogAttachTime() const { return _lastDialogAttachTime; }

private:
    bool OffscreenEnabled() const;
    bool HasInputFocus() const;
    bool ScreenTransitionRunning() const;
    bool TakesInput(CastMember* member) const;
    bool InCast(CastMember* member) const { return member && Contains(member); }
    void QueueRemoved(CastMember* member);
    void Join(CastMember* member);
    void Leave(CastMember* member);
    void OrderRunning();
    void PutWalkedToRest(const std::vector<CastMember*>& walk, bool paused);
    void AddRemovedArea(CastMember* member);
    void RepaintAll();
    void ReleaseBackground();
    void DispatchPadButton(int x, int y, int button, bool down);
    void DispatchPressToDialog(DialogMember* dialog, int x, int y, int button);
    bool FadeSpecial(Canvas* canvas);
    bool MosaicFadeWanted() const;
    bool FadeLayerOpaque() const;
    void PlanVisibleParts(const std::vector<Rectangle*>& rects, bool all);
    // Offers the members of the given side of the fade priority (behind:
    // at or above it) to the plan, front to back, as PlanVisibleParts does.
    void PlanMembers(bool behindFade, bool all);
    // Paints the planned pieces; without behindFadeShows (the fade layer
    // covers everything) what lies behind the layer draws nothing.
    void PaintPlanned(Canvas* canvas, bool rawBackground, bool behindFadeShows);
    // A canvas of one pixel in like's format, which nothing painted onto
    // reaches the screen from.
    Canvas* CanvasShowingNothing(Canvas* like);
    bool KeepsSceneBehindFade() const;
    bool PaintOverSceneBehindFade(Canvas* canvas, bool all, bool rawBackground,
                                  const std::vector<Rectangle*>& changed);
    bool SceneBehindFadeFits(Canvas* canvas) const;
    bool BackgroundCovers(Canvas* canvas) const;
    bool CopiesAsRawPixels(Canvas* picture, Canvas* canvas) const;
    void BlitFadeCanvas(Canvas* canvas, Rectangle* r);
    void ForgetDetachedDialog(DialogMember* dialog);
    Receiver* FindReceiver(CastMember* member, const int* xs, const int* ys, int count, bool& refused);

    std::vector<CastMember*> _members;           // owned, ascending priority
    std::vector<CastMember*> _running;           // not at rest; in walk order unless _runningUnordered
    bool _runningUnordered = false;              // members joined since the list was put in order
    std::vector<CastMember*> _orderScratch;      // OrderRunning's sorted copy, kept for its buffer
    std::vector<CastMember*> _animateWalk;       // Animate's copy of the list, kept for its buffer
    std::vector<CastMember*>* _walk = nullptr;   // the outer walk under way, which a woken member joins
    PaintPlan _plan;                             // PaintScene's covering plan, kept for its buffers
    std::unique_ptr<Canvas> _behindFade;         // the picture behind the fade layer while it fades
    bool _behindFadeWhole = false;               // ... painted whole and kept up to date
    std::unique_ptr<Canvas> _showingNothing;     // CanvasShowingNothing's
    std::vector<CastMember*> _planLayers;        // the plan's layers, front first; null: the fade layer
    std::vector<std::pair<PaintPlan::Box, const Rectangle*>> _markBoxes;   // MarkMoreDirty's compact copy
    bool _animating = false;
    std::vector<Rectangle*> _dirtyRects;         // owned
    std::vector<Rectangle*> _heldRects;          // owned; wait one frame
    std::vector<CastMember*> _removed;           // released at the end of the frame
    std::vector<CastMember*> _removedNextCycle;  // removed while releasing
    bool _releasing = false;
    SDL_Surface* _zoomedBackground = nullptr;   // owned; drawn instead of the background
    int _zoomSourceX = 0;
    int _zoomSourceY = 0;
    bool _fullScreenFlash = false;   // a full-screen movie plays behind the members
    int _flashLevel = 0;             // its level, as given at the start
    std::vector<Receiver*> _receivers;           // not owned
    std::vector<Receiver*> _restricted;          // not owned
    AnimationManager* _manager;                  // not owned; may be null
    Image* _background = nullptr;
    bool _ownsBackground = false;                // the cast made the background and deletes it
    wstring16 _backgroundName;
    int _backgroundOffset = 0;
    Color _backgroundFill = Color(0, 0, 0, 255);
    CastMember* _dragObj = nullptr;
    CastMember* _trackObj = nullptr;
    CastMember* _mouseOverObj = nullptr;
    CastMember* _hoverObj = nullptr;
    CastMember* _padOverObj = nullptr;
    DialogMember* _dialog = nullptr;
    DialogMember* _topDialog = nullptr;
    DialogMember* _mouseDownDialog = nullptr;
    int _alpha = 255;
    FadeCanvas* _fadeCanvas;                     // the manager's; not owned
    bool _fadeLayerOn = false;
    int _fadePriority = -2;                      // lower numbers are drawn over the fade
    int _inputPriorityLimit = -1;                // -1: none
    CastMember* _cursor = nullptr;               // not owned, never in the members list
    InputCatcher* _inputCatcher = nullptr;
    CastMemberText* _fpsText = nullptr;          // a member of this cast
    bool _showFps = false;
    unsigned _fpsWindowStart = 0;                // SDL ticks; 0: not started
    int _fps = 0;
    int _framesInWindow = 0;
    DialogAttachListener* _dialogAttachListener = nullptr;
    unsigned _lastDialogAttachTime = 0;          // SDL ticks; 0: no guard running
    unsigned _lastAnimateTime = 0;               // the time of the last walk
    unsigned _lastRunTime = 0;                   // ... of the last walk not paused
    bool _specialFadeDrawn = true;
    Rectangle _cursorPainted;                // where the cursor was drawn last; empty once repainted
    // The picture it was drawn with: image, frame and alpha.
    const void* _cursorPaintedImage = nullptr;
    int _cursorPaintedFrame = -1;
    int _cursorPaintedAlpha = -1;
    bool _velocityPaused = false;
    bool _mouseDownHandled = false;
    bool _mouseUpHandled = false;
    bool _mouseDragHandled = false;
    bool _mouseMoveHandled = false;
    bool _padDownHandled = false;
    bool _padUpHandled = false;
    bool _padTriggerHandled = false;
    bool _padMoveHandled = false;
};
