#include "flow/GameThread.h"

#include "flow/GameScript.h"
#include "platform/PlatformEvents.h"

GameThread::GameThread(GameScript* owner) : _owner(owner)
{
    SetName(u"GameThread");
}

GameThread::~GameThread()
{
    // The loop reads _owner and waits on _wake: it must have ended before
    // this object goes.
    Stop();
    WaitForExit();
}

int GameThread::OnExecute()
{
    while (IsRunning()) {
        if (IsPaused()) {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return !IsPaused() || !IsRunning(); });
            continue;
        }
        if (_owner) {
            _owner->BuildOrbelGame();
            // The screen that waits for the sets looks at once.
            PlatformEvents::Wake();
        } else {
            Pause();
        }
    }
    return 0;
}

void GameThread::OnResume()
{
    Wake();
}

void GameThread::OnStop()
{
    Wake();
}

void GameThread::Wake()
{
    // Under the lock: a loop between its look at the flags and its wait
    // cannot miss the signal.
    std::lock_guard<std::mutex> lock(_mutex);
    _wake.notify_all();
}
