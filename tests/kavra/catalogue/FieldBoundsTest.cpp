#include "CatalogueFixture.h"
#include "catalogue/FieldBounds.h"
#include "catalogue/GamesStore.h"
#include "catalogue/LegacyMediaNames.h"
#include "app/CatalogueStorage.h"

#include <QFile>

using namespace kavra;
using kavra::test::CatalogueFixture;

namespace {

TEST(FieldBounds, EveryTextIsCutAtItsBoundAndNoneWithin)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xAE"); // a surrogate pair
    const struct {
        QString text;
        qsizetype bound;
        qsizetype kept;
    } cases[] = {
        {QString(10, u'a'), 10, 10},
        {QString(11, u'a'), 10, 10},
        {QString(9, u'a') + emoji, 10, 9}, // the pair is not split
        {QString(), 10, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldBounds::Bounded(c.text, c.bound).size(), c.kept) << c.text.size();

    GameRecord game;
    game.strName = QString(FieldBounds::kName, u'n');
    EXPECT_FALSE(FieldBounds::Fit(game));
    game.strName += u'n';
    game.strYear = QString(1 << 20, u'9');
    game.strFile = QString(1 << 20, u'f');
    game.strAltCommandLine = QString(1 << 20, u'c');
    game.ParameterValues = {QStringLiteral("short"), QString(1 << 20, u'v')};
    game.MediaLocations = {MediaSearchPath{QString(1 << 20, u'l'), QStringLiteral("s"), QString(1 << 20, u'p'), 0, false}};
    EXPECT_TRUE(FieldBounds::Fit(game));
    EXPECT_EQ(game.strName.size(), FieldBounds::kName);
    EXPECT_EQ(game.strYear.size(), FieldBounds::kYear);
    EXPECT_EQ(game.strFile.size(), FieldBounds::kPath);
    EXPECT_EQ(game.strAltCommandLine.size(), FieldBounds::kText);
    EXPECT_EQ(game.ParameterValues, (QList<QString>{QStringLiteral("short"), QString(FieldBounds::kName, u'v')}));
    EXPECT_EQ(game.MediaLocations[0].strLongName.size(), FieldBounds::kName);
    EXPECT_EQ(game.MediaLocations[0].strSearchPath.size(), FieldBounds::kPath);

    EmulatorRecord emulator;
    emulator.strSystem = QString(1 << 20, u's');
    emulator.Parameters[0].strParameter = QString(1 << 20, u'p');
    EXPECT_TRUE(FieldBounds::Fit(emulator));
    EXPECT_EQ(emulator.strSystem.size(), FieldBounds::kName);
    EXPECT_EQ(emulator.Parameters[0].strParameter.size(), FieldBounds::kText);
}

// Whatever a record holds when it is saved, the games file loads again: the
// writer cuts what no entry point fitted.
TEST_F(CatalogueFixture, TheGamesFileLoadsWhateverItsRecordsHold)
{
    EmulatorRecord arcade;
    arcade.strName = QStringLiteral("Arcade");
    catalogue().ResetEmulators(Catalogue::FavouritesEmulator(QStringLiteral("Favourites"), {}, {}, 0));
    const EmulatorId emulator = catalogue().AddEmulator(arcade);
    const GameId game = catalogue().AddGame(QStringLiteral("x"), QStringLiteral("/r/x.zip"), {}, {}, emulator, false, {},
                                            {}, {}, {}, {});
    // Three bytes a character: a megabyte of them is three in the file.
    const QString huge(1 << 20, QChar(0x20AC));
    GameRecord& record = catalogue().game(game);
    record.strName = record.strYear = record.strManufacturer = record.strFile = huge;
    record.MediaLocations = {MediaSearchPath{huge, huge, huge, 0, false}};
    ASSERT_TRUE(CatalogueStorage::WriteGames(context));

    Catalogue read = catalogue();
    read.ClearGames();
    QFile file(context.AppFile(QStringLiteral("Games.KAV")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ReadResult result = GamesStore::ReadGames(file, QStringLiteral("Games.KAV"), read, {});
    ASSERT_TRUE(result.ok()) << result.error().text().toStdString();
    const GameRecord& back = read.game(game);
    EXPECT_EQ(back.strName, QString(FieldBounds::kName, QChar(0x20AC)));
    EXPECT_EQ(back.strYear, QString(FieldBounds::kYear, QChar(0x20AC)));
    EXPECT_EQ(back.strFile, QString(FieldBounds::kPath, QChar(0x20AC)));
    EXPECT_EQ(back.MediaLocations[0].strSearchPath, QString(FieldBounds::kPath, QChar(0x20AC)));
}

} // namespace
