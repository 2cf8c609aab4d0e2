#include "flow/GameScript.h"
#include "inventory/Inventory.h"

#include <algorithm>

#include "board/OrbelGame.h"
#include "core/ConfigFileGame.h"
#include "core/ConfigFilePlayers.h"
#include "stage/Resources.h"
#include "core/Sound.h"
#include "dialogs/CastMemberDialog.h"
#include "familytree/FamilyTree.h"
#include "flow/Game.h"
#include "flow/GameConfigFile.h"
#include "stage/AnimationManager.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberCursor.h"
#include "stage/CastMemberImage.h"
#include "core/GameTime.h"

const char16* const GameScript::kSavedGameExtension = u"OV4SaveGame";
const char16* const GameScript::kSavedGameFolder = u"OrbelVaneIV";
const char16* const GameScript::kSavedGameId = u"{6C2E91D4-7A3B-4F58-8E0D-2B9F13A7C645}";

namespace {

const char16* const kGameCfgPath = u"cfg/game/orbel.cfg";
// The bounds of the wait for a cue: above the longest animation, below an
// hour.
constexpr int kShortestCueWaitMs = 60000;
constexpr int kLongestCueWaitMs = 3600000;

}  // namespace

GameScript::GameScript(Game* game, GameTime* clock) : MainMenuScript(game, clock), _game(game)
{
    SetName(u"GameScript");
    _gameConfig = new GameConfigFile(kGameCfgPath);
    Resources::RegisterCfg(_gameConfig, u"CFG_ORBEL");
    // Every script of the game (the boards' plays too) waits this long at
    // most for a cue.
    Script::SetCueWaitLimit(unsigned(_gameConfig->ValueInRange(u"game", u"cueWaitLimit",
                                                               int(Script::kDefaultCueWaitLimitMs), kShortestCueWaitMs,
                                                               kLongestCueWaitMs)));
    // The message boxes fill their texts in at run time; the shipped file
    // must never be written back.
    if (ConfigFile* messages = Resources::GetCfg(_messageBoxCfg)) {
        messages->AllowFlushes(false);
    }
    if (Cast* cast = MainMenuScript::GetGameCast()) {
        cast->SetInputCatcher(this);
    }
    Sound::UsePreventNewSoundsFromPlaying(true);
    if (_players && !_players->GetCurrentPlayer().empty()) {
        ReloadPlayer(true);
        InitGame();
    }
    if (_settings) {
        _story.UseSlideShow(_settings->ValueAsBool(u"game", u"useslidershow", false));
    }
}

GameScript::~GameScript()
{
    _destroying = true;
    DestroyGame();
    StopGameThread();
    delete _playerFile;
    _playerFile = nullptr;
}

// ---------------------------------------------------------------------------
// building and tearing down the game screen

void GameScript::InitGame()
{
    if (!_playerFile) {
        return;
    }
    _showHints = _playerFile->ValueAsBool(u"game", u"showhints", true);
    _showPopupHelp = _playerFile->ValueAsBool(u"game", u"showpopuphelp", true);
}

void GameScript::DestroyGame()
{
    Cast* gameCast = MainMenuScript::GetGameCast();
    // The bar's order is kept before the bar goes.
    if (_inventory) {
        _inventory->SavePieceOrder();
    }
    if (gameCast && gameCast->GetInputCatcher() == this) {
        gameCast->SetInputCatcher(nullptr);
    }
    if (_dimOverlay && _dimOverlay->IsVisible()) {
        _dimOverlay->FadeHide(250, nullptr);
    }
    // The screen is going: a story on show ends without sending this script
    // to its next state, which would override the menu's own.
    RemoveCutScene(false);
    DeleteMovieMembers();
    DeleteAwardMembers();
    DeleteFamilyTree();
    DeleteInventory();
    DeleteBoardPanelAndHints();
    DeleteBoards(true);
    DeleteSignInBook();
    SafeDeleteMember(gameCast, _menuDialog);
    SafeDeleteMember(gameCast, _menuButton);
    SafeDeleteMember(gameCast, _inventoryButton);
    SafeDeleteMember(gameCast, _expertLabel);
    // The builder thread may be filling the image sets: it is stopped and
    // joined before they go. The menu starts a new one when it shows.
    StopGameThread();
    delete _orbelGame.exchange(nullptr);
    _buildRequest = 0;
    DeleteAmbientAnimations();
    UpdateRandomEffects(nullptr);
    if (gameCast) {
        gameCast->SetBackground(u"");
    }
    _screenButtonsCreated = false;
    UseFlippedCursor(false);
}

// ---------------------------------------------------------------------------
// the frame

void GameScript::DoScript(unsigned now)
{
    MainMenuScript::DoScript(now);
    UpdateMusic();
    FollowHoveredInventory();
    if (_familyTree) {
        const int state = GetState();
        _familyTree->UpdateAutoScroll();
        _familyTree->UpdateBacking();
        _familyTree->UpdateSelectedBack();
        _familyTree->MakePreviewDialogStep();
        // At rest the tree's cards keep their sizes' faces (a hovered card
        // grows and shrinks through the same few); a zoom's are closed as
        // it passes them.
        if (state != kTreeIdle) {
            _familyTree->CloseUnshownFonts();
        }
        if (state == kTreeIdle && _treeHoverEnabled) {
            _familyTree->UpdateNodesMouseOver();
        }
        if (state == kTreeIdle || state == kCardZoomed) {
            _familyTree->UpdateLeaves();
        }
    }
    TriggerRandomEffect(now);
}

unsigned GameScript::TimeToNextChange(unsigned now) const
{
    const unsigned wait = MainMenuScript::TimeToNextChange(now);
    return _familyTree ? std::min(wait, _familyTree->TimeToNextChange()) : wait;
}

void GameScript::DoIt()
{
    const int state = GetState();
    if (state <= kGame && state != kMenuIdle) {
        return;
    }
    for (size_t i = 0; i < SubScriptCount(); ++i) {
        _subScripts[i]->DoIt();
    }
    AnimationManager* manager = _game ? _game->GetAnimationManager() : nullptr;
    GameTime* clock = GetGameTime();
    if (!manager || !clock) {
        return;
    }
    const bool clockRuns = !clock->Stopped();
    const bool focus = _game->HasInputFocus();
    if (!_pauseDimming) {
        if (clockRuns && focus) {
            return;
        }
        // The whole cast dims with the master alpha while the game waits.
        if (Cast* cast = GetCast()) {
            cast->SetFadePriority(-10);
        }
        manager->RepaintAll();
        _pauseDimming = true;
    }
    const int stoppedFor = clock->TimeSinceStopped();
    if (stoppedFor != -1) {
        DimScreenByTime(stoppedFor);
        return;
    }
    // The screen comes back only once the clock runs and the window has its
    // focus again; a lost focus alone keeps it dimmed.
    if (!focus) {
        return;
    }
    _pauseDimming = false;
    if (manager->FadingIn() || manager->FadingOut()) {
        return;
    }
    if (_menuOpen) {
        manager->FadeTo(92, 1000, nullptr, false);
        manager->SetFadePriority(5);
    } else {
        manager->FadeTo(255, 300, nullptr, false);
    }
}

// ---------------------------------------------------------------------------
// the menu's operations the game replaces

void GameScript::CreateMenuObjects()
{
    MainMenuScript::CreateMenuObjects();
}

void GameScript::SetButtonsEnabled(bool enabled)
{
    for (CastMemberButton* button : _startButtons) {
        if (button) {
            button->SetEnabled(enabled);
        }
    }
    for (CastMemberButton* button : {_rulesButton, _optionsButton, _quitButton, _playerButton}) {
        if (button) {
            button->SetEnabled(enabled);
        }
    }
}

bool GameScript::OpenSignInIfNoPlayer()
{
    _signInBookPending = false;
    if (!_players || !_players->GetCurrentPlayer().empty() || _firstVisitStep != 3) {
        return false;
    }
    _signInBookPending = true;
    Sound::Play(u"AU_GUESTBOOK_OPEN", nullptr, -1, 1);
    _firstVisitStep = 0;
    ShowPlayAsDialog(_gameVariant);
    return true;
}

Cast* GameScript::GetActiveCast()
{
    return GetState() == kTreeIdle ? MainMenuScript::GetGameCast() : GetMenuCast();
}
