#pragma once

#include "online/FileDigests.h"

#include <QList>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kavra {

// The checksums of many game files, read on other threads a little ahead
// of the caller who takes them in order: the disks stay busy while the
// caller talks to the network, and no more than `ahead` results wait in
// memory however many games there are.
class DigestsAhead {
public:
    struct File {
        QString path;
        QString zipElement;
    };

    DigestsAhead(QList<File> files, bool hashes, int ahead = 64, unsigned threads = 2);
    ~DigestsAhead();
    DigestsAhead(const DigestsAhead&) = delete;
    DigestsAhead& operator=(const DigestsAhead&) = delete;

    qsizetype size() const { return m_files.size(); }
    // The digests of file `i`, waiting for them; each is taken once, in order.
    FileDigests take(qsizetype i);

private:
    void work(const std::stop_token& stop);

    const QList<File> m_files;
    const bool m_hashes;
    const qsizetype m_ahead;
    std::mutex m_lock;
    std::condition_variable_any m_changed;
    std::vector<std::optional<FileDigests>> m_results;
    qsizetype m_next = 0;  // the next file a thread starts
    qsizetype m_taken = 0; // files the caller has taken
    std::vector<std::jthread> m_threads; // last: they stop before the rest goes
};

} // namespace kavra
