#include "online/DigestsAhead.h"

#include <algorithm>

namespace kavra {

DigestsAhead::DigestsAhead(QList<File> files, bool hashes, int ahead, unsigned threads)
    : m_files(std::move(files)), m_hashes(hashes), m_ahead(std::max(1, ahead)), m_results(size_t(m_files.size()))
{
    threads = unsigned(std::clamp<qsizetype>(qsizetype(threads), 1, std::max<qsizetype>(1, m_files.size())));
    for (unsigned t = 0; t < threads; ++t)
        m_threads.emplace_back([this](std::stop_token stop) { work(stop); });
}

DigestsAhead::~DigestsAhead()
{
    for (std::jthread& thread : m_threads)
        thread.request_stop();
    m_changed.notify_all();
}

void DigestsAhead::work(const std::stop_token& stop)
{
    for (;;) {
        qsizetype i = 0;
        {
            std::unique_lock lock(m_lock);
            if (!m_changed.wait(lock, stop, [this] { return m_next >= m_files.size() || m_next < m_taken + m_ahead; }))
                return;
            if (m_next >= m_files.size())
                return;
            i = m_next++;
        }
        FileDigests digests = DigestsOf(m_files[i].path, m_files[i].zipElement, m_hashes);
        {
            std::lock_guard lock(m_lock);
            m_results[size_t(i)] = std::move(digests);
        }
        m_changed.notify_all();
    }
}

FileDigests DigestsAhead::take(qsizetype i)
{
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [this, i] { return m_results[size_t(i)].has_value(); });
    FileDigests digests = std::move(*m_results[size_t(i)]);
    m_results[size_t(i)].reset();
    m_taken = std::max(m_taken, i + 1);
    // The readers wait while they are far enough ahead: woken when half the
    // way is free, they read a run of files rather than one per wake.
    const bool wake = m_next < m_files.size() && m_next - m_taken <= m_ahead / 2;
    lock.unlock();
    if (wake)
        m_changed.notify_all();
    return digests;
}

} // namespace kavra
