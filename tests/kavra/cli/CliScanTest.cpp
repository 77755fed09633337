// Building the catalogue from folders and resource files: scan, match and resource-create.
#include "CliFixture.h"
#include "resources/NativeResourceEntry.h"
#include "resources/ResourceFormat.h"
#include "app/CatalogueLock.h"
#include "support/TestFiles.h"
#include "zip/ZipWriter.h"

#include <QDir>

#include <cstdio>

using namespace kavra;
using namespace kavra::test;

namespace {

class CliScan : public CliFixture {
protected:
    // A ZIP file in the roms folder holding files of the given names.
    void MakeZip(const QString& name, const QStringList& entries)
    {
        const QString staging = TempFile("staging/") + name;
        QStringList files;
        for (const QString& entry : entries) {
            writeBytes(staging + u'/' + entry, entry.toUtf8());
            files << staging + u'/' + entry;
        }
        ZipWriter writer(Roms(name), staging);
        for (const QString& file : files)
            ASSERT_TRUE(writer.addFile(file));
        ASSERT_TRUE(writer.write());
    }

    QString Roms(const QString& name = QString()) const
    {
        return name.isEmpty() ? TempFile("roms") : TempFile("roms/") + name;
    }

    void RegisterResource(const QString& path, const QString& emulatorName)
    {
        writeBytes(AppFile("Resources.KAV"), ("0*" + path + "*" + emulatorName + "|\r\n").toUtf8());
    }

    void WriteResource(const QString& path, const QList<NativeResourceEntry>& entries)
    {
        QByteArray text = kNativeResourceHeader.toUtf8() + "\r\n";
        for (const NativeResourceEntry& entry : entries)
            text += entry.toLine().toUtf8() + "\r\n";
        writeBytes(path, text);
    }

    // Name, file and ZIP element of each game of the emulator, in catalogue order.
    QStringList GamesOf(const QString& emulator) const
    {
        QStringList games;
        const QStringList lines = Tsv(QStringLiteral("games"), {QStringLiteral("--emulator"), emulator});
        for (const QString& line : lines.mid(1)) {
            const QStringList f = line.split(u'\t');
            games << f[GameColumn("name")] + u'|' + QFileInfo(f[GameColumn("file")]).fileName() + u'|'
                    + f[GameColumn("zip_element")];
        }
        return games;
    }
};

// A name the catalogue cannot hold is skipped, named on standard error and
// counted in the summary; the games file stays readable.
TEST_F(CliScan, NamesTheCatalogueCannotHoldAreSkippedNamedAndCounted)
{
    AddEmulator(QStringLiteral("NES"), QStringLiteral("/emu/nes"), true);
    SaveCatalogue();
    QDir().mkpath(Roms());
    writeBytes(Roms("good.nes"), "rom");
    const QList<QByteArray> names = {"two\nlines.nes", "bar|name.nes", "latin\xE9.nes"};
    for (const QByteArray& name : names) {
        // Raw bytes: a QString could not hold the one that is not UTF-8.
        std::FILE* file = std::fopen((QFile::encodeName(Roms()) + '/' + name).constData(), "w");
        ASSERT_NE(file, nullptr) << name.constData();
        std::fclose(file);
    }

    const CliRun run = Run({"scan", "NES", Roms(), "--extensions", "nes"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("1 game(s) added to NES; 3 name(s) skipped that the catalogue cannot hold\n"));
    EXPECT_TRUE(run.err.contains(QStringLiteral("skipped ") + Roms("two\\nlines.nes"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("skipped ") + Roms("bar|name.nes"))) << run.err.toStdString();
    EXPECT_EQ(run.err.count(QStringLiteral("kavra-cli: skipped ")), 3) << run.err.toStdString();
    EXPECT_EQ(GamesOf(QStringLiteral("NES")), QStringList{"Good|good.nes|"});
    // The temporary folder could not name the one that is not UTF-8 for removal.
    for (const QByteArray& name : names)
        std::remove((QFile::encodeName(Roms()) + '/' + name).constData());
}

TEST_F(CliScan, SingleImageScanAddsNewGamesAndResolvesZipElements)
{
    const int nes = AddEmulator(QStringLiteral("NES"), QStringLiteral("/emu/nes"), true);
    AddGame(QStringLiteral("Alpha"), Roms("alpha.nes"), nes);
    SaveCatalogue();
    for (const char* file : {"alpha.nes", "beta.nes", "beta.fds", "readme.txt", "sub/gamma.nes"})
        writeBytes(Roms(QString::fromLatin1(file)), "rom");
    MakeZip(QStringLiteral("delta.zip"), {QStringLiteral("delta.nes"), QStringLiteral("info.txt")});
    MakeZip(QStringLiteral("twins.zip"), {QStringLiteral("one.nes"), QStringLiteral("two.nes")});
    MakeZip(QStringLiteral("mixed.zip"), {QStringLiteral("game.nes"), QStringLiteral("game.dsk")});

    const CliRun run = Run({"scan", "NES", Roms(), "--extensions", "nes,fds", "--include-zips"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("3 game(s) added to NES\n"));
    // The command leaves its catalogue to the end of the process, but not its lock.
    EXPECT_FALSE(QFileInfo::exists(AppFile(CatalogueLock::FileName)));
    // Two images in one archive cannot be told apart; the game is left out and said so.
    EXPECT_TRUE(run.err.contains(QStringLiteral("1 ZIP file(s) left out"))) << run.err.toStdString();
    // alpha.nes is catalogued already, beta.nes shares beta.fds's name, gamma.nes
    // lies below, and the chosen extensions pick game.nes out of mixed.zip.
    EXPECT_EQ(GamesOf(QStringLiteral("NES")),
              (QStringList{"Alpha|alpha.nes|", "Beta|beta.fds|", "Delta|delta.zip|delta.nes",
                           "Mixed|mixed.zip|game.nes"}));

    const CliRun again = Run({"scan", "NES", Roms(), "--extensions", "fds,nes", "--recursive"});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(again.out, QStringLiteral("1 game(s) added to NES\n"));
    EXPECT_EQ(GamesOf(QStringLiteral("NES")).last(), QStringLiteral("Gamma|gamma.nes|"));
}

TEST_F(CliScan, MultiImageScanNamesGamesAndAttachesMedia)
{
    const int arcade = AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
    MediaSearchPath pictures;
    pictures.strLongName = QStringLiteral("Gameplay image");
    pictures.strShortName = QStringLiteral("Preview");
    pictures.strSearchPath = TempFile("media");
    pictures.mtpMediaType = mediatypePicture;
    context.catalogue.emulator(EmulatorId(arcade)).MediaLocations = {pictures};
    SaveCatalogue();
    writeBytes(Roms("pacman/pacman.6e"), "rom");
    writeBytes(Roms("docs/readme.txt"), "only text");
    MakeZip(QStringLiteral("galaga.zip"), {QStringLiteral("galaga.1")});
    writeBytes(TempFile("media/Pacman.png"), "png");
    const QString resource = TempFile("arcade.krf");
    WriteResource(resource, {{QStringLiteral("pacman"), QStringLiteral("Pac-Man"), QStringLiteral("Namco"),
                              QStringLiteral("1980"), QStringLiteral("Dot Eater"), QStringLiteral("Atlantis"), {}, {},
                              QStringLiteral("2"), true}});
    RegisterResource(resource, QStringLiteral("Arcade"));

    const CliRun run = Run({"scan", "Arcade", Roms(), "--include-zips", "--match", "--media"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("2 game(s) added to Arcade\n"));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString(); // no progress line into a pipe
    const QStringList pac = GameRow(QStringLiteral("Pac-Man"));
    EXPECT_EQ(pac.value(GameColumn("manufacturer")), QStringLiteral("Namco"));
    // Games keep their genre and country as positions in the lists, so new names
    // reach the lists' files too, or the games file would not load again.
    EXPECT_EQ(pac.value(GameColumn("genre")), QStringLiteral("Dot Eater"));
    EXPECT_EQ(pac.value(GameColumn("origin")), QStringLiteral("Atlantis"));
    EXPECT_EQ(pac.value(GameColumn("players")), QStringLiteral("2"));
    EXPECT_EQ(GameRow(QStringLiteral("Galaga")).value(GameColumn("players")), QStringLiteral("1"));
    EXPECT_TRUE(readBytes(AppFile("Games.KAV")).contains(TempFile("media/Pacman.png").toUtf8()));
}

TEST_F(CliScan, ResourceCreateThenMatchRestoresTheNames)
{
    const int arcade = AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
    const int pac = AddGame(QStringLiteral("Pac-Man"), QStringLiteral("/roms/pacman.zip"), arcade);
    context.catalogue.game(GameId(pac)).strManufacturer = QStringLiteral("Namco");
    context.catalogue.game(GameId(pac)).strYear = QStringLiteral("1980");
    AddGame(QStringLiteral("Galaga '88"), QStringLiteral("/roms/galaga88.zip"), arcade);
    SaveCatalogue();

    const QString resource = TempFile("out/arcade.krf");
    QDir().mkpath(TempFile("out"));
    const CliRun created = Run({"resource-create", "Arcade", resource});
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    const QStringList lines = QString::fromUtf8(readBytes(resource)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.first(), kNativeResourceHeader);
    EXPECT_TRUE(lines.value(1).startsWith(QStringLiteral("pacman¬Pac-Man¬Namco¬1980¬"))) << lines.value(1).toStdString();

    // Forget the names, then let the resource file give them back.
    for (GameId id : context.catalogue.games()) {
        GameRecord& game = context.catalogue.game(id);
        game.strName = QStringLiteral("unnamed");
        game.strManufacturer.clear();
    }
    SaveCatalogue();
    RegisterResource(resource, QStringLiteral("Arcade"));
    const CliRun matched = Run({"match", "Arcade"});
    ASSERT_EQ(matched.exitCode, 0) << matched.err.toStdString();
    EXPECT_EQ(matched.out, QStringLiteral("2 of 2 game(s) renamed\n"));
    EXPECT_EQ(GameRow(QStringLiteral("Pac-Man")).value(GameColumn("manufacturer")), QStringLiteral("Namco"));
    EXPECT_FALSE(GameRow(QStringLiteral("Galaga '88")).isEmpty());
}

TEST_F(CliScan, BadTargetsFailWithoutSaving)
{
    AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
    AddEmulator(QStringLiteral("NES"), QStringLiteral("/emu/nes"), true);
    SaveCatalogue();
    const QByteArray games = readBytes(AppFile("Games.KAV"));
    QDir().mkpath(Roms());
    const struct {
        QStringList arguments;
        const char* mentions;
    } cases[] = {
        {{"scan", "Nowhere", Roms()}, "Nowhere"},
        {{"scan", "Arcade", TempFile("no-such-folder")}, "no-such-folder"},
        {{"scan", "NES", Roms()}, "--extensions"},
        {{"match", "Arcade"}, "no resource file"},
        {{"resource-create", "Arcade", TempFile("a.krf")}, "no games"},
    };
    for (const auto& c : cases) {
        const CliRun run = Run(c.arguments);
        EXPECT_NE(run.exitCode, 0) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.mentions))) << run.err.toStdString();
        EXPECT_EQ(readBytes(AppFile("Games.KAV")), games);
    }
    EXPECT_FALSE(QFileInfo::exists(TempFile("a.krf")));

    // Naming without a resource file falls back to the file names and says so.
    const CliRun unnamed = Run({"scan", "NES", Roms(), "--extensions", "nes", "--match"});
    EXPECT_EQ(unnamed.exitCode, 0);
    EXPECT_TRUE(unnamed.err.contains(QStringLiteral("no resource file is registered for NES"))) << unnamed.err.toStdString();
    EXPECT_EQ(readBytes(AppFile("Games.KAV")), games);
}

TEST_F(CliScan, ChangesWaitUntilKavraClosesTheCatalogue)
{
    // Kavra saves the whole catalogue when it closes: a command that saves
    // while it runs would be undone, so such commands fail and save nothing.
    const int arcade = AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
    AddGame(QStringLiteral("unnamed"), QStringLiteral("/roms/pacman.zip"), arcade);
    SaveCatalogue();
    const QString resource = TempFile("arcade.krf");
    writeBytes(resource, "Kavra Resource File V1\r\npacman\xC2\xACPac-Man\r\n");
    RegisterResource(resource, QStringLiteral("Arcade"));
    QDir().mkpath(Roms());
    writeBytes(Roms("digdug.zip"), "not read");
    const QString exported = TempFile("arcade.emu");
    const QByteArray games = readBytes(AppFile("Games.KAV"));
    const QByteArray emulators = readBytes(AppFile("Emulators.KAV"));
    {
        CatalogueLock kavra(app.path());
        ASSERT_TRUE(kavra.Acquire());
        for (const QStringList& change : {QStringList{"match", "Arcade"}, QStringList{"scan", "Arcade", Roms()},
                                          QStringList{"launch", "unnamed"}}) {
            const CliRun run = Run(change);
            EXPECT_EQ(run.exitCode, 1) << change.join(u' ').toStdString();
            EXPECT_TRUE(run.err.contains(QStringLiteral("is in use by Kavra"))) << run.err.toStdString();
        }
        // Reading goes on meanwhile.
        for (const QStringList& read : {QStringList{"games"}, QStringList{"export-emulator", "Arcade", exported}}) {
            const CliRun run = Run(read);
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        }
        const CliRun import = Run({"import-emulator", exported});
        EXPECT_EQ(import.exitCode, 1);
        EXPECT_EQ(readBytes(AppFile("Games.KAV")), games);
        EXPECT_EQ(readBytes(AppFile("Emulators.KAV")), emulators);
    }
    const CliRun matched = Run({"match", "Arcade"});
    EXPECT_EQ(matched.exitCode, 0) << matched.err.toStdString();
    EXPECT_EQ(matched.out, QStringLiteral("1 of 1 game(s) renamed\n"));
    EXPECT_FALSE(QFileInfo::exists(AppFile(CatalogueLock::FileName))); // the command let it go
}

} // namespace
