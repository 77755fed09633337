#pragma once

#include "input/NavigationAction.h"

#include <QHash>
#include <QObject>

namespace kavra {

class NavigationInput;

// Keys of a window as navigation actions (KeyActions), with the same repeat
// as a gamepad's: the system's own key repeat is swallowed. A text field
// with the focus (a search) gets its keys as they are. The mouse and any
// other key count as activity, for the screen saver.
class KeyboardNavigation : public QObject {
    Q_OBJECT
public:
    KeyboardNavigation(NavigationInput& input, QObject* parent = nullptr);

    // Watches `window` (a QWindow) for as long as both live.
    void watch(QObject* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool TextEntryHasFocus();

    NavigationInput& m_input;
    // The action each held key pressed, so that letting go of Ctrl first
    // still releases what Ctrl+Page Down pressed.
    QHash<int, NavigationAction::Value> m_held;
};

} // namespace kavra
