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

bool Unreserved(char16_t u)
{
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u'.' || u == u'_'
        || u == u'~';
}

// Percent-encodes the text whole, as UTF-8: everything but the unreserved
// characters. Written in place in one pass: a call per character, or a
// string made per value, cost more than the rest of a request.
void AppendEncoded(QByteArray& query, QStringView text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const qsizetype start = query.size();
    qsizetype at = start;
    // At most three UTF-8 bytes per UTF-16 unit, each written as three characters.
    query.resize(at + 9 * text.size());
    char* out = query.data();
    const auto byte = [&](uchar value) {
        out[at++] = '%';
        out[at++] = kHex[value >> 4];
        out[at++] = kHex[value & 15];
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t u = text[i].unicode();
        if (u < 0x80) {
            if (Unreserved(char16_t(u)))
                out[at++] = char(u);
            else
                byte(uchar(u));
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            u = QChar::surrogateToUcs4(char16_t(u), text[++i].unicode());
        } else if (QChar::isSurrogate(u)) {
            // Half a pair: written as Qt writes it, which depends on what follows.
            query.truncate(start);
            query.append(QUrl::toPercentEncoding(text.toString()));
            return;
        }
        if (u < 0x800) {
            byte(uchar(0xC0 | (u >> 6)));
        } else if (u < 0x10000) {
            byte(uchar(0xE0 | (u >> 12)));
            byte(uchar(0x80 | ((u >> 6) & 0x3F)));
        } else {
            byte(uchar(0xF0 | (u >> 18)));
            byte(uchar(0x80 | ((u >> 12) & 0x3F)));
            byte(uchar(0x80 | ((u >> 6) & 0x3F)));
        }
        byte(uchar(0x80 | (u & 0x3F)));
    }
    query.truncate(at);
}

} // namespace

void AppendQueryItem(QByteArray& query, QStringView key, QStringView value)
{
    if (!query.endsWith('?'))
        query.append('&');
    AppendEncoded(query, key);
    query.append('=');
    AppendEncoded(query, value);
}

QByteArray QueryUrl(const QUrl& base, const QList<std::pair<QString, QString>>& items)
{
    QByteArray url = base.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment);
    url.reserve(url.size() + 512);
    url.append('?');
    for (const auto& [key, value] : items)
        AppendQueryItem(url, key, value);
    return url;
}

QString ShownAddress(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

} // namespace kavra
