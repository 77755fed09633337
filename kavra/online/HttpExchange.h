#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>
#include <utility>

namespace kavra {

// One request to an online source.
struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    // The address, encoded (as QUrl::toEncoded() gives it): made once by the
    // source and handed to the network as it is, not parsed and written
    // again for each request.
    QByteArray url;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // A picture, video or manual rather than an answer of an interface:
    // held to the media limit instead of the answer limit.
    bool media = false;
};

// What came back: the answer, or why none did. A failure is never a partial
// answer: its body is empty.
struct HttpAnswer {
    enum class Failure {
        None,
        TimedOut,     // the whole answer took too long, or it never ended
        Stalled,      // nothing arrived for too long
        Refused,      // the connection was refused
        HostNotFound,
        Certificate,  // the server's certificate is not trusted (never ignored)
        Closed,       // the connection closed before the answer was whole
        TooLarge,     // over the limit for its kind
        Redirected,   // sent to another host
        Network,      // any other fault of the connection
        Stopped,      // the run was stopped
    };

    int status = 0; // HTTP status; 0 with a failure
    QByteArray body;
    QByteArray contentType;
    std::optional<int> retryAfter; // seconds, from "Retry-After"
    Failure failure = Failure::None;
    QString reason; // the failure in words, never holding a request's address or query

    bool ok() const { return failure == Failure::None; }
};

// "Retry-After" as seconds from now: a number of seconds or an HTTP date.
std::optional<int> RetryAfterSeconds(const QByteArray& header);

// Adds "key=value" to an encoded address that ends in its query (after its
// "?", or after an "&" when it has items), each percent-encoded whole, so
// that no "&", "+", "=" or "#" in a value changes the query.
void AppendQueryItem(QByteArray& query, QStringView key, QStringView value);

// The encoded address of `base` with a query of the pairs, added as
// AppendQueryItem() adds them.
QByteArray QueryUrl(const QUrl& base, const QList<std::pair<QString, QString>>& items);

// An address as it may be shown: scheme, host and path, without the query
// (which may hold account details).
QString ShownAddress(const QUrl& url);

} // namespace kavra
