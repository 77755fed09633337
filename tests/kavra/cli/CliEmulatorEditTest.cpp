// Setting up emulators from the command line: add-emulator and delete-emulator.
#include "CliFixture.h"
#include "app/CatalogueLock.h"
#include "catalogue/ResourceRegistry.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>

using namespace kavra;
using namespace kavra::test;

namespace {

class CliEmulatorEdit : public CliFixture {
protected:
    // The emulators listing's row of the emulator so named, header names as keys.
    QMap<QString, QString> EmulatorRow(const QString& name) const
    {
        const QStringList rows = Tsv(QStringLiteral("emulators"));
        const QStringList header = rows.value(0).split(u'\t');
        for (const QString& row : rows.mid(1)) {
            const QStringList fields = row.split(u'\t');
            if (fields.value(1) != name)
                continue;
            QMap<QString, QString> named;
            for (qsizetype i = 0; i < header.size(); ++i)
                named[header[i]] = fields.value(i);
            return named;
        }
        return {};
    }
};

TEST_F(CliEmulatorEdit, AddsAnEmulatorWithTheGivenFieldsAndDefaults)
{
    AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
    SaveCatalogue();
    const CliRun run = Run({"add-emulator", "  NES  ", "--exe", "bin/nestopia", "--system", "Famicom", "--version",
                            "1.51", "--single-image", "--process-zips", "--parameters-after", "--batch",
                            "--extract-path", "/tmp/x"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("added NES\n"));
    const auto row = EmulatorRow(QStringLiteral("NES"));
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row["system"], QStringLiteral("Famicom"));
    EXPECT_EQ(row["version"], QStringLiteral("1.51"));
    EXPECT_EQ(row["exe"], QDir::current().absoluteFilePath(QStringLiteral("bin/nestopia")));
    EXPECT_EQ(row["direct"], QStringLiteral("0"));
    EXPECT_EQ(row["single_image"], QStringLiteral("1"));
    EXPECT_EQ(row["process_zips"], QStringLiteral("1"));
    const QByteArray file = readBytes(AppFile("Emulators.KAV"));
    EXPECT_TRUE(file.contains("\r\nPARAMPOS:0\r\nSINGLEIMAGE:-1\r\n")) << file.constData();
    EXPECT_TRUE(file.contains("\r\nEXTRACTIONPATH:/tmp/x\r\n"));
    EXPECT_TRUE(file.contains("Emulator Icons/Emulators.ico\r\n")); // the first icon, as the editor's New gives

    const CliRun plain = Run({"add-emulator", "Plain", "--exe", "/emu/plain"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    const auto defaults = EmulatorRow(QStringLiteral("Plain"));
    EXPECT_EQ(defaults["direct"], QStringLiteral("1"));
    EXPECT_EQ(defaults["single_image"], QStringLiteral("0"));
    EXPECT_TRUE(readBytes(AppFile("Emulators.KAV")).contains("/emu/plain\r\n"));
}

TEST_F(CliEmulatorEdit, SingleGameEmulatorComesWithItsGame)
{
    SaveCatalogue();
    const CliRun run = Run({"add-emulator", "Pinball Deluxe", "--exe", "/emu/pinball", "--single-game"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList game = GameRow(QStringLiteral("Pinball Deluxe"));
    ASSERT_FALSE(game.isEmpty());
    EXPECT_EQ(game.value(GameColumn("emulator")), QStringLiteral("Pinball Deluxe"));
    EXPECT_EQ(game.value(GameColumn("file")), QString());
    EXPECT_EQ(EmulatorRow(QStringLiteral("Pinball Deluxe"))["single_game"], QStringLiteral("1"));
}

TEST_F(CliEmulatorEdit, RefusedNamesAndOptionsChangeNothing)
{
    AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
    SaveCatalogue();
    const QByteArray emulators = readBytes(AppFile("Emulators.KAV"));
    const QByteArray games = readBytes(AppFile("Games.KAV"));
    const struct {
        QStringList arguments;
        int exitCode;
        const char* mentions;
    } cases[] = {
        {{"add-emulator", "ARCADE", "--exe", "/emu/x"}, 1, "\"ARCADE\" is already"},
        {{"add-emulator", "Favourites", "--exe", "/emu/x"}, 1, "is the name of the favourites list"},
        {{"add-emulator", "A|B", "--exe", "/emu/x"}, 1, "cannot hold"},
        {{"add-emulator", QString(101, u'x'), "--exe", "/emu/x"}, 1, "at most 100"},
        {{"add-emulator", "   ", "--exe", "/emu/x"}, 1, "needs a name"},
        {{"add-emulator", "New One"}, 2, "--exe"},
        {{"add-emulator", "New One", "--exe", "/emu/x", "--single-game", "--full-path"}, 2, "single-game"},
        {{"delete-emulator", "Nobody"}, 1, "unknown emulator"},
        {{"delete-emulator", "Favourites"}, 1, "unknown emulator"},
    };
    for (const auto& c : cases) {
        const CliRun run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.mentions))) << run.err.toStdString();
        EXPECT_EQ(readBytes(AppFile("Emulators.KAV")), emulators);
        EXPECT_EQ(readBytes(AppFile("Games.KAV")), games);
    }
}

TEST_F(CliEmulatorEdit, DeleteRemovesTheEmulatorItsGamesAndItsRegistryName)
{
    const int arcade = AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
    const int nes = AddEmulator(QStringLiteral("NES"), QStringLiteral("/emu/nes"));
    AddGame(QStringLiteral("Pac-Man"), QStringLiteral("/roms/pacman.zip"), arcade);
    AddGame(QStringLiteral("Galaxian"), QStringLiteral("/roms/galaxian.zip"), arcade);
    AddGame(QStringLiteral("Zelda"), QStringLiteral("/roms/zelda.nes"), nes);
    SaveCatalogue();
    writeBytes(AppFile("Resources.KAV"), "0*/res/arcade.krf*Arcade|NES|\r\n");

    const CliRun run = Run({"delete-emulator", "arcade"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("deleted Arcade and its 2 game(s)\n"));
    const QStringList emulators = Tsv(QStringLiteral("emulators"));
    ASSERT_EQ(emulators.size(), 2);
    EXPECT_EQ(emulators[1].section(u'\t', 1, 1), QStringLiteral("NES"));
    const QStringList games = Tsv(QStringLiteral("games"));
    ASSERT_EQ(games.size(), 2);
    EXPECT_EQ(games[1].section(u'\t', 1, 1), QStringLiteral("Zelda"));
    // A later emulator of the same name must not inherit the old one's resource file.
    EXPECT_EQ(readBytes(AppFile("Resources.KAV")), QByteArray("0*/res/arcade.krf*NES|\r\n"));
}

TEST_F(CliEmulatorEdit, BothCommandsWaitForTheCatalogueLock)
{
    AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
    SaveCatalogue();
    const QByteArray emulators = readBytes(AppFile("Emulators.KAV"));
    {
        CatalogueLock kavra(app.path());
        ASSERT_TRUE(kavra.Acquire());
        for (const QStringList& change :
             {QStringList{"add-emulator", "NES", "--exe", "/emu/nes"}, QStringList{"delete-emulator", "Arcade"}}) {
            const CliRun run = Run(change);
            EXPECT_EQ(run.exitCode, 1) << change.join(u' ').toStdString();
            EXPECT_TRUE(run.err.contains(QStringLiteral("is in use by Kavra"))) << run.err.toStdString();
        }
        EXPECT_EQ(readBytes(AppFile("Emulators.KAV")), emulators);
    }
    EXPECT_EQ(Run({"add-emulator", "NES", "--exe", "/emu/nes"}).exitCode, 0);
}

} // namespace
