// The inventory's pieces and what the player file keeps of them: the piece
// states each operation leaves, the bar's pieces made from the file, their
// saved order, and the repair of the states from the boards won.
#include <algorithm>
#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "core/TextFormat.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeNode.h"
#include "stage/Image.h"

using invtest::InventoryTest;
using treetest::LogCapture;

namespace {

using S = InventoryItemState;

class PiecesTest : public InventoryTest {
protected:
    // A piece on a card, as the card makes it: no bar owns it.
    InventoryItem* CardPiece(const wstring16& name, int mode)
    {
        auto* item = new InventoryItem(300, 100, nullptr, &MainCast(), name, 70);
        item->SetMode(mode);
        return item;
    }
    // The emperor as the root and zoomed card of a tree on the screen.
    void SelectEmperor()
    {
        TreeSettings(u"EmperorIxtovalII");
        ConfigFile* emperor = Member(u"EmperorIxtovalII");
        emperor->Write(u"personal", u"generation", 1);
        emperor->Write(u"personal", u"firstName", u"Ixtoval");
        tree = new FamilyTree(&host);
        host.state = FamilyTreeHost::kTreeIdle;
        tree->AllowInput(true);
        FamilyTreeNode* card = tree->GetNode(u"EmperorIxtovalII");
        ASSERT_NE(card, nullptr);
        tree->OnNodeClicked(card);
        ASSERT_EQ(tree->GetSelectedNode(), card);
        screen.tree = tree;
    }
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (InventoryItem* item : bar->GetItems())
            ids.push_back(item->GetID());
        return ids;
    }
};

const char16* const kPiece = u"img_pz_a_1";

}  // namespace

// Each operation from each state, in both game modes: what the file says
// afterwards and whether the bar holds a piece for it.
TEST_F(PiecesTest, EachOperationLeavesThePieceInItsState)
{
    enum Op { kAddPiece, kAddItem, kMarkAwarded, kUse };
    struct Row {
        Op op;
        S from;
        S to;
        bool inBar;
    } rows[] = {
        {kAddPiece, S::NotOwned, S::InBar, true},   {kAddPiece, S::InBar, S::InBar, false},
        {kAddPiece, S::Placed, S::InBar, true},     {kAddPiece, S::Awarded, S::InBar, true},
        {kAddItem, S::NotOwned, S::InBar, true},    {kAddItem, S::InBar, S::InBar, false},
        {kAddItem, S::Placed, S::InBar, true},      {kAddItem, S::Awarded, S::InBar, true},
        {kMarkAwarded, S::NotOwned, S::Awarded, false}, {kMarkAwarded, S::InBar, S::InBar, false},
        {kMarkAwarded, S::Placed, S::Awarded, false},   {kMarkAwarded, S::Awarded, S::Awarded, false},
        {kUse, S::NotOwned, S::NotOwned, false},    {kUse, S::InBar, S::Placed, false},
        {kUse, S::Placed, S::Placed, false},        {kUse, S::Awarded, S::Placed, false},
    };
    for (int mode : {1, 2}) {
        const wstring16 key = InventoryItem::PieceKey(kPiece, mode);
        const wstring16 other = InventoryItem::PieceKey(kPiece, 3 - mode);
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " op " << row.op << " from " << int(row.from));
            player->DeleteSection(u"inventory");
            // The bar is made empty; the piece's state is set afterwards.
            MakeBar();
            Own(key, row.from);
            switch (row.op) {
            case kAddPiece:
                bar->AddPiece(kPiece, mode, 0, 0);
                break;
            case kAddItem: {
                InventoryItem* item = CardPiece(kPiece, mode);
                bar->AddItem(item);
                if (item->GetCast() == &MainCast())
                    Cast::SafeDelete(&MainCast(), item);
                break;
            }
            case kMarkAwarded:
                bar->MarkPieceAwarded(kPiece, mode);
                break;
            case kUse:
                bar->UsePiece(kPiece, mode, true);
                break;
            }
            EXPECT_EQ(State(key), int(row.to));
            EXPECT_EQ(State(other), 0);
            ASSERT_EQ(bar->GetItems().size(), row.inBar ? 1u : 0u);
            if (row.inBar) {
                InventoryItem* item = bar->GetItems()[0];
                EXPECT_EQ(item->GetMode(), mode);
                EXPECT_EQ(item->GetOwner(), bar);
                EXPECT_EQ(item->GetCast(), bar->GetPanelCast());
                EXPECT_TRUE(item->IsInPanel());
                EXPECT_FLOAT_EQ(item->GetScaleX(), 0.25f);
                EXPECT_EQ(item->GetID(), 5);
                EXPECT_NE(item->GetLeftSpacer(), nullptr);
            }
            DropBar();
        }
    }
}

TEST_F(PiecesTest, APieceUsedByACardLeavesTheBarAndItsSpacers)
{
    Own(kPiece, S::InBar);
    MakeBar();
    ASSERT_EQ(bar->GetItems().size(), 1u);
    InventoryItem* item = bar->GetItems()[0];
    const int panelMembers = bar->GetPanelCast()->Size();
    bar->UsePiece(kPiece, 1, false);
    EXPECT_TRUE(bar->GetItems().empty());
    EXPECT_FALSE(item->IsInPanel());
    EXPECT_EQ(item->GetOwner(), nullptr);
    EXPECT_EQ(item->GetLeftSpacer(), nullptr);
    Step();
    EXPECT_EQ(bar->GetPanelCast()->Size(), panelMembers - 2);
    // Not deleted: the card takes it over.
    EXPECT_EQ(item->GetCast(), bar->GetPanelCast());
}

TEST_F(PiecesTest, HasPieceTellsOwnedPiecesAndInExpertModeOnlyOnTheEmperor)
{
    const S states[] = {S::NotOwned, S::InBar, S::Placed, S::Awarded};
    const bool owned[] = {false, true, true, false};
    MakeBar();
    for (int i = 0; i < 4; ++i) {
        Own(kPiece, states[i]);
        Own(u"img_pz_a_1Expert", states[i]);
        screen.mode = 1;
        EXPECT_EQ(bar->HasPiece(kPiece), owned[i]) << i;
        screen.mode = 2;
        EXPECT_FALSE(bar->HasPiece(kPiece)) << "no emperor selected, state " << i;
    }
    SelectEmperor();
    for (int i = 0; i < 4; ++i) {
        Own(kPiece, S::InBar);
        Own(u"img_pz_a_1Expert", states[i]);
        EXPECT_EQ(bar->HasPiece(kPiece), owned[i]) << i;
    }
    EXPECT_FALSE(bar->HasPiece(u""));
}

TEST_F(PiecesTest, WithoutAPlayerFileNothingIsOwnedOrWritten)
{
    screen.player = nullptr;
    MakeBar();
    bar->AddPiece(kPiece, 1, 0, 0);
    bar->MarkPieceAwarded(kPiece, 1);
    bar->UsePiece(kPiece, 1, true);
    EXPECT_FALSE(bar->HasPiece(kPiece));
    EXPECT_TRUE(bar->GetItems().empty());
    EXPECT_EQ(State(kPiece), 0);
}

// Keys ending in "Expert" are expert pieces, unless "Expert" is all there
// is; pieces without a listed picture never show; awarded pieces arrive.
TEST_F(PiecesTest, TheBarIsMadeFromThePlayerFile)
{
    Piece(u"Expert");
    Own(u"img_pz_a_1", S::InBar);
    Own(u"img_pz_b_1Expert", S::InBar);
    Own(u"Expert", S::InBar);
    Own(u"img_pz_unlisted", S::InBar);
    Own(u"img_pz_b_2", S::Awarded);
    Own(u"img_pz_c_1", S::Placed);
    Own(u"img_pz_a_2", S::NotOwned);
    MakeBar();
    EXPECT_EQ(Order(), (std::vector<std::string>{"img_pz_b_2", "img_pz_b_1", "img_pz_a_1", "Expert"}));
    std::vector<int> modes;
    for (InventoryItem* item : bar->GetItems())
        modes.push_back(item->GetMode());
    EXPECT_EQ(modes, (std::vector<int>{1, 2, 1, 1}));
    EXPECT_EQ(Ids(), (std::vector<int>{8, 7, 6, 5}));
    EXPECT_EQ(State(u"img_pz_b_2"), 1);
    EXPECT_EQ(State(u"img_pz_unlisted"), 1);
}

// A piece whose picture is missing takes no room instead of dividing by
// its height.
TEST_F(PiecesTest, APieceWithoutAPictureTakesNoRoom)
{
    images->Write(u"gameimages", u"img_pz_gone", u"images/pieces/img_pz_gone.png");
    Own(u"img_pz_gone", S::InBar);
    Own(kPiece, S::InBar);
    LogCapture log;
    MakeBar();
    EXPECT_EQ(log.Count("The piece img_pz_gone has no picture"), 1);
    ASSERT_EQ(Order(), (std::vector<std::string>{"img_pz_gone", "img_pz_a_1"}));
    InventoryItem* gone = bar->GetItems()[0];
    EXPECT_EQ(gone->GetPanelWidth(), 0);
    EXPECT_EQ(gone->GetPanelScale(), 1.0);
    OpenBar();
    EXPECT_EQ(bar->GetContentRight(), 48 + 20 + 45);
}

TEST_F(PiecesTest, ThePanelSizesOfAPiece)
{
    struct Row {
        int w, h;
        int panelWidth, insetX, insetY;
        double scale;
    } rows[] = {
        {100, 200, 25, 37, 75, 0.25},
        {130, 260, 25, 52, 105, 50.0 / 260},
        {87, 130, 33, 27, 40, 50.0 / 130},
        {60, 40, 75, -7, -5, 1.25},
    };
    MakeBar();
    for (const Row& row : rows) {
        const wstring16 name = TextFormat::Format(u"img_pz_size_%d_%d", row.w, row.h);
        Piece(name, row.w, row.h);
        auto* item = new InventoryItem(0, 0, bar, bar->GetPanelCast(), name, 80);
        EXPECT_EQ(item->GetPanelWidth(), row.panelWidth) << row.w << "x" << row.h;
        EXPECT_EQ(item->GetInsetX(), row.insetX);
        EXPECT_EQ(item->GetInsetY(), row.insetY);
        EXPECT_DOUBLE_EQ(item->GetPanelScale(), row.scale);
        Cast::SafeDelete(item->GetCast(), item);
    }
}

TEST_F(PiecesTest, TheOrderOfThePiecesIsSavedAndReadBack)
{
    for (const char16* piece : {u"img_pz_a_1", u"img_pz_a_2", u"img_pz_b_1", u"img_pz_b_2"})
        Own(piece, S::InBar);
    Own(u"img_pz_a_1Expert", S::InBar);
    const wstring16 order = u"inventory_Order_PuzzlePieces";
    // Two pieces claim 2: the first keeps it; the rest go after the highest.
    player->Write(order, u"img_pz_b_1", 2);
    player->Write(order, u"img_pz_a_2", 2);
    player->Write(order, u"img_pz_b_2", 5);
    MakeBar();
    EXPECT_EQ(Order(), (std::vector<std::string>{"img_pz_b_2", "img_pz_b_1", "img_pz_a_2", "img_pz_a_1",
                                                 "img_pz_a_1"}));
    bar->LoadPieceOrder();
    EXPECT_EQ(Order(), (std::vector<std::string>{"img_pz_b_1", "img_pz_b_2", "img_pz_a_2", "img_pz_a_1",
                                                 "img_pz_a_1"}));
    bar->SavePieceOrder();
    // An expert and a normal piece of one picture share one entry, stored
    // without "Expert"; the later one's place counts.
    EXPECT_EQ(player->GetKeysInSection(order),
              (std::vector<wstring16>{u"img_pz_a_1", u"img_pz_a_2", u"img_pz_b_1", u"img_pz_b_2"}));
    EXPECT_EQ(int(double(player->Value(order, u"img_pz_a_1", 0.0))), 5);
    EXPECT_FALSE(player->ValueExists(order, u"img_pz_a_1Expert"));
    DropBar();
    MakeBar();
    bar->LoadPieceOrder();
    EXPECT_EQ(Order(), (std::vector<std::string>{"img_pz_b_1", "img_pz_b_2", "img_pz_a_2", "img_pz_a_1",
                                                 "img_pz_a_1"}));
}

TEST_F(PiecesTest, WithOnePieceTheOrderIsNeitherReadNorRewritten)
{
    Own(kPiece, S::InBar);
    const wstring16 order = u"inventory_Order_PuzzlePieces";
    player->Write(order, u"img_pz_old", 3);
    MakeBar();
    bar->LoadPieceOrder();
    bar->SavePieceOrder();
    EXPECT_EQ(player->GetKeysInSection(order), std::vector<wstring16>{u"img_pz_old"});
}

namespace {

// Two members: "Alder", whose two boards award the emperor's front pieces,
// and the emperor, whose two boards award his back tablets in both modes.
class RebuildTest : public PiecesTest {
protected:
    void SetUp() override
    {
        PiecesTest::SetUp();
        ConfigFile* treeCfg = treetest::MemoryCfg(u"CFG_FAMILYTREE");
        treeCfg->Write(u"tree", u"numNodes", 3);
        treeCfg->Write(u"nodes", u"1", u"Alder");
        treeCfg->Write(u"nodes", u"2", u"Nobody");
        treeCfg->Write(u"nodes", u"3", u"EmperorIxtovalII");
        ConfigFile* alder = Member(u"Alder");
        alder->Write(u"orbelboards", u"boardName1", u"alder1");
        alder->Write(u"orbelboards", u"boardName2", u"alder2");
        alder->Write(u"orbelboards", u"boardName3", u"alder3");
        for (int n = 1; n <= 3; ++n) {
            alder->Write(u"orbelboards", TextFormat::Format(u"puzzle%d", n), u"EmperorIxtovalII");
            alder->Write(u"orbelboards", TextFormat::Format(u"puzzlePiece%d", n), n);
        }
        ConfigFile* emperor = Member(u"EmperorIxtovalII");
        emperor->Write(u"puzzle", u"img1", u"img_pz_em_1");
        emperor->Write(u"puzzle", u"img2", u"img_pz_em_2");
        emperor->Write(u"puzzle", u"img3", u"img_pz_em_3");
        emperor->Write(u"backpuzzle", u"img1", u"img_tablet1");
        emperor->Write(u"backpuzzle", u"img2", u"img_tablet2");
        emperor->Write(u"orbelboards", u"boardName1", u"em1");
        emperor->Write(u"orbelboards", u"boardName2", u"em2");
        for (int n = 1; n <= 2; ++n) {
            emperor->Write(u"orbelboards", TextFormat::Format(u"backPuzzle%d", n), u"EmperorIxtovalII");
            emperor->Write(u"orbelboards", TextFormat::Format(u"backPuzzlePiece%d", n), n);
        }
    }
    void Won(const wstring16& member, const wstring16& board, int score = 1000)
    {
        player->Write(u"familytree_" + member, board, score);
    }
};

}  // namespace

TEST_F(RebuildTest, WonBoardsPutTheirPiecesBackUnlessTheyLieOnTheirCards)
{
    Won(u"Alder", u"alder1");
    Won(u"Alder", u"alder2");
    Won(u"Alder", u"alder3", 0);                  // not a win: no score above 0
    Own(u"img_pz_em_2", S::Placed);
    player->Write(u"familytree_EmperorIxtovalII", u"img_pz_em_2", 1);   // on the card
    Won(u"EmperorIxtovalII", u"em1");
    Own(u"img_tablet1", S::Awarded);              // on its way: left alone
    Won(u"EmperorIxtovalII", u"em2Expert");
    Won(u"EmperorIxtovalII", u"em1Expert");
    Own(u"img_tablet1Expert", S::Placed);         // placed, but not on the card
    ConfigFile* real = new ConfigFile(u"Anna.plr", true, false, true);
    for (const char16* section : {u"familytree_Alder", u"familytree_EmperorIxtovalII", u"inventory"})
        for (const wstring16& key : player->GetKeysInSection(section))
            real->Write(section, key, static_cast<wstring16>(player->Value(section, key, u"")));
    delete player;
    player = real;
    screen.player = player;
    MakeBar();
    EXPECT_EQ(State(u"img_pz_em_1"), 1);
    EXPECT_EQ(State(u"img_pz_em_2"), 2);
    EXPECT_EQ(State(u"img_pz_em_3"), 0);
    EXPECT_EQ(State(u"img_tablet1"), 1);   // awarded, made to arrive by the bar
    EXPECT_EQ(State(u"img_tablet2"), 0);
    EXPECT_EQ(State(u"img_tablet1Expert"), 1);
    EXPECT_EQ(State(u"img_tablet2Expert"), 1);
    // Written through: the file on disk holds the repair.
    ConfigFile saved(u"Anna.plr", true, false, true);
    EXPECT_EQ(int(double(saved.Value(u"inventory", u"img_tablet2Expert", 0.0))), 1);
    EXPECT_EQ(int(double(saved.Value(u"inventory", u"img_pz_em_1", 0.0))), 1);
}

TEST_F(RebuildTest, MissingTreeMemberOrReceiverConfigurationsAreSkipped)
{
    Won(u"Alder", u"alder1");
    ConfigFile* alder = Resources::GetCfg(u"CFG_ALDER");
    alder->Write(u"orbelboards", u"puzzle1", u"Stranger");
    Won(u"Alder", u"alder2");
    MakeBar();
    EXPECT_EQ(State(u"img_pz_em_1"), 0);
    EXPECT_EQ(State(u"img_pz_em_2"), 1);
}

// The pictures a new bar is said to make, asked of the loader before the
// bar is made, are its own and exactly those of the pieces it then shows:
// those the file holds in the bar or as just awarded, in either mode, and
// those the won boards put back; none of a piece placed, not owned or
// without a picture.
TEST_F(RebuildTest, ThePicturesAskedAheadOfTheBarAreThoseItShows)
{
    Piece(u"img_pz_em_1");
    Won(u"Alder", u"alder1");
    Own(u"img_pz_a_1", S::InBar);
    Own(u"img_pz_b_1Expert", S::InBar);
    Own(u"img_pz_b_1", S::InBar);
    Own(u"img_pz_b_2", S::Awarded);
    Own(u"img_pz_c_1", S::Placed);
    Own(u"img_pz_a_2", S::NotOwned);
    Own(u"img_pz_unlisted", S::InBar);
    std::vector<wstring16> asked = Inventory::PictureNames(&screen);
    MakeBar();
    std::vector<wstring16> shown = {u"img_inventorybacking", u"img_inventorybackingfront", u"img_inventorypanel",
                                    u"img_inventorybtnleft", u"img_inventorybtnright"};
    for (InventoryItem* item : bar->GetItems()) {
        if (std::find(shown.begin(), shown.end(), item->GetItemName()) == shown.end())
            shown.push_back(item->GetItemName());
    }
    std::sort(asked.begin(), asked.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(asked, shown);
    EXPECT_EQ(bar->GetItems().size(), 5u) << "a, b in both modes, b2 and the emperor's first";
}
