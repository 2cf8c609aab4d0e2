// The game's own configuration "cfg/game/orbel.cfg" (CFG_ORBEL): the board
// items, defines and game switches its users read by key, and the in-game
// menu button's look and place, read once here. Registered by the game
// screen's controller; the registry owns it from then on.
#pragma once

#include "core/ConfigFile.h"

class GameConfigFile : public ConfigFile {
public:
    explicit GameConfigFile(const wstring16& path);
    ~GameConfigFile() override = default;
    GameConfigFile(const GameConfigFile&) = delete;
    GameConfigFile& operator=(const GameConfigFile&) = delete;

    const wstring16& GetMenuButtonImage() const { return _menuButtonImage; }
    const Pt& GetMenuButtonPos() const { return _menuButtonPos; }
    const Pt& GetMenuButtonHotRect() const { return _menuButtonHotRect; }
    const Dimension& GetMenuButtonHotRectDim() const { return _menuButtonHotRectDim; }

private:
    wstring16 _menuButtonImage;       // an image resource name; required
    Pt _menuButtonPos{0, 0};
    Pt _menuButtonHotRect{0, 0};      // the hot area's corner within the button
    Dimension _menuButtonHotRectDim{0, 0};
};
