/*
 * Tests ImportGames, which reads a front end's game list (an EsGameList gamelist.xml, a libretro
 * playlist, an Attract-Mode romlist or Pegasus metadata) and adds or updates games of one emulator
 * in the catalogue. The fixture adds one emulator and a genre list holding an empty entry and
 * Shooter. import() writes the list under the test folder, replacing {DIR} with that folder, and
 * imports it with a progress caption. The cases cover field mapping, defaults, merging with games
 * already present, notes on doubtful entries, encodings, damaged lists that must change nothing,
 * creating an emulator, stopping, clamped values surviving the games file, previews and front-end
 * folder rules. ImportValuesTest checks the value helpers on their own.
 */
#include "GameFilesFixture.h"

#include "catalogue/GamesStore.h"
#include "support/TestFiles.h"
#include "import/GameImport.h"
#include "import/ImportValues.h"
#include "app/CatalogueStorage.h"
#include "support/CatalogueRecords.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kavra;
using namespace kavra::test;

namespace {

class GameImportTest : public GameFilesFixture {
protected:
    void SetUp() override
    {
        GameFilesFixture::SetUp();
        console = addEmulator(QStringLiteral("Console"), true);
        // Index 0 is empty and 1 is Shooter, so the first new genre a list brings is expected at
        // index 2.
        catalogue().gstrGenres = {QString(), QStringLiteral("Shooter")};
    }

    // Options without a progress caption, for tests that call ImportGames or build other lists
    // directly.
    static GameImportOptions optionsFor(GameListFormat format, const QString& list, int emulator, bool overwrite = false,
                                        const QString& newEmulator = {})
    {
        GameImportOptions options;
        options.format = format;
        options.listFile = list;
        options.emulatorIndex = emulator;
        options.overwrite = overwrite;
        options.newEmulator = newEmulator;
        return options;
    }
    // Writes the list (with {DIR} standing for the test's folder) and imports it.
    GameImportSummary import(GameListFormat format, const QString& list, const QByteArray& content,
                             bool overwrite = false)
    {
        QByteArray bytes = content;
        // Lists that need absolute paths write {DIR}; it is replaced before writing, so the file
        // holds the real folder.
        bytes.replace("{DIR}", dir.path().toUtf8());
        write(list, bytes);
        GameImportOptions options = optionsFor(format, path(list), console, overwrite);
        options.progressCaption = QStringLiteral("Importing");
        return ImportGames(context, options);
    }
    // Empty files that lists name.
    void touch(std::initializer_list<const char*> files)
    {
        for (const char* file : files)
            write(QString::fromUtf8(file), "x");
    }
    // The game with the highest handle, which is the one the latest import added.
    const GameRecord& lastGame() { return catalogue().game(GameId(catalogue().gameIdEnd() - 1)); }
    // An expected media entry whose path is made absolute under the test folder.
    MediaSearchPath media(const char* longName, const QString& shortName, const char* file, qint32 type)
    {
        return {QLatin1String(longName), shortName, path(QString::fromUtf8(file)), type, false};
    }
    static QString preview() { return QStringLiteral("Preview"); }
    static QString video() { return QStringLiteral("Video"); }
    // A preview of a libretro playlist, reading at most rows entries in full; no emulator is set,
    // as the preview does not touch the catalogue.
    GameListPreview previewOf(const char* list, int rows) const
    {
        GameImportOptions options;
        options.format = GameListFormat::RetroArchPlaylist;
        options.listFile = path(QString::fromLatin1(list));
        return PreviewGameList(options, rows);
    }

    int console = 0;
};

// One case of the full-fields test: its label, format, list path, content and the files to create
// so that nothing is noted missing.
struct FullCase {
    const char* what;
    GameListFormat format;
    const char* list;
    QByteArray content;
    std::initializer_list<const char*> files;
};

} // namespace

TEST_F(GameImportTest, EveryFormatGivesTheRecordEachFieldItHas)
{
    // Each list holds one game with every field its format offers. Fields with no place in the
    // record, such as publisher, crc32 or an x- key, must neither reach the record nor raise a
    // note.
    const FullCase cases[] = {
        {"gamelist.xml", GameListFormat::EsGameList, "es/gamelist.xml",
         "<?xml version=\"1.0\"?>\n<gameList>\n <game id=\"1\" source=\"ScreenScraper\">\n"
         "  <path>./roms/Sonic &amp; Knuckles.zip</path>\n  <name>Sonic &amp; Knuckles</name>\n"
         "  <desc>Two\nlines</desc>\n  <rating>0.8</rating>\n  <releasedate>19941018T000000</releasedate>\n"
         "  <developer>Sonic Team</developer>\n  <publisher>Sega</publisher>\n  <genre>Platform</genre>\n"
         "  <players>1-2</players>\n  <favorite>true</favorite>\n  <playcount>7</playcount>\n"
         "  <lastplayed>20240101T101010</lastplayed>\n  <image>./images/sonic.png</image>\n"
         "  <thumbnail>./covers/sonic.png</thumbnail>\n  <marquee>./marquees/sonic.png</marquee>\n"
         "  <video>./videos/sonic.mp4</video>\n </game>\n</gameList>\n",
         {"es/roms/Sonic & Knuckles.zip", "es/images/sonic.png", "es/covers/sonic.png", "es/marquees/sonic.png",
          "es/videos/sonic.mp4"}},
        {"libretro playlist", GameListFormat::RetroArchPlaylist, "ra/playlists/Nintendo - Game Boy.lpl",
         "{\n  \"version\": \"1.5\",\n  \"default_core_path\": \"\",\n  \"items\": [\n    {\n"
         "      \"path\": \"{DIR}/ra/roms/Tetris (World).zip#Tetris (World).gb\",\n"
         "      \"label\": \"Tetris (World)\",\n      \"core_path\": \"DETECT\",\n      \"core_name\": \"DETECT\",\n"
         "      \"crc32\": \"46DF91AD|crc\",\n      \"db_name\": \"Nintendo - Game Boy.lpl\"\n    }\n  ],\n"
         "  \"sort_mode\": 0\n}\n",
         {"ra/roms/Tetris (World).zip", "ra/thumbnails/Nintendo - Game Boy/Named_Boxarts/Tetris (World).png",
          "ra/thumbnails/Nintendo - Game Boy/Named_Snaps/Tetris (World).png"}},
        {"Attract-Mode romlist", GameListFormat::AttractRomList, "am/romlists/MAME.txt",
         "#Name;Title;Emulator;CloneOf;Year;Manufacturer;Category;Players;Rotation;Control;Status;DisplayCount;"
         "DisplayType;AltRomname;AltTitle;Extra;Buttons;Series;Language;Region;Rating\n"
         "sf2;Street Fighter II: The World Warrior;MAME;;1991;Capcom;Fighter / Versus;2P alt;0;joy8way;good;1;"
         "raster;;;;6;;English;World;9\n",
         {"am/roms/mame/sf2.zip"}},
        {"Pegasus metadata", GameListFormat::PegasusMetadata, "pg/metadata.pegasus.txt",
         "collection: Game Boy\nextensions: gb\nlaunch: rm -rf \"{file.path}\"\n\n"
         "game: Super Mario Land\nfile: roms/Super Mario Land (World).gb\ndeveloper: Nintendo R&D1\n"
         "publisher: Nintendo\ngenre: Platform\nplayers: 1\nrelease: 1989-04-21\nrating: 70%\n"
         "description:\n  Mario's first\n  .\n  handheld outing.\nassets.box_front: media/sml/box.png\n"
         "assets.screenshot: media/sml/shot.png\nAssets.Video: media/sml/video.mp4\nx-scraper: made up\n",
         {"pg/roms/Super Mario Land (World).gb", "pg/media/sml/box.png", "pg/media/sml/shot.png",
          "pg/media/sml/video.mp4"}},
    };
    // The romlist names the MAME emulator, whose config is read from emulators beside romlists;
    // its rompath roms/mame, relative to the am folder, holds sf2 with the .zip extension from
    // romext.
    write(QStringLiteral("am/emulators/MAME.cfg"), "executable  mame\nrompath  roms/mame;/nowhere\nromext  .zip;.7z\n");

    QList<GameRecord> expected(4);
    GameRecord& sonic = expected[0];
    sonic.strName = QStringLiteral("Sonic & Knuckles");
    sonic.strFile = path(QStringLiteral("es/roms/Sonic & Knuckles.zip"));
    sonic.strYear = QStringLiteral("1994");
    sonic.strManufacturer = QStringLiteral("Sonic Team");
    sonic.strGenre = QStringLiteral("Platform");
    // Platform is the first new genre, so it goes to index 2; genres are reset after each list,
    // which is why every game below expects 2.
    sonic.bytGenre = 2;
    // "1-2" gives the highest number, 2.
    sonic.lngPlayers = 2;
    // Rating 0.8 of five stars is 4.
    sonic.sngRating = 4;
    sonic.booFavourite = true;
    sonic.lngPlayCount = 7;
    // Media come in a fixed order: gameplay image, box, marquee, video, then an information text
    // under game info/<emulator>/<game>.txt that the description is written to.
    sonic.MediaLocations = {media("Gameplay image", preview(), "es/images/sonic.png", mediatypePicture),
                            media("Box image", QStringLiteral("Box"), "es/covers/sonic.png", mediatypePicture),
                            media("Marquee image", QStringLiteral("Marquee"), "es/marquees/sonic.png", mediatypePicture),
                            media("Video", video(), "es/videos/sonic.mp4", mediatypeVideo),
                            media("Game information", QStringLiteral("Information"),
                                  "game info/Console/Sonic & Knuckles.txt", mediatypeText)};
    GameRecord& tetris = expected[1];
    tetris.strName = QStringLiteral("Tetris (World)");
    tetris.strFile = path(QStringLiteral("ra/roms/Tetris (World).zip"));
    // The part after # in the playlist path becomes the zip element, and the file is the zip
    // itself.
    tetris.strZipElement = QStringLiteral("Tetris (World).gb");
    tetris.lngPlayers = 1;
    // Thumbnails are found by label under thumbnails/<playlist name>/Named_Snaps and Named_Boxarts
    // beside the playlists folder; with no description there is no information text.
    tetris.MediaLocations = {
        media("Gameplay image", preview(), "ra/thumbnails/Nintendo - Game Boy/Named_Snaps/Tetris (World).png", mediatypePicture),
        media("Box image", QStringLiteral("Box"), "ra/thumbnails/Nintendo - Game Boy/Named_Boxarts/Tetris (World).png",
              mediatypePicture)};
    GameRecord& sf2 = expected[2];
    sf2.strName = QStringLiteral("Street Fighter II: The World Warrior");
    sf2.strFile = path(QStringLiteral("am/roms/mame/sf2.zip"));
    sf2.strYear = QStringLiteral("1991");
    sf2.strManufacturer = QStringLiteral("Capcom");
    sf2.strGenre = QStringLiteral("Fighter / Versus");
    sf2.bytGenre = 2;
    // "2P alt" gives 2.
    sf2.lngPlayers = 2;
    // Attract-Mode's 9 is read as 9 out of 10, and 0.9 of five stars is 4.5.
    sf2.sngRating = 4.5f;
    GameRecord& mario = expected[3];
    mario.strName = QStringLiteral("Super Mario Land");
    mario.strFile = path(QStringLiteral("pg/roms/Super Mario Land (World).gb"));
    mario.strYear = QStringLiteral("1989");
    mario.strManufacturer = QStringLiteral("Nintendo R&D1");
    mario.strGenre = QStringLiteral("Platform");
    mario.bytGenre = 2;
    mario.lngPlayers = 1;
    // Pegasus 70% is 0.7, and 0.7 of five stars is 3.5.
    mario.sngRating = 3.5f;
    // The screenshot takes its place before the box, whatever the file's order.
    mario.MediaLocations = {media("Gameplay image", preview(), "pg/media/sml/shot.png", mediatypePicture),
                            media("Box image", QStringLiteral("Box"), "pg/media/sml/box.png", mediatypePicture),
                            media("Video", video(), "pg/media/sml/video.mp4", mediatypeVideo),
                            media("Game information", QStringLiteral("Information"),
                                  "game info/Console/Super Mario Land (World).txt", mediatypeText)};
    // All games belong to the fixture's emulator, and zipped games get the extract folder as their
    // extraction path.
    for (GameRecord& game : expected) {
        game.intEmulator = console;
        if (game.strFile.endsWith(QLatin1String(".zip")))
            game.strExtractionPath = path(QStringLiteral("extract"));
    }

    // The lists import one after another into the same catalogue, so lastGame is each list's game
    // and the handles grow to four.
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
        const FullCase& c = cases[i];
        touch(c.files);
        const GameImportSummary summary = import(c.format, QString::fromUtf8(c.list), c.content);
        ASSERT_EQ(summary.outcome, GameImportSummary::Imported) << c.what << ": " << summary.problem.text().toStdString();
        EXPECT_EQ(summary.added, 1) << c.what;
        // No notes at all, as touch created every file the list names; on failure the first note
        // is printed.
        EXPECT_TRUE(summary.counts.isEmpty()) << c.what << " " << ImportNoteText(summary.counts.firstKey()).toStdString();
        const GameRecord& game = lastGame();
        EXPECT_EQ(game.strName, expected[i].strName) << c.what;
        EXPECT_EQ(game.strFile, expected[i].strFile) << c.what;
        EXPECT_EQ(game.strYear, expected[i].strYear) << c.what;
        EXPECT_EQ(game.strManufacturer, expected[i].strManufacturer) << c.what;
        EXPECT_EQ(game.lngPlayers, expected[i].lngPlayers) << c.what;
        EXPECT_EQ(game.sngRating, expected[i].sngRating) << c.what;
        EXPECT_EQ(game.MediaLocations, expected[i].MediaLocations) << c.what;
        EXPECT_EQ(game, expected[i]) << c.what;
        // Resetting the genres puts each list's Platform at index 2 again.
        catalogue().gstrGenres = {QString(), QStringLiteral("Shooter")};
    }
    // Descriptions are the games' information texts, their paragraphs kept.
    EXPECT_EQ(readBytes(path(QStringLiteral("game info/Console/Sonic & Knuckles.txt"))), "Two\r\nlines\r\n");
    EXPECT_EQ(readBytes(path(QStringLiteral("game info/Console/Super Mario Land (World).txt"))),
              "Mario's first\r\n\r\nhandheld outing.\r\n");
    EXPECT_EQ(catalogue().gameIdEnd(), 4); // four games
    EXPECT_EQ(catalogue().GameCount(), 4);
}

TEST_F(GameImportTest, EntriesWithFewFieldsTakeTheDefaults)
{
    // Each list has one game with little more than a path (the romlist only a name), so every
    // other field takes its default and the name comes from the file name, as a folder scan would
    // give it. Empty or unreadable values (an empty rating, "many" players, "x" plays, a null
    // crc32), a folder element and playlist items that are not objects add nothing.
    const struct {
        const char* what;
        GameListFormat format;
        const char* list;
        QByteArray content;
    } cases[] = {
        {"gamelist.xml", GameListFormat::EsGameList, "es/gamelist.xml",
         "<gameList><game><path>roms/bare game.bin</path><rating/><players>many</players><playcount>x</playcount>"
         "</game><folder><path>./roms</path><name>A folder</name></folder></gameList>"},
        {"libretro playlist", GameListFormat::RetroArchPlaylist, "ra/list.lpl",
         "{\"items\":[{\"path\":\"roms/bare game.bin\",\"label\":\"\",\"crc32\":null}, 17, [\"x\"]]}"},
        {"Attract-Mode romlist", GameListFormat::AttractRomList, "am/list.txt", "bare game\n"},
        {"Pegasus metadata", GameListFormat::PegasusMetadata, "pg/metadata.txt", "game:\nfile: roms/bare game.bin\n"},
    };
    for (const auto& c : cases) {
        const int before = catalogue().gameIdEnd();
        const GameImportSummary summary = import(c.format, QString::fromUtf8(c.list), c.content);
        ASSERT_EQ(summary.outcome, GameImportSummary::Imported) << c.what << ": " << summary.problem.text().toStdString();
        ASSERT_EQ(catalogue().gameIdEnd(), before + 1) << c.what;
        const GameRecord& game = lastGame();
        EXPECT_EQ(game.strName, QStringLiteral("Bare Game")) << c.what; // from the file, as a scan names it
        // The romlist gives no extension and no emulator config, so its file is the bare name.
        EXPECT_TRUE(game.strFile.endsWith(QLatin1String("bare game.bin")) || game.strFile.endsWith(QLatin1String("bare game")))
            << c.what << game.strFile.toStdString();
        EXPECT_EQ(game.lngPlayers, 1) << c.what;
        EXPECT_EQ(game.sngRating, 0) << c.what;
        EXPECT_EQ(game.lngPlayCount, 0) << c.what;
        EXPECT_FALSE(game.booFavourite) << c.what;
        EXPECT_TRUE(game.strYear.isEmpty() && game.strManufacturer.isEmpty() && game.strGenre.isEmpty()) << c.what;
        // A game with no media has one empty media entry.
        EXPECT_EQ(game.MediaLocations, QList<MediaSearchPath>{MediaSearchPath{}}) << c.what;
        // None of these files exist, so each import notes one missing file.
        EXPECT_EQ(summary.counts.value(ImportNote::FileMissing), 1) << c.what;
    }
}

TEST_F(GameImportTest, GamesOfTheCatalogueTakeOnlyWhatTheyLackUnlessOverwriting)
{
    touch({"roms/pacman.zip"});
    // The same file, letter case aside.
    const int pacman = addGame(console, path(QStringLiteral("roms/PACMAN.ZIP")), QStringLiteral("Pac-Man (mine)"));
    GameRecord& mine = catalogue().game(GameId(pacman));
    mine.strYear = QStringLiteral("1980");
    mine.sngRating = 2.5f;
    mine.MediaLocations = {{QStringLiteral("Gameplay image"), preview(), QStringLiteral("/mine.png"), mediatypePicture, false}};
    // The same file on another emulator must not be matched, since only games of the chosen
    // emulator are updated.
    const int other = addGame(addEmulator(QStringLiteral("Other"), true), path(QStringLiteral("roms/pacman.zip")), QStringLiteral("Other's"));
    const QByteArray list = "<gameList><game><path>./roms/pacman.zip</path><name>Pac-Man</name>"
                            "<releasedate>19810101T000000</releasedate><developer>Namco</developer>"
                            "<rating>1</rating><players>2</players><favorite>false</favorite><playcount>3</playcount>"
                            "<genre>Maze</genre><image>./shot.png</image><marquee>./marquee.png</marquee></game></gameList>";
    // Without overwrite the list only fills fields the game lacks, so the name, year, rating and
    // gameplay image stay. With overwrite the list's values win: rating 1 is five stars, and the
    // shot becomes an absolute path under the folder.
    const struct {
        bool overwrite;
        const char* name;
        const char* year;
        float rating;
        const char* shot;
    } cases[] = {
        {false, "Pac-Man (mine)", "1980", 2.5f, "/mine.png"},
        {true, "Pac-Man", "1981", 5, "{DIR}/shot.png"},
    };
    // Each case starts from the same copy of the catalogue.
    const Catalogue start = catalogue();
    for (const auto& c : cases) {
        catalogue() = start;
        const GameImportSummary summary = import(GameListFormat::EsGameList, QStringLiteral("gamelist.xml"), list, c.overwrite);
        ASSERT_EQ(summary.outcome, GameImportSummary::Imported);
        EXPECT_EQ(summary.added, 0);
        EXPECT_EQ(summary.updated, 1);
        ASSERT_EQ(catalogue().gameIdEnd(), start.gameIdEnd());
        const GameRecord& game = catalogue().game(GameId(pacman));
        EXPECT_EQ(game.strName, QString::fromUtf8(c.name));
        EXPECT_EQ(game.strYear, QString::fromUtf8(c.year));
        EXPECT_EQ(game.sngRating, c.rating);
        // Empty fields are filled either way.
        EXPECT_EQ(game.strManufacturer, QStringLiteral("Namco"));
        EXPECT_EQ(game.lngPlayers, 2);
        EXPECT_EQ(game.lngPlayCount, 3);
        EXPECT_EQ(game.strGenre, QStringLiteral("Maze"));
        EXPECT_FALSE(game.booFavourite);
        // The gameplay image is kept or replaced in its slot, and the marquee is added after it
        // even though neither listed file exists.
        ASSERT_EQ(game.MediaLocations.size(), 2);
        EXPECT_EQ(game.MediaLocations[0].strSearchPath, QString::fromUtf8(c.shot).replace(QStringLiteral("{DIR}"), dir.path()));
        EXPECT_EQ(game.MediaLocations[1].strLongName, QStringLiteral("Marquee image"));
        EXPECT_EQ(catalogue().game(GameId(other)), start.game(GameId(other))); // another emulator's game
    }
    // A second run has nothing new to give.
    const GameImportSummary again = import(GameListFormat::EsGameList, QStringLiteral("gamelist.xml"), list, true);
    EXPECT_EQ(again.updated, 0);
    EXPECT_EQ(again.unchanged, 1);
}

TEST_F(GameImportTest, DuplicatesAndDoubtfulPathsAreReported)
{
    touch({"list/roms/a.zip", "outside.zip", "list/shot.png"});
    const QByteArray list =
        "<gameList>\n"
        "<game><path>./roms/a.zip</path><name>A</name></game>\n"                     // line 2
        "<game><path>./ROMS/A.ZIP</path><name>A again</name></game>\n"               // 3: a duplicate
        "<game><name>No file</name></game>\n"                                        // 4: skipped
        "<game><path>../outside.zip</path><image>./shot.png</image></game>\n"        // 5: outside, imported
        "<game><path>./roms/gone.zip</path><image>./gone.png</image>"                 // 6: missing file and media
        "<marquee>./a|b.png</marquee></game>\n"                                      //    a media path the games file cannot keep
        "<game><path>./roms/two&#10;lines.zip</path></game>\n"                       // 7: a line break
        "<game><path>{DIR}/outside.zip</path></game>\n"                              // 8: the same file as line 5
        "</gameList>\n";
    const GameImportSummary summary = import(GameListFormat::EsGameList, QStringLiteral("list/gamelist.xml"), list);
    ASSERT_EQ(summary.outcome, GameImportSummary::Imported);
    // Seven game elements are read.
    EXPECT_EQ(summary.entries, 7);
    EXPECT_EQ(summary.added, 3);
    EXPECT_EQ(summary.skipped, 4);
    const QList<ImportNoteAt> expected{
        {ImportNote::Duplicate, 3, path(QStringLiteral("list/ROMS/A.ZIP"))},
        {ImportNote::NoGameFile, 4, QStringLiteral("No file")},
        {ImportNote::OutsideFolder, 5, path(QStringLiteral("outside.zip"))},
        {ImportNote::FileMissing, 6, path(QStringLiteral("list/roms/gone.zip"))},
        {ImportNote::MediaMissing, 6, path(QStringLiteral("list/gone.png"))},
        {ImportNote::MediaUnusable, 6, QStringLiteral("./a|b.png")},
        {ImportNote::LineBreakInPath, 7, QStringLiteral("./roms/two\nlines.zip")},
        {ImportNote::Duplicate, 8, path(QStringLiteral("outside.zip"))},
    };
    EXPECT_EQ(summary.notes, expected);
    EXPECT_EQ(summary.counts.value(ImportNote::Duplicate), 2);
    // The three kinds that skipped entries above are the ones IsSkipNote reports.
    for (ImportNote note : {ImportNote::Duplicate, ImportNote::NoGameFile, ImportNote::LineBreakInPath})
        EXPECT_TRUE(IsSkipNote(note));
    const GameRecord& gone = lastGame();
    EXPECT_EQ(gone.strFile, path(QStringLiteral("list/roms/gone.zip")));
    ASSERT_EQ(gone.MediaLocations.size(), 1); // the missing one is kept, the unusable one left out
    EXPECT_EQ(gone.MediaLocations[0].strSearchPath, path(QStringLiteral("list/gone.png")));
}

TEST_F(GameImportTest, OddEncodingsReadAsTheirFilesSay)
{
    // The import goes by an encoding the XML header declares, by a byte order mark, or by trying
    // UTF-8. Playlist or romlist bytes that are not UTF-8 are read another way and noted once as
    // NotUtf8; a declared encoding raises no note. A leading element other than gameList, CR LF
    // line ends, JSON escapes (surrogate pairs included) and an escaped tab at the end of a label,
    // which is dropped, must not change the result.
    const struct {
        const char* what;
        GameListFormat format;
        const char* list;
        QByteArray content;
        QString name;
        QString file;
        bool notUtf8;
    } cases[] = {
        {"XML in Latin-1", GameListFormat::EsGameList, "es1/gamelist.xml",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<gameList><game><path>./Pok\xE9mon.gb</path>"
         "<name>Pok\xE9mon</name></game></gameList>",
         QStringLiteral("Pokémon"), QStringLiteral("es1/Pokémon.gb"), false},
        {"XML with a byte order mark and CR LF", GameListFormat::EsGameList, "es2/gamelist.xml",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<alternativeEmulator><label>x</label></alternativeEmulator>\r\n"
         "<gameList>\r\n<game>\r\n<path>./\xE3\x83\x9D.gb</path>\r\n<name>\xE3\x83\x9D\xE3\x82\xB1</name>\r\n</game>\r\n</gameList>\r\n",
         QStringLiteral("ポケ"), QStringLiteral("es2/ポ.gb"), false},
        {"JSON escapes", GameListFormat::RetroArchPlaylist, "ra1/list.lpl",
         "{\"items\":[{\"path\":\"Pok\\u00e9mon \\ud83d\\ude00.gb\",\"label\":\"Pok\\u00E9mon \\\"Red\\\"\\t\"}]}",
         QStringLiteral("Pokémon \"Red\""), QStringLiteral("ra1/Pokémon 😀.gb"), false},
        {"JSON with a path not in UTF-8", GameListFormat::RetroArchPlaylist, "ra2/list.lpl",
         "\xEF\xBB\xBF{\"items\":[{\"path\":\"Caf\xE9.gb\",\"label\":\"Caf\xC3\xA9\"}]}",
         QStringLiteral("Café"), QStringLiteral("ra2/Café.gb"), true},
        {"romlist in Windows-1252", GameListFormat::AttractRomList, "am1/list.txt",
         "#Name;Title\r\nPok\xE9mon;Pok\xE9mon \x93" "Blue\x94\r\n", QStringLiteral("Pokémon “Blue”"),
         QStringLiteral("am1/Pokémon"), true},
        {"Pegasus with a byte order mark and CR LF", GameListFormat::PegasusMetadata, "pg1/metadata.pegasus.txt",
         "\xEF\xBB\xBFgame: Pok\xC3\xA9mon\r\nfile: Pok\xC3\xA9mon.gb\r\n", QStringLiteral("Pokémon"),
         QStringLiteral("pg1/Pokémon.gb"), false},
    };
    // Each list is in its own folder, so the expected file is relative to it; the romlist row
    // gives no extension.
    for (const auto& c : cases) {
        const GameImportSummary summary = import(c.format, QString::fromUtf8(c.list), c.content);
        ASSERT_EQ(summary.outcome, GameImportSummary::Imported) << c.what << ": " << summary.problem.text().toStdString();
        EXPECT_EQ(lastGame().strName, c.name) << c.what;
        EXPECT_EQ(lastGame().strFile, path(c.file)) << c.what;
        EXPECT_EQ(summary.counts.value(ImportNote::NotUtf8), c.notUtf8 ? 1 : 0) << c.what;
    }
}

TEST_F(GameImportTest, DamagedListsImportNothingAndSayWhere)
{
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE gameList [\n <!ENTITY a0 \"lol\">\n";
    for (int level = 1; level < 10; ++level)
        laughs += " <!ENTITY a" + QByteArray::number(level) + " \"" + QByteArray("&a" + QByteArray::number(level - 1) + ";").repeated(10) + "\">\n";
    laughs += "]>\n<gameList><game><path>x.zip</path><name>&a9;</name></game></gameList>\n";
    const struct {
        const char* what;
        GameListFormat format;
        QByteArray content;
        qint64 line;
        qint64 offset;
    } cases[] = {
        {"XML cut off", GameListFormat::EsGameList, "<gameList>\n<game><path>a.zip</path></game>\n<game><path>b", 3, -1},
        {"XML tags crossed", GameListFormat::EsGameList, "<gameList>\n<game><path>a.zip</game></path>\n</gameList>", 2, -1},
        {"billion laughs", GameListFormat::EsGameList, laughs, 3, -1}, // the first entity declared
        {"external entity", GameListFormat::EsGameList,
         "<!DOCTYPE gameList [<!ENTITY f SYSTEM \"file:///etc/passwd\">]>\n<gameList><game><path>&f;</path></game></gameList>", 1, -1},
        {"not a game list", GameListFormat::EsGameList, "<datafile><game name=\"x\"/></datafile>", 1, -1},
        {"an encoding not read", GameListFormat::EsGameList,
         "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<gameList/>", 1, -1},
        {"invalid UTF-8", GameListFormat::EsGameList, "<gameList>\n<game><path>\xFF.zip</path></game></gameList>", 2, -1},
        {"JSON comma missing", GameListFormat::RetroArchPlaylist, "{\"items\": [\n {\"path\": \"a.zip\"}\n {\"path\": \"b.zip\"}\n]}", 3, 32},
        {"JSON more after the end", GameListFormat::RetroArchPlaylist, "{\"items\": [{\"path\": \"a.zip\"}]}\n{}", 2, 31},
        {"JSON bad escape", GameListFormat::RetroArchPlaylist, "{\"items\": [{\"path\": \"a\\q.zip\"}]}", 1, 24},
        {"JSON cut off in a string", GameListFormat::RetroArchPlaylist, "{\"items\": [{\"path\": \"a.zip", 1, 26},
        {"old six-line playlist", GameListFormat::RetroArchPlaylist, "/roms/a.zip\nA\nDETECT\nDETECT\n0|crc\nx.lpl\n", 1, -1},
        {"romlist with a NUL byte", GameListFormat::AttractRomList, QByteArray("a;A\nb;\0B\n", 9), 2, -1},
        {"Pegasus line without a key", GameListFormat::PegasusMetadata, "game: A\nfile: a.gb\njust words\n", 3, -1},
        {"Pegasus indented line first", GameListFormat::PegasusMetadata, "# comment\n  floating\n", 2, -1},
    };
    // The file the damaged lists name exists, so no failure comes from a missing file.
    touch({"a.zip"});
    const QList<GameRecord> before = test::AllGames(catalogue());
    const QStringList genres = catalogue().gstrGenres;
    for (const auto& c : cases) {
        // Every case writes the same file name, so the problem text must start with that path and
        // ", line ".
        const GameImportSummary summary = import(c.format, QStringLiteral("damaged.list"), c.content);
        EXPECT_EQ(summary.outcome, GameImportSummary::Unreadable) << c.what;
        EXPECT_EQ(summary.problem.line, c.line) << c.what << ": " << summary.problem.text().toStdString();
        if (c.offset >= 0) {
            EXPECT_EQ(summary.problem.offset, c.offset) << c.what;
        }
        EXPECT_TRUE(summary.problem.text().startsWith(path(QStringLiteral("damaged.list")) + QStringLiteral(", line ")))
            << summary.problem.text().toStdString();
        EXPECT_FALSE(summary.problem.reason.isEmpty()) << c.what;
        // A list that fails adds no game and creates no genre, even when entries before the damage
        // could be read.
        EXPECT_EQ(test::AllGames(catalogue()), before) << c.what;
        EXPECT_EQ(catalogue().gstrGenres, genres) << c.what;
    }
    // A list file that does not exist is Unreadable, with a message that it cannot be opened.
    const GameImportSummary missing = ImportGames(context, optionsFor(GameListFormat::EsGameList, path(QStringLiteral("none.xml")), console));
    EXPECT_EQ(missing.outcome, GameImportSummary::Unreadable);
    EXPECT_TRUE(missing.problem.text().contains(QStringLiteral("cannot be opened")));
    // Index 0 gives NoEmulator rather than Unreadable, so the emulator is checked before the file
    // is treated as a list.
    const GameImportSummary noEmulator = ImportGames(context, optionsFor(GameListFormat::EsGameList, path(QStringLiteral("a.zip")), 0));
    EXPECT_EQ(noEmulator.outcome, GameImportSummary::NoEmulator);
}

TEST_F(GameImportTest, ANewEmulatorIsMadeOnlyForAListThatIsImported)
{
    touch({"a.gb"});
    write(QStringLiteral("good.lpl"), "{\"items\": [{\"path\": \"./a.gb\", \"label\": \"A\"}]}");
    write(QStringLiteral("bad.lpl"), "{\"items\": [{\"path\": \"./a.gb\"");
    const int emulators = catalogue().emulatorIdEnd();
    // Index -1 with a name asks the import to create a new emulator of that name.
    const auto importAs = [&](const char* list, const QString& name) {
        return ImportGames(context, optionsFor(GameListFormat::RetroArchPlaylist, path(QString::fromUtf8(list)), -1, false, name));
    };
    // The refusals: an unreadable list creates no emulator even with a good name; a name equal to
    // an existing one, letter case aside, or holding a bar is refused and the reason given; a name
    // of only spaces means no emulator. In each case the emulator count must not change.
    const struct {
        const char* what;
        const char* list;
        QString name;
        GameImportSummary::Outcome outcome;
        EmulatorNames::Problem problem;
    } refused[] = {
        {"list cut off", "bad.lpl", QStringLiteral("Handheld"), GameImportSummary::Unreadable, EmulatorNames::Problem::None},
        {"name taken", "good.lpl", QStringLiteral("console"), GameImportSummary::EmulatorNameRefused, EmulatorNames::Problem::Duplicate},
        {"name with a separator", "good.lpl", QStringLiteral("Hand|held"), GameImportSummary::EmulatorNameRefused, EmulatorNames::Problem::NotAllowedCharacter},
        {"no name", "good.lpl", QStringLiteral("  "), GameImportSummary::NoEmulator, EmulatorNames::Problem::None},
    };
    for (const auto& c : refused) {
        const GameImportSummary summary = importAs(c.list, c.name);
        EXPECT_EQ(summary.outcome, c.outcome) << c.what;
        EXPECT_EQ(summary.emulatorName.problem, c.problem) << c.what;
        EXPECT_FALSE(summary.emulatorCreated) << c.what;
        EXPECT_EQ(catalogue().emulatorIdEnd(), emulators) << c.what;
    }

    // The spaces around the name are trimmed.
    const GameImportSummary made = importAs("good.lpl", QStringLiteral(" Handheld "));
    ASSERT_EQ(made.outcome, GameImportSummary::Imported);
    EXPECT_TRUE(made.emulatorCreated);
    ASSERT_EQ(catalogue().emulatorIdEnd(), emulators + 1);
    const EmulatorRecord& emulator = catalogue().emulator(EmulatorId(made.emulatorIndex));
    EXPECT_EQ(emulator.strName, QStringLiteral("Handheld"));
    // Each game is one file the emulator is given whole.
    EXPECT_TRUE(emulator.booSingleImage);
    EXPECT_TRUE(emulator.booIncludeFullPath);
    EXPECT_EQ(lastGame().intEmulator, made.emulatorIndex);
    EXPECT_EQ(lastGame().strName, QStringLiteral("A"));
}

TEST_F(GameImportTest, StoppingLeavesTheCatalogueAsItWas)
{
    QByteArray list = "<gameList>\n";
    // Each game takes one of seven genres, so a finished import adds seven to the two genres
    // already present, nine.
    for (int i = 0; i < 1000; ++i)
        list += "<game><path>./g" + QByteArray::number(i) + ".zip</path><genre>Genre " + QByteArray::number(i % 7) + "</genre></game>\n";
    list += "</gameList>\n";
    const QList<GameRecord> before = test::AllGames(catalogue());
    // Stopping at the second prompter event aborts the run; the games and genres must be exactly
    // as before.
    prompter.stopAfterEvents = 2;
    const GameImportSummary stopped = import(GameListFormat::EsGameList, QStringLiteral("gamelist.xml"), list);
    EXPECT_EQ(stopped.outcome, GameImportSummary::Stopped);
    EXPECT_EQ(test::AllGames(catalogue()), before);
    EXPECT_EQ(catalogue().gstrGenres.size(), 2);
    // Progress runs through the file's bytes and is hidden at the end.
    ASSERT_GE(prompter.progressCalls.size(), 3);
    EXPECT_EQ(prompter.progressCalls.first().value, 0);
    EXPECT_GT(prompter.progressCalls[1].value, 0);
    EXPECT_EQ(prompter.progressCalls[1].maximum, list.size());
    EXPECT_EQ(prompter.progressCalls.last().maximum, 0);

    prompter.stopAfterEvents = -1;
    const GameImportSummary done = import(GameListFormat::EsGameList, QStringLiteral("gamelist.xml"), list);
    EXPECT_EQ(done.outcome, GameImportSummary::Imported);
    EXPECT_EQ(done.added, 1000);
    EXPECT_EQ(catalogue().gstrGenres.size(), 9);
}

TEST_F(GameImportTest, ValuesAreCheckedWhereTheyEnterSoTheGamesFileLoads)
{
    // Values that could break the games file or fall out of range are changed as they are read:
    // bars become slashes, tabs and line breaks become spaces, ends are trimmed, players are
    // capped at 255, ratings kept within 0 to 5 and play counts within 0 to the qint32 maximum.
    const QByteArray list = "<gameList><game><path>./a.zip</path><name>Left|Right\tTab&#13;&#10;Next</name>"
                            "<releasedate>19|90</releasedate><developer> Maker\nLine </developer>"
                            "<players>1-999</players><rating>1e308</rating><playcount>99999999999</playcount>"
                            "<genre>New&#10;Genre</genre></game>"
                            "<game><path>./b.zip</path><rating>-3</rating><players>0</players><playcount>-5</playcount></game>"
                            "<game><path>./c.zip</path><rating>NaN</rating><releasedate>198?</releasedate></game>"
                            "</gameList>";
    const GameImportSummary summary = import(GameListFormat::EsGameList, QStringLiteral("gamelist.xml"), list);
    ASSERT_EQ(summary.outcome, GameImportSummary::Imported);
    const QList<GameRecord> imported = test::AllGames(catalogue());
    ASSERT_EQ(imported.size(), 3);
    // The tab gives one space, and CR and LF one space each, hence two before Next.
    EXPECT_EQ(imported[0].strName, QStringLiteral("Left/Right Tab  Next"));
    EXPECT_EQ(imported[0].strYear, QStringLiteral("19/90"));
    EXPECT_EQ(imported[0].strManufacturer, QStringLiteral("Maker Line"));
    // "1-999" gives 999, capped at 255.
    EXPECT_EQ(imported[0].lngPlayers, 255);
    EXPECT_EQ(imported[0].sngRating, 5);
    EXPECT_EQ(imported[0].lngPlayCount, std::numeric_limits<qint32>::max());
    EXPECT_EQ(imported[0].strGenre, QStringLiteral("New Genre"));
    // A negative rating gives 0, "0" players stays 0 instead of the default 1, and -5 plays give
    // 0.
    EXPECT_EQ(imported[1].sngRating, 0);
    EXPECT_EQ(imported[1].lngPlayers, 0);
    EXPECT_EQ(imported[1].lngPlayCount, 0);
    // A NaN rating yields no value, so the rating stays 0; a year that is not a date is kept as
    // written.
    EXPECT_EQ(imported[2].sngRating, 0);
    EXPECT_EQ(imported[2].strYear, QStringLiteral("198?"));

    // Written and read back, the games are what the import made.
    catalogue().gstrOrigins = {QString()};
    // The round trip through the games file must give back the same values, which depends on the
    // bars and line breaks having been replaced.
    ASSERT_TRUE(CatalogueStorage::WriteGames(context));
    ASSERT_TRUE(CatalogueStorage::ReadGames(context));
    ASSERT_EQ(catalogue().gameIdEnd(), imported.size());
    for (int i = 0; i < imported.size(); ++i) {
        const GameRecord& read = catalogue().game(GameId(i));
        EXPECT_EQ(read.strName, imported[i].strName);
        EXPECT_EQ(read.strYear, imported[i].strYear);
        EXPECT_EQ(read.strManufacturer, imported[i].strManufacturer);
        EXPECT_EQ(read.lngPlayers, imported[i].lngPlayers);
        EXPECT_EQ(read.sngRating, imported[i].sngRating);
        EXPECT_EQ(read.lngPlayCount, imported[i].lngPlayCount);
        EXPECT_EQ(read.strGenre, imported[i].strGenre);
    }
}

TEST(ImportValuesTest, EachValueIsCheckedOrClamped)
{
    const struct {
        const char* text;
        std::optional<qint32> players;
    } players[] = {{"2", 2}, {"1-4", 4}, {"2P alt", 2}, {"1, 2", 2}, {"", std::nullopt}, {"many", std::nullopt},
                   {"300", 255}, {"99999999999999999999", 255}, {"-3", 3}, {"٣", std::nullopt}};
    for (const auto& c : players)
        EXPECT_EQ(PlayersOf(QString::fromUtf8(c.text)), c.players) << c.text;
    const struct {
        double fraction;
        std::optional<float> rating;
    } ratings[] = {{0.8, 4.0f}, {0.75, 4.0f}, {0.7, 3.5f}, {0.05, 0.5f}, {0, 0.0f}, {1, 5.0f}, {7, 5.0f}, {-1, 0.0f},
                   {std::nan(""), std::nullopt}, {std::numeric_limits<double>::infinity(), std::nullopt}};
    for (const auto& c : ratings)
        EXPECT_EQ(RatingOf(c.fraction), c.rating) << c.fraction;
    // A percent sign is read as hundredths whatever the scale; otherwise the number is divided by
    // the scale, so 9 of 10 is 0.9 once the spaces are trimmed.
    EXPECT_EQ(FractionOf(u"80%", 1), 0.8);
    EXPECT_EQ(FractionOf(u" 9 ", 10), 0.9);
    EXPECT_EQ(FractionOf(u"x", 1), std::nullopt);
    EXPECT_EQ(FractionOf(u"inf", 1), std::nullopt);
    EXPECT_EQ(PlayCountOf(-1), 0);
    EXPECT_EQ(PlayCountOf(1LL << 40), std::numeric_limits<qint32>::max());
    // The year is the first four characters of a compact or a dashed date; "198?" is returned
    // unchanged.
    EXPECT_EQ(YearOf(QStringLiteral("19941018T000000")), QStringLiteral("1994"));
    EXPECT_EQ(YearOf(QStringLiteral("1989-04-21")), QStringLiteral("1989"));
    EXPECT_EQ(YearOf(QStringLiteral("198?")), QStringLiteral("198?"));
    // Each tab, CR, LF and line separator becomes one space and the ends are trimmed, so CR LF
    // gives two spaces.
    EXPECT_EQ(RecordText(QStringLiteral(" a\tb\r\nc\u2028d ")), QStringLiteral("a b  c d"));
    EXPECT_EQ(BarFreeText(QStringLiteral("a|b")), QStringLiteral("a/b"));

    const struct {
        const char* written;
        const char* path;
        bool outside;
        bool foreign = false;
    } paths[] = {
        {"./roms/a.zip", "/lists/roms/a.zip", false}, {"roms/../a.zip", "/lists/a.zip", false},
        {"../a.zip", "/a.zip", true},                {"./../lists2/a.zip", "/lists2/a.zip", true},
        {"/abs/a.zip", "/abs/a.zip", false},         {"/abs/x/../a.zip", "/abs/a.zip", false},
        // Windows paths name nothing here: kept as written, never glued to the folder.
        {"C:\\roms\\a.zip", "C:\\roms\\a.zip", false, true},
        {"d:/roms/a.zip", "d:/roms/a.zip", false, true},
        {"\\\\server\\share\\a.zip", "\\\\server\\share\\a.zip", false, true},
        {"C:relative.zip", "/lists/C:relative.zip", false},
    };
    for (const auto& c : paths) {
        const ListPath resolved = ResolveListPath(QString::fromUtf8(c.written), QStringLiteral("/lists"));
        EXPECT_EQ(resolved.path, QString::fromUtf8(c.path)) << c.written;
        EXPECT_EQ(resolved.outside, c.outside) << c.written;
        EXPECT_EQ(resolved.foreign, c.foreign) << c.written;
    }
    // A leading ~ stands for the home folder.
    EXPECT_EQ(ResolveListPath(QStringLiteral("~/roms/a.zip"), QStringLiteral("/lists")).path, QDir::homePath() + QStringLiteral("/roms/a.zip"));
}

TEST_F(GameImportTest, PreviewShowsTheFirstRowsAndTheCount)
{
    QByteArray list = "{\"items\": [";
    for (int i = 0; i < 10; ++i)
        list += QByteArray(i ? "," : "") + "{\"path\": \"roms/g" + QByteArray::number(i) + ".zip\", \"label\": \"Game " + QByteArray::number(i) + "\"}";
    list += "]}";
    write(QStringLiteral("ra/list.lpl"), list);
    // Only three rows are returned, but all ten items are counted, and paths resolve against the
    // playlist's folder.
    const GameListPreview preview = previewOf("ra/list.lpl", 3);
    EXPECT_TRUE(preview.readable);
    EXPECT_EQ(preview.count, 10);
    ASSERT_EQ(preview.rows.size(), 3);
    EXPECT_EQ(preview.rows[2].name, QStringLiteral("Game 2"));
    EXPECT_EQ(preview.rows[2].path, path(QStringLiteral("ra/roms/g2.zip")));
    EXPECT_EQ(catalogue().gameIdEnd(), 0); // a preview changes nothing

    // Dropping the last five bytes leaves the list unfinished: the preview is unreadable, yet the
    // three rows read before the damage are still given, and the reason text contains "ends".
    write(QStringLiteral("ra/cut.lpl"), list.left(list.size() - 5));
    const GameListPreview cut = previewOf("ra/cut.lpl", 3);
    EXPECT_FALSE(cut.readable);
    EXPECT_EQ(cut.rows.size(), 3);
    EXPECT_TRUE(cut.problem.reason.contains(QStringLiteral("ends")));
}

TEST_F(GameImportTest, FrontEndFoldersBesideTheListAreUsed)
{
    // Attract-Mode: the list's own folder first, then the emulator's rom
    // paths, extensions in the order it gives them.
    write(QStringLiteral("am/emulators/Nes.cfg"), "rompath ~/nowhere; ../roms/nes\nromext .nes;.zip\n");
    touch({"am/romlists/here.bin", "roms/nes/both.zip", "roms/nes/both.nes", "roms/nes/Other Case.FDS"});
    // The rows test each rule. here is found in the list's folder, even as a .bin. both exists as
    // .zip and .nes, and .nes wins as romext lists it first. "other case" finds a file that
    // differs in letter case and extension. none matches nothing and falls back to the list's
    // folder with the first extension. ../../escape leaves the folder and is noted as outside.
    // unknown names an emulator with no config and keeps the bare name in the list's folder.
    const GameImportSummary summary = import(GameListFormat::AttractRomList, QStringLiteral("am/romlists/Nes.txt"),
                                             "#Name;Title;Emulator\nhere;;Nes\nboth;;Nes\nother case;;Nes\nnone;;Nes\n"
                                             "../../escape;;Nes\nunknown;;Missing\n");
    ASSERT_EQ(summary.outcome, GameImportSummary::Imported);
    const QStringList expected{path(QStringLiteral("am/romlists/here.bin")), path(QStringLiteral("roms/nes/both.nes")),
                               path(QStringLiteral("roms/nes/Other Case.FDS")), path(QStringLiteral("am/romlists/none.nes")),
                               path(QStringLiteral("escape")), path(QStringLiteral("am/romlists/unknown"))};
    QStringList files;
    for (int i = 0; i < catalogue().gameIdEnd(); ++i)
        files << catalogue().game(GameId(i)).strFile;
    EXPECT_EQ(files, expected);
    EXPECT_EQ(summary.counts.value(ImportNote::OutsideFolder), 1);
    // Three missing files: none, escape and unknown.
    EXPECT_EQ(summary.counts.value(ImportNote::FileMissing), 3);

    // The libretro front end's favourites playlist: every game a favourite;
    // a portable playlist's paths are relative to its content folder.
    const GameImportSummary favourites = import(GameListFormat::RetroArchPlaylist, QStringLiteral("ra/content_favorites.lpl"),
                                                "{\"base_content_directory\": \"/media/games\", \"items\": ["
                                                "{\"path\": \"nes/a.zip\", \"label\": \"A\"}]}");
    ASSERT_EQ(favourites.outcome, GameImportSummary::Imported);
    EXPECT_TRUE(lastGame().booFavourite);
    // The path resolves against base_content_directory and not the playlist's folder.
    EXPECT_EQ(lastGame().strFile, QStringLiteral("/media/games/nes/a.zip"));
}
