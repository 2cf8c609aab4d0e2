// The inventory bar itself: construction and its settings, sliding open and
// closed, the scroll states, the per-frame step and the layout of the pieces.
#include "inventory/Inventory.h"

#include <algorithm>

#include "app/Framework.h"
#include "core/ConfigFile.h"
#include "core/Text.h"
#include "core/Sound.h"
#include "inventory/ImageClipAnimationManager.h"
#include "inventory/InventoryButton.h"
#include "inventory/InventoryHost.h"
#include "inventory/InventoryItem.h"
#include "stage/AnimationManager.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/Image.h"
#include "stage/Resources.h"

namespace {

const char16* const kBackingImage = u"img_inventorybacking";
const char16* const kFrontImage = u"img_inventorybackingfront";
const char16* const kPanelImage = u"img_inventorypanel";
const char16* const kLeftButtonImage = u"img_inventorybtnleft";
const char16* const kRightButtonImage = u"img_inventorybtnright";
// A bar whose picture is missing still has a surface to hold its members.
constexpr int kFallbackW = 800;
constexpr int kFallbackH = 130;
constexpr unsigned kFadeMs = 500;
constexpr unsigned kButtonFadeMs = 150;
constexpr unsigned kScrollMs = 500;
// The bar's own slide: easing of an open and of a close.
constexpr TimeTransform kOpenEasing = 2;
constexpr TimeTransform kCloseEasing = 1;
// Pieces are laid out from panel y 50 and 10 pixels apart at each side.
constexpr int kItemTop = 50;
constexpr int kItemMargin = 10;
// The per-frame step stops this far above the bottom border.
constexpr int kActiveMargin = 11;
constexpr size_t kSoundLogLimit = 256;

}  // namespace

// GameCastOf, FrameworkOf and BackingImage run to feed the base constructor, before a single
// member is initialised. They must keep working from their arguments and constants alone; reading
// _gameScript or _config there would read garbage.
Inventory::Inventory(InventoryHost* gameScript)
    : CastMemberAnimationManager(FrameworkOf(gameScript), GameCastOf(gameScript), BackingImage(), 0, 0, 100, true),
      _framework(gameScript ? gameScript->GetApplication() : nullptr),
      _gameScript(gameScript),
      _config(Resources::GetCfg(u"CFG_INVENTORY"))
{
    SetName(u"Inventory");
    SetID(kMemberId);
    if (!_config)
        DebugVar2(-1, u"CFG_INVENTORY is not registered: the inventory bar has no buttons, panel or texts");
    // The bar starts closed. Toggle keeps the two heading flags opposite to each other and clears
    // both when the open and closed heights are equal.
    _headingClosed = true;
    _dragging = false;
    _headingOpen = false;
    AllowClicks(true);
    AllowInput(true);
    AllowDragging(false);
    MoveBackOnNoReceiver(false);
    AllowMouseMoves(true);
    SetHighestPriorityOnDrag(false);
    Init();
    _flyInWidth = 0;
    Show();
}

Inventory::~Inventory()
{
    Canvas* surface = GetBackgroundImage() ? GetBackgroundImage()->GetCanvas() : nullptr;
    if (_pristineBacking && surface && surface->GetSurface())
        surface->RawBlit(_pristineBacking->GetSurface(), surface->GetSurface(), 0, 0);
    delete _pristineBacking;
    _pristineBacking = nullptr;
    // A piece outside the panel (dragged or gliding back over the screen)
    // outlives the bar: it must not call back into it.
    for (InventoryItem* item : {_draggedItem, _returningItem}) {
        if (!item)
            continue;
        item->SetOwner(nullptr);
        item->SetDraggingListener(nullptr);
        item->SetButtonListener(nullptr);
        // A piece may have handed its cues to another listener by now, so the link is cut just
        // when it still points at this bar.
        if (item->GetCueListener() == this)
            item->SetCueListener(nullptr);
    }
    // Drops the pointers without deleting the pieces.
    _items.clear();
}

std::vector<wstring16> Inventory::PictureNames(InventoryHost* host)
{
    std::vector<wstring16> names = {kBackingImage, kFrontImage, kPanelImage, kLeftButtonImage, kRightButtonImage};
    for (const wstring16& piece : BarPieceNames(host))
        names.push_back(piece);
    return names;
}

// Width and height fall back separately: a picture 0 wide and 120 high gives a canvas of 800 by
// 120. The caller gets a new image over a private canvas, so painting on the bar leaves the
// registered picture unchanged.
Image* Inventory::BackingImage()
{
    Image* loaded = Resources::NewImage(kBackingImage);
    const int w = loaded && loaded->GetW() > 0 ? loaded->GetW() : kFallbackW;
    const int h = loaded && loaded->GetH() > 0 ? loaded->GetH() : kFallbackH;
    auto* canvas = new Canvas(w, h, nullptr);
    if (loaded) {
        loaded->Blit(canvas, 0, 0);
    } else {
        Debug(u"Inventory").DebugVar2(-1, u"The inventory bar's picture %ls is not registered: the bar is drawn plain",
                                      kBackingImage);
        canvas->Clear(Color(92, 60, 38, 255));
    }
    // The sheet's address has to be taken before the loaded image is deleted, and the purge has to
    // come after it, when this image no longer uses the sheet.
    const ImageResource* sheet = loaded ? loaded->GetImageResource() : nullptr;
    delete loaded;
    // The bar paints over its own copy: the sheet, drawn no more, goes
    // (the next screen's set-up reads it again) rather than stand beside it.
    if (sheet)
        Resources::PurgeUndrawnImageResources({sheet});
    auto* image = new Image(canvas);
    image->ForceCanvasDelete();
    return image;
}

Cast* Inventory::GameCastOf(InventoryHost* host)
{
    return host ? host->GetGameCast() : nullptr;
}

StageHost* Inventory::FrameworkOf(InventoryHost* host)
{
    return host ? host->GetApplication() : nullptr;
}

ConfigFile* Inventory::PlayerFile() const
{
    return _gameScript ? _gameScript->GetPlayerConfig() : nullptr;
}

// Null until Init has made the panel, and for good when the configuration is missing. Pieces lying
// in the panel belong to this cast and have coordinates relative to the panel.
Cast* Inventory::GetPanelCast() const
{
    AnimationManager* inner = _panel ? _panel->GetSecondaryAnim() : nullptr;
    return inner ? inner->GetCast() : nullptr;
}

// The buttons, the front picture, the panel and the scroll marker live in this cast, so their
// coordinates are relative to the bar and not to the screen.
Cast* Inventory::GetNestedCast() const
{
    AnimationManager* inner = GetSecondaryAnim();
    return inner ? inner->GetCast() : nullptr;
}

Cast* Inventory::GetScreenCast() const
{
    return _gameScript ? _gameScript->GetCurrentCast() : nullptr;
}

int Inventory::ScreenHeight() const
{
    AnimationManager* screen = GetCast() ? GetCast()->GetAnimationManager() : nullptr;
    return screen && screen->GetDimension() ? screen->GetDimension()->h : 600;
}

// Without a host the point lies far up and left of the screen, so the hit tests below fail for a
// bar in its usual place.
Pt Inventory::MousePos()
{
    return _gameScript ? _gameScript->GetCursorPos() : Pt(-1234, -1234);
}

void Inventory::PlaySound(const wstring16& name)
{
    // The log stops growing at 256 names, while the sounds themselves go on playing.
    if (_soundLog.size() < kSoundLogLimit)
        _soundLog.push_back(name);
    Sound::Play(name, nullptr, -1, 1);
}

// ---------------------------------------------------------------------------
// settings

int Inventory::ReadNumber(const wstring16& section, const wstring16& key, int def) const
{
    // The default counts when a configuration exists; with none the result is 0, whereas ReadPoint
    // returns its default in that case.
    return _config ? _config->ValueInRange(section, key, def, -kLargestNumber, kLargestNumber) : 0;
}

// A missing key is recognised by the text DoesNotExist that the lookup yields for it. A missing
// key and a key with an empty value both come back as an empty string, but just the first is
// logged.
wstring16 Inventory::ReadRequiredText(const wstring16& section, const wstring16& key)
{
    const wstring16 text = _config ? _config->Find(section, key).Text() : wstring16();
    if (_config && text != u"DoesNotExist")
        return _config->Value(section, key, u"");
    DebugVar2(-1, u"CFG_INVENTORY [%ls] %ls is missing and has no default", section.c_str(), key.c_str());
    return wstring16();
}

int Inventory::ReadRequiredNumber(const wstring16& section, const wstring16& key)
{
    // Empty text also covers a null _config, which makes the dereference below possible without
    // another check.
    if (ReadRequiredText(section, key).empty())
        return 0;
    return _config->ValueInRange(section, key, 0, -kLargestNumber, kLargestNumber);
}

// Returns null both for a missing key and for a name that is not registered; each case has its own
// log line.
Font* Inventory::ReadFont(const wstring16& section, const wstring16& key)
{
    const wstring16 name = ReadRequiredText(section, key);
    if (name.empty())
        return nullptr;
    Font* font = Resources::GetFont(name);
    if (!font)
        DebugVar2(-1, u"CFG_INVENTORY [%ls] %ls names the font %ls, which is not registered", section.c_str(),
                  key.c_str(), name.c_str());
    return font;
}

Pt Inventory::ReadPoint(const wstring16& section, const wstring16& key, const Pt& def) const
{
    return _config ? _config->PointInRange(section, key, def, -kLargestNumber, kLargestNumber) : def;
}

void Inventory::ReadSettings()
{
    const wstring16 s = u"inventory";
    _mirrorAlpha = ReadNumber(s, u"mirrorAlpha", 127);
    _mirrorClipDraggedPos = ReadPoint(s, u"mirrorClipForDraggedItemsPos", Pt(0, 0));
    _mirrorClipDraggedDim = ReadPoint(s, u"mirrorClipForDraggedItemsDim", Pt(0, 0));
    _mirrorClipPanelPos = ReadPoint(s, u"mirrorClipForPanelItemsPos", Pt(0, 0));
    _mirrorClipPanelDim = ReadPoint(s, u"mirrorClipForPanelItemsDim", Pt(0, 0));
    _posClosed = ReadPoint(s, u"posClosed", Pt(0, 0));
    _posOpen = ReadPoint(s, u"posOpen", Pt(0, 0));
    _priority = ReadNumber(s, u"priority", 100);
    // A slide takes no time at the least.
    _timeToClose = std::max(0, ReadNumber(s, u"timeToClose", 1000));
    _timeToOpen = std::max(0, ReadNumber(s, u"timeToOpen", 1000));
}

// The order matters: the settings come first because the bar is moved to _posClosed, and the panel
// must exist before pieces are loaded into it. Without a configuration the buttons, panel and
// scroll marker stay unmade, which is why other methods test those pointers before use.
void Inventory::Init()
{
    if (!_config)
        return;
    if (AnimationManager* inner = GetSecondaryAnim())
        inner->EnableOffscreenDirtyRects(true);
    ReadSettings();
    Move(_posClosed.x, _posClosed.y, true);
    SetPriority(_priority, false);
    const wstring16 s = u"inventory";
    _posBtnLeft = ReadPoint(s, u"posBtnLeft", Pt(0, 0));
    _posBtnRight = ReadPoint(s, u"posBtnRight", Pt(0, 0));
    _posPanel = ReadPoint(s, u"posPanel", Pt(0, 0));
    CreateButtons();
    _scrollStep = ReadNumber(s, u"scrollStep", 40);
    Cast* nested = GetNestedCast();
    const Pt frontPos = ReadPoint(s, u"frontPos", Pt(0, 0));
    _front = new CastMemberImage(nested, kFrontImage, frontPos.x, frontPos.y,
                                 ReadNumber(s, u"frontPriority", 101), false);
    _panel = new ImageClipAnimationManager(_framework, nested, kPanelImage, _posPanel.x, _posPanel.y);
    _panel->Show();
    // Kept in bar coordinates. PanelScreenRect adds the bar's own position whenever the screen
    // rectangle is needed, so a slide does not have to update it.
    _panelRect.Set(short(_panel->GetX()), short(_panel->GetY()), short(_panel->GetW()), short(_panel->GetH()));
    RebuildFromFamilyTree();
    LoadItems();
    SetCueListener(this);
    BuildTexts();
    UpdateScoreTexts();
    // The marker has no picture. Its x is an animated number: ScrollTo glides it to the wanted
    // offset and DoScript copies it into _scrollOffset on each active frame of a scroll.
    _scrollMarker = new CastMember(nested, 0, 0, 0);
    _scrollMarker->UseSmoothing(true);
    _scrollMarker->SetID(kScrollMarkerId);
    // Needs the loaded pieces and the panel rectangle to decide which arrows have something to
    // scroll to.
    UpdateScrollButtons();
}

InventoryButton* Inventory::CreateButton(const wstring16& image, int id, const Pt& at)
{
    auto* button = new InventoryButton(this, GetNestedCast(), image, id, at.x, at.y, 999);
    button->SetButtonListener(this);
    button->SetMouseClickSound(u"AU_SELECT");
    button->SetMouseOverSound(u"AU_BUTTON_MOUSE_OVER");
    button->SetMouseUpSound(u"AU_SELECT");
    // Starts hidden; UpdateScrollButtons fades the button in once there is content on its side.
    button->Hide();
    return button;
}

void Inventory::CreateButtons()
{
    _leftButton = CreateButton(kLeftButtonImage, kLeftButtonId, _posBtnLeft);
    _rightButton = CreateButton(kRightButtonImage, kRightButtonId, _posBtnRight);
}

// ---------------------------------------------------------------------------
// sliding

void Inventory::Appear(bool pin, bool openAfterFadeIn, int stateAfterOpen)
{
    // Each appearance starts at the first piece, whatever was scrolled or held before.
    ResetScroll();
    _pinned = pin;
    // Must be stored before Toggle, which can finish without a slide and look for the state at
    // once.
    _stateAfterOpen = stateAfterOpen;
    // A hidden bar fades in first, and Cue opens it when that fade ends if openAfterFadeIn is set.
    // A visible closed bar opens right away, whatever openAfterFadeIn says. A bar already on its
    // way up is left alone and follows the new state when it arrives.
    if (!IsVisible()) {
        SetAlpha(0);
        Show();
        FadeIn(255, kFadeMs, this);
        PlaySound(u"AU_INVENTORY_APPEARS");
        _openAfterFadeIn = openAfterFadeIn;
    } else if (_headingClosed) {
        Toggle();
        PlaySound(u"AU_INVENTORY_APPEARS");
    } else if (_headingOpen && !IsMoving()) {
        // Already open: no slide is left to end, so the screen goes on now.
        FollowStateAfterSlide(true);
    }
    SetItemsInput(true);
    LoadPieceOrder();
    LayoutItems();
}

void Inventory::Disappear(bool force, bool hide, int stateAfterClose)
{
    // A refused request changes nothing: the pin stays, and stateAfterClose is not recorded.
    if (_pinned && !force)
        return;
    // Recorded before Toggle for the same reason as in Appear: a close that needs no slide
    // consumes it immediately.
    _stateAfterClose = stateAfterClose;
    _pinned = false;
    if (_headingOpen) {
        _hideAfterClose = hide;
        if (hide)
            Hide();
        Toggle();
        PlaySound(u"AU_INVENTORY_DISAPPEARS");
        return;
    }
    if (hide) {
        FadeHide(kFadeMs, this);
        // Cue opens the bar at the end of its fade while this flag is set, so a leftover request
        // has to be withdrawn here or the fade-out could end in an opening.
        _openAfterFadeIn = false;
    }
    // Closed already (or closing): a running close still ends with the
    // state; a bar at rest has no slide left to end, so it follows now.
    if (!IsMoving())
        FollowStateAfterSlide(false);
}

// Reverses the bar's heading, also in the middle of a slide. SlideEnded finishes the job, called
// from Cue after a real move or directly from here when the bar is already at its target.
void Inventory::Toggle()
{
    UpdateScoreTexts();
    // During a drag the bar keeps its heading, and a state stored by Appear or Disappear stays
    // pending.
    if (_dragging)
        return;
    bool open;
    if (_headingOpen)
        open = false;
    else if (_headingClosed)
        open = true;
    else
        open = GetY() > _posOpen.y;
    _headingOpen = open;
    _headingClosed = !open;
    // Equal heights leave no distance to slide and would make span zero in the divisions below.
    // The screen state follows at once, without the hints, log and saving that SlideEnded does.
    if (_posOpen.y == _posClosed.y) {
        _headingOpen = false;
        _headingClosed = false;
        FollowStateAfterSlide(open);
        return;
    }
    const Pt& target = open ? _posOpen : _posClosed;
    if (GetY() == target.y) {
        // A toggle back to where the bar still stands: whatever slide was
        // under way stops, and the bar counts as arrived.
        if (IsMoving()) {
            CancelAllCues();
            MoveTo(GetX(), GetY(), 0, 0, 1.0f, 100);
        }
        if (!open)
            _itemsLocked = false;
        SlideEnded(!open);
        return;
    }
    // Time is scaled by the distance left, so a reversed slide keeps its pace. With open y 470,
    // closed y 590 and 1000 ms to open, a bar at y 530 has 60 of 120 pixels to go and takes 500
    // ms.
    const float span = float(_posClosed.y - _posOpen.y);
    // Asks for the arrival cue that leads to SlideEnded; without it the stored screen state would
    // wait forever.
    SetMoveCue();
    if (open) {
        // A bar already past its target gives a negative share, which is raised to 0 before the
        // unsigned conversion could turn it into a huge time.
        const int t = int(float(_timeToOpen) * (float(GetY() - _posOpen.y) / span));
        MoveTo(_posOpen.x, _posOpen.y, unsigned(std::max(t, 0)), kOpenEasing, 1.0f, 100);
    } else {
        const int t = int(float(_timeToClose) * (float(_posClosed.y - GetY()) / span));
        MoveTo(_posClosed.x, _posClosed.y, unsigned(std::max(t, 0)), kCloseEasing, 1.0f, 100);
        _itemsLocked = false;
    }
}

void Inventory::FollowStateAfterSlide(bool opened)
{
    int& state = opened ? _stateAfterOpen : _stateAfterClose;
    // -1 means that no screen change is waiting.
    if (state == -1)
        return;
    const int next = state;
    // Cleared before the host is called, so that a call coming back into the bar cannot trigger
    // the same change twice.
    state = -1;
    if (_gameScript)
        _gameScript->ChangeScreenState(next, 0);
}

// Runs the work due on arrival. A close hides the bar if asked, resets the hints, changes the
// screen state and then saves the order of the pieces; an open logs the layout and shows the hint
// before the state changes.
void Inventory::SlideEnded(bool closed)
{
    if (closed) {
        if (_hideAfterClose)
            FadeHide(kFadeMs, this);
        if (_gameScript)
            _gameScript->ResetHintTriggers();
        FollowStateAfterSlide(false);
        SavePieceOrder();
        return;
    }
    LogOpenBar();
    if (_gameScript)
        _gameScript->ShowPieceUseHint();
    FollowStateAfterSlide(true);
}

void Inventory::LogOpenBar()
{
    // Where each piece is drawn on the screen once the bar is open.
    wstring16 pieces;
    for (InventoryItem* item : _items) {
        // Three origins are added: a bar at x 0, a panel at x 60 in it and a piece at x 30 in the
        // panel give screen x 90.
        const int x = GetX() + _panelRect.x + item->GetScaledX();
        const int y = GetY() + _panelRect.y + item->GetScaledY();
        pieces += (pieces.empty() ? u"" : u"; ") + item->GetItemName() + u" at " + AsciiTo16(std::to_string(x)) + u", " +
                  AsciiTo16(std::to_string(y)) + u" (" + AsciiTo16(std::to_string(item->GetScaledWidth())) + u" x " +
                  AsciiTo16(std::to_string(item->GetScaledHeight())) + u")";
    }
    DebugVar2(0, u"The satchel is open at %d, %d with %d pieces: %ls", GetX(), GetY(), int(_items.size()),
              pieces.c_str());
    Debug::DebugFlush();
}

// Collects the endings of the animations this bar listens to. Code 1 is handled as the end of a
// move and code 6 as the end of a fade; other codes are ignored.
void Inventory::Cue(CastMember* member, int code, int /*value*/)
{
    if (code == 1) {
        // Forgotten before the branches below, so LayoutItems places the piece like the others
        // again from the next layout on.
        if (member && member == _returningItem)
            _returningItem = nullptr;
        if (member && member == _scrollMarker) {
            // Going idle clears _scrolling, which lets DoScript start the next step for a held
            // button.
            ChangeState(kScrollIdle);
        } else if (member == this) {
            // The heading set by the last Toggle tells which end was reached.
            SlideEnded(_headingClosed);
        } else if (auto* item = dynamic_cast<InventoryItem*>(member)) {
            // A landing index of -1 marks a piece that moved for another reason and is not to be
            // put into the bar.
            if (item->GetLandingIndex() != -1)
                Land(item);
        }
        return;
    }
    if (code == 6) {
        if (member == this) {
            if (_openAfterFadeIn)
                Toggle();
        } else if (member && (member == _leftButton || member == _rightButton)) {
            // The buttons' reflections follow their fades.
            _redrawMirrors = true;
        }
    }
}

bool Inventory::Clicked(Receiver* receiver, int /*button*/)
{
    UpdateScoreTexts();
    CastMemberImage::Clicked(receiver, 0);
    return false;
}

// ---------------------------------------------------------------------------
// scrolling

void Inventory::ScrollTo(int x, unsigned ms)
{
    // With no marker no arrival cue would come, and _scrolling would stay set and block dragging
    // and further scrolling.
    if (!_scrollMarker) {
        _scrolling = false;
        return;
    }
    _scrollMarker->SetMoveCue();
    _scrollMarker->SetCueListener(this);
    _scrollMarker->MoveTo(x, 0, ms, _scrollEasing, 1.0f, 100);
}

void Inventory::DoState(int state)
{
    CastMemberAnimationManager::DoState(state);
    switch (state) {
    case kScrollIdle:
        _scrolling = false;
        break;
    case kScrollRight:
        _scrolling = true;
        // Offsets run negative as the content moves left: with a step of 40 the first scroll goes
        // from 0 to -40, the next to -80.
        _scrollTarget = _scrollOffset - _scrollStep;
        ScrollTo(_scrollTarget, kScrollMs);
        break;
    case kScrollLeft:
        _scrolling = true;
        // With _flyInWidth 0 an offset of -40 leads to -20, so a step back is 20 pixels and does
        // not depend on _scrollStep.
        _scrollTarget = _flyInWidth + _scrollOffset + 20;
        ScrollTo(_scrollTarget, kScrollMs);
        break;
    case kScrollSettle:
        _scrolling = true;
        // Has to precede the reset of _scrollOffset, which is compared here: a target equal to the
        // present offset needs no glide and takes 0 ms.
        ScrollTo(_scrollTarget, _scrollTarget == _scrollOffset ? 0 : kScrollMs);
        // The marker's position takes over at the next frame.
        _scrollOffset = 0;
        break;
    default:
        break;
    }
}

// Just records the press; DoScript starts the scrolling. The id is kept even for a disabled
// button, but the held flag is set for an enabled one alone.
void Inventory::OnScrollButtonDown(int id)
{
    _heldButtonId = id;
    const bool enabled = (id == kRightButtonId && _rightButton && _rightButton->GetEnabled()) ||
                         (id == kLeftButtonId && _leftButton && _leftButton->GetEnabled());
    if (!enabled)
        return;
    _scrollButtonHeld = true;
    LayoutItems();
}

void Inventory::OnScrollButtonUp(int /*id*/)
{
    // A step already under way runs to its end; the release merely prevents the next one.
    _scrollButtonHeld = false;
}

void Inventory::ResetScroll()
{
    // The marker goes back together with the offset, since a later scroll starts from the marker's
    // own position.
    InventoryItem::JumpTo(_scrollMarker, 0, 0);
    _scrollTarget = 0;
    _scrollOffset = 0;
    _scrolling = false;
    _scrollButtonHeld = false;
    _flyInWidth = 0;
    for (InventoryItem* item : _items)
        item->ResetGaps();
}

// The right arrow shows while content reaches past the panel's right edge, the left one while the
// offset is negative. With a panel at x 60 and 600 wide the edge is 660, so content ending at 700
// shows the right arrow and content ending at exactly 660 does not.
void Inventory::UpdateScrollButtons()
{
    if (!_leftButton || !_rightButton)
        return;
    auto fadeOut = [this](InventoryButton* button) {
        button->SetEnabled(false);
        // A hidden button never hears its release: it is let go here, or
        // the bar would scroll by itself once the button came back.
        if (button->GetID() == _heldButtonId)
            _scrollButtonHeld = false;
        // Called again during a running fade, this leaves the fade alone instead of restarting it.
        if (button->IsVisible() && !button->FadingToHide())
            button->FadeHide(kButtonFadeMs, this);
    };
    auto fadeIn = [this](InventoryButton* button) {
        button->SetEnabled(true);
        button->FadeShow(255, kButtonFadeMs, this);
    };
    if (_items.empty()) {
        fadeOut(_leftButton);
        fadeOut(_rightButton);
        return;
    }
    if (GetContentRight() <= _panelRect.x + _panelRect.w) {
        if (_rightButton->GetEnabled())
            fadeOut(_rightButton);
    } else if (!_rightButton->GetEnabled() || !_rightButton->IsVisible()) {
        fadeIn(_rightButton);
    }
    if (_scrollOffset >= 0) {
        if (_leftButton->GetEnabled())
            fadeOut(_leftButton);
    } else if (!_leftButton->GetEnabled() || !_leftButton->IsVisible()) {
        fadeIn(_leftButton);
    }
}

// ---------------------------------------------------------------------------
// the per-frame step and the layout

Rectangle Inventory::PanelScreenRect() const
{
    return Rectangle(short(_panelRect.x + GetX()), short(_panelRect.y + GetY()), _panelRect.w, _panelRect.h);
}

bool Inventory::MouseInPanel()
{
    const Rectangle r = PanelScreenRect();
    const Pt m = MousePos();
    // The right and bottom edges are exclusive: a panel from x 60 with width 600 takes in x 60 to
    // 659.
    return m.x >= r.x && m.x < r.x + r.w && m.y >= r.y && m.y < r.y + r.h;
}

bool Inventory::IsMouseOver(CastMember* member)
{
    if (!member)
        return false;
    const Pt m = MousePos();
    // Adds the bar's position alone, so it suits members of the nested cast such as the buttons,
    // not pieces inside the panel.
    const int x = member->GetX() + GetX();
    const int y = member->GetY() + GetY();
    return m.x >= x && m.x < x + member->GetW() && m.y >= y && m.y < y + member->GetH();
}

void Inventory::DoScript()
{
    CastMemberAnimationManager::DoScript();
    if (!IsVisible())
        return;
    const int border = _gameScript ? _gameScript->GetBottomBorderHeight() : 0;
    // A bar resting at the bottom skips the rest of the step. On a screen 600 high with no border,
    // work is done for y up to 588 and stops from 589.
    if (GetY() >= ScreenHeight() - kActiveMargin - border)
        return;
    // Pieces can be picked up with the mouse inside the panel and the content at rest. During a
    // drag the setting is left as it was, because the pointer may well leave the panel.
    if (!_dragging)
        SetItemsDraggable(MouseInPanel() && !_scrolling);
    const bool rightEnabled = _rightButton && _rightButton->GetEnabled();
    const bool leftEnabled = _leftButton && _leftButton->GetEnabled();
    if (_scrollButtonHeld && !_scrolling) {
        // A held button repeats one step each time the last one ends.
        if (_heldButtonId == kRightButtonId && rightEnabled) {
            _scrollEasing = 3;
            ChangeState(kScrollRight);
        } else if (_heldButtonId == kLeftButtonId && leftEnabled) {
            _scrollEasing = 3;
            ChangeState(kScrollLeft);
        }
    }
    // Holding a dragged piece over an arrow scrolls without a click, using easing 0 where a held
    // button uses 3.
    if (_dragging && !_scrolling) {
        if (rightEnabled && IsMouseOver(_rightButton)) {
            _scrollEasing = 0;
            ChangeState(kScrollRight);
        } else if (leftEnabled && IsMouseOver(_leftButton)) {
            _scrollEasing = 0;
            ChangeState(kScrollLeft);
        }
    }
    // Read before the insertion point and the layout are worked out, so both use this frame's
    // offset.
    if (_scrolling && _scrollMarker)
        _scrollOffset = _scrollMarker->GetX();
    if (_dragging)
        TrackInsertionPoint();
    CloseUnwantedGaps();
    // A removal changes the list of pieces, so the mirrors and the layout wait for the next frame.
    if (_removalPending) {
        RemovePendingItem();
        return;
    }
    RedrawMirrors();
    LayoutItems();
    // Tested a second time so that a removal requested during the redraw or the layout still
    // happens in this frame.
    if (_removalPending)
        RemovePendingItem();
}

void Inventory::SetItemsInput(bool on)
{
    // The lock wins over the request: while _itemsLocked is set, input stays off even when on is
    // true.
    for (InventoryItem* item : _items)
        item->AllowInput(on && !_itemsLocked);
}

void Inventory::SetItemsDraggable(bool on)
{
    for (InventoryItem* item : _items)
        item->AllowDragging(on && !_itemsLocked);
}

// Walks the pieces from left to right, starting at the scroll offset. With offset 0, no gaps and
// two pieces 60 wide with insets 5 and 0, the first is put at x 5 and the running x becomes 80, so
// the second lands at 90. The inset shifts a piece but cancels out of the width it takes up.
void Inventory::LayoutItems()
{
    if (_items.empty())
        return;
    Cast* panel = GetPanelCast();
    int x = _scrollOffset;
    for (InventoryItem* item : _items) {
        if (!item->IsInPanel())
            continue;
        x = x + item->GetLeftGap() - item->GetInsetX() + kItemMargin;
        const int y = kItemTop - item->GetInsetY();
        // A dragged or returning piece keeps its room in the row but is not moved, as that would
        // pull it from the pointer or break its glide. Its place is stored as the position to
        // return to.
        if (item == _draggedItem || item == _returningItem) {
            // Where the piece glides back to, in the coordinates of its cast.
            if (item->GetCast() == panel)
                item->SetPrevPosition(x, y);
            else
                item->SetPrevPosition(x + _panelRect.x + GetX(), y + _panelRect.y + GetY());
            _redrawMirrors = true;
        } else if (item->GetX() != x || item->GetY() != y) {
            item->Move(x, y, true);
            _redrawMirrors = true;
        }
        x = x + item->GetPanelWidth() + item->GetRightGap() + item->GetInsetX() + kItemMargin;
    }
    UpdateScrollButtons();
}

// Gives the right end of the row in bar coordinates, to compare with the panel's edge. With the
// panel at x 60, offset -40 and two pieces 60 wide without gaps it is 60 - 40 + 80 + 80 = 180.
int Inventory::GetContentRight()
{
    if (_items.empty())
        return 0;
    Cast* panel = GetPanelCast();
    int end = _panelRect.x + _scrollOffset;
    bool anyInCast = false;
    int rightmost = 0;
    for (InventoryItem* item : _items) {
        if (!item->IsInPanel())
            continue;
        // Must add up to the same width per piece as LayoutItems, or the right arrow would appear
        // too early or too late.
        end += item->GetPanelWidth() + item->GetLeftGap() + item->GetRightGap() + 2 * kItemMargin;
        if (item->GetCast() == panel) {
            rightmost = anyInCast ? std::max(rightmost, item->GetScaledX()) : item->GetScaledX();
            anyInCast = true;
        }
    }
    return anyInCast ? std::max(end, rightmost) : end;
}

// Sums panel widths alone, without gaps, margins or scrolling: after pieces 50 and 70 wide in a
// panel at x 60, the third piece gets 180. A piece that is not in the list gets 0.
int Inventory::GetItemOffset(InventoryItem* item)
{
    int offset = _panelRect.x;
    for (InventoryItem* each : _items) {
        if (each == item)
            return offset;
        offset += each->GetPanelWidth();
    }
    return 0;
}
