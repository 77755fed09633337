#include "SmallCatalogue.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/EmulatorListModel.h"
#include "catalogue/GameListModel.h"
#include "catalogue/IndexList.h"

#include <gtest/gtest.h>

namespace kavra::test {
namespace {

struct CatalogueModelTest : ::testing::Test {
    Catalogue catalogue = SmallCatalogue();
    CatalogueModel model{catalogue};
    GameListModel games{model};

    QStringList Rows() const
    {
        QStringList names;
        for (int row = 0; row < games.rowCount(); ++row)
            names << games.index(row).data(GameListModel::NameRole).toString();
        return names;
    }
    GameId Add(const QString& name, int emulator)
    {
        return catalogue.AddGame(name, QStringLiteral("/roms/") + name, {}, {}, EmulatorId(emulator), false, {}, {},
                                 {}, {}, {});
    }
};

TEST_F(CatalogueModelTest, TheGameListFollowsAddedRemovedAndRenamedGames)
{
    games.setSelection(IndexListText({1, 2}), GamesListing::Mode::AllSelected);
    ASSERT_EQ(Rows(), (QStringList{"Arcade A", "arcade b", "console one", "Console two"}));

    // Each change is told once, after it is made, and the rows move with it.
    int inserted = 0, removed = 0, changed = 0, resets = 0;
    QObject::connect(&games, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    QObject::connect(&games, &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
    QObject::connect(&games, &QAbstractItemModel::dataChanged, [&] { ++changed; });
    QObject::connect(&games, &QAbstractItemModel::modelReset, [&] { ++resets; });

    const GameId added = Add(QStringLiteral("Blaster"), 1);
    const GameId elsewhere = Add(QStringLiteral("Elsewhere"), 3); // an emulator not selected
    model.GamesAdded({added, elsewhere});
    EXPECT_EQ(Rows(), (QStringList{"Arcade A", "arcade b", "Blaster", "console one", "Console two"}));
    EXPECT_EQ(inserted, 1);

    Game(catalogue, "Console two").strName = QStringLiteral("Abacus");
    model.GamesChanged({GameNamed(catalogue, "Abacus")});
    EXPECT_EQ(Rows(), (QStringList{"Abacus", "Arcade A", "arcade b", "Blaster", "console one"}))
        << "a renamed game moves to its place";

    Game(catalogue, "Blaster").strYear = QStringLiteral("1984");
    model.GamesChanged({added});
    EXPECT_EQ(games.rowOf(added), 3) << "a change that keeps the order keeps the row";
    EXPECT_GE(changed, 1);

    Game(catalogue, "arcade b").booDeleted = true;
    model.GamesRemoved({GameNamed(catalogue, "arcade b")});
    EXPECT_EQ(Rows(), (QStringList{"Abacus", "Arcade A", "Blaster", "console one"}));
    EXPECT_EQ(resets, 0) << "no change above needed the list to start over";
    EXPECT_GE(removed, 2);
}

TEST_F(CatalogueModelTest, TheFilterNarrowsTheRowsAndChangesKeepItApplied)
{
    games.setSelection(IndexListText({1, 2, 3}), GamesListing::Mode::AllSelected);
    games.setFilter(QStringLiteral("CONSOLE"));
    EXPECT_EQ(Rows(), (QStringList{"console one", "Console two"}));

    const GameId added = Add(QStringLiteral("Console three"), 2);
    model.GamesAdded({added});
    EXPECT_EQ(Rows(), (QStringList{"console one", "Console three", "Console two"}));
    Add(QStringLiteral("Pinball"), 2);
    model.GamesAdded({GameNamed(catalogue, "Pinball")});
    EXPECT_FALSE(Rows().contains("Pinball")) << "a new game the filter does not let through stays hidden";

    games.setFilter(QString());
    EXPECT_EQ(games.rowCount(), 7);
}

TEST_F(CatalogueModelTest, RolesGiveTheGamesFieldsAndPlaysUpdateTheirRow)
{
    games.setSelection(IndexListText({2}), GamesListing::Mode::AllSelected);
    GameRecord& game = Game(catalogue, "console one");
    game.strManufacturer = QStringLiteral("Maker");
    game.strYear = QStringLiteral("1990");
    game.lngPlayers = 2;
    const GameId index = GameNamed(catalogue, "console one");
    const QModelIndex row = games.index(games.rowOf(index));
    EXPECT_EQ(row.data(Qt::DisplayRole).toString(), QStringLiteral("console one © Maker 1990 [Console]"));
    EXPECT_EQ(row.data(GameListModel::GameRole).toInt(), index.value);
    EXPECT_EQ(row.data(GameListModel::EmulatorRole).toString(), QStringLiteral("Console"));
    EXPECT_EQ(row.data(GameListModel::PlayersRole).toInt(), 2);
    EXPECT_TRUE(games.roleNames().values().contains("timesPlayed"));
    game.MediaLocations = {MediaSearchPath{}, MediaSearchPath{}};
    game.MediaLocations[0].strSearchPath = QStringLiteral("/media/console one.txt");
    game.MediaLocations[1].strSearchPath = QStringLiteral("/media/console one.PNG");
    EXPECT_EQ(row.data(GameListModel::PictureRole).toString(), QStringLiteral("/media/console one.PNG"))
        << "the first picture, passing over texts";
    EXPECT_EQ(games.roleNames().value(GameListModel::TitleRole), "title") << "the role the couch themes use";

    QList<int> rolesTold;
    QObject::connect(&games, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex&, const QModelIndex&, const QList<int>& roles) { rolesTold = roles; });
    game.lngPlayCount = 3;
    model.StatisticsChanged(index);
    EXPECT_TRUE(rolesTold.contains(GameListModel::TimesPlayedRole));
    EXPECT_EQ(row.data(GameListModel::TimesPlayedRole).toInt(), 3);
}

TEST_F(CatalogueModelTest, OperationsKeepTheRulesAndTellWhatTheyChanged)
{
    games.setSelection(IndexListText({0}), GamesListing::Mode::AllSelected);
    QList<QList<GameId>> removedTold;
    QObject::connect(&model, &CatalogueModel::gamesRemoved, [&](const QList<GameId>& told) { removedTold << told; });

    // A favourite joins the favourites' list and leaves it again.
    const GameId console = GameNamed(catalogue, "console one");
    model.SetFavourite(console, true);
    EXPECT_EQ(Rows(), QStringList{"console one"});
    model.SetFavourite(console, false);
    EXPECT_TRUE(Rows().isEmpty());

    catalogue.emulator(EmulatorId(2)).booSingleGameEmulator = true;
    EXPECT_FALSE(model.RemoveGame(console)) << "a single-game emulator's game goes only with its emulator";
    EXPECT_FALSE(catalogue.game(console).booDeleted);
    EXPECT_TRUE(removedTold.isEmpty());

    EXPECT_EQ(model.RemoveAllGamesOf(EmulatorId(1)), 2);
    ASSERT_EQ(removedTold.size(), 1);
    EXPECT_EQ(NamesOf(catalogue, removedTold.first()), (QStringList{"arcade b", "Arcade A"}));
    EXPECT_EQ(model.RemoveAllGamesOf(EmulatorId(1)), 0);
    EXPECT_EQ(removedTold.size(), 1) << "nothing removed, nothing told";
}

TEST_F(CatalogueModelTest, TheEmulatorListCountsGamesAndLeavesOutRemovedEmulatorsAndTheSpareSlot)
{
    Game(catalogue, "computer").booFavourite = true;
    EmulatorListModel emulators(model);
    ASSERT_EQ(emulators.rowCount(), 4);
    const auto count = [&](int row) { return emulators.index(row).data(EmulatorListModel::GameCountRole).toInt(); };
    EXPECT_TRUE(emulators.index(0).data(EmulatorListModel::FavouritesRole).toBool());
    EXPECT_EQ(count(0), 1) << "the favourites entry counts the favourite games";
    EXPECT_EQ(count(1), 2);

    model.GamesAdded({Add(QStringLiteral("Third"), 1)});
    EXPECT_EQ(count(1), 3);

    catalogue.emulator(EmulatorId(3)).booDeleted = true;
    model.EmulatorsChanged();
    EXPECT_EQ(emulators.rowCount(), 3);
    EXPECT_EQ(emulators.rowOf(EmulatorId(3)), -1);
}

} // namespace
} // namespace kavra::test
