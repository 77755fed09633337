/*
 * Worker threads claim game indices in order from a shared atomic counter, store each key in that
 * game's own slot and then raise its ready flag. at() blocks on the flag, so a caller reading in
 * order waits only for games not yet done. The release store after the write is what lets the
 * acquire wait in at() see the finished key.
 */
#include "resources/GameCrcBatch.h"

#include "resources/GameResourceKeys.h"

#include <algorithm>

namespace kavra {

GameCrcBatch::GameCrcBatch(QList<Game> games, unsigned threads)
    : m_games(std::move(games)), m_keys(size_t(m_games.size())), m_ready(new std::atomic<bool>[size_t(m_games.size())]{})
{
    if (threads == 0)
        threads = std::max(2u, std::thread::hardware_concurrency());
    // Never more threads than games, so zero games start no thread at all.
    threads = unsigned(std::min<qsizetype>(threads, m_games.size()));
    m_threads.reserve(threads);
    for (unsigned t = 0; t < threads; ++t)
        m_threads.emplace_back([this](std::stop_token stop) { work(stop); });
}

GameCrcBatch::~GameCrcBatch()
{
    for (std::jthread& thread : m_threads)
        thread.request_stop();
}

void GameCrcBatch::work(const std::stop_token& stop)
{
    while (!stop.stop_requested()) {
        const qsizetype i = m_next.fetch_add(1, std::memory_order_relaxed);
        if (i >= m_games.size())
            return;
        const Game& game = m_games.at(i);
        m_keys[size_t(i)] = GameCrcKey(game.file, game.zipElement);
        m_ready[size_t(i)].store(true, std::memory_order_release);
        m_ready[size_t(i)].notify_all();
    }
}

QString GameCrcBatch::at(qsizetype i) const
{
    std::atomic<bool>& ready = m_ready[size_t(i)];
    ready.wait(false, std::memory_order_acquire);
    return m_keys[size_t(i)];
}

} // namespace kavra
