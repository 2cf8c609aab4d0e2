/*
 * Sends hand-built SDL events through EventHandler::OnEvent and checks which virtual handlers are
 * reached, and in which order. Dispatch stands in for a real handler and records one name per
 * call, and Make and Active build the events. A table covers the event types one by one; the tests
 * after it cover what a single event can't show: the joystick flag over several events, the
 * keyboard modifier state and the event filter. Each test calls Application::ForgetApplication
 * before it sends an event.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/EventHandler.h"

namespace {

// Names each handler call so a table can say which one an event reaches.
class Dispatch : public EventHandler {
public:
    std::vector<std::string> calls;
    void Add(const std::string& s) { calls.push_back(s); }
    void OnInputFocus() override { Add("inputfocus"); }
    // The base class flag tells whether the same event also takes away the active state. Losing
    // input focus and activity together gives "inputblur+deact", losing focus alone gives
    // "inputblur".
    void OnInputBlur() override { Add(_blurWithDeactivation ? "inputblur+deact" : "inputblur"); }
    void OnMouseFocus() override { Add("mousefocus"); }
    void OnMouseBlur() override { Add("mouseblur"); }
    void ResetScreenMode() override { Add("resetscreen"); }
    void OnMinimize() override { Add("minimize"); }
    void OnRestore() override { Add("restore"); }
    void OnKeyDown(SDLKey, SDLMod, unsigned short) override { Add("keydown"); }
    void OnKeyUp(SDLKey, SDLMod, unsigned short) override { Add("keyup"); }
    // Real and pad-made motion share this handler; only the last argument tells them apart.
    void OnMouseMove(unsigned short, unsigned short, short, short, bool, bool, bool, bool pad) override
    {
        Add(pad ? "padmove" : "move");
    }
    void OnLButtonDown(unsigned short, unsigned short) override { Add("ldown"); }
    void OnLButtonUp(unsigned short, unsigned short) override { Add("lup"); }
    void OnRButtonDown(unsigned short, unsigned short) override { Add("rdown"); }
    void OnRButtonUp(unsigned short, unsigned short) override { Add("rup"); }
    void OnMButtonDown(unsigned short, unsigned short) override { Add("mdown"); }
    void OnMButtonUp(unsigned short, unsigned short) override { Add("mup"); }
    void OnWheelButtonDown(unsigned short, unsigned short) override { Add("wheeldown"); }
    void OnWheelButtonUp(unsigned short, unsigned short) override { Add("wheelup"); }
    void OnJoyAxis(unsigned char, unsigned char, short) override { Add("joyaxis"); }
    void OnJoyButtonDown(unsigned char, unsigned char) override { Add("joybdown"); }
    void OnJoyButtonUp(unsigned char, unsigned char) override { Add("joybup"); }
    void OnJoyHat(unsigned char, unsigned char, unsigned char) override { Add("joyhat"); }
    void OnJoyBall(unsigned char, unsigned char, short, short) override { Add("joyball"); }
    void OnJoystickMove(unsigned char, unsigned char kind, unsigned char, short, short) override
    {
        // The kind goes into the name because both stick events end here: PAD_STICK_A is recorded
        // as padstick203, PAD_STICK_B as padstick204.
        Add("padstick" + std::to_string(kind));
    }
    void OnJoystickButtonDown(unsigned char, unsigned char) override { Add("padbdown"); }
    void OnJoystickButtonUp(unsigned char, unsigned char) override { Add("padbup"); }
    void OnJoystickTrigger(unsigned char, unsigned char, short, short) override { Add("padtrigger"); }
    void OnResize(int, int) override { Add("resize"); }
    void OnExpose() override { Add("expose"); }
    void OnUser(unsigned char type, int, void*, void*) override { Add("user" + std::to_string(type)); }
};

SDL_Event Make(Uint8 type, Uint8 button = 0)
{
    SDL_Event e;
    // SDL_Event is a union, so the whole of it is zeroed; whichever member OnEvent reads then
    // holds 0 wherever nothing was set.
    std::memset(&e, 0, sizeof e);
    e.type = type;
    if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
        e.button.button = button;
    } else if (type >= 200) {
        // Types from 200 up are not SDL's own, so the button is written straight to byte 2, which
        // is also where SDL 1.2 keeps it in a mouse button event.
        reinterpret_cast<Uint8*>(&e)[2] = button;
    }
    return e;
}

// One event can carry several state bits, and the single gain value applies to all of them: 0 for
// lost, 1 for gained.
SDL_Event Active(Uint8 gain, Uint8 state)
{
    SDL_Event e = Make(SDL_ACTIVEEVENT);
    e.active.gain = gain;
    e.active.state = state;
    return e;
}

}  // namespace

TEST(EventHandlerDispatch, EventToHandlerTable)
{
    struct Row {
        SDL_Event event;
        std::vector<std::string> calls;
        bool usedJoystick;
    };
    // Calls are compared in order, so a full activation must give mouse focus, input focus, screen
    // reset and restore in that sequence. Buttons 4 and 5 are the wheel and count only when
    // pressed; their release reaches no handler, nor does button 6. Pad clicks arrive at the same
    // handlers as real ones and differ only in the joystick flag. Types such as 0, 24 and 205 fall
    // through to OnUser, but SDL_QUIT and SDL_SYSWMEVENT do not.
    std::vector<Row> rows = {
        {Make(SDL_KEYDOWN), {"keydown"}, false},
        {Make(SDL_KEYUP), {"keyup"}, false},
        {Make(SDL_MOUSEMOTION), {"move"}, false},
        {Make(PAD_MOUSE_MOTION), {"padmove"}, true},
        {Make(SDL_MOUSEBUTTONDOWN, 1), {"ldown"}, false},
        {Make(SDL_MOUSEBUTTONDOWN, 2), {"mdown"}, false},
        {Make(SDL_MOUSEBUTTONDOWN, 3), {"rdown"}, false},
        {Make(SDL_MOUSEBUTTONDOWN, 4), {"wheelup"}, false},
        {Make(SDL_MOUSEBUTTONDOWN, 5), {"wheeldown"}, false},
        {Make(SDL_MOUSEBUTTONDOWN, 6), {}, false},
        {Make(PAD_MOUSE_DOWN, 1), {"ldown"}, true},
        {Make(SDL_MOUSEBUTTONUP, 1), {"lup"}, false},
        {Make(SDL_MOUSEBUTTONUP, 2), {"mup"}, false},
        {Make(SDL_MOUSEBUTTONUP, 3), {"rup"}, false},
        {Make(SDL_MOUSEBUTTONUP, 4), {}, false},
        {Make(SDL_MOUSEBUTTONUP, 5), {}, false},
        {Make(PAD_MOUSE_UP, 3), {"rup"}, true},
        {Make(SDL_JOYAXISMOTION), {"joyaxis"}, true},
        {Make(SDL_JOYBALLMOTION), {"joyball"}, true},
        {Make(SDL_JOYHATMOTION), {"joyhat"}, true},
        {Make(SDL_JOYBUTTONDOWN), {"joybdown"}, true},
        {Make(SDL_JOYBUTTONUP), {"joybup"}, true},
        {Make(PAD_TRIGGER), {"padtrigger"}, true},
        {Make(PAD_BUTTON_DOWN), {"padbdown"}, true},
        {Make(PAD_BUTTON_UP), {"padbup"}, true},
        {Make(PAD_STICK_A), {"padstick203"}, true},
        {Make(PAD_STICK_B), {"padstick204"}, true},
        {Make(SDL_VIDEORESIZE), {"resize"}, false},
        {Make(SDL_VIDEOEXPOSE), {"expose"}, false},
        {Make(SDL_QUIT), {}, false},
        {Make(SDL_SYSWMEVENT), {}, false},
        {Make(0), {"user0"}, false},
        {Make(SDL_USEREVENT), {"user24"}, false},
        {Make(205), {"user205"}, false},
        {Make(209), {"user209"}, false},
        {Active(0, SDL_APPINPUTFOCUS | SDL_APPACTIVE), {"inputblur+deact", "minimize"}, false},
        {Active(1, SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS | SDL_APPACTIVE),
         {"mousefocus", "inputfocus", "resetscreen", "restore"}, false},
        {Active(0, SDL_APPINPUTFOCUS), {"inputblur"}, false},
        {Active(0, SDL_APPMOUSEFOCUS), {"mouseblur"}, false},
    };
    Application::ForgetApplication();
    for (Row& row : rows) {
        // A new object for each row, so neither recorded calls nor the joystick flag carry over.
        Dispatch d;
        Application::ForgetApplication();
        d.OnEvent(&row.event);
        // The type is a Uint8 and would print as a character without the cast.
        EXPECT_EQ(d.calls, row.calls) << "event type " << int(row.event.type);
        // The flag is compared only for rows that expect a call, and not for activation or resize
        // events.
        if (!row.calls.empty() && row.event.type != SDL_ACTIVEEVENT && row.event.type != SDL_VIDEORESIZE) {
            EXPECT_EQ(d.UsedJoystick(), row.usedJoystick) << "event type " << int(row.event.type);
        }
    }
}

// The flag is kept from event to event. The table can't show that motion leaves it alone, because
// there it starts out false on a new object.
TEST(EventHandlerDispatch, RealClickClearsPadFlagButMotionDoesNot)
{
    Application::ForgetApplication();
    Dispatch d;
    SDL_Event padClick = Make(PAD_MOUSE_DOWN, 1);
    d.OnEvent(&padClick);
    SDL_Event motion = Make(SDL_MOUSEMOTION);
    d.OnEvent(&motion);
    EXPECT_TRUE(d.UsedJoystick());
    SDL_Event click = Make(SDL_MOUSEBUTTONDOWN, 1);
    d.OnEvent(&click);
    EXPECT_FALSE(d.UsedJoystick());
}

TEST(EventHandlerDispatch, LockModifiersAreResetAfterAKey)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    Application::ForgetApplication();
    Dispatch d;
    // The state holds caps lock and left shift, while the event below names only caps lock.
    // Afterwards the whole state must be KMOD_NONE, so shift is dropped along with the lock.
    SDL_SetModState(static_cast<SDLMod>(KMOD_CAPS | KMOD_LSHIFT));
    SDL_Event key = Make(SDL_KEYDOWN);
    key.key.keysym.mod = static_cast<SDLMod>(KMOD_CAPS);
    d.OnEvent(&key);
    EXPECT_EQ(SDL_GetModState(), KMOD_NONE);
    SDL_Quit();
}

TEST(EventHandlerDispatch, FilterDropsTheEvent)
{
    // Returning true from FilterEvent uses the event up before any handler sees it; the recording
    // is inherited, so an empty list proves it.
    struct Filtering : Dispatch {
        bool FilterEvent(SDL_Event*) override { return true; }
    };
    Application::ForgetApplication();
    Filtering f;
    SDL_Event key = Make(SDL_KEYDOWN);
    f.OnEvent(&key);
    EXPECT_TRUE(f.calls.empty());
}
