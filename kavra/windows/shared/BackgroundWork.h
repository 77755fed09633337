#pragma once

#include <QObject>
#include <functional>
#include <thread>

namespace kavra {

// Long work of a window on a worker thread, so the window repaints and its
// Stop answers meanwhile. `done` runs on the window's thread once the work
// has returned. The work must not touch the window's objects; what it
// reports goes to the window queued.
class BackgroundWork : public QObject {
    Q_OBJECT
public:
    explicit BackgroundWork(QObject* parent = nullptr);
    // Waits for work still running: a window is never destroyed under it.
    ~BackgroundWork() override;

    // False (nothing started) while earlier work runs.
    [[nodiscard]] bool Start(std::function<void()> work, std::function<void()> done);
    bool Running() const { return m_running; }

    // Runs `call` on `window`'s thread and waits for it: a question asked from the work.
    static void AskOnThreadOf(QObject* window, const std::function<void()>& call);

private:
    std::thread m_worker;
    bool m_running = false;
};

} // namespace kavra
