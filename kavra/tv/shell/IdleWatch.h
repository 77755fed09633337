#pragma once

#include <QObject>
#include <QTimer>

namespace kavra {

// The screen saver's clock: idle after `seconds` without input (0: never).
// The input that ends the idle time only wakes the screen: `wake` says so,
// and the caller does nothing else with it.
class IdleWatch : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool idle READ isIdle NOTIFY idleChanged)
    Q_PROPERTY(int seconds READ seconds WRITE setSeconds NOTIFY secondsChanged)
public:
    explicit IdleWatch(QObject* parent = nullptr);

    bool isIdle() const { return m_idle; }
    int seconds() const { return m_seconds; }
    void setSeconds(int seconds);

    // Someone is there: the idle time starts again.
    Q_INVOKABLE void poke();
    // The same; true when it was idle, so that the input is spent on waking.
    Q_INVOKABLE bool wake();
    // Idle now (tests, a menu entry).
    Q_INVOKABLE void sleepNow();

Q_SIGNALS:
    void idleChanged();
    void secondsChanged();

private:
    void setIdle(bool idle);

    QTimer m_timer;
    int m_seconds = 0;
    bool m_idle = false;
};

} // namespace kavra
