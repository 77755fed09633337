// kavra-cli scrape as a user runs it, against the local server: killed half
// way and run again, quotas, dry runs, the cache command and account details
// from the environment.
#include "../cli/CliFixture.h"
#include "FakeApis.h"
#include "LocalHttpServer.h"
#include "online/OnlineSettings.h"
#include "support/TestFiles.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

using namespace kavra;
using namespace kavra::test;

namespace {

using Asked = LocalHttpServer::Request;
using Response = LocalHttpServer::Response;

} // namespace

class CliScrapeTest : public CliFixture {
protected:
    void SetUp() override
    {
        // Starts the local server, points the fake APIs at it and writes their online settings to
        // Online.INI. The account details go only into the environment handed to the child
        // process.
        CliFixture::SetUp();
        ASSERT_TRUE(server.start());
        apis = std::make_unique<FakeApis>(server);
        nes = AddEmulator(QStringLiteral("NES"), QStringLiteral("/bin/true"), true);
        context.catalogue.emulator(EmulatorId(nes)).strSystem = QStringLiteral("Nintendo NES");
        OnlineSettings settings = apis->Settings();
        ASSERT_TRUE(settings.Write(AppFile(QStringLiteral("Online.INI"))));
        environment.insert(QStringLiteral("KAVRA_SCREENSCRAPER_DEVID"), QStringLiteral("kavra-dev"));
        environment.insert(QStringLiteral("KAVRA_SCREENSCRAPER_DEVPASSWORD"), QString::fromLatin1(FakeApis::DevSecret));
        environment.insert(QStringLiteral("KAVRA_SCREENSCRAPER_USER"), QStringLiteral("player-one"));
        environment.insert(QStringLiteral("KAVRA_SCREENSCRAPER_PASSWORD"), QString::fromLatin1(FakeApis::Secret));
    }

    void AddGames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The number is padded to four digits, so i = 7 gives "Game 0007".
            const QString title = QStringLiteral("Game %1").arg(i, 4, 10, QLatin1Char('0'));
            const QByteArray content = "ROM of " + title.toUtf8();
            const FakeApis::Game& game = apis->AddGame(title, content);
            const QString file = AppFile(QStringLiteral("roms/") + game.file);
            writeBytes(file, content);
            AddGame(QFileInfo(file).completeBaseName(), file, nes);
        }
        // The catalogue is saved so that the separate kavra-cli process reads these games.
        SaveCatalogue();
    }

    // Runs kavra-cli while the server answers; `kill` is asked every 20 ms
    // and ends the process with SIGKILL when it says so.
    CliRun RunServing(const QStringList& arguments, const std::function<bool()>& kill = {})
    {
        QProcess process;
        QProcessEnvironment all = QProcessEnvironment::systemEnvironment();
        // The child gets the system environment plus the fixture's entries, which override any
        // with the same name.
        all.insert(environment);
        process.setProcessEnvironment(all);
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
            if (kill && kill())
                process.kill();
        });
        watch.start(20);
        // A run that never finishes ends the loop after two minutes instead of hanging the test.
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        process.start(QStringLiteral(KAVRA_CLI_PROGRAM), QStringList{QStringLiteral("--app-folder"), app.path()} + arguments);
        loop.exec();
        CliRun run;
        // A killed or crashed process gives -1, which the resume test expects from its killed run.
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    int CachedGames() const
    {
        int entries = 0;
        // Counts every cached lookup entry in the screenscraper cache, at any depth. The resume
        // test uses this count to decide when to kill.
        QDirIterator it(AppFile(QStringLiteral("Online cache/screenscraper")), {QStringLiteral("*.entry")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++entries;
        }
        return entries;
    }

    LocalHttpServer server;
    std::unique_ptr<FakeApis> apis;
    int nes = -1;
    QProcessEnvironment environment;
};

TEST_F(CliScrapeTest, AKilledRunResumesWithoutFetchingAnyGameTwice)
{
    AddGames(200);
    apis->screenScraperThreads = 2;
    // The server answers a hundred lookups, then holds every further one open.
    QHash<QString, int> answered;
    bool holding = true;
    int answers = 0;
    apis->override = [&](const Asked& request) -> std::optional<Response> {
        if (request.path != "/ss/jeuInfos.php")
            return std::nullopt;
        if (holding && answers >= 100)
            return Response{200, "application/json", {}, {}, Response::Way::Never, 0};
        ++answers;
        // Counts how many times each CRC is looked up, to prove that none is fetched twice across
        // the two runs.
        ++answered[request.query.queryItemValue(QStringLiteral("crc"))];
        return std::nullopt;
    };
    const CliRun killed = RunServing({QStringLiteral("scrape"), QStringLiteral("NES"), QStringLiteral("--source"),
                                      QStringLiteral("screenscraper"), QStringLiteral("--media"), QStringLiteral("box")},
                                     [&] { return CachedGames() >= 100; });
    EXPECT_EQ(killed.exitCode, -1) << killed.err.toStdString();
    EXPECT_EQ(answers, 100);

    // Lets the server answer normally for the resumed run.
    holding = false;
    const CliRun resumed = RunServing({QStringLiteral("scrape"), QStringLiteral("NES"), QStringLiteral("--source"),
                                       QStringLiteral("screenscraper"), QStringLiteral("--media"), QStringLiteral("box")});
    EXPECT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
    EXPECT_TRUE(resumed.err.contains(QLatin1String("200 of 200 game(s) done: 200 changed"))) << resumed.err.toStdString();
    EXPECT_TRUE(resumed.err.contains(QLatin1String("100 lookup(s) from the cache"))) << resumed.err.toStdString();
    // 100 lookups come from the cache and the other 100 reach the server, so 200 distinct CRCs are
    // each asked once.
    EXPECT_EQ(answered.size(), 200);
    for (auto [crc, count] : answered.asKeyValueRange())
        EXPECT_EQ(count, 1) << crc.toStdString() << " was fetched twice";
    EXPECT_EQ(GameRow(QStringLiteral("Game 0150")).value(GameColumn("manufacturer")), QStringLiteral("Fake Soft"));
}

TEST_F(CliScrapeTest, AUsedUpQuotaSavesWhatWasDoneAndExitsWithFour)
{
    AddGames(12);
    apis->screenScraperThreads = 1;
    int answers = 0;
    apis->override = [&](const Asked& request) -> std::optional<Response> {
        // The first five lookups are answered normally and every later one gets HTTP 430.
        if (request.path == "/ss/jeuInfos.php" && ++answers > 5)
            return Response{430, "text/plain", "Votre quota de scrape est dépassé pour aujourd'hui !", {}, Response::Way::Whole, 0};
        return std::nullopt;
    };
    const CliRun run = RunServing({QStringLiteral("scrape"), QStringLiteral("NES"), QStringLiteral("--no-media")});
    EXPECT_EQ(run.exitCode, 4) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("the daily quota of the account is used up (HTTP 430); what was done is saved")))
        << run.err.toStdString();
    // Game 0004 is the fifth game, so it was among those answered and its year was saved. The
    // later game stays empty.
    EXPECT_EQ(GameRow(QStringLiteral("Game 0004")).value(GameColumn("year")), QStringLiteral("1987"));
    EXPECT_TRUE(GameRow(QStringLiteral("Game 0009 (World)")).value(GameColumn("year")).isEmpty());
}

TEST_F(CliScrapeTest, ADryRunPrintsTheChangesAndSavesNothing)
{
    AddGames(2);
    // The catalogue bytes are kept so they can be compared after the dry run.
    const QByteArray games = readBytes(AppFile(QStringLiteral("Games.KAV")));
    const CliRun run = RunServing({QStringLiteral("scrape"), QStringLiteral("NES"), QStringLiteral("--dry-run"),
                                   QStringLiteral("--fields"), QStringLiteral("name,year"), QStringLiteral("--no-media")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0), QStringLiteral("game\twhat\tnow\twould be\tsource"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Game 0001 (World)\tname\tGame 0001 (World)\tGame 0001\tScreenScraper")))
        << run.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Game 0001 (World)\tyear\t\t1987\tScreenScraper")));
    // One header plus two games times the two asked fields makes 5 lines.
    EXPECT_EQ(lines.size(), 5);
    EXPECT_EQ(readBytes(AppFile(QStringLiteral("Games.KAV"))), games);
}

TEST_F(CliScrapeTest, AccountDetailsFromTheEnvironmentAreNeverPrinted)
{
    AddGames(1);
    apis->override = [&](const Asked& request) -> std::optional<Response> {
        // A failing media answer that repeats its address, account and all.
        if (request.path.startsWith("/ss/media/"))
            return Response{500, "text/plain", request.target, {}, Response::Way::Whole, 0};
        return std::nullopt;
    };
    const CliRun run = RunServing({QStringLiteral("scrape"), QStringLiteral("NES"), QStringLiteral("--source"),
                                   QStringLiteral("screenscraper"), QStringLiteral("--media"), QStringLiteral("box")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("ScreenScraper: Game 0000: box: server error (HTTP 500)"))) << run.err.toStdString();
    // Neither the password nor the developer password may appear in either output stream, even
    // though the failing answer echoes the request.
    for (const char* secret : {FakeApis::Secret, FakeApis::DevSecret}) {
        EXPECT_FALSE(run.err.contains(QLatin1String(secret)));
        EXPECT_FALSE(run.out.contains(QLatin1String(secret)));
    }
    // The account details given through the environment must not be written into the settings
    // file.
    EXPECT_FALSE(readBytes(AppFile(QStringLiteral("Online.INI"))).contains(FakeApis::Secret));
}

TEST_F(CliScrapeTest, TheCacheIsMeasuredAndClearedPerSource)
{
    AddGames(3);
    ASSERT_EQ(RunServing({QStringLiteral("scrape"), QStringLiteral("NES"), QStringLiteral("--source"), QStringLiteral("screenscraper"),
                          QStringLiteral("--source"), QStringLiteral("libretro")})
                  .exitCode,
              0);
    // Runs online-cache as TSV and returns the split row for one source: column 1 holds the number
    // of cached games and column 2 the size.
    const auto row = [this](const QString& source) {
        const CliRun run = RunServing({QStringLiteral("online-cache"), QStringLiteral("--format"), QStringLiteral("tsv")});
        for (const QString& line : run.out.split(u'\n')) {
            if (line.startsWith(source + u'\t'))
                return line.split(u'\t');
        }
        return QStringList();
    };
    EXPECT_EQ(row(QStringLiteral("screenscraper")).value(1), QStringLiteral("3"));
    EXPECT_GT(row(QStringLiteral("screenscraper")).value(2).toLongLong(), 1000);
    EXPECT_EQ(row(QStringLiteral("libretro")).value(1), QStringLiteral("3"));
    // Clears only the screenscraper cache. The libretro row must keep its three games.
    EXPECT_EQ(RunServing({QStringLiteral("online-cache"), QStringLiteral("--source"), QStringLiteral("screenscraper")}).exitCode, 0);
    EXPECT_EQ(row(QStringLiteral("screenscraper")).value(2), QStringLiteral("0"));
    EXPECT_EQ(row(QStringLiteral("libretro")).value(1), QStringLiteral("3"));
    // Offline, the cleared source answers nothing, the other still does.
    const int asked = server.requestCount();
    const CliRun offline = RunServing({QStringLiteral("scrape"), QStringLiteral("NES"), QStringLiteral("--offline"),
                                       QStringLiteral("--overwrite")});
    // The offline run sends no request to the server at all.
    EXPECT_EQ(server.requestCount(), asked);
    EXPECT_TRUE(offline.err.contains(QLatin1String("3 lookup(s) from the cache, 0 request(s)"))) << offline.err.toStdString();
}
