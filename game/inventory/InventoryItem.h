// InventoryItem is one puzzle piece or tablet as a sprite: a piece in the
// inventory bar's item panel, dragged over the game screen, or placed on a
// member's card. Its image name is its identity; it also carries its game
// mode (1 normal, 2 expert). In the panel it is shown 50 pixels high and
// owns two invisible spacer members of the panel's cast whose x positions
// carry the animated gaps before and after it; the spacers belong to that
// cast and go when the piece leaves the panel for good. The owning bar (null
// for a piece on a card) is not owned; the item belongs to the cast it is in.
#pragma once

#include "stage/CastMemberImage.h"

class Inventory;

class InventoryItem : public CastMemberImage {
public:
    static constexpr int kClassMemberType = 111;
    // Pieces are laid out and shown this high in the panel.
    static constexpr int kPanelHeight = 50;
    // How large a piece is drawn once dragged well above the bar, and a
    // tablet (its image name holds "tablet").
    static constexpr double kFullScale = 1.0;
    static constexpr double kTabletFullScale = 0.6;

    // x and y in the coordinates of the cast's screen; owner null for a
    // piece on a card.
    InventoryItem(int x, int y, Inventory* owner, Cast* cast, const wstring16& name, int priority);
    ~InventoryItem() override;

    // The piece's key in section "inventory": the name, with "Expert"
    // appended for mode 2.
    static wstring16 PieceKey(const wstring16& name, int mode);
    wstring16 GetKey() const { return PieceKey(_name, _mode); }

    virtual void UpdateGaps();
    virtual void OpenLeftGap(int x, unsigned ms, TimeTransform type);
    virtual void CloseLeftGap(unsigned ms, TimeTransform type);
    virtual void OpenRightGap(int x, unsigned ms, TimeTransform type);
    virtual void CloseRightGap(unsigned ms, TimeTransform type);
    virtual bool IsInPanel() const { return _inPanel; }
    virtual void SetInPanel(bool inPanel);
    virtual void CreateGapSpacers();
    virtual int GetPanelWidth() const { return _panelWidth; }
    virtual void ResetGaps();
    // Both spacers jump to (0, 0), any move of theirs ended, and both gaps
    // are 0; the wishes for gaps stay.
    void ZeroGaps();
    virtual void SetLandingIndex(int index) { _landingIndex = index; }
    virtual int GetLandingIndex() const { return _landingIndex; }

    const wstring16& GetItemName() const { return _name; }
    int GetMode() const { return _mode; }
    void SetMode(int mode) { _mode = mode; }
    Inventory* GetOwner() const { return _owner; }
    void SetOwner(Inventory* owner) { _owner = owner; }
    int GetPanelHeight() const { return _panelHeight; }
    int GetInsetX() const { return _insetX; }
    int GetInsetY() const { return _insetY; }
    double GetPanelScale() const { return _panelScale; }
    int GetLeftGap() const { return _leftGap; }
    int GetRightGap() const { return _rightGap; }
    bool WantsLeftGap() const { return _wantLeftGap; }
    bool WantsRightGap() const { return _wantRightGap; }
    void WantLeftGap(bool on) { _wantLeftGap = on; }
    void WantRightGap(bool on) { _wantRightGap = on; }
    CastMember* GetLeftSpacer() const { return _leftSpacer; }
    CastMember* GetRightSpacer() const { return _rightSpacer; }
    // Puts a member at (x, y) at once, ending any move it is making (a move
    // under way would carry it on from there), with no cue or cue listener
    // left.
    static void JumpTo(CastMember* member, int x, int y);
    // The scale a dragged piece has on the game screen with its visible top
    // at top: full size above 300, the panel's scale from 450 down, and in
    // between a step every 3 pixels.
    static double DragScale(int top, double panelScale, double fullScale);

    // --- CastMember and CastMemberImage ---
    int GetClassMemberType() const override { return kClassMemberType; }
    void SetCast(Cast* cast) override;
    bool Dragged(Receiver* receiver) override;
    void Move(int x, int y, bool notify) override;
    void HandleMoveToForMoveToPrev() override;

private:
    // The owner's panel cast, or null.
    Cast* PanelCast() const;
    // The gap spacer moves: a cue to this item, then MoveTo (x, 0).
    void MoveSpacer(CastMember* spacer, int x, unsigned ms, TimeTransform type);
    // A close that has nothing to close starts no move: a move restarted
    // every frame would keep the screen from ever resting.
    void CloseSpacer(CastMember* spacer, unsigned ms, TimeTransform type);
    void DeleteGapSpacers();

    bool _inPanel = false;              // in the owner's panel cast: gaps and layout apply
    bool _wantRightGap = false;         // a gap on that side is wanted this frame
    bool _wantLeftGap = false;
    int _leftGap = 0;                   // current gap widths in pixels
    int _rightGap = 0;
    int _panelWidth = 0;                // width at panel scale
    int _panelHeight = kPanelHeight;
    int _insetX = 0;                    // from the unscaled to the scaled left edge
    int _insetY = 0;                    // from the unscaled to the scaled top edge
    double _panelScale = 1.0;           // the scale that makes the image 50 pixels high
    Inventory* _owner;                  // null for pieces placed on cards
    wstring16 _name;                    // the piece's image name
    int _mode = -1;                     // 1 normal, 2 expert
    CastMember* _leftSpacer = nullptr;  // members of the panel's cast
    CastMember* _rightSpacer = nullptr;
    int _landingIndex = -1;             // the index a returning piece was taken from; -1 none
};
