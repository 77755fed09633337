#pragma once

#include "online/HttpExchange.h"
#include "online/HttpTransport.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace kavra {

// Sends requests to online sources and hands back whole answers or the
// reason there is none. Every request names Kavra and its version; an answer
// over its limit, one that stalls or takes too long, and a redirect to
// another host are cut off and named; a certificate the system does not
// trust fails the request (no error is ever ignored). Redirects within one
// host are followed. Runs on the thread that made it, through its event loop:
// libcurl's multi interface with the event loop watching its sockets, which
// costs a scrape of thousands of small answers a fraction of Qt Network's
// per-request work and needs no thread of its own.
class HttpClient : public QObject, public HttpTransport {
public:
    HttpClient(const QString& userAgent, Limits limits, QObject* parent = nullptr);
    ~HttpClient() override;

    quint64 start(const HttpRequest& request, Done done) override;
    void abort(quint64 id) override;
    void abortAll() override;

    // "Kavra/<version> (+...)", as every request sends it.
    static QString UserAgent(const QString& version);

private:
    struct Transfer;
    struct Sockets;

    // A libcurl handle with the options every request has.
    void* NewHandle() const;
    void send(Transfer& transfer);
    void finish(quint64 id, int code);
    void fail(quint64 id, HttpAnswer::Failure failure, const QString& reason);
    // Ends the transfers that stalled or took too long.
    void watch();
    // What libcurl asks of the event loop, and what the event loop tells it.
    void watchSocket(int socket, int what);
    void applySockets();
    void act(int socket, int events);
    void takeFinished();

    static size_t Received(char* data, size_t size, size_t count, void* transfer);
    static int SocketCallback(void* easy, int socket, int what, void* client, void* socketData);
    static int TimerCallback(void* multi, long milliseconds, void* client);

    void* m_multi = nullptr; // CURLM
    QByteArray m_userAgent;
    Limits m_limits;
    bool m_proxied; // requests go through a proxy the environment names
    quint64 m_nextId = 1;
    QHash<quint64, Transfer*> m_transfers;
    QHash<int, std::shared_ptr<Sockets>> m_sockets;
    std::vector<int> m_changedSockets; // asked for by libcurl, not yet given to the notifiers
    std::vector<void*> m_idle; // CURL handles of ended requests, ready for the next

    bool m_acting = false; // inside act()
    bool m_kick = false;   // libcurl asked to be called again at once
    QElapsedTimer m_clock;
    QTimer m_watch;
    QTimer m_curlTimer;
};

} // namespace kavra
