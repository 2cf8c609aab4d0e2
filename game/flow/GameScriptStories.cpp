// The stories of the game screen and the announcements and awards shown on
// it: the opening and closing stories (played by the story states with the
// story player), the generation stories (cut scenes) and the seen marks
// that keep them from playing twice, the big texts and the flight of an
// awarded piece, and the totals of the player's progress.
#include "board/OrbelBoard.h"
#include "familytree/FamilyTree.h"
#include "flow/CutScene.h"
#include "flow/GameScript.h"
#include "flow/SeenMarks.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberImage.h"
#include "stage/CastMemberTextImage.h"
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

void GameScript::BlinkBoardCutSceneButtons() {}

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

// ---------------------------------------------------------------------------
// awards: the piece a won board awards, its show and its landing in the bar

bool GameScript::PrepareAwardImage(OrbelBoard* board)
{
    // In expert mode only the emperor's boards award anything.
    if (GetGameMode() == kGameModeExpert && !(_familyTree && _familyTree->IsEmperorNodeSelected())) {
        return false;
    }
    _awardImageName = GetAwardImageName(board);
    if (!_awardImageName.empty() && CanReceivePiece(_awardImageName)) {
        return true;
    }
    _awardImageName.clear();
    return false;
}

wstring16 GameScript::GetAwardImageName(OrbelBoard* board)
{
    if (!board || !_familyTree || _familyTree->GetCurrentBoardName() != board->GetBoardName()) {
        return wstring16();
    }
    return _familyTree->GetCurrentPuzzlePieceImage();
}

void GameScript::ShowAwardImage(Cast* cast, int x, int y)
{
    if (!_awardImage && cast) {
        _awardImage = new CastMemberImage(cast, _awardImageName, -1000, -1000, 92, true);
        _awardImage->UseTransparentBackground();
        if (x != 0 || y != 0) {
            _awardImage->CenterAt(x, y, true);
        }
        // The landing adds the piece this show is for, whatever a later
        // result does to the name being prepared.
        _awardShowPieceName = _awardImageName;
    }
    if (_awardImage) {
        _awardImage->SetScale(0.5f, 0.0f);
    }
}

void GameScript::ShowPieceAwarded(OrbelBoard* board)
{
    if (!PrepareAwardImage(board)) {
        ChangeState(kBoardScreenFadeOut, 300);
        return;
    }
    ShowAwardImage(GetCast(), 0, 0);
    // The show itself (shine, fireworks, sparkles, the found text) comes
    // with its animations; until then the screen moves on as after it.
    ChangeState(kBoardScreenFadeOut, 300);
}

void GameScript::LandAwardedPiece()
{
    Pt at = _awardImage ? Pt(_awardImage->GetX(), _awardImage->GetY()) : Pt(0, 0);
    Cast* cast = GetCast();
    SafeDeleteMember(cast, _awardImage);
    SafeDeleteMember(cast, _awardShine);
    SafeDeleteMember(cast, _awardFireworks1);
    SafeDeleteMember(cast, _awardFireworks2);
    SafeDeleteMember(cast, _awardSparkles);
    SafeDeleteMember(cast, _awardText);
    const wstring16 piece = _awardShowPieceName;
    _awardShowPieceName.clear();
    AddAwardedPieceToInventory(piece, at.x, at.y);
    if (_generationToOpen > 0 && _familyTree) {
        _familyTree->OpenGeneration(_generationToOpen);
        _generationToOpen = -1;
    }
    // The bar closes (and the screen goes on at 146) unless the hint about
    // the awarded piece holds it open.
    if (!ShowPieceAwardedHint()) {
        CloseInventoryAfterAward();
    }
}

// The inventory bar's share of an award. Without the bar no piece can be
// received, none is marked or added, and the screen goes on at once.
bool GameScript::CanReceivePiece(const wstring16&)
{
    return false;
}

void GameScript::MarkPieceAwarded(const wstring16&) {}

void GameScript::AddAwardedPieceToInventory(const wstring16&, int, int) {}

void GameScript::CloseInventoryAfterAward()
{
    ChangeState(kAward);
}

// ---------------------------------------------------------------------------
// announcements: they come with the tree and the inventory

void GameScript::ShowExpertModeUnlockedText() {}

void GameScript::ShowIxtovalBoardsUnlockedText() {}

void GameScript::ShowYouWinText() {}

void GameScript::FlyPieceToInventory() {}
