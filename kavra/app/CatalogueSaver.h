#pragma once

#include "app/CatalogueFile.h"
#include "files/FileWrite.h"

#include <QObject>
#include <QTimer>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace kavra {

class AppContext;
class CatalogueSnapshot;

// Saves the catalogue as it changes, so that however the program ends (a
// crash, a kill, a power cut) at most the last moment's changes are lost.
// Whatever changes the catalogue says which files changed; the saver waits a
// moment for more changes, copies what those files are written from and
// writes them on a thread of its own: atomically, and every file of one copy
// or none. A save that fails is reported once (Message::FileNotWritten) and tried again a
// little later, and at every later change.
class CatalogueSaver : public QObject {
    Q_OBJECT
public:
    // Becomes the context's saver while it lives.
    explicit CatalogueSaver(AppContext& context, QObject* parent = nullptr);
    // Waits for the save under way; what is still pending is not saved (the
    // end of the run saves everything first, a failed start nothing).
    ~CatalogueSaver() override;

    // The rest is for the thread that changes the catalogue.
    void Changed(CatalogueFileSet files);
    // Writes the files from the catalogue as it stands, now, on this thread,
    // after the save under way; a save of an older copy never lands after it.
    // Several files are one change. Reports nothing: the caller does.
    FileWrite SaveNow(CatalogueFileSet files);
    // Stops saving in the background, after the save under way; every change
    // from then on is saved at once. For the end of the run.
    void StopBackground();

    // Changed files not saved yet, and whether a save is under way.
    CatalogueFileSet Pending() const { return m_pending; }
    bool Busy() const { return m_busy; }

    // How long changes are gathered before a save starts, and how long a
    // failed save waits before it is tried again.
    static constexpr int kDelayMilliseconds = 250;
    static constexpr int kRetryMilliseconds = 5000;
    void SetDelays(int delayMilliseconds, int retryMilliseconds);

Q_SIGNALS:
    // After each save in the background.
    void Saved(kavra::CatalogueFileSet files, bool ok);

private:
    struct Job {
        std::unique_ptr<CatalogueSnapshot> snapshot;
        CatalogueFileSet files;
        bool holdsGames = false; // the games file is among what the copy writes
        CatalogueFileSet failed;
        QList<FileWrite> failures;
    };

    void Start();
    void Collect();
    void Settle(const Job& job);
    void Report(CatalogueFileSet files, const FileWrite& result);
    // The files worth writing: the lists only when they differ from what
    // was last saved (they may live where nothing can be written).
    CatalogueFileSet Worth(CatalogueFileSet files) const;
    void Remember(CatalogueFileSet saved);
    void Schedule();
    void Work();

    AppContext& m_context;
    QTimer m_timer;
    CatalogueFileSet m_pending;
    CatalogueFileSet m_failing; // reported and not saved since
    bool m_busy = false;
    bool m_stopped = false;
    QStringList m_savedGenres;
    QStringList m_savedOrigins;
    int m_delay = kDelayMilliseconds;
    int m_retry = kRetryMilliseconds;

    std::mutex m_jobLock;
    std::condition_variable m_jobReady;
    std::unique_ptr<Job> m_job;            // handed to the thread
    std::unique_ptr<Job> m_done;           // handed back
    bool m_quit = false;
    std::thread m_thread;
};

} // namespace kavra
