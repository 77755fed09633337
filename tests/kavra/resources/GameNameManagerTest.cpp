/*
 * Tests GameNameManager, which keeps the catalogue's list of resource entries and writes resource
 * files, and ResourceEntryEditor, which edits one entry. SetUp adds five emulators in a fixed
 * order, so in the expected strings the numbers 1 to 5 stand for Zeta, Arcade, alpha, One game and
 * Removed; the fourth is single-game and the fifth is marked deleted. Each test builds a manager
 * over the shared context and checks registry edits, the confirmation before a delete, the rows
 * and choices shown, file creation and appending, duplicate names, and moving an emulator to
 * another file.
 */
#include "GameFilesFixture.h"

#include "files/TextFile.h"
#include "resources/GameNameManager.h"
#include "resources/ResourceMatching.h"
#include "resources/ResourceEntryEditor.h"
#include "support/ShownMessages.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kavra;
using namespace kavra::test;

namespace {

class GameNameManagerTest : public GameFilesFixture {
protected:
    void SetUp() override
    {
        GameFilesFixture::SetUp();
        // Messages must load, since several tests compare the messages and replacement text the
        // manager produces.
        ASSERT_TRUE(context.localiser.LoadMessagesFromResource());
        zeta = addEmulator(QStringLiteral("Zeta"), true);
        arcade = addEmulator(QStringLiteral("Arcade"), false);
        alpha = addEmulator(QStringLiteral("alpha"), true);
        single = addEmulator(QStringLiteral("One game"), true);
        catalogue().emulator(EmulatorId(single)).booSingleGameEmulator = true;
        removed = addEmulator(QStringLiteral("Removed"), true);
        catalogue().emulator(EmulatorId(removed)).booDeleted = true;
        // Zeta and Arcade are the selected emulators, which Rows must not show for an entry that
        // lists none.
        catalogue().gstrSelectedEmulators = QStringLiteral("|1|2|");
    }

    // The catalogue's entry file names in order, which is how each test checks where an edit
    // landed.
    QStringList files() const
    {
        QStringList names;
        for (const ResourceEntry& entry : context.catalogue.gcolResources)
            names << entry.strFileName;
        return names;
    }

    int zeta = 0, arcade = 0, alpha = 0, single = 0, removed = 0;
};

// The fields are file name, the "|n|" list of emulator numbers served and whether the entry is for
// single-image emulators; the second name's upper-case extension checks that it is kept as
// written.
const ResourceEntry kFirst{QStringLiteral("first.krf"), QStringLiteral("|1|"), true};
const ResourceEntry kSecond{QStringLiteral("second.KRF"), QStringLiteral("|2|"), false};
const ResourceEntry kNew{QStringLiteral("new.krf"), QStringLiteral("|3|"), true};
// A default entry has an empty file name, which the manager treats as an edit that was cancelled.
const ResourceEntry kCancelled{};

} // namespace

// A new entry opens on the kind of emulators the catalogue has, so its list
// is not empty: single-image ones when there are any.
TEST_F(GameNameManagerTest, ANewEntryStartsOnAKindOfEmulatorTheCatalogueHas)
{
    GameNameManager manager(context);
    // Zeta and alpha are single-image and still present, so a new entry starts as single-image.
    EXPECT_TRUE(manager.NewEntry().booEmulatorIsSingleImage);
    for (const int index : {zeta, alpha})
        catalogue().emulator(EmulatorId(index)).booDeleted = true;
    // The single-game and removed emulators are not counted, so Arcade is the only emulator left.
    EXPECT_FALSE(manager.NewEntry().booEmulatorIsSingleImage) << "only the arcade emulator takes several images";
    ResourceEntryEditor editor(catalogue());
    editor.SetResourceMatchingInfo(manager.NewEntry());
    // The editor is given the new entry, and the resulting emulator choices must not be empty.
    EXPECT_FALSE(editor.Emulators().isEmpty());
    catalogue().emulator(EmulatorId(arcade)).booDeleted = true;
    // With every offerable emulator deleted, the default kind is single-image.
    EXPECT_TRUE(manager.NewEntry().booEmulatorIsSingleImage) << "no emulator at all: the first kind";
    EXPECT_TRUE(manager.NewEntry().strFileName.isEmpty());
}

TEST_F(GameNameManagerTest, RegistryEditsKeepOrderAndIgnoreCancelledEditors)
{
    using Change = GameNameManager::Change;
    const struct {
        const char* what;
        std::function<Change(GameNameManager&)> edit;
        Change change;
        QStringList after;
    } cases[] = {
        {"add appends", [](GameNameManager& m) { return m.AddEntry(kNew); }, Change::Done,
         {"first.krf", "second.KRF", "new.krf"}},
        {"a cancelled add changes nothing", [](GameNameManager& m) { return m.AddEntry(kCancelled); },
         Change::Unchanged, {"first.krf", "second.KRF"}},
        {"editing the first keeps it first", [](GameNameManager& m) { return m.ReplaceEntry(1, kNew); }, Change::Done,
         {"new.krf", "second.KRF"}},
        {"editing the last keeps it last", [](GameNameManager& m) { return m.ReplaceEntry(2, kNew); }, Change::Done,
         {"first.krf", "new.krf"}},
        {"an edit without file name changes nothing", [](GameNameManager& m) { return m.ReplaceEntry(1, kCancelled); },
         Change::Unchanged, {"first.krf", "second.KRF"}},
        {"no row remembered", [](GameNameManager& m) { return m.ReplaceEntry(-1, kNew); }, Change::NoSuchEntry,
         {"first.krf", "second.KRF"}},
        {"beyond the last row", [](GameNameManager& m) { return m.DeleteEntry(3); }, Change::NoSuchEntry,
         {"first.krf", "second.KRF"}},
    };
    for (const auto& c : cases) {
        // The registry is reset before each case, so each case starts with first.krf then
        // second.KRF.
        catalogue().gcolResources = {kFirst, kSecond};
        GameNameManager manager(context);
        EXPECT_EQ(c.edit(manager), c.change) << c.what;
        EXPECT_EQ(files(), c.after) << c.what;
    }
}

TEST_F(GameNameManagerTest, DeleteAsksFirst)
{
    catalogue().gcolResources = {kFirst, kSecond};
    GameNameManager manager(context);
    prompter.answer(msgbox::AnswerNo);
    // A "no" answer leaves the list as it was and reports Declined, not Unchanged.
    EXPECT_EQ(manager.DeleteEntry(1), GameNameManager::Change::Declined);
    EXPECT_EQ(files(), (QStringList{"first.krf", "second.KRF"}));
    prompter.answer(msgbox::AnswerYes);
    EXPECT_EQ(manager.DeleteEntry(1), GameNameManager::Change::Done);
    EXPECT_EQ(files(), QStringList{"second.KRF"});
    // Both calls asked the same question, so the prompt comes before the delete whatever the
    // answer.
    EXPECT_EQ(MessagesShown(prompter), (QList<Message>{Message::DeleteSelectedEntry, Message::DeleteSelectedEntry}));
    // The style's low three bits must equal YesNo.
    EXPECT_EQ(prompter.messages.first().style & 7, msgbox::YesNo);
}

TEST_F(GameNameManagerTest, RowsChoicesAndTheMatchingPage)
{
    GameNameManager manager(context);
    // With no entries there is nothing to match against.
    EXPECT_FALSE(manager.MatchingAvailable());
    ASSERT_EQ(manager.AddEntry({QStringLiteral("a.krf"), QStringLiteral("|3|1|"), true}), GameNameManager::Change::Done);
    ASSERT_EQ(manager.AddEntry({QStringLiteral("b.txt"), QString(), false}), GameNameManager::Change::Done);
    ASSERT_EQ(manager.AddEntry({QStringLiteral("c.KRF"), QStringLiteral("|1|"), true}), GameNameManager::Change::Done);
    EXPECT_TRUE(manager.MatchingAvailable());
    // An entry that serves nobody shows nobody, not the selected emulators.
    EXPECT_EQ(manager.Rows(), (QList<GameNameManager::Row>{{QStringLiteral("a.krf"), QStringLiteral("alpha, Zeta")},
                                                          {QStringLiteral("b.txt"), QString()},
                                                          {QStringLiteral("c.KRF"), QStringLiteral("Zeta")}}));
    // b.txt is left out of the resource files.
    EXPECT_EQ(manager.ResourceFiles(), (QStringList{"a.krf", "c.KRF"}));
    // The earlier entry serves an emulator that two entries name.
    EXPECT_EQ(manager.ResourceFileFor(zeta), QStringLiteral("a.krf"));
    EXPECT_EQ(manager.ResourceFileFor(arcade), QString());
    // Favourites, single-game, removed emulators and the spare slot are not offered.
    EXPECT_EQ(manager.Emulators(), (QList<EmulatorChoice>{{EmulatorId(zeta), QStringLiteral("Zeta")},
                                                          {EmulatorId(arcade), QStringLiteral("Arcade")},
                                                          {EmulatorId(alpha), QStringLiteral("alpha")}}));
}

TEST_F(GameNameManagerTest, CreateNeedsAnEmulatorAndATarget)
{
    // file is the new file to write and resource an existing entry to append to; which one is
    // needed depends on append.
    const struct {
        bool emulator;
        bool append;
        const char* file;
        const char* resource;
        bool can;
    } cases[] = {
        {true, false, "out.krf", "", true},  {true, false, "", "a.krf", false}, {false, false, "out.krf", "", false},
        {true, true, "", "a.krf", true},     {true, true, "out.krf", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameNameManager::CanCreate(c.emulator, c.append, QString::fromLatin1(c.file),
                                             QString::fromLatin1(c.resource)),
                  c.can)
            << c.emulator << c.append << c.file << c.resource;
    }
}

TEST_F(GameNameManagerTest, EditorShowsAnEntryAndGivesItBackInListOrder)
{
    ResourceEntryEditor editor(catalogue());
    // Single-image emulators sorted by name; the single-game and removed ones are not offered.
    EXPECT_EQ(editor.Emulators(),
              (QList<EmulatorChoice>{{EmulatorId(alpha), QStringLiteral("alpha")}, {EmulatorId(zeta), QStringLiteral("Zeta")}}));
    // A fresh editor has no file name and no checks, so it cannot be accepted.
    EXPECT_FALSE(editor.CanAccept());

    // Numbers of emulators the type does not offer, and parts that are no numbers, are dropped.
    editor.SetResourceMatchingInfo({QStringLiteral("arcade.krf"), QStringLiteral("|1|x|2|3|99|"), true});
    EXPECT_TRUE(editor.SingleImage());
    EXPECT_TRUE(editor.IsChecked(zeta));
    EXPECT_TRUE(editor.IsChecked(alpha));
    EXPECT_FALSE(editor.IsChecked(arcade));
    EXPECT_TRUE(editor.CanAccept());
    // The list is given back in the editor's order, alpha then Zeta, so "|1|...|3|" becomes
    // "|3|1|".
    EXPECT_EQ(editor.ResourceMatchingInfo(),
              (ResourceEntry{QStringLiteral("arcade.krf"), QStringLiteral("|3|1|"), true}));

    editor.SetChecked(alpha, false);
    EXPECT_EQ(editor.ResourceMatchingInfo().strEmulatorsSupported, QStringLiteral("|1|"));
    editor.SetFileName(QString());
    EXPECT_FALSE(editor.CanAccept());
    editor.SetFileName(QStringLiteral("other.krf"));

    // Switching the type clears every check.
    editor.SetSingleImage(false);
    // Only the multi-image Arcade is offered after the switch.
    EXPECT_EQ(editor.Emulators(), (QList<EmulatorChoice>{{EmulatorId(arcade), QStringLiteral("Arcade")}}));
    EXPECT_FALSE(editor.CanAccept());
    EXPECT_EQ(editor.ResourceMatchingInfo(), (ResourceEntry{QStringLiteral("other.krf"), QString(), false}));
    editor.CheckAll();
    // CheckAll checks only the emulators offered for the current type, here Arcade alone.
    EXPECT_EQ(editor.ResourceMatchingInfo().strEmulatorsSupported, QStringLiteral("|2|"));
    editor.CheckNone();
    EXPECT_FALSE(editor.CanAccept());

    // Loading an entry of the other kind switches the type and checks its emulators.
    editor.SetResourceMatchingInfo({QStringLiteral("x.krf"), QStringLiteral("|2|"), false});
    EXPECT_FALSE(editor.SingleImage());
    EXPECT_TRUE(editor.IsChecked(arcade));
}

TEST_F(GameNameManagerTest, CreateWritesOrAppendsTheEmulatorsEntries)
{
    using Output = GameNameManager::Output;
    using Status = GameNameManager::Creation::Status;
    // Arcade gets two named games, so its resource file should get two entries.
    addGame(arcade, QStringLiteral("/r/pacman.zip"), QStringLiteral("Pac-Man"));
    addGame(arcade, QStringLiteral("/r/digdug.zip"), QStringLiteral("Dig Dug"));
    const QStringList entries = EmulatorResourceEntries(catalogue(), arcade);
    ASSERT_EQ(entries.size(), 2);
    const QString header = QStringLiteral("Kavra Resource File V1");
    const QString old = QStringLiteral("PACMAN\u00acOld name");
    // Writes into this folder fail, which produces the drive-not-ready case.
    platform.notReadyFolder = path(QStringLiteral("offline"));
    const struct {
        const char* what;
        int emulator;
        const char* file;
        // The file's lines as ReadLines returns them; a trailing empty string means the file ends
        // with a line break.
        QByteArray before; // empty: no such file
        Output output;
        Status status;
        int written, skipped;
        std::optional<Message> message; // for a failure
        QStringList after; // the file's lines; for a failure, as before
    } cases[] = {
        {"a new file", arcade, "new.krf", {}, Output::NewFile, Status::Written, 2, 0, {},
         QStringList{header} + entries + QStringList{QString()}},
        {"a new file replaces an old one", arcade, "old.krf", "Kavra Resource File V1\r\nx\xc2\xacX\r\n\r\n",
         Output::NewFile, Status::Written, 2, 0, {}, QStringList{header} + entries + QStringList{QString()}},
        {"appending keeps every entry", arcade, "old.krf", "Kavra Resource File V1\r\nPACMAN\xc2\xacOld name\r\n\r\n",
         Output::Append, Status::Written, 2, 0, {}, QStringList{header, old} + entries + QStringList{QString()}},
        {"appending without duplicates skips keys the file holds, in any case", arcade, "old.krf",
         "Kavra Resource File V1\r\nPACMAN\xc2\xacOld name", Output::AppendWithoutDuplicates, Status::Written, 1, 1, {},
         QStringList{header, old, entries[1], QString()}},
        {"no game to write", zeta, "old.krf", "Kavra Resource File V1\r\n\r\n", Output::NewFile, Status::NoGames, 0, 0,
         Message::NoGamesToWrite, {header, QString()}},
        {"another format is not appended to", arcade, "old.krf", "Header\r\npacman,Pac-Man\r\n", Output::Append,
         Status::NotAResourceFile, 0, 0, Message::NotAResourceFile, {"Header", "pacman,Pac-Man"}},
        {"appending to a file that is not there", arcade, "missing.krf", {}, Output::Append, Status::WriteFailed, 0, 0,
         Message::FileNotWritten, {}},
        {"a drive that is not ready", arcade, "offline/new.krf", {}, Output::NewFile, Status::WriteFailed, 0, 0,
         Message::FileNotWritten, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path(QString::fromLatin1(c.file));
        // Each case starts without the file, and only a non-empty before writes one.
        QFile::remove(file);
        if (!c.before.isEmpty())
            write(QString::fromLatin1(c.file), c.before);
        const GameNameManager::Creation made = GameNameManager(context).CreateResource(c.emulator, file, c.output);
        EXPECT_EQ(made.status, c.status);
        EXPECT_EQ(made.written, c.written);
        EXPECT_EQ(made.skipped, c.skipped);
        EXPECT_EQ(made.message, c.message);
        // For no games the replacement is the emulator's name; for any other failure it is the
        // file path.
        if (c.message == Message::NoGamesToWrite) {
            EXPECT_EQ(made.replacement, QStringLiteral("Zeta"));
        } else if (c.message) {
            EXPECT_EQ(made.replacement, file);
        }
        bool read = false;
        const QStringList lines = ReadLines(file, &read);
        // ReadLines must report a read exactly when the case expects the file to exist.
        EXPECT_EQ(read, !c.after.isEmpty());
        EXPECT_EQ(lines, c.after);
    }
}

TEST_F(GameNameManagerTest, DuplicatedNamesAreThoseSeveralGamesCarry)
{
    // "Pac-Man" and "pac-man" count as one name in any case, and the first spelling is reported;
    // Dig Dug is reported once though three games carry it.
    for (const char* name : {"Pac-Man", "Dig Dug", "pac-man", "Galaxian", "", "", "Dig Dug", "Dig Dug"})
        addGame(arcade, QStringLiteral("/r/game.zip"), QString::fromLatin1(name));
    // With this deleted game, and Zeta's game of the same name, Galaxian would appear three times,
    // yet only one live Arcade game carries it.
    const int gone = addGame(arcade, QStringLiteral("/r/gone.zip"), QStringLiteral("Galaxian"));
    catalogue().game(GameId(gone)).booDeleted = true;
    addGame(zeta, QStringLiteral("/r/other.zip"), QStringLiteral("Galaxian"));
    // Removed games, other emulators' games and empty names take no part.
    EXPECT_EQ(GameNameManager(context).DuplicatedNames(arcade), (QStringList{"Pac-Man", "Dig Dug"}));
    // An emulator with no games has no duplicates.
    EXPECT_TRUE(GameNameManager(context).DuplicatedNames(alpha).isEmpty());
}

TEST_F(GameNameManagerTest, AFileServesAnEmulatorInPlaceOfTheOneBefore)
{
    // Emulator 1 is served by both entries, and first.krf comes first.
    const QList<ResourceEntry> start{{QStringLiteral("/r/first.krf"), QStringLiteral("|1|"), true},
                                     {QStringLiteral("/r/shared.dat"), QStringLiteral("|1|2|"), false}};
    const struct {
        const char* what;
        int emulator;
        const char* file;
        QString before;
        QList<ResourceEntry> after;
    } cases[] = {
        {"a new file: its entry is made, the emulator leaves the old one, which goes when it serves no other", zeta,
         "/r/new.dat", QStringLiteral("/r/first.krf"),
         {{QStringLiteral("/r/shared.dat"), QStringLiteral("|2|"), false},
          {QStringLiteral("/r/new.dat"), QStringLiteral("|1|"), true}}},
        {"a registered file gains the emulator", alpha, "/r/./shared.dat", QString(),
         {start[0], {QStringLiteral("/r/shared.dat"), QStringLiteral("|1|2|3|"), false}}},
        {"the file that serves it already: nothing changes", arcade, "/r/shared.dat", QString(), start},
        {"the other emulator of a shared file keeps it", arcade, "/r/first.krf", QStringLiteral("/r/shared.dat"),
         {{QStringLiteral("/r/first.krf"), QStringLiteral("|1|2|"), true},
          {QStringLiteral("/r/shared.dat"), QStringLiteral("|1|"), false}}},
    };
    for (const auto& c : cases) {
        catalogue().gcolResources = start;
        GameNameManager manager(context);
        EXPECT_EQ(manager.ServeEmulator(c.emulator, QString::fromLatin1(c.file)), c.before) << c.what;
        EXPECT_EQ(catalogue().gcolResources, c.after) << c.what;
        // After each case, the file served is the cleaned path that was passed in.
        EXPECT_EQ(manager.ResourceFileFor(c.emulator), QDir::cleanPath(QString::fromLatin1(c.file))) << c.what;
    }
}
