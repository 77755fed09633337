#pragma once

#include <QString>
#include <SDL.h>

namespace kavra::test {

// A joystick of SDL's own, for driving the gamepad code without hardware.
// SDL must be running (GamepadManager::start); SDL stopping removes it, and
// then it must not be used again.
class VirtualPad {
public:
    // A game controller SDL knows the layout of (buttons and axes numbered as
    // SDL_GameControllerButton and SDL_GameControllerAxis).
    static VirtualPad Controller(const char* name = "Virtual Pad");
    // A plain joystick SDL has no layout for: 8 buttons, 2 axes, a hat.
    static VirtualPad Plain(const char* name = "Plain Stick");

    VirtualPad(VirtualPad&& other) noexcept;
    ~VirtualPad();

    bool isAttached() const { return m_joystick != nullptr; }
    int instanceId() const { return m_instanceId; }
    QString guid() const;

    void button(int index, bool down) { SDL_JoystickSetVirtualButton(m_joystick, index, down ? 1 : 0); }
    void hat(int index, int value) { SDL_JoystickSetVirtualHat(m_joystick, index, Uint8(value)); }
    void axis(int index, int value) { SDL_JoystickSetVirtualAxis(m_joystick, index, Sint16(value)); }
    // Unplugs it.
    void detach();

private:
    explicit VirtualPad(const SDL_VirtualJoystickDesc& description);
    SDL_Joystick* m_joystick = nullptr;
    int m_instanceId = -1;
};

} // namespace kavra::test
