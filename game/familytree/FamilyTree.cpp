#include "familytree/FamilyTree.h"

#include <cmath>

#include "core/ConfigFile.h"
#include "stage/AnimationNeeds.h"
#include "stage/Resources.h"
#include "core/TextFormat.h"
#include "familytree/FamilyMemberConfig.h"
#include "familytree/FamilyTreeBacking.h"
#include "familytree/FamilyTreeButton.h"
#include "familytree/FamilyTreeGenerationStrip.h"
#include "familytree/FamilyTreeGenerationStripReveal.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeNodeBack.h"
#include "familytree/FamilyTreeSlider.h"
#include "familytree/FamilyTreeSliderKnob.h"
#include "stage/Cast.h"

namespace {

constexpr int kGenerationLast = 12;
constexpr int kStoryButtonFadeMs = 1000;

}  // namespace

FamilyTree::FamilyTree(FamilyTreeHost* gameScript, bool inSteps) : Debug(u"FamilyTree"), _gameScript(gameScript)
{
    _cfg = Resources::GetCfg(u"CFG_FAMILYTREE");
    _game = gameScript ? gameScript->GetApplication() : nullptr;
    if (!_cfg || !_gameScript) {
        // Without its settings (or a screen to stand on) the tree has no
        // cards, backing or slider; every operation that needs them does
        // nothing.
        _cfg = nullptr;
        DebugVar2(-1, u"%ls", _gameScript ? u"CFG_FAMILYTREE is not registered: the family tree builds nothing"
                                          : u"The family tree has no screen to stand on: it builds nothing");
        return;
    }
    ReadLayout();
    _buildStep = inSteps ? BuildStage::kSheets : BuildStage::kLeaves;
    if (!inSteps) {
        while (BuildStep()) {
        }
    }
}

bool FamilyTree::BuildStep()
{
    switch (_buildStep) {
    case BuildStage::kSheets:
        return WaitForSheets();
    case BuildStage::kLeaves:
        CreateLeaves();
        _buildStep = BuildStage::kBacking;
        return true;
    case BuildStage::kBacking:
        CreateBacking();
        _buildStep = BuildStage::kRootCard;
        return true;
    case BuildStage::kRootCard:
        if (CreatesFromRoot()) {
            CreateNodesFromRoot();
            FinishNodes();
            _buildStep = BuildStage::kButtons;
        } else {
            CreateRootNode();
            // The cards the numbered list places, whose pictures the loader
            // makes before the first of them is made.
            PlanListedNodes();
            _nextListedNode = 0;
            _buildStep = BuildStage::kListedCards;
        }
        return true;
    case BuildStage::kListedCards:
        if (_sheets.Waiting())
            return true;
        // One card a step: each is a nested screen of its own, with its
        // portrait, lines and frames to draw.
        if (_nextListedNode < int(_plannedNodes.size())) {
            const PlannedNode& planned = _plannedNodes[size_t(_nextListedNode++)];
            FinishPlacedNode(NewCard(planned.name), planned.at.x, planned.at.y);
            return true;
        }
        _plannedNodes.clear();
        FinishNodes();
        _buildStep = BuildStage::kButtons;
        return true;
    case BuildStage::kButtons:
        CreateGenerationButton(nullptr, kOpeningStoryButton, nullptr);
        if (ShowsGenerationCutScene(FamilyTreeButton::kClosingStory))
            CreateGenerationButton(nullptr, FamilyTreeButton::kClosingStory, nullptr);
        CreateSlider();
        _buildStep = BuildStage::kLines;
        return true;
    case BuildStage::kLines:
        for (int g = kGenerationLast; g >= 1; --g) {
            if (IsGenerationOpen(g))
                DrawGenerationLines(g);
        }
        _buildStep = BuildStage::kBuilt;
        return false;
    case BuildStage::kBuilt:
        break;
    }
    return false;
}

bool FamilyTree::WaitForSheets()
{
    if (!_sheetsAsked) {
        _sheetsAsked = true;
        _sheets.Ask(RESOURCE_IMAGES, {kBackingImage, kDefaultCardImage, FamilyTreeNode::kSilverFrameImage,
                                      FamilyTreeNode::kGoldFrameImage, FamilyTreeNode::kCloseButtonImage});
        // The root's card is made in a step of its own, soon after.
        _sheets.Ask(RESOURCE_IMAGES,
                    FamilyTreeNode::FacePictureNames(FamilyMemberConfig::Of(GetRootNodeName()), PlayerFile()));
    }
    if (_sheets.Waiting())
        return true;
    _buildStep = BuildStage::kLeaves;
    return true;
}

std::vector<wstring16> FamilyTree::MemberConfigNames()
{
    std::vector<wstring16> names;
    ConfigFile* tree = Resources::GetCfg(u"CFG_FAMILYTREE");
    if (!tree)
        return names;
    const int count = tree->ValueInRange(u"tree", u"numNodes", 0, 0, FamilyMemberConfig::kMostMembers);
    for (int n = 1; n <= count; ++n) {
        const wstring16 name = tree->Value(u"nodes", TextFormat::Format(u"%d", n), u"");
        if (!name.empty())
            names.push_back(FamilyMemberConfig::ConfigName(name));
    }
    return names;
}

FamilyTree::~FamilyTree()
{
    Dispose(_backing);
    _backing = nullptr;
    for (FamilyTreeGenerationStrip* strip : _generationStrips)
        Dispose(strip);
    _generationStrips.clear();
    // A reveal is deleted however the tree goes: it only lives while its
    // strip unrolls.
    while (!_stripReveals.empty()) {
        FamilyTreeGenerationStripReveal* reveal = _stripReveals.front();
        _stripReveals.erase(_stripReveals.begin());
        reveal->StopAnimation();
        Cast::SafeDelete(reveal->GetCast(), reveal);
    }
    for (FamilyTreeButton* button : _generationButtons) {
        button->SetButtonListener(nullptr);
        Dispose(button);
    }
    _generationButtons.clear();
    for (CastMemberImage* leaf : _leaves)
        Dispose(leaf);
    _leaves.clear();
    for (FamilyTreeNode* card : _nodes)
        DisposeNode(card);
    _nodes.clear();
    _newNodes.clear();
    _selectedNode = nullptr;
    _foundNode = nullptr;
    _deselectingNode = nullptr;
    _deferredNode = nullptr;
    if (_slider) {
        _slider->SetShuttingDown(_shuttingDown);
        delete _slider;
        _slider = nullptr;
    }
    DisposePreviewDialog();
    Dispose(_puzzleCompleteEffect);
    _puzzleCompleteEffect = nullptr;
}

void FamilyTree::Dispose(CastMember* member, bool shuttingDown)
{
    if (!member)
        return;
    Cast* cast = member->GetCast();
    if (!cast) {
        // In no cast nobody else would ever delete it.
        delete member;
        return;
    }
    if (shuttingDown) {
        member->DeleteOnRemovedFromCast(true);
        member->SetCast(nullptr);
        return;
    }
    cast->SafeDelete(member);
}

void FamilyTree::DisposeNode(FamilyTreeNode* card)
{
    if (Cast* cast = card->GetCast())
        cast->RemoveReceiver(card);
    card->SetCastOwnsMembers(_shuttingDown);
    if (_shuttingDown) {
        card->DeleteGlow();
        card->DeleteBack();
    }
    Dispose(card);
}

// ---------------------------------------------------------------- settings

void FamilyTree::ReadLayout()
{
    _layout.Read(_cfg, this);
}

ConfigFile* FamilyTree::GetAnimationConfig(const wstring16& name, const std::vector<int>& states,
                                           const std::vector<int>& cuePoints)
{
    // A damaged animation is not run: its callers go on without it.
    ConfigFile* cfg = AnimationNeeds::Whole(Resources::GetCfg(name), states, cuePoints);
    if (!cfg)
        return nullptr;
    cfg->AllowFlushes(false);
    return cfg;
}

ConfigFile* FamilyTree::GetClickAnimation()
{
    // The states the tree and its cards start: the turn in place, the
    // zooms in and out, the close button, the name lines, each preview's
    // flight out and home; every cue point the tree moves on at.
    static const std::vector<int> states = [] {
        std::vector<int> all{5, 10, 15, 30, 40, 50, 130, 150, 330, 335, 350, 355};
        for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
            all.push_back(200 + n);
            all.push_back(700 + 10 * n);
        }
        return all;
    }();
    static const std::vector<int> cuePoints{kCueBackInPlace, kCueRaisePreviews, kCueDeleteBack, kCueZoomedIn,
                                            kCueHalfway,     kCuePreviewSettled, kCueTurnedFront, kCueZoomedOut};
    return GetAnimationConfig(u"CFG_FAMILYTREE_CLICK", states, cuePoints);
}

bool FamilyTree::SameScale(float a, float b)
{
    return std::fabs(CastMember::LimitScale(a) - CastMember::LimitScale(b)) < 0.001f;
}

ConfigFile* FamilyTree::PlayerFile() const
{
    return _gameScript ? _gameScript->GetPlayerConfig() : nullptr;
}

// ---------------------------------------------------------------- input

void FamilyTree::AllowInput(bool on)
{
    _inputAllowed = on;
    AllowWidgetsInput(on);
    AllowNodesInput(on);
    AllowBackingInput(on);
    if (_slider)
        _slider->AllowInput(on);
    if (!_gameScript)
        return;
    if (on)
        _gameScript->HideDimOverlay();
    else
        _gameScript->ShowDimOverlay();
    _gameScript->OnTreeInputAllowed(on);
}

void FamilyTree::AllowWidgetsInput(bool on)
{
    for (FamilyTreeGenerationStrip* strip : _generationStrips)
        strip->AllowInput(on);
    for (FamilyTreeButton* button : _generationButtons)
        button->AllowMouseMoves(on);
    AllowGenerationButtonsInput(on);
}

void FamilyTree::AllowGenerationButtonsInput(bool on)
{
    for (FamilyTreeButton* button : _generationButtons) {
        button->AllowInput(on);
        if (on && button->GetGeneration() == kOpeningStoryButton && !button->IsVisible())
            button->FadeShow(255, kStoryButtonFadeMs, nullptr);
    }
}

void FamilyTree::AllowNodesInput(bool on)
{
    for (FamilyTreeNode* card : _nodes) {
        card->AllowClicks(on);
        // Only a card resting on the tree is dragged (to scroll); the
        // zoomed one is not.
        card->AllowDragging(on && SameScale(card->GetScale(), _layout.unselectedScale));
        card->AllowInput(on);
    }
}

void FamilyTree::AllowBackingInput(bool on)
{
    if (_backing)
        _backing->AllowInput(on);
}

void FamilyTree::SetSelectedNodeInputState(bool controls, bool input)
{
    if (!_selectedNode)
        return;
    _selectedNode->AllowClicks(false);
    _selectedNode->AllowDragging(false);
    _selectedNode->AllowInput(input);
    _selectedNode->AllowCloseButtonInput(controls);
    _selectedNode->AllowPuzzlePieceDragging(controls);
}

// ---------------------------------------------------------------- the whole screen

void FamilyTree::ShowAll()
{
    for (FamilyTreeNode* card : _nodes)
        card->Show();
    if (_selectedNode && _selectedNode->IsPuzzleComplete() && _selectedNode->ShowBack())
        _selectedNode->Hide();
    if (!_backing) {
        for (FamilyTreeGenerationStrip* strip : _generationStrips)
            strip->Show();
    }
    for (FamilyTreeButton* button : _generationButtons) {
        if (button->GetGeneration() >= 0 && ShowsGenerationCutScene(button->GetGeneration()))
            button->Show();
    }
    ShowSlider(true);
    // The card screens that rested come back over the next frames.
    _cardScreensWaking = true;
    // Back to the card zoomed over it (from its board), the tree shows the
    // part on the screen, unpacked a share a frame (UpdateBacking) while
    // the screen is still black, and stays packed until the card goes home.
    if (_backing && !_backing->ShowPackedVisiblePartLater()) {
        _backing->Unpack();
        _backing->Show();
    }
}

void FamilyTree::CloseUnshownFonts()
{
    if (_sizedFonts->OpenCount() == 0)
        return;
    std::vector<const Font*> shown;
    for (const FamilyTreeNode* card : _nodes)
        card->AddShownFonts(shown);
    _sizedFonts->CloseAllBut(shown);
}

void FamilyTree::HideAll()
{
    // Out of sight until the tree shows again (a board is up): the cards'
    // shadows, a zoomed card's the size of the card, and their lines at the
    // size shown are made again then, and the pixels of their screens and
    // their backs' go back to the system, painted again when the tree shows.
    _cardScreensWaking = false;
    for (FamilyTreeNode* card : _nodes) {
        card->Hide();
        card->MoveBackAway();
        card->ReleaseShadowPixels();
        card->SetScreenMayRest(true);
        card->ReleaseShownLines();
        if (FamilyTreeNodeBack* back = card->GetBack()) {
            back->ReleaseShadowPixels();
            back->SetScreenMayRest(true);
        }
    }
    // The lines' fonts at the sizes shown, one for each size a zoom passed
    // through, are opened again by the next painting as it needs them.
    _sizedFonts->Clear();
    if (!_backing) {
        for (FamilyTreeGenerationStrip* strip : _generationStrips)
            strip->Hide();
    }
    for (FamilyTreeButton* button : _generationButtons)
        button->Hide();
    ShowSlider(false);
    if (_backing)
        _backing->Hide();
    HideLeaves();
}

void FamilyTree::ShowSlider(bool show)
{
    if (!_slider)
        return;
    for (CastMember* part : _slider->GetParts()) {
        if (part)
            part->Show(show);
    }
}

// ---------------------------------------------------------------- lookup

bool FamilyTree::FindNode(const wstring16& name)
{
    if (name.empty())
        return false;
    for (FamilyTreeNode* card : _nodes) {
        if (card->GetMemberName() == name) {
            _foundNode = card;
            return true;
        }
    }
    return false;
}

FamilyTreeNode* FamilyTree::GetNode(const wstring16& name)
{
    return FindNode(name) ? _foundNode : nullptr;
}

bool FamilyTree::IsBackingVisible() const
{
    return _backing && (_backing->IsVisible() || _backing->GetVisiblePart());
}

bool FamilyTree::IsSliderKnobInputAllowed() const
{
    CastMember* knob = _slider ? _slider->GetKnob() : nullptr;
    return knob && knob->AllowInput();
}

// ---------------------------------------------------------------- progress

bool FamilyTree::IsGenerationOpen(int generation) const
{
    ConfigFile* player = PlayerFile();
    if (!player)
        return false;
    const double open = player->Value(u"familytree", TextFormat::Format(u"generation%d", generation), 0);
    return FamilyMemberConfig::NumberToInt(open) > 0;
}

bool FamilyTree::IsBoardCompleted(const wstring16& member, const wstring16& board, bool expert) const
{
    ConfigFile* player = PlayerFile();
    return player && player->ValueExists(u"familytree_" + member, expert ? board + u"Expert" : board);
}

bool FamilyTree::AreAllBoardsCompleted(const FamilyTreeNode* card, bool expert) const
{
    if (!card)
        return false;
    for (int n = 1; n <= card->GetBoardCount(); ++n) {
        if (!IsBoardCompleted(card->GetMemberName(), card->GetBoardName(n), expert))
            return false;
    }
    return true;
}

