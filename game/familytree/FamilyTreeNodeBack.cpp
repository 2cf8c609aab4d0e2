/*
 * Builds and runs the back of a member's card: portrait and frame, close button, texts and back
 * puzzle, read from the member's configuration and the player file. The constructor builds it
 * while it waits far off screen, except that the texts can be put off and made in later steps. The
 * portrait, its frame and the close button live in the cast of the back's own secondary screen,
 * while the back itself joins the card's cast. Buttons and keys are passed on to the tree, and
 * dragging the back scrolls the tree and takes the card along.
 */
#include "familytree/FamilyTreeNodeBack.h"

#include <algorithm>

#include "app/Framework.h"
#include "core/ConfigFile.h"
#include "core/TextFormat.h"
#include "familytree/FamilyMemberConfig.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeNodePortrait.h"
#include "inventory/InventoryItem.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"

namespace {

// Where the back waits until the card places it.
constexpr int kFarAway = -10000;
constexpr int kEsc = 27;
constexpr int kEnter = 13;
constexpr int kCloseButtonPriority = 85;
constexpr int kCloseFadeMs = 500;
constexpr int kBlinks = 3;
// The portrait of the back, and the card's front picture standing in for it.
const Pt kPortraitPos(249, 18);
const Pt kCardImagePos(117, -70);
// These are the defaults when the front picture stands in; the member's "backImgScale" and
// "backImgRightClipWidth" override them.
constexpr float kCardImageScale = 0.4f;
constexpr int kCardImageRightClip = 30;
const Pt kOverlayPos(199, 16);
constexpr int kPortraitPriority = 90;
const char16* const kOverlayImage = u"img_nodebackoverlay";
const char16* const kCloseButtonImage = u"img_node_btn_close";

// Free functions, because the constructor's initializers and the static PictureNames need the
// answer without relying on a built back. A missing card or tree gives null.
FamilyTreeHost* HostOf(FamilyTreeNode* card)
{
    FamilyTree* tree = card ? card->GetFamilyTree() : nullptr;
    return tree ? tree->GetGameScript() : nullptr;
}

Framework* ApplicationOf(FamilyTreeNode* card)
{
    FamilyTree* tree = card ? card->GetFamilyTree() : nullptr;
    return tree ? tree->GetGame() : nullptr;
}

}  // namespace

// Accepts a null card: tree, host and configuration are then null too, and Init builds nothing.
// The priority is kept as the resting one, which EndDragging restores.
FamilyTreeNodeBack::FamilyTreeNodeBack(FamilyTreeNode* card, const wstring16& backingImage, int priority,
                                       bool textsLater)
    : CastMemberAnimationManager(ApplicationOf(card), card ? card->GetCast() : nullptr,
                                 FamilyTreeNode::FaceImage(backingImage), kFarAway, kFarAway, priority, true),
      _tree(card ? card->GetFamilyTree() : nullptr),
      _node(card),
      _gameScript(HostOf(card)),
      _memberCfg(card ? card->GetConfig() : nullptr),
      _basePriority(priority),
      _textsLater(textsLater)
{
    SetName(u"FamilyTreeNodeBack");
    SetDraggingListener(this);
    AllowClicks(false);
    AllowDragging(false);
    AllowInput(true);
    MoveBackOnNoReceiver(false);
    SetHighestPriorityOnDrag(false);
    Init();
    Show();
    AllowKeystrokes(true);
}

// Takes the back off the cast's receivers and clears the close button's listener, so that neither
// is left pointing at a destroyed back.
FamilyTreeNodeBack::~FamilyTreeNodeBack()
{
    if (Cast* cast = GetCast())
        cast->RemoveReceiver(this);
    if (_closeButton)
        _closeButton->SetButtonListener(nullptr);
}

// The cast that the back's parts are put in, as opposed to GetCast(), which holds the back itself.
// Null when there is no secondary screen.
Cast* FamilyTreeNodeBack::BackCast() const
{
    AnimationManager* screen = GetSecondaryAnim();
    return screen ? screen->GetCast() : nullptr;
}

wstring16 FamilyTreeNodeBack::Personal(const char16* key) const
{
    // A date is read as the front reads it.
    const wstring16 name(key);
    // Only a key longer than "Date" that ends in it counts: for "birthDate", 9 characters, the
    // comparison starts at index 5. Other keys are read as plain text, empty without a
    // configuration.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, u"Date") == 0)
        return FamilyMemberConfig(wstring16(), _memberCfg).GetDate(name);
    return _memberCfg ? static_cast<wstring16>(_memberCfg->Value(u"personal", key, u"")) : wstring16();
}

// ---------------------------------------------------------------- building

void FamilyTreeNodeBack::Init()
{
    if (!_memberCfg)
        return;
    const FamilyMemberConfig member(_node ? _node->GetMemberName() : wstring16(), _memberCfg);
    if (member.Number(u"back", u"showPortrait", 1) != 0)
        BuildPortrait();
    BuildCloseButton();
    if (member.Number(u"back", u"showText", 1) != 0) {
        // Only the request is noted here; MakeTextsStep does the work. With "showText" at 0 the
        // flag stays off, so later calls make no texts.
        if (_textsLater) {
            _textsPending = true;
        } else {
            BuildTextsAboveBio();
            BuildBioTexts();
        }
    }
    BuildBackPuzzle();
}

void FamilyTreeNodeBack::MakeTexts()
{
    while (MakeTextsStep()) {
    }
}

// Returns whether a further step is left. The first call makes the texts above the biography and
// returns true, the second makes the biography and returns false, and later calls do nothing. Each
// flag is set before its building starts, so a step is not repeated.
bool FamilyTreeNodeBack::MakeTextsStep()
{
    if (!_textsPending)
        return false;
    if (!_upperTextsMade) {
        _upperTextsMade = true;
        BuildTextsAboveBio();
        return true;
    }
    _textsPending = false;
    BuildBioTexts();
    return false;
}

// Has to follow the same configuration keys, defaults and conditions as the building methods; a
// picture added there but not here would be missing from the list.
std::vector<wstring16> FamilyTreeNodeBack::PictureNames(FamilyTreeNode* card)
{
    std::vector<wstring16> names;
    if (!card)
        return names;
    // As the back and its parts read them.
    names.push_back(card->Text(u"back", u"background", kPageImage));
    if (!card->HasConfig())
        return names;
    const FamilyMemberConfig& member = *card;
    if (member.Number(u"back", u"showPortrait", 1) != 0) {
        wstring16 portrait = member.Text(u"personal", u"backImg");
        if (portrait.empty())
            portrait = member.Text(u"personal", u"img");
        // Without a portrait there is no frame round it either.
        if (!portrait.empty()) {
            names.push_back(portrait);
            names.push_back(kOverlayImage);
        }
    }
    names.push_back(member.Text(u"back", u"closeBtnImg", kCloseButtonImage));
    FamilyTreeHost* host = HostOf(card);
    const bool complete = BackPuzzleComplete(member, host);
    // A complete puzzle needs just its finished picture, an incomplete one its background, the
    // pieces placed so far and the mask. A member without a back puzzle counts as complete and so
    // takes the first way.
    names.push_back(member.Text(u"backpuzzle", complete ? u"img" : u"back"));
    if (!complete) {
        for (const auto& placed : PlacedPieces(member, host))
            names.push_back(placed.second);
        names.push_back(member.Text(u"backpuzzle", u"imgMask"));
    }
    // Optional keys may have given empty names, and kNullImage stands for no picture, so both are
    // dropped before the list is handed out.
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const wstring16& name) { return name.empty() || name == kNullImage; }),
                names.end());
    return names;
}

// Uses "backImg" if the member has one, else the front picture "img". The choice also selects the
// default scale, the starting place and whether the right side is clipped. With neither picture
// there is no portrait and no frame.
void FamilyTreeNodeBack::BuildPortrait()
{
    const FamilyMemberConfig member(wstring16(), _memberCfg);
    wstring16 image = member.Text(u"personal", u"backImg");
    if (image.empty()) {
        image = member.Text(u"personal", u"img");
        _portraitIsCardImage = true;
    }
    if (image.empty()) {
        _portraitIsCardImage = false;
        return;
    }
    const int priority = member.Number(u"personal", u"backImgPriority", kPortraitPriority);
    const float scale = float(_memberCfg->RealInRange(u"personal", u"backImgScale",
                                                      _portraitIsCardImage ? double(kCardImageScale) : 1.0, 0.05, 2.0));
    const Pt start = _portraitIsCardImage ? kCardImagePos : kPortraitPos;
    // Made at the starting place, then scaled, and moved last, because the limits come from the
    // scaled size. A picture 200 wide at scale 0.4 is 80 wide, so on a back 600 wide its x may go
    // up to 520.
    _portrait = new FamilyTreeNodePortrait(BackCast(), image, start.x, start.y, priority);
    _portrait->SetScale(scale, 0.0f);
    // The portrait and its frame stand whole on the back: a place far off
    // would push the name, which is centred beside the portrait, off it too.
    const Pt back(std::max(0, GetW() - _portrait->GetScaledWidth()), std::max(0, GetH() - _portrait->GetScaledHeight()));
    const Pt pos = _memberCfg->PointInRange(u"personal", u"backImgPos", start, Pt(0, 0), back);
    _portrait->Move(pos.x, pos.y, true);
    if (_portraitIsCardImage)
        _portrait->SetRightClipWidth(member.Number(u"personal", u"backImgRightClipWidth", kCardImageRightClip));
    // The frame lies one priority step over the portrait.
    const Pt overlay = _memberCfg->PointInRange(u"personal", u"backOverlayImgPos", kOverlayPos, Pt(0, 0), back);
    // The frame's place is held to the limits worked out from the portrait's scaled size, not from
    // its own.
    _overlay = new CastMemberImage(BackCast(), kOverlayImage, overlay.x, overlay.y, priority - 1, false);
}

// The default place is 130 in from the right edge and 65 up from the bottom. A configured place is
// limited so that the button's corner stays at least 40 and 20 inside those edges: on a back of
// 600 by 400, no further than (560, 380).
void FamilyTreeNodeBack::BuildCloseButton()
{
    const FamilyMemberConfig member(wstring16(), _memberCfg);
    const wstring16 image = member.Text(u"back", u"closeBtnImg", kCloseButtonImage);
    // Close is the way off the back: it stands on it.
    const Pt pos = _memberCfg ? _memberCfg->PointInRange(u"back", u"closeBtnPos", Pt(GetW() - 130, GetH() - 65),
                                                         Pt(0, 0), Pt(GetW() - 40, GetH() - 20))
                              : Pt(GetW() - 130, GetH() - 65);
    const int priority = member.Number(u"back", u"closeBtnPriority", kCloseButtonPriority);
    if (!image.empty() && !_closeButton)
        _closeButton = new CastMemberButton(BackCast(), image, kCloseButtonId, pos.x, pos.y, priority);
    if (!_closeButton)
        return;
    // Shown and opened by the tree's selection once the back is in place.
    _closeButton->Hide();
    _closeButton->SetMouseOverSound(u"AU_BUTTON_MOUSE_OVER");
    _closeButton->SuppressMouseOverSoundWhileDialogUp(true);
    _closeButton->SetButtonListener(this);
    _closeButton->AllowInput(false);
    _closeButton->UsePerPixelAccuracy(false);
}

// ---------------------------------------------------------------- input

void FamilyTreeNodeBack::AllowPuzzlePieceDragging(bool allow)
{
    // The back itself is never dragged.
    AllowDragging(false);
    // Opening the back's input also brings in the close button, which BuildCloseButton left
    // hidden.
    if (allow) {
        if (!AllowInput())
            AllowInput(true);
        if (_closeButton) {
            if (!_closeButton->IsVisible()) {
                // Alpha goes to 0 before Show, so the button does not flash up at full strength.
                // One that is still visible, perhaps fading out, skips this and fades in from
                // where it is.
                _closeButton->SetAlpha(0);
                _closeButton->Show();
            }
            _closeButton->FadeIn(255, kCloseFadeMs, nullptr);
        }
    } else if (_closeButton && _closeButton->IsVisible()) {
        _closeButton->FadeHide(kCloseFadeMs, nullptr);
    }
    // A completed back puzzle is never taken apart again.
    const bool movable = allow && !IsBackPuzzleComplete();
    // Input and listener change together: a piece that can be dragged reports to OnDrag here, and
    // a locked one reports to nobody.
    for (CastMember* piece : _placedPieces) {
        piece->AllowInput(movable);
        piece->SetDraggingListener(movable ? this : nullptr);
    }
}

bool FamilyTreeNodeBack::IsBackPuzzleComplete() const
{
    // The member's name is passed along because the player file's section is built from it.
    return BackPuzzleComplete(FamilyMemberConfig(_node ? _node->GetMemberName() : wstring16(), _memberCfg),
                              _gameScript);
}

// True without a configuration or a "back" picture, as there is nothing to solve. Otherwise each
// piece must be recorded as 1 in the player file; without a player file the records read as 0, so
// a puzzle with any piece is incomplete.
bool FamilyTreeNodeBack::BackPuzzleComplete(const FamilyMemberConfig& member, FamilyTreeHost* host)
{
    if (!member.HasConfig() || member.Text(u"backpuzzle", u"back").empty())
        return true;
    // After the normal game the pieces are placed again in expert mode.
    ConfigFile* player = host ? host->GetPlayerConfig() : nullptr;
    const bool expert = host && host->IsGameComplete();
    const wstring16 section = u"familytree_" + member.GetMemberName();
    // The series ends at the first number without a picture, so pieces after a gap in the
    // numbering are not looked at.
    for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
        const wstring16 piece = member.GetPuzzlePieceImage(n, true);
        if (piece.empty())
            break;
        // Expert mode has its own records: a piece "img_a" is looked up as "img_a" in the normal
        // game and as "img_aExpert" afterwards. A piece taken off is as incomplete as one with no
        // record.
        const double placed = player ? double(player->Value(section, expert ? piece + u"Expert" : piece, 0)) : 0.0;
        if (FamilyMemberConfig::NumberToInt(placed) != 1)
            return false;
    }
    return true;
}

// A button fading out is still visible but already on its way off, so it must not answer keys or
// blink.
bool FamilyTreeNodeBack::Usable(CastMemberButton* button)
{
    return button && button->IsVisible() && !button->FadingOut();
}

// The OK button comes first and takes both keys. Otherwise a usable and enabled close button is
// needed: Esc then presses it, while Enter starts the member's next board. Returns whether the key
// was used.
bool FamilyTreeNodeBack::OnBackKeyDown(int key)
{
    if ((key == kEsc || key == kEnter) && Usable(_okButton)) {
        ButtonClicked(kOkButtonId, 0);
        return true;
    }
    if (!Usable(_closeButton) || !_closeButton->GetEnabled())
        return false;
    if (key == kEsc) {
        ButtonClicked(kCloseButtonId, 0);
        return true;
    }
    if (key == kEnter) {
        if (_tree)
            _tree->PlayNextBoardOfSelectedNode();
        return true;
    }
    return false;
}

bool FamilyTreeNodeBack::OnBackClickOutside(int x, int y)
{
    // The base class test is named outright because this class's own Contains is true everywhere,
    // which would make no press count as outside.
    if (CastMember::Contains(x, y))
        return false;
    // Only the first usable button blinks, the OK button before the close button. With neither
    // usable the press is left unused.
    for (CastMemberButton* button : {_okButton, _closeButton}) {
        if (Usable(button)) {
            button->Blink(kBlinks);
            return true;
        }
    }
    return false;
}

void FamilyTreeNodeBack::ButtonClicked(int id, int)
{
    // Closing goes through the tree as a click on the card, so the tree decides what happens to
    // the selected card.
    if (id == kCloseButtonId && _tree)
        _tree->OnNodeClicked(_node);
    else if (id == kOkButtonId)
        PressOkButton();
}

void FamilyTreeNodeBack::OnButtonOver(int, bool)
{
    // Under a dialog the close button shows no pointer-over look.
    Cast* cast = BackCast();
    if (cast && cast->GetDialog() && _closeButton)
        _closeButton->SetFrame(0, 0);
}

// ---------------------------------------------------------------- motion

bool FamilyTreeNodeBack::IsDraggedMember() const
{
    Cast* cast = GetCast();
    return cast && cast->GetDragObj() == this;
}

bool FamilyTreeNodeBack::Dragged(Receiver* receiver)
{
    return FamilyTree::TakeDrop(this, receiver);
}

void FamilyTreeNodeBack::Move(int x, int y, bool notify)
{
    // Moves by anything but a drag go straight through. While the back is the dragged member the
    // tree has to agree; if it refuses, or there is no tree, the back stays put.
    if (!IsDraggedMember() || (_tree && _tree->CardDragTarget(this, x, y)))
        CastMemberAnimationManager::Move(x, y, notify);
    // The place actually reached is recorded, even after a refused move, since OnDrag measures
    // from it.
    _lastX = GetX();
    _lastY = GetY();
}

bool FamilyTreeNodeBack::Contains(int, int)
{
    // Every point counts as on the back; code that needs the real bounds uses CastMember::Contains
    // or ReceiverContains.
    return true;
}

bool FamilyTreeNodeBack::ReceiverContains(int x, int y)
{
    // The right and bottom edges are excluded: at x 100 with width 300, 100 to 399 are inside.
    return x >= GetX() && x < GetX() + GetW() && y >= GetY() && y < GetY() + GetH();
}

void FamilyTreeNodeBack::EndDragging(CastMember* member, bool)
{
    // Pieces report to this listener too, so other members are ignored. Only the back's own
    // resting priority is restored, and only if it changed.
    if (member == this && GetPriority() != _basePriority)
        SetPriority(_basePriority, true);
}

void FamilyTreeNodeBack::OnDrag(CastMember* member)
{
    if (member != this) {
        // The class number is checked before the cast, as the listener is handed a plain
        // CastMember. A dragged piece leaves the puzzle and must not scroll the tree.
        if (member && member->GetClassMemberType() == InventoryItem::kClassMemberType)
            TakePieceOff(static_cast<InventoryItem*>(member));
        return;
    }
    const int dx = GetX() - _lastX;
    const int dy = GetY() - _lastY;
    if (IsDraggedMember() && _tree)
        _tree->ScrollBy(dx, dy, _node);
    // The card stays under its back.
    if (_node)
        _node->MoveRel(dx, dy);
    // Read again after the scroll, so that any movement of the back during it is not counted in
    // the next drag.
    _lastX = GetX();
    _lastY = GetY();
}
