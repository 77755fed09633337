/*
 * Exercises the catalogue's file formats through CatalogueStorage. Each test fills the fixture's
 * catalogue, or hand-writes a .KAV file in the fixture's directory, then reads it back and
 * compares either whole records or the exact error text. RichEmulator and RichGame give almost
 * every field a non-default value, so one equality check after a round trip covers the writing and
 * reading of each field. AddGameCatalogue supplies the lookup lists and the two emulators, Arcade
 * and Bare, that RichGame's indexes and emulator number point to. Older-version and damage cases
 * feed literal CRLF files and expect ok(), missing() or damaged() with a message naming the file,
 * the line where known, and the reason.
 */
#include "catalogue/CatalogueFiles.h"
#include "catalogue/EmulatorsStore.h"
#include "catalogue/GamesStore.h"
#include "catalogue/GroupsStore.h"
#include "catalogue/ResourceRegistry.h"
#include "app/RunStatistics.h"
#include "catalogue/TSRStore.h"
#include "CatalogueFixture.h"
#include "app/CatalogueStorage.h"
#include "support/ShownMessages.h"

#include <QFile>
#include <gtest/gtest.h>
#include <tuple>

using namespace kavra;
using kavra::test::MessagesShown;
using kavra::test::readBytes;
using kavra::test::ScriptedPrompter;
using kavra::test::writeBytes;

namespace {

using StoreFixture = kavra::test::CatalogueFixture;

// Sets only the switch text and its description; every other field keeps the ParameterRecord
// default. Callers then adjust the copy, as RichEmulator does to build its config entry.
ParameterRecord Switch(const QString& parameter, const QString& description)
{
    ParameterRecord p;
    p.strParameter = parameter;
    p.strDescription = description;
    return p;
}

// Each call builds an identical record, so tests compare what they read back against a fresh call
// rather than a stored copy.
EmulatorRecord RichEmulator()
{
    EmulatorRecord e;
    e.strName = QStringLiteral("Arcade");
    e.strSystem = QStringLiteral("Arcade boards");
    e.strVersion = QStringLiteral("0.251");
    e.strEXE = QStringLiteral("/usr/games/mame");
    e.strAlternateEXE = QStringLiteral("/opt/mame/mame");
    e.strInfoFile = QStringLiteral("/opt/mame/readme.txt");
    e.strConfigurationFile = QStringLiteral("/opt/mame/mame.ini");
    e.strIconFile = QStringLiteral("/icons/mame.ico");
    e.strExtractDirectory = QStringLiteral("/tmp/extract");
    e.strGameInfoFile = QStringLiteral("/opt/mame/history.dat");
    e.strGameIdentifier = QStringLiteral("$info=");
    e.strEndOfBlockIdentifier = QStringLiteral("$end");
    e.strInformationBlockIdentifier = QStringLiteral("$bio");
    e.strCloneVariantIdentifier = QStringLiteral("clone");
    e.booDisplayAllInfo = true;
    e.strPreviewImage = QStringLiteral("/pics/mame.png");
    // The text entry's short name holds a '|', so the equality check after the round trip shows
    // that a separator character inside a media field survives writing and reading.
    e.MediaLocations = {{QStringLiteral("Gameplay image"), QStringLiteral("Preview"), QStringLiteral("/snap"),
                         mediatypePicture, false},
                        {QStringLiteral("History"), QStringLiteral("Info|Text"), QStringLiteral("/hist"),
                         mediatypeText, false}};
    e.dblGroups = 10;

    // A config entry with a non-zero INI length, a group, a default flag, an output file and an
    // import question, so each of these per-parameter fields is written and compared.
    ParameterRecord config = Switch(QStringLiteral("video="), QStringLiteral("Video mode"));
    config.bytType = ptConfigEntry;
    config.intINIEntryLength = 5;
    config.intGroup = 2;
    config.booDefault = true;
    config.strOutputFile = QStringLiteral("out.txt");
    config.strImportQuestion = QStringLiteral("Which video?");

    // A floating-point range whose default 1.1 and small step 0.1 have no exact binary form.
    // Equality after the round trip therefore needs the file text to reproduce the very same float
    // values.
    ParameterRecord range;
    range.strDescription = QStringLiteral("Gamma");
    range.bytType = ptAdvancedSwitch;
    range.bytAdvancedKind = advancedkindRange;
    range.strRangeParameter = QStringLiteral("-gamma");
    range.bytValueKind = valuekindFloatingPoint;
    range.sngMinimum = 0.5f;
    range.sngMaximum = 2.5f;
    range.sngDefault = 1.1f;
    range.sngSmallIncrement = 0.1f;
    range.sngLargeIncrement = 0.5f;

    // A distinct set with two options that differ in every field, one with an empty question and
    // the other flagged, so option order and each option field are both checked.
    ParameterRecord set;
    set.strDescription = QStringLiteral("Region");
    set.bytType = ptAdvancedConfigEntry;
    set.bytAdvancedKind = advancedkindDistinctSet;
    set.intINIEntryLength = 0;
    set.Options = {{QStringLiteral("Europe?"), QStringLiteral("Europe"), QStringLiteral("region=eu"), 7, false},
                   {QString(), QStringLiteral("Japan"), QStringLiteral("region=jp"), 0, true}};

    // The order here fixes the parameter indexes that games use: switch 0, config entry 1, range
    // 2, set 3. RichGame's four ParameterOn and ParameterValues entries line up with them.
    e.Parameters = {Switch(QStringLiteral("-nowindow"), QStringLiteral("Full screen")), config, range, set};
    e.booDirectLaunch = true;
    e.booSingleImage = true;
    e.booMultipleImages = true;
    e.booParametersBeforeFile = true;
    e.booUseTSRs = true;
    e.booProcessZips = true;
    e.booIncludeFullPath = true;
    e.booUseAlternateEXE = true;
    return e;
}

} // namespace

// Four emulators are added out of order and one is marked deleted. The written file must begin
// with Arcade, leave out the deleted one, and read back sorted between the favourites entry and
// the spare slot.
TEST_F(StoreFixture, EmulatorsRoundTripSortedWithEveryBlock)
{
    EmulatorRecord single;
    single.strName = QStringLiteral("beta game");
    single.strEXE = QStringLiteral("/games/beta");
    single.strIconFile = QStringLiteral("/icons/beta.ico");
    single.booSingleGameEmulator = true;
    single.booParametersBeforeFile = true;
    // The copy differs from `single` only in name case and two flags, so the two tie under a
    // case-insensitive sort. The test therefore does not fix which of them comes first.
    EmulatorRecord upper = single;
    upper.strName = QStringLiteral("Beta Game");
    upper.booSingleGameEmulator = false;
    upper.booParametersBeforeFile = false;
    // Marked deleted so that WriteEmulators must leave it out; the count of five after reading
    // shows it is gone.
    EmulatorRecord removed = upper;
    removed.strName = QStringLiteral("Gone");
    removed.booDeleted = true;

    catalogue().AddEmulator(single);
    catalogue().AddEmulator(RichEmulator());
    catalogue().AddEmulator(removed);
    catalogue().AddEmulator(upper);
    ASSERT_TRUE(CatalogueStorage::WriteEmulators(context));
    // The header is version 11, and the first record starts with "Arcade", which sorts ahead of
    // both "beta game" spellings.
    EXPECT_TRUE(readBytes(file("Emulators.KAV")).startsWith("[VER 11]\r\nArcade\r\n"));

    ASSERT_TRUE(CatalogueStorage::ReadEmulators(context));
    const auto& emulators = CatalogueFiles::Emulators(catalogue());
    ASSERT_EQ(emulators.size(), 5); // favourites, three emulators, spare slot
    EXPECT_TRUE(emulators[0].booFavouritesEmulator);
    EXPECT_EQ(emulators[1], RichEmulator());
    // Only the lower-cased names are compared at these two positions, because either beta record
    // may come first.
    EXPECT_EQ(emulators[2].strName.toLower(), QStringLiteral("beta game"));
    EXPECT_EQ(emulators[3].strName.toLower(), QStringLiteral("beta game"));
    // Picks whichever of the two carries the single-game flag, so the full record can be compared
    // regardless of sort order.
    const EmulatorRecord& readSingle = emulators[2].booSingleGameEmulator ? emulators[2] : emulators[3];
    EXPECT_EQ(readSingle, single);
    EXPECT_EQ(emulators[4], EmulatorRecord{});
}

// A distinct set with no options has nothing to pass to the emulator, so the writer omits it. An
// emulator left with no parameters reads back with one default ParameterRecord rather than an
// empty list.
TEST_F(StoreFixture, UndefinedParametersAreDroppedAndAnEmptyListKeepsOneElement)
{
    EmulatorRecord e;
    e.strName = QStringLiteral("Plain");
    ParameterRecord emptySet;
    emptySet.strDescription = QStringLiteral("Nothing to pass");
    emptySet.bytType = ptAdvancedSwitch;
    emptySet.bytAdvancedKind = advancedkindDistinctSet;
    e.Parameters = {emptySet};
    catalogue().AddEmulator(e);
    ASSERT_TRUE(CatalogueStorage::WriteEmulators(context));
    EXPECT_FALSE(readBytes(file("Emulators.KAV")).contains("Nothing to pass"));
    ASSERT_TRUE(CatalogueStorage::ReadEmulators(context));
    // Id 1 is the first real emulator, since slot 0 is the favourites entry.
    EXPECT_EQ(catalogue().emulator(EmulatorId(1)).Parameters, QList<ParameterRecord>{ParameterRecord{}});
}

// In these lines -1 means true and 0 means false: PROCESS ZIPS:-1 and PARAMPOS:-1 read as set
// flags. The four legacy picture and info path lines become media locations, except that an empty
// one adds none, which is why three remain.
TEST_F(StoreFixture, ReadsAVersionNineBlockWithItsLegacyMediaLines)
{
    write("Emulators.KAV",
          "[VER 9]\r\nOld\r\n/bin/old\r\n\r\n\r\n/i/old.ico\r\n/p/preview.png\r\n/p/emu.png\r\n"
          "/p/flyer.png\r\n\r\n/p/info.txt\r\n 4 \r\n-f\r\nFull\r\n\r\nAsk?\r\n 0 \r\n 0 \r\n 0 \r\n0\r\n"
          "DIRECTLAUNCH:0\r\nINCLUDE TSRS:0\r\nPROCESS ZIPS:-1\r\nONEOFF:0\r\nEXTRACTIONPATH:/x\r\n"
          "PARAMPOS:-1\r\nSINGLEIMAGE:-1\r\n-1 \r\nFULLIMAGEPATH:0\r\nunused\r\n");
    ASSERT_TRUE(CatalogueStorage::ReadEmulators(context));
    const EmulatorRecord& e = catalogue().emulator(EmulatorId(1));
    ASSERT_EQ(e.MediaLocations.size(), 3);
    // The media order follows the legacy lines, while the second path line goes to strPreviewImage
    // instead of the media list.
    EXPECT_EQ(e.MediaLocations[0].strSearchPath, QStringLiteral("/p/preview.png"));
    EXPECT_EQ(e.MediaLocations[1].strSearchPath, QStringLiteral("/p/flyer.png"));
    EXPECT_EQ(e.MediaLocations[2].strSearchPath, QStringLiteral("/p/info.txt"));
    // The info file line becomes a text-type media location, unlike the picture lines before it.
    EXPECT_EQ(e.MediaLocations[2].mtpMediaType, mediatypeText);
    EXPECT_EQ(e.strPreviewImage, QStringLiteral("/p/emu.png"));
    EXPECT_EQ(e.dblGroups, 4);
    EXPECT_EQ(e.Parameters[0].strParameter, QStringLiteral("-f"));
    EXPECT_EQ(e.Parameters[0].strImportQuestion, QStringLiteral("Ask?"));
    EXPECT_TRUE(e.booProcessZips && e.booParametersBeforeFile && e.booSingleImage && e.booMultipleImages);
    EXPECT_EQ(e.strExtractDirectory, QStringLiteral("/x"));
}

// A valid one-emulator file gets a broken record appended. Its lines are: name (1), seven empty
// lines (2–8), the media terminator (9), preview (10), groups (11), then the parameter lines "-p"
// (12), "Desc" (13), two empty lines (14–15) and " two " (16). The reported line is therefore the
// existing count plus 16.
TEST_F(StoreFixture, DamagedEmulatorsFileKeepsWhatWasReadAndNamesTheLine)
{
    EmulatorRecord good;
    good.strName = QStringLiteral("Good");
    catalogue().AddEmulator(good);
    ASSERT_TRUE(CatalogueStorage::WriteEmulators(context));
    QByteArray text = readBytes(file("Emulators.KAV"));
    // Every line ends in CRLF, so counting '\n' gives the number of lines already in the file.
    const qsizetype lines = text.count('\n');
    // Name, seven empty lines up to the icon, the media list, preview, groups,
    // then a parameter whose group (its fifth line) is no number.
    text += "Broken\r\n" + QByteArray("\r\n").repeated(7) + "-MEDIAPATH END-\r\n\r\n 0 \r\n-p\r\nDesc\r\n\r\n\r\n two \r\n";
    write("Emulators.KAV", text);
    // The read returns damaged() but keeps the records it had finished before the bad one.
    const ReadResult read = CatalogueStorage::ReadEmulators(context);
    ASSERT_TRUE(read.damaged());
    EXPECT_EQ(read.error().text(),
              QStringLiteral("Emulators.KAV line %1: the parameter group is not a whole number").arg(lines + 16));
    EXPECT_TRUE(prompter.messages.isEmpty()); // the caller decides what to show
    // Three entries: favourites, "Good" and the spare slot. The half-read "Broken" record is not
    // added.
    ASSERT_EQ(CatalogueFiles::Emulators(catalogue()).size(), 3);
    EXPECT_EQ(catalogue().emulator(EmulatorId(1)).strName, QStringLiteral("Good"));
}

// Export writes a single emulator to its own file and shows one message. Import appends the record
// after the existing ones, here as id 2, and reports missing or damaged files only through its
// result.
TEST_F(StoreFixture, ExportAndImportOneEmulator)
{
    catalogue().AddEmulator(RichEmulator());
    const QString path = dir.filePath(QStringLiteral("arcade.kav"));
    ASSERT_TRUE(CatalogueStorage::ExportEmulator(context, 1, path));
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::EmulatorExported});
    ASSERT_TRUE(CatalogueStorage::ImportEmulator(context, path).ok());
    EmulatorRecord imported = catalogue().emulator(EmulatorId(2));
    // When the icon file cannot be found, the index falls back to 0. The next line copies
    // RichEmulator's index so the remaining fields can be compared whole.
    EXPECT_EQ(imported.intIconIndex, 0); // the icon file exists nowhere: default icon
    imported.intIconIndex = RichEmulator().intIconIndex;
    EXPECT_EQ(imported, RichEmulator());
    EXPECT_TRUE(CatalogueStorage::ImportEmulator(context, dir.filePath(QStringLiteral("missing.kav"))).missing());
    write("header only.kav", "[VER 11]\r\n");
    const ReadResult empty = CatalogueStorage::ImportEmulator(context, file("header only.kav"));
    ASSERT_TRUE(empty.damaged());
    // For an import, the error names the full path passed in, whereas the catalogue files are
    // named by their base name.
    EXPECT_EQ(empty.error().text(), file("header only.kav") + QStringLiteral(": the file holds no emulator"));
    // Failed imports add no prompt: the only message is still the one from the export.
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::EmulatorExported});
    // Favourites, Arcade, the imported copy and the spare slot; the failed imports add nothing.
    EXPECT_EQ(CatalogueFiles::Emulators(catalogue()).size(), 4);
}

namespace {

// The lists are indexed by the byte fields of a game: RichGame's origin 1 is "Japan", genre 2
// "Maze", display 1 "Vector" and colour 2 "B&W". The emulators become id 1 (Arcade) and id 2
// (Bare), after the favourites entry.
void AddGameCatalogue(Catalogue& catalogue)
{
    catalogue.gstrOrigins = {QStringLiteral("Unknown"), QStringLiteral("Japan")};
    catalogue.gstrGenres = {QStringLiteral("None"), QStringLiteral("Shooter"), QStringLiteral("Maze")};
    catalogue.gstrDisplayTypes = {QStringLiteral("Raster"), QStringLiteral("Vector"), QStringLiteral("LCD")};
    catalogue.gstrColourTypes = {QStringLiteral("Colour"), QStringLiteral("Mono"), QStringLiteral("B&W")};
    catalogue.AddEmulator(RichEmulator());
    EmulatorRecord bare;
    bare.strName = QStringLiteral("Bare");
    catalogue.AddEmulator(bare);
}

// Exactly `games`, in their order.
void SetGames(Catalogue& catalogue, const QList<GameRecord>& games)
{
    // Clearing first ensures that only the given games, in the given order, are in the catalogue.
    catalogue.ClearGames();
    for (const GameRecord& game : games)
        catalogue.AppendGame(game);
}

GameRecord RichGame()
{
    GameRecord g;
    g.strName = QStringLiteral("Galaxy Raiders");
    g.strYear = QStringLiteral("1981");
    // The manufacturer holds " | ", the same character that separates name, year and maker on a
    // game's first line. The round trip shows it is written as is and, as the last field, read
    // back whole.
    g.strManufacturer = QStringLiteral("Acme | Sons");
    g.strFile = QStringLiteral("/roms/galaxy.zip");
    g.strVolumeName = QStringLiteral("DISK1");
    g.strExtractionPath = QStringLiteral("/tmp/x");
    g.strZipElement = QStringLiteral("galaxy.bin");
    g.booUseZipNameAsIdentifier = true;
    g.booFavourite = true;
    g.lngPlayCount = 12;
    g.sngRating = 3.5f;
    // Play time is counted in days: 1 + 3723/86400 is one day plus 1:02:03. The file shows this as
    // "1899-12-31 01:02:03".
    g.dtePlayTime = 1 + 3723.0 / 86400; // one day, 1:02:03
    g.bytOrigin = 1;
    g.strOrigin = QStringLiteral("Japan");
    g.bytGenre = 2;
    g.strGenre = QStringLiteral("Maze");
    g.bytDisplayType = 1;
    g.strDisplayType = QStringLiteral("Vector");
    g.bytColourType = 2;
    g.strColourType = QStringLiteral("B&W");
    g.lngPlayers = 2;
    g.strBatchFile = QStringLiteral("/bin/prep");
    g.strAltCommandLine = QStringLiteral("mame galaxy");
    g.booUseAltCommandLine = true;
    g.booPlayable = true;
    // Emulator 1 is Arcade, so the four parameter entries below follow RichEmulator's four
    // parameters.
    g.intEmulator = 1;
    g.ParameterOn = {true, false, true, false};
    // The values go with the config entry ("x"), the range ("1.5", inside 0.5 to 2.5) and the set
    // ("1", an option index).
    g.ParameterValues = {QString(), QStringLiteral("x"), QStringLiteral("1.5"), QStringLiteral("1")};
    g.MediaLocations = {{QStringLiteral("Music"), QStringLiteral("Tune"), QStringLiteral("/m/tune.wav"),
                         mediatypeAudio, true},
                        {QStringLiteral("Shot"), QStringLiteral("Shot"), QStringLiteral("/m/shot.png"),
                         mediatypePicture, false}};
    return g;
}

} // namespace

// Two equal games are set and the second is deleted. The header must announce 1, and the first
// line must carry the name, year and maker joined by '|'.
TEST_F(StoreFixture, GamesRoundTripAndRemovedGamesAreNotSaved)
{
    AddGameCatalogue(catalogue());
    SetGames(catalogue(), {RichGame(), RichGame()});
    catalogue().game(GameId(1)).booDeleted = true;
    ASSERT_TRUE(CatalogueStorage::WriteGames(context));
    EXPECT_TRUE(readBytes(file("Games.KAV")).startsWith("[VER 14]\r\n1\r\nGalaxy Raiders|1981|Acme | Sons\r\n"));
    ASSERT_TRUE(CatalogueStorage::ReadGames(context));
    // One game read back, plus the extra trailing entry that the games list keeps after the real
    // games.
    ASSERT_EQ(CatalogueFiles::Games(catalogue()).size(), 2);
    GameRecord read = catalogue().game(GameId(0));
    // The time goes through text with whole seconds, so it is checked to within 1e-9 day (under a
    // tenth of a millisecond). It is then overwritten so the rest of the record can be compared
    // exactly.
    EXPECT_NEAR(read.dtePlayTime, RichGame().dtePlayTime, 1e-9);
    read.dtePlayTime = RichGame().dtePlayTime;
    EXPECT_EQ(read, RichGame());
    // The list text is the name, "©" and maker, the year, then the emulator's name in brackets.
    EXPECT_EQ(GamesStore::GameListText(context.catalogue, GameId(0)),
              QStringLiteral("Galaxy Raiders © Acme | Sons 1981 [Arcade]"));
}

// Texts that repeat from game to game are shared when read; a change at the
// same place, another parameter pattern or a file from Windows must still
// read back exactly.
TEST_F(StoreFixture, GamesWithRepeatedAndChangingTextsReadBackInEitherCodePage)
{
    AddGameCatalogue(catalogue());
    // The caption serves as both the long and the short name of a picture location.
    const auto location = [](const char* caption, const char* path) {
        return MediaSearchPath{QString::fromUtf8(caption), QString::fromUtf8(caption), QString::fromUtf8(path),
                               mediatypePicture, false};
    };
    QList<GameRecord> games;
    // Each tuple gives a name, year, maker, a four-character on/off pattern and the second
    // parameter's value. The pattern "1010" returns after "0101", and the third game is non-ASCII,
    // so both shared and changing texts are read.
    for (const auto& [name, year, maker, onOff, value] : {std::tuple{"Galaxy Raiders", "1981", "Acme", "1010", ""},
                                                          std::tuple{"Galaxy II", "1981", "Zeta", "0101", ""},
                                                          std::tuple{"Café Racer", "1982", "Ärger GmbH", "1010", "x"},
                                                          std::tuple{"Galaxy III", "", "Acme", "1111", ""}}) {
        GameRecord game = RichGame();
        game.strName = QString::fromUtf8(name);
        game.strYear = QString::fromUtf8(year);
        game.strManufacturer = QString::fromUtf8(maker);
        for (int i = 0; i < 4; ++i)
            game.ParameterOn[i] = onOff[i] == '1';
        game.ParameterValues = {QString(), QString::fromUtf8(value), QString(), QString()};
        // 0.25 day (six hours) is exact in binary, so the games can be compared with plain
        // equality instead of a tolerance.
        game.dtePlayTime = 0.25;
        games.append(game);
    }
    games[1].MediaLocations = {location("Shot", "/m/2.png"), location("Flyer", "/f/2.png")};
    games[2].MediaLocations = {location("Écran", "/m/3.png")};
    games[3].MediaLocations = {location("Shot", "/m/4.png"), location("Cabinet", "/c/4.png")};
    SetGames(catalogue(), games);
    ASSERT_TRUE(CatalogueStorage::WriteGames(context));
    const QByteArray utf8 = readBytes(file("Games.KAV"));
    // The second variant swaps the UTF-8 pairs for é, Ä and É (from "Café", "Ärger" and "Écran")
    // for their single Windows-1252 bytes. Both variants must read back to the same games.
    for (const auto& [what, bytes] : {std::pair{"UTF-8", utf8},
                                      std::pair{"Windows-1252", QByteArray(utf8)
                                                                    .replace("\xc3\xa9", "\xe9")
                                                                    .replace("\xc3\x84", "\xc4")
                                                                    .replace("\xc3\x89", "\xc9")}}) {
        write("Games.KAV", bytes);
        ASSERT_TRUE(CatalogueStorage::ReadGames(context)) << what;
        // mid(0, 4) leaves out the trailing entry that follows the four games.
        EXPECT_EQ(CatalogueFiles::Games(catalogue()).mid(0, 4), games) << what;
    }
}

// Large catalogues are written in pieces by two threads taking turns.
TEST_F(StoreFixture, LargeCatalogueIsWrittenInOrderAndAFailedWriteKeepsTheOldFile)
{
    AddGameCatalogue(catalogue());
    QStringList expected;
    catalogue().ClearGames();
    // 7001 games; every thousandth one (indexes 999, 1999 up to 6999) is deleted, which is seven,
    // so the header must announce 6994.
    catalogue().ReserveGames(7001);
    for (int i = 0; i < 7001; ++i) {
        GameRecord game = RichGame();
        game.strName = QStringLiteral("Game %1").arg(i);
        game.booDeleted = i % 1000 == 999;
        if (!game.booDeleted)
            expected << game.strName;
        catalogue().AppendGame(game);
    }
    ASSERT_TRUE(CatalogueStorage::WriteGames(context));
    const QByteArray written = readBytes(file("Games.KAV"));
    EXPECT_TRUE(written.startsWith("[VER 14]\r\n6994\r\nGame 0|"));
    ASSERT_TRUE(CatalogueStorage::ReadGames(context));
    const auto& games = CatalogueFiles::Games(catalogue());
    QStringList names;
    // The loop stops one short of the end to skip the trailing entry after the games.
    for (qsizetype i = 0; i + 1 < games.size(); ++i)
        names << games[i].strName;
    EXPECT_EQ(names, expected);

    // A full disk part way: both threads stop and the old file stays.
    const auto result = [&] {
        // Half the earlier file's size ensures the write fails partway through. WriteGames must
        // then return false and leave the previous Games.KAV untouched.
        const kavra::test::FileSizeLimit limit(written.size() / 2);
        return CatalogueStorage::WriteGames(context);
    }();
    EXPECT_FALSE(result);
    EXPECT_EQ(readBytes(file("Games.KAV")), written);
}

// Emulator 2 gets an undefined first parameter and an "-x" switch with no description. Its game is
// then read after the emulator is renamed, so the name written in Games.KAV matches no emulator.
TEST_F(StoreFixture, GamesOfAMissingEmulatorOrAnUndefinedFirstParameter)
{
    AddGameCatalogue(catalogue());
    catalogue().emulator(EmulatorId(2)).Parameters = {ParameterRecord{}, Switch(QStringLiteral("-x"), QString())};
    GameRecord bare;
    bare.strName = QStringLiteral("Bare game");
    bare.intEmulator = 2;
    bare.ParameterOn = {false, false};
    bare.ParameterValues = {QString(), QStringLiteral("lost")};
    SetGames(catalogue(), {bare});
    ASSERT_TRUE(CatalogueStorage::WriteGames(context));
    // The record must still hold the emulator name "Bare" as written, followed by the parameter
    // lines.
    EXPECT_TRUE(readBytes(file("Games.KAV")).contains("\r\nBare\r\n\r\n\r\n 0 \r\n"));

    catalogue().emulator(EmulatorId(2)).strName = QStringLiteral("Renamed");
    ASSERT_TRUE(CatalogueStorage::ReadGames(context));
    const GameRecord& read = catalogue().game(GameId(0));
    // A game whose stored emulator name matches none is listed under entry 0, and its parameter
    // flags come back as a single true entry.
    EXPECT_EQ(read.intEmulator, 0); // the favourites pseudo-emulator
    EXPECT_EQ(read.ParameterOn, QList<bool>{true});
}

// A game whose emulator name no longer matches (a changed byte, a duplicate
// name) lists under favourites, but saving keeps its emulator and parameter
// lines as they were, so mending the name brings the game back whole.
TEST_F(StoreFixture, GamesOfAMissingEmulatorKeepItThroughASave)
{
    // Two games: one on Arcade with four parameters, one on Bare with none. The first write gives
    // the reference bytes that later saves must reproduce.
    AddGameCatalogue(catalogue());
    GameRecord other = RichGame();
    other.strName = QStringLiteral("Other");
    other.intEmulator = 2;
    other.ParameterOn = {};
    other.ParameterValues = {};
    SetGames(catalogue(), {RichGame(), other});
    ASSERT_TRUE(CatalogueStorage::WriteGames(context));
    const QByteArray original = readBytes(file("Games.KAV"));

    // Changing one letter of Arcade's name makes the first game unmatched on the next read, while
    // the game on Bare stays put.
    catalogue().emulator(EmulatorId(1)).strName = QStringLiteral("Arcadf");
    ASSERT_TRUE(CatalogueStorage::ReadGames(context));
    EXPECT_EQ(catalogue().game(GameId(0)).intEmulator, 0); // listed under favourites meanwhile
    EXPECT_EQ(catalogue().game(GameId(1)).intEmulator, 2);
    ASSERT_TRUE(CatalogueStorage::WriteGames(context));
    // Saving while the game is listed under favourites rewrites Games.KAV byte for byte as before.
    EXPECT_EQ(readBytes(file("Games.KAV")), original);

    catalogue().emulator(EmulatorId(1)).strName = QStringLiteral("Arcade");
    ASSERT_TRUE(CatalogueStorage::ReadGames(context));
    GameRecord mended = catalogue().game(GameId(0));
    // Only the play time is replaced before comparing; every other field must come back as
    // RichGame had it.
    mended.dtePlayTime = RichGame().dtePlayTime;
    EXPECT_EQ(mended, RichGame());

    // A game given an emulator of its own again drops what it kept.
    catalogue().emulator(EmulatorId(1)).strName = QStringLiteral("Arcadf");
    ASSERT_TRUE(CatalogueStorage::ReadGames(context));
    // The game is given Bare with no parameters. After this save and read it stays on emulator 2
    // instead of returning to what it had kept.
    catalogue().game(GameId(0)).intEmulator = 2;
    catalogue().game(GameId(0)).ParameterOn = {};
    catalogue().game(GameId(0)).ParameterValues = {};
    ASSERT_TRUE(CatalogueStorage::WriteGames(context));
    ASSERT_TRUE(CatalogueStorage::ReadGames(context));
    EXPECT_EQ(catalogue().game(GameId(0)).intEmulator, 2);
}

// One byte that is not UTF-8 garbles only its own line: every other accent
// of the file reads, and saves, as it was.
TEST_F(StoreFixture, AStrayByteGarblesOnlyItsOwnLine)
{
    AddGameCatalogue(catalogue());
    GameRecord accented = RichGame();
    accented.strName = QStringLiteral("Astéroïde");
    accented.strFile = QStringLiteral("/roms/Astéroïde.zip");
    GameRecord stray = RichGame();
    stray.strName = QStringLiteral("Stray");
    stray.strManufacturer = QStringLiteral("Ärger");
    SetGames(catalogue(), {accented, stray});
    ASSERT_TRUE(CatalogueStorage::WriteGames(context));
    // The second game's maker as a file written on Windows holds it.
    write("Games.KAV", readBytes(file("Games.KAV")).replace("\xc3\x84rger", "\xc4rger"));

    ASSERT_TRUE(CatalogueStorage::ReadGames(context));
    EXPECT_EQ(catalogue().game(GameId(0)).strName, QStringLiteral("Astéroïde"));
    EXPECT_EQ(catalogue().game(GameId(0)).strFile, QStringLiteral("/roms/Astéroïde.zip"));
    // The stray single byte still reads as Ä, so that line is taken in the other code page rather
    // than being lost.
    EXPECT_EQ(catalogue().game(GameId(1)).strManufacturer, QStringLiteral("Ärger"));
    ASSERT_TRUE(CatalogueStorage::WriteGames(context));
    const QByteArray saved = readBytes(file("Games.KAV"));
    // The literal is split after \xaf because 'd' and 'e' are hex digits that the escape would
    // otherwise take in.
    EXPECT_TRUE(saved.contains("Ast\xc3\xa9ro\xc3\xaf" "de|")) << saved.left(200).toStdString();
    // After the save, that maker is stored as UTF-8 like the rest of the file.
    EXPECT_TRUE(saved.contains("\xc3\x84rger\r\n"));
}

TEST_F(StoreFixture, ReadsOlderGamesFiles)
{
    AddGameCatalogue(catalogue());
    // Version 8: no media list but legacy picture lines, an info line after the
    // emulator, and a statistics line without players.
    write("Games.KAV",
          "[VER 8]\r\nPac|1980|Namco\r\n/r/pac.zip\r\n\r\npac.bin\r\n 0 \r\n-1 \r\n3|4,5|00:10:00|1|1|0|0\r\n"
          "/p/pac.png\r\n\r\n/p/cab.png\r\nARCADE\r\n/p/pac.txt\r\n||1.5|0|\r\n1011\r\n");
    // "4,5" with a comma reads as rating 4.5, "00:10:00" as 600 seconds, genre 1 as "Shooter", and
    // the missing players field as 1. The upper-case "ARCADE" matches emulator 1.
    ASSERT_TRUE(CatalogueStorage::ReadGames(context));
    const GameRecord& game = catalogue().game(GameId(0));
    EXPECT_EQ(game.lngPlayers, 1);
    EXPECT_FLOAT_EQ(game.sngRating, 4.5f);
    EXPECT_NEAR(game.dtePlayTime * 86400, 600, 1e-6);
    EXPECT_EQ(game.strGenre, QStringLiteral("Shooter"));
    EXPECT_EQ(game.intEmulator, 1);
    EXPECT_EQ(game.ParameterOn, (QList<bool>{true, false, true, true}));
    EXPECT_EQ(game.ParameterValues, (QList<QString>{QString(), QString(), QStringLiteral("1.5"), QStringLiteral("0")}));
    // The three legacy path lines become media locations; the empty second one gives none. The
    // cabinet picture gets the long name "Cabinet image", and the info file becomes text.
    ASSERT_EQ(game.MediaLocations.size(), 3);
    EXPECT_EQ(game.MediaLocations[1].strLongName, QStringLiteral("Cabinet image"));
    EXPECT_EQ(game.MediaLocations[2].mtpMediaType, mediatypeText);

    // Writing and reading again must keep the converted media list, which shows that the version 8
    // conversion is saved in the current form.
    ASSERT_TRUE(CatalogueStorage::WriteGames(context));
    const GameRecord before = catalogue().game(GameId(0));
    ASSERT_TRUE(CatalogueStorage::ReadGames(context));
    EXPECT_EQ(catalogue().game(GameId(0)).MediaLocations, before.MediaLocations);
}

// Counts must match the records, numbers must be finite and in range, and a
// file that does not end where its header says is damaged: each is named with
// its line and reason, so nothing half-read is taken for the catalogue.
TEST_F(StoreFixture, UnreadableGamesFiles)
{
    AddGameCatalogue(catalogue());
    SetGames(catalogue(), {RichGame()});
    ASSERT_TRUE(CatalogueStorage::WriteGames(context));
    const QByteArray good = readBytes(file("Games.KAV"));
    // The header and statistics line are taken from a file written for RichGame. The assertion
    // below makes sure each replacement really changes the text.
    const QByteArray header = "[VER 14]\r\n1\r\n";
    const QByteArray statistics = "12|3.5|1899-12-31 01:02:03|1|2|1|2|2\r\n";
    ASSERT_TRUE(good.startsWith(header) && good.contains(statistics));
    // Returns a copy of the good file with one piece swapped, so each case differs from a valid
    // file in one place only.
    const auto with = [&good](const QByteArray& from, const QByteArray& to) { return QByteArray(good).replace(from, to); };
    const struct {
        const char* what;
        QByteArray text;
        QString error;
    } cases[] = {
        {"more records than announced", with(header, "[VER 14]\r\n0\r\n"),
         QStringLiteral("Games.KAV line 3: the file holds more games than the 0 its second line announces")},
        {"cut at a record boundary", with(header, "[VER 14]\r\n2\r\n"),
         QStringLiteral("Games.KAV: the file ends after 1 of the 2 games its second line announces")},
        {"a count beyond the file", with(header, "[VER 14]\r\n99999999999\r\n"),
         QStringLiteral("Games.KAV: the file ends after 1 of the 99999999999 games its second line announces")},
        {"a negative count", with(header, "[VER 14]\r\n-1\r\n"), QStringLiteral("Games.KAV line 2: the game count -1 is negative")},
        {"a count that is no number", with(header, "[VER 14]\r\nnan\r\n"),
         QStringLiteral("Games.KAV line 2: the game count \"nan\" is not a whole number")},
        {"cut short in a record", good.left(good.size() - 10),
         QStringLiteral("Games.KAV: the file ends too early, after line 20")},
        {"genre beyond its list", with(statistics, "12|3.5|1899-12-31 01:02:03|1|9|1|2|2\r\n"),
         QStringLiteral("Games.KAV line 10: genre index 9 is beyond the genre list, which ends at 2")},
        {"play count nan", with(statistics, "nan|3.5|1899-12-31 01:02:03|1|2|1|2|2\r\n"),
         QStringLiteral("Games.KAV line 10: the play count \"nan\" is not a whole number from -2147483648 to 2147483647")},
        {"rating nan", with(statistics, "12|nan|1899-12-31 01:02:03|1|2|1|2|2\r\n"),
         QStringLiteral("Games.KAV line 10: the rating is not a number")},
        {"rating beyond a float", with(statistics, "12|1e300|1899-12-31 01:02:03|1|2|1|2|2\r\n"),
         QStringLiteral("Games.KAV line 10: the rating is not a number")},
        {"play time beyond range", with(statistics, "12|3.5|1e300|1|2|1|2|2\r\n"),
         QStringLiteral("Games.KAV line 10: the play time \"1e300\" is not a valid time")},
        {"players beyond a byte", with(statistics, "12|3.5|1899-12-31 01:02:03|1|2|1|2|300\r\n"),
         QStringLiteral("Games.KAV line 10: the number of players \"300\" is not a whole number from 0 to 255")},
        {"a newer version", with(header, "[VER 15]\r\n1\r\n"),
         QStringLiteral("Games.KAV line 1: version 15 is not one this program reads (0 to 14)")},
        {"empty", QByteArray(), QStringLiteral("Games.KAV: the file is empty")},
    };
    // Each case must give damaged() and its exact message. SCOPED_TRACE names the case when a
    // check fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("Games.KAV", c.text);
        const ReadResult read = CatalogueStorage::ReadGames(context);
        ASSERT_TRUE(read.damaged());
        EXPECT_EQ(read.error().text(), c.error);
    }
    // Once the file is gone the read reports missing(). Restoring the good file shows that a read
    // succeeds again after all the damaged ones.
    QFile::remove(file("Games.KAV"));
    EXPECT_TRUE(CatalogueStorage::ReadGames(context).missing());
    write("Games.KAV", good);
    EXPECT_TRUE(CatalogueStorage::ReadGames(context).ok());
}

// Two games share the file name pac.zip, one under a Windows path in upper case, while a third
// with the same file is on emulator 2. The sessions name the file and emulator in varied case,
// with a \xac byte between fields.
TEST_F(StoreFixture, RunStatisticsReachEveryMatchingGameAndStayUntilTheGamesAreSaved)
{
    AddGameCatalogue(catalogue());
    GameRecord a = RichGame();
    a.strFile = QStringLiteral("/roms/one/pac.zip");
    a.lngPlayCount = 0;
    a.dtePlayTime = 0;
    GameRecord b = a;
    b.strFile = QStringLiteral("C:\\Roms\\PAC.ZIP");
    GameRecord other = a;
    other.intEmulator = 2;
    SetGames(catalogue(), {a, b, other});
    // Each literal is split after \xac because the letter that follows ('a', and the 'A' of
    // "ARCADE") is a hex digit the escape would otherwise take in.
    const QByteArray two = "pac.zip\xac" "arcade\xac" "00:30:00\r\npac.zip\xac" "ARCADE\xac" "00:15:00\r\n";
    write("runstats.kav", two);
    RunStatistics::TakeIn(context);
    // Both matching games get both sessions: count 2 and 30 + 15 minutes = 2700 seconds. The game
    // on Bare gets none.
    for (int i : {0, 1}) {
        EXPECT_EQ(catalogue().game(GameId(i)).lngPlayCount, 2);
        EXPECT_NEAR(catalogue().game(GameId(i)).dtePlayTime * 86400, 2700, 1e-6);
    }
    EXPECT_EQ(catalogue().game(GameId(2)).lngPlayCount, 0);
    // Kept until a saved games file holds the sessions: a program killed now loses none.
    EXPECT_EQ(readBytes(file("runstats.kav")), two);
    // Taken in again (another load), nothing counts twice; a session the
    // launcher added since counts once.
    write("runstats.kav", two + "pac.zip\xac" "Arcade\xac" "00:01:00\r\n");
    // Taken in again after one session is appended, only the new session counts, giving 3; a third
    // call finds nothing new.
    RunStatistics::TakeIn(context);
    EXPECT_EQ(catalogue().game(GameId(0)).lngPlayCount, 3);
    RunStatistics::TakeIn(context);
    EXPECT_EQ(catalogue().game(GameId(0)).lngPlayCount, 3);
    // Once saved the sessions go; one the launcher added meanwhile stays.
    const QByteArray later = "pac.zip\xac" "Arcade\xac" "00:02:00\r\n";
    write("runstats.kav", readBytes(file("runstats.kav")) + later);
    // GamesSaved removes the sessions already taken in and keeps the one appended since. The play
    // count does not change until that session is taken in.
    RunStatistics::GamesSaved(context);
    EXPECT_EQ(readBytes(file("runstats.kav")), later);
    EXPECT_EQ(catalogue().game(GameId(0)).lngPlayCount, 3);
    RunStatistics::TakeIn(context);
    EXPECT_EQ(catalogue().game(GameId(0)).lngPlayCount, 4);
    // With every session taken in, saving removes runstats.kav altogether.
    RunStatistics::GamesSaved(context);
    EXPECT_FALSE(QFile::exists(file("runstats.kav")));
    EXPECT_TRUE(prompter.messages.isEmpty());

    // A line without separators cannot be read. TakeIn shows one message, changes no count and
    // leaves the file where it is.
    write("runstats.kav", "no separators here\r\n");
    RunStatistics::TakeIn(context);
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::ShortcutStatisticsUnreadable});
    EXPECT_EQ(catalogue().game(GameId(0)).lngPlayCount, 4);
    EXPECT_TRUE(QFile::exists(file("runstats.kav"))) << "a malformed file is left for the user";
}

TEST_F(StoreFixture, GroupsTSRsAndTheResourceRegistry)
{
    // A new catalogue without groups still gets the file that start-up reads.
    ASSERT_TRUE(CatalogueStorage::WriteGroups(context));
    // With no groups, the file is written empty, and reading that empty file is ok().
    EXPECT_EQ(readBytes(file("GROUPS.KAV")), QByteArray());
    EXPECT_TRUE(CatalogueStorage::ReadGroups(context).ok());

    write("GROUPS.KAV", "  Consoles  \r\nHandhelds\r\n");
    ASSERT_TRUE(CatalogueStorage::ReadGroups(context).ok());
    // Group names are trimmed on reading, and "All" is placed first ahead of the file's names.
    EXPECT_EQ(catalogue().gstrGroups, (QStringList{"All", "Consoles", "Handhelds"}));
    catalogue().gstrGroups = {QStringLiteral("All")};
    ASSERT_TRUE(CatalogueStorage::WriteGroups(context));
    EXPECT_EQ(readBytes(file("GROUPS.KAV")), QByteArray("  Consoles  \r\nHandhelds\r\n"));

    ASSERT_TRUE(CatalogueStorage::WriteTSRs(context));
    // An empty TSR list is written as one empty pair of lines, a program line and a parameters
    // line.
    EXPECT_EQ(readBytes(file("TSR.KAV")), QByteArray("\r\n\r\n"));
    write("TSR.KAV", "/bin/mouse\r\n-q\r\n/bin/sound\r\n\r\n");
    ASSERT_TRUE(CatalogueStorage::ReadTSRs(context).ok());
    // Each record pairs a program line with the parameters line after it; the record is listed as
    // parameters first, then the program path.
    EXPECT_EQ(catalogue().gudtTSRs, (QList<TSRRecord>{{"-q", "/bin/mouse"}, {"", "/bin/sound"}}));
    write("TSR.KAV", "/bin/mouse\r\n-q\r\n/bin/sound\r\n");
    const ReadResult odd = CatalogueStorage::ReadTSRs(context);
    ASSERT_TRUE(odd.damaged());
    EXPECT_EQ(odd.error().text(), QStringLiteral("TSR.KAV line 3: the program's parameters line is missing"));

    AddGameCatalogue(catalogue());
    // Each line is a flag, a resource file path and a '|'-ended list of emulator names, separated
    // by '*'.
    write("Resources.KAV", "1*/r/Arcade.KRF*Arcade|Gone|arcade|Bare|\r\n0*/r/none.KRF*\r\n");
    ASSERT_TRUE(CatalogueStorage::ReadResourceRegistry(context).ok());
    ASSERT_EQ(catalogue().gcolResources.size(), 2);
    // Names become emulator ids: "Arcade" and "Bare" give 1 and 2. "Gone" matches no emulator, and
    // "arcade" repeats id 1, so neither adds an id.
    EXPECT_EQ(catalogue().gcolResources[0].strEmulatorsSupported, QStringLiteral("|1|2|"));
    EXPECT_TRUE(catalogue().gcolResources[0].booEmulatorIsSingleImage);
    EXPECT_EQ(ResourceRegistry::ResourceFileForEmulator(context.catalogue, EmulatorId(2)), QStringLiteral("/r/Arcade.KRF"));
    // The favourites entry has no resource file, so an empty string comes back.
    EXPECT_EQ(ResourceRegistry::ResourceFileForEmulator(context.catalogue, Catalogue::FavouritesEntry), QString());
    catalogue().emulator(EmulatorId(2)).strName = QStringLiteral("Bare 2");
    ASSERT_TRUE(CatalogueStorage::WriteResourceRegistry(context));
    // Writing uses each emulator's current name, so the rename shows up, and the names that
    // matched nothing are gone.
    EXPECT_EQ(readBytes(file("Resources.KAV")), QByteArray("1*/r/Arcade.KRF*Arcade|Bare 2|\r\n0*/r/none.KRF*\r\n"));
}

// Each case is a literal file in one old format. After reading, the list must hold favourites,
// that one emulator and the spare slot, and the check runs on id 1.
TEST_F(StoreFixture, ReadsEveryOlderEmulatorsVersion)
{
    const struct {
        const char* what;
        const char* text;
        std::function<void(const EmulatorRecord&)> check;
    } cases[] = {
        {"unversioned",
         "Alpha\r\n/bin/alpha\r\n/doc/alpha.txt\r\n/cfg/alpha.ini\r\n/ico/alpha.ico\r\n/pic/alpha.png\r\n-x\r\nExtra\r\n"
         " 0 \r\n 0 \r\nDIRECTLAUNCH:-1\r\nINCLUDE TSRS:0\r\nONEOFF:0\r\nEXTRACTIONPATH:/tmp/alpha\r\nPARAMPOS:0\r\n"
         "SINGLEIMAGE:-1\r\nFULLIMAGEPATH:-1\r\n",
         [](const EmulatorRecord& e) {
             EXPECT_EQ(e.strName, QStringLiteral("Alpha"));
             EXPECT_EQ(e.strConfigurationFile, QStringLiteral("/cfg/alpha.ini"));
             EXPECT_EQ(e.MediaLocations.value(0).strSearchPath, QStringLiteral("/pic/alpha.png"));
             EXPECT_EQ(e.Parameters.value(0).strParameter, QStringLiteral("-x"));
             EXPECT_EQ(e.Parameters.value(0).strDescription, QStringLiteral("Extra"));
             EXPECT_TRUE(e.booDirectLaunch && e.booSingleImage && e.booIncludeFullPath);
             EXPECT_EQ(e.strExtractDirectory, QStringLiteral("/tmp/alpha"));
         }},
        {"version 5",
         "[VER 5]\r\nBeta\r\n/bin/beta\r\n \r\n \r\n \r\n/pic/media.png\r\n/pic/beta.png\r\n 3 \r\nvideo=\r\nVideo\r\n"
         "out.txt\r\n 1 \r\n 2 \r\n 6 \r\n 1 \r\nADVANCED_PARAMETER_INFO\r\n-1 \r\n 0 \r\nvga\r\nVGA\r\n"
         "ADVANCED_PARAMETER_INFO_END\r\n1\r\nDIRECTLAUNCH:0\r\nINCLUDE TSRS:-1\r\nPROCESS ZIPS:-1\r\nONEOFF:0\r\n"
         "EXTRACTIONPATH:/x/beta\r\nPARAMPOS:-1\r\nSINGLEIMAGE:0\r\nFULLIMAGEPATH:0\r\n",
         [](const EmulatorRecord& e) {
             EXPECT_EQ(e.MediaLocations.value(0).strSearchPath, QStringLiteral("/pic/media.png"));
             EXPECT_EQ(e.strPreviewImage, QStringLiteral("/pic/beta.png"));
             EXPECT_EQ(e.dblGroups, 3);
             const ParameterRecord p = e.Parameters.value(0);
             EXPECT_EQ(p.strOutputFile, QStringLiteral("out.txt"));
             EXPECT_EQ(p.bytType, ptConfigEntry);
             EXPECT_EQ(p.intINIEntryLength, 6);
             EXPECT_EQ(p.bytAdvancedKind, advancedkindDistinctSet);
             EXPECT_EQ(p.Options, (QList<ParameterOption>{{QString(), "VGA", "vga", 0, true}}));
             EXPECT_TRUE(p.booDefault);
             EXPECT_TRUE(e.booUseTSRs && e.booProcessZips && e.booParametersBeforeFile);
             // A blank icon line falls back to a default icon path ending in "Emulator
             // Icons/Emulators.ico".
             EXPECT_TRUE(e.strIconFile.endsWith(QStringLiteral("/Emulator Icons/Emulators.ico")));
         }},
        {"version 10, single game",
         "[VER 10]\r\nGamma\r\nConsole\r\n/bin/gamma\r\n/bin/gamma-alt\r\n/doc/g.txt\r\n/cfg/g.ini\r\n/ico/g.ico\r\n"
         "0|Snap|/snaps|Preview\r\n3|Info|/info|Info\r\n-MEDIAPATH END-\r\n/pic/g.png\r\n 1 \r\nGAMEINFOFILE:\r\n"
         "/h/history.dat\r\n$end\r\n$info=\r\n$bio\r\n$info=\r\nDISPLAY ALL GAME BLOCK:-1\r\n"
         "CONDITIONAL GAME BLOCK DISPLAY:0\r\nDIRECTLAUNCH:-1\r\nINCLUDE TSRS:0\r\nPROCESS ZIPS:0\r\nONEOFF:-1\r\n-1 \r\n",
         [](const EmulatorRecord& e) {
             EXPECT_EQ(e.strSystem, QStringLiteral("Console"));
             EXPECT_EQ(e.strAlternateEXE, QStringLiteral("/bin/gamma-alt"));
             ASSERT_EQ(e.MediaLocations.size(), 2);
             EXPECT_EQ(e.MediaLocations[1].mtpMediaType, mediatypeText);
             EXPECT_EQ(e.strGameInfoFile, QStringLiteral("/h/history.dat"));
             EXPECT_EQ(e.strEndOfBlockIdentifier, QStringLiteral("$end"));
             EXPECT_EQ(e.strInformationBlockIdentifier, QStringLiteral("$bio"));
             EXPECT_TRUE(e.booDisplayAllInfo);
             EXPECT_TRUE(e.booSingleGameEmulator && e.booParametersBeforeFile && e.booUseAlternateEXE);
             // An emulator file with no parameter lines still reads back as a list with one
             // default parameter.
             EXPECT_EQ(e.Parameters, QList<ParameterRecord>{ParameterRecord{}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("Emulators.KAV", c.text);
        ASSERT_TRUE(CatalogueStorage::ReadEmulators(context));
        ASSERT_EQ(CatalogueFiles::Emulators(catalogue()).size(), 3);
        c.check(catalogue().emulator(EmulatorId(1)));
    }
}

// Each case is one game in an old format. It reads back as that game plus the trailing entry, and
// the check runs on game 0.
TEST_F(StoreFixture, ReadsEveryOlderGamesVersion)
{
    AddGameCatalogue(catalogue());
    const struct {
        const char* what;
        const char* text;
        std::function<void(const GameRecord&)> check;
    } cases[] = {
        {"version 0", "[VER 0]\r\nPac|Man\r\n/r/pac.zip\r\n/tmp/x\r\npac.bin\r\n-1 \r\n/p/pac.png\r\nArcade\r\n/p/pac.txt\r\n10\r\n",
         [](const GameRecord& g) {
             // Here the name line is not split at '|', so "Pac|Man" stays the whole name.
             EXPECT_EQ(g.strName, QStringLiteral("Pac|Man"));
             EXPECT_EQ(g.lngPlayers, 1);
             EXPECT_TRUE(g.booUseZipNameAsIdentifier);
             ASSERT_EQ(g.MediaLocations.size(), 2);
             EXPECT_EQ(g.MediaLocations[0].strLongName, QStringLiteral("Gameplay image"));
             EXPECT_EQ(g.MediaLocations[1].strSearchPath, QStringLiteral("/p/pac.txt"));
             EXPECT_EQ(g.ParameterOn, (QList<bool>{true, false, true, true}));
         }},
        {"version 3, option texts",
         "[VER 3]\r\nPac\r\n/r/pac.zip\r\n\r\n\r\n 0 \r\n\r\n/p/flyer.png\r\nArcade\r\n\r\n||1.5|REGION=JP |\r\n0000\r\n",
         [](const GameRecord& g) {
             // Every stored value was an option text then; one that names no option is dropped.
             EXPECT_EQ(g.ParameterValues, (QList<QString>{QString(), QString(), QString(), "1"}));
             ASSERT_EQ(g.MediaLocations.size(), 1);
             EXPECT_EQ(g.MediaLocations[0].strLongName, QStringLiteral("Flyer image"));
         }},
        {"version 5",
         "[VER 5]\r\nPac\r\n/r/pac.zip\r\n\r\n\r\n 0 \r\n\r\n\r\n\r\nARCADE\r\n\r\n||1.5|1|\r\n1111\r\n",
         [](const GameRecord& g) {
             EXPECT_EQ(g.intEmulator, 1);
             EXPECT_EQ(g.ParameterValues, (QList<QString>{QString(), QString(), "1.5", "1"}));
             // With no picture or info lines, the media list holds one default location rather
             // than being empty.
             EXPECT_EQ(g.MediaLocations, QList<MediaSearchPath>{MediaSearchPath{}});
         }},
        {"version 11",
         "[VER 11]\r\n1\r\nPac|1980|Namco\r\n/r/pac.zip\r\n\r\n\r\n 0 \r\n-1 \r\n7|2|01:00:00|1|2|1|1|4\r\n"
         "0|Snap|/s/pac.png|Pre|view\r\n-MEDIAPATH END-\r\nArcade\r\n\r\n\r\n-1 \r\n",
         [](const GameRecord& g) {
             EXPECT_EQ(g.strManufacturer, QStringLiteral("Namco"));
             EXPECT_TRUE(g.booFavourite && g.booPlayable);
             EXPECT_EQ(g.lngPlayCount, 7);
             EXPECT_EQ(g.lngPlayers, 4);
             EXPECT_EQ(g.strColourType, QStringLiteral("Mono"));
             ASSERT_EQ(g.MediaLocations.size(), 1);
             // The last field of a media line keeps its '|', so "Pre|view" comes back whole as the
             // short name.
             EXPECT_EQ(g.MediaLocations[0].strShortName, QStringLiteral("Pre|view"));
             EXPECT_EQ(g.ParameterOn, (QList<bool>{true, true, true, true}));
         }},
        {"version 13",
         "[VER 13]\r\n1\r\nPac||\r\n/r/pac.zip\r\n\r\n\r\n 0 \r\n 0 \r\n0|0||0|0|0|0|1\r\n/b/prep.sh\r\nalt line\r\n"
         "-1 \r\n 0 \r\n2|Tune|/m/t.wav|Tune|-1\r\n-MEDIAPATH END-\r\nArcade\r\n|||0|\r\n1010\r\n 0 \r\n",
         [](const GameRecord& g) {
             EXPECT_EQ(g.strVolumeName, QString());
             EXPECT_EQ(g.strBatchFile, QStringLiteral("/b/prep.sh"));
             EXPECT_TRUE(g.booUseAltCommandLine);
             ASSERT_EQ(g.MediaLocations.size(), 1);
             // Media type 2 with -1 in the last field reads as an audio location to play in the
             // background.
             EXPECT_TRUE(g.MediaLocations[0].booPlayInBackground);
             EXPECT_EQ(g.MediaLocations[0].strShortName, QStringLiteral("Tune"));
             EXPECT_EQ(g.ParameterOn, (QList<bool>{true, false, true, false}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("Games.KAV", c.text);
        ASSERT_TRUE(CatalogueStorage::ReadGames(context));
        ASSERT_EQ(CatalogueFiles::Games(catalogue()).size(), 2);
        c.check(catalogue().game(GameId(0)));
    }
}

// Anything but a games file is damage, and is never loaded to be saved over:
// a file without its version header (as every games file since the first
// versions has), and one holding NUL bytes, however its lines read.
TEST_F(StoreFixture, AGamesFileWithoutItsHeaderOrWithNulBytesIsDamage)
{
    // Each case must be refused as damaged, with a message containing its reason word, so it is
    // never loaded and later saved over the file.
    AddGameCatalogue(catalogue());
    const struct {
        QByteArray text;
        const char* reason;
    } cases[] = {
        {"Pac|Man\r\n/r/pac.zip\r\n/tmp/x\r\npac.bin\r\n-1 \r\n/p/pac.png\r\nArcade\r\n/p/pac.txt\r\n10\r\n",
         "version header"},
        {QByteArray("[VER 14]\r\n0\r\n\0\0\0junk", 19), "NUL"},
        {QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\0", 12), "NUL"},
        {"<?xml version=\"1.0\"?>\n<gameList/>\n", "version header"},
        {"", "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        write("Games.KAV", c.text);
        const ReadResult read = CatalogueStorage::ReadGames(context);
        ASSERT_TRUE(read.damaged());
        EXPECT_TRUE(read.error().text().contains(QLatin1String(c.reason))) << read.error().text().toStdString();
    }
}
