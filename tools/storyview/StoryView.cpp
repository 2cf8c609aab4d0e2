// Developer tool: plays one of the game's stories through the game screen's
// own story states and cut scene, without playing up to it, so that a story
// can be looked at on a desktop or under Xvfb. Run it from a game folder
// (build/release/game):
//   storyview opening | closing | <generation 1..12>
// The game starts as usual; where its first splash page would show, the
// story plays over the family tree's backing (a generation story) or on its
// own screen (the opening and closing stories), and the program ends when
// the story does. Nothing is written: nobody is signed in.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Application.h"
#include "core/ConfigFile.h"
#include "flow/Game.h"
#include "flow/GameScript.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"

#include "../common/ViewerResources.h"

namespace {

// The script's states: the generation story starts once the screen shows
// the game's cast; the story has ended.
constexpr int kGenerationStory = 198;
constexpr int kStoryOver = 199;

class StoryViewScript : public GameScript {
public:
    StoryViewScript(Game* game, GameTime* clock, int story) : GameScript(game, clock), _story(story) {}

    void DoState(int state) override
    {
        if (state == kNextPage) {
            StartStoryView();
            return;
        }
        if (state == kGenerationStory) {
            PlayGenerationStory(_story, kStoryOver);
            return;
        }
        if (state == kStoryOver) {
            CloseCutScene();
            Application::Quit(0);
            return;
        }
        GameScript::DoState(state);
    }

private:
    void StartStoryView()
    {
        viewer::LoadGameScreenResources();
        AnimationManager* manager = GetGame()->GetAnimationManager();
        manager->SetCast(GetGameCast());
        if (_story == 0 || _story == 13) {
            StartStory(_story == 0 ? 1 : 2, kStoryOver);
            return;
        }
        GetGameCast()->SetBackground(u"img_backingfull");
        manager->FadeIn(500, nullptr, true);
        // The cast switch comes with the screen's next frame.
        ChangeState(kGenerationStory, 10);
    }

    int _story;   // 0 the opening story, 13 the closing one, else a generation
};

class StoryViewGame : public Game {
public:
    explicit StoryViewGame(int story) : _story(story) {}

protected:
    GameScript* CreateGameScript(GameTime* clock) override { return new StoryViewScript(this, clock, _story); }

private:
    int _story;
};

// 0 the opening story, 13 the closing one, 1 to 12 a generation; -1 none.
int ParseStory(const std::string& arg)
{
    if (arg == "opening")
        return 0;
    if (arg == "closing")
        return 13;
    const int generation = std::atoi(arg.c_str());
    return generation >= 1 && generation <= 12 ? generation : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    const int story = argc == 2 ? ParseStory(argv[1]) : -1;
    if (story < 0) {
        std::fprintf(stderr, "usage: storyview opening | closing | <generation 1..12>\n");
        return 2;
    }
    ConfigFile::TurnEncryption(true);
    Framework::SetCommandLine(1, argv);
    auto* game = new StoryViewGame(story);
    const int code = Application::Execute(1, argv);
    delete game;
    Framework::ExitChecks();
    return code;
}
