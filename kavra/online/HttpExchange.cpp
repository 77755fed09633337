#include "online/HttpExchange.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>

namespace kavra {

std::optional<int> RetryAfterSeconds(const QByteArray& header)
{
    const QByteArray text = header.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 seconds = text.toLongLong(&ok);
    if (ok)
        return seconds < 0 ? std::nullopt : std::optional<int>(int(std::min<qint64>(seconds, 1 << 30)));
    // An HTTP date, as "Wed, 21 Oct 2015 07:28:00 GMT".
    QDateTime when = QLocale::c().toDateTime(QString::fromLatin1(text), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
    if (!when.isValid())
        return std::nullopt;
    when.setTimeZone(QTimeZone::utc());
    return int(std::clamp<qint64>(QDateTime::currentDateTimeUtc().secsTo(when), 0, 1 << 30));
}

namespace {

// Percent-encodes the text whole; most keys and values (names of fields,
// checksums, numbers) need nothing encoded and are copied as they are.
void AppendEncoded(QByteArray& query, const QString& text)
{
    const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u'.'
            || u == u'_' || u == u'~';
    });
    if (!plain) {
        query.append(QUrl::toPercentEncoding(text));
        return;
    }
    // Written in place: a call to append() per character cost more than the rest of the address.
    const qsizetype at = query.size();
    query.resize(at + text.size());
    std::transform(text.cbegin(), text.cend(), query.begin() + at, [](QChar c) { return char(c.unicode()); });
}

} // namespace

QUrl QueryUrl(QUrl base, const QList<std::pair<QString, QString>>& items)
{
    QByteArray query;
    query.reserve(512);
    for (const auto& [key, value] : items) {
        if (!query.isEmpty())
            query.append('&');
        AppendEncoded(query, key);
        query.append('=');
        AppendEncoded(query, value);
    }
    // Encoded whole already: taken as it is, without QUrl's strict check of it.
    base.setQuery(QString::fromLatin1(query), QUrl::TolerantMode);
    return base;
}

QString ShownAddress(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

} // namespace kavra
