#include "core/JoystickXInput.h"

unsigned JoystickXInput::_startTime = 0;

JoystickXInput::JoystickXInput()
{
    SetName(u"JoystickXInput");
}

bool JoystickXInput::LoadLibrary()
{
    return false;
}

void JoystickXInput::Enable(bool)
{
}

bool JoystickXInput::IsAvailable()
{
    return false;
}

void JoystickXInput::SetDefaultRemaps()
{
}

void JoystickXInput::UpdateJoystickState()
{
}

void JoystickXInput::UpdateDefaults()
{
}

bool JoystickXInput::IsMouseButtonDown(int) const
{
    return false;
}

std::vector<SDL_Event> JoystickXInput::PollEvents()
{
    return {};
}
