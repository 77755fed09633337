#include "input/ActionRepeater.h"

namespace kavra {

void ActionRepeater::start(NavigationAction::Value action, qint64 now)
{
    if (!NavigationAction::Repeats(action))
        return;
    m_action = action;
    m_next = now + m_timing.delayMs;
}

void ActionRepeater::stop(NavigationAction::Value action)
{
    if (m_action == action)
        m_action.reset();
}

std::optional<NavigationAction::Value> ActionRepeater::due(qint64 now)
{
    if (!m_action || now < m_next)
        return std::nullopt;
    const qint64 scheduled = m_next + m_timing.intervalMs;
    m_next = scheduled > now ? scheduled : now + m_timing.intervalMs;
    return m_action;
}

std::optional<qint64> ActionRepeater::nextDue() const
{
    if (!m_action)
        return std::nullopt;
    return m_next;
}

} // namespace kavra
