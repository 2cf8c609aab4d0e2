// A screen script on a dummy 800 x 600 screen with a real framework and its
// primary manager, for the tests of the splash and the menu. A fixture takes
// it in as a further base and opens it once its data files are in place.
#pragma once

#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <chrono>
#include <memory>
#include <thread>

#include "core/QueuedResources.h"
#include "core/Rectangle.h"
#include "core/TickSource.h"
#include "stage/AnimationManager.h"
#include "stage/Resources.h"

template <class FrameworkT, class ScriptT>
class ScriptScreen {
protected:
    // The clock every frame reads; the test moves it on.
    static unsigned& Ticks()
    {
        static unsigned ticks = 1;
        return ticks;
    }
    // The screen's size for the stage and the test's clock from tick 1.
    void StartClock()
    {
        Rectangle::SetScreenWH(800, 600);
        Ticks() = 1;
        TickSource::SetForTest([] { return Ticks(); });
    }
    // Builds the framework, the screen and its manager, then the script
    // (of the given type) as the manager's script.
    template <class Made = ScriptT>
    void OpenScreen()
    {
        framework = std::make_unique<FrameworkT>();
        screen = SDL_SetVideoMode(800, 600, 32, 0);
        ASSERT_NE(screen, nullptr);
        manager = std::make_unique<AnimationManager>(framework.get(), screen, false, true);
        framework->SetAnimationManager(manager.get());
        script = std::make_unique<Made>(framework.get(), manager->GetGameTime());
        manager->SetScript(script.get());
    }
    // Waits until the loader thread has loaded every group queued so far, as
    // a frame of the game would find them on a quiet machine; the test's
    // clock stands meanwhile. However long a busy machine keeps the loader
    // from running, the frames that follow see the same groups. Half a
    // minute without the queue done leaves it to the test's own checks.
    static void WaitForTheLoader()
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        QueuedResources unloaded;
        while (Resources::GetFirstUnloadedQueuedResource(unloaded) && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // The script goes before the screen it draws on, the framework last.
    void CloseScreen()
    {
        script.reset();
        manager.reset();
        framework.reset();
        TickSource::SetForTest(nullptr);
    }

    SDL_Surface* screen = nullptr;
    std::unique_ptr<FrameworkT> framework;
    std::unique_ptr<AnimationManager> manager;
    std::unique_ptr<ScriptT> script;
};
