#pragma once

#include <QMetaType>

namespace kavra {

// One thing a plain joystick (one SDL has no controller mapping for) did:
// a button went down or up, a hat changed, an axis moved.
struct JoystickInput {
    enum Kind { Button, Hat, Axis };
    Kind kind = Button;
    int index = 0;
    // Button: 1 down, 0 up; hat: SDL_HAT_* bits; axis: -32768..32767.
    int value = 0;
};

} // namespace kavra

Q_DECLARE_METATYPE(kavra::JoystickInput)
