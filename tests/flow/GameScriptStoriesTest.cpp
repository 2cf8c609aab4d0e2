// The game screen's stories on a dummy screen: a generation story as a cut
// scene named after its generation and marked seen, the owner's next state
// when it closes (and none while the game screen is torn down), and the
// opening story's states with its skip button and Esc, and a board's
// story-win dialog.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "InstallFolderFixture.h"
#include "core/ConfigFile.h"
#include "flow/CutScene.h"
#include "flow/Game.h"
#include "flow/GameScript.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/ImageResource.h"
#include "stage/Resources.h"
#include "stage/Script.h"

namespace {

// Records the state changes asked of it and lets the test start a story.
class StoryScript : public GameScript {
public:
    using GameScript::GameScript;
    void ChangeState(int state, int delay) override
    {
        changes.push_back({state, delay});
        GameScript::ChangeState(state, delay);
    }
    using GameScript::ChangeState;
    void ButtonClicked(int id, int mouseButton) override
    {
        clicked.push_back(id);
        GameScript::ButtonClicked(id, mouseButton);
    }
    using GameScript::StartStory;
    bool AskedFor(int state) const
    {
        for (const auto& change : changes)
            if (change.first == state)
                return true;
        return false;
    }
    std::vector<std::pair<int, int>> changes;
    std::vector<int> clicked;
};

// Stands for a board's play script: records the states asked of it.
class ListenerScript : public Script {
public:
    using Script::Script;
    void ChangeState(int state, int delay) override
    {
        changes.push_back({state, delay});
        Script::ChangeState(state, delay);
    }
    using Script::ChangeState;
    std::vector<std::pair<int, int>> changes;
};

const char* const kAnna = "[players]\r\nAnna=1\r\n[info]\r\nn=2\r\ncurplayer=Anna\r\n";

const char* const kGenerations = "[Objects]\nObj1=Scene\nObj2=Words\nObj3=Skip\n"
                                 "[Scene]\nType=2\nPath=images/stories\nExt=png\n"
                                 "[Words]\nType=0\nFont=FONT18\n"
                                 "[Skip]\nType=1\nImgName=img_btn_skip\nEsc=1\n"
                                 "[T2]\nName=Story2\n[T3]\nName=Story3\n"
                                 "[State0]\nChangeState=10,1\n[State300]\nMove=690,548\n";

const char* const kOpening = "[Defines]\nALLOW_FLUSHES=0\nTEXTS=1\nTEXTNAME=OpeningLine\n"
                             "FILENAME=movies/opening.swf\nAUDIONAME=AU_STORY_OPENING\nLENGTH=42000\n";
const char* const kIntro = "[Defines]\nALLOW_FLUSHES=0\nCHANGE_TO_IMAGE=img_slide_intro1\n"
                           "CHANGE_TO_NEXT_STATE=2\nSAVED_CHANGE_TO_IMAGE=img_slide_intro1\n"
                           "SAVED_CHANGE_TO_NEXT_STATE=2\n";

class GameScriptStoriesTest : public InstallFolderFixture {
protected:
    void SetUp() override
    {
        InstallFolderFixture::SetUp();
        Install("cfg/vendor.cfg", "[vendor]\r\nname=Tolv\r\n");
        User("players.cfg", kAnna);
        game = std::make_unique<Game>();
        screen = SDL_SetVideoMode(800, 600, 32, 0);
        ASSERT_NE(screen, nullptr);
        manager = std::make_unique<AnimationManager>(game.get(), screen, false, true);
        game->SetAnimationManager(manager.get());
        script = std::make_unique<StoryScript>(game.get(), manager->GetGameTime());
        Register(u"CFG_STORY_GENERATIONS", "cfg/generations.cfg", kGenerations);
        Register(u"CFG_MOVIE_OPENING", "cfg/opening.cfg", kOpening);
        Register(u"CFG_SLIDESHOW_INTRO", "cfg/intro.cfg", kIntro);
    }
    void TearDown() override
    {
        script.reset();
        manager.reset();
        game.reset();
        InstallFolderFixture::TearDown();
    }
    void Register(const wstring16& name, const std::string& file, const std::string& text)
    {
        Install(file, text);
        Resources::RegisterCfg(new ConfigFile(AsciiTo16(file)), name);
    }

    std::unique_ptr<Game> game;
    SDL_Surface* screen = nullptr;
    std::unique_ptr<AnimationManager> manager;
    std::unique_ptr<StoryScript> script;
};

}  // namespace

TEST_F(GameScriptStoriesTest, AGenerationsStoryIsNamedAfterItAndMarkedSeen)
{
    script->PlayGenerationStory(12, 115);
    CutScene* scene = script->GetCutScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetCast(), manager->GetCast());
    EXPECT_EQ(scene->GetPriority(), 100);
    EXPECT_TRUE(script->IsStoryPlaying());
    // Generation 12 is story 2: its scene's pictures and its seen mark.
    ConfigFile* scenes = Resources::GetCfg(u"CFG_STORY_GENERATIONS");
    EXPECT_EQ(wstring16(scenes->Value(u"Scene", u"Name", u"")), u"locationscene2story");
    EXPECT_TRUE(script->WasCutSceneSeen(u"story_generations2"));
    EXPECT_NE(testsupport::ReadFile(AppData() + "Anna.plr").find("story_generations2=1"), std::string::npos);
    // The name lives in memory only.
    scenes->Flush();
    EXPECT_EQ(testsupport::ReadFile("cfg/generations.cfg"), kGenerations);
}

TEST_F(GameScriptStoriesTest, ANewStoryClearsTheOneRunningAndItsOwnerGoesOn)
{
    script->PlayGenerationStory(12, 115);
    CutScene* first = script->GetCutScene();
    script->PlayGenerationStory(11, 117);
    EXPECT_NE(script->GetCutScene(), first);
    EXPECT_EQ(script->changes, (std::vector<std::pair<int, int>>{{115, 100}}));
    EXPECT_TRUE(script->WasCutSceneSeen(u"story_generations3"));

    script->CloseCutScene();
    EXPECT_EQ(script->GetCutScene(), nullptr);
    EXPECT_TRUE(script->AskedFor(117));
    EXPECT_FALSE(script->IsStoryPlaying());
    EXPECT_FALSE(script->IsStoryReplay());
}

// A story closed while the game screen is torn down asks for no state: the
// menu's own change must stand.
TEST_F(GameScriptStoriesTest, TearingTheGameScreenDownAsksTheOwnerForNothing)
{
    script->PlayGenerationStory(12, 115);
    script->DestroyGame();
    EXPECT_EQ(script->GetCutScene(), nullptr);
    EXPECT_FALSE(script->AskedFor(115));
}

// A board's story-win dialog: the screen makes it on its game cast for the
// board and, when it is cleared, the board's script (its listener) goes on.
TEST_F(GameScriptStoriesTest, ABoardsStoryWinDialogShowsOnTheGameCastAndItsEndReachesTheBoard)
{
    Register(u"CFG_STORY_WIN_DIALOG", "cfg/storywin.cfg",
             "[Objects]\nObj1=Dialog\n[Dialog]\nType=4\n[T1]\nName=\n[State0]\nChangeState=10,1\n");
    ListenerScript board(manager->GetGameTime());
    CutScene* scene = script->StartCutScene(u"CFG_STORY_WIN_DIALOG", &board, 1, 241, 100);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetCast(), script->GetGameCast());
    EXPECT_EQ(scene->GetPriority(), 100);
    EXPECT_EQ(script->GetBoardCutScene(), scene);
    EXPECT_EQ(script->GetCutScene(), nullptr);
    // A dialog the screen no longer holds is not touched again.
    static char stale;
    script->ClearCutScene(reinterpret_cast<CutScene*>(&stale), true);
    EXPECT_EQ(script->GetBoardCutScene(), scene);
    script->ClearCutScene(scene, true);
    EXPECT_EQ(script->GetBoardCutScene(), nullptr);
    EXPECT_EQ(board.changes, (std::vector<std::pair<int, int>>{{241, 100}}));
    EXPECT_FALSE(script->AskedFor(241));
    // Without its configuration there is no dialog.
    EXPECT_EQ(script->StartCutScene(u"CFG_NOWHERE", &board, 1, 241, 100), nullptr);
}

TEST_F(GameScriptStoriesTest, TheOpeningStorysSkipButtonAndEscSkipIt)
{
    script->StartStory(1, 109);
    EXPECT_EQ(script->GetMovieKind(), 1);
    script->DoState(StoryPlayer::kBuild);
    EXPECT_TRUE(script->AskedFor(StoryPlayer::kFadeIn));
    CastMemberButton* skip = script->GetStoryPlayer().GetSkipButton();
    ASSERT_NE(skip, nullptr);

    // Before the story plays the button is not up, and Esc goes by.
    EXPECT_FALSE(script->KeyDown(SDLK_ESCAPE, KMOD_NONE, 27, false));
    script->DoState(StoryPlayer::kPlay);
    EXPECT_EQ(skip->GetCast(), manager->GetCast());
    ImageResource sheet(4, 1, 100, 40, nullptr, false);
    skip->SetImageResource(&sheet, 0, 0, false);
    skip->Show();
    ASSERT_TRUE(skip->IsVisible());
    EXPECT_TRUE(script->KeyDown(SDLK_ESCAPE, KMOD_NONE, 27, false));
    EXPECT_EQ(script->clicked, std::vector<int>{StoryPlayer::kSkipButtonId});
    EXPECT_FALSE(skip->GetEnabled());
    EXPECT_EQ(script->GetState(), StoryPlayer::kSkip);
    script->DeleteMovieMembers();
    manager->GetCast()->EndAnimationCycle();
}

// A generation story whose end never comes (its scenes stand still) holds
// the screen no longer than the wait for a cue: then standard error says
// which state waited for what, and the story is cleared as its end would
// have cleared it, so the screen goes on to the state it was given. Before
// the limit nothing is cut.
TEST_F(GameScriptStoriesTest, AStoryWhoseEndNeverComesIsLeftAfterTheWaitLimitAndTold)
{
    script->PlayGenerationStory(12, GameScript::kGenerationStoryEnded);
    ASSERT_NE(script->GetCutScene(), nullptr);
    script->ChangeState(GameScript::kGenerationStory, 1);
    script->changes.clear();
    const unsigned limit = Script::GetCueWaitLimit();
    testing::internal::CaptureStderr();
    for (unsigned now = 1000; now < 1000 + limit; now += 500)
        script->DoScript(now);
    EXPECT_EQ(script->GetState(), GameScript::kGenerationStory);
    EXPECT_TRUE(script->IsAwaitingCue());
    EXPECT_FALSE(script->AskedFor(GameScript::kGenerationStoryEnded));
    script->DoScript(1000 + limit);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(script->AskedFor(GameScript::kGenerationStoryEnded));
    EXPECT_NE(told.find("GameScript: state 114 waited " + std::to_string(limit) +
                        " ms for the generation story's end, which never came"),
              std::string::npos)
        << told;
    script->CloseCutScene();
}

