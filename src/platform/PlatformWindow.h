// How the game's window sits on the desktop. SDL places a window where the
// window manager likes unless told otherwise; the game's window opens centred.
// Its size is fixed because the video mode is never set resizable, so the
// window manager offers no maximising.
#pragma once

class PlatformWindow {
public:
    // Call before the video mode is set. A placement the user chose through
    // SDL's own environment variables is left alone.
    static void CentreNextWindow();
};
