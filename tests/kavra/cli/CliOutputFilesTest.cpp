// Commands that write a file the user names (report, export-emulator,
// resource-create) never write over one of the catalogue's own files, however
// it is named, and never write through a link standing where the file goes.
#include "CliFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>

using namespace kavra;
using namespace kavra::test;

namespace {

TEST_F(CliFixture, OutputCommandsRefuseTheCataloguesFilesAndLinks)
{
    const int arcade = AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
    AddGame(QStringLiteral("Pac"), QStringLiteral("/roms/pac.zip"), arcade);
    SaveCatalogue();
    const QStringList own = {AppFile("Games.KAV"), AppFile("Emulators.KAV"), AppFile("Kavra.INI"),
                             AppFile("Languages/English/GameGenres.LRC")};
    QMap<QString, QByteArray> before;
    for (const QString& file : own)
        before.insert(file, readBytes(file));
    const QString victim = TempFile("victim.txt");
    writeBytes(victim, "someone else's");
    ASSERT_TRUE(QFile::link(AppFile("Games.KAV"), TempFile("report.html")));
    ASSERT_TRUE(QFile::link(victim, TempFile("planted.txt")));
    ASSERT_TRUE(QFile::link(app.path(), TempFile("app link")));

    const struct {
        QString target;
        const char* mentions;
    } targets[] = {
        {AppFile("Games.KAV"), "catalogue's own files"},
        {AppFile("Kavra.INI"), "catalogue's own files"},
        {AppFile("Languages/English/GameGenres.LRC"), "catalogue's own files"},
        {AppFile("games.kav"), "catalogue's own files"},
        {AppFile("Languages/../Emulators.KAV"), "catalogue's own files"},
        {TempFile("app link/Emulators.KAV"), "catalogue's own files"},
        {TempFile("report.html"), "is a link"},
        {TempFile("planted.txt"), "is a link"},
    };
    for (const char* command : {"report", "export-emulator", "resource-create"}) {
        for (const auto& t : targets) {
            SCOPED_TRACE(std::string(command) + " " + t.target.toStdString());
            const CliRun run = Run({command, "Arcade", t.target});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.err.contains(QLatin1String(t.mentions))) << run.err.toStdString();
        }
    }
    for (const QString& file : own)
        EXPECT_EQ(readBytes(file), before[file]) << file.toStdString();
    EXPECT_EQ(readBytes(victim), QByteArray("someone else's"));
    EXPECT_FALSE(QFileInfo::exists(AppFile("games.kav")));
    // Anywhere else the file is written.
    EXPECT_EQ(Run({"export-emulator", "Arcade", TempFile("arcade.emu")}).exitCode, 0);
}

} // namespace
