// CastMemberDialog is the engine's dialog box: one cast member that owns a
// list of dialog items, paints them onto a canvas of its own, puts that
// canvas on the screen with its alpha, scale and drop shadow, takes mouse
// and keyboard input while it is its cast's current dialog, and reports to
// listeners. Every report goes first to the dialog itself (its own
// DialogListener operations, which a subclass overrides) and then to its
// outside listener, with the dialog id (the member id) first.
//
// A cast holds a main dialog and at most one child dialog over it; the
// child, else the main dialog, is the cast's current dialog and the only one
// that takes keys. A modal main dialog takes every press of its cast.
//
// Ownership: the dialog owns its items, its controls, its button specs and
// its canvas (and the zoomed copy of it while scaled). Images handed to it
// (background, overlay, OK and Cancel, icon, check-box and radio images)
// are not owned. The outside listener is not owned and is forgotten when
// the dialog detaches. The dialog itself belongs to its cast like any
// member and leaves it through Cast::SafeDelete.
#pragma once

#include <SDL/SDL.h>

#include <vector>

#include "core/Color.h"
#include "core/CueListener.h"
#include "core/Dimension.h"
#include "core/Pt.h"
#include "core/Rectangle.h"
#include "dialogs/DialogListener.h"
#include "stage/DialogMember.h"

class AnimationManager;
class Canvas;
class ConfigFile;
class Control;
class ControlBackground;
class DialogItem;
class Font;
class Image;

class CastMemberDialog : public DialogMember, public CueListener, public DialogListener {
public:
    // The exit codes of buttons: 0 reports and stays, 1 validates, commits
    // and closes, 2 puts back and closes; any other value just closes.
    static constexpr int kExitStay = 0;
    static constexpr int kExitOK = 1;
    static constexpr int kExitCancel = 2;
    // The ids of the buttons Show makes.
    static constexpr int kOKButtonID = 1;
    static constexpr int kCancelButtonID = 2;
    // The time-out and attention states of the member's state machine.
    static constexpr int kStatePollTimeout = 1;
    static constexpr int kStateTimesUp = 2;
    static constexpr int kStateAttention = 111;
    static constexpr int kStateAttentionEnd = 117;
    static constexpr int kMaxFadeTime = 5000;
    static constexpr int kMaxBorderWidth = 10;

    // A button described before Show; CastMemberDialogImage::Show makes it.
    struct ButtonSpec {
        Image* image;   // not owned
        Pt position;
        int id;
        int exitCode;
    };

    CastMemberDialog(Cast* cast, int dialogId, DialogListener* listener);
    ~CastMemberDialog() override;

    int GetClassMemberType() const override { return 6; }
    // Leaving a cast also takes the items' tooltip members out of it.
    void SetCast(Cast* cast) override;

    // --- set-up, before Show ---
    // Resets the per-show state (canvas, buttons, key items, flags).
    void Init();
    // A dialog never takes itself as its outside listener: that is none.
    virtual void SetListener(DialogListener* listener);
    DialogListener* GetListener() const { return _listener; }
    void InitBackground(Image* image, bool transparent);
    virtual void SetBackImage(Image* image);
    Image* GetBackground() const { return _background; }
    void InitOverlay(Image* image, Pt position);
    virtual void SetOverlayImage(Image* image, int x, int y);
    void InitButton(Image* image, Pt position, int id, int exitCode);
    const std::vector<ButtonSpec*>& GetButtonSpecs() const { return _buttonSpecs; }
    virtual void SetButtonImages(Image* ok, Image* cancel);
    virtual void SetTransparency(Image* image);
    void SetIconImage(Image* image) { _iconImage = image; }
    void SetCheckBoxImage(Image* image) { _checkBoxImage = image; }
    void SetRadioImage(Image* image) { _radioImage = image; }
    void InitTextFont(Font* font, const Color& text, int shadowDepth, const Color& shadow);
    void InitTitleFont(Font* font, const Color& colour, int shadow, const Color& shadowColour);
    void InitBorders(const Color& outer, const Color& inner, int width);
    void SetTextShadowDepth(int depth) { _textShadowDepth = depth; }
    void InitMoveToOnShow(Pt offset, int ms);
    void InitFade(int fadeIn, int fadeOut, int alpha);
    virtual void SetFadeInTime(int ms);
    virtual void SetFadeOutTime(int ms);
    virtual void SetModeless(bool on) { _modeless = on; }
    bool IsModeless() const override { return _modeless; }
    void DisposeOnMouseDownOutside() { _disposeOnOutsideClick = true; }
    void SetExitOnAnyClick(bool on) { _exitOnAnyClick = on; }
    void SetSortControls(bool on) { _sortControls = on; }
    bool GetSortControls() const { return _sortControls; }
    static void SetCenterOffset(int x, int y);
    static void EnableAlphaBlendedDialogBackgrounds(bool on) { _alphaDialogBackgrounds = on; }
    static bool AlphaBlendedDialogBackgroundsEnabled() { return _alphaDialogBackgrounds; }

    // --- what the builders and subclasses read ---
    virtual Color GetForeColor() const { return _foreColor; }
    // The text font's height; 0 without a font.
    virtual int GetFontSize() const;
    Font* GetTextFont() const { return _textFont; }
    int GetTextShadowDepth() const { return _textShadowDepth; }
    // The colour every item takes as its text-shadow colour when it is made.
    const Color& GetItemShadowColor() const { return _shadowColor; }
    AnimationManager* GetManager() const { return _manager; }
    bool IsShown() const { return _shown; }
    bool NotYetShown() const { return _notYetShown; }
    bool IsDetaching() const { return _detaching; }
    bool IsClosingFade() const { return _closingFade; }
    int GetTimeout() const { return _timeout; }
    int GetBorderWidth() const { return _borderWidth; }
    int GetFadeInTime() const { return _fadeInTime; }
    int GetFadeOutTime() const { return _fadeOutTime; }
    int GetFadeTargetAlpha() const { return _fadeTargetAlpha; }

    // --- showing and closing ---
    using CastMember::Show;
    // Without a cast (its own, or its manager's current one): false. A
    // dialog that is still its cast's current dialog is detached first.
    virtual bool PreShow();
    // buttons: 0 none, 2 one OK button that is also the Esc item, any other
    // value Cancel and OK. x = y = -1 centres the dialog; child shows it
    // over the cast's main dialog.
    virtual void Show(int buttons, int timeout, int x, int y, bool child);
    virtual bool AttachDialog(bool child);
    // Starts closing: at once without a fade-out time, else by a fade-out.
    void DetachDialog() override;
    // The cast's call when the dialog leaves its dialog slot: the reports,
    // then the outside listener is forgotten.
    void Detach() override;
    virtual void Center();
    void FadeIn(int alpha, unsigned ms, CueListener* listener) override;
    void FadeOut(int alpha, unsigned ms, CueListener* listener) override;
    void FadeShow(int alpha, unsigned ms, CueListener* listener);
    void FadeHide(unsigned ms, CueListener* listener);
    // Never below -1; the dialog takes its new place in its cast at once.
    void SetPriority(int priority, bool allowBelowOne = false) override;
    // Deletes every item, control and button spec, and the canvas.
    virtual void Clear();

    // --- canvas and painting ---
    virtual Canvas* CreateCanvas(int w, int h);
    virtual void InitCanvas();
    virtual Canvas* GetCanvas() { return _canvas; }
    // Tiles the background, draws the overlay and the border.
    virtual void UpdateBackground();
    void UpdateAll();
    // Every item becomes dirty.
    void SetMembersDirty() override;
    // The background and every item are drawn again at the next Paint; the
    // rectangle (relative to the dialog), or the whole dialog, is repainted.
    virtual void RepaintAll(Rectangle* rect);
    virtual void CheckDropShadow();
    void RefactorDropShadow() override;
    void Paint(Canvas* target, Rectangle* dirty) override;
    bool OnPixel(int x, int y) override;
    void SetAlpha(int alpha) override;
    void OnAlpha(int /*alpha*/) override {}
    // The zoom of a face with its own alpha is made when its pixels are
    // first wanted: a dialog that scales and fades each frame draws the
    // parts it shows zoomed and faded in one pass (Paint) and never makes
    // the whole zoom. Any other face is zoomed at once.
    SDL_Surface* CreateScaledSurface(float rotation, float x, float y, bool smooth) override;
    // The zoom of the face, its pixels made first if they were put off.
    SDL_Surface* GetScaledSurface() const override;
    void MakePendingZoom() const;
    void DeleteIfNotPrimarySurface(SDL_Surface* surface) override;
    // The faded copy of source that Paint draws, made for part of it (in
    // source's coordinates, at the same place in the copy): kept from
    // frame to frame while the dialog fades, and as large as the face with
    // room for an overshoot, so an entrance that scales and fades each
    // frame makes it once; null when it cannot be made.
    SDL_Surface* FadedCopy(SDL_Surface* source, const SDL_Rect& part);
    void ReleaseFadedCopy();
    int GetScaledX() override;
    int GetScaledY() override;
    int GetScaledWidth() override;
    int GetScaledHeight() override;
    Rectangle& GetScaledRect() override;
    // Blits keeping the image's alpha while dialog backgrounds are
    // alpha-blended, with the colour key otherwise.
    static void AlphaBackgroundBlitDispatcher(Image* image, Canvas* canvas, int x, int y);

    // --- state machine and cues ---
    void DoState(int state) override;
    using CueListener::Cue;
    void Cue(CastMember* member, int code, int value) override;
    void Animate(unsigned now) override;
    // A dialog steps its items in every frame.
    bool AtRest() const override { return false; }
    bool Dragged(Receiver* receiver) override;
    void MoveEnded() override;

    // --- items ---
    std::vector<DialogItem*>& GetItems() { return _items; }
    const std::vector<DialogItem*>& GetButtons() const { return _buttons; }
    const std::vector<DialogItem*>& GetTextInputs() const { return _textInputs; }
    const std::vector<Control*>& GetControls() const { return _controls; }
    DialogItem* GetOKButton() const { return _okButton; }
    DialogItem* GetSecondButton() const { return _secondButton; }
    DialogItem* GetPressedItem() const { return _pressedItem; }
    DialogItem* GetEnterKeyItem() const { return _enterKeyItem; }
    DialogItem* GetEscKeyItem() const { return _escKeyItem; }
    DialogItem* GetFocusedTextInput() const { return _focusedInput; }
    DialogItem* GetUpArrowItem() const { return _upArrowItem; }
    DialogItem* GetDownArrowItem() const { return _downArrowItem; }
    DialogItem* GetSliderItem() const { return _sliderItem; }
    bool UpArrowShown() const { return _upArrowShown; }
    bool DownArrowShown() const { return _downArrowShown; }
    bool SliderShown() const { return _sliderShown; }
    // An up-arrow, down-arrow or slider item that is hidden now is neither
    // painted nor hit.
    bool IsHiddenScrollItem(const DialogItem* item) const;
    virtual void SetEnterKeyItem(DialogItem* item) { _enterKeyItem = item; }
    virtual void SetEscKeyItem(DialogItem* item) { _escKeyItem = item; }
    virtual void SetUpArrowItem(DialogItem* item) { _upArrowItem = item; }
    virtual void SetDownArrowItem(DialogItem* item) { _downArrowItem = item; }
    virtual void SetSliderItem(DialogItem* item) { _sliderItem = item; }
    void SetRadioSetting(int subId) { _radioSetting = subId; }
    virtual int GetRadioSetting(int /*unused*/) const { return _radioSetting; }
    // Every text input but the focused one loses its caret; the focused one
    // shows it or not.
    void DrawCarets(bool on);

    // --- builders (each returns the new item, or null when none was made) ---
    virtual bool ValidateText(DialogItem* item);
    virtual DialogItem* AddText(const wstring16& text, int x, int y, int id, const Color& colour, Font* font,
                                int alignment, int width);
    virtual DialogItem* AddText(const wstring16& text, int x, int y, int id, const Color& colour, Font* font);
    virtual DialogItem* AddText(const wstring16& text, int x, int y);
    virtual DialogItem* AddText(const wstring16& text, int x, int y, int alignment, int width);
    virtual DialogItem* AddText(const wstring16& text, int y);
    virtual DialogItem* AddText(const wstring16& text, int y, int alignment, int width);
    virtual DialogItem* AddClickableText(const wstring16& text, int x, int y, const Color& colour, Font* font,
                                         int alignment, int width, int id);
    virtual DialogItem* AddClickableText(const wstring16& text, int x, int y, const Color& colour, Font* font,
                                         int id);
    virtual DialogItem* AddTextBox(const wstring16& text, int x, int y, const Color& colour, Font* font,
                                   int alignment, Dimension size, int verticalAlignment, int id);
    virtual DialogItem* AddCheckBox(const wstring16& text, int x, int y, int id, bool on, int indent,
                                    const Color& colour, Font* font, bool immediate, Image* image, int textDrop);
    virtual DialogItem* AddCheckBox(const wstring16& text, int x, int y, int id, bool on, int indent,
                                    bool immediate, Image* image);
    virtual DialogItem* AddRadioButton(const wstring16& text, int x, int y, int id, int subId, bool on,
                                       const Color& colour, Font* font, bool immediate, Image* image);
    virtual DialogItem* AddRadioButton(const wstring16& text, int x, int y, int id, int subId, bool on,
                                       bool immediate);
    virtual DialogItem* AddLine(int x, int y, int w, int h, const Color& colour, int extent);
    virtual DialogItem* AddLine(int x, int y, int w, int h);
    virtual DialogItem* AddImage(Image* image, int x, int y, int frames, int frame, bool transparent, int id,
                                 int rows, int row);
    virtual DialogItem* AddImage(const wstring16& name, int x, int y, int frames, int frame, bool transparent,
                                 int id, int rows, int row);
    virtual DialogItem* AddIcon(int n);
    virtual DialogItem* AddButton(Image* image, int x, int y, int id, int exitCode);
    virtual DialogItem* AddButton(const wstring16& name, int x, int y, int id, int exitCode);
    virtual DialogItem* AddCustomButton(Image* image, int x, int y, int id, int frames, int exitCode);
    virtual DialogItem* AddCustomButton(const wstring16& name, int x, int y, int id, int frames, int exitCode);
    virtual DialogItem* DoAddButton(DialogItem* item, Image* image, int exitCode, int frames);
    // A one-line field (alignment 1, reports at once); with a font it joins
    // the items and the Tab order, and the first one built has the focus.
    // Null without a font.
    virtual DialogItem* AddTextInput(const wstring16& text, int x, int y, int w, int h, int id, Font* font,
                                     const Color& textColour, const Color& background, int maxChars,
                                     bool alphaNumericOnly, unsigned short mask);
    // The dialog's one list box: the entries are copied into the dialog.
    // Null without a font.
    virtual DialogItem* AddListBox(std::vector<wstring16> entries, int index, int x, int y, int w, int h, int id,
                                   Font* font, const Color& text, const Color& background, const Color& highlight,
                                   int scrollWidth);
    // A slider over the first image (the track before the knob), with the
    // second (after it) and the knob; the given images stay the caller's.
    virtual DialogItem* AddSlider(Image* first, Image* second, Image* knob, int value, bool horizontal, int margin,
                                  int x, int y, int id);
    // The same from image files, which the item owns.
    virtual DialogItem* AddSlider(const wstring16& first, const wstring16& second, const wstring16& knob, int value,
                                  bool horizontal, int margin, int x, int y, int id);
    // Loads an image file as a sheet of frames by rows, owned by the caller;
    // null (with a log line) when it does not load.
    static Image* LoadFramedImage(const wstring16& path, int frames, int rows);

    // --- lookups and state ---
    virtual DialogItem* GetItemByID(int id);
    virtual DialogItem* GetActiveRadioItem(int id);
    virtual int GetActiveRadioItemSubID(int id);
    virtual bool GetCheckBox(int id);
    virtual void SetCheckBox(int id, bool on);
    virtual void UpdateRadioButton(int id, int subId, bool on);
    virtual void UpdateCheckbox(int id, bool on);
    virtual DialogItem* GetListboxItem() { return _listBoxItem; }
    virtual ControlBackground* GetBackgroundControl();
    // Takes the item out of the items and every other reference the dialog
    // keeps to it, then deletes it.
    virtual void RemoveElementFromItems(DialogItem* item);
    virtual void RemoveElementFromButtons(DialogItem* item);
    virtual void ChangeToOKButton();
    virtual void PinAdjust(int left, int right, int top, int bottom, int topExtra, int bottomExtra);
    virtual void PinAdjust(int margin, int topExtra, int bottomExtra);

    // --- from configuration ---
    // Builds the controls the section lists; answers the number of keys.
    virtual int AddControlsFromConfig(ConfigFile* cfg, const wstring16& section);
    virtual void SetKeyEquivalentsFromConfig();

    // --- input and closing ---
    bool MouseDown(int x, int y, int button) override;
    bool MouseUp(int x, int y, int button) override;
    bool MouseDrag(int x, int y) override;
    bool MouseMove(int x, int y, bool inside) override;
    bool KeyDown(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric) override;
    bool KeyUp(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric) override;
    // A press outside a modal dialog: closes it, or asks for attention.
    void MouseDownOutsideOfDialog() override;
    // True while the dialog is rotated and not at full size.
    virtual bool RefuseMouse();
    // True when the key closed the dialog.
    virtual bool EnterKeyPressed();
    virtual bool EscKeyPressed();
    virtual bool DelKeyPressed() { return false; }
    virtual bool ArrowKeyPressed(int /*key*/) { return false; }
    // Commits or puts back for the item's closing; false refuses the close.
    virtual bool ProcessDialogClosing(DialogItem* item, int how);
    virtual bool ValidateCloseDialog(int /*itemId*/) { return true; }
    // Reports the item's state to both listeners at once.
    virtual void ImmediateAction(DialogItem* item);
    // Reports a slider's value to both listeners.
    virtual void SliderSet(int itemId, int value);
    virtual void SliderStart() {}
    virtual void SliderStop() {}
    // Shows the list box's up and down arrows while it can scroll that way,
    // and its slider (at the scroll position) while it can scroll at all.
    virtual void CheckArrows();
    // The entries of the dialog's one list box.
    const std::vector<wstring16>& GetListEntries() const { return _listEntries; }
    void SetListEntries(const std::vector<wstring16>& entries) { _listEntries = entries; }

protected:
    // Sets the time-out Show was given; a poll that found none and stopped
    // starts again for it.
    void SetShowTimeout(int timeout);
    void ParkTimeoutPoll();
    // The reports, to the dialog itself first, then to owner (when set).
    void ReportButtonClicked(int itemId, int howToSelf, int howToOwner, DialogListener* owner);
    void ReportItemSet(int itemId, int subId, bool state, DialogListener* owner);
    void ReportItemSet(int itemId, int subId, const wstring16& text, DialogListener* owner);
    // The editing keys of the focused text input: Tab, copy, paste,
    // Backspace and typed characters.
    virtual bool EditFocusedTextInput(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric);
    // The closing of a release, Enter or Esc: detach, then the reports.
    void CloseWith(DialogItem* item, int howToSelf, int howToOwner);
    // Whether the dialog is its cast's current dialog.
    bool IsCurrentDialog() const;
    // The dialog's size as Show computes it from its items; places the
    // buttons row when one is reserved.
    void LayOutForShow(int& width, int& height);
    // The part of Show after the canvas: attach, place, fade in.
    bool AttachAndPlace(int x, int y, bool child, bool centreOnMinusOne);
    // The start of a release: a pressed slider ends, a release outside the
    // pressed item plays its up sound; answers the item released over (its
    // click sound played, its pressed look gone), else null.
    DialogItem* ReleaseOverPressedItem(int x, int y);
    // The end of every release that does not close: the pressed item is
    // let go, the dialog repaints and the member's own release runs.
    bool EndRelease(int x, int y, int button);
    void UpdateHover();
    void UpdateTooltips();
    // Commits (true) or puts back the boxes and inputs for an OK or Cancel.
    void CommitItems(bool includeImmediate);
    void PutBackItems();
    DialogItem* AddTextItem(int kind, const wstring16& text, int x, int y, int id, const Color& colour, Font* font,
                            int alignment, int width);
    DialogItem* AddBox(int kind, const wstring16& text, int x, int y, int id, int subId, bool on, int indent,
                       const Color& colour, Font* font, bool immediate, Image* image, int textDrop);

    std::vector<DialogItem*> _items;        // owned; painted in order, hit-tested from the last
    std::vector<DialogItem*> _buttons;      // buttons of DoAddButton; also in _items
    std::vector<DialogItem*> _textInputs;   // the Tab order; also in _items
    std::vector<Control*> _controls;        // owned
    std::vector<ButtonSpec*> _buttonSpecs;  // owned
    std::vector<wstring16> _listEntries;    // the one list box's lines
    DialogListener* _listener = nullptr;    // the owner; not owned
    AnimationManager* _manager = nullptr;   // the constructing cast's; not owned
    Color _foreColor = Color(0, 0, 0, 255);
    Color _shadowColor = Color(0, 0, 0, 255);
    Color _outerBorderColor = Color(0, 0, 0, 255);
    Color _innerBorderColor = Color(0, 0, 0, 255);
    Font* _textFont = nullptr;              // not owned
    Color _textColor = Color(0, 0, 0, 255);
    Color _textShadowColor = Color(0, 0, 0, 255);
    int _textShadowDepth = 0;
    Font* _titleFont = nullptr;             // kept for subclasses; not owned
    Color _titleColor = Color(0, 0, 0, 255);
    int _titleShadow = 0;
    Color _titleShadowColor = Color(0, 0, 0, 255);
    Image* _background = nullptr;
    Image* _okImage = nullptr;
    Image* _cancelImage = nullptr;
    Image* _iconImage = nullptr;
    Image* _checkBoxImage = nullptr;        // replaces the image given to AddCheckBox
    Image* _radioImage = nullptr;           // replaces the image given to AddRadioButton
    Image* _overlayImage = nullptr;
    int _overlayX = 0;
    int _overlayY = 0;
    int _radioSetting = 0;                  // the sub id of the radio turned on last
    int _timeout = 0;
    bool _timeoutPollParked = false;      // no time-out when last polled: no poll pending
    bool _modeless = false;
    bool _savedModeless = false;            // the modeless flag at the last detach
    DialogItem* _pressedItem = nullptr;
    DialogItem* _okButton = nullptr;        // made by Show
    DialogItem* _secondButton = nullptr;    // made by Show
    DialogItem* _focusedInput = nullptr;
    unsigned _caretTime = 0;
    bool _caretPhase = false;
    DialogItem* _enterKeyItem = nullptr;
    DialogItem* _escKeyItem = nullptr;
    DialogItem* _upArrowItem = nullptr;
    DialogItem* _downArrowItem = nullptr;
    DialogItem* _sliderItem = nullptr;
    DialogItem* _listBoxItem = nullptr;
    bool _upArrowShown = false;
    bool _downArrowShown = false;
    bool _sliderShown = false;
    int _borderWidth = 1;                   // 0 to 10
    bool _shown = false;
    bool _notYetShown = true;               // cleared by the first Show, never set again
    bool _buttonsRowReserved = false;
    int _fadeTargetAlpha = 255;
    int _fadeInTime = 0;
    int _fadeOutTime = 1;
    int _savedFadeOutTime = 0;
    bool _closingFade = false;              // DetachDialog's fade-out runs
    bool _backgroundRefreshPending = true;  // the next Paint redraws the background and every item
    bool _overlayChanged = false;
    bool _justShown = false;                // the next Animate starts the move on show
    Pt _moveOnShowOffset = Pt(0, 0);
    int _moveOnShowTime = 0;
    int _attentionAlpha = 0;
    int _attentionDimAlpha = 0;
    bool _disposeOnOutsideClick = false;
    bool _firstFadeInPending = true;
    unsigned _constructionTime = 0;         // the manager's frame time at construction
    bool _sortControls = true;
    bool _exitOnAnyClick = false;
    bool _detaching = false;
    Canvas* _canvas = nullptr;              // owned
    SDL_Surface* _fadedSurface = nullptr;   // owned; only while the dialog fades
    // The pixels of a zoom made when first wanted: _scaledSurface is then a
    // surface over them (it does not own them) and _zoomPending tells that
    // they are still to be made. Only while the dialog is scaled.
    std::vector<Uint32> _zoomPixels;
    mutable bool _zoomPending = false;
    Rectangle _scaledRectBuffer;            // what GetScaledRect answers
    Pt _lastPointer = Pt(-1, -1);           // the pointer at the last tooltip pass

    static bool _alphaDialogBackgrounds;
    static int _centerOffsetX;
    static int _centerOffsetY;

private:
    void DoAttentionState(int state);
};
