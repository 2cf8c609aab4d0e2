/*
 * Runs the menu as a chain of states in which DoState does one step and names the next; the waits
 * for a fade and for a click end in Cue and ButtonClicked. Going to the game, the menu fades out,
 * the game's cast takes the screen and the menu's pictures are released before the game is set up.
 * Coming back, the menu's cast returns first and the game is destroyed behind it. _restart sends
 * the way back straight into a new game, and _keepMenuObjects lets the menu reappear without being
 * rebuilt. The dialogs share one rule: a slot's old dialog is disposed of before the slot takes
 * another.
 */
#include "dialogs/MainMenuScript.h"

#include <algorithm>
#include <vector>

#include "core/ConfigFile.h"
#include "core/ConfigFilePlayers.h"
#include "stage/ConfigFileVendor.h"
#include "dialogs/ScreenHost.h"
#include "core/Music.h"
#include "stage/Resources.h"
#include "core/Sound.h"
#include "dialogs/ConfigFileMenu.h"
#include "dialogs/Control.h"
#include "dialogs/DeleteNameDialog.h"
#include "dialogs/EnterNameDialog.h"
#include "dialogs/HighDetailDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/PlayAsDialog.h"
#include "dialogs/RulesDialog.h"
#include "stage/AnimationManager.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberImage.h"
#include "stage/Image.h"

namespace {

const char16* const kImagesCfg = u"CFG_IMAGES";
const char16* const kMenuImages = u"mainmenuimages";
const char16* const kGameImages = u"gameimages";
const char16* const kMenuCfgPath = u"cfg/mainmenu/mainmenu.cfg";
const char16* const kMenuCfgName = u"CFG_MAINMENU";

}  // namespace

MainMenuScript::MainMenuScript(ScreenHost* framework, GameTime* clock) : SplashScript(framework, clock)
{
    SetName(u"MainMenuScript");
}

MainMenuScript::~MainMenuScript()
{
    // Each dialog goes with the cast that holds it, or now when none does.
    DisposeDialog(_enterNameDialog);
    DisposeDialog(_deleteNameDialog);
    DisposeDialog(_playAsDialog);
    DisposeDialog(_highDetailDialog);
    DisposeDialog(_rulesDialog);
    DisposeDialog(_optionsDialog);
    // The animations are handed to the cast only if the menu objects were made; the list is
    // emptied either way.
    if (_menuObjectsCreated) {
        for (CastMemberImage* animation : _animations) {
            _menuCast.SafeDelete(animation);
        }
    }
    _animations.clear();
    // The extra buttons show their controls' images: they go first.
    for (CastMemberButton* button : _extraButtons) {
        _menuCast.SafeDelete(button);
    }
    _extraButtons.clear();
    for (Control* control : _extraControls) {
        delete control;
    }
    _extraControls.clear();
    // The menu background belongs to the registered configuration, which
    // outlives the cast: the cast must not paint it after the script.
    if (_menuConfig && _menuCast.GetBackground() == _menuConfig->GetBackgroundImage()) {
        _menuCast.SetBackground(nullptr);
    }
    _menuMusic = nullptr;
}

// ---------------------------------------------------------------------------
// the states

void MainMenuScript::DoState(int state)
{
    // The base class sees each state first, so the splash states are handled there and fall
    // through to the default below.
    SplashScript::DoState(state);
    AnimationManager* manager = _framework ? _framework->GetAnimationManager() : nullptr;
    const int fadeTime = _menuConfig ? std::max(_menuConfig->GetFadeTime(), 0) : 0;
    switch (state) {
    case kMainMenu:
        EnterMenu();
        break;
    case kMenuFadeIn:
        // The music starts before the fade is asked for, so it also plays when the fade is refused
        // and the state moves on at once.
        StartMenuMusic();
        FadeOrGoOn(true, false, kMenuInput);
        if (_framework) {
            _framework->ShowCursor();
        }
        break;
    case kMenuInput:
        // Input is switched on before the saved-game entry, which may itself press a start button.
        if (manager) {
            manager->SetMasterInput(true);
        }
        SavedGameEntry();
        break;
    case kStartGame:
        // On a restart the way out of the old game has already asked for its fade and the menu is
        // not shown, so the menu's fade-out is skipped.
        ChangeState(_restart ? kGameCast : kStartFadeOut);
        break;
    case kStartFadeOut:
        if (manager) {
            manager->SetMasterInput(false);
        }
        if (_menuConfig) {
            // The music and the screen are given the same time. Without a menu configuration there
            // is no fade time, and the game's cast follows at once.
            Music::FadeOut(fadeTime);
            FadeOrGoOn(false, false, kGameCast);
        } else {
            ChangeState(kGameCast);
        }
        break;
    case kGameCast:
        // Cleared only here, after kStartGame has read it for the last time; left set, the next
        // normal exit from the game would start it again.
        _restart = false;
        if (manager && _gameCast) {
            manager->SetCast(_gameCast);
            SetScreenCast(_gameCast);
        }
        ChangeState(kInitGame);
        break;
    case kInitGame:
        if (manager) {
            manager->SetMasterAlpha(0);
            manager->SetFadePriority(-2);
        }
        if (_framework) {
            _framework->ShowCursor();
        }
        if (manager) {
            manager->SetMasterInput(true);
        }
        // By now the game's cast has been given the screen. Both releases come before InitGame, so
        // unneeded menu pictures are gone before the game is set up.
        ReleaseMenuBackground();
        ReleaseUndrawnMenuSheets();
        InitGame();
        ChangeState(kGame);
        break;
    case kRestartGame:
        // Set before the change of state, because the leaving states read it to tell a restart
        // from a return to the menu.
        _restart = true;
        ChangeState(kLeaveGame);
        break;
    case kLeaveGame:
        // A restart keeps the variant, so the new game is the one just left; a return to the menu
        // sets it back to -1 unless the method is overridden.
        if (!_restart) {
            UnsetGameVariant();
        }
        if (manager) {
            manager->SetMasterInput(false);
            manager->SetFadePriority(-2);
        }
        // Forced: the way back must not wait for a transition to end.
        FadeOrGoOn(false, true, kMenuCast);
        break;
    case kMenuCast:
        if (manager) {
            manager->SetCast(&_menuCast);
        }
        SetScreenCast(&_menuCast);
        // On a restart the menu is only passed through, so its background is not read again for a
        // screen nobody would see.
        if (!_restart) {
            RestoreMenuBackground();
        }
        ChangeState(kDestroyGame);
        break;
    case kDestroyGame:
        // The menu's cast is in place by now, so the game is taken down while its own cast is off
        // the screen.
        DestroyGame();
        if (_restart) {
            ChangeState(kStartGame);
        } else {
            // Back at the menu the game's sheets go; the next game makes
            // again those it draws.
            Resources::PurgeImageResources(kImagesCfg, kGameImages);
            // Tells EnterMenu that the buttons and texts still exist; without it they would be
            // created a second time.
            _keepMenuObjects = true;
            ChangeState(kMainMenu);
        }
        break;
    default:
        break;
    }
}

// May run several times for one entry: while the menu images are not loaded it shows the loading
// image and repeats the state after 50 ms. The rest runs once they are there. The configuration
// and the music are fetched on the first entry only, and a return from the game skips the creation
// of the menu objects.
void MainMenuScript::EnterMenu()
{
    _menuImagesLoaded = GroupLoaded(kImagesCfg, kMenuImages);
    if (!_menuImagesLoaded) {
        ShowLoadingImage();
        SameState(kMenuImagesPollMs);
        return;
    }
    Resources::ClearQueuedResource(kImagesCfg, kMenuImages);
    EndLoadingImage();
    const bool firstTime = _menuConfig == nullptr;
    if (firstTime) {
        // The skin configuration may be null: the menu configuration is still made, and the
        // message tells where the music is then read from.
        ConfigFile* skin = _framework ? _framework->GetThemeConfig() : Resources::GetCfg(u"CFG_SKIN");
        if (!skin) {
            DebugVar2(-1, u"No CFG_SKIN registered: the menu music is read from [background] music");
        }
        _menuConfig = new ConfigFileMenu(kMenuCfgPath, skin);
        Resources::RegisterCfg(_menuConfig, kMenuCfgName);
    }
    _useLocation = _menuConfig->GetUseLocation();
    ReadWelcomeText();
    if (!_keepMenuObjects) {
        Cast* cast = GetScreenCast();
        // The cast must let go of the page picture before it is deleted, or it would go on
        // painting a freed image.
        if (_pageImage && cast && cast->GetBackground() == _pageImage) {
            cast->SetBackground(nullptr);
        }
        delete _pageImage;
        _pageImage = nullptr;
        CreateMenuObjects();
        if (cast) {
            cast->SetBackground(_menuConfig->GetBackgroundImage());
        }
    }
    // The lookup is not repeated on later entries, so a track that was not registered the first
    // time stays missing for the life of this script.
    if (firstTime && !_menuConfig->GetMusicName().empty()) {
        _menuMusic = Resources::GetMusic(_menuConfig->GetMusicName());
        if (!_menuMusic) {
            DebugVar2(-1, u"The menu music %ls is not registered; the menu plays none",
                      _menuConfig->GetMusicName().c_str());
        }
    }
    // Holds for one entry only; kDestroyGame sets it again for the next return.
    _keepMenuObjects = false;
    // The game's sheets are only named here, each made when the game first
    // draws it: decoded all at once they would more than double what the
    // waiting menu holds.
    Resources::RegisterImageResourceNames(Resources::GetCfg(kImagesCfg), kGameImages);
    Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"GameSounds", nullptr, 0);
    ChangeState(kMenuFadeIn);
}

void MainMenuScript::ReleaseMenuBackground()
{
    // The menu's cast is not shown while the game screen is up.
    if (!_menuConfig) {
        return;
    }
    Image* background = _menuConfig->GetBackgroundImage();
    const bool shown = background && _menuCast.GetBackground() == background;
    // The cast lets go of the picture before it is deleted.
    if (shown) {
        _menuCast.SetBackground(nullptr);
    }
    _menuConfig->ReleaseBackgroundImage();
    // The configuration may still have its picture after the call. In that case the cast gets it
    // back, so that the menu does not lose its background.
    if (shown && _menuConfig->GetBackgroundImage()) {
        _menuCast.SetBackground(background);
    }
}

void MainMenuScript::ReleaseUndrawnMenuSheets()
{
    ConfigFile* images = Resources::GetCfg(kImagesCfg);
    if (!images) {
        return;
    }
    std::vector<const ImageResource*> sheets;
    for (const wstring16& name : images->GetKeysInSection(kMenuImages)) {
        // Asked first so that the list holds only sheets that exist already; the purge then
        // decides which of them nothing draws.
        if (Resources::IsCreated(RESOURCE_IMAGES, name)) {
            sheets.push_back(Resources::GetImageResource(name));
        }
    }
    Resources::PurgeUndrawnImageResources(sheets);
}

void MainMenuScript::RestoreMenuBackground()
{
    // A picture that was never released is still in use, so there is nothing to read.
    if (!_menuConfig || _menuConfig->GetBackgroundImage()) {
        return;
    }
    _menuConfig->ReadBackgroundImage();
    // A background that the cast has been given in the meantime is kept.
    if (_menuObjectsCreated && !_menuCast.GetBackground()) {
        _menuCast.SetBackground(_menuConfig->GetBackgroundImage());
    }
}

// The source depends on whether CFG_PLAYAS is registered, not on whether it holds the key: with
// the configuration present, the string "Welcome" is not consulted.
void MainMenuScript::ReadWelcomeText()
{
    if (ConfigFile* playAs = Resources::GetCfg(u"CFG_PLAYAS")) {
        _welcomeText = static_cast<wstring16>(playAs->Value(u"text", u"welcome", u"NoDefault"));
    } else {
        _welcomeText = Resources::GetString(u"Welcome");
    }
}

// Leads on by exactly one way: a fade that starts reports to this script and Cue changes the
// state, while a refused fade, or no manager, changes it here. The state passed as next must
// therefore match the one Cue picks for the current state, as kMenuFadeIn goes to kMenuInput in
// both.
void MainMenuScript::FadeOrGoOn(bool fadeIn, bool force, int next)
{
    AnimationManager* manager = _framework ? _framework->GetAnimationManager() : nullptr;
    const unsigned ms = unsigned(_menuConfig ? std::max(_menuConfig->GetFadeTime(), 0) : 0);
    const bool started = manager && (fadeIn ? manager->FadeIn(ms, this, force) : manager->FadeOut(ms, this, force));
    if (!started) {
        DebugVar2(1, u"The menu's fade was refused (a screen transition runs); going on at once");
        ChangeState(next);
    }
}

void MainMenuScript::StartMenuMusic()
{
    if (!_menuConfig) {
        return;
    }
    Music::FadeIn(_menuMusic, _menuConfig->GetMusicFadeInTime(), -1, _menuConfig->GetMusicStartPosition());
}

// Code 7 ends the wait for a fade-in and code 8 that for a fade-out. The state is checked as well,
// because kStartFadeOut and kLeaveGame both wait for 8 but go on to different casts, and a cue
// arriving in another state, such as kGame, must move nothing here.
void MainMenuScript::Cue(CastMember* member, int code, int value)
{
    SplashScript::Cue(member, code, value);
    const int state = GetState();
    if (code == 7 && state == kMenuFadeIn) {
        ChangeState(kMenuInput);
    } else if (code == 8 && state == kStartFadeOut) {
        ChangeState(kGameCast);
    } else if (code == 8 && state == kLeaveGame) {
        ChangeState(kMenuCast);
    }
}

// ---------------------------------------------------------------------------
// buttons and dialogs

void MainMenuScript::ButtonClickSound(int id, int)
{
    // Ids 1 to 15 have the play sound; 16, the quit button, is the first with the ordinary select
    // sound.
    const bool start = id >= kFirstStartButton && id <= kLastStartButton;
    Sound::Play(start ? u"AU_MENU_PLAY_BUTTON_CLICKED" : u"AU_DIALOG_SELECT", nullptr, -1, 1);
}

void MainMenuScript::ButtonClicked(int id, int mouseButton)
{
    ButtonClickSound(id, mouseButton);
    if (id >= kFirstStartButton && id <= kLastStartButton) {
        // Without a player the click does not start a game. A click on button 3 stores variant 3
        // and is then passed on as a click on button 20, which opens the player selection.
        if (!PlayerIsSelected(_gameVariant)) {
            // The player is chosen first; the clicked variant is kept for then.
            SetGameVariant(id);
            // The call through the base type is virtual, so a derived script's own ButtonClicked
            // sees this click too.
            static_cast<ButtonListener*>(this)->ButtonClicked(kPlayerButton, mouseButton);
            return;
        }
        // A saved game to launch supplies the names from its path; otherwise they come from the
        // ordinary player selection. This happens before the hook below, which can rely on it
        // having run.
        if ((!_framework || _framework->GetSaveGameToLaunch().empty())) {
            SetPlayAsNames();
        } else {
            SetPlayAsNamesFromSave(_framework->GetSaveGameToLaunch());
        }
        // When the hook answers true, neither the variant nor the state is changed here; both are
        // left to the override.
        if (!HandleOptionalStartButtonBehavior()) {
            SetGameVariant(id);
            ChangeState(kStartGame);
        }
        return;
    }
    // May be null, in which case the two link buttons do nothing beyond their sound.
    ConfigFileVendor* vendor = _distributor;
    switch (id) {
    case kQuitButton:
        ChangeState(kQuit);
        break;
    case kOptionsButton:
        ShowOptions();
        break;
    case kRulesButton:
        ShowRules();
        break;
    case kHostLinkButton:
        if (vendor) {
            ShowURL(vendor->GetHostLink().url);
        }
        break;
    case kPlayerButton:
        ShowPlayAsDialog(_gameVariant);
        break;
    case kDistLinkButton:
        if (vendor) {
            ShowURL(vendor->GetDistLink().url);
        }
        break;
    default:
        break;
    }
}

void MainMenuScript::DialogButtonClicked(int, int, int)
{
    DialogButtonClickSound();
}

void MainMenuScript::DialogButtonClickSound()
{
    Sound::Play(u"AU_DIALOG_SELECT", nullptr, -1, 1);
}

// The menu's dialogs, each over the current cast, centred, with no buttons
// of their own and no time-out. A configuration that is not registered
// opens nothing.
void MainMenuScript::ShowOptions()
{
    // The old dialog goes before the configuration is looked up, so a failed opening leaves the
    // slot empty and not holding a stale dialog.
    DisposeDialog(_optionsDialog);
    ConfigFile* options = Resources::GetCfg(u"CFG_OPTIONS");
    if (!options || !_framework) {
        DebugVar2(-1, u"The options dialog needs CFG_OPTIONS; it is not registered");
        return;
    }
    // CFG_HIGHDETAIL is not checked here: when it is not registered, the options dialog still
    // opens and is given null for it.
    _optionsDialog = new OptionsDialog(_framework, this, _settings, options, Resources::GetCfg(u"CFG_HIGHDETAIL"),
                                       GetCast(), kOptionsDialogId, nullptr);
    _optionsDialog->Init(options, u"dialog");
    _optionsDialog->Show(0, 0, -1, -1, false, 200);
}

void MainMenuScript::ShowRules()
{
    DisposeDialog(_rulesDialog);
    ConfigFile* rules = Resources::GetCfg(u"CFG_RULES");
    if (!rules) {
        DebugVar2(-1, u"The rules dialog needs CFG_RULES; it is not registered");
        return;
    }
    _rulesDialog = new RulesDialog(rules, GetCast(), kRulesDialogId, nullptr);
    _rulesDialog->Init(rules, u"dialog");
    _rulesDialog->Show(0, 0, -1, -1, false, 200);
}

// The variant is ignored here; the parameter serves scripts that override the method. Besides its
// configuration this dialog needs the player list, and without either none opens.
void MainMenuScript::ShowPlayAsDialog(int)
{
    DisposeDialog(_playAsDialog);
    ConfigFile* playAs = Resources::GetCfg(u"CFG_PLAYAS");
    if (!playAs || !_players) {
        DebugVar2(-1, u"The player selection dialog needs CFG_PLAYAS and the player list");
        return;
    }
    _playAsDialog = new PlayAsDialog(_players, playAs, this, GetCast(), kPlayAsDialogId, _framework, nullptr,
                                     u"dialog");
    _playAsDialog->Init(playAs, u"dialog");
    _playAsDialog->Show(0, 0, -1, -1, false, 200);
}

// Setting the dialog already held must not dispose of it, or the slot would keep a deleted
// pointer; hence the comparison. Passing null disposes of the held dialog and empties the slot.
// The setters below keep the same rule.
void MainMenuScript::SetOptionsDialog(OptionsDialog* dialog)
{
    if (dialog != _optionsDialog) {
        DisposeDialog(_optionsDialog);
    }
    _optionsDialog = dialog;
}

void MainMenuScript::SetRulesDialog(RulesDialog* dialog)
{
    if (dialog != _rulesDialog) {
        DisposeDialog(_rulesDialog);
    }
    _rulesDialog = dialog;
}

void MainMenuScript::SetHighDetailDialog(HighDetailDialog* dialog)
{
    if (dialog != _highDetailDialog) {
        DisposeDialog(_highDetailDialog);
    }
    _highDetailDialog = dialog;
}

void MainMenuScript::SetEnterNameDialog(EnterNameDialog* dialog)
{
    if (dialog != _enterNameDialog) {
        DisposeDialog(_enterNameDialog);
    }
    _enterNameDialog = dialog;
}

void MainMenuScript::SetDeleteNameDialog(DeleteNameDialog* dialog)
{
    if (dialog != _deleteNameDialog) {
        DisposeDialog(_deleteNameDialog);
    }
    _deleteNameDialog = dialog;
}

// Deletes a dialog by exactly one route: the first cast found to hold it takes it over and the
// search ends, and a plain delete is left for a dialog in none. The dialog is asked for its cast,
// so it must still be alive when this is called. The slot is not touched here; DisposeDialog
// clears it afterwards.
void MainMenuScript::DisposeMember(CastMemberDialog* dialog)
{
    if (!dialog) {
        return;
    }
    // A dialog that has just left a cast still waits in that cast's queue of
    // removed members: that cast must delete it too.
    for (Cast* cast : {&_menuCast, GetGameCast(), dialog->GetCast()}) {
        // Either cast pointer from the calls above may be null, and both may name the menu's cast
        // again; the early return keeps a repeated entry harmless.
        if (cast && (cast->Contains(dialog) || cast->RemovedMembersContains(dialog) ||
                     cast->RemovedMembersOnNextCycleContains(dialog))) {
            cast->SafeDelete(dialog);
            return;
        }
    }
    delete dialog;
}
