#include "input/GamepadActions.h"

#include <SDL_gamecontroller.h>
#include <cstdlib>

namespace kavra {

std::optional<NavigationAction::Value> ActionForControllerButton(int sdlButton)
{
    using A = NavigationAction;
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return A::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return A::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return A::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return A::Right;
    case SDL_CONTROLLER_BUTTON_A:
        return A::Accept;
    case SDL_CONTROLLER_BUTTON_B:
        return A::Back;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return A::PageUp;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return A::PageDown;
    case SDL_CONTROLLER_BUTTON_START:
        return A::Menu;
    default:
        return std::nullopt;
    }
}

QList<ControllerAxes::Change> ControllerAxes::moved(int sdlAxis, int value)
{
    if (sdlAxis < 0 || sdlAxis >= SDL_CONTROLLER_AXIS_MAX)
        return {};
    m_values[sdlAxis] = value;
    using A = NavigationAction;
    switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return stickMoved(sdlAxis, value, m_values[SDL_CONTROLLER_AXIS_LEFTY], A::Left, A::Right);
    case SDL_CONTROLLER_AXIS_LEFTY:
        return stickMoved(sdlAxis, value, m_values[SDL_CONTROLLER_AXIS_LEFTX], A::Up, A::Down);
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return triggerMoved(sdlAxis, value, A::LetterPrevious);
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return triggerMoved(sdlAxis, value, A::LetterNext);
    default:
        return {};
    }
}

QList<ControllerAxes::Change> ControllerAxes::stickMoved(int axis, int value, int other,
                                                         NavigationAction::Value negativeAction,
                                                         NavigationAction::Value positiveAction)
{
    QList<Change> changes;
    Held& held = m_held[axis];
    const int size = std::abs(value);
    if (held.negative && (value > -ReleaseMark)) {
        held.negative = false;
        changes.append({negativeAction, false});
    }
    if (held.positive && (value < ReleaseMark)) {
        held.positive = false;
        changes.append({positiveAction, false});
    }
    // Pushed mostly along the other axis: a diagonal, not this direction.
    if (size < PressMark || size < std::abs(other))
        return changes;
    if (value < 0 && !held.negative) {
        held.negative = true;
        changes.append({negativeAction, true});
    } else if (value > 0 && !held.positive) {
        held.positive = true;
        changes.append({positiveAction, true});
    }
    return changes;
}

QList<ControllerAxes::Change> ControllerAxes::triggerMoved(int axis, int value, NavigationAction::Value action)
{
    Held& held = m_held[axis];
    if (!held.positive && value >= PressMark) {
        held.positive = true;
        return {{action, true}};
    }
    if (held.positive && value < ReleaseMark) {
        held.positive = false;
        return {{action, false}};
    }
    return {};
}

} // namespace kavra
