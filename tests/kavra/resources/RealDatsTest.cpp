// Matching against real DATs as users have them (cuts kept in tests/fixtures/frontends).
#include "GameFilesFixture.h"
#include "GeneratedDats.h"

#include "support/TestFiles.h"
#include "text/AnsiText.h"
#include "resources/ResourceMatching.h"

#include <gtest/gtest.h>

using namespace kavra;
using namespace kavra::test;

namespace {

constexpr ResourceSearch::Method kMethods[] = {ResourceSearch::Indexed, ResourceSearch::Direct};

// The base fixture's SetUp runs first so that the catalogue exists before the two emulators are
// added. The console emulator is the one whose games the DATs name by the CRC of their file, and
// the arcade one is named by file name.
class RealDats : public GameFilesFixture {
protected:
    void SetUp() override
    {
        GameFilesFixture::SetUp();
        arcade = addEmulator(QStringLiteral("Arcade"), false);
        console = addEmulator(QStringLiteral("Console"), true);
    }

    // It is static because it reads only fixture files and touches no catalogue state.
    static QByteArray dat(const char* name) { return readBytes(fixturePath(QStringLiteral("frontends/dat/") + QLatin1String(name))); }
    // Registers the DAT for both emulators.
    QString serve(const QByteArray& bytes)
    {
        // Clearing first makes first() on the following lines the DAT just registered. Tests call
        // serve repeatedly, and without the clear an earlier entry would stay first and be the one
        // matched.
        catalogue().gcolResources.clear();
        const QString file = registerResource(arcade, QStringLiteral("Resources/game.dat"), bytes);
        // The supported list is overwritten after registration because registerResource ties the
        // entry to the arcade emulator alone.
        catalogue().gcolResources.first().strEmulatorsSupported = QStringLiteral("|1|2|");
        return file;
    }
    const QString& nameOf(int game) { return catalogue().game(GameId(game)).strName; }

    int arcade = 0;
    int console = 0;
};

TEST_F(RealDats, ABiosEveryGameMergesNamesTheBiosSetOrNothing)
{
    // FinalBurn Neo's Channel F DAT: each game lists the BIOS ROMs with "merge".
    const QByteArray whole = dat("FinalBurn Neo Channel F (cut).dat");
    // The BIOS game's line must be found past the start of the file, so that left(bios) below
    // keeps a non-empty head.
    const qsizetype bios = whole.indexOf("\t<game isbios=\"yes\"");
    ASSERT_GT(bios, 0);
    // Only what precedes the BIOS game is kept, and the root element is closed again so that the
    // cut XML still parses as complete.
    const QByteArray withoutBios = whole.left(bios) + "</datafile>\n";
    for (const auto method : kMethods) {
        for (const QByteArray& bytes : {whole, withoutBios}) {
            // Only the whole file has the whole file's size, so the size comparison tells which of
            // the two byte arrays this pass uses.
            const bool hasBios = bytes.size() == whole.size();
            const ResourceSearch search(bytes, method);
            // Both byte arrays must parse without damage. A damaged DAT applies nothing, which
            // would make the name checks below meaningless.
            ASSERT_TRUE(search.dat()->damage().complete) << search.dat()->damage().reason.toStdString();
            // The console case is named by this file's CRC. Without the BIOS set in the DAT, both
            // that case and the arcade BIOS ROM must keep the start name "Unnamed", never taking
            // the name of a game that merely lists the ROM.
            const QString biosFile = write(QStringLiteral("roms/bios.bin"), BytesWithCrc(0x9c047ba3, "bios"));
            const struct {
                int emulator;
                QString file;
                QString name;
            } cases[] = {
                {arcade, QStringLiteral("/roms/sl31254.rom"), hasBios ? QStringLiteral("Fairchild Channel F (Bios)") : QStringLiteral("Unnamed")},
                {console, biosFile, hasBios ? QStringLiteral("Fairchild Channel F (Bios)") : QStringLiteral("Unnamed")},
                {arcade, QStringLiteral("/roms/alieninv.bin"), QStringLiteral("Alien Invasion")},
                {arcade, QStringLiteral("/sets/backgamm.zip"), QStringLiteral("Backgammon / Acey-Deucey")},
            };
            // Each case adds a fresh game, so one case's name cannot leak into the next.
            for (const auto& c : cases) {
                const int game = addGame(c.emulator, c.file);
                ApplyResourceToGame(catalogue(), game, search, false);
                EXPECT_EQ(nameOf(game), c.name) << c.file.toStdString() << " method " << method << " bios " << hasBios;
            }
        }
    }
}

TEST_F(RealDats, ADamagedDatIsNamedWithItsLineAndNothingIsTakenFromIt)
{
    const QByteArray xml = dat("FinalBurn Neo Channel F (cut).dat");
    const QByteArray clrMamePro = dat("Homebrew NES (cut).dat");
    // The line number is 1-based: it counts the newlines before the first match. For example, a
    // marker at the start of the third line has two newlines before it and gives 3.
    const auto lineOf = [](const QByteArray& bytes, const QByteArray& marker) {
        return QByteArrayView(bytes).first(bytes.indexOf(marker)).count('\n') + 1;
    };
    // The text is re-encoded as UTF-16 little-endian with a byte order mark, to check that such
    // files are refused rather than misread.
    const auto utf16 = [](const QByteArray& bytes) {
        return utf16LeWithMark(QString::fromUtf8(bytes));
    };
    // Cut inside the second game, after a whole line.
    const QByteArray xmlCut = xml.left(xml.indexOf("\t\t<rom name=\"sl31254.rom\"", xml.indexOf("backgamm")));
    // The cut comes before that game's description line, leaving its block open. The expected line
    // is where the block's "game (" starts, not where the text ends.
    const QByteArray cmpCut = clrMamePro.left(clrMamePro.indexOf("\tdescription", clrMamePro.indexOf("Super Tilt Bro")));
    QByteArray entities = xml;
    entities.replace(xml.mid(xml.indexOf("<!DOCTYPE"), xml.indexOf('\n', xml.indexOf("<!DOCTYPE")) - xml.indexOf("<!DOCTYPE")),
                     "<!DOCTYPE datafile [ <!ENTITY maker \"Zircon\"> ]>");
    QByteArray unended = clrMamePro;
    unended.chop(2); // the last game's ")"
    const QByteArray stray = clrMamePro + ")\n";
    const struct {
        const char* what;
        QByteArray bytes;
        qint64 line;
        const char* reason;
    } cases[] = {
        {"XML cut inside a game", xmlCut, xmlCut.count('\n') + 1, "the file ends inside an element"},
        {"clrmamepro cut inside a game", cmpCut, lineOf(clrMamePro, "game (\n\tname \"Super Tilt Bro\""),
         "the file ends inside the block that starts here"},
        {"a last block without its end", unended, lineOf(clrMamePro, "game (\n\tname \"Teletime\""),
         "the file ends inside the block that starts here"},
        {"a \")\" that closes nothing", stray, stray.count('\n'), "a \")\" that closes no block"},
        {"entities declared", entities, 2, "the document type declares entities, which are not read"},
        {"UTF-16 XML", utf16(xml), 1, "UTF-16 text, which is not read: save the file as UTF-8"},
        {"UTF-16 clrmamepro", utf16(clrMamePro), 1, "UTF-16 text, which is not read: save the file as UTF-8"},
    };
    // Both games start as "Kept". They are named by entries in the XML DAT and the clrMamePro DAT
    // respectively, so any entry taken from a damaged file would show as a changed name.
    const int alien = addGame(arcade, QStringLiteral("/roms/alieninv.zip"), QStringLiteral("Kept"));
    const int remains = addGame(arcade, QStringLiteral("/roms/What Remains.nes"), QStringLiteral("Kept"));
    for (const auto method : kMethods) {
        for (const auto& c : cases) {
            // Each case replaces the single registry entry, and the returned path is what the
            // damage message must name.
            const QString file = serve(c.bytes);
            const ResourceMatch match = MatchGamesToResource(context, arcade, method);
            // Only the indexed method promises the exact text "file, line N: reason". The direct
            // method is held only to naming the file and some line.
            if (method == ResourceSearch::Indexed)
                EXPECT_EQ(match.damage, QStringLiteral("%1, line %2: %3").arg(file).arg(c.line).arg(QLatin1String(c.reason)))
                    << c.what;
            else
                EXPECT_TRUE(match.damage.startsWith(file + QStringLiteral(", line "))) << c.what << " " << match.damage.toStdString();
            // Even entries that come before the damage must not be applied.
            EXPECT_EQ(nameOf(alien), QStringLiteral("Kept")) << c.what;
            EXPECT_EQ(nameOf(remains), QStringLiteral("Kept")) << c.what;
        }
        // The whole files serve.
        for (const QByteArray& bytes : {xml, clrMamePro}) {
            // Matching the whole files shows that the two games really are in the DATs, so the
            // kept names above came from refusing the damage and not from a missing entry.
            serve(bytes);
            EXPECT_TRUE(MatchGamesToResource(context, arcade, method).damage.isEmpty());
        }
        EXPECT_EQ(nameOf(alien), QStringLiteral("Alien Invasion"));
        EXPECT_EQ(nameOf(remains), QStringLiteral("What Remains"));
        // Resetting both names lets the next method's damaged cases start from "Kept" again.
        catalogue().game(GameId(alien)).strName = catalogue().game(GameId(remains)).strName = QStringLiteral("Kept");
    }
}

TEST_F(RealDats, LibretroDatsGiveYearAndDeveloperAndNoSentenceAsAName)
{
    // libretro's homebrew DAT writes releaseyear and developer, and descriptions that are sentences.
    const QByteArray bytes = dat("Homebrew NES (cut).dat");
    // Cases without a year or maker expect empty strings, so a field the DAT lacks must come out
    // empty.
    const struct {
        QString file;
        QString name;
        QString year;
        QString maker;
    } cases[] = {
        {QStringLiteral("/nes/What Remains.nes"), QStringLiteral("What Remains"), QStringLiteral("2019"), QStringLiteral("Iodine Dynamics")},
        {QStringLiteral("/nes/Super Tilt Bro (E).nes"), QStringLiteral("Super Tilt Bro"), QString(), QString()},
        {QStringLiteral("/nes/Teletime (Homebrew).nes"),
         QStringLiteral("NES cartridge album / Creative Commons - CC BY-NC-ND 3.0 license"), QStringLiteral("2010"),
         QStringLiteral("Animal Style and NO CARRIER")},
    };
    for (const auto method : kMethods) {
        // One search per method serves all three games, so a lookup must not depend on the ones
        // before it.
        const ResourceSearch search(bytes, method);
        for (const auto& c : cases) {
            const int game = addGame(arcade, c.file);
            ApplyResourceToGame(catalogue(), game, search, false);
            const GameRecord& named = catalogue().game(GameId(game));
            EXPECT_EQ(named.strName, c.name) << c.file.toStdString() << " method " << method;
            EXPECT_EQ(named.strYear, c.year) << c.file.toStdString();
            EXPECT_EQ(named.strManufacturer, c.maker) << c.file.toStdString();
        }
    }
}

TEST_F(RealDats, NoIntroNamesANesFileByItsCrcWithoutTheHeader)
{
    // NESertBus: its CRC is E179272B; No-Intro lists only another dump's and
    // the headerless data's (8364A8E4).
    const QString rom = write(QStringLiteral("nes/nesertbus.nes"), readBytes(fixturePath(QStringLiteral("frontends/roms/nesertbus.nes"))));
    // This drops the first 16 bytes, the iNES header, giving the data whose CRC the DAT lists.
    const QString plain = write(QStringLiteral("nes/plain.bin"), readBytes(rom).mid(16));
    serve(dat("No-Intro NES (excerpt).dat"));
    const int headered = addGame(console, rom);
    const int headerless = addGame(console, plain);
    for (const auto method : kMethods) {
        // Names are reset each pass so that the second method cannot pass on names the first one
        // set.
        catalogue().game(GameId(headered)).strName = catalogue().game(GameId(headerless)).strName = QStringLiteral("Unnamed");
        EXPECT_TRUE(MatchGamesToResource(context, console, method).damage.isEmpty());
        EXPECT_EQ(nameOf(headered), QStringLiteral("NESertBus (World)")) << method;
        EXPECT_EQ(nameOf(headerless), QStringLiteral("NESertBus (World)")) << method;
    }
    // A file without the iNES mark is not cut.
    write(QStringLiteral("nes/other.nes"), "XYZ\x1A" + readBytes(rom).mid(4));
    const int other = addGame(console, path(QStringLiteral("nes/other.nes")));
    EXPECT_TRUE(MatchGamesToResource(context, console).damage.isEmpty());
    // Its untrimmed CRC matches nothing, so it keeps the start name.
    EXPECT_EQ(nameOf(other), QStringLiteral("Unnamed"));
}

} // namespace
