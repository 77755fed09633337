#include "ArgvRecord.h"
#include "process/CommandLine.h"
#include "process/ErrorOutputTail.h"
#include "process/ProgramFile.h"
#include "process/ShellAndWait.h"
#include "support/Printers.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavra;
using kavra::test::ScriptedPrompter;

TEST(CommandLine, SplitsLikeAShell)
{
    const struct {
        const char* line;
        QStringList words;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"mame pacman", {"mame", "pacman"}},
        {"  mame   -skip_gameinfo\tpacman  ", {"mame", "-skip_gameinfo", "pacman"}},
        {"\"/opt/My Emu/emu\" \"/roms/Pac Man.zip\"", {"/opt/My Emu/emu", "/roms/Pac Man.zip"}},
        {"emu '/roms/it''s/a b'", {"emu", "/roms/its/a b"}},
        {"emu 'say \"hi\"' \"it's\"", {"emu", "say \"hi\"", "it's"}},
        {"emu -cfg=\"a b\"c", {"emu", "-cfg=a bc"}},
        {"emu \"\" ''", {"emu", "", ""}},
        {"emu a\\ b \\\"q\\\" c\\\\d", {"emu", "a b", "\"q\"", "c\\d"}},
        {"emu 'single \\ keeps' \"dq \\\" \\\\ \\n\"", {"emu", "single \\ keeps", "dq \" \\ \\n"}},
        {"emu one\\\ntwo", {"emu", "onetwo"}},
        {"emu \"unterminated arg", {"emu", "unterminated arg"}},
        {"emu trailing\\", {"emu", "trailing\\"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(QString::fromUtf8(c.line)), c.words) << c.line;
}

namespace {

class ShellAndWaitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        record = dir.filePath(QStringLiteral("record.txt"));
        qputenv("KAVRA_RECORD_FILE", QFile::encodeName(record));
        // A program path with a blank in it, as under "Program Files".
        program = dir.filePath(QStringLiteral("My Emulators/emu"));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("My Emulators"))));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KAVRA_ARGV_RECORDER), program));
    }
    void TearDown() override
    {
        qunsetenv("KAVRA_RECORD_FILE");
        qunsetenv("KAVRA_EXIT_CODE");
        qunsetenv("KAVRA_SLEEP_MS");
    }

    QTemporaryDir dir;
    QString record;
    QString program;
    ScriptedPrompter prompter;
};

} // namespace

TEST_F(ShellAndWaitTest, RunsTheProgramInItsFolderAndReturnsItsExitCode)
{
    qputenv("KAVRA_EXIT_CODE", "7");
    const QString work = dir.filePath(QStringLiteral("work dir"));
    ASSERT_TRUE(QDir().mkpath(work));
    const QString line = QStringLiteral("\"%1\" -rompath '/roms/Pac Man' \"it's \\\"quoted\\\"\" plain").arg(program);
    EXPECT_EQ(ShellAndWait(line, 1, prompter, work), ShellResult::exited(7));
    const test::ArgvRecord seen = test::ReadArgvRecord(record);
    EXPECT_EQ(seen.folder, QDir(work).canonicalPath());
    EXPECT_EQ(seen.arguments,
              (QStringList{"-rompath", "/roms/Pac Man", "it's \"quoted\"", "plain"}));
}

TEST_F(ShellAndWaitTest, LetsEventsRunWhileWaiting)
{
    qputenv("KAVRA_SLEEP_MS", "450");
    EXPECT_TRUE(ShellAndWait(QStringLiteral("'%1'").arg(program), 0, prompter).succeeded());
    // About one call per 100 ms of waiting.
    EXPECT_GE(prompter.eventCalls, 3);
    EXPECT_LE(prompter.eventCalls, 12); // not a busy loop
    EXPECT_EQ(test::ReadArgvRecord(record).folder, QDir::currentPath());
}

// A program that cannot start is never taken for one that ran and ended with
// the same number: exit code 2 is not "not found".
TEST_F(ShellAndWaitTest, StartFailuresExitCodesAndSignalsAreKeptApart)
{
    const QString notExecutable = dir.filePath(QStringLiteral("data.txt"));
    test::writeBytes(notExecutable, "text");
    const QString folder = dir.filePath(QStringLiteral("My Emulators"));
    const struct {
        const char* what;
        QString line;
        QString folder;
        ShellResult::Outcome outcome;
        int number;     // the start error, exit code or signal
        QString reason; // a part of the error text
    } cases[] = {
        {"empty line", QString(), {}, ShellResult::Outcome::NotStarted, ShellResult::NotFound, "empty"},
        {"not on the path", QStringLiteral("kavra-no-such-program --x"), {}, ShellResult::Outcome::NotStarted,
         ShellResult::NotFound, "kavra-no-such-program was not found"},
        {"missing", dir.filePath(QStringLiteral("missing/emu")), {}, ShellResult::Outcome::NotStarted,
         ShellResult::NotFound, "does not exist"},
        {"not executable", notExecutable, {}, ShellResult::Outcome::NotStarted, ShellResult::AccessDenied,
         "data.txt is not an executable file"},
        {"a folder", dir.path(), {}, ShellResult::Outcome::NotStarted, ShellResult::AccessDenied, "not an executable"},
        {"missing working folder", QStringLiteral("\"%1\"").arg(program), dir.filePath(QStringLiteral("no-such-folder")),
         ShellResult::Outcome::NotStarted, ShellResult::NotFound, "no-such-folder does not exist"},
        {"exits 2", QStringLiteral("sh -c 'exit 2'"), {}, ShellResult::Outcome::Exited, 2, {}},
        {"killed", QStringLiteral("sh -c 'kill -SEGV $$'"), {}, ShellResult::Outcome::Killed, 11, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ShellResult result = ShellAndWait(c.line, 1, prompter, c.folder);
        EXPECT_EQ(result.outcome(), c.outcome);
        EXPECT_EQ(result.started(), c.outcome != ShellResult::Outcome::NotStarted);
        EXPECT_FALSE(result.succeeded());
        const int number = c.outcome == ShellResult::Outcome::NotStarted ? result.startError()
                           : c.outcome == ShellResult::Outcome::Exited   ? result.exitCode()
                                                                         : result.signal();
        EXPECT_EQ(number, c.number);
        EXPECT_TRUE(result.errorText().contains(c.reason)) << result.errorText().toStdString();
        EXPECT_EQ(result.errorText().isEmpty(), result.started());
    }
    EXPECT_FALSE(QFile::exists(record));

    // A relative program path is found from the working folder.
    EXPECT_TRUE(ShellAndWait(QStringLiteral("./emu arg"), 1, prompter, folder).succeeded());
    EXPECT_EQ(test::ReadArgvRecord(record).arguments, QStringList{"arg"});
}

// The waiting program may end a child that has run too long: the child is
// gone and the result says why.
TEST_F(ShellAndWaitTest, AStopCheckEndsTheChild)
{
    qputenv("KAVRA_SLEEP_MS", "30000");
    int asked = 0;
    const ShellResult result = ShellAndWait(QStringLiteral("'%1'").arg(program), 1, prompter, QString(),
                                            [&asked]() -> std::optional<QString> {
                                                if (++asked < 3)
                                                    return std::nullopt;
                                                return QStringLiteral("it printed nothing");
                                            });
    EXPECT_EQ(result, ShellResult::stopped(QStringLiteral("it printed nothing")));
    EXPECT_EQ(result.describe(), QStringLiteral("was stopped: it printed nothing"));
    EXPECT_EQ(asked, 3);
}

// The last lines of what a program wrote to its standard error come back,
// however much it wrote, and still reach this program's standard error.
TEST_F(ShellAndWaitTest, TheLastLinesOfTheErrorOutputAreKeptAndPassedOn)
{
    ErrorOutputTail tail(3);
    testing::internal::CaptureStderr();
    const ShellResult result = ShellAndWaitKeepingErrors(
        QStringLiteral("sh -c 'i=0; while [ $i -lt 5000 ]; do i=$((i+1)); echo \"line $i\" >&2; done; printf partial >&2; exit 4'"),
        1, prompter, {}, {}, tail);
    const std::string passedOn = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, ShellResult::exited(4));
    EXPECT_EQ(tail.lines(), (QStringList{"line 4999", "line 5000", "partial"}));
    EXPECT_NE(passedOn.find("line 1\nline 2\n"), std::string::npos);
    EXPECT_NE(passedOn.find("line 5000\npartial"), std::string::npos);
}

TEST(ProgramFile, OnlyAnExecutableFileIsAProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath(QStringLiteral("notes.txt"));
    test::writeBytes(plain, "text");
    const QString program = dir.filePath(QStringLiteral("emu"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KAVRA_ARGV_RECORDER), program));
    const struct {
        QString path;
        ProgramFileProblem problem;
    } cases[] = {
        {program, ProgramFileProblem::None},
        {QString(), ProgramFileProblem::Missing},
        {dir.filePath(QStringLiteral("gone")), ProgramFileProblem::Missing},
        {dir.path(), ProgramFileProblem::NotAFile},
        {plain, ProgramFileProblem::NotExecutable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckProgramFile(c.path), c.problem) << c.path.toStdString();
}
