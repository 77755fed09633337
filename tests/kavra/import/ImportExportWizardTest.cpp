/*
 * Tests the wizard that imports an emulator record from a .kav file into the catalogue or exports
 * one to a file. The fixture catalogue holds one emulator, and a file describes a second emulator
 * whose paths belong to another machine. Before each test the catalogue is saved, and its bytes,
 * records and icon list are kept, so a test can prove that nothing changed. Tests drive the wizard
 * only through ChooseTask, Next, Back, SetText, UseImportedValue and Browse/Browsed, then read
 * CurrentPage, Stage and the cursors. An import runs from the task page through the file page, six
 * path questions and one question per foreign path in the parameter texts, then reaches the finish
 * page.
 */
#include "GameFilesFixture.h"

#include "catalogue/EmulatorsStore.h"
#include "files/TextFile.h"
#include "support/TestFiles.h"
#include "import/ImportExportWizard.h"
#include "app/CatalogueStorage.h"
#include "support/ShownMessages.h"
#include "support/CatalogueRecords.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kavra;
using namespace kavra::test;

namespace {

using Wizard = ImportExportWizard;
using Target = ImportPathQuestions::Target;
using Field = ImportPathQuestions::Field;

// Every test starts from the same saved catalogue and the same foreign emulator file.
class ImportExportWizardTest : public GameFilesFixture {
protected:
    void SetUp() override
    {
        GameFilesFixture::SetUp();
        ASSERT_TRUE(context.localiser.LoadMessagesFromResource());
        // The id kept here is the one the export tests choose with ChooseEmulator.
        arcade = addEmulator(QStringLiteral("Arcade"), true);
        // The imported icon is known here, so importing adds it to the icon list.
        write(QStringLiteral("Emulator Icons/arcade.ico"), "icon");
        // The Browse test expects the program and folder dialogs to open in this folder.
        context.settings.gstrEmulatorPath = path(QStringLiteral("emus"));
        imported = ForeignEmulator();
        file = writeEmulatorFile(QStringLiteral("two.kav"), imported);
        // The catalogue is saved before the snapshots are taken, so savedBefore is the saved form
        // of the records that expectCatalogueUnchanged compares with.
        ASSERT_TRUE(CatalogueStorage::WriteEmulators(context));
        savedBefore = readBytes(path(QStringLiteral("Emulators.KAV")));
        emulatorsBefore = test::AllEmulators(catalogue());
        iconsBefore = catalogue().gstrEmulatorIcons;
    }

    // An emulator set up on another machine: Windows and foreign POSIX paths.
    EmulatorRecord ForeignEmulator() const
    {
        // Seven parameter texts: four hold foreign paths, one holds a path that exists here, and
        // two hold none. The option set and the range entry put paths in fields other than the
        // parameter text.
        EmulatorRecord e;
        e.strName = QStringLiteral("Arcade Two");
        e.strEXE = QStringLiteral("C:\\Emus\\Arcade\\arcade.exe");
        e.strInfoFile = QStringLiteral("/home/old/emus/arcade/info.dat");
        e.strConfigurationFile = QStringLiteral("C:\\Emus\\Arcade\\arcade.ini");
        e.strExtractDirectory = QStringLiteral("C:\\Temp");
        e.strIconFile = QStringLiteral("C:\\Emus\\arcade.ico");
        e.Parameters.clear();
        // Each call appends a copy and returns a reference to the list's last element. Callers
        // finish with a reference before the next call, because a later append may move the
        // elements.
        const auto parameter = [&](const QString& text, quint8 type = ptSwitch) -> ParameterRecord& {
            ParameterRecord p;
            p.strParameter = text;
            p.strDescription = text;
            p.bytType = type;
            e.Parameters.append(p);
            return e.Parameters.last();
        };
        // This is the only parameter with its own import question, so its page shows that question
        // instead of the default text.
        parameter(QStringLiteral("-cfg D:\\emus\\x.ini")).strImportQuestion = QStringLiteral("Where is the configuration?");
        parameter(QStringLiteral("-nosound"));
        ParameterRecord& set = parameter(QString(), ptAdvancedSwitch);
        set.bytAdvancedKind = advancedkindDistinctSet;
        // The first option field is the question shown on the page, and the third is the value
        // that Targets searches. Only the first two options contain paths.
        set.Options = {{QString(), QStringLiteral("roms"), QStringLiteral("-rompath D:\\roms"), 0, true},
                       {QStringLiteral("Where are more ROMs?"), QStringLiteral("more"), QStringLiteral("-rompath /home/old/more"), 0, false},
                       {QString(), QStringLiteral("fast"), QStringLiteral("-fast"), 0, false}};
        // The entry's own text holds no path, but its range parameter does, which makes it a
        // RangeParameter target.
        ParameterRecord& entry = parameter(QStringLiteral("rompath"), ptConfigEntry);
        entry.bytAdvancedKind = advancedkindRange;
        entry.strRangeParameter = QStringLiteral("rompath=C:\\roms");
        entry.sngMaximum = 10;
        parameter(QStringLiteral("-state /home/old/states"));
        // This path exists on this machine, so it never becomes a question.
        parameter(QStringLiteral("-log ") + path(QStringLiteral("Emulator Icons/arcade.ico"))); // exists here
        parameter(QStringLiteral("/fullscreen"));
        return e;
    }

    // The layout matches what an export writes: the version line, then the record's block lines.
    // EXPECT is used instead of ASSERT because gtest's fatal assertions only work in functions
    // returning void.
    QString writeEmulatorFile(const QString& name, const EmulatorRecord& emulator) const
    {
        const QString target = path(name);
        EXPECT_TRUE(WriteLines(target, QStringList{QStringLiteral("[VER 11]")} + EmulatorsStore::BlockLines(emulator)));
        return target;
    }

    // The catalogue exactly as before the wizard, in memory and once saved.
    void expectCatalogueUnchanged()
    {
        // Comparing the records alone would not catch a leftover entry in the icon list, and only
        // comparing the saved bytes catches changes to fields the records do not compare.
        EXPECT_EQ(test::AllEmulators(catalogue()), emulatorsBefore);
        EXPECT_EQ(catalogue().gstrEmulatorIcons, iconsBefore);
        ASSERT_TRUE(CatalogueStorage::WriteEmulators(context));
        EXPECT_EQ(readBytes(path(QStringLiteral("Emulators.KAV"))), savedBefore);
    }

    // Page 0 to the first path question.
    void importFile(Wizard& wizard, const QString& from)
    {
        // Each ASSERT stops only this helper, so callers rely on the ASSERT_EQ on Stage to confirm
        // that the file page was passed.
        wizard.ChooseTask(Wizard::Task::Import);
        ASSERT_EQ(wizard.Next(), Wizard::Step::Moved);
        wizard.SetText(from);
        ASSERT_EQ(wizard.Next(), Wizard::Step::Moved);
        ASSERT_EQ(wizard.Stage(), Wizard::PathPage);
    }

    // While an import is pending, its record is already in the catalogue under this id.
    EmulatorRecord& importedRecord(const Wizard& wizard) { return catalogue().emulator(EmulatorId(wizard.ImportedEmulator())); }

    int arcade = 0;
    EmulatorRecord imported;
    QString file;
    QByteArray savedBefore;
    QList<EmulatorRecord> emulatorsBefore;
    QStringList iconsBefore;
};

TEST_F(ImportExportWizardTest, ParameterTextsThatNamePathsOfAnotherMachine)
{
    // Each target is a parameter index, an option index (-1 for none), the field, and where the
    // path starts. For example, in "-rompath D:\\roms" the path starts after the 9 characters of
    // "-rompath ". Parameter 1 has no path, 5 names an existing file, and 6 is a switch, so none
    // of them appear.
    EXPECT_EQ(ImportPathQuestions::Targets(imported, [](const QString& p) { return QFileInfo::exists(p); }),
              (QList<Target>{{0, -1, Field::Parameter, 5},
                             {2, 0, Field::OptionValue, 9},
                             {2, 1, Field::OptionValue, 9},
                             {3, -1, Field::RangeParameter, 8},
                             {4, -1, Field::Parameter, 7}}));

    // Here only paths under /here/ count as existing, which is why "-log /here/logs" gives -1.
    const auto here = [](const QString& p) { return p.startsWith(QLatin1String("/here/")); };
    const struct {
        QString text;
        qsizetype start;
    } cases[] = {
        {"C:\\emu\\x.exe", 0},
        {"-cfg D:\\emus\\x.ini", 5},
        {":\\x", -1},
        {"-a 1:\\x", -1},
        {"-rompath /home/old/roms", 9},
        {"-rompath=/home/old/roms", 9},
        {"-o \"/home/old/x y\"", 4},
        {"-log /here/logs", -1},     // it exists here
        {"/fullscreen", -1},         // a switch, not a path
        {"-a/b/c", -1},              // not where a path starts
        {"http://host/x", -1},
        {"-x /home/a/b -y D:\\b", 3}, // the earlier of the two
        {"-y D:\\b -x /home/a/b", 3},
        {"", -1},
    };
    // A quoted path starts after its opening quote. With two paths in one text, the lower start
    // wins, whichever kind comes first. A digit before ":\\" is not taken as a drive, and an empty
    // text gives -1.
    for (const auto& c : cases)
        EXPECT_EQ(ImportPathQuestions::PathStart(c.text, here), c.start) << c.text.toStdString();
}

TEST_F(ImportExportWizardTest, ImportWalksThroughEveryPathAndKeepsTheAnswers)
{
    // A new wizard opens on the task page, where Back is hidden.
    Wizard wizard(context);
    Wizard::Page page = wizard.CurrentPage();
    EXPECT_TRUE(page.showTaskOptions);
    EXPECT_FALSE(page.showBack);
    importFile(wizard, file);
    EXPECT_TRUE(wizard.ImportPending());
    EXPECT_EQ(importedRecord(wizard).strName, QStringLiteral("Arcade Two"));

    // Type sets the box without moving. UseImported copies the imported value into the box. Back
    // leaves a page without storing its box, while Next stores it.
    enum Action { Next, Back, Type, UseImported };
    const struct {
        Action action;
        QString text;
        int stage;
        QString shown;         // the text box afterwards
        QString importedValue; // shown beside it
        bool nextEnabled;
    } steps[] = {
        // The six paths: each box starts with the imported value, which stays unless changed.
        {Type, "", Wizard::PathPage, "", "C:\\Emus\\Arcade\\arcade.exe", false}, // the program must be named
        {UseImported, "", Wizard::PathPage, "C:\\Emus\\Arcade\\arcade.exe", "C:\\Emus\\Arcade\\arcade.exe", true},
        {Type, "/usr/games/arcade", Wizard::PathPage, "/usr/games/arcade", "C:\\Emus\\Arcade\\arcade.exe", true},
        {Next, "", Wizard::PathPage, "", "", true}, // the alternate program may stay empty
        {Next, "", Wizard::PathPage, "/home/old/emus/arcade/info.dat", "/home/old/emus/arcade/info.dat", true},
        {Back, "", Wizard::PathPage, "", "", true},
        {Back, "", Wizard::PathPage, "/usr/games/arcade", "C:\\Emus\\Arcade\\arcade.exe", true}, // answered before
        {Next, "", Wizard::PathPage, "", "", true},
        {Next, "", Wizard::PathPage, "/home/old/emus/arcade/info.dat", "/home/old/emus/arcade/info.dat", true},
        {Type, "/usr/share/arcade/info.dat", Wizard::PathPage, "/usr/share/arcade/info.dat", "/home/old/emus/arcade/info.dat", true},
        {Next, "", Wizard::PathPage, "C:\\Temp", "C:\\Temp", true}, // kept by Next alone
        {Next, "", Wizard::PathPage, "C:\\Emus\\Arcade\\arcade.ini", "C:\\Emus\\Arcade\\arcade.ini", true},
        {Type, "", Wizard::PathPage, "", "C:\\Emus\\Arcade\\arcade.ini", true}, // emptied by the user
        {Next, "", Wizard::PathPage, "", "", true},
        // The parameter texts: the path part in the box.
        {Next, "", Wizard::ParameterPage, "D:\\emus\\x.ini", "D:\\emus\\x.ini", true},
        {Type, "E:\\y.ini", Wizard::ParameterPage, "E:\\y.ini", "D:\\emus\\x.ini", true},
        {Next, "", Wizard::ParameterPage, "D:\\roms", "D:\\roms", true},
        {Back, "", Wizard::ParameterPage, "E:\\y.ini", "D:\\emus\\x.ini", true},
        {Next, "", Wizard::ParameterPage, "D:\\roms", "D:\\roms", true},
        {Type, "/srv/roms", Wizard::ParameterPage, "/srv/roms", "D:\\roms", true},
        {Next, "", Wizard::ParameterPage, "/home/old/more", "/home/old/more", true},
        {Type, "", Wizard::ParameterPage, "", "/home/old/more", false},
        {Type, "/srv/more", Wizard::ParameterPage, "/srv/more", "/home/old/more", true},
        {Next, "", Wizard::ParameterPage, "C:\\roms", "C:\\roms", true},
        {Type, "/srv/config", Wizard::ParameterPage, "/srv/config", "C:\\roms", true},
        {Back, "", Wizard::ParameterPage, "/srv/more", "/home/old/more", true}, // not stored
        {Next, "", Wizard::ParameterPage, "C:\\roms", "C:\\roms", true},
        {Next, "", Wizard::ParameterPage, "/home/old/states", "/home/old/states", true},
        {Next, "", Wizard::FinishPage, "", "", true},
        {Back, "", Wizard::ParameterPage, "/home/old/states", "/home/old/states", true},
        {Next, "", Wizard::FinishPage, "", "", true},
    };
    // After every action the whole page is checked, so a wrong stage stops the walk before later
    // steps can mislead.
    for (size_t i = 0; i < std::size(steps); ++i) {
        const auto& step = steps[i];
        SCOPED_TRACE(i);
        switch (step.action) {
        case Next:
            ASSERT_EQ(wizard.Next(), Wizard::Step::Moved);
            break;
        case Back:
            wizard.Back();
            break;
        case Type:
            wizard.SetText(step.text);
            break;
        case UseImported:
            wizard.UseImportedValue();
            break;
        }
        // The imported value and its label appear together. For example, the alternate program has
        // an empty imported value and therefore no label.
        page = wizard.CurrentPage();
        ASSERT_EQ(page.stage, step.stage);
        EXPECT_EQ(page.text, step.shown);
        EXPECT_EQ(page.importedValue, step.importedValue);
        EXPECT_EQ(page.importedValueLabel.isEmpty(), step.importedValue.isEmpty());
        EXPECT_EQ(page.nextEnabled, step.nextEnabled);
    }
    // The finish page's Next caption is the same text as on the export's last page.
    EXPECT_EQ(page.nextCaption, context.localiser.RuntimeTextItem(28));

    // Finishing ends the pending import and keeps the record under the same id.
    EXPECT_EQ(wizard.Next(), Wizard::Step::Finished);
    EXPECT_FALSE(wizard.ImportPending());
    const int index = wizard.ImportedEmulator();
    // Only the answers typed and kept by Next differ from the file. The range entry keeps
    // "rompath=C:\\roms" because "/srv/config" was dropped by Back and not typed again, and
    // "-state" keeps its foreign path because Next alone keeps the imported value.
    EmulatorRecord expected = imported;
    expected.strEXE = QStringLiteral("/usr/games/arcade");
    expected.strInfoFile = QStringLiteral("/usr/share/arcade/info.dat");
    expected.strConfigurationFile.clear();
    expected.Parameters[0].strParameter = QStringLiteral("-cfg E:\\y.ini");
    expected.Parameters[2].Options[0].strValue = QStringLiteral("-rompath /srv/roms");
    expected.Parameters[2].Options[1].strValue = QStringLiteral("-rompath /srv/more");
    const EmulatorRecord& result = catalogue().emulator(EmulatorId(index));
    EXPECT_EQ(result.strEXE, expected.strEXE);
    EXPECT_EQ(result.strAlternateEXE, QString());
    EXPECT_EQ(result.strInfoFile, expected.strInfoFile);
    EXPECT_EQ(result.strConfigurationFile, QString());
    EXPECT_EQ(result.strExtractDirectory, QStringLiteral("C:\\Temp")) << "the imported path stays unless changed";
    EXPECT_EQ(result.Parameters, expected.Parameters);
}

TEST_F(ImportExportWizardTest, QuestionsOnTheParameterPage)
{
    Wizard wizard(context);
    importFile(wizard, file);
    wizard.SetText(QStringLiteral("/usr/games/arcade"));
    // Six Nexts pass path questions 0 to 5 and land on the first parameter question.
    for (int question = 0; question <= 5; ++question)
        ASSERT_EQ(wizard.Next(), Wizard::Step::Moved);
    const struct {
        QString question;
        QString caption;
    } expected[] = {
        {"Where is the configuration?", "-cfg "},
        {context.localiser.RuntimeTextItem(158), "-rompath "},
        {"Where are more ROMs?", "-rompath "},
        {context.localiser.RuntimeTextItem(158), "rompath="},
        {context.localiser.RuntimeTextItem(158), "-state "},
    };
    // An option without its own question shows the default text 158. The frame caption is the text
    // before the path start, for example "-cfg " for start 5.
    for (const auto& e : expected) {
        const Wizard::Page page = wizard.CurrentPage();
        EXPECT_EQ(page.pageText, e.question);
        EXPECT_EQ(page.frameCaption, e.caption);
        ASSERT_EQ(wizard.Next(), Wizard::Step::Moved);
    }
    // From the first parameter question back to the last path question.
    for (int i = 0; i < 6; ++i)
        wizard.Back();
    // Five Backs return through the parameter questions, and the sixth leaves the first one for
    // the last path question. A cursor of -1 means no parameter question is open.
    EXPECT_EQ(wizard.Stage(), Wizard::PathPage);
    EXPECT_EQ(wizard.PathQuestionNumber(), 5);
    EXPECT_EQ(wizard.ParameterCursor(), -1);
    ASSERT_EQ(wizard.Next(), Wizard::Step::Moved);
    EXPECT_EQ(wizard.ParameterCursor(), 0);
}

TEST_F(ImportExportWizardTest, ASecondFileReplacesTheFirstImport)
{
    EmulatorRecord other = imported;
    other.strName = QStringLiteral("Arcade Three");
    // One default parameter with no path text, so this file yields no parameter questions.
    other.Parameters = {ParameterRecord{}};
    const QString second = writeEmulatorFile(QStringLiteral("three.kav"), other);
    Wizard wizard(context);
    importFile(wizard, file);
    // Going back to the file page keeps the chosen file in the box.
    wizard.Back();
    EXPECT_EQ(wizard.Stage(), Wizard::FilePage);
    EXPECT_EQ(wizard.CurrentPage().text, file); // the file chosen before
    wizard.SetText(second);
    ASSERT_EQ(wizard.Next(), Wizard::Step::Moved);
    // The first import's record is replaced, not kept beside the new one: the catalogue grows by
    // exactly one.
    ASSERT_EQ(catalogue().emulatorIdEnd(), emulatorsBefore.size() + 1);
    EXPECT_EQ(importedRecord(wizard).strName, QStringLiteral("Arcade Three"));
    EXPECT_TRUE(wizard.ParameterTargets().isEmpty());
    // Without parameter texts the last path question leads to the end and back.
    for (int question = 0; question <= 5; ++question) {
        // A non-empty answer is needed at least for the program question, or Next would not move.
        wizard.SetText(QStringLiteral("/x"));
        ASSERT_EQ(wizard.Next(), Wizard::Step::Moved);
    }
    // With no targets, Next on path question 5 goes straight to the finish page, and Back returns
    // there.
    EXPECT_EQ(wizard.Stage(), Wizard::FinishPage);
    wizard.Back();
    EXPECT_EQ(wizard.Stage(), Wizard::PathPage);
    EXPECT_EQ(wizard.PathQuestionNumber(), 5);
}

TEST_F(ImportExportWizardTest, CancelAtAnyPageLeavesTheCatalogueAsItWas)
{
    // Twelve steps reach every page from the task page to the last parameter question, never
    // finishing. The Next results are ignored because only the catalogue is checked.
    for (int steps = 0; steps <= 12; ++steps) {
        SCOPED_TRACE(steps);
        {
            Wizard wizard(context);
            wizard.ChooseTask(Wizard::Task::Import);
            for (int i = 0; i < steps; ++i) {
                if (wizard.Stage() == Wizard::FilePage)
                    wizard.SetText(file);
                else
                    wizard.SetText(QStringLiteral("/answer"));
                (void)wizard.Next();
            }
            // Even runs call Cancel, and odd runs only destroy the wizard. Both must remove a
            // pending import.
            if (steps % 2 == 0)
                wizard.Cancel(); // the odd runs end with the wizard alone
        }
        // Checked after the wizard's scope ends, so both the cancelled and the destroyed wizard
        // are covered.
        expectCatalogueUnchanged();
    }
}

TEST_F(ImportExportWizardTest, FilesThatCannotBeImportedChangeNothing)
{
    const QByteArray whole = readBytes(file);
    EmulatorRecord bad = imported;
    bad.strName = QStringLiteral("Bad|Name");
    // A name differing only in letter case from the existing "Arcade" counts as taken.
    const QString taken = writeEmulatorFile(QStringLiteral("taken.kav"), [&] {
        EmulatorRecord e = imported;
        e.strName = QStringLiteral("ARCADE");
        return e;
    }());
    // The explicit size of 16 keeps the bytes after the first NUL, which the const char*
    // constructor alone would cut off.
    const QList<Message> notImported{Message::EmulatorNotImported};
    const struct {
        QString file;
        QList<Message> messages;
        QString named; // in the first message: the file, or the name already taken
    } cases[] = {
        {write(QStringLiteral("truncated.kav"), whole.left(whole.size() / 2)), notImported, {}},
        {write(QStringLiteral("picture.kav"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)), notImported, {}},
        {write(QStringLiteral("notes.kav"), "Shopping\r\nmilk\r\neggs\r\n"), notImported, {}},
        {write(QStringLiteral("empty.kav"), ""), notImported, {}},
        {path(QStringLiteral("absent.kav")), notImported, {}},
        {taken, {Message::ImportedNameTaken}, QStringLiteral("ARCADE")},
        {writeEmulatorFile(QStringLiteral("bad.kav"), bad), notImported, {}},
    };
    // The message list is cleared for each case, so MessagesShown reports only this file's
    // messages.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        prompter.messages.clear();
        Wizard wizard(context);
        wizard.ChooseTask(Wizard::Task::Import);
        ASSERT_EQ(wizard.Next(), Wizard::Step::Moved);
        wizard.SetText(c.file);
        // A failed read keeps the wizard on the file page and leaves no record behind.
        EXPECT_EQ(wizard.Next(), Wizard::Step::Stayed);
        EXPECT_EQ(wizard.Stage(), Wizard::FilePage);
        EXPECT_FALSE(wizard.ImportPending());
        EXPECT_EQ(MessagesShown(prompter), c.messages);
        // The taken-name message names the clashing name, and every other message names the file.
        EXPECT_TRUE(prompter.messages.first().text.contains(c.named.isEmpty() ? c.file : c.named));
        expectCatalogueUnchanged();
    }
}

TEST_F(ImportExportWizardTest, ExportWritesTheChosenEmulator)
{
    const QString exported = path(QStringLiteral("out/arcade.kav"));
    makeFolder(QStringLiteral("out"));
    Wizard wizard(context);
    // A new wizard has export selected, so Next leads directly to choosing an emulator, whose Next
    // stays disabled until one is chosen.
    ASSERT_EQ(wizard.Next(), Wizard::Step::Moved); // export is chosen at first
    EXPECT_EQ(wizard.Stage(), Wizard::EmulatorPage);
    EXPECT_FALSE(wizard.CurrentPage().nextEnabled);
    // The list holds the one catalogue emulator, not the foreign file's.
    ASSERT_EQ(wizard.Emulators().size(), 1);
    wizard.ChooseEmulator(arcade);
    ASSERT_EQ(wizard.Next(), Wizard::Step::Moved);
    EXPECT_EQ(wizard.CurrentPage().nextCaption, context.localiser.RuntimeTextItem(28));

    // A path inside a folder that does not exist cannot be written. The wizard shows
    // FileNotWritten and stays, so the user can type another path.
    wizard.SetText(path(QStringLiteral("no folder/arcade.kav")));
    EXPECT_EQ(wizard.Next(), Wizard::Step::Stayed);
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::FileNotWritten});
    wizard.SetText(exported);
    EXPECT_EQ(wizard.Next(), Wizard::Step::Exported);
    EXPECT_EQ(MessagesShown(prompter), (QList<Message>{Message::FileNotWritten, Message::EmulatorExported}));
    // The file contains the version line and the record's block lines joined by CRLF, with a final
    // CRLF, encoded as UTF-8.
    EXPECT_EQ(readBytes(exported),
              (QStringList{"[VER 11]"} + EmulatorsStore::BlockLines(catalogue().emulator(EmulatorId(arcade)))).join("\r\n").toUtf8()
                  + "\r\n");
}

TEST_F(ImportExportWizardTest, ExportAfterAnUnfinishedImportDropsTheImport)
{
    Wizard wizard(context);
    importFile(wizard, file);
    // The first Back returns to the file page and the second to the task page, while the imported
    // record is still pending.
    wizard.Back();
    wizard.Back();
    ASSERT_EQ(wizard.Stage(), Wizard::TaskPage);
    wizard.ChooseTask(Wizard::Task::Export);
    ASSERT_EQ(wizard.Next(), Wizard::Step::Moved);
    wizard.ChooseEmulator(arcade);
    ASSERT_EQ(wizard.Next(), Wizard::Step::Moved);
    wizard.SetText(path(QStringLiteral("arcade.kav")));
    ASSERT_EQ(wizard.Next(), Wizard::Step::Exported);
    // Exporting ends the wizard, and the abandoned import must leave no record.
    expectCatalogueUnchanged();
}

TEST_F(ImportExportWizardTest, BrowseOpensTheDialogOfThePage)
{
    using Kind = Wizard::BrowseRequest::Kind;
    const auto text = [&](int number) { return context.localiser.RuntimeTextItem(number); };
    // This name holds '/', ':' and '*', which the suggested file name must not carry.
    catalogue().emulator(EmulatorId(arcade)).strName = QStringLiteral("Arcade/Two: *");
    Wizard exporting(context);
    ASSERT_EQ(exporting.Next(), Wizard::Step::Moved);
    exporting.ChooseEmulator(arcade);
    ASSERT_EQ(exporting.Next(), Wizard::Step::Moved);
    const Wizard::BrowseRequest save = exporting.Browse();
    EXPECT_EQ(save.kind, Kind::SaveFile);
    EXPECT_EQ(save.title, text(39));
    EXPECT_EQ(save.filter, text(161));
    EXPECT_EQ(save.startFolder, path(QStringLiteral("Emulators")));
    // Each of '/', ':' and '*' becomes '_', the space stays, and ".KAV" is appended.
    EXPECT_EQ(save.fileName, QStringLiteral("Arcade_Two_ _.KAV")); // a name is no path
    exporting.Browsed(path(QStringLiteral("chosen.kav")));
    EXPECT_EQ(exporting.CurrentPage().text, path(QStringLiteral("chosen.kav")));
    catalogue().emulator(EmulatorId(arcade)).strName = QStringLiteral("Arcade");

    Wizard wizard(context);
    wizard.ChooseTask(Wizard::Task::Import);
    ASSERT_EQ(wizard.Next(), Wizard::Step::Moved);
    // The file page for import has its own title and suggests no file name.
    EXPECT_EQ(wizard.Browse().title, text(40));
    EXPECT_EQ(wizard.Browse().fileName, QString());
    wizard.Browsed(file);
    ASSERT_EQ(wizard.Next(), Wizard::Step::Moved);

    // On the first path question the dialog opens at the settings' emulator folder.
    const Wizard::BrowseRequest program = wizard.Browse();
    EXPECT_EQ(program.kind, Kind::OpenFile);
    EXPECT_EQ(program.filter, text(160));
    EXPECT_EQ(program.title, text(16));
    EXPECT_EQ(program.startFolder, path(QStringLiteral("emus")));
    wizard.Browsed(QStringLiteral("/usr/games/arcade"));
    wizard.Browsed(std::nullopt); // a cancelled file dialog changes nothing
    EXPECT_EQ(wizard.CurrentPage().text, QStringLiteral("/usr/games/arcade"));
    // Three Nexts lead to question 3, which asks for a folder.
    for (int question = 0; question < 3; ++question)
        ASSERT_EQ(wizard.Next(), Wizard::Step::Moved);

    const Wizard::BrowseRequest extract = wizard.Browse();
    EXPECT_EQ(extract.kind, Kind::Folder);
    EXPECT_EQ(extract.title, text(20));
    EXPECT_EQ(extract.startFolder, path(QStringLiteral("emus")));
    // With no emulator folder set, dialogs fall back to the Emulators folder under the fixture's
    // root.
    context.settings.gstrEmulatorPath.clear();
    EXPECT_EQ(wizard.Browse().startFolder, path(QStringLiteral("Emulators")));
    wizard.SetText(QStringLiteral("/tmp/x"));
    wizard.Browsed(std::nullopt); // the folder picker gives an empty box
    EXPECT_EQ(wizard.CurrentPage().text, QString());

    // Three more Nexts pass questions 3 to 5 and open the first parameter question.
    for (int question = 3; question <= 5; ++question)
        ASSERT_EQ(wizard.Next(), Wizard::Step::Moved);
    // The dialog title is the parameter's own import question, and the filter differs from the
    // program filter.
    const Wizard::BrowseRequest configuration = wizard.Browse(); // D:\emus\x.ini
    EXPECT_EQ(configuration.kind, Kind::OpenFile);
    EXPECT_EQ(configuration.title, QStringLiteral("Where is the configuration?"));
    EXPECT_EQ(configuration.filter, text(165));
    ASSERT_EQ(wizard.Next(), Wizard::Step::Moved);
    const Wizard::BrowseRequest roms = wizard.Browse(); // D:\roms
    EXPECT_EQ(roms.kind, Kind::Folder);
    EXPECT_EQ(roms.title, text(158));
    // A folder dialog for a parameter opens beside the program answered earlier:
    // "/usr/games/arcade" gives "/usr/games/".
    EXPECT_EQ(roms.startFolder, QStringLiteral("/usr/games/")); // beside the program
}

} // namespace
