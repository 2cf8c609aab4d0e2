/*
 * Answers questions about the family tree by passing them to the tree that GetFamilyTree returns,
 * with false, 0 or an empty name when there is no tree or no selected card. The awarded pieces are
 * worked out differently: they come from the tree's settings, the members' configurations and the
 * player's file, so that list needs no tree on the screen.
 */
#include "familytree/FamilyTreeHost.h"

#include "app/Framework.h"
#include "board/OrbelBoard.h"
#include "core/ConfigFile.h"
#include "core/TextFormat.h"
#include "familytree/FamilyMemberConfig.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeNodeBack.h"
#include "stage/CastMemberButton.h"
#include "stage/Resources.h"

namespace {

const char16* const kEmperor = u"EmperorIxtovalII";
// Serves two lookups in the player's file, the expert score of a board and the key of an expert
// back piece, so changing it would lose sight of entries saved under the present text.
const wstring16 kExpert = u"Expert";

}  // namespace

bool FamilyTreeHost::IsBoardCompleted(const wstring16& member, const wstring16& board, bool expert)
{
    FamilyTree* tree = GetFamilyTree();
    return tree && tree->IsBoardCompleted(member, board, expert);
}

int FamilyTreeHost::GetSelectedBoardScore(int n)
{
    FamilyTree* tree = GetFamilyTree();
    FamilyTreeNode* card = tree ? tree->GetNode(tree->GetSelectedNodeName()) : nullptr;
    return card ? card->GetBoardScore(n) : 0;
}

Framework* FamilyTreeHost::GetApplication()
{
    return Framework::GetApp();
}

Cast* FamilyTreeHost::GetCurrentCast()
{
    return GetGameCast();
}

ConfigFilePlayers* FamilyTreeHost::GetPlayersConfig()
{
    Framework* app = GetApplication();
    return app ? app->GetPlayers() : nullptr;
}

// Previews are included in the search. The default FindBoard returns null, so this does too until
// a host overrides one of them.
CastMember* FamilyTreeHost::FindBoardMember(const wstring16& boardName)
{
    return FindBoard(boardName, true);
}

wstring16 FamilyTreeHost::GetSelectedMemberName()
{
    FamilyTree* tree = GetFamilyTree();
    FamilyTreeNode* selected = tree ? tree->GetSelectedNode() : nullptr;
    return selected ? selected->GetMemberName() : wstring16();
}

void FamilyTreeHost::SetCardCloseButtonsEnabled(bool on)
{
    FamilyTree* tree = GetFamilyTree();
    FamilyTreeNode* card = tree ? tree->GetNode(tree->GetSelectedNodeName()) : nullptr;
    if (!card)
        return;
    if (CastMemberButton* close = card->GetCloseButton())
        close->SetEnabled(on);
    // The card's back has a close button of its own once it has a back.
    FamilyTreeNodeBack* back = card->GetBack();
    if (CastMemberButton* close = back ? back->GetCloseButton() : nullptr)
        close->SetEnabled(on);
}

// Every member's won boards, in the tree's order: the piece each awards to
// its receiver (the emperor's boards a back piece as well, and his expert
// boards their own back pieces), unless the receiver's card holds it.
std::optional<std::vector<wstring16>> FamilyTreeHost::GetAwardedPieceKeys()
{
    ConfigFile* tree = Resources::GetCfg(u"CFG_FAMILYTREE");
    ConfigFile* player = GetPlayerConfig();
    // No value means the settings or the player's file could not be had; an empty list means that
    // nothing is outstanding.
    if (!tree || !player)
        return std::nullopt;
    std::vector<wstring16> keys;
    // Adds one piece to the list, or nothing when the board names no receiver, the piece number is
    // not positive, or the receiver has no configuration or no such picture.
    auto award = [&](const wstring16& receiver, int index, bool back, const wstring16& suffix) {
        if (receiver.empty() || index <= 0)
            return;
        const FamilyMemberConfig target = FamilyMemberConfig::Of(receiver);
        if (!target.HasConfig())
            return;
        const wstring16 image = target.GetPuzzlePieceImage(index, back);
        if (image.empty())
            return;
        const wstring16 key = image + suffix;
        // The piece is looked up in the receiver's section, not the winner's. Only a stored 1
        // counts as held, so a missing entry, read as 0, is listed.
        const double onCard = static_cast<double>(player->Value(u"familytree_" + receiver, key, 0.0));
        if (FamilyMemberConfig::NumberToInt(onCard) != 1)
            keys.push_back(key);
    };
    const int count = tree->ValueInRange(u"tree", u"numNodes", 0, 0, FamilyMemberConfig::kMostMembers);
    // Node keys count from 1, and an empty one is skipped without ending the loop, so members
    // after a gap are still read.
    for (int k = 1; k <= count; ++k) {
        const wstring16 name = tree->Value(u"nodes", TextFormat::Format(u"%d", k), u"");
        if (name.empty())
            continue;
        const FamilyMemberConfig member = FamilyMemberConfig::Of(name);
        if (!member.HasConfig())
            continue;
        const wstring16 section = u"familytree_" + name;
        const bool emperor = name == kEmperor;
        // Fills n into the keys of one award: for n = 3, puzzlePiece%d becomes puzzlePiece3. A
        // missing piece number reads as 0, which award turns away.
        auto awardOf = [&](const char16* receiverKey, const char16* indexKey, int n, bool back,
                           const wstring16& suffix) {
            award(member.Entry(u"orbelboards", receiverKey, n),
                  member.Number(u"orbelboards", TextFormat::Format(indexKey, n), 0), back, suffix);
        };
        for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
            const wstring16 board = member.GetBoardName(n);
            // The first unnamed board ends the series: with boards 1, 2 and 4 named, board 4 is
            // not looked at.
            if (board.empty())
                break;
            if (static_cast<double>(player->Value(section, board, 0.0)) <= 0.0)
                continue;
            awardOf(u"puzzle%d", u"puzzlePiece%d", n, false, wstring16());
            if (emperor)
                awardOf(u"backPuzzle%d", u"backPuzzlePiece%d", n, true, wstring16());
        }
        if (!emperor)
            continue;
        // A second pass puts the expert pieces after all the normal ones of this member. It tests
        // the expert score alone, and the suffix keeps the key apart from that of the normal back
        // piece with the same picture.
        for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
            const wstring16 board = member.GetBoardName(n);
            if (board.empty())
                break;
            if (static_cast<double>(player->Value(section, board + kExpert, 0.0)) > 0.0)
                awardOf(u"backPuzzle%d", u"backPuzzlePiece%d", n, true, kExpert);
        }
    }
    return keys;
}
