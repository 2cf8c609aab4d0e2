#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <tuple>

#include "CutSceneFixture.h"
#include "core/ButtonListener.h"
#include "flow/StoryPlayer.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberImage.h"
#include "stage/CastMemberTextImage.h"

namespace {

const std::string kMovie = R"([Defines]
ALLOW_FLUSHES=0
TEXTS=2
TEXTNAME=Line
FILENAME=movies/opening.swf
AUDIONAME=AU_STORY
LENGTH=3000

[State2]
Image=SHEET
ChangeState=3,1

[State3]
Show=1
)";

// Three slides; each state names the next picture and state, and the pair
// 90 and 91 copies the shown slide under the show and switches.
const std::string kSlides = R"([Defines]
ALLOW_FLUSHES=0
CHANGE_TO_IMAGE=SLIDE1
CHANGE_TO_NEXT_STATE=2
SAVED_CHANGE_TO_IMAGE=SLIDE1
SAVED_CHANGE_TO_NEXT_STATE=2

[State1]
Move=168,40
Priority=10
CuePoint=500
ChangeState=<CHANGE_TO_NEXT_STATE>,100

[State2]
CHANGE_TO_IMAGE=SLIDE2
CHANGE_TO_NEXT_STATE=3
ChangeState=90,1

[State3]
CHANGE_TO_IMAGE=SLIDE3
CHANGE_TO_NEXT_STATE=4
ChangeState=90,1

[State90]
CuePoint=600
ChangeState=91,1

[State91]
CuePoint=500
ChangeState=<CHANGE_TO_NEXT_STATE>,100
)";

// The screen script of the story: its states go to the player, as do the
// slide show's cue points and the skip button's click.
class StoryScript : public storytest::OwnerScript, public CueListener, public ButtonListener {
public:
    StoryScript() : player(this, this, this) {}
    void DoState(int state) override
    {
        entered.push_back(state);
        player.DoState(state, current, current);
    }
    void CuePoint(CastMember* member, int, int point) override { player.CuePoint(member, point); }
    void ButtonClicked(int id, int) override
    {
        clicked.push_back(id);
        if (id == StoryPlayer::kSkipButtonId)
            player.SkipClicked();
    }

    StoryPlayer player;
    Cast* current = nullptr;
    std::vector<int> entered;
    std::vector<int> clicked;
};

class StoryPlayerTest : public storytest::StoryTest {
protected:
    void SetUp() override
    {
        storytest::StoryTest::SetUp();
        for (const char16* name : {u"SLIDE1", u"SLIDE2", u"SLIDE3"})
            services.sheets[name] = sheet;
        Strings("Line1=Every family has a story.\nLine2=Some families also have a map.\n");
        script.current = &cast;
        script.player.UseSlideShow(true);
    }
    void TearDown() override
    {
        script.player.DeleteMembers();
        storytest::StoryTest::TearDown();
    }
    void Begin(const std::string& movie = kMovie)
    {
        Registered(u"CFG_MOVIE", movie, "cfg/movie.cfg");
        Registered(u"CFG_SLIDES", kSlides, "cfg/slides.cfg");
        script.player.SetStory(u"CFG_MOVIE", u"CFG_SLIDES", 109);
        script.ChangeState(StoryPlayer::kBuild);
    }
    // One frame at each ms up to t: the members, then the script.
    void RunTo(unsigned t)
    {
        for (; now <= t; ++now) {
            cast.Animate(now, false, 0);
            script.DoScript(now);
            cast.EndAnimationCycle();
        }
    }
    // Plays until the script enters state; the time it did, 0 when not.
    unsigned RunUntil(int state, unsigned limit = 60000)
    {
        const size_t from = script.entered.size();
        for (unsigned end = now + limit; now < end;) {
            RunTo(now);
            for (size_t i = from; i < script.entered.size(); ++i)
                if (script.entered[i] == state)
                    return now - 1;
        }
        return 0;
    }

    StoryScript script;
    unsigned now = 1;
};

}  // namespace

TEST_F(StoryPlayerTest, BuildsItsMembersAndPlaysThroughToTheCallersState)
{
    Begin();
    const unsigned built = RunUntil(StoryPlayer::kBuild);
    ASSERT_NE(built, 0u);
    StoryPlayer& player = script.player;
    ASSERT_NE(player.GetFrameA(), nullptr);
    ASSERT_NE(player.GetFrameB(), nullptr);
    ASSERT_NE(player.GetSkipButton(), nullptr);
    EXPECT_EQ(player.GetSkipButton()->GetID(), 116);
    EXPECT_FALSE(player.GetSkipButton()->IsVisible());
    // With the slide show the movie file is read but no movie is made.
    EXPECT_EQ(player.GetFileName(), u"movies/opening.swf");
    EXPECT_NE(player.GetSlideShow(), nullptr);
    EXPECT_EQ(player.GetFlashMovie(), nullptr);
    ASSERT_EQ(player.GetTexts().size(), 2u);
    CastMemberTextImage* first = player.GetTexts()[0];
    EXPECT_EQ(first->GetText(), u"Every family has a story.");
    EXPECT_FALSE(first->IsVisible());
    EXPECT_NEAR(first->GetX() + first->GetW() / 2, 405, 1);
    EXPECT_NEAR(first->GetY() + first->GetH() / 2, 480, 1);

    // 1 s of fade-in, the story's length, 1 s of fade-out, then 100 ms.
    const unsigned play = RunUntil(StoryPlayer::kPlay);
    EXPECT_EQ(play - built, 1u + 1000u);
    // The members start their states: frame A 0, frame B 1, the button 2,
    // line i 200 + 100 i.
    EXPECT_EQ(player.GetFrameA()->GetState(), 0);
    EXPECT_EQ(player.GetFrameB()->GetState(), 1);
    EXPECT_EQ(player.GetSkipButton()->GetState(), 2);
    EXPECT_EQ(player.GetTexts()[1]->GetState(), 300);
    const unsigned out = RunUntil(StoryPlayer::kFadeOut);
    EXPECT_EQ(out - play, 3000u);
    const unsigned removed = RunUntil(StoryPlayer::kRemove);
    EXPECT_EQ(removed - out, 1000u);
    const unsigned after = RunUntil(109);
    EXPECT_EQ(after - removed, 100u);
    EXPECT_EQ(player.GetSlideShow(), nullptr);
    EXPECT_TRUE(player.GetTexts().empty());
    EXPECT_EQ(cast.Size(), 0);
}

TEST_F(StoryPlayerTest, SkipSendsTheMembersToTheirExitStatesAndEndsASecondLater)
{
    Begin();
    RunUntil(StoryPlayer::kPlay);
    RunTo(now + 50);
    StoryPlayer& player = script.player;
    // The button shows in its state 2; a click disables it and skips.
    ASSERT_TRUE(player.GetSkipButton()->IsVisible());
    EXPECT_TRUE(player.PressSkip());
    EXPECT_EQ(script.clicked, std::vector<int>{116});
    EXPECT_FALSE(player.GetSkipButton()->GetEnabled());
    const unsigned skip = RunUntil(StoryPlayer::kSkip);
    EXPECT_EQ(player.GetSkipButton()->GetState(), 151);
    EXPECT_EQ(player.GetFrameA()->GetState(), 2);
    EXPECT_EQ(player.GetTexts()[0]->GetState(), 202);
    EXPECT_EQ(player.GetTexts()[1]->GetState(), 302);
    EXPECT_EQ(RunUntil(StoryPlayer::kFadeOut) - skip, 1000u);
}

TEST_F(StoryPlayerTest, SkippingDuringTheFadeInStillEndsOneSecondLater)
{
    Begin();
    const unsigned fadeIn = RunUntil(StoryPlayer::kFadeIn);
    // The button is not up yet; Esc skips all the same.
    EXPECT_TRUE(script.player.PressSkip());
    const unsigned skip = RunUntil(StoryPlayer::kSkip);
    EXPECT_LT(skip - fadeIn, 1000u);
    EXPECT_EQ(RunUntil(StoryPlayer::kFadeOut) - skip, 1000u);
    EXPECT_NE(RunUntil(109), 0u);
    for (int state : script.entered)
        EXPECT_NE(state, StoryPlayer::kPlay);
}

TEST_F(StoryPlayerTest, TheSameSlideShowTwiceStartsFromItsFirstPictureAndWritesNothing)
{
    Begin();
    const std::string onDisk = testsupport::ReadFile("cfg/slides.cfg");
    for (int run = 0; run < 2; ++run) {
        if (run == 1) {
            script.player.SetStory(u"CFG_MOVIE", u"CFG_SLIDES", 109);
            script.ChangeState(StoryPlayer::kBuild);
        }
        RunUntil(StoryPlayer::kPlay);
        CastMemberImage* show = script.player.GetSlideShow();
        RunTo(now + 10);
        EXPECT_EQ(show->GetImageResourceKey(), u"SLIDE1") << "run " << run;
        RunTo(now + 150);
        EXPECT_EQ(show->GetImageResourceKey(), u"SLIDE2") << "run " << run;
        // The shown slide was copied under the show before it changed.
        ASSERT_NE(script.player.GetSlideOverlay(), nullptr);
        EXPECT_EQ(script.player.GetSlideOverlay()->GetImageResourceKey(), u"SLIDE1");
        EXPECT_EQ(script.player.GetSlideOverlay()->GetPriority(), show->GetPriority() + 1);
        EXPECT_EQ(script.player.GetSlideOverlay()->GetX(), 168);
        RunTo(now + 100);
        EXPECT_EQ(show->GetImageResourceKey(), u"SLIDE3") << "run " << run;
        EXPECT_EQ(script.player.GetSlideOverlay()->GetImageResourceKey(), u"SLIDE2");
        ASSERT_NE(RunUntil(109), 0u);
    }
    owned.clear();   // a configuration allowed to flush would write now
    EXPECT_EQ(testsupport::ReadFile("cfg/slides.cfg"), onDisk);
}

TEST_F(StoryPlayerTest, AnEmptyPictureNameLeavesTheSlideAsItIs)
{
    Begin();
    RunUntil(StoryPlayer::kPlay);
    RunTo(now + 10);
    CastMemberImage* show = script.player.GetSlideShow();
    script.player.GetSlideShowConfig()->Write(u"Defines", u"CHANGE_TO_IMAGE", u"");
    EXPECT_TRUE(script.player.CuePoint(show, StoryPlayer::kCueShowImage));
    EXPECT_EQ(show->GetImageResourceKey(), u"SLIDE1");
    // Cue points of other members are not the show's.
    EXPECT_FALSE(script.player.CuePoint(script.player.GetFrameA(), StoryPlayer::kCueShowImage));
}

TEST_F(StoryPlayerTest, AStoryWithoutLengthOrLinesEndsRightAfterItStarts)
{
    std::string movie = kMovie;
    movie.replace(movie.find("TEXTS=2\n"), 8, "");
    movie.replace(movie.find("LENGTH=3000\n"), 12, "");
    Begin(movie);
    const unsigned play = RunUntil(StoryPlayer::kPlay);
    ASSERT_NE(play, 0u);
    EXPECT_TRUE(script.player.GetTexts().empty());
    EXPECT_EQ(RunUntil(StoryPlayer::kFadeOut) - play, 1u);
    EXPECT_NE(RunUntil(109), 0u);
}

TEST_F(StoryPlayerTest, AMissingStoryConfigurationGoesStraightToTheCallersState)
{
    script.player.SetStory(u"CFG_NOT_THERE", u"CFG_NOT_EITHER", 152);
    script.ChangeState(StoryPlayer::kBuild);
    EXPECT_NE(RunUntil(152, 2000), 0u);
    EXPECT_EQ(cast.Size(), 0);
}

// The shipped stories, played from the data tree with a fake clock: the
// frames, the button and every line come and go as their states say, and
// the slide show goes through all six pictures.
class ShippedStoryTest : public StoryPlayerTest {
protected:
    // The lines read "Line 1" and on, or with shipped the game's own texts.
    void Ship(const char* movie, const char* slides, const char* lines, bool shipped = false)
    {
        for (int i = 1; i <= 6; ++i) {
            for (const char* kind : {"intro", "outro"})
                services.sheets[AsciiTo16("img_slide_" + std::string(kind) + std::to_string(i))] = sheet;
        }
        for (const char16* name : {u"img_storyframe_top", u"img_storyframe_bottom", u"img_btn_skip"})
            services.sheets[name] = sheet;
        const std::string data = std::string(GAME_DIR) + "/cfg/stories/";
        Registered(u"CFG_MOVIE", testsupport::ReadFile(data + movie), "cfg/movie.cfg");
        Registered(u"CFG_SLIDES", testsupport::ReadFile(data + slides), "cfg/slides.cfg");
        std::string texts;
        for (int i = 1; i <= 6; ++i)
            texts += std::string(lines) + std::to_string(i) + "=Line " + std::to_string(i) + "\n";
        if (shipped) {
            texts.clear();
            std::istringstream all(testsupport::ReadFile(std::string(GAME_DIR) + "/cfg/text/strings.cfg"));
            for (std::string line; std::getline(all, line);)
                if (line.rfind(lines, 0) == 0)
                    texts += line + "\n";
        }
        Resources::DestroyCfgs();
        Strings(texts);
        script.player.SetStory(u"CFG_MOVIE", u"CFG_SLIDES", 109);
        script.ChangeState(StoryPlayer::kBuild);
    }
};

TEST_F(ShippedStoryTest, TheStoriesBringTheirPartsOnInTurnAndASkipTakesThemAway)
{
    for (const auto& story : {std::make_tuple("movie_opening.cfg", "slideshow_intro.cfg", "OpeningLine", "img_slide_intro"),
                              std::make_tuple("movie_closing.cfg", "slideshow_outro.cfg", "ClosingLine", "img_slide_outro")}) {
        SCOPED_TRACE(std::get<0>(story));
        Ship(std::get<0>(story), std::get<1>(story), std::get<2>(story));
        const unsigned play = RunUntil(StoryPlayer::kPlay);
        ASSERT_NE(play, 0u);
        StoryPlayer& player = script.player;
        ASSERT_EQ(player.GetTexts().size(), 6u);
        EXPECT_EQ(player.GetLength(), 42000);
        RunTo(play + 1200);
        EXPECT_TRUE(player.GetFrameA()->IsVisible());
        EXPECT_EQ(player.GetFrameA()->GetY(), 0);
        EXPECT_TRUE(player.GetFrameB()->IsVisible());
        EXPECT_TRUE(player.GetSkipButton()->IsVisible());
        EXPECT_EQ(player.GetSkipButton()->GetX(), 690);
        // Line i shows from 600 + 6500 i ms until it has faded out 6.4 s
        // later, before the next comes; the others are hidden.
        std::vector<std::string> pictures;
        for (unsigned t = play + 1300; t < play + 41000; t += 500) {
            RunTo(t);
            for (int i = 0; i < 6; ++i) {
                const int from = 600 + 6500 * i;
                const bool shown = int(t - play) >= from && int(t - play) < from + 6400;
                EXPECT_EQ(player.GetTexts()[size_t(i)]->IsVisible(), shown) << "line " << i << " at " << t - play;
            }
            const std::string key = Debug::WS2S(player.GetSlideShow()->GetImageResourceKey());
            if (pictures.empty() || pictures.back() != key)
                pictures.push_back(key);
        }
        std::vector<std::string> expected;
        for (int i = 1; i <= 6; ++i)
            expected.push_back(std::get<3>(story) + std::to_string(i));
        EXPECT_EQ(pictures, expected);
        EXPECT_NE(RunUntil(109), 0u);
    }
}

TEST_F(ShippedStoryTest, TheCaptionsStandInTheMiddleOfTheBandUnderTheLowerRod)
{
    // The lower band's picture lies at y 450: its rod over its top 14 px,
    // its gilt rule 144 px down. Every caption keeps clear of both, with
    // about as much room above it as below.
    constexpr int kRodFoot = 450 + 14, kRule = 450 + 144;
    for (const auto& story : {std::make_tuple("movie_opening.cfg", "slideshow_intro.cfg", "OpeningLine"),
                              std::make_tuple("movie_closing.cfg", "slideshow_outro.cfg", "ClosingLine")}) {
        SCOPED_TRACE(std::get<0>(story));
        Ship(std::get<0>(story), std::get<1>(story), std::get<2>(story), true);
        const unsigned play = RunUntil(StoryPlayer::kPlay);
        ASSERT_NE(play, 0u);
        RunTo(play + 10);
        ASSERT_EQ(script.player.GetTexts().size(), 6u);
        for (CastMemberTextImage* text : script.player.GetTexts()) {
            const int above = text->GetY() - kRodFoot, below = kRule - (text->GetY() + text->GetH());
            EXPECT_GE(above, 16) << Debug::WS2S(text->GetText());
            EXPECT_GE(below, 16) << Debug::WS2S(text->GetText());
            EXPECT_LE(std::abs(above - below), 12) << Debug::WS2S(text->GetText());
        }
        EXPECT_NE(RunUntil(109), 0u);
    }
}

// The skip button waits 300 ms and then fades in; an Esc before it is up
// (on a loaded machine that wait is longer) skips the story all the same,
// and the button never comes up while the story leaves.
TEST_F(ShippedStoryTest, AnEscBeforeTheSkipButtonIsUpSkipsTheStory)
{
    Ship("movie_opening.cfg", "slideshow_intro.cfg", "OpeningLine");
    const unsigned play = RunUntil(StoryPlayer::kPlay);
    RunTo(play + 100);
    StoryPlayer& player = script.player;
    ASSERT_FALSE(player.GetSkipButton()->IsVisible());
    ASSERT_TRUE(player.PressSkip());
    const unsigned skip = RunUntil(StoryPlayer::kSkip);
    EXPECT_LT(skip - play, 200u);
    for (unsigned t = skip; t < skip + 1900; t += 50) {
        RunTo(t);
        // Stopped, it may leave its cast at once.
        EXPECT_FALSE(player.GetSkipButton() && player.GetSkipButton()->IsVisible()) << t - skip;
    }
    EXPECT_NE(RunUntil(109), 0u);
}

TEST_F(ShippedStoryTest, ASkipSendsTheTopFrameUpAndTheButtonAndLinesAway)
{
    Ship("movie_opening.cfg", "slideshow_intro.cfg", "OpeningLine");
    const unsigned play = RunUntil(StoryPlayer::kPlay);
    RunTo(play + 8000);
    StoryPlayer& player = script.player;
    ASSERT_TRUE(player.PressSkip());
    RunTo(now + 990);
    EXPECT_LT(player.GetFrameA()->GetY(), -80);
    EXPECT_FALSE(player.GetSkipButton()->IsVisible());
    for (CastMemberTextImage* text : player.GetTexts())
        EXPECT_FALSE(text->IsVisible());
    EXPECT_NE(RunUntil(109), 0u);
}
