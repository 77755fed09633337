// Moving emulators between catalogues and converting MAME's game list.
#include "CliFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <functional>

using namespace kavra;
using namespace kavra::test;

namespace {

using CliTransfer = CliFixture;

TEST_F(CliTransfer, ExportedEmulatorImportsUnderItsNameOnlyOnce)
{
    const int arcade = AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"), true, false);
    context.catalogue.emulator(EmulatorId(arcade)).strExtractDirectory = QStringLiteral("/tmp/extract");
    SaveCatalogue();
    const QString exported = TempFile("arcade.kav");
    const CliRun run = Run({"export-emulator", "arcade", exported});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(QFile::exists(exported));

    // The same emulator again would share its name, which games refer to it by.
    const QByteArray emulators = readBytes(AppFile("Emulators.KAV"));
    const CliRun duplicate = Run({"import-emulator", exported});
    EXPECT_EQ(duplicate.exitCode, 1);
    EXPECT_TRUE(duplicate.err.contains(QStringLiteral("\"Arcade\" is already"))) << duplicate.err.toStdString();
    EXPECT_EQ(readBytes(AppFile("Emulators.KAV")), emulators);

    QByteArray renamed = readBytes(exported);
    ASSERT_TRUE(renamed.contains("\r\nArcade\r\n"));
    writeBytes(exported, renamed.replace("\r\nArcade\r\n", "\r\nArcade Copy\r\n"));
    const CliRun imported = Run({"import-emulator", exported});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    const QStringList rows = Tsv(QStringLiteral("emulators"));
    ASSERT_EQ(rows.size(), 3);
    // Every listed field but the index and the name travels unchanged.
    EXPECT_EQ(rows[1].section(u'\t', 2), rows[2].section(u'\t', 2));
    EXPECT_EQ(rows[2].section(u'\t', 1, 1), QStringLiteral("Arcade Copy"));
    EXPECT_TRUE(readBytes(AppFile("Emulators.KAV")).contains("/tmp/extract"));
}

TEST_F(CliTransfer, UnreadableTransferFilesFail)
{
    AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
    SaveCatalogue();
    const QByteArray emulators = readBytes(AppFile("Emulators.KAV"));
    writeBytes(TempFile("empty.kav"), "");
    for (const QStringList& arguments :
         {QStringList{"import-emulator", TempFile("absent.kav")}, QStringList{"import-emulator", TempFile("empty.kav")},
          QStringList{"export-emulator", "Arcade", TempFile("no-folder/arcade.kav")},
          QStringList{"export-emulator", "Nobody", TempFile("nobody.kav")}}) {
        const CliRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments.join(u' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
        EXPECT_EQ(readBytes(AppFile("Emulators.KAV")), emulators);
    }
}

// A process that has ended but not been reaped yet still answers kill(0).
bool Runs(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0)
        return false;
    const QList<QByteArray> stat = readBytes(QStringLiteral("/proc/%1/stat").arg(pid)).split(' ');
    return stat.value(2) != "Z";
}

// Whether the process has ended, within a few seconds.
bool Ends(qint64 pid)
{
    QElapsedTimer waited;
    waited.start();
    while (Runs(pid) && waited.elapsed() < 10000)
        QThread::msleep(20);
    return !Runs(pid);
}

class CliConvertMame : public CliFixture {
protected:
    // A stand-in for MAME: a script that prints the fixture when asked with `option`.
    QString FakeMame(const QString& fixture, const QString& option = QStringLiteral("-listinfo"))
    {
        const QString path = TempFile("mame");
        writeBytes(path, ("#!/bin/sh\n[ \"$1\" = \"" + option + "\" ] && cat '" + fixturePath(fixture) + "'\nexit 0\n")
                             .toUtf8());
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return path;
    }

    QStringList ResourceLines(const QString& folder) const
    {
        return QString::fromUtf8(readBytes(folder + QStringLiteral("/MAME.KRF")))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

TEST_F(CliConvertMame, ClassicListWithGenresAndHistory)
{
    const QString out = TempFile("out");
    const CliRun run = Run({"convert-mame", "--mame", FakeMame("cli/listinfo.txt"), "--catver",
                            fixturePath("cli/catver.ini"), "--history", fixturePath("cli/history.dat"), "--text",
                            "--out", out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("2 set(s) converted"))) << run.out.toStdString();
    const QStringList lines = ResourceLines(out);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("pacman¬Pac-Man (Midway)¬Namco (Midway license)¬1980¬Maze¬")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("galaga¬"))) << lines[2].toStdString();
    const QString info = QString::fromUtf8(readBytes(out + QStringLiteral("/game info/pacman.txt")));
    EXPECT_TRUE(info.contains(QStringLiteral("Pac-Man eats dots."))) << info.toStdString();
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/game info/pacman.html")));
}

TEST_F(CliConvertMame, XmlListFromTheSecondAskIntoTheApplicationFolder)
{
    // Today's MAME answers -listinfo with nothing and lists its games only as XML.
    const CliRun run = Run({"convert-mame", "--mame", FakeMame("cli/listxml.xml", "-listxml")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = ResourceLines(app.path());
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("dkong¬Donkey Kong (US set 1)¬Nintendo of America¬1981¬")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("dkongjr¬"))) << lines[2].toStdString();
    EXPECT_TRUE(QFile::exists(AppFile("game info/dkong.html")));
}

TEST_F(CliConvertMame, NoGamesOrBadPathsLeaveTheOldResourceFile)
{
    writeBytes(AppFile("MAME.KRF"), "old");
    const QString silent = FakeMame("cli/listinfo.txt", "-never");
    const struct {
        QStringList arguments;
        int exitCode;
        const char* mentions;
    } cases[] = {
        {{"convert-mame", "--mame", silent}, 1, "listed no games"},
        {{"convert-mame", "--mame", TempFile("no-mame")}, 1, "no-mame"},
        {{"convert-mame", "--mame", silent, "--catver", TempFile("no-catver.ini")}, 1, "no-catver.ini"},
        {{"convert-mame"}, 2, "--mame"},
        {{"convert-mame", "--mame", silent, "--html", "--text"}, 2, "--text"},
    };
    for (const auto& c : cases) {
        const CliRun run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.mentions))) << run.err.toStdString();
        EXPECT_EQ(readBytes(AppFile("MAME.KRF")), QByteArray("old"));
    }
}

// A MAME that hangs is stopped once it has printed nothing for the idle
// time, and one left running when kavra-cli is killed ends with it.
TEST_F(CliConvertMame, AHangingMameIsStoppedAndNeverOutlivesKavraCli)
{
    writeBytes(AppFile("MAME.KRF"), "old");
    const QString pidFile = TempFile("mame.pid");
    const QString mame = TempFile("mame");
    writeBytes(mame, ("#!/bin/sh\necho \"game (\"\necho $$ > '" + pidFile + "'\nexec sleep 60\n").toUtf8());
    QFile::setPermissions(mame, QFile::permissions(mame) | QFile::ExeOwner);

    const CliRun stopped = Run({"convert-mame", "--mame", mame, "--idle-timeout", "1"});
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_TRUE(stopped.err.contains(QStringLiteral("was stopped: it wrote nothing"))) << stopped.err.toStdString();
    EXPECT_EQ(readBytes(AppFile("MAME.KRF")), QByteArray("old"));
    const qint64 firstPid = readBytes(pidFile).trimmed().toLongLong();
    ASSERT_GT(firstPid, 0);
    EXPECT_TRUE(Ends(firstPid)) << "the stopped MAME still runs";

    for (const char* bad : {"x", "-1"}) {
        const CliRun usage = Run({"convert-mame", "--mame", mame, "--idle-timeout", bad});
        EXPECT_EQ(usage.exitCode, 2) << bad;
        EXPECT_TRUE(usage.err.contains(QStringLiteral("--idle-timeout"))) << usage.err.toStdString();
    }

    QFile::remove(pidFile);
    QProcess cli;
    cli.start(QStringLiteral(KAVRA_CLI_PROGRAM),
              {QStringLiteral("--app-folder"), app.path(), QStringLiteral("convert-mame"), QStringLiteral("--mame"), mame});
    ASSERT_TRUE(cli.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo(pidFile).size() && waited.elapsed() < 10000)
        QThread::msleep(20);
    const qint64 pid = readBytes(pidFile).trimmed().toLongLong();
    ASSERT_GT(pid, 0);
    cli.kill();
    cli.waitForFinished();
    EXPECT_TRUE(Ends(pid)) << "MAME outlived kavra-cli";
    EXPECT_EQ(readBytes(AppFile("MAME.KRF")), QByteArray("old"));
}

// A MAME that ends with an error may have stopped anywhere, even between two
// games: its list never replaces MAME.KRF.
TEST_F(CliConvertMame, AMameThatEndsWithAnErrorKeepsTheOldResourceFile)
{
    writeBytes(AppFile("MAME.KRF"), "old");
    const QString mame = TempFile("mame");
    writeBytes(mame, ("#!/bin/sh\ncat '" + fixturePath("cli/listinfo.txt") + "'\nexit 1\n").toUtf8());
    QFile::setPermissions(mame, QFile::permissions(mame) | QFile::ExeOwner);
    const CliRun run = Run({"convert-mame", "--mame", mame});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("exit code 1"))) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("converted")));
    EXPECT_EQ(readBytes(AppFile("MAME.KRF")), QByteArray("old"));
}

// What MAME starts ends with it, however kavra-cli stops it or is stopped.
TEST_F(CliConvertMame, NothingMameStartedOutlivesTheCommand)
{
    writeBytes(AppFile("MAME.KRF"), "old");
    const QString pids = TempFile("pids");
    const QString mame = TempFile("mame");
    // MAME prints a little, starts a helper of its own and hangs.
    writeBytes(mame, ("#!/bin/sh\necho \"game (\"\nsleep 60 &\necho $! >> '" + pids + "'\necho $$ >> '" + pids
                      + "'\nexec sleep 60\n").toUtf8());
    QFile::setPermissions(mame, QFile::permissions(mame) | QFile::ExeOwner);
    const auto waitUntil = [](const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 10000)
            QThread::msleep(20);
        return done();
    };
    for (const int signal : {0, SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(signal);
        QFile::remove(pids);
        QProcess cli;
        QStringList arguments{QStringLiteral("--app-folder"), app.path(), QStringLiteral("convert-mame"),
                              QStringLiteral("--mame"), mame};
        if (signal == 0) // stopped for printing nothing for a second
            arguments << QStringLiteral("--idle-timeout") << QStringLiteral("1");
        cli.start(QStringLiteral(KAVRA_CLI_PROGRAM), arguments);
        ASSERT_TRUE(cli.waitForStarted());
        ASSERT_TRUE(waitUntil([&] { return readBytes(pids).count('\n') == 2; }));
        const QList<QByteArray> started = readBytes(pids).trimmed().split('\n');
        if (signal != 0 && cli.processId() > 0)
            ::kill(pid_t(cli.processId()), signal);
        ASSERT_TRUE(cli.waitForFinished(20000));
        EXPECT_TRUE(cli.exitStatus() == QProcess::CrashExit || cli.exitCode() != 0);
        for (const QByteArray& pid : started)
            EXPECT_TRUE(Ends(pid.toLongLong())) << "process " << pid.toStdString() << " outlived it";
        EXPECT_EQ(readBytes(AppFile("MAME.KRF")), QByteArray("old"));
    }
}

// A MAME.KRF that cannot be written is a failure, never "converted".
TEST_F(CliConvertMame, AResourceFileThatCannotBeWrittenFails)
{
    QDir().mkpath(AppFile("MAME.KRF"));
    const CliRun run = Run({"convert-mame", "--mame", FakeMame("cli/listinfo.txt")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.out.contains(QStringLiteral("converted"))) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("MAME.KRF could not be saved: a folder of that name is in the way")))
        << run.err.toStdString();
}

} // namespace
