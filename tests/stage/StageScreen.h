// A dummy-driver SDL screen of 800 x 600 at 32 bits with a framework and a
// primary AnimationManager over it that records what each frame pushes to
// the display, and a member that paints a solid colour, for the frame and
// painting tests.
#pragma once

#include <SDL/SDL.h>

#include <memory>
#include <vector>

#include "StageFixture.h"
#include "app/Framework.h"
#include "stage/Script.h"
#include "stage/AnimationManager.h"
#include "stage/Canvas.h"

namespace stagetest {

class TestFramework : public Framework {
public:
    bool HasInputFocus() override { return focus; }
    bool IsGameIconic() override { return iconic; }
    bool focus = true;
    bool iconic = false;
};

// Keeps the rectangles of the last frame's present.
class CapturingManager : public AnimationManager {
public:
    using AnimationManager::AnimationManager;
    void UpdateRects() override
    {
        Capture(GetDirtyRects());
        AnimationManager::UpdateRects();
    }
    bool Flip() override
    {
        Capture(GetPaintCanvas()->GetDirtyRects());
        return AnimationManager::Flip();
    }
    std::vector<Rectangle> presented;

private:
    void Capture(const std::vector<Rectangle*>& list)
    {
        presented.clear();
        for (Rectangle* r : list)
            presented.push_back(*r);
    }
};

class ColorMember : public RecordingMember {
public:
    ColorMember(Cast* cast, int x, int y, int priority, Color color, int size = 20)
        : RecordingMember(cast, x, y, priority, size, size), _color(color)
    {
    }
    void Paint(Canvas* canvas, Rectangle* area) override
    {
        RecordingMember::Paint(canvas, area);
        Rectangle box{short(GetX()), short(GetY()), short(GetW()), short(GetH())};
        if (area)
            box = box - *area;
        if (!box.IsEmpty())
            canvas->FillRect(box, _color);
    }

private:
    Color _color;
};

class RecordingScript : public Script {
public:
    bool KeyDown(SDLKey key, SDLMod, unsigned short, bool) override
    {
        keys.push_back(key);
        return false;
    }
    void UserActivity(int, int, unsigned) override { ++activity; }
    void DoState(int) override { ++states; }
    std::vector<SDLKey> keys;
    int activity = 0;
    int states = 0;
};

inline Color PixelAt(SDL_Surface* s, int x, int y)
{
    return Canvas::GetPixel(s, x, y);
}

class ScreenTest : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        screen = SDL_SetVideoMode(800, 600, 32, 0);
        ASSERT_NE(screen, nullptr);
        framework = std::make_unique<TestFramework>();
        manager = std::make_unique<CapturingManager>(framework.get(), screen, fullScreen, true);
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

    bool fullScreen = false;
    SDL_Surface* screen = nullptr;
    std::unique_ptr<TestFramework> framework;
    std::unique_ptr<CapturingManager> manager;
};

}  // namespace stagetest
