/*
 * These tests cover how resource texts name catalogue games: the native "¬"-separated format,
 * comma lists, old "Name: Description:" listings and "[CREDITS]" files. A ResourceSearch parses
 * the text once, ApplyResourceToGame applies its entry to a single game, and MatchGamesToResource
 * / MatchFoundGamesToResource run over an emulator's games from its registered resources,
 * reporting processed counts, progress calls and damage. Several run tests copy the catalogue
 * first, apply each game alone to the copy, and require the run to give identical records. Other
 * tests cover WriteEmulatorResource, which writes the native format, and ApplyStandingData, which
 * keeps the genre and origin lists.
 */
#include "GameFilesFixture.h"
#include "GeneratedResources.h"

#include "files/FileCrc.h"
#include "support/TestFiles.h"
#include "resources/ResourceMatching.h"
#include "support/CatalogueRecords.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kavra;
using namespace kavra::test;

namespace {

// SetUp writes one real ROM file and keeps its CRC key, so cases can refer to it both by file and
// by key.
class ResourceMatchingTest : public GameFilesFixture {
protected:
    void SetUp() override
    {
        GameFilesFixture::SetUp();
        arcade = addEmulator(QStringLiteral("Arcade"), false);
        console = addEmulator(QStringLiteral("Console"), true);
        romFile = write(QStringLiteral("roms/pacman.bin"), "pacman rom image");
        // The CRC key is text, so it can be spliced straight into resource text.
        romCrc = CrcOfFile(romFile);
    }

    // One game matched against one resource text; "{CRC}" in the text stands
    // for the CRC key of the console game's file.
    GameRecord applied(const QString& resource, bool singleImage, const QString& file, bool fallback,
                       const QString& startName)
    {
        // Only the console emulator's games are looked up by CRC key. The case "CRC unused for
        // other emulators" relies on this by sending the same file through the arcade emulator.
        const int game = addGame(singleImage ? console : arcade, file, startName);
        QString text = resource;
        // The placeholder is replaced before encoding, so the search sees the real key.
        text.replace(QStringLiteral("{CRC}"), romCrc);
        const ResourceSearch search(text.toUtf8());
        ApplyResourceToGame(catalogue(), game, search, fallback);
        return catalogue().game(GameId(game));
    }

    int arcade = 0;
    int console = 0;
    QString romFile;
    QString romCrc;
};

// This header line, including its CR LF, is what marks a text as the native format.
const QString kNative = QStringLiteral("Kavra Resource File V1\r\n");

} // namespace

TEST_F(ResourceMatchingTest, NamesGamesByEachFormatsRules)
{
    const QString zip = QStringLiteral("/r/PACMAN.zip");
    // The fallback rules differ by format. The native format never falls back. A comma list falls
    // back only onto an empty name. An old listing replaces even a set name with the file's base
    // name, so "/r/PAC MAN.zip" gives "Pac Man" and "/r/PACMAN.zip" gives "Pacman".
    const struct {
        const char* what;
        QString resource;
        bool singleImage;
        QString file;
        bool fallback;
        QString startName;
        QString name;
    } cases[] = {
        {"native, key case ignored", kNative + QStringLiteral("pacMAN¬Pac-Man¬Namco¬1980¬¬¬¬¬1¬1"), false, zip, true, {}, QStringLiteral("Pac-Man")},
        {"native, upper entry wins", kNative + QStringLiteral("pacman¬First\r\nPACMAN¬Second"), false, zip, true, {}, QStringLiteral("First")},
        {"native, a prefix key does not serve, no fallback", kNative + QStringLiteral("pac¬Short"), false, zip, true, QStringLiteral("Kept"), QStringLiteral("Kept")},
        {"native, last line without CR LF", kNative + QStringLiteral("a¬A\r\npacman¬Last line"), false, zip, true, {}, QStringLiteral("Last line")},
        {"native, CRC key before name key", kNative + QStringLiteral("pacman¬By name\r\n{CRC}¬By CRC"), true, QStringLiteral("{ROM}"), true, {}, QStringLiteral("By CRC")},
        {"native, name key when no CRC entry", kNative + QStringLiteral("pacman¬By name"), true, QStringLiteral("{ROM}"), true, {}, QStringLiteral("By name")},
        {"native, CRC unused for other emulators", kNative + QStringLiteral("{CRC}¬By CRC\r\npacman¬By name"), false, QStringLiteral("{ROM}"), true, {}, QStringLiteral("By name")},
        {"native, empty name field clears", kNative + QStringLiteral("pacman¬¬Namco"), false, zip, true, QStringLiteral("Old"), QString()},
        {"comma list, text after the first comma", QStringLiteral("Header\r\npacman,Pac-Man, the game"), false, zip, true, {}, QStringLiteral("Pac-Man, the game")},
        {"comma list, first line never an entry", QStringLiteral("pacman,First line"), false, zip, true, {}, QStringLiteral("Pacman")},
        {"comma list, fallback keeps a name", QStringLiteral("pacman,First line"), false, zip, true, QStringLiteral("Kept"), QStringLiteral("Kept")},
        {"comma list, no fallback", QStringLiteral("Header\r\nother,x"), false, zip, false, {}, QString()},
        {"comma list, empty CRC key finds a comma line", QStringLiteral("Header\r\n,Nameless\r\npacman,Pac"), false, zip, true, {}, QStringLiteral("Nameless")},
        {"old listing, quotes dropped", QStringLiteral("Name:     Description:\r\npacman    \"Pac-Man\""), false, zip, true, {}, QStringLiteral("Pac-Man")},
        {"old listing, fallback replaces the name", QStringLiteral("Name:     Description:\r\nother      \"x\""), false, QStringLiteral("/r/PAC MAN.zip"), true, QStringLiteral("Old"), QStringLiteral("Pac Man")},
        {"old listing, no fallback", QStringLiteral("Name:     Description:\r\n"), false, zip, false, QStringLiteral("Old"), QStringLiteral("Old")},
        {"credits, fifth field", QStringLiteral("[CREDITS]\r\na¬PACMAN¬b¬c¬Pac-Man¬d"), false, zip, true, {}, QStringLiteral("Pac-Man")},
        {"credits, CRC key first", QStringLiteral("[CREDITS]\r\na¬pacman¬b¬c¬By name¬x\r\na¬{CRC}¬b¬c¬By CRC¬x"), true, QStringLiteral("{ROM}"), true, {}, QStringLiteral("By CRC")},
        {"credits, too few fields falls back", QStringLiteral("[CREDITS]\r\na¬pacman¬b¬c"), false, zip, true, {}, QStringLiteral("Pacman")},
    };
    // "{ROM}" stands for the fixture's real file, the only one that has a CRC key.
    for (const auto& c : cases) {
        const QString file = c.file == QStringLiteral("{ROM}") ? romFile : c.file;
        EXPECT_EQ(applied(c.resource, c.singleImage, file, c.fallback, c.startName).strName, c.name) << c.what;
    }
}

TEST_F(ResourceMatchingTest, NativeEntryFillsDetailsAndStandingData)
{
    // Entry 0 of each list is empty, so "Shooter" should be appended at index 2 and "Japan" found
    // at index 1.
    catalogue().gstrGenres = {QString(), QStringLiteral("Maze")};
    catalogue().gstrOrigins = {QString(), QStringLiteral("Japan")};
    const int game = addGame(arcade, QStringLiteral("/r/pacman.zip"));
    GameRecord& record = catalogue().game(GameId(game));
    record.strManufacturer = QStringLiteral("Kept maker");
    // The game's display type is set to entry 1 so the unknown "Hologram" can be shown to leave it
    // alone.
    record.strDisplayType = catalogue().gstrDisplayTypes[1];
    record.bytDisplayType = 1;
    record.lngPlayers = 3;
    record.booPlayable = true;

    // The fields are key, name, an empty maker, year, genre, origin, display type, colour type,
    // the players text "two" and the playable flag "0".
    const ResourceSearch search((kNative + QStringLiteral("pacman¬Pac-Man¬¬1980¬Shooter¬Japan¬Hologram¬")
                                 + catalogue().gstrColourTypes[2] + QStringLiteral("¬two¬0"))
                                    .toUtf8());
    ApplyResourceToGame(catalogue(), game, search, true);

    const GameRecord& after = catalogue().game(GameId(game));
    EXPECT_EQ(after.strName, QStringLiteral("Pac-Man"));
    // An empty maker field keeps the game's maker, whereas an empty name field clears the name.
    EXPECT_EQ(after.strManufacturer, QStringLiteral("Kept maker"));
    EXPECT_EQ(after.strYear, QStringLiteral("1980"));
    EXPECT_EQ(catalogue().gstrGenres.size(), 3); // an unknown genre joins the list
    EXPECT_EQ(after.strGenre, QStringLiteral("Shooter"));
    EXPECT_EQ(after.bytGenre, 2);
    EXPECT_EQ(after.strOrigin, QStringLiteral("Japan"));
    EXPECT_EQ(after.bytOrigin, 1);
    EXPECT_EQ(after.bytDisplayType, 1); // an unknown display type leaves a set one
    EXPECT_EQ(after.strDisplayType, catalogue().gstrDisplayTypes[1]);
    // The display type list keeps its size, so unknown display types are not appended, unlike
    // genres.
    EXPECT_EQ(catalogue().gstrDisplayTypes.size(), 3);
    EXPECT_EQ(after.bytColourType, 2);
    EXPECT_EQ(after.lngPlayers, 3); // not a number
    // The field "0" clears a set playable flag.
    EXPECT_FALSE(after.booPlayable);

    // The players field is "2" and the playable field is empty.
    const ResourceSearch players((kNative + QStringLiteral("pacman¬Pac¬¬¬¬¬¬¬2¬")).toUtf8());
    ApplyResourceToGame(catalogue(), game, players, true);
    EXPECT_EQ(catalogue().game(GameId(game)).lngPlayers, 2);
    EXPECT_FALSE(catalogue().game(GameId(game)).booPlayable); // an empty field leaves it
}

// What a resource file gives is checked where it enters: a players count
// the games file cannot hold is no count, and a "|" that would cut the name
// in the games file becomes a broken bar.
TEST_F(ResourceMatchingTest, NativeValuesTheGamesFileCannotHoldAreCheckedOnEntry)
{
    const struct {
        const char* players;
        qint32 expected;
    } counts[] = {{"300", 3}, {"-1", 3}, {"1e3", 3}, {"999999999", 3}, {"4294967298", 3}, {"255", 255}, {"0", 0}};
    for (const auto& c : counts) {
        const int game = addGame(arcade, QStringLiteral("/r/pacman.zip"));
        catalogue().game(GameId(game)).lngPlayers = 3;
        const ResourceSearch search(
            (kNative + QStringLiteral("pacman¬Pac|Man 2¬¬19|80¬¬¬¬¬") + QLatin1String(c.players) + u'¬').toUtf8());
        ApplyResourceToGame(catalogue(), game, search, true);
        const GameRecord& after = catalogue().game(GameId(game));
        EXPECT_EQ(after.lngPlayers, c.expected) << c.players;
        EXPECT_EQ(after.strName, QStringLiteral("Pac¦Man 2"));
        EXPECT_EQ(after.strYear, QStringLiteral("19¦80"));
    }
}

TEST_F(ResourceMatchingTest, NativeFieldsReadAsTheFileText)
{
    // Fields come from the bytes of the line; each must read as in the text
    // of the whole file, in either encoding.
    const struct {
        const char* what;
        QByteArray bytes;
        QString name;
        QString genre;
    } cases[] = {
        {"UTF-8, the euro sign holds the separator's second byte",
         "Kavra Resource File V1\r\npacman\xC2\xAC" "Caf\xC3\xA9 \xE2\x82\xAC" "5\xC2\xAC\xC2\xAC\xC2\xAC" "Acci\xC3\xB3n",
         QStringLiteral("Café €5"), QStringLiteral("Acción")},
        {"UTF-8, a byte order mark opening a field is a char",
         "Kavra Resource File V1\r\npacman\xC2\xAC\xEF\xBB\xBFName\xC2\xAC\xC2\xAC\xC2\xAC\xEF\xBB\xBF",
         QStringLiteral("\uFEFFName"), QStringLiteral("\uFEFF")},
        {"Windows-1252, 0xAC alone separates",
         "Kavra Resource File V1\r\npacman\xAC" "Caf\xE9 \x80" "5\xAC\xAC\xAC" "Acci\xF3n\r\n",
         QStringLiteral("Café €5"), QStringLiteral("Acción")},
        {"one line from Windows among UTF-8 lines",
         "Kavra Resource File V1\r\nother\xC2\xAC\xC3\x84rger\r\npacman\xAC" "Caf\xE9 \x80" "5\xAC\xAC\xAC" "Acci\xF3n\r\n"
         "zed\xC2\xAC\xC3\xA9\r\n",
         QStringLiteral("Café €5"), QStringLiteral("Acción")},
        {"UTF-8 line in a file with a Windows line elsewhere",
         "Kavra Resource File V1\r\nother\xAC\xC4rger\r\npacman\xC2\xAC" "Caf\xC3\xA9 \xE2\x82\xAC" "5\xC2\xAC\xC2\xAC\xC2\xAC"
         "Acci\xC3\xB3n\r\n",
         QStringLiteral("Café €5"), QStringLiteral("Acción")},
    };
    // A fresh game for each case keeps one encoding's result from standing in for another's.
    for (const auto& c : cases) {
        const int game = addGame(arcade, QStringLiteral("/r/pacman.zip"));
        ApplyResourceToGame(catalogue(), game, ResourceSearch(c.bytes), true);
        const GameRecord& after = catalogue().game(GameId(game));
        EXPECT_EQ(after.strName, c.name) << c.what;
        EXPECT_EQ(after.strGenre, c.genre) << c.what;
        // The list entry at the stored index must equal the decoded field, so the genre joined the
        // list with the same decoding as the game's own text.
        EXPECT_EQ(catalogue().gstrGenres.value(after.bytGenre), c.genre) << c.what;
    }
}

TEST_F(ResourceMatchingTest, MatchRunGivesEachGameWhatItsEntryAloneGives)
{
    // A run decodes repeated fields and looks up their standing data once;
    // every game must still get what matching it on its own gives, while the
    // genre list fills up part-way through the run.
    catalogue().gstrGenres = {QString()};
    // This leaves the list at 254 entries, so exactly two new genres fit below 256. "Maze" takes
    // index 254 and "Shooter" index 255, which leaves no room for "Sports".
    for (int i = 1; i < 254; ++i)
        catalogue().gstrGenres.append(QStringLiteral("Genre %1").arg(i));
    // These are the UTF-8 bytes of the "¬" separator.
    const QByteArray s = "\xC2\xAC";
    // The lines have from six to eleven fields, and the last line's players field "2,5" is not a
    // number, so the run must cope with short and odd lines.
    const QByteArray lines[] = {
        "a" + s + "A" + s + "Namco" + s + "1980" + s + "Maze" + s + "Japan" + s + "Raster" + s + "Colour" + s + "2" + s + "1",
        "b" + s + "B" + s + "Namco" + s + "1980" + s + "Maze" + s + "Japan" + s + "Vector" + s + "" + s + "1" + s + "0",
        "c" + s + "C" + s + "Sega" + s + "1982" + s + "Genre 7" + s + "USA" + s + "Raster" + s + "Colour" + s + "4",
        "d" + s + "D" + s + "Namco" + s + "1980" + s + "Shooter" + s + "Japan" + s + "Vector" + s + "Mono",
        "e" + s + "E" + s + "Sega" + s + "1981" + s + "Maze" + s + "USA" + s + "Raster",
        "f" + s + "F" + s + "Caf\xC3\xA9" + s + "1982" + s + "Sports" + s + "Japan",
        "g" + s + "G" + s + "Namco" + s + "1980" + s + "Shooter" + s + "Japan" + s + "Raster" + s + "Colour" + s + "2,5",
    };
    QByteArray bytes = "Kavra Resource File V1\r\n";
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    registerResource(arcade, QStringLiteral("Resources/run.krf"), bytes);
    QList<int> games;
    // "a", "d", "f" and "c" repeat, and "missing" has no entry, so the run meets both repeated and
    // unmatched games.
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "a", "d", "missing", "f", "c"})
        games.append(addGame(arcade, QStringLiteral("/r/%1.zip").arg(QLatin1String(name))));
    catalogue().game(GameId(games[4])).bytDisplayType = 1; // a set display type stays for an unknown one
    catalogue().game(GameId(games[4])).strDisplayType = catalogue().gstrDisplayTypes[1];

    // The copy is taken before the run, and every game is applied to it one by one, so it shows
    // what each entry alone gives.
    Catalogue alone = catalogue();
    const ResourceSearch search(bytes);
    for (int game : games)
        ApplyResourceToGame(alone, game, search, true);
    // The processed count includes the unmatched and repeated games.
    ASSERT_EQ(MatchGamesToResource(context, arcade).processed, games.size());

    EXPECT_EQ(catalogue().gstrGenres, alone.gstrGenres);
    // The 254 starting entries plus "Maze" and "Shooter" make 256.
    EXPECT_EQ(catalogue().gstrGenres.size(), 256);
    EXPECT_EQ(catalogue().gstrOrigins, alone.gstrOrigins);
    for (int game : games) {
        const GameRecord& run = catalogue().game(GameId(game));
        EXPECT_EQ(run, alone.game(GameId(game))) << run.strFile.toStdString();
    }
    const GameRecord& sports = catalogue().game(GameId(games[5]));
    EXPECT_EQ(sports.bytGenre, 0); // the list was full by then
    EXPECT_EQ(sports.strGenre, QStringLiteral("Sports"));
    // The maker field is decoded from UTF-8.
    EXPECT_EQ(sports.strManufacturer, QStringLiteral("Café"));
}

TEST_F(ResourceMatchingTest, SingleImageRunGivesEachGameWhatItsEntryAloneGives)
{
    // A run works out the CRCs of single-image games on other threads, ahead
    // of naming them; each game must get what matching it alone gives, for
    // plain files and ZIP elements, by CRC or by name, in every format, and
    // when the file cannot be read.
    const QString other = write(QStringLiteral("roms/galaxian.bin"), "galaxian rom image");
    const QString zip = makeZip(QStringLiteral("roms/digdug.zip"), {{"digdug.nes", "digdug rom"}});
    const QString tiny = write(QStringLiteral("roms/tiny.bin"), "t"); // too short for a CRC
    const QString missing = path(QStringLiteral("roms/missing.bin"));
    // This plain file has the same bytes as the ZIP element, so its CRC key is the one the element
    // must match.
    const QString digdugCrc = CrcOfFile(write(QStringLiteral("plain/digdug.nes"), "digdug rom"));
    const QString byCrc = romCrc + QStringLiteral("¬Pac by CRC¬Namco¬1980¬Maze\r\n") + digdugCrc
        + QStringLiteral("¬Dig by CRC¬Namco¬1982\r\n");
    // These keys are the base names of the other files, so the tiny and missing files can still be
    // named by name when they have no CRC.
    const QString byName = QStringLiteral("galaxian¬Galaxian by name¬¬¬Shooter\r\ntiny¬Tiny\r\nmissing¬Missing\r\n");
    // One resource in each of the four formats.
    const QString resources[] = {
        kNative + byCrc + byName,
        QStringLiteral("[CREDITS]\r\na¬") + romCrc + QStringLiteral("¬b¬c¬Pac credits¬d\r\na¬galaxian¬b¬c¬Galaxian credits¬d"),
        QStringLiteral("Header\r\n") + romCrc + QStringLiteral(",Pac comma\r\ndigdug,Dig comma"),
        QStringLiteral("Name:     Description:\r\npacman    \"Pac listing\""),
    };
    for (const QString& resource : resources) {
        // Clearing the games gives every format the same starting catalogue.
        catalogue().ClearGames();
        registerResource(console, QStringLiteral("Resources/single.krf"), resource.toUtf8());
        QList<int> games;
        // The fixture ROM appears twice, so the same file is met again within one run.
        for (const QString& file : {romFile, other, zip, tiny, missing, romFile})
            games.append(addGame(console, file, QString()));
        // The ZIP game names its element, so its CRC is taken from inside the archive.
        catalogue().game(GameId(games[2])).strZipElement = QStringLiteral("digdug.nes");
        Catalogue alone = catalogue();
        const ResourceSearch search(resource.toUtf8());
        for (int game : games)
            ApplyResourceToGame(alone, game, search, true);
        ASSERT_EQ(MatchGamesToResource(context, console).processed, games.size());
        for (int game : games)
            EXPECT_EQ(catalogue().game(GameId(game)), alone.game(GameId(game)))
                << catalogue().game(GameId(game)).strFile.toStdString() << " in " << resource.left(20).toStdString();
        EXPECT_EQ(catalogue().gstrGenres, alone.gstrGenres);
    }
    // The last run used the old listing. This checks that it really named a game, so the
    // equalities above did not just compare two untouched catalogues.
    EXPECT_EQ(catalogue().game(GameId(0)).strName, QStringLiteral("Pac listing"));
}

// ApplyStandingData takes the list, whether it may append, the field text, and the game's text and
// index, which it updates in place.
TEST(StandingDataTest, ListRule)
{
    const QStringList list{QStringLiteral("Unknown"), QStringLiteral("Maze")};
    QStringList full;
    for (int i = 0; i < 256; ++i)
        full.append(QString::number(i));
    const struct {
        const char* what;
        QStringList list;
        bool append;
        QString text;
        quint8 index;
        QString gameText;
        quint8 expectedIndex;
        QString expectedText;
        qsizetype listSize;
    } cases[] = {
        {"known text", list, true, QStringLiteral("Maze"), 0, {}, 1, QStringLiteral("Maze"), 2},
        {"exact case only", list, true, QStringLiteral("maze"), 0, {}, 2, QStringLiteral("maze"), 3},
        {"unknown, not appended, unset game", list, false, QStringLiteral("Vector"), 0, {}, 0, QStringLiteral("Vector"), 2},
        {"unknown, not appended, set game", list, false, QStringLiteral("Vector"), 1, QStringLiteral("Maze"), 1, QStringLiteral("Maze"), 2},
        {"entry 0 never replaces a set one", list, true, QStringLiteral("Unknown"), 1, QStringLiteral("Maze"), 1, QStringLiteral("Maze"), 2},
        {"empty field changes nothing", list, true, QString(), 1, QStringLiteral("Maze"), 1, QStringLiteral("Maze"), 2},
        {"a full list takes no more", full, true, QStringLiteral("new"), 7, QStringLiteral("7"), 7, QStringLiteral("7"), 256},
    };
    // Each case is taken by copy because ApplyStandingData may append to its list, and the size
    // check then reads that copy.
    for (auto c : cases) {
        QString gameText = c.gameText;
        quint8 index = c.index;
        ApplyStandingData(c.list, c.append, c.text, gameText, index);
        EXPECT_EQ(index, c.expectedIndex) << c.what;
        EXPECT_EQ(gameText, c.expectedText) << c.what;
        EXPECT_EQ(c.list.size(), c.listSize) << c.what;
    }
}

TEST_F(ResourceMatchingTest, MatchRunNamesTheEmulatorsGamesWithProgress)
{
    registerResource(arcade, QStringLiteral("Resources/first.krf"),
                     "Kavra Resource File V1\r\npacman\xc2\xac" "Pac-Man\r\ndigdug\xc2\xac" "Dig Dug\r\n");
    // This second entry also names pacman, but the entry registered first wins.
    registerResource(arcade, QStringLiteral("Resources/second.krf"), "Kavra Resource File V1\r\npacman\xc2\xacWrong\r\n");
    const int pacman = addGame(arcade, QStringLiteral("/r/pacman.zip"));
    const int other = addGame(console, QStringLiteral("/r/digdug.zip"));
    const int unknown = addGame(arcade, QStringLiteral("/r/galaxian.zip"), QString());
    // The upper-case file name still matches the lower-case key "digdug".
    const int digdug = addGame(arcade, QStringLiteral("/r/DIGDUG.zip"));

    // Only the three arcade games count, and the console game is left untouched.
    EXPECT_EQ(MatchGamesToResource(context, arcade).processed, 3);

    EXPECT_EQ(catalogue().game(GameId(pacman)).strName, QStringLiteral("Pac-Man")); // the earlier registry entry
    EXPECT_EQ(catalogue().game(GameId(digdug)).strName, QStringLiteral("Dig Dug"));
    EXPECT_EQ(catalogue().game(GameId(unknown)).strName, QString()); // no fallback in the native format
    EXPECT_EQ(catalogue().game(GameId(other)).strName, QStringLiteral("Unnamed"));
    const QString caption = context.localiser.RuntimeTextItem(80);
    ASSERT_FALSE(caption.isEmpty());
    // Four calls step the value from 0 to 3 against a maximum of 3, and a fifth hides the bar.
    ASSERT_EQ(prompter.progressCalls.size(), 5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(prompter.progressCalls[i].value, i);
        EXPECT_EQ(prompter.progressCalls[i].maximum, 3);
        EXPECT_EQ(prompter.progressCalls[i].caption, caption);
    }
    EXPECT_EQ(prompter.progressCalls.last().maximum, 0); // hidden at the end
    // The event calls equal the three games processed.
    EXPECT_EQ(prompter.eventCalls, 3);
}

TEST_F(ResourceMatchingTest, MatchRunStopsWhenAsked)
{
    registerResource(arcade, QStringLiteral("a.krf"), "Header\r\npacman,Pac-Man\r\ndigdug,Dig Dug\r\n");
    const int pacman = addGame(arcade, QStringLiteral("/r/pacman.zip"));
    const int digdug = addGame(arcade, QStringLiteral("/r/digdug.zip"));
    // The prompter asks to stop after the first event, so only the first game is named.
    prompter.stopAfterEvents = 1;

    EXPECT_EQ(MatchGamesToResource(context, arcade).processed, 1);
    EXPECT_EQ(catalogue().game(GameId(pacman)).strName, QStringLiteral("Pac-Man"));
    EXPECT_EQ(catalogue().game(GameId(digdug)).strName, QStringLiteral("Unnamed"));
    EXPECT_EQ(prompter.progressCalls.last().maximum, 0);
}

TEST_F(ResourceMatchingTest, MatchRunOverFoundGamesSkipsClearedEntries)
{
    registerResource(console, QStringLiteral("c.krf"), "Header\r\npacman,Pac-Man\r\n");
    // Only the first record has a path. The second and third have none, so both count as cleared.
    QList<GameRecord> found{GameRecord{}, GameRecord{}, GameRecord{}};
    found[0].strFile = QStringLiteral("/r/pacman.zip");
    found[1].strName = QStringLiteral("Cleared"); // no path: not a game any more

    EXPECT_EQ(MatchFoundGamesToResource(context, console, found).processed, 1);
    EXPECT_EQ(found[0].strName, QStringLiteral("Pac-Man"));
    EXPECT_EQ(found[1].strName, QStringLiteral("Cleared"));
    // The maximum is the upper index of the three found records, not the count of records with a
    // path.
    EXPECT_EQ(prompter.progressCalls.first().maximum, 2); // the upper bound of the found games
}

// Each setup below, in turn, leaves nothing readable: no registry entry, a missing file, a folder
// that is not ready, an empty file, and a file holding only a byte order mark.
TEST_F(ResourceMatchingTest, MatchRunWithoutReadableResourceChangesNothing)
{
    const int game = addGame(arcade, QStringLiteral("/r/pacman.zip"), QString());
    const auto before = test::AllGames(catalogue());
    EXPECT_EQ(MatchGamesToResource(context, arcade).processed, 0); // no registry entry

    // The new entry's supported list is "|1|".
    catalogue().gcolResources.append({path(QStringLiteral("missing.krf")), QStringLiteral("|1|"), false});
    EXPECT_EQ(MatchGamesToResource(context, arcade).processed, 0);

    catalogue().gcolResources.clear();
    platform.notReadyFolder = path(QStringLiteral("disk"));
    registerResource(arcade, QStringLiteral("disk/a.krf"), "Header\r\npacman,Pac-Man\r\n");
    EXPECT_EQ(MatchGamesToResource(context, arcade).processed, 0);

    catalogue().gcolResources.clear();
    registerResource(arcade, QStringLiteral("empty.krf"), "");
    EXPECT_EQ(MatchGamesToResource(context, arcade).processed, 0);

    catalogue().gcolResources.clear();
    registerResource(arcade, QStringLiteral("mark.krf"), "\xEF\xBB\xBF"); // a byte order mark and no text
    EXPECT_EQ(MatchGamesToResource(context, arcade).processed, 0);

    EXPECT_EQ(test::AllGames(catalogue()), before);
    EXPECT_TRUE(prompter.progressCalls.isEmpty());
    EXPECT_TRUE(prompter.messages.isEmpty());
    Q_UNUSED(game);
}

TEST_F(ResourceMatchingTest, WritesANativeFileFromTheEmulatorsGames)
{
    const int pacman = addGame(console, romFile, QStringLiteral("Pac-Man"));
    GameRecord& game = catalogue().game(GameId(pacman));
    game.strManufacturer = QStringLiteral("Namco");
    game.strYear = QStringLiteral("1980");
    game.strGenre = QStringLiteral("Maze");
    game.lngPlayers = 2;
    game.booPlayable = true;
    // This game's file does not exist, so it is written with an empty key and its line starts with
    // the separator.
    addGame(console, path(QStringLiteral("roms/missing.bin")), QStringLiteral("Gone"));
    // This game belongs to the other emulator and must be left out of the file.
    addGame(arcade, QStringLiteral("/r/other.zip"), QStringLiteral("Other emulator"));

    makeFolder(QStringLiteral("Resources"));
    const QString target = path(QStringLiteral("Resources/console.krf"));
    ASSERT_TRUE(WriteEmulatorResource(context, console, target));
    // Empty fields keep their separators, so every line has ten fields. The file ends with an
    // extra CR LF.
    const QByteArray expected = "Kavra Resource File V1\r\n" + romCrc.toUtf8()
        + "\xc2\xacPac-Man\xc2\xacNamco\xc2\xac" "1980\xc2\xacMaze\xc2\xac\xc2\xac\xc2\xac\xc2\xac" "2\xc2\xac" "1\r\n"
          "\xc2\xacGone\xc2\xac\xc2\xac\xc2\xac\xc2\xac\xc2\xac\xc2\xac\xc2\xac" "1\xc2\xac" "0\r\n\r\n";
    EXPECT_EQ(readBytes(target), expected);

    // What was written names the games again.
    catalogue().game(GameId(pacman)).strName.clear();
    // The written file is registered for the console with the list "|2|", and matching from it
    // must restore the cleared name.
    catalogue().gcolResources.append({target, QStringLiteral("|2|"), true});
    EXPECT_TRUE(MatchGamesToResource(context, console).damage.isEmpty());
    EXPECT_EQ(catalogue().game(GameId(pacman)).strName, QStringLiteral("Pac-Man"));
}

TEST_F(ResourceMatchingTest, WritesNothingWithoutGamesOrReadyDrive)
{
    const QString existing = write(QStringLiteral("Resources/old.krf"), "old contents");
    // With no games to write, the call fails and an existing file keeps its contents.
    EXPECT_FALSE(WriteEmulatorResource(context, arcade, existing));
    EXPECT_EQ(readBytes(existing), QByteArray("old contents"));

    addGame(arcade, QStringLiteral("/r/pacman.zip"), QStringLiteral("Pac-Man"));
    // A folder that is not ready blocks writing, and no file is created there.
    platform.notReadyFolder = path(QStringLiteral("disk"));
    EXPECT_FALSE(WriteEmulatorResource(context, arcade, path(QStringLiteral("disk/new.krf"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("disk/new.krf"))));
}

TEST_F(ResourceMatchingTest, IndexedAndDirectRunsGiveTheSameGames)
{
    // Console games are real files, so their CRC keys take part as well.
    QStringList crcKeys;
    const QStringList keys = GeneratedKeyPool();
    for (const QString& key : keys) {
        // Keys with "/" are skipped because they are used in paths.
        if (key.contains(u'/'))
            continue;
        addGame(arcade, QStringLiteral("/r/") + key + QStringLiteral(".zip"), QString());
        // Files are numbered so that each one is distinct, and each content is distinct too,
        // giving distinct CRC keys.
        const QString file = write(QStringLiteral("roms/") + QString::number(crcKeys.size()) + QStringLiteral(".bin"),
                                   key.toUtf8() + "-image");
        addGame(console, file, QString());
        crcKeys.append(CrcOfFile(file));
    }
    // A fixed seed makes every generated file reproducible when a failure prints it.
    QRandomGenerator rng(42);
    const Catalogue start = catalogue();
    int differing = 0;
    // Each of the four formats gets 25 generated files.
    for (ResourceFormat format : {OldListing, CommaList, Native, Credits}) {
        for (int round = 0; round < 25; ++round) {
            const QString text = GeneratedResourceFile(rng, format, crcKeys);
            // Both runs start from the same catalogue and the same registry entry for both
            // emulators, so any difference in the results comes from the method alone.
            catalogue() = start;
            registerResource(arcade, QStringLiteral("gen.krf"), text.toUtf8());
            catalogue().gcolResources.first().strEmulatorsSupported = QStringLiteral("|1|2|");
            for (int emulator : {arcade, console})
                EXPECT_TRUE(MatchGamesToResource(context, emulator, ResourceSearch::Direct).damage.isEmpty());
            const Catalogue direct = catalogue();

            catalogue() = start;
            registerResource(arcade, QStringLiteral("gen.krf"), text.toUtf8());
            catalogue().gcolResources.first().strEmulatorsSupported = QStringLiteral("|1|2|");
            for (int emulator : {arcade, console})
                EXPECT_TRUE(MatchGamesToResource(context, emulator, ResourceSearch::Indexed).damage.isEmpty());

            // Games, genres and origins must match exactly, and the failing text is printed so
            // that the case can be replayed.
            ASSERT_EQ(test::AllGames(catalogue()), test::AllGames(direct)) << text.toStdString();
            ASSERT_EQ(catalogue().gstrGenres, direct.gstrGenres);
            ASSERT_EQ(catalogue().gstrOrigins, direct.gstrOrigins);
            // This counts the rounds that changed anything, so the comparisons are not all between
            // untouched catalogues.
            differing += test::AllGames(catalogue()) == test::AllGames(start) ? 0 : 1;
        }
    }
    EXPECT_GT(differing, 50); // most runs named something
}
