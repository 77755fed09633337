#include "SmallCatalogue.h"
#include "catalogue/GameRemoval.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kavra::test {
namespace {

QStringList Removed(const Catalogue& catalogue)
{
    QStringList names;
    for (int value = 0; value < catalogue.gameIdEnd(); ++value) {
        const GameRecord& game = catalogue.game(GameId(value));
        if (game.booDeleted)
            names << game.strName;
    }
    return names;
}

TEST(GameRemoval, RemovingAGameTakesItOutOfTheListOnce)
{
    Catalogue catalogue = SmallCatalogue();
    const GameId game = GameNamed(catalogue, QStringLiteral("computer"));
    catalogue.game(game).booListed = true;
    EXPECT_TRUE(GameRemoval::Remove(catalogue, game));
    EXPECT_TRUE(catalogue.game(game).booDeleted);
    EXPECT_FALSE(catalogue.game(game).booListed);
    EXPECT_FALSE(GameRemoval::Remove(catalogue, game)) << "already removed";
    EXPECT_FALSE(GameRemoval::Remove(catalogue, GameId(catalogue.gameIdEnd()))) << "the spare slot";
    EXPECT_FALSE(GameRemoval::Remove(catalogue, GameId()));
}

TEST(GameRemoval, ASingleGameEmulatorsGameIsNotRemovableByItself)
{
    Catalogue catalogue = SmallCatalogue();
    catalogue.emulator(EmulatorId(2)).booSingleGameEmulator = true;
    catalogue.game(GameNamed(catalogue, QStringLiteral("arcade b"))).booDeleted = true;
    const struct {
        const char* game;
        bool removable;
    } cases[] = {{"Arcade A", true}, {"console one", false}, {"Console two", false}, {"arcade b", false}};
    for (const auto& c : cases)
        EXPECT_EQ(GameRemoval::Removable(catalogue, GameNamed(catalogue, QString::fromLatin1(c.game))), c.removable)
            << c.game;
    EXPECT_FALSE(GameRemoval::Removable(catalogue, GameId()));
    EXPECT_FALSE(GameRemoval::Removable(catalogue, GameId(catalogue.gameIdEnd() + 1)));
}

TEST(GameRemoval, RemovingAllGamesOfAnEmulatorCountsOnlyItsLiveGames)
{
    const struct {
        int emulator;
        int count;
        QStringList removed;
    } cases[] = {
        {2, 1, {"console one", "Console two"}}, // "console one" was removed before
        {1, 2, {"console one", "arcade b", "Arcade A"}},
        {0, 0, {"console one"}},
        {-1, 0, {"console one"}},
    };
    for (const auto& c : cases) {
        Catalogue catalogue = SmallCatalogue();
        ASSERT_TRUE(GameRemoval::Remove(catalogue, GameNamed(catalogue, QStringLiteral("console one"))));
        EXPECT_EQ(GameRemoval::RemoveAllOfEmulator(catalogue, EmulatorId(c.emulator)), c.count) << c.emulator;
        QStringList expected = c.removed;
        QStringList actual = Removed(catalogue);
        expected.sort();
        actual.sort();
        EXPECT_EQ(actual, expected) << c.emulator;
    }
}

TEST(GameRemoval, MissingGamesGoOnlyFromDrivesThatCanBeRead)
{
    QTemporaryDir dir;
    Catalogue catalogue = SmallCatalogue();
    const QString present = dir.filePath(QStringLiteral("present.rom"));
    writeBytes(present, "rom");
    Game(catalogue, QStringLiteral("arcade b")).strFile = present;
    Game(catalogue, QStringLiteral("Arcade A")).strFile = dir.filePath(QStringLiteral("gone.rom"));
    const QString offline = QStringLiteral("/offline/disk/game.rom");
    Game(catalogue, QStringLiteral("console one")).strFile = offline;
    Game(catalogue, QStringLiteral("console one")).intEmulator = 1;
    const auto driveReady = [&offline](const QString& path) { return path != offline; };

    EXPECT_EQ(GameRemoval::RemoveMissing(catalogue, EmulatorId(1), driveReady), 1);
    EXPECT_EQ(Removed(catalogue), QStringList({"Arcade A"}));
    EXPECT_EQ(GameRemoval::RemoveMissing(catalogue, EmulatorId(1), driveReady), 0) << "nothing more to remove";
}

} // namespace
} // namespace kavra::test
