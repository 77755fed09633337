#include "TvFixture.h"
#include "VirtualPad.h"

#include "../../common/ArgvRecord.h"
#include "DemoFolder.h"
#include "TestVideo.h"
#include "app/AppContext.h"
#include "app/CatalogueSaver.h"
#include "app/GameInformation.h"
#include "app/StartUp.h"
#include "catalogue/EmulatorListModel.h"
#include "catalogue/GameListModel.h"
#include "catalogue/ParameterChoices.h"
#include "input/EndGameCombination.h"
#include "input/GamepadManager.h"
#include "input/NavigationInput.h"
#include "launch/CommandComposer.h"
#include "platform/PosixPlatform.h"
#include "shell/CouchCatalogue.h"
#include "shell/CouchSystems.h"
#include "shell/GameChoices.h"
#include "shell/GameFilter.h"
#include "shell/IdleWatch.h"
#include "shell/ModelTools.h"
#include "shell/Theme.h"
#include "shell/TvSettings.h"
#include "files/TextFile.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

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

    // `fresh`: the demo catalogue made anew; else the couch mode starts again on the folder as it is.
    void start(const QString& language, bool fresh = true)
    {
        ASSERT_TRUE(m_dir.isValid());
        QString error;
        if (fresh) {
            ASSERT_TRUE(DemoFolder(app(), QStringLiteral(KAVRA_DATA_DIR), QStringLiteral(KAVRA_ARGV_RECORDER)).Build(&error))
                << error.toStdString();
        }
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
        setup.gamepads = withGamepads;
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

    void restart()
    {
        TearDown();
        start(QStringLiteral("English"), false);
    }

    QString app() const { return m_dir.filePath(QStringLiteral("app")); }
    TvMode& tv() { return m_couch->tv(); }
    CouchCatalogue& catalogue() { return m_couch->catalogue(); }
    Catalogue& records() { return m_context->catalogue; }
    AppContext& context() { return *m_context; }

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
        for (int i = 0; i < records().gameIdEnd(); ++i) {
            if (records().game(GameId(i)).strName == name)
                return i;
        }
        ADD_FAILURE() << "no game " << name.toStdString();
        return -1;
    }

    // From the first of the systems to the tile `row`, with the arrows.
    void openSystem(int row)
    {
        const int columns = view(QStringLiteral("systemsScreen"), QStringLiteral("systemGrid"))->property("columns").toInt();
        ASSERT_GT(columns, 0);
        act(A::Down, row / columns);
        act(A::Right, row % columns);
        ASSERT_EQ(current(QStringLiteral("systemsScreen"), QStringLiteral("systemGrid")), row);
        act(A::Accept);
        ASSERT_EQ(level(), 1);
    }
    // Back to the first of the systems.
    void firstSystem()
    {
        act(A::Up, 3);
        act(A::Left, 6);
        ASSERT_EQ(current(QStringLiteral("systemsScreen"), QStringLiteral("systemGrid")), 0);
    }
    // The games screen's view on show ("grid" or "gameList").
    QQuickItem* gamesView()
    {
        const bool list = find(QStringLiteral("gamesScreen"))->property("item").value<QObject*>()->property("asList").toBool();
        return view(QStringLiteral("gamesScreen"), list ? QStringLiteral("gameList") : QStringLiteral("grid"));
    }
    // The titles the games screen lists, in order.
    QStringList shownTitles()
    {
        QStringList titles;
        GameFilter& shown = tv().games();
        for (int row = 0; row < shown.rowCount(); ++row)
            titles << ModelTools::value(&shown, row, QStringLiteral("title")).toString();
        EXPECT_EQ(gamesView()->property("count").toInt(), titles.size());
        return titles;
    }
    QString filterHeading()
    {
        QQuickItem* heading = find(QStringLiteral("filterHeading"), find(QStringLiteral("gamesScreen")));
        return heading && heading->isVisible() ? heading->property("text").toString() : QString();
    }
    // The games screen of the emulator `name` is listed under.
    void openSystemOf(const QString& name)
    {
        const int tile = catalogue().tileOf(records().game(GameId(gameIndex(name))).intEmulator);
        ASSERT_GT(tile, 0);
        openSystem(tile);
    }

    // From the systems to `name`'s page, with the arrows.
    void openGame(const QString& name)
    {
        const int game = gameIndex(name);
        openSystemOf(name);
        const int row = catalogue().gameList().rowOf(GameId(game));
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
    // SDL's controllers (the virtual pads of the test); none otherwise.
    bool withGamepads = false;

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
    EXPECT_EQ(systems.rowCount(), 4); // favourites and the three demo emulators
    // ... and after the favourites the recently played (none yet) and the most played.
    EXPECT_EQ(grid->property("count").toInt(), systems.rowCount() + 2);
    QStringList tiles;
    for (int row = 0; row < catalogue().tiles().rowCount(); ++row)
        tiles << ModelTools::value(&catalogue().tiles(), row, QStringLiteral("title")).toString();
    EXPECT_EQ(tiles.mid(1, 2), (QStringList{text("recentlyPlayed"), text("mostPlayed")}));
    QStringList counts;
    for (QQuickItem* tile : ItemsNamed(grid, QStringLiteral("systemTile")))
        counts << find(QStringLiteral("gameCount"), tile)->property("text").toString();
    counts.sort();
    EXPECT_EQ(counts, (QStringList{QStringLiteral("10 games"), QStringLiteral("2 games"), QStringLiteral("4 games"),
                                   QStringLiteral("4 games"), QStringLiteral("4 games"), QStringLiteral("No games")}));

    // The favourites: only the favourite games.
    act(A::Accept);
    ASSERT_EQ(level(), 1);
    GameListModel& games = catalogue().gameList();
    ASSERT_EQ(games.rowCount(), systems.data(systems.index(0), EmulatorListModel::GameCountRole).toInt());
    for (int row = 0; row < games.rowCount(); ++row)
        EXPECT_TRUE(records().game(GameId(games.gameAt(row))).booFavourite);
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
        const int plays = records().game(GameId(game)).lngPlayCount;
        EXPECT_EQ(fact(text("timesPlayed")), QString::number(plays));

        QSignalSpy ended(&catalogue(), &TvCatalogue::launchEnded);
        act(A::Accept);
        ASSERT_TRUE(ended.wait(15000));
        EXPECT_FALSE(catalogue().playing());
        const test::ArgvRecord record = test::ReadArgvRecord(recordFile);
        EXPECT_TRUE(record.arguments.contains(records().game(GameId(game)).strFile)) << record.arguments.join(u' ').toStdString();
        EXPECT_EQ(records().game(GameId(game)).lngPlayCount, plays + (c.counted ? 1 : 0));
        // A failed run says so; a counted one says nothing.
        EXPECT_EQ(prompter.messages.isEmpty(), c.counted);

        EXPECT_EQ(ended[0][0].toInt(), catalogue().gameList().rowOf(GameId(game)));
        EXPECT_EQ(current(QStringLiteral("gameScreen"), QStringLiteral("gamePages")), row);
        EXPECT_EQ(find(QStringLiteral("gameTitle"), page())->property("text").toString(), name);
        EXPECT_EQ(fact(text("timesPlayed")), QString::number(records().game(GameId(game)).lngPlayCount));

        // Back goes up one screen at a time, each on what was chosen.
        act(A::Back);
        EXPECT_EQ(level(), 1);
        EXPECT_EQ(current(QStringLiteral("gamesScreen"), QStringLiteral("grid")), row);
        act(A::Back);
        EXPECT_EQ(level(), 0);
        EXPECT_EQ(current(QStringLiteral("systemsScreen"), QStringLiteral("systemGrid")),
                  catalogue().tileOf(records().game(GameId(game)).intEmulator));
        firstSystem();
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
        const char* settings;   // above the choices
        const char* off;        // its palette, not given
    };
    for (const Case& c : {Case{"English", "Times played", "4 games", "10 h 0 min", "Settings", "Off"},
                          Case{"Deutsch", "Wie oft gespielt", "4 Spiele", "10 Std. 0 Min.", "Einstellungen", "Aus"}}) {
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
        EXPECT_EQ(find(QStringLiteral("gameChoicesHeading"), page())->property("text").toString(),
                  QString::fromUtf8(c.settings));
        EXPECT_EQ(find(QStringLiteral("gameChoiceValue"), page())->property("text").toString(), QString::fromUtf8(c.off));
    }
}

} // namespace

namespace {

// The games screen's filter panel and search keyboard, driven with the pad's actions.
class CouchModeToolsTest : public CouchModeTest {
protected:
    QQuickItem* overlay(const char* loader)
    {
        QQuickItem* item = find(QString::fromLatin1(loader), find(QStringLiteral("gamesScreen")));
        return item ? item->property("item").value<QQuickItem*>() : nullptr;
    }
    // Menu, then down to the panel's line of `kind`.
    void openLine(const QString& kind)
    {
        act(A::Menu);
        QQuickItem* panel = overlay("filterPanel");
        ASSERT_NE(panel, nullptr);
        const int line = int(panel->property("rows").toStringList().indexOf(kind));
        ASSERT_GE(line, 0) << kind.toStdString();
        act(A::Down, line);
        ASSERT_EQ(panel->property("currentIndex").toInt(), line);
    }
    // Moves the keyboard's choice to `key` ("B", "space", ...) and presses A.
    void typeKey(const QString& key)
    {
        QQuickItem* board = overlay("searchKeyboard");
        ASSERT_NE(board, nullptr);
        const QStringList keys = board->property("keys").toStringList();
        const int columns = board->property("columns").toInt();
        const int to = int(keys.indexOf(key));
        ASSERT_GE(to, 0) << key.toStdString();
        const int from = board->property("current").toInt();
        act(to / columns > from / columns ? A::Down : A::Up, std::abs(to / columns - from / columns));
        const int now = board->property("current").toInt();
        act(to % columns > now % columns ? A::Right : A::Left, std::abs(to % columns - now % columns));
        ASSERT_EQ(board->property("current").toInt(), to);
        act(A::Accept);
    }
    QStringList names(std::initializer_list<const char*> list)
    {
        QStringList result;
        for (const char* name : list)
            result << QString::fromUtf8(name);
        return result;
    }
};

TEST_F(CouchModeToolsTest, EachFilterNarrowsTheGamesAndTheHeadingCountsThem)
{
    openSystemOf(QStringLiteral("Brick Breaker"));
    const QStringList all = names({"Asteroid Belt", "Brick Breaker", "Cave Diver", "Dragon Gate"});
    ASSERT_EQ(shownTitles(), all);
    EXPECT_EQ(filterHeading(), QString());
    struct Case {
        const char* kind;
        int steps; // Right, or Left when below 0
        QStringList shown;
        QString said;
    };
    // The choices are the values these four games have: genres, players 1 and 2, years.
    const Case cases[] = {
        {"genre", 3, names({"Brick Breaker"}), QStringLiteral("Genre: Puzzle")},
        {"genre", -1, names({"Asteroid Belt"}), QStringLiteral("Genre: Shoot 'em up")},
        {"players", 2, names({"Asteroid Belt", "Dragon Gate"}), QStringLiteral("Players: 2")},
        {"year", 2, names({"Asteroid Belt"}), QStringLiteral("Year: 1981")},
        {"favourites", 1, names({"Asteroid Belt"}), QStringLiteral("Favourites")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        openLine(QString::fromLatin1(c.kind));
        act(c.steps > 0 ? A::Right : A::Left, std::abs(c.steps));
        EXPECT_EQ(shownTitles(), c.shown);
        const QString count = text("shownOf").arg(c.shown.size()).arg(all.size());
        EXPECT_TRUE(filterHeading().contains(c.said)) << filterHeading().toStdString();
        EXPECT_TRUE(filterHeading().endsWith(count)) << filterHeading().toStdString();
        // B closes the panel; the filter stays.
        act(A::Back);
        EXPECT_EQ(overlay("filterPanel"), nullptr);
        EXPECT_EQ(level(), 1);
        EXPECT_EQ(shownTitles(), c.shown);
        openLine(QStringLiteral("clear"));
        act(A::Accept);
        EXPECT_EQ(shownTitles(), all);
        act(A::Menu); // Menu closes it too
        EXPECT_EQ(overlay("filterPanel"), nullptr);
        EXPECT_EQ(filterHeading(), QString());
    }
}

TEST_F(CouchModeToolsTest, SearchNarrowsByWhatIsTypedOnTheScreensKeyboardAndARealOne)
{
    openSystemOf(QStringLiteral("Brick Breaker"));
    openLine(QStringLiteral("search"));
    act(A::Accept);
    ASSERT_NE(overlay("searchKeyboard"), nullptr);
    struct Step {
        const char* key; // a key of the screen's keyboard, or text typed on a real one after "type:"
        const char* search;
        QStringList shown;
    };
    const Step steps[] = {
        {"B", "b", names({"Asteroid Belt", "Brick Breaker"})},
        {"R", "br", names({"Brick Breaker"})},
        {"delete", "b", names({"Asteroid Belt", "Brick Breaker"})},
        {"space", "b ", names({"Asteroid Belt", "Brick Breaker"})},
        {"G", "b g", {}}, // every word must be in the title
        {"delete", "b ", names({"Asteroid Belt", "Brick Breaker"})},
        {"type:elt", "b elt", names({"Asteroid Belt"})},
        {"type:\b\b", "b e", names({"Asteroid Belt", "Brick Breaker"})},
        // What is typed on a real keyboard moves the choice to done: Enter would end the search.
        {"R", "b er", names({"Asteroid Belt", "Brick Breaker"})},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        const QString key = QString::fromLatin1(step.key);
        if (key.startsWith(QStringLiteral("type:"))) {
            for (const QChar c : key.mid(5)) {
                if (c == u'\b')
                    QTest::keyClick(&tv().window(), Qt::Key_Backspace);
                else
                    QTest::keyClick(&tv().window(), c.toLatin1());
            }
        } else {
            typeKey(key);
        }
        EXPECT_EQ(tv().games().search(), QString::fromLatin1(step.search));
        EXPECT_EQ(shownTitles(), step.shown);
    }
    // Enter on done keeps the search; the panel under the keyboard is still open.
    QTest::keyClick(&tv().window(), 'r');
    EXPECT_EQ(tv().games().search(), QStringLiteral("b err"));
    EXPECT_EQ(shownTitles(), QStringList());
    QTest::keyClick(&tv().window(), Qt::Key_Backspace);
    QQuickItem* board = overlay("searchKeyboard");
    EXPECT_EQ(board->property("keys").toStringList().value(board->property("current").toInt()), QStringLiteral("done"));
    QTest::keyClick(&tv().window(), Qt::Key_Return);
    EXPECT_EQ(overlay("searchKeyboard"), nullptr);
    ASSERT_NE(overlay("filterPanel"), nullptr);
    act(A::Back);
    EXPECT_EQ(overlay("filterPanel"), nullptr);
    EXPECT_TRUE(filterHeading().contains(QStringLiteral("b er"))) << filterHeading().toStdString();
    // A choice made on the list so found is the game played; letters typed on its page start no search.
    act(A::Right);
    act(A::Accept);
    ASSERT_EQ(level(), 2);
    EXPECT_EQ(find(QStringLiteral("gameTitle"), page())->property("text").toString(), QStringLiteral("Brick Breaker"));
    QTest::keyClick(&tv().window(), 'x');
    EXPECT_EQ(overlay("searchKeyboard"), nullptr);
    EXPECT_EQ(tv().games().search(), QStringLiteral("b er"));
    act(A::Back);

    // A letter typed on the games screen starts a search with it; Escape closes it.
    openLine(QStringLiteral("clear"));
    act(A::Accept);
    act(A::Back);
    QTest::keyClick(&tv().window(), 'c');
    ASSERT_NE(overlay("searchKeyboard"), nullptr);
    EXPECT_EQ(tv().games().search(), QStringLiteral("c"));
    EXPECT_EQ(shownTitles(), names({"Brick Breaker", "Cave Diver"}));
    QTest::keyClick(&tv().window(), Qt::Key_Escape);
    EXPECT_EQ(overlay("searchKeyboard"), nullptr);
    EXPECT_EQ(level(), 1);
}

TEST_F(CouchModeToolsTest, ListViewIsASettingKeptAcrossARestart)
{
    openSystemOf(QStringLiteral("Brick Breaker"));
    EXPECT_EQ(gamesView()->objectName(), QStringLiteral("grid"));
    openLine(QStringLiteral("view"));
    act(A::Right);
    act(A::Back);
    EXPECT_EQ(tv().settings().gamesView(), QStringLiteral("list"));
    ASSERT_EQ(gamesView()->objectName(), QStringLiteral("gameList"));
    EXPECT_TRUE(ItemsNamed(view(QStringLiteral("gamesScreen"), QStringLiteral("grid")), QStringLiteral("tile")).isEmpty());
    // Up and Down move a line; the letter jump goes by the titles' first letters.
    act(A::Down, 2);
    EXPECT_EQ(gamesView()->property("currentIndex").toInt(), 2);
    act(A::LetterNext);
    EXPECT_EQ(gamesView()->property("currentIndex").toInt(), 3);
    EXPECT_EQ(find(QStringLiteral("letterBadge"), find(QStringLiteral("gamesScreen")))->property("text").toString(),
              QStringLiteral("D"));
    act(A::LetterPrevious, 2);
    EXPECT_EQ(gamesView()->property("currentIndex").toInt(), 1);
    const QStringList lines = ReadLines(app() + QStringLiteral("/CouchMode.ini"));
    EXPECT_TRUE(lines.contains(QStringLiteral("GamesView=list"))) << lines.join(u'|').toStdString();

    restart();
    openSystemOf(QStringLiteral("Brick Breaker"));
    ASSERT_EQ(gamesView()->objectName(), QStringLiteral("gameList"));
    QStringList rows;
    for (QQuickItem* row : ItemsNamed(gamesView(), QStringLiteral("gameRow")))
        if (row->isVisible())
            rows << find(QStringLiteral("rowTitle"), row)->property("text").toString();
    rows.sort();
    EXPECT_EQ(rows, names({"Asteroid Belt", "Brick Breaker", "Cave Diver", "Dragon Gate"}));
    // Back to the grid, the game chosen kept.
    act(A::Down);
    openLine(QStringLiteral("view"));
    act(A::Accept);
    act(A::Back);
    ASSERT_EQ(gamesView()->objectName(), QStringLiteral("grid"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return gamesView()->property("currentIndex").toInt() == 1; }));
    EXPECT_EQ(tv().settings().gamesView(), QStringLiteral("grid"));
}

TEST_F(CouchModeToolsTest, RecentlyAndMostPlayedFollowACountedPlayAndARestart)
{
    constexpr int Recent = 1;
    constexpr int MostPlayed = 2;
    const QStringList mostPlayed = names({"Harbour Chess", "Asteroid Belt", "Lunar Lander", "Ember Racer", "Krypton Tanks",
                                          "Brick Breaker", "Iron Skies", "Frost Quest", "Cave Diver", "Gem Hunter"});
    openSystem(MostPlayed);
    EXPECT_EQ(shownTitles(), mostPlayed);
    act(A::Back);
    firstSystem();
    openSystem(Recent);
    EXPECT_EQ(shownTitles(), QStringList());
    EXPECT_TRUE(find(QStringLiteral("emptyText"), find(QStringLiteral("gamesScreen")))->isVisible());
    act(A::Back);
    firstSystem();

    // Brick Breaker played at its system (5 plays, now as many as Krypton Tanks: the names decide).
    const auto play = [&] {
        QSignalSpy ended(&catalogue(), &TvCatalogue::launchEnded);
        act(A::Accept);
        ASSERT_TRUE(ended.wait(15000));
    };
    openGame(QStringLiteral("Brick Breaker"));
    play();
    act(A::Back, 2);
    firstSystem();
    // Cave Diver played from the most played, where it moves up past Frost Quest and stays chosen.
    openSystem(MostPlayed);
    act(A::Right, 8);
    ASSERT_EQ(shownTitles().value(current(QStringLiteral("gamesScreen"), QStringLiteral("grid"))), QStringLiteral("Cave Diver"));
    act(A::Accept);
    ASSERT_EQ(level(), 2);
    play();
    EXPECT_EQ(find(QStringLiteral("gameTitle"), page())->property("text").toString(), QStringLiteral("Cave Diver"));
    const QStringList after = names({"Harbour Chess", "Asteroid Belt", "Lunar Lander", "Ember Racer", "Brick Breaker",
                                     "Krypton Tanks", "Iron Skies", "Cave Diver", "Frost Quest", "Gem Hunter"});
    EXPECT_EQ(shownTitles(), after);
    EXPECT_EQ(current(QStringLiteral("gameScreen"), QStringLiteral("gamePages")), 7);
    act(A::Back);
    EXPECT_EQ(current(QStringLiteral("gamesScreen"), QStringLiteral("grid")), 7);
    act(A::Back);
    firstSystem();
    openSystem(Recent);
    EXPECT_EQ(shownTitles(), names({"Cave Diver", "Brick Breaker"}));

    // The plays' times are the couch mode's own, kept across a restart.
    restart();
    openSystem(Recent);
    EXPECT_EQ(shownTitles(), names({"Cave Diver", "Brick Breaker"}));
    act(A::Back);
    QStringList counts;
    for (QQuickItem* tile : ItemsNamed(view(QStringLiteral("systemsScreen"), QStringLiteral("systemGrid")),
                                       QStringLiteral("systemTile")))
        if (tile->property("index").toInt() == Recent)
            counts << find(QStringLiteral("gameCount"), tile)->property("text").toString();
    EXPECT_EQ(counts, QStringList{QStringLiteral("2 games")});
}

} // namespace

namespace {

// After the idle time: pictures of the games shown, every system's over the
// systems, the filter's over the games; the input that wakes does nothing else.
TEST_F(CouchModeToolsTest, ScreenSaverShowsTheGamesOfTheFilterAndTheWakingInputDoesNothingElse)
{
    const auto slideTitles = [&] {
        QStringList titles;
        for (QQuickItem* slide : ItemsNamed(tv().root(), QStringLiteral("slide")))
            if (!slide->property("source").toString().isEmpty())
                titles << slide->property("title").toString();
        return titles;
    };
    const auto sleepUntilShown = [&] {
        tv().idle().sleepNow();
        return QTest::qWaitFor([&] {
            QQuickItem* saver = find(QStringLiteral("screenSaverItem"));
            return saver && saver->property("shown").toInt() > 0;
        });
    };
    struct Case {
        const char* where;
        int tile;                 // the system opened first; -1: the systems themselves
        A::Value wakeWith;
        QStringList couldShow;
    };
    const QStringList everyGame = names({"Asteroid Belt", "Brick Breaker", "Cave Diver", "Dragon Gate", "Ember Racer",
                                         "Frost Quest", "Gem Hunter", "Harbour Chess", "Iron Skies", "Jungle Trail",
                                         "Krypton Tanks", "Lunar Lander"});
    const Case cases[] = {
        {"systems", -1, A::Accept, everyGame},
        {"games filtered by genre", catalogue().tileOf(records().game(GameId(gameIndex(QStringLiteral("Brick Breaker")))).intEmulator),
         A::Back, names({"Brick Breaker"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        if (c.tile >= 0) {
            openSystem(c.tile);
            openLine(QStringLiteral("genre"));
            act(A::Right, 3); // Puzzle
            act(A::Back);
            ASSERT_EQ(shownTitles(), names({"Brick Breaker"}));
        }
        const int levelBefore = level();
        const int systemBefore = current(QStringLiteral("systemsScreen"), QStringLiteral("systemGrid"));
        ASSERT_TRUE(sleepUntilShown());
        const QStringList shown = slideTitles();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(c.couldShow.contains(shown[0])) << shown[0].toStdString();
        act(c.wakeWith);
        EXPECT_FALSE(tv().idle().isIdle());
        EXPECT_EQ(find(QStringLiteral("screenSaverItem")), nullptr);
        EXPECT_EQ(level(), levelBefore);
        EXPECT_EQ(current(QStringLiteral("systemsScreen"), QStringLiteral("systemGrid")), systemBefore);
        if (c.tile >= 0) {
            EXPECT_EQ(shownTitles(), names({"Brick Breaker"}));
        }
    }
}

} // namespace

namespace {

// The game's page shows its entry of the emulator's game information file.
TEST_F(CouchModeToolsTest, GamePageShowsTheDescriptionFromTheGameInformationFile)
{
    const int brick = gameIndex(QStringLiteral("Brick Breaker"));
    EmulatorRecord& emulator = records().emulator(records().game(GameId(brick)).emulator());
    const QString key = GameInformation::GameKey(context(), brick);
    ASSERT_FALSE(key.isEmpty());
    const QString file = app() + QStringLiteral("/History.txt");
    test::writeBytes(file, ("$info=someother,\r\n$bio\r\nNot this one.\r\n$end\r\n$info=" + key.toUtf8()
                            + ",\r\n$bio\r\nA paddle\r\nand a ball.\r\n\r\nSecond paragraph.\r\n$end\r\n"));
    emulator.strGameInfoFile = file;
    emulator.strGameIdentifier = QStringLiteral("$info=");
    emulator.strCloneVariantIdentifier = QStringLiteral("$info=");
    emulator.strInformationBlockIdentifier = QStringLiteral("$bio");
    emulator.strEndOfBlockIdentifier = QStringLiteral("$end");
    struct Case {
        const char* game;
        const char* description; // empty: none shown
    };
    const Case cases[] = {
        {"Brick Breaker", "A paddle and a ball.\nSecond paragraph."},
        {"Cave Diver", ""}, // same file, no entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        openGame(QString::fromLatin1(c.game));
        QQuickItem* description = find(QStringLiteral("gameDescription"), page());
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(description->isVisible(), *c.description != 0);
        EXPECT_EQ(description->property("text").toString(), QString::fromLatin1(c.description));
        act(A::Back, 2);
        firstSystem();
    }
}

} // namespace

namespace {

// "End the game?" during a game, asked when the end-game combination is held
// on a controller (an SDL virtual pad plugged in during the game, when Kavra
// watches the controllers) and answered with the pad or the keyboard.
class CouchModeEndGameTest : public CouchModeTest {
protected:
    void SetUp() override
    {
        withGamepads = true;
        CouchModeTest::SetUp();
    }
};

TEST_F(CouchModeEndGameTest, HoldingTheCombinationAsksAndOnlyYesEndsTheGame)
{
    enum class Answer { PadA, PadB, Enter, Escape };
    struct Case {
        const char* name;
        Answer no;
        Answer yes;
    };
    const Case cases[] = {
        {"pad", Answer::PadB, Answer::PadA},
        {"keyboard", Answer::Escape, Answer::Enter},
    };
    const QString name = QStringLiteral("Brick Breaker");
    const int game = gameIndex(name);
    tv().settings().setValue(QString::fromLatin1(EndGameCombination::SettingName), QStringLiteral("back+start"));
    // Long enough that only being ended ends it within the test.
    qputenv("KAVRA_SLEEP_MS", "60000");
    openGame(name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.messages.clear();
        const int plays = records().game(GameId(game)).lngPlayCount;
        std::optional<test::VirtualPad> pad;
        const auto hold = [&](bool down) {
            pad->button(SDL_CONTROLLER_BUTTON_BACK, down);
            pad->button(SDL_CONTROLLER_BUTTON_START, down);
        };
        const auto answer = [&](Answer given) {
            switch (given) {
            case Answer::PadA:
            case Answer::PadB: {
                const int button = given == Answer::PadA ? SDL_CONTROLLER_BUTTON_A : SDL_CONTROLLER_BUTTON_B;
                pad->button(button, true);
                QTimer::singleShot(100, [&pad, button] { pad->button(button, false); });
                break;
            }
            case Answer::Enter:
                QTest::keyClick(&tv().window(), Qt::Key_Return);
                break;
            case Answer::Escape:
                QTest::keyClick(&tv().window(), Qt::Key_Escape);
                break;
            }
        };
        // What was seen on the way, step by step while the game runs.
        int step = 0;
        bool questionShown = false;
        QString question;
        bool playingAfterNo = false;
        bool askedBeforeHeld = false;
        QElapsedTimer sinceNo;
        QTimer driver;
        driver.setInterval(20);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            GamepadManager& pads = tv().gamepads();
            switch (step) {
            case 0: // the game runs and its controllers are watched: a pad comes
                if (!catalogue().playing() || !pads.isReleased() || !SDL_WasInit(SDL_INIT_JOYSTICK))
                    return;
                askedBeforeHeld = catalogue().endGameAsked();
                pad.emplace(test::VirtualPad::Controller("Sofa Pad"));
                step = 1;
                return;
            case 1:
                if (pads.controllerNames().isEmpty())
                    return;
                hold(true);
                step = 2;
                return;
            case 2: // asked, over the game
                if (!catalogue().endGameAsked())
                    return;
                questionShown = find(QStringLiteral("endGameQuestion"))->isVisible();
                question = find(QStringLiteral("endGameTitle"))->property("text").toString();
                hold(false);
                answer(c.no);
                step = 3;
                return;
            case 3: // no: the game goes on
                if (catalogue().endGameAsked())
                    return;
                if (!sinceNo.isValid())
                    sinceNo.start();
                if (sinceNo.elapsed() < 300)
                    return;
                playingAfterNo = catalogue().playing() && !find(QStringLiteral("endGameQuestion"))->isVisible();
                hold(true);
                step = 4;
                return;
            case 4:
                if (!catalogue().endGameAsked())
                    return;
                hold(false);
                answer(c.yes);
                step = 5;
                return;
            default:
                return;
            }
        });
        driver.start();
        QSignalSpy ended(&catalogue(), &TvCatalogue::launchEnded);
        QElapsedTimer clock;
        clock.start();
        act(A::Accept);
        ASSERT_TRUE(ended.wait(40000)) << "step " << step;
        driver.stop();
        pad.reset();

        EXPECT_FALSE(askedBeforeHeld);
        EXPECT_TRUE(questionShown);
        EXPECT_EQ(question, text("endGame"));
        EXPECT_TRUE(playingAfterNo);
        EXPECT_EQ(step, 5);
        EXPECT_LT(clock.elapsed(), 30000);
        EXPECT_FALSE(catalogue().endGameAsked());
        EXPECT_FALSE(find(QStringLiteral("endGameQuestion"))->isVisible());
        // Counted as a play that ended by itself, and nothing to report.
        EXPECT_EQ(records().game(GameId(game)).lngPlayCount, plays + 1);
        EXPECT_EQ(prompter.messages.size(), 0);
        EXPECT_EQ(fact(text("timesPlayed")), QString::number(plays + 1));
        // The controllers are the couch mode's again.
        EXPECT_FALSE(tv().gamepads().isReleased());
        EXPECT_FALSE(tv().gamepads().isAnswering());
    }
}

// Without the setting nothing is watched, and the question never comes.
TEST_F(CouchModeEndGameTest, TheCombinationIsOffUnlessSet)
{
    qputenv("KAVRA_SLEEP_MS", "600");
    openGame(QStringLiteral("Harbour Chess"));
    bool watched = true;
    QTimer::singleShot(300, [&] {
        watched = SDL_WasInit(SDL_INIT_JOYSTICK) != 0;
        // Asked for anyway, as a held combination would: a game that cannot be ended asks nothing.
        Q_EMIT tv().gamepads().endGameRequested();
    });
    QSignalSpy ended(&catalogue(), &TvCatalogue::launchEnded);
    QSignalSpy asked(&catalogue(), &TvCatalogue::endGameAskedChanged);
    act(A::Accept);
    ASSERT_TRUE(ended.wait(15000));
    EXPECT_FALSE(watched);
    EXPECT_TRUE(asked.isEmpty());
}

} // namespace

namespace {

ParameterRecord WithOptions(const char* description, quint8 type,
                            std::initializer_list<std::pair<const char*, const char*>> options)
{
    ParameterRecord parameter;
    parameter.strDescription = QString::fromLatin1(description);
    parameter.bytType = type;
    parameter.bytAdvancedKind = advancedkindDistinctSet;
    parameter.Options.clear();
    for (const auto& [text, value] : options)
        parameter.Options.append(ParameterOption{{}, QString::fromLatin1(text), QString::fromLatin1(value)});
    return parameter;
}

QStringList Column(const QAbstractItemModel& model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.index(row, 0).data(role).toString();
    return values;
}

// The game screen offers the parameters the desk lists whose value is one of
// a set, each showing the option the launch would give the emulator.
TEST_F(CouchModeTest, ChoicesAreTheParametersWithOptionsEachShowingWhatTheLaunchGives)
{
    const int game = gameIndex(QStringLiteral("Brick Breaker"));
    GameRecord& record = records().game(GameId(game));
    EmulatorRecord& emulator = records().emulator(record.emulator());
    constexpr int Palette = 5; // Colour (the default), Green screen, Amber
    const int shader = int(emulator.Parameters.size());
    ParameterRecord unnamed = WithOptions("", ptAdvancedSwitch, {{"A", "-a"}});
    ParameterRecord plain = WithOptions("Plain switch", ptSwitch, {{"A", "-a"}});
    plain.strParameter = QStringLiteral("-plain");
    emulator.Parameters += QList<ParameterRecord>{
        // An option without a text is not offered; one without a description goes by its value.
        WithOptions("Shader", ptAdvancedConfigEntry, {{"Sharp", "shader=sharp"}, {"", ""}, {"", "shader=soft"}}),
        WithOptions("Not configured", ptAdvancedSwitch, {{"First", ""}, {"Second", "-second"}}),
        WithOptions("A function", ptGlobalFunction, {{"A", "-a"}}),
        unnamed,
        plain,
    };
    context().model.EmulatorsChanged();
    GameChoices& choices = catalogue().gameChoices();
    choices.setGame(game);
    ASSERT_EQ(Column(choices, GameChoices::NameRole), (QStringList{QStringLiteral("Palette"), QStringLiteral("Shader")}));
    EXPECT_EQ(Column(choices, GameChoices::ParameterRole), (QStringList{QString::number(Palette), QString::number(shader)}));
    EXPECT_EQ(choices.index(0).data(GameChoices::ValuesRole).toStringList(),
              (QStringList{text("off"), QStringLiteral("Colour"), QStringLiteral("Green screen"), QStringLiteral("Amber")}));
    EXPECT_EQ(choices.index(1).data(GameChoices::ValuesRole).toStringList(),
              (QStringList{text("off"), QStringLiteral("Sharp"), QStringLiteral("shader=soft")}));

    struct Case {
        int row;
        bool on;
        const char* value; // the game's value text
        const char* shown;
        const char* given; // on the command line; null: none of the palette's
    };
    const Case cases[] = {
        {0, false, "2", "Off", nullptr},
        {0, true, "2", "Amber", "-palette=amber"},
        {0, true, "", "Colour", "-palette=colour"}, // no number: the default option
        {0, true, " 1 ", "Green screen", "-palette=green"},
        {0, true, "3", "Off", nullptr},              // a number that names no option
        {1, true, "", "Off", nullptr},               // no default option
        {1, true, "1", "Off", nullptr},              // the option without a text
        {1, true, "2", "shader=soft", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " from " + c.value);
        const int parameter = c.row == 0 ? Palette : shader;
        record.ParameterOn.resize(emulator.Parameters.size());
        record.ParameterValues.resize(emulator.Parameters.size());
        record.ParameterOn[parameter] = c.on;
        record.ParameterValues[parameter] = QString::fromLatin1(c.value);
        context().model.GamesChanged({GameId(game)});
        const QModelIndex line = choices.index(c.row);
        EXPECT_EQ(line.data(GameChoices::ValueRole).toString(), QString::fromLatin1(c.shown));
        EXPECT_EQ(line.data(GameChoices::ValuesRole).toStringList().value(line.data(GameChoices::CurrentRole).toInt()),
                  QString::fromLatin1(c.shown));
        if (c.row == 0) {
            const QString command = CommandComposer::BuildParameterString(emulator, record);
            EXPECT_EQ(command.contains(QStringLiteral("-palette=")), c.given != nullptr) << command.toStdString();
            if (c.given) {
                EXPECT_TRUE(command.contains(QString::fromLatin1(c.given))) << command.toStdString();
            }
        }
    }

    // A single-game emulator's games keep no choices: none offered.
    emulator.booSingleGameEmulator = true;
    context().model.EmulatorsChanged();
    EXPECT_EQ(choices.rowCount(), 0);
    emulator.booSingleGameEmulator = false;
    context().model.EmulatorsChanged();
    EXPECT_EQ(choices.rowCount(), 2);
    // A game that is removed has none.
    ASSERT_TRUE(context().model.RemoveGame(GameId(game)));
    EXPECT_EQ(choices.rowCount(), 0);
}

// Down goes into the choices and Left and Right change the one chosen: the
// game keeps it as the desk's parameter list would (a grouped partner goes
// off), the desk is told, it is saved, and the next launch gives it.
TEST_F(CouchModeTest, AChoiceMadeOnTheGameScreenIsKeptToldSavedAndLaunched)
{
    const QString name = QStringLiteral("Brick Breaker");
    const int game = gameIndex(name);
    constexpr int DoubleSize = 1;
    constexpr int Palette = 5;
    {
        GameRecord& record = records().game(GameId(game));
        EmulatorRecord& emulator = records().emulator(record.emulator());
        emulator.Parameters[Palette].intGroup = emulator.Parameters[DoubleSize].intGroup;
        ParameterChoices::Set(record, emulator.Parameters, DoubleSize, true);
    }
    std::optional<CatalogueSaver> saver(std::in_place, context());
    saver->SetDelays(20, 60000);
    bool gamesSaved = false;
    QObject::connect(&*saver, &CatalogueSaver::Saved, [&](CatalogueFileSet files, bool ok) {
        gamesSaved = gamesSaved || (ok && files.testFlag(CatalogueFile::Games));
    });
    QSignalSpy told(&context().model, &CatalogueModel::gamesChanged);

    openGame(name);
    QObject* screen = find(QStringLiteral("gameScreen"))->property("item").value<QObject*>();
    const auto choice = [&] { return screen->property("choice").toInt(); };
    const auto shown = [&] { return find(QStringLiteral("gameChoiceValue"), page())->property("text").toString(); };
    ASSERT_EQ(ItemsNamed(page(), QStringLiteral("gameChoice")).size(), 1);
    EXPECT_EQ(shown(), text("off"));
    EXPECT_EQ(choice(), -1);
    act(A::Down, 2); // the last choice stays chosen
    EXPECT_EQ(choice(), 0);

    struct Step {
        A::Value action;
        const char* shown;
        bool on;
        const char* stored;
    };
    const Step steps[] = {
        {A::Left, "Amber", true, "2"}, // round from off to the last
        {A::Right, "Off", false, "2"}, // off keeps the value for next time
        {A::Right, "Colour", true, "0"},
        {A::Right, "Green screen", true, "1"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shown);
        told.clear();
        act(step.action);
        const GameRecord& record = records().game(GameId(game));
        EXPECT_EQ(shown(), QStringLiteral("\u2039  %1  \u203a").arg(QString::fromLatin1(step.shown)));
        EXPECT_EQ(record.ParameterOn.value(Palette), step.on);
        EXPECT_EQ(record.ParameterValues.value(Palette), QString::fromLatin1(step.stored));
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0][0].value<QList<GameId>>(), QList<GameId>{GameId(game)});
    }
    EXPECT_FALSE(records().game(GameId(game)).ParameterOn.value(DoubleSize));
    KAVRA_WAIT_FOR(gamesSaved, 10000);

    // A change at the desk shows here.
    records().game(GameId(game)).ParameterValues[Palette] = QStringLiteral("2");
    context().model.GamesChanged({GameId(game)});
    EXPECT_EQ(shown(), QStringLiteral("\u2039  Amber  \u203a"));

    // Up leaves the choices, and Left and Right go through the games again.
    const int row = current(QStringLiteral("gameScreen"), QStringLiteral("gamePages"));
    act(A::Up);
    EXPECT_EQ(choice(), -1);
    EXPECT_EQ(shown(), QStringLiteral("Amber"));
    act(A::Right);
    EXPECT_EQ(current(QStringLiteral("gameScreen"), QStringLiteral("gamePages")), row + 1);
    act(A::Left);
    ASSERT_EQ(current(QStringLiteral("gameScreen"), QStringLiteral("gamePages")), row);

    // Enter plays the game with it, from the choices too.
    act(A::Down);
    QSignalSpy ended(&catalogue(), &TvCatalogue::launchEnded);
    act(A::Accept);
    ASSERT_TRUE(ended.wait(15000));
    const QStringList arguments = test::ReadArgvRecord(recordFile).arguments;
    EXPECT_TRUE(arguments.contains(QStringLiteral("-palette=amber"))) << arguments.join(u' ').toStdString();
    EXPECT_FALSE(arguments.contains(QStringLiteral("-scale2x"))) << arguments.join(u' ').toStdString();

    // Escape goes back from the choices too.
    act(A::Back);
    EXPECT_EQ(level(), 1);

    // Kept over a restart.
    KAVRA_WAIT_FOR(!saver->Pending() && !saver->Busy(), 10000);
    saver.reset();
    restart();
    openGame(name);
    EXPECT_EQ(shown(), QStringLiteral("Amber"));
    EXPECT_EQ(records().game(GameId(game)).ParameterValues.value(Palette), QStringLiteral("2"));
}

} // namespace

namespace {

// A game's video plays over its picture, muted and looping, from a moment
// after its page shows; a missing or unplayable file leaves the picture. The
// game running, the screen saver and leaving the screen take it away, and
// the screen saver plays the video of the game it shows.
TEST_F(CouchModeToolsTest, TheGameVideoPlaysOverThePictureUntilTheGameRunsOrTheScreenIsLeft)
{
    const QString media = app() + QStringLiteral("/Media/");
    // Characters an address would take for its own.
    const QString playable = media + QStringLiteral("Brick Breaker #1 100%.avi");
    ASSERT_TRUE(test::WriteTestVideo(playable));
    const QString broken = media + QStringLiteral("Cave_Diver.avi");
    test::writeBytes(broken, "RIFF and nothing more");
    const QString missing = media + QStringLiteral("Dragon_Gate.avi");
    struct Case {
        const char* game;
        QString video;
        QString url;
    };
    const Case cases[] = {
        {"Asteroid Belt", QString(), QString()},
        {"Brick Breaker", playable, QUrl::fromLocalFile(playable).toString(QUrl::FullyEncoded)},
        {"Cave Diver", broken, QUrl::fromLocalFile(broken).toString(QUrl::FullyEncoded)},
        {"Dragon Gate", missing, QString()},
    };
    for (const Case& c : cases) {
        const int game = gameIndex(QString::fromLatin1(c.game));
        if (c.video.isEmpty())
            continue;
        // After a picture of its own, as the media search attaches it.
        records().game(GameId(game)).MediaLocations.append(
            MediaSearchPath{QStringLiteral("Video"), QStringLiteral("Video"), c.video, mediatypeVideo, false});
        context().model.GamesChanged({GameId(game)});
    }
    openSystemOf(QStringLiteral("Brick Breaker"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        const int row = catalogue().gameList().rowOf(GameId(gameIndex(QString::fromLatin1(c.game))));
        const QString video = ModelTools::value(catalogue().games(), row, QStringLiteral("video")).toString();
        EXPECT_EQ(video, c.video);
        EXPECT_EQ(catalogue().mediaUrl(video), c.url);
    }
    EXPECT_EQ(QUrl(catalogue().mediaUrl(playable)).toLocalFile(), playable);
    EXPECT_EQ(catalogue().mediaUrl(media), QString()) << "a folder plays nothing";

    const auto video = [&] { return find(QStringLiteral("gameVideo"), page()); };
    const auto pictureShown = [&] {
        QQuickItem* picture = find(QStringLiteral("gamePicture"), page());
        return picture && picture->isVisible() && picture->property("status").toInt() == 1; // Image.Ready
    };
    act(A::Right);
    act(A::Accept);
    ASSERT_EQ(level(), 2);
    KAVRA_WAIT_FOR(video() && video()->property("shown").toBool(), 20000);
    // Silent: the player has no audio output.
    QObject* player = video()->findChild<QObject*>(QStringLiteral("gameVideoPlayer"));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->property("audioOutput").value<QObject*>(), nullptr);
    EXPECT_TRUE(pictureShown()) << "the picture stays beneath";
    // Its frames reach the item that draws them, which every renderer shows.
    QObject* frames = video()->findChild<QObject*>(QStringLiteral("gameVideoOutput"));
    ASSERT_NE(frames, nullptr);
    KAVRA_WAIT_FOR(frames->property("hasFrame").toBool(), 10000);
    // Two seconds long, and still playing after them.
    QTest::qWait(3000);
    EXPECT_TRUE(video()->property("shown").toBool());

    // The game runs without it; it comes back after.
    qputenv("KAVRA_SLEEP_MS", "800");
    bool goneDuringPlay = false;
    QTimer::singleShot(400, [&] { goneDuringPlay = catalogue().playing() && !video(); });
    QSignalSpy ended(&catalogue(), &TvCatalogue::launchEnded);
    act(A::Accept);
    ASSERT_TRUE(ended.wait(15000));
    EXPECT_TRUE(goneDuringPlay);
    KAVRA_WAIT_FOR(video() && video()->property("shown").toBool(), 20000);

    // A file that cannot be played leaves the picture; one that is not there makes no player.
    act(A::Right);
    KAVRA_WAIT_FOR(video() && video()->property("failed").toBool(), 20000);
    EXPECT_FALSE(video()->property("shown").toBool());
    EXPECT_TRUE(pictureShown());
    act(A::Right);
    EXPECT_EQ(video(), nullptr);
    EXPECT_TRUE(pictureShown());
    EXPECT_TRUE(tv().theme().problems().isEmpty()) << tv().theme().problems().join(u'\n').toStdString();

    // The screen saver takes the page's away and plays its own game's.
    act(A::Back);
    openLine(QStringLiteral("genre"));
    act(A::Right, 3); // Puzzle: Brick Breaker alone
    act(A::Back);
    ASSERT_EQ(shownTitles(), QStringList{QStringLiteral("Brick Breaker")});
    act(A::Accept);
    ASSERT_EQ(level(), 2);
    KAVRA_WAIT_FOR(video(), 5000);
    tv().idle().sleepNow();
    KAVRA_WAIT_FOR(find(QStringLiteral("screenSaverItem")), 5000);
    EXPECT_EQ(video(), nullptr);
    const auto saverVideo = [&] { return find(QStringLiteral("gameVideo"), find(QStringLiteral("screenSaver"))); };
    KAVRA_WAIT_FOR(saverVideo() && saverVideo()->property("shown").toBool(), 20000);
    act(A::Accept); // wakes, and does nothing else
    EXPECT_EQ(saverVideo(), nullptr);
    EXPECT_EQ(level(), 2);
    KAVRA_WAIT_FOR(video(), 5000);

    // Leaving the screen takes it away.
    act(A::Back);
    EXPECT_EQ(level(), 1);
    EXPECT_EQ(find(QStringLiteral("gameVideo")), nullptr);
}

} // namespace
