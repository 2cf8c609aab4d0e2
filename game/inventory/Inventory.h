// Inventory is the bar at the bottom edge of the tree screen where the
// puzzle pieces and tablets that won boards wait until the player drags them
// onto member cards. It is a nested screen in the game screen's cast: its
// own cast holds two scroll buttons, a front image, the player's name, the
// family score and the completion percentage, and the item panel, a nested
// screen of its own whose cast holds the pieces, so that they are cut off at
// the panel's edges. The bar slides between a closed and an open position,
// scrolls its pieces sideways, opens a gap where a dragged piece would go
// back and paints reflections of its pieces into its own surface.
//
// The game screen makes one bar with the tree screen and deletes it with it;
// the bar takes its whole layout from "CFG_INVENTORY" (without it the bar
// builds no buttons, panel, texts or scroll marker and its operations that
// need them do nothing). Which pieces the player owns, and their order in
// the bar, live in the player file, section "inventory" and
// "inventory_Order_PuzzlePieces"; every change is flushed at once. The
// pieces in _items belong to the panel's cast; the host is not owned.
#pragma once

#include <SDL/SDL.h>

#include <vector>

#include "core/ButtonListener.h"
#include "core/Color.h"
#include "core/Pt.h"
#include "core/Rectangle.h"
#include "stage/CastMemberAnimationManager.h"
#include "stage/DraggingListener.h"

class Canvas;
class CastMemberTextImage;
class ConfigFile;
class Font;
class Framework;
class ImageClipAnimationManager;
class InventoryButton;
class InventoryHost;
class InventoryItem;
enum class InventoryItemState : int;

class Inventory : public CastMemberAnimationManager, public DraggingListener, public ButtonListener {
public:
    static constexpr int kClassMemberType = 110;
    static constexpr int kMemberId = 102;
    static constexpr int kLeftButtonId = 0;
    static constexpr int kRightButtonId = 1;
    static constexpr int kScrollMarkerId = 2;
    // The bar's scroll states.
    enum : int { kScrollIdle = 0, kScrollRight = 10, kScrollLeft = 20, kScrollSettle = 30 };
    // Pieces stand in the panel at this priority.
    static constexpr int kItemPriority = 80;
    // The first item id; a piece's id counts on from it.
    static constexpr int kFirstItemId = 4;
    // Every number of the bar's settings is a place, a size, a priority or
    // a time of a second or so: one far beyond is held (and told).
    static constexpr int kLargestNumber = 10000;

    explicit Inventory(InventoryHost* gameScript);
    ~Inventory() override;

    // The registry names of the pictures a new bar of that host makes (its
    // own, and those of the pieces it puts in the bar), so that a set-up can
    // have them made ahead on the loader thread.
    static std::vector<wstring16> PictureNames(InventoryHost* host);

    // --- pieces and their persistence (InventoryPieces.cpp) ---
    virtual void AddPiece(const wstring16& name, int mode, int x, int y);
    virtual void AddItem(InventoryItem* item);
    virtual void MarkPieceAwarded(const wstring16& name, int mode);
    virtual void UsePiece(const wstring16& name, int mode, bool deleteItem);
    virtual bool HasPiece(const wstring16& name);
    virtual void LoadPieceOrder();
    virtual void SavePieceOrder();
    virtual void RebuildFromFamilyTree();
    virtual void LoadItems();
    // The piece's state in the player file; NotOwned without one.
    InventoryItemState GetPieceState(const wstring16& key) const;

    // --- sliding ---
    virtual bool IsHeadingOpen() const { return _headingOpen; }
    virtual bool IsHeadingClosed() const { return _headingClosed; }
    virtual void Appear(bool pin, bool openAfterFadeIn, int stateAfterOpen);
    virtual void Disappear(bool force, bool hide, int stateAfterClose);
    virtual void Toggle();

    // --- scrolling and layout ---
    virtual void OnScrollButtonDown(int id);
    virtual void OnScrollButtonUp(int id);
    // The game screen reports mouse moves; the bar needs none of them.
    virtual void TrackMouse(int /*x*/, int /*y*/) {}
    virtual Pt GetPanelPos() const { return _posPanel; }
    virtual int GetScrollEasing() const { return _scrollEasing; }
    virtual void SetScrollEasing(int easing) { _scrollEasing = easing; }
    virtual void ResetScroll();
    virtual ImageClipAnimationManager* GetPanel() const { return _panel; }
    virtual int GetItemCount() const { return int(_items.size()); }
    virtual void SetItemsInput(bool on);
    virtual void SetFlyInWidth(int width) { _flyInWidth = width; }
    virtual void SetItemsDraggable(bool on);
    virtual void LayoutItems();
    virtual int GetContentRight();
    virtual bool IsMouseOver(CastMember* member);
    virtual void UpdateScrollButtons();
    // The panel x plus the panel widths of the items before it; 0 when the
    // item is not in the bar.
    virtual int GetItemOffset(InventoryItem* item);

    // --- texts (InventoryTexts.cpp) ---
    virtual void UpdateScoreTexts();

    // --- dragging and reflections (InventoryDrag.cpp, InventoryMirrors.cpp) ---
    virtual void SetDraggedItem(InventoryItem* item);
    virtual void SetDragging(bool on) { _dragging = on; }
    virtual void HoldScrollOffset() { _scrollTarget = _scrollOffset; }
    virtual void SetRemovalPending(bool on) { _removalPending = on; }
    virtual void SetRemovalIndex(int index) { _removalIndex = index; }
    virtual void RemovePendingItem();
    virtual void ReturnDraggedItem(InventoryItem* item);
    virtual void RedrawMirrors();
    virtual void PaintMirror(CastMember* member);
    // The alpha a reflection of a member of alpha a is painted with.
    static int MirrorAlpha(int a, int mirrorAlpha);
    // The top of the reflection of a lifted piece whose bottom is at bottom:
    // on the mirror line, or as far below it as the piece is above it.
    static int MirrorTop(int bottom, int line) { return bottom >= line ? line : 2 * line - bottom; }

    // --- what the pieces and the game screen ask of the bar ---
    InventoryHost* GetGameScript() const { return _gameScript; }
    ConfigFile* GetConfig() const { return _config; }
    // The panel's cast, where the pieces stand; null without a panel.
    Cast* GetPanelCast() const;
    // The bar's own nested cast.
    Cast* GetNestedCast() const;
    // The game screen's current cast, over which pieces are dragged.
    Cast* GetScreenCast() const;
    const std::vector<InventoryItem*>& GetItems() const { return _items; }
    InventoryItem* GetDraggedItem() const { return _draggedItem; }
    InventoryItem* GetReturningItem() const { return _returningItem; }
    bool IsDragging() const { return _dragging; }
    bool AreItemsLocked() const { return _itemsLocked; }
    // The game screen locks the pieces while an awarded piece is shown.
    void SetItemsLocked(bool on) { _itemsLocked = on; }
    bool IsPinned() const { return _pinned; }
    bool IsScrolling() const { return _scrolling; }
    bool IsScrollButtonHeld() const { return _scrollButtonHeld; }
    int GetScrollOffset() const { return _scrollOffset; }
    int GetScrollTarget() const { return _scrollTarget; }
    int GetScrollStep() const { return _scrollStep; }
    int GetFlyInWidth() const { return _flyInWidth; }
    int GetInsertionIndex() const { return _insertionIndex; }
    int GetRemovalIndex() const { return _removalIndex; }
    bool IsRemovalPending() const { return _removalPending; }
    bool MirrorsDue() const { return _redrawMirrors; }
    Pt GetPosClosed() const { return _posClosed; }
    Pt GetPosOpen() const { return _posOpen; }
    int GetTimeToOpen() const { return _timeToOpen; }
    int GetTimeToClose() const { return _timeToClose; }
    int GetMirrorAlphaSetting() const { return _mirrorAlpha; }
    const Rectangle& GetPanelRect() const { return _panelRect; }
    InventoryButton* GetLeftButton() const { return _leftButton; }
    InventoryButton* GetRightButton() const { return _rightButton; }
    CastMemberImage* GetFront() const { return _front; }
    CastMember* GetScrollMarker() const { return _scrollMarker; }
    Canvas* GetPristineBacking() const { return _pristineBacking; }
    CastMemberTextImage* GetNameText() const { return _nameText; }
    CastMemberTextImage* GetScoreValue() const { return _scoreValue; }
    CastMemberTextImage* GetScoreLabel() const { return _scoreLabel; }
    CastMemberTextImage* GetPercentNumber() const { return _percentNumber; }
    CastMemberTextImage* GetPercentSign() const { return _percentSign; }
    CastMemberTextImage* GetPercentLabel() const { return _percentLabel; }
    // The sounds the bar played, oldest first (the first 256), for tests.
    const std::vector<wstring16>& GetSoundLog() const { return _soundLog; }
    void ClearSoundLog() { _soundLog.clear(); }
    // The panel's rectangle on the game screen.
    Rectangle PanelScreenRect() const;
    // Whether the mouse lies in the panel's rectangle on the screen.
    bool MouseInPanel();

    // --- CastMember, CastMemberImage and CastMemberAnimationManager ---
    int GetClassMemberType() const override { return kClassMemberType; }
    bool Clicked(Receiver* receiver, int button) override;
    void DoScript() override;
    void DoState(int state) override;
    virtual void Init();
    // The bar's own slide and fades, the scroll marker's moves, a returning
    // piece's glide; the bar is the cue listener of all of them.
    using CastMemberImage::Cue;
    void Cue(CastMember* member, int code, int value) override;

    // --- DraggingListener ---
    void StartDragging(CastMember* member) override;
    void EndDragging(CastMember* member, bool notTaken) override;
    void OnDrag(CastMember* member) override;
    using CastMember::StartDragging;

private:
    // The bar's picture: a private copy of "img_inventorybacking", so that
    // the reflections painted into it never reach the registry's picture.
    static Image* BackingImage();
    // The pictures of the pieces a new bar shows: those the player file
    // holds in the bar or as just awarded, and those the won boards awarded
    // that lie nowhere else (which go back into the bar); each once.
    static std::vector<wstring16> BarPieceNames(InventoryHost* host);
    static Cast* GameCastOf(InventoryHost* host);
    static StageHost* FrameworkOf(InventoryHost* host);
    void ReadSettings();
    int ReadNumber(const wstring16& section, const wstring16& key, int def) const;
    // A value the settings must give: a missing one is logged and reads as
    // an empty text, a number 0, a font none.
    wstring16 ReadRequiredText(const wstring16& section, const wstring16& key);
    int ReadRequiredNumber(const wstring16& section, const wstring16& key);
    Font* ReadFont(const wstring16& section, const wstring16& key);
    Pt ReadPoint(const wstring16& section, const wstring16& key, const Pt& def) const;
    void PlaySound(const wstring16& name);
    // The end of a slide: what a close or an open leads to.
    void SlideEnded(bool closed);
    // The game screen's state after an open or a close, once; -1 none.
    void FollowStateAfterSlide(bool opened);
    void LogOpenBar();
    // A returning piece arrived at its slot.
    void Land(InventoryItem* item);
    void CreateButtons();
    InventoryButton* CreateButton(const wstring16& image, int id, const Pt& at);
    // The player file, or null; pieces are owned only with a player file.
    ConfigFile* PlayerFile() const;
    void SetPieceState(const wstring16& key, InventoryItemState state);
    void TakeIntoBar(InventoryItem* item);
    void DropFromBar(InventoryItem* item, bool deleteItem);
    bool EmperorSelected() const;
    void ScrollTo(int x, unsigned ms);
    void BuildTexts();
    // The drag's insertion point and gaps, and the closing of unwanted gaps.
    void TrackInsertionPoint();
    void CloseUnwantedGaps();
    void TakeOutOfPanel(size_t index, InventoryItem* item);
    int ScreenHeight() const;
    Pt MousePos();
    void SetCloseButtonsEnabled(bool on);

    Framework* _framework;                     // passed to nested screens; gives the player's name
    InventoryHost* _gameScript;                // owner: player file, mouse, cast, state changes, the tree
    ConfigFile* _config;                       // "CFG_INVENTORY"; the registry's
    std::vector<InventoryItem*> _items;        // display order, 0 leftmost; the panel's cast owns them
    Pt _posClosed;
    Pt _posOpen;
    int _priority = 100;
    int _timeToClose = 1000;                   // ms of a full slide each way
    int _timeToOpen = 1000;
    bool _headingClosed = true;                // the last slide started was a close
    bool _dragging = false;                    // a piece is dragged out of the bar; no sliding meanwhile
    bool _headingOpen = false;                 // the last slide started was an open
    Pt _mirrorClipDraggedPos;                  // clip of reflections of dragged pieces and buttons
    Pt _mirrorClipDraggedDim;
    Pt _mirrorClipPanelPos;                    // clip of reflections of panel pieces
    Pt _mirrorClipPanelDim;
    int _mirrorAlpha = 127;
    bool _redrawMirrors = false;
    bool _pinned = false;                      // kept open until its opener closes it
    bool _hideAfterClose = false;
    bool _openAfterFadeIn = false;
    bool _itemsLocked = false;                 // pieces refuse input until the bar closes
    InventoryButton* _leftButton = nullptr;    // members of the nested cast
    InventoryButton* _rightButton = nullptr;
    Pt _posBtnLeft;
    Pt _posBtnRight;
    Pt _posPanel;
    int _scrollOffset = 0;                     // x offset of the laid-out pieces; 0 or less
    int _scrollStep = 40;
    int _scrollTarget = 0;                     // where the running or last scroll aims
    int _flyInWidth = 0;                       // room made at the front for a piece flying in
    Rectangle _panelRect;
    ImageClipAnimationManager* _panel = nullptr;
    InventoryItem* _draggedItem = nullptr;
    InventoryItem* _returningItem = nullptr;   // a dropped piece gliding back into the bar
    bool _scrolling = false;
    bool _scrollButtonHeld = false;
    int _heldButtonId = -1;
    int _stateAfterOpen = -1;                  // game screen states when a slide ends; -1 none
    int _stateAfterClose = -1;

    // The texts' settings, read once by Init.
    Pt _namePos;
    Color _nameColor = Color(0, 0, 0, 255);
    Pt _nameShadow;
    int _nameWidth = 0;
    Font* _nameFont = nullptr;
    int _namePriority = 100;
    int _nameJustify = 3;
    int _nameSpacing = 0;
    CastMemberTextImage* _nameText = nullptr;
    wstring16 _scoreLabelText;
    Pt _scoreLabelPos;
    Pt _scorePos;
    Color _scoreColor = Color(0, 0, 0, 255);
    Pt _scoreShadow;
    int _scoreWidth = 0;
    int _scoreLabelWidth = 0;
    Font* _scoreFont = nullptr;
    int _scorePriority = 100;
    int _scoreLabelJustify = 1;
    int _scoreJustify = 1;
    int _scoreLabelSpacing = 0;
    int _scoreSpacing = 0;
    CastMemberTextImage* _scoreValue = nullptr;
    CastMemberTextImage* _scoreLabel = nullptr;
    wstring16 _percentLabelText;
    Pt _percentPos;
    Color _percentColor = Color(0, 0, 0, 255);
    Pt _percentShadow;
    int _percentWidth = 0;
    Font* _percentFont = nullptr;
    Font* _percentSignFont = nullptr;
    int _percentPriority = 999;
    int _percentSpacing = 0;
    CastMemberTextImage* _percentNumber = nullptr;
    CastMemberTextImage* _percentSign = nullptr;
    CastMemberTextImage* _percentLabel = nullptr;

    Canvas* _pristineBacking = nullptr;        // owned: the surface before any reflection
    SDL_Rect _pristineRect = {0, 0, 0, 0};
    CastMember* _scrollMarker = nullptr;       // invisible; its x carries the animated scroll offset
    int _scrollEasing = 0;                     // time transform of scroll moves
    int _removalIndex = -1;                    // the entry to drop; also where the dragged piece came from
    int _insertionIndex = 0;                   // where a dragged piece would be put back
    bool _removalPending = false;
    CastMemberImage* _front = nullptr;         // "img_inventorybackingfront"
    Pt _nameAlign = Pt(-1, -1);                // the three centring bands ("alighByPosAndSize")
    Pt _scoreAlign = Pt(-1, -1);
    Pt _percentAlign = Pt(-1, -1);
    std::vector<wstring16> _soundLog;
};
