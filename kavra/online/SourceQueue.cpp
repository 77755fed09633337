#include "online/SourceQueue.h"

#include <algorithm>
#include <cmath>

namespace kavra {

namespace {

constexpr int kMostTries = 3;

bool AsksToWait(const HttpAnswer& answer)
{
    return answer.ok() && (answer.status == 429 || (answer.status == 503 && answer.retryAfter));
}

} // namespace

SourceQueue::SourceQueue(HttpTransport& client, int concurrency, double perSecond, int longestWaitSeconds, QObject* parent)
    : QObject(parent)
    , m_client(client)
    , m_concurrency(std::max(1, concurrency))
    , m_minimumGapMs(perSecond > 0 ? int(std::ceil(1000.0 / perSecond)) : 0)
    , m_longestWait(longestWaitSeconds)
{
    m_wake.setSingleShot(true);
    connect(&m_wake, &QTimer::timeout, this, [this] { pump(); });
    m_sinceStart.start();
}

void SourceQueue::enqueue(const HttpRequest& request, HttpTransport::Done done)
{
    if (m_stopping) {
        HttpAnswer stopped;
        stopped.failure = HttpAnswer::Failure::Stopped;
        stopped.reason = QStringLiteral("stopped");
        done(stopped);
        return;
    }
    m_pending.push_back(Pending{request, std::move(done), 0});
    pump();
}

void SourceQueue::setConcurrency(int concurrency)
{
    m_concurrency = std::max(1, concurrency);
    pump();
}

void SourceQueue::pump()
{
    while (!m_pending.empty() && m_open.size() < m_concurrency) {
        const qint64 now = m_sinceStart.elapsed();
        qint64 next = m_pausedUntilMs;
        if (m_minimumGapMs > 0 && m_lastStartMs >= 0)
            next = std::max(next, m_lastStartMs + m_minimumGapMs);
        if (next > now) {
            if (!m_wake.isActive())
                m_wake.start(int(next - now));
            return;
        }
        Pending pending = std::move(m_pending.front());
        m_pending.pop_front();
        m_lastStartMs = now;
        ++m_sent;
        ++pending.tries;
        // The id is known only once started; the answer may not come before.
        auto id = std::make_shared<quint64>(0);
        const HttpRequest request = pending.request;
        *id = m_client.start(request, [this, id, pending = std::move(pending)](const HttpAnswer& answer) mutable {
            take(std::move(pending), answer, *id);
        });
        m_open.append(*id);
    }
}

void SourceQueue::take(Pending pending, const HttpAnswer& answer, quint64 id)
{
    m_open.removeOne(id);
    const int wait = answer.retryAfter.value_or(1 << (pending.tries - 1));
    if (!m_stopping && AsksToWait(answer) && pending.tries < kMostTries && wait <= m_longestWait) {
        // Everything of this source waits, not only this request.
        m_pausedUntilMs = std::max(m_pausedUntilMs, m_sinceStart.elapsed() + qint64(wait) * 1000);
        m_pending.push_front(std::move(pending));
    } else {
        pending.done(answer);
    }
    if (!m_stopping)
        pump();
}

void SourceQueue::stop()
{
    m_stopping = true;
    m_wake.stop();
    std::deque<Pending> dropped;
    dropped.swap(m_pending);
    const QList<quint64> open = m_open;
    for (quint64 id : open)
        m_client.abort(id);
    HttpAnswer stopped;
    stopped.failure = HttpAnswer::Failure::Stopped;
    stopped.reason = QStringLiteral("stopped");
    for (Pending& pending : dropped)
        pending.done(stopped);
}

} // namespace kavra
