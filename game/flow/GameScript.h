// GameScript is the one screen controller of the game: the engine's splash
// and main menu (its bases) and everything the player sees after the menu:
// the stories, the family-tree screen, the boards and the in-game menu. It
// is the game cast's input catcher, the owner every board and the family
// tree talk to, and the keeper of the signed-in player's progress file.
//
// It owns the player file, the family tree, the inventory, the board panel,
// the hints manager, the boards in its list, the boards' image sets and the
// image builder thread; the members it creates belong to their casts, and
// the game configuration (CFG_ORBEL) to the registry. One GameScript lives
// from the game's start-up to its shutdown.
#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include "dialogs/MainMenuScript.h"
#include "familytree/FamilyTreeHost.h"
#include "flow/AnimatedDialog.h"
#include "stage/Cast.h"
#include "stage/DialogAttachListener.h"
#include "flow/StoryPlayer.h"
#include "stage/InputCatcher.h"
#include "stage/ResourcesAhead.h"

class AmbientAnimationImage;
class CutScene;
class FamilyTree;
class Game;
class GameConfigFile;
class GameThread;
class Inventory;
class OrbelBoard;
class OrbelBoardPanel;
class OrbelGame;
class PopupHintsManager;
class SignInBookDialog;

class GameScript : public MainMenuScript,
                   public DialogAttachListener,
                   public InputCatcher,
                   public FamilyTreeHost {
public:
    // The game's own states beyond the menu's. 101 to 106 are the story
    // player's (StoryPlayer).
    enum : int {
        kGameSignIn = 24,
        kGameLoading = 100,
        kGameStarting = 107,
        kGameEntry = 108,
        kGameScreenObjects = 109,
        kTreeSetUp = 110,
        kTreeFadeIn = 111,
        kTreeShown = 112,
        kTreeIdle = 113,
        kGenerationStory = 114,
        kGenerationStoryEnded = 115,
        kGenerationStoryChosen = 116,
        kGenerationStoryReplayed = 117,
        kGenerationOpening = 118,
        kGenerationStripReveal = 119,
        kGenerationCardsAppear = 120,
        kGenerationOpened = 121,
        kCardRaising = 122,
        kCardZoomingIn = 123,
        kBoardPreviews = 124,
        kPreviewImagesLoading = 125,
        kPreviewsMoving = 126,
        kPreviewsInPlace = 127,
        kCardZoomed = 128,
        kPreviewsReady = 129,
        kCardTurning = 130,
        kCardTurned = 131,
        kCardZoomingOut = 132,
        kCardZoomedOut = 133,
        kBoardChosen = 134,
        kBoardPreviewImagesLoading = 135,
        kBoardStarting = 136,
        kBoardImagesLoading = 137,
        kBoardOrStory = 138,
        kBoardStory = 139,
        kBoardPlay = 140,
        kBoardsLeaving = 141,
        kBoardPanelsClosing = 142,
        kStoryWin = 143,
        kBoardScreenFadeOut = 144,
        kBackToTree = 145,
        kAward = 146,
        kResultOnCard = 147,
        kPieceFlight = 148,
        kCardCompleted = 149,
        kLeaveForClosingStory = 150,
        kClosingStory = 151,
        kAfterClosingStory = 152,
        kReturnToMainMenu = 153,
        kLeaveToMainMenu = 154,
        kGenerationScrolled = 155,
    };
    // The wait for the end of one of the tree's own scrolls: its longest
    // and a transition's wait beyond it.
    static constexpr unsigned kLongestTreeScrollWaitMs = unsigned(kLongestAutoScrollMs) + kTransitionCueWaitMs;
    // The game screen's own dialogs.
    enum : int {
        kMenuDialogId = 100,
        kReturnToMenuDialogId = 101,
        kQuitDialogId = 102,
        kHintDialogId = 104,
        kKeptAsideDialogId = 107,
    };
    // The game screen's own buttons.
    enum : int { kMenuButtonId = 100, kInventoryButtonId = 115 };
    static constexpr int kGameModeNormal = 1;
    static constexpr int kGameModeExpert = 2;
    // The saved game the desktop shell lists for the signed-in player.
    static const char16* const kSavedGameExtension;    // "OV4SaveGame"
    static const char16* const kSavedGameFolder;       // "OrbelVaneIV"
    static const char16* const kSavedGameId;
    static constexpr int kSavedGameThumbnailOffset = 4;

    GameScript(Game* game, GameTime* clock);
    ~GameScript() override;

    // --- Script, SplashScript and MainMenuScript ---
    void DoState(int state) override;
    void DoScript(unsigned now) override;
    // The tree's automatic scroll needs every frame while it runs.
    unsigned TimeToNextChange(unsigned now) const override;
    bool KeyDown(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric) override;
    void DoIt() override;
    void InitGame() override;
    void DestroyGame() override;
    void ButtonClickSound(int id, int mouseButton) override;
    void CreateMenuObjects() override;
    void SetPlayAsNames() override;
    void ShowOptions() override;
    void ShowPlayAsDialog(int variant) override;
    void ShowRules() override;
    int DetermineModeToEnterOnSaveGame(wstring16 mode) override;

    // --- the game screen's own operations ---
    virtual void UseFlippedCursor(bool on);
    virtual int GetReturnState() { return _returnState; }
    virtual void UpdateMusic();
    virtual void ResetMusicState();
    virtual void CreateScreenBorders(Cast* cast);
    virtual void HideScreenBorders();
    int GetBottomBorderHeight() override;
    int GetTotalScore() override;
    int GetCompletionPercent() override;
    virtual int GenerationToIndex(int generation) { return 14 - generation; }
    virtual void ShowExpertModeUnlockedText();
    virtual void ShowIxtovalBoardsUnlockedText();
    virtual void ShowYouWinText();
    virtual void FlyPieceToInventory();
    virtual void ReloadPlayer(bool quiet);
    virtual bool OpenSignInIfNoPlayer();
    // --- the sign-in book (GameScriptSignIn.cpp) ---
    // The open book is cleared and leaves its cast; null after.
    void DeleteSignInBook();
    SignInBookDialog* GetSignInBook() const { return _signInBook; }
    // The signed-in player is about to be deleted: his open file goes
    // unwritten (closing it would write it again), nobody is signed in and
    // the menu greets nobody.
    void SignOutForDeletion();
    virtual Cast* GetActiveCast();
    bool WasCutSceneSeen(const wstring16& name) override;
    virtual void MarkCutSceneSeen(const wstring16& name);
    virtual bool IsStoryReplay() { return _storyReplay; }
    virtual bool IsStoryPlaying() { return _storyPlaying; }
    virtual void SetStoryReplay(bool on) { _storyReplay = on; }
    virtual void SetStoryPlaying(bool on) { _storyPlaying = on; }
    virtual bool WasBoardTypeSeen(const wstring16& type);
    virtual void MarkBoardTypeSeen(const wstring16& type);
    virtual void OnControlKey(bool released);
    virtual bool ShowTutorialInfoHint();
    void PlayGenerationStory(int generation, int nextState) override;
    virtual void DimScreenByTime(int ms);
    virtual void CloseCutScene();
    virtual void PlayClosingStory();
    void StartClosingStory() override;
    virtual void PlayOpeningStory();
    virtual void RestoreScreenBrightness(int reason);
    virtual bool BlinkBoardCutSceneButtons();
    virtual bool ShowPieceAwardedHint();
    // The award hint naming the member whose card the piece belongs to.
    bool ShowPieceAwardedHint(const wstring16& piece);
    wstring16 PieceOwnerName(const wstring16& piece) const;
    // The text with its "%s" replaced by the name's possessive ("Tobren
    // Verrow's"), or by "a card's" without a name.
    static wstring16 NameIntoText(const wstring16& text, const wstring16& name);
    void ShowPieceUseHint() override;
    void MarkPieceUseHintShown() override;
    bool TellsStoryOnPuzzleComplete(int generation) override;
    void ResetHintTriggers() override;
    virtual void ShowFirstBoardHint();
    virtual void ShowYouWinHint();
    virtual void ScrollTreeForEvent();
    virtual void AutoScrollGenerationStrip();
    virtual void ScrollTreeAfterAnnouncement();
    virtual void SetButtonsEnabled(bool enabled);
    virtual void SetReturnState(int state) { _stateAfterGenerationOpen = state; }
    virtual void CreateAmbientAnimations();
    virtual void DeleteAmbientAnimations();
    virtual PopupHintsManager* GetPopupHintsManager() { return _hints; }
    // The hints manager of the game screen, made once for the game.
    void CreateHintsManager();
    // The message box shown last while it is up, else null.
    AnimatedDialog* GetMessageBox() const { return _messageBox; }
    virtual void CreateAmbientEffect();
    virtual void UpdateRandomEffects(ConfigFile* cfg);
    virtual void TriggerRandomEffect(unsigned now);

    // --- the in-game menu (GameScriptMenu.cpp) ---
    // A choice of the menu dialog (100): 1 main menu, 2 quit, 3 options,
    // 4 rules, 5 restart the board, 6 back to the family tree, 7 resume.
    void OnGameMenuChoice(int choice);
    enum : int {
        kMenuMainMenu = 1,
        kMenuQuit = 2,
        kMenuOptions = 3,
        kMenuRules = 4,
        kMenuRestartBoard = 5,
        kMenuFamilyTree = 6,
        kMenuResume = 7,
    };
    // The screen's members of the chrome, null until made.
    CastMemberDialog* GetInGameMenu() const { return _menuDialog; }
    CastMemberImage* GetBorder(int side) const;
    CastMemberImage* GetDimOverlay() const { return _dimOverlay; }
    // The music scheduler's state (GameScriptAmbience.cpp): the track
    // types 0 none, 1 tree, 2 generation, 3 ambience, 4 bumper.
    enum : int { kMusicNone = 0, kMusicTree = 1, kMusicGeneration = 2, kMusicAmbience = 3, kMusicBumper = 4 };
    int GetMusicPlaying() const { return _musicPlaying; }
    int GetMusicNext() const { return _musicNext; }
    unsigned GetMusicNextChange() const { return _musicNextChange; }
    int GetMusicFadeIn() const { return _musicFadeIn; }
    const std::vector<AmbientAnimationImage*>& GetAmbientAnimations() const { return _ambientAnimations; }
    CastMemberImage* GetAmbientEffect() const { return _ambientEffect; }
    bool IsEffectRunning() const { return _effectRunning; }
    int GetEffectInterval() const { return _effectInterval; }

    // --- the player file and saving ---
    void SaveGame();
    // False, logged, when no saved game could be written; the player file
    // is flushed either way.
    bool WriteRichSavedGame();
    void DumpPlayerFile();
    // Leaves the file closed while nobody is signed in.
    void OpenPlayerFile();
    wstring16 GetPlayerFileStem();
    ConfigFile* GetPlayerFile() const { return _playerFile; }

    // --- the boards on screen ---
    void AddBoard(OrbelBoard* board) override;
    OrbelBoard* FindBoard(const wstring16& name, bool includePreviews) override;
    void ShowBoards(bool show) override;
    void UpdateBoardPreviews(bool flag) override;
    // Every board, or (false) only the boards in play: the previews stay.
    void DeleteBoards(bool all) override;
    // The zoomed card's previews go while its board is played (each holds a
    // screen and a backing of its own, and none shows under the board); the
    // tree makes them again when the card comes back.
    void DeleteBoardPreviews();
    // Lets the art-set pictures of the boards just deleted go, unless a
    // board still listed draws them.
    void ReleaseBoardPictures(const std::vector<wstring16>& names);
    // The pictures of the boards that have left and faded out, with their
    // art set's sheets, while the boards still run their endings.
    void LetLeftBoardsPicturesGo();
    const std::vector<OrbelBoard*>& GetBoards() const { return _boards; }
    void DeleteFamilyTree();
    void DeleteInventory();
    void DeleteBoardPanelAndHints();
    void DeleteMovieMembers();
    void StartGameThread();
    void StopGameThread();

    // --- developer commands, armed by the game's cheat mode ---
    void CheatAwardAllPieces();
    void CheatAwardPieces(bool flag);
    void CheatShortenBoardTimer();
    void CheatForceBoardWin(bool flag);
    void CheatSetGameMode(int mode);
    void CheatCompleteAll(bool on) { _cheatCompleteAll = on; }
    bool IsCheatCompleteAll() const { return _cheatCompleteAll; }

    // --- InputCatcher ---
    void MouseDown(int x, int y, int button, bool handled) override;
    void MouseMove(int x, int y, bool handled) override;
    void MouseWheelUp(int x, int y, bool handled) override;
    void MouseWheelDown(int x, int y, bool handled) override;
    void JoystickButtonDown(int pad, int button, int code, bool flag) override;
    void JoystickButtonUp(int pad, int button, int code, bool flag) override;

    // --- DialogAttachListener ---
    void DialogDetached(DialogMember* dialog, int id, bool wasTop) override;

    // --- CueListener, DialogListener, ButtonListener ---
    using MainMenuScript::Cue;
    void Cue(CastMember* member, int code, int value) override;
    void CuePoint(CastMember* member, int code, int point) override;
    void DialogButtonClicked(int dialogId, int itemId, int how) override;
    void ButtonClicked(int id, int mouseButton) override;
    void OnButtonOver(int id, bool over) override;
    // The pointer lies where the inventory bar stands when open.
    bool PointerOverOpenInventory();
    void CloseHoveredInventory();
    // Per frame: a bar held open by the pointer closes once it left.
    void FollowHoveredInventory();

    // --- OrbelBoardInterface: the owner services the boards and the tree use
    // (GameScriptOwner.cpp; the results in GameScriptResults.cpp) ---
    void SetMenuItemActive(bool active) override;
    int GetCursorMode() override;
    Pt GetCursorOrigin() override;
    Pt GetCursorPos() override;
    int GetHumChannel() override { return _humChannel; }
    CastMember* GetMenuDialog() override;
    void SetMenuButtonEnabled(bool enabled) override;
    bool IsMenuButtonEnabled() override;
    void CloseActiveDialog() override;
    void ReturnToMainMenu(int ignored) override;
    void StartCursorAnimation() override;
    void OnBoardExit(OrbelBoard* board) override;
    void SaveBoardSeed(OrbelBoard* board) override;
    void RecordBoardResult(OrbelBoard* board) override;
    void SuspendInteraction(int ignored1, int ignored2) override;
    void SetCursorMode(int mode) override;
    void SetHumChannel(int channel) override { _humChannel = channel; }
    void ControlMusic(int kind, int delayMs, int fadeMs, float volume) override;
    void ShowMenuDialog() override;
    void ResumeInteraction(bool enableMenuButton) override;
    bool IsGamepadInput() override;
    void ShowMessageBox(wstring16 section, int dialogId, DialogListener* listener, int defaultButton, int x, int y,
                        bool keepOthers) override;
    bool GetShowHints() override { return _showHints; }
    bool GetShowPopupHelp() override { return _showPopupHelp; }
    // The options dialog's two player options, for this game screen.
    void SetShowHints(bool on) { _showHints = on; }
    void SetShowPopupHelp(bool on) { _showPopupHelp = on; }
    bool GetShowPopupPoints() override;
    OrbelBoardPanel* GetBoardPanel() override { return _boardPanel; }
    void OpenBoardPanel(OrbelBoard* board) override;
    void CloseBoardPanel(OrbelBoard* board) override;
    Cast* GetGameCast() override { return MainMenuScript::GetGameCast(); }
    int GetGameMode() override { return _gameMode; }
    Inventory* GetInventory() override { return _inventory; }
    Pt GetMenuButtonPos() override;
    wstring16 GetAwardImageName(OrbelBoard* board) override;
    int GetTotalBoards() override;
    int GetTotalTutorials() override;
    bool PrepareAwardImage(OrbelBoard* board) override;
    void ShowAwardImage(Cast* cast, int x, int y) override;
    bool AwardShowWaiting(OrbelBoard* board) override;
    void ShowPieceAwarded(OrbelBoard* board) override;
    bool PrepareLoseDialog() override;
    int GetCurrentGeneration() override { return _currentGeneration; }
    bool IsMenuDialogOpen() override { return _menuOpen; }
    FamilyTree* GetFamilyTree() override { return _familyTree; }
    ConfigFile* GetPlayerConfig() override { return _playerFile; }
    bool IsGameComplete() override;
    bool AllBoardsComplete() override;
    CastMember* GetMenuButton() override;
    bool IsMenuAvailable() override { return _menuAvailable; }
    void SendAmbientEvent(int event) override;
    // A board's story-win dialog, on the game cast (GameScriptBoards.cpp).
    CutScene* StartCutScene(const wstring16& configName, Script* listener, int textSet, int nextState,
                            int priority) override;
    void ClearCutScene(CutScene* scene, bool notify) override;
    CutScene* GetBoardCutScene() const { return _boardCutScene; }

    // --- FamilyTreeHost: what only the tree asks of its screen ---
    Framework* GetApplication() override;
    Cast* GetCurrentCast() override { return GetCast(); }
    ConfigFilePlayers* GetPlayersConfig() override { return _players; }
    void ShowDimOverlay() override;
    void HideDimOverlay() override;
    void OnTreeInputAllowed(bool on) override;
    int GetScreenState() override { return GetState(); }
    void ChangeScreenState(int state, int delayMs) override;
    bool IsEverythingUnlocked() override { return _cheatCompleteAll; }
    void SetStateAfterGenerationOpen(int state) override { SetReturnState(state); }
    void AutoScrollEnded() override;
    // The inventory bar slides open for the zoomed card and closed again;
    // nothing while the screen has no bar.
    void OpenInventory() override;
    void CloseInventory() override;

    // --- results and progress (GameScriptResults.cpp); each reads the
    // player file at the time of the call ---
    bool IsExpertModeComplete();
    // The number of boards of the game per mode: "CFG_BOARDS" [boards] total.
    static int GetBoardsTotal();

    // --- the board image builder (GameScriptBoards.cpp) ---
    // The worker's step, on the worker thread: builds the image sets once
    // when asked, then pauses the thread.
    void BuildOrbelGame();
    OrbelGame* GetOrbelGame() const { return _orbelGame; }
    // The sets, built now (waiting for the worker) when they are not yet.
    OrbelGame* GetBoardImageSets() override;
    // Asks the worker for the sets unless they are built or asked for.
    void RequestBoardImageSets();
    // With no board left (the tree waits for a choice), the sets and the
    // sheets only they drew go, and the art of the previews gone; the next
    // card with previews builds them again.
    void ReleaseBoardImageSets();
    // After a big set went: the framework hands the allocator's free pages
    // back at the end of the frame, once the deferred deletions are done.
    void ReturnFreedMemory();
    // The game mode (normal 1, expert 2), with the expert label.
    void SetGameMode(int mode) override;
    GameThread* GetGameThread() const { return _gameThread; }
    bool IsBuildRequested() const { return _buildRequest > 0; }

    Game* GetGame() const { return _game; }
    GameConfigFile* GetGameConfig() const { return _gameConfig; }
    bool IsDestroying() const { return _destroying; }
    bool IsMenuOpen() const { return _menuOpen; }
    int GetCurrentGameMode() const { return _gameMode; }

    // --- the award show and the announcements (GameScriptAward.cpp) ---
    const wstring16& GetPreparedAwardName() const { return _awardImageName; }
    CastMemberImage* GetAwardImage() const { return _awardImage; }
    CastMemberImage* GetAwardShine() const { return _awardShine; }
    CastMemberImage* GetAwardFireworks(int n) const { return n == 1 ? _awardFireworks1 : _awardFireworks2; }
    CastMemberImage* GetAwardSparkles() const { return _awardSparkles; }
    CastMemberImage* GetAwardText() const { return _awardText; }
    // An announcement the tree screen waits for is running.
    bool IsBigTextShowing() const { return _bigTextShowing; }

    // --- the stories (GameScriptStories.cpp) ---
    // The generation story on show, or null.
    CutScene* GetCutScene() const { return _cutScene; }
    StoryPlayer& GetStoryPlayer() { return _story; }
    int GetMovieKind() const { return _movieKind; }

protected:
    // The one music stream, as the scheduler drives it; tests listen here.
    virtual bool StartMusic(Music* music, int fadeInMs, double position);
    virtual void FadeOutMusic(int ms);
    virtual void SetMusicVolume(int volume);
    // The ambient background effect's cue points: 300 sets the screen's
    // background, 310 ends the effect. False for other members and points.
    bool AmbientEffectCuePoint(CastMember* member, int point);

    // The inventory bar's share of an award: there is a bar and it does not
    // hold the piece yet; the piece is marked awarded and added. Without the
    // bar no piece can be received and nothing is marked or added.
    virtual bool CanReceivePiece(const wstring16& name);
    virtual void MarkPieceAwarded(const wstring16& name);
    virtual void AddAwardedPieceToInventory(const wstring16& name, int x, int y);
    // The bar closes after the landing and the screen goes on at 146.
    virtual void CloseInventoryAfterAward();

    // The opening (kind 1) or closing (kind 2) story for the story states,
    // which end in stateAfter; StartStory also enters them.
    void ChooseStory(int kind, int stateAfter);
    void StartStory(int kind, int stateAfter);
    // The story states 101 to 106; false for any other state.
    bool DoStoryState(int state);

private:
    // The line that says where a message box and its buttons stand.
    void LogMessageBox(AnimatedDialog* box, const wstring16& section);
    // The steps of the longer states (GameScriptStates.cpp).
    void LoadGameScreen();
    void EnterGameScreen();
    void MakeGameScreenObjects();
    // The game screen's side panel, in the first frame of its objects.
    void MakeSidePanel();
    // The registry names of the pictures the side panel and the bar make.
    std::vector<wstring16> ScreenObjectPictureNames();
    void SetUpTreeScreen();
    // The tree is whole: it waits without input and fades in.
    void FinishTreeSetUp();
    void ShowTreeScreen();
    void TreeIdle();
    // A player's file found damaged and kept aside in this run is told of
    // in a message box over the idle tree, once; true while it shows.
    bool TellOfFilesKeptAside();
    void GenerationStoryEnded();
    void GenerationOpened();
    // Queues the preview pictures of the current generation when another
    // generation's are loaded: to loading, else straight to loaded.
    void LoadPreviewImages(int loading, int loaded);
    void StartBoardScreen();
    // The music and the ambience the board screen plays.
    std::vector<wstring16> BoardMusicNames() const;
    void BoardImagesLoaded();
    void StartBoardOrStory();
    void StartBoard();
    // Deletes the listed boards for which goes answers true; see DeleteBoards.
    void DeleteBoardsWhere(const std::function<bool(OrbelBoard*)>& goes);
    void BackToTree();
    void FinishBackToTree();
    void Award();
    void ResultOnCard();
    void LeaveGameScreen(bool save);
    void DeleteScreenObjects();
    void EnterExpertMode();
    // The game screen's own members: menu button, inventory button, expert label.
    void CreateScreenButtons();
    // The wheel scrolls the tree: the tree screen shows, nothing is dragged,
    // no modal dialog or announcement holds it and its slider takes input.
    bool WheelScrollsTree() const;
    // Whether Esc and Enter go to the zoomed card: no dialog is over it.
    bool CardTakesKeys();
    // The boards that are played (not the tree's previews), in list order.
    std::vector<OrbelBoard*> BoardsInPlay() const;
    bool SignedIn() const;
    // The award show's end: its members go and the piece lands in the bar.
    void LandAwardedPiece();
    // The inventory bar (GameScriptInventory.cpp): a new one for the player
    // signed in, the old one gone first.
    void CreateInventory();
    // The developer commands' pieces: those the zoomed member's boards
    // award (front), or the images of its front or back puzzle.
    void CheatAwardPiecesOf(bool front, bool back);
    // The award show (GameScriptAward.cpp): a member of the show on the
    // current cast, drawn over the screen's fade at a negative priority.
    CastMemberImage* NewShowMember(const wstring16& image, int priority);
    // One of the three announcements, started at its state of
    // "CFG_BIGTEXT_BOUNCE"; holdsTree marks one the tree screen waits for.
    void ShowBigText(const wstring16& image, CastMemberImage*& field, int state, bool holdsTree);
    // The show's members leave the screen.
    void DeleteAwardMembers();
    // The members of the show that have played to their end and are hidden
    // (the fireworks, the sparkles) leave the screen, and their sheets go
    // with them: only the piece, its shine and its text go on to the tree.
    void DropFinishedAwardMembers();
    // Hands a member to its cast's deferred deletion (hidden first), or
    // deletes one that is in no cast; the pointer is cleared either way.
    template <class Member>
    static void SafeDeleteMember(Cast* cast, Member*& member)
    {
        if (!member) {
            return;
        }
        member->Hide();
        Cast* own = member->GetCast();
        Cast::SafeDelete(own ? own : cast, member);
        member = nullptr;
    }
    // A forced screen fade with this script as listener; one that cannot
    // start cues its end at once.
    void FadeScreen(bool in, unsigned ms);
    // A card's zoom in or out is waited for in state (when it has not
    // already moved the screen on); should its end never come, the zoom
    // ends at once.
    void AwaitZoom(int state);
    // The tree's own scroll, just started, is waited for.
    void AwaitTreeScroll();
    // The cut scene playing is cleared at once, telling the screen its next
    // state (next when none plays): for a story whose end never came.
    void EndCutSceneAtOnce(int next);
    // CloseCutScene with or without the owner's next state: the game screen
    // being torn down asks for no state of its own any more.
    void RemoveCutScene(bool notifyOwner);
    // The hints of the game screen (GameScriptHints.cpp): whether a hint is
    // due (the pop-up help option on, not yet shown, and, for some, normal
    // mode); what a closed hint leads to.
    bool HintWanted(const wstring16& name, bool normalModeOnly);
    void HintClosed();

    int _firstVisitStep = 0;                           // first visit of the tree: 0 none, 1 scroll due, 2 scrolling, 3 scrolled with nobody signed in
    bool _preventPopupPoints = false;
    Game* _game;                                       // not owned
    GameThread* _gameThread = nullptr;                 // owned: builds the boards' image sets
    // Owned: the image sets every board shares. Written by the builder
    // thread once asked, deleted by the main thread only once the thread
    // has been stopped and joined.
    std::atomic<OrbelGame*> _orbelGame{nullptr};
    bool _beforeTreeScreen = true;                     // no tree screen entered yet
    int _screenObjectsStep = 0;                        // the game screen's objects: 1 their pictures asked, 2 the side panel made
    ResourcesAhead _screenObjectsAhead;                // the members' files and the panel's and bar's pictures asked of the loader
    ResourcesAhead _awardPictures;                     // the award show's pictures asked of the loader
    ResourcesAhead _storyWinPictures;                  // the story-win dialog's, asked as the boards have left
    int _storyWinStep = 0;                             // 1 the dialog's file asked of the loader, 2 its pictures
    ResourcesAhead _homePictures;                      // the chosen preview's backing, before it flies home
    bool _homePicturesAsked = false;                   // at the card's result, until the loader has made them
    GameConfigFile* _gameConfig = nullptr;             // CFG_ORBEL; the registry's
    bool _showHints = true;                            // the player's options
    bool _showPopupHelp = true;
    ConfigFile* _playerFile = nullptr;                 // owned: the signed-in player's progress
    ConfigFile* _menuDialogConfig = nullptr;           // CFG_MENUDIALOG
    CastMemberDialog* _menuDialog = nullptr;           // the in-game menu, in the game cast
    bool _menuOpen = false;
    bool _playOpeningStory = false;
    bool _destroying = false;                          // no more calls back from the tree and the boards
    static constexpr const char16* kDimOverlayImage = u"img_level0";
    CastMemberImage* _dimOverlay = nullptr;            // kDimOverlayImage behind zoomed cards and dialogs
    ResourcesAhead _boardMusicAhead;                   // the board's music and ambience asked of the loader
    ResourcesAhead _dimOverlayAhead;                   // its picture asked of the loader while the tree waits
    bool _dimOverlayWanted = false;                    // the game shows it; made on its first show
    AnimatedDialog::Ref _messageBox;                   // the message box shown last, while it is up; its cast's
    wstring16 _messageBoxCfg = u"CFG_MESSAGEBOX";
    CastMemberButton* _menuButton = nullptr;
    CastMemberButton* _inventoryButton = nullptr;
    CastMemberImage* _expertLabel = nullptr;
    // The music scheduler.
    int _musicPlaying = 0;                             // the track type playing
    int _musicNext = 0;
    unsigned _musicNextChange = 0;
    int _musicFadeIn = 0;
    float _musicVolume = 1.0f;
    bool _musicFadedOut = false;
    bool _musicChangeRequested = false;
    int _returnState = -1;                             // nothing changes it
    int _humChannel = -1;
    Music* _ambienceMusic = nullptr;                   // the registry's, like the three below
    Music* _treeMusic = nullptr;
    Music* _bumperMusic = nullptr;
    Music* _generationMusic = nullptr;
    bool _restartBoardEnabled = false;
    bool _pauseDimming = false;                        // dimmed: the clock stopped or the window lost focus
    SignInBookDialog* _signInBook = nullptr;           // the open sign-in book
    bool _treeHoverEnabled = true;
    bool _menuButtonLocked = false;
    bool _pieceUseMarked = false;
    // The random background effect.
    CastMemberImage* _ambientEffect = nullptr;         // in the game cast
    ConfigFile* _ambientEffectConfig = nullptr;        // the generation's background animation
    bool _effectRunning = false;
    unsigned _effectLastTime = 0;
    int _effectInterval = 0;
    int _effectIntervalLow = 0;
    int _effectIntervalHigh = 0;
    int _effectIdleTime = 0;
    bool _enterExpertMode = false;                     // entered when the tree screen next starts
    bool _eventScrolling = false;                      // the event scroll along the tree runs; its end gives the tree input
    // The opening and closing stories: their configurations, members and
    // states, and which of the two plays (1 opening, 2 closing).
    StoryPlayer _story{this, this, this};
    int _movieKind = 0;
    int _gameMode = kGameModeNormal;
    std::atomic<int> _buildRequest{0};                 // 1: the builder thread is to build the image sets
    int _currentGeneration = -1;
    int _loadedGenerationImages = -1;                  // the generation whose images are queued
    int _loadedPreviewImages = -1;
    int _stateAfterGenerationOpen = kTreeIdle;
    bool _screenButtonsCreated = false;
    bool _storyReplay = false;
    bool _storyPlaying = false;
    bool _cheatCompleteAll = false;                    // completion queries answer complete
    FamilyTree* _familyTree = nullptr;                 // owned
    Inventory* _inventory = nullptr;                   // owned
    std::vector<OrbelBoard*> _boards;                  // owned: in play and the tree's previews
    wstring16 _ambienceMusicName;
    wstring16 _generationImagesGroup;
    wstring16 _previewImagesGroup;
    std::vector<wstring16> _previewPictures;           // the art of deleted previews, let go when the tree waits
    wstring16 _generationMusicName;
    CutScene* _cutScene = nullptr;
    CutScene* _boardCutScene = nullptr;                // a board's story-win dialog; its cast's
    CastMemberImage* _borderTop = nullptr;
    CastMemberImage* _borderLeft = nullptr;
    CastMemberImage* _borderBottom = nullptr;
    CastMemberImage* _borderRight = nullptr;
    std::vector<AmbientAnimationImage*> _ambientAnimations;
    OrbelBoardPanel* _boardPanel = nullptr;            // owned
    int _generationToOpen = -1;
    wstring16 _awardImageName;
    wstring16 _awardShowPieceName;                     // the piece the award show on screen is for
    CastMemberImage* _awardImage = nullptr;
    CastMemberImage* _awardShine = nullptr;
    CastMemberImage* _awardFireworks1 = nullptr;
    CastMemberImage* _awardFireworks2 = nullptr;
    CastMemberImage* _awardSparkles = nullptr;
    CastMemberImage* _awardText = nullptr;             // "img_piecefound" or "img_tabletfound"
    CastMemberImage* _expertModeUnlockedText = nullptr;
    CastMemberImage* _ixtovalBoardsUnlockedText = nullptr;
    CastMemberImage* _youWinText = nullptr;
    int _wandChannel = -1;
    PopupHintsManager* _hints = nullptr;               // owned
    bool _bigTextShowing = false;
    bool _inventoryByHover = false;
    // The hovered bar stays open while the pointer is on it.
    bool _inventoryHoverHeld = false;
    bool _menuAvailable = true;
    bool _signInBookPending = false;                   // the sign-in book was opened from the tree's first visit
    bool _storyWinShown = false;
    // How far the way back to the tree has got (BackToTree).
    int _wayBackStep = 0;
    // One-time hooks of the run: the first splash page and the first menu.
    // One GameScript lives for the whole run, so they live with it.
    bool _firstSplash = true;
    bool _firstMenu = true;
};
