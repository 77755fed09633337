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
    const JsonAnswer answer = answers.isEmpty() ? JsonAnswer() : JsonAnswer(answers.first());
    if (!answer) {
        lookup.outcome = SourceLookup::Outcome::Bad;
        lookup.problem = answer.problem();
        return lookup;
    }
    const JsonValue result = answer.top()["result"];
    if (!result.isArray()) {
        lookup.outcome = SourceLookup::Outcome::Bad;
        lookup.problem = QStringLiteral("the answer has no \"result\" list");
        return lookup;
    }
    for (const JsonValue entry : result) {
        SourceCandidate candidate;
        candidate.sourceId = id();
        candidate.id = entry["game_name"].text();
        candidate.title = entry["title"].text();
        if (candidate.id.isEmpty() || candidate.title.isEmpty())
            continue;
        candidate.platform = QStringLiteral("Arcade");
        candidate.year = entry["year"].text();
        candidate.exact = candidate.id.compare(game.fileName, Qt::CaseInsensitive) == 0;
        candidate.details.insert(ScrapeField::Name, candidate.title);
        candidate.details.insert(ScrapeField::Year, candidate.year);
        candidate.details.insert(ScrapeField::Maker, entry["manufacturer"].text());
        candidate.details.insert(ScrapeField::Genre, entry["genre"].text());
        candidate.details.insert(ScrapeField::Players, entry["players"].text());
        candidate.details.insert(ScrapeField::Description, entry["history"].text());
        // "rate" is a score out of 100.
        if (const QString rate = entry["rate"].text(); !rate.isEmpty()) {
            bool ok = false;
            const double score = rate.toDouble(&ok);
            if (ok && score > 0)
                candidate.details.insert(ScrapeField::Rating, QString::number(score / 100.0));
        }
        const auto media = [&](MediaKind kind, const char* key) {
            const QString url = entry[key].text();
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
