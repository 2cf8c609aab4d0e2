// The stories of the game screen: the opening and closing stories (played
// by the story states with the story player), the generation stories (cut
// scenes) and the seen marks that keep them from playing twice.
#include "board/OrbelBoard.h"
#include "familytree/FamilyTree.h"
#include "flow/CutScene.h"
#include "flow/GameScript.h"
#include "flow/SeenMarks.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberImage.h"
#include "stage/Resources.h"

namespace {

// The music kinds the stories ask for, and how they fade.
constexpr int kMusicOff = 0;
constexpr int kMusicBumper = 4;
// The generation stories' cut scene and where it lies on the cast.
const char16* const kGenerationStories = u"CFG_STORY_GENERATIONS";
constexpr int kCutScenePriority = 100;

}  // namespace

// ---------------------------------------------------------------------------
// the opening and closing stories

void GameScript::StartStory(int kind, int stateAfter)
{
    ChooseStory(kind, stateAfter);
    ChangeState(StoryPlayer::kBuild);
}

void GameScript::ChooseStory(int kind, int stateAfter)
{
    if (kind == 2) {
        _story.SetStory(u"CFG_MOVIE_CLOSING", u"CFG_SLIDESHOW_OUTRO", stateAfter);
    } else {
        _story.SetStory(u"CFG_MOVIE_OPENING", u"CFG_SLIDESHOW_INTRO", stateAfter);
    }
    _movieKind = kind == 2 ? 2 : 1;
}

void GameScript::PlayOpeningStory()
{
    ControlMusic(kMusicOff, 0, 4000, 1.0f);
    MarkCutSceneSeen(u"story_opening");
    ChooseStory(1, kAfterClosingStory);
    // The game is saved and the screen fades out into the story states.
    ChangeState(kLeaveForClosingStory);
}

void GameScript::PlayClosingStory()
{
    ControlMusic(kMusicOff, 0, 4000, 1.0f);
    MarkCutSceneSeen(u"story_closing");
    ChooseStory(2, kAfterClosingStory);
    ChangeState(kLeaveForClosingStory);
}

void GameScript::StartClosingStory()
{
    SetStoryReplay(false);
    SetStoryPlaying(true);
    PlayClosingStory();
}

bool GameScript::DoStoryState(int state)
{
    if (state < StoryPlayer::kBuild || state > StoryPlayer::kRemove) {
        return false;
    }
    if (state == StoryPlayer::kBuild) {
        EndLoadingImage();
        for (CastMember* chrome : {static_cast<CastMember*>(_menuButton), static_cast<CastMember*>(_inventoryButton),
                                   static_cast<CastMember*>(_expertLabel)}) {
            if (chrome) {
                chrome->Hide();
            }
        }
    }
    return _story.DoState(state, GetCast(), MainMenuScript::GetGameCast());
}

void GameScript::DeleteMovieMembers()
{
    _story.DeleteMembers();
}

// ---------------------------------------------------------------------------
// the generation stories

void GameScript::PlayGenerationStory(int generation, int nextState)
{
    if (_familyTree) {
        _familyTree->AllowInput(false);
    }
    SetMenuButtonEnabled(false);
    // The tree screen's set-up loads the bed; a story played before it
    // (the story viewer) loads it here.
    if (!_bumperMusic) {
        _bumperMusic = Resources::GetMusic(u"MUS_BUMPER");
    }
    ControlMusic(kMusicBumper, 1000, 1000, 0.5f);
    const int story = GenerationToIndex(generation);
    // The scene's pictures are named after the story: the object section
    // "Scene" takes the name, in memory only.
    if (ConfigFile* scenes = Resources::GetCfg(kGenerationStories)) {
        scenes->AllowFlushes(false);
        scenes->Write(u"Scene", u"Name", Debug::SPN(u"locationscene", story) + u"story");
    }
    CloseCutScene();
    _cutScene = new CutScene(GetCast(), kGenerationStories, this, story, nextState, kCutScenePriority);
    SetStoryPlaying(true);
    MarkCutSceneSeen(SeenMarks::GenerationStoryName(story));
}

void GameScript::CloseCutScene()
{
    RemoveCutScene(true);
}

void GameScript::RemoveCutScene(bool notifyOwner)
{
    if (_cutScene) {
        _cutScene->Clear(notifyOwner);
        if (Cast* cast = _cutScene->GetCast()) {
            cast->SafeDelete(_cutScene);
        }
        _cutScene = nullptr;
        ControlMusic(kMusicOff, 0, 1000, 1.0f);
    }
    SetStoryReplay(false);
    SetStoryPlaying(false);
}

// While a board's story cut scene is up, its own buttons are the way on: the
// menu button only points at them.
bool GameScript::BlinkBoardCutSceneButtons()
{
    const std::vector<OrbelBoard*> inPlay = BoardsInPlay();
    CutScene* scene = inPlay.empty() ? nullptr : inPlay.front()->GetCutScene();
    if (!scene) {
        return false;
    }
    scene->BlinkButtons();
    return true;
}

// ---------------------------------------------------------------------------
// seen marks

bool GameScript::WasCutSceneSeen(const wstring16& name)
{
    return SeenMarks::Was(_players, _playerFile, SeenMarks::kCutScenes, name);
}

void GameScript::MarkCutSceneSeen(const wstring16& name)
{
    SeenMarks::Mark(_players, _playerFile, SeenMarks::kCutScenes, name);
}

bool GameScript::WasBoardTypeSeen(const wstring16& type)
{
    return SeenMarks::Was(_players, _playerFile, SeenMarks::kBoardTypes, type);
}

void GameScript::MarkBoardTypeSeen(const wstring16& type)
{
    SeenMarks::Mark(_players, _playerFile, SeenMarks::kBoardTypes, type);
}

void GameScript::EndCutSceneAtOnce(int next)
{
    // The scene's own clear tells the owner the state it was given.
    if (_cutScene) {
        _cutScene->Clear(true);
    } else {
        ChangeState(next);
    }
}
