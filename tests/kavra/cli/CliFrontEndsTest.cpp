// Other front ends' real lists and DATs from the command line, and what the
// command line and the windows must agree on.
#include "CliFixture.h"
#include "catalogue/ResourceRegistry.h"
#include "files/FileCrc.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>

using namespace kavra;
using namespace kavra::test;

namespace {

class CliFrontEnds : public CliFixture {
protected:
    QString copy(const char* fixture, const QString& to) const
    {
        const QString file = TempFile(to);
        writeBytes(file, readBytes(fixturePath(QStringLiteral("frontends/") + QLatin1String(fixture))));
        return file;
    }
};

TEST_F(CliFrontEnds, AWindowsPlaylistComesOverWithAPathMap)
{
    SaveCatalogue();
    const QString list = copy("retroarch/playlists/MAME.lpl", QStringLiteral("ra/MAME.lpl"));
    const CliRun bad = Run({"import-games", "--format", "retroarch", list, "--emulator", "Arcade", "--map", "C:\\ROMS"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.err, QStringLiteral("kavra-cli: error: --map takes OLD=NEW, each without line breaks, not \"C:\\ROMS\"\n"));
    const CliRun noFolder = Run({"import-games", "--format", "retroarch", list, "--emulator", "Arcade", "--rom-folder",
                                 TempFile("nowhere")});
    EXPECT_EQ(noFolder.exitCode, 2) << noFolder.err.toStdString();

    const CliRun run = Run({"import-games", "--format", "retroarch", list, "--emulator", "Arcade", "--map",
                            QStringLiteral("C:\\ROMS\\MAME=") + TempFile("mame")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString moved = TempFile("mame/MAME/The Gladiator Road Of The Sword/theglad100.zip");
    EXPECT_TRUE(run.out.contains(QStringLiteral("game file missing (imported as given): ") + moved)) << run.out.toStdString();
    const QStringList row = GameRow(QStringLiteral(
        "The Gladiator / Shen Jian Fu Mo Lu / Shen Jian Fengyun (M68k label V100) (ARM label V100, ROM 01/16/03 SHEN JIAN)"));
    EXPECT_EQ(row.value(GameColumn("file")), moved);
    EXPECT_EQ(row.value(GameColumn("zip_element")), QStringLiteral("u6.rom"));
}

TEST_F(CliFrontEnds, TheFavouritesNameIsReservedAndSaidToBe)
{
    SaveCatalogue();
    const QByteArray emulators = readBytes(AppFile("Emulators.KAV"));
    const QString list = copy("retroarch/playlists/MAME.lpl", QStringLiteral("ra/MAME.lpl"));
    const CliRun run = Run({"import-games", "--format", "retroarch", list, "--emulator", "Favourites"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringLiteral("kavra-cli: error: \"Favourites\" is the name of the favourites list, which no "
                                      "emulator can share; choose another name\n"));
    EXPECT_EQ(readBytes(AppFile("Emulators.KAV")), emulators);
}

TEST_F(CliFrontEnds, ADatIsRegisteredAndADamagedOneIsRefusedAndAppliesNothing)
{
    const int arcade = AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
    AddGame(QStringLiteral("Kept"), QStringLiteral("/roms/alieninv.zip"), arcade);
    AddGame(QStringLiteral("Also kept"), QStringLiteral("/roms/backgamm.zip"), arcade);
    SaveCatalogue();
    const QByteArray whole = readBytes(fixturePath(QStringLiteral("frontends/dat/FinalBurn Neo Channel F (cut).dat")));
    const QString dat = TempFile("dats/channelf.dat");

    // Damaged files are refused before they are registered.
    writeBytes(dat, utf16LeWithMark(QString::fromUtf8(whole)));
    CliRun run = Run({"resource-add", dat, "--emulator", "Arcade"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringLiteral("kavra-cli: error: %1, line 1: UTF-16 text, which is not read: save the file as UTF-8\n").arg(dat));
    EXPECT_FALSE(QFileInfo::exists(AppFile("Resources.KAV")));

    writeBytes(dat, whole);
    run = Run({"resource-add", dat, "--emulator", "arcade"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("%1 (an XML DAT of 3 game(s)) serves Arcade\n").arg(dat));
    EXPECT_TRUE(readBytes(AppFile("Resources.KAV")).contains(dat.toUtf8()));

    // Cut inside the second game after it was registered: match names the damage and renames nothing.
    const QByteArray cut = whole.left(whole.indexOf("<rom name=\"sl31254.rom\"", whole.indexOf("backgamm")));
    writeBytes(dat, cut);
    const QByteArray games = readBytes(AppFile("Games.KAV"));
    run = Run({"match", "Arcade"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringLiteral("kavra-cli: error: %1, line %2: the file ends inside an element; nothing was renamed\n")
                           .arg(dat)
                           .arg(cut.count('\n') + 1));
    EXPECT_EQ(readBytes(AppFile("Games.KAV")), games);

    writeBytes(dat, whole);
    run = Run({"match", "Arcade"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("2 of 2 game(s) renamed\n"));
    EXPECT_FALSE(GameRow(QStringLiteral("Alien Invasion")).isEmpty());
}

TEST_F(CliFrontEnds, MediaNamedAfterAPlainGamesCrcAreFound)
{
    // What rename-media-to-crc makes of a plain game file's picture.
    const int nes = AddEmulator(QStringLiteral("NES"), QStringLiteral("/emu/nes"), true);
    const QString rom = TempFile("roms/nesertbus.nes");
    writeBytes(rom, readBytes(fixturePath(QStringLiteral("frontends/roms/nesertbus.nes"))));
    AddGame(QStringLiteral("NESertBus"), rom, nes);
    SaveCatalogue();
    ASSERT_EQ(CrcOfFile(rom), QStringLiteral("E179272B"));
    writeBytes(TempFile("snaps/E179272B.png"), "png");
    const CliRun run = Run({"media-search", "NES", QStringLiteral("picture:") + TempFile("snaps")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("emulator\tgame\tfile\tkind\tfolder\n")) << "no game left without a picture";
    EXPECT_TRUE(readBytes(AppFile("Games.KAV")).contains(TempFile("snaps/E179272B.png").toUtf8()));
}

TEST_F(CliFrontEnds, StandAloneSessionsCountInEveryCommandAndStayUntilSaved)
{
    const int arcade = AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
    AddGame(QStringLiteral("Pac-Man"), QStringLiteral("/roms/pacman.zip"), arcade);
    SaveCatalogue();
    QByteArray sessions;
    for (int i = 0; i < 5; ++i)
        sessions += "pacman.zip\xac" "Arcade\xac" "00:10:00\r\n";
    writeBytes(AppFile("runstats.kav"), sessions);

    // A listing counts them and leaves the file.
    EXPECT_EQ(GameRow(QStringLiteral("Pac-Man")).value(GameColumn("play_count")), QStringLiteral("5"));
    EXPECT_EQ(readBytes(AppFile("runstats.kav")), sessions);
    // So does a command that saves no games file.
    CliRun run = Run({"add-emulator", "NES", "--exe", "/emu/nes"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(readBytes(AppFile("runstats.kav")), sessions);
    // One that saves the games file takes them in for good.
    run = Run({"replace", "Pac", "Puck", "--emulator", "Arcade"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(AppFile("runstats.kav")));
    const QStringList row = GameRow(QStringLiteral("Puck-Man"));
    EXPECT_EQ(row.value(GameColumn("play_count")), QStringLiteral("5"));
    EXPECT_EQ(row.value(GameColumn("play_seconds")), QStringLiteral("3000"));
}

TEST_F(CliFrontEnds, AStandAloneDataFileIsMadeFromTheCommandLine)
{
    const int arcade = AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
    AddGame(QStringLiteral("Pac-Man"), QStringLiteral("/roms/pacman.bin"), arcade);
    SaveCatalogue();
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_DATA_HOME"), TempFile("data"));
    const CliRun run = Run({"standalone", "pac-man", "--emulator", "Arcade", "--shortcut"}, environment);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString dataFile = AppFile("game files/pacman.KGF");
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
    EXPECT_EQ(lines[0], dataFile);
    EXPECT_EQ(lines[1], QStringLiteral("menu entry: Kavra/Arcade [Pac-Man]"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("start it with: "))) << lines[2].toStdString();
    EXPECT_TRUE(readBytes(dataFile).startsWith("pacman.bin\xc2\xac" "Arcade\r\n"));
    EXPECT_TRUE(QFileInfo::exists(TempFile("data/applications/Kavra/Arcade [Pac-Man].desktop")));

    const CliRun unknown = Run({"standalone", "Galaga"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err, QStringLiteral("kavra-cli: error: unknown game \"Galaga\"\n"));
}

} // namespace
