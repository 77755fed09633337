#include "TvFixture.h"

#include "../../common/ArgvRecord.h"
#include "DemoFolder.h"
#include "app/AppContext.h"
#include "app/StartUp.h"
#include "catalogue/EmulatorListModel.h"
#include "catalogue/GameListModel.h"
#include "input/NavigationInput.h"
#include "platform/PosixPlatform.h"
#include "shell/CouchCatalogue.h"
#include "support/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kavra;
using A = NavigationAction;
using test::ItemsNamed;

namespace {

// The window goes on while the emulator runs, as with the program's prompter.
class PumpingPrompter : public test::ScriptedPrompter {
public:
    bool processEvents() override
    {
        QCoreApplication::processEvents();
        return ScriptedPrompter::processEvents();
    }
};

// The system is left as it is: no screen saver switched off.
class QuietPlatform : public PosixPlatform {
public:
    bool setScreenSaverActive(bool) override { return true; }
};

// The demo catalogue, its emulator the recorder of arguments, in the couch
// mode on the offscreen platform.
class CouchModeTest : public ::testing::Test {
protected:
    void SetUp() override { start(QStringLiteral("English")); }

    void start(const QString& language)
    {
        ASSERT_TRUE(m_dir.isValid());
        QString error;
        ASSERT_TRUE(DemoFolder(app(), QStringLiteral(KAVRA_DATA_DIR), QStringLiteral(KAVRA_ARGV_RECORDER)).Build(&error))
            << error.toStdString();
        m_context = std::make_unique<AppContext>(app(), prompter, platform);
        ASSERT_TRUE(StartUp::LoadSettingsAndTexts(*m_context).isEmpty());
        if (m_context->settings.gstrLanguage != language) {
            m_context->settings.gstrLanguage = language;
            ASSERT_TRUE(StartUp::LoadTextsAndStandingData(*m_context).isEmpty());
        }
        ASSERT_TRUE(StartUp::LoadCatalogue(*m_context, true).loaded());
        recordFile = m_dir.filePath(QStringLiteral("argv.txt"));
        qputenv("KAVRA_RECORD_FILE", recordFile.toLocal8Bit());
        qputenv("KAVRA_SLEEP_MS", "0");
        qputenv("KAVRA_EXIT_CODE", "0");

        TvMode::Setup setup = TvMode::Setup::ForFolders(QStringLiteral(KAVRA_DATA_DIR), app());
        setup.gamepads = false;
        setup.idleSeconds = 0;
        m_couch = std::make_unique<CouchMode>(*m_context, setup);
        tv().navigation().setTiming({60000, 60000});
        tv().window().resize(1280, 720);
        tv().window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tv().window()));
        ASSERT_TRUE(catalogue().available());
        ASSERT_EQ(level(), 0);
    }

    void TearDown() override
    {
        m_couch.reset();
        m_context.reset();
    }

    QString app() const { return m_dir.filePath(QStringLiteral("app")); }
    TvMode& tv() { return m_couch->tv(); }
    CouchCatalogue& catalogue() { return m_couch->catalogue(); }
    Catalogue& records() { return m_context->catalogue; }

    void act(A::Value action, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            tv().navigation().press(action, QStringLiteral("test"));
            tv().navigation().release(action, QStringLiteral("test"));
        }
    }
    int level() { return tv().shell()->property("level").toInt(); }
    QQuickItem* find(const QString& objectName, QQuickItem* under = nullptr)
    {
        const QList<QQuickItem*> items = ItemsNamed(under ? under : tv().root(), objectName);
        return items.isEmpty() ? nullptr : items.first();
    }
    // The view in `screen`'s loader.
    QQuickItem* view(const QString& screen, const QString& name) { return find(name, find(screen)); }
    int current(const QString& screen, const QString& name)
    {
        QQuickItem* item = view(screen, name);
        return item ? item->property("currentIndex").toInt() : -1;
    }
    QQuickItem* page()
    {
        QQuickItem* pages = view(QStringLiteral("gameScreen"), QStringLiteral("gamePages"));
        return pages ? pages->property("currentItem").value<QQuickItem*>() : nullptr;
    }
    // The value beside `label` on the game's page.
    QString fact(const QString& label)
    {
        const QList<QQuickItem*> labels = ItemsNamed(page(), QStringLiteral("factLabel"));
        const QList<QQuickItem*> values = ItemsNamed(page(), QStringLiteral("fact"));
        for (qsizetype i = 0; i < labels.size() && i < values.size(); ++i) {
            if (labels[i]->property("text").toString() == label)
                return values[i]->isVisible() ? values[i]->property("text").toString() : QString();
        }
        ADD_FAILURE() << "no line " << label.toStdString();
        return {};
    }
    QString text(const char* name) { return catalogue().texts().value(QString::fromLatin1(name)).toString(); }
    int gameIndex(const QString& name)
    {
        for (int i = 0; i < records().gudtGames.size(); ++i) {
            if (records().gudtGames[i].strName == name)
                return i;
        }
        ADD_FAILURE() << "no game " << name.toStdString();
        return -1;
    }

    // From the systems to `name`'s page, with the arrows.
    void openGame(const QString& name)
    {
        const int game = gameIndex(name);
        const int system = catalogue().systemList().rowOf(records().gudtGames[game].intEmulator);
        ASSERT_GT(system, 0);
        act(A::Right, system);
        ASSERT_EQ(current(QStringLiteral("systemsScreen"), QStringLiteral("systemGrid")), system);
        act(A::Accept);
        ASSERT_EQ(level(), 1);
        const int row = catalogue().gameList().rowOf(game);
        ASSERT_GE(row, 0);
        act(A::Right, row);
        ASSERT_EQ(current(QStringLiteral("gamesScreen"), QStringLiteral("grid")), row);
        act(A::Accept);
        ASSERT_EQ(level(), 2);
        ASSERT_EQ(current(QStringLiteral("gameScreen"), QStringLiteral("gamePages")), row);
        ASSERT_NE(page(), nullptr);
    }

    PumpingPrompter prompter;
    QuietPlatform platform;
    QString recordFile;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<CouchMode> m_couch;
};

TEST_F(CouchModeTest, SystemsListEveryEmulatorAfterTheFavouritesWithItsGameCount)
{
    QQuickItem* grid = view(QStringLiteral("systemsScreen"), QStringLiteral("systemGrid"));
    ASSERT_NE(grid, nullptr);
    EmulatorListModel& systems = catalogue().systemList();
    EXPECT_EQ(grid->property("count").toInt(), systems.rowCount());
    EXPECT_EQ(systems.rowCount(), 4); // favourites and the three demo emulators
    QStringList counts;
    for (QQuickItem* tile : ItemsNamed(grid, QStringLiteral("systemTile")))
        counts << find(QStringLiteral("gameCount"), tile)->property("text").toString();
    counts.sort();
    EXPECT_EQ(counts, (QStringList{QStringLiteral("2 games"), QStringLiteral("4 games"), QStringLiteral("4 games"),
                                   QStringLiteral("4 games")}));

    // The favourites: only the favourite games.
    act(A::Accept);
    ASSERT_EQ(level(), 1);
    GameListModel& games = catalogue().gameList();
    ASSERT_EQ(games.rowCount(), systems.data(systems.index(0), EmulatorListModel::GameCountRole).toInt());
    for (int row = 0; row < games.rowCount(); ++row)
        EXPECT_TRUE(records().gudtGames[games.gameAt(row)].booFavourite);
}

// A run that counts and one that fails at once: either way the same game is
// in front after, with what the catalogue now holds.
TEST_F(CouchModeTest, LaunchFromTheGameScreenCountsThePlayAndKeepsTheGameChosen)
{
    struct Case {
        const char* exitCode;
        bool counted;
    };
    for (const Case& c : {Case{"0", true}, Case{"3", false}}) {
        SCOPED_TRACE(c.exitCode);
        qputenv("KAVRA_EXIT_CODE", c.exitCode);
        QFile::remove(recordFile);
        prompter.messages.clear();
        const QString name = QStringLiteral("Brick Breaker");
        const int game = gameIndex(name);
        openGame(name);
        const int row = current(QStringLiteral("gameScreen"), QStringLiteral("gamePages"));
        const int plays = records().gudtGames[game].lngPlayCount;
        EXPECT_EQ(fact(text("timesPlayed")), QString::number(plays));

        QSignalSpy ended(&catalogue(), &TvCatalogue::launchEnded);
        act(A::Accept);
        ASSERT_TRUE(ended.wait(15000));
        EXPECT_FALSE(catalogue().playing());
        const test::ArgvRecord record = test::ReadArgvRecord(recordFile);
        EXPECT_TRUE(record.arguments.contains(records().gudtGames[game].strFile)) << record.arguments.join(u' ').toStdString();
        EXPECT_EQ(records().gudtGames[game].lngPlayCount, plays + (c.counted ? 1 : 0));
        // A failed run says so; a counted one says nothing.
        EXPECT_EQ(prompter.messages.isEmpty(), c.counted);

        EXPECT_EQ(ended[0][0].toInt(), catalogue().gameList().rowOf(game));
        EXPECT_EQ(current(QStringLiteral("gameScreen"), QStringLiteral("gamePages")), row);
        EXPECT_EQ(find(QStringLiteral("gameTitle"), page())->property("text").toString(), name);
        EXPECT_EQ(fact(text("timesPlayed")), QString::number(records().gudtGames[game].lngPlayCount));

        // Back goes up one screen at a time, each on what was chosen.
        act(A::Back);
        EXPECT_EQ(level(), 1);
        EXPECT_EQ(current(QStringLiteral("gamesScreen"), QStringLiteral("grid")), row);
        act(A::Back);
        EXPECT_EQ(level(), 0);
        EXPECT_EQ(current(QStringLiteral("systemsScreen"), QStringLiteral("systemGrid")),
                  catalogue().systemList().rowOf(records().gudtGames[game].intEmulator));
        act(A::Left, 4);
    }
    QSignalSpy leave(&tv(), &TvMode::leaveRequested);
    act(A::Back);
    EXPECT_EQ(leave.size(), 1);
}

TEST_F(CouchModeTest, NothingMovesWhileAGameRuns)
{
    qputenv("KAVRA_SLEEP_MS", "800");
    openGame(QStringLiteral("Harbour Chess"));
    const int row = current(QStringLiteral("gameScreen"), QStringLiteral("gamePages"));
    // Looked at during the run: its end chooses the game again anyway.
    bool coverShown = false;
    int levelDuring = -1;
    int rowDuring = -1;
    QTimer::singleShot(250, [&] {
        coverShown = find(QStringLiteral("playing"))->isVisible();
        act(A::Left);
        act(A::Back);
        levelDuring = level();
        rowDuring = current(QStringLiteral("gameScreen"), QStringLiteral("gamePages"));
    });
    QSignalSpy ended(&catalogue(), &TvCatalogue::launchEnded);
    act(A::Accept);
    ASSERT_TRUE(ended.wait(15000));
    EXPECT_TRUE(coverShown);
    EXPECT_EQ(levelDuring, 2);
    EXPECT_EQ(rowDuring, row);
    ASSERT_GT(row, 0); // Left had somewhere to go
    QTest::qWait(50);
    EXPECT_EQ(ended.size(), 1);
    EXPECT_EQ(level(), 2);
    EXPECT_EQ(current(QStringLiteral("gameScreen"), QStringLiteral("gamePages")), row);
    EXPECT_FALSE(find(QStringLiteral("playing"))->isVisible());
}

// The texts on the screens are the language's.
TEST_F(CouchModeTest, TextsComeFromTheLanguageFiles)
{
    struct Case {
        const char* language;
        const char* timesPlayed;
        const char* fourGames;
        const char* timePlayed; // Harbour Chess: 10 hours
    };
    for (const Case& c : {Case{"English", "Times played", "4 games", "10 h 0 min"},
                          Case{"Deutsch", "Wie oft gespielt", "4 Spiele", "10 Std. 0 Min."}}) {
        SCOPED_TRACE(c.language);
        TearDown();
        start(QString::fromLatin1(c.language));
        QStringList counts;
        for (QQuickItem* tile : ItemsNamed(tv().root(), QStringLiteral("systemTile")))
            counts << find(QStringLiteral("gameCount"), tile)->property("text").toString();
        EXPECT_TRUE(counts.contains(QString::fromUtf8(c.fourGames))) << counts.join(u',').toStdString();
        openGame(QStringLiteral("Harbour Chess"));
        EXPECT_EQ(fact(QString::fromUtf8(c.timesPlayed)), QStringLiteral("20"));
        EXPECT_EQ(fact(text("timePlayed")), QString::fromUtf8(c.timePlayed));
    }
}

} // namespace
