#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrlQuery>

#include <functional>

class QTcpSocket;

namespace kavra::test {

// A small HTTP/1.1 server on 127.0.0.1, inside the test process, that
// answers as a handler says: at once, late, never, in a trickle that never
// ends, or cut off halfway. It counts what it was asked, so tests can check
// that nothing was asked twice or at all. Connections are kept open between
// requests, as Qt's client expects.
class LocalHttpServer : public QObject {
public:
    struct Request {
        QByteArray method;
        QByteArray target; // path and query as sent
        QByteArray path;   // decoded path
        QUrlQuery query;
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };
    struct Response {
        enum class Way {
            Whole,     // all at once
            Late,      // after delayMs
            Never,     // the request is held open and never answered
            Trickle,   // a byte every delayMs, without end
            CutShort,  // half the body, then the connection closes
        };
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
        Way way = Way::Whole;
        int delayMs = 0;
    };
    using Handler = std::function<Response(const Request&)>;

    explicit LocalHttpServer(QObject* parent = nullptr);
    ~LocalHttpServer() override;

    // Listens on a free port; false when it cannot.
    bool start();
    QString baseUrl() const;
    quint16 port() const { return m_server.serverPort(); }
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // Whether each request is kept for requests(); without, only counted
    // (a benchmark's hundred thousand requests would fill the memory it measures).
    void setKeepRequests(bool keep) { m_keep = keep; }

    // Thread-safe: a benchmark runs the server on a thread of its own.
    int requestCount() const;
    QList<Request> requests() const;
    void clearRequests();
    // Requests answered at most at once, and now.
    int mostOpen() const;

    static QByteArray StatusText(int status);

private:
    struct Connection;

    void accept();
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Request& request);
    void write(QTcpSocket* socket, const Response& response);

    QTcpServer m_server;
    Handler m_handler;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    mutable QMutex m_lock;
    QList<Request> m_requests;
    int m_count = 0;
    bool m_keep = true;
    int m_open = 0;
    int m_mostOpen = 0;
};

// A tiny valid picture of each format the media check knows.
QByteArray PngBytes(int seed = 0);
QByteArray JpegBytes(int seed = 0);

} // namespace kavra::test
