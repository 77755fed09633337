// media-search and import-emulator --map.
#include "CliFixture.h"

#include "app/CatalogueLock.h"
#include "app/StartUp.h"
#include "catalogue/EmulatorsStore.h"
#include "catalogue/GamesStore.h"
#include "files/TextFile.h"
#include "support/TestFiles.h"
#include "app/CatalogueStorage.h"

#include <QDir>
#include <QFile>

namespace kavra::test {

namespace {

class CliMedia : public CliFixture {
protected:
    // The media files of each game as the saved catalogue holds them, by game name.
    QMap<QString, QStringList> SavedMedia()
    {
        SilentPrompter silent;
        PosixPlatform posix;
        AppContext saved(app.path(), silent, posix);
        EXPECT_TRUE(StartUp::ReadSettingsFile(saved).ok());
        EXPECT_TRUE(StartUp::LoadTextsAndStandingData(saved).isEmpty());
        EXPECT_TRUE(CatalogueStorage::ReadEmulators(saved).ok());
        const ReadResult games = CatalogueStorage::ReadGames(saved);
        EXPECT_TRUE(games.ok()) << (games.ok() ? QString() : games.error().text()).toStdString();
        QMap<QString, QStringList> media;
        for (GameId id : saved.catalogue.games()) {
            const GameRecord& game = saved.catalogue.game(id);
            for (const MediaSearchPath& item : game.MediaLocations)
                media[game.strName].append(item.strSearchPath);
        }
        return media;
    }

    QString Media(const QString& relative = {}) const { return TempFile(QStringLiteral("media/") + relative); }
};

TEST_F(CliMedia, MediaSearchAttachesSavesAndPrintsTheMisses)
{
    const int arcade = AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"), true);
    const int other = AddEmulator(QStringLiteral("Other"), QStringLiteral("/emu/other"), true);
    AddGame(QStringLiteral("Pac-Man"), QStringLiteral("/roms/pacman.zip"), arcade);
    AddGame(QStringLiteral("Galaga"), QStringLiteral("/roms/galaga.zip"), arcade);
    AddGame(QStringLiteral("Sonic"), QStringLiteral("/roms/sonic.bin"), other);
    writeBytes(Media("snaps/PACMAN.png"), "p");
    writeBytes(Media("snaps/sonic.png"), "s");
    writeBytes(Media("texts/galaga.txt"), "t");
    SaveCatalogue();

    const CliRun run = Run({"media-search", "arcade", "picture:" + Media("snaps"), "TEXT:" + Media("texts"),
                            "video:" + Media("absent")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("emulator\tgame\tfile\tkind\tfolder\n"
                                      "Arcade\tGalaga\t/roms/galaga.zip\tpicture\t%1\n"
                                      "Arcade\tPac-Man\t/roms/pacman.zip\ttext\t%2\n"
                                      "Arcade\tPac-Man\t/roms/pacman.zip\tvideo\t%3\n"
                                      "Arcade\tGalaga\t/roms/galaga.zip\tvideo\t%3\n")
                           .arg(Media("snaps"), Media("texts"), Media("absent")));
    EXPECT_TRUE(run.err.contains(QStringLiteral("not searched: %1: the folder does not exist").arg(Media("absent"))))
        << run.err.toStdString();
    QMap<QString, QStringList> media = SavedMedia();
    EXPECT_EQ(media["Pac-Man"], QStringList{Media("snaps/PACMAN.png")});
    EXPECT_EQ(media["Galaga"], QStringList{Media("texts/galaga.txt")});
    EXPECT_EQ(media["Sonic"], QStringList{QString()});

    // Again: nothing new to attach, nothing rewritten.
    const QByteArray games = readBytes(AppFile("Games.KAV"));
    const CliRun again = Run({"media-search", "Arcade", "picture:" + Media("snaps"), "text:" + Media("texts")});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(readBytes(AppFile("Games.KAV")), games);

    // Every game, in the default locations of the preferences.
    context.settings.gudtDefaultMediaLocations = {{"Snap", "Snap", Media("snaps"), mediatypePicture, false}};
    ASSERT_TRUE(context.settings.WriteSettings(context.SettingsFile()));
    const CliRun all = Run({"media-search", "--all"});
    EXPECT_EQ(all.exitCode, 0) << all.err.toStdString();
    EXPECT_EQ(all.out.count(u'\n'), 2); // the header and Galaga
    EXPECT_EQ(SavedMedia()["Sonic"], QStringList{Media("snaps/sonic.png")});
}

TEST_F(CliMedia, MediaSearchRemovesMissingMediaWhenAsked)
{
    const int arcade = AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"), true);
    const int pacman = AddGame(QStringLiteral("Pac-Man"), QStringLiteral("/roms/pacman.zip"), arcade);
    context.catalogue.game(GameId(pacman)).MediaLocations = {{"Snap", "Snap", Media("gone.png"), mediatypePicture, false}};
    // A folder that is not there at all is more likely a drive that is away than files that are gone.
    const int galaga = AddGame(QStringLiteral("Galaga"), QStringLiteral("/roms/galaga.zip"), arcade);
    context.catalogue.game(GameId(galaga)).MediaLocations = {
        {"Snap", "Snap", Media("snaps/galaga.png"), mediatypePicture, false},
        {"Flyer", "Flyer", Media("unplugged/flyers/galaga.png"), mediatypePicture, false}};
    context.catalogue.emulator(EmulatorId(arcade)).MediaLocations = {
        {"Snap", "Snap", Media("snaps"), mediatypePicture, false}};
    QDir().mkpath(Media("snaps"));
    SaveCatalogue();
    ASSERT_EQ(Run({"media-search", "Arcade"}).exitCode, 0); // the emulator's own locations
    EXPECT_EQ(SavedMedia()["Pac-Man"], QStringList{Media("gone.png")});
    const CliRun removed = Run({"media-search", "Arcade", "--remove-missing"});
    ASSERT_EQ(removed.exitCode, 0) << removed.err.toStdString();
    EXPECT_EQ(SavedMedia()["Pac-Man"], QStringList{QString()});
    EXPECT_EQ(SavedMedia()["Galaga"], QStringList{Media("unplugged/flyers/galaga.png")});
}

TEST_F(CliMedia, MediaSearchRefusesWhatItCannotDo)
{
    const int arcade = AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"), true);
    AddGame(QStringLiteral("Pac-Man"), QStringLiteral("/roms/pacman.zip"), arcade);
    writeBytes(Media("pacman.png"), "p");
    SaveCatalogue();
    const QByteArray games = readBytes(AppFile("Games.KAV"));
    const struct {
        QStringList arguments;
        int exitCode;
        const char* mentions;
    } cases[] = {
        {{"media-search"}, 2, "--all"},
        {{"media-search", "Arcade", "snaps"}, 2, "KIND:FOLDER"},
        {{"media-search", "Arcade", "photo:/x"}, 2, "KIND:FOLDER"},
        {{"media-search", "Arcade"}, 1, "no media locations"},
        {{"media-search", "Nobody", "picture:/x"}, 1, "unknown emulator"},
        // A media path is kept between "|"s on one line of the games file.
        {{"media-search", "Arcade", "picture:" + Media("a|b")}, 1, "line break or \"|\""},
        {{"media-search", "Arcade", "picture:" + Media("a\nb")}, 1, "line break or \"|\""},
    };
    for (const auto& c : cases) {
        const CliRun run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.mentions))) << run.err.toStdString();
    }
    {
        CatalogueLock kavra(app.path());
        ASSERT_TRUE(kavra.Acquire());
        const CliRun locked = Run({"media-search", "Arcade", "picture:" + Media()});
        EXPECT_EQ(locked.exitCode, 1);
        EXPECT_TRUE(locked.err.contains(QStringLiteral("is in use by Kavra"))) << locked.err.toStdString();
    }
    EXPECT_EQ(readBytes(AppFile("Games.KAV")), games);
    const CliRun help = Run({"--help"});
    EXPECT_TRUE(help.out.contains(QStringLiteral("media-search EMULATOR|--all [KIND:FOLDER...]")));
}

TEST_F(CliMedia, ImportEmulatorMovesPathsOfAnotherMachine)
{
    AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
    SaveCatalogue();
    EmulatorRecord foreign;
    foreign.strName = QStringLiteral("Windows Arcade");
    foreign.strEXE = QStringLiteral("C:\\Emus\\Arcade\\arcade.exe");
    foreign.strExtractDirectory = QStringLiteral("c:\\emus\\temp");
    foreign.strInfoFile = QStringLiteral("/home/old/info.dat");
    foreign.MediaLocations = {{"Snap", "Snap", "C:\\Emus\\Snaps", mediatypePicture, false}};
    foreign.Parameters[0].strParameter = QStringLiteral("-rompath D:\\Roms\\arcade");
    const QString file = TempFile("windows.kav");
    ASSERT_TRUE(WriteLines(file, QStringList{"[VER 11]"} + EmulatorsStore::BlockLines(foreign)));

    const QByteArray emulators = readBytes(AppFile("Emulators.KAV"));
    // A new path with a line break would be stored in no catalogue line.
    for (const QString& bad : {QStringLiteral("C:\\Emus"), QStringLiteral("=/x"), QStringLiteral("C:\\="),
                               QStringLiteral("C:\\Emus=/home/me\nemus")}) {
        const CliRun run = Run({"import-emulator", file, "--map", bad});
        EXPECT_EQ(run.exitCode, 2) << bad.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_EQ(readBytes(AppFile("Emulators.KAV")), emulators);
    }

    const CliRun run = Run({"import-emulator", file, "--map", "C:\\Emus=/home/me/emus", "--map",
                            "D:\\Roms=/srv/roms", "--map", "/home/old=/home/new"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("imported Windows Arcade\n"));
    SilentPrompter silent;
    PosixPlatform posix;
    AppContext saved(app.path(), silent, posix);
    ASSERT_TRUE(CatalogueStorage::ReadEmulators(saved).ok());
    const EmulatorRecord& e = saved.catalogue.emulator(EmulatorId(2));
    ASSERT_EQ(e.strName, QStringLiteral("Windows Arcade"));
    EXPECT_EQ(e.strEXE, QStringLiteral("/home/me/emus/Arcade/arcade.exe"));
    EXPECT_EQ(e.strExtractDirectory, QStringLiteral("/home/me/emus/temp"));
    EXPECT_EQ(e.strInfoFile, QStringLiteral("/home/new/info.dat"));
    EXPECT_EQ(e.MediaLocations.first().strSearchPath, QStringLiteral("/home/me/emus/Snaps"));
    EXPECT_EQ(e.Parameters.first().strParameter, QStringLiteral("-rompath /srv/roms/arcade"));
}

TEST_F(CliMedia, ImportEmulatorRefusesDamagedFiles)
{
    AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
    SaveCatalogue();
    EmulatorRecord foreign;
    foreign.strName = QStringLiteral("Second");
    foreign.strEXE = QStringLiteral("/emu/second");
    const QByteArray whole =
        (QStringList{"[VER 11]"} + EmulatorsStore::BlockLines(foreign)).join(QStringLiteral("\r\n")).toUtf8();
    writeBytes(TempFile("truncated.kav"), whole.left(whole.size() * 2 / 3));
    writeBytes(TempFile("notes.kav"), "Shopping\r\nmilk\r\n");
    EmulatorRecord taken = foreign;
    taken.strName = QStringLiteral("ARCADE"); // names compare ignoring case
    ASSERT_TRUE(WriteLines(TempFile("taken.kav"), QStringList{"[VER 11]"} + EmulatorsStore::BlockLines(taken)));
    const QByteArray emulators = readBytes(AppFile("Emulators.KAV"));
    for (const char* name : {"truncated.kav", "notes.kav", "taken.kav"}) {
        const CliRun run = Run({"import-emulator", TempFile(QString::fromLatin1(name))});
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("kavra-cli: error: not imported: "))) << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_EQ(readBytes(AppFile("Emulators.KAV")), emulators);
    }
}

} // namespace

} // namespace kavra::test
