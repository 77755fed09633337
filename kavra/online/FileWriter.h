#pragma once

#include "files/FileWrite.h"

#include <QObject>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kavra {

// Writes files on a thread of its own, one after another in the order they
// were given, while the thread that gives them goes on talking to the
// network: a scrape creates several files for each game, each a wait on the
// file system. What each write came to is handed back to the giving thread,
// through its event loop, in the same order.
//
// The writes given in one turn of the event loop go to the thread together,
// and what they came to comes back together: a wake of either thread per
// write would cost more than many of the writes.
class FileWriter : public QObject {
public:
    using Write = std::function<FileWrite()>;
    using Then = std::function<void(const FileWrite&)>;

    explicit FileWriter(QObject* parent = nullptr);
    // Finishes what was given; what was to follow is not told.
    ~FileWriter() override;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void post(Write write, Then then = {});
    // Waits until every write given so far is done, and tells what follows
    // them now rather than from the event loop.
    void finish();

private:
    struct Done {
        FileWrite result;
        Then then;
    };
    using Given = std::pair<Write, Then>;

    // Hands the writes given so far to the thread.
    void handOver();
    void work(const std::stop_token& stop);
    void tell();

    std::vector<Given> m_given; // the giving thread's, not yet handed over
    std::mutex m_lock;
    std::condition_variable_any m_changed;
    std::deque<Given> m_waiting;
    std::vector<Done> m_done;
    bool m_writing = false;
    bool m_tellPosted = false;
    std::jthread m_thread; // last: it stops before the rest goes
};

} // namespace kavra
