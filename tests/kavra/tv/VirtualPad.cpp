#include "VirtualPad.h"

namespace kavra::test {

VirtualPad::VirtualPad(const SDL_VirtualJoystickDesc& description)
{
    const int index = SDL_JoystickAttachVirtualEx(&description);
    // Its own handle, so that its inputs can be set; the code under test
    // opens it separately.
    if (index >= 0) {
        m_joystick = SDL_JoystickOpen(index);
        m_instanceId = SDL_JoystickInstanceID(m_joystick);
    }
}

VirtualPad::VirtualPad(VirtualPad&& other) noexcept : m_joystick(other.m_joystick), m_instanceId(other.m_instanceId)
{
    other.m_joystick = nullptr;
}

VirtualPad::~VirtualPad()
{
    detach();
}

VirtualPad VirtualPad::Controller(const char* name)
{
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    description.name = name;
    return VirtualPad(description);
}

VirtualPad VirtualPad::Plain(const char* name)
{
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    description.naxes = 2;
    description.nbuttons = 8;
    description.nhats = 1;
    description.name = name;
    return VirtualPad(description);
}

QString VirtualPad::guid() const
{
    char text[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(m_joystick), text, sizeof text);
    return QString::fromLatin1(text);
}

void VirtualPad::detach()
{
    if (!m_joystick)
        return;
    // SDL stopped meanwhile (a game ran): the pad went with it.
    if (SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_JoystickFromInstanceID(m_instanceId) == m_joystick) {
        SDL_JoystickClose(m_joystick);
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == m_instanceId)
                SDL_JoystickDetachVirtual(index);
    }
    m_joystick = nullptr;
}

} // namespace kavra::test
