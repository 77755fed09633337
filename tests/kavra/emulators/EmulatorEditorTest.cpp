// The emulator editor: Cancel goes back to the snapshot, OK saves and reads
// the catalogue back, and the chooser's, fields' and parameters' operations.
#include "EmulatorsFixture.h"
#include "app/StartUp.h"
#include "catalogue/EmulatorsStore.h"
#include "catalogue/GamesStore.h"
#include "catalogue/IndexList.h"
#include "emulators/EmulatorEditor.h"
#include "emulators/GroupSet.h"
#include "support/ShownMessages.h"
#include "support/CatalogueRecords.h"

#include <QFileInfo>

using namespace kavra;
using namespace kavra::test;

namespace {

struct EmulatorEditorTest : EmulatorsFixture {
    int arcade = -1;
    int nes = -1;
    int pinball = -1;

    void SetUp() override
    {
        EmulatorsFixture::SetUp();
        AddEmulator(QStringLiteral("Arcade"),
                    {Switch(QStringLiteral("scanlines")), DistinctSet(QStringLiteral("video"), {"gl", "soft"}, 0),
                     Range(QStringLiteral("gamma"), valuekindFloatingPoint, 0.5f, 2.0f, 1.5f)});
        AddEmulator(QStringLiteral("NES"), {Switch(QStringLiteral("fullscreen"))});
        AddEmulator(QStringLiteral("Pinball"));
        Emulator(3).booSingleGameEmulator = true;
        Emulator(1).dblGroups = GroupSet::FromGroups({1, 3});
        AddGame(QStringLiteral("Pac-Man"), 1, {true, true, false}, {"", "1", ""});
        AddGame(QStringLiteral("Galaxian"), 1, {false, false, true}, {"", "", "75"});
        AddGame(QStringLiteral("Zelda"), 2, {true});
        AddGame(QStringLiteral("Pinball"), 3);
        Game(0).strExtractionPath = QStringLiteral("/tmp/old");
        catalogue().gudtTSRs = {TSRRecord{QStringLiteral("-q"), QStringLiteral("/bin/mouse")}};
        catalogue().gcolResources = {ResourceEntry{QStringLiteral("/res/a.krf"), QStringLiteral("|1|2|"), false}};
        WriteFiles();
        LoadFiles();
        arcade = catalogue().EmulatorIdOf(QStringLiteral("Arcade")).value;
        nes = catalogue().EmulatorIdOf(QStringLiteral("NES")).value;
        pinball = catalogue().EmulatorIdOf(QStringLiteral("Pinball")).value;
        prompter.defaultAnswer = msgbox::AnswerYes;
    }

    int GameNamed(const QString& name) const
    {
        for (GameId game : context.catalogue.games()) {
            if (context.catalogue.game(game).strName == name)
                return game.value;
        }
        return -1;
    }

    QStringList GameNamesOf(int emulator) const
    {
        QStringList names;
        for (GameId game : context.catalogue.gamesOf(EmulatorId(emulator)))
            names.append(context.catalogue.game(game).strName);
        return names;
    }
};

TEST_F(EmulatorEditorTest, CancelLeavesTheCatalogueAsItWasToTheByte)
{
    const Catalogue before = catalogue();
    const QMap<QString, QByteArray> files = FileBytes();
    {
        EmulatorEditor editor(context);
        ASSERT_TRUE(editor.Choose(arcade).stored());
        editor.Details().strName = QStringLiteral("Arcade Renamed");
        editor.Details().strExtractDirectory = QStringLiteral("/tmp/new");
        EXPECT_TRUE(editor.ExtractPathLeft());
        ASSERT_TRUE(editor.DeleteParameter(1).has_value());
        EXPECT_TRUE(editor.ApplyToAll({0, 1}, true));
        editor.SetGroup({0, 1});
        ASSERT_TRUE(editor.New().stored());
        editor.Details().strName = QStringLiteral("Zeta");
        editor.Details().booSingleGameEmulator = true;
        ParameterDraft draft = editor.NewParameter();
        draft.parameter = Switch(QStringLiteral("fast"));
        editor.SaveParameter(draft);
        ASSERT_TRUE(editor.Choose(nes).stored());
        EXPECT_TRUE(editor.Copy().copied);
        ASSERT_TRUE(editor.Choose(pinball).stored());
        EXPECT_TRUE(editor.Delete());
        editor.AddIcon(QStringLiteral("/icons/new.ico"));
        EXPECT_NE(test::AllEmulators(catalogue()), test::AllEmulators(before));
        editor.Cancel();
        EXPECT_TRUE(editor.Cancelled());
    }
    EXPECT_EQ(test::AllEmulators(catalogue()), test::AllEmulators(before));
    EXPECT_EQ(test::AllGames(catalogue()), test::AllGames(before));
    EXPECT_EQ(catalogue().gcolResources, before.gcolResources);
    EXPECT_EQ(catalogue().gstrEmulatorIcons, before.gstrEmulatorIcons);
    WriteFiles();
    EXPECT_EQ(FileBytes(), files);
}

TEST_F(EmulatorEditorTest, OkSavesAndReadsTheCatalogueBack)
{
    {
        EmulatorEditor editor(context);
        ASSERT_TRUE(editor.Choose(arcade).stored());
        editor.Details().strName = QStringLiteral("Zed Arcade"); // sorts last now
        ASSERT_TRUE(editor.Choose(nes).stored());
        EXPECT_TRUE(editor.Delete());
        ASSERT_TRUE(editor.New().stored());
        editor.Details().strName = QStringLiteral("Atari");
        ASSERT_TRUE(editor.Choose(0).stored());
        editor.SetInGroup(2, true);
        editor.Details().strIconFile = QStringLiteral("/icons/star.ico");
        // The preferences changed the TSRs without their file being written yet.
        catalogue().gudtTSRs.append(TSRRecord{QString(), QStringLiteral("/bin/joystick")});
        const EmulatorEditor::Confirmation confirmation = editor.Ok();
        EXPECT_TRUE(confirmation.stored.stored());
        EXPECT_TRUE(confirmation.saved.unsavedFiles.isEmpty());
        EXPECT_TRUE(confirmation.saved.reloaded);
        EXPECT_TRUE(confirmation.saved.load.loaded()) << confirmation.saved.load.text().toStdString();
    }
    // Read back: the deleted emulator has left no record behind.
    const QList<EmulatorRecord> emulators = test::AllEmulators(catalogue());
    ASSERT_EQ(emulators.size(), 4);
    QStringList names;
    for (const EmulatorRecord& emulator : emulators)
        names.append(emulator.strName);
    EXPECT_EQ(names, (QStringList{"Favourites", "Atari", "Pinball", "Zed Arcade"}));
    EXPECT_EQ(GameNamesOf(3), (QStringList{"Pac-Man", "Galaxian"}));
    EXPECT_EQ(GameNamed(QStringLiteral("Zelda")), -1);
    EXPECT_FALSE(readBytes(file(QStringLiteral("Games.KAV"))).contains("Zelda"));
    // The registry keeps serving the renamed emulator, now at another index.
    EXPECT_EQ(catalogue().gcolResources.first().strEmulatorsSupported, QStringLiteral("|3|"));
    EXPECT_EQ(catalogue().gudtTSRs.size(), 2);
    EXPECT_EQ(context.settings.gstrFavouritesIcon, QStringLiteral("/icons/star.ico"));
    EXPECT_DOUBLE_EQ(context.settings.gdblFavouritesGroups, 4.0);
    EXPECT_DOUBLE_EQ(emulators[0].dblGroups, 4.0);
    EXPECT_TRUE(readBytes(context.SettingsFile()).contains("Favourites emulator grouping=4\r\n"));
}

TEST_F(EmulatorEditorTest, FailedWriteIsReportedAndTheChangeStaysForTheNextSave)
{
    for (int i = 0; i < 300; ++i)
        AddGame(QStringLiteral("Filler %1").arg(i), arcade);
    WriteFiles();
    const QByteArray games = readBytes(file(QStringLiteral("Games.KAV")));
    const qint64 limit = std::max(QFileInfo(file(QStringLiteral("Emulators.KAV"))).size(),
                                  QFileInfo(context.SettingsFile()).size())
        + 1024;
    ASSERT_GT(games.size(), limit);

    EmulatorEditor editor(context);
    ASSERT_TRUE(editor.Choose(arcade).stored());
    editor.Details().strName = QStringLiteral("Renamed");
    EmulatorEditor::Confirmation confirmation;
    {
        FileSizeLimit full(limit);
        confirmation = editor.Ok();
    }
    EXPECT_EQ(confirmation.saved.unsavedFiles, QStringList{QStringLiteral("Games.KAV")});
    EXPECT_FALSE(confirmation.saved.reloaded);
    ASSERT_EQ(MessagesShown(prompter), QList<Message>{Message::FileNotWritten});
    EXPECT_EQ(prompter.messages.first().replacement, QStringLiteral("Games.KAV"));
    EXPECT_EQ(prompter.messages.first().style, msgbox::Exclamation);
    // Nothing half-written: the old games file is whole; the change is in memory.
    EXPECT_EQ(readBytes(file(QStringLiteral("Games.KAV"))), games);
    EXPECT_EQ(Emulator(arcade).strName, QStringLiteral("Renamed"));
    EXPECT_TRUE(readBytes(file(QStringLiteral("Emulators.KAV"))).contains("\r\nRenamed\r\n"));

    StartUp::SaveAll(context); // at exit
    LoadFiles();
    EXPECT_EQ(GameNamesOf(catalogue().EmulatorIdOf(QStringLiteral("Renamed")).value).size(), 302);
}

TEST_F(EmulatorEditorTest, CopyWithOrWithoutGames)
{
    const struct {
        int answer;
        bool copied;
        QStringList games;
    } cases[] = {
        {msgbox::AnswerYes, true, {"Pac-Man", "Galaxian"}},
        {msgbox::AnswerNo, true, {}},
        {msgbox::AnswerCancel, false, {}},
    };
    const Catalogue before = catalogue();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        catalogue() = before;
        prompter.messages.clear();
        EmulatorEditor editor(context);
        ASSERT_TRUE(editor.Choose(arcade).stored());
        editor.Details().strSystem = QStringLiteral("edited first");
        prompter.answer(c.answer);
        EXPECT_EQ(editor.Copy().copied, c.copied);
        EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::CopyGamesToo});
        EXPECT_EQ(prompter.messages.first().style, msgbox::YesNoCancel + msgbox::Question);
        if (!c.copied) {
            EXPECT_EQ(editor.CurrentEmulator(), arcade);
            EXPECT_EQ(catalogue().emulatorIdEnd(), before.emulatorIdEnd());
            continue;
        }
        const int copy = editor.CurrentEmulator();
        EXPECT_EQ(copy, before.emulatorIdEnd()); // the next handle
        const EmulatorRecord& record = Emulator(copy);
        EXPECT_EQ(record.strName, QStringLiteral("Arcade (copy)"));
        EXPECT_EQ(record.strSystem, QStringLiteral("edited first"));
        EXPECT_EQ(record.Parameters, before.emulator(EmulatorId(arcade)).Parameters);
        EXPECT_EQ(GameNamesOf(copy), c.games);
        EXPECT_EQ(GameNamesOf(arcade), (QStringList{"Pac-Man", "Galaxian"}));
        ASSERT_TRUE(editor.Choose(arcade).stored());
        prompter.answer(msgbox::AnswerNo);
        EXPECT_TRUE(editor.Copy().copied);
        EXPECT_EQ(editor.Details().strName, QStringLiteral("Arcade (copy 2)"));
    }

    // A single-game emulator's copied game is named like the copy.
    catalogue() = before;
    EmulatorEditor editor(context);
    ASSERT_TRUE(editor.Choose(pinball).stored());
    EXPECT_TRUE(editor.Copy().copied);
    EXPECT_EQ(GameNamesOf(editor.CurrentEmulator()), QStringList{QStringLiteral("Pinball (copy)")});
}

TEST_F(EmulatorEditorTest, DeleteTakesTheGamesAndTheRegistryNameAlong)
{
    EmulatorEditor editor(context);
    ASSERT_TRUE(editor.Choose(arcade).stored());
    prompter.answer(msgbox::AnswerNo);
    EXPECT_FALSE(editor.Delete());
    EXPECT_FALSE(Emulator(arcade).booDeleted);

    EXPECT_TRUE(editor.Delete());
    EXPECT_EQ(MessagesShown(prompter), (QList<Message>{Message::DeleteEmulator, Message::DeleteEmulator}));
    EXPECT_EQ(prompter.messages.last().replacement, QStringLiteral("Arcade"));
    EXPECT_TRUE(Emulator(arcade).booDeleted);
    EXPECT_TRUE(GameNamesOf(arcade).isEmpty());
    EXPECT_FALSE(IndexListContains(catalogue().gcolResources.first().strEmulatorsSupported, arcade));
    EXPECT_TRUE(IndexListContains(catalogue().gcolResources.first().strEmulatorsSupported, nes));
    // The first emulator left is chosen; the favourites entry is not one.
    EXPECT_EQ(editor.CurrentEmulator(), std::min(nes, pinball));
    QList<int> listed;
    for (const auto& entry : editor.ChooserEntries())
        listed.append(entry.index);
    EXPECT_FALSE(listed.contains(arcade));

    // The favourites entry is neither copied nor deleted.
    ASSERT_TRUE(editor.Choose(0).stored());
    EXPECT_FALSE(editor.ChooserButtons().copy);
    EXPECT_FALSE(editor.ChooserButtons().remove);
    EXPECT_FALSE(editor.Delete());
    EXPECT_FALSE(editor.Copy().copied);
    EXPECT_EQ(prompter.messages.size(), 2);
}

TEST_F(EmulatorEditorTest, NameProblemsKeepTheEmulatorBeingEdited)
{
    const struct {
        const char* name;
        EmulatorNames::Problem problem;
    } cases[] = {
        {"nes", EmulatorNames::Problem::Duplicate},
        {"FAVOURITES", EmulatorNames::Problem::Reserved},
        {"Left|Right", EmulatorNames::Problem::NotAllowedCharacter},
        {"Two\nlines", EmulatorNames::Problem::NotAllowedCharacter},
        {"   ", EmulatorNames::Problem::Empty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmulatorEditor editor(context);
        ASSERT_TRUE(editor.Choose(arcade).stored());
        editor.Details().strName = QString::fromLatin1(c.name);
        const EmulatorEditor::StoreResult result = editor.Choose(nes);
        EXPECT_EQ(result.name.problem, c.problem);
        EXPECT_EQ(editor.CurrentEmulator(), arcade);
        EXPECT_EQ(Emulator(arcade).strName, QStringLiteral("Arcade"));
        EXPECT_FALSE(editor.Ok().stored.stored());
        editor.Cancel();
    }

    EmulatorEditor editor(context);
    ASSERT_TRUE(editor.Choose(arcade).stored());
    editor.Details().strName = QStringLiteral("  Spaced Out  ");
    EXPECT_TRUE(editor.Choose(nes).stored());
    EXPECT_EQ(Emulator(arcade).strName, QStringLiteral("Spaced Out"));
    // A new emulator left without a name is dropped again.
    const QList<EmulatorRecord> slots = test::AllEmulators(catalogue());
    ASSERT_TRUE(editor.New().stored());
    EXPECT_EQ(catalogue().emulatorIdEnd(), slots.size() + 1);
    EXPECT_TRUE(editor.Choose(nes).dropped);
    EXPECT_EQ(catalogue().emulatorIdEnd(), slots.size());
    EXPECT_EQ(test::AllEmulators(catalogue()), slots) << "the dropped one leaves nothing behind";
}

TEST_F(EmulatorEditorTest, SingleGameEmulatorsKeepExactlyTheirOneGame)
{
    EmulatorEditor editor(context);
    // Renamed: its game follows, with no file and the emulator's picture.
    ASSERT_TRUE(editor.Choose(pinball).stored());
    editor.Details().strName = QStringLiteral("Pinball Deluxe");
    editor.Details().strPreviewImage = QStringLiteral("/pics/pinball.png");
    ASSERT_TRUE(editor.StoreDetails().stored());
    ASSERT_EQ(GameNamesOf(pinball), QStringList{QStringLiteral("Pinball Deluxe")});
    const GameRecord& game = Game(GameNamed(QStringLiteral("Pinball Deluxe")));
    EXPECT_TRUE(game.strFile.isEmpty());
    EXPECT_EQ(game.strPreviewImage, QStringLiteral("/pics/pinball.png"));

    // No longer single-game: the game goes. Single-game again: a new one comes.
    editor.Details().booSingleGameEmulator = false;
    ASSERT_TRUE(editor.StoreDetails().stored());
    EXPECT_TRUE(GameNamesOf(pinball).isEmpty());
    editor.Details().booSingleGameEmulator = true;
    ASSERT_TRUE(editor.StoreDetails().stored());
    EXPECT_EQ(GameNamesOf(pinball), QStringList{QStringLiteral("Pinball Deluxe")});

    // A new single-game emulator gets its game when stored.
    ASSERT_TRUE(editor.New().stored());
    editor.Details().strName = QStringLiteral("Solo");
    editor.Details().booSingleGameEmulator = true;
    const int solo = editor.CurrentEmulator();
    ASSERT_TRUE(editor.Choose(arcade).stored());
    EXPECT_EQ(GameNamesOf(solo), QStringList{QStringLiteral("Solo")});

    // An emulator with games made single-game: asked first (No the default);
    // No keeps it as it was, Yes makes the first its game and removes the others.
    prompter.answer(msgbox::AnswerNo);
    editor.Details().booSingleGameEmulator = true;
    ASSERT_TRUE(editor.StoreDetails().stored());
    ASSERT_EQ(MessagesShown(prompter), QList<Message>{Message::SingleGameKeepsOneGame});
    EXPECT_TRUE(prompter.messages.first().style & msgbox::DefaultButton2);
    EXPECT_FALSE(Emulator(arcade).booSingleGameEmulator);
    EXPECT_EQ(GameNamesOf(arcade), (QStringList{"Pac-Man", "Galaxian"}));
    prompter.answer(msgbox::AnswerYes);
    editor.Details().booSingleGameEmulator = true;
    ASSERT_TRUE(editor.StoreDetails().stored());
    EXPECT_TRUE(Emulator(arcade).booSingleGameEmulator);
    EXPECT_EQ(GameNamesOf(arcade), QStringList{"Arcade"}) << "no stray single-game entries";
}

TEST_F(EmulatorEditorTest, NewExtractPathForTheGames)
{
    EmulatorEditor editor(context);
    ASSERT_TRUE(editor.Choose(arcade).stored());
    editor.Details().strExtractDirectory = Emulator(arcade).strExtractDirectory;
    EXPECT_FALSE(editor.ExtractPathLeft()); // unchanged: no question
    editor.Details().strExtractDirectory = QStringLiteral("/tmp/new");
    prompter.answer(msgbox::AnswerNo);
    EXPECT_FALSE(editor.ExtractPathLeft());
    EXPECT_EQ(Game(GameNamed(QStringLiteral("Pac-Man"))).strExtractionPath, QStringLiteral("/tmp/old"));
    EXPECT_TRUE(editor.ExtractPathLeft());
    EXPECT_EQ(MessagesShown(prompter),
              (QList<Message>{Message::NewExtractPathForGames, Message::NewExtractPathForGames}));
    EXPECT_EQ(prompter.messages.last().replacement, QStringLiteral("Arcade"));
    EXPECT_EQ(Game(GameNamed(QStringLiteral("Pac-Man"))).strExtractionPath, QStringLiteral("/tmp/new"));
    EXPECT_TRUE(Game(GameNamed(QStringLiteral("Galaxian"))).strExtractionPath.isEmpty()); // had none

    ASSERT_TRUE(editor.New().stored());
    editor.Details().strExtractDirectory = QStringLiteral("/tmp/other");
    EXPECT_FALSE(editor.ExtractPathLeft()); // no games: no question
    EXPECT_EQ(prompter.messages.size(), 2);
}

TEST_F(EmulatorEditorTest, FieldsAndTheirEnabledStates)
{
    EmulatorEditor editor(context);
    EXPECT_FALSE(editor.Tabs().enabled[0]);
    ASSERT_TRUE(editor.Choose(0).stored());
    const EditorStates::Tabs favourites = editor.Tabs();
    EXPECT_EQ(QList<bool>(std::begin(favourites.enabled), std::end(favourites.enabled)),
              (QList<bool>{false, false, true, false, true}));
    EXPECT_EQ(favourites.shownFirst, 2);
    EXPECT_FALSE(favourites.mediaLocationsEnabled);
    ASSERT_TRUE(editor.Choose(arcade).stored());
    EXPECT_EQ(editor.Tabs().shownFirst, 0);
    EXPECT_TRUE(editor.Tabs().enabled[3]);

    // Groups: the stored ones selected, All, None and Reset.
    EXPECT_EQ(editor.GroupNames(), (QStringList{"Consoles", "Arcades", "Handhelds"}));
    EXPECT_TRUE(editor.IsInGroup(1));
    EXPECT_FALSE(editor.IsInGroup(2));
    editor.SelectNoGroups();
    EXPECT_FALSE(editor.IsInGroup(3));
    editor.SelectAllGroups();
    EXPECT_DOUBLE_EQ(editor.Details().dblGroups, 14.0);
    editor.ResetGroups();
    EXPECT_DOUBLE_EQ(editor.Details().dblGroups, 10.0);
    editor.SetInGroup(3, false);
    editor.SetInGroup(2, true);
    ASSERT_TRUE(editor.StoreDetails().stored());
    EXPECT_DOUBLE_EQ(Emulator(arcade).dblGroups, 6.0);

    // Icons: a new file is added once, a known one chosen again.
    const int added = editor.AddIcon(QStringLiteral("/icons/arcade.ico"));
    EXPECT_EQ(added, int(catalogue().gstrEmulatorIcons.size()) - 1);
    EXPECT_EQ(editor.AddIcon(QStringLiteral("/ICONS/ARCADE.ICO")), added);
    EXPECT_EQ(editor.Details().intIconIndex, added);

    // Media locations: none while the first has no path.
    EXPECT_TRUE(editor.MediaLocations().isEmpty());
    editor.SetMediaLocations({MediaSearchPath{QStringLiteral("Snaps"), QStringLiteral("Snap"), QStringLiteral("/m"), 0, false}});
    EXPECT_EQ(editor.MediaLocations().size(), 1);
    editor.SetMediaLocations({});
    EXPECT_EQ(editor.Details().MediaLocations, QList<MediaSearchPath>{MediaSearchPath{}});

    // Information block left empty: the whole entry is shown.
    editor.Details().booDisplayAllInfo = false;
    editor.Details().strInformationBlockIdentifier.clear();
    editor.InformationBlockLeft();
    EXPECT_TRUE(editor.Details().booDisplayAllInfo);
}

TEST(EditorStates, OptionDependencies)
{
    const struct {
        bool singleGame, singleImage, direct, displayAll;
        const char* block;
        bool singleImageBox, multipleBox, fullPathBox, tsrBox, ifNotFoundBox, fromBlockBox;
    } cases[] = {
        {false, false, true, true, "", true, false, true, false, true, false},
        {false, true, false, false, "[info]", true, true, true, true, false, true},
        {true, true, true, true, "x", false, false, false, false, true, true},
    };
    for (const auto& c : cases) {
        EmulatorRecord details;
        details.booSingleGameEmulator = c.singleGame;
        details.booSingleImage = c.singleImage;
        details.booDirectLaunch = c.direct;
        details.booDisplayAllInfo = c.displayAll;
        details.strInformationBlockIdentifier = QString::fromLatin1(c.block);
        const EditorStates::Options options = EditorStates::OptionsFor(details);
        EXPECT_EQ(options.singleImage, c.singleImageBox);
        EXPECT_EQ(options.multipleImages, c.multipleBox);
        EXPECT_EQ(options.fullPath, c.fullPathBox);
        EXPECT_EQ(options.useTSRs, c.tsrBox);
        EXPECT_EQ(options.displayAllIfNotFound, c.ifNotFoundBox);
        EXPECT_EQ(options.displayFromBlock, c.fromBlockBox);
    }
}

TEST(EditorStates, ParameterButtonsFollowTheSelection)
{
    using B = EditorStates::ParameterButtons;
    const struct {
        QList<int> selected;
        int rows;
        bool edit, up, down, setGroup, addToGroup, apply;
    } cases[] = {
        {{}, 3, false, false, false, false, false, false},
        {{1}, 3, true, true, true, false, true, true},
        {{0}, 3, true, false, true, false, true, true},
        {{2}, 3, true, true, false, false, true, true},
        {{0, 2}, 3, false, false, false, true, true, true},
    };
    for (const auto& c : cases) {
        const B b = EditorStates::ParameterButtonsFor(c.selected, c.rows);
        EXPECT_EQ(b.edit, c.edit);
        EXPECT_EQ(b.remove, c.edit);
        EXPECT_EQ(b.copy, c.edit);
        EXPECT_EQ(b.up, c.up);
        EXPECT_EQ(b.down, c.down);
        EXPECT_EQ(b.setGroup, c.setGroup);
        EXPECT_EQ(b.addToGroup, c.addToGroup);
        EXPECT_EQ(b.removeFromGroup, c.addToGroup);
        EXPECT_EQ(b.applyToAll, c.apply);
        EXPECT_EQ(b.unApply, c.apply);
        EXPECT_TRUE(b.clearAll);
    }
}

TEST_F(EmulatorEditorTest, ParameterRowsAndTheirQuestions)
{
    EmulatorEditor editor(context);
    ASSERT_TRUE(editor.Choose(arcade).stored());
    EXPECT_EQ(editor.ParameterIndices(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(editor.ParameterRow(0), (QStringList{"scanlines", "-scanlines", catalogue().gstrParameterTypes[0], "",
                                                   context.localiser.RuntimeTextItem(8)}));
    EXPECT_EQ(editor.ParameterRow(1)[1], QStringLiteral("[video=gl]"));
    EXPECT_EQ(editor.ParameterRow(2)[1], QStringLiteral("[-gamma 1.50]"));
    editor.SetGroup({1, 2});
    EXPECT_EQ(editor.ParameterRow(2)[3], QStringLiteral("1"));

    prompter.answer(msgbox::AnswerNo);
    EXPECT_FALSE(editor.RemoveFromGroup({1}));
    EXPECT_TRUE(editor.RemoveFromGroup({1}));
    EXPECT_FALSE(editor.ApplyToAll({}, true)); // nothing selected: nothing asked
    prompter.answer(msgbox::AnswerNo);
    EXPECT_FALSE(editor.ApplyToAll({2}, true));
    EXPECT_TRUE(editor.ApplyToAll({2}, false));
    EXPECT_TRUE(editor.ClearGroups());
    prompter.answer(msgbox::AnswerNo);
    EXPECT_FALSE(editor.DeleteParameter(0).has_value());
    EXPECT_EQ(editor.DeleteParameter(2), 1);
    EXPECT_EQ(MessagesShown(prompter),
              (QList<Message>{Message::RemoveFromGroup, Message::RemoveFromGroup, Message::ApplyToAll,
                              Message::UnApplyFromAll, Message::ClearAllGroups, Message::DeleteParameterEntry,
                              Message::DeleteParameterEntry}));
    EXPECT_EQ(editor.ParameterIndices(), (QList<int>{0, 1}));
}

// Games can be added once the catalogue has a real emulator: the favourites
// entry, the spare slot, deleted and unnamed entries do not count.
TEST_F(EmulatorEditorTest, AnEmulatorForGamesIsANamedOneThatIsNotDeleted)
{
    EXPECT_TRUE(EmulatorEdits::AnyEmulator(catalogue()));
    for (int index : {arcade, nes})
        EmulatorEdits::Delete(catalogue(), index);
    EXPECT_TRUE(EmulatorEdits::AnyEmulator(catalogue()));
    EmulatorEdits::Delete(catalogue(), pinball);
    EXPECT_FALSE(EmulatorEdits::AnyEmulator(catalogue())) << "all three deleted";
    context.ResetEmulators();
    EXPECT_FALSE(EmulatorEdits::AnyEmulator(catalogue())) << "the favourites entry alone";
    catalogue().emulator(Catalogue::FavouritesEntry).strName = QStringLiteral("Favourites");
    EXPECT_FALSE(EmulatorEdits::AnyEmulator(catalogue()));
    EmulatorEdits::AppendEmulator(catalogue(), EmulatorRecord{});
    EXPECT_FALSE(EmulatorEdits::AnyEmulator(catalogue())) << "a slot without a name";
    EmulatorRecord named;
    named.strName = QStringLiteral("MAME");
    EXPECT_EQ(EmulatorEdits::AppendEmulator(catalogue(), named), 2);
    EXPECT_TRUE(EmulatorEdits::AnyEmulator(catalogue()));
}

} // namespace
