// The binding to the outside Flash-embedding kit. No such kit exists for
// this platform, and nothing is ever loaded: the kit reports itself
// unavailable, so every Flash feature takes its "not available" path
// (members stay plain images, renders give no surface, full-screen movies
// and movie backgrounds do not start).
#pragma once

// A kit window; never made here.
using FlashWindow = void*;
// A kit notification listener: (window, parameter, notification header).
using FlashListener = void (*)(FlashWindow, long, const void*);

class FlashPlayerControl {
public:
    // Loads the kit and looks up its entry points; false: no kit.
    static bool Load();
    // Releases the kit when it was loaded.
    static void Unload();
    static bool IsAvailable() { return _available; }
    // The kit's player version, one number per byte, major in the top byte.
    static unsigned GetUsingFlashVersion() { return 0; }
    // Registers the kit's window class; false without a kit.
    static bool RegisterWindowClass();
    static void UnregisterWindowClass();
    // Passes the sound volume to the kit; nothing without a kit.
    static void PutAudioVolume(int volume);

private:
    static bool _available;   // only ever set by a successful Load
};

// The plain entry points of the binding.
bool LoadFlashPlayerControl();
void UnloadFlashPlayerControl();
// The kit's listener installation; 0 while the kit is unavailable.
int SetFlashWindowListener(FlashWindow window, FlashListener listener, long parameter);
