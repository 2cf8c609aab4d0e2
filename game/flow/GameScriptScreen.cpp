// The game screen's chrome and ambience: the screen borders, the dimming of
// a waiting screen, the music scheduler, the ambient animations and random
// background effects, and the dialogs the menu buttons open over the game.
// Each stays quiet until its screen members exist.
#include "core/ConfigFile.h"
#include "core/ConfigFilePlayers.h"
#include "familytree/FamilyTree.h"
#include "flow/GameConfigFile.h"
#include "flow/GameScript.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberImage.h"

void GameScript::CreateScreenBorders(Cast*) {}

void GameScript::HideScreenBorders() {}

int GameScript::GetBottomBorderHeight()
{
    return 0;
}

void GameScript::DimScreenByTime(int) {}

void GameScript::RestoreScreenBrightness(int) {}

void GameScript::UpdateMusic() {}

// The music scheduler comes with the screen's ambience; until then the
// requests are not played.
void GameScript::ControlMusic(int, int, int, float) {}

// The game screen's own members over the tree and the boards, made once
// per game: the menu button, the inventory button and the expert label,
// all hidden, the menu button also disabled until the screen allows it.
void GameScript::CreateScreenButtons()
{
    Cast* cast = GetCast();
    if (_screenButtonsCreated || !cast) {
        return;
    }
    _screenButtonsCreated = true;
    const wstring16 menuImage = _gameConfig ? _gameConfig->GetMenuButtonImage() : wstring16(u"NoDefault");
    const Pt menuPos = _gameConfig ? _gameConfig->GetMenuButtonPos() : Pt(0, 0);
    _menuButton = new CastMemberButton(cast, menuImage, kMenuButtonId, menuPos.x, menuPos.y, 100);
    _menuButton->SetMouseOverSound(u"AU_BUTTON_MOUSE_OVER");
    _menuButton->SetButtonListener(this);
    if (_gameConfig) {
        const Pt hot = _gameConfig->GetMenuButtonHotRect();
        const Dimension size = _gameConfig->GetMenuButtonHotRectDim();
        _menuButton->SetHotRect(hot.x, hot.y, size.w, size.h);
    }
    _menuButton->SetEnabled(false);
    _menuButton->Hide();

    _inventoryButton = new CastMemberButton(cast, u"img_inventoryshow", kInventoryButtonId, 14, 546, 100);
    _inventoryButton->AllowClicks(false);
    _inventoryButton->AllowInput(false);
    _inventoryButton->SetMouseOverSound(u"AU_BUTTON_MOUSE_OVER");
    _inventoryButton->SetMouseClickSound(u"");
    _inventoryButton->SetButtonListener(this);
    _inventoryButton->SetHotRect(0, 0, _inventoryButton->GetW(), _inventoryButton->GetH());
    _inventoryButton->Hide();

    _expertLabel = new CastMemberImage(cast, u"img_expertmodelabel", 57, 563, 100, true);
    _expertLabel->SetName(u"ExpertModeLabel");
    _expertLabel->Hide();
}

void GameScript::ResetMusicState()
{
    _musicPlaying = false;
    _musicNext = 0;
    _musicNextChange = 0;
    _musicFadedOut = false;
    _musicChangeRequested = false;
}

void GameScript::CreateAmbientAnimations() {}

void GameScript::DeleteAmbientAnimations()
{
    _ambientAnimations.clear();
}

void GameScript::CreateAmbientEffect() {}

void GameScript::UpdateRandomEffects(ConfigFile* cfg)
{
    _ambientEffect = cfg;
    _effectRunning = false;
}

void GameScript::TriggerRandomEffect(unsigned) {}

void GameScript::ScrollTreeForEvent() {}

void GameScript::AutoScrollGenerationStrip()
{
    SetCursorMode(3);
    if (!_familyTree) {
        AutoScrollEnded();
        return;
    }
    _familyTree->AllowInput(false);
    _familyTree->AllowGenerationButtonsInput(false);
    ConfigFile* settings = _familyTree->GetConfig();
    const int ms = settings ? int(double(settings->Value(u"generationStrip", u"timeAutoScroll", 15000))) : 15000;
    // The tree hears the end of its own scroll and hands it back here.
    _familyTree->AutoScrollToGeneration(12, _familyTree, ms);
}

void GameScript::ScrollTreeAfterAnnouncement() {}

// Until the game's own options and rules dialogs are built, the menu's
// buttons open the engine's.
void GameScript::ShowOptions()
{
    MainMenuScript::ShowOptions();
}

void GameScript::ShowRules()
{
    MainMenuScript::ShowRules();
}
