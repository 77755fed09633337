#include "input/NavigationInput.h"

namespace kavra {

NavigationInput::NavigationInput(QObject* parent) : QObject(parent)
{
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &NavigationInput::repeatDue);
}

void NavigationInput::press(NavigationAction::Value action, const QString& source)
{
    QSet<QString>& holders = m_holders[action];
    const bool first = holders.isEmpty();
    holders.insert(source);
    if (first) {
        m_repeater.start(action, m_clock.elapsed());
        schedule();
        Q_EMIT triggered(action, false);
    }
    Q_EMIT activity();
}

void NavigationInput::release(NavigationAction::Value action, const QString& source)
{
    const auto it = m_holders.find(action);
    if (it == m_holders.end())
        return;
    it->remove(source);
    if (!it->isEmpty())
        return;
    m_holders.erase(it);
    m_repeater.stop(action);
    schedule();
}

void NavigationInput::releaseFrom(const QString& prefix)
{
    for (auto it = m_holders.begin(); it != m_holders.end();) {
        it->removeIf([&](const QString& source) { return source.startsWith(prefix); });
        if (it->isEmpty()) {
            m_repeater.stop(it.key());
            it = m_holders.erase(it);
        } else {
            ++it;
        }
    }
    schedule();
}

void NavigationInput::repeatDue()
{
    if (const auto action = m_repeater.due(m_clock.elapsed()))
        Q_EMIT triggered(*action, true);
    schedule();
}

void NavigationInput::schedule()
{
    const auto next = m_repeater.nextDue();
    if (!next) {
        m_timer.stop();
        return;
    }
    m_timer.start(int(qMax<qint64>(0, *next - m_clock.elapsed())));
}

} // namespace kavra
