/*
 * Builds family trees from settings and member configs, then checks which cards come out, where
 * they stand and what is painted into the backing. The configs have to be written before the
 * FamilyTree is constructed, because the constructor already reads settings from them. Cards come
 * about in two ways: with createFromRoot set, the relations are followed outward from the root;
 * otherwise the numbered nodes list is used, filtered by open generations and placed by root
 * offsets. Configs and registered pictures outlive a single tree, so a test that builds several in
 * a row drops the old tree and clears what must not reach the next one.
 */
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "FamilyTreeFixture.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeBacking.h"
#include "familytree/FamilyTreeNode.h"
#include "stage/Cast.h"
#include "core/TextFormat.h"
#include "stage/Image.h"

namespace {

// Cards are 360 x 500, 90 x 125 on the tree; the gaps are 5. A root without
// a spouse stands at (220, 50).
class BuildTest : public treetest::TreeOnScreenTest {
protected:
    // Returns the config so that a row can go on adding relations to it. A relative who is only
    // named through Relate gets no gender written here, so a row calls this for those whose own
    // config matters to the placing.
    ConfigFile* Person(const wstring16& name, const char16* gender)
    {
        ConfigFile* cfg = Member(name);
        cfg->Write(u"personal", u"gender", gender);
        return cfg;
    }
    // Chooses the section by how the key starts: rfind(prefix, 0) can match only at position 0, so
    // "father1" goes to parents and "son2" to children. Whatever matches no prefix ends up in
    // spouses, which is how "husband1" and "wife3" get there; a misspelled key would land there
    // too, without any error.
    static void Relate(ConfigFile* cfg, const wstring16& key, const wstring16& name)
    {
        const wstring16 section = key.rfind(u"father", 0) == 0 || key.rfind(u"mother", 0) == 0 ? u"parents"
                                  : key.rfind(u"brother", 0) == 0 || key.rfind(u"sister", 0) == 0 ? u"siblings"
                                  : key.rfind(u"son", 0) == 0 || key.rfind(u"daughter", 0) == 0   ? u"children"
                                                                                                  : u"spouses";
        cfg->Write(section, key, name);
    }
    // A missing card reads as (-1, -1), a place no test here expects, so a comparison fails with a
    // readable message instead of following a null pointer.
    Pt At(const wstring16& name)
    {
        FamilyTreeNode* card = tree->GetNode(name);
        return card ? Pt(card->GetX(), card->GetY()) : Pt(-1, -1);
    }
    // The tree goes first, then the configs it was built from. Relations and offsets of one round
    // would otherwise still be there in the next, so the rounds fetch their settings and members
    // anew after this call and keep no config pointer across it.
    void Rebuild()
    {
        DropTree();
        Resources::DestroyCfgs();
    }
};

}  // namespace

TEST_F(BuildTest, EachRelationPlacesTheCardByItsRule)
{
    // The family is a function and not ready data because the configs are shared: it runs in the
    // loop just before its own tree is built, so the relations of one row never mix with those of
    // another.
    struct Row {
        const char* what;
        std::function<void()> family;   // the root is "Ro"; the card looked at is "Re"
        int x, y;
    };
    // The places follow from a few steps. A generation is 130 high, the 125 of a card and a gap of
    // 5, so parents stand at 50 - 130 = -80 and children at 50 + 130 = 180. Spouses stand 95
    // apart, 90 and the gap, and half of that, rounded down to 47, centres a couple over a child.
    // A root with a spouse moves 45 aside, to 265 for a woman and 175 for a man.
    const Row rows[] = {
        {"father", [this]() { Relate(Person(u"Ro", u"female"), u"father1", u"Re"); }, 220, -80},
        {"father of a child with a mother",
         [this]() {
             // Naming a mother is enough to move the father half a couple to the left, 220 - 47 =
             // 173. Without her he stands straight above the child at 220, as in the first row.
             ConfigFile* ro = Person(u"Ro", u"female");
             Relate(ro, u"father1", u"Re");
             Relate(ro, u"mother1", u"Mo");
         },
         173, -80},
        {"father of a married daughter",
         [this]() {
             // The husband moves the root to 265, and her father then stands 100 to the right of
             // her, at 365, not straight above.
             ConfigFile* ro = Person(u"Ro", u"female");
             Relate(ro, u"father1", u"Re");
             Relate(ro, u"husband1", u"Hu");
         },
         265 + 100, -80},
        {"mother of a daughter with a father",
         [this]() {
             // She stands at 220 + 47 = 267. The row with her husband gives 173 + 95 = 268, so a
             // single pixel tells the two rules apart.
             ConfigFile* ro = Person(u"Ro", u"female");
             Relate(ro, u"father1", u"Fa");
             Relate(ro, u"mother1", u"Re");
         },
         // The father stands at 173; she is not his wife here.
         267, -80},
        {"mother of a daughter with a father and a sister",
         [this]() {
             ConfigFile* ro = Person(u"Ro", u"female");
             Relate(ro, u"father1", u"Fa");
             Relate(ro, u"mother1", u"Re");
             Relate(ro, u"sister1", u"Si");
         },
         220, -80},
        {"mother beside her husband",
         [this]() {
             // What changes the rule is the husband1 entry in the mother's own config. The root's
             // config is the same as two rows earlier, and there she is placed from the child.
             ConfigFile* ro = Person(u"Ro", u"female");
             Relate(ro, u"father1", u"Fa");
             Relate(ro, u"mother1", u"Re");
             Relate(Person(u"Re", u"female"), u"husband1", u"Fa");
         },
         173 + 95, -80},
        {"brother", [this]() { Relate(Person(u"Ro", u"male"), u"brother1", u"Re"); }, 120, 50},
        {"brother of a married sister",
         [this]() {
             // The husband already stands at 265 - 95 = 170, so the brother takes his usual step
             // of 100 from there and comes to 70.
             ConfigFile* ro = Person(u"Ro", u"female");
             Relate(ro, u"brother1", u"Re");
             Relate(ro, u"husband1", u"Hu");
         },
         265 - 100 - 95, 50},
        {"married brother",
         [this]() {
             // The brother moves a further 95 to the left, from 120 to 25, which leaves the place
             // at 25 + 95 = 120 for his wife on his right.
             Relate(Person(u"Ro", u"male"), u"brother1", u"Re");
             Relate(Person(u"Re", u"male"), u"wife1", u"Wi");
         },
         120 - 95, 50},
        {"sister", [this]() { Relate(Person(u"Ro", u"female"), u"sister1", u"Re"); }, 120, 50},
        {"daughter", [this]() { Relate(Person(u"Ro", u"female"), u"daughter1", u"Re"); }, 220, 180},
        {"daughter of a known couple, reached from her mother",
         [this]() {
             // A child goes under the middle of the couple only if her own config names both
             // parents. From the mother, who stands on the right, the middle lies 47 to the left,
             // at 173; from the father in the next row it lies 47 to the right, at 222.
             Relate(Person(u"Ro", u"female"), u"daughter1", u"Re");
             ConfigFile* re = Person(u"Re", u"female");
             Relate(re, u"father1", u"Fa");
             Relate(re, u"mother1", u"Ro");
         },
         220 - 47, 180},
        {"daughter of a known couple, reached from her father",
         [this]() {
             ConfigFile* ro = Person(u"Ro", u"male");
             Relate(ro, u"daughter1", u"Re");
             Relate(ro, u"wife1", u"Wi");
             ConfigFile* re = Person(u"Re", u"female");
             Relate(re, u"father1", u"Ro");
             Relate(re, u"mother1", u"Wi");
         },
         175 + 47, 180},
        {"second daughter",
         [this]() {
             // The step to the next daughter is 15 + 360 = 375, far wider than the 95 between
             // spouses, so she stands at 595.
             ConfigFile* ro = Person(u"Ro", u"female");
             Relate(ro, u"daughter1", u"D1");
             Relate(ro, u"daughter2", u"Re");
         },
         220 + 15 + 360, 180},
        {"son beside his brother",
         [this]() {
             // Here the son's own config names his brother, and the sibling rule decides x: 100 to
             // the left of 220. The height is still that of the children, 180.
             ConfigFile* ro = Person(u"Ro", u"female");
             Relate(ro, u"son1", u"S1");
             Relate(ro, u"son2", u"Re");
             Relate(Person(u"Re", u"male"), u"brother1", u"S1");
         },
         120, 180},
        {"son beside his sister",
         [this]() {
             ConfigFile* ro = Person(u"Ro", u"female");
             Relate(ro, u"daughter1", u"D1");
             Relate(ro, u"son1", u"Re");
             Relate(Person(u"Re", u"male"), u"sister1", u"D1");
         },
         120, 180},
        {"husband",
         [this]() { Relate(Person(u"Ro", u"female"), u"husband1", u"Re"); }, 265 - 95, 50},
        {"wife", [this]() { Relate(Person(u"Ro", u"male"), u"wife1", u"Re"); }, 175 + 95, 50},
        {"first of three wives",
         [this]() {
             ConfigFile* ro = Person(u"Ro", u"male");
             Relate(ro, u"wife1", u"Re");
             Relate(ro, u"wife2", u"W2");
             Relate(ro, u"wife3", u"W3");
         },
         175 - 300, 50},
        {"second of three wives",
         [this]() {
             // With three wives the second takes the place an only wife has, 175 + 95 = 270. The
             // first goes out to the left, to -125, and the third to the right, to 570.
             ConfigFile* ro = Person(u"Ro", u"male");
             Relate(ro, u"wife1", u"W1");
             Relate(ro, u"wife2", u"Re");
             Relate(ro, u"wife3", u"W3");
         },
         175 + 95, 50},
        {"third of three wives",
         [this]() {
             ConfigFile* ro = Person(u"Ro", u"male");
             Relate(ro, u"wife1", u"W1");
             Relate(ro, u"wife2", u"W2");
             Relate(ro, u"wife3", u"Re");
         },
         175 + 270 + 25 + 100, 50},
        {"a root offset wins over the relation",
         [this]() {
             // The offset counts from the root's place and replaces the father's place altogether:
             // 220 + 10 = 230 and 50 - 20 = 30, with nothing left of the -80.
             Relate(Person(u"Ro", u"female"), u"father1", u"Re");
             Member(u"Re")->Write(u"personal", u"rootOffset", u"10,-20");
         },
         230, 30},
        {"an offset with -9999 in it is none",
         [this]() {
             // One -9999 voids the pair. The -20 beside it is not applied either, and the father
             // falls back to his relation's place.
             Relate(Person(u"Ro", u"female"), u"father1", u"Re");
             Member(u"Re")->Write(u"personal", u"rootOffset", u"-9999,-20");
         },
         220, -80},
        {"root offsets switched off",
         [this]() {
             // The switch sits in the tree's settings, so the loop has to make those before it
             // calls the row's function.
             Relate(Person(u"Ro", u"female"), u"father1", u"Re");
             Member(u"Re")->Write(u"personal", u"rootOffset", u"10,-20");
             Resources::GetCfg(u"CFG_FAMILYTREE")->Write(u"tree", u"enableRootOffsets", 0);
         },
         220, -80},
    };
    for (const Row& r : rows) {
        // With createFromRoot the relations make the cards, so these rows need neither a nodes
        // list nor open generations.
        TreeSettings(u"Ro")->Write(u"tree", u"createFromRoot", 1);
        r.family();
        tree = new FamilyTree(&host);
        EXPECT_EQ(At(u"Re"), Pt(r.x, r.y)) << r.what;
        FamilyTreeNode* card = tree->GetNode(u"Re");
        // A missing card has already failed the check above; the guard only keeps the home checks
        // from dereferencing null and lets the remaining rows run.
        if (card) {
            EXPECT_EQ(card->GetHomeX(), r.x) << r.what;
            EXPECT_EQ(card->GetHomeY(), r.y) << r.what;
        }
        Rebuild();
    }
}

TEST_F(BuildTest, TheFirstPathThatReachesAMemberPlacesIt)
{
    // The mother is reached twice: as the root's mother, and, deeper but
    // earlier (fathers come first), as the father's wife. The father's
    // path wins, so she stands beside him as his wife.
    for (bool wifeOfFather : {false, true}) {
        ConfigFile* settings = TreeSettings(u"Ro");
        settings->Write(u"tree", u"createFromRoot", 1);
        ConfigFile* ro = Person(u"Ro", u"female");
        Relate(ro, u"father1", u"Fa");
        Relate(ro, u"mother1", u"Mo");
        // Both parents name the root as their daughter, so following relations leads back to a
        // member who already has a card. The count of three below shows that such a loop neither
        // repeats a card nor goes on forever.
        Relate(Person(u"Mo", u"female"), u"daughter1", u"Ro");
        ConfigFile* fa = Person(u"Fa", u"male");
        Relate(fa, u"daughter1", u"Ro");
        if (wifeOfFather)
            Relate(fa, u"wife1", u"Mo");
        tree = new FamilyTree(&host);
        const Pt father = At(u"Fa");
        EXPECT_EQ(father, Pt(173, -80));
        // The two places differ by one pixel: 173 + 95 = 268 as the father's wife, 220 + 47 = 267
        // as the root's mother. A tolerance here would hide which path had placed her.
        EXPECT_EQ(At(u"Mo"), wifeOfFather ? Pt(father.x + 95, -80) : Pt(267, -80)) << wifeOfFather;
        // Every member has one card, and the cycles through the children end.
        EXPECT_EQ(tree->GetNodes().size(), 3u);
        Rebuild();
    }
}

TEST_F(BuildTest, TheListGivesCardsToTheOpenGenerationsOnly)
{
    ConfigFile* settings = TreeSettings(u"Ro");
    settings->Write(u"tree", u"numNodes", 6);
    // The entries cover the cases one by one: the root, an open generation, a closed one, a member
    // without an offset, a starting member of a closed generation, and an empty name, which must
    // give no card.
    const char16* listed[] = {u"Ro", u"Pa", u"Gr", u"Lost", u"Far", u""};
    for (int n = 1; n <= 6; ++n)
        settings->Write(u"nodes", TextFormat::Format(u"%d", n), listed[n - 1]);
    settings->Write(u"startingNodes", u"Ro", 1);
    settings->Write(u"startingNodes", u"Far", 1);
    Member(u"Ro")->Write(u"personal", u"generation", 12);
    struct Listed {
        const char16* name;
        int generation;
        const char16* offset;
    } members[] = {
        {u"Pa", 11, u"-55,-200"},
        {u"Gr", 10, u"-55,-400"},
        {u"Lost", 11, u"-9999,-200"},   // no offset: never a card
        {u"Far", 3, u"0,-1400"},        // a starting member: always a card
    };
    for (const Listed& m : members) {
        ConfigFile* cfg = Member(m.name);
        cfg->Write(u"personal", u"generation", m.generation);
        cfg->Write(u"personal", u"rootOffset", m.offset);
    }
    // This flag alone opens generation 11 for Pa. Generations 12 and 3 have no flag and open
    // through their starting members.
    player->Write(u"familytree", u"generation11", 1);
    tree = new FamilyTree(&host);
    EXPECT_EQ(At(u"Ro"), Pt(220, 50));
    EXPECT_EQ(At(u"Pa"), Pt(165, -150));
    EXPECT_EQ(tree->GetNode(u"Gr"), nullptr) << "generation 10 is not open";
    EXPECT_EQ(tree->GetNode(u"Lost"), nullptr);
    EXPECT_EQ(At(u"Far"), Pt(220, -1350));
    // The starting members' generations are open now (not yet written to
    // the file: the file is flushed by whoever writes progress next).
    EXPECT_TRUE(tree->IsGenerationOpen(3));
    EXPECT_TRUE(tree->IsGenerationOpen(12));
    EXPECT_EQ(tree->GetNodes().size(), 3u);

    // A generation opens: the next build adds its cards only, held back
    // hidden and without input until they are revealed.
    player->Write(u"familytree", u"generation10", 1);
    // Holding has to be switched on before CreateNodes, since it decides how the cards made in
    // that call begin. Pa, made earlier, stays visible.
    tree->SetHoldNewNodes(true);
    tree->CreateNodes();
    FamilyTreeNode* added = tree->GetNode(u"Gr");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(At(u"Gr"), Pt(165, -350));
    EXPECT_EQ(tree->GetNodes().size(), 4u);
    EXPECT_EQ(tree->GetNewNodes(), std::vector<FamilyTreeNode*>{added});
    EXPECT_FALSE(added->IsVisible());
    EXPECT_FALSE(added->AllowInput());
    EXPECT_FALSE(added->AllowClicks());
    EXPECT_TRUE(tree->GetNode(u"Pa")->IsVisible());
}

TEST_F(BuildTest, TheUnlockSwitchGivesEveryListedMemberWithAnOffsetACard)
{
    ConfigFile* settings = TreeSettings(u"Ro");
    settings->Write(u"tree", u"numNodes", 2);
    settings->Write(u"nodes", u"1", u"Ro");
    settings->Write(u"nodes", u"2", u"Em");
    Member(u"Em")->Write(u"personal", u"generation", 1);
    Member(u"Em")->Write(u"personal", u"rootOffset", u"0,-1300");
    // Em's generation 1 is not opened and she is no starting member, so only this switch can give
    // her a card. It is set before the tree is built because the constructor makes the cards.
    host.unlocked = true;
    tree = new FamilyTree(&host);
    EXPECT_EQ(At(u"Em"), Pt(220, -1250));
    EXPECT_FALSE(tree->IsGenerationOpen(1)) << "unlocking opens nothing in the player file";
}

TEST_F(BuildTest, TheLinesArePaintedIntoThisTreesOwnBacking)
{
    ConfigFile* settings = TreeSettings(u"Ro");
    Member(u"Ro")->Write(u"personal", u"generation", 11);
    settings->Write(u"startingNodes", u"Ro", 1);
    settings->Write(u"lines", u"linesPosForGen11", u"30,40");
    Picture(u"img_lines11", 20, 10, Color(250, 200, 40));
    tree = new FamilyTree(&host);
    FamilyTreeBacking* backing = tree->GetBacking();
    ASSERT_NE(backing, nullptr);
    Canvas* painted = backing->GetImage()->GetCanvas();
    // A picture of 20 x 10 put at (30, 40) covers x 30 to 49 and y 40 to 49. The checks take its
    // first pixel, its last one and the first one past its right edge, which keeps the backing's
    // colour.
    EXPECT_EQ(painted->GetPixel(30, 40), Color(250, 200, 40));
    EXPECT_EQ(painted->GetPixel(49, 49), Color(250, 200, 40));
    EXPECT_EQ(painted->GetPixel(50, 40), Color(20, 60, 60));
    // The registry's picture is untouched, so the next tree (another
    // player's, with other generations open) starts from the plain picture.
    EXPECT_EQ(Resources::GetImageResource(u"img_backingfull")->GetPixel(30, 40), Color(20, 60, 60));
    // A generation without its lines picture paints nothing.
    tree->DrawGenerationLines(10);
    EXPECT_EQ(painted->GetPixel(30, 40), Color(250, 200, 40));
}

// Painted into the tree's picture, the lines' sheet is drawn no more: it
// goes (its entry stays, so the next tree reads it again), and one that
// something else draws stays.
TEST_F(BuildTest, TheLinesPaintedInLetTheirSheetGoUnlessItIsDrawnElsewhere)
{
    ConfigFile* settings = TreeSettings(u"Ro");
    Member(u"Ro")->Write(u"personal", u"generation", 11);
    settings->Write(u"startingNodes", u"Ro", 1);
    settings->Write(u"lines", u"linesPosForGen11", u"30,40");
    for (const bool drawnElsewhere : {false, true}) {
        SCOPED_TRACE(drawnElsewhere);
        Picture(u"img_lines11", 20, 10, Color(250, 200, 40));
        // Giving the picture a file name makes it one the registry counts as readable again, and
        // only then may its sheet be let go. The file itself is not needed, as the sheet has
        // already been made.
        Resources::RegisterImageResourceName(u"img_lines11", u"images/none.png");
        std::unique_ptr<Image> other;
        if (drawnElsewhere)
            other = std::make_unique<Image>(u"img_lines11", false);
        tree = new FamilyTree(&host);
        ASSERT_NE(tree->GetBacking(), nullptr);
        EXPECT_EQ(tree->GetBacking()->GetImage()->GetCanvas()->GetPixel(30, 40), Color(250, 200, 40));
        EXPECT_EQ(Resources::IsCreated(RESOURCE_IMAGES, u"img_lines11"), drawnElsewhere);
        // The tree and the other image go before the purge, so nothing still draws the sheet when
        // it is removed and the next round starts with a fresh one.
        DropTree();
        other.reset();
        Resources::PurgeImageResource(u"img_lines11");
    }
}

// A member's offset from the root is held where the card shows wholly on
// the tree's picture (800 x 1800 here, from 600 - 1800 down to the
// screen's bottom; the card shows 90 x 125 in the middle of its 360 x 500
// place), and told: a card off it could never be reached. An offset on the
// tree is kept as it is.
TEST_F(BuildTest, ACardPlacedOffTheTreeIsHeldInsideItsAreaAndTold)
{
    struct Row {
        const char16* offset;
        Pt at;
        bool told;
    };
    // The card shows (360 - 90) / 2 = 135 and (500 - 125) / 2 = 187 in from its place, so x may
    // run from -135 to 575 and y from -1387 to 288. The third row adds 50 to the largest int, a
    // sum that must not wrap around. The last row lands exactly on the corner, 220 - 355 = -135
    // and 50 - 1437 = -1387, and counts as inside.
    const Row rows[] = {
        {u"0,-1300", Pt(220, -1250), false},
        {u"100000,-100000", Pt(800 - 90 - 135, -1200 - 187), true},
        {u"-2147483648,2147483647", Pt(-135, 600 - 125 - 187), true},
        {u"-355,-1437", Pt(-135, -1387), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Debug::WS2S(row.offset));
        Rebuild();
        ConfigFile* settings = TreeSettings(u"Ro");
        settings->Write(u"tree", u"numNodes", 2);
        settings->Write(u"nodes", u"1", u"Ro");
        settings->Write(u"nodes", u"2", u"Em");
        Member(u"Em")->Write(u"personal", u"generation", 1);
        Member(u"Em")->Write(u"personal", u"rootOffset", row.offset);
        host.unlocked = true;
        // The capture spans just the constructor, where the offset is read and held. It is ended
        // before the checks, so their own messages are not swallowed.
        testing::internal::CaptureStderr();
        tree = new FamilyTree(&host);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(At(u"Em"), row.at);
        EXPECT_EQ(told.find("[personal] rootOffset=") != std::string::npos, row.told) << told;
    }
}

// A tree built in steps (as the screen builds it, a step a frame) makes at
// most one card a step and ends as the tree built at once: the same cards in
// the same places, its lines painted into its backing.
TEST_F(BuildTest, ATreeBuiltInStepsMakesACardAStepAndEndsAsTheTreeBuiltAtOnce)
{
    ConfigFile* settings = TreeSettings(u"Ro");
    settings->Write(u"tree", u"numNodes", 5);
    const char16* listed[] = {u"Ro", u"Pa", u"Ma", u"Lost", u"Far"};
    for (int n = 1; n <= 5; ++n)
        settings->Write(u"nodes", TextFormat::Format(u"%d", n), listed[n - 1]);
    settings->Write(u"startingNodes", u"Ro", 1);
    settings->Write(u"startingNodes", u"Far", 1);
    settings->Write(u"lines", u"linesPosForGen11", u"30,40");
    Picture(u"img_lines11", 20, 10, Color(250, 200, 40));
    Member(u"Ro")->Write(u"personal", u"generation", 12);
    // Far's offset would put it at 50 - 1800 = -1750, above the limit of -1387, so the comparison
    // also covers a card that is held inside the area. Lost gets no card, which leaves four.
    const struct {
        const char16* name;
        int generation;
        const char16* offset;
    } members[] = {{u"Pa", 11, u"-55,-200"}, {u"Ma", 11, u"55,-200"}, {u"Lost", 11, u"-9999,-200"},
                   {u"Far", 3, u"0,-1800"}};
    for (const auto& m : members) {
        ConfigFile* cfg = Member(m.name);
        cfg->Write(u"personal", u"generation", m.generation);
        cfg->Write(u"personal", u"rootOffset", m.offset);
    }
    player->Write(u"familytree", u"generation11", 1);

    tree = new FamilyTree(&host);
    ASSERT_TRUE(tree->IsBuilt());
    std::vector<std::pair<wstring16, Pt>> atOnce;
    for (FamilyTreeNode* card : tree->GetNodes())
        atOnce.emplace_back(card->GetMemberName(), Pt(card->GetX(), card->GetY()));
    ASSERT_EQ(atOnce.size(), 4u);
    DropTree();

    // The second argument puts off the building: the constructor returns early and BuildStep has
    // to be called until it returns false.
    tree = new FamilyTree(&host, true);
    EXPECT_FALSE(tree->IsBuilt());
    EXPECT_TRUE(tree->GetNodes().empty()) << "only the settings are read at first";
    int steps = 0;
    size_t cards = 0;
    bool more = true;
    // The bound of 50 makes a build that never ends fail the checks below instead of hanging the
    // run.
    while (more && steps < 50) {
        more = tree->BuildStep();
        ++steps;
        EXPECT_LE(tree->GetNodes().size(), cards + 1) << "step " << steps;
        cards = tree->GetNodes().size();
    }
    EXPECT_TRUE(tree->IsBuilt());
    EXPECT_FALSE(tree->BuildStep()) << "a whole tree has nothing more to make";
    // The pictures step, the leaves, the backing, four cards, the end of
    // the list, the buttons and slider, the lines.
    EXPECT_EQ(steps, 10);
    std::vector<std::pair<wstring16, Pt>> inSteps;
    for (FamilyTreeNode* card : tree->GetNodes())
        inSteps.emplace_back(card->GetMemberName(), Pt(card->GetX(), card->GetY()));
    // The vectors are compared in order, so the steps must also make the cards in the same
    // sequence as the build at once.
    EXPECT_EQ(inSteps, atOnce);
    ASSERT_NE(tree->GetBacking(), nullptr);
    EXPECT_EQ(tree->GetBacking()->GetImage()->GetCanvas()->GetPixel(30, 40), Color(250, 200, 40));
    EXPECT_NE(tree->GetSlider(), nullptr);
}

// Built in steps, the tree has the loader thread make the root card's
// pictures with its first ones, and those of every card the list places
// before the first of them is made, so no step decodes a card's pictures;
// a member who gets no card has none made.
TEST_F(BuildTest, ATreeBuiltInStepsHasTheLoaderMakeEachCardsPicturesBeforeTheCard)
{
    ConfigFile* settings = TreeSettings(u"Ro");
    settings->Write(u"tree", u"numNodes", 4);
    const char16* listed[] = {u"Ro", u"Pa", u"Lost", u"Gr"};
    for (int n = 1; n <= 4; ++n)
        settings->Write(u"nodes", TextFormat::Format(u"%d", n), listed[n - 1]);
    settings->Write(u"startingNodes", u"Ro", 1);
    const struct {
        const char16* name;
        int generation;
        const char16* offset;
    } members[] = {{u"Ro", 12, u"0,0"}, {u"Pa", 11, u"-55,-200"}, {u"Lost", 11, u"-9999,-200"}, {u"Gr", 10, u"-55,-400"}};
    std::map<wstring16, std::vector<wstring16>> pictures;
    for (const auto& m : members) {
        ConfigFile* cfg = Member(m.name);
        cfg->Write(u"personal", u"generation", m.generation);
        cfg->Write(u"personal", u"rootOffset", m.offset);
        cfg->Write(u"personal", u"img", u"img_" + wstring16(m.name));
        pictures[m.name] = {u"img_" + wstring16(m.name), TextFormat::Format(u"img_nodeband%d", m.generation)};
        for (const wstring16& picture : pictures[m.name])
            treetest::PictureFile(dir.Path(), picture);
    }
    player->Write(u"familytree", u"generation11", 1);

    // Created before the tree, so that the loader is already there when the first steps ask for
    // pictures.
    Resources loader;
    tree = new FamilyTree(&host, true);
    bool more = true;
    for (int step = 0; more && step < 2000; ++step) {
        // The state is noted before the step. Asked afterwards, a picture decoded within the step
        // would look the same as one the loader had ready.
        std::map<wstring16, bool> madeBefore;
        for (const auto& entry : pictures)
            for (const wstring16& picture : entry.second)
                madeBefore[picture] = Resources::IsCreated(RESOURCE_IMAGES, picture);
        const size_t cards = tree->GetNodes().size();
        more = tree->BuildStep();
        // New cards are taken to be added at the end of the list, so the ones from the old size
        // onward are those of this step.
        for (size_t c = cards; c < tree->GetNodes().size(); ++c) {
            const wstring16 name = tree->GetNodes()[c]->GetMemberName();
            for (const wstring16& picture : pictures[name])
                EXPECT_TRUE(madeBefore[picture]) << Debug::WS2S(picture) << " made in the step of its card";
        }
        // The loader has its while, as it would between frames.
        SDL_Delay(2);
    }
    // The loader is stopped before the last checks, so no picture can still be made while they
    // ask. Band 11 is left out of them because Pa shares it with Lost; band 10 belongs to Gr
    // alone.
    loader.Stop();
    EXPECT_TRUE(tree->IsBuilt());
    EXPECT_NE(tree->GetNode(u"Ro"), nullptr);
    EXPECT_NE(tree->GetNode(u"Pa"), nullptr);
    EXPECT_EQ(tree->GetNode(u"Lost"), nullptr);
    EXPECT_EQ(tree->GetNode(u"Gr"), nullptr) << "generation 10 is not open";
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_Lost"));
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_Gr"));
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_nodeband10"));
}
