#include "online/TheGamesDb.h"

#include "online/JsonAnswer.h"
#include "online/PlatformTable.h"

namespace kavra {

namespace {

// The names of a list answer: data.<key> is an object of {"id", "name"} objects by id.
bool ReadNames(const QByteArray& body, const char* key, QHash<QString, QString>& names, QString& problem)
{
    const JsonAnswer answer(body);
    if (!answer) {
        problem = answer.problem();
        return false;
    }
    const JsonValue list = answer.top().at({"data", key});
    if (!list.isObject()) {
        problem = QStringLiteral("the answer has no \"data\".\"%1\" object").arg(QLatin1String(key));
        return false;
    }
    for (const JsonValue entry : list.memberValues())
        names.insert(entry["id"].text(), entry["name"].text());
    return true;
}

QString FirstName(JsonValue ids, const QHash<QString, QString>& names)
{
    for (const JsonValue entry : ids) {
        const QString name = names.value(entry.text());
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
    const JsonAnswer answer = answers.isEmpty() ? JsonAnswer() : JsonAnswer(answers.first());
    if (!answer) {
        lookup.outcome = SourceLookup::Outcome::Bad;
        lookup.problem = answer.problem();
        return lookup;
    }
    const JsonValue games = answer.top().at({"data", "games"});
    if (!games.isArray()) {
        lookup.outcome = SourceLookup::Outcome::Bad;
        lookup.problem = QStringLiteral("the answer has no \"data\".\"games\" list");
        return lookup;
    }
    const JsonValue boxart = answer.top().at({"include", "boxart"});
    const QString boxBase = boxart.at({"base_url", "original"}).text();
    const JsonValue boxes = boxart["data"];
    for (const JsonValue object : games) {
        SourceCandidate candidate;
        candidate.sourceId = id();
        candidate.id = object["id"].text();
        candidate.title = object["game_title"].text();
        if (candidate.id.isEmpty() || candidate.title.isEmpty())
            continue;
        candidate.platform = object["platform"].text();
        const QString released = object["release_date"].text();
        candidate.year = released.left(4);
        candidate.details.insert(ScrapeField::Name, candidate.title);
        candidate.details.insert(ScrapeField::Year, released);
        candidate.details.insert(ScrapeField::Players, object["players"].text());
        candidate.details.insert(ScrapeField::Description, object["overview"].text());
        candidate.details.insert(ScrapeField::Genre, FirstName(object["genres"], m_genres));
        candidate.details.insert(ScrapeField::Maker, FirstName(object["publishers"], m_publishers));
        // The front of the box; the back is no box picture.
        QStringList fronts;
        if (!boxBase.isEmpty()) {
            for (const JsonValue image : boxes[candidate.id.toUtf8()]) {
                if (!image["side"].equals(QLatin1String("front")))
                    continue;
                if (const QString file = image["filename"].text(); !file.isEmpty())
                    fronts.append(boxBase + file);
            }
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
    const JsonAnswer answer(body);
    const JsonValue left = answer.top()["remaining_monthly_allowance"];
    const JsonValue extra = answer.top()["extra_allowance"];
    return left.isNumber() && left.number() <= 0 && (!extra.isNumber() || extra.number() <= 0);
}

} // namespace kavra
