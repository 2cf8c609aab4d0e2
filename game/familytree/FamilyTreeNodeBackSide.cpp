// The card's side of its back: making the back and the picture of it the
// card shows while it turns, putting it in the card's place and away again,
// passing the card's input switches on to it, and letting it go.
#include "familytree/FamilyTreeNode.h"

#include "core/ConfigFile.h"
#include "core/Sound.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeNodeBack.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"

namespace {

// Where a back waits while it is not shown.
constexpr int kFarAway = -10000;
// The turn of the zoomed card to its back, in the click animation.
constexpr int kFlipState = 5;

}  // namespace

void FamilyTreeNode::PrepareBack(bool textsLater)
{
    if (!_back)
        _back = new FamilyTreeNodeBack(this, Text(u"back", u"background", FamilyTreeNodeBack::kPageImage),
                                       GetPriority() - 1, textsLater);
    else if (!textsLater)
        _back->MakeTexts();
    _back->AllowClicks(AllowClicks());
    _back->AllowInput(AllowInput());
}

void FamilyTreeNode::CreateBack()
{
    PrepareBack();
    // The picture the card shows of its back while it turns: the back's
    // screen as it stands now, in a sheet of the back's size.
    if (_back->GetW() < 1 || _back->GetH() < 1)
        return;
    if (AnimationManager* screen = _back->GetSecondaryAnim()) {
        screen->RepaintAll();
        screen->Render();
    }
    auto* sheet = new ImageResource(1, 1, _back->GetW(), _back->GetH(), nullptr, false);
    sheet->AllowImageDelete(true);
    auto* picture = new Image(sheet, 0, 0, true, false);
    if (Image* current = _back->GetImage())
        current->Blit(picture->GetCanvas(), 0, 0);
    SetBackImage(picture);
}

void FamilyTreeNode::FlipOver()
{
    CreateBack();
    Sound::Play(u"AU_CHAR_CARD_FLIPS_OVER", nullptr, -1, 1);
    if (ConfigFile* click = FamilyTree::GetClickAnimation())
        ContinueAnimation(click, _familyTree, kFlipState, 1);
    else if (_familyTree)
        _familyTree->CuePoint(this, 0, FamilyTree::kCueBackInPlace);
    _frontShowing = false;
}

bool FamilyTreeNode::ShowBack()
{
    if (!_back)
        CreateBack();
    if (!_back)
        return false;
    // A back shows whole.
    _back->MakeTexts();
    _back->SetPriority(GetPriority() - 1, true);
    _back->SetBasePriority(GetPriority() - 1);
    _back->SetScale(GetScale(), 0.0f);
    _back->Move(GetX(), GetY(), true);
    _back->Show();
    return true;
}

void FamilyTreeNode::MoveBackAway()
{
    if (!_back)
        return;
    _back->Move(kFarAway, kFarAway, true);
    // Far off it still answers every hit test of the cast (it contains
    // every point): hidden, it answers none until it is shown again.
    _back->Hide();
}

void FamilyTreeNode::SetBackDropShadow(int x, int y, const Color& color, int alpha)
{
    if (_back)
        _back->SetDropShadow(x, y, color, alpha);
}

void FamilyTreeNode::DeleteBack()
{
    if (!_back)
        return;
    SetBackImage(nullptr);
    if (!_castOwnsMembers)
        _back->ReleaseGameCastMembers();
    if (Cast* cast = _back->GetCast())
        cast->RemoveReceiver(_back);
    FamilyTree::Dispose(_back, _castOwnsMembers);
    _back = nullptr;
}

void FamilyTreeNode::AddPuzzleReceiver()
{
    if (_frontShowing) {
        if (Cast* cast = GetCast(); cast && !cast->ReceiversContains(this))
            cast->AddReceiver(this);
    } else if (Cast* cast = _back ? _back->GetCast() : nullptr; cast && !cast->ReceiversContains(_back)) {
        cast->AddReceiver(_back);
    }
}

void FamilyTreeNode::RemovePuzzleReceiver()
{
    if (_frontShowing) {
        if (Cast* cast = GetCast())
            cast->RemoveReceiver(this);
    } else if (Cast* cast = _back ? _back->GetCast() : nullptr) {
        cast->RemoveReceiver(_back);
    }
}

bool FamilyTreeNode::IsBackPuzzleComplete() const
{
    return FamilyTreeNodeBack::BackPuzzleComplete(*this, _gameScript);
}

void FamilyTreeNode::AllowInput(bool on)
{
    CastMemberAnimationManager::AllowInput(on);
    if (_back)
        _back->AllowInput(on);
}

void FamilyTreeNode::AllowClicks(bool on)
{
    CastMemberAnimationManager::AllowClicks(on);
    if (_back)
        _back->AllowClicks(on);
}

void FamilyTreeNode::AllowCloseButtonInput(bool on)
{
    if (_closeButton)
        _closeButton->AllowInput(on);
    if (_back && _back->GetCloseButton())
        _back->GetCloseButton()->AllowInput(on);
}
