// The game screen's state machine: loading the game screen, the opening
// story, the family tree screen and its card, the board's start and end,
// the way back to the tree with the board's result, and the ways out to the
// closing story, the main menu and the end of the program. The tree, the
// boards, the stories and the dialogs move it on from outside; the states
// here are what the screen does on entering each one.
#include <algorithm>

#include "board/OrbelBoard.h"
#include "board/OrbelBoardPanel.h"
#include "board/OrbelGame.h"
#include "core/Channel.h"
#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/ConfigFilePlayers.h"
#include "core/DamagedCopy.h"
#include "core/Music.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeNodeBack.h"
#include "familytree/FamilyTreeSlider.h"
#include "flow/Game.h"
#include "flow/GameConfigFile.h"
#include "flow/GameScript.h"
#include "flow/GameThread.h"
#include "hints/PopupHintsManager.h"
#include "inventory/Inventory.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberImage.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Resources.h"

namespace {

const char16* const kImages = u"CFG_IMAGES";
const char16* const kTreeSettings = u"CFG_FAMILYTREE";
const char16* const kCutSceneSection = u"generationCutScenes";
// The message box that tells of a player's file kept aside.
const char16* const kKeptAsideBox = u"playerfilekeptaside";

// The music requests of the tree screen: the tree's music in and out.
constexpr int kMusicOff = 0;
constexpr int kMusicTree = 1;
constexpr int kTreeMusicFadeInMs = 15000;
constexpr int kTreeMusicFadeOutMs = 2000;

constexpr int kDimOverlayPriority = 115;
constexpr int kPollMs = 100;
constexpr int kFirstGeneration = 1;
constexpr int kLastGeneration = 12;

// A group of the pictures registry that is loaded, or can never be (no
// pictures registry): nothing would ever load it, so nobody waits for it.
bool ImagesLoaded(const wstring16& group)
{
    return !Resources::GetCfg(kImages) || Resources::IsGroupLoaded(kImages, group);
}

void QueueImages(const wstring16& group)
{
    Resources::Queue(RESOURCE_IMAGES, kImages, group, nullptr, 0);
}

// A switch of the tree's stories (0 or 1), or a pause around them held to
// 1 ms to a few seconds: a pause far longer would leave the screen still
// for days, and a change asked for with no delay at all never comes.
int TreeSetting(const char16* key, int fallback, int least, int most)
{
    ConfigFile* cfg = Resources::GetCfg(kTreeSettings);
    return cfg ? cfg->ValueInRange(kCutSceneSection, key, fallback, least, most) : fallback;
}

constexpr int kLongestStoryPauseMs = 10000;

int StoryPause(const char16* key)
{
    return TreeSetting(key, 1000, 1, kLongestStoryPauseMs);
}

bool StoryOnPuzzleComplete()
{
    return TreeSetting(u"showCutSceneOnPuzzleComplete", 0, 0, 1) != 0;
}

void ShowMember(CastMember* member, bool show)
{
    if (member) {
        member->Show(show);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// DoState

void GameScript::DoState(int state)
{
    if (_firstSplash && state == kNextPage) {
        _firstSplash = false;
        UseFlippedCursor(false);
    }
    if (_firstMenu && state == kMenuFadeIn) {
        _firstMenu = false;
        // Nobody has ever signed in: the game starts at once with its
        // opening story, and the sign-in book opens on the tree.
        if (_players && _players->GetCurrentPlayer().empty()) {
            _playOpeningStory = true;
            ChangeState(kStartGame, 10);
            return;
        }
    }
    MainMenuScript::DoState(state);
    if (DoStoryState(state)) {
        return;
    }
    AnimationManager* screen = _game ? _game->GetAnimationManager() : nullptr;
    switch (state) {
    case kMainMenu:
        StartGameThread();
        if (screen) {
            screen->SetFadePriority(-8);
        }
        break;
    case kGameSignIn:
        OpenPlayerFile();
        static_cast<ButtonListener*>(this)->ButtonClicked(kFirstStartButton, 1);
        break;
    case kGameLoading:
        LoadGameScreen();
        break;
    case kGameStarting:
        ChangeState(kGameEntry, 500);
        break;
    case kGameEntry:
        EnterGameScreen();
        break;
    case kGameScreenObjects:
        MakeGameScreenObjects();
        break;
    case kTreeSetUp:
        SetUpTreeScreen();
        break;
    case kTreeFadeIn:
        if (_inventoryButton) {
            _inventoryButton->SetEnabled(false);
        }
        CreateScreenBorders(MainMenuScript::GetGameCast());
        if (screen) {
            screen->FadeIn(1200, nullptr, false);
        }
        ChangeState(kTreeShown, 1200);
        break;
    case kTreeShown:
        ShowTreeScreen();
        break;
    case kTreeIdle:
        // The tree waits for a choice: no board is left to draw the sets.
        ReleaseBoardImageSets();
        // The dim overlay a clicked card raises over is made on the loader
        // thread while the tree waits: read in the click's frame, a busy
        // disk held it for a second and more.
        if (!_dimOverlay) {
            _dimOverlayAhead.Drop();   // the last visit's group
            _dimOverlayAhead.Ask(RESOURCE_IMAGES, {kDimOverlayImage});
        }
        TreeIdle();
        break;
    case kGenerationStory:
        // The story's cut scene, once cleared, moves the screen on.
        AwaitCue(u"the generation story's end", [this] { EndCutSceneAtOnce(kGenerationStoryEnded); });
        break;
    case kGenerationStoryEnded:
        GenerationStoryEnded();
        break;
    case kGenerationStoryReplayed:
        CloseCutScene();
        ControlMusic(kMusicTree, kTreeMusicFadeInMs, kTreeMusicFadeOutMs, 1.0f);
        if (_familyTree) {
            _familyTree->AllowInput(true);
        }
        SetMenuButtonEnabled(true);
        ChangeState(kTreeIdle);
        break;
    case kGenerationOpening:
        SetMenuButtonEnabled(false);
        SetCursorMode(3);
        Sound::Play(u"AU_CHAR_CARDS_APPEAR", nullptr, -1, 1);
        // The scroll's end (a cue with code 1) moves on to 155.
        if (!_familyTree || !_familyTree->ScrollToPendingGeneration()) {
            ChangeState(kGenerationOpened);
        } else {
            AwaitCue(u"the tree's scroll to the new generation", kGenerationScrolled, kLongestTreeScrollWaitMs);
        }
        break;
    case kGenerationStripReveal: {
        const int ms = _familyTree ? _familyTree->StartGenerationStripReveal() : 1;
        Sound::Play(u"AU_LOCATION_SCENE_APPEARS", nullptr, -1, 1);
        ChangeState(kGenerationCardsAppear, std::max(ms, 1));
        break;
    }
    case kGenerationCardsAppear: {
        const int ms = _familyTree ? _familyTree->PlayNodeAppearEffect() : 0;
        if (ms <= 0) {
            ChangeState(kGenerationOpened);
        } else {
            SameState(ms);
        }
        break;
    }
    case kGenerationOpened:
        GenerationOpened();
        break;
    case kCardRaising:
        if (_familyTree && _familyTree->GetSelectedNode()) {
            _currentGeneration = _familyTree->GetSelectedNode()->GetGeneration();
            // Built while the card zooms in, ready for its previews.
            if (_familyTree->GetSelectedNode()->IsPuzzleComplete() || IsEverythingUnlocked()) {
                RequestBoardImageSets();
            }
        }
        if (_familyTree) {
            _familyTree->BeginNodeSelect();
        }
        break;
    case kCardZoomingIn:
        if (_familyTree) {
            _familyTree->AnimateNodeSelect();
        }
        AwaitZoom(kCardZoomingIn);
        break;
    case kBoardPreviews:
        LoadPreviewImages(kPreviewImagesLoading, kPreviewsMoving);
        break;
    case kPreviewImagesLoading:
    case kBoardPreviewImagesLoading:
        RequestBoardImageSets();
        if (state == kBoardPreviewImagesLoading && _boardMusicAhead.Waiting()) {
            SameState(kPollMs);
        } else if (ImagesLoaded(_previewImagesGroup) && _orbelGame) {
            ChangeState(state == kPreviewImagesLoading ? kPreviewsMoving : kBoardStarting);
        } else {
            SameState(kPollMs);
        }
        break;
    case kPreviewsMoving:
        // The tree's picture packed behind the zoomed card goes before the
        // previews are made, so the two never stand in memory together.
        if (_familyTree && _familyTree->IsBackingPacking()) {
            SameState(1);
            break;
        }
        // Their pictures are made on the loader thread meanwhile.
        if (_familyTree && _familyTree->WaitForPreviewPictures()) {
            SameState(1);
            break;
        }
        // One preview a frame: each is a board of its own to build, and
        // all at once would hold the screen still for the time of them all.
        if (_familyTree && _familyTree->MakeBoardPreviews(1)) {
            SameState(1);
            break;
        }
        // The last preview to settle moves the screen on; a card that shows
        // no preview (none could be made) waits for none.
        if (!_familyTree || !_familyTree->CreateBoardPreviews() || !_familyTree->MoveBoardPreviewsIntoPlace()) {
            ChangeState(kPreviewsInPlace);
        } else {
            AwaitCue(u"the previews' flight onto the card", kPreviewsInPlace, kTransitionCueWaitMs);
        }
        break;
    case kPreviewsInPlace:
        if (_familyTree) {
            _familyTree->UpdateLockedBoardPreviews();
            _familyTree->SetSelectedNodeInputState(true, true);
            if (FamilyTreeNode* card = _familyTree->GetSelectedNode()) {
                card->AddPuzzleReceiver();
            }
            if (_familyTree->GetSelectedNode() && !_familyTree->IsSelectedNodeComplete()) {
                _pieceUseMarked = false;
                OpenInventory();
            }
        }
        ShowFirstBoardHint();
        ChangeState(kPreviewsReady);
        break;
    case kCardZoomed:
        SetMenuButtonEnabled(true);
        break;
    case kPreviewsReady:
        if (_familyTree) {
            _familyTree->AddCheckmarksToBoardPreviews();
            _familyTree->AllowBoardPreviewsInput(true);
        }
        ChangeState(kCardZoomed);
        break;
    case kCardTurning:
        SetStoryReplay(false);
        SetStoryPlaying(false);
        if (_dimOverlay) {
            _dimOverlay->SetPriority(kDimOverlayPriority, false);
        }
        ChangeState(kCardTurned, 1000);
        break;
    case kCardTurned:
        // The zoomed card waits again first: its turn ends as a zoom onto
        // its back ends, with its previews, once the screen waits.
        ChangeState(kCardZoomed);
        SetMenuButtonEnabled(true);
        if (_familyTree) {
            _familyTree->ShowSelectedGenerationButton();
            if (FamilyTreeNode* card = _familyTree->GetSelectedNode()) {
                card->FlipOver();
            }
        }
        break;
    case kCardZoomingOut:
        if (_familyTree) {
            _familyTree->AnimateNodeDeselect();
        }
        if (_inventory) {
            _inventory->SetItemsInput(false);
        }
        // A zoom-out without its animation has already moved the screen on.
        if (GetState() == kCardZoomingOut) {
            ChangeState(kCardZoomedOut, 800);
        }
        break;
    case kCardZoomedOut:
        CloseInventory();
        AwaitZoom(kCardZoomedOut);
        break;
    case kBoardChosen:
        if (_familyTree && _familyTree->GetSelectedNode()) {
            _currentGeneration = _familyTree->GetSelectedNode()->GetGeneration();
        }
        // The board's music is opened on the loader thread while the
        // screen is dark: opened as the board screen started, its file's
        // first pages were read in that frame.
        _boardMusicAhead.Ask(RESOURCE_MUSIC, BoardMusicNames());
        LoadPreviewImages(kBoardPreviewImagesLoading, kBoardStarting);
        break;
    case kBoardStarting:
        _boardMusicAhead.Drop();
        // Gone before the board's art and the board itself are made, so
        // they never stand in memory beside them.
        DeleteBoardPreviews();
        RequestBoardImageSets();
        StartBoardScreen();
        ChangeState(kBoardImagesLoading);
        break;
    case kBoardImagesLoading:
        BoardImagesLoaded();
        break;
    case kBoardOrStory:
        StartBoardOrStory();
        break;
    case kBoardStory:
        PlayGenerationStory(_currentGeneration, kGenerationStoryEnded);
        ChangeState(kGenerationStory);
        break;
    case kBoardPlay:
        for (OrbelBoard* board : BoardsInPlay()) {
            board->RestartBoard();
        }
        // The board is up and draws what it needs: the sheets of the tree,
        // the menu and the dialogs that nothing draws now go, and each is
        // made again when it is next asked for (a story-win panel, the
        // in-game menu's buttons). Not while the builder thread makes images.
        if (!IsBuildRequested()) {
            Resources::PurgeUndrawnImageResources();
            ReturnFreedMemory();
        }
        break;
    case kBoardsLeaving:
        for (OrbelBoard* board : BoardsInPlay()) {
            board->FadeOutWithAttached(1500, nullptr);
        }
        Sound::Play(u"AU_BOARD_OUT", nullptr, -1, 1);
        ChangeState(kBoardPanelsClosing, 800);
        break;
    case kBoardPanelsClosing:
        for (OrbelBoard* board : BoardsInPlay()) {
            CloseBoardPanel(board);
        }
        _storyWinStep = 0;
        ChangeState(kStoryWin, 1500);
        break;
    case kStoryWin: {
        OrbelBoard* won = nullptr;
        for (OrbelBoard* board : BoardsInPlay()) {
            if (board->IsWon()) {
                won = board;
            }
        }
        if (_storyWinStep == 0) {
            // The boards have faded out for good: their pictures go before
            // the story-win dialog and the award show come over them.
            LetLeftBoardsPicturesGo();
            // The dialog's file, then its pictures, are made on the loader
            // thread while the empty screen waits a few frames: read as the
            // dialog's pictures were named, or made as it opened, they held
            // those frames on a busy disk.
            _storyWinStep = 1;
            if (won) {
                _storyWinPictures.Ask(RESOURCE_CONFIGS, {OrbelBoard::kStoryWinDialog});
            }
        }
        if (_storyWinPictures.Waiting()) {
            SameState(1);
            break;
        }
        if (_storyWinStep == 1) {
            _storyWinStep = 2;
            if (won) {
                _storyWinPictures.Ask(RESOURCE_IMAGES, OrbelBoard::StoryWinPictureNames());
            }
            if (_storyWinPictures.Waiting()) {
                SameState(1);
                break;
            }
        }
        _storyWinStep = 0;
        // A won board's story-win dialog: once it closes, the board puts on
        // its award show, which moves the screen on.
        _storyWinShown = won != nullptr;
        if (!won || !won->ShowStoryWinDialog()) {
            ChangeState(kBoardScreenFadeOut, BoardsInPlay().empty() ? 1 : 1000);
        }
        break;
    }
    case kBoardScreenFadeOut:
        if (screen) {
            screen->SetMasterInput(false);
            screen->SetFadePriority(-2);
        }
        FadeScreen(false, 1000);
        break;
    case kBackToTree:
        BackToTree();
        break;
    case kAward:
        Award();
        break;
    case kResultOnCard:
        ResultOnCard();
        break;
    case kPieceFlight:
        FlyPieceToInventory();
        break;
    case kCardCompleted:
        ChangeState(kCardZoomed);
        if (FamilyTreeNode* card = _familyTree ? _familyTree->GetSelectedNode() : nullptr) {
            card->UpdateFrame(1000);
            card->ButtonClicked(FamilyTreeNode::kCloseButtonId, 0);
        }
        break;
    case kLeaveForClosingStory:
        SaveGame();
        LeaveGameScreen(true);
        break;
    case kClosingStory:
        DeleteScreenObjects();
        _story.SetStateAfter(kAfterClosingStory);
        ChangeState(StoryPlayer::kBuild);
        break;
    case kAfterClosingStory:
        if (_movieKind == 2 && (!IsStoryReplay() || IsExpertModeComplete())) {
            _enterExpertMode = true;
        }
        CloseCutScene();
        ChangeState(kGameScreenObjects);
        break;
    case kReturnToMainMenu:
        LeaveGameScreen(false);
        break;
    case kLeaveToMainMenu:
        DeleteScreenObjects();
        ChangeState(kLeaveGame, 50);
        break;
    case kGenerationScrolled:
        // The newly opened generation's cards and strip are made; they are
        // revealed next.
        ChangeState(_familyTree && _familyTree->FinishGenerationOpening() ? kGenerationStripReveal
                                                                          : kGenerationOpened);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// the way into the game screen

bool GameScript::SignedIn() const
{
    return _players && !_players->GetCurrentPlayer().empty();
}

void GameScript::LoadGameScreen()
{
    if (!GroupLoaded(kImages, u"gameimages") || !GroupLoaded(u"CFG_AUDIO", u"GameSounds")) {
        ShowLoadingImage();
        SameState(kPollMs);
        return;
    }
    Cast* gameCast = MainMenuScript::GetGameCast();
    if (gameCast) {
        gameCast->SetInputCatcher(this);
    }
    ResetMusicState();
    if (!_generationMusicName.empty()) {
        _generationMusic = nullptr;
        _generationMusicName.clear();
    }
    if (!_ambienceMusicName.empty()) {
        _ambienceMusic = nullptr;
        _ambienceMusicName.clear();
    }
    if (_loadedPreviewImages > 0) {
        Resources::PurgeImageResources(kImages, _previewImagesGroup);
        _loadedPreviewImages = -1;
    }
    if (_loadedGenerationImages > 0) {
        Resources::PurgeImageResources(kImages, _generationImagesGroup);
        _loadedGenerationImages = -1;
    }
    // The boards' image sets are not built here: the tree waits without
    // them, and the first card that shows previews asks for them.
    CreateScreenButtons();
    if (Cast* cast = GetCast()) {
        cast->SetDialogAttachListener(this);
    }
    if (_playOpeningStory) {
        SetStoryPlaying(true);
        _playOpeningStory = false;
        StartStory(1, kGameStarting);
    } else {
        if (gameCast) {
            gameCast->SetBackground(u"");
        }
        ChangeState(kGameStarting);
    }
}

void GameScript::EnterGameScreen()
{
    EndLoadingImage();
    _preventPopupPoints = _settings && _settings->ValueAsBool(u"game", u"preventpopuppoints", false);
    CloseCutScene();
    ShowMember(_menuButton, true);
    OpenPlayerFile();
    DumpPlayerFile();
    _gameMode = IsGameComplete() ? kGameModeExpert : kGameModeNormal;
    if (SignedIn()) {
        _playOpeningStory = !WasCutSceneSeen(u"story_opening");
    }
    if (_playOpeningStory) {
        SetStoryPlaying(true);
        _firstVisitStep = 1;
        _playOpeningStory = false;
        StartStory(1, kGameScreenObjects);
    } else {
        ChangeState(kGameScreenObjects);
    }
}

void GameScript::MakeGameScreenObjects()
{
    // While the screen is dark: the loader thread first reads the members'
    // files (the satchel bar and the tree read every one), then makes the
    // side panel's and the bar's pictures (which pieces the bar shows is
    // read from those files); then the panel and the bar are made, each in
    // a frame of its own. Decoding their pictures here would hold each of
    // those frames still for tens of milliseconds.
    if (_screenObjectsStep == 0) {
        if (!_screenObjectsAhead.IsAsking()) {
            _screenObjectsAhead.Ask(RESOURCE_CONFIGS, FamilyTree::MemberConfigNames());
        }
        if (_screenObjectsAhead.Waiting()) {
            SameState(1);
            return;
        }
        _screenObjectsAhead.Ask(RESOURCE_IMAGES, ScreenObjectPictureNames());
        _screenObjectsStep = 1;
        SameState(1);
        return;
    }
    if (_screenObjectsStep == 1) {
        if (_screenObjectsAhead.Waiting()) {
            SameState(1);
            return;
        }
        _screenObjectsStep = 2;
        MakeSidePanel();
        SameState(1);
        return;
    }
    _screenObjectsStep = 0;
    CreateInventory();
    ChangeState(kTreeSetUp);
}

std::vector<wstring16> GameScript::ScreenObjectPictureNames()
{
    std::vector<wstring16> names = OrbelBoardPanel::PictureNames();
    for (const wstring16& name : Inventory::PictureNames(this))
        names.push_back(name);
    return names;
}

void GameScript::MakeSidePanel()
{
    CloseCutScene();
    ShowMember(_menuButton, true);
    ShowMember(_inventoryButton, true);
    ShowMember(_expertLabel, _gameMode == kGameModeExpert);
    if (SignedIn()) {
        MarkCutSceneSeen(u"story_opening");
    }
    // The side panel serves every board of the game.
    if (!_boardPanel && GetCast()) {
        _boardPanel = new OrbelBoardPanel(_game, GetCast());
    }
}

void GameScript::SetUpTreeScreen()
{
    // While the screen is dark the tree is made a part a frame (a card, the
    // backing, the slider): all at once it would hold the screen still for
    // the time of them all.
    if (_familyTree && !_familyTree->IsBuilt()) {
        const bool more = _familyTree->BuildStep();
        _familyTree->AllowWidgetsInput(false);
        _familyTree->AllowNodesInput(false);
        _familyTree->AllowBackingInput(false);
        if (more) {
            SameState(1);
        } else {
            FinishTreeSetUp();
        }
        return;
    }
    _beforeTreeScreen = false;
    Cast* cast = GetCast();
    // The dark overlay is a screen-sized picture shown only behind zoomed
    // cards and dialogs: it is made the first time it shows.
    _dimOverlayWanted = _gameConfig && int(double(_gameConfig->Value(u"game", u"useFadeScreen", 0))) != 0 && cast;
    const bool expert = _gameMode == kGameModeExpert || _enterExpertMode;
    _treeMusic = Resources::GetMusic(expert ? u"MUS_GENERATION13" : u"MUS_FAMILYTREE");
    _bumperMusic = Resources::GetMusic(u"MUS_BUMPER");
    if (!_enterExpertMode) {
        ControlMusic(kMusicTree, kTreeMusicFadeInMs, kTreeMusicFadeOutMs, 1.0f);
    }
    DeleteFamilyTree();
    // The balloons' pictures are made in this frame, the tree's parts in
    // those that follow.
    CreateHintsManager();
    _familyTree = new FamilyTree(this, true);
    if (_familyTree->IsBuilt()) {
        FinishTreeSetUp();
    } else {
        SameState(1);
    }
}

void GameScript::FinishTreeSetUp()
{
    if (FamilyTreeSlider* slider = _familyTree->GetSlider()) {
        slider->Hide();
    }
    if (_firstVisitStep == 0 && _players && _players->GetCurrentPlayer().empty()) {
        _firstVisitStep = 1;
    }
    // The tree takes input once it is shown (state 113).
    _familyTree->AllowWidgetsInput(false);
    _familyTree->AllowNodesInput(false);
    _familyTree->AllowBackingInput(false);
    if (FamilyTreeSlider* slider = _familyTree->GetSlider()) {
        slider->AllowInput(false);
    }
    SetMenuButtonEnabled(false);
    if (_movieKind == 2 || _firstVisitStep == 1) {
        _familyTree->ScrollToPercent(100.0f);
    }
    _movieKind = 0;
    ChangeState(kTreeFadeIn, 100);
}

void GameScript::ShowTreeScreen()
{
    if (FamilyTreeSlider* slider = _familyTree ? _familyTree->GetSlider() : nullptr) {
        slider->FadeIn(300);
    }
    ControlMusic(kMusicTree, kTreeMusicFadeInMs, kTreeMusicFadeOutMs, 1.0f);
    if (_firstVisitStep == 1) {
        _firstVisitStep = 2;
        AutoScrollGenerationStrip();
    } else if (_enterExpertMode) {
        EnterExpertMode();
    } else if (_familyTree) {
        _familyTree->ScrollToCurrentGeneration();
    }
    // The end of a running scroll brings the idle tree again.
    if (GetState() == kTreeShown) {
        ChangeState(kTreeIdle);
    }
}

void GameScript::TreeIdle()
{
    // OpenSignInIfNoPlayer is asked first: it opens the book when due.
    if (OpenSignInIfNoPlayer() || _firstVisitStep != 0 || _bigTextShowing) {
        return;
    }
    SetMenuButtonEnabled(true);
    if (_inventoryButton) {
        _inventoryButton->SetEnabled(true);
        _inventoryButton->Show();
    }
    if (_familyTree) {
        _familyTree->AllowInput(true);
        _familyTree->AllowWidgetsInput(true);
    }
    ShowMember(_expertLabel, _gameMode == kGameModeExpert);
    // The box comes before the lesson's hint, which follows its answer.
    if (TellOfFilesKeptAside()) {
        return;
    }
    if (!_menuButtonLocked) {
        ShowTutorialInfoHint();
    }
}

bool GameScript::TellOfFilesKeptAside()
{
    if (DamagedCopy::TakeKeptAside().empty()) {
        return false;
    }
    // Its words are the box's, in the message boxes' file.
    ShowMessageBox(kKeptAsideBox, kKeptAsideDialogId, this, 0, -1, -1, false);
    return true;
}

void GameScript::EnterExpertMode()
{
    SetMenuButtonEnabled(false);
    _menuButtonLocked = true;
    _enterExpertMode = false;
    if (_familyTree) {
        _familyTree->CreateGenerationButton(nullptr, 0, nullptr);
    }
    _gameMode = kGameModeExpert;
    if (FamilyTreeNode* sorelle = _familyTree ? _familyTree->GetNode(u"SorelleVerrow") : nullptr) {
        sorelle->UpdateFrame(0);
    }
    SetCursorMode(3);
    if (IsExpertModeComplete()) {
        ShowYouWinText();
    } else {
        ShowExpertModeUnlockedText();
    }
    ScrollTreeAfterAnnouncement();
}

// The end of the tree's own automatic scroll: the event scroll gives the
// tree its input back; the first visit's scroll leaves the sign-in book due
// when nobody is signed in; after the expert game's announcement the win
// hint comes; the tree is idle again.
void GameScript::AutoScrollEnded()
{
    _enterExpertMode = false;
    SetCursorMode(1);
    if (_eventScrolling) {
        // Taken by the end of the scroll it was set for: a later scroll
        // (the first visit of a new player, the expert game's announcement)
        // ends its own way.
        _eventScrolling = false;
        if (_familyTree) {
            _familyTree->AllowInput(true);
        }
    } else if (_firstVisitStep == 2) {
        _firstVisitStep = _players && _players->GetCurrentPlayer().empty() ? 3 : 0;
    } else if (_gameMode == kGameModeExpert) {
        ShowYouWinHint();
    }
    ChangeState(kTreeIdle);
}

// ---------------------------------------------------------------------------
// stories and generations on the tree

bool GameScript::TellsStoryOnPuzzleComplete(int generation)
{
    const wstring16 story = TextFormat::Format(u"story_generations%d", GenerationToIndex(generation));
    return StoryOnPuzzleComplete() && !WasCutSceneSeen(story);
}

void GameScript::GenerationStoryEnded()
{
    CloseCutScene();
    SetMenuButtonEnabled(true);
    if (StoryOnPuzzleComplete()) {
        // Back to the idle tree; a card whose selection waited for the
        // story is selected now.
        SetState(kTreeIdle);
        if (_familyTree) {
            _familyTree->OnNodeClicked(nullptr);
        }
        if (GetState() == kTreeIdle) {
            ChangeState(kTreeIdle);
        }
        return;
    }
    ChangeState(kBoardOrStory, StoryPause(u"pauseAfterCutScene"));
}

void GameScript::GenerationOpened()
{
    if (_familyTree) {
        for (int g = kFirstGeneration; g <= kLastGeneration; ++g) {
            if (_familyTree->IsGenerationOpen(g)) {
                _familyTree->DrawGenerationLines(g);
                break;
            }
        }
    }
    SetStoryReplay(false);
    SetStoryPlaying(false);
    SetCursorMode(1);
    SetMenuButtonEnabled(true);
    ShowMember(_menuButton, true);
    if (_inventoryButton) {
        _inventoryButton->Show();
        _inventoryButton->AllowInput(true);
        _inventoryButton->SetEnabled(true);
    }
    if (_stateAfterGenerationOpen == kTreeIdle && _familyTree) {
        _familyTree->AllowWidgetsInput(true);
        _familyTree->AllowNodesInput(true);
        _familyTree->AllowBackingInput(true);
        if (FamilyTreeSlider* slider = _familyTree->GetSlider()) {
            slider->AllowInput(true);
        }
    }
    Sound::Play(u"AU_NEW_GENERATION_OPEN", nullptr, -1, 1);
    ChangeState(_stateAfterGenerationOpen);
}

void GameScript::LoadPreviewImages(int loading, int loaded)
{
    if (_currentGeneration == _loadedPreviewImages) {
        // The boards' image sets may still be in the making: the loading
        // state waits for them frame by frame, where a board asking for
        // them now would stop the screen until they are done.
        ChangeState(_orbelGame ? loaded : loading);
        return;
    }
    if (_loadedPreviewImages > 0) {
        Resources::PurgeImageResources(kImages, _previewImagesGroup);
        _loadedPreviewImages = -1;
    }
    _previewImagesGroup = TextFormat::Format(u"generation%dpreviewimages", _currentGeneration);
    QueueImages(_previewImagesGroup);
    _loadedPreviewImages = _currentGeneration;
    ChangeState(loading);
}

// ---------------------------------------------------------------------------
// the board

void GameScript::StartBoardScreen()
{
    ControlMusic(kMusicOff, 0, 3000, 1.0f);
    if (_familyTree) {
        _familyTree->StopAutoScroll();
    }
    _generationToOpen = -1;
    const std::vector<wstring16> tracks = BoardMusicNames();
    const wstring16& music = tracks[0];
    const wstring16& ambience = tracks[1];
    FamilyTreeNode* card = _familyTree ? _familyTree->GetSelectedNode() : nullptr;
    // A starting member's piece opens the generation below once it lands.
    if (card && card->IsStartingNode() && !_familyTree->IsGenerationOpen(_currentGeneration - 1)) {
        _generationToOpen = _currentGeneration - 1;
    }
    auto keep = [](Music*& held, wstring16& heldName, const wstring16& name) {
        if (heldName != name) {
            held = nullptr;
            heldName.clear();
        }
        if (!held) {
            held = Resources::GetMusic(name);
            if (held) {
                heldName = name;
            }
        }
    };
    keep(_generationMusic, _generationMusicName, music);
    keep(_ambienceMusic, _ambienceMusicName, ambience);
    if (_currentGeneration != _loadedGenerationImages) {
        if (_loadedGenerationImages > 0) {
            Resources::PurgeImageResources(kImages, _generationImagesGroup);
            _loadedGenerationImages = -1;
        }
        _generationImagesGroup = TextFormat::Format(u"generation%dimages", _currentGeneration);
        QueueImages(_generationImagesGroup);
        _loadedGenerationImages = _currentGeneration;
    }
    // The bar goes out of sight while the board plays.
    if (_inventory) {
        _inventory->Disappear(true, true, -1);
    }
    ShowMember(_inventoryButton, false);
    ShowMember(_expertLabel, false);
}

std::vector<wstring16> GameScript::BoardMusicNames() const
{
    wstring16 music = _familyTree ? _familyTree->GetGenerationMusic() : wstring16();
    wstring16 ambience = _familyTree ? _familyTree->GetGenerationAmbientMusic() : wstring16();
    if (music.empty()) {
        music = TextFormat::Format(u"MUS_GENERATION%d", _currentGeneration);
    }
    if (ambience.empty()) {
        ambience = TextFormat::Format(u"MUS_AMBI_GENERATION%d", _currentGeneration);
    }
    return {music, ambience};
}

void GameScript::BoardImagesLoaded()
{
    if (!ImagesLoaded(_generationImagesGroup)) {
        SameState(kPollMs);
        return;
    }
    Cast* gameCast = MainMenuScript::GetGameCast();
    if (gameCast && _familyTree) {
        gameCast->SetBackground(_familyTree->GetGenerationBackgroundImg());
    }
    CreateAmbientEffect();
    CreateAmbientAnimations();
    if (AnimationManager* screen = _game ? _game->GetAnimationManager() : nullptr) {
        screen->SetMasterInput(true);
        screen->SetFadePriority(-2);
    }
    FadeScreen(true, 2000);
}

void GameScript::StartBoardOrStory()
{
    const wstring16 story = TextFormat::Format(u"story_generations%d", GenerationToIndex(_currentGeneration));
    if (!StoryOnPuzzleComplete() && !WasCutSceneSeen(story)) {
        ChangeState(kBoardStory, StoryPause(u"pauseBeforeCutScene"));
        return;
    }
    StartBoard();
}

std::vector<OrbelBoard*> GameScript::BoardsInPlay() const
{
    std::vector<OrbelBoard*> boards;
    for (OrbelBoard* board : _boards) {
        if (board && !board->IsPreview()) {
            boards.push_back(board);
        }
    }
    return boards;
}

// ---------------------------------------------------------------------------
// the way back to the tree

void GameScript::BackToTree()
{
    // The way back takes a few frames of the black screen, each one step,
    // so that what one step lets go has gone (at the frame's end) before
    // the next makes more: the played boards go in the frame the fade-out
    // ended in, which is the frame this state is entered in; the tree comes
    // back in the next; then the card's previews, one every other frame
    // (each paints and lets its backing go between), while the copy of the
    // tree's part on the screen comes back a share a frame; then the screen
    // fades in.
    const int step = _wayBackStep++;
    bool more = step == 0;
    if (step > 1 && _familyTree) {
        const bool previewsToMake = _familyTree->RestoreBoardPreviewsStep();
        more = previewsToMake || _familyTree->IsBackingUnpacking();
    }
    if (more) {
        SameState(1);
        return;
    }
    if (step > 1) {
        _wayBackStep = 0;
        FinishBackToTree();
        return;
    }
    DeleteBoards(false);
    if (_awardText) {
        _awardText->FadeHide(1000, nullptr);
    }
    ControlMusic(kMusicTree, kTreeMusicFadeInMs, kTreeMusicFadeOutMs, 1.0f);
    DeleteAmbientAnimations();
    UpdateRandomEffects(nullptr);
    if (_familyTree) {
        _familyTree->ShowAll();
        if (FamilyTreeSlider* slider = _familyTree->GetSlider()) {
            slider->Hide();
            slider->FadeIn(2000);
        }
    }
    if (Cast* gameCast = MainMenuScript::GetGameCast()) {
        gameCast->SetBackground(u"");
    }
    ShowDimOverlay();
    SameState(1);
}

void GameScript::FinishBackToTree()
{
    ShowBoards(true);
    UpdateBoardPreviews(true);
    // The preview of the board just played stays off the card's text
    // while the result and the award are shown.
    if (_familyTree) {
        _familyTree->RestChosenPreviewAtHome();
    }
    ShowMember(_inventoryButton, true);
    ShowMember(_expertLabel, _gameMode == kGameModeExpert);
    if (AnimationManager* screen = _game ? _game->GetAnimationManager() : nullptr) {
        screen->SetMasterInput(true);
        screen->SetFadePriority(-2);
        // The tree, the card and the award are all back: memory stands at
        // its height, and a second picture of the screen's size would raise
        // it. The fade in paints what it shows, as it did before.
        screen->SetFadeKeepsPicture(false);
    }
    FadeScreen(true, 1000);
}

void GameScript::Award()
{
    // The card's result that follows asks the chosen preview's pictures afresh.
    _homePicturesAsked = false;
    // Without a piece on show (or a bar to fly it to) the card is next.
    if (!_awardImage || !_inventory) {
        ChangeState(kResultOnCard);
        return;
    }
    // Until the awarded piece's hint has been seen the bar's pieces take no
    // input while it is open. No hint is shown while the screen has no
    // hints manager, so none counts as seen.
    const bool hintSeen = _hints && _hints->WasHintShown(u"hintpuzzlepieceawarded");
    if (GetShowPopupHelp() && _gameMode != kGameModeExpert && !hintSeen) {
        _inventory->SetItemsLocked(true);
    }
    _pieceUseMarked = false;
    // The flight follows once the bar is open.
    _inventory->Appear(true, true, kPieceFlight);
    AwaitCue(u"the satchel bar's opening", kPieceFlight, kTransitionCueWaitMs);
}

void GameScript::ResultOnCard()
{
    // The award show has gone (its members at the end of the last frame):
    // its pictures, the story-win panel's and whatever else the board's
    // road drew go before the card goes home and the tree's picture is
    // whole again, so the two never take memory at once.
    if (!_homePicturesAsked) {
        if (!IsBuildRequested()) {
            Resources::PurgeUndrawnImageResources();
            ReturnFreedMemory();
        }
        // The chosen preview's backing, let go while it rested, is read
        // again as it starts home: made on the loader thread meanwhile,
        // it holds up no frame of the flight.
        _homePicturesAsked = true;
        OrbelBoard* chosen = _familyTree ? _familyTree->GetChosenBoard() : nullptr;
        if (chosen && chosen->IsBackingResting())
            _homePictures.Ask(RESOURCE_IMAGES, {chosen->GetScreenBackingName()});
    }
    if (_homePictures.Waiting()) {
        SameState(1);
        return;
    }
    _homePicturesAsked = false;
    FamilyTreeNode* card = _familyTree ? _familyTree->GetNode(_familyTree->GetSelectedNodeName()) : nullptr;
    bool completed = false;
    if (card && _storyWinShown && !card->IsCompleteForMode() && !_familyTree->IsEmperorNodeSelected()) {
        if (_gameMode == kGameModeNormal) {
            completed = _familyTree->AreAllBoardsCompleted(card, false) && !card->AllBoardsCompleteNormal();
        } else if (_gameMode == kGameModeExpert) {
            completed = _familyTree->AreAllBoardsCompleted(card, true) && !card->AllBoardsCompleteExpert();
        }
    }
    if (_familyTree) {
        _familyTree->CloseBoardPreviewDialog(completed);
    }
    if (completed) {
        ChangeState(kCardCompleted, 4000);
    } else {
        // The satchel opens under the card again, as for a card zoomed
        // anew: a piece just won is there to be dragged onto it, and the
        // open's end brings the card's hint that says so.
        if (card && _inventory && !(card->IsPuzzleComplete() && card->IsBackPuzzleComplete())) {
            OpenInventory();
        }
        ChangeState(kCardZoomed);
    }
}

// ---------------------------------------------------------------------------
// the ways out

void GameScript::LeaveGameScreen(bool saved)
{
    if (_musicPlaying) {
        ControlMusic(kMusicOff, 0, 1600, 1.0f);
    }
    // Only a tree that exists can stop its scroll: the way out may be taken
    // before the tree screen was ever entered (during the opening story).
    if (_familyTree) {
        _familyTree->StopAutoScroll();
    }
    if (!saved) {
        SetCursorMode(1);
    }
    AnimationManager* screen = _game ? _game->GetAnimationManager() : nullptr;
    if (screen && _game && !_game->GetHighDetail()) {
        screen->SetMasterAlpha(255);
    }
    HideScreenBorders();
    if (screen) {
        screen->SetMasterInput(false);
        screen->SetFadePriority(-10);
    }
    FadeScreen(false, 1000);
}

void GameScript::FadeScreen(bool in, unsigned ms)
{
    AnimationManager* screen = _game ? _game->GetAnimationManager() : nullptr;
    const bool started = screen && (in ? screen->FadeIn(ms, this, true) : screen->FadeOut(ms, this, true));
    // A fade that could not start never cues its end: it is taken now.
    if (!started) {
        Cue(nullptr, in ? 7 : 8, 0);
    } else {
        AwaitCue(in ? u"the screen's fade-in" : u"the screen's fade-out", [this, in] { Cue(nullptr, in ? 7 : 8, 0); },
                 kTransitionCueWaitMs);
    }
}

void GameScript::AwaitZoom(int state)
{
    // A zoom without its animation has moved the screen on already.
    if (GetState() == state && !IsChangePending()) {
        AwaitCue(state == kCardZoomingIn ? u"the card's zoom to the middle" : u"the card's zoom back to the tree",
                 [this] {
                     if (_familyTree) {
                         _familyTree->EndZoomAtOnce();
                     }
                 },
                 kTransitionCueWaitMs);
    }
}


void GameScript::DeleteScreenObjects()
{
    HideDimOverlay();
    DeleteFamilyTree();
    DeleteInventory();
    DeleteBoardPanelAndHints();
    DeleteBoards(true);
}

// ---------------------------------------------------------------------------
// what reports back: cues, cue points and the screen's own dialogs

void GameScript::Cue(CastMember* member, int code, int value)
{
    MainMenuScript::Cue(member, code, 0);
    const int state = GetState();
    switch (code) {
    case 1:
        // The tree's automatic scroll to a newly opened generation ended.
        if (state == kGenerationOpening) {
            ChangeState(kGenerationScrolled);
        }
        break;
    case 2:
        if (value == 3 && member) {
            member->ScaleTo(1.0f, 60, nullptr, 1, 1.0f, 0.0f);
        }
        break;
    case 7:
        if (state == kBoardImagesLoading) {
            ChangeState(kBoardOrStory, 1000);
        } else if (state == kBackToTree) {
            if (AnimationManager* screen = _game ? _game->GetAnimationManager() : nullptr) {
                screen->SetFadeKeepsPicture(true);
            }
            ChangeState(kAward, 1);
        }
        break;
    case 8:
        if (state == kBoardScreenFadeOut) {
            // The played boards go at the end of this frame, before the way
            // back (next frame) gives the tree its pictures again: the two
            // never take memory at once; so do the award show's members
            // that have played to their end, with their sheets.
            DeleteBoards(false);
            DropFinishedAwardMembers();
            ReturnFreedMemory();
            _wayBackStep = 0;
            ChangeState(kBackToTree);
        } else if (state == kReturnToMainMenu) {
            ChangeState(kLeaveToMainMenu);
        } else if (state == kLeaveForClosingStory) {
            ChangeState(kClosingStory);
        }
        break;
    default:
        break;
    }
}

void GameScript::CuePoint(CastMember* member, int code, int point)
{
    if (_story.CuePoint(member, point) || AmbientEffectCuePoint(member, point)) {
        return;
    }
    switch (point) {
    case 10:
        // The board has appeared: its play starts.
        ChangeState(kBoardPlay);
        break;
    case 101:
    case 102:
        if (member && member == _awardImage) {
            ChangeState(kBoardScreenFadeOut, 1);
        }
        break;
    case 109:
        if (member && member == _awardImage) {
            LandAwardedPiece();
        }
        break;
    case 33:
        // The closing story asks for the emperor's tablet to fade away.
        if (FamilyTreeNode* card = _familyTree ? _familyTree->GetSelectedNode() : nullptr) {
            if (FamilyTreeNodeBack* back = card->GetBack()) {
                back->FadeHideEmperorOverlay(nullptr);
            }
        }
        break;
    default:
        (void)code;
        break;
    }
}

void GameScript::DialogButtonClicked(int dialogId, int itemId, int how)
{
    MainMenuScript::DialogButtonClicked(dialogId, itemId, how);
    switch (dialogId) {
    case kMenuDialogId:
        OnGameMenuChoice(itemId);
        break;
    case kReturnToMenuDialogId:
        if (itemId == 1) {
            SaveGame();
            ChangeState(kReturnToMainMenu, 300);
        } else {
            RestoreScreenBrightness(1);
        }
        break;
    case kQuitDialogId:
        if (itemId == 1) {
            // The box answers no one from here: a key or a click that
            // reaches it while it shrinks away asks nothing more.
            if (_messageBox) {
                _messageBox->SetListener(nullptr);
            }
            if (Cast* cast = GetCast()) {
                cast->SetInputCatcher(nullptr);
            }
            _destroying = true;
            Channel::StopAll();
            ChangeState(kQuit);
            // Nothing may take the program away from its way out.
            ChangeStateLock(true);
        } else {
            RestoreScreenBrightness(2);
        }
        break;
    case kHintDialogId:
        HintClosed();
        break;
    case kKeptAsideDialogId:
        // Told: the idle tree goes on as it would have (its lesson's hint).
        ResumeInteraction(false);
        if (GetState() == kTreeIdle) {
            TreeIdle();
        }
        break;
    default:
        break;
    }
}
