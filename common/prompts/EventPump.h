#pragma once

#include <QElapsedTimer>

namespace kavra {

// Lets queued window events run during long work. Loops ask after every item,
// and one pass through the event loop costs about a microsecond even when
// nothing waits: more than naming a game. So the events run at most every
// few milliseconds, still far sooner than anyone can see.
class EventPump {
public:
    static constexpr qint64 kIntervalMilliseconds = 10;

    void Pump();

private:
    QElapsedTimer m_sincePumped;
};

} // namespace kavra
