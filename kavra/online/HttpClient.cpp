#include "online/HttpClient.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace kavra {

namespace {

constexpr int kMostRedirects = 5;

// Network errors below 200 and protocol errors mean no whole answer came;
// content and server errors are HTTP answers with their status.
bool IsConnectionFault(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    return (code >= 1 && code < 200) || (code >= 300 && code < 400);
}

// A failure of the connection in words; never the reply's own text, which
// holds the request's address with its query.
std::pair<HttpAnswer::Failure, QString> FaultOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return {HttpAnswer::Failure::Refused, QStringLiteral("connection refused")};
    case QNetworkReply::HostNotFoundError:
        return {HttpAnswer::Failure::HostNotFound, QStringLiteral("host not found")};
    case QNetworkReply::RemoteHostClosedError:
        return {HttpAnswer::Failure::Closed, QStringLiteral("the connection closed before the answer was complete")};
    case QNetworkReply::TimeoutError:
        return {HttpAnswer::Failure::TimedOut, QStringLiteral("the connection timed out")};
    case QNetworkReply::SslHandshakeFailedError:
        return {HttpAnswer::Failure::Certificate, QStringLiteral("the secure connection failed")};
    default:
        return {HttpAnswer::Failure::Network, QStringLiteral("network error %1").arg(int(error))};
    }
}

bool SameHost(const QUrl& a, const QUrl& b)
{
    return a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(a.scheme() == QLatin1String("https") ? 443 : 80)
        == b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

struct HttpClient::Transfer {
    HttpRequest request;
    Done done;
    QNetworkReply* reply = nullptr;
    qint64 startedMs = 0;  // on the client's clock
    qint64 progressMs = 0; // when the last bytes came
    QByteArray body;
    int redirects = 0;
    QString certificateProblem;
    // Set when the transfer was cut off on purpose, before the reply finishes.
    std::optional<std::pair<HttpAnswer::Failure, QString>> cutOff;
};

HttpClient::HttpClient(const QString& userAgent, Limits limits, QObject* parent)
    : QObject(parent), m_userAgent(userAgent), m_limits(limits)
{
    m_manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_clock.start();
    // One watch over every transfer rather than timers of their own: thousands
    // of requests would each make and drop two.
    m_watch.setInterval(std::clamp(std::min(m_limits.stallMilliseconds, m_limits.answerMilliseconds) / 4, 10, 250));
    connect(&m_watch, &QTimer::timeout, this, [this] { watch(); });
}

void HttpClient::watch()
{
    const qint64 now = m_clock.elapsed();
    const QList<quint64> ids = m_transfers.keys();
    for (quint64 id : ids) {
        const Transfer* transfer = m_transfers.value(id);
        if (!transfer || transfer->cutOff)
            continue;
        if (now - transfer->startedMs > m_limits.answerMilliseconds)
            fail(id, HttpAnswer::Failure::TimedOut,
                 QStringLiteral("the answer was not complete after %1 s").arg(m_limits.answerMilliseconds / 1000.0));
        else if (now - transfer->progressMs > m_limits.stallMilliseconds)
            fail(id, HttpAnswer::Failure::Stalled,
                 QStringLiteral("nothing arrived for %1 s").arg(m_limits.stallMilliseconds / 1000.0));
    }
    if (m_transfers.isEmpty())
        m_watch.stop();
}

HttpClient::~HttpClient()
{
    abortAll();
}

QString HttpClient::UserAgent(const QString& version)
{
    return QStringLiteral("Kavra/%1 (emulator front end; https://kavra.example.org/)").arg(version);
}

quint64 HttpClient::start(const HttpRequest& request, Done done)
{
    const quint64 id = m_nextId++;
    auto* transfer = new Transfer;
    transfer->request = request;
    transfer->done = std::move(done);
    transfer->startedMs = m_clock.elapsed();
    m_transfers.insert(id, transfer);
    if (!m_watch.isActive())
        m_watch.start();
    send(id);
    return id;
}

void HttpClient::send(quint64 id)
{
    Transfer* transfer = m_transfers.value(id);
    QNetworkRequest request(transfer->request.url);
    request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [name, value] : transfer->request.headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = transfer->request.method == HttpRequest::Method::Post
                               ? m_manager.post(request, transfer->request.body)
                               : m_manager.get(request);
    transfer->reply = reply;
    transfer->body.clear();
    const qint64 limit = transfer->request.media ? m_limits.mediaBytes : m_limits.answerBytes;
    transfer->progressMs = m_clock.elapsed();
    connect(reply, &QNetworkReply::readyRead, this, [this, id, reply, limit] {
        Transfer* current = m_transfers.value(id);
        if (!current || current->reply != reply)
            return;
        // An answer that says at once that it is too large is not read at all.
        if (current->body.isEmpty()) {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > limit) {
                fail(id, HttpAnswer::Failure::TooLarge,
                     QStringLiteral("the answer is %1 bytes, over the limit of %2").arg(length.toLongLong()).arg(limit));
                return;
            }
        }
        current->body.append(reply->readAll());
        current->progressMs = m_clock.elapsed();
        if (current->body.size() > limit)
            fail(id, HttpAnswer::Failure::TooLarge, QStringLiteral("the answer is over the limit of %1 bytes").arg(limit));
    });
    connect(reply, &QNetworkReply::sslErrors, this, [this, id](const QList<QSslError>& errors) {
        // Recorded to be named; the reply fails as it would without us.
        if (Transfer* current = m_transfers.value(id); current && !errors.isEmpty())
            current->certificateProblem = errors.first().errorString();
    });
    connect(reply, &QNetworkReply::finished, this, [this, id, reply] {
        Transfer* current = m_transfers.value(id);
        if (current && current->reply == reply)
            finish(id);
        reply->deleteLater();
    });
}

void HttpClient::finish(quint64 id)
{
    Transfer* transfer = m_transfers.value(id);
    QNetworkReply* reply = transfer->reply;
    HttpAnswer answer;
    if (transfer->cutOff) {
        std::tie(answer.failure, answer.reason) = *transfer->cutOff;
    } else if (IsConnectionFault(reply->error())) {
        std::tie(answer.failure, answer.reason) = FaultOf(reply->error());
        if (answer.failure == HttpAnswer::Failure::Certificate && !transfer->certificateProblem.isEmpty())
            answer.reason = QStringLiteral("certificate not trusted: ") + transfer->certificateProblem;
    } else {
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        transfer->body.append(reply->readAll());
        const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (answer.status >= 300 && answer.status < 400 && location.isValid()) {
            const QUrl target = transfer->request.url.resolved(location);
            if (!SameHost(target, transfer->request.url)) {
                answer.failure = HttpAnswer::Failure::Redirected;
                answer.reason = QStringLiteral("redirected to another host (%1)").arg(target.host());
            } else if (++transfer->redirects > kMostRedirects) {
                answer.failure = HttpAnswer::Failure::Redirected;
                answer.reason = QStringLiteral("more than %1 redirects").arg(kMostRedirects);
            } else {
                transfer->request.url = target;
                transfer->reply = nullptr;
                send(id);
                return;
            }
        }
        if (answer.ok()) {
            answer.body = std::move(transfer->body);
            answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
            answer.retryAfter = RetryAfterSeconds(reply->rawHeader("Retry-After"));
        }
    }
    const Done done = std::move(transfer->done);
    m_transfers.remove(id);
    delete transfer;
    done(answer);
}

void HttpClient::fail(quint64 id, HttpAnswer::Failure failure, const QString& reason)
{
    Transfer* transfer = m_transfers.value(id);
    if (!transfer || transfer->cutOff)
        return;
    transfer->cutOff = std::make_pair(failure, reason);
    transfer->body.clear();
    if (transfer->reply && transfer->reply->isRunning())
        transfer->reply->abort(); // finished() follows and hands over the failure
    else if (transfer->reply)
        finish(id);
}

void HttpClient::abort(quint64 id)
{
    fail(id, HttpAnswer::Failure::Stopped, QStringLiteral("stopped"));
}

void HttpClient::abortAll()
{
    const QList<quint64> ids = m_transfers.keys();
    for (quint64 id : ids)
        abort(id);
}

} // namespace kavra
