// The inventory bar itself: its settings, sliding open and closed with the
// states and notifications the screen waits for, scrolling with the two
// buttons, the per-frame step's reach, and the three texts.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "InventoryFixture.h"
#include "core/StringUtils.h"
#include "core/TextFormat.h"
#include "inventory/InventoryButton.h"
#include "stage/Resources.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Font.h"
#include "stage/Image.h"

using invtest::InventoryTest;
using treetest::LogCapture;

namespace {

class BarTest : public InventoryTest {
protected:
    // Steps in small frames until the bar has ended a slide (it tells the
    // screen), answering the time it took; -1 when none ended within ms.
    int TimeToSlideEnd(unsigned limit)
    {
        const size_t before = screen.calls.size();
        for (unsigned t = 0; t <= limit; t += 5) {
            Step(5);
            if (screen.calls.size() > before)
                return int(t + 5);
        }
        return -1;
    }
    void ManyPieces(int n)
    {
        for (int i = 1; i <= n; ++i) {
            const wstring16 name = TextFormat::Format(u"img_pz_many_%d", i);
            Piece(name);
            Own(name, InventoryItemState::InBar);
        }
    }
};

}  // namespace

TEST_F(BarTest, ItsSettingsPlaceTheBarAndItsParts)
{
    MakeBar();
    EXPECT_EQ(bar->GetClassMemberType(), 110);
    EXPECT_EQ(bar->GetID(), 102);
    EXPECT_EQ(bar->GetX(), 0);
    EXPECT_EQ(bar->GetY(), 610);
    EXPECT_EQ(bar->GetPriority(), 100);
    EXPECT_EQ(bar->GetTimeToOpen(), 700);
    EXPECT_EQ(bar->GetMirrorAlphaSetting(), 90);
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_TRUE(bar->IsHeadingClosed());
    EXPECT_FALSE(bar->IsHeadingOpen());
    ASSERT_NE(bar->GetPanel(), nullptr);
    EXPECT_EQ(bar->GetPanelRect().x, 48);
    EXPECT_EQ(bar->GetPanelRect().w, 660);
    EXPECT_EQ(bar->GetPanelRect().h, 100);
    ASSERT_NE(bar->GetLeftButton(), nullptr);
    EXPECT_EQ(bar->GetLeftButton()->GetID(), 0);
    EXPECT_EQ(bar->GetRightButton()->GetID(), 1);
    EXPECT_EQ(bar->GetRightButton()->GetX(), 756);
    // No pieces: neither button is offered.
    EXPECT_FALSE(bar->GetLeftButton()->IsVisible());
    EXPECT_FALSE(bar->GetRightButton()->GetEnabled());
    ASSERT_NE(bar->GetScrollMarker(), nullptr);
    EXPECT_EQ(bar->GetScrollMarker()->GetID(), 2);
    ASSERT_NE(bar->GetFront(), nullptr);
    EXPECT_EQ(bar->GetFront()->GetPriority(), 101);
}

// The bar's numbers far off are held where they are read, to places and
// times a screen can use, and told on standard error: the award flight
// once added the panel's place to the scroll and overflowed.
TEST_F(BarTest, AbsurdSettingsAreHeldAndTold)
{
    ConfigFile* cfg = Resources::GetCfg(u"CFG_INVENTORY");
    ASSERT_NE(cfg, nullptr);
    const struct {
        const char16* section;
        const char16* key;
        const char16* value;
    } rows[] = {
        {u"inventory", u"posPanel", u"-2147483648,2147483647"},
        {u"inventory", u"posClosed", u"2147483647,-2147483648"},
        {u"inventory", u"timeToOpen", u"-2147483648"},
        {u"inventory", u"priority", u"2147483647"},
        {u"score", u"width", u"2147483647"},
        {u"playername", u"pos", u"-2147483648,-2147483648"},
    };
    for (const auto& row : rows)
        cfg->Write(row.section, row.key, row.value);
    testing::internal::CaptureStderr();
    MakeBar();
    const std::string err = testing::internal::GetCapturedStderr();
    for (const auto& row : rows) {
        const std::string told = "[" + Debug::WS2S(row.section) + "] " + Debug::WS2S(row.key) + "=" +
                                 Debug::WS2S(row.value) + " is outside";
        EXPECT_NE(err.find(told), std::string::npos) << told << "\n" << err;
    }
    const int most = Inventory::kLargestNumber;
    EXPECT_LE(std::abs(bar->GetX()), most);
    EXPECT_LE(std::abs(bar->GetY()), most);
    EXPECT_LE(std::abs(bar->GetPanelPos().x) + std::abs(bar->GetPanelPos().y), 2 * most);
    EXPECT_GE(bar->GetTimeToOpen(), 0);
    bar->UpdateScoreTexts();
}

TEST_F(BarTest, WithoutItsSettingsTheBarHasNoPartsAndSaysSo)
{
    // Every configuration goes; the player file is made again.
    Resources::DestroyCfgs();
    delete player;
    player = treetest::MemoryCfg(u"PLAYER", false);
    screen.player = player;
    LogCapture log;
    MakeBar();
    EXPECT_GE(log.Count("CFG_INVENTORY is not registered"), 1);
    EXPECT_EQ(bar->GetPanel(), nullptr);
    EXPECT_EQ(bar->GetLeftButton(), nullptr);
    EXPECT_EQ(bar->GetScoreValue(), nullptr);
    // Nothing that needs them breaks.
    bar->Appear(true, true, -1);
    bar->AddPiece(u"img_pz_a_1", 1, 0, 0);
    Run(1000);
    bar->ResetScroll();
    bar->UpdateScoreTexts();
    bar->Disappear(true, true, -1);
    Run(600);
    EXPECT_EQ(State(u"img_pz_a_1"), 1);
}

// A slide runs for the part of its full time that is left of the way.
TEST_F(BarTest, AToggleHalfWayThroughAnOpeningClosesFromWhereTheBarIs)
{
    MakeBar();
    bar->Appear(true, true, -1);
    EXPECT_TRUE(bar->IsHeadingOpen());
    Run(300);
    const int y = bar->GetY();
    ASSERT_LT(y, 610);
    ASSERT_GT(y, 470);
    bar->Toggle();
    EXPECT_TRUE(bar->IsHeadingClosed());
    const int expected = int(700.0f * (float(610 - y) / 140.0f));
    const int took = TimeToSlideEnd(800);
    EXPECT_GE(took, expected);
    EXPECT_LE(took, expected + 25);
    EXPECT_EQ(bar->GetY(), 610);
    EXPECT_EQ(screen.calls.back(), "hint triggers reset");
}

TEST_F(BarTest, EqualOpenAndClosedPositionsNeverSlide)
{
    settings->Write(u"inventory", u"posOpen", Pt(0, 610));
    MakeBar();
    bar->Appear(true, true, 148);
    EXPECT_FALSE(bar->IsHeadingOpen());
    EXPECT_FALSE(bar->IsHeadingClosed());
    Run(800);
    EXPECT_EQ(bar->GetY(), 610);
    // The screen still goes on to the state it waited for.
    EXPECT_EQ(screen.states, std::vector<int>{148});
}

TEST_F(BarTest, OpeningAndClosingTellTheScreenAndGoToTheStatesAskedFor)
{
    MakeBar();
    bar->Appear(true, true, 148);
    EXPECT_EQ(Count(bar->GetSoundLog(), u"AU_INVENTORY_APPEARS"), 1);
    Run(800);
    EXPECT_EQ(bar->GetY(), 470);
    EXPECT_TRUE(bar->IsHeadingOpen());
    EXPECT_EQ(screen.calls, std::vector<std::string>{"piece use hint"});
    EXPECT_EQ(screen.states, std::vector<int>{148});
    // Pinned: only a forced close closes it.
    bar->Disappear(false, false, 146);
    Run(800);
    EXPECT_EQ(bar->GetY(), 470);
    bar->Disappear(true, false, 146);
    EXPECT_EQ(Count(bar->GetSoundLog(), u"AU_INVENTORY_DISAPPEARS"), 1);
    Run(800);
    EXPECT_EQ(bar->GetY(), 610);
    EXPECT_EQ(screen.states, (std::vector<int>{148, 146}));
    EXPECT_EQ(screen.calls.back(), "hint triggers reset");
    // Asked to close a closed bar, the screen goes on at once.
    bar->Disappear(true, false, 146);
    EXPECT_EQ(screen.states, (std::vector<int>{148, 146, 146}));
    EXPECT_EQ(Count(bar->GetSoundLog(), u"AU_INVENTORY_DISAPPEARS"), 1);
}

TEST_F(BarTest, AppearOnAnOpenBarOnlyOrdersAndLaysOutThePieces)
{
    Own(u"img_pz_a_1", InventoryItemState::InBar);
    Own(u"img_pz_b_1", InventoryItemState::InBar);
    MakeBar();
    OpenBar();
    bar->ClearSoundLog();
    EXPECT_EQ(Order(), (std::vector<std::string>{"img_pz_b_1", "img_pz_a_1"}));
    player->Write(u"inventory_Order_PuzzlePieces", u"img_pz_a_1", 1);
    player->Write(u"inventory_Order_PuzzlePieces", u"img_pz_b_1", 2);
    bar->Appear(true, true, -1);
    EXPECT_TRUE(bar->GetSoundLog().empty());
    EXPECT_FALSE(bar->IsMoving());
    EXPECT_EQ(Order(), (std::vector<std::string>{"img_pz_a_1", "img_pz_b_1"}));
    // Laid out at once: the first piece's picture starts 10 pixels in.
    EXPECT_EQ(bar->GetItems()[0]->GetScaledX(), 10);
    EXPECT_EQ(bar->GetItems()[1]->GetScaledX(), 55);
}

TEST_F(BarTest, AHiddenBarFadesInAndSlidesOpenOnlyWhenAsked)
{
    for (bool openAfter : {false, true}) {
        SCOPED_TRACE(openAfter ? "open after the fade" : "stays closed");
        MakeBar();
        bar->Hide();
        bar->Appear(true, openAfter, -1);
        EXPECT_TRUE(bar->IsVisible());
        EXPECT_EQ(bar->GetAlpha(), 0);
        Run(250);
        EXPECT_GT(bar->GetAlpha(), 0);
        EXPECT_LT(bar->GetAlpha(), 255);
        EXPECT_EQ(bar->GetY(), 610);
        Run(300);
        EXPECT_EQ(bar->GetAlpha(), 255);
        Run(800);
        EXPECT_EQ(bar->GetY(), openAfter ? 470 : 610);
        DropBar();
    }
}

TEST_F(BarTest, DisappearingWithHideHidesAnOpenBarAtOnceAndStillSounds)
{
    MakeBar();
    OpenBar();
    bar->ClearSoundLog();
    bar->Disappear(true, true, -1);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_EQ(bar->GetSoundLog(), std::vector<wstring16>{u"AU_INVENTORY_DISAPPEARS"});
    Run(800);
    EXPECT_EQ(bar->GetY(), 610);
    EXPECT_FALSE(bar->IsVisible());
}

TEST_F(BarTest, ATogglesWhileAPieceIsDraggedIsIgnored)
{
    MakeBar();
    OpenBar();
    bar->SetDragging(true);
    bar->Toggle();
    EXPECT_TRUE(bar->IsHeadingOpen());
    Run(800);
    EXPECT_EQ(bar->GetY(), 470);
}

// The per-frame step reaches only a bar that stands clear of the bottom
// border: its pieces are made draggable under the mouse only then.
TEST_F(BarTest, ABarDownAtTheBorderDoesNothingEachFrame)
{
    Own(u"img_pz_a_1", InventoryItemState::InBar);
    MakeBar();
    MouseTo(60, 600 - 24, false);
    struct Row {
        int y;
        bool active;
    } rows[] = {{577, false}, {576, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.y);
        bar->Move(0, row.y, true);
        InventoryItem* piece = bar->GetItems().at(0);
        piece->AllowDragging(false);
        MouseTo(80, row.y + 60, false);
        Step();
        EXPECT_EQ(piece->AllowDragging(), row.active);
    }
}

TEST_F(BarTest, HoldingTheRightButtonScrollsAStepEachHalfSecondUntilTheEndShows)
{
    ManyPieces(16);
    MakeBar();
    OpenBar();
    InventoryButton* right = bar->GetRightButton();
    ASSERT_TRUE(right->GetEnabled());
    EXPECT_FALSE(bar->GetLeftButton()->GetEnabled());
    // 16 pieces of 45 pixels run to 48 + 720, 60 beyond the panel's end.
    EXPECT_EQ(bar->GetContentRight(), 48 + 16 * 45);
    const Pt on(right->GetX() + bar->GetX() + 18, right->GetY() + bar->GetY() + 30);
    MouseTo(on.x, on.y, false);
    Step();
    Press(on.x, on.y);
    Step();
    EXPECT_TRUE(bar->IsScrollButtonHeld());
    // A step takes 500 ms; the next follows within two frames.
    Run(250);
    EXPECT_LT(bar->GetScrollOffset(), 0);
    EXPECT_GT(bar->GetScrollOffset(), -40);
    Run(300);
    EXPECT_LE(bar->GetScrollOffset(), -40);
    EXPECT_GT(bar->GetScrollOffset(), -44);
    EXPECT_TRUE(bar->GetLeftButton()->GetEnabled());
    Run(600);
    EXPECT_EQ(bar->GetScrollOffset(), -80);
    // The end of the pieces is inside the panel now: the button goes, and
    // lets go of the press it cannot hear end.
    EXPECT_FALSE(right->GetEnabled());
    EXPECT_FALSE(bar->IsScrollButtonHeld());
    Run(1000);
    EXPECT_EQ(bar->GetScrollOffset(), -80);
    Release(on.x, on.y);
    Step();
    Run(300);
    EXPECT_FALSE(right->IsVisible());

    // The left button moves the pieces back 20 pixels a step (no piece has
    // flown in to make more room).
    InventoryButton* left = bar->GetLeftButton();
    const Pt back(left->GetX() + bar->GetX() + 18, left->GetY() + bar->GetY() + 30);
    MouseTo(back.x, back.y, false);
    Step();
    Press(back.x, back.y);
    Step();
    Release(back.x, back.y);
    Run(520);
    EXPECT_EQ(bar->GetScrollOffset(), -60);
    bar->ResetScroll();
    EXPECT_EQ(bar->GetScrollOffset(), 0);
    EXPECT_EQ(bar->GetFlyInWidth(), 0);
}

TEST_F(BarTest, ThePlayersNameAndScoresReadInTheTopRow)
{
    framework->SetPlayerName(u"Alice");
    screen.score = 12345;
    screen.percent = 37;
    MakeBar();
    ASSERT_NE(bar->GetNameText(), nullptr);
    EXPECT_EQ(bar->GetNameText()->GetText(), u"Alice");
    EXPECT_EQ(bar->GetNameText()->GetX(), 40);
    EXPECT_EQ(bar->GetScoreLabel()->GetText(), u"Family score");
    EXPECT_EQ(bar->GetScoreValue()->GetText(), u"12345");
    EXPECT_EQ(bar->GetPercentNumber()->GetText(), u"37");
    EXPECT_EQ(bar->GetPercentSign()->GetText(), u"%");
    // Without bands the score stays at its places with its justification.
    EXPECT_EQ(bar->GetScoreLabel()->GetX(), 300);
    EXPECT_EQ(bar->GetScoreValue()->GetX(), 440);
    EXPECT_EQ(bar->GetScoreValue()->GetJustification(), 1);
    // The score follows at the next refresh.
    screen.score = 20;
    bar->Toggle();
    EXPECT_EQ(bar->GetScoreValue()->GetText(), u"20");
}

TEST_F(BarTest, CentringBandsLayTheScoreAndThePercentageOutAsOneGroup)
{
    settings->Write(u"score", u"alighByPosAndSize", Pt(280, 260));
    settings->Write(u"percent", u"alighByPosAndSize", Pt(560, 220));
    settings->Write(u"playername", u"alighByPosAndSize", Pt(20, -1));
    screen.score = 987;
    screen.percent = 42;
    framework->SetPlayerName(u"Alice");
    MakeBar();
    Font* f18 = Resources::GetFont(u"FONT18");
    Font* f14 = Resources::GetFont(u"FONT14");
    auto width = [](const wstring16& s, Font* f) { return StringUtils::TextDim(s, f->GetRawFont()).w; };
    auto height = [](const wstring16& s, Font* f) { return StringUtils::TextDim(s, f->GetRawFont()).h; };
    // A band with a -1 is no band: the name stays where it is.
    EXPECT_EQ(bar->GetNameText()->GetX(), 40);
    // Label, space, number, centred in 280 .. 540.
    const int lw = width(u"Family score", f18);
    const int vw = width(u"987", f18);
    const int sw = width(u" ", f18);
    const int x = 280 + 130 - (vw + sw + lw) / 2;
    EXPECT_EQ(bar->GetScoreLabel()->GetX(), x);
    EXPECT_EQ(bar->GetScoreValue()->GetX(), x + sw + lw);
    EXPECT_EQ(bar->GetScoreValue()->GetY(), 12);
    // Number, "%", space, label in 560 .. 780; the sign from its own font,
    // lifted to the number's middle.
    const int nw = width(u"42", f18);
    const int nh = height(u"42", f18);
    const int pw = width(u"%", f14);
    const int ph = height(u"%", f14);
    const int plw = width(u"of the chart", f18);
    const int px = 560 + 110 - (nw + pw + sw + plw) / 2;
    EXPECT_EQ(bar->GetPercentNumber()->GetX(), px);
    EXPECT_EQ(bar->GetPercentSign()->GetX(), px + nw);
    EXPECT_EQ(bar->GetPercentSign()->GetY(), 12 + nh / 2 - ph / 2);
    EXPECT_EQ(bar->GetPercentLabel()->GetX(), px + nw + pw + sw);
    EXPECT_EQ(bar->GetPercentLabel()->GetJustification(), 1);
}

TEST_F(BarTest, WithoutABandTheSignAndTheNumberStandLeftOfTheLabel)
{
    screen.percent = 5;
    MakeBar();
    Font* f18 = Resources::GetFont(u"FONT18");
    Font* f14 = Resources::GetFont(u"FONT14");
    const Dimension label = StringUtils::TextDim(u"of the chart", f18->GetRawFont());
    const Dimension sign = StringUtils::TextDim(u"%", f14->GetRawFont());
    EXPECT_EQ(bar->GetPercentLabel()->GetX(), 600);
    EXPECT_EQ(bar->GetPercentSign()->GetX(), 600 - label.w);
    EXPECT_EQ(bar->GetPercentSign()->GetY(), 12 + label.h - sign.h);
    EXPECT_EQ(bar->GetPercentNumber()->GetX(), 600 - label.w - sign.w);
    EXPECT_EQ(bar->GetPercentNumber()->GetJustification(), 3);
}

TEST_F(BarTest, MissingRequiredTextSettingsAreLoggedAndReadAsNothing)
{
    settings->DeleteKey(u"playername", u"width");
    settings->DeleteKey(u"score", u"registeredFont");
    LogCapture log;
    MakeBar();
    EXPECT_EQ(log.Count("CFG_INVENTORY [playername] width is missing"), 1);
    EXPECT_EQ(log.Count("CFG_INVENTORY [score] registeredFont is missing"), 1);
    // The texts are still made, without a width or a font.
    EXPECT_NE(bar->GetNameText(), nullptr);
    EXPECT_NE(bar->GetScoreValue(), nullptr);
}

// The bar paints over a copy of its backing: the registry's sheet, drawn
// by nothing else, goes as soon as it is copied (its entry stays, so the
// next bar reads it again), and one something else draws stays.
TEST_F(BarTest, TheBarsCopyOfItsBackingLetsTheSheetGoUnlessItIsDrawnElsewhere)
{
    for (const bool drawnElsewhere : {false, true}) {
        SCOPED_TRACE(drawnElsewhere);
        Resources::RegisterImageResourceName(u"img_inventorybacking", u"images/none.png");
        std::unique_ptr<Image> other;
        if (drawnElsewhere)
            other = std::make_unique<Image>(u"img_inventorybacking", false);
        MakeBar();
        EXPECT_EQ(Resources::IsCreated(RESOURCE_IMAGES, u"img_inventorybacking"), drawnElsewhere);
        Image* copy = bar->GetBackgroundImage();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetW(), 800);
        EXPECT_EQ(copy->GetCanvas()->GetPixel(400, 120), Color(110, 70, 40));
        DropBar();
        other.reset();
        // The next bar's sheet, as a set-up would read it again.
        Resources::PurgeImageResource(u"img_inventorybacking");
        Picture(u"img_inventorybacking", 800, 130, Color(110, 70, 40));
    }
}
