// One queued mouse or gamepad event of an AnimationManager: what happened and
// where, held by the manager's queue until its next frame handles it.
#pragma once

#include <SDL/SDL.h>

#include "core/Debug.h"

class Event : public Debug {
public:
    // Types the engine queues.
    enum : int {
        kMouseDown = 1,
        kMouseUp = 2,
        kMouseMove = 3,
        kMouseDrag = 4,
        kMouseWheel = 5,
        kJoystickTrigger = 12,
        kJoystickButtonUp = 13,
        kJoystickButtonDown = 14,
        kJoystickMove = 15,
    };

    Event(int type, int x, int y, int joyData, int button);
    Event(int type, int x, int y, int button);
    Event(int type, SDLKey& key);
    explicit Event(int type);
    ~Event() override = default;

    int GetType() const { return _type; }
    int GetX() const { return _x; }
    int GetY() const { return _y; }
    int GetButtonNum() const { return _button; }
    SDLKey& GetKey() { return _key; }
    int GetJoyData() const { return _joyData; }

private:
    int _type;
    int _x;
    int _y;
    int _button;    // mouse or pad button, or the stick selector of a pad move
    SDLKey _key;
    int _joyData;   // extra pad value of a pad move
};
