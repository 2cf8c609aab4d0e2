// The family tree as the shipped data builds it: the game folder's
// configurations, fonts and pictures, on a dummy screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "ShippedTreeFixture.h"
#include "familytree/FamilyMemberConfig.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeBacking.h"
#include "familytree/FamilyTreeNodeBack.h"
#include "familytree/FamilyTreeNodePortrait.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeNodeLine.h"
#include "familytree/FamilyTreeSlider.h"
#include "inventory/InventoryItem.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Font.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "core/ConfigFile.h"
#include "core/TextFormat.h"
#include "core/Rectangle.h"

namespace fs = std::filesystem;
using treetest::LogCapture;

namespace {

// The rows of a text line's picture (from its top) that hold its letters:
// pixels close to the line's ink colour, so the light shadow under the
// letters does not count.
std::pair<int, int> InkRows(CastMemberTextImage* line, const Color& ink)
{
    int first = -1, last = -1;
    Image* image = line->GetImage();
    SDL_Surface* surface = image && image->GetCanvas() ? image->GetCanvas()->GetSurface() : nullptr;
    if (!surface)
        return {first, last};
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            const Color c = Canvas::GetPixel(surface, x, y);
            if (c.GetA() > 128 && std::abs(c.GetR() - ink.GetR()) + std::abs(c.GetG() - ink.GetG()) + std::abs(c.GetB() - ink.GetB()) < 40) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    return {first, last};
}

// Generation g in the numerals the texts write it in.
wstring16 Roman(int g)
{
    static const char16* const numerals[] = {u"",   u"I",   u"II", u"III", u"IV", u"V", u"VI",
                                             u"VII", u"VIII", u"IX", u"X",   u"XI", u"XII"};
    return g >= 1 && g <= 12 ? numerals[g] : u"?";
}

class ShippedTreeTest : public treetest::ShippedTreeFixture {
protected:
    // The members of the tree settings that have a configuration.
    std::vector<wstring16> MembersWithConfigs() const
    {
        std::vector<wstring16> members;
        ConfigFile* settings = Resources::GetCfg(u"CFG_FAMILYTREE");
        for (const wstring16& key : settings->GetKeysInSection(u"nodes")) {
            const wstring16 name = settings->Value(u"nodes", key, u"");
            if (FamilyMemberConfig::Of(name).HasConfig())
                members.push_back(name);
        }
        return members;
    }
    // One frame of the card's own screen and of the main one.
    void CardFrame(FamilyTreeNode* card, unsigned t)
    {
        stagetest::Ticks() = t;
        card->GetSecondaryAnim()->DoIt();
        if (card->GetBack())
            card->GetBack()->GetSecondaryAnim()->DoIt();
        manager->DoIt();
        card->GetSecondaryAnim()->Render();
        if (card->GetBack())
            card->GetBack()->GetSecondaryAnim()->Render();
        manager->Render();
    }
};

}  // namespace

TEST_F(ShippedTreeTest, TheRootCardStandsOnTheTreeWithoutAnError)
{
    LogCapture log;
    tree = new FamilyTree(&host);
    EXPECT_EQ(log.Errors(), 0) << log.Text();
    FamilyTreeNode* root = tree->GetNode(tree->GetRootNodeName());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetMemberName(), u"SorelleVerrow");
    EXPECT_EQ(root->GetScaledWidth(), 90);
    EXPECT_EQ(root->GetScaledHeight(), 125);
    // Centred on the screen, to the pixel the halving leaves.
    EXPECT_NEAR(root->GetScaledX() + 45, 400, 1);
    EXPECT_NEAR(root->GetScaledY() + 62, 300, 1);
    ASSERT_NE(tree->GetBacking(), nullptr);
    EXPECT_EQ(tree->GetBacking()->GetH(), 2700);

    // The card is drawn over the backing.
    for (unsigned t = 10; t <= 100; t += 10)
        CardFrame(root, t);
    const Color withCard = stagetest::PixelAt(screen, 400, 300);
    root->Hide();
    for (unsigned t = 110; t <= 150; t += 10)
        CardFrame(root, t);
    EXPECT_NE(stagetest::PixelAt(screen, 400, 300), withCard);
}

TEST_F(ShippedTreeTest, EveryCardFrontFitsInsideItsFrame)
{
    tree = new FamilyTree(&host);
    const std::vector<wstring16> members = MembersWithConfigs();
    ASSERT_GE(members.size(), 4u);
    for (const wstring16& name : members) {
        FamilyTreeNode* card = new FamilyTreeNode(tree, FamilyTree::kCardPriority, name, tree->GetMemberCardImage(name));
        const std::string who = Debug::WS2S(name);
        ASSERT_NE(card->GetPortrait(), nullptr) << who;
        ASSERT_NE(card->GetBand(), nullptr) << who;
        EXPECT_GT(card->GetBand()->GetW(), 0) << who;
        EXPECT_GT(card->GetPortrait()->GetW(), 0) << who;
        ASSERT_NE(card->GetFirstNameText(), nullptr) << who;
        ASSERT_NE(card->GetLifeSpanText(), nullptr) << who;
        const int closeTop = card->GetCloseButton() ? card->GetCloseButton()->GetY() : card->GetH();
        // Between the frame's bands, under the portrait and above the close tab.
        for (CastMemberTextImage* line : {card->GetFirstNameText(), card->GetLastNameText(), card->GetMaidenNameText(),
                                          card->GetLifeSpanText()}) {
            if (!line || !line->IsVisible())
                continue;
            const std::string what = who + " " + Debug::WS2S(line->GetText());
            EXPECT_GT(line->GetTextW(), 0) << what;
            EXPECT_GE(line->GetX(), 24) << what;
            EXPECT_LE(line->GetX() + line->GetW(), card->GetW() - 24) << what;
            EXPECT_GE(line->GetY(), card->GetPortrait()->GetY() + card->GetPortrait()->GetH()) << what;
            EXPECT_LE(line->GetY() + line->GetH(), closeTop) << what;
        }
        // The maiden line's letters stand clear of the life span's under them.
        CastMemberTextImage* maiden = card->GetMaidenNameText();
        if (maiden && maiden->IsVisible()) {
            const FamilyTreeLayout& layout = tree->GetLayout();
            const auto above = InkRows(maiden, layout.maidenNameColor);
            const auto below = InkRows(card->GetLifeSpanText(), layout.lifeSpanColor);
            ASSERT_GE(above.second, 0) << who;
            ASSERT_GE(below.first, 0) << who;
            EXPECT_LT(maiden->GetY() + above.second, card->GetLifeSpanText()->GetY() + below.first) << who;
            // On the idle tree the card is drawn at its unselected scale:
            // both lines' letters stand at least 5.5 pixels high there, with
            // at least a pixel of paper between them.
            const float maidenInk = layout.Unselected(above.second - above.first + 1);
            const float lifeSpanInk = layout.Unselected(below.second - below.first + 1);
            const float gap = layout.Unselected(card->GetLifeSpanText()->GetY() + below.first -
                                                (maiden->GetY() + above.second) - 1);
            EXPECT_GE(maidenInk, 5.5f) << who;
            EXPECT_GE(lifeSpanInk, 5.5f) << who;
            EXPECT_GE(gap, 1.0f) << who;
        }
    }
}

// The rows of the screen that a card line's letters take where the card,
// painted at its size on the tree, draws them: the rows of the rendering at
// that size that hold dark ink, offset by where it stands.
std::pair<int, int> ShownInkRows(FamilyTreeNodeLine* line)
{
    CastMemberTextImage* shown = line ? line->GetShown() : nullptr;
    Image* image = shown ? shown->GetImage() : nullptr;
    SDL_Surface* surface = image && image->GetCanvas() ? image->GetCanvas()->GetSurface() : nullptr;
    if (!surface)
        return {-1, -1};
    int first = -1, last = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            const Color c = Canvas::GetPixel(surface, x, y);
            if (c.GetA() > 100 && (3 * c.GetR() + 6 * c.GetG() + c.GetB()) / 10 < 150) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    return {shown->GetY() + first, shown->GetY() + last};
}

// A married woman's maiden line, as the idle tree draws the cards: it was
// drawn two sizes smaller than the dates under it, about six pixels high,
// and its letters ran into the surname above. Now it is drawn at least as
// large as the dates, its letters start under the surname's, and its
// parentheses and tails end above the dates' letters.
TEST_F(ShippedTreeTest, TheMaidenLineReadsOnTheTreeClearOfTheSurnameAndTheDates)
{
    tree = new FamilyTree(&host);
    int cards = 0;
    for (const wstring16& name : MembersWithConfigs()) {
        FamilyTreeNode* card = new FamilyTreeNode(tree, FamilyTree::kCardPriority, name, tree->GetMemberCardImage(name));
        FamilyTreeNodeLine* maiden = card->GetMaidenNameText();
        if (!maiden || !maiden->IsVisible()) {
            MainCast().SafeDelete(card);
            continue;
        }
        const std::string who = Debug::WS2S(name);
        const float scale = tree->GetLayout().unselectedScale;
        card->SetScale(scale, scale);
        card->Move(0, 0, true);
        Canvas target(120, 160, nullptr);
        Rectangle whole(0, 0, 120, 160);
        card->Paint(&target, &whole);
        FamilyTreeNodeLine* surname = card->GetLastNameText();
        FamilyTreeNodeLine* dates = card->GetLifeSpanText();
        ASSERT_TRUE(surname && dates && maiden->GetShown() && dates->GetShown()) << who;
        EXPECT_GE(maiden->GetShown()->GetFont()->GetSize(), dates->GetShown()->GetFont()->GetSize()) << who;
        const auto above = ShownInkRows(surname), line = ShownInkRows(maiden), below = ShownInkRows(dates);
        ASSERT_GE(above.first, 0) << who;
        ASSERT_GE(line.first, 0) << who;
        ASSERT_GE(below.first, 0) << who;
        EXPECT_GE(line.second - line.first + 1, 7) << who;
        // Below every row of the surname's letters, a capital Q's tail
        // included.
        EXPECT_GE(line.first, above.second + 1) << who << ": surname to row " << above.second;
        EXPECT_LT(line.second, below.first) << who << ": dates from row " << below.first;
        MainCast().SafeDelete(card);
        MainCast().EndAnimationCycle();
        ++cards;
    }
    EXPECT_GE(cards, 8);
}

// The band's words are a line of the card, no longer part of its picture:
// on every card they stand inside the ribbon's face with room to spare, on
// one baseline, and stand out from the ribbon they are drawn on.
TEST_F(ShippedTreeTest, EveryCardsBandWordsStandInsideTheRibbonOnOneBaseline)
{
    tree = new FamilyTree(&host);
    int baseline = -1;
    for (const wstring16& name : MembersWithConfigs()) {
        FamilyTreeNode* card = new FamilyTreeNode(tree, FamilyTree::kCardPriority, name, tree->GetMemberCardImage(name));
        const std::string who = Debug::WS2S(name);
        CastMemberImage* band = card->GetBand();
        FamilyTreeNodeLine* words = card->GetBandText();
        ASSERT_TRUE(band && words) << who;
        EXPECT_EQ(words->GetText(), u"Generation " + Roman(card->GetGeneration())) << who;
        // The ribbon's face runs 26 pixels in from each end, 2 from its edges.
        EXPECT_GE(words->GetX() + (words->GetW() - words->GetTextW()) / 2, band->GetX() + 26) << who;
        EXPECT_LE(words->GetX() + (words->GetW() + words->GetTextW()) / 2, band->GetX() + band->GetW() - 26) << who;
        const auto ink = InkRows(words, words->GetColor());
        ASSERT_GE(ink.first, 0) << who;
        EXPECT_GE(words->GetY() + ink.first, band->GetY() + 2) << who;
        EXPECT_LE(words->GetY() + ink.second, band->GetY() + band->GetH() - 3) << who;
        const int b = words->GetY() + words->GetFont()->Ascent();
        if (baseline < 0)
            baseline = b;
        EXPECT_EQ(b, baseline) << who;
        // The words against the ribbon's face beside them.
        SDL_Surface* ribbon = band->GetImage()->GetCanvas()->GetSurface();
        const Color face = Canvas::GetPixel(ribbon, 40, band->GetH() / 2);
        auto light = [](const Color& c) { return 0.3 * c.GetR() + 0.59 * c.GetG() + 0.11 * c.GetB(); };
        EXPECT_GE(std::abs(light(face) - light(words->GetColor())), 70.0) << who;
    }
    EXPECT_GE(baseline, 0);
}

TEST_F(ShippedTreeTest, EveryCardBackHoldsItsTextsOnThePage)
{
    tree = new FamilyTree(&host);
    for (const wstring16& name : MembersWithConfigs()) {
        FamilyTreeNode* card = new FamilyTreeNode(tree, FamilyTree::kCardPriority, name, tree->GetMemberCardImage(name));
        card->CreateBack();
        FamilyTreeNodeBack* back = card->GetBack();
        const std::string who = Debug::WS2S(name);
        ASSERT_NE(back, nullptr) << who;
        ASSERT_NE(back->GetPortrait(), nullptr) << who;
        EXPECT_GT(back->GetPortrait()->GetW(), 0) << who << ": the back's portrait is a registered picture";
        ASSERT_NE(back->GetOverlay(), nullptr) << who;
        EXPECT_GT(back->GetOverlay()->GetW(), 0) << who;
        ASSERT_NE(back->GetCloseButton(), nullptr) << who;
        ASSERT_NE(back->GetText(FamilyTreeNodeBack::kFullName), nullptr) << who;
        const CastMember* frame = back->GetOverlay();
        const int closeTop = back->GetCloseButton()->GetY();
        // Inside the page's inner line, clear of the portrait's frame and
        // of the close tab.
        for (int t = 0; t < FamilyTreeNodeBack::kTextMemberCount; ++t) {
            CastMemberTextImage* text = back->GetText(FamilyTreeNodeBack::TextMember(t));
            if (!text)
                continue;
            const std::string what = who + " " + Debug::WS2S(text->GetText());
            const int left = text->GetX() + (text->GetLineXs().empty() ? 0 : text->GetLineXs().front());
            const int right = text->GetX() + std::min(text->GetW(), text->GetTextSize().w);
            EXPECT_GE(left, 12) << what;
            EXPECT_LE(right, back->GetW() - 12) << what;
            EXPECT_GE(text->GetY(), 12) << what;
            EXPECT_LE(text->GetY() + text->GetH(), closeTop) << what;
            if (text->GetY() < frame->GetY() + frame->GetH()) {
                EXPECT_LE(right, frame->GetX()) << what;
            }
        }
        card->DeleteBack();
        MainCast().SafeDelete(card);
        MainCast().EndAnimationCycle();
    }
}

TEST_F(ShippedTreeTest, TheLifeSpanDashReadsAsWrittenAlsoFromTheScrambledCopy)
{
    // The game reads its texts from scrambled copies it makes on the first
    // start; the copy keeps the file's encoding.
    const bool was = ConfigFile::IsEncryptionOn();
    ConfigFile::TurnEncryption(true);
    for (int start = 0; start < 2; ++start) {
        ConfigFile strings(u"cfg/text/strings.cfg");
        EXPECT_EQ(strings.Value(u"text", u"LifeSpanHyphen", u"").Text(), u" \u2013 ") << start;
    }
    ConfigFile::TurnEncryption(was);
}

TEST_F(ShippedTreeTest, TheOpenGenerationsStandInTheirRowsWithTheirLines)
{
    for (int g = 12; g >= 9; --g)
        player->Write(u"familytree", TextFormat::Format(u"generation%d", g), 1);
    const Color plain = Resources::GetImageResource(u"img_backingfull")->GetPixel(400, 2400 - 200 + 100);
    LogCapture log;
    tree = new FamilyTree(&host);
    EXPECT_EQ(log.Errors(), 0) << log.Text();
    FamilyTreeNode* root = tree->GetNode(u"SorelleVerrow");
    ASSERT_NE(root, nullptr);
    int listed = 0;
    for (FamilyTreeNode* card : tree->GetNodes()) {
        const std::string who = Debug::WS2S(card->GetMemberName());
        const int g = card->GetGeneration();
        EXPECT_GE(g, 9) << who;
        // A row of 110 px per card, 200 px per generation, as the backing's
        // branch shelves and lines are drawn.
        const Pt offset = card == root ? Pt(0, 0) : card->GetRootOffset();
        EXPECT_EQ(card->GetX(), root->GetX() + offset.x) << who;
        EXPECT_EQ(card->GetY(), root->GetY() - (12 - g) * 200) << who;
        EXPECT_EQ(offset.y, -(12 - g) * 200) << who;
        ++listed;
    }
    EXPECT_EQ(listed, 1 + 2 + 3 + 3);
    // The vine from generation 11 down to the root crosses the gap under
    // the couple: painted into the backing, not into the shared picture.
    Canvas* backing = tree->GetBacking()->GetImage()->GetCanvas();
    EXPECT_NE(backing->GetPixel(400, 2400 - 200 + 100), plain);
    EXPECT_EQ(Resources::GetImageResource(u"img_backingfull")->GetPixel(400, 2400 - 200 + 100), plain);
}

TEST_F(ShippedTreeTest, TheShippedClickAnimationZoomsACardToTheMiddleAndBack)
{
    player->Write(u"familytree", u"generation11", 1);
    tree = new FamilyTree(&host);
    host.state = FamilyTreeHost::kTreeIdle;
    tree->AllowInput(true);
    unsigned t = 10;
    // Frames until the screen reaches the state, at most for the time given.
    auto runUntil = [&](FamilyTreeNode* card, int state, unsigned ms) {
        for (const unsigned end = t + ms; host.state != state && t < end; t += 16)
            CardFrame(card, t);
        return host.state == state;
    };
    for (const char16* name : {u"TobrenVerrow", u"SorelleVerrow"}) {
        const std::string who = Debug::WS2S(name);
        FamilyTreeNode* card = tree->GetNode(name);
        ASSERT_NE(card, nullptr) << who;
        const Pt home(card->GetX(), card->GetY());
        tree->OnNodeClicked(card);
        tree->BeginNodeSelect();
        tree->AnimateNodeSelect();
        // Tobren's puzzle is incomplete: his front zooms; Sorelle's card
        // is complete, turns to its back and goes on to her boards.
        const bool complete = card->IsPuzzleComplete();
        const int zoomed = complete ? FamilyTreeHost::kBoardPreviews : FamilyTreeHost::kCardZoomed;
        ASSERT_TRUE(runUntil(card, zoomed, 1500)) << who << " " << host.state;
        CastMember* side = complete ? static_cast<CastMember*>(card->GetBack()) : card;
        ASSERT_NE(side, nullptr) << who;
        EXPECT_FLOAT_EQ(side->GetScale(), 1.0f) << who;
        // In the middle across, and as high as the animation's data sets it.
        const int top = int(Resources::GetCfg(u"CFG_FAMILYTREE_CLICK")->Value(u"Defines", u"FAMILYTREE_NODE_ZOOMED_POSY", -1));
        EXPECT_EQ(Pt(side->GetX(), side->GetY()), Pt(400 - 180, top)) << who;
        EXPECT_EQ(Pt(card->GetX(), card->GetY()), Pt(400 - 180, top)) << who;
        EXPECT_EQ(card->IsFrontShowing(), !complete) << who;
        EXPECT_EQ(card->IsVisible(), !complete) << who;

        host.state = FamilyTreeHost::kCardZoomed;
        tree->SetSelectedNodeInputState(true, true);
        runUntil(card, -1, 600);
        CastMemberButton* close = complete ? card->GetBack()->GetCloseButton() : card->GetCloseButton();
        ASSERT_NE(close, nullptr) << who;
        EXPECT_TRUE(close->IsVisible()) << who;
        EXPECT_EQ(close->GetAlpha(), 255) << who;
        if (complete)
            card->GetBack()->ButtonClicked(FamilyTreeNodeBack::kCloseButtonId, 1);
        else
            card->ButtonClicked(FamilyTreeNode::kCloseButtonId, 1);
        ASSERT_EQ(host.state, FamilyTreeHost::kCardZoomingOut) << who;
        tree->AnimateNodeDeselect();
        ASSERT_TRUE(runUntil(card, FamilyTreeHost::kTreeIdle, 1500)) << who;
        EXPECT_FLOAT_EQ(card->GetScale(), 0.25f) << who;
        EXPECT_EQ(Pt(card->GetX(), card->GetY()), home) << who;
        EXPECT_EQ(tree->GetSelectedNode(), nullptr) << who;
        runUntil(card, -1, 400);
        EXPECT_TRUE(card->IsFrontShowing()) << who;
        EXPECT_TRUE(card->IsVisible()) << who;
        EXPECT_EQ(card->GetBack(), nullptr) << who;
        EXPECT_FALSE(card->GetCloseButton()->IsVisible()) << who;
        EXPECT_EQ(tree->GetDeselectingNode(), nullptr) << who;
    }
}

// From a new player's tree up: each generation's cards are there once the
// generation below opened it, as a won board does, and not before; every
// card's first board awards a piece.
TEST_F(ShippedTreeTest, EachGenerationsCardsComeInOnceTheGenerationBelowOpensIt)
{
    ConfigFile* settings = Resources::GetCfg(u"CFG_FAMILYTREE");
    auto membersOf = [&](int g) {
        std::vector<wstring16> names;
        const wstring16 section = TextFormat::Format(u"nodesGeneration%d", g);
        const int count = int(double(settings->Value(section, u"numNodes", 0)));
        for (int n = 1; n <= count; ++n) names.push_back(settings->Value(section, TextFormat::Format(u"%d", n), u""));
        return names;
    };
    for (int g = 12; g >= 1; --g) {
        SCOPED_TRACE("generation " + std::to_string(g));
        tree = new FamilyTree(&host);
        const std::vector<wstring16> members = membersOf(g);
        ASSERT_FALSE(members.empty());
        for (const wstring16& name : members) {
            const FamilyTreeNode* card = tree->GetNode(name);
            ASSERT_NE(card, nullptr) << Debug::WS2S(name);
            EXPECT_FALSE(FamilyMemberConfig::Of(name).GetBoardAwardImage(1).empty()) << Debug::WS2S(name);
        }
        if (g > 1) {
            for (const wstring16& name : membersOf(g - 1)) EXPECT_EQ(tree->GetNode(name), nullptr) << Debug::WS2S(name);
            tree->OpenGeneration(g - 1);
        }
        if (g == 1) {
            EXPECT_EQ(tree->GetNodes().size(), 31u);
        }
        delete tree;
        tree = nullptr;
    }
}

// The slider's rail, arrows and knob stand whole inside the screen's
// frame: none of them runs under the right or the bottom border.
TEST_F(ShippedTreeTest, TheSliderStandsClearOfTheScreensBorders)
{
    tree = new FamilyTree(&host);
    ASSERT_NE(tree->GetSlider(), nullptr);
    ConfigFile game(u"cfg/game/orbel.cfg");
    const Pt right = game.ValueAsPoint(u"border", u"rightpos", Pt(0, 0));
    const Pt bottom = game.ValueAsPoint(u"border", u"bottompos", Pt(0, 0));
    ASSERT_GT(right.x, 0);
    ASSERT_GT(bottom.y, 0);
    for (CastMember* part : tree->GetSlider()->GetParts()) {
        ASSERT_NE(part, nullptr);
        EXPECT_LE(part->GetX() + part->GetW(), right.x) << Debug::WS2S(part->GetName());
        EXPECT_GE(part->GetY(), 0) << Debug::WS2S(part->GetName());
        EXPECT_LE(part->GetY() + part->GetH(), bottom.y) << Debug::WS2S(part->GetName());
    }
}

// With the inventory bar open over the bottom of the screen, the zoomed
// card's close tab, front and back, stands whole above the bar, and so do
// the front's name lines: a mouse player can read the card and close it.
TEST_F(ShippedTreeTest, TheZoomedCardsCloseTabStandsClearOfTheOpenInventoryBar)
{
    ConfigFile inventory(u"cfg/game/inventory.cfg");
    const Pt open = inventory.ValueAsPoint(u"inventory", u"posOpen", Pt(0, 0));
    ASSERT_GT(open.y, 300);
    player->Write(u"familytree", u"generation11", 1);
    tree = new FamilyTree(&host);
    host.state = FamilyTreeHost::kTreeIdle;
    tree->AllowInput(true);
    unsigned t = 10;
    // Where the shipped zoom leaves a card on its front (Tobren's puzzle is
    // incomplete) and on its back (Sorelle's is complete).
    Pt zoomed[2];
    for (const char16* name : {u"TobrenVerrow", u"SorelleVerrow"}) {
        FamilyTreeNode* card = tree->GetNode(name);
        ASSERT_NE(card, nullptr);
        tree->OnNodeClicked(card);
        tree->BeginNodeSelect();
        tree->AnimateNodeSelect();
        const bool complete = card->IsPuzzleComplete();
        const int state = complete ? FamilyTreeHost::kBoardPreviews : FamilyTreeHost::kCardZoomed;
        for (const unsigned end = t + 1500; host.state != state && t < end; t += 16)
            CardFrame(card, t);
        ASSERT_EQ(host.state, state) << Debug::WS2S(name);
        const CastMember* side = complete ? static_cast<CastMember*>(card->GetBack()) : card;
        zoomed[complete ? 1 : 0] = Pt(side->GetX(), side->GetY());
        EXPECT_FLOAT_EQ(side->GetScale(), 1.0f);
        EXPECT_GE(side->GetY(), 0);
        EXPECT_EQ(side->GetX() + side->GetW() / 2, 400);
        host.state = FamilyTreeHost::kCardZoomed;
        if (complete)
            card->GetBack()->ButtonClicked(FamilyTreeNodeBack::kCloseButtonId, 1);
        else
            card->ButtonClicked(FamilyTreeNode::kCloseButtonId, 1);
        tree->AnimateNodeDeselect();
        for (const unsigned end = t + 1500; host.state != FamilyTreeHost::kTreeIdle && t < end; t += 16)
            CardFrame(card, t);
        ASSERT_EQ(host.state, FamilyTreeHost::kTreeIdle);
        // The card that zoomed out lets its back go.
        for (const unsigned end = t + 400; t < end; t += 16)
            CardFrame(card, t);
    }
    for (const wstring16& name : MembersWithConfigs()) {
        FamilyTreeNode* card = new FamilyTreeNode(tree, FamilyTree::kCardPriority, name, tree->GetMemberCardImage(name));
        card->CreateBack();
        const std::string who = Debug::WS2S(name);
        ASSERT_NE(card->GetCloseButton(), nullptr) << who;
        ASSERT_NE(card->GetBack(), nullptr) << who;
        ASSERT_NE(card->GetBack()->GetCloseButton(), nullptr) << who;
        const CastMember* tabs[2] = {card->GetCloseButton(), card->GetBack()->GetCloseButton()};
        for (int side = 0; side < 2; ++side) {
            const int bottom = zoomed[side].y + tabs[side]->GetY() + tabs[side]->GetH();
            EXPECT_LE(bottom, open.y) << who << (side ? " back" : " front") << ": the tab ends at screen y " << bottom
                                      << ", the open bar starts at " << open.y;
        }
        for (CastMemberTextImage* line : {card->GetFirstNameText(), card->GetLastNameText(), card->GetMaidenNameText(),
                                          card->GetLifeSpanText()}) {
            if (!line || !line->IsVisible())
                continue;
            EXPECT_LE(zoomed[0].y + line->GetY() + line->GetH(), open.y) << who << " " << Debug::WS2S(line->GetText());
        }
        card->DeleteBack();
        MainCast().SafeDelete(card);
        MainCast().EndAnimationCycle();
    }
}

// The open bar's pieces stand on its shelf with the shelf's top showing
// above the screen's bottom border, so their flat cut edges read as
// standing on it and not as cut off by the border, and their reflections
// start at that edge.
TEST_F(ShippedTreeTest, TheOpenBarsPiecesStandWholeOnItsShelfAboveTheBottomBorder)
{
    ConfigFile inventory(u"cfg/game/inventory.cfg");
    ConfigFile screen(u"cfg/game/orbel.cfg");
    const Pt open = inventory.ValueAsPoint(u"inventory", u"posOpen", Pt(0, 0));
    const Pt panel = inventory.ValueAsPoint(u"inventory", u"posPanel", Pt(0, 0));
    const Pt mirror = inventory.ValueAsPoint(u"inventory", u"mirrorClipForPanelItemsPos", Pt(0, 0));
    const Pt dragged = inventory.ValueAsPoint(u"inventory", u"mirrorClipForDraggedItemsPos", Pt(0, 0));
    const int border = screen.ValueAsPoint(u"border", u"bottompos", Pt(0, 0)).y;
    ASSERT_GT(border, 300);
    // The pieces are laid out from panel y 50, 50 pixels high.
    const int top = open.y + panel.y + InventoryItem::kPanelHeight;
    const int bottom = top + InventoryItem::kPanelHeight;
    constexpr int kShelfShown = 8;
    EXPECT_LE(bottom + kShelfShown, border) << "the pieces end at " << bottom << ", the border starts at " << border;
    EXPECT_EQ(open.y + mirror.y, bottom);
    EXPECT_EQ(open.y + dragged.y, bottom);
    // Below the bar's row of texts.
    EXPECT_GE(top, open.y + inventory.ValueAsPoint(u"playername", u"pos", Pt(0, 0)).y + 24);
}

// Each member's front pieces, laid at their offsets, cover the puzzle's
// background once and nothing outside it, and each one stays wide enough
// to show a part of the face in the inventory bar, which draws every piece
// 50 pixels high (a portrait cut into strips side by side left 17 to 25
// pixels of it there).
TEST_F(ShippedTreeTest, EveryFrontPuzzlesPiecesTileItsBackgroundAndReadInTheBar)
{
    constexpr int kNarrowest = 30;
    for (const wstring16& member : MembersWithConfigs()) {
        const FamilyMemberConfig config = FamilyMemberConfig::Of(member);
        const wstring16 back = config.GetPuzzleBackImage();
        if (back.empty())
            continue;
        const std::string who = Debug::WS2S(member);
        ImageResource* background = Resources::GetImageResource(back);
        ASSERT_NE(background, nullptr) << who;
        const int w = background->GetW(), h = background->GetH();
        std::vector<int> covered(size_t(w * h), 0);
        int pieces = 0;
        for (int n = 1; !config.GetPuzzlePieceImage(n, false).empty(); ++n, ++pieces) {
            ImageResource* piece = Resources::GetImageResource(config.GetPuzzlePieceImage(n, false));
            ASSERT_NE(piece, nullptr) << who << " piece " << n;
            const Pt at = config.Point(u"puzzle", TextFormat::Format(u"pos%dOffset", n), Pt(-1, -1));
            ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x + piece->GetW() <= w && at.y + piece->GetH() <= h)
                << who << " piece " << n << " at " << at.x << "," << at.y;
            for (int y = at.y; y < at.y + piece->GetH(); ++y)
                for (int x = at.x; x < at.x + piece->GetW(); ++x)
                    ++covered[size_t(y * w + x)];
            EXPECT_GE(piece->GetW() * InventoryItem::kPanelHeight / piece->GetH(), kNarrowest) << who << " piece " << n;
        }
        EXPECT_GE(pieces, 2) << who;
        EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), w * h) << who;
    }
}
