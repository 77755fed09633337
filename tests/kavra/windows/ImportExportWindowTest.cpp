// The import/export wizard's window and how the main window reaches it.
#include "MainWindowFixture.h"
#include "ModalWindows.h"

#include "catalogue/EmulatorsStore.h"
#include "files/TextFile.h"
#include "windows/emulators/frmEmulators.h"
#include "windows/main/ToolWindows.h"
#include "windows/import/ShowImportExport.h"
#include "windows/import/frmImportExportWizard.h"
#include "support/ShownMessages.h"
#include "WindowChild.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <tallix/Tallix.h>

namespace kavra::test {
namespace {

using Request = ImportExportWizard::BrowseRequest;

// Each test starts from the main window fixture plus one emulator file in a temporary folder. The
// file describes an emulator set up on another machine, and the tests drive the wizard only
// through its buttons, with the browse dialog answered in code.
class ImportExportWindowTest : public MainWindowFixture {
protected:
    // The base SetUp must run first so that context and window exist. The file is a "[VER 11]"
    // header followed by the emulator's block lines from EmulatorsStore. If the write fails, the
    // fatal assertion stops the test before its body runs.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Set up on another machine: its program on drive C, a setting in a home folder of there.
        EmulatorRecord emulator;
        emulator.strName = QStringLiteral("Imported Arcade");
        emulator.strEXE = QStringLiteral("C:\\Emus\\arcade.exe");
        ParameterRecord config;
        // The parameter joins a switch and a path. The parameter page later shows "-cfg " as the
        // group title and asks only for the path part.
        config.strParameter = QStringLiteral("-cfg /home/old/emus/arcade.ini");
        config.strDescription = QStringLiteral("Settings");
        emulator.Parameters = {config};
        file = m_files.filePath(QStringLiteral("arcade.kav"));
        ASSERT_TRUE(WriteLines(file, QStringList{QStringLiteral("[VER 11]")} + EmulatorsStore::BlockLines(emulator)));
    }

    // Expected texts come from the localiser by number, so the checks follow whatever language is
    // loaded rather than fixed strings.
    QString text(int number) const { return context->localiser.RuntimeTextItem(number); }

    // Answers the browse button with `answer` and records what it was asked.
    void answerBrowse(frmImportExportWizard& wizard, const QString& answer)
    {
        // This replaces the wizard's file dialog. Each browse stores its request in `asked` and
        // returns `answer`, so a test can check the dialog's kind, title and suggested name
        // without showing it. The lambda holds `this`, so the fixture must outlive the wizard.
        wizard.browse = [this, answer](const Request& request) -> std::optional<QString> {
            asked = request;
            return answer;
        };
    }

    // From the first page to the question about the emulator's program.
    void importTheFile(frmImportExportWizard& wizard)
    {
        // Index 1 of the optExportEmulator group is the import choice; index 0 starts checked.
        // Next, browse, then Next again reads the file and moves on past the file page.
        Child<QRadioButton>(wizard, "optExportEmulator", 1)->click();
        Child<QPushButton>(wizard, "cmdNext")->click();
        answerBrowse(wizard, file);
        Child<QPushButton>(wizard, "cmdBrowse")->click();
        Child<QPushButton>(wizard, "cmdNext")->click();
    }

    // Answers the program question with what the file held and keeps every
    // other answer as it comes, up to the last page.
    static void toTheLastPage(frmImportExportWizard& wizard)
    {
        // When the imported program is already in the box, cmdUseImported is disabled and the
        // click does nothing. Of the seven Next clicks, the first test shows that six lead from
        // the program question to the parameter question and one more reaches the finish page.
        Child<QPushButton>(wizard, "cmdUseImported")->click();
        for (int question = 0; question < 7; ++question)
            Child<QPushButton>(wizard, "cmdNext")->click();
        EXPECT_EQ(wizard.Wizard().Stage(), ImportExportWizard::FinishPage);
    }

    // The folder is deleted along with the fixture. It holds arcade.kav and, in the export test,
    // the written file.
    QTemporaryDir m_files;
    QString file;
    // This holds the last request seen by the browse hook; it keeps its default value until the
    // first browse.
    Request asked;
};

// One complete import: file page, program page, the six answers in between, the parameter page,
// then finish. Along the way it checks that Back restores an answer and that exactly one emulator
// is added.
TEST_F(ImportExportWindowTest, AnImportAsksForEachPathShowingWhatTheFileHeld)
{
    const QList<EmulatorRecord> before = allEmulators();
    frmImportExportWizard wizard(*context, window.get());
    wizard.show();
    // On the first page export is preselected, no input box is shown, and Back is hidden because
    // there is nothing before it.
    EXPECT_TRUE(Child<QRadioButton>(wizard, "optExportEmulator", 0)->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(wizard, "optExportEmulator", 1)->isVisible());
    EXPECT_FALSE(Child<QGroupBox>(wizard, "fraUserInput")->isVisible());
    EXPECT_FALSE(Child<QPushButton>(wizard, "cmdBack")->isVisible());

    Child<QRadioButton>(wizard, "optExportEmulator", 1)->click();
    Child<QPushButton>(wizard, "cmdNext")->click();
    EXPECT_EQ(Child<QLabel>(wizard, "lblInfo")->text(), text(34));
    EXPECT_TRUE(Child<QLineEdit>(wizard, "txtUserInput")->isVisible());
    // The file box is read-only, so only the browse answer can fill it, and Next stays disabled
    // until it does.
    EXPECT_TRUE(Child<QLineEdit>(wizard, "txtUserInput")->isReadOnly());
    EXPECT_FALSE(Child<QPushButton>(wizard, "cmdNext")->isEnabled()) << "no file chosen yet";
    answerBrowse(wizard, file);
    Child<QPushButton>(wizard, "cmdBrowse")->click();
    // For an import the browse is an open-file dialog titled with text 40.
    EXPECT_EQ(asked.kind, Request::Kind::OpenFile);
    EXPECT_EQ(asked.title, text(40));
    EXPECT_EQ(Child<QLineEdit>(wizard, "txtUserInput")->text(), file);
    ASSERT_TRUE(Child<QPushButton>(wizard, "cmdNext")->isEnabled());
    Child<QPushButton>(wizard, "cmdNext")->click();

    // The program: the box starts with the imported value, which stays unless changed.
    ASSERT_EQ(wizard.Wizard().Stage(), ImportExportWizard::PathPage);
    EXPECT_EQ(Child<QLabel>(wizard, "lblInfo")->text(), text(149));
    // The program box starts out holding the imported value, so cmdUseImported has nothing to add
    // and is disabled.
    EXPECT_EQ(Child<QLineEdit>(wizard, "txtUserInput")->text(), QStringLiteral("C:\\Emus\\arcade.exe"));
    EXPECT_FALSE(Child<QPushButton>(wizard, "cmdUseImported")->isEnabled()) << "already in the box";
    EXPECT_TRUE(Child<QPushButton>(wizard, "cmdNext")->isEnabled());
    ASSERT_TRUE(Child<QLabel>(wizard, "lblImportedValue")->isVisible());
    // The label is text 325 followed by the imported value, and it stays visible after the box is
    // changed.
    EXPECT_EQ(Child<QLabel>(wizard, "lblImportedValue")->text(), text(325) + QStringLiteral("C:\\Emus\\arcade.exe"));
    // Browsing replaces the box's content; Next stays enabled because the box is not empty.
    answerBrowse(wizard, QStringLiteral("/usr/games/arcade"));
    Child<QPushButton>(wizard, "cmdBrowse")->click();
    EXPECT_TRUE(Child<QPushButton>(wizard, "cmdNext")->isEnabled());
    for (int question = 0; question < 6; ++question)
        Child<QPushButton>(wizard, "cmdNext")->click();

    // The parameter: the switch stays, the path is asked for.
    ASSERT_EQ(wizard.Wizard().Stage(), ImportExportWizard::ParameterPage);
    // The group title keeps only the switch, trailing space included, while the label shows only
    // the path part of "-cfg /home/old/emus/arcade.ini".
    EXPECT_EQ(Child<QGroupBox>(wizard, "fraUserInput")->title(), QStringLiteral("-cfg "));
    EXPECT_EQ(Child<QLabel>(wizard, "lblImportedValue")->text(),
              text(325) + QStringLiteral("/home/old/emus/arcade.ini"));
    // Use-imported copies the file's path back into the box and then disables itself.
    Child<QPushButton>(wizard, "cmdUseImported")->click();
    EXPECT_EQ(Child<QLineEdit>(wizard, "txtUserInput")->text(), QStringLiteral("/home/old/emus/arcade.ini"));
    EXPECT_FALSE(Child<QPushButton>(wizard, "cmdUseImported")->isEnabled()) << "already in the box";
    // The new path replaces the old one after the kept switch. The result, "-cfg /srv/arcade.ini",
    // is checked once the import is done.
    answerBrowse(wizard, QStringLiteral("/srv/arcade.ini"));
    Child<QPushButton>(wizard, "cmdBrowse")->click();
    Child<QPushButton>(wizard, "cmdNext")->click();
    ASSERT_EQ(wizard.Wizard().Stage(), ImportExportWizard::FinishPage);
    // On the finish page Next takes the finishing caption, text 28, and the input group is hidden.
    EXPECT_EQ(Child<QPushButton>(wizard, "cmdNext")->text(), text(28));
    EXPECT_FALSE(Child<QGroupBox>(wizard, "fraUserInput")->isVisible());
    // Back shows the last question again, with its answer.
    Child<QPushButton>(wizard, "cmdBack")->click();
    EXPECT_EQ(Child<QLineEdit>(wizard, "txtUserInput")->text(), QStringLiteral("/srv/arcade.ini"));
    Child<QPushButton>(wizard, "cmdNext")->click();
    Child<QPushButton>(wizard, "cmdNext")->click();

    // A finished import hides the wizard, and ImportedEmulator gives the new emulator's id, which
    // is 0 or more.
    EXPECT_FALSE(wizard.isVisible());
    const int imported = wizard.ImportedEmulator();
    ASSERT_GE(imported, 0);
    const EmulatorRecord& emulator = catalogue().emulator(EmulatorId(imported));
    EXPECT_EQ(emulator.strName, QStringLiteral("Imported Arcade"));
    EXPECT_EQ(emulator.strEXE, QStringLiteral("/usr/games/arcade"));
    EXPECT_EQ(emulator.Parameters.first().strParameter, QStringLiteral("-cfg /srv/arcade.ini"));
    // The id range grew by exactly one, so there was one import and no leftover from the pending
    // stage.
    EXPECT_EQ(catalogue().emulatorIdEnd(), before.size() + 1);
}

// The loop runs twice, first with Cancel and then with reject(), which is what Escape calls on a
// dialog. Both must undo an import that was already written to the catalogue.
TEST_F(ImportExportWindowTest, CancelAndEscapeTakeAPendingImportBack)
{
    const QList<EmulatorRecord> before = allEmulators();
    for (const bool escape : {false, true}) {
        frmImportExportWizard wizard(*context, window.get());
        wizard.show();
        importTheFile(wizard);
        // Reading the file already adds the emulator: the id range is one larger before the wizard
        // is finished.
        ASSERT_TRUE(wizard.Wizard().ImportPending());
        EXPECT_EQ(catalogue().emulatorIdEnd(), before.size() + 1);
        if (escape)
            wizard.reject();
        else
            Child<QPushButton>(wizard, "cmdCancel")->click();
        EXPECT_FALSE(wizard.isVisible());
        // -1 means no import. The catalogue compares equal to its earlier snapshot, so the pending
        // emulator was removed.
        EXPECT_EQ(wizard.ImportedEmulator(), -1);
        EXPECT_EQ(allEmulators(), before) << (escape ? "Escape" : "Cancel");
    }
}

// The first wizard imports and cancels, showing that a cancelled import blocks nothing. `first`
// then imports for real, and `again` must be refused.
TEST_F(ImportExportWindowTest, AFileOfAnEmulatorAlreadyThereStaysOnTheFilePageWithAMessage)
{
    frmImportExportWizard wizard(*context, window.get());
    wizard.show();
    importTheFile(wizard);
    Child<QPushButton>(wizard, "cmdCancel")->click();
    // The same emulator twice: the second import is refused.
    frmImportExportWizard first(*context, window.get());
    first.show();
    importTheFile(first);
    toTheLastPage(first);
    Child<QPushButton>(first, "cmdNext")->click();
    ASSERT_GE(first.ImportedEmulator(), 0);
    const QList<EmulatorRecord> before = allEmulators();
    frmImportExportWizard again(*context, window.get());
    again.show();
    importTheFile(again);
    // The refusal keeps the wizard open on the file page, shows ImportedNameTaken, and leaves the
    // catalogue unchanged.
    EXPECT_EQ(again.Wizard().Stage(), ImportExportWizard::FilePage);
    EXPECT_TRUE(MessagesShown(prompter).contains(Message::ImportedNameTaken)) << "the name is taken";
    EXPECT_EQ(allEmulators(), before);
    EXPECT_TRUE(again.isVisible());
}

// With export preselected, the first Next goes straight to the emulator list, and Next stays
// disabled until one is chosen.
TEST_F(ImportExportWindowTest, AnExportWritesTheChosenEmulatorAndCloses)
{
    frmImportExportWizard wizard(*context, window.get());
    wizard.show();
    Child<QPushButton>(wizard, "cmdNext")->click();
    EXPECT_TRUE(Child<QComboBox>(wizard, "cboEmulators")->isVisible());
    EXPECT_FALSE(Child<QPushButton>(wizard, "cmdNext")->isEnabled());
    Child<QComboBox>(wizard, "cboEmulators")
        ->setCurrentIndex(Child<QComboBox>(wizard, "cboEmulators")->findText(QStringLiteral("Demo Console")));
    ASSERT_TRUE(Child<QPushButton>(wizard, "cmdNext")->isEnabled());
    Child<QPushButton>(wizard, "cmdNext")->click();
    // After the emulator the next page is already the finish page, with the finishing caption.
    EXPECT_EQ(Child<QPushButton>(wizard, "cmdNext")->text(), text(28));
    const QString target = m_files.filePath(QStringLiteral("console.kav"));
    answerBrowse(wizard, target);
    Child<QPushButton>(wizard, "cmdBrowse")->click();
    // An export asks with a save dialog, and the suggested file name ends in ".KAV" in upper case.
    EXPECT_EQ(asked.kind, Request::Kind::SaveFile);
    EXPECT_TRUE(asked.fileName.endsWith(QStringLiteral(".KAV"))) << asked.fileName.toStdString();
    // Finishing writes the chosen file and closes. An export leaves ImportedEmulator at -1.
    Child<QPushButton>(wizard, "cmdNext")->click();
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(wizard.ImportedEmulator(), -1);
}

// Started from the menu, the wizard and then the emulators editor open modally. Each handler runs
// while its window is up.
TEST_F(ImportExportWindowTest, TheMenuItemImportsAndEndsInTheEditorOnTheNewEmulator)
{
    QAction* item = window->findChild<QAction*>(QStringLiteral("mnuImportExport"));
    ASSERT_TRUE(item->isEnabled());
    QString shownInEditor;
    WhenShown<frmImportExportWizard>([&](frmImportExportWizard* wizard) {
        importTheFile(*wizard);
        toTheLastPage(*wizard);
        // Finishing the wizard opens the editor, so this handler has to be registered before the
        // final Next click.
        WhenShown<frmEmulators>([&](frmEmulators* editor) {
            shownInEditor = Child<QComboBox>(editor, "cboEmulators")->currentText();
            editor->reject();
        });
        Child<QPushButton>(wizard, "cmdNext")->click();
    });
    // trigger() returns only after the wizard and the editor have both closed, so shownInEditor is
    // set by then.
    item->trigger();
    EXPECT_EQ(shownInEditor, QStringLiteral("Imported Arcade"));
    // Cancelling the editor keeps the import; the emulator list shows it.
    bool listed = false;
    for (const EmulatorRecord& emulator : allEmulators())
        listed = listed || emulator.strName == QStringLiteral("Imported Arcade");
    EXPECT_TRUE(listed);
    EXPECT_GE(rowOf(Child<tallix::Tallix>(window, "lstEmulators"), QStringLiteral("Imported Arcade")), 0);
}

// The catalogue is cut down to the favourites entry with no games, and both lists are refilled so
// the window matches it.
TEST_F(ImportExportWindowTest, AnEmptyCatalogueStartsAtTheImportFile)
{
    // The favourites alone: no emulator yet, and no game.
    const EmulatorRecord favourites = catalogue().emulator(Catalogue::FavouritesEntry);
    catalogue().ResetEmulators(favourites);
    catalogue().ClearGames();
    window->FillEmulatorList(true);
    window->ListGames();
    const QList<EmulatorRecord> before = allEmulators();
    int stage = -1;
    bool importChosen = false;
    WhenShown<frmImportExportWizard>([&](frmImportExportWizard* wizard) {
        stage = wizard->Wizard().Stage();
        importChosen = Child<QRadioButton>(wizard, "optExportEmulator", 1)->isChecked();
        // Unlike the first test, where Back is hidden on the first page, here Back is visible on
        // the file page.
        EXPECT_TRUE(Child<QPushButton>(wizard, "cmdBack")->isVisible());
        Child<QPushButton>(wizard, "cmdCancel")->click();
    });
    // ShowImportExport decides the starting page. With nothing to export it opens at the import
    // file with import already chosen.
    ShowImportExport(window->Context(), window.get());
    EXPECT_EQ(stage, ImportExportWizard::FilePage);
    EXPECT_TRUE(importChosen);
    // Cancelling at the file page, before any file is read, leaves the emulators as they were.
    EXPECT_EQ(allEmulators(), before);
}

} // namespace
} // namespace kavra::test
