// The dialog's set-up, its showing and closing, its fades, its time-out and
// attention states, and its own list clean-up.
#include "dialogs/CastMemberDialog.h"

#include <algorithm>

#include "core/SDL_VideoWrapper.h"
#include "dialogs/Control.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemKind.h"
#include "stage/AnimationManager.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/Font.h"
#include "stage/Image.h"

bool CastMemberDialog::_alphaDialogBackgrounds = false;
// Shared by all dialogs: setting the offset moves each one that is centred afterwards.
int CastMemberDialog::_centerOffsetX = 0;
int CastMemberDialog::_centerOffsetY = 0;

namespace {

constexpr int kAttentionStepMs = 130;
constexpr int kDimStepMs = 100;
// State 0 waits this long before the first look at the time-out, so the poll takes it off the
// time-out again.
constexpr int kTimeoutStartMs = 1000;

}  // namespace

CastMemberDialog::CastMemberDialog(Cast* cast, int dialogId, DialogListener* listener)
    : DialogMember(cast, 0, 0, 1)
{
    SetName(u"CastMemberDialog");
    SetID(dialogId);
    _manager = cast ? cast->GetAnimationManager() : nullptr;
    _constructionTime = _manager ? _manager->GetCurTime() : 0;
    SetListener(listener);
    AllowKeystrokes(true);
    // Without a cast there is no manager to ask, and dragging is allowed.
    AllowDragging(_manager ? _manager->DefaultDialogDragging() : true);
    Init();
}

CastMemberDialog::~CastMemberDialog()
{
    Clear();
    if (_scaledSurface) {
        DeleteIfNotPrimarySurface(_scaledSurface);
        _scaledSurface = nullptr;
    }
}

void CastMemberDialog::SetCast(Cast* cast)
{
    // The tooltips live in the cast the dialog leaves; while that cast
    // still holds them they go with the dialog.
    if (cast != GetCast())
        for (DialogItem* item : _items)
            item->ReleaseTooltipMember();
    // The base class changes the cast last, because the loop above has to run while GetCast still
    // names the old one.
    DialogMember::SetCast(cast);
}

// Puts the display state back to its starting values. The item list, button specs, fonts, listener
// and fade times stay as they are; only the pointers to single items are dropped, and Clear is
// what frees the items.
void CastMemberDialog::Init()
{
    delete _canvas;
    _canvas = nullptr;
    _okButton = nullptr;
    _secondButton = nullptr;
    _shown = false;
    _pressedItem = nullptr;
    _buttonsRowReserved = false;
    _modeless = false;
    _savedModeless = false;
    _rect.Set(0, 0, 0, 0);
    _enterKeyItem = nullptr;
    _escKeyItem = nullptr;
    _upArrowItem = nullptr;
    _downArrowItem = nullptr;
    _sliderItem = nullptr;
    _listBoxItem = nullptr;
    _upArrowShown = false;
    _downArrowShown = false;
    _sliderShown = false;
    _caretTime = 0;
    _caretPhase = false;
    _backgroundRefreshPending = true;
    _overlayImage = nullptr;
    _overlayChanged = false;
    _moveOnShowOffset = Pt(0, 0);
    _moveOnShowTime = 0;
    _fadeTargetAlpha = 255;
    _disposeOnOutsideClick = false;
}

// ---------------------------------------------------------------------------
// set-up

void CastMemberDialog::SetListener(DialogListener* listener)
{
    // The dialog calls its own DialogDetached and DialogTimesUp before the listener's, so as its
    // own listener it would hear each event twice.
    _listener = listener == static_cast<DialogListener*>(this) ? nullptr : listener;
}

// Only stores the image, for use before the dialog is shown; SetBackImage also rebuilds the
// background and repaints.
void CastMemberDialog::InitBackground(Image* image, bool transparent)
{
    _background = image;
    if (transparent)
        UseTransparentBackground();
}

void CastMemberDialog::SetBackImage(Image* image)
{
    _background = image;
    UpdateBackground();
    RepaintAll(nullptr);
}

void CastMemberDialog::InitOverlay(Image* image, Pt position)
{
    _overlayImage = image;
    _overlayX = position.x;
    _overlayY = position.y;
}

void CastMemberDialog::SetOverlayImage(Image* image, int x, int y)
{
    _overlayImage = image;
    // A coordinate of 0 or less keeps the old one, each axis by itself: (0, 40) changes only y. A
    // position of 0 has to come from InitOverlay.
    if (x > 0)
        _overlayX = x;
    if (y > 0)
        _overlayY = y;
    _overlayChanged = true;
    RepaintAll(nullptr);
}

void CastMemberDialog::InitButton(Image* image, Pt position, int id, int exitCode)
{
    // The dialog owns the spec; Clear deletes it.
    _buttonSpecs.push_back(new ButtonSpec{image, position, id, exitCode});
}

void CastMemberDialog::SetButtonImages(Image* ok, Image* cancel)
{
    SetTransparency(ok);
    SetTransparency(cancel);
    _okImage = ok;
    _cancelImage = cancel;
    // Buttons that already exist are changed here; those that Show adds later take the stored
    // images.
    if (_okButton)
        _okButton->SetImage(ok);
    // The second button is the Cancel button, or the lone OK button of a
    // one-button dialog, which keeps the OK look.
    if (_secondButton)
        _secondButton->SetImage(_secondButton->GetID() == kOKButtonID ? ok : cancel);
    Repaint();
}

void CastMemberDialog::SetTransparency(Image* image)
{
    if (image)
        image->UseTransparency(true, false);
}

void CastMemberDialog::InitTextFont(Font* font, const Color& text, int shadowDepth, const Color& shadow)
{
    _textFont = font;
    _textColor = text;
    _foreColor = text;
    _textShadowDepth = shadowDepth;
    _textShadowColor = shadow;
    _shadowColor = shadow;
}

void CastMemberDialog::InitTitleFont(Font* font, const Color& colour, int shadow, const Color& shadowColour)
{
    _titleFont = font;
    _titleColor = colour;
    _titleShadow = shadow;
    _titleShadowColor = shadowColour;
}

void CastMemberDialog::InitBorders(const Color& outer, const Color& inner, int width)
{
    _outerBorderColor = outer;
    _innerBorderColor = inner;
    _borderWidth = std::clamp(width, 0, kMaxBorderWidth);
}

void CastMemberDialog::InitMoveToOnShow(Pt offset, int ms)
{
    _moveOnShowOffset = offset;
    // A time of 0 or less becomes 1, so a move set here always has a time above the 0 that Init
    // leaves.
    _moveOnShowTime = ms <= 0 ? 1 : ms;
}

void CastMemberDialog::InitFade(int fadeIn, int fadeOut, int alpha)
{
    SetFadeInTime(fadeIn);
    SetFadeOutTime(fadeOut);
    _fadeTargetAlpha = alpha;
}

void CastMemberDialog::SetFadeInTime(int ms)
{
    // Only the upper end is limited. A negative time passes through, and AttachAndPlace treats it
    // like 0, as no fade.
    _fadeInTime = std::min(ms, kMaxFadeTime);
    // With no fade-in there is no first fade whose clock needs setting, so FadeIn skips that step.
    if (ms == 0)
        _firstFadeInPending = false;
}

void CastMemberDialog::SetFadeOutTime(int ms)
{
    _fadeOutTime = std::min(ms, kMaxFadeTime);
    // The second copy survives a closing: Cue sets the working value to 0 and PreShow restores it
    // from here.
    _savedFadeOutTime = _fadeOutTime;
}

void CastMemberDialog::SetCenterOffset(int x, int y)
{
    _centerOffsetX = x;
    _centerOffsetY = y;
}

int CastMemberDialog::GetFontSize() const
{
    return _textFont ? _textFont->GetH() : 0;
}

// ---------------------------------------------------------------------------
// showing and closing

bool CastMemberDialog::IsCurrentDialog() const
{
    return GetCast() && GetCast()->GetDialog() == this;
}

// Brings a dialog that may have been closed before back to a state in which it can be shown. It
// fails only when neither the dialog nor its manager has a cast.
bool CastMemberDialog::PreShow()
{
    // A dialog that faded out left its cast; it is shown again in its
    // manager's current cast.
    if (!GetCast() && _manager && _manager->GetCast())
        SetCast(_manager->GetCast());
    if (!GetCast())
        return false;
    // A dialog still in the cast's slot is taken out first, so that showing it attaches it anew.
    if (IsCurrentDialog())
        GetCast()->AttachDialog(nullptr, false, false);
    _fadeOutTime = _savedFadeOutTime;
    _modeless = _savedModeless;
    SetAlpha(255);
    AllowInput(true);
    // While this flag is set FadeIn returns at once, so it must be cleared before AttachAndPlace
    // starts the opening fade.
    _closingFade = false;
    if (FadingToHide()) {
        FadeStop();
        CancelFadeToHide();
    }
    _buttonsRowReserved = false;
    return true;
}

void CastMemberDialog::Show(int buttons, int timeout, int x, int y, bool child)
{
    // PreShow runs before the shown flag is read, so its resets also reach a dialog that turns out
    // to be on show already.
    if (!PreShow() || _shown)
        return;
    SetShowTimeout(timeout);
    // 2 asks for a lone OK button, which is kept as the second button and also answers Esc. 0 adds
    // none, and any other value adds Cancel and OK.
    if (buttons == 2) {
        _secondButton = AddButton(_okImage, -1, -1, kOKButtonID, kExitOK);
        SetEscKeyItem(_secondButton);
    } else if (buttons != 0) {
        _secondButton = AddButton(_cancelImage, -1, -1, kCancelButtonID, kExitCancel);
        _okButton = AddButton(_okImage, -1, -1, kOKButtonID, kExitOK);
    }
    int width = 0;
    int height = 0;
    LayOutForShow(width, height);
    if (!_canvas)
        CreateCanvas(width, height);
    _notYetShown = false;
    // Returning before the attach keeps a dialog without a surface out of the cast, and the shown
    // flag stays false.
    if (!_canvas || !_canvas->GetSurface()) {
        DebugVar2(0, u"Dialog %d has no size to show (%d x %d, no background)", GetID(), width, height);
        return;
    }
    // The canvas decides the final size, as it may have existed before the layout or differ from
    // what the layout asked for.
    SetDimensions(_canvas->GetW(), _canvas->GetH());
    InitCanvas();
    if (AttachAndPlace(x, y, child, true))
        _justShown = true;
}

// Works in two passes: the first finds the size that holds every item, the second places the
// buttons along the bottom. The second needs the finished height, so the passes cannot be merged.
void CastMemberDialog::LayOutForShow(int& width, int& height)
{
    width = 0;
    height = 0;
    for (DialogItem* item : _items) {
        Dimension extent(0, 0);
        if (!item->GetText().empty()) {
            // The text's size in its font; a text box's is its box.
            extent = item->GetTextSize();
            // An item with both text and image gets 17 more pixels of width, whatever the size of
            // the image.
            if (item->GetImage())
                extent.w += 17;
        } else if (item->GetType() == kDialogItemLine) {
            // The line width acts as the line's right end: with x at 20 and a width of 120 the
            // extent is 100, and the right edge below comes out at 120 again.
            extent = Dimension(std::abs(item->GetLineWidth() - item->GetX()), item->GetLineExtent());
        } else if (item->GetType() == kDialogItemTextInput || item->GetType() == kDialogItemListBox) {
            extent = item->GetBoxSize();
        } else if (item->GetType() == kDialogItemButton && !_buttonsRowReserved) {
            // The first button reserves the buttons row along the bottom.
            height += item->GetFrameHeight() + 17;
            // Set so that the row is added only once; later buttons without text count as plain
            // frames at their own position. The row goes on top of the height reached so far: 200
            // and a button 30 high make 247.
            _buttonsRowReserved = true;
        } else {
            extent = Dimension(item->GetFrameWidth(), item->GetFrameHeight());
        }
        width = std::max(width, item->GetX() + extent.w);
        height = std::max(height, item->GetY() + extent.h);
    }
    // The margin is added after the limit, so items reaching to 900 give a width of 820, while the
    // height stops at 600.
    width = std::min(width, 800) + 20;
    height = std::min(height, 600);
    if (!_buttonsRowReserved)
        return;
    // The buttons go right to left along the bottom, in item order.
    bool first = true;
    int x = 0;
    int y = 0;
    for (DialogItem* item : _items) {
        if (item->GetType() != kDialogItemButton)
            continue;
        width = std::max(width, 2 * item->GetFrameWidth() + 21);
        if (first) {
            // With a width of 300 and buttons 100 wide, the first lands at 185 and the next at 185
            // - 100 - 7 = 78.
            x = width - item->GetFrameWidth() - 15;
            y = height - item->GetFrameHeight();
            first = false;
        } else {
            x = x - item->GetFrameWidth() - 7;
        }
        item->Move(x, y);
    }
}

bool CastMemberDialog::AttachAndPlace(int x, int y, bool child, bool centreOnMinusOne)
{
    // When the cast refuses the dialog nothing else is changed, and the shown flag stays false.
    if (!AttachDialog(child))
        return false;
    if (child)
        SetPriority(-1, false);
    // The manager may be on another cast than the one attached to; the dialog then moves over to
    // the manager's.
    if (_manager && _manager->GetCast() && _manager->GetCast() != GetCast())
        SetCast(_manager->GetCast());
    // Only both values at -1 stand for "no position"; (-1, 40) is taken as a real place. When
    // centring is not wanted either, the dialog stays where it is.
    if (x == -1 && y == -1) {
        if (centreOnMinusOne)
            Center();
    } else {
        Move(x, y, true);
    }
    _shown = true;
    // The fade starts from alpha 0 and ends at the target set by InitFade. Without a fade that
    // target is not used and the dialog stands at 255.
    if (_fadeInTime > 0) {
        SetAlpha(0);
        FadeIn(_fadeTargetAlpha, unsigned(_fadeInTime), nullptr);
    } else {
        SetAlpha(255);
    }
    if (!IsVisible() && GetW() > 0 && GetH() > 0 && GetCast()) {
        CastMember::Show();
        Repaint();
    }
    return true;
}

void CastMemberDialog::Center()
{
    const int screenW = _manager ? _manager->GetW() : 800;
    const int screenH = _manager ? _manager->GetH() : 600;
    const int w = GetW();
    const int h = GetH();
    int x = std::max(0, (screenW - w) / 2 + _centerOffsetX);
    // Applied after the lower limit, so it wins for a dialog wider than the screen: 900 on 800
    // gives 0 first and then -100, with the right edges flush.
    if (x + w >= screenW)
        x = screenW - w;
    int y = std::max(0, (screenH - h) / 2 + _centerOffsetY);
    if (y + h >= screenH)
        y = screenH - h;
    // These offsets come off after the limits, so on a wide screen the position can fall below 0.
    if (SDL_VideoWrapper::IsWideScreen()) {
        x -= SDL_VideoWrapper::GetOffsetX();
        y -= SDL_VideoWrapper::GetOffsetY();
    }
    Move(x, y, true);
}

bool CastMemberDialog::AttachDialog(bool child)
{
    _detaching = false;
    return GetCast() && GetCast()->AttachDialog(this, _modeless, child);
}

// Starts the closing. A visible dialog with a fade-out time stays attached until its fade ends and
// Cue completes the work; any other leaves its cast here.
void CastMemberDialog::DetachDialog()
{
    // Input goes off first, so that a dialog that is fading away takes no more clicks or keys.
    AllowInput(false);
    _savedModeless = _modeless;
    _detaching = true;
    for (DialogItem* item : _items)
        item->HideTooltip();
    Repaint();
    // A hidden dialog would never hear the end of its fade: it leaves at once.
    if (_fadeOutTime < 1 || !IsVisible()) {
        // The cast detaches its current dialog; a main dialog under a child
        // keeps its slot until the child has gone.
        if (IsCurrentDialog())
            GetCast()->AttachDialog(nullptr, false, false);
        return;
    }
    FadeOut(0, unsigned(_fadeOutTime), this);
    // Set only after the fade has begun: FadeOut returns at once while this flag is on, so the
    // other order would leave the dialog waiting for a cue that never comes.
    _closingFade = true;
}

void CastMemberDialog::Cue(CastMember* /*member*/, int code, int /*value*/)
{
    // Only the end of the closing fade-out; other cues are the subclasses'.
    if (code != 6 || GetAlpha() != 0)
        return;
    // With the time at 0, a DetachDialog call made from here on leaves at once and does not fade a
    // second time.
    _fadeOutTime = 0;
    if (IsCurrentDialog())
        GetCast()->AttachDialog(nullptr, false, false);
    _shown = false;
    ReleaseFadedCopy();
    // Comes last because the check for the current dialog needs the cast. PreShow finds a new one
    // when the dialog is shown again.
    SetCast(nullptr);
}

void CastMemberDialog::Detach()
{
    DialogDetached(GetID());
    if (_listener)
        _listener->DialogDetached(GetID());
    // The listener hears of one detach only; it must be set again before the dialog is reused.
    _listener = nullptr;
}

// ---------------------------------------------------------------------------
// fades and priority

void CastMemberDialog::FadeIn(int alpha, unsigned ms, CueListener* listener)
{
    // Once closing has begun no other fade may replace it, since its end is what takes the dialog
    // out of the cast.
    if (_closingFade)
        return;
    if (_firstFadeInPending) {
        // A dialog whose clock has not run since it was built starts its
        // first fade at the manager's time, not at its construction time.
        _firstFadeInPending = false;
        if (_manager && _manager->GetCurTime() > _curTime)
            _curTime = _manager->GetCurTime();
        _constructionTime = 0;
    }
    CastMember::FadeIn(alpha, ms, listener);
}

void CastMemberDialog::FadeOut(int alpha, unsigned ms, CueListener* listener)
{
    if (_closingFade)
        return;
    CastMember::FadeOut(alpha, ms, listener);
}

void CastMemberDialog::FadeShow(int alpha, unsigned ms, CueListener* listener)
{
    if (_closingFade)
        return;
    if (!IsVisible()) {
        // Alpha goes to 0 before the dialog becomes visible, so that it does not appear at its old
        // alpha before the fade.
        SetAlpha(0);
        CastMember::Show();
    }
    FadeIn(alpha, ms, listener);
}

void CastMemberDialog::FadeHide(unsigned ms, CueListener* listener)
{
    // A hidden or closing dialog starts no fade here, and the listener given is not called by this
    // method.
    if (_closingFade || !IsVisible())
        return;
    CastMember::FadeHide(ms, listener);
}

void CastMemberDialog::SetPriority(int priority, bool /*allowBelowOne*/)
{
    // The base class is always told to allow values below one, and the limit is set here instead:
    // -7 becomes -1, and 5 stays 5.
    CastMember::SetPriority(std::max(priority, -1), true);
    Repaint();
}

// ---------------------------------------------------------------------------
// time-out and attention states

void CastMemberDialog::SetShowTimeout(int timeout)
{
    _timeout = timeout;
    // Only a parked poll needs a push. A poll still to come reads the new value by itself, but
    // once the times-up state is pending a new value no longer moves it.
    if (_timeoutPollParked && _timeout > 0 && GetState() == kStatePollTimeout) {
        _timeoutPollParked = false;
        ChangeState(kStatePollTimeout, 1);
    }
}

// Without a time-out the poll stays in its state with nothing pending, so a
// waiting dialog asks for no frames; SetShowTimeout starts it again.
void CastMemberDialog::ParkTimeoutPoll()
{
    _timeoutPollParked = true;
    ChangeState(kStatePollTimeout, 0);
}

// Runs the time-out as a chain: state 0 waits, the poll works out the rest, and the times-up state
// closes the dialog. The attention states branch off and come back to the poll.
void CastMemberDialog::DoState(int state)
{
    switch (state) {
    case 0:
        ChangeState(kStatePollTimeout, kTimeoutStartMs);
        break;
    case kStatePollTimeout:
        // A time-out of 5000 waits 4000 here, after the 1000 spent in state 0. Values from 1 to
        // 1000 are already used up and end 1 ms later.
        if (_timeout >= kTimeoutStartMs + 1)
            ChangeState(kStateTimesUp, _timeout - kTimeoutStartMs);
        else if (_timeout < 1)
            ParkTimeoutPoll();
        else
            ChangeState(kStateTimesUp, 1);
        break;
    case kStateTimesUp:
        // Both are told before the closing starts, because Detach clears the listener.
        DialogTimesUp(GetID());
        if (_listener)
            _listener->DialogTimesUp(GetID());
        DetachDialog();
        break;
    default:
        if (state >= kStateAttention && state <= kStateAttentionEnd)
            DoAttentionState(state);
        break;
    }
}

void CastMemberDialog::DoAttentionState(int state)
{
    if (state == kStateAttentionEnd) {
        // Going back to the poll starts the count anew: after an attention call a time-out of 5000
        // runs for another 4000 ms.
        ChangeState(kStatePollTimeout, 1);
        return;
    }
    DialogItem* item = _enterKeyItem;
    if (!item) {
        // No button to point at: the dialog dims and comes back.
        if (state == kStateAttention) {
            // FadeIn is used for dimming too, since it moves to whatever alpha it is given; the
            // next state brings the dialog back up.
            FadeIn(_attentionDimAlpha, kDimStepMs, nullptr);
            ChangeState(kStateAttention + 1, kDimStepMs);
        } else {
            FadeIn(_attentionAlpha, kDimStepMs, nullptr);
            ChangeState(kStateAttentionEnd, kDimStepMs);
        }
        return;
    }
    // States 111, 113 and 115 switch the Enter item's highlight on (or hide
    // it), 112, 114 and 116 off again: three blinks.
    const bool on = (state - kStateAttention) % 2 == 0;
    // A button blinks by swapping its images. Any other item has no such pair to swap and blinks
    // by being hidden in the "on" states.
    const bool button = item->GetType() == kDialogItemButton;
    if (button) {
        if (state == kStateAttention)
            item->SetSpecialMode(true);
        item->SwapImages(on, true);
    } else {
        item->SetVisible(!on);
    }
    // The sixth state ends the blinking. The five before it wait 130 ms each, so the whole takes
    // about 650 ms.
    if (state == kStateAttention + 5) {
        item->SetSpecialMode(false);
        ChangeState(kStateAttentionEnd, 1);
    } else {
        ChangeState(state + 1, kAttentionStepMs);
    }
}

// ---------------------------------------------------------------------------
// clean-up

void CastMemberDialog::Clear()
{
    _buttons.clear();
    _textInputs.clear();
    for (Control* control : _controls)
        delete control;
    _controls.clear();
    for (ButtonSpec* spec : _buttonSpecs)
        delete spec;
    _buttonSpecs.clear();
    // The items go from the front; nothing keeps a pointer to any of them.
    _pressedItem = _okButton = _secondButton = _focusedInput = nullptr;
    // All these point into the item list and are dropped before the first delete, so an item's
    // destructor that reaches back to the dialog finds none of them.
    _enterKeyItem = _escKeyItem = _upArrowItem = _downArrowItem = _sliderItem = _listBoxItem = nullptr;
    while (!_items.empty()) {
        DialogItem* item = _items.front();
        // The item leaves the list before it is deleted, so the list holds only live items at
        // every moment.
        _items.erase(_items.begin());
        delete item;
    }
    if (_scaledSurface) {
        DeleteIfNotPrimarySurface(_scaledSurface);
        // Cleared so that a second call, or the destructor's own test after this one, does not
        // free it again.
        _scaledSurface = nullptr;
    }
    ReleaseFadedCopy();
    delete _canvas;
    // Null makes the next Show create a new canvas at the size its layout finds.
    _canvas = nullptr;
}
