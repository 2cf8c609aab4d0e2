// The end of a board: the lose dialog and the menu's confirmations, the
// board's exit, the free-gold button and its charges, the bonus tally,
// the grid's shadows, the tablet reveal and the story-win dialog.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "ScreenBoardFixture.h"
#include "board/BigTextShadow.h"
#include "board/BonusImage.h"
#include "board/FreeGoldButton.h"
#include "board/HelpAgainButton.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardPanel.h"
#include "board/OrbelBoardScript.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "core/LogFile.h"
#include "stage/Resources.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "TestSupport.h"

using namespace boardtest;

namespace {

// A one-row board whose play has just been lost, the lose dialog left open.
std::unique_ptr<ScreenBoard> Lost(int mode = 1)
{
    auto b = std::make_unique<ScreenBoard>(PlainDefinition("allowRefill=0\n"), "test", 1, false,
                                           [mode](ScreenBoard& s) { s.Owner().mode = mode; });
    EXPECT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
    b->Owner().answer = -1;
    b->Board().SetPlayEnded(true);
    b->Play().ChangeState(OrbelBoardScript::kLimitReached);
    EXPECT_TRUE(b->RunUntilEntered(OrbelBoardScript::kLoseChoices, 20000));
    return b;
}

}  // namespace

// --- the lose dialog and the confirmations ---------------------------------------------

TEST(BoardEnding, ALostPlayOpensTheLoseDialogOnce)
{
    auto b = Lost();
    ASSERT_EQ(b->Owner().messageBoxes, std::vector<wstring16>{u"losedialog"});
    EXPECT_EQ(b->Owner().loseDialogsPrepared, 1);
    EXPECT_EQ(b->Board().GetLoseCount(), 1);
    EXPECT_FALSE(b->Board().IsInPlay());
    // Asked again while it is open, it only stops the play.
    b->Board().SetInPlay(true);
    b->Board().ShowLoseChoices(OrbelBoard::kLoseDialog);
    EXPECT_FALSE(b->Board().IsInPlay());
    EXPECT_EQ(b->Owner().messageBoxes.size(), 1u);
    EXPECT_EQ(b->Board().GetLoseCount(), 1);
    // Another choice number opens nothing.
    b->Board().ShowLoseChoices(107);
    EXPECT_EQ(b->Owner().messageBoxes.size(), 1u);
}

TEST(BoardEnding, TheCheckBoxRaisesTheHelpLevelInNormalModeAndSetsOneInExpertMode)
{
    for (int mode : {1, 2}) {
        auto b = Lost(mode);
        OrbelBoard& board = b->Board();
        for (bool ticked : {true, false, true, false, true}) board.DialogItemSet(OrbelBoard::kLoseDialog, 5, 0, ticked);
        EXPECT_EQ(board.GetChosenHelpLevel(), mode == 2 ? 1 : 3) << mode;
        EXPECT_TRUE(board.HelpRequested());
        board.DialogItemSet(OrbelBoard::kLoseDialog, 5, 0, false);
        EXPECT_FALSE(board.HelpRequested());
        EXPECT_EQ(board.GetChosenHelpLevel(), mode == 2 ? 1 : 3) << "unticking keeps the level";
        // Other items and other dialogs change nothing.
        board.DialogItemSet(OrbelBoard::kLoseDialog, 4, 0, true);
        board.DialogItemSet(OrbelBoard::kRestartDialog, 5, 0, true);
        EXPECT_FALSE(board.HelpRequested());
    }
}

TEST(BoardEnding, TheLoseDialogsFirstButtonPlaysAgainAndAnyOtherLeaves)
{
    {
        auto b = Lost();
        b->Board().DialogButtonClicked(OrbelBoard::kLoseDialog, 1, 0);
        EXPECT_EQ(b->Owner().resumed, 1);
        ASSERT_TRUE(b->RunUntilEntered(OrbelBoardScript::kStart, 20000));
        EXPECT_EQ(b->Owner().exits, 0);
        EXPECT_FALSE(b->Board().LoseDialogShown());
    }
    {
        auto b = Lost();
        b->Board().DialogButtonClicked(OrbelBoard::kLoseDialog, 2, 0);
        EXPECT_EQ(b->Owner().exits, 1);
        EXPECT_TRUE(b->Board().Exiting());
        EXPECT_FALSE(b->Board().PauseAllowed());
        // The leaving board holds its script: no other attempt starts.
        EXPECT_FALSE(b->RunUntilEntered(OrbelBoardScript::kStart, 3000));
    }
}

TEST(BoardEnding, TheMenusConfirmationsRestartLeaveOrOnlyResume)
{
    const struct {
        int dialog;
        int button;
        bool restart;
        bool exit;
    } cases[] = {
        {OrbelBoard::kRestartDialog, 1, true, false},
        {OrbelBoard::kRestartDialog, 2, false, false},
        {OrbelBoard::kLeaveDialog, 1, false, true},
        {OrbelBoard::kLeaveDialog, 2, false, false},
    };
    for (const auto& c : cases) {
        auto b = Ready();
        b->Owner().answer = -1;
        b->Board().ShowLoseChoices(c.dialog);
        ASSERT_EQ(b->Owner().messageBoxes.size(), 1u);
        EXPECT_EQ(b->Owner().messageBoxes[0], c.dialog == OrbelBoard::kRestartDialog ? u"restartboard" : u"returntofamilytree");
        b->Board().DialogButtonClicked(c.dialog, c.button, 0);
        EXPECT_EQ(b->Board().RestartChosen(), c.restart) << c.dialog << " " << c.button;
        EXPECT_EQ(b->Board().BoardEnded(), c.restart) << c.dialog << " " << c.button;
        EXPECT_EQ(b->Owner().exits, c.exit ? 1 : 0) << c.dialog << " " << c.button;
        EXPECT_EQ(b->Owner().resumed, c.exit ? 0 : 1) << c.dialog << " " << c.button;
    }
}

TEST(BoardEnding, TheExitCarriesTheBigTextsIntoTheBoardWhereTheyStand)
{
    auto b = std::make_unique<ScreenBoard>(PlainDefinition("allowRefill=0\n"), "test", 1, true, [](ScreenBoard& s) {
        s.Owner().gameCast = s.Screen().GetCast();
    });
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
    b->Board().Move(30, 50, true);
    b->Board().SetUseBigTextOnGameCast(true);
    b->Board().ShowBigText(OrbelBoard::BigText::NoMoreMoves);
    CastMemberImage* text = b->Board().GetBigText(static_cast<int>(OrbelBoard::BigText::NoMoreMoves));
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->GetCast(), b->Owner().gameCast);
    // Its shadow hugs the words; one 27 px below them read as a dark copy.
    EXPECT_EQ(text->GetShadowPos(), Pt(BigTextShadow::kDistance, BigTextShadow::kDistance));
    EXPECT_LE(BigTextShadow::kDistance, 6);
    const int x = text->GetX(), y = text->GetY();
    b->Board().ExitBoard();
    EXPECT_EQ(text->GetCast(), b->Board().GetMemberCast());
    EXPECT_EQ(text->GetX(), x - 30);
    EXPECT_EQ(text->GetY(), y - 50);
    EXPECT_FALSE(b->Board().UseBigTextOnGameCast());
}

// A board that has left and faded out is never drawn again, but runs on
// through its story-win dialog and award show: its pictures go (items, big
// texts, spaces' looks, backing) while its score and places stay, and its
// frames run on without them. One still in play or on the screen keeps
// everything.
TEST(BoardEnding, ABoardThatHasLeftAndFadedOutLetsItsPicturesGoAndKeepsItsScore)
{
    auto b = std::make_unique<ScreenBoard>(PlainDefinition("allowRefill=0\n"), "test", 1, true, [](ScreenBoard& s) {
        s.Owner().gameCast = s.Screen().GetCast();
    });
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
    OrbelBoard& board = b->Board();
    ASSERT_NE(board.GetBackgroundImage(), nullptr);
    board.SetScore(120);
    board.SetUseBigTextOnGameCast(true);
    board.ShowBigText(OrbelBoard::BigText::NoMoreMoves);
    const int kind = static_cast<int>(OrbelBoard::BigText::NoMoreMoves);
    ASSERT_NE(board.GetBigText(kind), nullptr);
    OrbelSpace* space = board.GetSpace(0, 0);
    ASSERT_NE(space, nullptr);
    ASSERT_NE(space->Item(), nullptr);
    const Pt at(space->GetX(), space->GetY());

    EXPECT_FALSE(board.LetPicturesGo()) << "in play";
    board.ExitBoard();
    EXPECT_FALSE(board.LetPicturesGo()) << "still on the screen";
    EXPECT_NE(space->Item(), nullptr);
    board.FadeOutWithAttached(300, nullptr);
    b->RunFor(500);
    ASSERT_FALSE(board.IsVisible());

    EXPECT_TRUE(board.LetPicturesGo());
    EXPECT_EQ(board.GetBigText(kind), nullptr);
    EXPECT_EQ(board.GetBackgroundImage(), nullptr);
    for (int r = 0; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c)
            if (OrbelSpace* s = board.GetSpace(c, r)) {
                EXPECT_EQ(s->Item(), nullptr) << c << "," << r;
                EXPECT_EQ(s->GetImage(), nullptr) << c << "," << r;
            }
    b->RunFor(500);
    EXPECT_EQ(board.GetScore(), 120);
    EXPECT_EQ(Pt(space->GetX(), space->GetY()), at);
    EXPECT_TRUE(board.LetPicturesGo()) << "a second time finds nothing more to let go";
}

// --- the free gold --------------------------------------------------------------------

TEST(FreeGoldButton, TheCountIsLaidOutWithOneOrTwoDigitsPerLook)
{
    const Pt offset(60, 22);
    const int w = 14;
    const struct {
        int count, look;
        std::vector<FreeGoldButton::Glyph> glyphs;
    } cases[] = {
        {7, 0, {{10, 65, 22}, {7, 79, 22}}},
        {42, 0, {{10, 61, 22}, {4, 73, 22}, {2, 81, 22}}},
        {7, 1, {{21, 65, 24}, {18, 79, 24}}},
        {42, 2, {{32, 61, 21}, {26, 73, 21}, {24, 81, 21}}},
    };
    for (const auto& c : cases) {
        const auto glyphs = FreeGoldButton::LayOut(c.count, c.look, w, offset);
        ASSERT_EQ(glyphs.size(), c.glyphs.size()) << c.count;
        for (size_t i = 0; i < glyphs.size(); ++i) {
            EXPECT_EQ(glyphs[i].cell, c.glyphs[i].cell) << c.count << " look " << c.look << " glyph " << i;
            EXPECT_EQ(glyphs[i].x, c.glyphs[i].x) << c.count << " look " << c.look << " glyph " << i;
            EXPECT_EQ(glyphs[i].y, c.glyphs[i].y) << c.count << " look " << c.look << " glyph " << i;
        }
    }
}

TEST(FreeGoldButton, TheBoardMakesItOnlyWithBothCoordinatesAndKeepsTheChargesInRange)
{
    for (const char* dest : {"95,430", "0,300"}) {
        auto b = Ready(std::string("specialButtonEnabled=1\nspecialPlaceToPanel=0\nspecialCoinAnimDestPos=") + dest +
                           "\nspecialButtonOffset=-45,-20\nspecialButtonNumsOffset=60,22\n",
                       "", Neutral(), true);
        OrbelBoard& board = b->Board();
        FreeGoldButton* button = board.GetSpecialButton();
        if (std::string(dest) == "0,300") {
            EXPECT_EQ(button, nullptr);
            board.GainSpecial();
            EXPECT_EQ(board.GetSilverCoinsInHand(), 1) << "the charges still count";
            continue;
        }
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetX(), 50);
        EXPECT_EQ(button->GetY(), 410);
        EXPECT_FALSE(button->GetEnabled()) << "no charge in hand";
        board.GainSpecial();
        EXPECT_EQ(button->GetCount(), 1);
        EXPECT_TRUE(button->GetEnabled());
        board.SetSpecials(99);
        board.GainSpecial();
        EXPECT_EQ(board.GetSilverCoinsInHand(), 99);
        EXPECT_EQ(button->GetCount(), 99);
        button->SetCount(123);
        EXPECT_EQ(button->GetCount(), 99);
        board.SetSpecials(0);
        board.UseSpecial();
        EXPECT_EQ(board.GetSilverCoinsInHand(), 0);
        EXPECT_FALSE(button->GetEnabled());
        // After the board ends the charges cannot be spent.
        board.SetSpecials(2);
        board.SetInPlay(false);
        board.CreateSpecialButtons();
        EXPECT_FALSE(button->GetEnabled());
    }
}

TEST(FreeGoldButton, TheFirstCoinMatchPlaysTheAwardWhoseCuePointGivesACharge)
{
    auto b = Ready("specialButtonEnabled=1\nspecialPlaceToPanel=0\nspecialCoinAnimDestPos=95,430\n", "", Neutral(), true);
    OrbelBoard& board = b->Board();
    ASSERT_NE(board.GetSpecialButton(), nullptr);
    board.SetHasSilverCoins(true);
    board.OfferFirstMatchAward();
    EXPECT_TRUE(board.SpecialFlashed());
    b->RunFor(1000);
    EXPECT_EQ(board.GetSilverCoinsInHand(), 1);
    EXPECT_TRUE(board.AwardPending());
    // Once an attempt.
    board.OfferFirstMatchAward();
    b->RunFor(1000);
    EXPECT_EQ(board.GetSilverCoinsInHand(), 1);
}

// --- the bonus tally --------------------------------------------------------------------

TEST(BonusImage, TheTotalStopsAtTheMaximumAndShowsTheDigitsItNeeds)
{
    auto b = Ready("bonusPointsMin=0\nbonusPointsMax=1200\nbonusBigTextBonusImg=img_bigtext_bonus\n"
                   "bonusBigTextNumsImg=img_bonusnums\n",
                   "", Neutral(), true);
    OrbelBoard& board = b->Board();
    board.SetUseBigTextOnGameCast(false);
    board.CreateBonusImage();
    BonusImage* tally = board.GetBonusImage();
    ASSERT_NE(tally, nullptr);
    const struct {
        int add, total;
        bool shown[4];
        int ones;
    } steps[] = {
        {7, 7, {false, false, false, true}, 7},
        {3, 10, {false, false, true, true}, 0},
        {990, 1000, {true, true, true, true}, 0},
        {500, 1200, {true, true, true, true}, 0},
    };
    for (const auto& s : steps) {
        tally->AddBonus(s.add);
        EXPECT_EQ(tally->GetTotal(), s.total);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(tally->GetDigit(i)->IsVisible(), s.shown[i]) << s.total << " digit " << i;
        EXPECT_EQ(tally->GetDigit(3)->GetFrame(), s.ones);
    }
    EXPECT_EQ(tally->GetDigit(0)->GetFrame(), 1);
    EXPECT_EQ(tally->GetDigit(1)->GetFrame(), 2);
}

TEST(BonusImage, AWonBoardCountsItsBonusIntoTheScoreAndLeaves)
{
    std::vector<std::string> layout(11, "0000000000000");
    layout[10] = "1118000000000";
    auto b = Ready("bonusEnabled=1\nswapsEnabled=1\nswapsCount=5\npointsRemainingSwapsBonus=20\nbonusPointsMax=9999\n"
                   "bonusBigTextBonusImg=img_bigtext_bonus\nbonusBigTextNumsImg=img_bonusnums\n"
                   "timerBonusAnimEnabled=0\nitemsBonusAnimEnabled=0\nspacesBonusAnimEnabled=0\n",
                   boardtest::Layout(layout), {"aaba"}, true);
    b->Click(2, 0);
    b->Click(3, 0);
    ASSERT_TRUE(b->RunUntilEntered(OrbelBoardScript::kBonusStart, 30000));
    b->Frame();
    BonusImage* tally = b->Board().GetBonusImage();
    ASSERT_NE(tally, nullptr);
    const int swapsLeft = b->Board().GetSwapsLeft();
    EXPECT_GT(swapsLeft, 0);
    const int before = b->Board().GetScore();
    // The blink: three times hidden and shown again, then the flight.
    ASSERT_TRUE(b->RunUntilEntered(OrbelBoardScript::kSummary, 30000));
    ASSERT_TRUE(b->RunUntilEntered(OrbelBoardScript::kTallyEnd, 5000));
    EXPECT_EQ(tally->GetTotal(), swapsLeft * 20);
    ASSERT_TRUE(b->RunUntilEntered(OrbelBoardScript::kResult, 10000));
    EXPECT_EQ(b->Board().GetScore(), before + swapsLeft * 20);
    EXPECT_EQ(b->Board().GetBonusImage(), nullptr);
    EXPECT_TRUE(b->Board().IsFinished());
}

// "Bonus" and a number told a newcomer nothing of what was counted. A
// caption under the counter says it, from the display texts: what the
// board has left in general first, then the swaps while they count, the
// gold squares while they count, and where the total goes; it leaves with
// the tally. A board that names no caption font counts without one.
TEST(BonusImage, TheCaptionSaysWhatTheTallyCounts)
{
    std::vector<std::string> layout(11, "0000000000000");
    layout[10] = "1118000000000";
    auto b = Ready("bonusEnabled=1\nswapsEnabled=1\nswapsCount=5\npointsRemainingSwapsBonus=20\nbonusPointsMax=9999\n"
                   "bonusBigTextBonusImg=img_bigtext_bonus\nbonusBigTextNumsImg=img_bonusnums\n"
                   "pointsRemainingGoldSpaceBonus=10\nbonusCaptionFont=FONT_CAPTION\nbonusCaptionOffset=0,4\n"
                   "timerBonusAnimEnabled=0\nitemsBonusAnimEnabled=0\n",
                   boardtest::Layout(layout), {"aaba"}, true);
    Resources::RegisterFontName(u"FONT_CAPTION", Debug::S2WS(std::string(GAME_DIR) + "/fonts/DejaVuSerif.ttf,20"));
    const std::string strings = b->Folder() + "/strings.cfg";
    testsupport::WriteFile(strings, "[text]\nBonusCaption=For what is left\nBonusCaption_swaps=For the swaps left\n"
                                    "BonusCaption_spaces=For the gold squares\nBonusCaption_total=Into your score\n");
    Resources::RegisterCfg(new ConfigFile(Debug::S2WS(strings), true), u"CFG_STRINGS");
    b->Click(2, 0);
    b->Click(3, 0);
    ASSERT_TRUE(b->RunUntilEntered(OrbelBoardScript::kBonusStart, 30000));
    b->Frame();
    BonusImage* tally = b->Board().GetBonusImage();
    ASSERT_NE(tally, nullptr);
    CastMemberTextImage* caption = tally->GetCaption();
    ASSERT_NE(caption, nullptr);
    Cast* cast = tally->GetCast();
    ASSERT_NE(cast, nullptr);
    // Hidden while the word pops in.
    EXPECT_FALSE(caption->IsVisible());
    // What the board has left, as the counting starts.
    for (int i = 0; i < 200 && !caption->IsVisible(); ++i)
        b->Frame();
    ASSERT_TRUE(caption->IsVisible());
    EXPECT_EQ(caption->GetText(), u"For what is left");
    EXPECT_FALSE(Entered(*b, OrbelBoardScript::kRemainingSwaps));
    const struct {
        int state;
        const char16* text;
    } phases[] = {
        {OrbelBoardScript::kRemainingSwaps, u"For the swaps left"},
        {OrbelBoardScript::kGoldAndSilverSpaces, u"For the gold squares"},
        {OrbelBoardScript::kTallyEnd, u"Into your score"},
    };
    for (const auto& phase : phases) {
        SCOPED_TRACE(phase.state);
        ASSERT_TRUE(b->RunUntilEntered(phase.state, 30000));
        b->Frame();
        EXPECT_EQ(caption->GetText(), phase.text);
        EXPECT_TRUE(caption->IsVisible());
        // Centred under the word, under the counter.
        EXPECT_NEAR(caption->GetX() + caption->GetW() / 2, tally->GetX() + tally->GetW() / 2, 1);
        CastMemberImage* ones = tally->GetDigit(BonusImage::kDigits - 1);
        EXPECT_EQ(caption->GetY(), ones->GetY() + ones->GetH() + 4);
    }
    ASSERT_TRUE(b->RunUntilEntered(OrbelBoardScript::kResult, 10000));
    EXPECT_EQ(b->Board().GetBonusImage(), nullptr);
    b->Frame();
    for (CastMember* member : cast->GetCastMembers())
        EXPECT_NE(member->GetName(), u"BonusCaption");
    b.reset();

    // Without the font there is no caption.
    auto plain = Ready("bonusPointsMax=99\nbonusBigTextBonusImg=img_bigtext_bonus\nbonusBigTextNumsImg=img_bonusnums\n", "",
                       Neutral(), true);
    plain->Board().CreateBonusImage();
    ASSERT_NE(plain->Board().GetBonusImage(), nullptr);
    EXPECT_EQ(plain->Board().GetBonusImage()->GetCaption(), nullptr);
}

// --- the shadows -----------------------------------------------------------------------

TEST(BoardShadows, ASingleSpaceGetsItsEdgesAndCornersAround)
{
    std::vector<std::string> layout(11, "0000000000000");
    layout[5][6] = '1';   // column 6, row 5
    ScreenBoard b(PlainDefinition("backingGridPixelOffset=0,0\n", boardtest::Layout(layout)));
    const int h = 11 * 40;
    const auto pieces = b.Board().ShadowPieces(h);
    auto at = [](int c, int r) { return Pt(40 * c, 40 * (11 - 1 - r)); };
    auto framesAt = [&](int c, int r) {
        std::vector<int> frames;
        const Pt p = at(c, r);
        for (const auto& piece : pieces)
            if (piece.x == p.x && piece.y == p.y) frames.push_back(piece.frame);
        return frames;
    };
    const struct {
        int c, r;
        std::vector<int> frames;
    } cells[] = {
        {7, 5, {8}}, {5, 5, {2}}, {6, 6, {4}}, {6, 4, {1}},
        {7, 6, {0, 19}}, {5, 6, {0, 18}}, {7, 4, {0, 16}}, {5, 4, {0, 17}},
        {6, 5, {}}, {0, 0, {0}}, {-1, -1, {0}}, {13, 11, {0}},
    };
    for (const auto& cell : cells) EXPECT_EQ(framesAt(cell.c, cell.r), cell.frames) << cell.c << "," << cell.r;
    // Every cell of the walk but the space has a piece: 195 cells less one,
    // plus the four corners.
    EXPECT_EQ(pieces.size(), 194u + 4u);
}

TEST(BoardShadows, CatchersNeverCastAndPreviewRingsOnlyWhenShown)
{
    std::vector<std::string> layout(11, "0000000000000");
    layout[5][3] = '6';
    layout[5][8] = 'A';
    for (int hide : {0, 1}) {
        ScreenBoard b(PlainDefinition("hidePreviewSpaces=" + std::to_string(hide) + "\n", boardtest::Layout(layout)));
        EXPECT_FALSE(b.Board().CastsShadow(3, 5));
        EXPECT_EQ(b.Board().CastsShadow(8, 5), hide == 0) << hide;
    }
}

namespace {

// The pixel's colour as 0xAARRGGBB, read through its surface's layout: the
// board's screen and its backing picture need not order their channels
// alike.
Uint32 PixelAt(SDL_Surface* s, int x, int y)
{
    SDL_LockSurface(s);
    const Uint32 v = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
    SDL_UnlockSurface(s);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    return Uint32(a) << 24 | Uint32(r) << 16 | Uint32(g) << 8 | b;
}

SDL_Surface* BackgroundOf(ScreenBoard& b) { return b.Board().GetMemberCast()->GetBackground()->GetCanvas()->GetSurface(); }

// One space at column 6, row 5, of the shipped backing 2_1 (12 rows of
// cells); the shadow darkens the left edge of the cell right of it.
std::string OneSpaceWithShadows()
{
    std::vector<std::string> layout(11, "0000000000000");
    layout[5][6] = '1';
    return PlainDefinition("boardShadows=img_boardshadows\nbackingGridPixelOffset=0,0\n", boardtest::Layout(layout));
}

constexpr int kShadowX = 7 * 40 + 2;
constexpr int kShadowY = 40 * (12 - 1 - 5) + 20;

}  // namespace

TEST(BoardShadows, AnEmptySheetNameDrawsNothingAndLeavesTheSharedBacking)
{
    ScreenBoard none(PlainDefinition("boardShadows=\n"), "test", 1, true);
    Image* background = none.Board().GetMemberCast()->GetBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetImageResource(), Resources::GetImageResource(u"img_boardbacking2_1"));
    EXPECT_EQ(background->GetCanvas(), static_cast<Canvas*>(background->GetImageResource())) << "drawn straight from the sheet";
}

// The shadows once went into the registry's sheet of the backing, which
// every board and preview of the art set draws: the last board built
// decided the shadows of all. Now the board draws into a picture it alone
// holds: the registry's sheet taken out of it when nothing else draws it
// (no copy), a copy when another image still shows it.
TEST(BoardShadows, EachBoardDrawsItsShadowsIntoAPictureNoOtherBoardShows)
{
    for (bool heldElsewhere : {false, true}) {
        SCOPED_TRACE(heldElsewhere ? "another image draws the backing" : "the board alone draws the backing");
        std::unique_ptr<Image> other;
        Uint32 clean = 0;
        ScreenBoard b(OneSpaceWithShadows(), "test", 1, true, [&](ScreenBoard&) {
            Image* first = Resources::NewImage(u"img_boardbacking2_1");
            ASSERT_NE(first, nullptr);
            clean = PixelAt(first->GetCanvas()->GetSurface(), kShadowX, kShadowY);
            if (heldElsewhere) other.reset(first);
            else delete first;
        });
        ASSERT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
        Image* background = b.Board().GetMemberCast()->GetBackground();
        EXPECT_NE(PixelAt(BackgroundOf(b), kShadowX, kShadowY), clean) << "the board shows its shadow";
        EXPECT_EQ(PixelAt(b.Nested().GetSurface(), kShadowX, kShadowY), PixelAt(BackgroundOf(b), kShadowX, kShadowY));
        if (heldElsewhere) {
            EXPECT_EQ(PixelAt(other->GetCanvas()->GetSurface(), kShadowX, kShadowY), clean);
            EXPECT_NE(background->GetCanvas(), static_cast<Canvas*>(background->GetImageResource())) << "a copy";
        } else {
            EXPECT_EQ(background->GetCanvas(), static_cast<Canvas*>(background->GetImageResource())) << "no copy";
        }
        // The next board or preview of the set gets clean pixels.
        std::unique_ptr<Image> next(Resources::NewImage(u"img_boardbacking2_1"));
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next->GetCanvas(), background->GetCanvas());
        EXPECT_EQ(PixelAt(next->GetCanvas()->GetSurface(), kShadowX, kShadowY), clean);
        other.reset();
    }
}

TEST(BoardShadows, AStartDrawsOnCleanPixelsOnlyWhenItsGridCastsOtherShadows)
{
    ScreenBoard b(OneSpaceWithShadows(), "test", 1, true);
    ASSERT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
    std::unique_ptr<Image> fresh(Resources::NewImage(u"img_boardbacking2_1"));
    ASSERT_NE(fresh, nullptr);
    const Uint32 clean = PixelAt(fresh->GetCanvas()->GetSurface(), kShadowX, kShadowY);
    fresh.reset();
    SDL_Surface* background = BackgroundOf(b);
    ASSERT_EQ(background->format->BytesPerPixel, 4);
    const Uint32 once = PixelAt(background, kShadowX, kShadowY);
    EXPECT_NE(once, clean);
    // The same grid again: the shadow does not darken.
    b.Board().TakeSnapshot();
    EXPECT_EQ(PixelAt(BackgroundOf(b), kShadowX, kShadowY), once);
    // The space gone, nothing casts there: the backing's own pixels again.
    b.Board().GetSpace(6, 5)->SetItemType(ItemNone);
    b.Board().TakeSnapshot();
    EXPECT_EQ(PixelAt(BackgroundOf(b), kShadowX, kShadowY), clean);
    b.RunFor(50);
    EXPECT_EQ(PixelAt(b.Nested().GetSurface(), kShadowX, kShadowY), clean);
    // Back again, drawn once more on the clean picture.
    b.Board().GetSpace(6, 5)->SetItemType(ItemEmpty);
    b.Board().TakeSnapshot();
    EXPECT_EQ(PixelAt(BackgroundOf(b), kShadowX, kShadowY), once);
}

// A preview at rest is a picture: its backing goes once the screen has
// painted, and comes back with its shadows before the screen paints again,
// so a repainted area shows the same pixels; the chosen one keeps it.
TEST(BoardShadows, ARestingBackingGoesAfterThePaintAndComesBackWithItsShadowsBeforeTheNext)
{
    ScreenBoard b(OneSpaceWithShadows(), "test", 1, true);
    ASSERT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
    b.RunFor(50);
    const Uint32 drawn = PixelAt(BackgroundOf(b), kShadowX, kShadowY);
    const Uint32 shown = PixelAt(b.Nested().GetSurface(), kShadowX, kShadowY);
    OrbelBoard& board = b.Board();
    board.SetBackingMayRest(true);
    EXPECT_TRUE(board.IsBackingResting());
    EXPECT_EQ(board.GetMemberCast()->GetBackground(), nullptr);
    EXPECT_EQ(board.GetBackgroundImage(), nullptr);
    // Everything painted again: the backing is read again, its shadow drawn
    // again, and it goes again once painted.
    b.Nested().RepaintAll();
    b.RunFor(50);
    EXPECT_EQ(PixelAt(b.Nested().GetSurface(), kShadowX, kShadowY), shown);
    EXPECT_TRUE(board.IsBackingResting());
    // A start that casts other shadows wakes it to draw on clean pixels.
    board.GetSpace(6, 5)->SetItemType(ItemNone);
    board.TakeSnapshot();
    ASSERT_FALSE(board.IsBackingResting());
    EXPECT_NE(PixelAt(BackgroundOf(b), kShadowX, kShadowY), drawn);
    board.GetSpace(6, 5)->SetItemType(ItemEmpty);
    board.TakeSnapshot();
    // Chosen: the backing stays, with its shadow.
    board.SetBackingMayRest(false);
    ASSERT_FALSE(board.IsBackingResting());
    ASSERT_NE(board.GetMemberCast()->GetBackground(), nullptr);
    EXPECT_EQ(PixelAt(BackgroundOf(b), kShadowX, kShadowY), drawn);
    b.Nested().RepaintAll();
    b.RunFor(50);
    EXPECT_FALSE(board.IsBackingResting());
    EXPECT_EQ(PixelAt(b.Nested().GetSurface(), kShadowX, kShadowY), shown);
}

// --- curses -----------------------------------------------------------------------------

TEST(BoardCurse, ACurseCostsItsSpacesPointsAndTwentyFiveUnlessTheRetryIsEasyEnough)
{
    const struct {
        int kind, boardGoal, helpLevel, mode;
        int cost, kindAfter, curseKind;
    } cases[] = {
        {KindOrdinary, 1, 0, 1, 25, KindOrdinary, 1},
        {KindOrdinary, 1, 5, 1, 0, KindOrdinary, 1},
        {KindSilver, 1, 0, 1, 50, KindOrdinary, 2},
        {KindGold, 1, 0, 1, 75, KindOrdinary, 3},
        {KindGold, 2, 0, 1, 100, KindOrdinary, 3},
        {KindGold, 2, 5, 1, 75, KindOrdinary, 3},
        {KindGold, 2, 5, 2, 100, KindOrdinary, 3},
        {KindMonkeyTrap, 1, 0, 1, 0, KindMonkeyTrap, 0},
    };
    for (const auto& c : cases) {
        auto b = std::make_unique<ScreenBoard>(PlainDefinition("allowRefill=0\npointsGold=50\npointsSilver=25\n"), "test", 1,
                                               false, [&](ScreenBoard& s) { s.Owner().mode = c.mode; });
        ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
        OrbelBoard& board = b->Board();
        board.SetBoardGoal(c.boardGoal);
        board.SetHelpLevel(c.helpLevel);
        board.SetSwapTurn(true);
        OrbelSpace* s = board.GetSpace(4, 2);
        s->SetKind(c.kind);
        s->SetTurnedThisTurn(0);
        s->SetPoints(0);
        const int before = board.GetScore();
        board.CurseSpace(4, 2);
        EXPECT_EQ(board.GetScore(), before - c.cost) << c.kind << " goal " << c.boardGoal << " help " << c.helpLevel;
        EXPECT_EQ(s->Kind(), c.kindAfter) << c.kind;
        EXPECT_EQ(s->CurseKind(), c.curseKind) << c.kind;
        if (c.curseKind) {
            EXPECT_EQ(s->Points(), -c.cost) << "the curse is shown with its cost";
        }
        // Once a turn.
        board.CurseSpace(4, 2);
        EXPECT_EQ(board.GetScore(), before - c.cost) << c.kind;
    }
}

// --- the tablet reveal -------------------------------------------------------------------

TEST(TabletReveal, TheBlockIsWalkedRowByRowWithinTheGridAndItsMiddleGoesToTheAwardShow)
{
    ScreenBoard b(PlainDefinition("allowRefill=0\n"));
    OrbelBoard& board = b.Board();
    // First row 4, first column 3: columns 3..7 of rows 4..8, row by row.
    board.SetSpecialReveal(1, Pt(4, 3), Pt(0, 0), Pt(0, 0));
    std::vector<Pt> cells = board.TabletBlockCells();
    ASSERT_EQ(cells.size(), 25u);
    EXPECT_EQ(cells.front(), Pt(3, 4));
    EXPECT_EQ(cells[1], Pt(4, 4));
    EXPECT_EQ(cells[5], Pt(3, 5));
    EXPECT_EQ(cells.back(), Pt(7, 8));
    // A block crossing the grid's corner keeps only its cells on the grid.
    board.SetSpecialReveal(1, Pt(8, 10), Pt(0, 0), Pt(0, 0));
    cells = board.TabletBlockCells();
    ASSERT_EQ(cells.size(), 9u);   // rows 8..10, columns 10..12
    EXPECT_EQ(cells.front(), Pt(10, 8));
    EXPECT_EQ(cells.back(), Pt(12, 10));
    // Its middle is the middle of those spaces; the award show's
    // configuration gets it on the screen, in memory only.
    board.RevealTabletPiece();
    const OrbelSpace* first = board.GetSpace(10, 8);
    const OrbelSpace* last = board.GetSpace(12, 10);
    const int left = std::min(first->GetX(), last->GetX()), right = std::max(first->GetX(), last->GetX()) + 40;
    const int top = std::min(first->GetY(), last->GetY()), bottom = std::max(first->GetY(), last->GetY()) + 40;
    EXPECT_EQ(board.GetRevealCenter(), Pt((left + right) / 2, (top + bottom) / 2));
    ConfigFile show(Debug::S2WS(b.Folder() + "/awardshow.cfg"), true);
    board.WriteCenterDefines(&show, nullptr);
    EXPECT_EQ(double(show.Value(u"Defines", u"CENTER_X", 0.0)), double(board.GetX() + board.GetRevealCenter().x));
    EXPECT_EQ(double(show.Value(u"Defines", u"CENTER_Y", 0.0)), double(board.GetY() + board.GetRevealCenter().y));
}

// --- the award of a won board: the tablet reveal and the story-win dialog ------------------

namespace {

// A one-row board won with its first swap, played up to its result.
std::unique_ptr<ScreenBoard> Won(int revealFlag)
{
    std::vector<std::string> layout(11, "0000000000000");
    layout[10] = "1118000000000";
    auto b = Ready("", boardtest::Layout(layout), {"aaba"});
    b->Owner().awards = true;
    b->Board().SetSpecialReveal(revealFlag, Pt(0, 0), Pt(0, 0), Pt(0, 0));
    b->Click(2, 0);
    b->Click(3, 0);
    EXPECT_TRUE(b->RunUntilEntered(OrbelBoardScript::kResult, 30000));
    return b;
}

// Stands for the owner's cut scene: the board only hands it back.
CutScene* DialogToken()
{
    static char token;
    return reinterpret_cast<CutScene*>(&token);
}

std::string LogText()
{
    Debug::DebugFlush();
    return testsupport::ReadFile(Debug::GetLog()->GetOpenedPath());
}

}  // namespace

TEST(TabletReveal, ABoardAwardsATabletOnlyWhenItsMemberFileSaysSo)
{
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        auto b = Won(flag);
        EXPECT_EQ(b->Board().AwardsTabletPiece(), flag != 0);
        const unsigned at = b->Now();
        if (flag == 0) {
            // Without a reveal the board leaves at once; the game screen
            // then shows its story-win dialog.
            EXPECT_TRUE(b->RunUntilEntered(OrbelBoardScript::kExit, 2000));
            EXPECT_TRUE(b->Owner().awardImageAt.empty());
            EXPECT_EQ(b->Owner().awardShows, 0);
            continue;
        }
        // The piece is shown in the middle of the block, and the award show
        // follows the reveal's 9.3 s, once.
        ASSERT_EQ(b->Owner().awardImageAt.size(), 1u);
        EXPECT_EQ(b->Owner().awardImageAt[0], b->Board().GetRevealCenter());
        ASSERT_TRUE(b->RunUntilEntered(OrbelBoardScript::kAwardShow, 12000));
        EXPECT_GE(b->Now() - at, unsigned(OrbelBoard::kTabletRevealMs));
        b->RunFor(2000);
        EXPECT_EQ(b->Owner().awardShows, 1);
        EXPECT_EQ(b->Owner().exits, 0);
    }
}

TEST(StoryWinDialog, TheDialogIsFilledShownAndItsEndLeadsToTheAwardShowOnce)
{
    auto b = Won(0);
    ASSERT_TRUE(b->RunUntilEntered(OrbelBoardScript::kExit, 2000));
    const std::string path = b->Folder() + "/storywin.cfg";
    testsupport::WriteFile(path, "[T1]\nName=\nName2=\nScore=\n");
    Resources::RegisterCfg(new ConfigFile(Debug::S2WS(path), true), u"CFG_STORY_WIN_DIALOG");
    const std::string strings = b->Folder() + "/strings.cfg";
    testsupport::WriteFile(strings, "[text]\nScore=Score\nLose1Title=The Sunstone Court\n");
    Resources::RegisterCfg(new ConfigFile(Debug::S2WS(strings), true), u"CFG_STRINGS");
    RecordingOwner& owner = b->Owner();
    OrbelBoard& board = b->Board();
    owner.cutScene = DialogToken();
    owner.generation = 13;
    board.SetScore(12345);
    owner.music.clear();

    ASSERT_TRUE(board.ShowStoryWinDialog());
    ASSERT_EQ(owner.cutScenes.size(), 1u);
    const RecordingOwner::CutSceneStart& start = owner.cutScenes[0];
    EXPECT_EQ(start.config, u"CFG_STORY_WIN_DIALOG");
    EXPECT_EQ(start.listener, board.GetScript());
    EXPECT_EQ(start.textSet, 1);
    EXPECT_EQ(start.nextState, OrbelBoardScript::kAfterCutScene);
    EXPECT_EQ(start.priority, 100);
    EXPECT_EQ(owner.music, std::vector<int>{4});
    ConfigFile* dialog = Resources::GetCfg(u"CFG_STORY_WIN_DIALOG");
    auto text = [dialog](const char16* section, const char16* key) { return wstring16(dialog->Value(section, key, u"")); };
    EXPECT_EQ(text(u"T1", u"Name"), u"SorelleVerrow1");
    // The title is the display text "(Lose1Title)" refers to.
    EXPECT_EQ(text(u"T1", u"Name2"), u"The Sunstone Court");
    const wstring16 score = text(u"T1", u"Score");
    EXPECT_EQ(score.substr(0, 9), u"Score: 12");
    EXPECT_EQ(score.substr(score.size() - 3), u"345");
    EXPECT_EQ(text(u"Default", u"ImagePic"), u"images/dialogs/gamestorycharacter1.gif");
    // The board's values change the loaded dialog, never its file.
    dialog->Flush();
    EXPECT_EQ(testsupport::ReadFile(path), "[T1]\nName=\nName2=\nScore=\n");

    // The dialog's end moves the play script on; the dialog goes, the
    // music fades and the award show comes once.
    b->Play().ChangeState(OrbelBoardScript::kAfterCutScene, 100);
    ASSERT_TRUE(b->RunUntilEntered(OrbelBoardScript::kAwardShow, 2000));
    b->RunFor(2000);
    EXPECT_EQ(owner.awardShows, 1);
    ASSERT_EQ(owner.cleared.size(), 1u);
    EXPECT_EQ(owner.cleared[0], std::make_pair(DialogToken(), true));
    EXPECT_EQ(owner.music.back(), 0);
    EXPECT_EQ(board.GetCutScene(), nullptr);
}

TEST(StoryWinDialog, WithoutItsConfigurationOrAnOwnerToShowItTheBoardGoesOnToItsAward)
{
    struct Row {
        bool registered;
        CutScene* given;
        const char* logged;
    } rows[] = {
        {false, DialogToken(), "CFG_STORY_WIN_DIALOG is not registered"},
        {true, nullptr, "the story-win dialog could not be shown"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.logged);
        auto b = Ready();
        Debug::AllowDebugDotText(true);
        testsupport::ScopedDataHome home(b->Folder());
        Debug opener(u"Opener");
        if (row.registered) {
            const std::string path = b->Folder() + "/storywin.cfg";
            testsupport::WriteFile(path, "[T1]\nName=\n");
            Resources::RegisterCfg(new ConfigFile(Debug::S2WS(path), true), u"CFG_STORY_WIN_DIALOG");
        }
        b->Owner().cutScene = row.given;
        b->Owner().music.clear();
        EXPECT_TRUE(b->Board().ShowStoryWinDialog());
        EXPECT_EQ(b->Owner().cutScenes.size(), row.registered ? 1u : 0u);
        EXPECT_EQ(b->Board().GetCutScene(), nullptr);
        EXPECT_NE(LogText().find(row.logged), std::string::npos);
        ASSERT_TRUE(b->RunUntilEntered(OrbelBoardScript::kAwardShow, 2000));
        b->RunFor(500);
        EXPECT_EQ(b->Owner().awardShows, 1);
        // No dialog: no music for it, nothing to clear.
        EXPECT_TRUE(b->Owner().cleared.empty());
        EXPECT_EQ(std::count(b->Owner().music.begin(), b->Owner().music.end(), 4), 0);
        Debug::CloseDebugFile();
        Debug::AllowDebugDotText(false);
    }
}

// While the owner still has the show's pictures made (on the loader
// thread), the board waits in its award-show state, asking once a frame;
// the show then comes once.
TEST(StoryWinDialog, TheAwardShowWaitsWhileItsOwnerMakesItsPicturesAndComesOnce)
{
    auto b = Ready();
    b->Owner().awardWaits = 5;
    b->Play().ChangeState(OrbelBoardScript::kAfterCutScene, 1);
    ASSERT_TRUE(b->RunUntilEntered(OrbelBoardScript::kAwardShow, 2000));
    b->RunFor(2000);
    EXPECT_EQ(b->Owner().awardPolls, 6);
    EXPECT_EQ(b->Owner().awardShows, 1);
}

TEST(StoryWinDialog, TheStorytellerIsFourteenLessTheGenerationKeptToTheStoriesThereAre)
{
    const std::pair<int, int> rows[] = {{12, 2}, {2, 12}, {1, 13}, {13, 1}, {14, 1}, {20, 1}, {0, 13}, {-3, 13}};
    for (const auto& [generation, story] : rows) EXPECT_EQ(OrbelBoard::StoryWinCharacter(generation), story) << generation;
}

// After the story-win dialog a score above the player's earlier best on
// the board is told with the new-best text over the screen before the
// award show; no earlier best, or a score not above it, goes straight on.
TEST(NewBestScore, TheTextFollowsTheDialogOnlyForABetterScore)
{
    const struct {
        int previousBest, score;
        bool told;
    } cases[] = {{100, 500, true}, {1000, 500, false}, {500, 500, false}, {0, 500, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.previousBest);
        ScreenBoard b(PlainDefinition("allowRefill=0\n"), "test", 1, true,
                      [](ScreenBoard& s) { s.Owner().gameCast = s.Screen().GetCast(); });
        ASSERT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
        OrbelBoard& board = b.Board();
        board.SetPreviousBest(c.previousBest);
        board.SetScore(c.score);
        b.Play().ChangeState(OrbelBoardScript::kAfterCutScene);
        b.RunFor(100);
        CastMemberImage* text = board.GetBigText(int(OrbelBoard::BigText::NewHighScore));
        EXPECT_EQ(text != nullptr, c.told);
        if (text) {
            EXPECT_EQ(text->GetCast(), b.Screen().GetCast()) << "over the screen: the board has gone";
            EXPECT_EQ(b.Owner().awardShows, 0) << "the award show waits for the text";
            EXPECT_TRUE(b.RunUntilEntered(OrbelBoardScript::kAwardShow, 8000));
        } else {
            EXPECT_TRUE(Entered(b, OrbelBoardScript::kAwardShow));
        }
        EXPECT_EQ(b.Owner().awardShows, 1);
    }
}

// A board let go while its tablet reveal stands hides the niche's image at
// once and lets it leave its cast a moment later; showing, hiding and the
// fades of the board carry it along meanwhile.
TEST(TabletReveal, TheNichesImageGoesAMomentAfterTheBoard)
{
    ScreenBoard b(PlainDefinition("allowRefill=0\n"), "test", 1, true);
    OrbelBoard& board = b.Board();
    ASSERT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
    board.SetSpecialReveal(1, Pt(2, 2), Pt(0, 0), Pt(0, 0));
    board.RevealTabletPiece();
    CastMemberImage* niche = board.GetRevealImage();
    ASSERT_NE(niche, nullptr);
    Cast* cast = niche->GetCast();
    ASSERT_NE(cast, nullptr);
    auto inCast = [&] {
        const auto& members = cast->GetCastMembers();
        return std::find(members.begin(), members.end(), static_cast<CastMember*>(niche)) != members.end();
    };
    b.RunFor(50);
    board.Hide();
    EXPECT_FALSE(niche->IsVisible());
    board.Show();
    EXPECT_TRUE(niche->IsVisible());
    board.FadeOutWithAttached(200, nullptr);
    b.RunFor(300);
    EXPECT_FALSE(niche->IsVisible());
    board.FadeInWithAttached(255, 200, nullptr);
    b.RunFor(300);
    EXPECT_TRUE(niche->IsVisible());
    EXPECT_EQ(niche->GetAlpha(), 255);

    board.DeleteAttachedMembers(true);
    EXPECT_EQ(board.GetRevealImage(), nullptr);
    b.RunFor(100);
    ASSERT_TRUE(inCast()) << "still there a moment";
    EXPECT_FALSE(niche->IsVisible());
    b.RunFor(1500);
    EXPECT_FALSE(inCast());
}

// Every big text of a shipped board, standing over the board, leaves the
// score and the counters on the side panel readable: the player reads his
// score while "Board complete!" stands. The boards stand where the game
// screen puts them, their panel slid in beside them, one of each set of
// counters: the score alone, the swaps, the limited orbels, the clock (on
// a board whose grid is the widest), and the moon coins.
class BigTexts : public ::testing::TestWithParam<const char*> {};

TEST_P(BigTexts, TheShippedBigTextsLeaveTheScoreAndTheCountersReadable)
{
    const std::string boards = testsupport::ReadFile(ShippedBoardsPath());
    ASSERT_FALSE(boards.empty());
    {
        const char* name = GetParam();
        OrbelBoardPanel* panel = nullptr;
        ScreenBoard b(boards, name, 1, true, [&](ScreenBoard& s) {
            panel = new OrbelBoardPanel(&s.App(), s.Screen().GetCast());
            s.Owner().panel = panel;
            s.Owner().slidePanel = true;
        });
        b.Board().Move(b.Board().GetBackingScreenPos().x, b.Board().GetBackingScreenPos().y, true);
        ASSERT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
        b.RunFor(1500);
        OrbelBoard& board = b.Board();
        ASSERT_EQ(Pt(panel->GetX(), panel->GetY()), panel->GetOpenPosition());
        const std::vector<Rectangle> readouts = board.ReadoutScreenRects();
        ASSERT_FALSE(readouts.empty());
        for (const Rectangle& k : readouts)
            EXPECT_TRUE(k.y >= 0 && k.y + k.h <= 600 && k.x < 800) << "a readout off the screen: " << k.x << "," << k.y << " " << k.w << "x" << k.h;
        for (int kind = 2; kind <= 8; ++kind) {
            SCOPED_TRACE(kind);
            board.ShowBigText(kind);
            b.RunFor(600);   // popped in and settled
            CastMemberImage* text = board.GetBigText(kind);
            ASSERT_NE(text, nullptr);
            Rectangle r;
            ASSERT_TRUE(board.ShownScreenRect(text, r));
            for (const Rectangle& k : readouts)
                EXPECT_FALSE(r.x < k.x + k.w && k.x < r.x + r.w && r.y < k.y + k.h && k.y < r.y + r.h)
                    << "text at " << r.x << "," << r.y << " " << r.w << "x" << r.h << ", readout at " << k.x << ","
                    << k.y << " " << k.w << "x" << k.h;
            text->Hide();
        }
        b.Owner().panel = nullptr;
        board.DeleteAttachedMembers(true);
        Cast::SafeDelete(panel->GetCast(), panel);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, BigTexts, ::testing::Values("sorelle4", "tutorial2", "tutorial3", "aldous2", "maren2"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
