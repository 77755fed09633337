#include "TvFixture.h"

#include "DemoFolder.h"
#include "app/AppContext.h"
#include "app/StartUp.h"
#include "catalogue/EmulatorListModel.h"
#include "input/NavigationInput.h"
#include "platform/PosixPlatform.h"
#include "shell/CouchCatalogue.h"
#include "shell/CouchSystems.h"
#include "shell/GameFilter.h"
#include "shell/ModelTools.h"
#include "shell/TvBenchProbe.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QQuickView>
#include <QTest>
#include <gtest/gtest.h>

using namespace kavra;

namespace {

// KAVRA_TV_OPEN_SYSTEM, read as the couch mode starts: the tile's games
// screen is in front without a key pressed; a value that names no row
// leaves the systems screen in front.
TEST(TvBenchProbeTest, OpensTheSystemNamedByTheEnvironment)
{
    struct Case {
        const char* value; // null: not set
        int level;         // the screen in front: 0 systems, 1 games
        const char* order; // the games' order after
    };
    const Case cases[] = {
        {"3", 1, ""},            // the first emulator
        {"2", 1, "timesPlayed"}, // most played
        {"three", 0, ""},
        {"-1", 0, ""},
        {"99", 0, ""}, // no such tile
        {nullptr, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(not set)");
        QTemporaryDir dir;
        const QString app = dir.filePath(QStringLiteral("app"));
        QString error;
        ASSERT_TRUE(DemoFolder(app, QStringLiteral(KAVRA_DATA_DIR), QStringLiteral("/bin/true")).Build(&error))
            << error.toStdString();
        test::ScriptedPrompter prompter;
        PosixPlatform platform;
        AppContext context(app, prompter, platform);
        ASSERT_TRUE(StartUp::LoadSettingsAndTexts(context).isEmpty());
        ASSERT_TRUE(StartUp::LoadCatalogue(context, true).loaded());
        if (c.value)
            qputenv("KAVRA_TV_OPEN_SYSTEM", c.value);
        else
            qunsetenv("KAVRA_TV_OPEN_SYSTEM");
        TvMode::Setup setup = TvMode::Setup::ForFolders(QStringLiteral(KAVRA_DATA_DIR), app);
        setup.gamepads = false;
        setup.idleSeconds = 0;
        CouchMode couch(context, setup);
        qunsetenv("KAVRA_TV_OPEN_SYSTEM");
        couch.tv().window().resize(1280, 720);
        couch.tv().window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&couch.tv().window()));
        const auto level = [&] { return couch.tv().shell() ? couch.tv().shell()->property("level").toInt() : -1; };
        if (c.level > 0)
            EXPECT_TRUE(QTest::qWaitFor([&] { return level() == c.level; }, 5000));
        else
            QTest::qWait(300);
        EXPECT_EQ(level(), c.level);
        EXPECT_EQ(couch.tv().games().order(), QString::fromLatin1(c.order));
        if (c.level > 0) {
            // The tile is the one chosen: the games screen is headed with its title.
            QObject* games = couch.tv().shell()->findChild<QObject*>(QStringLiteral("gamesScreen"));
            ASSERT_NE(games, nullptr);
            EXPECT_EQ(games->property("item").value<QObject*>()->property("heading").toString(),
                      ModelTools::value(couch.catalogue().systems(), QByteArray(c.value).toInt(), QStringLiteral("title"))
                          .toString());
        }
        if (c.level > 0 && !*c.order) {
            // Only the games of that tile's emulator.
            CouchCatalogue& catalogue = couch.catalogue();
            const int emulator = catalogue.systemList().emulatorAt(catalogue.tiles().listRow(QByteArray(c.value).toInt()));
            int games = 0;
            for (GameId game : context.catalogue.games())
                games += context.catalogue.game(game).intEmulator == emulator ? 1 : 0;
            EXPECT_GT(games, 0);
            EXPECT_EQ(couch.tv().games().rowCount(), games);
        }
    }
}

struct ProbeReport {
    QStringList renderer;
    QList<qint64> games; // time, rows
    QList<qint64> frames;
    QMap<QString, qint64> figures; // row, tiles, decoded, cached
};

ProbeReport ReadProbeReport(const QString& path)
{
    ProbeReport report;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList words = line.split(u' ');
        if (words[0] == QLatin1String("renderer"))
            report.renderer << line.mid(9);
        else if (words[0] == QLatin1String("games"))
            report.games << words.value(1).toLongLong() << words.value(2).toLongLong();
        else if (words[0] == QLatin1String("frame"))
            report.frames << words.value(1).toLongLong();
        else
            report.figures.insert(words[0], words.value(1).toLongLong());
    }
    return report;
}

// KAVRA_TV_BENCH and KAVRA_TV_SCROLL over a list of 1,000 games: the report
// is written once, with the frames of the scroll, and the program is told
// it may end.
TEST(TvBenchProbeTest, ReportsTheGamesScreenAndTheScroll)
{
    struct Case {
        double scrollSeconds;
    };
    const Case cases[] = {{0}, {0.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scrollSeconds);
        test::TvFixture fixture;
        fixture.show({.games = 1000, .pictures = fixture.makePictures(8)});
        TvMode& tv = fixture.tv();
        tv.navigation().setTiming({150, 40});
        QTemporaryDir dir;
        TvBenchProbe::Options options;
        options.reportFile = dir.filePath(QStringLiteral("report.txt"));
        options.scrollSeconds = c.scrollSeconds;
        options.start = TvBenchProbe::Now();
        int finished = 0;
        TvBenchProbe::Watch(tv, options, [&] { ++finished; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished > 0; }, 10000));
        const qint64 took = TvBenchProbe::Now() - options.start;

        const ProbeReport report = ReadProbeReport(options.reportFile);
        ASSERT_EQ(report.renderer.size(), 1);
        EXPECT_FALSE(report.renderer[0].isEmpty());
        ASSERT_EQ(report.games.size(), 2);
        EXPECT_GE(report.games[0], 0);
        EXPECT_LE(report.games[0], took);
        EXPECT_EQ(report.games[1], 1000);
        if (c.scrollSeconds == 0) {
            EXPECT_TRUE(report.frames.isEmpty());
            EXPECT_TRUE(report.figures.isEmpty());
        } else {
            ASSERT_GE(report.frames.size(), 2);
            for (qsizetype i = 1; i < report.frames.size(); ++i)
                EXPECT_GT(report.frames[i], report.frames[i - 1]);
            // Down held goes down the column it started in, a row a repeat.
            const int columns = fixture.grid()->property("columns").toInt();
            ASSERT_GT(columns, 0);
            EXPECT_GE(report.figures.value(QStringLiteral("row")), 5 * columns);
            EXPECT_EQ(report.figures.value(QStringLiteral("row")) % columns, 0);
            EXPECT_EQ(report.figures.value(QStringLiteral("row")), fixture.currentIndex());
            EXPECT_GT(report.figures.value(QStringLiteral("tiles")), 0);
            EXPECT_LT(report.figures.value(QStringLiteral("tiles")), 200);
            EXPECT_GT(report.figures.value(QStringLiteral("decoded")), 0);
            EXPECT_GT(report.figures.value(QStringLiteral("cached")), 0);
            EXPECT_FALSE(tv.navigation().isHeld(NavigationAction::Down));
        }
        // Once only, however many frames follow.
        tv.window().update();
        QTest::qWait(200);
        EXPECT_EQ(finished, 1);
    }
}

} // namespace
