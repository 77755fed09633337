#include "online/Igdb.h"

#include "online/JsonAnswer.h"
#include "online/PlatformTable.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace kavra {

namespace {

constexpr int kCandidates = 10;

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
    QString problem;
    const std::optional<QJsonValue> top = ParseJsonAnswer(answer.body, problem);
    if (!top)
        return {AnswerVerdict::Kind::Bad, problem};
    m_token = JsonText(JsonAt(*top, {"access_token"}));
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
    request.url = QUrl(m_baseUrl + QStringLiteral("/games"));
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
    const std::optional<QJsonValue> top = answers.isEmpty() ? std::nullopt : ParseJsonAnswer(answers.first(), lookup.problem);
    if (!top) {
        lookup.outcome = SourceLookup::Outcome::Bad;
        return lookup;
    }
    if (!top->isArray()) {
        lookup.outcome = SourceLookup::Outcome::Bad;
        lookup.problem = QStringLiteral("the answer is no list of games");
        return lookup;
    }
    const auto image = [this](const QJsonValue& entry, const char* size) {
        const QString imageId = JsonText(entry.toObject().value(QLatin1String("image_id")));
        return imageId.isEmpty() ? QString() : m_imageUrl + u'/' + QLatin1String(size) + u'/' + imageId + QStringLiteral(".jpg");
    };
    for (const QJsonValue& entry : top->toArray()) {
        const QJsonObject object = entry.toObject();
        SourceCandidate candidate;
        candidate.sourceId = id();
        candidate.id = JsonText(object.value(QLatin1String("id")));
        candidate.title = JsonText(object.value(QLatin1String("name")));
        if (candidate.id.isEmpty() || candidate.title.isEmpty())
            continue;
        const QJsonArray platforms = object.value(QLatin1String("platforms")).toArray();
        if (!platforms.isEmpty())
            candidate.platform = JsonText(platforms.first().toObject().value(QLatin1String("name")));
        if (const QJsonValue date = object.value(QLatin1String("first_release_date")); date.isDouble())
            candidate.year = QString::number(QDateTime::fromSecsSinceEpoch(qint64(date.toDouble()), QTimeZone::utc()).date().year());
        candidate.details.insert(ScrapeField::Name, candidate.title);
        candidate.details.insert(ScrapeField::Year, candidate.year);
        candidate.details.insert(ScrapeField::Description, JsonText(object.value(QLatin1String("summary"))));
        const QJsonArray genres = object.value(QLatin1String("genres")).toArray();
        if (!genres.isEmpty())
            candidate.details.insert(ScrapeField::Genre, JsonText(genres.first().toObject().value(QLatin1String("name"))));
        // The publisher, else the developer.
        QString publisher;
        QString developer;
        for (const QJsonValue& company : object.value(QLatin1String("involved_companies")).toArray()) {
            const QJsonObject involved = company.toObject();
            const QString name = JsonText(JsonAt(involved, {"company", "name"}));
            if (publisher.isEmpty() && involved.value(QLatin1String("publisher")).toBool())
                publisher = name;
            if (developer.isEmpty() && involved.value(QLatin1String("developer")).toBool())
                developer = name;
        }
        candidate.details.insert(ScrapeField::Maker, publisher.isEmpty() ? developer : publisher);
        int players = 0;
        for (const QJsonValue& mode : object.value(QLatin1String("multiplayer_modes")).toArray())
            players = std::max(players, mode.toObject().value(QLatin1String("offlinemax")).toInt());
        if (players > 0)
            candidate.details.insert(ScrapeField::Players, QString::number(players));
        if (const QJsonValue rating = object.value(QLatin1String("total_rating")); rating.isDouble())
            candidate.details.insert(ScrapeField::Rating, QString::number(rating.toDouble() / 100.0));
        if (const QString cover = image(object.value(QLatin1String("cover")), "t_cover_big"); !cover.isEmpty())
            candidate.media.insert(MediaKind::Box, {cover});
        QStringList snaps;
        for (const QJsonValue& shot : object.value(QLatin1String("screenshots")).toArray()) {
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
