/*
 * Checks that the indexed and the direct ResourceSearch agree, and that DAT data names games in
 * the catalogue. CompareSearches builds both searches over the same bytes and runs the same CRC
 * and name lookups on each, using the direct result as the expected value. Generated XML and
 * clrmamepro files are varied by byte order mark, a trailing stray byte, Latin-1 encoding and
 * size. Hostile XML must yield no games and finish quickly. DatMatchingTest feeds hand-written and
 * real DATs through ApplyResourceToGame and MatchGamesToResource, then compares the names, years
 * and manufacturers that games end up with.
 */
#include "GameFilesFixture.h"
#include "GeneratedDats.h"

#include "files/FileCrc.h"
#include "resources/DatReader.h"
#include "support/TestFiles.h"
#include "resources/ResourceMatching.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

using namespace kavra;
using namespace kavra::test;

namespace {

// The file in the other encoding an XML DAT may declare.
QByteArray AsLatin1(const QByteArray& utf8)
{
    QByteArray bytes = QString::fromUtf8(utf8).toLatin1();
    // The declaration is rewritten only if it appears exactly in this form, so the generated XML
    // must start with it for the ISO-8859-1 declaration to be present.
    bytes.replace("<?xml version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    return bytes;
}

// Running totals shared by every CompareSearches call in one test, used afterwards to check how
// often lookups found something.
struct Compared {
    // Counts lookups where the direct search found a game, which are also the only lookups whose
    // Details are compared.
    int found = 0;
    int lookups = 0;
};

// Every key alone as a CRC key and as a name key, and in random pairs.
void CompareSearches(QRandomGenerator& rng, const QByteArray& bytes, ResourceFormat format, const QStringList& keys,
                     Compared& compared)
{
    // Both searches parse the same bytes, so any difference in Find or Details comes from the
    // search method alone.
    const ResourceSearch indexed(bytes, ResourceSearch::Indexed);
    const ResourceSearch direct(bytes, ResourceSearch::Direct);
    ASSERT_EQ(indexed.format(), format) << bytes.left(200).toStdString();
    ASSERT_EQ(direct.format(), format);
    // Equal game counts are checked before any lookup, so a later Details index from the direct
    // search is valid for the indexed one too.
    ASSERT_EQ(indexed.dat()->size(), direct.dat()->size()) << bytes.toStdString();
    // A failed ASSERT inside this lambda returns only from the lambda, so the key loop goes on;
    // the caller checks HasFatalFailure to stop.
    const auto check = [&](QStringView crc, QStringView name) {
        const qsizetype expected = direct.dat()->Find(crc, name);
        ASSERT_EQ(indexed.dat()->Find(crc, name), expected)
            << "crc [" << crc.toString().toStdString() << "] name [" << name.toString().toStdString() << "] in\n"
            << bytes.toStdString();
        ++compared.lookups;
        // A miss has no Details to compare, so only the lookup count grows.
        if (expected < 0)
            return;
        ++compared.found;
        ASSERT_EQ(indexed.dat()->Details(expected), direct.dat()->Details(expected)) << bytes.toStdString();
    };
    for (const QString& key : keys) {
        check(key, {});
        check({}, key);
        // Each key makes three lookups, so 10 keys give 30 lookups; the name in the third lookup
        // is any key, possibly the same one.
        check(key, keys[int(rng.bounded(keys.size()))]);
    }
}

} // namespace

TEST(DatSearchTest, IndexedSearchFindsWhatTheDirectSearchFinds)
{
    QRandomGenerator rng(20261226);
    Compared compared;
    for (int file = 0; file < 120; ++file) {
        // bounded(0, 30) gives 0 to 29 games, so some files have no games at all and every lookup
        // in them must miss.
        const QList<GeneratedGame> games = GeneratedDatGames(rng, int(rng.bounded(0, 30)));
        const QStringList keys = GeneratedDatKeys(rng, games);
        const QByteArray xml = WrittenXmlDat(rng, games);
        const QByteArray clrMamePro = WrittenClrMameProDat(rng, games);
        // Each also with a byte order mark, and with a stray byte that makes
        // a clrmamepro file read as Windows-1252.
        for (const QByteArray& bytes : {xml, "\xEF\xBB\xBF" + xml})
            CompareSearches(rng, bytes, XmlDat, keys, compared);
        for (const QByteArray& bytes : {clrMamePro, "\xEF\xBB\xBF" + clrMamePro, clrMamePro + "\xFF"})
            CompareSearches(rng, bytes, ClrMameProDat, keys, compared);
        // A separate game list, since Latin-1 output needs games whose text can be encoded that
        // way.
        const QList<GeneratedGame> latin1 = GeneratedDatGames(rng, int(rng.bounded(0, 30)), {}, true);
        CompareSearches(rng, AsLatin1(WrittenXmlDat(rng, latin1)), XmlDat, GeneratedDatKeys(rng, latin1), compared);
        // Stops after the first file where a lookup disagreed, instead of repeating the failure
        // for up to 120 files.
        if (HasFatalFailure())
            return;
    }
    // The files must exercise both outcomes, or the comparison proves little.
    EXPECT_GT(compared.found, compared.lookups / 5);
    EXPECT_LT(compared.found, compared.lookups * 4 / 5);
}

TEST(DatSearchTest, LargeFilesFindWhatTheDirectSearchFinds)
{
    // From 1 MiB on the file's encoding is checked on another thread while
    // the games are scanned.
    QRandomGenerator rng(4242);
    const QList<GeneratedGame> games = GeneratedDatGames(rng, 6000);
    QStringList keys = GeneratedDatKeys(rng, games);
    // Removes random keys until 100 remain, so at most 300 lookups run against the 6000-game
    // files.
    while (keys.size() > 100)
        keys.removeAt(int(rng.bounded(keys.size())));
    Compared compared;
    const QByteArray xml = WrittenXmlDat(rng, games);
    const QByteArray clrMamePro = WrittenClrMameProDat(rng, games);
    // 1 << 20 is 1,048,576 bytes; these asserts make sure the files reach the size at which
    // encoding is checked on another thread.
    ASSERT_GT(xml.size(), 1 << 20);
    ASSERT_GT(clrMamePro.size(), 1 << 20);
    CompareSearches(rng, xml, XmlDat, keys, compared);
    // The trailing byte makes the large clrmamepro file take the Windows-1252 path while its games
    // are scanned.
    CompareSearches(rng, clrMamePro + "\xFF", ClrMameProDat, keys, compared);
    // More than 100 hits out of at most 300 lookups, so the large files really exercise found
    // results.
    EXPECT_GT(compared.found, 100);
}

TEST(DatSearchTest, UnsafeXmlGivesNoGamesAndExpandsNothing)
{
    // Entity a0 is "lol", and each later level refers to the one before ten times, so expanding a9
    // would give 10^9 copies of "lol", about 3 GB.
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE datafile [\n <!ENTITY a0 \"lol\">\n";
    for (int level = 1; level < 10; ++level) {
        laughs += " <!ENTITY a" + QByteArray::number(level) + " \"";
        for (int i = 0; i < 10; ++i)
            laughs += "&a" + QByteArray::number(level - 1) + ";";
        laughs += "\">\n";
    }
    laughs += "]>\n<datafile><game name=\"pacman\"><description>&a9;</description>"
              "<rom name=\"pacman.bin\" crc=\"1\"/></game></datafile>\n";
    // The "]" inside the comment does not close the internal subset, which ends only at the later
    // "]>"; the entity refers to a local system file.
    const QByteArray external = "<?xml version=\"1.0\"?>\n"
                                "<!DOCTYPE datafile [ <!-- ] --> <!ENTITY x SYSTEM \"file:///etc/passwd\"> ]>\n"
                                "<datafile><game name=\"pacman\"><description>&x;</description></game></datafile>\n";
    // An encoding the XML reader does not read gives no games either way.
    const QByteArray windows = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
                               "<datafile><game name=\"pacman\"><rom name=\"pacman.bin\" crc=\"1\"/></game></datafile>\n";
    // Each hostile file is read by both methods, so neither may expand entities or read the
    // external file.
    for (const QByteArray& bytes : {laughs, external, windows}) {
        for (auto method : {ResourceSearch::Indexed, ResourceSearch::Direct}) {
            QElapsedTimer timer;
            timer.start();
            const ResourceSearch search(bytes, method);
            ASSERT_EQ(search.format(), XmlDat);
            EXPECT_EQ(search.dat()->size(), 0);
            EXPECT_EQ(search.dat()->Find(QStringLiteral("1"), QStringLiteral("pacman")), -1);
            // One second per file and method, far less than expanding a9 would take.
            EXPECT_LT(timer.elapsed(), 1000);
        }
    }
    // An entity the file does not declare is left as it stands, never looked up.
    const QByteArray undeclared = "<?xml version=\"1.0\"?>\n<datafile><game name=\"pacman\">"
                                  "<description>Pac &x; Man &amp; co</description></game></datafile>\n";
    // The default method is used; &amp; is decoded to "&" while the undeclared &x; stays as
    // literal text in the name.
    EXPECT_EQ(ResourceSearch(undeclared).dat()->Details(0).name, QStringLiteral("Pac &x; Man & co"));
}

namespace {

// Adds two emulators that differ only in addEmulator's second argument, and stores their indices
// for the tests.
class DatMatchingTest : public GameFilesFixture {
protected:
    void SetUp() override
    {
        GameFilesFixture::SetUp();
        arcade = addEmulator(QStringLiteral("Arcade"), false);
        console = addEmulator(QStringLiteral("Console"), true);
    }

    int arcade = 0;
    int console = 0;
};

} // namespace

// Cases run against the XML and the clrmamepro form of the same DAT, with both search methods, so
// all four combinations must agree.
TEST_F(DatMatchingTest, GamesAreNamedByCrcThenRomNameThenSetName)
{
    // BytesWithCrc yields contents whose CRC is the given value, here the one the bycrc and again
    // games list.
    const QString rom = write(QStringLiteral("roms/some file.gb"), BytesWithCrc(0x0000ABCD, "image"));
    const QString other = write(QStringLiteral("roms/Second.gb"), BytesWithCrc(0x12345678, "image"));
    // "again" lists the same CRC as "bycrc" with no leading zeros, so the first game must win;
    // "byname" lists a ROM whose base name is "second", which is also a set name.
    const QByteArray xml = "<?xml version=\"1.0\"?>\n<datafile>\n"
                           "<game name=\"second\"><description>By set name</description></game>\n"
                           "<game name=\"byname\"><description>By ROM name</description><year>1991</year>"
                           "<rom name=\"folder\\SECOND.bin\" crc=\"99\"/><rom name=\"some FILE.gb\" crc=\"77\"/></game>\n"
                           "<game name=\"bycrc\"><description>By CRC\n  of the file</description>"
                           "<manufacturer>Maker &amp; Co</manufacturer><year>1990</year>"
                           "<rom name=\"x.gb\" crc=\"0000abcd\"/></game>\n"
                           "<game name=\"again\"><description>Later, same CRC</description><rom name=\"y\" crc=\"ABCD\"/></game>\n"
                           "<game name=\"nodescription\"/>\n"
                           "</datafile>\n";
    // The clrmamepro description already has three spaces, matching what the XML newline plus two
    // spaces turns into.
    const QByteArray clrMamePro = "clrmamepro ( name \"x\" )\n"
                                  "game ( name second description \"By set name\" )\n"
                                  "game ( name byname description \"By ROM name\" year 1991"
                                  " rom ( name \"folder\\SECOND.bin\" crc 99 ) rom ( name \"some FILE.gb\" crc 77 ) )\n"
                                  "game ( name bycrc description \"By CRC   of the file\" manufacturer \"Maker & Co\""
                                  " year 1990 rom ( name x.gb crc 0x0000abcd ) )\n"
                                  "game ( name again description \"Later, same CRC\" rom ( name y crc ABCD ) )\n"
                                  "game ( name nodescription )\n";
    // maker "Kept" means the DAT game gives no manufacturer and the value set before matching
    // stays; an empty year means no year was set.
    const struct {
        const char* what;
        int emulator;
        QString file;
        QString name;
        QString year;
        QString maker;
    } cases[] = {
        {"CRC of the file first", console, rom, QStringLiteral("By CRC   of the file"), QStringLiteral("1990"), QStringLiteral("Maker & Co")},
        {"no CRC entry: the ROM name", console, other, QStringLiteral("By ROM name"), QStringLiteral("1991"), QStringLiteral("Kept")},
        {"other emulators: names only", arcade, rom, QStringLiteral("By ROM name"), QStringLiteral("1991"), QStringLiteral("Kept")},
        {"a set name, letter case aside", arcade, QStringLiteral("/r/BYCRC.zip"), QStringLiteral("By CRC   of the file"), QStringLiteral("1990"), QStringLiteral("Maker & Co")},
        {"no description: the set name", arcade, QStringLiteral("/r/nodescription.zip"), QStringLiteral("nodescription"), QString(), QStringLiteral("Kept")},
        {"a prefix is no key", arcade, QStringLiteral("/r/bycr.zip"), QStringLiteral("Unnamed"), QString(), QStringLiteral("Kept")},
    };
    // Every combination of format and method expects the same name, year and manufacturer for each
    // case.
    for (const QByteArray& bytes : {xml, clrMamePro}) {
        for (auto method : {ResourceSearch::Indexed, ResourceSearch::Direct}) {
            const ResourceSearch search(bytes, method);
            for (const auto& c : cases) {
                // A new game is added per case and combination, so earlier matches never affect
                // later cases.
                const int game = addGame(c.emulator, c.file);
                // Presetting the manufacturer shows whether matching overwrote it or left it
                // alone.
                catalogue().game(GameId(game)).strManufacturer = QStringLiteral("Kept");
                ApplyResourceToGame(catalogue(), game, search, true);
                const GameRecord& after = catalogue().game(GameId(game));
                EXPECT_EQ(after.strName, c.name) << c.what << " method " << method;
                EXPECT_EQ(after.strYear, c.year) << c.what;
                EXPECT_EQ(after.strManufacturer, c.maker) << c.what;
            }
        }
    }
}

// Builds a file for each key that identifies a single game in a real DAT, then checks that
// matching names that file after the expected game.
TEST_F(DatMatchingTest, RealDatsNameGeneratedGameFilesByCrcAndByName)
{
    const char* const dats[] = {"dat-logiqx-xml-fbneo-mastersystem-30.dat", "dat-clrmamepro-nointro-gameboy-40.dat",
                                "dat-clrmamepro-nointro-virtualboy.dat", "dat-clrmamepro-mame4all-0x-crc-25.dat"};
    int named = 0;
    for (const char* dat : dats) {
        const QByteArray bytes = readBytes(testDataPath(QString::fromLatin1(dat)));
        // The format is chosen only by whether the file starts with an XML declaration.
        const ResourceFormat format = bytes.startsWith("<?xml") ? XmlDat : ClrMameProDat;
        QList<DatGame> games;
        // The parse must finish, so every game in the file is in games before keys are counted.
        ASSERT_TRUE(ReadDatGames(bytes, format, [&games](DatGame&& game) { games.append(game); }).complete) << dat;
        ASSERT_GE(games.size(), 25) << dat;
        // Keys that name one game only, so that the expected game is plain.
        QMap<QString, QSet<qsizetype>> gamesByCrc;
        // Set names and ROM name keys share this map, because a file's name could match either
        // kind; a key is unique only if it names one game across both.
        QMap<QString, QSet<qsizetype>> gamesByName;
        for (qsizetype i = 0; i < games.size(); ++i) {
            gamesByName[games[i].name.toCaseFolded()].insert(i);
            for (const DatRom& rom : games[i].roms) {
                gamesByCrc[DatCrcKey(rom.crc)].insert(i);
                gamesByName[DatRomNameKey(rom.name).toString().toCaseFolded()].insert(i);
            }
        }
        // An empty key never counts as unique, so games with empty names or CRCs add no
        // expectations.
        const auto unique = [](const QMap<QString, QSet<qsizetype>>& map, const QString& key) {
            return !key.isEmpty() && map.value(key).size() == 1;
        };
        catalogue().ClearGames();
        catalogue().gcolResources.clear();
        registerResource(console, QStringLiteral("res/") + QString::fromLatin1(dat), bytes);
        // The registered resource is listed for emulators 1 and 2, so both test emulators use it
        // in MatchGamesToResource.
        catalogue().gcolResources.first().strEmulatorsSupported = QStringLiteral("|1|2|");
        QList<std::pair<int, QString>> expected;
        for (qsizetype i = 0; i < games.size(); ++i) {
            const DatGame& game = games[i];
            const QString name = DetailsOf(game).name;
            // Only the first ROM's CRC is used, and only when no other game lists that CRC.
            if (!game.roms.isEmpty() && unique(gamesByCrc, DatCrcKey(game.roms.first().crc))) {
                // A file named after nothing in the DAT, found by its content's CRC,
                // loose or inside a ZIP file.
                const QByteArray content = BytesWithCrc(DatCrcKey(game.roms.first().crc).toUInt(nullptr, 16), "dump");
                const QString loose = write(QStringLiteral("roms/%1/unknown%2.bin").arg(QLatin1String(dat)).arg(i), content);
                expected.append({addGame(console, loose), name});
                const QString zip = makeZip(QStringLiteral("roms/%1/zipped%2.zip").arg(QLatin1String(dat)).arg(i),
                                            {{QStringLiteral("image.bin"), content}});
                const int zipped = addGame(console, zip);
                // The game points at the member inside the ZIP file, whose CRC is the one looked
                // up.
                catalogue().game(GameId(zipped)).strZipElement = QStringLiteral("image.bin");
                expected.append({zipped, name});
            }
            // The set's ZIP file, and a ROM file of its own, found by name.
            if (unique(gamesByName, game.name.toCaseFolded()) && !game.name.contains(u'/'))
                expected.append({addGame(arcade, QStringLiteral("/sets/") + game.name + QStringLiteral(".zip")), name});
            for (const DatRom& rom : game.roms) {
                const QString key = DatRomNameKey(rom.name).toString();
                if (unique(gamesByName, key.toCaseFolded()))
                    expected.append({addGame(arcade, QStringLiteral("/roms/") + key.toUpper() + QStringLiteral(".bin")), name});
            }
        }
        // More expectations than games, so most games add at least one file to check.
        ASSERT_GT(expected.size(), games.size()) << dat;
        for (int emulator : {arcade, console})
            EXPECT_TRUE(MatchGamesToResource(context, emulator).damage.isEmpty());
        for (const auto& [game, name] : expected) {
            const GameRecord& record = catalogue().game(GameId(game));
            EXPECT_EQ(record.strName, name) << dat << " " << record.strFile.toStdString();
            named += record.strName == name ? 1 : 0;
        }
    }
    // Totals over all four DATs, so a low count shows that matching named too few files.
    EXPECT_GT(named, 150);
}
