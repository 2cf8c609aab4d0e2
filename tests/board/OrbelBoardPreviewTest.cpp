// A board as the family tree's preview on a zoomed card: its score texts,
// its click, its glow and hover, its check marks and lock, and the members
// over it that follow it as it moves and scales.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenBoardFixture.h"
#include "board/CastMemberCheckmark.h"
#include "core/ButtonListener.h"
#include "core/ConfigFile.h"
#include "core/CueListener.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/CastMemberTextImage.h"
#include "stage/ImageResource.h"
#include "stage/Resources.h"

using boardtest::ScreenBoard;

namespace {

// What the tree is to a preview: the listener of its clicks.
class PreviewListener : public CueListener, public ButtonListener {
public:
    void ButtonClicked(int id, int value) override { clicks.push_back({id, value}); }
    std::vector<std::pair<int, int>> clicks;
};

// The preview's pictures and texts, registered as the game registers them.
void PreviewArt()
{
    const std::string board = std::string(GAME_DIR) + "/images/board/";
    for (const char* name : {"preview_highlight", "previewboard_checkmark_green", "previewboard_checkmark_gold",
                             "previewboard_lock"})
        Resources::RegisterImageResourceName(u"img_" + Debug::S2WS(name),
                                             Debug::S2WS(board + name + ".png,1,1,perpixel"));
    Resources::RegisterFontName(u"FONT24", Debug::S2WS(std::string(GAME_DIR) + "/fonts/DejaVuSerif.ttf,24"));
    Resources::RegisterFontName(u"FONT18", Debug::S2WS(std::string(GAME_DIR) + "/fonts/DejaVuSerif.ttf,18"));
    auto* strings = new ConfigFile(u"/nonexistent/strings.cfg", true, false, true);
    strings->AllowFlushes(false);
    strings->Write(u"text", u"HighScore", u"Best: ");
    strings->Write(u"text", u"YourBest", u"Yours: ");
    strings->Write(u"text", u"HighScoreBy", u"by ");
    strings->Write(u"text", u"PreviewScoreComma", u",");
    Resources::RegisterCfg(strings, u"CFG_STRINGS");
}

std::string Definition(const std::string& keys = "")
{
    return boardtest::PlainDefinition("name2=The Harbour Steps\n" + keys);
}

// A preview board of a member's list, built as the tree builds it.
class PreviewBoard {
public:
    explicit PreviewBoard(const std::string& keys = "", const std::string& name = "test", int index = 1)
        : _screen(Definition(keys), name, 1, false, nullptr, &listener, index)
    {
        Board().SetID(OrbelBoard::kPreviewClickId);
        Board().SetButtonListener(&listener);
    }
    ~PreviewBoard() { Board().DeleteBoardImages(); }
    OrbelBoard& Board() { return _screen.Board(); }
    ScreenBoard& Screen() { return _screen; }

    PreviewListener listener;

private:
    struct Art {
        Art() { PreviewArt(); }
    } _art;
    ScreenBoard _screen;
};

}  // namespace

TEST(PreviewScores, TheTextsSeparateTheThousands)
{
    const struct {
        int score;
        const char16* text;
    } cases[] = {
        {0, u""}, {-5, u""}, {7, u"L7"}, {999, u"L999"}, {1000, u"L1.000"}, {1234, u"L1.234"},
        {1000000, u"L1.000.000"}, {1234567, u"L1.234.567"}, {20050, u"L20.050"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrbelBoard::ScoreText(u"L", c.score, u"."), c.text) << c.score;
}

TEST(PreviewBoard, ItsTextsAreMadeOnceItsScoresHaveArrived)
{
    PreviewBoard p;
    OrbelBoard& board = p.Board();
    EXPECT_TRUE(board.IsPreviewMode());
    // Its script plays nothing: it waits in the preview's own state.
    ASSERT_NE(board.GetScript(), nullptr);
    EXPECT_EQ(board.GetScript()->GetState(), OrbelBoardScript::kPreviewIdle);
    ASSERT_NE(board.GetPreviewText(1), nullptr);
    EXPECT_EQ(board.GetPreviewText(1)->GetText(), u"The Harbour Steps");
    // Nobody has played the board: no score lines.
    EXPECT_EQ(board.GetPreviewText(2), nullptr);
    EXPECT_EQ(board.GetPreviewText(4), nullptr);
    EXPECT_TRUE(board.GetHighScoreText().empty());
    EXPECT_TRUE(board.GetHighScoreByText().empty());

    board.SetHighScore(12500, u"Ann");
    board.SetYourBest(900);
    EXPECT_EQ(board.GetHighScoreText(), u"Best: 12,500");
    EXPECT_EQ(board.GetHighScoreByText(), u"by Ann");
    EXPECT_EQ(board.GetYourBestText(), u"Yours: 900");
    board.SetPreviewMode(&p.listener, true);
    for (int i = 0; i < 5; ++i) {
        CastMemberTextImage* text = board.GetPreviewText(i);
        ASSERT_NE(text, nullptr) << i;
        // Made hidden: the viewing animation shows them.
        EXPECT_FALSE(text->IsVisible()) << i;
        EXPECT_EQ(text->GetCast(), board.GetNestedCast()) << i;
    }
    EXPECT_EQ(board.GetPreviewText(2)->GetText(), u"Best: 12,500");
    // A later score does not make the text again.
    board.SetHighScore(20000, u"Bo");
    board.SetPreviewMode(&p.listener, true);
    EXPECT_EQ(board.GetPreviewText(2)->GetText(), u"Best: 12,500");
}

TEST(PreviewBoard, AClickReportsThePreviewsOwnNumber)
{
    // Whatever the board's name: a name that does not carry the number
    // (a lesson's), one that carries another.
    for (const char* name : {"tutorial2", "board12", "test"}) {
        SCOPED_TRACE(name);
        PreviewBoard p("", name, 3);
        p.Board().Clicked(nullptr, 1);
        ASSERT_EQ(p.listener.clicks.size(), 1u);
        EXPECT_EQ(p.listener.clicks[0], std::make_pair(OrbelBoard::kPreviewClickId, 3));
    }
}

TEST(PreviewBoard, WithoutAShadowItGlowsAndOnlyAPlayableOneAnswersThePointer)
{
    auto* hover = new ConfigFile(u"/nonexistent/hover.cfg", true, false, true);
    hover->AllowFlushes(false);
    Resources::RegisterCfg(hover, u"CFG_HIGHLIGHT_PREVIEW");
    hover->Write(u"State0", u"Alpha", 200);
    hover->Write(u"State10", u"Alpha", 90);
    PreviewBoard p("previewDropShadowX=0\npreviewDropShadowY=0\nlockedUntilAnotherBoardIsPlayed=1\n");
    OrbelBoard& board = p.Board();
    board.SetScale(0.2f, 0.0f);
    board.SetPreviewMode(&p.listener, true);
    p.Screen().RunFor(600);
    CastMemberImage* glow = board.GetHighlightEffect();
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->IsVisible());
    // Centred on the preview as it is drawn.
    EXPECT_EQ(glow->GetX() + glow->GetW() / 2, board.GetScaledX() + board.GetScaledWidth() / 2);

    // Locked (no board played yet): the pointer over it does nothing, its
    // leaving still settles the glow.
    board.AllowInput(true);
    ASSERT_TRUE(board.IsLocked());
    board.OnMouseOver(0, 0, true);
    p.Screen().RunFor(50);
    EXPECT_NE(glow->GetAlpha(), 200);
    board.OnMouseOver(0, 0, false);
    p.Screen().RunFor(50);
    EXPECT_EQ(glow->GetAlpha(), 90);
    p.Screen().Owner().mode = 2;   // the lock rule of normal mode no longer holds
    board.DeleteAttachedMembers(true);
    board.Init(true);
    p.Screen().RunFor(600);
    ASSERT_FALSE(board.IsLocked());
    board.OnMouseOver(0, 0, true);
    p.Screen().RunFor(50);
    EXPECT_EQ(glow->GetAlpha(), 200);
}

TEST(PreviewBoard, TheNewCheckMarkIsDrawnAcrossItsMiddleAndASecondReplacesTheFirst)
{
    PreviewBoard p("newCheckMarkPos=38,44\n");
    OrbelBoard& board = p.Board();
    board.SetScale(0.2f, 0.0f);
    board.Show();
    board.ShowNewCheckMark(true, false);
    CastMemberCheckmark* first = board.GetNewCheckMark();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetImageName(), u"img_previewboard_checkmark_green");
    EXPECT_EQ(first->GetRevealLimit(), board.GetScaledX() + board.GetScaledWidth() / 2);
    EXPECT_EQ(first->GetX(), board.GetScaledX() + 38);
    EXPECT_LT(first->GetPriority(), board.GetPriority());
    p.Screen().RunFor(700);
    EXPECT_EQ(first->GetX(), board.GetScaledX() + 8);
    EXPECT_LE(first->GetX() + first->GetW(), first->GetRevealLimit());

    board.ShowNewCheckMark(true, true);
    CastMemberCheckmark* second = board.GetNewCheckMark();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->GetImageName(), u"img_previewboard_checkmark_gold");
    p.Screen().RunFor(20);
    int marks = 0;
    for (CastMember* member : board.GetCast()->GetCastMembers())
        marks += dynamic_cast<CastMemberCheckmark*>(member) != nullptr;
    EXPECT_EQ(marks, 1);

    // The preview hides, the mark with it; moving carries the mark along.
    board.Hide();
    EXPECT_FALSE(second->IsVisible());
    const int x = second->GetX();
    board.Move(board.GetX() + 15, board.GetY(), true);
    EXPECT_EQ(second->GetX(), x + 15);
    EXPECT_EQ(second->GetRevealLimit(), board.GetScaledX() + board.GetScaledWidth());
    board.DeleteBoardImages();
    EXPECT_EQ(board.GetNewCheckMark(), nullptr);
}

// Its script waits for the cues: the pointer coming over a playable
// preview dips it a little and brings it back, each time to the same
// scale; a dip cut short by the tree's own scaling is not waited for.
TEST(PreviewBoard, ThePointerOverItDipsItOnceAndBackAgain)
{
    PreviewBoard p;
    OrbelBoard& board = p.Board();
    ASSERT_FALSE(board.IsLocked());
    board.AllowInput(true);
    board.SetScale(0.4f, 0.0f);
    for (int hover = 0; hover < 2; ++hover) {
        SCOPED_TRACE(hover);
        board.OnMouseOver(0, 0, true);
        // Another entry while it dips starts no second dip.
        p.Screen().RunFor(100);
        board.OnMouseOver(0, 0, false);
        board.OnMouseOver(0, 0, true);
        float lowest = board.GetScale();
        for (int t = 0; t < 700; t += 10) {
            p.Screen().Frame();
            lowest = std::min(lowest, board.GetScale());
        }
        EXPECT_NEAR(lowest, 0.35f, 0.005f);
        EXPECT_NEAR(board.GetScale(), 0.4f, 0.0001f);
        EXPECT_FALSE(board.HoverPending());
    }
    // The tree scales the preview while it dips: it stays as the tree put it.
    board.OnMouseOver(0, 0, true);
    p.Screen().RunFor(100);
    board.ScaleTo(0.6f, 100, nullptr);
    p.Screen().RunFor(600);
    EXPECT_NEAR(board.GetScale(), 0.6f, 0.0001f);
    board.OnMouseOver(0, 0, false);
    board.OnMouseOver(0, 0, true);
    p.Screen().RunFor(100);
    EXPECT_LT(board.GetScale(), 0.6f) << "the next pointer dips it again";
}

// Taken away (the card zooms out, or the preview is clicked), the new
// check mark slides on and hides at the end of its move.
TEST(PreviewBoard, TheNewCheckMarkHidesOnceItHasBeenTakenAway)
{
    PreviewBoard p("newCheckMarkPos=38,44\n");
    OrbelBoard& board = p.Board();
    board.SetScale(0.2f, 0.0f);
    board.Show();
    board.ShowNewCheckMark(true, false);
    CastMemberCheckmark* mark = board.GetNewCheckMark();
    ASSERT_NE(mark, nullptr);
    p.Screen().RunFor(700);
    EXPECT_TRUE(mark->IsVisible());
    board.ShowNewCheckMark(false, false);
    p.Screen().RunFor(100);
    EXPECT_TRUE(mark->IsVisible()) << "while it slides";
    p.Screen().RunFor(200);
    EXPECT_EQ(mark->GetX(), board.GetScaledX() + 38 + 30);
    EXPECT_FALSE(mark->IsVisible());
}

TEST(PreviewBoard, TheStillCheckMarkShrinksLessThanTheBoard)
{
    PreviewBoard p("checkMarkImg=img_previewboard_checkmark_green\ncheckMarkPos=440,360\n");
    OrbelBoard& board = p.Board();
    board.ShowCheckMark();
    CastMemberImage* mark = board.GetCheckMark();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->GetCast(), board.GetNestedCast());
    const struct {
        float board, mark;
    } cases[] = {{0.2f, 1.0f}, {0.29f, 1.0f}, {0.3f, 1.0f}, {0.5f, 0.8f}, {1.0f, 0.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        board.SetScale(c.board, 0.0f);
        EXPECT_NEAR(mark->GetScale(), c.mark, 1e-5);
        const int w = mark->GetW();
        EXPECT_EQ(mark->GetX(), 440 + int(mark->GetScale() * w * 0.5f - float(w / 2)));
    }
}

TEST(PreviewBoard, TheLockStandsOnTheBoardsMiddleAndShowsOnlyWhileTheBoardIsLocked)
{
    PreviewBoard p("lockedUntilAnotherBoardIsPlayed=1\n");
    OrbelBoard& board = p.Board();
    board.SetScale(0.2f, 0.0f);
    board.CreateLockImage();
    CastMemberImage* lock = board.GetLockImage();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->GetX() + lock->GetW() / 2, board.GetX() + board.GetW() / 2);
    EXPECT_EQ(lock->GetY() + lock->GetH() / 2, board.GetY() + board.GetH() / 2);
    EXPECT_EQ(lock->GetPriority(), board.GetPriority() - 1);
    EXPECT_FALSE(lock->IsVisible());
    board.Show();
    EXPECT_TRUE(lock->IsVisible());
    board.Hide();
    EXPECT_FALSE(lock->IsVisible());
    p.Screen().Owner().mode = 2;
    board.DeleteAttachedMembers(true);
    board.Init(true);
    board.Show();
    EXPECT_FALSE(lock->IsVisible());
}

TEST(PreviewBoard, AWonBoardOfTheTreeIsNotCompletedWithoutATree)
{
    PreviewBoard p;
    // The board viewer's owner has no family tree to ask.
    EXPECT_FALSE(p.Board().IsFamilyBoardCompleted(u"SorelleVerrow", u"tutorial2"));
}

TEST(CheckMark, ItPaintsOnlyLeftOfItsLimitAndAMoveBringsBackWhatItHid)
{
    PreviewArt();
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no video";
    SDL_SetVideoMode(200, 100, 32, 0);
    {
        Canvas canvas(200, 100, nullptr);
        const Color ground(255, 0, 255, 255);
        CastMemberCheckmark mark(nullptr, u"img_previewboard_checkmark_green", 50, 20);
        auto inked = [&](int fromX, int toX) {
            int n = 0;
            for (int y = 20; y < 68; ++y)
                for (int x = fromX; x < toX; ++x) {
                    const Color c = canvas.GetPixel(x, y);
                    n += c.GetR() != ground.GetR() || c.GetG() != ground.GetG() || c.GetB() != ground.GetB();
                }
            return n;
        };
        auto paint = [&] {
            canvas.Clear(ground);
            mark.Paint(&canvas, nullptr);
        };
        paint();
        const int whole = inked(50, 98);
        ASSERT_GT(whole, 0);
        mark.SetRevealLimit(74);
        paint();
        EXPECT_EQ(inked(74, 200), 0);
        EXPECT_GT(inked(50, 74), 0);
        EXPECT_EQ(mark.GetW(), 48);
        // Slid left across the limit, the mark shows whole again.
        mark.Move(20, 20, false);
        paint();
        EXPECT_EQ(inked(20, 68), whole);
    }
    SDL_Quit();
}
