// Every saving command of kavra-cli under faults: a file-size limit from a
// few bytes to beyond the largest file (a full disk), a kill at a random
// moment and an application folder it may not write. The catalogue's files
// are afterwards either all the old ones or all the ones an undisturbed run
// writes, byte for byte, once the next command has finished what a kill cut
// short; every one of them loads; nothing half made is left behind; and a
// command that could not save says so, on one line, and fails.
#include "CliFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <csignal>
#include <unistd.h>

using namespace kavra;
using namespace kavra::test;

namespace {

using Files = QMap<QString, QByteArray>;

// The files that make the catalogue, relative to the application folder.
const QStringList kCatalogueFiles = {
    QStringLiteral("Emulators.KAV"), QStringLiteral("Games.KAV"), QStringLiteral("TSR.KAV"),
    QStringLiteral("GROUPS.KAV"), QStringLiteral("Kavra.INI"), QStringLiteral("Resources.KAV"),
    QStringLiteral("Languages/English/GameGenres.LRC"), QStringLiteral("Languages/English/CountriesOfOrigin.LRC"),
    QStringLiteral("MAME.KRF"),
};

class CliFaultInjection : public CliFixture {
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        const int arcade = AddEmulator(QStringLiteral("Arcade"), QStringLiteral(KAVRA_ARGV_RECORDER));
        const int spare = AddEmulator(QStringLiteral("Spare"), QStringLiteral("/emu/spare"));
        const int console = AddEmulator(QStringLiteral("Console"), QStringLiteral("/emu/console"), true);
        // Enough games for a games file of more than a megabyte.
        for (int i = 0; i < 6000; ++i) {
            const int game = AddGame(QStringLiteral("Game %1").arg(i), QStringLiteral("/roms/game%1.bin").arg(i), arcade);
            context.catalogue.game(GameId(game)).strManufacturer = QStringLiteral("Maker of a long name, Ltd.");
            context.catalogue.game(GameId(game)).strAltCommandLine = QStringLiteral("run it with a few words");
        }
        for (int i = 0; i < 5; ++i)
            AddGame(QStringLiteral("Spare game %1").arg(i), QStringLiteral("/roms/spare%1.bin").arg(i), spare);
        // Console games with a picture each, to be renamed after their CRCs.
        for (int i = 0; i < 40; ++i) {
            const QString rom = TempFile(QStringLiteral("console/c%1.bin").arg(i));
            writeBytes(rom, QByteArray("console rom ") + QByteArray::number(i));
            const int game = AddGame(QStringLiteral("Console %1").arg(i), rom, console);
            const QString picture = TempFile(QStringLiteral("media/c%1.png").arg(i));
            writeBytes(picture, QByteArray("picture ") + QByteArray::number(i));
            context.catalogue.game(GameId(game)).MediaLocations = {
                MediaSearchPath{QStringLiteral("Gameplay image"), QStringLiteral("Preview"), picture, 0, false}};
        }
        SaveCatalogue();
        // The match names a genre the list does not hold yet, so it saves the list too.
        const QString resource = TempFile("arcade.krf");
        writeBytes(resource, "Kavra Resource File V1\r\ngame7\xC2\xAC" "Seven\xC2\xAC\xC2\xAC\xC2\xAC" "Fresh genre\r\n");
        writeBytes(AppFile("Resources.KAV"), ("0*" + resource + "*Arcade|\r\n0*/r/none.krf*Spare|\r\n").toUtf8());
        for (const char* name : {"extra1.zip", "extra2.zip"})
            writeBytes(TempFile("roms/") + QLatin1String(name), "rom");
        for (const char* name : {"game1.png", "game2.png", "game3.png"})
            writeBytes(TempFile("snaps/") + QLatin1String(name), "snap");
        writeBytes(TempFile("es/gamelist.xml"),
                   "<gameList><game><path>./pac.zip</path><name>Pac</name><genre>Listed genre</genre></game>"
                   "<game><path>./dig.zip</path><name>Dig</name><developer>Maker</developer></game></gameList>");
        const QString mame = TempFile("mame");
        writeBytes(mame, ("#!/bin/sh\ncat '" + fixturePath("cli/listinfo.txt") + "'\n").toUtf8());
        QFile::setPermissions(mame, QFile::permissions(mame) | QFile::ExeOwner | QFile::ExeOther);
        writeBytes(AppFile("MAME.KRF"), "Kavra Resource File V1\r\nold\r\n");
        exported = TempFile("spare.emu");
        const CliRun exportRun = Run({"export-emulator", "Spare", exported});
        ASSERT_EQ(exportRun.exitCode, 0) << exportRun.err.toStdString();
        writeBytes(exported, readBytes(exported).replace("Spare", "Imported"));
        environment.insert(QStringLiteral("KAVRA_RECORD_FILE"), TempFile("argv.txt"));
        environment.insert(QStringLiteral("KAVRA_SLEEP_MS"), QStringLiteral("0"));
        baseline = AllFiles();
        // Readable by anyone: the read-only runs run as nobody when the tests run as root.
        for (const QString& folder : {app.path(), work.path()}) {
            QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
            QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOther | QFile::ExeOther);
            while (it.hasNext()) {
                const QString path = it.next();
                QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOther
                                                | (it.fileInfo().isDir() ? QFile::ExeOther : QFile::Permissions()));
            }
        }
    }

    QList<QStringList> Commands() const
    {
        return {
            {"scan", "Arcade", TempFile("roms"), "--include-zips"},
            {"match", "Arcade"},
            {"launch", "Game 3"},
            {"replace", "Game 4", "Game four"},
            {"import-emulator", exported},
            {"add-emulator", "Added", "--exe", "/emu/added"},
            {"delete-emulator", "Spare"},
            {"import-games", "--format", "esde", TempFile("es/gamelist.xml"), "--emulator", "Listed"},
            {"media-search", "Arcade", "picture:" + TempFile("snaps")},
            {"rename-media-to-crc", "Console", "--move"},
            {"convert-mame", "--mame", TempFile("mame")},
        };
    }

    static bool MovesMedia(const QStringList& command) { return command.first() == QLatin1String("rename-media-to-crc"); }

    // Every file of the application folder but the lock, and the media files a command may move.
    Files AllFiles() const
    {
        Files files;
        for (const QString& folder : {app.path(), TempFile("media")}) {
            QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QString name = QDir(app.path()).relativeFilePath(path);
                if (name != QStringLiteral("Kavra.lock"))
                    files.insert(name, readBytes(path));
            }
        }
        return files;
    }

    static Files Catalogue(const Files& all)
    {
        Files files;
        for (const QString& name : kCatalogueFiles) {
            if (all.contains(name))
                files.insert(name, all[name]);
        }
        return files;
    }

    void Restore() const
    {
        for (const QString& name : AllFiles().keys()) {
            if (!baseline.contains(name))
                QFile::remove(QDir(app.path()).filePath(name));
        }
        for (auto it = baseline.cbegin(); it != baseline.cend(); ++it)
            writeBytes(QDir(app.path()).filePath(it.key()), it.value());
    }

    // What a save cut short might leave: a journal, a staged file, a half-made new file.
    QStringList Leftovers() const
    {
        static const QRegularExpression halfMade(QStringLiteral(R"((\.kavra-new|\.[A-Za-z0-9]{6})$|^Kavra\.(journal|moves)$)"));
        QStringList found;
        QDirIterator it(app.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString name = QDir(app.path()).relativeFilePath(it.next());
            if (halfMade.match(QFileInfo(name).fileName()).hasMatch() && !name.startsWith(QLatin1String("game info/")))
                found << name;
        }
        return found;
    }

    // Every catalogue file loads, and every media item names a file that is there.
    void ExpectWhole(const std::string& when) const
    {
        for (const char* listing : {"emulators", "games"}) {
            const CliRun run = Run({listing, "--format", "tsv"});
            EXPECT_EQ(run.exitCode, 0) << when << ": " << run.err.toStdString();
        }
        const QString games = QString::fromUtf8(readBytes(AppFile("Games.KAV")));
        static const QRegularExpression mediaLine(QStringLiteral("^0\\|Gameplay image\\|([^|]*)\\|"),
                                                  QRegularExpression::MultilineOption);
        for (auto match = mediaLine.globalMatch(games); match.hasNext();) {
            const QString path = match.next().captured(1);
            EXPECT_TRUE(QFileInfo::exists(path)) << when << ": a media item names " << path.toStdString()
                                                 << ", which is not there";
        }
    }

    // The next command that may change the catalogue finishes what a kill cut short.
    void RecoverAsTheNextCommandDoes() const
    {
        const CliRun next = Run({"replace", "no game is named so", "x"});
        EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
    }

    QString exported;
    QProcessEnvironment environment;
    Files baseline;
};

TEST_F(CliFaultInjection, EveryCatalogueFileIsTheOldOrTheNewOneWhateverTheLimit)
{
    int runs = 0;
    for (const QStringList& command : Commands()) {
        SCOPED_TRACE(command.join(u' ').toStdString());
        Restore();
        const CliRun unlimited = Run(command, environment);
        ASSERT_EQ(unlimited.exitCode, 0) << unlimited.err.toStdString();
        const Files all = AllFiles();
        const Files written = Catalogue(all);
        ASSERT_FALSE(all == baseline) << "the command saves nothing: " << unlimited.out.toStdString();
        const qint64 largest = std::max_element(written.cbegin(), written.cend(), [](const auto& a, const auto& b) {
                                   return a.size() < b.size();
                               })->size();
        const QList<qint64> limits = {1, 7, 64, 500, 1500, 4096, 16384, 65536, 262144, 1 << 20, largest - 1};
        for (const qint64 limit : limits) {
            SCOPED_TRACE("limit " + std::to_string(limit));
            Restore();
            const CliRun run = [&] {
                const FileSizeLimit fileSizeLimit(limit);
                return Run(command, environment);
            }();
            ++runs;
            const Files after = Catalogue(AllFiles());
            if (after == written) {
                EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            } else {
                // Not all was saved: the run failed and named why, on one line.
                EXPECT_NE(run.exitCode, 0);
                EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
                EXPECT_TRUE(run.err.contains(QStringLiteral("File too large"))) << run.err.toStdString();
            }
            // Files moved before the games file could say so are put right by the next command.
            if (MovesMedia(command)) {
                RecoverAsTheNextCommandDoes();
            } else {
                EXPECT_TRUE(after == Catalogue(baseline) || after == written) << "neither all old nor all new";
            }
            EXPECT_EQ(Leftovers(), QStringList());
            ExpectWhole("limit " + std::to_string(limit));
        }
    }
    std::printf("%d runs under a file-size limit\n", runs);
}

// Killed at any moment, a command leaves each catalogue file whole, old or
// new; the next command finishes or drops a change to several files, and
// points media items to where a cut-short run moved their files.
TEST_F(CliFaultInjection, AKillAtAnyMomentLeavesTheOldOrTheNewCatalogue)
{
    auto* random = QRandomGenerator::global();
    int kills = 0;
    int cutShort = 0; // left a change to finish or drop
    int saved = 0;    // after at least one file was saved
    constexpr int kKillsPerCommand = 8;
    for (const QStringList& command : Commands()) {
        SCOPED_TRACE(command.join(u' ').toStdString());
        Restore();
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(Run(command, environment).exitCode, 0);
        const qint64 duration = clock.elapsed();
        const Files written = Catalogue(AllFiles());
        for (int k = 0; k < kKillsPerCommand; ++k) {
            Restore();
            const int delay = int(random->bounded(qint64(1), duration + 20));
            SCOPED_TRACE("killed after " + std::to_string(delay) + " ms");
            QProcess cli;
            QProcessEnvironment processEnvironment = QProcessEnvironment::systemEnvironment();
            processEnvironment.insert(environment);
            cli.setProcessEnvironment(processEnvironment);
            cli.start(QStringLiteral(KAVRA_CLI_PROGRAM), QStringList{QStringLiteral("--app-folder"), app.path()} + command);
            ASSERT_TRUE(cli.waitForStarted());
            cli.waitForFinished(delay);
            if (const qint64 pid = cli.processId(); cli.state() == QProcess::Running && pid > 0)
                ::kill(pid_t(pid), SIGKILL);
            cli.waitForFinished();
            ++kills;
            // Each file whole, old or new, before anything is put right.
            const Files killed = Catalogue(AllFiles());
            for (auto it = killed.cbegin(); it != killed.cend(); ++it) {
                EXPECT_TRUE(it.value() == baseline.value(it.key()) || it.value() == written.value(it.key()))
                    << it.key().toStdString() << " is neither the old nor the new file";
            }
            cutShort += Leftovers().isEmpty() ? 0 : 1;
            saved += killed == Catalogue(baseline) ? 0 : 1;
            RecoverAsTheNextCommandDoes();
            const Files after = Catalogue(AllFiles());
            if (!MovesMedia(command)) {
                EXPECT_TRUE(after == Catalogue(baseline) || after == written) << "neither all old nor all new";
            }
            EXPECT_EQ(Leftovers(), QStringList());
            ExpectWhole("after the kill");
            if (HasFailure())
                return;
        }
    }
    std::printf("%d kills: %d in the middle of a change, %d after files were saved\n", kills, cutShort, saved);
}

// Where nothing may be written (a read-only folder, or one of another user),
// every command fails with one line and leaves every file as it was.
TEST_F(CliFaultInjection, AFolderThatCannotBeWrittenChangesNothing)
{
    const bool root = ::geteuid() == 0;
    if (!root)
        QFile::setPermissions(app.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    int runs = 0;
    for (const QStringList& command : Commands()) {
        SCOPED_TRACE(command.join(u' ').toStdString());
        const CliRun run = Run(command, environment, [root] {
            // Root writes anywhere: the command runs as nobody instead.
            if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(99);
        });
        ++runs;
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.exitCode, 99);
        // One line of its own (an emulator the launch ran may say more).
        EXPECT_EQ(run.err.count(QStringLiteral("kavra-cli: ")), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith(u'\n') && !run.err.trimmed().section(u'\n', -1).isEmpty());
        EXPECT_EQ(Catalogue(AllFiles()), Catalogue(baseline));
        EXPECT_EQ(Leftovers(), QStringList());
    }
    QFile::setPermissions(app.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    std::printf("%d runs in a folder that cannot be written\n", runs);
}

} // namespace
