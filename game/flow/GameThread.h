// GameThread builds the boards' shared image sets (OrbelGame) away from the
// main thread, which keeps drawing the menu or the loading image meanwhile.
// It sleeps paused until its owner asks for a build, builds once, and pauses
// itself again. The owner (the game screen's controller) is not owned; it
// stops the thread and waits for it before it deletes anything the thread
// may be filling.
#pragma once

#include "core/Thread.h"

class GameScript;

class GameThread : public Thread {
public:
    // How long the loop sleeps between its looks at the flags.
    static constexpr int kPausedSleepMs = 100;
    static constexpr int kActiveSleepMs = 1;

    explicit GameThread(GameScript* owner);
    ~GameThread() override;

    GameScript* GetOwner() const { return _owner; }

    // The loop: asleep while paused, else one build step of the owner.
    int OnExecute() override;

private:
    GameScript* _owner;   // not owned
};
