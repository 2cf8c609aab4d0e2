/*
 * Lets a piece live in two casts: at panel size in the bar, and over the screen, where its scale
 * follows its height while dragged. In the panel it makes room beside itself with two spacers,
 * cast members whose animated x is the gap's width; UpdateGaps copies those values. The
 * constructor works out the panel size once, and SetCast and Move rely on it. A drop that nobody
 * takes is handed back to the bar.
 */
#include "inventory/InventoryItem.h"

#include "inventory/Inventory.h"
#include "stage/Cast.h"
#include "stage/Image.h"
#include "stage/ImageTransform.h"

InventoryItem::InventoryItem(int x, int y, Inventory* owner, Cast* cast, const wstring16& name, int priority)
    : CastMemberImage(cast, name, x, y, priority, false), _owner(owner), _name(name)
{
    SetName(u"InventoryItem");
    MoveBackOnNoReceiver(true);
    AllowClicks(true);
    AllowDragging(true);
    AllowInput(true);
    UseTransparency(true);
    // A drag moves the piece from the panel's cast to another and back, so leaving a cast must not
    // delete it.
    DeleteOnRemovedFromCast(false);
    // The null check matters: without a panel PanelCast is null too, and a piece without a cast
    // would count as lying in it.
    _inPanel = cast && PanelCast() == cast;
    if (_inPanel) {
        SetScale(0.5f, 0.0f);
        CreateGapSpacers();
    }
    Image* image = GetImage();
    const int w = image ? image->GetW() : 0;
    const int h = image ? image->GetH() : 0;
    if (h <= 0) {
        // Without a picture the piece takes no room in the panel; dividing
        // by its height would be a division by zero.
        DebugVar2(-1, u"The piece %ls has no picture: it takes no room in the inventory bar", name.c_str());
        _panelWidth = 0;
        _insetX = w / 2;
        _insetY = (h - kPanelHeight) / 2;
        _panelScale = 1.0;
        return;
    }
    // Multiplying first keeps the proportions in integers: for a 150 by 100 picture, w / h would
    // give 1 instead of 1.5.
    _panelWidth = w * kPanelHeight / h;
    _insetX = (w - _panelWidth) / 2;
    _insetY = (h - kPanelHeight) / 2;
    _panelScale = double(kPanelHeight) / double(h);
}

InventoryItem::~InventoryItem() = default;

wstring16 InventoryItem::PieceKey(const wstring16& name, int mode)
{
    return mode == 2 ? name + u"Expert" : name;
}

Cast* InventoryItem::PanelCast() const
{
    return _owner ? _owner->GetPanelCast() : nullptr;
}

// The integer division changes the scale once per 3 pixels: top 300 gives fullScale, top 360 a
// step 20 short of kPanelHeight and so a scale nearer panelScale.
double InventoryItem::DragScale(int top, double panelScale, double fullScale)
{
    if (top < 300)
        return fullScale;
    const int step = kPanelHeight - (top - 300) / 3;
    return panelScale + double(step) * (fullScale - panelScale) / double(kPanelHeight);
}

// ---------------------------------------------------------------------------
// gaps

void InventoryItem::JumpTo(CastMember* member, int x, int y)
{
    if (!member)
        return;
    member->CancelAllCues();
    member->SetCueListener(nullptr);
    // A running move is replaced by one of 0 ms to the same point, or it could carry the member on
    // towards its old target.
    if (member->IsMoving())
        member->MoveTo(x, y, 0, 0, 1.0f, 100);
    member->Move(x, y, false);
}

void InventoryItem::MoveSpacer(CastMember* spacer, int x, unsigned ms, TimeTransform type)
{
    spacer->SetMoveCue();
    spacer->SetCueListener(this);
    spacer->MoveTo(x, 0, ms, type, 1.0f, 100);
}

// CloseUnwantedGaps asks this of unwanted gaps whenever it runs, so a spacer already resting at 0
// must not start another move.
void InventoryItem::CloseSpacer(CastMember* spacer, unsigned ms, TimeTransform type)
{
    if (spacer->GetX() == 0 && spacer->GetY() == 0 && !spacer->IsMoving())
        return;
    MoveSpacer(spacer, 0, ms, type);
}

// The gap widths are copies: a move started on a spacer shows in them only after the next call.
void InventoryItem::UpdateGaps()
{
    if (!_inPanel || !_leftSpacer || !_rightSpacer)
        return;
    _leftGap = _leftSpacer->GetX();
    _rightGap = _rightSpacer->GetX();
}

void InventoryItem::OpenLeftGap(int x, unsigned ms, TimeTransform type)
{
    if (_inPanel && _leftSpacer)
        MoveSpacer(_leftSpacer, x, ms, type);
}

void InventoryItem::CloseLeftGap(unsigned ms, TimeTransform type)
{
    if (_inPanel && _leftSpacer)
        CloseSpacer(_leftSpacer, ms, type);
}

void InventoryItem::OpenRightGap(int x, unsigned ms, TimeTransform type)
{
    if (_inPanel && _rightSpacer)
        MoveSpacer(_rightSpacer, x, ms, type);
}

void InventoryItem::CloseRightGap(unsigned ms, TimeTransform type)
{
    if (_inPanel && _rightSpacer)
        CloseSpacer(_rightSpacer, ms, type);
}

void InventoryItem::SetInPanel(bool inPanel)
{
    _inPanel = inPanel;
    if (inPanel)
        CreateGapSpacers();
    else
        DeleteGapSpacers();
}

// Existing spacers are kept, so a repeated SetInPanel(true) makes no second pair.
void InventoryItem::CreateGapSpacers()
{
    Cast* panel = PanelCast();
    if (!panel)
        return;
    for (CastMember** spacer : {&_leftSpacer, &_rightSpacer}) {
        if (*spacer)
            continue;
        *spacer = new CastMember(panel, 0, 0, 0);
        (*spacer)->UseSmoothing(true);
        (*spacer)->SetID(0);
    }
}

// A piece that leaves the panel for good leaves no spacers behind in it.
// The spacers are members of the panel's cast, which deletes them.
void InventoryItem::DeleteGapSpacers()
{
    for (CastMember** spacer : {&_leftSpacer, &_rightSpacer}) {
        if (!*spacer)
            continue;
        (*spacer)->SetCueListener(nullptr);
        Cast::SafeDelete((*spacer)->GetCast(), *spacer);
        *spacer = nullptr;
    }
    _leftGap = 0;
    _rightGap = 0;
}

void InventoryItem::ZeroGaps()
{
    JumpTo(_leftSpacer, 0, 0);
    JumpTo(_rightSpacer, 0, 0);
    _leftGap = 0;
    _rightGap = 0;
}

void InventoryItem::ResetGaps()
{
    _wantLeftGap = false;
    _wantRightGap = false;
    ZeroGaps();
}

// ---------------------------------------------------------------------------
// CastMember

void InventoryItem::SetCast(Cast* cast)
{
    CastMemberImage::SetCast(cast);
    if (cast && cast == PanelCast())
        SetScale(float(_panelScale), 0.0f);
}

// The bar takes the piece back only while it is still recorded as the dragged item, so that record
// must last until the base call returns.
bool InventoryItem::Dragged(Receiver* receiver)
{
    const bool taken = CastMemberImage::Dragged(receiver);
    if (!taken && _owner)
        _owner->ReturnDraggedItem(this);
    return taken;
}

void InventoryItem::Move(int x, int y, bool notify)
{
    if (_owner) {
        if (_imageTransform) {
            // Pieces show their picture as it is: no transform survives a move.
            delete _imageTransform;
            _imageTransform = nullptr;
        }
        Cast* cast = GetCast();
        if (cast && cast == _owner->GetNestedCast()) {
            SetScale(float(_panelScale), 0.0f);
        } else if (cast && cast == _owner->GetScreenCast()) {
            // Dragged over the screen: the piece grows from panel size to
            // full size between screen y 450 and 300, and shrinks back.
            const int top = y + (GetH() - GetScaledHeight()) / 2;
            // The top adds half the height lost to scaling: at y 280, heights of 200 and 100 give
            // 330. From 450 down the scale stays as it was.
            if (top < 450) {
                const double full = _name.find(u"tablet") != wstring16::npos ? kTabletFullScale : kFullScale;
                const float scale = float(DragScale(top, _panelScale, full));
                if (scale != GetScaleX() || scale != GetScaleY())
                    SetScale(scale, 0.0f);
            }
        }
    }
    CastMemberImage::Move(x, y, notify);
}

// The previous position is in the current cast's coordinates, so the bar shifts it whenever it
// changes the piece's cast.
void InventoryItem::HandleMoveToForMoveToPrev()
{
    MoveTo(GetPrevX(), GetPrevY(), 50, 0, 1.0f, 100);
}
