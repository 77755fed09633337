// Every saving command under a file-size limit, from a few bytes to beyond
// the largest file: each data file of the application folder is afterwards
// either the old one or the one an unlimited run writes, byte for byte, and a
// command that could not save says so and fails.
#include "CliFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>

using namespace kavra;
using namespace kavra::test;

namespace {

using Files = QMap<QString, QByteArray>;

class CliFaultInjection : public CliFixture {
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        const int arcade = AddEmulator(QStringLiteral("Arcade"), QStringLiteral(KAVRA_ARGV_RECORDER));
        AddEmulator(QStringLiteral("Spare"), QStringLiteral("/emu/spare"));
        // Enough games for a games file of more than a megabyte.
        for (int i = 0; i < 6000; ++i) {
            const int game = AddGame(QStringLiteral("Game %1").arg(i), QStringLiteral("/roms/game%1.bin").arg(i), arcade);
            context.catalogue.gudtGames[game].strManufacturer = QStringLiteral("Maker of a long name, Ltd.");
            context.catalogue.gudtGames[game].strAltCommandLine = QStringLiteral("run it with a few words");
        }
        SaveCatalogue();
        // The match names a genre the list does not hold yet, so it saves the list too.
        const QString resource = TempFile("arcade.krf");
        writeBytes(resource, "Kavra Resource File V1\r\ngame7\xC2\xAC" "Seven\xC2\xAC\xC2\xAC\xC2\xAC" "Fresh genre\r\n");
        writeBytes(AppFile("Resources.KAV"), ("0*" + resource + "*Arcade|\r\n").toUtf8());
        for (const char* name : {"extra1.zip", "extra2.zip"})
            writeBytes(TempFile("roms/") + QLatin1String(name), "rom");
        exported = TempFile("spare.emu");
        const CliRun exportRun = Run({"export-emulator", "Spare", exported});
        ASSERT_EQ(exportRun.exitCode, 0) << exportRun.err.toStdString();
        writeBytes(exported, readBytes(exported).replace("Spare", "Imported"));
        environment.insert(QStringLiteral("KAVRA_RECORD_FILE"), TempFile("argv.txt"));
        environment.insert(QStringLiteral("KAVRA_SLEEP_MS"), QStringLiteral("0"));
        baseline = AppFiles();
    }

    // Every file under the application folder but the lock.
    Files AppFiles() const
    {
        Files files;
        QDirIterator it(app.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = QDir(app.path()).relativeFilePath(path);
            if (name != QStringLiteral("Kavra.lock"))
                files.insert(name, readBytes(path));
        }
        return files;
    }

    void Restore() const
    {
        for (const QString& name : AppFiles().keys()) {
            if (!baseline.contains(name))
                QFile::remove(AppFile(name));
        }
        for (auto it = baseline.cbegin(); it != baseline.cend(); ++it)
            writeBytes(AppFile(it.key()), it.value());
    }

    QString exported;
    QProcessEnvironment environment;
    Files baseline;
};

TEST_F(CliFaultInjection, EveryDataFileIsTheOldOrTheNewOneWhateverTheLimit)
{
    const QList<QStringList> commands = {
        {"scan", "Arcade", TempFile("roms"), "--include-zips"},
        {"match", "Arcade"},
        {"launch", "Game 3"},
        {"replace", "Game 4", "Game four"},
        {"import-emulator", exported},
        {"add-emulator", "Added", "--exe", "/emu/added"},
        {"delete-emulator", "Spare"},
    };
    const qint64 largest = std::max_element(baseline.cbegin(), baseline.cend(), [](const auto& a, const auto& b) {
                               return a.size() < b.size();
                           })->size();
    ASSERT_GT(largest, 1 << 20);
    const QList<qint64> limits = {1, 7, 64, 500, 1500, 4096, 16384, 65536, 262144, 1 << 20, largest - 1};
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(u' ').toStdString());
        Restore();
        const CliRun unlimited = Run(command, environment);
        ASSERT_EQ(unlimited.exitCode, 0) << unlimited.err.toStdString();
        const Files written = AppFiles();
        ASSERT_FALSE(written == baseline) << "the command saves nothing: " << unlimited.out.toStdString();
        for (const qint64 limit : limits) {
            SCOPED_TRACE("limit " + std::to_string(limit));
            Restore();
            const CliRun run = [&] {
                const FileSizeLimit fileSizeLimit(limit);
                return Run(command, environment);
            }();
            const Files after = AppFiles();
            for (auto it = after.cbegin(); it != after.cend(); ++it) {
                // The application folder holds no more than either run left there.
                const bool old = baseline.contains(it.key()) && baseline[it.key()] == it.value();
                const bool fresh = written.contains(it.key()) && written[it.key()] == it.value();
                EXPECT_TRUE(old || fresh) << it.key().toStdString() << " is neither the old nor the new file";
            }
            for (auto it = baseline.cbegin(); it != baseline.cend(); ++it)
                EXPECT_TRUE(after.contains(it.key()) || !written.contains(it.key())) << it.key().toStdString() << " is gone";
            if (after == written) {
                EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            } else {
                // Not all was saved: the run failed and named why, on one line.
                EXPECT_NE(run.exitCode, 0);
                EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
                EXPECT_TRUE(run.err.contains(QStringLiteral("could not be saved: File too large"))
                            || run.err.contains(QStringLiteral("Kavra.lock")))
                    << run.err.toStdString();
            }
        }
    }
}

} // namespace
