#include "online/ArcadeDatabase.h"

#include "online/JsonAnswer.h"
#include "online/PlatformTable.h"


namespace kavra {

ArcadeDatabase::ArcadeDatabase(QString baseUrl, const PlatformTable& platforms)
    : m_baseUrl(std::move(baseUrl)), m_platforms(platforms)
{
}

bool ArcadeDatabase::Serves(const GameIdentity& game) const
{
    return m_platforms.PlatformOf(game.system, id()) == QLatin1String("yes") && !game.fileName.isEmpty();
}

std::optional<HttpRequest> ArcadeDatabase::LookupRequest(const GameIdentity& game, const QList<QByteArray>& answers) const
{
    if (!answers.isEmpty())
        return std::nullopt;
    HttpRequest request;
    request.url = QueryUrl(m_baseUrl + QStringLiteral("/service_scraper.php"),
                           {{QStringLiteral("ajax"), QStringLiteral("query_mame")},
                            {QStringLiteral("game_name"), game.fileName.toLower()},
                            {QStringLiteral("lang"), QStringLiteral("en")}});
    return request;
}

SourceLookup ArcadeDatabase::Parse(const GameIdentity& game, const QList<QByteArray>& answers) const
{
    SourceLookup lookup;
    const std::optional<QJsonValue> top = answers.isEmpty() ? std::nullopt : ParseJsonAnswer(answers.first(), lookup.problem);
    if (!top) {
        lookup.outcome = SourceLookup::Outcome::Bad;
        return lookup;
    }
    const QJsonValue result = JsonAt(*top, {"result"});
    if (!result.isArray()) {
        lookup.outcome = SourceLookup::Outcome::Bad;
        lookup.problem = QStringLiteral("the answer has no \"result\" list");
        return lookup;
    }
    for (const QJsonValue& entry : result.toArray()) {
        const QJsonObject entryObject = entry.toObject();
        SourceCandidate candidate;
        candidate.sourceId = id();
        candidate.id = JsonText(entryObject.value(QLatin1String("game_name")));
        candidate.title = JsonText(entryObject.value(QLatin1String("title")));
        if (candidate.id.isEmpty() || candidate.title.isEmpty())
            continue;
        candidate.platform = QStringLiteral("Arcade");
        candidate.year = JsonText(entryObject.value(QLatin1String("year")));
        candidate.exact = candidate.id.compare(game.fileName, Qt::CaseInsensitive) == 0;
        candidate.details.insert(ScrapeField::Name, candidate.title);
        candidate.details.insert(ScrapeField::Year, candidate.year);
        candidate.details.insert(ScrapeField::Maker, JsonText(entryObject.value(QLatin1String("manufacturer"))));
        candidate.details.insert(ScrapeField::Genre, JsonText(entryObject.value(QLatin1String("genre"))));
        candidate.details.insert(ScrapeField::Players, JsonText(entryObject.value(QLatin1String("players"))));
        candidate.details.insert(ScrapeField::Description, JsonText(entryObject.value(QLatin1String("history"))));
        // "rate" is a score out of 100.
        if (const QString rate = JsonText(entryObject.value(QLatin1String("rate"))); !rate.isEmpty()) {
            bool ok = false;
            const double score = rate.toDouble(&ok);
            if (ok && score > 0)
                candidate.details.insert(ScrapeField::Rating, QString::number(score / 100.0));
        }
        const auto media = [&](MediaKind kind, const char* key) {
            const QString url = JsonText(entryObject.value(QLatin1String(key)));
            if (!url.isEmpty())
                candidate.media[kind].append(url);
        };
        media(MediaKind::Snap, "url_image_ingame");
        media(MediaKind::Title, "url_image_title");
        media(MediaKind::Marquee, "url_image_marquee");
        // Arcade games had flyers where others have boxes.
        media(MediaKind::Box, "url_image_flyer");
        media(MediaKind::Video, "url_video_shortplay");
        lookup.candidates.append(candidate);
    }
    lookup.outcome = lookup.candidates.isEmpty() ? SourceLookup::Outcome::NotFound : SourceLookup::Outcome::Found;
    RankCandidates(game, lookup.candidates);
    return lookup;
}

} // namespace kavra
