#pragma once

#include "input/NavigationAction.h"

#include <QList>
#include <optional>

namespace kavra {

// The gamepad's share of navigation, by SDL's game controller layout (button
// positions, not labels): the d-pad and the left stick move, A (bottom)
// accepts, B (right) goes back, the shoulder buttons page, the triggers jump
// by letter, Start opens the menu.
std::optional<NavigationAction::Value> ActionForControllerButton(int sdlButton);

// A controller's sticks and triggers as presses and releases: a stick pushed
// past half way presses its direction, if that is the direction it is pushed
// most, and lets go under a lower mark, so that a stick resting near the mark
// does not flicker; a trigger likewise.
class ControllerAxes {
public:
    static constexpr int PressMark = 16384;
    static constexpr int ReleaseMark = 10000;

    struct Change {
        NavigationAction::Value action;
        bool pressed;
        bool operator==(const Change&) const = default;
    };

    // `sdlAxis` an SDL_GameControllerAxis, value -32768..32767 (triggers 0..32767).
    QList<Change> moved(int sdlAxis, int value);

private:
    struct Held {
        bool negative = false;
        bool positive = false;
    };
    QList<Change> stickMoved(int axis, int value, int other, NavigationAction::Value negativeAction,
                             NavigationAction::Value positiveAction);
    QList<Change> triggerMoved(int axis, int value, NavigationAction::Value action);

    int m_values[6] = {};
    Held m_held[6];
};

} // namespace kavra
