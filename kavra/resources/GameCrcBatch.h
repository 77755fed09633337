#pragma once

#include <QList>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace kavra {

// The CRC keys of many games (the CRC of a plain file, or what a ZIP file's
// directory records for the element), worked out on other threads in order,
// ahead of the caller who takes them one by one. Reading files in parallel
// keeps the disks and the processors busy while the caller does the rest.
class GameCrcBatch {
public:
    struct Game {
        QString file;
        QString zipElement;
    };

    // `threads` 0: one per processor, at least two.
    explicit GameCrcBatch(QList<Game> games, unsigned threads = 0);
    // Stops the threads after the files they are reading.
    ~GameCrcBatch();
    GameCrcBatch(const GameCrcBatch&) = delete;
    GameCrcBatch& operator=(const GameCrcBatch&) = delete;

    qsizetype size() const { return m_games.size(); }
    // The key of game `i`, once it is known; empty when it cannot be had.
    QString at(qsizetype i) const;
    // Whether at(i) would return at once, for callers that keep a window
    // responsive while they wait.
    bool ready(qsizetype i) const { return m_ready[size_t(i)].load(std::memory_order_acquire); }

private:
    void work(const std::stop_token& stop);

    const QList<Game> m_games;
    std::vector<QString> m_keys;
    std::unique_ptr<std::atomic<bool>[]> m_ready;
    std::atomic<qsizetype> m_next{0};
    // Last, so that they stop before the rest goes.
    std::vector<std::jthread> m_threads;
};

} // namespace kavra
