// The game screen's chrome and ambience: the screen borders, the dimming of
// a waiting screen, the music scheduler, the ambient animations and random
// background effects, and the dialogs the menu buttons open over the game.
// Each stays quiet until its screen members exist.
#include "flow/GameScript.h"

void GameScript::CreateScreenBorders(Cast*) {}

void GameScript::HideScreenBorders() {}

int GameScript::GetBottomBorderHeight()
{
    return 0;
}

void GameScript::DimScreenByTime(int) {}

void GameScript::RestoreScreenBrightness(int) {}

void GameScript::UpdateMusic() {}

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

void GameScript::AutoScrollGenerationStrip() {}

void GameScript::ScrollTreeAfterAnnouncement() {}

void GameScript::ShowOptions()
{
    DebugVar2(0, u"The game's options dialog (CFG_OPTIONS) is not available in this build");
}

void GameScript::ShowRules()
{
    DebugVar2(0, u"The game's rules dialog (CFG_RULES) is not available in this build");
}

void GameScript::ShowPlayAsDialog(int)
{
    DebugVar2(0, u"The sign-in book is not available in this build; players.cfg names who plays");
}
