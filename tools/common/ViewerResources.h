// Shared by the developer viewers that show a piece of the game screen
// without playing up to it.
#pragma once

#include "stage/Resources.h"

namespace viewer {

// What the game screen has loaded by the time its stories, hints and
// message boxes show: the fonts, the game's pictures, both sound groups and
// the music.
inline void LoadGameScreenResources()
{
    Resources::CreateFonts(Resources::GetCfg(u"CFG_FONTS"), u"Fonts", nullptr);
    Resources::CreateImageResources(Resources::GetCfg(u"CFG_IMAGES"), u"gameimages", nullptr);
    Resources::CreateSounds(Resources::GetCfg(u"CFG_AUDIO"), u"MenuSounds", nullptr);
    Resources::CreateSounds(Resources::GetCfg(u"CFG_AUDIO"), u"GameSounds", nullptr);
    Resources::CreateMusic(Resources::GetCfg(u"CFG_AUDIO"), u"Music", nullptr);
}

}  // namespace viewer
