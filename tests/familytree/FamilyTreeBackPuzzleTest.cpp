#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../inventory/InventoryFixture.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeNodeBack.h"
#include "stage/CastMemberButton.h"

namespace {

constexpr const char16* kEmperor = u"EmperorIxtovalII";

// The host of the tree and of the bar: what the back asks of the game screen
// beyond the bar's needs.
class PuzzleHost : public invtest::TreeScreenHost {
public:
    Inventory* GetInventory() override { return bar; }
    void StartClosingStory() override { calls.push_back("closing story"); }
    void ControlMusic(int kind, int, int fadeMs, float) override
    {
        calls.push_back("music " + std::to_string(kind) + " " + std::to_string(fadeMs));
    }

    Inventory* bar = nullptr;
};

// One member on the tree whose back carries a puzzle of two pieces (100 x
// 200 each, side by side at 20,200 on the back), its back shown at 100,50
// while its card is selected.
class BackPuzzleTest : public invtest::InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        host.app = framework.get();
        host.cast = &MainCast();
        host.player = player;
        Picture(u"img_nodebackingback", 360, 500, Color(243, 230, 200));
        Picture(u"img_node_btn_close", 110, 44, Color(90, 58, 34), 4);
        Picture(u"img_outline", 200, 200, Color(120, 110, 90));
        // The completed picture is told from the outline by its size.
        Picture(u"img_done", 210, 190, Color(230, 180, 70));
        Piece(u"img_tablet2");
        Picture(u"img_bigtext_congratulations", 500, 130);
        Picture(u"img_tabletokbutton", 120, 44, Color(200, 200, 200), 4);
        for (const char16* side : {u"bottom", u"top"})
            for (const char16* set : {u"A", u"B"}) {
                Picture(wstring16(u"img_tabletcorona_") + set + u"_" + side, 200, 40);
                Picture(wstring16(u"img_tabletcorona_") + set + u"_" + (side == wstring16(u"top") ? u"left" : u"right"),
                        40, 280);
            }
        cfg = TreeSettings(kEmperor);
        cfg->Write(u"tree", u"numNodes", 1);
        cfg->Write(u"nodes", u"1", kEmperor);
        cfg->Write(u"startingNodes", kEmperor, 1);
    }
    void TearDown() override
    {
        DropTree();
        InventoryTest::TearDown();
    }
    // The member's configuration with its back puzzle, under a name.
    ConfigFile* Member(const wstring16& name)
    {
        cfg->Write(u"tree", u"root", name);
        cfg->Write(u"nodes", u"1", name);
        cfg->Write(u"startingNodes", name, 1);
        ConfigFile* m = TreeOnScreenTest::Member(name);
        m->Write(u"personal", u"generation", 1);
        m->Write(u"backpuzzle", u"back", u"img_outline");
        m->Write(u"backpuzzle", u"img", u"img_done");
        m->Write(u"backpuzzle", u"img1", u"img_tablet1");
        m->Write(u"backpuzzle", u"img2", u"img_tablet2");
        m->Write(u"backpuzzle", u"pos1Offset", Pt(0, 0));
        m->Write(u"backpuzzle", u"pos2Offset", Pt(100, 0));
        m->Write(u"backpuzzle", u"backPos", Pt(20, 200));
        return m;
    }
    // The tree, the member's card selected (or not), its back made and
    // shown.
    FamilyTreeNodeBack* Back(const wstring16& name = kEmperor, bool select = true)
    {
        if (!tree) {
            tree = new FamilyTree(&host);
            host.tree = tree;
            host.state = FamilyTreeHost::kTreeIdle;
            card = tree->GetNode(name);
            if (select)
                tree->OnNodeClicked(card);
        }
        card->CreateBack();
        FamilyTreeNodeBack* back = card->GetBack();
        back->Move(100, 50, true);
        back->Show();
        back->AllowInput(true);
        return back;
    }
    InventoryItem* PieceAt(const wstring16& image, int x, int y, int mode = 1)
    {
        auto* piece = new InventoryItem(x, y, nullptr, &MainCast(), image, 80);
        piece->SetMode(mode);
        return piece;
    }
    // Where piece n lies on the screen when in its place.
    static Pt Place(int n) { return Pt(100 + 20 + (n - 1) * 100, 50 + 200); }
    double Stored(const wstring16& key, const wstring16& member = kEmperor)
    {
        return double(player->Value(u"familytree_" + member, key, -1.0));
    }
    // Drops a piece in its place and lets it arrive.
    InventoryItem* Lay(FamilyTreeNodeBack* back, int n)
    {
        InventoryItem* piece = PieceAt(n == 1 ? u"img_tablet1" : u"img_tablet2", Place(n).x, Place(n).y);
        EXPECT_TRUE(back->ReceiverAccepts(piece, true));
        Run(200);
        return piece;
    }

    int Calls(const std::string& what) const
    {
        int n = 0;
        for (const std::string& call : host.calls)
            n += call == what;
        return n;
    }

    PuzzleHost host;
    ConfigFile* cfg = nullptr;
    FamilyTreeNode* card = nullptr;
};

TEST_F(BackPuzzleTest, APieceIsTakenOnlyNearItsPlaceInTheGameModeOnTheSelectedBackOfAPuzzle)
{
    struct Case {
        const char* what;
        const char16* image;
        int dx, dy;
        int pieceMode;
        bool select, input, puzzle, item;
        bool taken;
    };
    const Case cases[] = {
        {"exactly the tolerance off on both axes", u"img_tablet1", 5, -5, 1, true, true, true, true, true},
        {"one pixel more across", u"img_tablet1", 6, 0, 1, true, true, true, true, false},
        {"one pixel more down", u"img_tablet1", 0, -6, 1, true, true, true, true, false},
        {"a piece of another puzzle", u"img_pz_a_1", 0, 0, 1, true, true, true, true, false},
        {"a piece of the other mode", u"img_tablet1", 0, 0, 2, true, true, true, true, false},
        {"a card that is not selected", u"img_tablet1", 0, 0, 1, false, true, true, true, false},
        {"a back without input", u"img_tablet1", 0, 0, 1, true, false, true, true, false},
        {"a member without a back puzzle", u"img_tablet1", 0, 0, 1, true, true, false, true, false},
        {"not an inventory item", u"img_tablet1", 0, 0, 1, true, true, true, false, false},
    };
    ConfigFile* m = Member(kEmperor);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m->Write(u"backpuzzle", u"back", c.puzzle ? u"img_outline" : u"");
        player->DeleteSection(u"familytree_EmperorIxtovalII");
        FamilyTreeNodeBack* back = Back(kEmperor, c.select);
        back->AllowInput(c.input);
        const Pt at(Place(1).x + c.dx, Place(1).y + c.dy);
        CastMember* dropped = c.item ? static_cast<CastMember*>(PieceAt(c.image, at.x, at.y, c.pieceMode))
                                     : new CastMemberImage(&MainCast(), u"img_tablet1", at.x, at.y, 80, false);
        EXPECT_EQ(back->ReceiverAccepts(dropped, true), c.taken);
        EXPECT_EQ(Stored(u"img_tablet1"), c.taken ? 1.0 : -1.0);
        if (c.taken) {
            // It leaves the screen's cast for the back's, where it was.
            EXPECT_EQ(dropped->GetCast(), back->GetSecondaryAnim()->GetCast());
            EXPECT_EQ(dropped->GetX(), at.x - 100);
            EXPECT_FALSE(dropped->AllowInput());
        } else {
            Cast::SafeDelete(&MainCast(), dropped);
        }
        DropTree();
    }
}

TEST_F(BackPuzzleTest, ThePieceKeyFollowsTheGameBeingCompleteNotTheMode)
{
    Member(kEmperor);
    host.complete = true;
    host.mode = 1;
    FamilyTreeNodeBack* back = Back();
    EXPECT_TRUE(back->ReceiverAccepts(PieceAt(u"img_tablet1", Place(1).x, Place(1).y, 1), true));
    EXPECT_EQ(Stored(u"img_tablet1Expert"), 1.0);
    EXPECT_EQ(Stored(u"img_tablet1"), -1.0);
    DropTree();
    host.complete = false;
    host.mode = 2;
    back = Back();
    EXPECT_TRUE(back->ReceiverAccepts(PieceAt(u"img_tablet2", Place(2).x, Place(2).y, 2), true));
    EXPECT_EQ(Stored(u"img_tablet2"), 1.0);
    EXPECT_EQ(Stored(u"img_tablet2Expert"), -1.0);
}

TEST_F(BackPuzzleTest, APlacedPieceArrivesAndGoesBackToTheBarWithZeroWrittenAndOneOnTheNextDrop)
{
    Member(kEmperor);
    // The bar on the same screen as the tree, so it finds the zoomed card.
    host.bar = bar = new Inventory(&host);
    Step(0);
    FamilyTreeNodeBack* back = Back();
    InventoryItem* piece = Lay(back, 1);
    // Arrived: at its place, its priority and input back, the back listens.
    EXPECT_EQ(Pt(piece->GetX(), piece->GetY()), Pt(20, 200));
    EXPECT_EQ(piece->GetPriority(), 80);
    EXPECT_TRUE(piece->AllowInput());
    EXPECT_EQ(back->GetPlacedPieces().size(), 1u);
    EXPECT_TRUE(back->GetCloseButton()->GetEnabled());

    // Dragged off: the bar has it back as its dragged piece, on the screen.
    Cast* own = back->GetSecondaryAnim()->GetCast();
    own->Dragging(piece);
    piece->Move(30, 210, false);
    back->OnDrag(piece);
    EXPECT_EQ(Stored(u"img_tablet1"), 0.0);
    EXPECT_TRUE(back->GetPlacedPieces().empty());
    EXPECT_FALSE(back->GetCloseButton()->GetEnabled());
    EXPECT_EQ(piece->GetCast(), host.bar->GetCast());
    EXPECT_EQ(host.bar->GetCast()->GetDragObj(), piece);
    EXPECT_EQ(own->GetDragObj(), nullptr);
    EXPECT_EQ(host.bar->GetDraggedItem(), piece);
    EXPECT_EQ(piece->GetOwner(), host.bar);
    EXPECT_EQ(Pt(piece->GetX(), piece->GetY()), Pt(130, 260));

    // Any drag of the bar holds the back's close button, as the front's.
    host.bar->EndDragging(nullptr, false);
    EXPECT_TRUE(back->GetCloseButton()->GetEnabled());
    host.bar->StartDragging(nullptr);
    EXPECT_FALSE(back->GetCloseButton()->GetEnabled());

    // Laid again: 1 again.
    piece->Move(Place(1).x, Place(1).y, false);
    EXPECT_TRUE(back->ReceiverAccepts(piece, true));
    EXPECT_EQ(Stored(u"img_tablet1"), 1.0);
    EXPECT_EQ(piece->GetOwner(), nullptr);
}

TEST_F(BackPuzzleTest, ACompletedBackPuzzleBecomesItsPictureAndTakesNoMoreInput)
{
    Member(u"Ro");
    FamilyTreeNodeBack* back = Back(u"Ro");
    card->AddPuzzleReceiver();
    EXPECT_TRUE(MainCast().ReceiversContains(back) || MainCast().ReceiversContains(card));
    InventoryItem* first = Lay(back, 1);
    InventoryItem* last = Lay(back, 2);
    EXPECT_TRUE(back->IsBackPuzzleComplete());
    EXPECT_FALSE(back->IsCongratulating());
    // The completed picture is made over the pieces; no piece takes input,
    // not even when the back's controls come back.
    ASSERT_NE(back->GetBackPicture(), nullptr);
    EXPECT_EQ(back->GetBackPicture()->GetW(), 210);
    back->AllowPuzzlePieceDragging(true);
    EXPECT_FALSE(first->AllowInput());
    EXPECT_FALSE(last->AllowInput());
    EXPECT_FALSE(MainCast().ReceiversContains(back));
    // A congratulation's cue point sent by this change (the card's front
    // needs point 1 from it) lays out no tablet here.
    back->GetCloseButton()->SetEnabled(true);
    back->CuePoint(first, 0, 1);
    EXPECT_TRUE(back->GetCloseButton()->GetEnabled());
    EXPECT_EQ(back->GetCorona(FamilyTreeNodeBack::kBTop), nullptr);
    // Built again, the back shows only the completed picture.
    DropTree();
    back = Back(u"Ro");
    EXPECT_TRUE(back->GetPlacedPieces().empty());
    ASSERT_NE(back->GetBackPicture(), nullptr);
    EXPECT_EQ(back->GetBackPicture()->GetW(), 210);
}

TEST_F(BackPuzzleTest, TheEmperorsLastPieceCountsTheGameOnceAndEveryCuePointActsInAnyOrder)
{
    Member(kEmperor);
    player->Write(u"stats", u"complete", 2);
    FamilyTreeNodeBack* back = Back();
    Lay(back, 1);
    InventoryItem* last = Lay(back, 2);
    ASSERT_TRUE(back->IsCongratulating());
    EXPECT_EQ(double(player->Value(u"stats", u"complete", 0)), 3.0);
    EXPECT_EQ(Calls("music 0 2000"), 1);
    CastMemberImage* big = back->GetCongratulationsText();
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->GetCast(), &MainCast());
    EXPECT_EQ(Pt(big->GetX(), big->GetY()), Pt(150, 235));

    // 400 first: the OK button at the picture's corner (no offsets set).
    CastMemberImage* outline = back->GetBackPicture();
    back->CuePoint(nullptr, 0, 400);
    ASSERT_NE(back->GetOkButton(), nullptr);
    EXPECT_EQ(Pt(back->GetOkButton()->GetX(), back->GetOkButton()->GetY()), Pt(outline->GetX(), outline->GetY()));
    // 1: the coronas in high detail, both sets, round the picture.
    back->CuePoint(big, 0, 1);
    for (int i = 0; i < FamilyTreeNodeBack::kCoronaCount; ++i)
        ASSERT_NE(back->GetCorona(FamilyTreeNodeBack::Corona(i)), nullptr) << i;
    CastMemberImage* left = back->GetCorona(FamilyTreeNodeBack::kBLeft);
    EXPECT_EQ(Pt(left->GetX(), left->GetY()), Pt(20 - 40, 200 - 40));
    EXPECT_EQ(back->GetTabletHomePos(), Pt(20, 200));
    EXPECT_FALSE(back->GetCloseButton()->GetEnabled());
    // 200 from another member: the pieces become the tablet, the big text stays.
    back->CuePoint(last, 0, 200);
    EXPECT_EQ(back->GetCongratulationsText(), big);
    ASSERT_NE(back->GetBackPicture(), nullptr);
    EXPECT_NE(back->GetBackPicture(), outline);
    EXPECT_EQ(back->GetBackPicture()->GetCast(), &MainCast());
    EXPECT_EQ(last->GetCast(), &MainCast());
    // 300: the tablet goes home, the closing story starts, the triumph fades once.
    back->CuePoint(nullptr, 0, 300);
    EXPECT_EQ(back->GetBackPicture()->GetCast(), back->GetSecondaryAnim()->GetCast());
    EXPECT_EQ(Pt(back->GetBackPicture()->GetX(), back->GetBackPicture()->GetY()), Pt(20, 200));
    EXPECT_EQ(back->GetTriumphChannel(), -1);
    EXPECT_TRUE(back->GetPlacedPieces().empty());
    EXPECT_EQ(Calls("closing story"), 1);
    back->CuePoint(nullptr, 0, 300);
    EXPECT_EQ(Calls("closing story"), 2);
    // OK, twice: the second press does nothing; 500 lets the coronas go.
    CastMemberButton* ok = back->GetOkButton();
    back->ButtonClicked(FamilyTreeNodeBack::kOkButtonId, 0);
    EXPECT_EQ(back->GetOkButton(), nullptr);
    back->ButtonClicked(FamilyTreeNodeBack::kOkButtonId, 0);
    back->CuePoint(ok, 0, 500);
    EXPECT_EQ(back->GetCorona(FamilyTreeNodeBack::kABottom), nullptr);
    Run(100);
    EXPECT_FALSE(MainCast().Contains(ok));
    EXPECT_EQ(double(player->Value(u"stats", u"complete", 0)), 3.0);
}

TEST_F(BackPuzzleTest, InLowDetailOnlyThePaleCoronasFrameTheTablet)
{
    Member(kEmperor);
    framework->SetHighDetail(false);
    FamilyTreeNodeBack* back = Back();
    Lay(back, 1);
    Lay(back, 2);
    back->CuePoint(nullptr, 0, 1);
    EXPECT_EQ(back->GetCorona(FamilyTreeNodeBack::kATop), nullptr);
    EXPECT_NE(back->GetCorona(FamilyTreeNodeBack::kBTop), nullptr);
    back->CuePoint(nullptr, 0, 10);
    framework->SetHighDetail(true);
}

TEST_F(BackPuzzleTest, WithoutAPictureTheCongratulationSkipsWhatNeedsOneAndTheBackLeavesNothingBehind)
{
    ConfigFile* m = Member(kEmperor);
    m->Write(u"backpuzzle", u"back", u"null_image");
    m->Write(u"backpuzzle", u"img", u"");
    FamilyTreeNodeBack* back = Back();
    Lay(back, 1);
    Lay(back, 2);
    ASSERT_TRUE(back->IsCongratulating());
    EXPECT_EQ(back->GetBackPicture(), nullptr);
    const int before = MainCast().Size();
    for (int point : {1, 10, 400, 200, 300, 500})
        back->CuePoint(nullptr, 0, point);
    EXPECT_EQ(back->GetOkButton(), nullptr);
    EXPECT_EQ(back->GetCorona(FamilyTreeNodeBack::kBBottom), nullptr);
    EXPECT_LE(MainCast().Size(), before);
    // With a picture, what the back lent the screen's cast goes with it.
    DropTree();
    MainCast().EndAnimationCycle();
    m->Write(u"backpuzzle", u"back", u"img_outline");
    m->Write(u"backpuzzle", u"img", u"img_done");
    player->DeleteSection(u"familytree_EmperorIxtovalII");
    const int empty = MainCast().Size();
    back = Back();
    Lay(back, 1);
    Lay(back, 2);
    back->CuePoint(nullptr, 0, 1);
    back->CuePoint(nullptr, 0, 400);
    EXPECT_GT(MainCast().Size(), empty);
    DropTree();
    MainCast().EndAnimationCycle();
    EXPECT_EQ(MainCast().Size(), empty);
}

}  // namespace

// The pictures asked of the loader before a back is made are the ones the
// back then draws, whatever the member's file and the player's pieces: one
// left out is decoded on the frame that makes the back, one too many
// decoded for nothing.
TEST_F(BackPuzzleTest, ThePicturesNamedAheadAreTheOnesTheBackDraws)
{
    Picture(u"img_mask", 200, 200, Color(10, 10, 10));
    Picture(u"img_own_close", 110, 44, Color(90, 58, 34), 4);
    Picture(u"img_portrait_back", 100, 125);
    Picture(u"img_portrait_front", 260, 260);
    Picture(u"img_nodebackoverlay", 112, 137);
    Picture(u"img_page", 360, 500);
    struct Case {
        const char* what;
        const char16* page;
        const char16* backImg;
        const char16* img;
        const char16* showPortrait;
        const char16* closeBtnImg;
        const char16* under;    // the back puzzle's picture under its pieces
        int placed;             // pieces the player file lists as placed: 0, 1 or both
        const char16* mask;
    };
    const Case cases[] = {
        {"the defaults, nothing placed", nullptr, u"", u"", u"1", nullptr, u"img_outline", 0, u""},
        {"its own page, portrait and close button", u"img_page", u"img_portrait_back", u"img_portrait_front", u"1",
         u"img_own_close", u"img_outline", 0, u""},
        {"the front's picture as portrait", nullptr, u"", u"img_portrait_front", u"1", nullptr, u"img_outline", 0,
         u""},
        {"no portrait shown", nullptr, u"img_portrait_back", u"", u"0", nullptr, u"img_outline", 0, u""},
        {"no close button", nullptr, u"", u"", u"1", u"", u"img_outline", 0, u""},
        {"one piece placed, with a mask", nullptr, u"", u"", u"1", nullptr, u"img_outline", 1, u"img_mask"},
        {"complete: the finished picture", nullptr, u"", u"", u"1", nullptr, u"img_outline", 2, u"img_mask"},
        {"a puzzle without a picture under it", nullptr, u"", u"", u"1", nullptr, u"null_image", 1, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigFile* m = Member(kEmperor);
        // A case's null leaves the key out.
        auto writeOrLeaveOut = [m](const char16* key, const char16* value) {
            if (value)
                m->Write(u"back", key, value);
            else
                m->DeleteKey(u"back", key);
        };
        writeOrLeaveOut(u"background", c.page);
        m->Write(u"personal", u"backImg", c.backImg);
        m->Write(u"personal", u"img", c.img);
        m->Write(u"back", u"showPortrait", c.showPortrait);
        writeOrLeaveOut(u"closeBtnImg", c.closeBtnImg);
        m->Write(u"backpuzzle", u"back", c.under);
        m->Write(u"backpuzzle", u"imgMask", c.mask);
        player->DeleteSection(u"familytree_EmperorIxtovalII");
        if (c.placed >= 1)
            player->Write(u"familytree_EmperorIxtovalII", u"img_tablet1", 1);
        if (c.placed >= 2)
            player->Write(u"familytree_EmperorIxtovalII", u"img_tablet2", 1);
        tree = new FamilyTree(&host);
        host.tree = tree;
        card = tree->GetNode(kEmperor);
        ASSERT_NE(card, nullptr);
        std::vector<wstring16> named = FamilyTreeNodeBack::PictureNames(card);
        card->PrepareBack();
        std::vector<wstring16> drawn{c.page ? c.page : FamilyTreeNodeBack::kPageImage};
        for (CastMember* member : card->GetBack()->GetSecondaryAnim()->GetCast()->GetCastMembers())
            if (auto* image = dynamic_cast<CastMemberImage*>(member); image && !image->GetImageResourceKey().empty())
                drawn.push_back(image->GetImageResourceKey());
        for (std::vector<wstring16>* names : {&named, &drawn}) {
            std::sort(names->begin(), names->end());
            names->erase(std::unique(names->begin(), names->end()), names->end());
        }
        EXPECT_EQ(named, drawn);
        DropTree();
    }
}
