#include "LocalHttpServer.h"

#include <QBuffer>
#include <QHostAddress>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <zlib.h>

namespace kavra::test {

LocalHttpServer::LocalHttpServer(QObject* parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // The connections go first: their ends must not reach members already gone.
    m_server.close();
    const QList<QTcpSocket*> sockets = m_server.findChildren<QTcpSocket*>();
    for (QTcpSocket* socket : sockets) {
        socket->disconnect(this);
        delete socket;
    }
}

bool LocalHttpServer::start()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString LocalHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

int LocalHttpServer::requestCount() const
{
    QMutexLocker locker(&m_lock);
    return m_count;
}

QList<LocalHttpServer::Request> LocalHttpServer::requests() const
{
    QMutexLocker locker(&m_lock);
    return m_requests;
}

void LocalHttpServer::clearRequests()
{
    QMutexLocker locker(&m_lock);
    m_requests.clear();
    m_count = 0;
}

int LocalHttpServer::mostOpen() const
{
    QMutexLocker locker(&m_lock);
    return m_mostOpen;
}

QByteArray LocalHttpServer::StatusText(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

void LocalHttpServer::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void LocalHttpServer::readFrom(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer.append(socket->readAll());
    for (;;) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        // Read in place: a benchmark's server answers tens of thousands of requests.
        const QByteArrayView head = QByteArrayView(buffer).first(headEnd);
        qsizetype lineEnd = head.indexOf('\n');
        const QByteArrayView first = (lineEnd < 0 ? head : head.first(lineEnd)).trimmed();
        Request request;
        const qsizetype space = first.indexOf(' ');
        request.method = (space < 0 ? first : first.first(space)).toByteArray();
        const QByteArrayView rest = space < 0 ? QByteArrayView() : first.sliced(space + 1);
        const qsizetype version = rest.indexOf(' ');
        request.target = (version < 0 ? rest : rest.first(version)).toByteArray();
        while (lineEnd >= 0) {
            const qsizetype from = lineEnd + 1;
            lineEnd = head.indexOf('\n', from);
            const QByteArrayView line = head.sliced(from, (lineEnd < 0 ? head.size() : lineEnd) - from);
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.insert(line.first(colon).trimmed().toByteArray().toLower(), line.sliced(colon + 1).trimmed().toByteArray());
        }
        const qsizetype length = request.headers.value("content-length").toLongLong();
        if (buffer.size() < headEnd + 4 + length)
            return;
        request.body = buffer.mid(headEnd + 4, length);
        buffer.remove(0, headEnd + 4 + length);
        const qsizetype mark = request.target.indexOf('?');
        const QByteArray path = mark < 0 ? request.target : request.target.left(mark);
        request.path = QUrl::fromPercentEncoding(path).toUtf8();
        if (mark >= 0)
            request.query = QUrlQuery(QString::fromUtf8(request.target.mid(mark + 1)));
        answer(socket, request);
    }
}

void LocalHttpServer::answer(QTcpSocket* socket, const Request& request)
{
    {
        QMutexLocker locker(&m_lock);
        ++m_count;
        if (m_keep)
            m_requests.append(request);
        m_mostOpen = std::max(m_mostOpen, ++m_open);
    }
    const Response response = m_handler ? m_handler(request) : Response{404, "text/plain", "no handler", {}, {}, 0};
    QPointer<QTcpSocket> guarded(socket);
    switch (response.way) {
    case Response::Way::Whole:
        write(socket, response);
        return;
    case Response::Way::Late:
        QTimer::singleShot(response.delayMs, this, [this, guarded, response] {
            if (guarded)
                write(guarded, response);
        });
        return;
    case Response::Way::Never:
        return;
    case Response::Way::Trickle: {
        // Chunks of one byte, without a length the client could refuse at once.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + response.contentType + "\r\nTransfer-Encoding: chunked\r\n\r\n");
        auto* timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket] { socket->write("1\r\nx\r\n"); });
        timer->start(response.delayMs);
        return;
    }
    case Response::Way::CutShort: {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + StatusText(response.status)
            + "\r\nContent-Type: " + response.contentType + "\r\nContent-Length: " + QByteArray::number(response.body.size())
            + "\r\n\r\n";
        socket->write(head + response.body.left(response.body.size() / 2));
        socket->flush();
        QTimer::singleShot(20, socket, [socket] { socket->disconnectFromHost(); });
        QMutexLocker locker(&m_lock);
        --m_open;
        return;
    }
    }
}

void LocalHttpServer::write(QTcpSocket* socket, const Response& response)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + StatusText(response.status) + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: keep-alive\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    head += "\r\n";
    socket->write(head);
    socket->write(response.body);
    QMutexLocker locker(&m_lock);
    --m_open;
}

namespace {

void AppendChunk(QByteArray& png, const QByteArray& type, const QByteArray& data)
{
    const auto be32 = [](quint32 value) {
        const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
        return QByteArray(bytes, 4);
    };
    png += be32(quint32(data.size()));
    const QByteArray typed = type + data;
    png += typed;
    png += be32(quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))));
}

} // namespace

QByteArray PngBytes(int seed)
{
    // A 1x1 grey picture whose shade is the seed, so pictures differ.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", QByteArray("\0\0\0\1\0\0\0\1\x08\0\0\0\0", 13));
    QByteArray raw("\0", 1);
    raw.append(char(seed & 0xff));
    QByteArray compressed(64, '\0');
    uLongf size = uLongf(compressed.size());
    compress(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()), uLong(raw.size()));
    compressed.resize(qsizetype(size));
    AppendChunk(png, "IDAT", compressed);
    AppendChunk(png, "IEND", {});
    return png;
}

QByteArray JpegBytes(int seed)
{
    // Start and end markers around a comment: what the media check reads.
    return QByteArray("\xff\xd8\xff\xfe\x00\x06seed", 10) + char(seed & 0xff) + QByteArray("\xff\xd9", 2);
}

} // namespace kavra::test
