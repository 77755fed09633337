/*
 * Google Test cases that drive the main window through MainWindowFixture, which builds it over a
 * demo catalogue of three emulators with four games each, plus a Favourites entry. Each test
 * clicks emulators and games, sets filters or changes the catalogue through CatalogueModel. It
 * then checks the list rows, captions, enabled buttons, media tabs, parameter ticks and saved
 * settings. ScriptedPrompter records every message and progress call and returns scripted answers,
 * so a test sets the answer before the action that asks. restart() rebuilds the window from disk,
 * so persistence tests close with Yes first. Media follows a timer, so tests wait with qWait or
 * KAVRA_WAIT_*.
 */
#include "MainWindowFixture.h"
#include "support/WaitFor.h"
#include "support/ShownMessages.h"

#include <tallix/InnerList.h>
#include <pictavo/MediaDisplayer.h>
#include <tallix/Tallix.h>
#include "catalogue/GamesStore.h"
#include "windows/main/GamesPane.h"
#include "windows/main/ListRowPainter.h"
#include "windows/main/MediaPane.h"
#include "windows/main/ParameterPane.h"
#include "windows/main/ctlGameInfoDisplay.h"
#include "support/TestFiles.h"
#include "WindowChild.h"
#include <velmar/CommandButtonEX.h>
#include <velmar/TitleBar.h>

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>

namespace kavra::test {
namespace {

// Each demo emulator's games in alphabetical order; listedGames() is compared with these lists
// directly, so their order matters.
const QStringList ArcadeGames{QStringLiteral("Asteroid Belt"), QStringLiteral("Brick Breaker"),
                              QStringLiteral("Cave Diver"), QStringLiteral("Dragon Gate")};
const QStringList ConsoleGames{QStringLiteral("Ember Racer"), QStringLiteral("Frost Quest"),
                               QStringLiteral("Gem Hunter"), QStringLiteral("Harbour Chess")};
const QStringList ComputerGames{QStringLiteral("Iron Skies"), QStringLiteral("Jungle Trail"),
                                QStringLiteral("Krypton Tanks"), QStringLiteral("Lunar Lander")};
// Tab captions of the media viewer while it shows the emulator's media, before or after a game,
// and once a game's media has loaded.
const QStringList EmulatorTabs{QStringLiteral("Preview"), QStringLiteral("Read me")};
const QStringList GameTabs{QStringLiteral("Preview"), QStringLiteral("Info")};

// Sorts a copy, since the parameter is taken by value. Combined expectations go through it because
// the games list interleaves emulators alphabetically, e.g. Ember Racer sits between Dragon Gate
// and Frost Quest.
QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

// Reads the captions of the first QTabBar found under the viewer; if there is none the loop
// condition fails at once and an empty list comes back.
QStringList TabCaptions(pictavo::MediaDisplayer* viewer)
{
    QStringList captions;
    const QTabBar* tabs = viewer->findChild<QTabBar*>();
    for (int i = 0; tabs && i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    return captions;
}

// One entry per row, true only for Qt::Checked, so a partially checked row counts as unticked.
QList<bool> ParameterTicks(const QListWidget* list)
{
    QList<bool> ticks;
    for (int row = 0; row < list->count(); ++row)
        ticks << (list->item(row)->checkState() == Qt::Checked);
    return ticks;
}

using MainWindowTest = MainWindowFixture;

// The fixture's saved settings select Demo Arcade. The games caption counts only listed games (4),
// while the window title counts every emulator and game (3 and 12).
TEST_F(MainWindowTest, StartsOnTheDemoFolderWithTheRememberedEmulatorsGames)
{
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.value(0).text.toStdString();
    EXPECT_TRUE(context->gbooMainFormLoaded);
    // The favourites entry is listed like an emulator, but the caption does not count it.
    EXPECT_EQ(Child<tallix::Tallix>(window, "lstEmulators")->ListCount(), 4);
    EXPECT_GE(rowOf(Child<tallix::Tallix>(window, "lstEmulators"), QStringLiteral("Favourites")), 0);
    EXPECT_EQ(selectedEmulators(), QStringList({QStringLiteral("Demo Arcade")}));
    EXPECT_EQ(listedGames(), ArcadeGames);
    EXPECT_EQ(Child<velmar::TitleBar>(window, "tbrGames")->infoCaption(), QStringLiteral("4 games"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kavra 3 emulators, 12 games."));
    EXPECT_EQ(Child<velmar::TitleBar>(window, "tbrEmulatorGroups")->caption(), QStringLiteral("<All emulators>"));
    EXPECT_FALSE(Child<velmar::CommandButtonEX>(window, "cmdLaunch")->isEnabled()) << "no game is selected yet";
    EXPECT_FALSE(Child<ctlGameInfoDisplay>(window, "gidSelectedGameInfo")->HasGame());
}

// After each fill, every named record's booListed must equal whether a row shows it; records with
// an empty name are skipped.
TEST_F(MainWindowTest, ListedFlagsMirrorTheRowsAfterEveryFill)
{
    // Checks every record in the catalogue, not just the listed ones, so a stale true flag on an
    // unlisted game also fails.
    const auto expectMirrored = [this] {
        const QStringList listed = listedGames();
        for (const GameRecord& record : allGames()) {
            if (!record.strName.isEmpty()) {
                EXPECT_EQ(record.booListed, listed.contains(record.strName)) << record.strName.toStdString();
            }
        }
    };
    expectMirrored();
    clickEmulator(QStringLiteral("Demo Console"));
    expectMirrored();
    clickEmulator(QStringLiteral("Demo Computer"), Qt::ControlModifier);
    expectMirrored();
}

// The progress display gets one fixed maximum, values that never go down, and a last call equal to
// the maximum.
TEST_F(MainWindowTest, FillingTheGamesListCountsItsGamesInTheProgressDisplay)
{
    prompter.progressCalls.clear();
    // A control-click adds Demo Computer to the remembered Demo Arcade, so 4 + 4 = 8 games are
    // listed.
    clickEmulator(QStringLiteral("Demo Computer"), Qt::ControlModifier);
    const qint64 listed = Child<tallix::Tallix>(window, "lstGames")->ListCount();
    ASSERT_EQ(listed, 8);
    ASSERT_FALSE(prompter.progressCalls.isEmpty());
    const qint64 maximum = prompter.progressCalls.first().maximum;
    qint64 before = 0;
    for (const ScriptedPrompter::Progress& call : std::as_const(prompter.progressCalls)) {
        EXPECT_EQ(call.maximum, maximum);
        EXPECT_GE(call.value, before) << call.caption.toStdString();
        before = call.value;
    }
    EXPECT_EQ(prompter.progressCalls.last().value, maximum);
    EXPECT_EQ(prompter.progressCalls.last().caption, QStringLiteral("Listing games: 8 of 8"));
}

// Listing() is the pane's set of games whatever the filter, while the rows show only the games
// that pass it; the test keeps both in step.
TEST_F(MainWindowTest, GamesJoinAndLeaveTheListingWhetherTheFilterHidesThemOrNot)
{
    GamesPane& pane = window->Games();
    // Maps each id in the pane's listing to its game name.
    const auto listing = [this, &pane] {
        QStringList names;
        for (int game : pane.Listing())
            names << catalogue().game(GameId(game)).strName;
        return names;
    };
    // Reads each row's item data as a GameId, so this is what the list really shows after
    // filtering.
    const auto shown = [this] {
        QStringList names;
        for (int row = 0; row < Child<tallix::Tallix>(window, "lstGames")->ListCount(); ++row)
            names << catalogue().game(GameId(Child<tallix::Tallix>(window, "lstGames")->ItemData(row).toInt())).strName;
        return names;
    };
    const int cave = gameIndex(QStringLiteral("Cave Diver"));
    const int brick = gameIndex(QStringLiteral("Brick Breaker"));

    // Removing Cave Diver leaves three games in the listing.
    pane.RemoveGame(cave);
    EXPECT_EQ(listing(), QStringList({QStringLiteral("Asteroid Belt"), QStringLiteral("Brick Breaker"),
                                      QStringLiteral("Dragon Gate")}));
    // The filter ignores case: "gate" matches "Dragon Gate" only.
    pane.SetFilterText(QStringLiteral("gate"));
    EXPECT_EQ(shown(), QStringList({QStringLiteral("Dragon Gate")}));
    // Cave Diver joins and Brick Breaker leaves while the filter hides both, so the rows stay the
    // same but the listing changes.
    pane.AddGame(cave);
    pane.RemoveGame(brick);
    EXPECT_EQ(shown(), QStringList({QStringLiteral("Dragon Gate")}));
    EXPECT_EQ(listing(), QStringList({QStringLiteral("Asteroid Belt"), QStringLiteral("Cave Diver"),
                                      QStringLiteral("Dragon Gate")}));
    // "er" matches Asteroid Belt and Cave Diver; Brick Breaker would match but has left the
    // listing.
    pane.SetFilterText(QStringLiteral("er"));
    EXPECT_EQ(shown(), QStringList({QStringLiteral("Asteroid Belt"), QStringLiteral("Cave Diver")}));
    pane.SetFilterText(QString());
    EXPECT_EQ(shown(), QStringList({QStringLiteral("Asteroid Belt"), QStringLiteral("Cave Diver"),
                                    QStringLiteral("Dragon Gate")}));
    // Brick Breaker comes back in its alphabetical place, so rows and listing equal ArcadeGames
    // again.
    pane.AddGame(brick);
    EXPECT_EQ(shown(), ArcadeGames);
    EXPECT_EQ(listing(), ArcadeGames);
}

// The connection is made after the first click, so only selection changes caused by filtering are
// recorded.
TEST_F(MainWindowTest, TheSelectedGameStaysSelectedOnItsRowWhileTheFilterShowsIt)
{
    const int cave = gameIndex(QStringLiteral("Cave Diver"));
    clickGame(QStringLiteral("Cave Diver"));
    QList<int> selections;
    QObject::connect(&window->Games(), &GamesPane::SelectionChanged, window.get(),
                     [&selections](int game) { selections.append(game); });
    // Each step sets a filter and gives the rows expected and the selected game id, with -1 for
    // none.
    const struct {
        QString filter;
        QStringList shown;
        int selected;
    } steps[] = {
        {QStringLiteral("e"), ArcadeGames, cave},
        {QStringLiteral("er"),
         {QStringLiteral("Asteroid Belt"), QStringLiteral("Brick Breaker"), QStringLiteral("Cave Diver")},
         cave},
        {QStringLiteral("ive"), {QStringLiteral("Cave Diver")}, cave},
        {QStringLiteral("iv"), {QStringLiteral("Cave Diver")}, cave},
        {QStringLiteral("gate"), {QStringLiteral("Dragon Gate")}, -1},
        {QString(), ArcadeGames, -1},
    };
    // "e" matches all four arcade games; the narrowing filters keep Cave Diver until "gate" hides
    // it, and clearing the filter does not select it again.
    auto* list = Child<tallix::Tallix>(window, "lstGames");
    for (const auto& step : steps) {
        SCOPED_TRACE(step.filter.toStdString());
        window->Games().SetFilterText(step.filter);
        EXPECT_EQ(listedGames(), step.shown);
        EXPECT_EQ(window->SelectedGame(), step.selected);
        // While the game stays selected, the list's current row must hold that game's id, so the
        // selection follows the game across refilters rather than staying on the row number.
        if (step.selected >= 0) {
            EXPECT_EQ(list->ItemData(list->ListIndex()).toInt(), step.selected);
        }
    }
    // Only hiding the game changed the selection.
    EXPECT_EQ(selections, QList<int>{-1});
}

// A plain click replaces the selected emulator; a control-click adds or removes one.
TEST_F(MainWindowTest, ClickingEmulatorsListsTheGamesOfTheSelectedOnes)
{
    clickEmulator(QStringLiteral("Demo Console"));
    EXPECT_EQ(listedGames(), ConsoleGames);

    clickEmulator(QStringLiteral("Demo Computer"), Qt::ControlModifier);
    EXPECT_EQ(listedGames(), Sorted(ConsoleGames + ComputerGames));

    // A control-click on a selected emulator takes its games out again.
    clickEmulator(QStringLiteral("Demo Console"), Qt::ControlModifier);
    EXPECT_EQ(listedGames(), ComputerGames);
    // Selected emulator names are saved as one string, each name between pipe characters.
    EXPECT_EQ(context->settings.gstrSelectedEmulatorNames, QStringLiteral("|Demo Computer|"));
}

// Favourites holds Asteroid Belt and Frost Quest. Adding Demo Arcade adds its three other games,
// and Asteroid Belt still appears once.
TEST_F(MainWindowTest, AFavouriteIsListedOnceWhenFavouritesAndItsEmulatorAreSelected)
{
    clickEmulator(QStringLiteral("Favourites"));
    EXPECT_EQ(listedGames(), Sorted({QStringLiteral("Asteroid Belt"), QStringLiteral("Frost Quest")}));

    clickEmulator(QStringLiteral("Demo Arcade"), Qt::ControlModifier);
    EXPECT_EQ(listedGames(), Sorted(ArcadeGames + QStringList{QStringLiteral("Frost Quest")}));
}

// Setting a favourite while both Favourites and its emulator are selected must not list it twice.
TEST_F(MainWindowTest, FavouriteChangesAddAndDropRows)
{
    clickEmulator(QStringLiteral("Favourites"));
    clickEmulator(QStringLiteral("Demo Arcade"), Qt::ControlModifier);
    clickGame(QStringLiteral("Brick Breaker"));
    window->SetFavourite(true);
    EXPECT_TRUE(game(QStringLiteral("Brick Breaker")).booFavourite);
    EXPECT_EQ(listedGames().count(QStringLiteral("Brick Breaker")), 1);

    // With Favourites alone selected, unsetting the favourite drops the row, clears booListed and
    // leaves no game selected.
    clickEmulator(QStringLiteral("Favourites"));
    EXPECT_TRUE(listedGames().contains(QStringLiteral("Brick Breaker")));
    clickGame(QStringLiteral("Brick Breaker"));
    window->SetFavourite(false);
    EXPECT_FALSE(listedGames().contains(QStringLiteral("Brick Breaker")));
    EXPECT_FALSE(game(QStringLiteral("Brick Breaker")).booListed);
    EXPECT_EQ(window->SelectedGame(), -1);
}

// Each kind of change to the catalogue, told once through the model, reaches
// the panes and the caption without the window being asked to refresh.
TEST_F(MainWindowTest, EveryKindOfCatalogueChangeReachesThePanesThroughTheModel)
{
    CatalogueModel& model = context->model;
    const auto* info = Child<ctlGameInfoDisplay>(window, "gidSelectedGameInfo");
    clickEmulator(QStringLiteral("Demo Arcade"));

    // Brick Breaker's record is copied as a template for a new game with a new name, no favourite
    // flag and no plays.
    GameRecord record = game(QStringLiteral("Brick Breaker"));
    record.strName = QStringLiteral("Comet Chaser");
    record.booFavourite = false;
    record.lngPlayCount = 0;
    // The game is appended to the catalogue and then announced through the model. The window
    // updates on its own timing, so the test waits for the row.
    const GameId comet = catalogue().AppendGame(record);
    model.GamesAdded({comet});
    KAVRA_WAIT_FOR(gameRowOf(QStringLiteral("Comet Chaser")) >= 0, 5000);
    // Counts rise by one: 5 listed arcade games and 13 games in all.
    EXPECT_EQ(Child<velmar::TitleBar>(window, "tbrGames")->infoCaption(), QStringLiteral("5 games"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kavra 3 emulators, 13 games."));

    // The quick filter finds the game by its new name.
    catalogue().game(comet).strName = QStringLiteral("Comet Racer");
    model.GamesChanged({comet});
    auto* filter = Child<QLineEdit>(window, "txtFilter");
    QTest::qWait(250); // the window shows the catalogue's changes ten times a second at most
    QTest::keyClicks(filter, QStringLiteral("racer"));
    KAVRA_WAIT_EQ(listedGames(), QStringList{QStringLiteral("Comet Racer")}, 5000);
    filter->clear();
    KAVRA_WAIT_EQ(listedGames().size(), 5, 5000);

    // The info panel's play-count text follows a statistics change to the selected game.
    clickGame(QStringLiteral("Comet Racer"));
    catalogue().game(comet).lngPlayCount = 7;
    model.StatisticsChanged(comet);
    KAVRA_WAIT_FOR(info->PlayCountText().startsWith(QStringLiteral("Comet Racer has been played 7 times")), 5000);

    // The emulator is renamed in the catalogue and announced once; the list must show the new name
    // and lose the old one.
    const EmulatorId arcade = catalogue().EmulatorIdOf(QStringLiteral("Demo Arcade"));
    catalogue().emulator(arcade).strName = QStringLiteral("Demo Cabinet");
    model.EmulatorsChanged();
    const auto* emulators = Child<tallix::Tallix>(window, "lstEmulators");
    KAVRA_WAIT_FOR(rowOf(emulators, QStringLiteral("Demo Cabinet")) >= 0, 5000);
    EXPECT_LT(rowOf(emulators, QStringLiteral("Demo Arcade")), 0);

    // Comet Racer is no favourite, so it is absent while only Favourites is selected until the
    // model marks it.
    clickEmulator(QStringLiteral("Favourites"));
    ASSERT_LT(gameRowOf(QStringLiteral("Comet Racer")), 0);
    model.SetFavourite(comet, true);
    KAVRA_WAIT_FOR(gameRowOf(QStringLiteral("Comet Racer")) >= 0, 5000);

    // RemoveGame reports success; the row goes and the title falls back to 12 games.
    ASSERT_TRUE(model.RemoveGame(comet));
    KAVRA_WAIT_FOR(gameRowOf(QStringLiteral("Comet Racer")) < 0, 5000);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kavra 3 emulators, 12 games."));
}

// Cave Diver is selected first, so the test also proves that hiding its emulator clears the game
// selection and the Launch button.
TEST_F(MainWindowTest, OnlyEmulatorsOfTheShownGroupStaySelected)
{
    clickGame(QStringLiteral("Cave Diver"));
    ASSERT_TRUE(Child<velmar::CommandButtonEX>(window, "cmdLaunch")->isEnabled());
    // The group title bar offers three entries.
    ASSERT_EQ(Child<velmar::TitleBar>(window, "tbrEmulatorGroups")->listCount(), 3);

    window->ChooseGroup(2); // "Home systems": the console and the computer
    QStringList rows;
    // Collects the texts of the emulator rows left after choosing the group.
    for (int row = 0; row < Child<tallix::Tallix>(window, "lstEmulators")->ListCount(); ++row)
        rows << Child<tallix::Tallix>(window, "lstEmulators")->List(row);
    EXPECT_EQ(rows, QStringList({QStringLiteral("Demo Computer"), QStringLiteral("Demo Console")}));
    // Demo Arcade is not in the group, so it is deselected and its games leave the list.
    EXPECT_TRUE(selectedEmulators().isEmpty());
    EXPECT_TRUE(listedGames().isEmpty()) << "the hidden arcade's games went with it";
    EXPECT_FALSE(Child<velmar::CommandButtonEX>(window, "cmdLaunch")->isEnabled());
    EXPECT_FALSE(Child<ctlGameInfoDisplay>(window, "gidSelectedGameInfo")->HasGame());
    EXPECT_EQ(context->settings.gintCurrentGroup, 2);

    clickEmulator(QStringLiteral("Demo Console"));
    EXPECT_EQ(listedGames(), ConsoleGames);
    // Group -1 shows every emulator again, four rows with Favourites, and keeps Demo Console
    // selected; both values are saved in the settings.
    window->ChooseGroup(-1);
    EXPECT_EQ(Child<tallix::Tallix>(window, "lstEmulators")->ListCount(), 4);
    EXPECT_EQ(selectedEmulators(), QStringList({QStringLiteral("Demo Console")}));
    EXPECT_EQ(listedGames(), ConsoleGames);
    EXPECT_EQ(context->settings.gintCurrentGroup, -1);
    EXPECT_EQ(context->settings.gstrSelectedEmulatorNames, QStringLiteral("|Demo Console|"));
}

// The viewer starts on the emulator tabs. Selecting a game fills the parameters at once but only
// starts tmrImageDisplay for the media.
TEST_F(MainWindowTest, SelectingAGameFillsTheParametersAndItsMediaAfterAQuarterSecond)
{
    ASSERT_EQ(TabCaptions(Child<pictavo::MediaDisplayer>(window, "mdvMediaViewer")), EmulatorTabs);

    clickGame(QStringLiteral("Brick Breaker"));
    // Brick Breaker has only the first of its six parameters ticked.
    EXPECT_EQ(ParameterTicks(Child<QListWidget>(window, "lstEmulatorParameters")),
              QList<bool>({true, false, false, false, false, false}));
    EXPECT_EQ(Child<QListWidget>(window, "lstEmulatorParameters")->item(0)->text(), QStringLiteral("Full screen"));
    EXPECT_TRUE(Child<QListWidget>(window, "lstEmulatorParameters")->isEnabled());
    EXPECT_TRUE(Child<velmar::CommandButtonEX>(window, "cmdLaunch")->isEnabled());
    EXPECT_TRUE(Child<velmar::CommandButtonEX>(window, "cmdRemove")->isEnabled());
    EXPECT_EQ(TabCaptions(Child<pictavo::MediaDisplayer>(window, "mdvMediaViewer")), EmulatorTabs)
        << "the media waits for the timer";
    EXPECT_TRUE(Child<QTimer>(window, "tmrImageDisplay")->isActive());

    // At 100 ms the media is still the emulator's. The game tabs appear within a second, and the
    // timer then stops, so it fires once per selection.
    QTest::qWait(100);
    EXPECT_EQ(TabCaptions(Child<pictavo::MediaDisplayer>(window, "mdvMediaViewer")), EmulatorTabs);
    KAVRA_WAIT_EQ(TabCaptions(Child<pictavo::MediaDisplayer>(window, "mdvMediaViewer")), GameTabs, 1000);
    EXPECT_FALSE(Child<QTimer>(window, "tmrImageDisplay")->isActive());
}

// The second click comes 150 ms after the first and restarts the timer, so 300 ms after the first
// click the media is still the emulator's.
TEST_F(MainWindowTest, FastSelectionsRestartTheMediaTimer)
{
    clickGame(QStringLiteral("Brick Breaker"));
    QTest::qWait(150);
    clickGame(QStringLiteral("Cave Diver"));
    // The first selection's timer would have run out by now.
    QTest::qWait(150);
    EXPECT_EQ(TabCaptions(Child<pictavo::MediaDisplayer>(window, "mdvMediaViewer")), EmulatorTabs);
    // The game's media arrives once the restarted timer runs out.
    KAVRA_WAIT_EQ(TabCaptions(Child<pictavo::MediaDisplayer>(window, "mdvMediaViewer")).value(1), QStringLiteral("Info"), 1000);
}

// The user picks tab 2. LoadGameMedia is called directly instead of waiting for the timer, and the
// same tab must stay current with the new game's file in it.
TEST_F(MainWindowTest, TheTabTheUserChoseStaysInFrontForTheNextGame)
{
    clickGame(QStringLiteral("Brick Breaker"));
    KAVRA_WAIT_EQ(TabCaptions(Child<pictavo::MediaDisplayer>(window, "mdvMediaViewer")), GameTabs, 1000);
    Child<pictavo::MediaDisplayer>(window, "mdvMediaViewer")->setCurrentTab(2);
    clickGame(QStringLiteral("Cave Diver"));
    window->Media().LoadGameMedia();
    EXPECT_EQ(Child<pictavo::MediaDisplayer>(window, "mdvMediaViewer")->CurrentTab(), 2);
    EXPECT_TRUE(Child<pictavo::MediaDisplayer>(window, "mdvMediaViewer")->item(2)->strFileName.contains("Cave"))
        << "the new game's";
}

// Cave Diver's media locations are emptied so it has nothing of its own to show after Brick
// Breaker's media.
TEST_F(MainWindowTest, AGameWithoutMediaShowsItsEmulatorsPictureNotThePreviousGames)
{
    game(QStringLiteral("Cave Diver")).MediaLocations.clear();
    clickGame(QStringLiteral("Brick Breaker"));
    loadMedia();
    ASSERT_EQ(TabCaptions(Child<pictavo::MediaDisplayer>(window, "mdvMediaViewer")), GameTabs);

    clickGame(QStringLiteral("Cave Diver"));
    loadMedia();
    pictavo::MediaDisplayer* viewer = Child<pictavo::MediaDisplayer>(window, "mdvMediaViewer");
    EXPECT_EQ(TabCaptions(viewer), EmulatorTabs);
    // The current tab must hold an item, or the viewer would keep Brick Breaker's picture.
    const pictavo::MediaInfo* shown = viewer->item(viewer->CurrentTab());
    ASSERT_NE(shown, nullptr) << "nothing is shown: the previous game's picture stays on screen";
    const EmulatorRecord& emulator = catalogue().emulator(game(QStringLiteral("Cave Diver")).emulator());
    // Falls back to the emulator's preview image, or the bundled logo data file when the emulator
    // has none.
    EXPECT_EQ(shown->strFileName, emulator.strPreviewImage.isEmpty() ? context->DataFile(QStringLiteral("Resources/Kavra Logo Ver 2.jpg"))
                                                                       : emulator.strPreviewImage);
}

// The other game's ticks are kept to prove that ticks belong to the selected game alone.
TEST_F(MainWindowTest, TickingAGroupedParameterUnticksItsPartnerForThatGameOnly)
{
    const QList<bool> otherBefore = game(QStringLiteral("Brick Breaker")).ParameterOn;
    clickGame(QStringLiteral("Cave Diver"));
    QListWidget* list = Child<QListWidget>(window, "lstEmulatorParameters");
    list->item(1)->setCheckState(Qt::Checked); // "Double size", group 1
    EXPECT_TRUE(game(QStringLiteral("Cave Diver")).ParameterOn[1]);

    list->item(2)->setCheckState(Qt::Checked); // "Triple size", group 1
    // Ticking Triple size unticks Double size from the same group; row 0 has no group and stays
    // ticked.
    EXPECT_EQ(ParameterTicks(list), QList<bool>({true, false, true, false, false, false}));
    const GameRecord& caveDiver = game(QStringLiteral("Cave Diver"));
    EXPECT_FALSE(caveDiver.ParameterOn[1]);
    EXPECT_TRUE(caveDiver.ParameterOn[2]);
    EXPECT_TRUE(caveDiver.ParameterOn[0]) << "a parameter without a group stays";

    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(game(QStringLiteral("Cave Diver")).ParameterOn[0]);
    // Brick Breaker's ParameterOn list is unchanged by every tick on Cave Diver.
    EXPECT_EQ(game(QStringLiteral("Brick Breaker")).ParameterOn, otherBefore);
}

// Clicking an emulator selects no game, so its six parameters are listed, all unticked, and the
// list is disabled.
TEST_F(MainWindowTest, WithoutASelectedGameTheParametersCannotBeTicked)
{
    clickEmulator(QStringLiteral("Demo Console"));
    EXPECT_GT(Child<QListWidget>(window, "lstEmulatorParameters")->count(), 0)
        << "the current emulator's parameters are shown";
    EXPECT_FALSE(Child<QListWidget>(window, "lstEmulatorParameters")->isEnabled());
    EXPECT_EQ(ParameterTicks(Child<QListWidget>(window, "lstEmulatorParameters")), QList<bool>(6, false));
}

// Every way the selected game can go leaves the panel, the preview and the
// buttons showing no game, never the one that went.
TEST_F(MainWindowTest, PanelsAndButtonsFollowTheRealSelection)
{
    // Each case names a way the selected game goes and the action on the fixture that causes it.
    const struct {
        const char* what;
        std::function<void(MainWindowFixture&)> act;
    } cases[] = {
        {"remove from favourites",
         [](MainWindowFixture& f) {
             f.clickEmulator(QStringLiteral("Favourites"));
             f.clickGame(QStringLiteral("Asteroid Belt"));
             f.loadMedia();
             f.window->SetFavourite(false);
         }},
        {"remove",
         [](MainWindowFixture& f) {
             f.clickGame(QStringLiteral("Cave Diver"));
             f.loadMedia();
             // The scripted Yes answers the removal question that the Delete key raises.
             f.prompter.answer(msgbox::AnswerYes);
             f.pressKey(Child<tallix::Tallix>(f.window, "lstGames"), Qt::Key_Delete);
         }},
        {"remove all games",
         [](MainWindowFixture& f) {
             f.clickGame(QStringLiteral("Cave Diver"));
             f.loadMedia();
             f.prompter.answer(msgbox::AnswerYes);
             f.window->RemoveAllGamesOfEmulator();
         }},
        {"remove missing games",
         [](MainWindowFixture& f) {
             // Deleting the ROM file makes Cave Diver a missing game, so RemoveRedundantGames
             // takes it out.
             ASSERT_TRUE(QFile::remove(f.appPath() + QStringLiteral("/ROMs/Cave_Diver.rom")));
             f.clickGame(QStringLiteral("Cave Diver"));
             f.loadMedia();
             f.prompter.answer(msgbox::AnswerYes);
             f.window->RemoveRedundantGames();
         }},
        {"another emulator",
         [](MainWindowFixture& f) {
             f.clickGame(QStringLiteral("Cave Diver"));
             f.loadMedia();
             f.clickEmulator(QStringLiteral("Demo Console"));
         }},
        {"a filter that hides it",
         [](MainWindowFixture& f) {
             f.clickGame(QStringLiteral("Cave Diver"));
             f.loadMedia();
             f.window->Games().SetFilterText(QStringLiteral("gate"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // restart() rebuilds the window before each case, so each case starts from a freshly built
        // window.
        restart();
        c.act(*this);
        EXPECT_EQ(window->SelectedGame(), -1);
        EXPECT_FALSE(Child<ctlGameInfoDisplay>(window, "gidSelectedGameInfo")->HasGame());
        EXPECT_EQ(TabCaptions(Child<pictavo::MediaDisplayer>(window, "mdvMediaViewer")), EmulatorTabs);
        EXPECT_FALSE(Child<QTimer>(window, "tmrImageDisplay")->isActive());
        EXPECT_FALSE(Child<velmar::CommandButtonEX>(window, "cmdLaunch")->isEnabled());
        EXPECT_FALSE(Child<velmar::CommandButtonEX>(window, "cmdRemove")->isEnabled());
        EXPECT_FALSE(Child<QListWidget>(window, "lstEmulatorParameters")->isEnabled());
    }
}

// The demo emulator's run length is set through the environment and unset after the Return key,
// which launches the selected game.
TEST_F(MainWindowTest, LaunchingTheDemoEmulatorAddsOnePlayAndTheTimePlayed)
{
    qputenv("KAVRA_DEMO_SECONDS", "1");
    clickGame(QStringLiteral("Dragon Gate"));
    ASSERT_EQ(game(QStringLiteral("Dragon Gate")).lngPlayCount, 0);
    prompter.messages.clear();

    pressKey(Child<tallix::Tallix>(window, "lstGames"), Qt::Key_Return);
    qunsetenv("KAVRA_DEMO_SECONDS");

    const GameRecord& played = game(QStringLiteral("Dragon Gate"));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.value(0).text.toStdString();
    EXPECT_EQ(played.lngPlayCount, 1);
    // Play time is stored as a fraction of a day, so multiplying by 86400 gives seconds; a
    // one-second session must read between 0.9 and 30.
    EXPECT_GE(played.dtePlayTime * 86400.0, 0.9);
    EXPECT_LT(played.dtePlayTime * 86400.0, 30.0);
    EXPECT_TRUE(Child<ctlGameInfoDisplay>(window, "gidSelectedGameInfo")->PlayCountText().startsWith(
        QStringLiteral("Dragon Gate has been played 1 times for a total of 00:00:")))
        << Child<ctlGameInfoDisplay>(window, "gidSelectedGameInfo")->PlayCountText().toStdString();
    // Launch is enabled again once the session ends.
    EXPECT_TRUE(Child<velmar::CommandButtonEX>(window, "cmdLaunch")->isEnabled())
        << "Launch is enabled again after the session";
}

// A No answer must leave the game listed and undeleted; the question's replacement text is name,
// maker and year, then the emulator in brackets.
TEST_F(MainWindowTest, DeleteRemovesTheSelectedGameOnlyAfterYesAndTheCountsDrop)
{
    clickGame(QStringLiteral("Cave Diver"));
    prompter.answer(msgbox::AnswerNo);
    pressKey(Child<tallix::Tallix>(window, "lstGames"), Qt::Key_Delete);
    ASSERT_EQ(MessagesShown(prompter), QList<Message>({Message::RemoveGame}));
    EXPECT_EQ(prompter.messages[0].replacement, QStringLiteral("Cave Diver © Deep Games 1984 [Demo Arcade]"));
    EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("Cave Diver"))) << "the question names the game";
    EXPECT_EQ(listedGames(), ArcadeGames);
    EXPECT_FALSE(game(QStringLiteral("Cave Diver")).booDeleted);

    // After Yes the game is marked deleted and unlisted, the arcade count drops from 4 to 3 and
    // the total from 12 to 11.
    prompter.answer(msgbox::AnswerYes);
    pressKey(Child<tallix::Tallix>(window, "lstGames"), Qt::Key_Delete);
    EXPECT_FALSE(listedGames().contains(QStringLiteral("Cave Diver")));
    EXPECT_TRUE(game(QStringLiteral("Cave Diver")).booDeleted);
    EXPECT_FALSE(game(QStringLiteral("Cave Diver")).booListed);
    EXPECT_EQ(Child<velmar::TitleBar>(window, "tbrGames")->infoCaption(), QStringLiteral("3 games"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kavra 3 emulators, 11 games."));
    // Focus stays on the games list, so the keyboard can go on from there.
    EXPECT_TRUE(Child<tallix::Tallix>(window, "lstGames")->hWnd()->hasFocus()) << "the list keeps the keyboard";
}

// The file's bytes are read before the favourite change so the test can prove nothing was written.
TEST_F(MainWindowTest, ClosingAndAnsweringNoKeepsTheWindowAndWritesNothing)
{
    const QString games = appPath() + QStringLiteral("/Games.KAV");
    const QByteArray before = readBytes(games);
    clickGame(QStringLiteral("Cave Diver"));
    window->SetFavourite(true);
    prompter.answer(msgbox::AnswerNo);
    // close() returns false when the user answers No, and the unsaved favourite stays in memory.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(MessagesShown(prompter), QList<Message>({Message::CloseKavra}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(readBytes(games), before);
    EXPECT_TRUE(game(QStringLiteral("Cave Diver")).booFavourite);
}

// Window size, position, splitters, selected emulators, list modes and parameter view are all
// changed, then saved by closing with Yes and read back by restart().
TEST_F(MainWindowTest, ExitSavesAndTheNextStartShowsTheSameState)
{
    window->resize(760, 560);
    QTest::qWait(20);
    window->SetSplitterPositions({150, 520, 240});
    clickEmulator(QStringLiteral("Demo Console"));
    clickEmulator(QStringLiteral("Demo Computer"), Qt::ControlModifier);
    window->SetGameListMode(1);
    window->SetEmulatorListType(1);
    window->ChooseParameterView(2);
    const QSize size = window->size();
    const QPoint frame = window->frameGeometry().topLeft();
    const std::array<int, 3> splitters = window->SplitterPositions();

    prompter.answer(msgbox::AnswerYes);
    ASSERT_TRUE(window->close());
    restart();

    EXPECT_EQ(window->size(), size);
    EXPECT_EQ(window->frameGeometry().topLeft(), frame);
    EXPECT_EQ(window->SplitterPositions(), splitters);
    EXPECT_EQ(listedGames(), Sorted(ConsoleGames + ComputerGames));
    EXPECT_EQ(selectedEmulators(), QStringList({QStringLiteral("Demo Computer"), QStringLiteral("Demo Console")}));
    // The games list's row height after restart is the painter's height for game list mode 1.
    EXPECT_EQ(Child<tallix::Tallix>(window, "lstGames")->FixedHeight(), window->Games().Painter().GameRowHeight(1));
    // Type 1 rows: 40 pixels, or what the list's font needs.
    ListRowPainter rows;
    rows.setFont(Child<tallix::Tallix>(window, "lstEmulators")->font());
    EXPECT_EQ(Child<tallix::Tallix>(window, "lstEmulators")->FixedHeight(), rows.EmulatorRowHeight(1));
    EXPECT_GE(Child<tallix::Tallix>(window, "lstEmulators")->FixedHeight(), 40);
    // Parameter view 2 shows the game info panel and hides the parameter list.
    EXPECT_TRUE(Child<ctlGameInfoDisplay>(window, "gidSelectedGameInfo")->isVisible());
    EXPECT_FALSE(Child<QListWidget>(window, "lstEmulatorParameters")->isVisible());
}

// The plain mode is drawn by the list itself from its rows' texts; the
// owner-drawn modes make each text as the row is drawn.
TEST_F(MainWindowTest, SwitchingToAndFromThePlainListKeepsTheRowsAndTheSelection)
{
    // Each mode switch must keep the row count and the selected game.
    clickGame(QStringLiteral("Cave Diver"));
    const int cave = gameIndex(QStringLiteral("Cave Diver"));
    const int shown = Child<tallix::Tallix>(window, "lstGames")->ListCount();
    // In mode 2 every row holds GamesStore's text for its game; the other modes leave the row
    // texts empty.
    for (const int mode : {2, 0, 2, 1}) {
        SCOPED_TRACE(mode);
        window->SetGameListMode(mode);
        ASSERT_EQ(Child<tallix::Tallix>(window, "lstGames")->ListCount(), shown);
        EXPECT_EQ(window->Games().SelectedGame(), cave);
        for (int row = 0; row < shown; ++row) {
            const QString text = GamesStore::GameListText(context->catalogue,
                                                          GameId(Child<tallix::Tallix>(window, "lstGames")
                                                                     ->ItemData(row).toInt()));
            EXPECT_EQ(Child<tallix::Tallix>(window, "lstGames")->List(row), mode == 2 ? text : QString());
        }
    }
}

// The saved position is written to the settings file before restart() so the new window reads it.
TEST_F(MainWindowTest, APositionStartingWithAMinusOpensMaximised)
{
    context->settings.gstrMainFormPosition = QStringLiteral("-1|0|0|0|");
    ASSERT_TRUE(context->settings.WriteSettings(context->SettingsFile()));
    restart();
    EXPECT_TRUE(window->isMaximized());
}

// A zero-second demo session still counts a play, bringing Brick Breaker to 6; closing with Yes
// writes it and restart() reads it back.
TEST_F(MainWindowTest, StatisticsOfALaunchReachTheGamesFileOnExit)
{
    qputenv("KAVRA_DEMO_SECONDS", "0");
    clickGame(QStringLiteral("Brick Breaker"));
    window->LaunchSelectedGame();
    qunsetenv("KAVRA_DEMO_SECONDS");
    ASSERT_EQ(game(QStringLiteral("Brick Breaker")).lngPlayCount, 6);
    prompter.answer(msgbox::AnswerYes);
    ASSERT_TRUE(window->close());
    restart();
    EXPECT_EQ(game(QStringLiteral("Brick Breaker")).lngPlayCount, 6);
}

// Window and context are destroyed first, then Emulators.KAV is removed and a fresh context is
// built on the same folder.
TEST_F(MainWindowTest, AMissingEmulatorsFileEndsTheLoadWithMessage21)
{
    window.reset();
    context.reset();
    ASSERT_TRUE(QFile::remove(appPath() + QStringLiteral("/Emulators.KAV")));
    prompter.messages.clear();
    AppContext fresh(appPath(), prompter, platform);
    // Settings and texts still load with no errors, since only the emulators file is missing.
    EXPECT_TRUE(StartUp::LoadSettingsAndTexts(fresh).isEmpty());
    frmMain broken(fresh);
    // Load() fails with a critical FileUnreadable message naming the file, and the loaded flag
    // stays false.
    EXPECT_FALSE(broken.Load());
    ASSERT_FALSE(prompter.messages.isEmpty());
    EXPECT_EQ(prompter.messages.last().number, int(Message::FileUnreadable));
    EXPECT_EQ(prompter.messages.last().replacement, QStringLiteral("Emulators.KAV"));
    EXPECT_EQ(prompter.messages.last().style & msgbox::Critical, msgbox::Critical);
    EXPECT_FALSE(fresh.gbooMainFormLoaded);
}

} // namespace
} // namespace kavra::test
