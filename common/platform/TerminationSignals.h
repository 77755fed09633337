#pragma once

#include <QObject>

class QSocketNotifier;

namespace kavra {

// While it lives, a termination (SIGTERM, as at logout), an interrupt
// (SIGINT) or a hang-up (SIGHUP) no longer ends the program at once: the
// program's thread is told, through its event loop, so it can finish its
// work and save first. A second signal of the same kind then ends the
// program as it would have without this.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

Q_SIGNALS:
    void Received(int signal);

private:
    void Read();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace kavra
