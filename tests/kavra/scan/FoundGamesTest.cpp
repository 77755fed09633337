#include "GameFilesFixture.h"

#include "files/FileCrc.h"
#include "files/PathNames.h"
#include "platform/WorkParts.h"
#include "text/TextTokens.h"
#include "MediaLookupReference.h"
#include "resources/FoldedKey.h"
#include "resources/FoldedTextSet.h"
#include "scan/FoundGames.h"
#include "media/MediaAttachment.h"
#include "media/MediaFileFinder.h"
#include "scan/clsRecursiveFunctions.h"
#include "zip/ZipReader.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace kavra;
using namespace kavra::test;

namespace {

class FoundGamesTest : public GameFilesFixture {
protected:
    void SetUp() override
    {
        GameFilesFixture::SetUp();
        console = addEmulator(QStringLiteral("Console"), true);
        computer = addEmulator(QStringLiteral("Computer"), false);
    }

    // Scans folder `root` for the emulator's games.
    void scan(clsRecursiveFunctions& scanner, int emulator, const QStringList& extensions = {})
    {
        scanner.Mode = 1;
        scanner.RootSearchPath = path(QStringLiteral("root"));
        scanner.Emulatorindex = emulator;
        scanner.IncludeZips = true;
        scanner.RecursiveSearch = true;
        for (const QString& extension : extensions)
            scanner.AddExtension(extension);
        ASSERT_TRUE(scanner.GetEmulationsFromPath(foundGames));
    }

    // Path and name of every found entry that is still a game.
    QStringList survivors() const
    {
        QStringList result;
        for (const GameRecord& game : foundGames) {
            if (!game.strFile.isEmpty())
                result.append(game.strFile + u'=' + game.strName);
        }
        return result;
    }

    GameRecord& found(int index) { return foundGames[index]; }

    void setFound(const QStringList& files)
    {
        foundGames.clear();
        for (const QString& file : files) {
            GameRecord game;
            game.strFile = file;
            foundGames.append(game);
        }
        foundGames.append(GameRecord{});
    }

    QList<GameRecord> foundGames; // as the scan and each step leave them
    int console = 0;
    int computer = 0;
};

// What tidying keeps and how it names it, by comparing the folded texts:
// the first of each stem, and no game the emulator has already.
QStringList TidiedReference(const QStringList& files, const QStringList& known)
{
    QSet<QString> stems;
    QSet<QString> catalogued;
    for (const QString& file : known)
        catalogued.insert(file.trimmed().toCaseFolded());
    QStringList kept;
    for (const QString& file : files) {
        const QString name = FileName(file, true);
        const QString stem = WithoutExtension(name);
        const QString key = (stem.isEmpty() ? file : file.left(file.size() - name.size()) + stem).toCaseFolded();
        if (!stems.contains(key)) {
            stems.insert(key);
            if (!catalogued.contains(file.trimmed().toCaseFolded()))
                kept.append(file + u'=' + ProperCase(FileName(file, false)));
        }
    }
    return kept;
}

} // namespace

TEST_F(FoundGamesTest, SingleImageTidyingDropsDuplicatesAndCataloguedGames)
{
    const QString r = path(QStringLiteral("root"));
    write(QStringLiteral("root/pac man.bin"), "1");
    write(QStringLiteral("root/pac man.zip"), "2");
    write(QStringLiteral("root/Galaxian.BIN"), "3");
    write(QStringLiteral("root/Other/pac man.bin"), "4");
    write(QStringLiteral("root/ver.1/digdug"), "5");
    write(QStringLiteral("root/ver.1/frogger"), "6");
    addGame(console, QStringLiteral("  ") + r.toUpper() + QStringLiteral("/GALAXIAN.bin "));
    const int deleted = addGame(console, r + QStringLiteral("/Other/pac man.bin"));
    catalogue().game(GameId(deleted)).booDeleted = true;

    clsRecursiveFunctions scanner(context);
    scan(scanner, console, {QStringLiteral("BIN")});
    FoundGames(context, console, foundGames).TidySingleImageGames(r);

    EXPECT_EQ(survivors(), (QStringList{r + "/pac man.bin=Pac Man", r + "/Other/pac man.bin=Pac Man"}));
    EXPECT_EQ(found(1).strFile, r + "/pac man.bin");
    EXPECT_EQ(found(1).strVolumeName, platform.volumeLabel(platform.driveOf(r).root));
    EXPECT_FALSE(found(1).strVolumeName.isEmpty());

    // Files without an extension in a folder whose name has a dot are different games.
    setFound({r + QStringLiteral("/ver.1/digdug"), r + QStringLiteral("/ver.1/frogger")});
    FoundGames(context, console, foundGames).TidySingleImageGames(r);
    EXPECT_EQ(survivors().size(), 2);
}

TEST_F(FoundGamesTest, SingleImageTidyingComparesPathsAsCaseFoldedTexts)
{
    // Tidying compares paths as their case-folded texts without making them;
    // it must keep and name exactly what comparing the folded texts keeps.
    const QStringList files{
        "/r/Pac Man.bin", "/r/pac man.ZIP", "/R/PAC MAN.nes",     // one stem in any case, and another folder's case
        "/r/\u00C4rger.bin", "/r/\u00E4RGER.nes",                    // beyond ASCII
        "/r/\u212Aong.bin", "/r/kong.nes",                          // KELVIN SIGN folds to "k"
        "/r/\U00010400x.bin", "/r/\U00010428X.nes",                 // a surrogate pair folds whole
        "/r/Ma\u00DF.bin", "/r/MASS.nes",                           // "ß" is no "ss" to a simple fold
        "/r/.bin", "/r/.nes", "/r/noext", "/r/noext.a", "/r/dot.", "/r/dot.x",
        "/r/ver.1/digdug", "/r/ver.1/frogger", "/r/Known.bin", "/r/known.nes", "/r/ other.bin",
        "/r/d\u00E9j\u00E0 vu.bin",
        // Folders beyond ASCII, a surrogate pair among them: a folder's part of the hash is made once.
        "/r/\u00DCber/x.bin", "/r/\u00FCBER/X.nes", "/r/\U00010400/a.bin", "/r/\U00010428/A.nes",
    };
    const QStringList known{" /R/KNOWN.BIN  ", "/r/frogger", "/r/ver.1/FROGGER", "/r/OTHER.bin", "/r/D\u00C9J\u00C0 VU.BIN"};
    for (const QString& file : known)
        addGame(console, file);
    setFound(files);
    FoundGames(context, console, foundGames).TidySingleImageGames(QStringLiteral("/r"));
    const QStringList kept = survivors();
    EXPECT_EQ(kept, TidiedReference(files, known));
    EXPECT_EQ(kept.size(), 14);
}

TEST_F(FoundGamesTest, ALargeScanIsTidiedAsOneList)
{
    // Large enough to be tidied on several cores where there are several.
    // The later half repeats a third of the stems of the first, in other
    // cases and extensions, and a third of its own; games catalogued already
    // come in both halves, one of them a repeat.
    QStringList files;
    for (int i = 0; i < 20000; ++i)
        files.append(QStringLiteral("/r/d%1/Game %2.bin").arg(i % 97).arg(i));
    for (int i = 0; i < 20000; ++i) {
        const int earlier = i * 7 % 20000;
        files.append(i % 3 == 0   ? QStringLiteral("/R/D%1/GAME %2.nes").arg(earlier % 97).arg(earlier)
                         : i % 3 == 1 ? QStringLiteral("/r/late/game %1.a").arg(i)
                                      : QStringLiteral("/R/LATE/GAME %1.b").arg(i - 1));
    }
    const QStringList known{QStringLiteral("/r/d5/game 5.bin"), QStringLiteral("/R/LATE/GAME 7.A"),
                            QStringLiteral("/R/D0/GAME 0.nes")};
    for (const QString& file : known)
        addGame(console, file);
    const QStringList expected = TidiedReference(files, known);
    EXPECT_EQ(expected.size(), 20000 - 1 + 6667 - 1);
    for (const int cores : {1, 2, 3, 4}) {
        const AssumedCores assumed(cores);
        setFound(files);
        FoundGames(context, console, foundGames).TidySingleImageGames(QStringLiteral("/r"));
        EXPECT_EQ(survivors(), expected) << cores << " cores";
        // A game dropped after its part named it has no name left either.
        for (const GameRecord& game : foundGames)
            ASSERT_EQ(game.strName.isEmpty(), game.strFile.isEmpty()) << cores << " cores: " << qPrintable(game.strName);
    }
}

TEST(FoldedKeyTest, AKeyHashedInPartsHashesAsWhole)
{
    // Cut next to an ASCII char, as paths are at their separators.
    const QList<std::pair<QString, qsizetype>> cases{
        {QStringLiteral("/Roms/Pac Man"), 6},
        {QStringLiteral("/roms/D\u00C9J\u00C0 VU"), 6},         // beyond ASCII after the cut
        {QStringLiteral("/\u00DCber/\u212Aong"), 6},            // before it, and KELVIN SIGN folding to "k"
        {QStringLiteral("/\U00010400/\U00010428x"), 4},         // surrogate pairs on both sides
        {QStringLiteral("/roms/"), 6},
        {QString(), 0},
    };
    for (const auto& [key, cut] : cases) {
        FoldedKeyHash parts;
        parts.addKey(QStringView(key).first(cut));
        parts.addKey(QStringView(key).sliced(cut));
        EXPECT_EQ(parts.value(), HashOfKey(key)) << key.toStdString();
        EXPECT_EQ(HashOfKey(key), HashOfKey(key.toCaseFolded())) << key.toStdString();
    }
}

TEST(FoldedTextSetTest, GrowsAndComparesAsCaseFoldedTexts)
{
    // Made for no texts, it must grow; an empty text is a text like another.
    QStringList texts;
    for (int i = 0; i < 1000; ++i)
        texts.append(QStringLiteral("Game %1 \u00C9").arg(i));
    FoldedTextSet set;
    EXPECT_TRUE(set.isEmpty());
    EXPECT_FALSE(set.contains(u"game 1 \u00E9"));
    for (const QString& text : texts)
        EXPECT_TRUE(set.insert(text));
    for (const QString& text : texts) {
        const QString other = text.toLower();
        EXPECT_TRUE(set.contains(other));
        EXPECT_FALSE(set.insert(other)) << other.toStdString();
    }
    EXPECT_FALSE(set.contains(u"game 1000 \u00E9"));
    EXPECT_FALSE(set.contains(QStringView()));
    EXPECT_TRUE(set.insert(QStringView()));
    EXPECT_TRUE(set.contains(u""));
    EXPECT_FALSE(set.insert(u""));
}

TEST_F(FoundGamesTest, MultiImageTidyingKeepsFoldersThatHoldGames)
{
    const QString r = path(QStringLiteral("root"));
    write(QStringLiteral("root/Docs Only/readme.TXT"), "t");
    write(QStringLiteral("root/Docs Only/manual.doc"), "d");
    makeFolder(QStringLiteral("root/Empty"));
    makeFolder(QStringLiteral("root/With Folder/disks"));
    write(QStringLiteral("root/Elite/elite.dsk"), "e");
    write(QStringLiteral("root/Sub/Nested/game.dsk"), "n");
    write(QStringLiteral("root/Sub/Nested/read.txt"), "n");
    write(QStringLiteral("root/known.zip"), "z");
    write(QStringLiteral("root/Known Folder/a.dsk"), "k");
    // Two catalogued games, one a folder game kept by its name, one a ZIP file.
    addGame(computer, QStringLiteral("known folder"));
    addGame(computer, r + QStringLiteral("/known.zip "));
    addGame(computer, QStringLiteral("/nowhere/gone.zip"));

    clsRecursiveFunctions scanner(context);
    scan(scanner, computer);
    FoundGames(context, computer, foundGames).TidyMultiImageGames(r, scanner);

    // A folder is checked where it was found, also below the first level.
    EXPECT_EQ(survivors(), (QStringList{"Elite=Elite", "Sub=Sub", "With Folder=With Folder", "Nested=Nested"}));
}

TEST_F(FoundGamesTest, ZipElementsAreResolvedOrListed)
{
    makeZip(QStringLiteral("root/one.zip"), {{"pacman.bin", "rom"}, {"readme.TXT", "t"}, {"file_id.diz.nfo", "n"}});
    makeZip(QStringLiteral("root/two.zip"), {{"disk1.adf", "1"}, {"disk2.adf", "2"}, {"info.www", "w"}});
    makeZip(QStringLiteral("root/mixed.zip"), {{"game.smd", "s"}, {"game.bin", "b"}});
    makeZip(QStringLiteral("root/texts.zip"), {{"a.txt", "a"}, {"b.doc", "b"}});
    write(QStringLiteral("root/broken.zip"), "PK this is not an archive");
    write(QStringLiteral("root/plain.bin"), "b");
    catalogue().emulator(EmulatorId(console)).strExtractDirectory = QStringLiteral("/tmp/extract here");

    clsRecursiveFunctions scanner(context);
    scan(scanner, console, {QStringLiteral("BIN")});
    FoundGames games(context, console, foundGames);
    games.PrepareZipGames(true);

    const auto game = [&](const QString& name) -> GameRecord& {
        for (GameRecord& g : foundGames) {
            if (g.strFile.endsWith(u'/' + name))
                return g;
        }
        ADD_FAILURE() << name.toStdString();
        return foundGames.last();
    };
    EXPECT_EQ(game(QStringLiteral("one.zip")).strZipElement, QStringLiteral("pacman.bin"));
    EXPECT_EQ(game(QStringLiteral("one.zip")).strExtractionPath, QStringLiteral("/tmp/extract here"));
    EXPECT_EQ(game(QStringLiteral("broken.zip")).strZipElement, context.localiser.RuntimeTextItem(201));
    EXPECT_FALSE(context.localiser.RuntimeTextItem(201).isEmpty());
    EXPECT_EQ(game(QStringLiteral("plain.bin")).strExtractionPath, QString());
    EXPECT_EQ(game(QStringLiteral("two.zip")).strZipElement, QString());

    QStringList listed;
    for (const ZipListing& listing : games.ZipListings())
        listed.append(foundGames[listing.foundIndex].strFile.section(u'/', -1));
    EXPECT_EQ(listed, (QStringList{"mixed.zip", "texts.zip", "two.zip"}));

    QStringList offered;
    games.ChooseZipElementsByExtension([&](const QStringList& extensions) {
        offered = extensions;
        return QStringLiteral("|adf|smd|");
    });
    EXPECT_EQ(offered, (QStringList{"bin", "smd", "txt", "doc", "adf", "www"}));
    EXPECT_EQ(game(QStringLiteral("mixed.zip")).strZipElement, QStringLiteral("game.smd"));
    EXPECT_EQ(game(QStringLiteral("two.zip")).strZipElement, QString()); // two entries of a chosen kind
    EXPECT_EQ(game(QStringLiteral("texts.zip")).strZipElement, QString());
}

TEST_F(FoundGamesTest, ZipFilesOfOtherEmulatorsAreNotResolved)
{
    makeZip(QStringLiteral("root/one.zip"), {{"pacman.bin", "rom"}});
    setFound({path(QStringLiteral("root/one.zip"))});
    FoundGames games(context, computer, foundGames);
    games.PrepareZipGames(true);
    EXPECT_EQ(found(0).strZipElement, QString());
    EXPECT_TRUE(games.ZipListings().isEmpty());
}

TEST_F(FoundGamesTest, MediaFilesAreFoundByNameThenByCrc)
{
    const QString zip = makeZip(QStringLiteral("roms/pacman.zip"), {{"pacman.bin", "rom"}});
    ZipReader reader(zip);
    ASSERT_EQ(reader.list(), ZipReader::Ok);
    const QString crc = reader.entryCrc(QStringLiteral("pacman.bin"));
    const QString rom = write(QStringLiteral("roms/galaxian.bin"), "galaxian rom");
    const QString pictures = path(QStringLiteral("media/pictures"));
    write(QStringLiteral("media/pictures/Pacman.PNG"), "p");
    write(QStringLiteral("media/pictures/") + crc + QStringLiteral(".jpg"), "c");
    write(QStringLiteral("media/pictures/") + CrcOfFile(rom) + QStringLiteral(".jpg"), "g");
    write(QStringLiteral("media/texts/PACMAN.txt"), "t");

    MediaFileFinder finder;
    const QString filter = QStringLiteral("*.bmp;*.png;*.jpg");
    EXPECT_EQ(finder.FindMediaFile(zip, QString(), pictures, filter), pictures + QStringLiteral("/Pacman.PNG"));
    EXPECT_EQ(finder.FindMediaFile(zip, QStringLiteral("pacman.bin"), pictures + u'/', QStringLiteral("*.jpg")),
              pictures + u'/' + crc + QStringLiteral(".jpg"));
    // A plain file has a CRC key, the names the CRC converter gives; a ZIP
    // file without an element has none.
    EXPECT_EQ(finder.FindMediaFile(rom, QString(), pictures, filter),
              pictures + u'/' + CrcOfFile(rom) + QStringLiteral(".jpg"));
    EXPECT_EQ(finder.FindMediaFile(rom, QStringLiteral("x"), pictures, filter),
              pictures + u'/' + CrcOfFile(rom) + QStringLiteral(".jpg"));
    const QString noElement = makeZip(QStringLiteral("roms/other.zip"), {{"other.bin", "rom"}});
    EXPECT_EQ(finder.FindMediaFile(noElement, QString(), pictures, filter), QString());

    setFound({zip, rom});
    found(1).MediaLocations.first().strSearchPath = QStringLiteral("/kept/own.png");
    MediaSearchPath picture{QStringLiteral("Gameplay image"), QStringLiteral("Preview"), pictures, mediatypePicture, true};
    MediaSearchPath text{QStringLiteral("Information"), QStringLiteral("Info"), path(QStringLiteral("media/texts")), mediatypeText, false};
    MediaSearchPath other{QStringLiteral("Odd"), QStringLiteral("Odd"), path(QStringLiteral("media/texts")), 9, false};
    FoundGames(context, computer, foundGames).AttachFoundMedia({picture, text, other});

    const QList<MediaSearchPath>& media = found(0).MediaLocations;
    ASSERT_EQ(media.size(), 3); // an unknown kind searches with the list before it
    EXPECT_EQ(media[0], (MediaSearchPath{QStringLiteral("Gameplay image"), QStringLiteral("Preview"),
                                         pictures + QStringLiteral("/Pacman.PNG"), mediatypePicture, false}));
    EXPECT_EQ(media[1].strSearchPath, path(QStringLiteral("media/texts/PACMAN.txt")));
    EXPECT_EQ(media[2].mtpMediaType, 9);
    ASSERT_EQ(found(1).MediaLocations.size(), 1); // nothing found for the plain file by name
    EXPECT_EQ(found(1).MediaLocations.first().strSearchPath, QStringLiteral("/kept/own.png"));
}

TEST_F(FoundGamesTest, MediaOfSeveralLocationsAreWhatEachLocationAloneFinds)
{
    // All locations are searched with one index; each game must get what
    // searching the locations one by one finds, in their order: by name,
    // else by the CRC of its element, in any letter case.
    const QString pacman = makeZip(QStringLiteral("roms/pacman.zip"), {{"pacman.bin", "pacman rom"}});
    const QString galaxian = write(QStringLiteral("roms/galaxian.nes"), "galaxian rom");
    const QString digdug = write(QStringLiteral("roms/Dig Dug.nes"), "digdug rom");
    const QString frogger = makeZip(QStringLiteral("roms/frogger.zip"), {{"frogger.bin", "frogger rom"}});
    ZipReader reader(pacman);
    ASSERT_EQ(reader.list(), ZipReader::Ok);
    const QString pacmanCrc = reader.entryCrc(QStringLiteral("pacman.bin"));
    write(QStringLiteral("media/shots/PACMAN.png"), "p");
    write(QStringLiteral("media/shots/pacman.jpg"), "p");
    write(QStringLiteral("media/shots/") + CrcOfFile(galaxian) + QStringLiteral(".PNG"), "g");
    write(QStringLiteral("media/shots/dig dug.bmp"), "d");
    write(QStringLiteral("media/shots/frogger.txt"), "f");
    write(QStringLiteral("media/texts/") + pacmanCrc + QStringLiteral(".txt"), "t");
    write(QStringLiteral("media/texts/Frogger.TXT"), "t");
    write(QStringLiteral("media/texts/galaxian.png"), "t");
    write(QStringLiteral("media/shots/.hidden.png"), "h");
    makeFolder(QStringLiteral("media/shots/digdug.png")); // a folder is no picture

    const QString shots = path(QStringLiteral("media/shots"));
    const QString texts = path(QStringLiteral("media/texts")) + u'/';
    const QList<MediaSearchPath> locations{
        {QStringLiteral("Shots"), QStringLiteral("S"), shots, mediatypePicture, true},
        {QStringLiteral("Texts"), QStringLiteral("T"), texts, mediatypeText, false},
        {QStringLiteral("Odd"), QStringLiteral("O"), shots, 9, false}, // searched with the list before it
        {QStringLiteral("Gone"), QStringLiteral("G"), path(QStringLiteral("media/gone")), mediatypePicture, false},
        {QStringLiteral("Shots again"), QStringLiteral("S2"), shots, mediatypePicture, false},
    };
    setFound({pacman, galaxian, digdug, frogger, QString(), path(QStringLiteral("roms/.hidden.nes"))});
    found(0).strZipElement = QStringLiteral("pacman.bin");
    found(1).strZipElement = QStringLiteral("x"); // any element: the file's own CRC
    found(3).strZipElement = QStringLiteral("frogger.bin");
    QList<GameRecord> expected = foundGames;
    QString extensions;
    for (const MediaSearchPath& location : locations) {
        extensions = MediaExtensionList(context.localiser, location.mtpMediaType, extensions);
        for (GameRecord& game : expected) {
            if (game.strFile.isEmpty())
                continue;
            const QString file =
                ReferenceFindMediaFile(game.strFile, game.strZipElement, location.strSearchPath, extensions);
            if (!file.isEmpty())
                AttachMediaFile(game, location, file);
        }
    }
    FoundGames(context, computer, foundGames).AttachFoundMedia(locations);
    EXPECT_EQ(foundGames, expected);
    EXPECT_EQ(found(0).MediaLocations.size(), 3); // shots, the text named by its CRC, shots again
    EXPECT_EQ(found(3).MediaLocations.size(), 2); // its text, and the odd location's text list in shots
    EXPECT_EQ(found(5).MediaLocations.size(), 2); // hidden files count
}

TEST_F(FoundGamesTest, ParameterTemplateGivesEveryEntryTheChoices)
{
    setFound({QStringLiteral("/r/a.zip")});
    EmulatorRecord& emulator = catalogue().emulator(EmulatorId(computer));
    FoundGames(context, computer, foundGames).ApplyParameterTemplate({{0, true, QStringLiteral("x")}});
    EXPECT_EQ(found(0).ParameterOn, QList<bool>{false}); // no parameters: one element

    emulator.Parameters = {ParameterRecord{}, ParameterRecord{}, ParameterRecord{}};
    emulator.Parameters[0].strDescription = QStringLiteral("Sound");
    found(0).ParameterValues = {QStringLiteral("stale")};
    FoundGames(context, computer, foundGames)
        .ApplyParameterTemplate({{0, true, QStringLiteral("2")}, {2, false, QStringLiteral("ignored")}});
    for (const GameRecord& game : foundGames) { // the spare entry too
        EXPECT_EQ(game.ParameterOn, (QList<bool>{true, false, false}));
        EXPECT_EQ(game.ParameterValues, (QList<QString>{QStringLiteral("2"), QString(), QString()}));
    }
}
