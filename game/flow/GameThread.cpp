#include "flow/GameThread.h"

#include <SDL/SDL.h>

#include "flow/GameScript.h"

GameThread::GameThread(GameScript* owner) : _owner(owner)
{
    SetName(u"GameThread");
}

GameThread::~GameThread()
{
    // The loop reads _owner: it must have ended before this object goes.
    Stop();
    WaitForExit();
}

int GameThread::OnExecute()
{
    if (!IsRunning()) {
        return 0;
    }
    while (IsRunning()) {
        if (IsPaused()) {
            SDL_Delay(kPausedSleepMs);
            continue;
        }
        if (_owner) {
            _owner->BuildOrbelGame();
        }
        SDL_Delay(kActiveSleepMs);
    }
    return 0;
}
