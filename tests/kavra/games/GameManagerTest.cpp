/*
 * Tests the game editing manager, which edits a new game, a catalogue game or a game found by a
 * scan through one GameManager tied to the fixture context. Calls follow the window's order.
 * EditNewGame or a Load method starts an edit, and ChooseEmulator builds the parameter rows with
 * their default checks and values. Edits then go to Details and the check methods, and Ok saves
 * and reports a SaveResult. SetUp gives the console nine parameters of mixed types and groups,
 * which drive the listing and group-rule tests, and the computer one switch and an extract folder.
 * Messages go to the fixture's prompter, whose answers tests set and whose recorded messages tests
 * read.
 */
#include "GamesFixture.h"

#include "catalogue/FieldBounds.h"
#include "catalogue/GamesStore.h"
#include "scan/DetectedGames.h"
#include "games/GameManager.h"
#include "launch/CommandComposer.h"
#include "support/TestFiles.h"
#include "support/ShownMessages.h"
#include "support/CatalogueRecords.h"

#include <gtest/gtest.h>

using namespace kavra;
using namespace kavra::test;

namespace {

class GameManagerTest : public GamesFixture {
protected:
    void SetUp() override
    {
        GamesFixture::SetUp();
        // Group 1 holds alternatives; "cheat" (type 1) and "save" (type 4) are not listed.
        console = addEmulatorWith(QStringLiteral("Console"), true,
                                  {Switch(QStringLiteral("pal"), 1), Switch(QStringLiteral("ntsc"), 1),
                                   Switch(QStringLiteral("cheat"), 0, ptFilenamePrefix),
                                   Switch(QStringLiteral("fast"), 0, ptSwitch, true),
                                   Switch(QStringLiteral("save"), 0, ptGameFileConfigEntry),
                                   DistinctSet(QStringLiteral("region"), {"eu", "us", "jp"}, 1),
                                   Range(QStringLiteral("speed"), 2.5f), ParameterRecord{},
                                   Switch(QStringLiteral("mono"), 1)});
        computer = addEmulatorWith(QStringLiteral("Computer"), false, {Switch(QStringLiteral("turbo"))});
        // This folder is what zip images get as extraction path, and what the identifier test
        // compares against, ignoring case.
        catalogue().emulator(EmulatorId(computer)).strExtractDirectory = path(QStringLiteral("extract"));
    }

    // Only listed rows are read, so unlisted parameters such as 2 never appear even when their
    // flag is on.
    QList<int> checkedParameters() const
    {
        QList<int> checked;
        for (const GameManager::ParameterRow& row : manager.ParameterRows()) {
            if (manager.IsChecked(row.parameter))
                checked.append(row.parameter);
        }
        return checked;
    }

    // A picker that never chooses, for files where no choice should be asked.
    static std::optional<QString> NoPick(const QStringList&) { return std::nullopt; }

    int console = 0;
    int computer = 0;
    GameManager manager{context};
};

TEST_F(GameManagerTest, DisplayTexts)
{
    // Play time is in days and only the time of day shows. 0.9999999 days rounds to a whole day of
    // seconds and wraps to zero, and 3 days plus 59 seconds shows 59s.
    struct Case {
        double playTime;
        const char* text;
    };
    // Only the time of day shows: 26 hours is 1 day and 2 hours.
    for (const Case& c : {Case{0.0, "00h 00m 0s"}, Case{26.0 / 24.0, "02h 00m 0s"},
                          Case{(3600.0 * 5 + 60 * 7 + 9) / 86400.0, "05h 07m 9s"},
                          Case{3.0 + 59.0 / 86400.0, "00h 00m 59s"}, Case{0.9999999, "00h 00m 0s"}})
        EXPECT_EQ(GameManager::PlayTimeText(c.playTime), QString::fromLatin1(c.text)) << c.playTime;
    // Zero players is raised to 1; other counts stay.
    EXPECT_EQ(GameManager::SpinPlayers(0), 1);
    EXPECT_EQ(GameManager::SpinPlayers(4), 4);
    // The rating slider counts half stars, so 3.5 and 7 map onto each other.
    EXPECT_EQ(GameManager::SliderFromRating(3.5f), 7);
    EXPECT_EQ(GameManager::RatingFromSlider(7), 3.5f);
}

TEST_F(GameManagerTest, ParameterListAndGroupRule)
{
    manager.EditNewGame();
    // Editing stays off until an emulator is chosen.
    EXPECT_FALSE(manager.EditingEnabled());
    manager.ChooseEmulator(console);
    QList<int> listed;
    QStringList texts;
    for (const GameManager::ParameterRow& row : manager.ParameterRows()) {
        listed << row.parameter;
        texts << row.text;
    }
    // Types 1, 3 and 4 are not offered, nor a parameter without description and switch.
    EXPECT_EQ(listed, (QList<int>{0, 1, 3, 5, 6, 8}));
    EXPECT_EQ(texts, (QStringList{"pal", "ntsc", "fast", "region", "speed", "mono"}));
    // The defaults: fast, the region's default option, the range's default value.
    EXPECT_EQ(checkedParameters(), (QList<int>{3, 5, 6}));
    // Region's default option is stored as "1". Speed keeps 2.5 as written, unlike the
    // floating-point zoom below, which is stored in hundredths.
    EXPECT_EQ(manager.GetNewGameAdvancedInfo(5), QStringLiteral("1"));
    EXPECT_EQ(manager.GetNewGameAdvancedInfo(6), QStringLiteral("2.5"));

    manager.CheckNone();
    // SetChecked returns the indices whose check changed, here only parameter 0.
    EXPECT_EQ(manager.SetChecked(0, true), (QList<int>{0}));
    // The second of a group unchecks the first.
    EXPECT_EQ(manager.SetChecked(1, true), (QList<int>{0, 1}));
    EXPECT_EQ(checkedParameters(), (QList<int>{1}));
    manager.CheckAll(); // one per group, the last
    EXPECT_EQ(checkedParameters(), (QList<int>{3, 5, 6, 8}));
    // Item by item: pal goes on, ntsc takes its place and turns mono off,
    // so mono, reached last, goes on again and ntsc off.
    manager.Toggle();
    EXPECT_EQ(checkedParameters(), (QList<int>{8}));
    manager.CheckNone();
    EXPECT_TRUE(checkedParameters().isEmpty());
    // Out of range changes nothing.
    EXPECT_TRUE(manager.SetChecked(40, true).isEmpty());
    EXPECT_EQ(manager.GetNewGameAdvancedInfo(40), QString());
    // Setting a value out of range must simply have no effect.
    manager.SetNewGameAdvancedInfo(40, QStringLiteral("x"));
}

// A game's value of a floating-point range is in hundredths: the default
// 1.00 becomes "100", which the launch passes as 1.00, not 0.01.
TEST_F(GameManagerTest, AFloatingPointRangesDefaultIsStoredInHundredths)
{
    ParameterRecord zoom = Range(QStringLiteral("zoom"), 1.0f);
    // The kind is set after Range so that the default goes through the hundredths rule.
    zoom.bytValueKind = valuekindFloatingPoint;
    zoom.sngMinimum = 0.5f;
    zoom.sngMaximum = 4.0f;
    const int scaled = addEmulatorWith(QStringLiteral("Scaled"), true, {zoom});
    manager.EditNewGame();
    manager.ChooseEmulator(scaled);
    EXPECT_EQ(manager.GetNewGameAdvancedInfo(0), QStringLiteral("100"));
    GameRecord game;
    game.ParameterOn = {true};
    game.ParameterValues = {manager.GetNewGameAdvancedInfo(0)};
    // The composer turns "100" back into 1.00 and ends the switch with a space.
    EXPECT_EQ(CommandComposer::BuildParameterString(catalogue().emulator(EmulatorId(scaled)), game),
              QStringLiteral("-zoom 1.00 "));
}

TEST_F(GameManagerTest, LoadingShowsStoredChoicesWithoutTheGroupRule)
{
    const int game = addGame(console, path(QStringLiteral("roms/a.nes")), QStringLiteral("A"));
    GameRecord& stored = catalogue().game(GameId(game));
    // Flags and values are sized to the console's nine parameters. Pal and ntsc are both on
    // although they share group 1, and parameter 2 is on though not listed.
    stored.ParameterOn = QList<bool>(9, false);
    stored.ParameterOn[0] = stored.ParameterOn[1] = stored.ParameterOn[2] = stored.ParameterOn[5] = true;
    stored.ParameterValues = QList<QString>(9);
    stored.ParameterValues[5] = QStringLiteral("2");
    stored.lngPlayCount = 12;
    // 1.5 days shows only its half day, as 12h.
    stored.dtePlayTime = 1.5;
    manager.LoadCatalogueGame(game, console);
    EXPECT_EQ(checkedParameters(), (QList<int>{0, 1, 5}));
    EXPECT_EQ(manager.PlayCountText(), QStringLiteral("12"));
    EXPECT_EQ(manager.PlayTimeText(), QStringLiteral("12h 00m 0s"));
    // Once loaded, the value buttons follow the advanced types.
    EXPECT_TRUE(manager.ShowsValueButton(5));
    EXPECT_FALSE(manager.ShowsValueButton(0));
    // Reset changes what is shown at once; the record changes only at Ok, as checked after saving.
    manager.ResetStatistics();
    EXPECT_EQ(manager.PlayCountText(), QStringLiteral("0"));
    EXPECT_EQ(manager.PlayTimeText(), GameManager::NoPlayTimeText());
    // Unchecking a parameter drops its value; the unlisted type-1 flag stays as it was.
    EXPECT_FALSE(manager.SetChecked(5, false).isEmpty());
    const GameManager::SaveOutcome saved = manager.Ok();
    EXPECT_EQ(saved.result, GameManager::SaveResult::Saved);
    const GameRecord& after = catalogue().game(GameId(game));
    EXPECT_EQ(after.lngPlayCount, 0);
    EXPECT_EQ(after.dtePlayTime, 0);
    // Flags 0 to 2 stay on and flag 5 goes off.
    EXPECT_EQ(after.ParameterOn, (QList<bool>{true, true, true, false, false, false, false, false, false}));
    EXPECT_EQ(after.ParameterValues[5], QString());
    // No prompt appears, since parameters remain on.
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(GameManagerTest, AdvancedValueChecksTheRowWhenTheSettingSays)
{
    // The same value is used with the setting off and on. Only whether the row gets checked may
    // differ.
    for (bool setting : {false, true}) {
        context.settings.gbooSelectAfterAdvanced = setting;
        manager.EditNewGame();
        manager.ChooseEmulator(console);
        manager.CheckNone();
        manager.UseAdvancedValue(6, QStringLiteral("7"));
        EXPECT_EQ(manager.GetNewGameAdvancedInfo(6), QStringLiteral("7"));
        EXPECT_EQ(manager.IsChecked(6), setting);
        // Template entry 4 is the fifth listed row, parameter 6. Its value is filled only while
        // that row is checked.
        EXPECT_EQ(manager.ParameterTemplate().value(4).value, setting ? QStringLiteral("7") : QString());
    }
}

TEST_F(GameManagerTest, ImageFileRules)
{
    const QString one = makeZip(QStringLiteral("roms/one.zip"), {{QStringLiteral("one.nes"), "x"}});
    const QString two =
        makeZip(QStringLiteral("roms/two.zip"), {{QStringLiteral("a.nes"), "x"}, {QStringLiteral("b.nes"), "y"}});
    const QString folders = makeZip(QStringLiteral("roms/folders.zip"), {{QStringLiteral("d/e/x.nes"), "x"}});
    const QString bad = write(QStringLiteral("roms/bad.zip"), "not a zip file");
    const QString plain = write(QStringLiteral("roms/plain.nes"), "rom");
    const QString inFolder = write(QStringLiteral("roms/galaga/galaga.1"), "rom");
    // An expected element of "kept" means the element set before the choice is left untouched. An
    // empty extraction means none is set.
    struct Case {
        const char* label;
        int emulator;
        bool fullPath;
        QString file;
        std::optional<QString> pick;
        QString expectedFile;
        QString expectedElement;
        QString expectedExtraction;
        std::optional<ZipElementChoice::Result> result;
        bool picker = false;
    };
    const QString extract = path(QStringLiteral("extract"));
    const QList<Case> cases{
        {"single file", 1, false, plain, {}, plain, "kept", "", std::nullopt},
        {"one entry", 1, false, one, {}, one, "one.nes", extract, ZipElementChoice::Result::Single},
        {"two entries, picked", 1, false, two, QStringLiteral("b.nes"), two, "b.nes", extract,
         ZipElementChoice::Result::Picked, true},
        {"two entries, none", 1, false, two, std::nullopt, two, "", extract, ZipElementChoice::Result::NonePicked,
         true},
        {"unreadable", 1, false, bad, {}, bad, "kept", extract, ZipElementChoice::Result::Unreadable},
        {"folder name", 2, false, inFolder, {}, "galaga", "kept", "", std::nullopt},
        {"folder path", 2, true, inFolder, {}, path(QStringLiteral("roms/galaga")), "kept", "", std::nullopt},
        {"multi-image zip", 2, false, two, {}, two, "kept", extract, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Console rows ask for an element inside a zip. Computer rows instead give a file's
        // folder, by name or full path according to booIncludeFullPath, and leave zip elements
        // alone.
        const int emulator = c.emulator == 1 ? console : computer;
        catalogue().emulator(EmulatorId(emulator)).booIncludeFullPath = c.fullPath;
        catalogue().emulator(EmulatorId(emulator)).strExtractDirectory = extract;
        manager.EditNewGame();
        manager.ChooseEmulator(emulator);
        manager.Details().strZipElement = QStringLiteral("kept");
        prompter.messages.clear();
        bool asked = false;
        // The picker records that it was asked and must receive both entry names in archive order.
        const auto result = manager.ImageFileChosen(c.file, [&](const QStringList& entries) {
            asked = true;
            EXPECT_EQ(entries, (QStringList{"a.nes", "b.nes"}));
            return c.pick;
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(asked, c.picker);
        EXPECT_EQ(manager.Details().strFile, c.expectedFile);
        EXPECT_EQ(manager.Details().strZipElement, c.expectedElement);
        EXPECT_EQ(manager.Details().strExtractionPath, c.expectedExtraction);
        // The volume name comes from the fixture's volume label.
        EXPECT_EQ(manager.Details().strVolumeName, QStringLiteral("LABEL OF /"));
        // The browse title text differs between the two emulators.
        EXPECT_EQ(manager.BrowseTitleText(), c.emulator == 1 ? 93 : 94);
        if (result == ZipElementChoice::Result::Unreadable) {
            // An unreadable archive shows one message, which names the file.
            ASSERT_EQ(MessagesShown(prompter), (QList<Message>{Message::ZipUnreadable}));
            EXPECT_TRUE(prompter.messages[0].text.contains(bad));
        } else {
            EXPECT_TRUE(prompter.messages.isEmpty());
        }
    }
    // A file inside a folder of the archive is a file like any other.
    manager.EditNewGame();
    manager.ChooseEmulator(console);
    // An entry in nested folders is the only file, so it is taken without asking, and its full
    // path inside the archive is stored.
    EXPECT_EQ(manager.DisplayZIPFiles(folders, NoPick), ZipElementChoice::Result::Single);
    EXPECT_EQ(manager.Details().strZipElement, QStringLiteral("d/e/x.nes"));
}

TEST_F(GameManagerTest, EmptyAndFolderOnlyZipFilesGetNoElement)
{
    // An empty archive and one holding folder entries alone, as other tools write them.
    const QByteArray emptyZip = QByteArray::fromHex("504b0506000000000000000000000000000000000000");
    const QByteArray folderOnly = QByteArray::fromHex(
        "504b03041400000000000000215000000000000000000000000005000000646972312f504b0304140000000000000021500000"
        "0000000000000000000009000000646972312f7375622f504b010214031400000000000000215000000000000000000000000005"
        "0000000000000000000000800100000000646972312f504b0102140314000000000000002150000000000000000000000000090000"
        "000000000000000000800123000000646972312f7375622f504b050600000000020002006a0000004a0000000000");
    // Both archives hold no file. The picker must not be asked, and the earlier element must be
    // cleared.
    for (const QByteArray& bytes : {emptyZip, folderOnly}) {
        const QString zip = write(QStringLiteral("roms/odd.zip"), bytes);
        manager.EditNewGame();
        manager.ChooseEmulator(console);
        manager.Details().strZipElement = QStringLiteral("old");
        bool asked = false;
        const auto result = manager.ImageFileChosen(zip, [&](const QStringList&) {
            asked = true;
            return std::optional<QString>();
        });
        EXPECT_FALSE(asked);
        EXPECT_EQ(result, ZipElementChoice::Result::NoFiles);
        EXPECT_EQ(manager.Details().strZipElement, QString());
    }
}

TEST_F(GameManagerTest, NameComesFromTheFileWhenEmpty)
{
    const QString file = write(QStringLiteral("roms/super mario.nes"), "rom");
    manager.EditNewGame();
    manager.ChooseEmulator(console);
    EXPECT_FALSE(manager.OkEnabled());
    (void)manager.ImageFileChosen(file, NoPick);
    EXPECT_EQ(manager.Details().strName, QStringLiteral("Super Mario"));
    EXPECT_TRUE(manager.OkEnabled());
    manager.Details().strName = QStringLiteral("Mine");
    (void)manager.ImageFileChosen(file, NoPick);
    EXPECT_EQ(manager.Details().strName, QStringLiteral("Mine"));
}

TEST_F(GameManagerTest, ZipNameIdentifierAndExtractionPath)
{
    const int game = addGame(computer, path(QStringLiteral("roms/x.zip")), QStringLiteral("X"));
    catalogue().game(GameId(game)).booUseZipNameAsIdentifier = true;
    // Extraction path equal to the emulator's (any case): the box is disabled and the flag goes.
    catalogue().game(GameId(game)).strExtractionPath = path(QStringLiteral("EXTRACT"));
    manager.LoadCatalogueGame(game, computer);
    EXPECT_FALSE(manager.ZipNameIdentifierEnabled());
    EXPECT_FALSE(manager.Details().booUseZipNameAsIdentifier);
    catalogue().game(GameId(game)).strExtractionPath = path(QStringLiteral("own"));
    manager.LoadCatalogueGame(game, computer);
    EXPECT_TRUE(manager.ZipNameIdentifierEnabled());
    EXPECT_TRUE(manager.Details().booUseZipNameAsIdentifier);
    // Leaving a ZIP image path brings the emulator's extract folder back.
    manager.ImagePathLeft();
    EXPECT_EQ(manager.Details().strExtractionPath, path(QStringLiteral("extract")));
    // A path without a zip leaves the extraction path as it was.
    manager.Details().strFile = QStringLiteral("/roms/folder");
    manager.Details().strExtractionPath = QStringLiteral("/own");
    manager.ImagePathLeft();
    EXPECT_EQ(manager.Details().strExtractionPath, QStringLiteral("/own"));
}

TEST_F(GameManagerTest, NewGameSave)
{
    manager.EditNewGame();
    manager.Details().strName = QStringLiteral("Zelda");
    // Without an emulator, Ok stops with one message and saves nothing.
    EXPECT_EQ(manager.Ok().result, GameManager::SaveResult::NoEmulator);
    EXPECT_EQ(MessagesShown(prompter), (QList<Message>{Message::NoEmulatorChosen}));

    manager.ChooseEmulator(console);
    manager.CheckNone();
    // With no parameter on, Ok asks. Answering No declines, and no game is added.
    prompter.answer(msgbox::AnswerNo);
    const int before = catalogue().gameIdEnd();
    EXPECT_EQ(manager.Ok().result, GameManager::SaveResult::Declined);
    EXPECT_EQ(catalogue().gameIdEnd(), before);
    EXPECT_EQ(MessagesShown(prompter).last(), Message::NoParameterOn);

    manager.SetChecked(1, true);
    manager.Details().strFile = QStringLiteral("/roms/zelda.nes");
    manager.Details().bytGenre = 2;
    // The spin box value for 0 players saves as 1.
    manager.Details().lngPlayers = GameManager::SpinPlayers(0);
    const GameManager::SaveOutcome saved = manager.Ok();
    ASSERT_EQ(saved.result, GameManager::SaveResult::Saved);
    const GameRecord& game = catalogue().game(GameId(saved.gameIndex));
    EXPECT_EQ(game.strName, QStringLiteral("Zelda"));
    EXPECT_EQ(game.intEmulator, console);
    // The genre index is saved as the genre's text from the catalogue list.
    EXPECT_EQ(game.strGenre, catalogue().gstrGenres.value(2));
    EXPECT_EQ(game.lngPlayers, 1);
    // Flags are sized to the console's nine parameters.
    EXPECT_EQ(game.ParameterOn.size(), 9);
    EXPECT_TRUE(game.ParameterOn[1]);
    EXPECT_EQ(catalogue().gameIdEnd(), saved.gameIndex + 1); // added after the others
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Games.KAV")))); // not asked to write
}

TEST_F(GameManagerTest, FailedGamesFileWriteKeepsTheChangeAndTheOldFile)
{
    // This setting makes Ok write the games file straight away.
    context.settings.gbooAlwaysUpdateGames = true;
    const int game = addGame(console, QStringLiteral("/roms/a.nes"), QStringLiteral("A"));
    manager.LoadCatalogueGame(game, console);
    manager.Details().strName = QStringLiteral("Renamed");
    ASSERT_EQ(manager.Ok().result, GameManager::SaveResult::Saved);
    const QByteArray written = readBytes(path(QStringLiteral("Games.KAV")));
    ASSERT_TRUE(written.contains("Renamed"));

    manager.LoadCatalogueGame(game, console);
    // The longest name there is, so that the file grows past the limit.
    manager.Details().strName = QString(FieldBounds::kName, u'n');
    GameManager::SaveOutcome outcome;
    {
        // The limit allows only 100 bytes more than the current file, which the longest name
        // exceeds. The limit ends with this block.
        const FileSizeLimit full(written.size() + 100);
        outcome = manager.Ok();
    }
    // The record keeps the new name while the file on disk stays byte for byte as before.
    EXPECT_EQ(outcome.result, GameManager::SaveResult::SavedNotWritten);
    ASSERT_EQ(MessagesShown(prompter), (QList<Message>{Message::ChangeKeptUnsaved}));
    EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("Games.KAV")));
    EXPECT_EQ(catalogue().game(GameId(game)).strName, QString(FieldBounds::kName, u'n'));
    EXPECT_EQ(readBytes(path(QStringLiteral("Games.KAV"))), written);
}

TEST_F(GameManagerTest, ChangingTheEmulatorDropsChoicesMadeForTheOldOne)
{
    const int game = addGame(console, QStringLiteral("/roms/a.zip"), QStringLiteral("A"));
    // Every console flag is on before the switch of emulator.
    catalogue().game(GameId(game)).ParameterOn = QList<bool>(9, true);
    manager.LoadCatalogueGame(game, console);
    EXPECT_FALSE(manager.AssignedEmulatorChanged());
    manager.ChooseEmulator(computer);
    EXPECT_TRUE(manager.AssignedEmulatorChanged());
    ASSERT_EQ(manager.Ok().result, GameManager::SaveResult::Saved);
    EXPECT_EQ(catalogue().game(GameId(game)).intEmulator, computer);
    // Flags are rebuilt for the computer's single parameter, and it starts off.
    EXPECT_EQ(catalogue().game(GameId(game)).ParameterOn, QList<bool>{false});
}

TEST_F(GameManagerTest, EditingAFoundGameWritesItBackThere)
{
    GameRecord found;
    found.strName = QStringLiteral("Found");
    found.strFile = QStringLiteral("/roms/found.zip");
    // A copy of the catalogue shows afterwards that saving a found game leaves the catalogue
    // alone.
    const Catalogue before = catalogue();
    DetectedGames detected(context, console, {found, GameRecord{}}, {QString(), QStringLiteral("New genre")},
                           {QString()});
    // Genres come from the scan's list, so index 1 is "New genre".
    manager.LoadFoundGame(detected, 0);
    EXPECT_EQ(manager.Genres(), detected.Genres());
    manager.Details().strZipElement = QStringLiteral("found.nes");
    manager.Details().bytGenre = 1;
    // Ok writes into the scan's found list and not into the catalogue.
    ASSERT_EQ(manager.Ok().result, GameManager::SaveResult::Saved);
    EXPECT_EQ(detected.Found()[0].strZipElement, QStringLiteral("found.nes"));
    EXPECT_EQ(detected.Found()[0].strGenre, QStringLiteral("New genre"));
    EXPECT_EQ(test::AllGames(catalogue()), test::AllGames(before));
}

} // namespace
