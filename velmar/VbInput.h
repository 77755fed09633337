#pragma once

#include "velmar/VelmarExport.h"

#include <Qt>

class QKeyEvent;

namespace velmar {

// Mouse buttons, shift states and key codes in the numbering the controls' events use:
// buttons left 1, right 2, middle 4; shift 1, ctrl 2, alt 4; key codes of the virtual keys.
class VELMAR_EXPORT VbInput
{
public:
    static short Button(Qt::MouseButton button);
    static short Buttons(Qt::MouseButtons buttons);
    static short Shift(Qt::KeyboardModifiers modifiers);
    static short KeyCode(int qtKey);
};

} // namespace velmar
