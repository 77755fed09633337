#include "LaunchFixture.h"

#include "catalogue/GamesStore.h"
#include "app/RunStatistics.h"
#include "launch/StandaloneGameData.h"
#include "launch/StandaloneGameFiles.h"
#include "launch/StandaloneLauncher.h"
#include "support/TestFiles.h"
#include "app/CatalogueStorage.h"
#include "support/ShownMessages.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

using namespace kavra;
using namespace kavra::test;

namespace {

// A game of the recording emulator, its stand-alone data written as Kavra
// writes it, and the launcher built beside the program.
class StandaloneLauncherTest : public LaunchFixture {
public:
    StandaloneLauncherTest()
    {
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toLocal8Bit());
        emulator.strName = QStringLiteral("Recorder");
        emulator.strEXE = installRecorder(QStringLiteral("emus/emu"));
        emulator.strExtractDirectory = path(QStringLiteral("extract"));
        emulator.booDirectLaunch = true;
        context.programFolder = QFileInfo(QStringLiteral(KAVRA_OSTREL)).path();
    }
    ~StandaloneLauncherTest() override
    {
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }

    QString makeData(int game)
    {
        StandaloneGameFiles files(context);
        files.MakeGameStandaloneFiles(game);
        return files.DataFilePath(game);
    }
    QStringList recorded() const
    {
        return QString::fromUtf8(readBytes(recordFile)).split(u'\n', Qt::SkipEmptyParts);
    }
    // Kavra's next start: the sessions the launcher left are taken in, and
    // leave their file once the games file holding them is saved.
    GameRecord importedBy(const QString& gameFile)
    {
        AppContext kavra(context.gstrAppPath, prompter, platform);
        kavra.ResetEmulators();
        const EmulatorId e = kavra.catalogue.AddEmulator(emulator);
        const GameId g = kavra.catalogue.AddGame(QStringLiteral("Game"), gameFile, QString(), QString(), e, false, {},
                                                 {}, {}, {}, {});
        RunStatistics::TakeIn(kavra);
        EXPECT_TRUE(QFileInfo::exists(kavra.AppFile(QStringLiteral("runstats.kav"))));
        EXPECT_TRUE(CatalogueStorage::WriteGames(kavra));
        RunStatistics::GamesSaved(kavra);
        return kavra.catalogue.game(g);
    }

    EmulatorRecord emulator;
};

} // namespace

TEST_F(StandaloneLauncherTest, TheDataFileReadsBackAsKavraWroteIt)
{
    context.settings.gbooDisableScreenSaver = true;
    context.catalogue.gudtTSRs = {TSRRecord{QStringLiteral("/q 1"), path(QStringLiteral("dos/mouse drv"))},
                                  TSRRecord{QString(), QStringLiteral("/dos/sound")}};
    writeBytes(path(QStringLiteral("dos/mouse drv")), "tsr");
    emulator.booUseTSRs = true;
    emulator.booDirectLaunch = false;
    emulator.strConfigurationFile = path(QStringLiteral("emus/emu.cfg"));
    writeBytes(emulator.strConfigurationFile, "video=soft\r\n\r\nsound=1\r\n");
    const int e = addEmulator(emulator);
    const int g = addGame(QStringLiteral("Puck Man"), path(QStringLiteral("roms/Puck Man.zip")), e);

    StandaloneGameData data;
    ASSERT_TRUE(StandaloneGameData::ReadFile(makeData(g), LaunchDialect::Native(), data));
    EXPECT_EQ(data.gameFileName, QStringLiteral("Puck Man.zip"));
    EXPECT_EQ(data.emulatorName, QStringLiteral("Recorder"));
    EXPECT_EQ(data.commandLine, QStringLiteral("./emu 'Puck Man' "));
    EXPECT_EQ(data.extractionDirectory, path(QStringLiteral("extract/Puck Man")));
    EXPECT_EQ(data.archive, path(QStringLiteral("roms/Puck Man.zip")));
    EXPECT_EQ(data.executableFolder, path(QStringLiteral("emus")));
    EXPECT_FALSE(data.directLaunch);
    EXPECT_TRUE(data.disableScreenSaver);
    EXPECT_FALSE(data.disableWindowsKeys);
    ASSERT_EQ(data.tsrs.size(), 2);
    EXPECT_EQ(data.tsrs[0].strProgram, path(QStringLiteral("dos/mouse drv"))); // a blank in its path
    EXPECT_EQ(data.tsrs[0].strTSRParameters, QStringLiteral("/q 1"));
    EXPECT_EQ(data.tsrs[1].strProgram, QStringLiteral("/dos/sound"));
    EXPECT_EQ(data.configurationFile, emulator.strConfigurationFile);
    EXPECT_EQ(data.configurationText, QStringLiteral("video=soft\r\n\r\nsound=1\r\n")); // its blank line kept
}

TEST_F(StandaloneLauncherTest, ADamagedDataFileNamesItsLineAndRunsNothing)
{
    const QByteArray head = "game.bin\xac" "Recorder\r\n./emu game\r\n\r\n\r\n/\r\nemus\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
        qint64 line;
    } cases[] = {
        {"no TSR end", head + "1\r\n0\r\n0\r\n0\r\n", 11},
        {"a flag that is no flag", head + "1\r\nyes\r\n0\r\n0\r\n---TSR END---\r\n\r\n", 8},
        {"no separator in line 1", "game.bin Recorder\r\n1\r\n2\r\n3\r\n4\r\n5\r\n1\r\n0\r\n0\r\n0\r\n---TSR END---\r\n\r\n", 1},
        {"configuration cut short", head + "1\r\n0\r\n0\r\n0\r\n---TSR END---\r\n/emus/emu.cfg\r\nvideo=gl", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandaloneGameData data;
        const ReadResult read = StandaloneGameData::Read(c.bytes, QStringLiteral("game.KGF"), LaunchDialect::Native(), data);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().line, c.line);

        const QString file = path(QStringLiteral("app/game files/game.KGF"));
        writeBytes(file, c.bytes);
        prompter.messages.clear();
        EXPECT_FALSE(StandaloneLauncher(context).Run(file).ran());
        EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::StandaloneDataUnreadable});
        EXPECT_FALSE(QFileInfo::exists(recordFile));
    }
}

TEST_F(StandaloneLauncherTest, WithoutASelectedGameTheUserIsToldSo)
{
    StandaloneGameFiles(context).MakeGameStandaloneFiles(-1);
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::NoGameSelected});
    EXPECT_FALSE(QFileInfo::exists(context.AppFile(QStringLiteral("game files"))));
}

// A ZIP game through a batch launch with a TSR and the prepared configuration
// file, as the launch from Kavra runs it.
TEST_F(StandaloneLauncherTest, TheLauncherRunsTheSessionAndKavraCountsItAtItsNextStart)
{
    context.settings.gbooDisableScreenSaver = true;
    context.settings.gbooDeleteExtractedFiles = true;
    const QString tsrLog = path(QStringLiteral("tsr.log"));
    context.catalogue.gudtTSRs = {TSRRecord{tsrLog, installScript(QStringLiteral("dos/tsr"), "echo \"$1\" > \"$1\"\n")}};
    emulator.booUseTSRs = true;
    emulator.booDirectLaunch = false;
    emulator.strConfigurationFile = path(QStringLiteral("emus/emu.cfg"));
    ParameterRecord video;
    video.bytType = ptConfigEntry;
    video.strParameter = QStringLiteral("video=gl");
    emulator.Parameters = {video};
    writeBytes(emulator.strConfigurationFile, "video=soft\r\nsound=1\r\n");
    const int e = addEmulator(emulator);
    const QString archive = path(QStringLiteral("roms/Puck Man.zip"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("roms"))));
    writeZip(archive, {{QStringLiteral("puck.rom"), "rom"}});
    const int g = addGame(QStringLiteral("Puck Man"), archive, e, QStringLiteral("1"));
    const QString dataFile = makeData(g);
    qputenv("KAVRA_SLEEP_MS", "1100"); // a session of more than a second counts time
    // What the shortcut prepared is what the launch writes, whatever the file holds by then.
    writeBytes(emulator.strConfigurationFile, "video=soft\r\nsound=0\r\n");

    AppContext launcher(context.gstrAppPath, prompter, platform);
    launcher.localiser.SetLanguageFolder(QStringLiteral(KAVRA_DATA_DIR "/Languages/English"));
    ASSERT_TRUE(launcher.localiser.LoadMessagesFromResource());
    launcher.gstrCommandInterpreter = QStringLiteral("/bin/sh");
    EXPECT_TRUE(StandaloneLauncher(launcher).Run(dataFile).ran());

    EXPECT_EQ(recorded(), (QStringList{path(QStringLiteral("emus")), QStringLiteral("Puck Man")}));
    EXPECT_TRUE(QFileInfo::exists(tsrLog));
    EXPECT_EQ(readBytes(emulator.strConfigurationFile), QByteArray("video=gl\r\nsound=1\r\n"));
    EXPECT_EQ(platform.screenSaverCalls, (QList<bool>{false, true}));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("extract/Puck Man/puck.rom")))); // deleted after the session

    const GameRecord counted = importedBy(archive);
    EXPECT_EQ(counted.lngPlayCount, 1);
    EXPECT_GT(counted.dtePlayTime, 0.0);
    EXPECT_FALSE(QFileInfo::exists(context.AppFile(QStringLiteral("runstats.kav"))));
}

TEST_F(StandaloneLauncherTest, SessionsAddUpInTheStatisticsFile)
{
    StandaloneLauncher launcher(context);
    ASSERT_TRUE(launcher.RecordSession(QStringLiteral("a.bin"), QStringLiteral("Recorder"), 0.5));
    ASSERT_TRUE(launcher.RecordSession(QStringLiteral("a.bin"), QStringLiteral("Recorder"), 0.25));
    const GameRecord counted = importedBy(path(QStringLiteral("roms/a.bin")));
    EXPECT_EQ(counted.lngPlayCount, 2);
    EXPECT_NEAR(counted.dtePlayTime, 0.75, 1e-6);
}

// The desktop entry's Exec line, run as a desktop would: the launcher
// installed beside Kavra starts the game and leaves its statistics.
TEST_F(StandaloneLauncherTest, TheShortcutsExecLineStartsTheGame)
{
    const int e = addEmulator(emulator);
    const QString rom = path(QStringLiteral("roms/game one.bin"));
    writeBytes(rom, "rom");
    const int g = addGame(QStringLiteral("Game One"), rom, e);
    makeData(g);

    const QString entry = QString::fromUtf8(readBytes(path(QStringLiteral("data/applications/Kavra/Recorder [Game One].desktop"))));
    const QRegularExpressionMatch exec = QRegularExpression(QStringLiteral("^Exec=(.*)$"),
                                                            QRegularExpression::MultilineOption).match(entry);
    ASSERT_TRUE(exec.hasMatch()) << entry.toStdString();
    QStringList words = QProcess::splitCommand(QString(exec.captured(1)).replace(QStringLiteral("%%"), QStringLiteral("%")));
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[0], QStringLiteral(KAVRA_OSTREL));
    QProcess launcher;
    launcher.setWorkingDirectory(context.gstrAppPath);
    launcher.start(words.takeFirst(), words);
    ASSERT_TRUE(launcher.waitForFinished(30000));
    EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();

    EXPECT_EQ(recorded(), (QStringList{path(QStringLiteral("emus")), QStringLiteral("game one")}));
    EXPECT_EQ(importedBy(rom).lngPlayCount, 1);
}

// Without a display a message box would wait for ever: the launcher says
// what is wrong on standard error and ends with a status that says so.
TEST_F(StandaloneLauncherTest, WithoutADisplayADamagedDataFileIsPrintedAndTheLauncherFails)
{
    const QString dataFile = path(QStringLiteral("game files/broken.KGF"));
    writeBytes(dataFile, "only one line\r\n");
    QProcess launcher;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    launcher.setProcessEnvironment(environment);
    launcher.start(QStringLiteral(KAVRA_OSTREL), {QStringLiteral("--app-folder"), context.gstrAppPath, dataFile});
    ASSERT_TRUE(launcher.waitForFinished(20000)) << "waits for an answer nobody can give";
    EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(launcher.exitCode(), 1);
    const QString errors = QString::fromLocal8Bit(launcher.readAllStandardError());
    EXPECT_TRUE(errors.startsWith(QStringLiteral("ostrel: "))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(dataFile)) << errors.toStdString();
}
