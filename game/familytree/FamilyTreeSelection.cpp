// Selecting a card: a click on a card of the idle tree raises it and zooms
// it to the middle of the screen at the selected scale; a click of its
// close button (or of the zoomed card itself) sends it back to its place.
// The motion is the animation configuration "CFG_FAMILYTREE_CLICK": the
// tree writes the targets into its "Defines", starts the states, and moves
// the screen on at the cue points the states send back.
#include "familytree/FamilyTree.h"

#include "core/Color.h"
#include "core/ConfigFile.h"
#include "core/Sound.h"
#include "familytree/FamilyTreeBacking.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeNodeBack.h"
#include "familytree/FamilyTreeSlider.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberTextImage.h"

namespace {

const char16* const kClickAnimation = u"CFG_FAMILYTREE_CLICK";

// The states of the click animation the tree starts, by member.
constexpr int kZoomToBackState = 10;      // a card whose front puzzle is complete
constexpr int kZoomRestState = 15;        // the rest of that zoom, from halfway
constexpr int kZoomFrontState = 30;       // any other card
constexpr int kZoomOutFrontState = 40;
constexpr int kZoomOutBackState = 50;
constexpr int kCloseButtonInState = 130;
constexpr int kCloseButtonOutState = 150;
constexpr int kFirstNameInState = 330;
constexpr int kLastNameInState = 335;
constexpr int kFirstNameOutState = 350;
constexpr int kLastNameOutState = 355;

// A card raised from the tree first bounces down to this scale.
constexpr float kBounceDownScale = 0.25f;
constexpr int kRestingShadowAlpha = 128;

void Continue(CastMemberImage* member, ConfigFile* click, CueListener* listener, int state)
{
    if (member && click)
        member->ContinueAnimation(click, listener, state, 1);
}

}  // namespace

int FamilyTree::ScreenState() const
{
    return _gameScript ? _gameScript->GetScreenState() : 0;
}

void FamilyTree::ChangeScreenState(int state)
{
    if (_gameScript)
        _gameScript->ChangeScreenState(state, 0);
}

bool FamilyTree::PuzzlesComplete(FamilyTreeNode* card)
{
    return card->IsPuzzleComplete() && card->IsBackPuzzleComplete();
}

void FamilyTree::OnNodeClicked(FamilyTreeNode* card)
{
    const int state = ScreenState();
    if (state == FamilyTreeHost::kTreeIdle) {
        if (!card)
            card = _deferredNode;
        if (_selectedNode || !card)
            return;
        if (card != _deferredNode)
            AllowInput(false);
        _deferredNode = nullptr;
        _selectedNode = card;
        UpdateSelectedNodeInfo();
        if (card->IsPuzzleComplete()) {
            _backPictures.Ask(RESOURCE_IMAGES, FamilyTreeNodeBack::PictureNames(card));
            _backPicturesAsked = true;
        }
        ChangeScreenState(FamilyTreeHost::kCardRaising);
    } else if (state == FamilyTreeHost::kCardZoomed && card && card == _selectedNode) {
        SetSelectedNodeInputState(false, false);
        card->RemovePuzzleReceiver();
        if (_pendingGeneration > 0)
            _gameScript->SetMenuButtonEnabled(false);
        ChangeScreenState(FamilyTreeHost::kCardZoomingOut);
    }
}

void FamilyTree::UpdateSelectedBack()
{
    if (!_backPicturesAsked)
        return;
    FamilyTreeNode* card = _selectedNode;
    if (card && !card->GetBack()) {
        if (_backPictures.Waiting())
            return;
        // Its texts are the next frames' shares.
        card->PrepareBack(true);
        if (card->GetBack() && card->GetBack()->AreTextsPending())
            return;
    }
    // The biography is a share of its own: its wrapped lines cost as much
    // as all the texts above it.
    if (card && card->GetBack() && card->GetBack()->MakeTextsStep())
        return;
    _backPicturesAsked = false;
    _backPictures.Waiting(0);
    if (card)
        card->PrepareBack();
}

void FamilyTree::UpdateSelectedNodeInfo()
{
    FamilyTreeNode* card = _selectedNode;
    if (!card)
        return;
    _selectedNodeName = card->GetMemberName();
    _selectedGeneration = card->GetGeneration();
    _generationBackgroundImg = card->GetGenerationBackgroundImg();
    _generationMusic = card->GetGenerationMusic();
    _generationAmbientMusic = card->GetGenerationAmbientMusic();
    _generationAmbientAnimation = card->GetGenerationAmbientAnimation();
    _generationAmbientBackgroundAnimation = card->GetGenerationAmbientBackgroundAnimation();
}

void FamilyTree::BeginNodeSelect()
{
    FamilyTreeNode* card = _selectedNode;
    if (!card)
        return;
    _currentBoardHints = 0;
    _currentBoardName.clear();
    // The previews of this card are made from pictures asked for afresh.
    _previewPicturesAsked = false;
    _previewAnimations.Drop();
    card->AllowClicks(false);
    SetSelectedNodeInputState(false, false);
    card->SetPriority(kSelectedPriority, false);
    card->SetHomePriority(kSelectedPriority);
    card->SetPriority(kSelectedPriority, true);
    card->UpdateCompletionFlags();
    ChangeScreenState(FamilyTreeHost::kCardZoomingIn);
}

void FamilyTree::SetSelectedDropShadow(CastMember* member) const
{
    if (member && _layout.useNodeSelectedDropShadow)
        member->SetDropShadow(_layout.selectedDropShadowX, _layout.selectedDropShadowY, Color(0, 0, 0, 255),
                              _layout.selectedDropShadowAlpha);
}

void FamilyTree::AnimateNodeSelect()
{
    FamilyTreeNode* card = _selectedNode;
    if (!card)
        return;
    AnimationManager* screen = card->GetAnimationManager();
    const int screenW = screen ? screen->GetW() : 800;
    const int screenH = screen ? screen->GetH() : 600;
    const int dx = screenW / 2 - card->GetW() / 2 - card->GetX();
    const int dy = screenH / 2 - card->GetH() / 2 - card->GetY();
    ConfigFile* click = GetClickAnimation();
    const float selected = _layout.selectedScale;
    const bool atFullSize = SameScale(card->GetScale(), selected);
    if (!atFullSize) {
        // A card already at full size keeps the home it had.
        _selectedNodeHomeX = card->GetX();
        _selectedNodeHomeY = card->GetY();
        _selectedNodeHomeScaledX = card->GetScaledX();
        _selectedNodeHomeScaledY = card->GetScaledY();
    }
    int targetX = _selectedNodeHomeX + dx;
    int targetY = _selectedNodeHomeY + dy;
    int halfwayX = _selectedNodeHomeX + dx / 2;
    int halfwayY = _selectedNodeHomeY + dy / 2;
    if (atFullSize) {
        targetX = halfwayX = card->GetX();
        targetY = halfwayY = card->GetY();
    }
    const float scale = card->GetScale();
    const float halfwayScale = scale + (selected - scale) * 0.5f;
    if (click) {
        click->Write(u"Defines", u"FAMILYTREE_NODE_SELECT_BOUNCE_DOWN_SCALE",
                     double(SameScale(halfwayScale, selected) ? selected : kBounceDownScale));
        click->Write(u"Defines", u"FAMILYTREE_NODE_SELECT_MOVETO_POSX", targetX);
        click->Write(u"Defines", u"FAMILYTREE_NODE_SELECT_MOVETO_POSY", targetY);
        click->Write(u"Defines", u"FAMILYTREE_NODE_SELECT_SCALETO_SCALE", double(selected));
        click->Write(u"Defines", u"FAMILYTREE_NODE_SELECT_MOVETO_HALFWAY_POSX", halfwayX);
        click->Write(u"Defines", u"FAMILYTREE_NODE_SELECT_MOVETO_HALFWAY_POSY", halfwayY);
        click->Write(u"Defines", u"FAMILYTREE_NODE_SELECT_SCALETO_HALFWAY_SCALE", double(halfwayScale));
    }
    Sound::Play(u"AU_CHAR_CARD_SWOOPS_FORWARD", nullptr, -1, 1);
    if (card->IsPuzzleComplete()) {
        // The zoom ends on the card's back.
        Continue(card, click, this, kZoomToBackState);
        card->SetFrontShowing(false);
    } else {
        Continue(card, click, this, kZoomFrontState);
        Continue(card->GetCloseButton(), click, nullptr, kCloseButtonInState);
    }
    Continue(card->GetFirstNameText(), click, nullptr, kFirstNameInState);
    Continue(card->GetLastNameText(), click, nullptr, kLastNameInState);
    SetSelectedDropShadow(card);
    _zoomEnd = ZoomEnd{targetX, targetY, selected, kCueZoomedIn};
    if (!click)
        EndZoomAtOnce();
}

void FamilyTree::AnimateNodeDeselect()
{
    FamilyTreeNode* card = _selectedNode;
    if (!card)
        return;
    ConfigFile* click = GetClickAnimation();
    _deselectingNode = card;
    // The card goes home over the part of the tree on the screen; the whole
    // picture comes back once the card's previews have gone with the zoom.
    SetSelectedNodeInputState(false, false);
    if (click) {
        click->Write(u"Defines", u"FAMILYTREE_NODE_DESELECT_MOVETO_POSX", _selectedNodeHomeX);
        click->Write(u"Defines", u"FAMILYTREE_NODE_DESELECT_MOVETO_POSY", _selectedNodeHomeY);
        click->Write(u"Defines", u"FAMILYTREE_NODE_DESELECT_SCALETO_SCALE", double(_layout.unselectedScale));
    }
    Sound::Play(u"AU_CHAR_CARD_SWOOPS_BACK", nullptr, -1, 1);
    // From its back the card's front goes home in the back's place: the
    // back leaves the screen at once.
    if (!card->IsFrontShowing())
        card->MoveBackAway();
    Continue(card, click, this, card->IsFrontShowing() ? kZoomOutFrontState : kZoomOutBackState);
    Continue(card->GetCloseButton(), click, nullptr, kCloseButtonOutState);
    Continue(card->GetFirstNameText(), click, nullptr, kFirstNameOutState);
    Continue(card->GetLastNameText(), click, nullptr, kLastNameOutState);
    if (!_deferredNode && _gameScript)
        _gameScript->HideDimOverlay();
    if (card->IsPuzzleComplete() || (_gameScript && _gameScript->IsEverythingUnlocked()))
        ReturnBoardPreviews(click);
    _zoomEnd = ZoomEnd{_selectedNodeHomeX, _selectedNodeHomeY, _layout.unselectedScale, kCueZoomedOut};
    if (!click)
        EndZoomAtOnce();
}

void FamilyTree::EndZoomAtOnce()
{
    FamilyTreeNode* card = _selectedNode;
    const ZoomEnd end = _zoomEnd;
    _zoomEnd = ZoomEnd{};
    if (!card || end.endPoint == 0)
        return;
    ZoomWithoutAnimation(card, end.x, end.y, end.scale, end.endPoint);
    if (end.endPoint == kCueZoomedOut)
        CuePoint(card, 0, kCueDeleteBack);
}

void FamilyTree::ZoomWithoutAnimation(FamilyTreeNode* card, int x, int y, float scale, int endPoint)
{
    // The click animation is game data; without it the card still reaches
    // the end of its zoom, or the screen would wait for it for ever.
    if (!GetClickAnimation())
        DebugVar2(-1, u"%ls is not registered: the card is zoomed without its animation", kClickAnimation);
    card->SetScale(scale, 0.0f);
    card->Move(x, y, true);
    // A zoom meant to end on the back turns to it on the way; one home from
    // the back turns the front up again.
    if (CastMemberButton* close = card->GetCloseButton())
        close->Show(endPoint == kCueZoomedIn && card->IsFrontShowing());
    if (endPoint == kCueZoomedIn && !card->IsFrontShowing())
        CuePoint(card, 0, kCueHalfway);
    if (endPoint == kCueZoomedOut && !card->IsFrontShowing()) {
        card->Show();
        CuePoint(card, 0, kCueTurnedFront);
    }
    CuePoint(card, 0, endPoint);
}

// ---------------------------------------------------------------- cue points

void FamilyTree::OnZoomHalfway(int point)
{
    FamilyTreeNode* card = _selectedNode;
    if (!card)
        return;
    // The back not made yet (its pictures still on their way) is made now,
    // and what the loader has not begun is taken off its queue.
    _backPicturesAsked = false;
    _backPictures.Waiting(0);
    card->PrepareBack();
    if (!card->ShowBack())
        return;
    if (_layout.useNodeSelectedDropShadow)
        card->SetBackDropShadow(_layout.selectedDropShadowX, _layout.selectedDropShadowY, Color(0, 0, 0, 255),
                                _layout.selectedDropShadowAlpha);
    card->Hide();
    if (point == kCueHalfway)
        Continue(card->GetBack(), GetClickAnimation(), this, kZoomRestState);
}

void FamilyTree::OnZoomInEnded(CastMember* sender)
{
    FamilyTreeNode* card = _selectedNode;
    if (!card || !sender || (sender != card && sender != card->GetBack()))
        return;
    if (!card->IsFrontShowing()) {
        if (CastMemberImage* back = card->GetBack()) {
            card->SetScale(back->GetScale(), 0.0f);
            card->Move(back->GetX(), back->GetY(), true);
        }
        // Under its back the front shows nothing: its screen's pixels and
        // its shadow's go back to the system until the front is painted
        // again.
        card->RestHiddenScreen();
        card->ReleaseShadowPixels();
    }
    // Settled in the middle, the card hides all of the tree but the part
    // on the screen: the rest of the big picture waits packed until the
    // card goes home.
    if (_backing)
        _backing->PackBehindVisiblePart();
    if (card->IsPuzzleComplete() || (_gameScript && _gameScript->IsEverythingUnlocked())) {
        ChangeScreenState(FamilyTreeHost::kBoardPreviews);
        return;
    }
    SetSelectedNodeInputState(true, true);
    card->AddPuzzleReceiver();
    if (_gameScript && !PuzzlesComplete(card))
        _gameScript->OpenInventory();
    ChangeScreenState(FamilyTreeHost::kCardZoomed);
}

void FamilyTree::OnBackOfDeselectedCardDone()
{
    if (_deselectingNode && _deselectingNode != _selectedNode)
        _deselectingNode->DeleteBack();
    _deselectingNode = nullptr;
}

void FamilyTree::OnCardTurnedFront()
{
    if (!_selectedNode)
        return;
    _selectedNode->AfterFlip();
    _selectedNode->SetFrontShowing(true);
}

void FamilyTree::OnZoomOutEnded(CastMember* sender)
{
    FamilyTreeNode* card = _selectedNode;
    // Acted on once the card is back at its size on the tree: as the stage
    // keeps that scale, so that a scale the stage had to change still ends
    // the zoom.
    if (!card || sender != card || !SameScale(card->GetScale(), _layout.unselectedScale))
        return;
    card->SetPriority(kCardPriority, false);
    card->SetHomePriority(kCardPriority);
    card->SetPriority(kCardPriority, true);
    if (_gameScript)
        _gameScript->DeleteBoards(true);
    if (!_currentBoardName.empty()) {
        // The board is played from the tree itself: it comes back whole.
        if (_backing)
            _backing->Unpack();
        _stateAfterFade = FamilyTreeHost::kBoardChosen;
        FadeOutToPlayBoard();
        return;
    }
    // The previews have gone: the tree's picture comes back over the next
    // frames, never beside them.
    if (_backing)
        _backing->UnpackLater();
    card->SetDropShadow(0, 0, Color(0, 0, 0, 255), kRestingShadowAlpha);
    if (AnimationManager* screen = card->GetAnimationManager())
        screen->RepaintAll();
    // The faces at the sizes the zoom passed through go; the card's own
    // size stays with the other cards' lines.
    CloseUnshownFonts();
    card->AllowClicks(true);
    _selectedNode = nullptr;
    if (!_gameScript)
        return;
    if (_deferredNode) {
        _gameScript->PlayGenerationStory(_deferredNode->GetGeneration(), FamilyTreeHost::kGenerationStoryEnded);
        ChangeScreenState(FamilyTreeHost::kGenerationStory);
        return;
    }
    _gameScript->CloseInventory();
    if (_pendingGeneration > 0) {
        _gameScript->SetStateAfterGenerationOpen(FamilyTreeHost::kTreeIdle);
        ChangeScreenState(FamilyTreeHost::kGenerationOpening);
        return;
    }
    ChangeScreenState(FamilyTreeHost::kTreeIdle);
    AllowWidgetsInput(true);
    AllowNodesInput(true);
    AllowBackingInput(true);
    if (_slider)
        _slider->AllowInput(true);
}

void FamilyTree::UpdateNodesMouseOver()
{
    Cast* cast = _gameScript ? _gameScript->GetGameCast() : nullptr;
    AnimationManager* screen = cast ? cast->GetAnimationManager() : nullptr;
    if (!screen)
        return;
    const int x = screen->GetLastMouseX();
    const int y = screen->GetLastMouseY();
    for (FamilyTreeNode* card : _nodes) {
        if (card->AllowInput())
            card->CheckMouseOver(x, y);
    }
}
