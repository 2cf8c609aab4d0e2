// GameThread builds the boards' shared image sets (OrbelGame) away from the
// main thread, which keeps drawing the menu or the loading image meanwhile.
// It sleeps paused until its owner asks for a build, builds once, and pauses
// itself again. A paused thread waits on a condition that Resume and Stop
// signal, so it costs nothing while the game waits. The owner (the game
// screen's controller) is not owned; it stops the thread and waits for it
// before it deletes anything the thread may be filling.
#pragma once

#include <condition_variable>
#include <mutex>

#include "core/Thread.h"

class GameScript;

class GameThread : public Thread {
public:
    explicit GameThread(GameScript* owner);
    ~GameThread() override;

    GameScript* GetOwner() const { return _owner; }

    // The loop: asleep while paused, else one build step of the owner.
    int OnExecute() override;
    // Wake the sleeping loop.
    void OnResume() override;
    void OnStop() override;

private:
    void Wake();

    GameScript* _owner;             // not owned
    std::mutex _mutex;              // guards the wait on _wake
    std::condition_variable _wake;  // Resume and Stop signal it
};
