// Launching a game in the test emulator, and printing its command instead.
#include "CliFixture.h"

#include <QDir>
#include "catalogue/ParameterType.h"
#include "common/ArgvRecord.h"
#include "support/TestFiles.h"

#include <QFileInfo>

using namespace kavra;
using namespace kavra::test;
using kavra::test::readBytes;
using kavra::test::writeBytes;

namespace {

class CliLaunch : public CliFixture {
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        direct = AddEmulator(QStringLiteral("Direct"), QStringLiteral(KAVRA_ARGV_RECORDER));
        batch = AddEmulator(QStringLiteral("Batch"), QStringLiteral(KAVRA_ARGV_RECORDER), false, false);
        AddGame(QStringLiteral("Pac-Man"), QStringLiteral("/roms/pacman"), direct);
        AddGame(QStringLiteral("Pac-Man"), QStringLiteral("/roms/pacman"), batch);
        AddGame(QStringLiteral("Galaga"), QStringLiteral("/roms/galaga"), batch);
        SaveCatalogue();
        environment.insert(QStringLiteral("KAVRA_RECORD_FILE"), recordFile());
    }

    QString recordFile() const { return TempFile("argv.txt"); }

    int direct = 0;
    int batch = 0;
    QProcessEnvironment environment;
};

TEST_F(CliLaunch, RunsTheGameAndSavesItsPlayStatistics)
{
    environment.insert(QStringLiteral("KAVRA_SLEEP_MS"), QStringLiteral("1500"));
    const CliRun run = Run({"launch", "pac-man", "--emulator", "Direct"}, environment);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ArgvRecord record = ReadArgvRecord(recordFile());
    EXPECT_EQ(record.folder, QFileInfo(QStringLiteral(KAVRA_ARGV_RECORDER)).absolutePath());
    EXPECT_EQ(record.arguments.value(0), QStringLiteral("pacman")) << record.arguments.join(u' ').toStdString();

    const QStringList row = GameRow(QStringLiteral("Pac-Man"));
    EXPECT_EQ(row.value(GameColumn("emulator")), QStringLiteral("Direct"));
    EXPECT_EQ(row.value(GameColumn("play_count")), QStringLiteral("1"));
    const int seconds = row.value(GameColumn("play_seconds")).toInt();
    EXPECT_GE(seconds, 1);
    EXPECT_LE(seconds, 10);

    // A second run adds to what the first one saved.
    environment.insert(QStringLiteral("KAVRA_SLEEP_MS"), QStringLiteral("0"));
    ASSERT_EQ(Run({"launch", "Pac-Man", "--emulator", "Direct"}, environment).exitCode, 0);
    EXPECT_EQ(GameRow(QStringLiteral("Pac-Man")).value(GameColumn("play_count")), QStringLiteral("2"));
}

// A batch file that cannot be written is named with its reason, on one line,
// and nothing runs.
TEST_F(CliLaunch, ABatchFileThatCannotBeWrittenIsNamedWithItsReason)
{
    const QString script = AppFile(".run/runme.sh");
    ASSERT_TRUE(QDir().mkpath(script));
    const CliRun run = Run({"launch", "Galaga"}, environment);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(script + QStringLiteral(" could not be saved: a folder of that name is in the way")))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("extract"), Qt::CaseInsensitive)) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(recordFile()));
    EXPECT_EQ(GameRow(QStringLiteral("Galaga")).value(GameColumn("play_count")), QStringLiteral("0"));
}

TEST_F(CliLaunch, BatchLaunchedEmulatorRunsThroughTheScript)
{
    const CliRun run = Run({"launch", "Galaga"}, environment);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadArgvRecord(recordFile()).arguments.value(0), QStringLiteral("galaga"));
    EXPECT_TRUE(QFileInfo::exists(AppFile(".run/runme.sh")));
    EXPECT_EQ(GameRow(QStringLiteral("Galaga")).value(GameColumn("play_count")), QStringLiteral("1"));
}

// A dry run writes nothing anywhere and prints what the launch would run:
// the command, or the batch file's lines ending with the batch form of the
// command; then the configuration lines it would change.
TEST_F(CliLaunch, PrintOnlyShowsExactlyWhatALaunchRunsAndWritesNothing)
{
    auto& batchEmulator = context.catalogue.emulator(EmulatorId(batch));
    batchEmulator.booParametersBeforeFile = true;
    batchEmulator.booIncludeFullPath = true;
    batchEmulator.strConfigurationFile = TempFile("emu.ini");
    ParameterRecord fast;
    fast.strParameter = QStringLiteral("-fast");
    ParameterRecord video;
    video.strParameter = QStringLiteral("video=gl");
    video.bytType = ptConfigEntry;
    batchEmulator.Parameters = {fast, video};
    writeBytes(TempFile("emu.ini"), "# settings\r\nvideo=soft\r\nsound=on\r\n");
    writeBytes(TempFile("it's.rom"), "rom");
    const int quoted = AddGame(QStringLiteral("Quoted"), TempFile("it's.rom"), batch);
    context.catalogue.game(GameId(quoted)).ParameterOn = {true, true};
    SaveCatalogue();
    const QString before = QStringList(kavra::test::filesUnder(app.path()) + kavra::test::filesUnder(work.path())).join(u'\n');
    const QByteArray configuration = readBytes(TempFile("emu.ini"));

    const CliRun directRun = Run({"launch", "Pac-Man", "--emulator", "Direct", "--print-only"}, environment);
    ASSERT_EQ(directRun.exitCode, 0) << directRun.err.toStdString();
    EXPECT_EQ(directRun.out, QStringLiteral("./argv_recorder pacman  \n"));

    const CliRun batched = Run({"launch", "Quoted", "--print-only"}, environment);
    ASSERT_EQ(batched.exitCode, 0) << batched.err.toStdString();
    const QString copy = TempFile("it_s.rom");
    const QString config = TempFile("emu.ini");
    EXPECT_EQ(batched.out, QStringLiteral("# Batch file Created by Kavra\n"
                                          "cd %1\n"
                                          "exec ./argv_recorder -fast %2\n"
                                          "\n"
                                          "--- %3\n"
                                          "+++ %3\n"
                                          "@@ -2 +2 @@\n"
                                          "-video=soft\n"
                                          "+video=gl\n")
                               .arg(QFileInfo(QStringLiteral(KAVRA_ARGV_RECORDER)).absolutePath(), copy, config));
    EXPECT_TRUE(batched.err.contains(QStringLiteral("the game file is copied to ") + copy)) << batched.err.toStdString();
    // A second dry run passes the same path; a game may also be named by its index.
    EXPECT_EQ(Run({"launch", QString::number(quoted), "--print-only"}, environment).out, batched.out);

    const QString after = QStringList(kavra::test::filesUnder(app.path()) + kavra::test::filesUnder(work.path())).join(u'\n');
    EXPECT_EQ(after, before);
    EXPECT_EQ(readBytes(TempFile("emu.ini")), configuration);
    EXPECT_FALSE(QFileInfo::exists(recordFile()));
}

TEST_F(CliLaunch, AnAmbiguousGameFailsAndSavesNothing)
{
    const QByteArray games = readBytes(AppFile("Games.KAV"));
    const CliRun ambiguous = Run({"launch", "Pac-Man"}, environment);
    EXPECT_EQ(ambiguous.exitCode, 1);
    EXPECT_TRUE(ambiguous.err.contains(QStringLiteral("--emulator"))) << ambiguous.err.toStdString();
    EXPECT_EQ(readBytes(AppFile("Games.KAV")), games);
}

// Only a game whose emulator started counts a play and saves it; one that did
// not start ends with status 1, one that ran but failed with status 3, and
// one that failed at once is not counted.
TEST_F(CliLaunch, TheExitStatusAndThePlayCountTellHowTheLaunchEnded)
{
    const QString recorderCopy = TempFile("emus/emu");
    const QString crash = TempFile("emus/crash");
    const struct {
        const char* name;
        QString exe;
        QString game; // the game's file
        QByteArray exitCode;
        int status;
        QString error; // a part of standard error
        QString playCount;
    } cases[] = {
        {"missing", TempFile("emus/gone"), QStringLiteral("/roms/x"), "0", 1, TempFile("emus/gone") + QStringLiteral(" cannot be found"),
         QStringLiteral("0")},
        {"not executable", TempFile("emus/plain"), QStringLiteral("/roms/x"), "0", 1,
         TempFile("emus/plain") + QStringLiteral(" is not an executable file"), QStringLiteral("0")},
        {"exits 0", recorderCopy, QStringLiteral("/roms/x"), "0", 0, QString(), QStringLiteral("1")},
        {"exits 2", recorderCopy, QStringLiteral("/roms/x"), "2", 3, QStringLiteral("(emu exited with code 2)"),
         QStringLiteral("0")},
        {"killed by a signal", crash, QStringLiteral("/roms/x"), "0", 3,
         QStringLiteral("(crash was ended by signal 11), so this start is not counted"), QStringLiteral("0")},
        {"a ZIP that fails to extract", recorderCopy, TempFile("game.zip"), "0", 1,
         QStringLiteral("could not be extracted"), QStringLiteral("0")},
    };
    writeBytes(recorderCopy, readBytes(QStringLiteral(KAVRA_ARGV_RECORDER)));
    QFile::setPermissions(recorderCopy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeBytes(crash, "#!/bin/sh\nkill -SEGV $$\n");
    QFile::setPermissions(crash, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeBytes(TempFile("emus/plain"), "not a program");
    writeBytes(TempFile("game.zip"), "PK\x03\x04 not an archive");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        context.catalogue.ClearGames();
        const int emulator = AddEmulator(QString::fromLatin1(c.name), c.exe);
        context.catalogue.emulator(EmulatorId(emulator)).strExtractDirectory = TempFile("extract");
        AddGame(QStringLiteral("Game"), c.game, emulator);
        SaveCatalogue();
        environment.insert(QStringLiteral("KAVRA_EXIT_CODE"), QString::fromLatin1(c.exitCode));

        const CliRun run = Run({"launch", "Game"}, environment);

        EXPECT_EQ(run.exitCode, c.status) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.error)) << run.err.toStdString();
        EXPECT_EQ(GameRow(QStringLiteral("Game")).value(GameColumn("play_count")), c.playCount);
    }
}

} // namespace
