/*
 * Each constructor sets every field: a positioned event without pad data gets 0 there, while key
 * and type-only events get -1 for position, button and pad data.
 */
#include "stage/Event.h"

Event::Event(int type, int x, int y, int joyData, int button)
    : _type(type), _x(x), _y(y), _button(button), _key(SDLK_UNKNOWN), _joyData(joyData)
{
    SetName(u"EVENT JOY");
}

Event::Event(int type, int x, int y, int button)
    : _type(type), _x(x), _y(y), _button(button), _key(SDLK_UNKNOWN), _joyData(0)
{
    SetName(u"EVENT 1");
}

Event::Event(int type, SDLKey& key) : _type(type), _x(-1), _y(-1), _button(-1), _key(key), _joyData(-1)
{
    SetName(u"EVENT 2");
}

Event::Event(int type) : _type(type), _x(-1), _y(-1), _button(-1), _key(SDLK_UNKNOWN), _joyData(-1)
{
    SetName(u"EVENT 3");
}
