/*
 * Tests LaunchSession end to end with real processes. The recorder emulator stores its working
 * folder and arguments in recordFile, read back with ReadArgvRecord, while /bin/sh scripts stand
 * in for emulators that crash, sleep or ignore signals. Each test builds an emulator with
 * emulatorAt, adds a game and runs launch, Launch, DryRun or fnLaunchEmulation. It then checks the
 * arguments, the written runme.sh, what is left in the extract folder, play count and play time,
 * the prompter's messages, and that the screen saver, task keys and busy flag were restored.
 * Looping tests reset emulators, games, messages and recordings before each case because the
 * fixture is shared across iterations.
 */
#include "LaunchFixture.h"

#include "../../common/ArgvRecord.h"
#include "launch/LaunchSession.h"
#include "support/Printers.h"
#include "support/TestFiles.h"
#include "support/ShownMessages.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>

#include <functional>
#include <optional>

#include <cerrno>
#include <csignal>

using namespace kavra;
using namespace kavra::test;

namespace {

// Builds a parameter of the given type, ptSwitch by default. Whether it is used depends on the
// game's parameter string or on setParameterChecks.
ParameterRecord Switch(const QString& text, quint8 type = ptSwitch)
{
    ParameterRecord p;
    p.strParameter = text;
    p.bytType = type;
    return p;
}

class LaunchSessionTest : public LaunchFixture {
public:
    LaunchSessionTest()
    {
        // Both settings are on so that every launch must switch the screen saver off and block the
        // task keys, then undo both.
        context.settings.gbooDisableScreenSaver = true;
        context.settings.gbooDisableWindowsKeys = true;
    }

    EmulatorRecord emulatorAt(const QString& executable, bool direct = true)
    {
        EmulatorRecord emulator;
        emulator.strName = QStringLiteral("Recorder");
        emulator.strEXE = executable;
        emulator.booDirectLaunch = direct;
        emulator.strExtractDirectory = path(QStringLiteral("extract"));
        return emulator;
    }

    // Returns fnLaunchEmulation's text: empty for a run that went ahead, or the composed command
    // when generateOnly is true.
    QString launch(int gameIndex, bool generateOnly = false, LaunchDialect dialect = LaunchDialect::Native())
    {
        return LaunchSession(context, dialect, &window).fnLaunchEmulation({}, gameIndex, false, generateOnly);
    }

    GameRecord& game(int index) { return context.catalogue.game(GameId(index)); }

    void expectSystemRestored()
    {
        EXPECT_TRUE(platform.screenSaverActive);
        EXPECT_FALSE(platform.taskKeysBlocked);
        // Exactly one busy period per launch: set true, then cleared.
        EXPECT_EQ(window.busy, (QList<bool>{true, false}));
    }

    RecordingWindow window;
};

} // namespace

// Blanks in the emulator's folder and name, and shell characters in the ROM name, must all reach
// the emulator unchanged.
TEST_F(LaunchSessionTest, DirectLaunchPassesAFileWithBlanksAndShellCharactersAsOneArgument)
{
    const QString exe = installRecorder(QStringLiteral("emus/my emu/run emu"));
    EmulatorRecord emulator = emulatorAt(exe);
    emulator.booIncludeFullPath = true;
    emulator.Parameters = {Switch(QStringLiteral("-fast")), Switch(QStringLiteral("-never"))};
    const int e = addEmulator(emulator);
    const QString rom = path(QStringLiteral("roms/a b;$(touch x).rom"));
    writeBytes(rom, "rom");
    // The parameter string "10" turns the first switch, -fast, on and leaves -never off, as the
    // recorded arguments show.
    const int g = addGame(QStringLiteral("Hostile"), rom, e, QStringLiteral("10"));
    // The recorder sleeps 300 ms, giving the play time a known lower bound.
    qputenv("KAVRA_SLEEP_MS", "300");
    context.settings.gbooMinimiseDuringEmulation = true;

    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(launch(g), QString());
    // Play time is kept in days. 300 ms is 300 / 86 400 000, about 3.5e-6 days, and the measured
    // wall time is the upper bound.
    const double measuredDays = double(timer.elapsed()) / 86400000.0;

    const ArgvRecord record = ReadArgvRecord(recordFile);
    EXPECT_EQ(record.folder, QFileInfo(exe).path());
    EXPECT_EQ(record.arguments, (QStringList{rom, QStringLiteral("-fast")}));
    for (const QString& file : filesUnder(dir.path()))
        EXPECT_NE(QFileInfo(file).fileName(), QStringLiteral("x")) << "the file name ran as a command";
    EXPECT_EQ(game(g).lngPlayCount, 1);
    EXPECT_GE(game(g).dtePlayTime, 300.0 / 86400000.0);
    EXPECT_LE(game(g).dtePlayTime, measuredDays);
    // Each change is made once and undone once, in that order.
    EXPECT_EQ(platform.screenSaverCalls, (QList<bool>{false, true}));
    EXPECT_EQ(platform.taskKeyCalls, (QList<bool>{true, false}));
    EXPECT_EQ(window.events, (QStringList{QStringLiteral("minimise"), QStringLiteral("restore")}));
    expectSystemRestored();
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(LaunchSessionTest, AGameOnAnEmptyDiskDriveAsksForTheDiskAndItsVolume)
{
    EmulatorRecord emulator = emulatorAt(installRecorder(QStringLiteral("emus/emu")));
    emulator.booSingleImage = true;
    emulator.booIncludeFullPath = true;
    const int e = addEmulator(emulator);
    // Paths under this folder report a removable drive. The image is not written yet, so the drive
    // reads as empty.
    platform.removableRoot = path(QStringLiteral("cdrom"));
    const QString image = path(QStringLiteral("cdrom/game.iso"));
    const int g = addGame(QStringLiteral("Disc"), image, e);
    game(g).strVolumeName = QStringLiteral("GAMECD");

    // The disk prompt, then the volume prompt twice: Retry with the wrong disk, Cancel.
    platform.diskLabel = QStringLiteral("OTHERCD");
    // The answers are given in the order the prompts appear. Cancel answers prompt number 0. Retry
    // answers the first InsertVolume while the label is still OTHERCD, and Cancel answers the
    // second, after which GameFileNotFound ends the launch.
    prompter.answer(msgbox::AnswerCancel);
    prompter.answer(msgbox::AnswerRetry);
    prompter.answer(msgbox::AnswerCancel);
    launch(g);
    EXPECT_EQ(prompter.messageNumbers(), (QList<int>{0, int(Message::InsertVolume), int(Message::InsertVolume),
                                                    int(Message::GameFileNotFound)}));
    // The volume prompt names the wanted label followed by the drive root in parentheses.
    EXPECT_EQ(prompter.messages[1].replacement, QStringLiteral("GAMECD (") + platform.removableRoot + QLatin1Char(')'));
    EXPECT_EQ(prompter.messages[1].style, msgbox::RetryCancel | msgbox::Question);
    // The system was never touched, so the disk and volume checks happen before the screen saver
    // is switched off.
    EXPECT_TRUE(platform.screenSaverCalls.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(recordFile));

    // With the right disk in, Retry finds the game and the launch goes on.
    prompter.messages.clear();
    platform.diskLabel = QStringLiteral("GAMECD");
    // The image now exists and the label matches. Cancel answers the first prompt, and Retry
    // answers InsertVolume, which lets the launch run.
    writeBytes(image, "iso");
    prompter.answer(msgbox::AnswerCancel);
    prompter.answer(msgbox::AnswerRetry);
    launch(g);
    EXPECT_EQ(prompter.messageNumbers(), (QList<int>{0, int(Message::InsertVolume)}));
    EXPECT_EQ(ReadArgvRecord(recordFile).arguments, QStringList{image});
}

TEST_F(LaunchSessionTest, BatchLaunchRunsTheScriptWithItsTsrsAndAdditionalLine)
{
    const QString log = path(QStringLiteral("order.log"));
    // The TSR lives in a folder with a blank and logs its working folder and arguments, so the
    // order of the lines can be checked against the additional line.
    const QString tsr = installScript(QStringLiteral("tsr dir/mouse drv"),
                                      "echo \"tsr $PWD $*\" >> '" + log.toUtf8() + "'\n");
    context.catalogue.gudtTSRs = {TSRRecord{QStringLiteral("/q 1"), tsr}};
    const QString exe = installRecorder(QStringLiteral("emus/dos/emu"));
    EmulatorRecord emulator = emulatorAt(exe, false);
    emulator.booUseTSRs = true;
    emulator.booParametersBeforeFile = true;
    emulator.Parameters = {Switch(QStringLiteral("-cart"), ptFilenamePrefix), Switch(QStringLiteral("-x"))};
    const int e = addEmulator(emulator);
    const QString rom = path(QStringLiteral("roms/game one.bin"));
    writeBytes(rom, "rom");
    // With "01" and parameters placed before the file, -x comes first. The ptFilenamePrefix -cart
    // goes right before the file name, which appears as 'game one' without folder or extension
    // because booIncludeFullPath is off.
    const int g = addGame(QStringLiteral("One"), rom, e, QStringLiteral("01"));
    game(g).strBatchFile = QStringLiteral("echo extra >> '") + log + QLatin1Char('\'');

    launch(g);

    const QString emuFolder = QFileInfo(exe).path();
    // Only paths with blanks are single-quoted: the TSR's folder and name, and the game file. The
    // emulator's folder, which has no blank, goes to cd as it is, and the emulator replaces the
    // shell through exec.
    EXPECT_EQ(readBytes(context.AppFile(QStringLiteral(".run/runme.sh"))),
              ("# Batch file Created by Kavra\n"
               "# Additional Batch/executable...\n"
               "echo extra >> '" + log + "'\n"
               "# Loading TSRs...\n"
               "cd '" + QFileInfo(tsr).path() + "'\n"
               "'./mouse drv' /q 1\n"
               "cd " + emuFolder + "\n"
               "exec ./emu -x -cart 'game one'\n").toUtf8());
    // The additional line ran before the TSR, and the TSR ran in its own folder with "/q 1".
    EXPECT_EQ(readBytes(log), ("extra\ntsr " + QFileInfo(tsr).path() + " /q 1\n").toUtf8());
    const ArgvRecord record = ReadArgvRecord(recordFile);
    EXPECT_EQ(record.folder, emuFolder);
    EXPECT_EQ(record.arguments, (QStringList{QStringLiteral("-x"), QStringLiteral("-cart"), QStringLiteral("game one")}));
    EXPECT_EQ(game(g).lngPlayCount, 1);
    expectSystemRestored();
}

TEST_F(LaunchSessionTest, BatchLaunchRunsTheGamesOwnCommandLineAndAConfirmedEdit)
{
    const QString exe = installRecorder(QStringLiteral("emus/emu"));
    const int e = addEmulator(emulatorAt(exe, false));
    const QString rom = path(QStringLiteral("roms/game.bin"));
    writeBytes(rom, "rom");
    const int g = addGame(QStringLiteral("One"), rom, e);
    game(g).strAltCommandLine = QStringLiteral("./emu --own");
    game(g).booUseAltCommandLine = true;
    // The queued input replaces the proposed command. Its quoted 'a b' must arrive as one
    // argument.
    prompter.input(QStringLiteral("./emu --edited 'a b'"));

    // A third argument of true makes this launch show the command for confirmation, which is
    // answered from the queued input.
    LaunchSession(context, LaunchDialect::Native(), &window).fnLaunchEmulation({}, g, true, false);

    ASSERT_EQ(prompter.inputPrompts.size(), 1);
    // The confirmation is asked with runtime text item 44.
    EXPECT_EQ(prompter.inputPrompts.first(), context.localiser.RuntimeTextItem(44));
    EXPECT_EQ(ReadArgvRecord(recordFile).arguments, (QStringList{QStringLiteral("--edited"), QStringLiteral("a b")}));
}

TEST_F(LaunchSessionTest, AZipGameIsExtractedForTheRunAndCleanedUpAfterIt)
{
    const QString exe = installRecorder(QStringLiteral("emus/emu"));
    EmulatorRecord emulator = emulatorAt(exe);
    emulator.booSingleImage = true;
    emulator.booIncludeFullPath = true;
    const int e = addEmulator(emulator);
    const QString archive = path(QStringLiteral("roms/Game Pack.zip"));
    QDir().mkpath(QFileInfo(archive).path());
    // The entry's apostrophe becomes an underscore on extraction (game's.rom becomes game_s.rom).
    // The second entry, in a subfolder, tests that clean-up removes folders too.
    writeZip(archive, {{QStringLiteral("game's.rom"), "ROM"}, {QStringLiteral("docs/readme.txt"), "text"}});
    const int g = addGame(QStringLiteral("Pack"), archive, e);
    game(g).strZipElement = QStringLiteral("game's.rom");
    // Runs before the emulator and proves the extracted file was there.
    const QString seen = path(QStringLiteral("seen.rom"));
    const QString extracted = path(QStringLiteral("extract/game_s.rom"));
    // The game's additional line copies the extracted file before the emulator starts, which
    // proves it existed at that moment.
    game(g).strBatchFile = QStringLiteral("cp '") + extracted + QStringLiteral("' '") + seen + QLatin1Char('\'');

    launch(g);

    EXPECT_EQ(readBytes(seen), QByteArray("ROM"));
    EXPECT_EQ(ReadArgvRecord(recordFile).arguments, QStringList{extracted});
    // Only the extracted files are removed; the archive itself stays.
    EXPECT_EQ(filesUnder(path(QStringLiteral("extract"))), QStringList());
    EXPECT_TRUE(QFileInfo::exists(archive));
    EXPECT_EQ(game(g).lngPlayCount, 1);
    expectSystemRestored();
}

TEST_F(LaunchSessionTest, AZipForAnEmulatorThatReadsArchivesIsPassedAsItIs)
{
    const QString exe = installRecorder(QStringLiteral("emus/emu"));
    EmulatorRecord emulator = emulatorAt(exe);
    // booProcessZips hands the archive path straight to the emulator, so the extract folder is
    // never even created.
    emulator.booProcessZips = true;
    emulator.booIncludeFullPath = true;
    const int e = addEmulator(emulator);
    const QString archive = path(QStringLiteral("roms/game.zip"));
    QDir().mkpath(QFileInfo(archive).path());
    writeZip(archive, {{QStringLiteral("game.rom"), "ROM"}});
    const int g = addGame(QStringLiteral("Zip"), archive, e);

    launch(g);

    EXPECT_EQ(ReadArgvRecord(recordFile).arguments, QStringList{archive});
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("extract"))));
}

TEST_F(LaunchSessionTest, AHostileArchiveWritesNothingOutsideTheExtractionFolder)
{
    const QString exe = installRecorder(QStringLiteral("emus/emu"));
    const int e = addEmulator(emulatorAt(exe));
    const QString archive = path(QStringLiteral("roms/evil.zip"));
    QDir().mkpath(QFileInfo(archive).path());
    // One entry tries to climb two folders above the extraction folder. The whole launch is
    // refused, and the good entry is not left behind either.
    writeZip(archive, {{QStringLiteral("good.rom"), "ROM"}, {QStringLiteral("../../escaped.txt"), "pwned"}});
    const int g = addGame(QStringLiteral("Evil"), archive, e);

    launch(g);

    // Only the emulator and the archive remain anywhere under the temporary folder.
    EXPECT_EQ(filesUnder(dir.path()), (QStringList{QStringLiteral("emus/emu"), QStringLiteral("roms/evil.zip")}));
    EXPECT_FALSE(QFileInfo::exists(recordFile));
    EXPECT_EQ(game(g).lngPlayCount, 0);
    expectSystemRestored();
}

// A launch writes over no file it did not make, and its clean-up deletes
// none: not a file of the same name in the extraction folder, and never a
// file of the catalogue, whose folders are never extraction folders.
TEST_F(LaunchSessionTest, ExtractionWritesOverNoFileItDidNotMake)
{
    const QString exe = installRecorder(QStringLiteral("emus/emu"));
    EmulatorRecord emulator = emulatorAt(exe);
    emulator.booSingleImage = true;
    emulator.booIncludeFullPath = true;
    const int e = addEmulator(emulator);
    const QString archive = path(QStringLiteral("roms/pack.zip"));
    QDir().mkpath(QFileInfo(archive).path());
    writeZip(archive, {{QStringLiteral("game.rom"), "ROM"}, {QStringLiteral("Emulators.KAV"), "from the archive"}});
    const int g = addGame(QStringLiteral("Pack"), archive, e);
    game(g).strZipElement = QStringLiteral("game.rom");
    // True when any shown message's text contains the given words.
    const auto told = [this](const QString& what) {
        return std::any_of(prompter.messages.cbegin(), prompter.messages.cend(),
                           [&](const PromptMessage& m) { return m.text.contains(what); });
    };

    // Someone's own file of that name: the launch stops and names it.
    writeBytes(path(QStringLiteral("extract/Emulators.KAV")), "mine");
    launch(g);
    EXPECT_EQ(readBytes(path(QStringLiteral("extract/Emulators.KAV"))), QByteArray("mine"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("extract/game.rom"))));
    EXPECT_FALSE(QFileInfo::exists(recordFile));
    EXPECT_TRUE(told(path(QStringLiteral("extract/Emulators.KAV"))));

    // The archive's own file, left by an earlier run: used, and left as it was found.
    writeBytes(path(QStringLiteral("extract/Emulators.KAV")), "from the archive");
    launch(g);
    EXPECT_EQ(game(g).lngPlayCount, 1);
    EXPECT_EQ(readBytes(path(QStringLiteral("extract/Emulators.KAV"))), QByteArray("from the archive"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("extract/game.rom"))));

    // The application folder as the extraction folder: refused before anything is written.
    for (const QString& folder : {context.gstrAppPath, context.gstrAppPath + QStringLiteral("/")}) {
        prompter.messages.clear();
        context.catalogue.emulator(EmulatorId(e)).strExtractDirectory = folder;
        writeBytes(context.AppFile(QStringLiteral("Emulators.KAV")), "the catalogue");
        launch(g);
        EXPECT_EQ(readBytes(context.AppFile(QStringLiteral("Emulators.KAV"))), QByteArray("the catalogue"));
        EXPECT_FALSE(QFileInfo::exists(context.AppFile(QStringLiteral("game.rom"))));
        // Still 1, from the second launch above: a refused launch counts no play.
        EXPECT_EQ(game(g).lngPlayCount, 1);
        EXPECT_TRUE(told(QStringLiteral("catalogue")));
    }
    EXPECT_TRUE(platform.screenSaverActive);
    EXPECT_FALSE(platform.taskKeysBlocked);
}

// Through the batch file the emulator gets exactly the words a direct launch
// passes: a switch or file-name prefix of an imported definition that holds
// shell syntax stays one argument and runs nothing.
TEST_F(LaunchSessionTest, BatchLaunchPassesAParametersShellSyntaxAsItsWords)
{
    const QString exe = installRecorder(QStringLiteral("emus/emu"));
    EmulatorRecord emulator = emulatorAt(exe, false);
    emulator.booParametersBeforeFile = true;
    emulator.Parameters = {Switch(QStringLiteral("-rom;touch PWNED;")),
                           Switch(QStringLiteral("-cart$(touch PWNED2)"), ptFilenamePrefix)};
    const int e = addEmulator(emulator);
    const QString rom = path(QStringLiteral("roms/game.bin"));
    writeBytes(rom, "rom");
    const int g = addGame(QStringLiteral("One"), rom, e, QStringLiteral("11"));

    launch(g);

    // Each blank-separated word becomes one argument, and none of the ; or $( ) is run by the
    // batch shell.
    EXPECT_EQ(ReadArgvRecord(recordFile).arguments,
              (QStringList{QStringLiteral("-rom;touch"), QStringLiteral("PWNED;"),
                           QStringLiteral("-cart$(touch"), QStringLiteral("PWNED2)"), QStringLiteral("game")}));
    for (const QString& file : filesUnder(dir.path()))
        EXPECT_FALSE(QFileInfo(file).fileName().startsWith(QStringLiteral("PWNED"))) << file.toStdString();
    EXPECT_EQ(game(g).lngPlayCount, 1);
}

// An archive named "...zip" gets a folder of its own under the extract
// folder, never its parent; and a link planted in the extraction folder is
// not followed, so nothing outside is written or deleted.
TEST_F(LaunchSessionTest, ExtractionStaysInItsFolderWhateverTheArchiveIsCalled)
{
    const QString exe = installRecorder(QStringLiteral("emus/emu"));
    const int e = addEmulator(emulatorAt(exe));
    const QString beside = path(QStringLiteral("keep.dat"));
    writeBytes(beside, "precious");
    // The archive's one entry has the same name as a file in the temporary folder, the parent of
    // extract. Extracting into the wrong folder would therefore overwrite it.
    const QString archive = path(QStringLiteral("roms/...zip"));
    QDir().mkpath(QFileInfo(archive).path());
    writeZip(archive, {{QStringLiteral("keep.dat"), "ROM"}});
    const int dots = addGame(QStringLiteral("Dots"), archive, e);

    launch(dots);

    EXPECT_EQ(readBytes(beside), QByteArray("precious"));
    // The recorder ran, in the emulator's own folder.
    EXPECT_EQ(ReadArgvRecord(recordFile).folder, QFileInfo(exe).path());
    EXPECT_EQ(game(dots).lngPlayCount, 1);

    const QString outside = path(QStringLiteral("outside"));
    writeBytes(outside + QStringLiteral("/f.rom"), "mine");
    QDir().mkpath(path(QStringLiteral("extract/linked")));
    // extract/linked/sub is a link to a folder outside. The archive's entry sub/f.rom would be
    // written through it if the link were followed.
    ASSERT_TRUE(QFile::link(outside, path(QStringLiteral("extract/linked/sub"))));
    const QString linkedArchive = path(QStringLiteral("roms/linked.zip"));
    writeZip(linkedArchive, {{QStringLiteral("sub/f.rom"), "ROM"}});
    const int linked = addGame(QStringLiteral("Linked"), linkedArchive, e);
    QFile::remove(recordFile);
    prompter.messages.clear();

    launch(linked);

    EXPECT_EQ(readBytes(outside + QStringLiteral("/f.rom")), QByteArray("mine"));
    EXPECT_FALSE(QFileInfo::exists(recordFile));
    // The link is reported as a failed extraction, with "is a link" in the text, and nothing is
    // run.
    ASSERT_EQ(MessagesShown(prompter), QList<Message>{Message::ExtractionFailed});
    EXPECT_TRUE(prompter.messages.first().text.contains(QStringLiteral("is a link")))
        << prompter.messages.first().text.toStdString();
    EXPECT_EQ(game(linked).lngPlayCount, 0);
}

// Every way out of a session: the screen saver and task keys as they were,
// nothing extracted left behind, and no play counted unless the game ran.
TEST_F(LaunchSessionTest, EveryWayOutRestoresTheSystemAndLeavesNoExtractedFiles)
{
    // Each case is a name, a change made to the fresh emulator and game, the messages expected,
    // and the play count expected.
    struct Case {
        const char* name;
        std::function<void(EmulatorRecord&, GameRecord&, LaunchSessionTest&)> arrange;
        QList<Message> messages;
        int playCount;
    };
    const QList<Case> cases = {
        {"missing executable", [](EmulatorRecord& e, GameRecord&, LaunchSessionTest&) { e.strEXE += QStringLiteral(".gone"); },
         {Message::ProgramNotFound}, 0},
        {"missing game", [](EmulatorRecord&, GameRecord& g, LaunchSessionTest&) { g.strFile += QStringLiteral(".gone"); },
         {Message::GameFileNotFound}, 0},
        {"archive fails its test",
         [](EmulatorRecord&, GameRecord& g, LaunchSessionTest&) { writeBytes(g.strFile, "PK\x03\x04 broken"); },
         {Message::ZipDamaged}, 0},
        {"no extract path", [](EmulatorRecord& e, GameRecord&, LaunchSessionTest&) { e.strExtractDirectory.clear(); },
         {Message::NoExtractPath}, 0},
        {"cancelled confirmation",
         [](EmulatorRecord&, GameRecord&, LaunchSessionTest& t) {
             // The command line is shown for confirmation, and the queued nullopt input cancels
             // it, which shows no message.
             t.context.settings.gbooDisplayCommandLine = true;
             t.prompter.input(std::nullopt);
         },
         {}, 0},
        {"crashing emulator",
         [](EmulatorRecord& e, GameRecord&, LaunchSessionTest& t) {
             // The script kills itself with SEGV as soon as it starts.
             e.strEXE = t.installScript(QStringLiteral("emus/crash"), "kill -SEGV $$\n");
         },
         {Message::EndedWithErrorNotCounted}, 0}, // told, and not counted: it ended at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString archive = path(QStringLiteral("roms/game.zip"));
        QDir().mkpath(QFileInfo(archive).path());
        // The nested entry makes the clean-up check cover subfolders as well as files.
        writeZip(archive, {{QStringLiteral("game.rom"), "ROM"}, {QStringLiteral("sub/more.dat"), "x"}});
        EmulatorRecord emulator = emulatorAt(installRecorder(QStringLiteral("emus/emu")));
        emulator.booSingleImage = true;
        context.settings.gbooDisplayCommandLine = false;
        // Validation must be on for the damaged-archive case to be caught before extraction.
        context.settings.gbooValidateZips = true;
        context.ResetEmulators();
        context.catalogue.ClearGames();
        // The game points at emulator 1, the index the emulator added after ResetEmulators is
        // expected to get.
        const int g = addGame(QStringLiteral("Game"), archive, 1);
        // arrange runs before addEmulator, so its changes are in the record that is added. Its
        // changes to the game act on the catalogue's own record.
        c.arrange(emulator, game(g), *this);
        addEmulator(emulator);
        prompter.messages.clear();
        // These values are reset so that each case's restoration is checked from a known state.
        platform.screenSaverActive = true;
        window.busy.clear();
        QFile::remove(recordFile);

        launch(g);

        EXPECT_EQ(MessagesShown(prompter), c.messages);
        EXPECT_EQ(game(g).lngPlayCount, c.playCount);
        EXPECT_EQ(filesUnder(path(QStringLiteral("extract"))), QStringList());
        expectSystemRestored();
    }
}

// A failure is never taken for a run: only an emulator that started counts a
// play, whether it launches directly or through the batch file, and how a run
// ended is kept apart from a start that failed. Through the batch file the
// run's end is the shell's: 128 plus the signal for a killed emulator.
TEST_F(LaunchSessionTest, OnlyAnEmulatorThatStartedCountsAPlay)
{
    using Ending = LaunchOutcome::Ending;
    using Arrange = std::function<void(EmulatorRecord&, GameRecord&, LaunchSessionTest&)>;
    // directRun and batchRun differ because in a batch launch the shell's status is seen rather
    // than the emulator's own start failure.
    struct Case {
        const char* name;
        Arrange arrange;
        Ending ending;
        std::optional<ShellResult> directRun, batchRun; // how the run ended, when it started
        QList<Message> messages;
        QString directDetail, batchDetail; // a part of the last message's text
        int playCount;
    };
    // Installs a fresh recorder as the emulator, for cases that need a real executable.
    const Arrange recorder = [](EmulatorRecord& e, GameRecord&, LaunchSessionTest& t) {
        e.strEXE = t.installRecorder(QStringLiteral("emus/emu"));
    };
    const QString missing = path(QStringLiteral("emus/gone"));
    const QList<Case> cases = {
        {"missing", [missing](EmulatorRecord& e, GameRecord&, LaunchSessionTest&) { e.strEXE = missing; },
         Ending::Stopped, std::nullopt, std::nullopt, {Message::ProgramNotFound}, missing, missing, 0},
        {"not executable",
         [recorder](EmulatorRecord& e, GameRecord& g, LaunchSessionTest& t) {
             recorder(e, g, t);
             QFile::setPermissions(e.strEXE, QFile::ReadOwner | QFile::WriteOwner);
         },
         Ending::NotStarted,
         ShellResult::notStarted(ShellResult::AccessDenied, path(QStringLiteral("emus/emu")) + QStringLiteral(" is not an executable file")),
         ShellResult::exited(126), {Message::ProgramNotFound}, QStringLiteral("is not an executable file"),
         QStringLiteral("runme.sh: exited with code 126"), 0},
        {"exits 0", recorder, Ending::Ran, ShellResult::exited(0), ShellResult::exited(0), {}, {}, {}, 1},
        {"exits 2",
         [recorder](EmulatorRecord& e, GameRecord& g, LaunchSessionTest& t) {
             recorder(e, g, t);
             // The recorder exits with this code. It is reset at the start of each case and again
             // after the loops.
             qputenv("KAVRA_EXIT_CODE", "2");
         },
         // An error at once is no play: it is reported, not counted.
         Ending::Failed, ShellResult::exited(2), ShellResult::exited(2), {Message::EndedWithErrorNotCounted},
         QStringLiteral("(emu exited with code 2)"),
         QStringLiteral("(emu exited with code 2)"), 0},
        {"killed by a signal",
         [](EmulatorRecord& e, GameRecord&, LaunchSessionTest& t) {
             e.strEXE = t.installScript(QStringLiteral("emus/crash"),
                                        "echo 'first line' >&2\necho 'no ROM in /roms' >&2\nkill -SEGV $$\n");
         },
         // The script hands its process to the emulator: the signal reaches the launch as such,
         // and the last lines of its error output come with the status.
         Ending::Failed, ShellResult::killed(11), ShellResult::killed(11), {Message::EndedWithErrorNotCounted},
         QStringLiteral("(crash was ended by signal 11)"), QStringLiteral("first line\nno ROM in /roms"), 0},
        {"a ZIP that fails to extract",
         [recorder](EmulatorRecord& e, GameRecord& g, LaunchSessionTest& t) {
             recorder(e, g, t);
             g.strFile = t.path(QStringLiteral("roms/game.zip"));
             writeZip(g.strFile, {{QStringLiteral("game.rom"), "ROM"}});
             // A file where the extraction folder should be.
             writeBytes(e.strExtractDirectory, "in the way");
         },
         Ending::Stopped, std::nullopt, std::nullopt, {Message::ExtractionFailed}, QStringLiteral("cannot be created"),
         QStringLiteral("cannot be created"), 0},
    };
    for (const bool direct : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (direct ? " (direct)" : " (batch)"));
            // Each case installs its emulator afresh, and the "not executable" case must not see
            // an earlier copy.
            QDir(path(QStringLiteral("emus"))).removeRecursively();
            // QFile::remove removes only the blocking file left by the ZIP case. It does not
            // remove a folder.
            QFile::remove(path(QStringLiteral("extract")));
            qputenv("KAVRA_EXIT_CODE", "0");
            const QString rom = path(QStringLiteral("roms/game.bin"));
            writeBytes(rom, "rom");
            // The executable path is left empty here, and each case's arrange sets it. The
            // "missing" case sets a path that is never created.
            EmulatorRecord emulator = emulatorAt(QString(), direct);
            context.ResetEmulators();
            context.catalogue.ClearGames();
            const int g = addGame(QStringLiteral("Game"), rom, 1);
            c.arrange(emulator, game(g), *this);
            addEmulator(emulator);
            prompter.messages.clear();
            window.busy.clear();

            const LaunchOutcome outcome = LaunchSession(context, LaunchDialect::Native(), &window).Launch({}, g, false);

            EXPECT_EQ(outcome.ending, c.ending);
            EXPECT_EQ(outcome.run, direct ? c.directRun : c.batchRun);
            EXPECT_EQ(MessagesShown(prompter), c.messages);
            const QString& detail = direct ? c.directDetail : c.batchDetail;
            if (!detail.isEmpty()) {
                ASSERT_FALSE(prompter.messages.isEmpty());
                EXPECT_TRUE(prompter.messages.last().text.contains(detail)) << prompter.messages.last().text.toStdString();
            }
            EXPECT_EQ(game(g).lngPlayCount, c.playCount);
            // With no play counted, the play time must stay at zero.
            if (c.playCount == 0) {
                EXPECT_EQ(game(g).dtePlayTime, 0);
            }
            expectSystemRestored();
        }
    }
    // Environment variables are process-wide, so the exit code is reset for the tests that follow.
    qputenv("KAVRA_EXIT_CODE", "0");
}

namespace {

// The process no longer runs: gone, or a zombie left for its parent (or init) to collect.
bool Ended(qint64 pid)
{
    // Signal 0 only tests whether the process exists. ESRCH means it is gone, and any other error,
    // such as EPERM, counts as still running.
    if (::kill(pid_t(pid), 0) != 0)
        return errno == ESRCH;
    // This is the Linux /proc stat file. The state field follows the last ')' and a blank, because
    // the command name inside the parentheses may itself contain ')' or blanks.
    const QByteArray stat = readBytes(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype close = stat.lastIndexOf(')');
    return close > 0 && stat.mid(close + 2, 1) == "Z";
}

} // namespace

// The couch mode's "End the game?": the session ends the emulator and what
// it started (its process group), and the play counts as a normal end does,
// however short. A session not made endable lets the game run to its end.
TEST_F(LaunchSessionTest, EndingTheGameEndsTheEmulatorsProcessGroupAndCountsThePlay)
{
    struct Case {
        const char* name;
        bool direct;
        bool endable;
        bool ignoresTerm; // only killing ends it, after the grace period
        int sleepSeconds;
        bool endedByUser;
    };
    // The cases that are ended sleep 60 s, far beyond the time limits below. The case that is not
    // endable sleeps 1 s, so it finishes on its own.
    const Case cases[] = {
        {"direct", true, true, false, 60, true},
        {"batch", false, true, false, 60, true},
        {"deaf to being told", true, true, true, 60, true},
        {"not endable", true, false, false, 1, false},
    };
    const QString leaderPid = path(QStringLiteral("emulator.pid"));
    const QString childPid = path(QStringLiteral("child.pid"));
    const QString finished = path(QStringLiteral("finished"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& file : {leaderPid, childPid, finished})
            QFile::remove(file);
        // The script optionally ignores TERM, records its own pid, starts a background sleep in
        // its process group and records that pid. It then waits and writes "finished", so that
        // file exists only if the wait returned normally.
        const QByteArray body = QByteArray(c.ignoresTerm ? "trap '' TERM\n" : "")
                                + "echo $$ > '" + leaderPid.toUtf8() + "'\n"
                                + "sleep " + QByteArray::number(c.sleepSeconds) + " &\n"
                                + "echo $! > '" + childPid.toUtf8() + "'\n"
                                + "wait\n"
                                + "echo done > '" + finished.toUtf8() + "'\n";
        const QString rom = path(QStringLiteral("roms/game.bin"));
        writeBytes(rom, "rom");
        EmulatorRecord emulator = emulatorAt(installScript(QStringLiteral("emus/game.sh"), body), c.direct);
        context.ResetEmulators();
        context.catalogue.ClearGames();
        const int g = addGame(QStringLiteral("Game"), rom, 1);
        addEmulator(emulator);
        prompter.messages.clear();
        window.busy.clear();

        LaunchSession session(context, LaunchDialect::Native(), &window);
        // When not endable, the EndGame call below has no effect and the game runs to its end.
        session.setEndable(c.endable);
        // Asked for once the game and what it started run, as the user would.
        bool asked = false;
        // The prompter calls this while the launch waits. Once the child's pid is written, the
        // game and its child are both running, so EndGame is called then. Returning false never
        // stops the prompter itself.
        prompter.stopWhen = [&] {
            if (!readBytes(childPid).trimmed().isEmpty()) {
                asked = true;
                session.EndGame();
            }
            return false;
        };
        QElapsedTimer clock;
        clock.start();
        const LaunchOutcome outcome = session.Launch({}, g, false);
        const qint64 took = clock.elapsed();
        prompter.stopWhen = {};

        EXPECT_TRUE(asked);
        EXPECT_FALSE(session.IsRunning());
        EXPECT_EQ(outcome.ending, LaunchOutcome::Ending::Ran);
        ASSERT_TRUE(outcome.run);
        // A game ended by the user reports Stopped, while one that ran to its end reports Exited.
        // Both count as a run that happened.
        EXPECT_EQ(outcome.run->outcome(), c.endedByUser ? ShellResult::Outcome::Stopped : ShellResult::Outcome::Exited);
        EXPECT_EQ(QFile::exists(finished), !c.endedByUser);
        if (c.endedByUser) {
            // Told at once; killed after the grace period when deaf to it.
            EXPECT_LT(took, c.ignoresTerm ? 20000 : 2500);
            EXPECT_GE(took, c.ignoresTerm ? 3000 : 0);
        }
        EXPECT_EQ(MessagesShown(prompter), QList<Message>());
        EXPECT_EQ(game(g).lngPlayCount, 1);
        EXPECT_GT(game(g).dtePlayTime, 0);
        expectSystemRestored();
        // Both the script and its background sleep must be gone or zombies within 5 s, which
        // proves the whole process group was ended and not only its leader.
        for (const QString& file : {leaderPid, childPid}) {
            bool number = false;
            const qint64 pid = readBytes(file).trimmed().toLongLong(&number);
            ASSERT_TRUE(number) << file.toStdString();
            KAVRA_WAIT_FOR(Ended(pid), 5000);
        }
    }
}

TEST_F(LaunchSessionTest, AnUntestedGameIsAskedAboutBeforeAndAfterTheRun)
{
    context.settings.gbooCheckGameWorks = true;
    const int e = addEmulator(emulatorAt(installRecorder(QStringLiteral("emus/emu"))));
    const QString rom = path(QStringLiteral("roms/game.bin"));
    writeBytes(rom, "rom");
    const int g = addGame(QStringLiteral("Untested"), rom, e);

    // No to the question before the run stops the launch before the system is touched.
    prompter.answer(msgbox::AnswerNo);
    launch(g);
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::UntestedGame});
    EXPECT_FALSE(QFileInfo::exists(recordFile));
    EXPECT_TRUE(platform.screenSaverCalls.isEmpty());

    // The first Yes answers the question before the run, and the second answers GameWorked after
    // it, which marks the game playable.
    prompter.answer(msgbox::AnswerYes);
    prompter.answer(msgbox::AnswerYes);
    launch(g);
    // The first UntestedGame is left over from the previous launch, since messages were not
    // cleared.
    EXPECT_EQ(MessagesShown(prompter),
              (QList<Message>{Message::UntestedGame, Message::UntestedGame, Message::GameWorked}));
    EXPECT_EQ(prompter.messages.last().replacement, QStringLiteral("Untested"));
    EXPECT_TRUE(game(g).booPlayable);
    EXPECT_EQ(game(g).lngPlayCount, 1);
}

TEST_F(LaunchSessionTest, GenerateOnlyComposesAndAppliesTheConfigurationWithoutRunningOrExtracting)
{
    const QString exe = installRecorder(QStringLiteral("emus/emu"));
    EmulatorRecord emulator = emulatorAt(exe, false);
    emulator.strConfigurationFile = path(QStringLiteral("emus/emu.ini"));
    // The ptGameFileConfigEntry writes "rom=" followed by the game's name into the configuration
    // file. With "01" only -x is passed on the command line.
    emulator.Parameters = {Switch(QStringLiteral("rom="), ptGameFileConfigEntry), Switch(QStringLiteral("-x"))};
    writeBytes(emulator.strConfigurationFile, "rom=old\r\n");
    const int e = addEmulator(emulator);
    const QString archive = path(QStringLiteral("roms/Game.zip"));
    // The archive is never opened in generate-only mode, so its content does not matter.
    writeBytes(archive, "not even read");
    const int g = addGame(QStringLiteral("Gen"), archive, e, QStringLiteral("01"));
    game(g).booUseAltCommandLine = true; // ignored: generate-only composes as a direct launch
    game(g).strAltCommandLine = QStringLiteral("other");

    // The result is the command, then CR LF, then a path under the extract folder named after the
    // archive without .zip.
    EXPECT_EQ(launch(g, true), QStringLiteral("./emu -x \r\n") + path(QStringLiteral("extract/Game")));
    // The configuration line is rewritten and keeps its CR LF line end.
    EXPECT_EQ(readBytes(emulator.strConfigurationFile), QByteArray("rom=Game\r\n"));
    EXPECT_FALSE(QFileInfo::exists(recordFile));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("extract"))));
    EXPECT_FALSE(QFileInfo::exists(context.AppFile(QStringLiteral(".run/runme.sh"))));
    EXPECT_TRUE(platform.screenSaverCalls.isEmpty());
    EXPECT_EQ(game(g).lngPlayCount, 0);
}

// A dry run writes nothing, and what it shows is what the launch then writes
// and runs: the batch file's lines, the configuration rewrite and the
// apostrophe-free copy of the game file.
TEST_F(LaunchSessionTest, ADryRunWritesNothingAndShowsWhatTheLaunchDoes)
{
    const QString exe = installRecorder(QStringLiteral("emus/emu"));
    EmulatorRecord emulator = emulatorAt(exe, false);
    emulator.booParametersBeforeFile = true;
    emulator.booIncludeFullPath = true;
    emulator.strConfigurationFile = path(QStringLiteral("emus/emu.ini"));
    emulator.Parameters = {Switch(QStringLiteral("-x")), Switch(QStringLiteral("video=gl"), ptConfigEntry)};
    writeBytes(emulator.strConfigurationFile, "# settings\r\nvideo=soft\r\n");
    const int e = addEmulator(emulator);
    // The apostrophe in the ROM name makes the launch use a copy named it_s.bin.
    const QString rom = path(QStringLiteral("roms/it's.bin"));
    writeBytes(rom, "rom");
    const int g = addGame(QStringLiteral("Quote"), rom, e, QStringLiteral("11"));
    // A snapshot taken to prove the dry run creates nothing.
    const QStringList before = filesUnder(dir.path());
    const QByteArray configuration = readBytes(emulator.strConfigurationFile);

    LaunchSession session(context, LaunchDialect::Native(), &window);
    const std::optional<LaunchPlan> plan = session.DryRun(g);
    ASSERT_TRUE(plan.has_value());
    const QString copy = path(QStringLiteral("roms/it_s.bin"));
    EXPECT_TRUE(plan->batch);
    EXPECT_EQ(plan->apostropheCopy, copy);
    // With parameters before the file and the full path included, the last script line runs the
    // copy through exec.
    EXPECT_EQ(plan->scriptLines.last(), QStringLiteral("exec ./emu -x ") + copy); // the batch "before" order
    ASSERT_TRUE(plan->configuration.has_value());
    // Line indexes start at 0, so 1 is video=soft, which becomes video=gl. The after list holds
    // lines without their CR LF.
    EXPECT_EQ(plan->configuration->ChangedLines(), QList<qsizetype>{1});
    EXPECT_EQ(plan->configuration->after, (QStringList{QStringLiteral("# settings"), QStringLiteral("video=gl")}));
    // Nothing written: no script, no copy, no configuration rewrite or backup.
    EXPECT_EQ(filesUnder(dir.path()), before);
    EXPECT_EQ(readBytes(emulator.strConfigurationFile), configuration);
    EXPECT_TRUE(session.DryRun(g).has_value());
    EXPECT_EQ(session.DryRun(g)->command, plan->command); // a second dry run shows the same

    ASSERT_TRUE(session.Launch({}, g, false).ran());
    // The written script is exactly the planned lines joined by LF, with a final LF.
    EXPECT_EQ(QString::fromUtf8(readBytes(context.AppFile(QStringLiteral(".run/runme.sh")))),
              plan->scriptLines.join(u'\n') + u'\n');
    EXPECT_EQ(readBytes(emulator.strConfigurationFile), QByteArray("# settings\r\nvideo=gl\r\n"));
    EXPECT_EQ(ReadArgvRecord(recordFile).arguments, (QStringList{QStringLiteral("-x"), copy}));
    EXPECT_FALSE(QFileInfo::exists(copy)); // deleted when the session ended
}

TEST_F(LaunchSessionTest, ASingleGameEmulatorLaunchedDirectlyIsNeverConfirmed)
{
    context.settings.gbooDisplayCommandLine = true;
    const QString exe = installRecorder(QStringLiteral("emus/solo"));
    EmulatorRecord emulator = emulatorAt(exe);
    emulator.booSingleGameEmulator = true;
    emulator.Parameters = {Switch(QStringLiteral("-windowed")), Switch(QStringLiteral("-off"))};
    context.catalogue.gintCurrentEmulator = addEmulator(emulator);
    LaunchSession session(context, LaunchDialect::Native(), &window);
    // The checks turn -windowed on and -off off, taking the place of a game's parameter string
    // when there is no game.
    session.setParameterChecks({true, false});

    // There is no game (-1). The third argument is true, but a single-game emulator launched
    // directly is never confirmed, so the shown command line asks nothing.
    session.fnLaunchEmulation(exe, -1, true, false);

    EXPECT_TRUE(prompter.inputPrompts.isEmpty());
    EXPECT_EQ(ReadArgvRecord(recordFile).arguments, QStringList{QStringLiteral("-windowed")});
}

TEST(LaunchSessionWindows, TheBatchFileAndItsCommandInTheWindowsForm)
{
    ScriptedPrompter prompter;
    PosixPlatform platform;
    AppContext context(QStringLiteral("C:\\Kavra"), prompter, platform);
    // A Windows-dialect session only composes text here: nothing is run and the C: paths need not
    // exist.
    const LaunchSession session(context, LaunchDialect(LaunchDialect::Kind::Windows));
    EmulatorRecord emulator;
    emulator.booUseTSRs = true;
    GameRecord game;
    game.strBatchFile = QStringLiteral("D:\\Tools\\pre.bat");
    const QList<TSRRecord> tsrs = {TSRRecord{QStringLiteral("/Q"), QStringLiteral("C:\\DOS\\MOUSE.COM")},
                                   TSRRecord{QString(), QStringLiteral("D:\\SB\\SBDRV.EXE")}};

    // Each TSR gets its drive, a CD to its folder, then its program and parameters. The second TSR
    // has no parameters and keeps a trailing blank. The emulator's drive and folder follow, then
    // the command.
    EXPECT_EQ(session.BatchFileLines(emulator, &game, tsrs, QStringLiteral("E:\\Emu\\Dos\\emu.exe"),
                                     QStringLiteral("emu.exe -x game")),
              (QStringList{QStringLiteral("REM Batch file Created by Kavra"),
                           QStringLiteral("REM Additional Batch/executable..."), QStringLiteral("D:\\Tools\\pre.bat"),
                           QStringLiteral("REM Loading TSRs..."), QStringLiteral("C:"), QStringLiteral("CD C:\\DOS"),
                           QStringLiteral("MOUSE.COM /Q"), QStringLiteral("D:"), QStringLiteral("CD D:\\SB"),
                           QStringLiteral("SBDRV.EXE "), QStringLiteral("E:"), QStringLiteral("CD E:\\Emu\\Dos"),
                           QStringLiteral("emu.exe -x game")}));
    emulator.booUseTSRs = false;
    // Without TSRs and without a game, only the header and the emulator's drive, folder and
    // command remain. The root folder appears as "CD C:\".
    EXPECT_EQ(session.BatchFileLines(emulator, nullptr, tsrs, QStringLiteral("C:\\emu.exe"), QStringLiteral("emu.exe")),
              (QStringList{QStringLiteral("REM Batch file Created by Kavra"), QStringLiteral("C:"),
                           QStringLiteral("CD C:\\"), QStringLiteral("emu.exe")}));

    const LaunchDialect windows(LaunchDialect::Kind::Windows);
    // The batch file path is under the application folder, named RUNME.BAT. The interpreter runs
    // it with /C and the quoted path.
    EXPECT_EQ(windows.interpreterCommand(QStringLiteral("command.com"), session.BatchFilePath().replace(u'/', u'\\')),
              QStringLiteral("command.com /C \"C:\\Kavra\\RUNME.BAT\""));
    // Windows script bytes end every line, the last included, with CR LF.
    EXPECT_EQ(windows.scriptBytes({QStringLiteral("a"), QStringLiteral("b")}), QByteArray("a\r\nb\r\n"));
}
