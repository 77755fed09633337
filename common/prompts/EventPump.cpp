#include "prompts/EventPump.h"

#include <QCoreApplication>

namespace kavra {

void EventPump::Pump()
{
    if (m_sincePumped.isValid() && m_sincePumped.elapsed() < kIntervalMilliseconds)
        return;
    QCoreApplication::processEvents();
    m_sincePumped.start();
}

} // namespace kavra
