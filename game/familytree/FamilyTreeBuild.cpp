// Building the tree screen's members: the backing and the root card. The
// relatives' cards, the lines, the leaves, the strips and their story
// buttons come with the full build of the tree; their operations here make
// nothing yet.
#include "familytree/FamilyTree.h"

#include "core/ConfigFile.h"
#include "familytree/FamilyMemberConfig.h"
#include "familytree/FamilyTreeBacking.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeSlider.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"

namespace {

const char16* const kDefaultCardImage = u"img_nodebacking";
const char16* const kBackingImage = u"img_backingfull";

// The size of the screen a cast is drawn on; 800 x 600 without one.
void ScreenSize(Cast* cast, int& w, int& h)
{
    AnimationManager* manager = cast ? cast->GetAnimationManager() : nullptr;
    w = manager ? manager->GetW() : 800;
    h = manager ? manager->GetH() : 600;
}

}  // namespace

void FamilyTree::CreateNodes()
{
    if (!_cfg)
        return;
    Cast* cast = _gameScript->GetGameCast();
    if (!_backing) {
        _backing = new FamilyTreeBacking(kBackingImage, this, cast);
        int screenW = 0;
        int screenH = 0;
        ScreenSize(cast, screenW, screenH);
        _backing->Move(0, screenH - _backing->GetH(), true);
    }
    CreateRootNode();
    _treeHeight = _backing->GetH();
    _treeWidth = _backing->GetW();
    _treeLeft = _backing->GetX();
    _treeTop = _backing->GetY();
}

wstring16 FamilyTree::GetRootNodeName() const
{
    return _cfg ? static_cast<wstring16>(_cfg->Value(u"tree", u"root", u"")) : wstring16();
}

wstring16 FamilyTree::GetMemberCardImage(const wstring16& name) const
{
    const FamilyMemberConfig member = FamilyMemberConfig::Of(name);
    if (member.Number(u"personal", u"imgIsNodeBack", 0) != 0)
        return member.Text(u"personal", u"img", kDefaultCardImage);
    return kDefaultCardImage;
}

FamilyTreeNode* FamilyTree::NewCard(const wstring16& name)
{
    auto* card = new FamilyTreeNode(this, kCardPriority, name, GetMemberCardImage(name));
    card->SetScale(_layout._unselectedScale, 0.0f);
    return card;
}

void FamilyTree::CreateRootNode()
{
    if (!_cfg)
        return;
    const wstring16 root = GetRootNodeName();
    if (root.empty()) {
        DebugVar2(-1, u"%ls [tree] root names no member: the tree has no root card", _cfg->GetFileName().c_str());
        return;
    }
    if (FindNode(root)) {
        // A card zoomed from its place is back there in the tree's terms.
        const bool zoomed = _foundNode == _selectedNode;
        _rootNodeX = zoomed ? _selectedNodeHomeX : _foundNode->GetX();
        _rootNodeY = zoomed ? _selectedNodeHomeY : _foundNode->GetY();
        return;
    }
    FamilyTreeNode* card = NewCard(root);
    const int w = card->GetScaledWidth();
    const int h = card->GetScaledHeight();
    _nodeHeight = h;
    _nodeWidth = w;
    int screenW = 0;
    int screenH = 0;
    ScreenSize(_gameScript->GetGameCast(), screenW, screenH);
    int x = screenW / 2 - card->GetW() / 2;
    int y = screenH / 2 - card->GetH() / 2;
    // A spouse will stand beside the root card; the couple is centred.
    if (card->IsMale() && card->HasWife())
        x -= w / 2;
    else if (card->IsFemale() && card->HasHusband())
        x += w / 2;
    const Pt offset = card->GetRootOffset();
    if (offset.x != FamilyMemberConfig::kNoOffset && offset.y != FamilyMemberConfig::kNoOffset) {
        x += offset.x;
        y += offset.y;
    }
    card->Move(x, y, true);
    RecordLayout(card, x, y);
    _rootNodeStartX = _rootNodeX = x;
    _rootNodeStartY = _rootNodeY = y;
    _rootGeneration = card->GetGeneration();
    _nodes.push_back(card);
    CreateGenerationStrip(card);
}

void FamilyTree::RecordLayout(FamilyTreeNode* card, int x, int y)
{
    const int w = card->GetScaledWidth();
    const int h = card->GetScaledHeight();
    card->SetHomeRect(h, w, x, y);
    if (x < _nodesLeft) {
        _nodesLeft = x;
        _nodesLeftWidth = w;
    }
    if (x > _nodesRight) {
        _nodesRight = x;
        _nodesRightWidth = w;
    }
    if (y < _nodesTop) {
        _nodesTop = y;
        _nodesTopHeight = h;
    }
    if (y > _nodesBottom) {
        _nodesBottom = y;
        _nodesBottomHeight = h;
    }
    FollowExtentsWithoutBacking();
}

void FamilyTree::FollowExtentsWithoutBacking()
{
    if (_backing)
        return;
    _treeHeight = _nodesBottom + _nodesBottomHeight - _nodesTop;
    _treeWidth = _nodesRight + _nodesRightWidth - _nodesLeft;
    _treeLeft = _nodesLeft + _nodesLeftWidth;
    _treeTop = _nodesTop + _nodesTopHeight;
}

void FamilyTree::CreateSlider()
{
    if (_cfg && !_slider)
        _slider = new FamilyTreeSlider(this);
}

void FamilyTree::CreateLeaves() {}

void FamilyTree::CreateGenerationStrip(FamilyTreeNode*) {}

void FamilyTree::CreateGenerationButton(FamilyTreeNode*, int, FamilyTreeGenerationStrip*) {}

void FamilyTree::DrawGenerationLines(int) {}
