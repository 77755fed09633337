#include "online/Igdb.h"

#include "online/JsonAnswer.h"
#include "online/PlatformTable.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <climits>
#include <cmath>

namespace kavra {

namespace {

constexpr int kCandidates = 10;

// A whole number that fits an int; 0 for anything else.
int WholeNumber(JsonValue value)
{
    const double number = value.number();
    return std::trunc(number) == number && number >= INT_MIN && number <= INT_MAX ? int(number) : 0;
}

} // namespace

Igdb::Igdb(QString baseUrl, QString tokenUrl, QString imageUrl, const PlatformTable& platforms)
    : m_baseUrl(std::move(baseUrl)), m_tokenUrl(std::move(tokenUrl)), m_imageUrl(std::move(imageUrl)), m_platforms(platforms)
{
}

QString Igdb::QueryText(const QString& name)
{
    QString text;
    for (const QChar c : name) {
        if (c != u'"' && c != u'\\' && c.category() != QChar::Other_Control)
            text.append(c);
    }
    return text.simplified();
}

bool Igdb::Serves(const GameIdentity& game) const
{
    return !m_platforms.PlatformOf(game.system, id()).isEmpty() && !QueryText(game.BestName()).isEmpty();
}

QString Igdb::CacheKey(const GameIdentity& game) const
{
    return m_platforms.PlatformOf(game.system, id()) + u'|' + game.BestName().toLower();
}

QList<HttpRequest> Igdb::SessionRequests() const
{
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = QueryUrl(m_tokenUrl, {{QStringLiteral("client_id"), m_credentials.value(QStringLiteral("client_id"))},
                                        {QStringLiteral("client_secret"), m_credentials.value(QStringLiteral("client_secret"))},
                                        {QStringLiteral("grant_type"), QStringLiteral("client_credentials")}});
    request.headers.append(std::make_pair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
    return {request};
}

AnswerVerdict Igdb::TakeSessionAnswer(int, const HttpAnswer& answer)
{
    if (answer.status == 400 || answer.status == 401 || answer.status == 403)
        return {AnswerVerdict::Kind::Credentials, QStringLiteral("the client id or secret was refused (HTTP %1)").arg(answer.status)};
    if (const AnswerVerdict verdict = OnlineSource::Judge(answer); verdict.kind != AnswerVerdict::Kind::Good)
        return verdict;
    const JsonAnswer json(answer.body);
    if (!json)
        return {AnswerVerdict::Kind::Bad, json.problem()};
    m_token = json.top()["access_token"].text();
    if (m_token.isEmpty())
        return {AnswerVerdict::Kind::Bad, QStringLiteral("the token answer has no \"access_token\"")};
    // The token is an account detail too: taken out of whatever is kept or shown.
    AddCredential(QStringLiteral("access_token"), m_token);
    return {};
}

std::optional<HttpRequest> Igdb::LookupRequest(const GameIdentity& game, const QList<QByteArray>& answers) const
{
    if (!answers.isEmpty())
        return std::nullopt;
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = QUrl(m_baseUrl + QStringLiteral("/games")).toEncoded();
    request.headers.append(std::make_pair(QByteArray("Client-ID"), QByteArray(m_credentials.value(QStringLiteral("client_id")).toUtf8())));
    request.headers.append(std::make_pair(QByteArray("Authorization"), QByteArray("Bearer " + m_token.toUtf8())));
    request.headers.append(std::make_pair(QByteArray("Accept"), QByteArray("application/json")));
    request.headers.append(std::make_pair(QByteArray("Content-Type"), QByteArray("text/plain")));
    bool numeric = false;
    const int platform = m_platforms.PlatformOf(game.system, id()).toInt(&numeric);
    request.body = QStringLiteral("search \"%1\"; fields name,first_release_date,summary,total_rating,genres.name,"
                                  "involved_companies.company.name,involved_companies.publisher,"
                                  "involved_companies.developer,cover.image_id,screenshots.image_id,"
                                  "multiplayer_modes.offlinemax,platforms.name; where platforms = (%2); limit %3;")
                       .arg(QueryText(game.BestName()))
                       .arg(numeric ? platform : 0)
                       .arg(kCandidates)
                       .toUtf8();
    return request;
}

AnswerVerdict Igdb::Judge(const HttpAnswer& answer) const
{
    if (answer.status == 401 || answer.status == 403)
        return {AnswerVerdict::Kind::Credentials, QStringLiteral("the access token was refused (HTTP %1)").arg(answer.status)};
    return OnlineSource::Judge(answer);
}

SourceLookup Igdb::Parse(const GameIdentity& game, const QList<QByteArray>& answers) const
{
    SourceLookup lookup;
    const JsonAnswer answer = answers.isEmpty() ? JsonAnswer() : JsonAnswer(answers.first());
    if (!answer) {
        lookup.outcome = SourceLookup::Outcome::Bad;
        lookup.problem = answer.problem();
        return lookup;
    }
    if (!answer.top().isArray()) {
        lookup.outcome = SourceLookup::Outcome::Bad;
        lookup.problem = QStringLiteral("the answer is no list of games");
        return lookup;
    }
    const auto image = [this](JsonValue entry, const char* size) {
        const QString imageId = entry["image_id"].text();
        return imageId.isEmpty() ? QString() : m_imageUrl + u'/' + QLatin1String(size) + u'/' + imageId + QStringLiteral(".jpg");
    };
    for (const JsonValue object : answer.top()) {
        SourceCandidate candidate;
        candidate.sourceId = id();
        candidate.id = object["id"].text();
        candidate.title = object["name"].text();
        if (candidate.id.isEmpty() || candidate.title.isEmpty())
            continue;
        if (const JsonValue platforms = object["platforms"]; platforms.size() > 0)
            candidate.platform = platforms.element(0)["name"].text();
        // Seconds past what a qint64 holds are no date.
        if (const JsonValue date = object["first_release_date"]; date.isNumber() && std::abs(date.number()) < 0x1p63)
            candidate.year = QString::number(QDateTime::fromSecsSinceEpoch(qint64(date.number()), QTimeZone::utc()).date().year());
        candidate.details.insert(ScrapeField::Name, candidate.title);
        candidate.details.insert(ScrapeField::Year, candidate.year);
        candidate.details.insert(ScrapeField::Description, object["summary"].text());
        if (const JsonValue genres = object["genres"]; genres.size() > 0)
            candidate.details.insert(ScrapeField::Genre, genres.element(0)["name"].text());
        // The publisher, else the developer.
        QString publisher;
        QString developer;
        for (const JsonValue involved : object["involved_companies"]) {
            const bool publishes = publisher.isEmpty() && involved["publisher"].isTrue();
            const bool develops = developer.isEmpty() && involved["developer"].isTrue();
            if (!publishes && !develops)
                continue;
            const QString name = involved.at({"company", "name"}).text();
            if (publishes)
                publisher = name;
            if (develops)
                developer = name;
        }
        candidate.details.insert(ScrapeField::Maker, publisher.isEmpty() ? developer : publisher);
        int players = 0;
        for (const JsonValue mode : object["multiplayer_modes"])
            players = std::max(players, WholeNumber(mode["offlinemax"]));
        if (players > 0)
            candidate.details.insert(ScrapeField::Players, QString::number(players));
        if (const JsonValue rating = object["total_rating"]; rating.isNumber())
            candidate.details.insert(ScrapeField::Rating, QString::number(rating.number() / 100.0));
        if (const QString cover = image(object["cover"], "t_cover_big"); !cover.isEmpty())
            candidate.media.insert(MediaKind::Box, {cover});
        QStringList snaps;
        for (const JsonValue shot : object["screenshots"]) {
            if (const QString url = image(shot, "t_screenshot_big"); !url.isEmpty())
                snaps.append(url);
        }
        if (!snaps.isEmpty())
            candidate.media.insert(MediaKind::Snap, snaps);
        lookup.candidates.append(candidate);
    }
    lookup.outcome = lookup.candidates.isEmpty() ? SourceLookup::Outcome::NotFound : SourceLookup::Outcome::Found;
    RankCandidates(game, lookup.candidates);
    return lookup;
}

} // namespace kavra
