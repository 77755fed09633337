// "Find names and pictures online" against the fake sources: a run fills
// the games and saves them, Stop ends it keeping what was done, the cache
// answers a run without the network, and the order of the sources decides.
#include "OnlineWindowFixture.h"
#include "support/WaitFor.h"

#include "online/OnlineSettings.h"
#include "online/ScrapeRequest.h"
#include "support/TestFiles.h"
#include "windows/online/frmFindOnline.h"

#include <velmar/ProgressBar.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace kavra::test {
namespace {

using FindOnlineWindowTest = OnlineWindowFixture;

// Reads each top-level row of lvwProblems as three texts, which the tests below expect to be the
// source, the game and the reason.
QList<QStringList> Problems(const frmFindOnline& window)
{
    QList<QStringList> rows;
    for (int row = 0; row < Child<QTreeWidget>(window, "lvwProblems")->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = Child<QTreeWidget>(window, "lvwProblems")->topLevelItem(row);
        rows.append({item->text(0), item->text(1), item->text(2)});
    }
    return rows;
}

TEST_F(FindOnlineWindowTest, ARunFillsTheGamesListsEachProblemAndSavesTheCatalogue)
{
    QList<int> games;
    for (const char* title : {"Star Quest", "Moon Base", "Sun Gate"})
        games.append(AddGame(QString::fromLatin1(title)));
    const int broken = AddGame(QStringLiteral("Broken Dream"));
    // ScreenScraper fails for one game; the run goes on with the others.
    apis->override = [](const LocalHttpServer::Request& request) -> std::optional<LocalHttpServer::Response> {
        if (request.path == "/ss/jeuInfos.php" && request.query.queryItemValue(QStringLiteral("romnom")).startsWith(QStringLiteral("Broken")))
            return LocalHttpServer::Response{503, "text/plain", "down for maintenance", {}, LocalHttpServer::Response::Way::Whole, 0};
        return std::nullopt;
    };
    // The third argument names the game selected in the main window. Option 1 is expected to offer
    // just that game, and option 0 all four.
    frmFindOnline window(context, accounts, games[1]);
    QSignalSpy saved(&window, &frmFindOnline::GamesChanged);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(Child<QComboBox>(window, "cboEmulator")->currentText(), QStringLiteral("NES")) << "the selected game's emulator";
    EXPECT_TRUE(Child<QLabel>(window, "lblSystem")->text().contains(QStringLiteral("Nintendo NES"))) << Child<QLabel>(window, "lblSystem")->text().toStdString();
    EXPECT_TRUE(Child<QRadioButton>(window, "optGames", 1)->isEnabled());
    EXPECT_TRUE(Child<QRadioButton>(window, "optGames", 1)->text().contains(QStringLiteral("Moon Base (World)")));
    EXPECT_TRUE(Child<QRadioButton>(window, "optGames", 0)->text().contains(QStringLiteral("(4)")));
    AskOnly(window, {QStringLiteral("screenscraper")});
    FetchOnly(window, {0});
    RunToEnd(window);

    ASSERT_EQ(window.Summaries().size(), 1);
    const ScrapeSummary& summary = window.Summaries().first();
    EXPECT_EQ(summary.end, ScrapeSummary::End::Finished);
    // All four games are counted as done, but only the three that got an answer count as changed.
    EXPECT_EQ(summary.done, 4);
    EXPECT_EQ(summary.changed, 3);
    for (int game : games) {
        EXPECT_EQ(Game(game).strManufacturer, QStringLiteral("Fake Soft"));
        EXPECT_EQ(Game(game).strYear, QStringLiteral("1987"));
        EXPECT_TRUE(readBytes(MediaOf(game, QStringLiteral("Box image"))).startsWith("\x89PNG"));
    }
    EXPECT_EQ(Game(games[0]).strName, QStringLiteral("Star Quest")) << "the name a scan gave is replaced";
    EXPECT_EQ(Game(broken).strName, QStringLiteral("Broken Dream (World)"));
    // Saved as it ended: the games file on disk has what the run gave.
    EXPECT_GE(saved.count(), 1);
    // The games file written to disk must hold the fake manufacturer once for each of the three
    // answered games.
    EXPECT_EQ(SavedGames().count("Fake Soft"), 3);
    // The problem is named with its source, game and reason.
    const QList<QStringList> problems = Problems(window);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0][0], QStringLiteral("ScreenScraper"));
    EXPECT_EQ(problems[0][1], QStringLiteral("Broken Dream (World)"));
    EXPECT_TRUE(problems[0][2].contains(QStringLiteral("503"))) << problems[0][2].toStdString();
    EXPECT_TRUE(Child<QLabel>(window, "lblSummary")->text().contains(QStringLiteral("4 of 4"))) << Child<QLabel>(window, "lblSummary")->text().toStdString();
    EXPECT_FALSE(Child<QPushButton>(window, "cmdStop")->isVisible());
    EXPECT_TRUE(Child<QPushButton>(window, "cmdStart")->isEnabled());
    // Review stays disabled because the run left no uncertain match to look at.
    EXPECT_FALSE(Child<QPushButton>(window, "cmdReview")->isEnabled()) << "nothing uncertain";
}

TEST_F(FindOnlineWindowTest, EscapeStopsTheRunWhichKeepsAndSavesWhatWasDone)
{
    // Thirty games with a 60 ms delay and one request at a time make the run last long enough to
    // press Escape part way through.
    for (int i = 0; i < 30; ++i)
        AddGame(QStringLiteral("Game %1").arg(i, 2, 10, QLatin1Char('0')));
    apis->delayMs = 60;
    apis->screenScraperThreads = 1; // one request at a time
    frmFindOnline window(context, accounts, -1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    AskOnly(window, {QStringLiteral("screenscraper")});
    FetchOnly(window, {0});
    Child<QPushButton>(window, "cmdStart")->click();
    // While the run is busy, Stop shows, Close is disabled, and the source choices are locked.
    ASSERT_TRUE(window.Busy());
    EXPECT_TRUE(Child<QPushButton>(window, "cmdStop")->isVisible());
    EXPECT_FALSE(Child<QPushButton>(window, "cmdClose")->isEnabled());
    EXPECT_FALSE(Child<QGroupBox>(window, "fraSources")->isEnabled()) << "the choices wait for the run";
    // The test waits, up to 20 seconds, until at least three games are done, so the stop lands
    // mid-run with some work to keep.
    KAVRA_WAIT_FOR(Child<velmar::ProgressBar>(window, "prgProgress")->progressValue() >= 3, 20000);
    EXPECT_TRUE(Child<QLabel>(window, "lblActivity")->text().contains(QStringLiteral("of 30"))) << Child<QLabel>(window, "lblActivity")->text().toStdString();

    // During a run, Escape is expected to stop it and leave the window open; the wait below lets
    // the run wind down.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible()) << "Escape stops the run; the window stays";
    KAVRA_WAIT_FOR(!window.Busy(), 10000);
    ASSERT_EQ(window.Summaries().size(), 1);
    const ScrapeSummary& summary = window.Summaries().first();
    EXPECT_EQ(summary.end, ScrapeSummary::End::Stopped);
    EXPECT_GE(summary.done, 3);
    // The summary must record a stop that kept at least the three finished games but did not reach
    // all 30.
    EXPECT_LT(summary.done, 30);
    qsizetype given = 0;
    // Every game id is scanned, and the games that got the fake manufacturer are counted; the
    // saved file must hold exactly that many.
    for (int i = 0; i < context.catalogue.gameIdEnd(); ++i)
        given += context.catalogue.game(GameId(i)).strManufacturer == QLatin1String("Fake Soft") ? 1 : 0;
    EXPECT_GE(given, 3);
    EXPECT_EQ(SavedGames().count("Fake Soft"), given) << "what was done is saved";
    // Nothing is asked after the stop. (A request already on its way when
    // Escape was pressed may reach the server, which shares this thread, a
    // moment later.)
    QTest::qWait(100);
    // After a 100 ms grace period for a request already sent, the request count must stay the same
    // for another 300 ms.
    const int asked = server.requestCount();
    QTest::qWait(300);
    EXPECT_EQ(server.requestCount(), asked);
    EXPECT_FALSE(Child<QPushButton>(window, "cmdStop")->isVisible());
    EXPECT_TRUE(Child<QPushButton>(window, "cmdStart")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(window, "cmdClose")->isEnabled());

    // Escape closes the window once nothing runs.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(FindOnlineWindowTest, TheCacheOnlyRunAsksNothingAndAnswersFromTheCache)
{
    const QList<int> games{AddGame(QStringLiteral("Star Quest")), AddGame(QStringLiteral("Moon Base"))};
    frmFindOnline window(context, accounts, -1);
    window.show();
    AskOnly(window, {QStringLiteral("screenscraper")});
    // The first run goes to the network and fills the cache that the offline run below reads.
    FetchOnly(window, {0, 2});
    RunToEnd(window);
    ASSERT_EQ(Game(games[0]).strName, QStringLiteral("Star Quest"));

    // The user's own names, then a run from the cache alone that overwrites them.
    for (int game : games)
        context.catalogue.game(GameId(game)).strName = QStringLiteral("Mine");
    server.clearRequests();
    Child<QCheckBox>(window, "chkOffline")->setChecked(true);
    Child<QCheckBox>(window, "chkOverwrite")->setChecked(true);
    RunToEnd(window);
    // With Offline ticked, the server must receive no request, and both games must be answered
    // from the cache with their names restored.
    EXPECT_EQ(server.requestCount(), 0);
    ASSERT_EQ(window.Summaries().size(), 1) << "a new start begins a new account";
    EXPECT_EQ(window.Summaries().first().fromCache, 2);
    EXPECT_EQ(Game(games[0]).strName, QStringLiteral("Star Quest"));
    EXPECT_EQ(Game(games[1]).strName, QStringLiteral("Moon Base"));
}

TEST_F(FindOnlineWindowTest, TheOrderOfTheSourcesDecidesAndIsKept)
{
    const int game = AddGame(QStringLiteral("Star Quest"));
    frmFindOnline window(context, accounts, -1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    AskOnly(window, {QStringLiteral("screenscraper"), QStringLiteral("thegamesdb")});
    FetchOnly(window, {});
    // TheGamesDB (1988) before ScreenScraper (1987): Ctrl+Up in the list moves it.
    const auto rowOf = [&window](const QString& id) {
        for (int row = 0; row < Child<QListWidget>(window, "lstSources")->count(); ++row) {
            if (Child<QListWidget>(window, "lstSources")->item(row)->data(Qt::UserRole).toString() == id)
                return row;
        }
        return -1;
    };
    ASSERT_LT(rowOf(QStringLiteral("screenscraper")), rowOf(QStringLiteral("thegamesdb")));
    Child<QListWidget>(window, "lstSources")->setCurrentRow(rowOf(QStringLiteral("thegamesdb")));
    Child<QListWidget>(window, "lstSources")->setFocus();
    // Each Ctrl+Up press moves the selected source one row higher, until it is above
    // ScreenScraper.
    while (rowOf(QStringLiteral("thegamesdb")) > rowOf(QStringLiteral("screenscraper")))
        QTest::keyClick(Child<QListWidget>(window, "lstSources"), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Child<QListWidget>(window, "lstSources")->currentRow(), rowOf(QStringLiteral("thegamesdb")));
    RunToEnd(window);
    // TheGamesDB's year wins because it is now first in the order.
    EXPECT_EQ(Game(game).strYear, QStringLiteral("1988"));
    // The order is read back from the settings file: TheGamesDB must come first for both the year
    // and the box picture, and ScreenScraper's base URL must be unchanged.
    const OnlineSettings kept = OnlineSettings::Read(AppFile(QString::fromLatin1(OnlineSettings::FileName)));
    EXPECT_EQ(kept.Priority(ScrapeField::Year).first(), QStringLiteral("thegamesdb"));
    EXPECT_EQ(kept.Priority(MediaKind::Box).first(), QStringLiteral("thegamesdb"));
    EXPECT_EQ(kept.BaseUrl(QStringLiteral("screenscraper")), server.baseUrl() + QStringLiteral("/ss")) << "the rest stays";

    // A new window opens with the order kept.
    frmFindOnline again(context, accounts, -1);
    // A window opened afterwards must list TheGamesDB first, taking the order from what was saved.
    EXPECT_EQ(Child<QListWidget>(again, "lstSources")->item(0)->data(Qt::UserRole).toString(), QStringLiteral("thegamesdb"));
}

TEST_F(FindOnlineWindowTest, ASourceWithoutAccountIsShownUntickedAndAnUnknownSystemCannotStart)
{
    AddGame(QStringLiteral("Star Quest"));
    // Without this credential, IGDB is expected to be unticked with a tooltip pointing to
    // Preferences, while every other source stays ticked.
    accounts.Remove(QStringLiteral("igdb"), QStringLiteral("client_secret"));
    frmFindOnline window(context, accounts, -1);
    bool seen = false;
    for (int row = 0; row < Child<QListWidget>(window, "lstSources")->count(); ++row) {
        const QListWidgetItem* item = Child<QListWidget>(window, "lstSources")->item(row);
        const bool igdb = item->data(Qt::UserRole).toString() == QLatin1String("igdb");
        EXPECT_EQ(item->checkState(), igdb ? Qt::Unchecked : Qt::Checked) << item->text().toStdString();
        if (igdb) {
            seen = true;
            EXPECT_TRUE(item->toolTip().contains(QStringLiteral("Preferences"))) << item->toolTip().toStdString();
        }
    }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(Child<QPushButton>(window, "cmdStart")->isEnabled());
    // Nothing to fetch: nothing to start.
    for (QCheckBox* box : window.findChildren<QCheckBox*>(QStringLiteral("chkField")))
        box->setChecked(false);
    FetchOnly(window, {});
    EXPECT_FALSE(Child<QPushButton>(window, "cmdStart")->isEnabled());
    Child<QCheckBox>(window, "chkField", 0)->setChecked(true);
    EXPECT_TRUE(Child<QPushButton>(window, "cmdStart")->isEnabled());

    // An emulator system the sources do not know leaves Start disabled, and the system label names
    // that system.
    context.catalogue.emulator(EmulatorId(emulator)).strSystem = QStringLiteral("Imaginary Console 9000");
    frmFindOnline unknown(context, accounts, -1);
    EXPECT_FALSE(Child<QPushButton>(unknown, "cmdStart")->isEnabled());
    EXPECT_TRUE(Child<QLabel>(unknown, "lblSystem")->text().contains(QStringLiteral("Imaginary Console 9000")));
}

} // namespace
} // namespace kavra::test
