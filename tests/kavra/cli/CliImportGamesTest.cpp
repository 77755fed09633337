// Bringing games in from other front ends' lists: import-games.
#include "CliFixture.h"
#include "app/CatalogueLock.h"
#include "support/TestFiles.h"

#include <sys/stat.h>

using namespace kavra;
using namespace kavra::test;

namespace {

class CliImportGames : public CliFixture {
protected:
    QString GameList(const QByteArray& games)
    {
        const QString list = TempFile("es/gamelist.xml");
        writeBytes(list, "<?xml version=\"1.0\"?>\n<gameList>\n" + games + "</gameList>\n");
        return list;
    }
};

const QByteArray kTwoGames = "<game><path>./pacman.zip</path><name>Pac-Man</name><developer>Namco</developer>"
                             "<genre>Maze</genre><players>1-2</players><rating>0.9</rating><favorite>true</favorite>"
                             "</game>\n"
                             "<game><path>./galaga.zip</path><name>Galaga</name><releasedate>1981</releasedate></game>\n"
                             "<game><path>./galaga.zip</path><name>Galaga again</name></game>\n";

TEST_F(CliImportGames, ImportsIntoAnEmulatorAndSaysWhatItDid)
{
    const int arcade = AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
    AddGame(QStringLiteral("Galaga (mine)"), TempFile("es/GALAGA.ZIP"), arcade);
    SaveCatalogue();
    writeBytes(TempFile("es/pacman.zip"), "zip");
    const QString list = GameList(kTwoGames);

    const CliRun run = Run({"import-games", "--format", "esde", list, "--emulator", "arcade"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("1 game(s) added to Arcade, 1 updated, 0 unchanged, 1 skipped\n"
                                      "  skipped 1: the same game file as an earlier entry\n"
                                      "  note 1: game file missing (imported as given)\n"
                                      "  line 4: game file missing (imported as given): %1\n"
                                      "  line 5: the same game file as an earlier entry: %1\n")
                               .arg(TempFile("es/galaga.zip")));
    const QStringList pac = GameRow(QStringLiteral("Pac-Man"));
    EXPECT_EQ(pac.value(GameColumn("file")), TempFile("es/pacman.zip"));
    EXPECT_EQ(pac.value(GameColumn("manufacturer")), QStringLiteral("Namco"));
    EXPECT_EQ(pac.value(GameColumn("genre")), QStringLiteral("Maze")); // the genre list's file grew too
    EXPECT_EQ(pac.value(GameColumn("players")), QStringLiteral("2"));
    EXPECT_EQ(pac.value(GameColumn("rating")), QStringLiteral("4.5"));
    EXPECT_EQ(pac.value(GameColumn("favourite")), QStringLiteral("1"));
    // The catalogue's game keeps its name and gets the year it lacked.
    const QStringList galaga = GameRow(QStringLiteral("Galaga (mine)"));
    EXPECT_EQ(galaga.value(GameColumn("year")), QStringLiteral("1981"));

    const CliRun overwrite = Run({"import-games", list, "--format", "esde", "--emulator", "Arcade", "--overwrite"});
    ASSERT_EQ(overwrite.exitCode, 0) << overwrite.err.toStdString();
    EXPECT_TRUE(overwrite.out.startsWith(QStringLiteral("0 game(s) added to Arcade, 1 updated, 1 unchanged, 1 skipped")))
        << overwrite.out.toStdString();
    EXPECT_FALSE(GameRow(QStringLiteral("Galaga")).isEmpty());
}

// The summary names paths as the text output does: no control character of
// a list reaches the terminal.
TEST_F(CliImportGames, TheSummaryShowsControlCharactersEscaped)
{
    AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
    SaveCatalogue();
    const QString list = TempFile("ra/evil.lpl");
    writeBytes(list, "{\"items\": [{\"path\": \"/roms/evil\\u001b[2J.zip\", \"label\": \"Evil\"}]}");
    const CliRun run = Run({"import-games", "--format", "retroarch", list, "--emulator", "Arcade"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QChar(0x1b))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("evil\\x1b[2J.zip"))) << run.out.toStdString();
}

TEST_F(CliImportGames, ANewEmulatorNameMakesTheEmulator)
{
    SaveCatalogue();
    const QString list = TempFile("ra/list.lpl");
    writeBytes(list, "{\"items\": [{\"path\": \"/roms/tetris.gb\", \"label\": \"Tetris\"}]}");
    const CliRun run = Run({"import-games", "--format", "retroarch", list, "--emulator", "Game Boy"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("emulator Game Boy created\n1 game(s) added to Game Boy"))) << run.out.toStdString();
    const QStringList emulators = Tsv(QStringLiteral("emulators"));
    ASSERT_EQ(emulators.size(), 2) << emulators.join(u'\n').toStdString();
    EXPECT_TRUE(emulators[1].contains(QStringLiteral("Game Boy")));
    EXPECT_EQ(GameRow(QStringLiteral("Tetris")).value(GameColumn("emulator")), QStringLiteral("Game Boy"));
}

TEST_F(CliImportGames, BadInputFailsAndSavesNothing)
{
    const int arcade = AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
    AddGame(QStringLiteral("Old"), QStringLiteral("/roms/old.zip"), arcade);
    SaveCatalogue();
    const QByteArray games = readBytes(AppFile("Games.KAV"));
    const QByteArray emulators = readBytes(AppFile("Emulators.KAV"));
    const QString damaged = GameList("<game><path>./a.zip</path></game>\n<game><path>./b.zip</path>\n");
    ASSERT_EQ(::mkfifo(QFile::encodeName(TempFile("fifo.xml")).constData(), 0600), 0);
    const QString good = TempFile("es/good.xml");
    writeBytes(good, "<gameList><game><path>./c.zip</path></game></gameList>");
    const struct {
        QStringList arguments;
        int exitCode;
        QString mentions;
    } cases[] = {
        {{"import-games", damaged, "--format", "esde", "--emulator", "Arcade"}, 1,
         damaged + QStringLiteral(", line 5: ")},
        {{"import-games", damaged, "--format", "esde", "--emulator", "New one"}, 1, QStringLiteral("nothing was imported")},
        {{"import-games", good, "--emulator", "Arcade"}, 2, QStringLiteral("--format")},
        {{"import-games", good, "--format", "emulationstation", "--emulator", "Arcade"}, 2, QStringLiteral("unknown list format")},
        {{"import-games", good, "--format", "esde"}, 2, QStringLiteral("--emulator")},
        {{"import-games", TempFile("none.xml"), "--format", "esde", "--emulator", "Arcade"}, 1, QStringLiteral("does not exist")},
        // Named for what it is, and never read: a FIFO would block, a device never end.
        {{"import-games", TempFile("es"), "--format", "esde", "--emulator", "Arcade"}, 1, QStringLiteral("is a folder")},
        {{"import-games", TempFile("fifo.xml"), "--format", "esde", "--emulator", "Arcade"}, 1, QStringLiteral("FIFO")},
        {{"import-games", "/dev/zero", "--format", "esde", "--emulator", "Arcade"}, 1, QStringLiteral("a device")},
        {{"import-games", good, "--format", "esde", "--emulator", "Bad|Name"}, 1, QStringLiteral("|")},
    };
    for (const auto& c : cases) {
        const CliRun run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.mentions)) << run.err.toStdString();
        EXPECT_EQ(readBytes(AppFile("Games.KAV")), games);
        EXPECT_EQ(readBytes(AppFile("Emulators.KAV")), emulators);
    }

    // Kavra saves the whole catalogue when it closes: no import while it runs.
    {
        CatalogueLock kavra(app.path());
        ASSERT_TRUE(kavra.Acquire());
        const CliRun locked = Run({"import-games", good, "--format", "esde", "--emulator", "Arcade"});
        EXPECT_EQ(locked.exitCode, 1);
        EXPECT_TRUE(locked.err.contains(QStringLiteral("is in use by Kavra"))) << locked.err.toStdString();
        EXPECT_EQ(readBytes(AppFile("Games.KAV")), games);
    }
    const CliRun afterwards = Run({"import-games", good, "--format", "esde", "--emulator", "Arcade"});
    EXPECT_EQ(afterwards.exitCode, 0) << afterwards.err.toStdString();
    EXPECT_NE(readBytes(AppFile("Games.KAV")), games);
}

TEST_F(CliImportGames, MatchNamesGamesFromADatFile)
{
    const int arcade = AddEmulator(QStringLiteral("Master System"), QStringLiteral("/emu/sms"));
    AddGame(QStringLiteral("unnamed"), QStringLiteral("/roms/4PAK.zip"), arcade);
    AddGame(QStringLiteral("unnamed too"), QStringLiteral("/roms/aceoface.zip"), arcade);
    AddGame(QStringLiteral("Not in the DAT"), QStringLiteral("/roms/nothing.zip"), arcade);
    SaveCatalogue();
    const QString dat = testDataPath(QStringLiteral("dat-logiqx-xml-fbneo-mastersystem-30.dat"));
    writeBytes(AppFile("Resources.KAV"), ("0*" + dat + "*Master System|\r\n").toUtf8());

    const CliRun run = Run({"match", "Master System"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("2 of 3 game(s) renamed\n"));
    const QStringList pak = GameRow(QStringLiteral("4 PAK All Action (Australia)"));
    EXPECT_EQ(pak.value(GameColumn("year")), QStringLiteral("1995"));
    EXPECT_EQ(pak.value(GameColumn("manufacturer")), QStringLiteral("HES"));
    EXPECT_EQ(GameRow(QStringLiteral("Ace of Aces (Euro)")).value(GameColumn("year")), QStringLiteral("1991"));
    EXPECT_FALSE(GameRow(QStringLiteral("Not in the DAT")).isEmpty());
}

} // namespace
