/*
 * Tests running an emulator's global function, a parameter of type ptGlobalFunction, through
 * GlobalFunctionRun. emulatorRunning builds a one-function emulator whose executable is a /bin/sh
 * script and makes it the catalogue's current emulator. execute runs function 0 of it. Each test
 * then checks the TEST.BAT written in the application folder, the caption and text passed to the
 * RecordingWindow, the prompter's messages and the files the platform was asked to open. The
 * output goes either to screenFile or to the file returned by the chooser callback, depending on
 * gbooOutputToScreen.
 */
#include "LaunchFixture.h"

#include "launch/GlobalFunctionRun.h"
#include "support/TestFiles.h"
#include "support/ShownMessages.h"

#include <QDir>
#include <QFileInfo>

using namespace kavra;
using namespace kavra::test;

namespace {

class GlobalFunctionRunTest : public LaunchFixture {
public:
    // An emulator whose one function runs `script`; `ownOutput` is the
    // function's own output file.
    int emulatorRunning(const QByteArray& script, const QString& ownOutput = QString())
    {
        EmulatorRecord emulator;
        emulator.strName = QStringLiteral("Lister");
        // The script's folder is what TEST.BAT changes into before it runs the script, as
        // ConsoleOutputIsRedirectedAndShownOnScreen checks.
        emulator.strEXE = installScript(QStringLiteral("emus/lister"), script);
        emulator.strExtractDirectory = path(QStringLiteral("extract"));
        ParameterRecord function;
        function.bytType = ptGlobalFunction;
        function.strParameter = QStringLiteral("-listfull");
        function.strOutputFile = ownOutput;
        // The function is the emulator's only parameter, so index 0 in execute and RunFunction
        // refers to it.
        function.booDefault = true;
        emulator.Parameters = {function};
        // The index is stored as the current emulator before it is returned, so tests can change
        // the same record afterwards through context.catalogue.emulator.
        context.catalogue.gintCurrentEmulator = addEmulator(emulator);
        return context.catalogue.gintCurrentEmulator;
    }

    void execute(int selectedGame = -1)
    {
        // The chooser always returns a value, so an empty chosenFile reaches the run as a chosen
        // but empty name. OutputToAChosenFileIsOffered... shows that this runs nothing and writes
        // no TEST.BAT. A selectedGame of -1 runs the function with no game.
        GlobalFunctionRun(context, LaunchDialect::Native(), &window).Execute(0, selectedGame, [this] {
            return std::optional<QString>(chosenFile);
        });
    }

    // This is the fixed file that output to the screen passes through. It is also the window's
    // caption when the function has no file of its own.
    QString screenFile() const { return context.AppFile(QStringLiteral("Output/TEMPOUTPUT.TXT")); }

    RecordingWindow window;
    QString chosenFile;
};

} // namespace

TEST_F(GlobalFunctionRunTest, ConsoleOutputIsRedirectedAndShownOnScreen)
{
    context.settings.gbooOutputToScreen = true;
    // The script echoes its arguments and working folder, so the shown text proves both the switch
    // and the cd.
    const int e = emulatorRunning("echo \"listed $*\"\necho \"in $PWD\"\n");

    execute();

    const QString exe = context.catalogue.emulator(EmulatorId(e)).strEXE;
    const QString folder = QFileInfo(exe).path();
    // The emulator path and the switch are separated by two blanks, and stdout is redirected into
    // the screen file.
    EXPECT_EQ(readBytes(context.AppFile(QStringLiteral("TEST.BAT"))),
              ("cd " + folder + "\n" + exe + "  -listfull >" + screenFile() + "\n").toUtf8());
    ASSERT_EQ(window.shown.size(), 1);
    // Output shown in the window has its line ends turned into CR LF, while the script wrote bare
    // LF.
    EXPECT_EQ(window.shown.first(),
              (QStringList{screenFile(), QStringLiteral("listed -listfull\r\nin ") + folder + QStringLiteral("\r\n")}));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// A function switch from an imported definition runs as its words, never
// as shell syntax.
TEST_F(GlobalFunctionRunTest, AFunctionSwitchHoldingShellSyntaxRunsNothing)
{
    context.settings.gbooOutputToScreen = true;
    const int e = emulatorRunning("printf '[%s]' \"$@\"\n");
    // The switch is replaced after the emulator is added, so the run sees the hostile text from
    // the catalogue record.
    context.catalogue.emulator(EmulatorId(e)).Parameters[0].strParameter = QStringLiteral("-list;touch PWNED;$(touch PWNED2)");

    execute();

    ASSERT_EQ(window.shown.size(), 1);
    // printf wraps each argument in brackets, so three bracketed words show the switch was split
    // only at blanks and that no ; or $( ) was interpreted.
    EXPECT_EQ(window.shown.first().last().trimmed().toStdString(), "[-list;touch][PWNED;$(touch][PWNED2)]");
    for (const QString& file : filesUnder(dir.path()))
        EXPECT_FALSE(QFileInfo(file).fileName().startsWith(QStringLiteral("PWNED"))) << file.toStdString();
}

// An empty output shows no window and offers no file: the user is told, with
// how the emulator ended and what it said on its error output.
TEST_F(GlobalFunctionRunTest, AnEmptyOutputIsToldWithHowTheEmulatorEnded)
{
    // The script writes only to stderr and exits 2, leaving the output file empty.
    emulatorRunning("echo 'no such ROM set' >&2\nexit 2\n");
    for (const bool toScreen : {true, false}) {
        SCOPED_TRACE(toScreen ? "to screen" : "to a file");
        context.settings.gbooOutputToScreen = toScreen;
        // A non-empty chosen file is needed, or the to-file pass would stop before running
        // anything.
        chosenFile = path(QStringLiteral("out/list.txt"));
        prompter.messages.clear();
        execute();
        EXPECT_TRUE(window.shown.isEmpty());
        ASSERT_EQ(MessagesShown(prompter), QList<Message>{Message::NoFunctionOutput});
        // The message names the file that stayed empty: the screen file or the chosen one.
        EXPECT_EQ(prompter.messages.first().replacement, toScreen ? screenFile() : chosenFile);
        // The text carries the script's exit code and its stderr line, joined by a newline.
        EXPECT_TRUE(prompter.messages.first().text.contains(QStringLiteral("lister exited with code 2\nno such ROM set")))
            << prompter.messages.first().text.toStdString();
        EXPECT_TRUE(platform.opened.isEmpty());
    }
}

TEST_F(GlobalFunctionRunTest, AFunctionWithItsOwnFileWritesItAndItsOldFileGoesFirst)
{
    const QString own = path(QStringLiteral("own report.txt"));
    // A stale file is planted first. The script appends "not deleted" if the file still exists
    // when it starts, so the exact "verified\n" proves it was removed before the run.
    writeBytes(own, "stale\n");
    emulatorRunning("[ -e '" + own.toUtf8() + "' ] && echo 'not deleted' >> '" + own.toUtf8() + "'\necho verified >> '"
                    + own.toUtf8() + "'\necho 'console chatter'\n", own);
    // Yes to the OpenOutput question makes the platform open the function's own file.
    prompter.answer(msgbox::AnswerYes);

    execute();

    EXPECT_EQ(readBytes(own), QByteArray("verified\n"));
    // Its console output is kept off Kavra's own output.
    EXPECT_TRUE(readBytes(context.AppFile(QStringLiteral("TEST.BAT"))).contains(" >" + screenFile().toUtf8()));
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::OpenOutput});
    EXPECT_EQ(platform.opened, QStringList{own});
}

// An output file set for a function whose emulator prints to the console:
// what it printed reaches that file, or the window, and one Output folder is used.
TEST_F(GlobalFunctionRunTest, AFunctionThatPrintsInsteadOfWritingItsOwnFileFillsItWithWhatItPrinted)
{
    const QString own = path(QStringLiteral("reports/games.txt"));
    // The script prints only, so the function's own file can get text only from what was captured
    // on stdout.
    emulatorRunning("echo \"listed $*\"\n", own);
    prompter.answer(msgbox::AnswerYes);
    execute();
    EXPECT_EQ(readBytes(own), QByteArray("listed -listfull\n"));
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::OpenOutput});
    EXPECT_EQ(platform.opened, QStringList{own});

    // In the second run, to the screen, the caption becomes the function's own file rather than
    // screenFile.
    context.settings.gbooOutputToScreen = true;
    prompter.messages.clear();
    execute();
    ASSERT_EQ(window.shown.size(), 1);
    EXPECT_EQ(window.shown.first(), (QStringList{own, QStringLiteral("listed -listfull\r\n")}));
    EXPECT_TRUE(prompter.messages.isEmpty());
    // QDir name filters are case-insensitive unless QDir::CaseSensitive is given, so exactly one
    // "Output" entry means no second folder differing only in case was created.
    EXPECT_EQ(QDir(context.gstrAppPath).entryList({QStringLiteral("output")}, QDir::Dirs), QStringList{"Output"});
}

TEST_F(GlobalFunctionRunTest, OutputToAChosenFileIsOfferedAndCancellingTheChoiceRunsNothing)
{
    emulatorRunning("echo ran\n");
    // chosenFile is still empty here, so this first run must do nothing.
    execute();
    EXPECT_FALSE(QFileInfo::exists(context.AppFile(QStringLiteral("TEST.BAT"))));
    EXPECT_TRUE(prompter.messages.isEmpty());

    chosenFile = path(QStringLiteral("out/list.txt"));
    // No declines opening the file, but the file is written all the same.
    prompter.answer(msgbox::AnswerNo);
    execute();
    EXPECT_EQ(readBytes(chosenFile), QByteArray("ran\n"));
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::OpenOutput});
    EXPECT_EQ(prompter.messages.first().replacement, chosenFile);
    EXPECT_TRUE(platform.opened.isEmpty());
}

TEST_F(GlobalFunctionRunTest, AZipGameIsExtractedBeforeTheRunAndDeletedAfterIt)
{
    context.settings.gbooOutputToScreen = true;
    // The script prints the ROM from the extract folder, so "ROM DATA" in the window proves the
    // archive was extracted before the run.
    const int e = emulatorRunning("cat \"" + path(QStringLiteral("extract")).toUtf8() + "/$1/game.rom\"\n");
    const QString archive = path(QStringLiteral("roms/Pack.zip"));
    QDir().mkpath(QFileInfo(archive).path());
    writeZip(archive, {{QStringLiteral("game.rom"), "ROM DATA\n"}});
    const int g = addGame(QStringLiteral("Pack"), archive, e);

    execute(g);

    ASSERT_EQ(window.shown.size(), 1);
    EXPECT_EQ(window.shown.first().last(), QStringLiteral("ROM DATA\r\n"));
    EXPECT_EQ(filesUnder(path(QStringLiteral("extract"))), QStringList());
    // The extraction is recorded as a leading comment line in TEST.BAT.
    EXPECT_TRUE(readBytes(context.AppFile(QStringLiteral("TEST.BAT"))).startsWith("# Extracted "));
}

TEST_F(GlobalFunctionRunTest, AnArchiveThatCannotBeExtractedRunsNothing)
{
    context.settings.gbooOutputToScreen = true;
    const int e = emulatorRunning("echo ran\n");
    const QString archive = path(QStringLiteral("roms/Broken.zip"));
    // A file that is not a ZIP gives ZipDamaged and then ExtractionFailed, in that order, and
    // neither the batch file nor a window.
    writeBytes(archive, "not a zip");
    const int g = addGame(QStringLiteral("Broken"), archive, e);

    execute(g);

    EXPECT_EQ(MessagesShown(prompter), (QList<Message>{Message::ZipDamaged, Message::ExtractionFailed}));
    EXPECT_FALSE(QFileInfo::exists(context.AppFile(QStringLiteral("TEST.BAT"))));
    EXPECT_TRUE(window.shown.isEmpty());
}

// The shell that runs the test batch file starts even when the emulator does
// not: its 127 or 126 is no output to show.
TEST_F(GlobalFunctionRunTest, AnEmulatorThatCannotRunIsReportedAndNothingShown)
{
    context.settings.gbooOutputToScreen = true;
    const int e = emulatorRunning("echo never\n");
    const QString exe = context.catalogue.emulator(EmulatorId(e)).strEXE;
    for (const bool executable : {false, true}) {
        // The first pass, with executable false, strips the execute bit. The second pass deletes
        // the file. The trace labels are the reverse of this.
        SCOPED_TRACE(executable ? "missing" : "not executable");
        if (executable)
            QFile::remove(exe);
        else
            QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner);
        prompter.messages.clear();
        // RunFunction is called directly with function 0, the screen file as output and no game.
        // It returns false when the emulator could not start.
        EXPECT_FALSE(GlobalFunctionRun(context, LaunchDialect::Native(), &window).RunFunction(0, screenFile(), -1));
        ASSERT_EQ(prompter.messages.size(), 1);
        // The single message begins with the executable's path followed by " could not be run".
        EXPECT_TRUE(prompter.messages[0].text.startsWith(exe + QStringLiteral(" could not be run")))
            << prompter.messages[0].text.toStdString();
        EXPECT_TRUE(window.shown.isEmpty());
    }
}
