#include "input/KeyActions.h"

namespace kavra {

std::optional<NavigationAction::Value> ActionForKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad's arrows arrive with KeypadModifier; Shift is harmless.
    const Qt::KeyboardModifiers chords = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool control = chords == Qt::ControlModifier;
    if (chords && !control)
        return std::nullopt;
    using A = NavigationAction;
    switch (key) {
    case Qt::Key_PageUp:
        return control ? A::LetterPrevious : A::PageUp;
    case Qt::Key_PageDown:
        return control ? A::LetterNext : A::PageDown;
    default:
        break;
    }
    if (control)
        return std::nullopt;
    switch (key) {
    case Qt::Key_Up:
        return A::Up;
    case Qt::Key_Down:
        return A::Down;
    case Qt::Key_Left:
        return A::Left;
    case Qt::Key_Right:
        return A::Right;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
        return A::Accept;
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
    case Qt::Key_Back:
        return A::Back;
    case Qt::Key_ChannelUp:
        return A::PageUp;
    case Qt::Key_ChannelDown:
        return A::PageDown;
    case Qt::Key_MediaPrevious:
        return A::LetterPrevious;
    case Qt::Key_MediaNext:
        return A::LetterNext;
    case Qt::Key_Menu:
    case Qt::Key_F10:
        return A::Menu;
    default:
        return std::nullopt;
    }
}

} // namespace kavra
