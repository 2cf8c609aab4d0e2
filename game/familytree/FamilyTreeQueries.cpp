// The small questions the game screen, the cards and the card back ask the
// tree: story names, the tutorial member, whether a story button or a strip
// already exists, and the puzzle-piece pictures of the zoomed member's
// boards. Each answers empty or false rather than fail.
#include "familytree/FamilyTree.h"

#include "core/ConfigFile.h"
#include "core/TextFormat.h"
#include "familytree/FamilyTreeButton.h"
#include "familytree/FamilyTreeGenerationStrip.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"

wstring16 FamilyTree::GetStoryName(int id) const
{
    if (id == kOpeningStoryButton)
        return u"story_opening";
    if (id == 0)
        return u"story_closing";
    if (!_gameScript)
        return wstring16();
    // Generation stories are numbered as the game screen numbers them.
    return TextFormat::Format(u"story_generations%d", 14 - id);
}

wstring16 FamilyTree::GetTutorialMemberName() const
{
    return _cfg ? static_cast<wstring16>(_cfg->Value(u"tree", u"tutorials", u"")) : wstring16();
}

wstring16 FamilyTree::GetPuzzlePieceImage(int n) const
{
    if (!_selectedNode || n <= 0)
        return wstring16();
    return _selectedNode->GetBoardAwardImage(n);
}

wstring16 FamilyTree::GetSelectedPuzzlePieceImage(int n, bool back) const
{
    return _selectedNode ? _selectedNode->GetPuzzlePieceImage(n, back) : wstring16();
}
