// MainMenuScript is the engine's main menu, run after the splash pages by the
// same script object: it loads the menu configuration, builds the menu
// screen, plays the menu music and fades in, waits for a start button and
// hands the screen over to the game (states 20 to 32), then takes it back
// when the game returns. It carries the player selection shown as a text on
// the menu, the game variant chosen by the start button, the dialogs the
// menu buttons open, the two link buttons and the start from a saved game
// named on the command line. The menu members belong to the menu cast; the
// menu configuration belongs to the registry once registered; the extra
// controls and the dialogs outside any cast are the script's.
#pragma once

#include <vector>

#include "core/ButtonListener.h"
#include "dialogs/ConfigFileMenu.h"
#include "dialogs/DialogListener.h"
#include "dialogs/SplashScript.h"

class CastMemberButton;
class CastMemberDialog;
class CastMemberImage;
class CastMemberTextImage;
class ConfigFileMenu;
class Control;
class DeleteNameDialog;
class EnterNameDialog;
class HighDetailDialog;
class Music;
class OptionsDialog;
class PlayAsDialog;
class RulesDialog;

class MainMenuScript : public SplashScript, public DialogListener, public ButtonListener {
public:
    enum : int {
        kMenuFadeIn = 21,
        kMenuInput = 22,
        kMenuIdle = 23,
        kStartGame = 25,
        kStartFadeOut = 26,
        kGameCast = 27,
        kInitGame = 28,
        kRestartGame = 29,
        kLeaveGame = 30,
        kMenuCast = 31,
        kDestroyGame = 32,
    };
    // Button ids of the menu's members.
    enum : int {
        kFirstStartButton = 1,
        kLastStartButton = 15,
        kQuitButton = 16,
        kOptionsButton = 17,
        kRulesButton = 18,
        kHostLinkButton = 19,
        kPlayerButton = 20,
        kDistLinkButton = 21,
    };
    // Dialog ids of the dialogs the menu opens.
    enum : int { kPlayAsDialogId = 1, kOptionsDialogId = 4, kRulesDialogId = 5, kHighDetailDialogId = 6 };
    static constexpr int kMenuImagesPollMs = 50;
    static constexpr int kMaxStartButtons = 15;

    MainMenuScript(ScreenHost* framework, GameTime* clock);
    ~MainMenuScript() override;

    // --- the menu's own operations, which a game's script may replace ---
    virtual void ButtonClickSound(int id, int mouseButton);
    virtual void CreateMenuObjects();
    virtual void CreateMenuAnimations(int state);
    virtual bool PlayerIsSelected(int variant);
    virtual void SetPlayAsNames();
    virtual bool SetPlayAsNamesFromSave(wstring16 path);
    virtual int GetGameVariant() { return _gameVariant; }
    virtual void SetGameVariant(int variant) { _gameVariant = variant; }
    virtual void UnsetGameVariant() { _gameVariant = -1; }
    virtual void ShowOptions();
    virtual void ShowPlayAsDialog(int variant);
    virtual void ShowRules();
    virtual void UpdatePlayerRating(int rating);
    virtual bool PlayAsDialogClosed(bool ok, wstring16 name);
    virtual void StartMenuMusic();
    // True when the game takes over what a start button does.
    virtual bool HandleOptionalStartButtonBehavior() { return false; }
    // The start button a saved game's mode text presses; 0 or less presses none.
    virtual int DetermineModeToEnterOnSaveGame(wstring16 mode);
    virtual void DeletedPlayer(const wstring16& /*name*/) {}

    // --- Script and SplashScript ---
    void DoState(int state) override;
    bool UsingMainMenu() override { return true; }

    // --- CueListener ---
    using SplashScript::Cue;
    void Cue(CastMember* member, int code, int value) override;
    void Cue(CastMember* /*member*/, int /*code*/, const wstring16& /*text*/) override {}

    // --- DialogListener ---
    void DialogButtonClicked(int dialogId, int itemId, int how) override;
    void DialogButtonClickSound() override;

    // --- ButtonListener ---
    using ButtonListener::ButtonClickSound;
    void ButtonClicked(int id, int mouseButton) override;

    // What a saved game's file name gives: the player's name and the mode
    // text between its parentheses (empty without them). Only the file name
    // is read, after the last "/" or "\".
    struct SavedGameName {
        wstring16 player;
        wstring16 mode;
    };
    static SavedGameName ParseSavedGameName(const wstring16& path);

    ConfigFileMenu* GetMenuConfig() const { return _menuConfig; }
    CastMemberButton* GetStartButton(int index) const { return _startButtons[index]; }
    CastMemberButton* GetQuitButton() const { return _quitButton; }
    CastMemberButton* GetOptionsButton() const { return _optionsButton; }
    CastMemberButton* GetRulesButton() const { return _rulesButton; }
    CastMemberButton* GetPlayerButton() const { return _playerButton; }
    CastMemberButton* GetHostLinkButton() const { return _hostLinkButton; }
    CastMemberButton* GetDistLinkButton() const { return _distLinkButton; }
    CastMemberTextImage* GetPlayerNameText() const { return _playerNameText; }
    CastMemberTextImage* GetRatingText() const { return _ratingText; }
    const std::vector<CastMemberImage*>& GetMenuAnimations() const { return _animations; }
    const wstring16& GetWelcomeText() const { return _welcomeText; }
    const std::vector<CastMemberButton*>& GetExtraButtons() const { return _extraButtons; }
    const std::vector<Control*>& GetExtraControls() const { return _extraControls; }
    bool GetUseLocation() const { return _useLocation; }
    bool MenuObjectsCreated() const { return _menuObjectsCreated; }
    bool KeepMenuObjects() const { return _keepMenuObjects; }
    bool IsRestarting() const { return _restart; }

    // The dialogs the menu keeps. Each setter replaces the dialog held
    // before, which goes through its cast (or at once when it is in none).
    PlayAsDialog* GetPlayAsDialog() const { return _playAsDialog; }
    OptionsDialog* GetOptionsDialog() const { return _optionsDialog; }
    void SetOptionsDialog(OptionsDialog* dialog);
    RulesDialog* GetRulesDialog() const { return _rulesDialog; }
    void SetRulesDialog(RulesDialog* dialog);
    HighDetailDialog* GetHighDetailDialog() const { return _highDetailDialog; }
    void SetHighDetailDialog(HighDetailDialog* dialog);
    EnterNameDialog* GetEnterNameDialog() const { return _enterNameDialog; }
    void SetEnterNameDialog(EnterNameDialog* dialog);
    DeleteNameDialog* GetDeleteNameDialog() const { return _deleteNameDialog; }
    void SetDeleteNameDialog(DeleteNameDialog* dialog);

protected:
    // The welcome words, the player's name and the placement of CFG_PLAYAS.
    wstring16 WelcomeWithName(const wstring16& name) const;
    // The player-name text with the location appended.
    wstring16 WithLocation(const wstring16& text, const wstring16& location) const;
    // With the menu's use of locations, the current player's location
    // becomes the framework's and, when shown, is appended to the text.
    wstring16 WithPlayerLocation(const wstring16& text);
    // A screen fade that was refused never cues: the state moves on at once.
    void FadeOrGoOn(bool fadeIn, bool force, int next);
    void SetMenuText(CastMemberTextImage* member, const wstring16& text);
    // The framework's player name, name alone and progress file follow the
    // player list's current player; a name that cannot name a file signs
    // nobody in.
    void BindPlayerNames();

    CastMemberButton* _startButtons[kMaxStartButtons] = {};
    CastMemberButton* _rulesButton = nullptr;
    CastMemberButton* _optionsButton = nullptr;
    CastMemberButton* _quitButton = nullptr;
    CastMemberButton* _hostLinkButton = nullptr;
    CastMemberButton* _distLinkButton = nullptr;
    CastMemberButton* _playerButton = nullptr;
    std::vector<CastMemberImage*> _animations;
    CastMemberTextImage* _altText1 = nullptr;
    CastMemberTextImage* _altText2 = nullptr;
    CastMemberTextImage* _playerNameText = nullptr;   // "PlayerNameCastMember"
    CastMemberTextImage* _ratingText = nullptr;       // "PlayerRatingCastMember"
    int _gameVariant = -1;                            // the start button chosen, 1-15
    // The dialogs the menu opens; the high-detail dialog is put here by the
    // options dialog, the name entry and deletion dialogs by the player
    // selection dialog.
    PlayAsDialog* _playAsDialog = nullptr;
    RulesDialog* _rulesDialog = nullptr;
    OptionsDialog* _optionsDialog = nullptr;
    HighDetailDialog* _highDetailDialog = nullptr;
    EnterNameDialog* _enterNameDialog = nullptr;
    DeleteNameDialog* _deleteNameDialog = nullptr;
    bool _useLocation = false;
    wstring16 _ratingPrefix;                          // the display text "PlayerRating"
    bool _showRating = false;
    bool _ratingVisible = true;
    bool _showLocation = true;
    wstring16 _welcomeText;
    std::vector<Control*> _extraControls;             // owned: the controls of [extras]
    std::vector<CastMemberButton*> _extraButtons;     // made for the button controls of [extras]
    bool _menuImagesLoaded = false;
    ConfigFileMenu* _menuConfig = nullptr;            // registered as CFG_MAINMENU; the registry owns it
    Music* _menuMusic = nullptr;                      // the registry's
    bool _menuObjectsCreated = false;
    bool _keepMenuObjects = false;                    // back from the game: state 20 keeps the menu
    bool _restart = false;                            // the game is left and started again

private:
    void EnterMenu();
    void SavedGameEntry();
    void ReadWelcomeText();
    // The menu background's picture goes while the game screen is up
    // (state 28) and comes back for the menu's return (state 31).
    void ReleaseMenuBackground();
    void RestoreMenuBackground();
    // The sheets the loader made at the start for the menu and the game's
    // dialogs (their buttons, the story-win panel) that nothing draws go
    // when the game screen takes over (state 28): each dialog makes its
    // pictures again from the registry when it opens. What the menu's own
    // members draw stays.
    void ReleaseUndrawnMenuSheets();
    void CreateMenuButton(CastMemberButton*& slot, const ConfigFileMenu::ButtonRecord& record, int id,
                          const char16* name);
    void CreateLinkButton(CastMemberButton*& slot, int id, const char16* section, const char16* name);
    void ForgetMissingCurrentPlayer();
    void CreatePlayerNameText();
    void CreateRatingText();
    CastMemberTextImage* CreateMenuText(const ConfigFileMenu::TextStyle& style, const wstring16& text,
                                        const char16* name);
    void CreateExtras();
    // Hands a dialog to the cast that holds it, or deletes it when none
    // does; the slot is cleared. The template keeps the slots' own types.
    template <class DialogT>
    void DisposeDialog(DialogT*& dialog)
    {
        DisposeMember(dialog);
        dialog = nullptr;
    }
    void DisposeMember(CastMemberDialog* dialog);
};
