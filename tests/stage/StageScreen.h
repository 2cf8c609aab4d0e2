// A dummy-driver SDL screen of 800 x 600 at 32 bits with a framework and a
// primary AnimationManager over it, for the frame and painting tests.
#pragma once

#include <SDL/SDL.h>

#include <memory>

#include "StageFixture.h"
#include "core/Framework.h"
#include "stage/AnimationManager.h"

namespace stagetest {

class TestFramework : public Framework {
public:
    bool HasInputFocus() override { return focus; }
    bool focus = true;
};

class ScreenTest : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        screen = SDL_SetVideoMode(800, 600, 32, 0);
        ASSERT_NE(screen, nullptr);
        framework = std::make_unique<TestFramework>();
        manager = std::make_unique<AnimationManager>(framework.get(), screen, false, true);
        framework->SetAnimationManager(manager.get());
    }
    void TearDown() override
    {
        manager.reset();
        framework.reset();
        SDL_Quit();
        StageTest::TearDown();
    }
    // One whole frame at game time t (the clock follows the stepped ticks).
    void Frame(unsigned t)
    {
        Ticks() = t;
        manager->DoIt();
        manager->Render();
    }
    Cast& MainCast() { return *manager->GetCast(); }

    SDL_Surface* screen = nullptr;
    std::unique_ptr<TestFramework> framework;
    std::unique_ptr<AnimationManager> manager;
};

}  // namespace stagetest
