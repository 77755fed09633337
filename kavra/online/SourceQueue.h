#pragma once

#include "online/HttpTransport.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>

namespace kavra {

// The requests of one source, sent in order with the manners the source asks
// for: at most `concurrency` open at once, at most `perSecond` started each
// second, and after a 429 (or a 503 that says when to come back) nothing new
// until the time "Retry-After" names; the request is then sent again, up to
// three times. A wait longer than the longest allowed is not waited for:
// that answer goes back to the caller as it is.
class SourceQueue : public QObject {
public:
    SourceQueue(HttpTransport& client, int concurrency, double perSecond, int longestWaitSeconds,
                QObject* parent = nullptr);

    void enqueue(const HttpRequest& request, HttpTransport::Done done);
    // The account's own limit, once an answer tells it.
    void setConcurrency(int concurrency);
    int concurrency() const { return m_concurrency; }
    // Drops what waits and ends what is open; each gets a Stopped failure.
    void stop();
    // Takes requests again after stop().
    void resume() { m_stopping = false; }

    int open() const { return int(m_open.size()); }
    qsizetype waiting() const { return qsizetype(m_pending.size()); }
    // Requests sent, retries counted.
    qint64 sent() const { return m_sent; }

private:
    struct Pending {
        HttpRequest request;
        HttpTransport::Done done;
        int tries = 0;
    };

    void pump();
    void take(Pending pending, const HttpAnswer& answer, quint64 id);

    HttpTransport& m_client;
    int m_concurrency;
    int m_minimumGapMs;
    int m_longestWait;
    std::deque<Pending> m_pending;
    QList<quint64> m_open;
    QTimer m_wake;
    QElapsedTimer m_sinceStart;
    qint64 m_lastStartMs = -1;
    qint64 m_pausedUntilMs = 0;
    qint64 m_sent = 0;
    bool m_stopping = false;
};

} // namespace kavra
