/*
 * Tests Catalogue's record tables and the helpers around them. Emulators and games are reached
 * through EmulatorId and GameId handles returned by AddEmulator and AddGame. CatalogueFiles
 * exposes the raw arrays the files are written from: in the emulator array the favourites emulator
 * sits at index 0 and a blank spare record follows the last real one. The tests cover how records
 * are filled and sized when added, group membership by bit, copying, the "|n|" index-list text,
 * lookup by name with fallback to the favourites entry, and pruning of missing media paths.
 */
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueFiles.h"
#include "catalogue/IndexList.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavra;

namespace {

EmulatorRecord NamedEmulator(const QString& name, int parameterCount = 1)
{
    // parameterCount sets how many default ParameterRecords the emulator has; AddGame sizes a
    // game's on/off list from this count.
    EmulatorRecord emulator;
    emulator.strName = name;
    emulator.Parameters = QList<ParameterRecord>(parameterCount);
    return emulator;
}

GameId AddPlainGame(Catalogue& catalogue, const QString& name, EmulatorId emulator, const QString& parameterOn = {})
{
    // Every optional field is left empty and the path is built from the name, so only the emulator
    // and the on/off text vary between games.
    return catalogue.AddGame(name, QStringLiteral("/roms/") + name, {}, {}, emulator, false, {}, {}, {}, {},
                             parameterOn);
}

// The handles' values, in the order given.
template <typename Ids>
QList<int> Values(const Ids& ids)
{
    // Works for any range of handles that expose a value member.
    QList<int> values;
    for (const auto id : ids)
        values.append(id.value);
    return values;
}

} // namespace

TEST(Catalogue, EmulatorsKeepFavouritesFirstAndASpareSlotLast)
{
    Catalogue catalogue;
    // The favourites record is given groups value 6 so that its fields can be told apart from
    // defaults.
    catalogue.ResetEmulators(Catalogue::FavouritesEmulator("Favourites", "Favourite games", "/fav.ico", 6));
    // The layout the files are written from.
    ASSERT_EQ(CatalogueFiles::Emulators(catalogue).size(), 2);

    for (const char* name : {"Alpha", "Beta", "Gamma"})
        catalogue.AddEmulator(NamedEmulator(name));

    const auto& emulators = CatalogueFiles::Emulators(catalogue);
    ASSERT_EQ(emulators.size() - 1, 4); // upper bound N + 1
    EXPECT_TRUE(emulators[0].booFavouritesEmulator);
    EXPECT_EQ(emulators[0].strName, "Favourites");
    EXPECT_EQ(emulators[0].strSystem, "Favourite games");
    EXPECT_EQ(emulators[0].strIconFile, "/fav.ico");
    EXPECT_EQ(emulators[0].dblGroups, 6);
    // FavouritesEmulator gives exactly one parameter and one media location.
    EXPECT_EQ(emulators[0].Parameters.size(), 1);
    EXPECT_EQ(emulators[0].MediaLocations.size(), 1);
    EXPECT_EQ(emulators[1].strName, "Alpha");
    EXPECT_EQ(emulators[3].strName, "Gamma");
    // The last slot is the default-constructed spare after Gamma.
    EXPECT_EQ(emulators[4], EmulatorRecord{});

    // A second reset drops Alpha to Gamma, leaving the favourites record and a fresh spare.
    catalogue.ResetEmulators(Catalogue::FavouritesEmulator("F", "S", {}, 0));
    EXPECT_EQ(CatalogueFiles::Emulators(catalogue).size(), 2);
    EXPECT_EQ(CatalogueFiles::Emulators(catalogue)[1], EmulatorRecord{});
}

TEST(Catalogue, AddGameFillsTheSpareSlotAndSizesParameterArrays)
{
    Catalogue catalogue;
    const EmulatorId withThree = catalogue.AddEmulator(NamedEmulator("Three", 3));
    const EmulatorId withNone = catalogue.AddEmulator(NamedEmulator("None"));

    struct Case {
        EmulatorId emulator;
        QString parameterOn;
        QList<bool> expectedOn;
    };
    // ParameterOn always has one element per parameter of the emulator, except that an empty text
    // gives a single false. For example, "1" with three parameters gives true, false, false.
    const Case cases[] = {
        {withThree, "101", {true, false, true}},
        {withThree, "", {false}},          // no on/off text: one element
        {withThree, "1", {true, false, false}}, // a short text leaves the rest off
        {withThree, "0110", {false, true, true}}, // extra characters are ignored
        {withNone, "1", {true}},           // no real parameters: still one element
    };
    for (const Case& c : cases) {
        const GameId index = AddPlainGame(catalogue, "Game", c.emulator, c.parameterOn);
        const GameRecord& game = catalogue.game(index);
        SCOPED_TRACE(c.parameterOn.toStdString());
        EXPECT_EQ(game.ParameterOn, c.expectedOn);
        EXPECT_EQ(game.ParameterValues.size(), c.expectedOn.size());
        EXPECT_EQ(game.lngPlayers, 1);
        EXPECT_EQ(game.intEmulator, c.emulator.value);
        EXPECT_EQ(game.MediaLocations.size(), 1);
        // Each new game takes the spare slot's index and a new spare is appended. After the first
        // add the array has two entries and the index is 0, so the index is always the size minus
        // two.
        EXPECT_EQ(index.value, CatalogueFiles::Games(catalogue).size() - 2);
        EXPECT_TRUE(CatalogueFiles::Games(catalogue).last().IsUnused());
    }
    // GameCount counts five games until one is flagged as deleted, then four: flagged records are
    // not counted.
    EXPECT_EQ(catalogue.GameCount(), 5);
    catalogue.game(GameId(0)).booDeleted = true;
    EXPECT_EQ(catalogue.GameCount(), 4);
}

TEST(Catalogue, AddGameKeepsTheLegacyFieldsAndArchiveChoice)
{
    Catalogue catalogue;
    // FavouritesEntry is a valid emulator for a game; true selects the archive name as the
    // identifier.
    const GameId index = catalogue.AddGame("Name", "/a.zip", "/tmp/x", "a.rom", Catalogue::FavouritesEntry, true,
                                           "/p.png", "/i.txt", "/f.png", "/c.png", {});
    const GameRecord& game = catalogue.game(index);
    EXPECT_EQ(game.strExtractionPath, "/tmp/x");
    EXPECT_EQ(game.strZipElement, "a.rom");
    EXPECT_TRUE(game.booUseZipNameAsIdentifier);
    EXPECT_EQ(QStringList({game.strPreviewImage, game.strInfoFile, game.strFlyerImage, game.strCabinetImage}),
              QStringList({"/p.png", "/i.txt", "/f.png", "/c.png"}));
}

TEST(Catalogue, HoldsMoreGamesThanASixteenBitIndexAllows)
{
    Catalogue catalogue;
    // 40000 is above 32767, the largest signed 16-bit value, so any narrowing of the index would
    // show here.
    catalogue.ReserveGames(40'000);
    GameId last;
    // Each game is named after its loop index, so the last one is "39999".
    for (int i = 0; i < 40'000; ++i)
        last = AddPlainGame(catalogue, QString::number(i), Catalogue::FavouritesEntry);
    EXPECT_EQ(last.value, 39'999);
    EXPECT_EQ(catalogue.game(GameId(39'999)).strName, "39999");
    EXPECT_EQ(catalogue.GameCount(), 40'000);
}

TEST(Catalogue, GroupMembershipFollowsTheBitsOfDblGroups)
{
    Catalogue catalogue;
    catalogue.gstrGroups = QStringList{"All", "One", "Two", "Three", "Four"};
    EmulatorRecord inOneAndThree = NamedEmulator("A");
    // 10 is 8 + 2, which sets bits 3 and 1, so A belongs to "Three" and "One".
    inOneAndThree.dblGroups = 10;
    const EmulatorId a = catalogue.AddEmulator(inOneAndThree);
    // Group 5 was deleted from the list; its bit must not spill into lower groups.
    EmulatorRecord staleBit = NamedEmulator("B");
    // 36 is 32 + 4: bit 2 puts B in "Two", while bit 5 has no group left in the five-name list.
    staleBit.dblGroups = 32 + 4;
    const EmulatorId b = catalogue.AddEmulator(staleBit);

    struct Case {
        EmulatorId emulator;
        int group;
        bool member;
    };
    // Group 0 follows bit 0 like any other group, and neither value sets it. A negative group or
    // an unknown emulator id gives false rather than failing.
    const Case cases[] = {
        {a, 0, false}, {a, 1, true}, {a, 2, false}, {a, 3, true}, {a, 4, false},
        {b, 0, false}, {b, 1, false}, {b, 2, true}, {b, 3, false}, {b, 4, false},
        {a, -1, false}, {EmulatorId(99), 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(catalogue.IsEmulatorInGroup(c.group, c.emulator), c.member)
            << "emulator " << c.emulator.value << " group " << c.group;
}

TEST(ParameterRecord, SettingTheDefaultOptionClearsTheOthers)
{
    ParameterRecord parameter;
    // Three options, two of which start out marked as default.
    parameter.Options = QList<ParameterOption>(3);
    parameter.Options[0].booDefault = true;
    parameter.Options[2].booDefault = true;
    // After the call, option 1 is the only default, so at most one option is ever marked.
    parameter.SetDefaultOption(1);
    EXPECT_EQ((QList<bool>{parameter.Options[0].booDefault, parameter.Options[1].booDefault,
                           parameter.Options[2].booDefault}),
              (QList<bool>{false, true, false}));
}

TEST(Catalogue, CopyEmulatorTakesSettingsButNotListsOrSelection)
{
    EmulatorRecord source = NamedEmulator("Src", 4);
    source.strEXE = "/bin/emu";
    source.intIconIndex = 3;
    source.dblGroups = 10;
    source.booProcessZips = true;
    source.booDeleted = true;
    source.booSelected = true;
    source.MediaLocations = QList<MediaSearchPath>(2);
    // The copy keeps the settings but clears the deleted and selected flags. It also resets
    // Parameters and MediaLocations to one entry each, although the source had 4 and 2.
    const EmulatorRecord copy = Catalogue::CopyEmulator(source);
    EXPECT_EQ(copy.strName, "Src");
    EXPECT_EQ(copy.strEXE, "/bin/emu");
    EXPECT_EQ(copy.intIconIndex, 3);
    EXPECT_EQ(copy.dblGroups, 10);
    EXPECT_TRUE(copy.booProcessZips);
    EXPECT_FALSE(copy.booDeleted);
    EXPECT_FALSE(copy.booSelected);
    EXPECT_EQ(copy.Parameters.size(), 1);
    EXPECT_EQ(copy.MediaLocations.size(), 1);
}

TEST(IndexList, TextAndParsing)
{
    // Each index is written between bars, e.g. {3, 7} gives "|3|7|"; an empty list gives an empty
    // string.
    EXPECT_EQ(IndexListText({3, 7}), "|3|7|");
    EXPECT_EQ(IndexListText({}), "");
    EXPECT_EQ(IndexListIndices("|3|7|"), (QList<int>{3, 7}));
    EXPECT_EQ(IndexListIndices(""), QList<int>{});
    EXPECT_TRUE(IndexListContains("|3|17|", 17));
    EXPECT_FALSE(IndexListContains("|3|17|", 1)); // "1" inside "17" is not emulator 1
    EXPECT_FALSE(IndexListContains("", 0));
}

TEST(Catalogue, EmulatorIdOfFallsBackToTheFavourites)
{
    Catalogue catalogue;
    // The favourites record takes index 0, so Alpha gets 1 and Beta gets 2.
    catalogue.ResetEmulators(Catalogue::FavouritesEmulator("Favourites", {}, {}, 0));
    catalogue.AddEmulator(NamedEmulator("Alpha"));
    catalogue.AddEmulator(NamedEmulator("Beta"));
    const struct {
        QString name;
        int index;
    } cases[] = {{"Beta", 2}, {"ALPHA", 1}, {"Removed since", 0}, {"", 0}, {"favourites", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(catalogue.EmulatorIdOf(c.name).value, c.index) << c.name.toStdString();
}

// The handles reach the live records only, and keep reaching the same ones:
// the lists and finds leave out what was removed, whatever is added later.
TEST(Catalogue, HandlesListAndFindOnlyLiveRecordsAndStayTheSame)
{
    Catalogue catalogue;
    catalogue.ResetEmulators(Catalogue::FavouritesEmulator("Favourites", {}, {}, 0));
    const EmulatorId alpha = catalogue.AddEmulator(NamedEmulator("Alpha"));
    const EmulatorId gone = catalogue.AddEmulator(NamedEmulator("Gone"));
    const EmulatorId beta = catalogue.AddEmulator(NamedEmulator("Beta"));
    const GameId first = AddPlainGame(catalogue, "First", alpha);
    const GameId removed = AddPlainGame(catalogue, "Removed", beta);
    const GameId second = AddPlainGame(catalogue, "Second", beta);
    // Gone and Removed are flagged before Gamma and Third are added. This checks that later
    // additions neither revive flagged records nor move existing handles.
    catalogue.emulator(gone).booDeleted = true;
    catalogue.game(removed).booDeleted = true;
    const EmulatorId gamma = catalogue.AddEmulator(NamedEmulator("Gamma"));
    const GameId third = AddPlainGame(catalogue, "Third", alpha);

    EXPECT_EQ(Values(catalogue.emulators()), (QList<int>{alpha.value, beta.value, gamma.value}));
    // emulatorsWithFavourites is emulators() with FavouritesEntry in front.
    EXPECT_EQ(Values(catalogue.emulatorsWithFavourites()),
              (QList<int>{Catalogue::FavouritesEntry.value, alpha.value, beta.value, gamma.value}));
    EXPECT_EQ(Values(catalogue.games()), (QList<int>{first.value, second.value, third.value}));
    EXPECT_EQ(Values(catalogue.gamesOf(alpha)), (QList<int>{first.value, third.value}));
    EXPECT_EQ(Values(catalogue.gamesOf(beta)), QList<int>{second.value});
    EXPECT_TRUE(catalogue.gamesOf(gamma).isEmpty());
    EXPECT_EQ(catalogue.EmulatorCount(), 3);
    EXPECT_EQ(catalogue.GameCount(), 3);

    // A handle equal to emulatorIdEnd() is past the table and must not be found, just like 99 or a
    // default handle.
    const EmulatorId nextEmulator(catalogue.emulatorIdEnd());
    const struct {
        EmulatorId id;
        const char* name; // nullptr: not found
    } emulators[] = {
        {Catalogue::FavouritesEntry, "Favourites"}, {alpha, "Alpha"}, {gone, nullptr}, {beta, "Beta"},
        {gamma, "Gamma"}, {nextEmulator, nullptr}, {EmulatorId(99), nullptr}, {EmulatorId(), nullptr},
    };
    for (const auto& c : emulators) {
        SCOPED_TRACE(testing::Message() << "emulator " << c.id.value);
        const EmulatorRecord* found = catalogue.findEmulator(c.id);
        EXPECT_EQ(found ? found->strName : QStringLiteral("(none)"), c.name ? c.name : "(none)");
        EXPECT_EQ(catalogue.contains(c.id), c.name != nullptr);
        // emulatorValue returns the stored record itself when the handle is live, and a default
        // record otherwise.
        if (found)
            EXPECT_EQ(&catalogue.emulatorValue(c.id), found);
        else
            EXPECT_EQ(catalogue.emulatorValue(c.id), EmulatorRecord{});
    }

    const GameId nextGame(catalogue.gameIdEnd());
    const struct {
        GameId id;
        const char* name; // nullptr: not found
    } games[] = {
        {first, "First"}, {removed, nullptr}, {second, "Second"}, {third, "Third"},
        {nextGame, nullptr}, {GameId(99), nullptr}, {GameId(), nullptr},
    };
    for (const auto& c : games) {
        SCOPED_TRACE(testing::Message() << "game " << c.id.value);
        const GameRecord* found = catalogue.findGame(c.id);
        EXPECT_EQ(found ? found->strName : QStringLiteral("(none)"), c.name ? c.name : "(none)");
        EXPECT_EQ(catalogue.contains(c.id), c.name != nullptr);
    }

    const struct {
        const char* name;
        EmulatorId id;
    } named[] = {
        {"beta", beta}, {"GAMMA", gamma}, {"favourites", Catalogue::FavouritesEntry},
        {"Gone", Catalogue::FavouritesEntry}, {"Nobody", Catalogue::FavouritesEntry}, {"", Catalogue::FavouritesEntry},
    };
    for (const auto& c : named)
        EXPECT_EQ(catalogue.EmulatorIdOf(c.name).value, c.id.value) << c.name;
}

TEST(Catalogue, EmulatorListTextHasAJoinedAndARawForm)
{
    Catalogue catalogue;
    catalogue.AddEmulator(NamedEmulator("Alpha"));
    catalogue.AddEmulator(NamedEmulator("Beta"));
    // Given an index list, the names are joined by ", ". Without an argument, the list is taken
    // from gstrSelectedEmulators and each name is placed between bars.
    EXPECT_EQ(catalogue.EmulatorListText("|1|2|"), "Alpha, Beta");
    EXPECT_EQ(catalogue.EmulatorListText("|2|"), "Beta");
    catalogue.gstrSelectedEmulators = "|1|2|";
    EXPECT_EQ(catalogue.EmulatorListText(), "|Alpha||Beta|");
    catalogue.gstrSelectedEmulators.clear();
    EXPECT_EQ(catalogue.EmulatorListText(), "");
}

TEST(Catalogue, RemoveMissingMediaDropsOnlyMissingFilesOnReadyDrives)
{
    QTemporaryDir dir;
    const QString present = dir.filePath("snap.png");
    kavra::test::writeBytes(present, "png");
    const QString missing = dir.filePath("gone.png");
    const QString offline = "/media/cdrom/gone.png";
    // Paths under /media/cdrom count as being on a drive that is not ready, so they are kept
    // without checking the file.
    const auto driveReady = [](const QString& path) { return !path.startsWith("/media/cdrom"); };

    GameRecord game;
    game.MediaLocations.clear();
    // The missing path appears twice and both copies go; the present file, the offline path and
    // the existing directory stay.
    for (const QString& path : {missing, present, offline, missing, dir.path()})
        game.MediaLocations.append(MediaSearchPath{"", "", path, mediatypePicture, false});
    Catalogue::RemoveMissingMedia(game, driveReady);
    QStringList kept;
    for (const auto& location : game.MediaLocations)
        kept.append(location.strSearchPath);
    EXPECT_EQ(kept, (QStringList{present, offline, dir.path()}));

    GameRecord single;
    // A default GameRecord has one media location. Even when that single path is missing it is
    // kept, so the list never becomes empty.
    single.MediaLocations[0].strSearchPath = missing;
    Catalogue::RemoveMissingMedia(single, driveReady);
    EXPECT_EQ(single.MediaLocations.size(), 1);
}
