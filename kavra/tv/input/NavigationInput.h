#pragma once

#include "input/ActionRepeater.h"
#include "input/NavigationAction.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

namespace kavra {

// Where every navigation action meets: keys, gamepad buttons and sticks press
// and release actions here, each under a name of its own ("key 16777235",
// "pad 3 dpup"), and the screens hear `triggered` once per press and again
// while a repeating action stays held. An action held by two inputs at once
// (the d-pad and the stick) is pressed once and released with the last one.
class NavigationInput : public QObject {
    Q_OBJECT
public:
    explicit NavigationInput(QObject* parent = nullptr);

    void setTiming(ActionRepeater::Timing timing) { m_repeater.setTiming(timing); }
    const ActionRepeater::Timing& timing() const { return m_repeater.timing(); }

    void press(NavigationAction::Value action, const QString& source);
    void release(NavigationAction::Value action, const QString& source);
    // Every action held by sources whose names start with `prefix` (a
    // controller that went away: "pad 3 "); everything when empty.
    void releaseFrom(const QString& prefix = {});
    // Input that asks for no action (a mouse move, a stick nudged) still
    // shows someone is there.
    void noteActivity() { Q_EMIT activity(); }

    bool isHeld(NavigationAction::Value action) const { return m_holders.contains(action); }

Q_SIGNALS:
    // `repeated`: a repeat of an action still held.
    void triggered(kavra::NavigationAction::Value action, bool repeated);
    // Any input at all, after `triggered` when there is one.
    void activity();

private:
    void repeatDue();
    void schedule();

    QHash<NavigationAction::Value, QSet<QString>> m_holders;
    ActionRepeater m_repeater;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

} // namespace kavra
