#include "online/ScreenScraper.h"

#include "online/JsonAnswer.h"
#include "online/PlatformTable.h"

#include <QJsonDocument>
#include <QUrlQuery>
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
QString Preferred(const QJsonValue& list, const char* key, const char* const (&preferred)[N])
{
    const QJsonArray array = list.toArray();
    QVarLengthArray<std::pair<QString, QJsonObject>, 8> entries;
    for (const QJsonValue& entry : array) {
        QJsonObject object = entry.toObject();
        entries.append({JsonText(object.value(QLatin1String(key))), std::move(object)});
    }
    for (const char* wanted : preferred) {
        for (const auto& [where, entry] : entries) {
            if (where == QLatin1String(wanted))
                return JsonText(entry.value(QLatin1String("text")));
        }
    }
    return entries.isEmpty() ? QString() : JsonText(entries.first().second.value(QLatin1String("text")));
}

// A media of the answer, read once for all the kinds that look for it.
struct MediaItem {
    QString type;
    QString region;
    QString url;
};

QList<MediaItem> MediaList(const QJsonArray& medias)
{
    QList<MediaItem> list;
    list.reserve(medias.size());
    for (const QJsonValue& value : medias) {
        const QJsonObject media = value.toObject();
        list.append({JsonText(media.value(QLatin1String("type"))), JsonText(media.value(QLatin1String("region"))),
                     JsonText(media.value(QLatin1String("url")))});
    }
    return list;
}

// Media of the types, in the order given, each in the preferred region first.
QStringList MediaOf(const QList<MediaItem>& medias, std::initializer_list<const char*> types)
{
    QStringList urls;
    for (const char* type : types) {
        QVarLengthArray<const MediaItem*, 16> ofType;
        for (const MediaItem& media : medias) {
            if (media.type == QLatin1String(type))
                ofType.append(&media);
        }
        for (const char* region : kRegions) {
            for (const MediaItem* media : ofType) {
                if (media->region == QLatin1String(region) || (media->region.isEmpty() && region == kRegions[0]))
                    urls.append(media->url);
            }
        }
        for (const MediaItem* media : ofType) {
            if (!urls.contains(media->url))
                urls.append(media->url);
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

QJsonObject UserOf(const QByteArray& body)
{
    // Asked of every answer: only the account's part is read, not the game's.
    if (const QByteArrayView user = ObjectText(body, "\"ssuser\""); !user.isEmpty()) {
        const QJsonDocument document = QJsonDocument::fromJson(user.toByteArray());
        if (document.isObject())
            return document.object();
    }
    QString problem;
    const std::optional<QJsonValue> top = ParseJsonAnswer(body, problem);
    return top ? JsonAt(*top, {"response", "ssuser"}).toObject() : QJsonObject();
}

} // namespace

ScreenScraper::ScreenScraper(QString baseUrl, const PlatformTable& platforms)
    : m_baseUrl(std::move(baseUrl))
    , m_lookupUrl(m_baseUrl + QStringLiteral("/jeuInfos.php"))
    , m_baseHost(QUrl(m_baseUrl).host())
    , m_platforms(platforms)
{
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

QList<std::pair<QString, QString>> ScreenScraper::AccountItems() const
{
    return {{QStringLiteral("devid"), m_credentials.value(QStringLiteral("devid"))},
            {QStringLiteral("devpassword"), m_credentials.value(QStringLiteral("devpassword"))},
            {QStringLiteral("softname"), QString::fromLatin1(SoftwareName)},
            {QStringLiteral("ssid"), m_credentials.value(QStringLiteral("ssid"))},
            {QStringLiteral("sspassword"), m_credentials.value(QStringLiteral("sspassword"))}};
}

std::optional<HttpRequest> ScreenScraper::LookupRequest(const GameIdentity& game, const QList<QByteArray>& answers) const
{
    if (!answers.isEmpty())
        return std::nullopt;
    QList<std::pair<QString, QString>> items = AccountItems();
    items.append({QStringLiteral("output"), QStringLiteral("json")});
    items.append({QStringLiteral("systemeid"), m_platforms.PlatformOf(game.system, id())});
    items.append({QStringLiteral("romtype"), QStringLiteral("rom")});
    // A name typed by the user is looked up as a name alone.
    if (game.searchName.isEmpty()) {
        if (!game.crc.isEmpty())
            items.append({QStringLiteral("crc"), game.crc.rightJustified(8, u'0')});
        if (!game.md5.isEmpty())
            items.append({QStringLiteral("md5"), game.md5});
        if (!game.sha1.isEmpty())
            items.append({QStringLiteral("sha1"), game.sha1});
        if (game.size >= 0)
            items.append({QStringLiteral("romtaille"), QString::number(game.size)});
    }
    items.append({QStringLiteral("romnom"), game.searchName.isEmpty() ? game.romName : game.searchName});
    HttpRequest request;
    request.url = QueryUrl(m_lookupUrl, items);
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
    const std::optional<QJsonValue> top = answers.isEmpty() ? std::nullopt : ParseJsonAnswer(answers.first(), lookup.problem);
    if (!top) {
        lookup.outcome = SourceLookup::Outcome::Bad;
        return lookup;
    }
    const QJsonValue jeu = JsonAt(*top, {"response", "jeu"});
    if (!jeu.isObject()) {
        lookup.outcome = SourceLookup::Outcome::Bad;
        lookup.problem = QStringLiteral("the answer has no \"response\".\"jeu\" object");
        return lookup;
    }
    const QJsonObject object = jeu.toObject();
    SourceCandidate candidate;
    candidate.sourceId = id();
    candidate.id = JsonText(object.value(QLatin1String("id")));
    candidate.title = Preferred(object.value(QLatin1String("noms")), "region", kRegions);
    if (candidate.title.isEmpty()) {
        lookup.outcome = SourceLookup::Outcome::Bad;
        lookup.problem = QStringLiteral("the game in the answer has no name");
        return lookup;
    }
    candidate.platform = JsonText(JsonAt(jeu, {"systeme", "text"}));
    const QString date = Preferred(object.value(QLatin1String("dates")), "region", kRegions);
    candidate.year = date.left(4);
    // The answer names the ROM it matched; a checksum match is that game for certain.
    const QString matchedCrc = JsonText(JsonAt(jeu, {"rom", "romcrc"}));
    candidate.exact = !game.crc.isEmpty() && !matchedCrc.isEmpty()
        && matchedCrc.toUInt(nullptr, 16) == game.crc.toUInt(nullptr, 16);
    candidate.details.insert(ScrapeField::Name, candidate.title);
    candidate.details.insert(ScrapeField::Year, date);
    QString maker = JsonText(JsonAt(jeu, {"editeur", "text"}));
    if (maker.isEmpty())
        maker = JsonText(JsonAt(jeu, {"developpeur", "text"}));
    candidate.details.insert(ScrapeField::Maker, maker);
    const QJsonArray genres = object.value(QLatin1String("genres")).toArray();
    if (!genres.isEmpty())
        candidate.details.insert(ScrapeField::Genre, Preferred(genres.first().toObject().value(QLatin1String("noms")),
                                                               "langue", kLanguages));
    candidate.details.insert(ScrapeField::Players, JsonText(JsonAt(jeu, {"joueurs", "text"})));
    if (const QString note = JsonText(JsonAt(jeu, {"note", "text"})); !note.isEmpty()) {
        bool ok = false;
        const double score = note.toDouble(&ok);
        if (ok)
            candidate.details.insert(ScrapeField::Rating, QString::number(score / 20.0));
    }
    candidate.details.insert(ScrapeField::Description, Preferred(object.value(QLatin1String("synopsis")), "langue", kLanguages));
    const QList<MediaItem> medias = MediaList(object.value(QLatin1String("medias")).toArray());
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
    const QJsonObject user = UserOf(body);
    AccountNews news;
    bool ok = false;
    const int threads = JsonText(user.value(QLatin1String("maxthreads"))).toInt(&ok);
    news.concurrency = ok && threads > 0 ? threads : -1;
    bool done = false;
    bool most = false;
    const qint64 today = JsonText(user.value(QLatin1String("requeststoday"))).toLongLong(&done);
    const qint64 perDay = JsonText(user.value(QLatin1String("maxrequestsperday"))).toLongLong(&most);
    news.quotaUsedUp = done && most && perDay > 0 && today >= perDay;
    return news;
}

HttpRequest ScreenScraper::MediaRequest(const QUrl& url) const
{
    HttpRequest request = OnlineSource::MediaRequest(url);
    // Media addresses on ScreenScraper's own hosts take the account, which
    // the cached answers no longer hold.
    const QString host = url.host();
    if (host.endsWith(QLatin1String("screenscraper.fr")) || host == m_baseHost) {
        // The account's items first, then the address's own without them.
        QList<std::pair<QString, QString>> items = AccountItems();
        const qsizetype account = items.size();
        const QList<std::pair<QString, QString>> own = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        for (const auto& item : own) {
            if (std::none_of(items.cbegin(), items.cbegin() + account, [&](const auto& kept) { return kept.first == item.first; }))
                items.append(item);
        }
        request.url = QueryUrl(url.adjusted(QUrl::RemoveQuery), items);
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
