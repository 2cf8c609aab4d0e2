// Building the tree screen's members: the backing, the root card, the cards
// of the numbered list, a placed card's last steps, the slider and the
// lines painted into the backing. The placement through the relations is in
// FamilyTreeLayoutBuilder.cpp, the strips and their story buttons in
// FamilyTreeStrips.cpp.
#include "familytree/FamilyTree.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "core/DamagedData.h"
#include "core/Rectangle.h"
#include "core/TextFormat.h"
#include "familytree/FamilyMemberConfig.h"
#include "familytree/FamilyTreeBacking.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeSlider.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "stage/Resources.h"

namespace {


// The size of the screen a cast is drawn on; 800 x 600 without one.
void ScreenSize(Cast* cast, int& w, int& h)
{
    AnimationManager* manager = cast ? cast->GetAnimationManager() : nullptr;
    w = manager ? manager->GetW() : 800;
    h = manager ? manager->GetH() : 600;
}

bool HasOffset(const Pt& offset)
{
    return offset.x != FamilyMemberConfig::kNoOffset && offset.y != FamilyMemberConfig::kNoOffset;
}

}  // namespace

void FamilyTree::CreateNodes()
{
    if (!_cfg)
        return;
    CreateBacking();
    if (CreatesFromRoot()) {
        CreateNodesFromRoot();
    } else {
        CreateRootNode();
        CreateListedNodes();
    }
    FinishNodes();
}

void FamilyTree::CreateBacking()
{
    if (_backing || !_cfg)
        return;
    Cast* cast = _gameScript->GetGameCast();
    _backing = new FamilyTreeBacking(kBackingImage, this, cast);
    int screenW = 0;
    int screenH = 0;
    ScreenSize(cast, screenW, screenH);
    _backing->Move(0, screenH - _backing->GetH(), true);
}

void FamilyTree::CreateNodesFromRoot()
{
    const wstring16 root = GetRootNodeName();
    if (root.empty())
        DebugVar2(-1, u"%ls [tree] root names no member: the tree has no cards", _cfg->GetFileName().c_str());
    LayoutNodesFromRoot(root, kRootKind, nullptr);
}

void FamilyTree::FinishNodes()
{
    // A tree without a single card leaves the player nothing to play: the
    // game ends and says which file to mend.
    if (_nodes.empty())
        DamagedData::Quit(_cfg->GetFileName() + u" gives the family tree no card to show.");
    else if (const FamilyTreeNode* card = OpenCardWithoutBoards())
        DamagedData::Quit(card->GetConfig()->GetFileName() + u" [orbelboards] names no board of CFG_BOARDS (" +
                          Resources::GetCfg(u"CFG_BOARDS")->GetFileName() +
                          u"), and no other card that can be opened has one: there is nothing to play.");
    if (_backing) {
        _treeHeight = _backing->GetH();
        _treeWidth = _backing->GetW();
        _treeLeft = _backing->GetX();
        _treeTop = _backing->GetY();
    }
}

bool FamilyTree::CreatesFromRoot() const
{
    return _cfg && FamilyMemberConfig::NumberToInt(static_cast<double>(_cfg->Value(u"tree", u"createFromRoot", 0))) != 0;
}

int FamilyTree::ListedNodeCount() const
{
    return _cfg ? _cfg->ValueInRange(u"tree", u"numNodes", 0, 0, FamilyMemberConfig::kMostMembers) : 0;
}

const FamilyTreeNode* FamilyTree::OpenCardWithoutBoards() const
{
    // Without the boards' list nothing can be told of any card.
    ConfigFile* boards = Resources::GetCfg(u"CFG_BOARDS");
    if (!boards)
        return nullptr;
    const FamilyTreeNode* first = nullptr;
    for (const FamilyTreeNode* card : _nodes) {
        if (!card->GetConfig() || !card->IsPuzzleComplete())
            continue;
        for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
            const wstring16 name = card->GetBoardName(n);
            if (name.empty())
                break;
            if (!boards->GetKeysInSection(name).empty())
                return nullptr;
        }
        if (!first)
            first = card;
    }
    return first;
}

void FamilyTree::CreateListedNodes()
{
    const int count = ListedNodeCount();
    for (int n = 1; n <= count; ++n)
        CreateListedNode(n);
}

bool FamilyTree::CreateListedNode(int n)
{
    wstring16 name;
    Pt at;
    if (!PlaceListedNode(n, name, at))
        return false;
    FinishPlacedNode(NewCard(name), at.x, at.y);
    return true;
}

void FamilyTree::PlanListedNodes()
{
    _plannedNodes.clear();
    std::vector<wstring16> pictures;
    for (int n = 1; n <= ListedNodeCount(); ++n) {
        PlannedNode planned;
        if (!PlaceListedNode(n, planned.name, planned.at))
            continue;
        // A member listed twice gets one card, as the first listing places it.
        const auto same = [&planned](const PlannedNode& other) { return other.name == planned.name; };
        if (std::any_of(_plannedNodes.begin(), _plannedNodes.end(), same))
            continue;
        const FamilyMemberConfig member = FamilyMemberConfig::Of(planned.name);
        for (const wstring16& picture : FamilyTreeNode::FacePictureNames(member, PlayerFile()))
            pictures.push_back(picture);
        _plannedNodes.push_back(planned);
    }
    _sheets.Ask(RESOURCE_IMAGES, pictures);
}

bool FamilyTree::PlaceListedNode(int n, wstring16& name, Pt& at)
{
    name = static_cast<wstring16>(_cfg->Value(u"nodes", TextFormat::Format(u"%d", n), u""));
    if (name.empty() || FindNode(name))
        return false;
    // Whether the member gets a card is decided from its configuration
    // before the card is made: a card is a whole nested screen, and most
    // members of a young tree get none.
    const FamilyMemberConfig member = FamilyMemberConfig::Of(name);
    const int generation = member.GetGeneration();
    const bool starting = IsStartingMember(name);
    if (starting)
        MarkGenerationOpen(generation);
    const Pt offset = RootOffsetInArea(member, _rootNodeX, _rootNodeY);
    if (!HasOffset(offset))
        return false;
    if (!_gameScript->IsEverythingUnlocked() && !starting && !IsGenerationOpen(generation))
        return false;
    at = Pt(_rootNodeX + offset.x, _rootNodeY + offset.y);
    return true;
}

Pt FamilyTree::RootOffsetInArea(const FamilyMemberConfig& member, int x, int y) const
{
    if (!_backing)
        return member.GetRootOffset();
    // The card shows at its scaled size inside its place, moved by the inset.
    const Pt low(_backing->GetX() - _nodeInset.x - x, _backing->GetY() - _nodeInset.y - y);
    const Pt high(low.x + std::max(0, _backing->GetW() - _nodeWidth), low.y + std::max(0, _backing->GetH() - _nodeHeight));
    return member.GetRootOffset(low, high);
}

void FamilyTree::FinishPlacedNode(FamilyTreeNode* card, int x, int y)
{
    card->Move(x, y, true);
    RecordLayout(card, x, y);
    _nodes.push_back(card);
    if (_holdNewNodes) {
        // Shown later by the effect that reveals a newly opened generation.
        card->Hide();
        card->AllowClicks(false);
        card->AllowDragging(false);
        card->AllowInput(false);
        _newNodes.push_back(card);
    }
    CreateGenerationStrip(card);
}

wstring16 FamilyTree::GetRootNodeName() const
{
    return _cfg ? static_cast<wstring16>(_cfg->Value(u"tree", u"root", u"")) : wstring16();
}

bool FamilyTree::IsStartingMember(const wstring16& name) const
{
    return _cfg && !name.empty() &&
           FamilyMemberConfig::NumberToInt(static_cast<double>(_cfg->Value(u"startingNodes", name, 0))) != 0;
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
    card->SetScale(_layout.unselectedScale, 0.0f);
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
    _nodeInset = Pt(card->GetScaledX() - card->GetX(), card->GetScaledY() - card->GetY());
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
    const Pt offset = RootOffsetInArea(*card, x, y);
    if (HasOffset(offset)) {
        x += offset.x;
        y += offset.y;
    }
    // The root always has its card; when it is a starting member its
    // generation is open from the start as well, as every other starting
    // member's is.
    if (card->IsStartingNode())
        MarkGenerationOpen(card->GetGeneration());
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

void FamilyTree::DrawGenerationLines(int generation)
{
    if (!_backing || !_cfg)
        return;
    _backing->Unpack();
    Image* picture = _backing->GetImage();
    Canvas* canvas = picture ? picture->GetCanvas() : nullptr;
    if (!canvas)
        return;
    ImageResource* lines = Resources::GetImageResource(TextFormat::Format(u"img_lines%d", generation));
    if (!lines)
        return;
    lines->UseTransparency(true, false);
    // Painted into the backing's own picture, the lines scroll with it and
    // stay until the tree is built again.
    const Pt pos = PlaceInBacking(u"lines", TextFormat::Format(u"linesPosForGen%d", generation), Pt(0, 0));
    const Rectangle source(0, 0, short(lines->GetW()), short(lines->GetH()));
    const Rectangle target(short(pos.x), short(pos.y), short(lines->GetW()), short(lines->GetH()));
    canvas->Blit(target, lines->GetSurface(), source);
    // Painted in, the sheet is drawn no more: it goes (the next tree's
    // set-up reads it again), rather than stand beside the tree's picture
    // through the zoomed card and its board's dialog.
    Resources::PurgeUndrawnImageResources({lines});
    AnimationManager* screen = _backing->GetAnimationManager();
    if (!screen)
        return;
    auto* dirty = new Rectangle(short(pos.x + _backing->GetX()), short(pos.y + _backing->GetY()), source.w, source.h);
    if (!screen->AddDirtyRect(dirty, false))
        delete dirty;
}
