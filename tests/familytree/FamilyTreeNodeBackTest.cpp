/*
 * Checks the back side of a family tree card: its page, portrait, close button and texts, and how
 * it behaves when shown, dragged, clicked and deleted. Each test writes member or tree settings
 * into in-memory configurations, then lets the fixture build the tree and the back, and compares
 * the resulting members with places worked out from the same settings. The order matters, because
 * the tree is kept once it is made: a test that wants other settings drops it and asks for the
 * back again. Two checks stand apart and call the static layout helpers for the name and the life
 * span directly, without building a back.
 */
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <string>
#include <vector>

#include "FamilyTreeFixture.h"
#include "core/StringUtils.h"
#include "stage/Font.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeNodeBack.h"
#include "familytree/FamilyTreeNodePortrait.h"
#include "stage/AnimationManager.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Image.h"

namespace {

using Text = FamilyTreeNodeBack::TextMember;

// The root "Ro" (Sorelle Verrow) with a father "Pa" on the tree; the back's
// pictures of known sizes; the settings give the back's texts places like
// the game's, each test changing what it looks at before the tree is made.
class BackTest : public treetest::TreeOnScreenTest {
protected:
    // The base fixture goes first, since the configurations and pictures written below go into
    // what it has set up. No tree is made here, so a test can still change a setting before its
    // first call of Back().
    void SetUp() override
    {
        TreeOnScreenTest::SetUp();
        Resources::RegisterFontName(u"FONT16", treetest::GameFont("DejaVuSerif.ttf", 16));
        ConfigFile* strings = treetest::MemoryCfg(u"CFG_STRINGS", true, u"strings.cfg");
        // These strings end up inside the expected texts: the space between names gives "Sorelle
        // Verrow", and the parentheses give "(Fenwold)" around a maiden name.
        for (const auto& [key, value] : std::vector<std::pair<const char16*, const char16*>>{
                 {u"betweenNameSpace", u" "}, {u"LifeSpanHyphen", u" - "}, {u"LifeSpanCharPad", u" "},
                 {u"MaidenNameOpenParenthesis", u"("}, {u"MaidenNameCloseParenthesis", u")"},
                 {u"titleBirthDate", u"Born:"}, {u"titleBirthPlace", u"Birthplace:"},
                 {u"titleDeathDate", u"Died:"}, {u"titleSpouse", u"Spouse:"},
                 {u"titleMarriageDate", u"Married in:"}, {u"titleBio", u"Story"}})
            strings->Write(u"text", key, value);
        // Many expected numbers derive from this page size of 360 x 500, such as the close
        // button's place at (360 - 130, 500 - 65) and the limits of a drag.
        Picture(u"img_nodebackingback", 360, 500, Color(243, 230, 200));
        Picture(u"img_nodebackoverlay", 112, 137, Color(90, 58, 34));
        Picture(u"img_small", 100, 125, Color(40, 90, 140));
        // The pictures are plain, differently coloured areas, so one pixel is enough to tell which
        // picture was painted at a point.
        Picture(u"img_front", 260, 260, Color(140, 40, 40));
        Picture(u"img_node_btn_close", 110, 44, Color(90, 58, 34), 4);
        settings = TreeSettings(u"Ro");
        settings->Write(u"tree", u"numNodes", 2);
        settings->Write(u"nodes", u"1", u"Ro");
        settings->Write(u"nodes", u"2", u"Pa");
        settings->Write(u"startingNodes", u"Ro", 1);
        // The two borders are the margins a dragged back has to respect on the screen, 10 across
        // and 20 down.
        settings->Write(u"node", u"selectedScreenBorderWidth", 10);
        settings->Write(u"node", u"selectedScreenBorderHeight", 20);
        // Places are "x,y" pairs on the page. An adjustment is added to the end of the title it
        // belongs to, not to the page's corner. No place is given for the full name, only its y,
        // so by default the name is centred; tests of the fitted name add fullNamePos themselves.
        for (const auto& [key, value] : std::vector<std::pair<const char16*, const char16*>>{
                 {u"fullNamePosY", u"24"},           {u"fullNameSeperatorHeight", u"2"},
                 {u"birthAndDeathDatesPos", u"14,58"}, {u"birthAndDeathDatesFont", u"FONT16"},
                 {u"birthDateTitlePos", u"20,96"},   {u"birthDateTitleFont", u"FONT16"},
                 {u"birthDatePosAdjustment", u"6,0"}, {u"birthDateFont", u"FONT16"},
                 {u"birthPlaceTitlePos", u"20,120"}, {u"birthPlaceTitleFont", u"FONT16"},
                 {u"birthPlacePosAdjustment", u"6,1"}, {u"birthPlaceFont", u"FONT16"},
                 {u"spouseTitlePos", u"20,168"},     {u"spouseTitleFont", u"FONT16"},
                 {u"spousePosAdjustment", u"6,0"},   {u"spouseFont", u"FONT16"},
                 {u"bioTitlePos", u"20,224"},        {u"bioTitleFont", u"FONT16"},
                 {u"bioPos", u"20,248"},             {u"bioWidth", u"320"},
                 {u"bioFont", u"FONT14"}})
            settings->Write(u"nodeback", key, value);
        ro = Member(u"Ro");
        ro->Write(u"personal", u"firstName", u"Sorelle");
        ro->Write(u"personal", u"lastName", u"Verrow");
        ro->Write(u"personal", u"generation", 12);
        ro->Write(u"personal", u"birthDate", u"1776");
        ro->Write(u"personal", u"birthPlace", u"Marrowby");
        ro->Write(u"personal", u"backImg", u"img_small");
        ro->Write(u"personal", u"img", u"img_front");
        // The at sign stands for a line break, so this biography has two lines although it is
        // short enough not to need wrapping for its first sentence alone.
        ro->Write(u"personal", u"bio", u"She charts the coast.@And her family.");
        pa = Member(u"Pa");
        pa->Write(u"personal", u"firstName", u"Tobren");
        pa->Write(u"personal", u"lastName", u"Verrow");
        pa->Write(u"personal", u"generation", 11);
        pa->Write(u"personal", u"rootOffset", u"-55,-200");
        player->Write(u"familytree", u"generation11", 1);
    }
    // Makes the tree on the first call and reuses it afterwards, then has the card of "Ro" create
    // its back with all texts at once. The pointer is good only until the tree or the back is
    // deleted.
    FamilyTreeNodeBack* Back()
    {
        // The host's state is set to idle after the tree is constructed, so each test starts from
        // the same state whatever construction did to it.
        if (!tree) {
            tree = new FamilyTree(&host);
            host.state = FamilyTreeHost::kTreeIdle;
        }
        FamilyTreeNode* card = tree->GetNode(u"Ro");
        card->CreateBack();
        return card->GetBack();
    }
    // Goes through Back(), so it also builds the tree when there is none; settings must be written
    // before it is called.
    CastMemberTextImage* TextOf(Text which) { return Back()->GetText(which); }
    Pt At(CastMember* m) { return Pt(m->GetX(), m->GetY()); }
    // Measures with the raw font, without any member's scale, which gives the advance from a title
    // to its value.
    static int Width(const wstring16& text, Font* font)
    {
        return StringUtils::TextDim(text, font->GetRawFont()).w;
    }

    // Filled in by SetUp and written through by the tests. A test that changes them after a tree
    // exists calls DropTree() before it looks at the back again.
    ConfigFile* settings = nullptr;
    ConfigFile* ro = nullptr;
    ConfigFile* pa = nullptr;
};

}  // namespace

// The back's own picture wins over the front's, and only the front's picture is scaled and
// clipped. A portrait and its overlay come together or not at all.
TEST_F(BackTest, ThePortraitIsTheBacksOwnOrTheFrontsPictureShrunk)
{
    struct Case {
        const char16* backImg;
        const char16* img;
        const char16* showPortrait;
        const char16* expected;
        Pt pos;
        float scale;
        int clip;
    };
    // With its own 100 x 125 picture the portrait is at full size and the clip width of 30 is
    // ignored. Falling back to the 260 x 260 front picture gives a scale of 0.4, so 260 becomes
    // 104, and the clip applies. The last two rows get no portrait: one names no picture, the
    // other names both but switches the portrait off.
    for (const Case& c : {Case{u"img_small", u"img_front", u"1", u"img_small", Pt(249, 18), 1.0f, 0},
                          Case{u"", u"img_front", u"1", u"img_front", Pt(117, -70), 0.4f, 30},
                          Case{u"", u"", u"1", nullptr, Pt(0, 0), 0, 0},
                          Case{u"img_small", u"img_front", u"0", nullptr, Pt(0, 0), 0, 0}}) {
        ro->Write(u"personal", u"backImg", c.backImg);
        ro->Write(u"personal", u"img", c.img);
        ro->Write(u"back", u"showPortrait", c.showPortrait);
        // Read only for the front's picture.
        ro->Write(u"personal", u"backImgRightClipWidth", 30);
        FamilyTreeNodeBack* back = Back();
        const std::string what = Debug::WS2S(c.backImg) + "/" + Debug::WS2S(c.img) + "/" + Debug::WS2S(c.showPortrait);
        if (!c.expected) {
            EXPECT_EQ(back->GetPortrait(), nullptr) << what;
            EXPECT_EQ(back->GetOverlay(), nullptr) << what;
        } else {
            ASSERT_NE(back->GetPortrait(), nullptr) << what;
            EXPECT_EQ(back->GetPortrait()->GetImageResourceKey(), c.expected) << what;
            EXPECT_EQ(At(back->GetPortrait()), c.pos) << what;
            EXPECT_FLOAT_EQ(back->GetPortrait()->GetScale(), c.scale) << what;
            EXPECT_EQ(back->GetPortrait()->GetRightClipWidth(), c.clip) << what;
            // Among these rows a clip other than 0 occurs just where the front's picture is used,
            // so it serves as the expected answer here.
            EXPECT_EQ(back->IsPortraitCardImage(), c.clip != 0) << what;
            ASSERT_NE(back->GetOverlay(), nullptr) << what;
            EXPECT_EQ(At(back->GetOverlay()), Pt(199, 16)) << what;
            EXPECT_EQ(back->GetOverlay()->GetPriority(), back->GetPortrait()->GetPriority() - 1) << what;
        }
        // The next row writes other settings, and a tree that was kept would still hold the card
        // made from these.
        DropTree();
    }
}

// The front's picture is 260 wide, and cutting 60 leaves 200 columns. Placed at x = 10 it paints
// columns 10 to 209 and leaves 210 to 269 as they were.
TEST_F(BackTest, APortraitCutAtItsRightEdgeLeavesThoseColumnsUnpainted)
{
    ro->Write(u"personal", u"backImg", u"");
    // At a scale of 1 one picture column is one canvas column, so the edge can be checked to the
    // exact pixel.
    ro->Write(u"personal", u"backImgScale", 1);
    ro->Write(u"personal", u"backImgPos", u"10,10");
    ro->Write(u"personal", u"backImgRightClipWidth", 60);
    FamilyTreeNodePortrait* portrait = Back()->GetPortrait();
    ASSERT_NE(portrait, nullptr);
    Canvas canvas(400, 400, nullptr);
    canvas.Clear(Color(0, 0, 0));
    // A repainted area wider than the picture still cuts the picture's edge.
    Rectangle area(0, 0, 400, 400);
    portrait->Paint(&canvas, &area);
    EXPECT_EQ(canvas.GetPixel(11, 11), Color(140, 40, 40));
    // The last column kept and the first one cut are checked side by side, 209 and 210, so an
    // error of one pixel in the clip shows up.
    EXPECT_EQ(canvas.GetPixel(10 + 199, 100), Color(140, 40, 40));
    EXPECT_EQ(canvas.GetPixel(10 + 200, 100), Color(0, 0, 0));
    EXPECT_EQ(canvas.GetPixel(10 + 259, 100), Color(0, 0, 0));
}

TEST_F(BackTest, AMemberWithoutConfigurationGetsOnlyThePage)
{
    tree = new FamilyTree(&host);
    // The card is made by hand under a name that has no configuration, because the tree makes
    // cards for its configured members. The tree is still needed as the card's owner argument.
    auto* card = new FamilyTreeNode(tree, FamilyTree::kCardPriority, u"Nobody", u"img_nodebacking");
    card->CreateBack();
    FamilyTreeNodeBack* back = card->GetBack();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetW(), 360);
    EXPECT_EQ(back->GetPortrait(), nullptr);
    EXPECT_EQ(back->GetOverlay(), nullptr);
    EXPECT_EQ(back->GetCloseButton(), nullptr);
    for (int t = 0; t < FamilyTreeNodeBack::kTextMemberCount; ++t)
        EXPECT_EQ(back->GetText(Text(t)), nullptr) << t;
    // A back without a puzzle counts as complete, so nothing waits for pieces that do not exist.
    EXPECT_TRUE(back->IsBackPuzzleComplete());
    EXPECT_FALSE(back->OnBackKeyDown(27));
    // This card was made by the test and not obtained from the tree, so the test removes it from
    // the cast itself.
    MainCast().SafeDelete(card);
}

// Follows a back through its whole life: created out of sight, shown in the card's place, moved
// away again and deleted together with the picture taken of it.
TEST_F(BackTest, TheCardTakesAPictureOfItsBackAndPutsTheBackInItsPlace)
{
    FamilyTreeNodeBack* back = Back();
    FamilyTreeNode* card = back->GetCard();
    EXPECT_EQ(back->GetClassMemberType(), 115);
    // A back that is not shown waits far off the screen. ShowBack() brings it in and
    // MoveBackAway() returns it to the same spot.
    EXPECT_EQ(At(back), Pt(-10000, -10000));
    EXPECT_EQ(back->GetPriority(), FamilyTree::kCardPriority - 1);
    // The picture the card shows while it turns: the back's page.
    ASSERT_NE(card->GetBackImage(), nullptr);
    EXPECT_EQ(card->GetBackImage()->GetW(), 360);
    EXPECT_EQ(card->GetBackImage()->GetH(), 500);
    // The point lies near the bottom edge, below the texts and the button, so it shows the bare
    // page colour.
    EXPECT_EQ(card->GetBackImage()->GetCanvas()->GetPixel(180, 490), Color(243, 230, 200));
    // The back follows the card's input switches.
    card->AllowInput(false);
    EXPECT_FALSE(back->AllowInput());
    card->AllowClicks(true);
    EXPECT_TRUE(back->AllowClicks());
    // Scale and place are set on the card alone before the back is shown; the checks below prove
    // that ShowBack() carries both over to the back.
    card->SetScale(0.5f, 0.0f);
    card->Move(100, 60, true);
    ASSERT_TRUE(card->ShowBack());
    EXPECT_EQ(At(back), Pt(100, 60));
    EXPECT_FLOAT_EQ(back->GetScale(), 0.5f);
    EXPECT_TRUE(back->IsVisible());
    // Away, it is hidden too, so it answers no hit test while it waits.
    card->MoveBackAway();
    EXPECT_EQ(At(back), Pt(-10000, -10000));
    EXPECT_FALSE(back->IsVisible());
    // The waiting back still claims a point far from where it is. Its place therefore does not
    // keep it from taking hits, and it has to be hidden as well.
    EXPECT_TRUE(back->Contains(0, 0));
    card->DeleteBack();
    EXPECT_EQ(card->GetBack(), nullptr);
    EXPECT_EQ(card->GetBackImage(), nullptr);
    // The back goes to the cast's removed members, while the card forgets its pointer and its
    // picture at once.
    EXPECT_TRUE(MainCast().RemovedMembersContains(back));
}

// The button exists from the start but is hidden and takes no input. Switching on the dragging of
// puzzle pieces fades it in, and switching it off fades it out.
TEST_F(BackTest, TheCloseButtonComesAndGoesWithTheBacksControls)
{
    FamilyTreeNodeBack* back = Back();
    CastMemberButton* close = back->GetCloseButton();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetID(), FamilyTreeNodeBack::kCloseButtonId);
    EXPECT_EQ(At(close), Pt(360 - 130, 500 - 65));
    EXPECT_FALSE(close->IsVisible());
    EXPECT_FALSE(close->AllowInput());
    back->AllowPuzzlePieceDragging(true);
    EXPECT_TRUE(close->IsVisible());
    // The button is visible as soon as the fade begins, not at its end, so visible and fading in
    // hold together.
    EXPECT_TRUE(close->FadingIn());
    EXPECT_FALSE(back->AllowDragging()) << "the back itself is never dragged";
    back->AllowPuzzlePieceDragging(false);
    EXPECT_TRUE(close->FadingOut());
    // No picture named: no close button.
    DropTree();
    ro->Write(u"back", u"closeBtnImg", u"");
    EXPECT_EQ(Back()->GetCloseButton(), nullptr);
}

// The close button answers only while it is visible, enabled and not fading out; otherwise keys
// and outside presses are left for others. Being used and closing the card are separate results.
TEST_F(BackTest, KeysAndPressesOutsideGoToTheCloseButtonWhileItCanBeUsed)
{
    FamilyTreeNodeBack* back = Back();
    FamilyTreeNode* card = back->GetCard();
    // The card is zoomed and showing its back.
    tree->OnNodeClicked(card);
    // The state is set by hand after the click, so the rows start from a zoomed card without
    // waiting for the zoom to run.
    host.state = FamilyTreeHost::kCardZoomed;
    CastMemberButton* close = back->GetCloseButton();
    // Here used is what OnBackKeyDown() returns, and closes tells whether the host's state has
    // moved to zooming out. Enter is used without changing the state by the time the call returns,
    // while Esc does both.
    struct Case {
        const char* what;
        bool visible, enabled, fading;
        int key;
        bool used;
        bool closes;
    };
    for (const Case& c : {Case{"Esc", true, true, false, 27, true, true},
                          Case{"Enter", true, true, false, 13, true, false},
                          Case{"another key", true, true, false, 32, false, false},
                          Case{"hidden", false, true, false, 27, false, false},
                          Case{"disabled", true, false, false, 27, false, false},
                          Case{"fading out", true, true, true, 27, false, false}}) {
        // The Esc row leaves the state at zooming out and the last row starts a fade, so state,
        // alpha, visibility and enabling are all put back before each key.
        host.state = FamilyTreeHost::kCardZoomed;
        close->SetAlpha(255);
        close->Show(c.visible);
        close->SetEnabled(c.enabled);
        // In the fading row the button is still visible and enabled, so the running fade alone is
        // the reason the key is refused.
        if (c.fading)
            close->FadeHide(500, nullptr);
        else
            close->FadeStop();
        EXPECT_EQ(back->OnBackKeyDown(c.key), c.used) << c.what;
        EXPECT_EQ(host.state == FamilyTreeHost::kCardZoomingOut, c.closes) << c.what;
    }
    // A press on the back is the back's own; one outside makes the close
    // button blink and is taken.
    host.state = FamilyTreeHost::kCardZoomed;
    // The back must stand in the card's place first, as the presses below are computed from where
    // it is on the screen.
    card->ShowBack();
    close->FadeStop();
    close->Show();
    close->SetEnabled(true);
    EXPECT_FALSE(back->OnBackClickOutside(back->GetScaledX() + 5, back->GetScaledY() + 5));
    EXPECT_TRUE(back->OnBackClickOutside(back->GetScaledX() - 5, back->GetScaledY()));
    EXPECT_EQ(close->GetBlinkTimes(), 3);
    EXPECT_EQ(host.state, FamilyTreeHost::kCardZoomed) << "it does not close the card";
    // With the button hidden the same outside press is no longer taken, since there is nothing to
    // point the player to.
    close->Hide();
    EXPECT_FALSE(back->OnBackClickOutside(back->GetScaledX() - 5, back->GetScaledY()));
}

// The allowed corner runs from 10 to 800 - 360 - 10 = 430 across and from 20 to 600 - 500 - 20 =
// 80 down.
TEST_F(BackTest, ADraggedBackStaysWithinTheMarginsAndTakesItsCardAlong)
{
    FamilyTreeNodeBack* back = Back();
    FamilyTreeNode* card = back->GetCard();
    card->SetScale(1.0f, 0.0f);
    card->Move(220, 50, true);
    card->ShowBack();
    // Both are needed to set up a drag: the back must allow it, and the cast must name it as the
    // dragged member. Move() keeps to the margins only during a drag.
    back->AllowDragging(true);
    MainCast().Dragging(back);
    // Screen 800 x 600, margins 10 across and 20 down, the back 360 x 500.
    struct Case {
        Pt to, expected;
    };
    // The first target lies within the limits and is kept. (-50, 700) is held at the left and
    // bottom limits, giving (10, 80), and (900, -40) at the right and top ones, giving (430, 20).
    for (const Case& c : {Case{Pt(230, 60), Pt(230, 60)}, Case{Pt(-50, 700), Pt(10, 80)},
                          Case{Pt(900, -40), Pt(430, 20)}}) {
        back->Move(c.to.x, c.to.y, true);
        EXPECT_EQ(At(back), c.expected) << c.to.x << "," << c.to.y;
        // Card and back start at the same place, (220, 50), so moving the card by the back's step
        // keeps the two places equal after each row.
        back->OnDrag(back);
        // The card goes along by the same step.
        EXPECT_EQ(At(card), c.expected) << c.to.x << "," << c.to.y;
    }
    // Dropped, it keeps its place and gets its priority back.
    back->SetPriority(0, true);
    // The priority was changed to 0 just before, so the comparison shows that ending the drag
    // restores it.
    back->EndDragging(back, true);
    EXPECT_EQ(back->GetPriority(), back->GetBasePriority());
    EXPECT_TRUE(back->Dragged(nullptr));
    // Once the drag is over the margins must no longer hold, or the back could not be sent to its
    // waiting place off the screen.
    MainCast().Dragging(nullptr);
    back->Move(-10000, -10000, true);
    EXPECT_EQ(At(back), Pt(-10000, -10000)) << "not dragged, it goes where it is sent";
}

// The room for a centred name ends at the portrait's left edge, x = 249. A name that fits takes
// one text member; one that does not is divided between two.
TEST_F(BackTest, TheFullNameIsCentredBesideThePortraitOrSplitWhenTooWide)
{
    FamilyTreeNodeBack* back = Back();
    CastMemberTextImage* name = back->GetText(Text::kFullName);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetText(), u"Sorelle Verrow");
    // Centred in the 249 pixels left of the portrait, at its configured y.
    EXPECT_EQ(name->GetX(), 249 / 2 - name->GetScaledWidth() / 2);
    EXPECT_EQ(name->GetY(), 24);
    EXPECT_EQ(back->GetText(Text::kFullName2), nullptr);
    // A name too wide for that room: the first name over the last.
    DropTree();
    ro->Write(u"personal", u"lastName", u"Quillon-Fenwold-Caskey");
    back = Back();
    name = back->GetText(Text::kFullName);
    CastMemberTextImage* second = back->GetText(Text::kFullName2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(name->GetText(), u"Sorelle");
    EXPECT_EQ(name->GetX(), 249 / 2 - name->GetScaledWidth() / 2);
    EXPECT_EQ(second->GetText(), u"Quillon-Fenwold-Caskey");
    // The second line starts below the first at its scaled height plus 2, the configured
    // fullNameSeperatorHeight.
    EXPECT_EQ(second->GetY(), 24 + name->GetScaledHeight() + 2);
    // Everything below moves down by the second line.
    const int shift = name->GetScaledHeight() + 2;
    EXPECT_EQ(back->GetText(Text::kLifeSpan)->GetY(), 58 + shift);
    EXPECT_EQ(back->GetText(Text::kBirthDateTitle)->GetY(), 96 + shift);
}

// FitFullNamePart() decides how one more part joins a line. It may append a line break to the line
// and may make the font smaller, and it returns whether it broke. It does not append the part
// itself.
TEST_F(BackTest, APartThatDoesNotFitBreaksTheLineAndShrinksTheFont)
{
    // Ten pixels a letter in the normal font, six in the small one, four in
    // the smallest; twelve letters fit.
    Font* normal = reinterpret_cast<Font*>(1);
    // These pointers are only labels to compare. No font stands behind them, which works because
    // the measuring function below never looks inside one.
    Font* small = reinterpret_cast<Font*>(2);
    Font* smallest = reinterpret_cast<Font*>(3);
    // With a width of 120 the limits are 12 letters in the normal font, 20 in the small one and 30
    // in the smallest.
    const FamilyTreeNodeBack::Measure measure = [&](const wstring16& text, Font* font) {
        return int(text.size()) * (font == normal ? 10 : font == small ? 6 : 4);
    };
    struct Case {
        const char16* line;
        const char16* part;
        Font* fontBefore;
        bool breaks;
        const char16* lineAfter;
        Font* fontAfter;
    };
    // The font is chosen for the part alone, the break for the line and part together.
    // "Quillonmarshes" has 14 letters, 140 wide, so it goes to small, 84. After "Ann" that makes
    // 17 letters, 102, and stays on the line; after "Annabelle" it makes 23, 138, and breaks. The
    // part with 21 letters is still 126 in small and needs smallest. A font once shrunk is not
    // enlarged again, as the last row shows.
    for (const Case& c : {
             Case{u"Ann ", u"Lee", normal, false, u"Ann ", normal},                  // fits
             Case{u"Annabel", u"Lee-Mark", normal, true, u"Annabel@", normal},       // breaks, part fits alone
             Case{u"Ann", u"Quillonmarsh", normal, true, u"Ann@", normal},           // exactly 12 alone
             Case{u"Ann", u"Quillonmarshes", normal, false, u"Ann", small},          // too wide alone: small
             Case{u"Annabelle", u"Quillonmarshes", normal, true, u"Annabelle@", small},
             Case{u"A", u"Quillonmarshesandfens", normal, false, u"A", smallest},    // and smallest
             Case{u"Ann@Lee", u"Marsh", normal, false, u"Ann@Lee", normal},          // only the last row counts
             Case{u"Ann", u"Lee", small, false, u"Ann", small},                      // stays small
         }) {
        // Font and line are changed in place by the call, so each row works on its own copies.
        Font* font = c.fontBefore;
        wstring16 line = c.line;
        EXPECT_EQ(FamilyTreeNodeBack::FitFullNamePart(font, line, c.part, 120, 0, small, smallest, measure), c.breaks)
            << Debug::WS2S(c.line) << "+" << Debug::WS2S(c.part);
        EXPECT_EQ(line, c.lineAfter) << Debug::WS2S(c.line) << "+" << Debug::WS2S(c.part);
        EXPECT_EQ(font, c.fontAfter) << Debug::WS2S(c.line) << "+" << Debug::WS2S(c.part);
    }
    // Letter spacing counts; a style without a width never breaks.
    Font* font = normal;
    wstring16 line = u"Ann ";
    // Without spacing "Ann Lee" is 70 wide and fits. Ten pixels more for each letter or gap take
    // it past 120, while "Lee" alone still fits, so the line breaks and the font stays.
    EXPECT_TRUE(FamilyTreeNodeBack::FitFullNamePart(font, line, u"Lee", 120, 10, small, smallest, measure));
    line = u"Annabel";
    EXPECT_FALSE(FamilyTreeNodeBack::FitFullNamePart(font, line, u"Quillonmarshes", 0, 0, small, smallest, measure));
}

TEST_F(BackTest, AFullNameWithAPlaceIsFittedPartByPart)
{
    // Giving the name a place of its own and a width replaces the centring beside the portrait
    // with fitting it part by part into that width.
    settings->Write(u"nodeback", u"fullNamePos", u"20,20");
    settings->Write(u"nodeback", u"fullNameWidth", 150);
    ro->Write(u"personal", u"middleName", u"Idra");
    ro->Write(u"personal", u"maidenName", u"Fenwold");
    ro->Write(u"personal", u"lastName", u"Verrow");
    CastMemberTextImage* name = TextOf(Text::kFullName);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(At(name), Pt(20, 20));
    // "Sorelle Idra Verrow" is too wide for 150 in FONT20: the maiden name
    // follows on a new line; every part fits on its own.
    const wstring16 composed = name->GetText();
    // The breaks are kept in the text as at signs, so the composed string tells where the lines
    // were divided. The exact spot depends on the font's measures and is left open.
    EXPECT_NE(composed.find(u'@'), wstring16::npos) << Debug::WS2S(composed);
    EXPECT_EQ(composed.substr(0, 8), u"Sorelle ");
    EXPECT_NE(composed.find(u"(Fenwold)"), wstring16::npos) << Debug::WS2S(composed);
    EXPECT_GT(name->GetLines().size(), 1u);
}

// The shorter date is filled up to the length of the longer one, on its outer side: birth dates in
// front, death dates behind. Both sides of the hyphen then have the same number of characters.
TEST_F(BackTest, TheLifeSpanPadsTheShorterDate)
{
    struct Case {
        const char16* birth;
        const char16* death;
        const char16* expected;
    };
    // "1776" with no death date gets four pads after the hyphen. "c. 1650" has 7 characters
    // against the 4 of "1701", so three pads follow. With neither date there is no hyphen either.
    for (const Case& c : {Case{u"1748", u"1799", u"1748-1799"}, Case{u"1776", u"", u"1776-...."},
                          Case{u"", u"1547", u"....-1547"}, Case{u"c. 1650", u"1701", u"c. 1650-1701..."},
                          Case{u"", u"", u""}})
        EXPECT_EQ(FamilyTreeNodeBack::BackLifeSpan(c.birth, c.death, u"-", u"."), c.expected)
            << Debug::WS2S(c.birth) << "/" << Debug::WS2S(c.death);
}

// The spouse's name is looked up in steps: a member on the tree, a member with only a
// configuration, and finally the bare key as written.
TEST_F(BackTest, TheLastSpouseNamedIsShownByTheNameItsCardOrConfigurationGives)
{
    struct Case {
        const char16* husband1;
        const char16* wife1;
        const char16* expected;
    };
    // Oriane is configured as a member but is not among the tree's listed nodes, so her name can
    // come only from her configuration.
    ConfigFile* oriane = Member(u"Oriane");
    oriane->Write(u"personal", u"firstName", u"Oriane");
    oriane->Write(u"personal", u"lastName", u"of Ixtovar");
    // When both a husband and a wife are named, the wife is the one shown. "Stranger" has no
    // configuration, so the key itself becomes the text.
    for (const Case& c : {Case{u"Pa", u"", u"Tobren Verrow"}, Case{u"", u"Oriane", u"Oriane of Ixtovar"},
                          Case{u"Pa", u"Oriane", u"Oriane of Ixtovar"}, Case{u"", u"Stranger", u"Stranger"}}) {
        ro->Write(u"spouses", u"husband1", c.husband1);
        ro->Write(u"spouses", u"wife1", c.wife1);
        CastMemberTextImage* spouse = TextOf(Text::kSpouse);
        ASSERT_NE(spouse, nullptr) << Debug::WS2S(c.expected);
        EXPECT_EQ(spouse->GetText(), c.expected);
        DropTree();
    }
    // No spouse: the title alone.
    ro->Write(u"spouses", u"wife1", u"");
    // The last row left husband1 empty, so clearing wife1 removes the only spouse there was.
    EXPECT_EQ(TextOf(Text::kSpouse), nullptr);
    EXPECT_NE(TextOf(Text::kSpouseTitle), nullptr);
}

// A long spouse's name is divided like a long full name, first name over last, but both lines
// begin at the value's x instead of being centred.
TEST_F(BackTest, ASpouseTooWideForTheBackIsSplitAndPushesTheRestDown)
{
    ConfigFile* spouse = Member(u"Long");
    spouse->Write(u"personal", u"firstName", u"Bartholomew-Alexander");
    spouse->Write(u"personal", u"lastName", u"Quillon-Fenwold");
    ro->Write(u"spouses", u"husband1", u"Long");
    FamilyTreeNodeBack* back = Back();
    CastMemberTextImage* first = back->GetText(Text::kSpouse);
    CastMemberTextImage* last = back->GetText(Text::kSpouse2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(first->GetText(), u"Bartholomew-Alexander");
    EXPECT_EQ(last->GetText(), u"Quillon-Fenwold");
    // The shift is one line's scaled height and a gap of 2. The biography's title and text move
    // down by it together, so their distance of 24 stays the same.
    const int shift = first->GetScaledHeight() + 2;
    EXPECT_EQ(last->GetX(), first->GetX());
    EXPECT_EQ(last->GetY(), 168 + shift);
    EXPECT_EQ(back->GetText(Text::kBioTitle)->GetY(), 224 + shift);
    EXPECT_EQ(back->GetText(Text::kBio)->GetY(), 248 + shift);
}

TEST_F(BackTest, EachValueFollowsItsTitleAndATitleWithoutItsValueStands)
{
    FamilyTreeNodeBack* back = Back();
    CastMemberTextImage* title = back->GetText(Text::kBirthPlaceTitle);
    CastMemberTextImage* value = back->GetText(Text::kBirthPlace);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(title->GetText(), Resources::GetString(u"titleBirthPlace"));
    const int w = Width(title->GetText(), Resources::GetFont(u"FONT16"));
    // The value begins where the measured title ends, plus the adjustment of 6,1. A title 80 wide
    // would put it at x = 20 + 80 + 6 = 106 and y = 121.
    EXPECT_EQ(At(value), Pt(20 + w + 6, 120 + 1));
    EXPECT_EQ(value->GetText(), u"Marrowby");
    // No death date: the title only where it is placed, and none at all
    // for the titles without a place.
    EXPECT_EQ(back->GetText(Text::kDeathDate), nullptr);
    EXPECT_EQ(back->GetText(Text::kDeathDateTitle), nullptr);
    EXPECT_EQ(back->GetText(Text::kMarriageDateTitle), nullptr);
    // The biography is wrapped in its width, at its own place.
    CastMemberTextImage* bio = back->GetText(Text::kBio);
    ASSERT_NE(bio, nullptr);
    EXPECT_EQ(At(bio), Pt(20, 248));
    EXPECT_EQ(bio->GetLines().size(), 2u) << "the at sign breaks the line";
}

// The back's wrapped texts are rendered once, wrapped, not first on one
// line and again justified (a long biography's line took milliseconds):
// each is, pixel for pixel and line for line, the text rendered the old
// way, on one line, justified, then wrapped.
TEST_F(BackTest, AWrappedTextRenderedOnceIsTheTextRenderedOnOneLineThenWrapped)
{
    // Copies the whole surface, pitch times height, so the result includes any bytes that pad the
    // rows and stays valid after the member is gone.
    const auto pixels = [](CastMemberTextImage* text) {
        SDL_Surface* surface = text->GetImage()->GetCanvas()->GetSurface();
        const auto* bytes = static_cast<const unsigned char*>(surface->pixels);
        return std::vector<unsigned char>(bytes, bytes + size_t(surface->pitch) * size_t(surface->h));
    };
    struct Case {
        const char* what;
        Text which;
        const char16* namePos;
    };
    const Case cases[] = {
        {"the biography", Text::kBio, nullptr},
        {"the name at a place of its own", Text::kFullName, u"20,20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Dropping first gives each case a fresh tree that sees the settings of its row. The
        // name's place is written in the last row, so it does not affect the biography's.
        DropTree();
        if (c.namePos)
            settings->Write(u"nodeback", u"fullNamePos", c.namePos);
        CastMemberTextImage* text = TextOf(c.which);
        ASSERT_NE(text, nullptr);
        // Made in the back's own cast, which deletes it with the back.
        auto* before = new CastMemberTextImage(text->GetCast(), text->GetText(), text->GetFont(), text->GetColor(),
                                               text->GetX(), text->GetY(), text->GetPriority(), text->GetMaxWidth(),
                                               text->GetSpacing());
        // Both flags have to be set before the text is set again below, as that last call is what
        // lays the same string out in lines.
        before->SetUseAtAsLineBreak(true);
        before->SetWrap(true);
        before->Justify(text->GetJustification(), true);
        before->SetText(text->GetText(), false);
        EXPECT_EQ(text->GetW(), before->GetW());
        EXPECT_EQ(text->GetH(), before->GetH());
        // The lines and their starting x are compared apart from the pixels, so a failure tells a
        // wrong division or alignment from a difference in drawing.
        EXPECT_EQ(text->GetLines(), before->GetLines());
        EXPECT_EQ(text->GetLineXs(), before->GetLineXs());
        EXPECT_EQ(pixels(text), pixels(before));
    }
}

TEST_F(BackTest, ABackWithoutAFullNameKeepsItsTextsInTheirPlaces)
{
    // A name with a place but no parts makes no name text at all; the
    // rules that keep the later texts below it have nothing to measure.
    settings->Write(u"nodeback", u"fullNamePos", u"20,20");
    // No middle or maiden name is configured, so emptying these two leaves the name without a
    // single part.
    ro->Write(u"personal", u"firstName", u"");
    ro->Write(u"personal", u"lastName", u"");
    FamilyTreeNodeBack* back = Back();
    EXPECT_EQ(back->GetText(Text::kFullName), nullptr);
    ASSERT_NE(back->GetText(Text::kLifeSpan), nullptr);
    // These are the configured places themselves, unshifted: a missing name counts as no extra
    // line.
    EXPECT_EQ(back->GetText(Text::kLifeSpan)->GetY(), 58);
    EXPECT_EQ(back->GetText(Text::kBioTitle)->GetY(), 224);
}

TEST_F(BackTest, WithTheDefaultSettingsOnlyTheNameAndTheLifeSpanAreMade)
{
    // Only places are deleted. The fonts, the adjustments and even bioPos stay, yet neither titles
    // nor values are made, so a title's place decides for its value too, the biography included.
    for (const char16* key : {u"birthAndDeathDatesPos", u"birthDateTitlePos", u"birthPlaceTitlePos",
                              u"spouseTitlePos", u"bioTitlePos"})
        settings->DeleteKey(u"nodeback", key);
    FamilyTreeNodeBack* back = Back();
    CastMemberTextImage* name = back->GetText(Text::kFullName);
    ASSERT_NE(name, nullptr);
    CastMemberTextImage* life = back->GetText(Text::kLifeSpan);
    ASSERT_NE(life, nullptr);
    // Pushed below the name from its unset place, far off the back.
    EXPECT_EQ(life->GetX(), -1234);
    // The y is corrected because later texts are kept at least 2 below the name, but nothing
    // corrects the x, which stays at the unset value.
    EXPECT_EQ(life->GetY(), name->GetY() + name->GetH() + 2);
    int made = 0;
    for (int t = 0; t < FamilyTreeNodeBack::kTextMemberCount; ++t)
        made += back->GetText(Text(t)) != nullptr;
    EXPECT_EQ(made, 2);
}

// A back made ahead of its zoom leaves its texts to a later frame; shown,
// it is whole, pixel for pixel the back made at once.
TEST_F(BackTest, ABackWhoseTextsComeLaterShowsTheSameAsOneMadeAtOnce)
{
    // Everything is marked for repainting before the render, so the canvas holds the complete back
    // and not just the parts that changed last.
    auto pixels = [](FamilyTreeNodeBack* back) {
        AnimationManager* nested = back->GetSecondaryAnim();
        nested->RepaintAll();
        nested->Render();
        SDL_Surface* surface = nested->GetPaintCanvas()->GetSurface();
        const auto* bytes = static_cast<const unsigned char*>(surface->pixels);
        return std::vector<unsigned char>(bytes, bytes + size_t(surface->pitch) * size_t(surface->h));
    };
    // The bytes are a copy, so this reference outlives the tree dropped on the next line and
    // serves for both comparisons below.
    const std::vector<unsigned char> once = pixels(Back());
    DropTree();
    tree = new FamilyTree(&host);
    host.state = FamilyTreeHost::kTreeIdle;
    FamilyTreeNode* card = tree->GetNode(u"Ro");
    // The tree is made by hand here because Back() would create the texts at once. Asked ahead
    // with true, the card makes the page and the button and leaves the texts pending.
    card->PrepareBack(true);
    FamilyTreeNodeBack* back = card->GetBack();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->AreTextsPending());
    EXPECT_EQ(back->GetText(Text::kFullName), nullptr);
    EXPECT_NE(back->GetCloseButton(), nullptr) << "the rest is there";
    card->PrepareBack(true);
    EXPECT_TRUE(back->AreTextsPending()) << "asked ahead again, it still waits";
    // Showing the back finishes whatever is pending, so a back can be shown at any time without
    // its texts having been made beforehand.
    EXPECT_TRUE(card->ShowBack());
    EXPECT_FALSE(back->AreTextsPending());
    ASSERT_NE(back->GetText(Text::kFullName), nullptr);
    EXPECT_EQ(pixels(back), once);
    // Made in shares, the biography after the texts above it: the same
    // back.
    card->DeleteBack();
    card->PrepareBack(true);
    back = card->GetBack();
    ASSERT_NE(back, nullptr);
    // The return value tells whether more is left. The first step makes the texts above the
    // biography and returns true, the second makes the biography and returns false, so a caller
    // can repeat it until false.
    EXPECT_TRUE(back->MakeTextsStep());
    EXPECT_NE(back->GetText(Text::kFullName), nullptr);
    EXPECT_NE(back->GetText(Text::kLifeSpan), nullptr);
    EXPECT_EQ(back->GetText(Text::kBio), nullptr);
    EXPECT_TRUE(back->AreTextsPending());
    EXPECT_FALSE(back->MakeTextsStep());
    EXPECT_FALSE(back->AreTextsPending());
    EXPECT_NE(back->GetText(Text::kBio), nullptr);
    EXPECT_FALSE(back->MakeTextsStep()) << "nothing is left";
    EXPECT_TRUE(card->ShowBack());
    EXPECT_EQ(pixels(back), once);
    // Made at once, nothing is left for later.
    card->DeleteBack();
    card->PrepareBack();
    EXPECT_FALSE(card->GetBack()->AreTextsPending());
}

// The puzzle is described in the member's configuration, while the pieces already placed are
// recorded for the player under the section of that member and the piece's picture name.
TEST_F(BackTest, TheBackPuzzleCountsAsCompleteOnlyWithEveryPiecePlaced)
{
    EXPECT_TRUE(Back()->IsBackPuzzleComplete()) << "no back puzzle";
    DropTree();
    ro->Write(u"backpuzzle", u"back", u"img_outline");
    ro->Write(u"backpuzzle", u"img1", u"img_tablet1");
    ro->Write(u"backpuzzle", u"img2", u"img_tablet2");
    FamilyTreeNodeBack* back = Back();
    FamilyTreeNode* card = back->GetCard();
    EXPECT_FALSE(back->IsBackPuzzleComplete());
    // The back is not rebuilt after these writes, so the answer is read from the player's record
    // at each call and not kept from creation.
    player->Write(u"familytree_Ro", u"img_tablet1", 1);
    player->Write(u"familytree_Ro", u"img_tablet2", 1);
    EXPECT_TRUE(back->IsBackPuzzleComplete());
    EXPECT_TRUE(card->IsBackPuzzleComplete());
    // After the normal game the expert pieces count.
    host.complete = true;
    // The player's entries are unchanged, yet the answer turns to false: the pieces recorded so
    // far do not count as expert ones.
    EXPECT_FALSE(back->IsBackPuzzleComplete());
    card->DeleteBack();
    EXPECT_FALSE(card->IsBackPuzzleComplete()) << "the card asks its file without a back";
}

// A back that is shown lives in the main cast, so deleting its tree has to remove it there too,
// both in normal play and while shutting down.
TEST_F(BackTest, DeletingTheTreeTakesAZoomedCardsBackAlong)
{
    for (bool shuttingDown : {false, true}) {
        FamilyTreeNodeBack* back = Back();
        back->GetCard()->ShowBack();
        EXPECT_TRUE(MainCast().Contains(back));
        tree->SetShuttingDown(shuttingDown);
        DropTree();
        EXPECT_FALSE(MainCast().Contains(back)) << shuttingDown;
        // The cast must be empty, not merely without this back, so a card or other member left
        // behind by the tree would be noticed as well.
        EXPECT_EQ(MainCast().Size(), 0) << shuttingDown;
    }
}
