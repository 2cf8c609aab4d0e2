#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FamilyTreeFixture.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeNodeLine.h"
#include "inventory/InventoryItem.h"
#include "core/StringUtils.h"
#include "core/TextFormat.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Canvas.h"
#include "stage/Font.h"
#include "stage/Image.h"

namespace {

class CardTest : public treetest::TreeScreenTest {
protected:
    void SetUp() override
    {
        TreeScreenTest::SetUp();
        Picture(u"img_nodebacking", 360, 500);
        Picture(u"img_portrait", 260, 260, Color(200, 40, 40));
        Picture(u"img_puzzleback", 260, 260, Color(120, 120, 120));
        Picture(u"img_nodeband11", 336, 28, Color(180, 130, 60));
        Picture(u"img_charcardsilverframe", 344, 484, Color(200, 200, 210));
        Picture(u"img_charcardgoldframe", 344, 484, Color(230, 180, 70));
        Picture(u"img_node_btn_close", 440, 44, Color(90, 58, 34), 4);
        ConfigFile* strings = treetest::MemoryCfg(u"CFG_STRINGS", true, u"strings.cfg");
        strings->Write(u"text", u"LifeSpanHyphen", u"-");
        strings->Write(u"text", u"LifeSpanCharPad", u"_");
        strings->Write(u"text", u"MaidenNameOpenParenthesis", u"(");
        strings->Write(u"text", u"MaidenNameCloseParenthesis", u")");
        strings->Write(u"text", u"GenerationBand11", u"Generation XI");
        settings = TreeSettings(u"Root");
        settings->Write(u"node", u"bandTextFont", u"FONT_SMALL");
    }
    void TearDown() override
    {
        delete tree;
        tree = nullptr;
        TreeScreenTest::TearDown();
    }
    // A card of the member on the tree built from the settings as they are.
    FamilyTreeNode* Card(const wstring16& name)
    {
        if (!tree)
            tree = new FamilyTree(&host);
        return new FamilyTreeNode(tree, FamilyTree::kCardPriority, name, u"img_nodebacking");
    }
    ConfigFile* Person(const wstring16& name, const wstring16& first, const wstring16& last)
    {
        ConfigFile* cfg = Member(name);
        cfg->Write(u"personal", u"firstName", first);
        cfg->Write(u"personal", u"lastName", last);
        cfg->Write(u"personal", u"img", u"img_portrait");
        cfg->Write(u"personal", u"generation", 11);
        return cfg;
    }
    static int Bottom(CastMember* m) { return m->GetY() + m->GetH(); }
    // The line's text measures as wide as in that font.
    static bool DrawnIn(CastMemberTextImage* line, const char16* font)
    {
        return line->GetTextW() == StringUtils::TextDim(line->GetText(), Resources::GetFont(font)->GetRawFont()).w;
    }

    ConfigFile* settings = nullptr;
    FamilyTree* tree = nullptr;
};

}  // namespace

TEST_F(CardTest, TheFrontIsLaidOutFromTheTopDown)
{
    settings->Write(u"node", u"builtInShadowWidthLeftSide", 10);
    settings->Write(u"node", u"builtInShadowWidthRightSide", 30);
    settings->Write(u"node", u"fullNameYAdustment", 3);
    settings->Write(u"node", u"fullNameSeperatorHeight", 6);
    settings->Write(u"node", u"frontTextBetweenYAdustment", 2);
    settings->Write(u"node", u"maidenNameSeperatorHeight", 7);
    settings->Write(u"node", u"lifeSpanSeperatorHeight", 8);
    settings->Write(u"node", u"maidenNameShowWhenUnselected", 1);
    ConfigFile* idra = Person(u"Idra", u"Idra", u"Verrow");
    idra->Write(u"personal", u"maidenName", u"Fenwold");
    idra->Write(u"personal", u"fullNameYAdustment", 4);
    idra->Write(u"personal", u"imgYAdustment", -3);
    idra->Write(u"personal", u"showLifeSpan", 1);
    idra->Write(u"personal", u"birthDate", u"1751");
    idra->Write(u"personal", u"deathDate", u"1812");
    FamilyTreeNode* card = Card(u"Idra");

    // Without a configured place the portrait is centred.
    CastMemberImage* portrait = card->GetPortrait();
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->GetX(), 50);
    EXPECT_EQ(portrait->GetY(), 250 - 130 - 3);
    // Each line under the one before, centred in the width between the
    // face's side shadows.
    CastMemberTextImage* first = card->GetFirstNameText();
    CastMemberTextImage* last = card->GetLastNameText();
    CastMemberTextImage* maiden = card->GetMaidenNameText();
    CastMemberTextImage* life = card->GetLifeSpanText();
    ASSERT_TRUE(first && last && maiden && life);
    EXPECT_EQ(first->GetY(), Bottom(portrait) + 3 + 6 + 4);
    EXPECT_EQ(last->GetY(), Bottom(first) + 6 + 2);
    EXPECT_EQ(maiden->GetY(), Bottom(last) + 7 + 2);
    EXPECT_EQ(life->GetY(), Bottom(maiden) + 8 + 2);
    for (CastMemberTextImage* line : {first, last, maiden, life}) {
        EXPECT_EQ(line->GetX(), 170 - line->GetW() / 2) << Debug::WS2S(line->GetText());
        EXPECT_TRUE(line->IsVisible()) << Debug::WS2S(line->GetText());
        EXPECT_EQ(line->GetPriority(), FamilyTreeNode::kTextPriority);
    }
    EXPECT_EQ(maiden->GetText(), u"(Fenwold)");
    EXPECT_EQ(life->GetText(), u"1751-1812");
    EXPECT_TRUE(DrawnIn(first, u"FONT_NAME"));
    EXPECT_TRUE(DrawnIn(maiden, u"FONT_MAIDEN"));
    EXPECT_TRUE(DrawnIn(life, u"FONT_DATE"));
    // The band, the hidden close tab and the hidden frames.
    ASSERT_NE(card->GetBand(), nullptr);
    EXPECT_EQ(card->GetBand()->GetX(), 12);
    EXPECT_EQ(card->GetBand()->GetY(), 323);
    ASSERT_NE(card->GetCloseButton(), nullptr);
    EXPECT_EQ(card->GetCloseButton()->GetX(), 360 - 130);
    EXPECT_EQ(card->GetCloseButton()->GetY(), 500 - 62);
    EXPECT_FALSE(card->GetCloseButton()->IsVisible());
    EXPECT_FALSE(card->GetCloseButton()->AllowInput());
    EXPECT_FALSE(card->GetSilverFrame()->IsVisible());
    EXPECT_FALSE(card->GetGoldFrame()->IsVisible());
}

TEST_F(CardTest, AConfiguredPortraitPlaceAddsBothAdjustments)
{
    settings->Write(u"node", u"imgPos", u"10,20");
    settings->Write(u"node", u"imgYAdjustment", 5);
    Person(u"Ada", u"Ada", u"Lee")->Write(u"personal", u"imgYAdustment", -3);
    FamilyTreeNode* card = Card(u"Ada");
    EXPECT_EQ(card->GetPortrait()->GetX(), 10);
    EXPECT_EQ(card->GetPortrait()->GetY(), 22);
}

TEST_F(CardTest, WithoutAFirstNameTheCardHasNoNameLines)
{
    ConfigFile* roe = Person(u"Roe", u"", u"Lee");
    roe->Write(u"personal", u"maidenName", u"Roe");
    settings->Write(u"node", u"maidenNameShowWhenUnselected", 1);
    FamilyTreeNode* card = Card(u"Roe");
    EXPECT_EQ(card->GetFirstNameText(), nullptr);
    EXPECT_EQ(card->GetLastNameText(), nullptr);
    ASSERT_NE(card->GetMaidenNameText(), nullptr);
    EXPECT_EQ(card->GetMaidenNameText()->GetText(), u"Roe");
    EXPECT_EQ(card->GetMaidenNameText()->GetY(), Bottom(card->GetPortrait()) + 5);
}

TEST_F(CardTest, AMaidenNameLikeTheLastNameOrNotShownWhenUnselected)
{
    Person(u"Ada", u"Ada", u"Lee")->Write(u"personal", u"maidenName", u"Lee");
    EXPECT_EQ(Card(u"Ada")->GetMaidenNameText(), nullptr);
    // Made but hidden, and the life span follows the last name.
    ConfigFile* bo = Person(u"Bo", u"Bo", u"Lee");
    bo->Write(u"personal", u"maidenName", u"Roe");
    bo->Write(u"personal", u"showLifeSpan", 1);
    bo->Write(u"personal", u"birthDate", u"1700");
    FamilyTreeNode* card = Card(u"Bo");
    ASSERT_NE(card->GetMaidenNameText(), nullptr);
    EXPECT_FALSE(card->GetMaidenNameText()->IsVisible());
    EXPECT_EQ(card->GetLifeSpanText()->GetY(), Bottom(card->GetLastNameText()) + 5);
}

TEST_F(CardTest, AFaceImageCardCentresItsNamesOnTheCard)
{
    ConfigFile* ada = Person(u"Ada", u"Ada", u"Lee");
    ada->Write(u"personal", u"imgIsNodeBack", 1);
    FamilyTreeNode* card = Card(u"Ada");
    EXPECT_EQ(card->GetPortrait(), nullptr);
    CastMemberTextImage* first = card->GetFirstNameText();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetY(), 250 - first->GetH() / 2);
}

TEST_F(CardTest, OnlyATooWideLastNameTakesBothLinesToTheNarrowFont)
{
    // Room for about six letters of the name font between the shadows.
    settings->Write(u"node", u"builtInShadowWidthLeftSide", 130);
    settings->Write(u"node", u"builtInShadowWidthRightSide", 130);
    struct Row {
        const char16 *first, *last;
        bool narrowed;
    } rows[] = {
        {u"Ada", u"Lee", false},
        {u"Bartholomew", u"Lee", false},
        {u"Ada", u"Ashgrovewood", true},
    };
    for (const Row& r : rows) {
        const wstring16 member = wstring16(r.first) + r.last;
        Person(member, r.first, r.last);
        FamilyTreeNode* card = Card(member);
        const char16* expected = r.narrowed ? u"FONT_SMALL" : u"FONT_NAME";
        EXPECT_TRUE(DrawnIn(card->GetFirstNameText(), expected)) << Debug::WS2S(member);
        EXPECT_TRUE(DrawnIn(card->GetLastNameText(), expected)) << Debug::WS2S(member);
        EXPECT_EQ(card->GetLastNameText()->GetX(), 180 - card->GetLastNameText()->GetW() / 2) << Debug::WS2S(member);
    }
}

// Neighbouring cards showed their dates at different heights: a card with
// a maiden line pushed its date down, a card with a long last name (the
// narrower font) pulled its lines up. Every line now keeps its baseline on
// every card: a card without a maiden line keeps that line's place, and the
// narrower font's lines stand on the usual font's baselines.
TEST_F(CardTest, EveryCardShowsTheSameLineOnTheSameBaseline)
{
    settings->Write(u"node", u"builtInShadowWidthLeftSide", 130);
    settings->Write(u"node", u"builtInShadowWidthRightSide", 130);
    settings->Write(u"node", u"maidenNameShowWhenUnselected", 1);
    struct Row {
        const char16 *first, *last, *maiden;
    } rows[] = {
        {u"Ada", u"Lee", u""},
        {u"Ida", u"Lee", u"Fenwold"},
        {u"Ada", u"Ashgrovewood", u""},
        {u"Ida", u"Ashgrovewood", u"Fenwold"},
    };
    Font* name = Resources::GetFont(u"FONT_NAME");
    ASSERT_NE(name, nullptr);
    int firstBaseline = -1, lastBaseline = -1, lifeTop = -1;
    for (const Row& r : rows) {
        const wstring16 member = wstring16(r.first) + r.last + r.maiden;
        SCOPED_TRACE(Debug::WS2S(member));
        ConfigFile* cfg = Person(member, r.first, r.last);
        cfg->Write(u"personal", u"maidenName", r.maiden);
        cfg->Write(u"personal", u"showLifeSpan", 1);
        cfg->Write(u"personal", u"birthDate", u"1751");
        FamilyTreeNode* card = Card(member);
        FamilyTreeNodeLine* first = card->GetFirstNameText();
        FamilyTreeNodeLine* last = card->GetLastNameText();
        FamilyTreeNodeLine* life = card->GetLifeSpanText();
        ASSERT_TRUE(first && last && life);
        const int f = first->GetY() + first->GetFont()->Ascent();
        const int l = last->GetY() + last->GetFont()->Ascent();
        if (firstBaseline < 0) {
            firstBaseline = f;
            lastBaseline = l;
            lifeTop = life->GetY();
        }
        EXPECT_EQ(f, firstBaseline);
        EXPECT_EQ(l, lastBaseline);
        EXPECT_EQ(life->GetY(), lifeTop);
    }
}

// The card is drawn at a quarter of its size on the tree; its lines were
// drawn into its picture and scaled with it, small and blurred. Each line
// is now left out of the picture and drawn over it in its face at the size
// the card is shown, its baseline and its middle where the scaled line
// would stand.
TEST_F(CardTest, TheLinesAreDrawnAtTheSizeTheCardIsShown)
{
    ConfigFile* cfg = Person(u"Idra", u"Idra", u"Verrow");
    cfg->Write(u"personal", u"showLifeSpan", 1);
    cfg->Write(u"personal", u"birthDate", u"1751");
    FamilyTreeNode* card = Card(u"Idra");
    FamilyTreeNodeLine* first = card->GetFirstNameText();
    ASSERT_NE(first, nullptr);
    Canvas target(800, 600, nullptr);
    // The line itself paints nothing into the card's own screen.
    first->Paint(&target, nullptr);
    EXPECT_EQ(first->GetShown(), nullptr);

    card->Move(100, 40, true);
    for (float scale : {0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(scale);
        card->SetScale(scale, scale);
        card->Paint(&target, nullptr);
        for (FamilyTreeNodeLine* line :
             {card->GetBandText(), card->GetFirstNameText(), card->GetLastNameText(), card->GetLifeSpanText()}) {
            ASSERT_NE(line, nullptr);
            ASSERT_NE(line->GetShown(), nullptr);
            Font* shown = line->GetShown()->GetFont();
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->GetSize(), FamilyTreeNodeLine::ShownSize(line->GetFont()->GetSize(), scale));
            EXPECT_EQ(shown->GetFile(), line->GetFont()->GetFile());
            const int baseline = card->GetScaledY() + int(std::lround(float(line->GetY() + line->GetFont()->Ascent()) * scale));
            EXPECT_EQ(line->GetShown()->GetY() + shown->Ascent(), baseline);
            const int middle = card->GetScaledX() + int(std::lround((float(line->GetX()) + float(line->GetW()) / 2) * scale));
            EXPECT_NEAR(line->GetShown()->GetX() + line->GetShown()->GetW() / 2, middle, 1);
        }
    }
}

// "Generation XI" was drawn into the band's picture and scaled with the
// card, blurred at the tree's quarter size. The words are a line of the
// card now: centred on the band, in the colour of their generation, on
// the same baseline whatever the generation's words; a font that is not
// registered leaves the band without words and says so.
TEST_F(CardTest, TheBandsWordsStandOnTheSameBaselineOnEveryCard)
{
    ConfigFile* strings = Resources::GetCfg(u"CFG_STRINGS");
    settings->Write(u"node", u"bandTextColor", u"240,230,200");
    settings->Write(u"node", u"bandTextColor8", u"40,30,20");
    settings->Write(u"node", u"bandTextYAdjustment", 1);
    Font* font = Resources::GetFont(u"FONT_SMALL");
    ASSERT_NE(font, nullptr);
    struct Row {
        int generation;
        const char16* words;
        Color color;
    } rows[] = {
        {1, u"Generation I", Color(240, 230, 200, 255)},
        {8, u"Generation VIII", Color(40, 30, 20, 255)},
        {12, u"Generation XII", Color(240, 230, 200, 255)},
    };
    int baseline = -1;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.generation);
        Picture(TextFormat::Format(u"img_nodeband%d", r.generation), 336, 28);
        strings->Write(u"text", TextFormat::Format(u"GenerationBand%d", r.generation), r.words);
        const wstring16 member = TextFormat::Format(u"Gen%d", r.generation);
        Person(member, u"Ada", u"Lee")->Write(u"personal", u"generation", r.generation);
        FamilyTreeNode* card = Card(member);
        FamilyTreeNodeLine* words = card->GetBandText();
        CastMemberImage* band = card->GetBand();
        ASSERT_TRUE(words && band);
        EXPECT_EQ(words->GetText(), r.words);
        EXPECT_EQ(words->GetColor(), r.color);
        EXPECT_NEAR(words->GetX() + words->GetW() / 2, band->GetX() + band->GetW() / 2, 1);
        EXPECT_EQ(words->GetY(), band->GetY() + (band->GetH() - font->GetH()) / 2 + 1);
        const int b = words->GetY() + words->GetFont()->Ascent();
        if (baseline < 0)
            baseline = b;
        EXPECT_EQ(b, baseline);
    }
    // No font, no words.
    settings->Write(u"node", u"bandTextFont", u"FONT_NOWHERE");
    Person(u"Bo", u"Bo", u"Lee");
    treetest::LogCapture log;
    EXPECT_EQ(Card(u"Bo")->GetBandText(), nullptr);
    EXPECT_NE(log.Text().find("FONT_NOWHERE"), std::string::npos);
}

TEST_F(CardTest, TheLifeSpanKeepsItsHyphenInTheMiddle)
{
    struct Row {
        const char16 *birth, *death, *text;
    } rows[] = {
        {u"1776", u"", u"1776-____"},
        {u"1234", u"123456", u"__1234-123456"},
        {u"123456", u"1234", u"123456-1234__"},
        {u"1479", u"1547", u"1479-1547"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(FamilyTreeNode::BuildLifeSpan(r.birth, r.death, u"-", u"_"), r.text) << Debug::WS2S(r.text);
    // Without the switch there is no line.
    Person(u"Ada", u"Ada", u"Lee")->Write(u"personal", u"birthDate", u"1700");
    EXPECT_EQ(Card(u"Ada")->GetLifeSpanText(), nullptr);
}

TEST_F(CardTest, TheCentringArithmetic)
{
    struct Row {
        int w, left, right, line, x;
    } rows[] = {
        {360, 0, 0, 100, 130}, {360, 10, 30, 100, 120}, {360, 0, 0, 101, 130}, {361, 0, 0, 0, 180},
    };
    for (const Row& r : rows)
        EXPECT_EQ(FamilyTreeNode::CentredX(r.w, r.left, r.right, r.line), r.x);
}

TEST_F(CardTest, AMemberWithoutConfigurationGetsOnlyItsFrames)
{
    FamilyTreeNode* card = Card(u"Nobody");
    EXPECT_EQ(card->GetPortrait(), nullptr);
    EXPECT_EQ(card->GetFirstNameText(), nullptr);
    EXPECT_EQ(card->GetBand(), nullptr);
    EXPECT_EQ(card->GetCloseButton(), nullptr);
    ASSERT_NE(card->GetSilverFrame(), nullptr);
    ASSERT_NE(card->GetGoldFrame(), nullptr);
    EXPECT_EQ(card->GetSilverFrame()->GetX(), 8);
    EXPECT_EQ(card->GetGoldFrame()->GetPriority(), FamilyTreeNode::kGoldFramePriority);
    // Every card draws the same two frame sheets, not copies of them.
    for (CastMemberImage* frame : {card->GetSilverFrame(), card->GetGoldFrame()}) {
        ASSERT_NE(frame->GetImage(), nullptr);
        EXPECT_TRUE(frame->GetImage()->SharesSheetPixels());
        EXPECT_EQ(frame->GetImage()->GetCanvas(), frame->GetImage()->GetImageResource());
    }
    EXPECT_EQ(card->GetGeneration(), -1);
    EXPECT_TRUE(card->IsPuzzleComplete());
    EXPECT_EQ(card->GetClassMemberType(), 114);
    EXPECT_EQ(card->GetW(), 360);
    EXPECT_TRUE(card->IsVisible());
    EXPECT_TRUE(card->AllowInput());
    EXPECT_FALSE(card->AllowClicks());
    EXPECT_FALSE(card->AllowDragging());
}

TEST_F(CardTest, AnIncompletePuzzleShowsItsBackgroundInThePortraitsPlace)
{
    ConfigFile* ada = Person(u"Ada", u"Ada", u"Lee");
    ada->Write(u"puzzle", u"back", u"img_puzzleback");
    ada->Write(u"puzzle", u"img1", u"pz_a");
    ada->Write(u"puzzle", u"img2", u"pz_b");
    struct Row {
        const char16* a;   // null: not in the player file
        const char16* b;
        bool complete;
    } rows[] = {
        {u"1", u"1", true}, {u"1", u"0", false}, {u"1", u"2", false}, {u"1", nullptr, false}, {nullptr, nullptr, false},
    };
    for (const Row& r : rows) {
        player->DeleteSection(u"familytree_Ada");
        if (r.a)
            player->Write(u"familytree_Ada", u"pz_a", r.a);
        if (r.b)
            player->Write(u"familytree_Ada", u"pz_b", r.b);
        FamilyTreeNode* card = Card(u"Ada");
        EXPECT_EQ(card->IsPuzzleComplete(), r.complete);
        EXPECT_EQ(card->GetPortrait()->GetImage()->GetImageResource(),
                  Resources::GetImageResource(r.complete ? u"img_portrait" : u"img_puzzleback"));
    }
    host.player = nullptr;
    EXPECT_FALSE(Card(u"Ada")->IsPuzzleComplete());
}

TEST_F(CardTest, TheFrameShowsHowFarTheMembersBoardsAreDone)
{
    enum Won { kNone, kNormal, kBoth };
    struct Row {
        const char16* member;
        int mode;
        bool gameComplete;
        Won won;
        bool tablet;      // the member's back holds a tablet
        bool tabletDone;  // its six pieces are placed
        FamilyTreeNode::Frame frame;
    } rows[] = {
        {u"SorelleVerrow", 1, false, kNone, false, false, FamilyTreeNode::Frame::kNone},
        {u"SorelleVerrow", 1, false, kNormal, false, false, FamilyTreeNode::Frame::kSilver},
        {u"SorelleVerrow", 2, false, kNone, false, false, FamilyTreeNode::Frame::kGold},
        {u"SorelleVerrow", 0, true, kBoth, false, false, FamilyTreeNode::Frame::kNone},
        {u"Ada", 1, false, kNone, false, false, FamilyTreeNode::Frame::kNone},
        {u"Ada", 1, false, kNormal, false, false, FamilyTreeNode::Frame::kSilver},
        {u"Ada", 2, false, kBoth, false, false, FamilyTreeNode::Frame::kSilver},
        {u"Ada", 2, true, kNone, false, false, FamilyTreeNode::Frame::kSilver},
        {u"Ada", 2, true, kBoth, false, false, FamilyTreeNode::Frame::kGold},
        {u"Ada", 1, false, kNormal, true, false, FamilyTreeNode::Frame::kNone},
        {u"Ada", 1, false, kNormal, true, true, FamilyTreeNode::Frame::kSilver},
        {u"EmperorIxtovalII", 1, false, kNormal, true, false, FamilyTreeNode::Frame::kSilver},
    };
    for (const Row& r : rows) {
        ConfigFile* cfg = Person(r.member, u"A", u"B");
        cfg->Write(u"orbelboards", u"boardName1", u"b1");
        cfg->Write(u"orbelboards", u"boardName2", u"b2");
        if (r.tablet)
            cfg->Write(u"backpuzzle", u"back", u"img_tabletoutline");
        const wstring16 section = u"familytree_" + wstring16(r.member);
        player->DeleteSection(section);
        for (const char16* board : {u"b1", u"b2"}) {
            if (r.won != kNone)
                player->Write(section, board, 100);
            if (r.won == kBoth)
                player->Write(section, wstring16(board) + u"Expert", 100);
        }
        for (int k = 1; k <= 6 && r.tabletDone; ++k)
            player->Write(section, AsciiTo16("img_tablet" + std::to_string(k)), 1);
        host.mode = r.mode;
        host.complete = r.gameComplete;
        FamilyTreeNode* card = Card(r.member);
        const std::string what = Debug::WS2S(r.member) + " mode " + std::to_string(r.mode) + " won " +
                                 std::to_string(r.won) + " tablet " + std::to_string(r.tablet);
        EXPECT_EQ(card->EarnedFrame(), r.frame) << what;
        // Built at once: exactly the frames earned are visible.
        EXPECT_EQ(card->GetSilverFrame()->IsVisible(), r.frame == FamilyTreeNode::Frame::kSilver) << what;
        EXPECT_EQ(card->GetGoldFrame()->IsVisible(), r.frame == FamilyTreeNode::Frame::kGold) << what;
        delete tree;
        tree = nullptr;
        MainCast().EndAnimationCycle();
        MainCast().DestroyCastMembers();
        Resources::DestroyCfgs();
        TreeSettings(u"Root");
    }
}

TEST_F(CardTest, AnAnimatedFrameWaitsTwiceItsDelayAndNeverWritesTheFile)
{
    const std::string path = dir.Path() + "/nodeframes.cfg";
    const std::string shipped = "[Defines]\r\nWAIT_BEFORE_START_ANIMATION=1\r\n\r\n[State0]\r\nShow=1\r\n";
    testsupport::WriteFile(path, shipped);
    auto* frames = new ConfigFile(AsciiTo16(path), true);
    Resources::RegisterCfg(frames, u"CFG_NODEFRAMES");
    ConfigFile* cfg = Person(u"Ada", u"Ada", u"Lee");
    cfg->Write(u"orbelboards", u"boardName1", u"b1");
    FamilyTreeNode* card = Card(u"Ada");
    player->Write(u"familytree_Ada", u"b1", 100);
    card->UpdateFrame(1000);
    EXPECT_EQ(static_cast<double>(frames->Value(u"Defines", u"WAIT_BEFORE_START_ANIMATION", 0)), 2000.0);
    EXPECT_EQ(card->GetSilverFrame()->AnimConfig(), frames);
    // A frame already shown is left as it is.
    card->GetSilverFrame()->Show();
    card->UpdateFrame(1000);
    EXPECT_TRUE(card->GetSilverFrame()->IsVisible());
    delete tree;
    tree = nullptr;
    MainCast().EndAnimationCycle();
    MainCast().DestroyCastMembers();
    Resources::DestroyCfgs();
    EXPECT_EQ(testsupport::ReadFile(path), shipped);
}

TEST_F(CardTest, ACardOnTheTreeOnlyMovesWhenTheTreeCanScroll)
{
    settings->Write(u"node", u"selectedScreenBorderWidth", 10);
    settings->Write(u"node", u"selectedScreenBorderHeight", 20);
    Person(u"Ada", u"Ada", u"Lee");
    FamilyTreeNode* card = Card(u"Ada");
    card->Move(100, 40, true);
    EXPECT_EQ(card->GetX(), 100);
    EXPECT_EQ(card->GetY(), 40);
    // Dragged on the tree: the first form of the tree never scrolls.
    card->SetScale(0.25f, 0.0f);
    MainCast().Dragging(card);
    card->Move(300, 90, true);
    EXPECT_EQ(card->GetX(), 100);
    EXPECT_EQ(card->GetY(), 40);
    // Dragged when zoomed: it stays inside the screen's margins.
    card->SetScale(1.0f, 0.0f);
    card->Move(-50, 900, true);
    EXPECT_EQ(card->GetX(), 10);
    EXPECT_EQ(card->GetY(), 600 - 20 - 500);
    card->Move(700, -5, true);
    EXPECT_EQ(card->GetX(), 800 - 10 - 360);
    EXPECT_EQ(card->GetY(), 20);
    MainCast().Dragging(nullptr);
    // The priority a drag changed goes back to the card's resting one.
    card->SetPriority(5, false);
    card->EndDragging(card, true);
    EXPECT_EQ(card->GetPriority(), FamilyTree::kCardPriority);
}

TEST_F(CardTest, ScoresComeFromThePlayerFileAndThePlayersList)
{
    settings->Write(u"startingNodes", u"Ada", 1);
    settings->Write(u"startingNodes", u"Bo", 0);
    ConfigFile* cfg = Person(u"Ada", u"Ada", u"Lee");
    cfg->Write(u"orbelboards", u"boardName1", u"b1");
    Person(u"Bo", u"Bo", u"Lee");
    testsupport::WriteFile(dir.Path() + "/players.cfg", "");
    ConfigFilePlayers players(AsciiTo16(dir.Path() + "/players.cfg"));
    players.AllowFlushes(false);
    host.players = &players;
    players.Write(u"familytree_Ada", u"b1", 9000);
    // A holder's name is shown as typed, not read as a random number.
    players.Write(u"familytree_Ada", u"b1By", u"Ann[1,9]");
    players.Write(u"familytree_Ada", u"b1Expert", 12000);
    player->Write(u"familytree_Ada", u"b1", 700);
    player->Write(u"familytree_Ada", u"b1Expert", 800);
    player->Write(u"familytree", u"generation11", 1);
    FamilyTreeNode* ada = Card(u"Ada");
    EXPECT_TRUE(ada->IsStartingNode());
    EXPECT_FALSE(Card(u"Bo")->IsStartingNode());
    EXPECT_TRUE(ada->IsGenerationOpen());
    EXPECT_EQ(ada->GetBoardScore(1), 700);
    EXPECT_EQ(ada->GetBoardHighScore(1), 9000);
    EXPECT_EQ(ada->GetBoardHighScoreName(1), u"Ann[1,9]");
    host.mode = 2;
    EXPECT_EQ(ada->GetBoardScore(1), 800);
    EXPECT_EQ(ada->GetBoardHighScore(1), 12000);
    EXPECT_EQ(ada->GetBoardHighScoreName(1), u"");
    EXPECT_EQ(ada->GetBoardScore(2), 0);
    host.players = nullptr;
}

TEST_F(CardTest, TheGlowFadesOutOnceThePointerLeavesThoughTheIdleTreeAsksEveryFrame)
{
    Picture(u"img_nodeglow", 110, 145, Color(250, 230, 150));
    settings->Write(u"node", u"glowFadeInTime", 300);
    settings->Write(u"node", u"glowFadeOutTime", 300);
    Person(u"Ada", u"Ada", u"Lee");
    FamilyTreeNode* card = Card(u"Ada");
    card->SetScale(0.25f, 0.0f);
    card->Move(300, 200, true);
    card->Show();
    card->AllowInput(true);
    const int x = card->GetScaledX() + 10;
    const int y = card->GetScaledY() + 10;
    unsigned t = 1000;
    Frame(t);
    card->CheckMouseOver(x, y);
    CastMemberImage* glow = card->GetGlow();
    ASSERT_NE(glow, nullptr);
    for (int i = 0; i < 30; ++i) {
        Frame(t += 16);
        card->CheckMouseOver(x, y);
    }
    EXPECT_EQ(glow->GetAlpha(), 255);
    // The pointer goes away; the idle tree checks the cards at every frame
    // and the glow is gone by its fade-out time, so the screen can rest.
    const unsigned left = t;
    while (t < left + 300 + 2 * 16) {
        Frame(t += 16);
        card->CheckMouseOver(10, 10);
    }
    EXPECT_FALSE(glow->IsVisible());
    EXPECT_FALSE(glow->Fading());
    EXPECT_NE(glow->TimeToNextChange(t), 0u);
    card->DeleteGlow();
}

// The pictures a card is said to make ahead of it are those the card then
// shows: the portrait or, while its puzzle is incomplete, the puzzle's
// background with the pieces placed on it and its mask; the band, and the
// strip and story button of its generation beside it.
TEST_F(CardTest, ThePicturesAskedAheadOfACardAreThoseItShows)
{
    Picture(u"pz_a", 40, 40);
    Picture(u"pz_b", 40, 40);
    Picture(u"img_mask", 260, 260);
    const struct Row {
        const char16* what;
        const char16* a;   // pz_a on the card: "1"; null: not in the player file
        const char16* b;
        bool cardPicture;  // the portrait is the card's own picture
        std::vector<wstring16> face;
    } rows[] = {
        {u"every piece placed", u"1", u"1", false, {u"img_portrait"}},
        {u"one piece placed", u"1", u"0", false, {u"img_puzzleback", u"pz_a", u"img_mask"}},
        {u"the other placed", nullptr, u"1", false, {u"img_puzzleback", u"pz_b", u"img_mask"}},
        {u"none placed", nullptr, nullptr, false, {u"img_puzzleback", u"img_mask"}},
        {u"a card picture", nullptr, nullptr, true, {u"img_portrait"}},
    };
    ConfigFile* ada = Person(u"Ada", u"Ada", u"Lee");
    for (const Row& r : rows) {
        SCOPED_TRACE(Debug::WS2S(r.what));
        ada->DeleteSection(u"puzzle");
        if (!r.cardPicture) {
            ada->Write(u"puzzle", u"back", u"img_puzzleback");
            ada->Write(u"puzzle", u"img1", u"pz_a");
            ada->Write(u"puzzle", u"img2", u"pz_b");
            ada->Write(u"puzzle", u"imgMask", u"img_mask");
        }
        ada->Write(u"personal", u"imgIsNodeBack", r.cardPicture ? 1 : 0);
        ada->Write(u"personal", u"generationImg", u"img_strip11");
        player->DeleteSection(u"familytree_Ada");
        if (r.a)
            player->Write(u"familytree_Ada", u"pz_a", r.a);
        if (r.b)
            player->Write(u"familytree_Ada", u"pz_b", r.b);
        std::vector<wstring16> expected = r.face;
        for (const char16* beside : {u"img_nodeband11", u"img_strip11", u"img_btn_show_scene"})
            expected.push_back(beside);
        EXPECT_EQ(FamilyTreeNode::FacePictureNames(FamilyMemberConfig::Of(u"Ada"), player), expected);

        if (r.cardPicture)
            continue;
        FamilyTreeNode* card = Card(u"Ada");
        EXPECT_EQ(card->GetPortrait()->GetImage()->GetImageResource(), Resources::GetImageResource(r.face[0]));
        std::vector<wstring16> pieces;
        for (InventoryItem* piece : card->GetPuzzlePieces())
            pieces.push_back(piece->GetItemName());
        const std::vector<wstring16> placed(r.face.begin() + 1, r.face.end() - (r.face.size() > 1 ? 1 : 0));
        EXPECT_EQ(pieces, placed);
    }
    EXPECT_TRUE(FamilyTreeNode::FacePictureNames(FamilyMemberConfig::Of(u"Nobody"), player).empty())
        << "a member without a file has no card to make";
}

// A card paints its lines over its scaled picture through hidden renderings
// in its own screen, moved to the card's place on the tree each time the
// card is painted. Those moves are no change of the card's scene: once
// painted, a still card paints nothing more, frame after frame (it made its
// scaled picture again and had itself repainted in every frame, forever).
TEST_F(CardTest, AStillCardPaintsNothingOnceItsLinesAreDrawn)
{
    Person(u"Ada", u"Ada", u"Lee");
    FamilyTreeNode* card = Card(u"Ada");
    // Near the tree's top left corner, where the lines' places on the
    // screen lie inside the card's own face as well.
    card->SetScaleOriginCentered(false);
    card->SetScale(0.25f, 0.25f);
    card->Move(40, 30, true);
    card->Show();
    AnimationManager* face = card->GetSecondaryAnim();
    ASSERT_NE(face, nullptr);
    // The framework's order: the nested screen's frame, then the host's.
    auto frame = [&](unsigned t) {
        stagetest::Ticks() = t;
        face->DoIt();
        manager->DoIt();
        face->Render();
        manager->Render();
    };
    unsigned t = 1000;
    for (int i = 0; i < 8; ++i)
        frame(t += 16);
    card->Repaint();
    frame(t += 16);
    ASSERT_FALSE(manager->presented.empty());
    ASSERT_NE(card->GetFirstNameText()->GetShown(), nullptr);
    for (int i = 0; i < 6; ++i) {
        frame(t += 16);
        EXPECT_TRUE(manager->presented.empty()) << i;
        EXPECT_TRUE(face->GetPaintCanvas()->GetDirtyRects().empty()) << i;
    }
}
