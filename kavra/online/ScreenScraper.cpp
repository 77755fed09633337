#include "online/ScreenScraper.h"

#include "online/JsonAnswer.h"
#include "online/PlatformTable.h"

#include <QVarLengthArray>

#include <algorithm>
#include <iterator>

namespace kavra {

namespace {

// Regions and languages, the first that has a text wins.
const char* const kRegions[] = {"wor", "us", "eu", "uk", "ss", "jp"};
const char* const kLanguages[] = {"en", "fr", "de", "es"};

// The text of the entry of a list of {"region"|"langue", "text"} objects in
// the first preferred region or language; else the first entry's. Each
// entry's region is read once, and only the chosen entry's text.
template <size_t N>
QString Preferred(JsonValue list, const char* key, const char* const (&preferred)[N])
{
    QVarLengthArray<std::pair<JsonValue, JsonValue>, 8> entries;
    for (const JsonValue entry : list)
        entries.append({entry[key], entry});
    for (const char* wanted : preferred) {
        for (const auto& [where, entry] : entries) {
            if (where.equals(QLatin1String(wanted)))
                return entry["text"].text();
        }
    }
    return entries.isEmpty() ? QString() : entries.first().second["text"].text();
}

// A media of the answer, read once for all the kinds that look for it.
struct MediaItem {
    JsonValue type;
    JsonValue region;
    JsonValue url;
};

QList<MediaItem> MediaList(JsonValue medias)
{
    QList<MediaItem> list;
    list.reserve(medias.size());
    for (const JsonValue media : medias)
        list.append({media["type"], media["region"], media["url"]});
    return list;
}

// Media of the types, in the order given, each in the preferred region first.
QStringList MediaOf(const QList<MediaItem>& medias, std::initializer_list<const char*> types)
{
    QStringList urls;
    for (const char* type : types) {
        // Addresses are made of the media of the type only.
        QVarLengthArray<std::pair<const MediaItem*, QString>, 16> ofType;
        for (const MediaItem& media : medias) {
            if (media.type.equals(QLatin1String(type)))
                ofType.append({&media, media.url.text()});
        }
        for (const char* region : kRegions) {
            for (const auto& [media, url] : ofType) {
                if (media->region.equals(QLatin1String(region)) || (!media->region.hasText() && region == kRegions[0]))
                    urls.append(url);
            }
        }
        for (const auto& [media, url] : ofType) {
            if (!urls.contains(url))
                urls.append(url);
        }
    }
    urls.removeAll(QString());
    return urls;
}

// The text of the object that follows `"key":`, braces matched outside
// strings; empty when there is none. A quote inside a string is always
// escaped, so the key cannot be found inside one.
QByteArrayView ObjectText(QByteArrayView body, QByteArrayView key)
{
    qsizetype at = body.indexOf(key);
    if (at < 0)
        return {};
    at += key.size();
    while (at < body.size() && (body[at] == ' ' || body[at] == ':' || body[at] == '\n' || body[at] == '\r' || body[at] == '\t'))
        ++at;
    if (at >= body.size() || body[at] != '{')
        return {};
    int depth = 0;
    bool inString = false;
    for (qsizetype i = at; i < body.size(); ++i) {
        const char c = body[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return body.sliced(at, i + 1 - at);
        }
    }
    return {};
}

// The account's part of the answer, read into `answer`; undefined when there is none.
JsonValue UserOf(const QByteArray& body, JsonAnswer& answer)
{
    // Asked of every answer: only the account's part is read, not the game's.
    if (const QByteArrayView user = ObjectText(body, "\"ssuser\""); !user.isEmpty()) {
        answer = JsonAnswer(user);
        if (answer.top().isObject())
            return answer.top();
    }
    answer = JsonAnswer(body);
    return answer.top().at({"response", "ssuser"});
}

} // namespace

ScreenScraper::ScreenScraper(QString baseUrl, const PlatformTable& platforms)
    : m_baseUrl(std::move(baseUrl))
    , m_lookupUrl(QUrl(m_baseUrl + QStringLiteral("/jeuInfos.php")).toEncoded() + '?')
    , m_baseHost(QUrl(m_baseUrl).host())
    , m_platforms(platforms)
{
    ScreenScraper::CredentialsChanged();
}

QStringList ScreenScraper::credentialKeys() const
{
    return {QStringLiteral("devid"), QStringLiteral("devpassword"), QStringLiteral("ssid"), QStringLiteral("sspassword")};
}

bool ScreenScraper::Serves(const GameIdentity& game) const
{
    return !m_platforms.PlatformOf(game.system, id()).isEmpty() && (!game.crc.isEmpty() || !game.romName.isEmpty());
}

QString ScreenScraper::CacheKey(const GameIdentity& game) const
{
    return QStringList{m_platforms.PlatformOf(game.system, id()), game.crc, game.md5, game.sha1, game.romName,
                       QString::number(game.size), game.searchName}
        .join(u'|');
}

namespace {

// The account's keys, in the order they are sent.
const QString (&AccountKeys())[5]
{
    static const QString keys[] = {QStringLiteral("devid"), QStringLiteral("devpassword"), QStringLiteral("softname"),
                                   QStringLiteral("ssid"), QStringLiteral("sspassword")};
    return keys;
}

} // namespace

void ScreenScraper::CredentialsChanged()
{
    m_account = QByteArrayLiteral("?");
    for (const QString& key : AccountKeys())
        AppendQueryItem(m_account, key, key == u"softname" ? QString::fromLatin1(SoftwareName) : m_credentials.value(key));
    m_account.remove(0, 1);
}

void ScreenScraper::AppendAccount(QByteArray& url) const
{
    if (!url.endsWith('?'))
        url.append('&');
    url.append(m_account);
}

std::optional<HttpRequest> ScreenScraper::LookupRequest(const GameIdentity& game, const QList<QByteArray>& answers) const
{
    if (!answers.isEmpty())
        return std::nullopt;
    HttpRequest request;
    QByteArray& url = request.url;
    url = m_lookupUrl;
    url.reserve(url.size() + 512); // made its own here, with room for the items
    AppendAccount(url);
    AppendQueryItem(url, u"output", u"json");
    AppendQueryItem(url, u"systemeid", m_platforms.PlatformOf(game.system, id()));
    AppendQueryItem(url, u"romtype", u"rom");
    // A name typed by the user is looked up as a name alone.
    if (game.searchName.isEmpty()) {
        if (!game.crc.isEmpty())
            AppendQueryItem(url, u"crc", game.crc.rightJustified(8, u'0'));
        if (!game.md5.isEmpty())
            AppendQueryItem(url, u"md5", game.md5);
        if (!game.sha1.isEmpty())
            AppendQueryItem(url, u"sha1", game.sha1);
        if (game.size >= 0)
            AppendQueryItem(url, u"romtaille", QString::number(game.size));
    }
    AppendQueryItem(url, u"romnom", game.searchName.isEmpty() ? game.romName : game.searchName);
    return request;
}

AnswerVerdict ScreenScraper::Judge(const HttpAnswer& answer) const
{
    // The statuses ScreenScraper's documentation lists for jeuInfos.php.
    switch (answer.status) {
    case 404:
        return {AnswerVerdict::Kind::NotFound, {}};
    case 401:
        return {AnswerVerdict::Kind::SourceDown, QStringLiteral("closed to non-members for now (HTTP 401)")};
    case 403:
        return {AnswerVerdict::Kind::Credentials, QStringLiteral("the developer credentials were refused (HTTP 403)")};
    case 423:
        return {AnswerVerdict::Kind::SourceDown, QStringLiteral("the interface is closed (HTTP 423)")};
    case 426:
        return {AnswerVerdict::Kind::SourceDown, QStringLiteral("this program is refused (HTTP 426)")};
    case 430:
        return {AnswerVerdict::Kind::Quota, QStringLiteral("the daily quota of the account is used up (HTTP 430)")};
    case 431:
        return {AnswerVerdict::Kind::Quota, QStringLiteral("too many games not found today (HTTP 431)")};
    default:
        return OnlineSource::Judge(answer);
    }
}

SourceLookup ScreenScraper::Parse(const GameIdentity& game, const QList<QByteArray>& answers) const
{
    SourceLookup lookup;
    const JsonAnswer answer = answers.isEmpty() ? JsonAnswer() : JsonAnswer(answers.first());
    if (!answer) {
        lookup.outcome = SourceLookup::Outcome::Bad;
        lookup.problem = answer.problem();
        return lookup;
    }
    const JsonValue jeu = answer.top().at({"response", "jeu"});
    if (!jeu.isObject()) {
        lookup.outcome = SourceLookup::Outcome::Bad;
        lookup.problem = QStringLiteral("the answer has no \"response\".\"jeu\" object");
        return lookup;
    }
    SourceCandidate candidate;
    candidate.sourceId = id();
    candidate.id = jeu["id"].text();
    candidate.title = Preferred(jeu["noms"], "region", kRegions);
    if (candidate.title.isEmpty()) {
        lookup.outcome = SourceLookup::Outcome::Bad;
        lookup.problem = QStringLiteral("the game in the answer has no name");
        return lookup;
    }
    candidate.platform = jeu.at({"systeme", "text"}).text();
    const QString date = Preferred(jeu["dates"], "region", kRegions);
    candidate.year = date.left(4);
    // The answer names the ROM it matched; a checksum match is that game for certain.
    const QString matchedCrc = jeu.at({"rom", "romcrc"}).text();
    candidate.exact = !game.crc.isEmpty() && !matchedCrc.isEmpty()
        && matchedCrc.toUInt(nullptr, 16) == game.crc.toUInt(nullptr, 16);
    candidate.details.insert(ScrapeField::Name, candidate.title);
    candidate.details.insert(ScrapeField::Year, date);
    QString maker = jeu.at({"editeur", "text"}).text();
    if (maker.isEmpty())
        maker = jeu.at({"developpeur", "text"}).text();
    candidate.details.insert(ScrapeField::Maker, maker);
    if (const JsonValue genres = jeu["genres"]; genres.size() > 0)
        candidate.details.insert(ScrapeField::Genre, Preferred(genres.element(0)["noms"], "langue", kLanguages));
    candidate.details.insert(ScrapeField::Players, jeu.at({"joueurs", "text"}).text());
    if (const QString note = jeu.at({"note", "text"}).text(); !note.isEmpty()) {
        bool ok = false;
        const double score = note.toDouble(&ok);
        if (ok)
            candidate.details.insert(ScrapeField::Rating, QString::number(score / 20.0));
    }
    candidate.details.insert(ScrapeField::Description, Preferred(jeu["synopsis"], "langue", kLanguages));
    const QList<MediaItem> medias = MediaList(jeu["medias"]);
    const auto media = [&](MediaKind kind, std::initializer_list<const char*> types) {
        const QStringList urls = MediaOf(medias, types);
        if (!urls.isEmpty())
            candidate.media.insert(kind, urls);
    };
    media(MediaKind::Box, {"box-2D"});
    media(MediaKind::Title, {"sstitle"});
    media(MediaKind::Snap, {"ss"});
    media(MediaKind::Marquee, {"screenmarquee", "marquee", "wheel"});
    media(MediaKind::Video, {"video-normalized", "video"});
    media(MediaKind::Manual, {"manuel"});
    lookup.outcome = SourceLookup::Outcome::Found;
    lookup.candidates.append(candidate);
    RankCandidates(game, lookup.candidates);
    return lookup;
}

OnlineSource::AccountNews ScreenScraper::Account(const QByteArray& body) const
{
    JsonAnswer answer;
    const JsonValue user = UserOf(body, answer);
    AccountNews news;
    bool ok = false;
    const int threads = user["maxthreads"].text().toInt(&ok);
    news.concurrency = ok && threads > 0 ? threads : -1;
    bool done = false;
    bool most = false;
    const qint64 today = user["requeststoday"].text().toLongLong(&done);
    const qint64 perDay = user["maxrequestsperday"].text().toLongLong(&most);
    news.quotaUsedUp = done && most && perDay > 0 && today >= perDay;
    return news;
}

HttpRequest ScreenScraper::MediaRequest(const QUrl& url) const
{
    // Media addresses on ScreenScraper's own hosts take the account, which
    // the cached answers no longer hold.
    const QString host = url.host();
    if (!host.endsWith(QLatin1String("screenscraper.fr")) && host != m_baseHost)
        return OnlineSource::MediaRequest(url);
    HttpRequest request;
    request.media = true;
    // The account's items first, then the address's own without them, as
    // the address wrote them.
    request.url = url.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment) + '?';
    AppendAccount(request.url);
    const QByteArray own = url.query(QUrl::FullyEncoded).toLatin1();
    for (qsizetype from = 0; from < own.size();) {
        qsizetype end = own.indexOf('&', from);
        if (end < 0)
            end = own.size();
        const QByteArrayView item = QByteArrayView(own).sliced(from, end - from);
        from = end + 1;
        const qsizetype equals = item.indexOf('=');
        const QByteArray key = QByteArray::fromPercentEncoding(item.first(equals < 0 ? item.size() : equals).toByteArray());
        const auto& keys = AccountKeys();
        if (!item.isEmpty() && std::none_of(std::begin(keys), std::end(keys), [&](const QString& kept) { return kept == QLatin1StringView(key); }))
            request.url.append('&').append(item);
    }
    return request;
}

QByteArray ScreenScraper::Keepable(const QByteArray& body) const
{
    // "devpassword=secret&" -> "devpassword=&" wherever an address holds
    // them: the value ends at "&", a quote or a backslash.
    static const QByteArrayView keys[] = {"devid", "devpassword", "ssid", "sspassword"};
    QByteArray kept;
    kept.reserve(body.size());
    qsizetype from = 0;
    for (qsizetype equals = body.indexOf('='); equals >= 0; equals = body.indexOf('=', equals + 1)) {
        const QByteArrayView before = QByteArrayView(body).first(equals);
        if (std::none_of(std::begin(keys), std::end(keys), [&](QByteArrayView key) { return before.endsWith(key); }))
            continue;
        kept.append(QByteArrayView(body).sliced(from, equals + 1 - from));
        from = equals + 1;
        while (from < body.size() && body.at(from) != '&' && body.at(from) != '"' && body.at(from) != '\\')
            ++from;
        equals = from - 1;
    }
    kept.append(QByteArrayView(body).sliced(from));
    return Redacted(kept);
}

} // namespace kavra
