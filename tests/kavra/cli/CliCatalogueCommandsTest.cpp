// Listing the catalogue, the help texts and how a bad catalogue is reported.
#include "CliFixture.h"
#include "catalogue/GamesStore.h"
#include "cli/CliCommand.h"
#include "support/TestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

using namespace kavra;
using namespace kavra::test;

namespace {

class CliListing : public CliFixture {
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        arcade = AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
        const int consoleEmulator = AddEmulator(QStringLiteral("Console"), QStringLiteral("/emu/console"), true, false);
        context.catalogue.emulator(EmulatorId(consoleEmulator)).booProcessZips = true;
        const int pac = AddGame(QStringLiteral("Pac-Man"), QStringLiteral("/roms/pacman.zip"), arcade);
        GameRecord& game = context.catalogue.game(GameId(pac));
        game.strManufacturer = QStringLiteral("Namco");
        game.strYear = QStringLiteral("1980");
        game.sngRating = 4.5f;
        game.lngPlayCount = 3;
        game.dtePlayTime = 90.0 / 86400.0; // a minute and a half
        game.booPlayable = true;
        game.lngPlayers = 2;
        const int mario = AddGame(QStringLiteral("Mario\tBros"), QStringLiteral("/roms/mario.zip"), consoleEmulator);
        context.catalogue.game(GameId(mario)).strZipElement = QStringLiteral("mario.nes");
        context.catalogue.game(GameId(mario)).booFavourite = true;
        SaveCatalogue();
    }

    int arcade = 0;
};

TEST_F(CliListing, EmulatorsAsTsvInCatalogueOrder)
{
    EXPECT_EQ(Tsv(QStringLiteral("emulators")),
              (QStringList{"index\tname\tsystem\tversion\texe\tdirect\tsingle_image\tsingle_game\tprocess_zips\tgames",
                           "1\tArcade\tArcade system\t1.0\t/emu/arcade\t1\t0\t0\t0\t1",
                           "2\tConsole\tConsole system\t1.0\t/emu/console\t0\t1\t0\t1\t1"}));
}

TEST_F(CliListing, GamesAsTsvWithFlagsAndWholeSeconds)
{
    EXPECT_EQ(Tsv(QStringLiteral("games")),
              (QStringList{"index\tname\tmanufacturer\tyear\temulator\tfile\tzip_element\tgenre\torigin\tdisplay\t"
                           "colour\tplayers\trating\tplay_count\tplay_seconds\tplayable\tfavourite",
                           "0\tPac-Man\tNamco\t1980\tArcade\t/roms/pacman.zip\t\tUnknown\tUnknown\tHorizontal raster\tColour\t2\t4.5\t3\t90\t1\t0",
                           // A tab inside a field would shift every later column. The standing
                           // data's first entries name what the records leave unset.
                           "1\tMario Bros\t\t\tConsole\t/roms/mario.zip\tmario.nes\tUnknown\tUnknown\tHorizontal raster\tColour\t1\t0\t0\t0\t0\t1"}));
    const QStringList arcadeOnly = Tsv(QStringLiteral("games"), {QStringLiteral("--emulator"), QStringLiteral("arcade")});
    ASSERT_EQ(arcadeOnly.size(), 2);
    EXPECT_TRUE(arcadeOnly[1].startsWith(QStringLiteral("0\tPac-Man\t")));
}

TEST_F(CliListing, JsonCarriesTheSameFields)
{
    const CliRun run = Run({QStringLiteral("games"), QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray games = QJsonDocument::fromJson(run.out.toUtf8()).array();
    ASSERT_EQ(games.size(), 2);
    const QJsonObject pac = games[0].toObject();
    EXPECT_EQ(pac.keys().size(), 17);
    EXPECT_EQ(pac.value("name").toString(), QStringLiteral("Pac-Man"));
    EXPECT_EQ(pac.value("rating").toDouble(), 4.5);
    EXPECT_EQ(pac.value("play_seconds").toInt(), 90);
    EXPECT_EQ(pac.value("playable").toBool(), true);
    EXPECT_EQ(games[1].toObject().value("zip_element").toString(), QStringLiteral("mario.nes"));

    const CliRun emulators = Run({QStringLiteral("emulators"), QStringLiteral("--format"), QStringLiteral("json")});
    const QJsonArray list = QJsonDocument::fromJson(emulators.out.toUtf8()).array();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1].toObject().value("single_image").toBool(), true);
    EXPECT_EQ(list[1].toObject().value("games").toInt(), 1);
}

TEST_F(CliListing, TextListsOneLinePerGame)
{
    const CliRun run = Run({QStringLiteral("games")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.split(u'\n', Qt::SkipEmptyParts).first(), GamesStore::GameListText(context.catalogue, GameId(0)));
}

// Names are shown, never obeyed: control characters in a name come out
// escaped, so no name clears the screen or makes two lines of one.
TEST_F(CliListing, TextEscapesControlCharactersInNames)
{
    const int evil = AddGame(QStringLiteral("Evil\x1b[2J\aName\x7f"), QStringLiteral("/roms/evil.zip"), arcade);
    SaveCatalogue();
    const CliRun run = Run({QStringLiteral("games"), QStringLiteral("--emulator"), QStringLiteral("Arcade")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << run.out.toStdString();
    EXPECT_EQ(lines[1], GamesStore::GameListText(context.catalogue, GameId(evil))
                            .replace(QStringLiteral("\x1b[2J\aName\x7f"), QStringLiteral("\\x1b[2J\\x07Name\\x7f")));
    EXPECT_FALSE(run.out.contains(QChar(0x1b)));
    // Table output keeps its rows and fields, and no control character reaches the terminal either.
    const CliRun tsv = Run({QStringLiteral("games"), QStringLiteral("--format"), QStringLiteral("tsv")});
    ASSERT_EQ(tsv.exitCode, 0) << tsv.err.toStdString();
    EXPECT_TRUE(tsv.out.contains(QStringLiteral("\tEvil [2J Name \t"))) << tsv.out.toStdString();
    for (const QChar c : tsv.out)
        EXPECT_TRUE(c == u'\t' || c == u'\n' || (c.unicode() >= 0x20 && c.unicode() != 0x7f)) << int(c.unicode());
}

TEST_F(CliListing, UsageAndLookupErrorsFailWithOneLine)
{
    const struct {
        QStringList arguments;
        int exitCode;
        const char* mentions;
    } cases[] = {
        {{"games", "--emulator", "Nope"}, 1, "Nope"},
        {{"games", "--format", "xml"}, 2, "xml"},
        {{"launch", "No Such Game"}, 1, "No Such Game"},
        {{"launch"}, 2, "launch"},
        {{"frobnicate"}, 2, "frobnicate"},
        {{"games", "--colour"}, 2, "colour"},
    };
    for (const auto& c : cases) {
        const CliRun run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.mentions))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST_F(CliListing, EveryCommandHasHelp)
{
    for (const cli::CliCommand& command : cli::AllCommands()) {
        for (const QStringList& arguments : {QStringList{command.name, "--help"}, QStringList{"help", command.name}}) {
            const CliRun run = Run(arguments);
            EXPECT_EQ(run.exitCode, 0) << command.name.toStdString();
            EXPECT_TRUE(run.out.startsWith(QStringLiteral("Usage: kavra-cli"))) << run.out.toStdString();
            EXPECT_TRUE(run.out.contains(command.summary));
            for (const QCommandLineOption& option : command.options)
                EXPECT_TRUE(run.out.contains(QStringLiteral("--") + option.names().first())) << run.out.toStdString();
        }
    }
    const CliRun overview = Run({"--help"});
    EXPECT_EQ(overview.exitCode, 0);
    EXPECT_TRUE(overview.out.contains(QStringLiteral("convert-mame")));
}

TEST_F(CliListing, DamagedOrMissingCatalogueFileIsNamedAndKept)
{
    // The file holds more records than its header announces.
    const QByteArray damaged = readBytes(AppFile("Games.KAV")).replace("]\r\n2\r\n", "]\r\n1\r\n");
    ASSERT_NE(damaged, readBytes(AppFile("Games.KAV")));
    writeBytes(AppFile("Games.KAV"), damaged);
    for (const QStringList& arguments :
         {QStringList{"games"}, QStringList{"launch", "Pac-Man"}, QStringList{"scan", "Arcade", work.path()},
          QStringList{"match", "Arcade"}}) {
        const CliRun run = Run(arguments);
        EXPECT_NE(run.exitCode, 0) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Games.KAV"))) << run.err.toStdString();
        EXPECT_EQ(readBytes(AppFile("Games.KAV")), damaged);
    }

    QFile::remove(AppFile("Emulators.KAV"));
    const CliRun missing = Run({QStringLiteral("emulators")});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("Emulators.KAV"))) << missing.err.toStdString();
    EXPECT_FALSE(QFile::exists(AppFile("Emulators.KAV")));
}

// Whatever file is damaged, the one error line names it, the line and the reason.
TEST_F(CliListing, ADamagedFileIsNamedWithItsLineAndReasonInOneErrorLine)
{
    const QByteArray games = readBytes(AppFile("Games.KAV"));
    const qsizetype secondGame = games.left(games.indexOf("Mario\tBros|")).count('\n') + 1;
    const QByteArray settings = readBytes(AppFile("Kavra.INI"));
    const qsizetype splitterLine = settings.left(settings.indexOf("Splitter1=")).count('\n') + 1;
    const struct {
        const char* file;
        QByteArray from;
        QByteArray to;
        QString error;
    } cases[] = {
        {"Games.KAV", "]\r\n2\r\n", "]\r\n1\r\n",
         QStringLiteral("Games.KAV line %1: the file holds more games than the 1 its second line announces").arg(secondGame)},
        {"Emulators.KAV", "[VER 11]", "[VER 12]",
         QStringLiteral("Emulators.KAV line 1: version 12 is not one this program reads (0 to 11)")},
        {"Kavra.INI", "Splitter1=0", "Splitter1=left",
         QStringLiteral("Kavra.INI line %1: the splitter position is not a whole number").arg(splitterLine)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = AppFile(c.file);
        const QByteArray good = readBytes(path);
        const QByteArray damaged = QByteArray(good).replace(c.from, c.to);
        ASSERT_NE(damaged, good);
        writeBytes(path, damaged);
        for (const QStringList& arguments : {QStringList{"games"}, QStringList{"launch", "Pac-Man"}}) {
            const CliRun run = Run(arguments);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err, QStringLiteral("kavra-cli: error: ") + c.error + u'\n');
            EXPECT_EQ(readBytes(path), damaged);
        }
        writeBytes(path, good);
    }

    // A list that is no regular file is named as itself, not as the games file that needs it.
    const QString genres = AppFile("Languages/English/GameGenres.LRC");
    QFile::remove(genres);
    ASSERT_EQ(::mkfifo(QFile::encodeName(genres).constData(), 0600), 0);
    const CliRun fifo = Run({QStringLiteral("games")});
    EXPECT_EQ(fifo.exitCode, 1);
    EXPECT_EQ(fifo.err, QStringLiteral("kavra-cli: error: Languages/English/GameGenres.LRC: not a regular file\n"));
}

// A new folder is set up as an empty catalogue; one whose parent is missing
// (a mistyped path, most likely) is an error.
TEST_F(CliListing, ANewApplicationFolderIsSetUpButNotOneWithoutItsParent)
{
    const CliRun fresh = Run({QStringLiteral("--app-folder"), work.filePath("new"), QStringLiteral("games")});
    EXPECT_EQ(fresh.exitCode, 0) << fresh.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(work.filePath("new/Games.KAV")));

    const CliRun run = Run({QStringLiteral("--app-folder"), work.filePath("absent/deeper"), QStringLiteral("games")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(work.filePath("absent/deeper"))) << run.err.toStdString();
    EXPECT_EQ(run.err.count(u'\n'), 1);
    EXPECT_FALSE(QFileInfo::exists(work.filePath("absent")));
}

} // namespace
