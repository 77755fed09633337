// The catalogue tools for scripts: find, replace, rename-media-to-crc and report.
#include "CliFixture.h"
#include "InterruptGuard.h"
#include "TerminalPrompter.h"
#include "app/CatalogueLock.h"
#include "app/StartUp.h"
#include "catalogue/GamesStore.h"
#include "files/FileCrc.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

using namespace kavra;
using namespace kavra::test;

namespace {

class CliTools : public CliFixture {
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        arcade = AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
        nes = AddEmulator(QStringLiteral("NES"), QStringLiteral("/emu/nes"), true);
        const struct {
            const char* name;
            const char* year;
            int emulator;
        } games[] = {{"Pac-Man", "1980", arcade}, {"Ms. Pac-Man", "1981", arcade}, {"Galaxian", "198?", arcade},
                     {"Pac-Land", "1985", nes}};
        for (const auto& g : games) {
            const QString name = QString::fromLatin1(g.name);
            const int index = AddGame(name, TempFile("roms/") + name + QStringLiteral(".bin"), g.emulator);
            context.catalogue.game(GameId(index)).strYear = QString::fromLatin1(g.year);
            writeBytes(context.catalogue.game(GameId(index)).strFile, name.toUtf8() + " image");
        }
    }

    // The catalogue as Kavra would read it now.
    Catalogue SavedCatalogue()
    {
        SilentPrompter silent;
        AppContext fresh(app.path(), silent, platform);
        EXPECT_TRUE(StartUp::LoadSettingsAndTexts(fresh).isEmpty());
        EXPECT_TRUE(StartUp::LoadCatalogue(fresh, true).loaded());
        return fresh.catalogue;
    }

    QStringList SavedNames()
    {
        const Catalogue saved = SavedCatalogue();
        QStringList names;
        for (GameId game : saved.games())
            names << saved.game(game).strName;
        return names;
    }

    int arcade = 0;
    int nes = 0;
};

} // namespace

TEST_F(CliTools, FindListsTheMatchingGamesAsGamesDoes)
{
    SaveCatalogue();
    const QStringList all = Tsv(QStringLiteral("games"));
    const struct {
        QStringList arguments;
        QList<int> rows; // of the games listing
    } cases[] = {
        {{"pac"}, {1, 2, 4}},
        {{"pac", "--emulator", "Arcade"}, {1, 2}},
        {{"pac-man", "--whole-word"}, {1}},
        {{"1981", "--category", "year", "--operator", ">="}, {2, 4}}, // 198? is no number
        {{"198?", "--category", "YEAR", "--whole-word"}, {3}},
        {{"zaxxon"}, {}},
        {{"pac", "--emulator", "NES", "--emulator", "arcade"}, {1, 2, 4}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tsv(QStringLiteral("find"), c.arguments).mid(1), [&] {
            QStringList rows;
            for (int row : c.rows)
                rows << all[row];
            return rows;
        }()) << c.arguments.join(u' ').toStdString();
    }
    const CliRun text = Run({"find", "galax"});
    EXPECT_EQ(text.out, GamesStore::GameListText(context.catalogue, GameId(2)) + u'\n');
}

TEST_F(CliTools, BadFindAndReplaceInputFailsWithOneLine)
{
    SaveCatalogue();
    const QByteArray games = readBytes(AppFile("Games.KAV"));
    const struct {
        QStringList arguments;
        int exitCode;
        const char* mentions;
    } cases[] = {
        {{"find", "two", "--category", "players", "--operator", ">"}, 2, "\"two\" is not a number"},
        {{"find", "x", "--category", "colours"}, 2, "colours"},
        {{"find", "1", "--category", "year", "--operator", "=>"}, 2, "=>"},
        {{"find", "x", "--emulator", "Nope"}, 1, "Nope"},
        {{"find", ""}, 2, "nothing to find"},
        {{"replace", "", "x"}, 2, "nothing to find"},
        {{"replace", "a", "b", "--emulator", "Nope"}, 1, "Nope"},
    };
    for (const auto& c : cases) {
        const CliRun run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.mentions))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_EQ(readBytes(AppFile("Games.KAV")), games);
}

TEST_F(CliTools, ReplaceSavesTheNewNames)
{
    SaveCatalogue();
    const CliRun run = Run({"replace", "Pac", "PAC", "--emulator", "arcade", "--proper-case"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("2 game(s) renamed\n")); // Galaxian is in proper case already
    EXPECT_EQ(SavedNames(), (QStringList{"Pac-man", "Ms. Pac-man", "Galaxian", "Pac-Land"}));

    // A name that would become empty is kept and named.
    const QByteArray games = readBytes(AppFile("Games.KAV"));
    const CliRun emptied = Run({"replace", "Galaxian", ""});
    EXPECT_EQ(emptied.exitCode, 0);
    EXPECT_EQ(emptied.out, QStringLiteral("0 game(s) renamed\n"));
    EXPECT_TRUE(emptied.err.contains(QStringLiteral("\"Galaxian\" would have no name left"))) << emptied.err.toStdString();
    EXPECT_EQ(readBytes(AppFile("Games.KAV")), games);
}

TEST_F(CliTools, RenameMediaToCrcMovesOrCopiesAndSavesThePaths)
{
    const int land = 3;
    const QString snap = TempFile("media/Pac-Land.png");
    writeBytes(snap, "snap");
    context.catalogue.game(GameId(land)).MediaLocations = {
        {QStringLiteral("Gameplay image"), QStringLiteral("Preview"), snap, 0, false}};
    SaveCatalogue();
    const QString renamed =
        TempFile("media/") + CrcOfFile(context.catalogue.game(GameId(land)).strFile) + QStringLiteral(".PNG");
    const QString results = QDir::toNativeSeparators(AppFile("Output/FileName to CRC wizard results.txt"));

    const CliRun copied = Run({"rename-media-to-crc", "nes"});
    ASSERT_EQ(copied.exitCode, 0) << copied.err.toStdString();
    EXPECT_EQ(copied.out, results + u'\n');
    EXPECT_TRUE(readBytes(results).contains(renamed.toUtf8()));
    EXPECT_TRUE(QFileInfo::exists(snap));
    EXPECT_EQ(readBytes(renamed), QByteArray("snap"));
    EXPECT_EQ(SavedCatalogue().game(GameId(land)).MediaLocations.first().strSearchPath, renamed);

    // The copy is the game's media now; renaming it again finds it named already.
    const CliRun again = Run({"rename-media-to-crc", "NES", "--move", "--overwrite"});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(SavedCatalogue().game(GameId(land)).MediaLocations.first().strSearchPath, renamed);
    EXPECT_TRUE(QFileInfo::exists(snap));

    const CliRun multi = Run({"rename-media-to-crc", "Arcade"});
    EXPECT_EQ(multi.exitCode, 1);
    EXPECT_TRUE(multi.err.contains(QStringLiteral("not a single-image emulator"))) << multi.err.toStdString();
}

TEST_F(CliTools, ReportWritesTheChosenItems)
{
    SaveCatalogue();
    const QString report = TempFile("out/nes.txt");
    QDir().mkpath(TempFile("out"));
    const CliRun run = Run({"report", "NES", report, "--text", "--name", "--crc", "--hide-paths"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, report + u'\n');
    const QStringList lines = QString::fromUtf8(readBytes(report)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("ROM/Game information for NES"));
    EXPECT_EQ(lines[3], QStringLiteral("Pac-Land : Pac-Land.bin CRC32:") + CrcOfFile(TempFile("roms/Pac-Land.bin")));

    const CliRun html = Run({"report", "Arcade", TempFile("out/arcade.htm"), "--maker"});
    ASSERT_EQ(html.exitCode, 0) << html.err.toStdString();
    EXPECT_TRUE(readBytes(TempFile("out/arcade.htm")).contains("<B> 1980: </B>")); // no maker, a year

    const QString nowhere = TempFile("missing folder/r.htm");
    const CliRun failed = Run({"report", "NES", nowhere});
    EXPECT_EQ(failed.exitCode, 1);
    // The file and the reason, in one line.
    EXPECT_EQ(failed.err, QStringLiteral("kavra-cli: error: ") + nowhere
                              + QStringLiteral(" could not be saved: No such file or directory\n"));
    EXPECT_TRUE(failed.out.isEmpty());
}

TEST_F(CliTools, SavingToolsWaitForTheCatalogueWhileReportsGoOn)
{
    writeBytes(TempFile("media/x.png"), "x");
    context.catalogue.game(GameId(3)).MediaLocations = {{{}, {}, TempFile("media/x.png"), 0, false}};
    SaveCatalogue();
    const QByteArray games = readBytes(AppFile("Games.KAV"));
    CatalogueLock kavra(app.path());
    ASSERT_TRUE(kavra.Acquire());
    for (const QStringList& change : {QStringList{"replace", "Pac", "Puck"}, QStringList{"rename-media-to-crc", "NES", "--move"}}) {
        const CliRun run = Run(change);
        EXPECT_EQ(run.exitCode, 1) << change.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("is in use by Kavra"))) << run.err.toStdString();
    }
    EXPECT_EQ(readBytes(AppFile("Games.KAV")), games);
    EXPECT_TRUE(QFileInfo::exists(TempFile("media/x.png")));
    EXPECT_EQ(Run({"find", "pac"}).exitCode, 0);
    EXPECT_EQ(Run({"report", "NES", TempFile("r.txt")}).exitCode, 0);
}

TEST(InterruptGuard, SignalsAskLongWorkToStopWhileAGuardLives)
{
    QBuffer errors;
    errors.open(QIODevice::WriteOnly);
    cli::TerminalPrompter prompter(errors, false);
    {
        const cli::InterruptGuard guard;
        EXPECT_FALSE(prompter.processEvents());
        for (const int signal : {SIGINT, SIGTERM}) {
            std::raise(signal); // the process goes on
            EXPECT_TRUE(prompter.processEvents());
        }
    }
    EXPECT_FALSE(cli::InterruptGuard::Requested());
    EXPECT_FALSE(prompter.processEvents());
}
