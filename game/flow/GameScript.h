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

#include <vector>

#include "board/OrbelBoardInterface.h"
#include "stage/DialogAttachListener.h"
#include "dialogs/MainMenuScript.h"
#include "flow/StoryPlayer.h"
#include "stage/InputCatcher.h"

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
                   public OrbelBoardInterface {
public:
    // The game's own states beyond the menu's.
    enum : int {
        kGameSignIn = 24,
        kGameLoading = 100,
        kTreeIdle = 113,
        kLeaveForClosingStory = 150,
        kLeaveToMainMenu = 154,
    };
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
    virtual int GetBottomBorderHeight();
    virtual int GetTotalScore();
    virtual int GetCompletionPercent();
    virtual int GenerationToIndex(int generation) { return 14 - generation; }
    virtual void ShowExpertModeUnlockedText();
    virtual void ShowIxtovalBoardsUnlockedText();
    virtual void ShowYouWinText();
    virtual void FlyPieceToInventory();
    virtual void ReloadPlayer(bool quiet);
    virtual bool OpenSignInIfNoPlayer();
    virtual Cast* GetActiveCast();
    virtual bool WasCutSceneSeen(const wstring16& name);
    virtual void MarkCutSceneSeen(const wstring16& name);
    virtual bool IsStoryReplay() { return _storyReplay; }
    virtual bool IsStoryPlaying() { return _storyPlaying; }
    virtual void SetStoryReplay(bool on) { _storyReplay = on; }
    virtual void SetStoryPlaying(bool on) { _storyPlaying = on; }
    virtual bool WasBoardTypeSeen(const wstring16& type);
    virtual void MarkBoardTypeSeen(const wstring16& type);
    virtual void OnControlKey(bool released);
    virtual void ShowTutorialInfoHint();
    virtual void PlayGenerationStory(int generation, int nextState);
    virtual void DimScreenByTime(int ms);
    virtual void CloseCutScene();
    virtual void PlayClosingStory();
    virtual void PlayOpeningStory();
    virtual void RestoreScreenBrightness(int reason);
    virtual void BlinkBoardCutSceneButtons();
    virtual void ShowPieceAwardedHint();
    virtual void ShowPieceUseHint();
    virtual void ResetHintTriggers();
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
    virtual void CreateAmbientEffect();
    virtual void UpdateRandomEffects(ConfigFile* cfg);
    virtual void TriggerRandomEffect(unsigned now);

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
    void AddBoard(OrbelBoard* board);
    OrbelBoard* FindBoard(const wstring16& name, bool includePreviews);
    void ShowBoards(bool show);
    void UpdateBoardPreviews(bool flag);
    // Every board, or (false) only the boards in play: the previews stay.
    void DeleteBoards(bool all);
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

    // --- OrbelBoardInterface: the owner services the boards and the tree use ---
    Cast* GetGameCast() override { return MainMenuScript::GetGameCast(); }
    int GetGameMode() override { return _gameMode; }
    ConfigFile* GetPlayerConfig() override { return _playerFile; }
    bool GetShowHints() override { return _showHints; }
    bool GetShowPopupHelp() override { return _showPopupHelp; }
    FamilyTree* GetFamilyTree() override { return _familyTree; }
    Inventory* GetInventory() override { return _inventory; }
    OrbelBoardPanel* GetBoardPanel() override { return _boardPanel; }
    void SetMenuButtonEnabled(bool enabled) override;
    void OnBoardExit(OrbelBoard* board) override;

    Game* GetGame() const { return _game; }
    GameConfigFile* GetGameConfig() const { return _gameConfig; }
    bool IsDestroying() const { return _destroying; }
    bool IsMenuOpen() const { return _menuOpen; }
    int GetCurrentGameMode() const { return _gameMode; }

    // --- the stories (GameScriptStories.cpp) ---
    // The generation story on show, or null.
    CutScene* GetCutScene() const { return _cutScene; }
    StoryPlayer& GetStoryPlayer() { return _story; }
    int GetMovieKind() const { return _movieKind; }

protected:
    // The opening (kind 1) or closing (kind 2) story for the story states,
    // which end in stateAfter; StartStory also enters them.
    void ChooseStory(int kind, int stateAfter);
    void StartStory(int kind, int stateAfter);
    // The story states 101 to 106; false for any other state.
    bool DoStoryState(int state);

private:
    void LeaveGameStandIn();
    // CloseCutScene with or without the owner's next state: the game screen
    // being torn down asks for no state of its own any more.
    void RemoveCutScene(bool notifyOwner);

    int _firstVisitStep = 0;                           // first visit of the tree: 0 none, 1 scroll due, 2 scrolling, 3 scrolled with nobody signed in
    bool _preventPopupPoints = false;
    Game* _game;                                       // not owned
    GameThread* _gameThread = nullptr;                 // owned: builds the boards' image sets
    OrbelGame* _orbelGame = nullptr;                   // owned: the image sets every board shares
    bool _beforeTreeScreen = true;                     // no tree screen entered yet
    GameConfigFile* _gameConfig = nullptr;             // CFG_ORBEL; the registry's
    bool _showHints = true;                            // the player's options
    bool _showPopupHelp = true;
    ConfigFile* _playerFile = nullptr;                 // owned: the signed-in player's progress
    ConfigFile* _menuDialogConfig = nullptr;           // CFG_MENUDIALOG
    CastMemberDialog* _menuDialog = nullptr;           // the in-game menu, in the game cast
    bool _menuOpen = false;
    bool _playOpeningStory = false;
    bool _destroying = false;                          // no more calls back from the tree and the boards
    CastMemberImage* _dimOverlay = nullptr;            // "img_level0" behind zoomed cards and dialogs
    CastMemberDialog* _messageBox = nullptr;
    wstring16 _messageBoxCfg = u"CFG_MESSAGEBOX";
    CastMemberButton* _menuButton = nullptr;
    CastMemberButton* _inventoryButton = nullptr;
    CastMemberImage* _expertLabel = nullptr;
    // The music scheduler.
    bool _musicPlaying = false;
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
    ConfigFile* _ambientEffect = nullptr;
    bool _effectRunning = false;
    unsigned _effectLastTime = 0;
    int _effectInterval = 0;
    int _effectIntervalLow = 0;
    int _effectIntervalHigh = 0;
    int _effectIdleTime = 0;
    bool _enterExpertMode = false;                     // entered when the tree screen next starts
    // The opening and closing stories: their configurations, members and
    // states, and which of the two plays (1 opening, 2 closing).
    StoryPlayer _story{this, this, this};
    int _movieKind = 0;
    int _gameMode = kGameModeNormal;
    int _buildRequest = 0;                             // shared with the image builder thread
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
    wstring16 _generationMusicName;
    CutScene* _cutScene = nullptr;
    CastMemberImage* _borderTop = nullptr;
    CastMemberImage* _borderLeft = nullptr;
    CastMemberImage* _borderBottom = nullptr;
    CastMemberImage* _borderRight = nullptr;
    std::vector<AmbientAnimationImage*> _ambientAnimations;
    OrbelBoardPanel* _boardPanel = nullptr;            // owned
    int _generationToOpen = -1;
    wstring16 _awardImageName;
    CastMemberImage* _awardImage = nullptr;
    CastMemberImage* _awardShine = nullptr;
    CastMemberImage* _awardFireworks1 = nullptr;
    CastMemberImage* _awardFireworks2 = nullptr;
    CastMemberImage* _awardSparkles = nullptr;
    CastMemberTextImage* _awardText = nullptr;
    CastMemberImage* _expertModeUnlockedText = nullptr;
    CastMemberImage* _ixtovalBoardsUnlockedText = nullptr;
    CastMemberImage* _youWinText = nullptr;
    int _wandChannel = -1;
    PopupHintsManager* _hints = nullptr;               // owned
    bool _bigTextShowing = false;
    bool _inventoryByHover = false;
    bool _menuAvailable = true;
    bool _signInBookPending = false;                   // the sign-in book was opened from the tree's first visit
    bool _storyWinShown = false;
};
