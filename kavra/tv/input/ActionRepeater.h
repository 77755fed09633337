#pragma once

#include "input/NavigationAction.h"

#include <QtGlobal>
#include <optional>

namespace kavra {

// When a held action comes again: once after a first delay, then at a steady
// interval. Only the action held last repeats, as a keyboard does. Times are
// milliseconds of any monotonic clock, given by the caller, so the rule is
// the same under test as on a sofa.
class ActionRepeater {
public:
    struct Timing {
        int delayMs = 400;
        int intervalMs = 90;
    };

    ActionRepeater() = default;
    explicit ActionRepeater(Timing timing) : m_timing(timing) {}

    const Timing& timing() const { return m_timing; }
    void setTiming(Timing timing) { m_timing = timing; }

    // The action was pressed at `now`; a repeating one starts its delay and
    // takes over from the one that repeated before.
    void start(NavigationAction::Value action, qint64 now);
    // Releasing an action that is not the repeating one changes nothing.
    void stop(NavigationAction::Value action);
    void stopAll() { m_action.reset(); }

    // The repeat due by `now`, if any. One per call: after a stall (a slow
    // frame) the next repeat counts from now, rather than a burst of
    // catch-up moves that would overshoot.
    std::optional<NavigationAction::Value> due(qint64 now);
    // When the next repeat is due; empty when nothing repeats.
    std::optional<qint64> nextDue() const;

private:
    Timing m_timing;
    std::optional<NavigationAction::Value> m_action;
    qint64 m_next = 0;
};

} // namespace kavra
