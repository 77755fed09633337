#include "ArgvRecord.h"
#include "process/CommandLine.h"
#include "process/ShellAndWait.h"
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
    EXPECT_EQ(ShellAndWait(line, 1, prompter, work), 7);
    const test::ArgvRecord seen = test::ReadArgvRecord(record);
    EXPECT_EQ(seen.folder, QDir(work).canonicalPath());
    EXPECT_EQ(seen.arguments,
              (QStringList{"-rompath", "/roms/Pac Man", "it's \"quoted\"", "plain"}));
}

TEST_F(ShellAndWaitTest, LetsEventsRunWhileWaiting)
{
    qputenv("KAVRA_SLEEP_MS", "450");
    EXPECT_EQ(ShellAndWait(QStringLiteral("'%1'").arg(program), 0, prompter), 0);
    // About one call per 100 ms of waiting.
    EXPECT_GE(prompter.eventCalls, 3);
    EXPECT_LE(prompter.eventCalls, 12); // not a busy loop
    EXPECT_EQ(test::ReadArgvRecord(record).folder, QDir::currentPath());
}

TEST_F(ShellAndWaitTest, ProgramsThatCannotStartGiveErrorNumbers)
{
    const QString notExecutable = dir.filePath(QStringLiteral("data.txt"));
    test::writeBytes(notExecutable, "text");
    const QString folder = dir.filePath(QStringLiteral("My Emulators"));
    const struct {
        QString line;
        QString folder;
        int error;
    } cases[] = {
        {QString(), {}, shellerror::NotFound},
        {QStringLiteral("kavra-no-such-program --x"), {}, shellerror::NotFound},
        {dir.filePath(QStringLiteral("missing/emu")), {}, shellerror::NotFound},
        {notExecutable, {}, shellerror::AccessDenied},
        {dir.path(), {}, shellerror::AccessDenied},
        {QStringLiteral("\"%1\"").arg(program), dir.filePath(QStringLiteral("no-such-folder")), shellerror::NotFound},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShellAndWait(c.line, 1, prompter, c.folder), c.error) << c.line.toStdString();
    EXPECT_FALSE(QFile::exists(record));

    // A relative program path is found from the working folder.
    EXPECT_EQ(ShellAndWait(QStringLiteral("./emu arg"), 1, prompter, folder), 0);
    EXPECT_EQ(test::ReadArgvRecord(record).arguments, QStringList{"arg"});
}

TEST_F(ShellAndWaitTest, ProgramFoundOnThePathAndCrashReported)
{
    // /bin/sh stands for any program named without a folder.
    EXPECT_EQ(ShellAndWait(QStringLiteral("sh -c 'exit 3'"), 1, prompter), 3);
    EXPECT_EQ(ShellAndWait(QStringLiteral("sh -c 'kill -SEGV $$'"), 1, prompter), kShellCrashed);
}
