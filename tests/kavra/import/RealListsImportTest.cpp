// Imports of other front ends' real lists (cuts kept in tests/fixtures/frontends).
#include "GameFilesFixture.h"

#include "emulators/EmulatorNames.h"
#include "support/TestFiles.h"
#include "text/AnsiText.h"
#include "import/GameImport.h"

#include <QDir>
#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace kavra;
using namespace kavra::test;

namespace {

// Each test copies or writes a real front-end list under the test's folder, imports it for one
// emulator, then finds the resulting games by name and checks their fields, media and information
// text.
class RealListsImport : public GameFilesFixture {
protected:
    void SetUp() override
    {
        // The base setup runs first because context and the catalogue come from it.
        GameFilesFixture::SetUp();
        // The favourites entry named as the language names it.
        context.ResetEmulators();
        // The index kept here becomes emulatorIndex in options(), so reassigning console later
        // sends every following import to another emulator.
        console = addEmulator(QStringLiteral("Console"), true);
    }

    // A fixture's bytes, copied to `to` under the test's folder.
    QString copy(const char* fixture, const QString& to)
    {
        // The fixture name is relative to "frontends/"; the returned path is what write() gives,
        // and tests pass it on as the list file.
        return write(to, readBytes(fixturePath(QStringLiteral("frontends/") + QLatin1String(fixture))));
    }
    // Options for importing into the current console emulator; tests change romFolder,
    // mediaFolder, pathMap or emulatorIndex on the copy afterwards.
    GameImportOptions options(GameListFormat format, const QString& list) const
    {
        GameImportOptions options;
        options.format = format;
        options.listFile = list;
        options.emulatorIndex = console;
        return options;
    }
    GameImportSummary import(const GameImportOptions& options)
    {
        // EXPECT rather than ASSERT lets the caller go on to check the summary; on failure the
        // import's problem text is printed.
        GameImportSummary summary = ImportGames(context, options);
        EXPECT_EQ(summary.outcome, GameImportSummary::Imported) << summary.problem.text().toStdString();
        return summary;
    }
    const GameRecord& game(const QString& name)
    {
        // A linear scan over ids 0 to gameIdEnd()-1 that returns the first record whose name
        // matches exactly.
        for (int i = 0; i < catalogue().gameIdEnd(); ++i) {
            const GameRecord& record = catalogue().game(GameId(i));
            if (record.strName == name)
                return record;
        }
        // After recording the failure, an empty static record is returned so the caller still gets
        // a valid reference and its own checks fail instead of crashing.
        static const GameRecord none;
        ADD_FAILURE() << "no game " << name.toStdString();
        return none;
    }
    // The record with the highest id, which the tests treat as the one the last import added.
    const GameRecord& lastGame() { return catalogue().game(GameId(catalogue().gameIdEnd() - 1)); }
    // Builds an expected media entry in the order long name, caption, file, type, with false as
    // the last field.
    static MediaSearchPath item(const char* longName, const char* caption, const QString& file, qint32 type)
    {
        return {QLatin1String(longName), QLatin1String(caption), file, type, false};
    }
    QString information(const QString& file) const
    {
        // Information texts are expected under "game info/Console/", named for the emulator added
        // in SetUp; cleanPath makes the comparison exact.
        return QDir::cleanPath(context.AppFile(QStringLiteral("game info/Console/") + file));
    }

    int console = 0;
};

TEST_F(RealListsImport, MediaGetTheirKindsCaptionsAndTheDescriptionBecomesTheInformationText)
{
    // A Daphne gamelist.xml: image, video and marquee, a description, empty elements.
    const QString list = copy("esde/daphne-singe-gamelist.xml", QStringLiteral("daphne/gamelist.xml"));
    import(options(GameListFormat::EsGameList, list));
    const GameRecord& crime = game(QStringLiteral("Crime Patrol"));
    const QString info = information(QStringLiteral("crimepatrol.txt"));
    // The expected order is image, video, marquee, with the information text always last, as in
    // the other tests.
    EXPECT_EQ(crime.MediaLocations,
              (QList<MediaSearchPath>{
                  item("Gameplay image", "Preview", path(QStringLiteral("daphne/mixart/crimepatrol.png")), mediatypePicture),
                  item("Video", "Video", path(QStringLiteral("daphne/snap/crimepatrol.mp4")), mediatypeVideo),
                  item("Marquee image", "Marquee", path(QStringLiteral("daphne/wheel/crimepatrol.png")), mediatypePicture),
                  item("Game information", "Information", info, mediatypeText)}));
    const QByteArray text = readBytes(info);
    EXPECT_TRUE(text.startsWith("Crime Patrol puts the player in the shoes of a police officer")) << text.toStdString();
    // The description is written with CRLF line ends, so the text must end in "\r\n".
    EXPECT_TRUE(text.endsWith("show those criminals who's the boss!\r\n")) << text.toStdString();
    EXPECT_EQ(crime.strManufacturer, QStringLiteral("American Laser Games"));
    EXPECT_EQ(crime.sngRating, 0.0f) << "<rating /> gives none";
}

TEST_F(RealListsImport, EsDeListsFindTheirGamesAndMediaInTheFoldersNamed)
{
    // ES-DE keeps the list in its own folder, the games in the ROM folder and
    // the media by kind under downloaded_media.
    const QString list = copy("esde/esde-psx-gamelist.xml", QStringLiteral("ES-DE/gamelists/psx/gamelist.xml"));
    const QString rom = QStringLiteral("Resident Evil 3 - Nemesis (USA)");
    const QString media = QStringLiteral("ES-DE/downloaded_media/psx/");
    // Each kind gets a file named for the ROM, plus "covers/Other.png", which belongs to no game
    // and must not show up in the expected list.
    for (const char* file : {"covers/%1.png", "screenshots/%1.jpg", "videos/%1.mp4", "3dboxes/%1.png", "covers/Other.png"})
        write(media + QString::fromLatin1(file).arg(rom), "x");
    GameImportOptions withFolders = options(GameListFormat::EsGameList, list);
    withFolders.romFolder = path(QStringLiteral("ROMs/psx"));
    withFolders.mediaFolder = path(QStringLiteral("ES-DE/downloaded_media/psx"));
    import(withFolders);

    // The game is found by its name from the list, which differs from the ROM file name.
    const GameRecord& nemesis = game(QStringLiteral("Resident Evil 3 : Nemesis"));
    // The game file is expected in romFolder, named for the ROM plus ".chd", not beside the list.
    EXPECT_EQ(nemesis.strFile, path(QStringLiteral("ROMs/psx/") + rom + QStringLiteral(".chd")));
    EXPECT_EQ(nemesis.lngPlayCount, 2);
    // dtePlayTime is kept in days, so 18 seconds is stored as 18/86400 and multiplying by 86400
    // must give 18 back.
    EXPECT_NEAR(nemesis.dtePlayTime * 86400, 18, 1e-6) << "playtime is in seconds";
    EXPECT_EQ(nemesis.strYear, QStringLiteral("2000"));
    // Screenshots come before covers here, unlike the order the files were written in, so the
    // order is the import's own, not the disk's.
    const QList<MediaSearchPath> expected{
        item("Gameplay image", "Preview", path(media + QStringLiteral("screenshots/%1.jpg").arg(rom)), mediatypePicture),
        item("Box image", "Box", path(media + QStringLiteral("covers/%1.png").arg(rom)), mediatypePicture),
        item("Video", "Video", path(media + QStringLiteral("videos/%1.mp4").arg(rom)), mediatypeVideo),
        item("3D box image", "3D box", path(media + QStringLiteral("3dboxes/%1.png").arg(rom)), mediatypePicture),
        item("Game information", "Information", information(rom + QStringLiteral(".txt")), mediatypeText)};
    EXPECT_EQ(nemesis.MediaLocations, expected);
    // Its paragraphs stay paragraphs.
    EXPECT_TRUE(readBytes(information(rom + QStringLiteral(".txt"))).contains("Resident Evil 2.\r\n\r\nMore zombies"));
}

TEST_F(RealListsImport, ALoneAmpersandIsReadAsWrittenAndNoted)
{
    // ArkOS's list: "Valve & Sierra", which EmulationStation itself reads.
    const QString list = copy("esde/arkos-ports-gamelist.xml", QStringLiteral("ports/gamelist.xml"));
    const GameImportSummary summary = import(options(GameListFormat::EsGameList, list));
    EXPECT_EQ(summary.added, 2);
    EXPECT_EQ(summary.counts.value(ImportNote::LoneAmpersand), 1);
    // The note ties the kind to 9 and to the game's file path rather than the list's path.
    EXPECT_TRUE(summary.notes.contains(ImportNoteAt{ImportNote::LoneAmpersand, 9, path(QStringLiteral("ports/Half-Life.sh"))}));
    // The information text keeps the ampersand exactly as written.
    EXPECT_TRUE(readBytes(information(QStringLiteral("Half-Life.txt"))).contains("released by Valve & Sierra in 1998"));
}

TEST_F(RealListsImport, WindowsPathsAreKeptAsWrittenAndAPathMapMovesThem)
{
    const QString list = copy("retroarch/playlists/MAME.lpl", QStringLiteral("ra/playlists/MAME.lpl"));
    const QString written = QStringLiteral("C:\\ROMS\\MAME\\MAME\\The Gladiator Road Of The Sword\\theglad100.zip");
    GameImportSummary summary = import(options(GameListFormat::RetroArchPlaylist, list));
    const GameRecord& kept = lastGame();
    // A path beginning with a drive letter is kept whole, not joined to the list's folder as a
    // relative path.
    EXPECT_EQ(kept.strFile, written) << "not glued to the list's folder";
    EXPECT_EQ(kept.strZipElement, QStringLiteral("u6.rom"));
    // Comparing whole maps checks that the Windows path is the only note kind counted.
    EXPECT_EQ(summary.counts, (QMap<ImportNote, qint64>{{ImportNote::WindowsPath, 1}}));
    EXPECT_EQ(summary.notes, (QList<ImportNoteAt>{{ImportNote::WindowsPath, 11, written}}));

    // Another emulator, the paths moved as import-emulator moves them.
    console = addEmulator(QStringLiteral("Arcade"), false);
    GameImportOptions moved = options(GameListFormat::RetroArchPlaylist, list);
    // The lower-case key "c:\roms" still matches "C:\ROMS" because Windows prefixes ignore case,
    // and the remaining backslashes become "/" in the expected path.
    moved.pathMap = {{QStringLiteral("c:\\roms"), path(QStringLiteral("roms"))}};
    const QString expected = path(QStringLiteral("roms/MAME/MAME/The Gladiator Road Of The Sword/theglad100.zip"));
    // The preview must show the same mapped path the import later stores.
    const GameListPreview preview = PreviewGameList(moved, 5);
    ASSERT_TRUE(preview.readable);
    EXPECT_EQ(preview.rows.value(0).path, expected);
    summary = import(moved);
    EXPECT_EQ(lastGame().strFile, expected);
    // Once mapped, the path is no Windows path; the mapped file does not exist in the test folder,
    // so FileMissing is counted instead.
    EXPECT_EQ(summary.counts.value(ImportNote::WindowsPath), 0);
    EXPECT_EQ(summary.counts.value(ImportNote::FileMissing), 1);
}

// Each of the four formats is re-encoded as UTF-16 LE and BE, with and without a BOM. All sixteen
// lists must be refused as Unreadable with the same line-1 message.
TEST_F(RealListsImport, UTF16ListsOfEveryFormatAreRefusedAsUTF16)
{
    const struct {
        GameListFormat format;
        const char* fixture;
        const char* list;
    } lists[] = {
        {GameListFormat::EsGameList, "esde/daphne-singe-gamelist.xml", "u/gamelist.xml"},
        {GameListFormat::RetroArchPlaylist, "retroarch/playlists/MAME.lpl", "u/playlists/MAME.lpl"},
        {GameListFormat::AttractRomList, "attract/wonhoz/romlists/SEGA NAOMI.txt", "u/romlists/NAOMI.txt"},
        {GameListFormat::PegasusMetadata, "pegasus/metadata.pegasus.txt", "u/metadata.pegasus.txt"},
    };
    for (const auto& list : lists) {
        for (auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
            for (bool mark : {true, false}) {
                // The fixture is decoded as UTF-8 so the encoder can write the same text as
                // UTF-16.
                const QString text = QString::fromUtf8(readBytes(fixturePath(QStringLiteral("frontends/") + QLatin1String(list.fixture))));
                QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
                const QByteArray bytes = encoder.encode(text);
                // Within a format, each encoding overwrites the same file, so every import reads
                // only the current bytes.
                const QString file = write(QString::fromLatin1(list.list), bytes);
                const GameImportSummary summary = ImportGames(context, options(list.format, file));
                EXPECT_EQ(summary.outcome, GameImportSummary::Unreadable) << list.list;
                EXPECT_EQ(summary.problem.text(), file + QStringLiteral(", line 1: ") + Utf16Refusal()) << list.list;
            }
        }
    }
}

TEST_F(RealListsImport, AttractModeGamesMarkedDirAreFolders)
{
    // ScummVM's games are folders: "romext <DIR>".
    copy("attract/thecodetherapy/emulators/ScummVM.cfg", QStringLiteral("am/emulators/ScummVM.cfg"));
    const QString list = copy("attract/thecodetherapy/romlists/ScummVM.txt", QStringLiteral("am/romlists/ScummVM.txt"));
    // t7g exists as a folder, so that game takes the folder path.
    makeFolder(QStringLiteral("am/romlists/t7g"));
    // sky exists only as a file; the game still takes the path as written, and the missing folder
    // is noted.
    write(QStringLiteral("am/romlists/sky.txt"), "a file of that name is no folder game");
    const GameImportSummary summary = import(options(GameListFormat::AttractRomList, list));
    EXPECT_EQ(game(QStringLiteral("7th Guest, The (CD DOS)")).strFile, path(QStringLiteral("am/romlists/t7g")));
    EXPECT_EQ(game(QStringLiteral("Beneath a Steel Sky (CD VGA)")).strFile, path(QStringLiteral("am/romlists/sky")));
    // The FileMissing note for sky is the only note expected.
    EXPECT_EQ(summary.counts, (QMap<ImportNote, qint64>{{ImportNote::FileMissing, 1}}));
}

TEST_F(RealListsImport, ABadByteInARomlistFieldGarblesThatFieldOnlyAndTheNoteNamesIt)
{
    QByteArray bytes = readBytes(fixturePath(QStringLiteral("frontends/attract/wonhoz/romlists/SEGA NAOMI.txt")));
    // "Data east" with a Windows-1252 "é" in place of its blank.
    ASSERT_TRUE(bytes.contains(";Data east;"));
    // The literal is split after "\xE9" because a hex escape would otherwise also take the
    // following "e" and "a".
    bytes.replace(";Data east;", ";Data\xE9" "east;");
    const QString list = write(QStringLiteral("am/romlists/SEGA NAOMI.txt"), bytes);
    const GameImportSummary summary = import(options(GameListFormat::AttractRomList, list));
    EXPECT_EQ(summary.added, 2) << "the commented-out line is no game";
    const GameRecord& royal = game(QStringLiteral("WWF 로얄 럼블"));
    // The lone 0xE9 byte is not valid UTF-8; only this field is read differently, giving
    // "Dataéeast".
    EXPECT_EQ(royal.strManufacturer, QStringLiteral("Dataéeast"));
    EXPECT_EQ(royal.strYear, QStringLiteral("1994"));
    EXPECT_EQ(summary.counts.value(ImportNote::FieldNotUtf8), 1);
    EXPECT_EQ(summary.counts.value(ImportNote::NotUtf8), 0) << "the path is ASCII";
    // The note names the field, "Manufacturer", with 3.
    EXPECT_TRUE(summary.notes.contains(ImportNoteAt{ImportNote::FieldNotUtf8, 3, QStringLiteral("Manufacturer")}));
    // A neighbouring game's Korean name and its manufacturer still read correctly.
    EXPECT_EQ(game(QStringLiteral("건 서바이버 2: 바이오해저드")).strManufacturer, QStringLiteral("Capcom"));
}

TEST_F(RealListsImport, PegasusAssetsAreEachKeptAndTheKindsGoToTheBestFittingOne)
{
    const QByteArray real = readBytes(fixturePath(QStringLiteral("frontends/pegasus/metadata.pegasus.txt")));
    // The same game with its assets in the opposite order: the choice does not depend on it.
    QByteArray reordered = real;
    // Everything from the first "assets.screenshot" to the end is split into lines, emptied of
    // blank lines, reversed and joined again, with a final newline added.
    const qsizetype assets = reordered.indexOf("assets.screenshot");
    ASSERT_GT(assets, 0);
    QList<QByteArray> lines = reordered.mid(assets).split('\n');
    lines.removeAll(QByteArray());
    std::reverse(lines.begin(), lines.end());
    reordered = reordered.left(assets) + lines.join('\n') + '\n';
    // Both byte orders must give the same expected media; clearing the games first means game()
    // finds only this import's record.
    for (const QByteArray& bytes : {real, reordered}) {
        catalogue().ClearGames();
        const QString list = write(QStringLiteral("pg/metadata.pegasus.txt"), bytes);
        import(options(GameListFormat::PegasusMetadata, list));
        const GameRecord& dummy = game(QStringLiteral("Dummy"));
        EXPECT_EQ(dummy.strFile, path(QStringLiteral("pg/dummy.txt")));
        const QList<MediaSearchPath> expected{
            item("Gameplay image", "Preview", path(QStringLiteral("pg/screenshot-white4x3.png")), mediatypePicture),
            item("Box image", "Box", path(QStringLiteral("pg/boxfront-yellow3x4.png")), mediatypePicture),
            item("Cartridge image", "Cartridge", path(QStringLiteral("pg/cartridge-blue5x3.png")), mediatypePicture),
            item("Marquee image", "Marquee", path(QStringLiteral("pg/marquee-green8x3.png")), mediatypePicture),
            item("Wheel image", "Wheel", path(QStringLiteral("pg/wheel-red2x1.png")), mediatypePicture),
            item("Game information", "Information", information(QStringLiteral("dummy.txt")), mediatypeText)};
        EXPECT_EQ(dummy.MediaLocations, expected);
        // Three paragraphs, split where the file has a "." line.
        const QByteArray text = readBytes(information(QStringLiteral("dummy.txt")));
        EXPECT_TRUE(text.startsWith("Dummy Description. Lorem ipsum dolor sit amet")) << text.toStdString();
        // Two blank-line separators mean three paragraphs.
        EXPECT_EQ(text.count("\r\n\r\n"), 2);
        EXPECT_TRUE(text.contains("eget libero ligula.  Duis vehicula")) << "lines join with a blank";
    }
}

TEST_F(RealListsImport, PegasusFurtherDiscsAreListedInTheInformationText)
{
    QByteArray bytes = readBytes(fixturePath(QStringLiteral("frontends/pegasus/metadata.pegasus.txt")));
    ASSERT_TRUE(bytes.contains("file: dummy.txt\n"));
    // The single "file:" entry becomes a "files:" list of two discs.
    bytes.replace("file: dummy.txt\n", "files:\n  discs/Dummy (Disc 1).cue\n  discs/Dummy (Disc 2).cue\n");
    const QString list = write(QStringLiteral("pg/metadata.pegasus.txt"), bytes);
    import(options(GameListFormat::PegasusMetadata, list));
    // The first disc becomes the game's file, and the information text is named for it.
    EXPECT_EQ(game(QStringLiteral("Dummy")).strFile, path(QStringLiteral("pg/discs/Dummy (Disc 1).cue")));
    const QByteArray text = readBytes(information(QStringLiteral("Dummy (Disc 1).txt")));
    // The second disc is listed by its full path under a "Further discs:" heading after a blank
    // line.
    EXPECT_TRUE(text.endsWith("\r\n\r\nFurther discs:\r\n" + path(QStringLiteral("pg/discs/Dummy (Disc 2).cue")).toUtf8() + "\r\n"))
        << text.right(200).toStdString();
}

TEST_F(RealListsImport, TheFavouritesListsNameIsReservedNotTaken)
{
    const QString list = copy("retroarch/playlists/MAME.lpl", QStringLiteral("ra/playlists/MAME.lpl"));
    GameImportOptions named = options(GameListFormat::RetroArchPlaylist, list);
    // With no emulator index, the import is asked to create an emulator named newEmulator.
    named.emulatorIndex = -1;
    // The name is read from the favourites entry itself, so the test holds whatever that name is
    // in the current language.
    named.newEmulator = catalogue().emulator(Catalogue::FavouritesEntry).strName;
    ASSERT_TRUE(catalogue().emulator(Catalogue::FavouritesEntry).booFavouritesEmulator);
    const GameImportSummary summary = ImportGames(context, named);
    // The name is refused, and the outcome says so instead of importing.
    EXPECT_EQ(summary.outcome, GameImportSummary::EmulatorNameRefused);
    EXPECT_EQ(summary.emulatorName.problem, EmulatorNames::Problem::Reserved);
    EXPECT_EQ(EmulatorNames::ProblemText(summary.emulatorName),
              QStringLiteral("\"Favourites\" is the name of the favourites list, which no emulator can share; choose "
                             "another name"));
    // A real emulator's name is still "already in the catalogue".
    named.newEmulator = QStringLiteral("console");
    // "console" in lower case counts as a duplicate of the "Console" emulator added in SetUp.
    EXPECT_EQ(EmulatorNames::CheckName(catalogue(), named.newEmulator, -1).problem, EmulatorNames::Problem::Duplicate);
}

} // namespace
