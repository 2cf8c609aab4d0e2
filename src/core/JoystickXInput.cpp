/*
 * Turns a pad's state into event records appended to the caller's list. Each tick needs
 * UpdateJoystickState first, which keeps the last state as _previous and reads _current, then one
 * Joystick_PollEvent, which compares the two and runs the release, press and stick passes. The
 * passes look up _mappings to choose an event's type and code, and _down, indexed by alias, keeps
 * a held button from reporting again. Entry points, availability, the clock and pending unmappings
 * are static and shared between pads, so Initialize comes before SetID, and SetID before polling.
 */
#include "core/JoystickXInput.h"

#include <cstring>

#include "core/EventHandler.h"
#include "core/TickSource.h"

unsigned JoystickXInput::_startTime = 0;
unsigned JoystickXInput::_elapsedTime = 0;
bool JoystickXInput::_updateMappings[4] = {};
bool JoystickXInput::_btnUnMap[4][JoystickXInput::kCodes] = {};
bool JoystickXInput::_available = false;
bool JoystickXInput::_useOwnEntryPoints = false;
JoystickXInput::EntryPoints JoystickXInput::_entryPoints;

namespace {

// A button of the pad: its bit, press and release codes and down-flag alias.
struct PadButton {
    uint16_t bit;
    int press;
    int release;
    int alias;
};

constexpr PadButton kDpad[4] = {
    {XINPUT_DPAD_UP, 111, 110, 1},
    {XINPUT_DPAD_DOWN, 119, 118, 2},
    {XINPUT_DPAD_LEFT, 115, 114, 3},
    {XINPUT_DPAD_RIGHT, 123, 122, 4},
};

constexpr PadButton kButtons[10] = {
    {XINPUT_START, 127, 126, 5},          {XINPUT_BACK, 129, 128, 6},
    {XINPUT_LEFT_THUMB, 131, 130, 7},     {XINPUT_RIGHT_THUMB, 133, 132, 8},
    {XINPUT_LEFT_SHOULDER, 135, 134, 9},  {XINPUT_RIGHT_SHOULDER, 137, 136, 10},
    {XINPUT_A, 139, 138, 11},             {XINPUT_B, 141, 140, 12},
    {XINPUT_X, 143, 142, 13},             {XINPUT_Y, 145, 144, 14},
};

constexpr int kLeftTriggerPress = 147, kLeftTriggerRelease = 146, kLeftTriggerAlias = 15;
constexpr int kRightTriggerPress = 149, kRightTriggerRelease = 148, kRightTriggerAlias = 16;

// 0.24 of full deflection; the axes are whole numbers, so |v| <= 7864 is inside.
constexpr int kDeadZone = 7864;

bool InDeadZone(int16_t v)
{
    return v >= -kDeadZone && v <= kDeadZone;
}

int Abs(int v)
{
    return v < 0 ? -v : v;
}

bool ValidCode(int code)
{
    return code >= 100 && code < 100 + JoystickXInput::kCodes;
}

}  // namespace

// Only the aliases are filled; types and codes stay zero, so until SetID or MapControlButton sets
// a remap each control reports as its plain pad event.
JoystickXInput::JoystickXInput()
{
    for (int i = 0; i < kCodes; ++i) {
        _mappings[i].alias = GetStateAlias(100 + i);
    }
}

bool JoystickXInput::LoadXInputLibrary()
{
    if (!_useOwnEntryPoints) {
        _entryPoints = EntryPoints();
        if (PlatformPads::Load()) {
            _entryPoints.enable = &PlatformPads::Enable;
            _entryPoints.getState = &PlatformPads::GetState;
            _entryPoints.setState = &PlatformPads::SetState;
        }
    }
    // Both calls are required, while enable may be null. An incomplete set is wiped, even one
    // installed by UseEntryPoints, which must then be called again before another load can
    // succeed.
    _available = _entryPoints.getState && _entryPoints.setState;
    if (!_available) {
        _entryPoints = EntryPoints();
    }
    return _available;
}

void JoystickXInput::Initialize(bool)
{
    LoadXInputLibrary();
    if (_available) {
        if (_entryPoints.enable) {
            _entryPoints.enable(true);
        }
        _startTime = TickSource::Now();
    }
}

void JoystickXInput::Shutdown()
{
    if (_available && _entryPoints.enable) {
        _entryPoints.enable(false);
    }
}

// Flips the flag alone. Passing true needs entry points already loaded, because
// UpdateJoystickState calls getState without a null check.
void JoystickXInput::Enable(bool available)
{
    _available = available;
}

void JoystickXInput::UseEntryPoints(const EntryPoints& points)
{
    _entryPoints = points;
    _useOwnEntryPoints = true;
}

// Only records the request, as the mappings belong to the objects. A later read applies it through
// UpdateDefaults once the pad was connected before and after that read; the _btnUnMap entry stays
// set, so a later SetID applies it again.
void JoystickXInput::UnMapControlButton(int pad, int code)
{
    if (pad < 0 || pad > 3 || !ValidCode(code)) {
        return;
    }
    _btnUnMap[pad][code - 100] = true;
    _updateMappings[pad] = true;
}

int JoystickXInput::GetStateAlias(int code)
{
    if (code < 110 || code > 149) {
        return 0;
    }
    // Codes 110..125 are the d-pad: pairs for up, (up-left), down, ... where
    // only the four pure directions have a flag of their own.
    switch (code) {
    case 110: case 111: return 1;
    case 118: case 119: return 2;
    case 114: case 115: return 3;
    case 122: case 123: return 4;
    default: break;
    }
    if (code < 126) {
        return 0;
    }
    // A press and its release share one flag: 126 and 127 give 5, 138 and 139 give 11, and 149
    // gives 5 + 23 / 2 = 16, the last slot of _down.
    return 5 + (code - 126) / 2;
}

void JoystickXInput::PadMotionToPointer(bool haveCursor, int cursorX, int cursorY, short valueX, short valueY,
                                        int width, int height, int* x, int* y)
{
    // Integer division drops the remainder: 7071 moves 7 pixels and 999 none.
    int px = (haveCursor ? cursorX : 0) + valueX / 1000;
    int py = (haveCursor ? cursorY : 0) - valueY / 1000;
    // One push moves at most 32 pixels, so a cursor on the screen cannot get this far out and is
    // clamped to 0 below; the restart needs a cursor already at -68 or less.
    if (px < -99) {
        px = width / 2;
    }
    if (py < -99) {
        py = height / 2;
    }
    *x = px < 0 ? 0 : (px > width - 1 ? width - 1 : px);
    *y = py < 0 ? 0 : (py > height - 1 ? height - 1 : py);
}

void JoystickXInput::SetID(int id)
{
    _padId = id;
    // Order matters: the defaults overwrite the whole table, so unmappings go on last, and a
    // caller's own MapControlButton calls must follow SetID or they are lost.
    SetDefaultRemaps();
    UpdateJoystickState();
    UpdateDefaults();
}

unsigned JoystickXInput::UpdateJoystickState()
{
    // This 0 means nothing was read, so callers must ask IsConnected rather than judge by the
    // return value.
    if (!_available || _padId < 0 || _padId > 3) {
        _connected = false;
        return 0;
    }
    // Copied before the read, because ReleasePass finds releases by comparing the two states: a
    // bit set in _previous and clear in _current was let go.
    _previous = _current;
    bool wasConnected = _connected;
    _lastResult = _entryPoints.getState(unsigned(_padId), &_current);
    _connected = _lastResult == PlatformPads::kSuccess;
    if (_connected && wasConnected && _updateMappings[_padId]) {
        UpdateDefaults();
        _updateMappings[_padId] = false;
    }
    return _lastResult;
}

void JoystickXInput::Push(std::vector<SDL_Event>& events, int type, int padIndex, int code, int state,
                          int value1, int value2) const
{
    SDL_Event event;
    // The whole event is zeroed first, so bytes beyond the record are defined. The record has to
    // fit in an SDL_Event, and the casts keep 8 bits of type and code and 16 of each value.
    std::memset(&event, 0, sizeof event);
    PadEventRecord record{};
    record.type = Uint8(type);
    record.pad = Uint8(padIndex);
    record.control = Uint8(code);
    record.state = Uint8(state);
    record.value1 = Sint16(value1);
    record.value2 = Sint16(value2);
    std::memcpy(&event, &record, sizeof record);
    events.push_back(event);
}

// A button held over many passes reports once: the flag set here blocks repeats until a release
// clears it. With the default remaps A's 139 goes out as PAD_MOUSE_DOWN with code 1.
void JoystickXInput::MakePress(std::vector<SDL_Event>& events, int padIndex, int code, int alias)
{
    if (_down[alias]) {
        return;
    }
    Mapping m = GetMapping(code);
    Push(events, m.type ? m.type : PAD_BUTTON_DOWN, padIndex, m.code ? m.code : code, 1, 0, 0);
    _down[alias] = true;
}

void JoystickXInput::MakeRelease(std::vector<SDL_Event>& events, int padIndex, int code, int alias)
{
    Mapping m = GetMapping(code);
    Push(events, m.type ? m.type : PAD_BUTTON_UP, padIndex, m.code ? m.code : code, 0, 0, 0);
    _down[alias] = false;
}

void JoystickXInput::AddJoystickDownEvent(std::vector<SDL_Event>& events, int padIndex, int code, int alias,
                                          int x, int y)
{
    if (code == -1 || !ValidCode(code) || alias < 0 || alias >= kAliases) {
        return;
    }
    // Any type set on 205 turns d-pad presses into motion. No down flag is set, so the motion
    // repeats on each press pass while the direction is held.
    if (DpadMovesPointer() && (x != 0 || y != 0)) {
        Mapping m = GetMapping(code);
        Push(events, _mappings[205 - 100].type, padIndex, m.code ? m.code : code, 0, x, y);
        return;
    }
    MakePress(events, padIndex, code, alias);
}

void JoystickXInput::AddJoystickUpEvent(std::vector<SDL_Event>& events, int padIndex, int code, int alias)
{
    if (code == -1 || !ValidCode(code) || alias < 0 || alias >= kAliases) {
        return;
    }
    // The presses went out as motion, so no release event is due; clearing the flag matters if a
    // press was reported before 205 was mapped.
    if (DpadMovesPointer() && alias >= 1 && alias <= 4) {
        _down[alias] = false;
        return;
    }
    MakeRelease(events, padIndex, code, alias);
}

// Call once per UpdateJoystickState: a second poll on the same two states would report the
// releases again.
int JoystickXInput::Joystick_PollEvent(std::vector<SDL_Event>& events, int padIndex)
{
    _elapsedTime = TickSource::Now() - _startTime;
    if (_vibrationStop != 0 && _elapsedTime > _vibrationStop) {
        _vibrationLeft = _vibrationRight = 0;
        _vibrationStop = 0;
        if (_available) {
            _entryPoints.setState(unsigned(_padId), 0, 0);
        }
    }
    bool pressTick = false;
    if (_axisRepeat != 0 && _elapsedTime >= _nextPressPass) {
        _nextPressPass = _elapsedTime + _axisRepeat;
        pressTick = true;
    }
    bool stickTick = false;
    if (_elapsedTime >= _nextStickPass) {
        _nextStickPass = _elapsedTime + _buttonRepeat;
        stickTick = true;
    }
    bool changed = _previous.packetNumber != _current.packetNumber;
    if (!changed && !pressTick && !stickTick) {
        return 0;
    }
    // Releases go first: with 205 unmapped, rolling the d-pad from up to right in one step gives
    // 110, then 123.
    if (changed) {
        ReleasePass(events, padIndex);
    }
    if (pressTick || _axisRepeat == 0) {
        PressPass(events, padIndex);
    }
    if (stickTick) {
        StickPass(events, padIndex);
    }
    return 0;
}

void JoystickXInput::ReleasePass(std::vector<SDL_Event>& events, int padIndex)
{
    uint16_t was = _previous.buttons;
    uint16_t now = _current.buttons;
    for (const PadButton& d : kDpad) {
        if ((was & d.bit) && !(now & d.bit)) {
            AddJoystickUpEvent(events, padIndex, d.release, d.alias);
            break;
        }
    }
    // The diagonals share flag 0 and have no release of their own; a d-pad
    // back at rest frees it, or a second diagonal press would never report.
    if ((now & 0x000F) == 0) {
        _down[0] = false;
    }
    for (const PadButton& b : kButtons) {
        if ((was & b.bit) && !(now & b.bit)) {
            MakeRelease(events, padIndex, b.release, b.alias);
        }
    }
    // Analog triggers are left to StickPass. Otherwise any nonzero value counts as a press, and
    // only a return to zero as the release.
    if (!_analogTriggers) {
        if (_previous.leftTrigger != 0 && _current.leftTrigger == 0) {
            MakeRelease(events, padIndex, kLeftTriggerRelease, kLeftTriggerAlias);
        }
        if (_previous.rightTrigger != 0 && _current.rightTrigger == 0) {
            MakeRelease(events, padIndex, kRightTriggerRelease, kRightTriggerAlias);
        }
    }
}

void JoystickXInput::PressPass(std::vector<SDL_Event>& events, int padIndex)
{
    uint16_t now = _current.buttons;
    bool up = now & XINPUT_DPAD_UP, down = now & XINPUT_DPAD_DOWN;
    bool left = now & XINPUT_DPAD_LEFT, right = now & XINPUT_DPAD_RIGHT;
    struct DpadCase {
        bool holds;
        int code;
        int alias;
        int x;
        int y;
    };
    // The pure directions exclude their neighbours, so up and left together match 113 alone.
    // Diagonal parts are 10000 / sqrt(2) = 7071, which keeps the push equally long;
    // PadMotionToPointer makes 10 pixels of 10000 and 7 of 7071.
    const DpadCase cases[8] = {
        {up && !left && !right, 111, 1, 0, 10000},   {down && !left && !right, 119, 2, 0, -10000},
        {left && !up && !down, 115, 3, -10000, 0},   {right && !up && !down, 123, 4, 10000, 0},
        {up && left, 113, 0, -7071, 7071},           {up && right, 125, 0, 7071, 7071},
        {down && left, 117, 0, -7071, -7071},        {down && right, 121, 0, 7071, -7071},
    };
    for (const DpadCase& c : cases) {
        if (c.holds) {
            AddJoystickDownEvent(events, padIndex, c.code, c.alias, c.x, c.y);
            break;
        }
    }
    for (const PadButton& b : kButtons) {
        if (now & b.bit) {
            MakePress(events, padIndex, b.press, b.alias);
        }
    }
    if (!_analogTriggers) {
        if (_current.leftTrigger != 0) {
            MakePress(events, padIndex, kLeftTriggerPress, kLeftTriggerAlias);
        }
        if (_current.rightTrigger != 0) {
            MakePress(events, padIndex, kRightTriggerPress, kRightTriggerAlias);
        }
    }
}

void JoystickXInput::StickPass(std::vector<SDL_Event>& events, int padIndex)
{
    // Both axes must be inside for a stick to be quieted. With x 500 and y 9000 both values stay,
    // and Direction with a band of 0 answers 108, not 101.
    if (_deadZone) {
        // Cleared in the state itself, so the next read's previous state is
        // the quiet one too.
        if (InDeadZone(_current.thumbLX) && InDeadZone(_current.thumbLY)) {
            _current.thumbLX = _current.thumbLY = 0;
        }
        if (InDeadZone(_current.thumbRX) && InDeadZone(_current.thumbRY)) {
            _current.thumbRX = _current.thumbRY = 0;
        }
    }
    const Mapping& triggers = _mappings[200 - 100];
    // Repeats on each stick pass while either trigger is off zero. A type mapped on 200 sends this
    // even with analog triggers off, beside the button-style events of the other passes.
    if ((_current.leftTrigger != 0 || _current.rightTrigger != 0) && (_analogTriggers || triggers.type != 0)) {
        Push(events, triggers.type ? triggers.type : PAD_TRIGGER, padIndex, triggers.code ? triggers.code : 200, 0,
             _current.leftTrigger, _current.rightTrigger);
    }
    Stick(events, padIndex, PAD_STICK_A, _current.thumbLX, _current.thumbLY, _leftOffCentre);
    Stick(events, padIndex, PAD_STICK_B, _current.thumbRX, _current.thumbRY, _rightOffCentre);
}

void JoystickXInput::Stick(std::vector<SDL_Event>& events, int padIndex, int kind, int16_t x, int16_t y,
                           bool& offCentre)
{
    if (x == 0 && y == 0) {
        if (offCentre) {
            // Back at rest is always the stick's own event, whatever it is mapped to.
            Push(events, kind, padIndex, kStickCentre, 0, 0, 0);
            offCentre = false;
        }
        return;
    }
    const Mapping& stick = _mappings[kind - 100];
    int direction = Direction(x, y);
    const Mapping& remap = _mappings[direction - 100];
    Push(events, stick.type ? stick.type : kind, padIndex, remap.code ? remap.code : direction, 0, x, y);
    offCentre = true;
}

int JoystickXInput::Direction(int x, int y) const
{
    // Codes run anticlockwise from 101 for up to 108 for up-right. Horizontal is tested first, so
    // with a band of 8000 the point (3000, 5000) gives 107. Stick handles (0, 0) itself, as no
    // code here stands for rest.
    int band = _fourDirectionBand;
    if (x < 0 && Abs(y) <= band) return 103;
    if (x > 0 && Abs(y) <= band) return 107;
    if (Abs(x) <= band && y > 0) return 101;
    if (Abs(x) <= band && y < 0) return 105;
    if (y > 0) return x < 0 ? 102 : 108;
    return x < 0 ? 104 : 106;
}

void JoystickXInput::SetVibrationPercent(float left, float right, unsigned long durationMs)
{
    if (!_available) {
        return;
    }
    // Out-of-range percentages are held to 0..100 so the speed stays a motor speed.
    auto speed = [](float percent) {
        percent = percent < 0.0f ? 0.0f : (percent > 100.0f ? 100.0f : percent);
        // 50 percent gives 0.5 * 65535 = 32767 after truncation.
        return uint16_t(percent / 100.0f * 65535.0f);
    };
    _vibrationLeft = speed(left);
    _vibrationRight = speed(right);
    _entryPoints.setState(unsigned(_padId < 0 ? 0 : _padId), _vibrationLeft, _vibrationRight);
    // A duration of -1 sets no stop time. Otherwise the time counts from the last poll's
    // _elapsedTime, and a sum of 0 becomes 1 because 0 means no stop is pending.
    if (durationMs != static_cast<unsigned long>(-1)) {
        unsigned stop = _elapsedTime + unsigned(durationMs);
        _vibrationStop = stop == 0 ? 1 : stop;
    }
}

void JoystickXInput::MapControlButton(int code, int type, int value)
{
    if (!ValidCode(code)) {
        return;
    }
    _mappings[code - 100] = Mapping{type, value, GetStateAlias(code)};
}

JoystickXInput::Mapping JoystickXInput::GetMapping(int code) const
{
    return ValidCode(code) ? _mappings[code - 100] : Mapping{0, 0, 0};
}

void JoystickXInput::SetDefaultRemaps()
{
    for (int i = 0; i < kCodes; ++i) {
        _mappings[i] = Mapping{0, 0, GetStateAlias(100 + i)};
    }
    MapControlButton(138, PAD_MOUSE_UP, 1);
    MapControlButton(139, PAD_MOUSE_DOWN, 1);
    MapControlButton(140, PAD_MOUSE_UP, 3);
    MapControlButton(141, PAD_MOUSE_DOWN, 3);
    MapControlButton(142, PAD_MOUSE_UP, 2);
    MapControlButton(143, PAD_MOUSE_DOWN, 2);
    MapControlButton(203, PAD_MOUSE_MOTION, 0);
    MapControlButton(205, PAD_MOUSE_MOTION, 0);
}

void JoystickXInput::UpdateDefaults()
{
    if (_padId < 0 || _padId > 3) {
        return;
    }
    for (int i = 0; i < kCodes; ++i) {
        if (_btnUnMap[_padId][i]) {
            _mappings[i] = Mapping{0, 0, GetStateAlias(100 + i)};
        }
    }
}

bool JoystickXInput::IsMouseButtonDown(int button) const
{
    if (button < 1 || button > 3) {
        return false;
    }
    // Codes 100 to 149 cover the controls that have down flags. With the default remaps button 3
    // matches 140, whose alias 12 leads to _down[12].
    for (int i = 0; i < 50; ++i) {
        const Mapping& m = _mappings[i];
        bool mouseKind = m.type == PAD_MOUSE_UP || m.type == PAD_MOUSE_DOWN;
        if (mouseKind && m.code == button && _down[m.alias]) {
            return true;
        }
    }
    return false;
}
