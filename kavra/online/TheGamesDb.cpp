#include "online/TheGamesDb.h"

#include "online/JsonAnswer.h"
#include "online/PlatformTable.h"

namespace kavra {

namespace {

// The names of a list answer: data.<key> is an object of {"id", "name"} objects by id.
bool ReadNames(const QByteArray& body, const char* key, QHash<QString, QString>& names, QString& problem)
{
    const std::optional<QJsonValue> top = ParseJsonAnswer(body, problem);
    if (!top)
        return false;
    const QJsonValue list = JsonAt(*top, {"data", key});
    if (!list.isObject()) {
        problem = QStringLiteral("the answer has no \"data\".\"%1\" object").arg(QLatin1String(key));
        return false;
    }
    const QJsonObject object = list.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        names.insert(JsonText(it->toObject().value(QLatin1String("id"))), JsonText(it->toObject().value(QLatin1String("name"))));
    return true;
}

QString FirstName(const QJsonValue& ids, const QHash<QString, QString>& names)
{
    for (const QJsonValue& entry : ids.toArray()) {
        const QString name = names.value(JsonText(entry));
        if (!name.isEmpty())
            return name;
    }
    return {};
}

} // namespace

TheGamesDb::TheGamesDb(QString baseUrl, const PlatformTable& platforms)
    : m_baseUrl(std::move(baseUrl)), m_platforms(platforms)
{
}

bool TheGamesDb::Serves(const GameIdentity& game) const
{
    return !m_platforms.PlatformOf(game.system, id()).isEmpty() && !game.BestName().isEmpty();
}

QString TheGamesDb::CacheKey(const GameIdentity& game) const
{
    return m_platforms.PlatformOf(game.system, id()) + u'|' + game.BestName().toLower();
}

QList<HttpRequest> TheGamesDb::SessionRequests() const
{
    const auto list = [this](const char* path) {
        HttpRequest request;
        request.url = QueryUrl(m_baseUrl + QLatin1String(path), {{QStringLiteral("apikey"), m_credentials.value(QStringLiteral("apikey"))}});
        return request;
    };
    return {list("/v1/Genres"), list("/v1/Publishers")};
}

AnswerVerdict TheGamesDb::TakeSessionAnswer(int index, const HttpAnswer& answer)
{
    if (const AnswerVerdict verdict = Judge(answer); verdict.kind != AnswerVerdict::Kind::Good)
        return verdict;
    QString problem;
    const bool read = index == 0 ? ReadNames(answer.body, "genres", m_genres, problem)
                                 : ReadNames(answer.body, "publishers", m_publishers, problem);
    if (!read)
        return {AnswerVerdict::Kind::Bad, problem};
    return {};
}

std::optional<HttpRequest> TheGamesDb::LookupRequest(const GameIdentity& game, const QList<QByteArray>& answers) const
{
    if (!answers.isEmpty())
        return std::nullopt;
    HttpRequest request;
    request.url = QueryUrl(m_baseUrl + QStringLiteral("/v1/Games/ByGameName"),
                           {{QStringLiteral("apikey"), m_credentials.value(QStringLiteral("apikey"))},
                            {QStringLiteral("name"), game.BestName()},
                            {QStringLiteral("fields"), QStringLiteral("players,publishers,genres,overview,rating")},
                            {QStringLiteral("filter[platform]"), m_platforms.PlatformOf(game.system, id())},
                            {QStringLiteral("include"), QStringLiteral("boxart")}});
    return request;
}

AnswerVerdict TheGamesDb::Judge(const HttpAnswer& answer) const
{
    // A used-up allowance comes back as 403 with the allowance at 0.
    if (answer.status == 403 && AllowanceUsedUp(answer.body))
        return {AnswerVerdict::Kind::Quota, QStringLiteral("the monthly allowance of the API key is used up")};
    if (answer.status == 403)
        return {AnswerVerdict::Kind::Credentials, QStringLiteral("the API key was refused (HTTP 403)")};
    return OnlineSource::Judge(answer);
}

SourceLookup TheGamesDb::Parse(const GameIdentity& game, const QList<QByteArray>& answers) const
{
    SourceLookup lookup;
    const std::optional<QJsonValue> top = answers.isEmpty() ? std::nullopt : ParseJsonAnswer(answers.first(), lookup.problem);
    if (!top) {
        lookup.outcome = SourceLookup::Outcome::Bad;
        return lookup;
    }
    const QJsonValue games = JsonAt(*top, {"data", "games"});
    if (!games.isArray()) {
        lookup.outcome = SourceLookup::Outcome::Bad;
        lookup.problem = QStringLiteral("the answer has no \"data\".\"games\" list");
        return lookup;
    }
    const QJsonValue boxart = JsonAt(*top, {"include", "boxart"});
    const QString boxBase = JsonText(JsonAt(boxart, {"base_url", "original"}));
    const QJsonObject boxes = JsonAt(boxart, {"data"}).toObject();
    for (const QJsonValue& entry : games.toArray()) {
        const QJsonObject object = entry.toObject();
        SourceCandidate candidate;
        candidate.sourceId = id();
        candidate.id = JsonText(object.value(QLatin1String("id")));
        candidate.title = JsonText(object.value(QLatin1String("game_title")));
        if (candidate.id.isEmpty() || candidate.title.isEmpty())
            continue;
        candidate.platform = JsonText(object.value(QLatin1String("platform")));
        candidate.year = JsonText(object.value(QLatin1String("release_date"))).left(4);
        candidate.details.insert(ScrapeField::Name, candidate.title);
        candidate.details.insert(ScrapeField::Year, JsonText(object.value(QLatin1String("release_date"))));
        candidate.details.insert(ScrapeField::Players, JsonText(object.value(QLatin1String("players"))));
        candidate.details.insert(ScrapeField::Description, JsonText(object.value(QLatin1String("overview"))));
        candidate.details.insert(ScrapeField::Genre, FirstName(object.value(QLatin1String("genres")), m_genres));
        candidate.details.insert(ScrapeField::Maker, FirstName(object.value(QLatin1String("publishers")), m_publishers));
        // The front of the box; the back is no box picture.
        QStringList fronts;
        for (const QJsonValue& image : boxes.value(candidate.id).toArray()) {
            const QJsonObject imageObject = image.toObject();
            const QString file = JsonText(imageObject.value(QLatin1String("filename")));
            if (!file.isEmpty() && !boxBase.isEmpty() && JsonText(imageObject.value(QLatin1String("side"))) == QLatin1String("front"))
                fronts.append(boxBase + file);
        }
        if (!fronts.isEmpty())
            candidate.media.insert(MediaKind::Box, fronts);
        lookup.candidates.append(candidate);
    }
    lookup.outcome = lookup.candidates.isEmpty() ? SourceLookup::Outcome::NotFound : SourceLookup::Outcome::Found;
    RankCandidates(game, lookup.candidates);
    return lookup;
}

OnlineSource::AccountNews TheGamesDb::Account(const QByteArray& body) const
{
    AccountNews news;
    news.quotaUsedUp = AllowanceUsedUp(body);
    return news;
}

bool TheGamesDb::AllowanceUsedUp(const QByteArray& body)
{
    QString problem;
    const std::optional<QJsonValue> top = ParseJsonAnswer(body, problem);
    if (!top)
        return false;
    const QJsonValue left = JsonAt(*top, {"remaining_monthly_allowance"});
    const QJsonValue extra = JsonAt(*top, {"extra_allowance"});
    return left.isDouble() && left.toDouble() <= 0 && (!extra.isDouble() || extra.toDouble() <= 0);
}

} // namespace kavra
