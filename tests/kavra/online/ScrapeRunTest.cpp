// A scrape against the local server: the fake sources answer as their
// documentation describes, and as they do when things go wrong.
#include "OnlineFixture.h"

#include "support/TestFiles.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

using namespace kavra;
using namespace kavra::test;

namespace {

using Asked = LocalHttpServer::Request;
using Response = LocalHttpServer::Response;

// Collects every file under folder and all of its subfolders as full paths, hidden files included.
// The tests below use it to prove that no leftover file and no file holding account details
// remains anywhere under a directory.
QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

// Joins each problem of a run as "source|game|reason", one per line, so that a failed expectation
// prints every problem the run reported; a run with no problems gives an empty string.
QString Reasons(const RunRecord& record)
{
    QStringList reasons;
    for (const ScrapeProblem& problem : record.problems)
        reasons.append(problem.source + u'|' + problem.game + u'|' + problem.reason);
    return reasons.join(u'\n');
}

// The lookups of each game at ScreenScraper, by CRC.
QHash<QString, int> LookupsPerGame(const LocalHttpServer& server)
{
    // Counts only requests to the ScreenScraper lookup path, keyed by their crc query value; a
    // lookup sent without a crc item counts under the empty key.
    QHash<QString, int> counts;
    for (const Asked& request : server.requests()) {
        if (request.path == "/ss/jeuInfos.php")
            ++counts[request.query.queryItemValue(QStringLiteral("crc"))];
    }
    return counts;
}

} // namespace

// Each test uses the fixture's local server, fake APIs, settings, catalogue, cache and app folder,
// and builds its own games and requests on top.
class ScrapeRunTest : public OnlineFixture {};

TEST_F(ScrapeRunTest, TwoThousandGamesWithBoxesAndDetailsThenTheSameAgainFromTheCacheAlone)
{
    // With 2000 games, a lookup or picture asked twice, or one game skipped, changes the counts
    // checked below.
    AddGames(2000);
    ScrapeRequest request = Request({QStringLiteral("screenscraper"), QStringLiteral("libretro")});
    // Only boxes are asked for as media, but the game information file is still written, as
    // checked further down.
    request.media = {MediaKind::Box};
    const RunRecord first = Scrape(request);
    ASSERT_EQ(first.summary.end, ScrapeSummary::End::Finished) << first.summary.endReason.toStdString();
    EXPECT_EQ(first.summary.done, 2000);
    EXPECT_EQ(first.summary.changed, 2000);
    EXPECT_TRUE(first.problems.isEmpty()) << Reasons(first).toStdString();
    // One lookup per game and one picture per game; nothing asked twice.
    EXPECT_EQ(apis->CountPath("/ss/jeuInfos.php"), 2000);
    EXPECT_EQ(apis->CountPath("/libretro/"), 2000);
    EXPECT_EQ(server.requestCount(), 4000);

    // Game 1234 stands for all of them; the fake answers every game with the same maker, year,
    // genre, players and rating, and a name built from its number.
    const int sample = 1234;
    const GameRecord& game = Game(sample);
    EXPECT_EQ(game.strName, QStringLiteral("Game 1234"));
    EXPECT_EQ(game.strYear, QStringLiteral("1987"));
    EXPECT_EQ(game.strManufacturer, QStringLiteral("Fake Soft"));
    EXPECT_EQ(game.strGenre, QStringLiteral("Platform"));
    EXPECT_EQ(game.lngPlayers, 2);
    EXPECT_FLOAT_EQ(game.sngRating, 4.0f);
    const QString box = MediaOf(sample, QStringLiteral("Box image"));
    EXPECT_EQ(box, AppFile(QStringLiteral("Media/NES/box/Game 1234 (World).png")));
    EXPECT_EQ(readBytes(box), PngBytes(game.strFile.isEmpty() ? 0 : apis->games[sample].id));
    const QString info = MediaOf(sample, QStringLiteral("Game information"));
    EXPECT_EQ(info, AppFile(QStringLiteral("Media/NES/information/Game 1234 (World).txt")));
    EXPECT_TRUE(readBytes(info).startsWith("The story of Game 1234."));
    // The emulator got the locations, so the media search finds the files again.
    const QList<MediaSearchPath>& locations = context.catalogue.emulator(EmulatorId(emulator)).MediaLocations;
    EXPECT_TRUE(std::any_of(locations.begin(), locations.end(), [&](const MediaSearchPath& location) {
        return location.strLongName == QLatin1String("Box image") && location.strSearchPath == AppFile(QStringLiteral("Media/NES/box"));
    }));
    EXPECT_TRUE(first.summary.gamesChanged);
    EXPECT_TRUE(first.summary.emulatorsChanged);

    // The same scrape on a catalogue that has lost it all: every answer and
    // picture comes from the cache, and the server is asked nothing.
    for (GameId id : context.catalogue.games()) {
        GameRecord& each = context.catalogue.game(id);
        each.strName = QFileInfo(each.strFile).completeBaseName();
        each.strYear.clear();
        each.strManufacturer.clear();
        each.MediaLocations = {MediaSearchPath{}};
    }
    // With the Media folder gone, every picture must be written again, and its bytes can only come
    // from the cache.
    QDir(AppFile(QStringLiteral("Media"))).removeRecursively();
    // Snapshot of the request count; the equality after the second run shows that it sent nothing
    // to the server.
    const int asked = server.requestCount();
    const RunRecord second = Scrape(request);
    EXPECT_EQ(second.summary.end, ScrapeSummary::End::Finished);
    EXPECT_EQ(server.requestCount(), asked);
    // 4000 cache hits, one for each of the first run's 2000 lookups and 2000 pictures.
    EXPECT_EQ(second.summary.fromCache, 4000);
    // All 2000 games count as changed again, because every one was reset above.
    EXPECT_EQ(second.summary.changed, 2000);
    EXPECT_EQ(Game(sample).strName, QStringLiteral("Game 1234"));
    EXPECT_EQ(readBytes(MediaOf(sample, QStringLiteral("Box image"))), readBytes(box.isEmpty() ? QString() : box));
}

TEST_F(ScrapeRunTest, AnotherPriorityOrderIsAnsweredFromTheCache)
{
    const int game = AddGame(QStringLiteral("Sky Race"));
    // The first run fills the cache with answers from all three sources for the one game.
    ScrapeRequest request = Request({QStringLiteral("screenscraper"), QStringLiteral("thegamesdb"), QStringLiteral("igdb")});
    request.media.clear();
    Scrape(request);
    EXPECT_TRUE(readBytes(MediaOf(game, QStringLiteral("Game information"))).startsWith("The story of Sky Race."));
    // Requests made by the first run, compared after the second to show it went to no source.
    const int asked = server.requestCount();

    // Changing the priorities makes the second run take the description from IGDB first and the
    // name from TheGamesDB; overwrite lets those replace values already set by the first run.
    settings.setValue(QStringLiteral("priority.description"), QStringLiteral("igdb, thegamesdb"));
    settings.setValue(QStringLiteral("priority.name"), QStringLiteral("thegamesdb"));
    request.overwrite = true;
    const RunRecord again = Scrape(request);
    // An equal count also shows that no IGDB token was requested, since every lookup was answered
    // from the cache.
    EXPECT_EQ(server.requestCount(), asked) << "IGDB's token is asked only before a lookup goes to the network";
    EXPECT_TRUE(readBytes(MediaOf(game, QStringLiteral("Game information"))).startsWith("IGDB summary."));
    EXPECT_EQ(Game(game).strManufacturer, QStringLiteral("Fake Soft")) << "TheGamesDB's publisher, by the list it gave";
    EXPECT_TRUE(again.problems.isEmpty()) << Reasons(again).toStdString();
}

TEST_F(ScrapeRunTest, BadAnswersAreNamedPerGameAndTheRunGoesOn)
{
    // Each case gives a game title, whether the lookup or the box picture answers badly, the
    // response the fake sends instead, and a piece of text the problem reason must contain.
    struct Case {
        const char* title;
        bool lookup; // the lookup answers badly; else the box picture does
        Response response;
        const char* reason;
    };
    // 2 << 20 is 2097152 bytes, the size the Huge Picture reason names.
    const QByteArray huge(2 << 20, 'x');
    // Way chooses how the fake server sends the body: whole, closed early, never, or a trickle.
    // The expected reasons name a 1 s limit for silence and a 3 s limit for a whole answer.
    const QList<Case> cases{
        {"Server Down", true, Response{500, "text/html", "<h1>oops</h1>", {}, Response::Way::Whole, 0}, "server error (HTTP 500)"},
        {"Damaged Json", true, Response{200, "application/json", "{\"response\": {\"jeu\": ", {}, Response::Way::Whole, 0}, "damaged JSON answer"},
        {"Wrong Shape", true, Response{200, "application/json", "[1, 2, 3]", {}, Response::Way::Whole, 0}, "no \"response\".\"jeu\" object"},
        {"Cut Short", true, Response{200, "application/json", QByteArray(4000, ' ') + "{}", {}, Response::Way::CutShort, 0}, "closed before the answer was complete"},
        {"Stalls", true, Response{200, "application/json", {}, {}, Response::Way::Never, 0}, "nothing arrived for 1 s"},
        {"Never Ends", true, Response{200, "application/json", {}, {}, Response::Way::Trickle, 200}, "not complete after 3 s"},
        {"Elsewhere", true, Response{302, "text/html", {}, {{"Location", "http://127.0.0.2:9/jeuInfos.php"}}, Response::Way::Whole, 0}, "redirected to another host (127.0.0.2)"},
        {"Not A Picture", false, Response{200, "image/png", "<html>Error 500</html>", {}, Response::Way::Whole, 0}, "box: not a picture"},
        {"Huge Picture", false, Response{200, "image/png", huge, {}, Response::Way::Whole, 0}, "box: the answer is 2097152 bytes, over the limit"},
        {"Half Picture", false, Response{200, "image/png", PngBytes(3).left(30), {}, Response::Way::Whole, 0}, "box: the PNG picture is cut short"},
    };
    // The one game with no bad answer; it must still get its box despite the failures around it.
    const int good = AddGame(QStringLiteral("All Good"));
    // Maps each title to its case so the override can find the case from the game the fake
    // resolves from a request.
    QHash<QString, Case> byTitle;
    for (const Case& each : cases) {
        AddGame(QString::fromLatin1(each.title));
        byTitle.insert(QString::fromLatin1(each.title), each);
    }
    // The override's response replaces the fake's normal answer; returning nullopt lets the fake
    // answer as usual.
    apis->override = [&](const Asked& request) -> std::optional<Response> {
        if (request.path == "/ss/jeuInfos.php") {
            const FakeApis::Game* game = apis->GameOf(request);
            if (game && byTitle.contains(game->title) && byTitle[game->title].lookup)
                return byTitle[game->title].response;
        }
        if (request.path.startsWith("/ss/media/")) {
            // A media path reads /ss/media/<id>/..., which splits into "", "ss", "media", id, so
            // index 3 is the game id.
            const int id = request.path.split('/').value(3).toInt();
            for (const FakeApis::Game& game : apis->games) {
                if (game.id == id && byTitle.contains(game.title) && !byTitle[game.title].lookup)
                    return byTitle[game.title].response;
            }
        }
        return std::nullopt;
    };
    ScrapeRequest request = Request({QStringLiteral("screenscraper")});
    request.media = {MediaKind::Box};
    const RunRecord record = Scrape(request);
    EXPECT_EQ(record.summary.end, ScrapeSummary::End::Finished);
    // Done counts every game, failed ones included: ten cases plus the good game make eleven.
    EXPECT_EQ(record.summary.done, cases.size() + 1);
    EXPECT_FALSE(MediaOf(good, QStringLiteral("Box image")).isEmpty());
    for (const Case& each : cases) {
        const QString title = QString::fromLatin1(each.title);
        // The game in a problem starts with the title but carries more, such as the region the
        // catalogue adds, hence startsWith and not equality.
        const auto named = std::find_if(record.problems.begin(), record.problems.end(), [&](const ScrapeProblem& problem) {
            return problem.game.startsWith(title) && problem.source == QLatin1String("ScreenScraper")
                && problem.reason.contains(QLatin1String(each.reason));
        });
        EXPECT_NE(named, record.problems.end()) << title.toStdString() << " not named as expected in:\n" << Reasons(record).toStdString();
    }
    // Nothing partial anywhere: the one good picture and no leftovers.
    const QStringList boxes = FilesBelow(AppFile(QStringLiteral("Media/NES/box")));
    EXPECT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();
    for (const QString& file : FilesBelow(app.path()))
        EXPECT_FALSE(file.endsWith(QLatin1String(".part"))) << file.toStdString();
    // Bad answers are not kept: the next run asks for them again.
    EXPECT_FALSE(cache->Find(QStringLiteral("screenscraper"), QString()).has_value());
}

TEST_F(ScrapeRunTest, ARefusedConnectionIsNamedForEachGame)
{
    AddGame(QStringLiteral("Lonely"));
    // Listening on port 0 takes a free port; closing it at once leaves a local port that refuses
    // connections, and the libretro address is pointed at it.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    settings.setValue(QStringLiteral("libretro.url"), QStringLiteral("http://127.0.0.1:%1").arg(port));
    ScrapeRequest request = Request({QStringLiteral("libretro")});
    request.media = {MediaKind::Box, MediaKind::Snap};
    const RunRecord record = Scrape(request);
    EXPECT_EQ(record.summary.done, 1);
    // One problem per media kind asked, box first and snap second, in the order of request.media.
    ASSERT_EQ(record.problems.size(), 2) << Reasons(record).toStdString();
    EXPECT_EQ(record.problems[0].reason, QStringLiteral("box: connection refused"));
    EXPECT_EQ(record.problems[1].reason, QStringLiteral("snap: connection refused"));
}

TEST_F(ScrapeRunTest, RetryAfterAndTooManyRequestsAreHonoured)
{
    AddGame(QStringLiteral("Busy Bee"));
    AddGame(QStringLiteral("Very Busy"));
    // Times of each Busy Bee lookup, in milliseconds from the start of the clock.
    QList<qint64> busyTimes;
    QElapsedTimer clock;
    clock.start();
    apis->override = [&](const Asked& request) -> std::optional<Response> {
        if (request.path != "/ss/jeuInfos.php")
            return std::nullopt;
        const FakeApis::Game* game = apis->GameOf(request);
        if (game && game->title == QLatin1String("Busy Bee")) {
            busyTimes.append(clock.elapsed());
            // Only the first Busy Bee lookup gets a 429 with Retry-After 1; the second falls
            // through to the fake's normal answer.
            if (busyTimes.size() == 1)
                return Response{429, "text/plain", "Trop de requetes", {{"Retry-After", "1"}}, Response::Way::Whole, 0};
        }
        // Very Busy is refused every time, asking for 600 s, longer than the run may wait.
        if (game && game->title == QLatin1String("Very Busy"))
            return Response{429, "text/plain", "Trop de requetes", {{"Retry-After", "600"}}, Response::Way::Whole, 0};
        return std::nullopt;
    };
    ScrapeRequest request = Request({QStringLiteral("screenscraper")});
    request.media.clear();
    const RunRecord record = Scrape(request);
    ASSERT_EQ(busyTimes.size(), 2);
    // 1000 ms is the one second that Retry-After asked for.
    EXPECT_GE(busyTimes[1] - busyTimes[0], 1000) << "asked again before the time Retry-After named";
    // A wait longer than the settings allow is not waited for: that game fails, the other is done.
    ASSERT_EQ(record.problems.size(), 1) << Reasons(record).toStdString();
    EXPECT_TRUE(record.problems[0].game.startsWith(QLatin1String("Very Busy")));
    EXPECT_EQ(record.problems[0].reason, QStringLiteral("too many requests (HTTP 429), still after waiting"));
    // Only Busy Bee is changed; Very Busy is the single problem.
    EXPECT_EQ(record.summary.changed, 1);
}

TEST_F(ScrapeRunTest, AUsedUpQuotaEndsTheRunKeepingWhatWasDoneAndTheNextRunGoesOn)
{
    AddGames(30);
    // Counts lookups while the quota is still used up; from the ninth on, the fake answers HTTP
    // 430.
    int answered = 0;
    bool quotaLeft = false;
    apis->override = [&](const Asked& request) -> std::optional<Response> {
        if (request.path != "/ss/jeuInfos.php")
            return std::nullopt;
        // Once quotaLeft is true the short circuit skips the counter, so every later lookup gets
        // the normal answer.
        if (!quotaLeft && ++answered > 8)
            return Response{430, "text/plain", "Votre quota de scrape est dépassé pour aujourd'hui !", {}, Response::Way::Whole, 0};
        return std::nullopt;
    };
    // With one thread, lookups go one by one, so exactly the first eight games succeed before the
    // 430 arrives.
    apis->screenScraperThreads = 1;
    ScrapeRequest request = Request({QStringLiteral("screenscraper")});
    request.media = {MediaKind::Box};
    const RunRecord first = Scrape(request);
    EXPECT_EQ(first.summary.end, ScrapeSummary::End::QuotaReached);
    EXPECT_EQ(first.summary.endReason, QStringLiteral("ScreenScraper: the daily quota of the account is used up (HTTP 430)"));
    EXPECT_EQ(first.summary.changed, 8);
    // Game 7 is among the first eight, which were kept; game 20 came after the quota ended the
    // run.
    EXPECT_EQ(Game(7).strManufacturer, QStringLiteral("Fake Soft"));
    EXPECT_TRUE(Game(20).strManufacturer.isEmpty());

    quotaLeft = true; // the next day
    const RunRecord second = Scrape(request);
    EXPECT_EQ(second.summary.end, ScrapeSummary::End::Finished);
    for (int game = 0; game < 30; ++game) {
        EXPECT_EQ(Game(game).strManufacturer, QStringLiteral("Fake Soft")) << game;
        EXPECT_FALSE(MediaOf(game, QStringLiteral("Box image")).isEmpty()) << game;
    }
    for (auto [crc, count] : LookupsPerGame(server).asKeyValueRange())
        EXPECT_LE(count, crc.isEmpty() ? 0 : 2) << crc.toStdString();
    // Each game found once: the eight of the first run are not asked again.
    int foundTwice = 0;
    // The first eight fake games are those scraped in the first run; their crc is padded to eight
    // characters with leading zeros to match the key the lookup counts use.
    for (const FakeApis::Game& game : apis->games.mid(0, 8))
        foundTwice += LookupsPerGame(server).value(game.crc.rightJustified(8, u'0')) > 1 ? 1 : 0;
    EXPECT_EQ(foundTwice, 0);
}

TEST_F(ScrapeRunTest, AQuotaThatTheAnswerSaysIsUsedUpEndsTheRunAfterThatGame)
{
    AddGames(10);
    apis->screenScraperThreads = 1;
    // The fake reports this count of requests made today in its answers, which tells the run the
    // quota is used up.
    apis->requestsToday = 20000;
    ScrapeRequest request = Request({QStringLiteral("screenscraper")});
    request.media.clear();
    const RunRecord record = Scrape(request);
    EXPECT_EQ(record.summary.end, ScrapeSummary::End::QuotaReached);
    // The game whose answer reported the used-up quota is still taken, but the run stops before
    // all ten are done.
    EXPECT_GE(record.summary.changed, 1);
    EXPECT_LT(record.summary.done, 10);
}

TEST_F(ScrapeRunTest, RequestsAtOnceStayWithinWhatTheAccountAllows)
{
    AddGames(24);
    // The account allows two requests at once; the 30 ms delay keeps requests open long enough to
    // overlap whenever the run allows it.
    apis->screenScraperThreads = 2;
    apis->delayMs = 30; // so that requests overlap wherever they may
    ScrapeRequest request = Request({QStringLiteral("screenscraper")});
    request.media = {MediaKind::Box};
    const RunRecord record = Scrape(request);
    EXPECT_EQ(record.summary.changed, 24);
    // The highest number of requests open at the same time must reach two and never more.
    EXPECT_EQ(server.mostOpen(), 2);
    for (const Asked& each : server.requests())
        EXPECT_TRUE(each.headers.value("user-agent").startsWith("Kavra/")) << each.headers.value("user-agent").toStdString();
}

TEST_F(ScrapeRunTest, AccountDetailsAreNeverKeptOrShown)
{
    AddGame(QStringLiteral("Secret Keeper"));
    AddGame(QStringLiteral("Broken Box"));
    apis->override = [&](const Asked& request) -> std::optional<Response> {
        // An error page that repeats the address it was asked for, account and all.
        if (request.path.startsWith("/ss/media/") && request.path.split('/').value(3).toInt() == apis->games[1].id)
            return Response{500, "text/html", "failed: " + request.target, {}, Response::Way::Whole, 0};
        return std::nullopt;
    };
    ScrapeRequest request = Request({QStringLiteral("screenscraper"), QStringLiteral("thegamesdb"), QStringLiteral("igdb")});
    request.media = {MediaKind::Box};
    // Boxes only from ScreenScraper, so media requests go to the source that needs the account in
    // their address.
    settings.setValue(QStringLiteral("priority.box"), QStringLiteral("screenscraper"));
    const RunRecord record = Scrape(request);
    // The media requests carried the account (the fake refuses them without), though the cache does not keep it.
    EXPECT_FALSE(MediaOf(0, QStringLiteral("Box image")).isEmpty()) << Reasons(record).toStdString();
    // The second game's failed box must produce a problem, whose text is then checked for account
    // details.
    EXPECT_FALSE(record.problems.isEmpty());
    // Every account value of the fake sources and an IGDB token; each must be absent from every
    // file under the app folder and from every problem reason.
    const QList<QByteArray> secrets{FakeApis::Secret, FakeApis::DevSecret, FakeApis::ApiKey, FakeApis::ClientSecret, "t0ken-abcdef"};
    for (const QString& file : FilesBelow(app.path())) {
        // Raw bytes are searched, so databases, cache files and pictures are all checked alike.
        const QByteArray bytes = readBytes(file);
        for (const QByteArray& secret : secrets)
            EXPECT_FALSE(bytes.contains(secret)) << file.toStdString() << " holds " << secret.toStdString();
    }
    for (const QByteArray& secret : secrets)
        EXPECT_FALSE(Reasons(record).contains(QString::fromLatin1(secret))) << Reasons(record).toStdString();
}

TEST_F(ScrapeRunTest, AnUncertainMatchWaitsForTheReview)
{
    const int quest = AddGame(QStringLiteral("Star Quest"));
    const int plain = AddGame(QStringLiteral("Moon Base"));
    // The fake answers Star Quest with several likely titles, so no match is certain.
    apis->ambiguousTitles.insert(QStringLiteral("Star Quest"));
    ScrapeRequest request = Request({QStringLiteral("thegamesdb")});
    request.media = {MediaKind::Box};
    // The run is built directly, instead of through Scrape, so that uncertain() and Review() stay
    // reachable after RunToEnd.
    ScrapeRun run(context, settings, platforms, *cache, credentials);
    const ScrapeSummary summary = run.RunToEnd(request);
    EXPECT_EQ(summary.uncertain, 1);
    ASSERT_EQ(run.uncertain().size(), 1);
    const UncertainMatch match = run.uncertain().first();
    EXPECT_EQ(match.gameIndex, quest);
    ASSERT_EQ(match.candidates.size(), 2);
    EXPECT_EQ(match.candidates[0].title, QStringLiteral("Star Quest II"));
    EXPECT_EQ(match.candidates[1].title, QStringLiteral("Star Quest: The Return"));
    // Each candidate already carries its box, so the review can show it before anything is chosen.
    EXPECT_FALSE(match.candidates[0].media.value(MediaKind::Box).isEmpty()) << "the review shows each candidate's box";
    // The name is still the one the catalogue gave: the title plus the region.
    EXPECT_EQ(Game(quest).strName, QStringLiteral("Star Quest (World)")) << "nothing is taken from an uncertain match";
    EXPECT_EQ(Game(plain).strManufacturer, QStringLiteral("Fake Soft"));

    // Kind Choose with index 1 takes the second candidate, "Star Quest: The Return".
    run.Review(match, ReviewAnswer{ReviewAnswer::Kind::Choose, 1, {}});
    // A review is carried out in the background; WaitUntilIdle must come before the checks or they
    // would see the old values.
    run.WaitUntilIdle();
    EXPECT_EQ(Game(quest).strName, QStringLiteral("Star Quest: The Return"));
    EXPECT_TRUE(readBytes(MediaOf(quest, QStringLiteral("Box image"))).startsWith("\x89PNG"));
    EXPECT_TRUE(run.uncertain().isEmpty());
}

TEST_F(ScrapeRunTest, AReviewCanSearchAgainByATypedName)
{
    // The catalogue name is "dt"; the fake knows the game by a longer title, so the first run
    // finds nothing and leaves the name.
    const int game = AddGame(QStringLiteral("Dragon Tale"), QStringLiteral("dt"));
    apis->games.last().title = QStringLiteral("Dragon Tale Legends"); // the source knows it by another name
    ScrapeRequest request = Request({QStringLiteral("thegamesdb")});
    request.media.clear();
    ScrapeRun run(context, settings, platforms, *cache, credentials);
    run.RunToEnd(request);
    EXPECT_EQ(Game(game).strName, QStringLiteral("dt"));
    // A match built with only gameIndex set, none reported by the run, is enough for Review to
    // search again.
    UncertainMatch match;
    match.gameIndex = game;
    // SearchAgain takes no candidate index (-1) and searches by the typed name instead.
    run.Review(match, ReviewAnswer{ReviewAnswer::Kind::SearchAgain, -1, QStringLiteral("Dragon Tale Legends")});
    run.WaitUntilIdle();
    EXPECT_EQ(Game(game).strManufacturer, QStringLiteral("Fake Soft"));
    // The maker is filled from the new search, but the name the user gave is kept even though the
    // search found another.
    EXPECT_EQ(Game(game).strName, QStringLiteral("dt")) << "a name the user gave stays";
}

TEST_F(ScrapeRunTest, WhatTheUserSetStaysUnlessOverwriteIsAsked)
{
    const int game = AddGame(QStringLiteral("Own Way"), QStringLiteral("My Own Name"));
    // A year the user set; without overwrite it must survive the scrape.
    context.catalogue.game(GameId(game)).strYear = QStringLiteral("1999");
    // A box the user put where the scrape would write one.
    const QString box = AppFile(QStringLiteral("Media/NES/box/Own Way (World).png"));
    // JPEG bytes at the very path where the scrape would save its PNG box.
    writeBytes(box, JpegBytes(9));
    ScrapeRequest request = Request({QStringLiteral("screenscraper")});
    request.media = {MediaKind::Box};
    // Without overwrite, only empty fields are filled: the maker is taken, the user's name, year
    // and box are kept.
    Scrape(request);
    EXPECT_EQ(Game(game).strName, QStringLiteral("My Own Name"));
    EXPECT_EQ(Game(game).strYear, QStringLiteral("1999"));
    EXPECT_EQ(Game(game).strManufacturer, QStringLiteral("Fake Soft"));
    EXPECT_EQ(readBytes(box), JpegBytes(9));
    EXPECT_EQ(MediaOf(game, QStringLiteral("Box image")), box) << "the user's file is attached as it is";

    // With overwrite the scraped name and year replace the user's, and the PNG replaces the JPEG
    // at the same path.
    request.overwrite = true;
    Scrape(request);
    EXPECT_EQ(Game(game).strName, QStringLiteral("Own Way"));
    EXPECT_EQ(Game(game).strYear, QStringLiteral("1987"));
    EXPECT_TRUE(readBytes(box).startsWith("\x89PNG"));
}

TEST_F(ScrapeRunTest, ADryRunTellsAndChangesNothing)
{
    const int game = AddGame(QStringLiteral("Look Only"));
    // A full copy, so the equality after the run proves that no field of the game changed.
    const GameRecord before = Game(game);
    const QList<MediaSearchPath> locations = context.catalogue.emulator(EmulatorId(emulator)).MediaLocations;
    ScrapeRequest request = Request({QStringLiteral("screenscraper")});
    request.dryRun = true;
    request.media = {MediaKind::Box};
    const RunRecord record = Scrape(request);
    EXPECT_EQ(Game(game), before);
    EXPECT_EQ(context.catalogue.emulator(EmulatorId(emulator)).MediaLocations, locations);
    // A dry run does not even create the Media folder.
    EXPECT_FALSE(QFileInfo::exists(AppFile(QStringLiteral("Media"))));
    EXPECT_FALSE(record.summary.gamesChanged);
    QStringList told;
    // Each change is told as what=after, which the checks below look for.
    for (const ScrapeChange& change : record.changes)
        told.append(change.what + u'=' + change.after);
    EXPECT_TRUE(told.contains(QStringLiteral("name=Look Only"))) << told.join(u',').toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("maker=Fake Soft")));
    // ScreenScraper's media addresses do not say the format: the file is told with any extension.
    EXPECT_TRUE(told.contains(QStringLiteral("box=") + AppFile(QStringLiteral("Media/NES/box/Look Only (World).*")))) << told.join(u',').toStdString();
    EXPECT_EQ(apis->CountPath("/ss/media/"), 0) << "a dry run fetches no media";
}

TEST_F(ScrapeRunTest, OfflineAsksNothingAndSaysWhatTheCacheLacks)
{
    AddGames(3);
    ScrapeRequest request = Request({QStringLiteral("screenscraper")});
    request.offline = true;
    const RunRecord record = Scrape(request);
    EXPECT_EQ(server.requestCount(), 0);
    // All three games lack a cached answer, and offline nothing else may fill them.
    EXPECT_EQ(record.summary.notCached, 3);
    EXPECT_EQ(record.summary.changed, 0);
}

TEST_F(ScrapeRunTest, AStoppedRunKeepsWhatItDidAndTheNextGoesOnWithoutAskingAgain)
{
    AddGames(60);
    apis->screenScraperThreads = 1;
    // Lookups take at least 10 ms, so the stop comes while the run is about a third through.
    apis->delayMs = 10; // long enough for the stop to come half way
    ScrapeRequest request = Request({QStringLiteral("screenscraper")});
    request.media = {MediaKind::Box};
    // The second argument is checked while the run goes on; it stops the run once 20 lookups have
    // been sent.
    const RunRecord first = Scrape(request, [this] { return apis->CountPath("/ss/jeuInfos.php") >= 20; });
    EXPECT_EQ(first.summary.end, ScrapeSummary::End::Stopped);
    // At least 15 changed, which leaves room for lookups under way or not yet saved at the stop.
    EXPECT_GE(first.summary.changed, 15);
    EXPECT_LT(first.summary.done, 60);
    const RunRecord second = Scrape(request);
    EXPECT_EQ(second.summary.end, ScrapeSummary::End::Finished);
    EXPECT_GE(second.summary.fromCache, first.summary.done) << "every game done before the stop is answered from the cache";
    // Only a request under way when the stop came (one at a time here) is asked again.
    int asked = 0;
    for (auto [crc, count] : LookupsPerGame(server).asKeyValueRange())
        asked += count;
    // Across both runs each of the 60 games was looked up, once apart from the single possible
    // repeat.
    EXPECT_EQ(LookupsPerGame(server).size(), 60);
    // 60 lookups plus at most one repeated request, the one under way when the stop came.
    EXPECT_LE(asked, 61);
}

TEST_F(ScrapeRunTest, IgdbAndArcadeDbAnswerAsDocumented)
{
    const int game = AddGame(QStringLiteral("Far Planet"));
    ScrapeRequest request = Request({QStringLiteral("igdb")});
    request.media = {MediaKind::Box};
    const RunRecord igdb = Scrape(request);
    EXPECT_TRUE(igdb.problems.isEmpty()) << Reasons(igdb).toStdString();
    EXPECT_EQ(Game(game).strManufacturer, QStringLiteral("IGDB Soft"));
    EXPECT_EQ(Game(game).strYear, QStringLiteral("1987"));
    EXPECT_EQ(Game(game).lngPlayers, 4);
    EXPECT_FLOAT_EQ(Game(game).sngRating, 3.5f);
    EXPECT_TRUE(MediaOf(game, QStringLiteral("Box image")).endsWith(QLatin1String(".jpg")));
    // The IGDB token is asked once for the whole run, not once per lookup.
    EXPECT_EQ(apis->CountPath("/igdb/token"), 1);

    EmulatorRecord arcade;
    arcade.strName = QStringLiteral("MAME");
    arcade.strSystem = QStringLiteral("Arcade");
    // A second emulator with system Arcade, which ArcadeDB serves.
    const int mame = context.catalogue.AddEmulator(arcade).value;
    apis->AddGame(QStringLiteral("Pac Land"), "pacland");
    // The fake's file name for the game matches the ROM file the catalogue gets below,
    // pacland.zip.
    apis->games.last().file = QStringLiteral("pacland.zip");
    writeBytes(AppFile(QStringLiteral("roms/pacland.zip")), "zip");
    const int pacland = context.catalogue.AddGame(QStringLiteral("pacland"), AppFile(QStringLiteral("roms/pacland.zip")), {}, {},
                                                  EmulatorId(mame), false, {}, {}, {}, {}, {}).value;
    ScrapeRequest arcadeRequest = Request({QStringLiteral("arcadedb")});
    // emulatorIndex limits the run to the MAME emulator's games.
    arcadeRequest.emulatorIndex = mame;
    arcadeRequest.media = {MediaKind::Marquee, MediaKind::Box};
    const RunRecord adb = Scrape(arcadeRequest);
    EXPECT_TRUE(adb.problems.isEmpty()) << Reasons(adb).toStdString();
    EXPECT_EQ(Game(pacland).strName, QStringLiteral("Pac Land"));
    EXPECT_EQ(Game(pacland).strManufacturer, QStringLiteral("Arcade Co."));
    // The marquee is saved under the emulator's media folder with the ROM's base name.
    EXPECT_EQ(MediaOf(pacland, QStringLiteral("Marquee image")), AppFile(QStringLiteral("Media/MAME/marquee/pacland.png")));
    EXPECT_TRUE(readBytes(MediaOf(pacland, QStringLiteral("Game information"))).startsWith("History of Pac Land"));
}

TEST_F(ScrapeRunTest, ASystemKavraDoesNotKnowStopsTheRunBeforeItStarts)
{
    context.catalogue.emulator(EmulatorId(emulator)).strSystem = QStringLiteral("Toaster 3000");
    AddGame(QStringLiteral("Crumbs"));
    // An empty source list; the unknown system fails the run first, before any source is tried.
    const RunRecord record = Scrape(Request({}));
    EXPECT_EQ(record.summary.end, ScrapeSummary::End::Failed);
    EXPECT_TRUE(record.summary.endReason.contains(QLatin1String("\"Toaster 3000\" is not one Kavra knows")));
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(ScrapeRunTest, ARedirectWithinTheHostIsFollowed)
{
    const int game = AddGame(QStringLiteral("Moved Away"));
    apis->override = [&](const Asked& request) -> std::optional<Response> {
        // The first lookup has no "moved" item and is sent, with a 301, to the same path with the
        // same query plus moved=1; the second carries it and gets the normal answer.
        if (request.path == "/ss/jeuInfos.php" && !request.query.hasQueryItem(QStringLiteral("moved")))
            return Response{301, "text/html", {}, {{"Location", "/ss/jeuInfos.php?" + request.query.toString(QUrl::FullyEncoded).toUtf8() + "&moved=1"}},
                            Response::Way::Whole, 0};
        return std::nullopt;
    };
    ScrapeRequest request = Request({QStringLiteral("screenscraper")});
    request.media.clear();
    const RunRecord record = Scrape(request);
    EXPECT_TRUE(record.problems.isEmpty()) << Reasons(record).toStdString();
    EXPECT_EQ(Game(game).strManufacturer, QStringLiteral("Fake Soft"));
    // Two lookups: the first request and the one after the redirect.
    EXPECT_EQ(apis->CountPath("/ss/jeuInfos.php"), 2);
}

TEST_F(ScrapeRunTest, TheNameARegisteredDatGivesTheFileFindsItsPictures)
{
    // A file named by no one's rules, that a DAT knows by its CRC.
    const QByteArray content = "ROM of a dumped cartridge";
    const QString file = AppFile(QStringLiteral("roms/cart7.nes"));
    writeBytes(file, content);
    const int game =
        context.catalogue.AddGame(QStringLiteral("cart7"), file, {}, {}, EmulatorId(emulator), false, {}, {}, {}, {}, {}).value;
    // The fake game is keyed by the crc of these same bytes, so the DAT below can name it by crc.
    FakeApis::Game& known = apis->AddGame(QStringLiteral("Kid Niki"), content);
    known.file = QStringLiteral("Kid Niki - Radical Ninja (USA).nes");
    const QString dat = AppFile(QStringLiteral("Resources/nes.dat"));
    // The DAT names the game with the crc of the file's content; size 25 is the length of that
    // content.
    writeBytes(dat, "<?xml version=\"1.0\"?>\n<datafile>\n<game name=\"Kid Niki - Radical Ninja (USA)\">\n"
                    "<description>Kid Niki - Radical Ninja (USA)</description>\n"
                    "<rom name=\"Kid Niki - Radical Ninja (USA).nes\" size=\"25\" crc=\"" + known.crc.toLatin1() + "\"/>\n"
                    "</game>\n</datafile>\n");
    // Registers the DAT as a resource for this emulator, in the "|<emulator>|" form.
    context.catalogue.gcolResources.append(ResourceEntry{dat, QStringLiteral("|%1|").arg(emulator), true});
    ScrapeRequest request = Request({QStringLiteral("libretro")});
    request.media = {MediaKind::Box};
    const RunRecord record = Scrape(request);
    EXPECT_TRUE(record.problems.isEmpty()) << Reasons(record).toStdString();
    // The picture is fetched under the DAT's name but saved under the catalogue file's base name,
    // cart7.
    EXPECT_EQ(MediaOf(game, QStringLiteral("Box image")), AppFile(QStringLiteral("Media/NES/box/cart7.png")));
    // Exactly one request: the libretro box path is built from the system's folder name and the
    // name the DAT gives the file.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().path,
              QByteArray("/libretro/Nintendo - Nintendo Entertainment System/Named_Boxarts/Kid Niki - Radical Ninja (USA).png"));
}
