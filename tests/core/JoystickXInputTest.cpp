/*
 * Scripted pad states are fed to JoystickXInput through replaced entry points and a replaced
 * clock, and the events it reports are compared with tables. In the fixture, At moves the clock,
 * writes a state, has the pad read it, polls and unpacks the events; Run does this for a list of
 * steps. The scripted layer lives in globals and in static settings of the class, so
 * InstallScriptedLayer has to run before a test makes its pad. The last tests check static helpers
 * and run a whole application loop on the same layer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventHandler.h"
#include "core/JoystickXInput.h"
#include "core/TickSource.h"

namespace {

// The scripted pad layer: four pads whose state the test writes, a clock
// the test moves, and the motor speeds last sent.
XInputState g_state[4];
bool g_present[4];
unsigned g_now;
uint16_t g_motorLeft, g_motorRight;
bool g_enabled;

unsigned Now() { return g_now; }
void EnableScripted(bool on) { g_enabled = on; }
unsigned GetScripted(unsigned user, XInputState* s)
{
    // The range test comes first because user is the index into the two four-element arrays.
    if (user > 3 || !g_present[user]) {
        return PlatformPads::kNotConnected;
    }
    *s = g_state[user];
    return PlatformPads::kSuccess;
}
unsigned SetScripted(unsigned, uint16_t left, uint16_t right)
{
    g_motorLeft = left;
    g_motorRight = right;
    return PlatformPads::kSuccess;
}

// A polled event in a form that can be compared and printed. The pad number is left out, since At
// checks it separately.
struct Ev {
    int type, code, v1, v2;
    bool operator==(const Ev& o) const { return type == o.type && code == o.code && v1 == o.v1 && v2 == o.v2; }
};

// Turns events into text for failure messages, for example "{207,1,0,0} " for one press of A.
std::string Show(const std::vector<Ev>& events)
{
    std::string s;
    for (const Ev& e : events) {
        s += "{" + std::to_string(e.type) + "," + std::to_string(e.code) + "," + std::to_string(e.v1) + "," +
             std::to_string(e.v2) + "} ";
    }
    return s;
}

// Puts the globals back to four absent pads at time 0, then installs the layer. The entry points
// and the clock are set before Initialize, so that what it calls lands in the script. Any test
// using the layer must call this itself or through ScriptedPad, as another test may have left
// different entry points.
void InstallScriptedLayer()
{
    for (XInputState& s : g_state) {
        s = XInputState();
    }
    for (bool& p : g_present) {
        p = false;
    }
    g_now = 0;
    g_motorLeft = g_motorRight = 0;
    g_enabled = false;
    JoystickXInput::EntryPoints points;
    points.enable = &EnableScripted;
    points.getState = &GetScripted;
    points.setState = &SetScripted;
    JoystickXInput::UseEntryPoints(points);
    TickSource::SetForTest(&Now);
    JoystickXInput::Initialize(true);
}

// One moment of a script: the pad's state from then on, and the events the
// poll at that time must give.
struct Step {
    unsigned time;
    uint16_t buttons;
    int16_t lx, ly, rx, ry;
    uint8_t lt, rt;
    // The list must match exactly and in order; an empty one demands that the poll gives nothing.
    std::vector<Ev> expected;
};

class ScriptedPad : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallScriptedLayer();
        // The pad is plugged in before the object exists, so that its first read already finds it
        // connected.
        g_present[0] = true;
        pad = std::make_unique<JoystickXInput>();
        pad->SetID(0);
    }

    // Writes the state (a new packet number when it differs), reads the pad
    // as the main loop does and polls it.
    std::vector<Ev> At(unsigned time, const XInputState& wanted, JoystickXInput& p, int user = 0)
    {
        // The clock moves before the read and the poll, because stick passes and the end of
        // vibration are judged by it.
        g_now = time;
        XInputState next = wanted;
        // Taking over the old packet number first makes the comparison cover just the controls. A
        // held state therefore keeps its number and a changed one gets the next, as XInput itself
        // reports them.
        next.packetNumber = g_state[user].packetNumber;
        if (std::memcmp(&next, &g_state[user], sizeof next) != 0) {
            next.packetNumber = g_state[user].packetNumber + 1;
        }
        g_state[user] = next;
        p.UpdateJoystickState();
        std::vector<SDL_Event> raw;
        p.Joystick_PollEvent(raw, user);
        std::vector<Ev> out;
        for (const SDL_Event& e : raw) {
            PadEventRecord r;
            // The pad's record lies at the start of the SDL_Event, so its bytes are copied out
            // rather than read through a cast pointer.
            std::memcpy(&r, &e, sizeof r);
            EXPECT_EQ(r.pad, user);
            out.push_back({r.type, r.control, r.value1, r.value2});
        }
        return out;
    }

    void Run(const std::string& name, const std::vector<Step>& steps)
    {
        // The steps act on one pad in turn, so what a step expects depends on what the earlier
        // ones left held.
        for (const Step& s : steps) {
            XInputState st;
            st.buttons = s.buttons;
            st.thumbLX = s.lx;
            st.thumbLY = s.ly;
            st.thumbRX = s.rx;
            st.thumbRY = s.ry;
            st.leftTrigger = s.lt;
            st.rightTrigger = s.rt;
            std::vector<Ev> got = At(s.time, st, *pad);
            EXPECT_EQ(got, s.expected) << name << " at " << s.time << ": got " << Show(got);
        }
    }

    std::unique_ptr<JoystickXInput> pad;
};

constexpr uint16_t kA = XINPUT_A, kRight = XINPUT_DPAD_RIGHT, kUp = XINPUT_DPAD_UP, kLeft = XINPUT_DPAD_LEFT;

}  // namespace

// A press is event 207 and a release 206, both with mouse button 1 as their code. The step at 60
// crosses the 50 ms mark, to show that the pass made there does not report the held button again.
TEST_F(ScriptedPad, AButtonIsTheLeftMouseButtonAndHoldingGivesNothingMore)
{
    Run("A", {
                 {10, kA, 0, 0, 0, 0, 0, 0, {{207, 1, 0, 0}}},
                 {20, kA, 0, 0, 0, 0, 0, 0, {}},
                 {60, kA, 0, 0, 0, 0, 0, 0, {}},   // a stick pass runs; A is already down
                 {70, 0, 0, 0, 0, 0, 0, 0, {{206, 1, 0, 0}}},
                 {80, 0, 0, 0, 0, 0, 0, 0, {}},
             });
}

// The change at 10 reports at once but does not restart the 50 ms period: the repeats come at 50
// and 100, not at 60 and 110. At 99 just 49 ms have gone by since the last pass, so nothing is
// due.
TEST_F(ScriptedPad, HeldDpadMovesThePointerOnEveryStateChangeAndEveryFiftyMs)
{
    Run("d-pad right", {
                           {10, kRight, 0, 0, 0, 0, 0, 0, {{208, 123, 10000, 0}}},
                           {30, kRight, 0, 0, 0, 0, 0, 0, {}},
                           {50, kRight, 0, 0, 0, 0, 0, 0, {{208, 123, 10000, 0}}},
                           {99, kRight, 0, 0, 0, 0, 0, 0, {}},
                           {100, kRight, 0, 0, 0, 0, 0, 0, {{208, 123, 10000, 0}}},
                           {110, 0, 0, 0, 0, 0, 0, 0, {}},   // releasing makes no event
                           {150, 0, 0, 0, 0, 0, 0, 0, {}},
                       });
}

// Each axis gets 10000 divided by the square root of 2, cut to 7071, so a diagonal is as fast as a
// straight move. Left is negative x and up is positive y.
TEST_F(ScriptedPad, DiagonalDpadMovesThePointerDiagonally)
{
    Run("up-left", {{10, uint16_t(kUp | kLeft), 0, 0, 0, 0, 0, 0, {{208, 113, -7071, 7071}}}});
}

TEST_F(ScriptedPad, UnmappedDpadGivesPadButtonEvents)
{
    // With 205 mapped to nothing, the d-pad gives a press 201 with the direction's code and a
    // release 202 with 110. Unlike pointer motion, a held direction is not repeated at 50.
    pad->MapControlButton(205, 0, 0);
    Run("unmapped up", {
                           {10, kUp, 0, 0, 0, 0, 0, 0, {{201, 111, 0, 0}}},
                           {50, kUp, 0, 0, 0, 0, 0, 0, {}},
                           {60, 0, 0, 0, 0, 0, 0, 0, {{202, 110, 0, 0}}},
                       });
}

// The release in the middle has to clear the remembered direction; if 113 were still held as the
// last one, the press at 30 would look unchanged and give no event.
TEST_F(ScriptedPad, UnmappedDpadDiagonalReportsAgainAfterTheDpadWasReleased)
{
    pad->MapControlButton(205, 0, 0);
    uint16_t upLeft = kUp | kLeft;
    Run("diagonal twice", {
                              {10, upLeft, 0, 0, 0, 0, 0, 0, {{201, 113, 0, 0}}},
                              {20, 0, 0, 0, 0, 0, 0, 0, {{202, 110, 0, 0}}},
                              {30, upLeft, 0, 0, 0, 0, 0, 0, {{201, 113, 0, 0}}},
                          });
}

// With both axes at 7864 the stick is about 11121 from the centre and still counts as at rest, so
// the zone is tested per axis and includes its edge. Coming back to rest gives a single event 203
// with code 109, and the next pass at rest gives none.
TEST_F(ScriptedPad, StickDeadZoneDirectionAndReturnToRest)
{
    Run("left stick", {
                          {50, 0, 3000, -2000, 0, 0, 0, 0, {}},   // inside the dead zone
                          {100, 0, 7864, 7864, 0, 0, 0, 0, {}},   // still inside, at its edge
                          {150, 0, 20000, 300, 0, 0, 0, 0, {{208, 108, 20000, 300}}},
                          {200, 0, 0, 0, 0, 0, 0, 0, {{203, 109, 0, 0}}},
                          {250, 0, 0, 0, 0, 0, 0, 0, {}},
                      });
}

// One unit beyond the edge is enough. With y at 0 the direction is 107, whereas y = 300 in the
// test above makes it the diagonal 108.
TEST_F(ScriptedPad, StickJustOutsideTheDeadZoneMoves)
{
    Run("edge", {{50, 0, 7865, 0, 0, 0, 0, 0, {{208, 107, 7865, 0}}}});
}

TEST_F(ScriptedPad, FourDirectionBandMakesNearlyPureMovesPure)
{
    // The band changes the direction code and leaves the values alone: x = 20000, y = 300 becomes
    // 107 instead of 108 because 300 is within 1000, but 300 is still reported. With both axes at
    // 20000 neither is within the band and the diagonal 102 stays.
    pad->Set4DirectionDeadZone(1000);
    Run("band", {
                    {50, 0, 20000, 300, 0, 0, 0, 0, {{208, 107, 20000, 300}}},
                    {100, 0, -500, -20000, 0, 0, 0, 0, {{208, 105, -500, -20000}}},
                    {150, 0, -20000, 20000, 0, 0, 0, 0, {{208, 102, -20000, 20000}}},
                });
}

// The right stick uses event 204 both for moving and for returning to rest, told apart by code
// 109, where the left stick has 208 and 203.
TEST_F(ScriptedPad, RightStickIsItsOwnKind)
{
    Run("right stick", {
                           {50, 0, 0, 0, 0, -20000, 0, 0, {{204, 105, 0, -20000}}},
                           {100, 0, 0, 0, 0, 0, 0, 0, {{204, 109, 0, 0}}},
                       });
}

// The code describes the two triggers together: the left alone gives 147, and adding the right
// gives a new press with 149. Letting go of the left while the right stays at 90 gives the release
// 202 with 146.
TEST_F(ScriptedPad, DigitalTriggersPressAndRelease)
{
    Run("digital", {
                       {10, 0, 0, 0, 0, 0, 200, 0, {{201, 147, 0, 0}}},
                       {20, 0, 0, 0, 0, 0, 200, 90, {{201, 149, 0, 0}}},
                       {30, 0, 0, 0, 0, 0, 0, 90, {{202, 146, 0, 0}}},
                   });
}

TEST_F(ScriptedPad, AnalogTriggersReportBothValuesOnEveryStickPass)
{
    // In analog mode the triggers wait for the 50 ms pass, so the pull at 10 is first reported at
    // 50. The left value comes first, unchanged values are sent again at 100, and two zeros give
    // no event.
    pad->SetAnalogTriggers(true);
    Run("analog", {
                      {10, 0, 0, 0, 0, 0, 128, 64, {}},
                      {50, 0, 0, 0, 0, 0, 128, 64, {{200, 200, 128, 64}}},
                      {100, 0, 0, 0, 0, 0, 128, 64, {{200, 200, 128, 64}}},
                      {150, 0, 0, 0, 0, 0, 0, 0, {}},
                  });
}

TEST_F(ScriptedPad, MouseButtonStateFollowsTheMappedButtons)
{
    XInputState st;
    st.buttons = XINPUT_B;
    At(10, st, *pad);
    EXPECT_TRUE(pad->IsMouseButtonDown(3));
    EXPECT_FALSE(pad->IsMouseButtonDown(1));
    EXPECT_FALSE(pad->IsMouseButtonDown(2));
    st.buttons = 0;
    At(20, st, *pad);
    EXPECT_FALSE(pad->IsMouseButtonDown(3));
}

TEST_F(ScriptedPad, UnmappingAppliesAtTheNextRead)
{
    // The call is static and takes effect when the pad next reads its state. The neutral read at 5
    // applies it, so that A then gives the pad event 201 with 139 instead of mouse button 1.
    JoystickXInput::UnMapControlButton(0, 139);
    XInputState st;
    At(5, st, *pad);
    st.buttons = kA;
    std::vector<Ev> got = At(10, st, *pad);
    EXPECT_EQ(got, (std::vector<Ev>{{201, 139, 0, 0}})) << Show(got);
}

// Pad 0 reads between the request for pad 1 and pad 1's own read. A request dropped by whichever
// pad reads first would leave A mapped on the second pad.
TEST_F(ScriptedPad, UnmappingOfOnePadIsNotLostWhenAnotherPadReadsFirst)
{
    g_present[1] = true;
    JoystickXInput second;
    second.SetID(1);
    JoystickXInput::UnMapControlButton(1, 139);
    XInputState st;
    At(5, st, *pad, 0);
    At(5, st, second, 1);
    st.buttons = kA;
    std::vector<Ev> got = At(10, st, second, 1);
    EXPECT_EQ(got, (std::vector<Ev>{{201, 139, 0, 0}})) << Show(got);
}

TEST_F(ScriptedPad, VibrationSpeedsAndTimedStop)
{
    XInputState st;
    At(100, st, *pad);
    // Fifty percent of 65535 is 32767.5, cut to 32767. The 500 ms count from the time 100 set
    // above: at 600 the motors still run, and at 601 they are stopped.
    pad->SetVibrationPercent(50, 100, 500);
    EXPECT_EQ(g_motorLeft, 32767);
    EXPECT_EQ(g_motorRight, 65535);
    At(600, st, *pad);
    EXPECT_EQ(pad->GetVibrationRight(), 65535);
    At(601, st, *pad);
    EXPECT_EQ(pad->GetVibrationLeft(), 0);
    EXPECT_EQ(pad->GetVibrationRight(), 0);
    EXPECT_EQ(g_motorRight, 0);
    // Percentages are held between 0 and 100, so 250 gives full speed and -5 gives none. The
    // largest unsigned long as duration means no time limit.
    pad->SetVibrationPercent(250, -5, static_cast<unsigned long>(-1));
    EXPECT_EQ(g_motorLeft, 65535);
    EXPECT_EQ(g_motorRight, 0);
    At(100000, st, *pad);
    EXPECT_EQ(pad->GetVibrationLeft(), 65535);   // no duration: runs until told
}

TEST(JoystickXInputLayer, AbsentPadAndMissingLayerReportDisconnected)
{
    InstallScriptedLayer();
    JoystickXInput pad;
    pad.SetID(2);
    EXPECT_FALSE(pad.IsConnected());
    EXPECT_EQ(pad.GetLastResult(), PlatformPads::kNotConnected);
    g_present[2] = true;
    // Plugging a pad in is noticed at its next read; until then the object keeps reporting the
    // earlier result.
    pad.UpdateJoystickState();
    EXPECT_TRUE(pad.IsConnected());

    // Empty entry points stand for a system without the library. They stay installed after this
    // test, so a later one must install its own.
    JoystickXInput::UseEntryPoints(JoystickXInput::EntryPoints());
    EXPECT_FALSE(JoystickXInput::LoadXInputLibrary());
    EXPECT_EQ(pad.UpdateJoystickState(), 0u);
    EXPECT_FALSE(pad.IsConnected());
}

// Two codes for the same control share one alias, such as 110 and 111 with 1 or 138 and 139 with
// 11. Codes without an alias, such as 113 and 109, give 0.
TEST(JoystickXInputLayer, StateAliasesPairPressAndReleaseCodes)
{
    struct Row {
        int code, alias;
    } rows[] = {{110, 1}, {111, 1}, {113, 0}, {119, 2}, {114, 3}, {123, 4}, {126, 5}, {129, 6},
                {138, 11}, {139, 11}, {145, 14}, {146, 15}, {149, 16}, {109, 0}, {150, 0}, {203, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(JoystickXInput::GetStateAlias(r.code), r.alias) << r.code;
    }
}

// The pointer moves by the pad value divided by 1000 and cut toward zero: -7071 gives -7, so x
// goes from 400 to 393, and y, which is subtracted, from 300 to 307. Results past an edge are held
// there: 795 + 32 = 827 becomes 799. A cursor at -80,-80 comes out in the middle of the 800 by 600
// screen, and without a cursor the motion counts from 0,0.
TEST(JoystickXInputLayer, PadMotionMovesThePointerWithinTheScreen)
{
    struct Row {
        bool cursor;
        int cx, cy;
        short vx, vy;
        int x, y;
    } rows[] = {
        {true, 400, 300, 10000, 0, 410, 300},
        {true, 400, 300, 0, 10000, 400, 290},     // stick up moves the pointer up
        {true, 400, 300, -7071, -7071, 393, 307},
        {true, 795, 5, 32767, 32767, 799, 0},     // held at the right and top edges
        {true, 10, 590, -32768, -32768, 0, 599},  // and at the left and bottom edges
        {true, -80, -80, -32768, 32767, 400, 300},
        {false, 0, 0, 20000, -20000, 20, 20},
    };
    for (const Row& r : rows) {
        // Both start at -1, which no row expects, so an output left unwritten fails.
        int x = -1, y = -1;
        JoystickXInput::PadMotionToPointer(r.cursor, r.cx, r.cy, r.vx, r.vy, 800, 600, &x, &y);
        EXPECT_EQ(x, r.x) << r.cx << "," << r.cy << " + " << r.vx << "," << r.vy;
        EXPECT_EQ(y, r.y) << r.cx << "," << r.cy << " + " << r.vx << "," << r.vy;
    }
}

namespace {

// An application that records what the pads make it do and quits after a
// number of passes, moving the scripted clock 10 ms a pass.
class PadApp : public EventHandler {
public:
    std::vector<std::string> calls;
    int passes = 0;
    void OnMouseMove(unsigned short, unsigned short, short xrel, short, bool left, bool right, bool,
                     bool fromPad) override
    {
        calls.push_back("move " + std::to_string(xrel) + (left ? " L" : "") + (right ? " R" : "") +
                        (fromPad ? " pad" : ""));
    }
    void OnRButtonDown(unsigned short x, unsigned short y) override
    {
        calls.push_back("rdown " + std::to_string(x) + "," + std::to_string(y));
    }
    void DoIt() override
    {
        g_now += 10;
        // Seven passes bring the clock from 0 to 70 ms, past the stick pass at 50 and short of the
        // one at 100, so the motion is recorded once.
        if (++passes >= 7) {
            Quit(0);
        }
    }
};

}  // namespace

TEST(PadsInTheMainLoop, PadMotionCarriesTheButtonsOfThePadThatMadeIt)
{
    InstallScriptedLayer();
    // Only the third pad is plugged in, holding B and the d-pad right.
    g_present[2] = true;
    g_state[2].buttons = XINPUT_B | XINPUT_DPAD_RIGHT;
    // The number must differ from the 0 left by InstallScriptedLayer, so that the state counts as
    // new.
    g_state[2].packetNumber = 1;
    // The process holds one application, so an earlier one is forgotten before PadApp is made. The
    // inner block then destroys PadApp before the second call and SDL_Quit.
    Application::ForgetApplication();
    {
        PadApp app;
        EXPECT_EQ(Application::Execute(0, nullptr), 0);
        EXPECT_FALSE(g_enabled);   // the pad layer is switched off at exit
        // The held state was read at start-up; the first stick pass (50 ms)
        // reports it: the pointer moves with B held, then B clicks.
        ASSERT_EQ(app.calls, (std::vector<std::string>{"move 10000 R pad", "rdown 0,0"}));
        EXPECT_TRUE(app.UsedJoystick());
    }
    Application::ForgetApplication();
    SDL_Quit();
}
