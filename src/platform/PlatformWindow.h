// How the game's window sits on the desktop. SDL places a window where the
// window manager likes unless told otherwise; the game's window opens centred.
// Its size is fixed because the video mode is never set resizable, so the
// window manager offers no maximising.
#pragma once

#include "core/Text.h"

class PlatformWindow {
public:
    // Call before the video mode is set. A placement the user chose through
    // SDL's own environment variables is left alone.
    static void CentreNextWindow();
    // True when a window is open and minimised.
    static bool IsIconic();
    // Changes the text of the title bar only; the icon's name stays.
    static void SetTitleText(const wstring16& text);
    // Call before SDL starts its video: the driver the player named in
    // SDL_VIDEODRIVER, else X11. SDL's own search would fall back to
    // drivers that draw no window (its text-mode one prints every frame as
    // characters) when no X display is there.
    static void ChooseVideoDriver();
};
