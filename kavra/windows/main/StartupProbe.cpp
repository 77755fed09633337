#include "StartupProbe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace kavra {

namespace {

qint64 MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* window, qint64 start) : QObject(window), m_start(start) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Measured once this paint and the window's flush have finished.
            QTimer::singleShot(0, this, [this] {
                std::printf("painted %lld\n", static_cast<long long>(MonotonicNanoseconds() - m_start));
                std::fflush(stdout);
                // Freeing a million games would only blur the figure.
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    qint64 m_start;
    bool m_seen = false;
};

} // namespace

void StartupProbe::Watch(QWidget* window)
{
    bool ok = false;
    const qint64 start = qEnvironmentVariable("KAVRA_BENCH_START").toLongLong(&ok);
    if (!ok)
        return;
    window->installEventFilter(new FirstPaint(window, start));
}

} // namespace kavra
