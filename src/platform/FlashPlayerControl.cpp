#include "platform/FlashPlayerControl.h"

bool FlashPlayerControl::_available = false;

bool FlashPlayerControl::Load()
{
    // The kit is a Windows library; there is nothing to look for here, and
    // no library or movie player is ever loaded from any folder.
    _available = false;
    return false;
}

void FlashPlayerControl::Unload()
{
    _available = false;
}

bool FlashPlayerControl::RegisterWindowClass()
{
    return false;
}

void FlashPlayerControl::UnregisterWindowClass()
{
}

void FlashPlayerControl::PutAudioVolume(int)
{
}

bool LoadFlashPlayerControl()
{
    return FlashPlayerControl::Load();
}

void UnloadFlashPlayerControl()
{
    FlashPlayerControl::Unload();
}

int SetFlashWindowListener(FlashWindow, FlashListener, long)
{
    return 0;
}
