/*
 * Checks the translation of a raw joystick reading into an XInput state, and the answers given
 * when no pad is there. The mapping tests fill a JoystickReading by hand and pass it to
 * MapReading, so they need no hardware. The two seen flags belong to the caller and carry over
 * from one call to the next, since they decide whether a trigger axis at 0 counts as touched.
 */
#include <gtest/gtest.h>

#include "platform/PlatformPads.h"

namespace {

JoystickReading Xpad()
{
    JoystickReading r;
    r.numAxes = 8;
    r.numButtons = 11;
    r.hasHat = true;
    return r;
}

}  // namespace

TEST(PlatformPadsMapping, XpadButtonsBecomeXInputBits)
{
    // Index 8 maps to no bit, so pressing it must leave the buttons at 0.
    const uint16_t bits[11] = {XINPUT_A,     XINPUT_B,     XINPUT_X, XINPUT_Y,          XINPUT_LEFT_SHOULDER,
                               XINPUT_RIGHT_SHOULDER, XINPUT_BACK, XINPUT_START, 0, XINPUT_LEFT_THUMB,
                               XINPUT_RIGHT_THUMB};
    for (int i = 0; i < 11; ++i) {
        JoystickReading r = Xpad();
        r.buttons[i] = 1;
        bool seen[2] = {false, false};
        XInputState s;
        PlatformPads::MapReading(r, seen, &s);
        EXPECT_EQ(s.buttons, bits[i]) << "SDL button " << i;
    }
}

TEST(PlatformPadsMapping, SticksHatAndAxisDpad)
{
    JoystickReading r = Xpad();
    r.axes[0] = 1000;
    r.axes[1] = -20000;   // SDL: pushed up
    r.axes[3] = -32768;
    // Negating -32768 gives 32768, one more than a signed 16-bit value holds, so 32767 is
    // expected.
    r.axes[4] = -32768;   // flipping keeps it in range
    r.hat = 1 | 2;        // up and right
    bool seen[2] = {false, false};
    XInputState s;
    PlatformPads::MapReading(r, seen, &s);
    EXPECT_EQ(s.thumbLX, 1000);
    EXPECT_EQ(s.thumbLY, 20000);
    EXPECT_EQ(s.thumbRX, -32768);
    EXPECT_EQ(s.thumbRY, 32767);
    EXPECT_EQ(s.buttons, XINPUT_DPAD_UP | XINPUT_DPAD_RIGHT);

    // With no hat, axes 6 and 7 stand in for it, and the hat value still in the reading must no
    // longer count.
    r.hasHat = false;
    r.axes[6] = -32767;
    r.axes[7] = 32767;
    PlatformPads::MapReading(r, seen, &s);
    EXPECT_EQ(s.buttons, XINPUT_DPAD_LEFT | XINPUT_DPAD_DOWN);
}

TEST(PlatformPadsMapping, UntouchedTriggerReadsAsReleased)
{
    JoystickReading r = Xpad();
    bool seen[2] = {false, false};
    XInputState s;
    // SDL reads an axis that never reported as 0, half way on a trigger's scale.
    PlatformPads::MapReading(r, seen, &s);
    EXPECT_EQ(s.leftTrigger, 0);
    EXPECT_EQ(s.rightTrigger, 0);
    r.axes[2] = -32768;
    r.axes[5] = 32767;
    PlatformPads::MapReading(r, seen, &s);
    EXPECT_EQ(s.leftTrigger, 0);
    EXPECT_EQ(s.rightTrigger, 255);
    r.axes[2] = 0;   // once seen, 0 is a real half press
    PlatformPads::MapReading(r, seen, &s);
    // Half of the 0 to 255 scale is 127.5, and the fraction is dropped.
    EXPECT_EQ(s.leftTrigger, 127);
}

TEST(PlatformPadsMapping, SmallPadHasNoTriggersOrRightStick)
{
    JoystickReading r;
    r.numAxes = 2;
    r.numButtons = 4;
    r.axes[0] = -5000;
    r.axes[2] = 12345;   // beyond the pad's axes: ignored
    r.buttons[3] = 1;
    bool seen[2] = {false, false};
    XInputState s;
    PlatformPads::MapReading(r, seen, &s);
    EXPECT_EQ(s.thumbLX, -5000);
    EXPECT_EQ(s.leftTrigger, 0);
    EXPECT_EQ(s.thumbRX, 0);
    EXPECT_EQ(s.buttons, XINPUT_Y);
}

TEST(PlatformPadsService, NoJoystickMeansNoPad)
{
    // Without the joystick service the pads are absent, never a crash.
    XInputState s;
    EXPECT_EQ(PlatformPads::GetState(0, &s), PlatformPads::kNotConnected);
    // XInput numbers its users 0 to 3, so 7 is out of range and gets the same answer as an absent
    // pad.
    EXPECT_EQ(PlatformPads::GetState(7, &s), PlatformPads::kNotConnected);
    EXPECT_EQ(PlatformPads::SetState(0, 100, 100), PlatformPads::kNotConnected);
    PlatformPads::Enable(true);
    PlatformPads::Enable(false);
}
