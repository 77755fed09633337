#include "shell/IdleWatch.h"

namespace kavra {

IdleWatch::IdleWatch(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { setIdle(true); });
}

void IdleWatch::setSeconds(int seconds)
{
    seconds = qMax(0, seconds);
    if (seconds == m_seconds)
        return;
    m_seconds = seconds;
    Q_EMIT secondsChanged();
    poke();
}

void IdleWatch::setIdle(bool idle)
{
    if (idle == m_idle)
        return;
    m_idle = idle;
    Q_EMIT idleChanged();
}

void IdleWatch::poke()
{
    (void)wake();
}

bool IdleWatch::wake()
{
    const bool wasIdle = m_idle;
    setIdle(false);
    if (m_seconds > 0)
        m_timer.start(m_seconds * 1000);
    else
        m_timer.stop();
    return wasIdle;
}

void IdleWatch::sleepNow()
{
    m_timer.stop();
    setIdle(true);
}

} // namespace kavra
