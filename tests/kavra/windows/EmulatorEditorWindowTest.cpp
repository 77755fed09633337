// The emulator editor as the main window opens it: adding, editing and
// cancelling, what OK writes, and how the editor answers names it cannot take.
#include "MainWindowFixture.h"
#include "support/WaitFor.h"
#include "ModalWindows.h"

#include "emulators/EmulatorEdits.h"
#include "support/TestFiles.h"
#include "windows/emulators/EmulatorDetailsTab.h"
#include "windows/emulators/EmulatorGroupsTab.h"
#include "windows/emulators/EmulatorOptionsTab.h"
#include "windows/emulators/EmulatorParametersTab.h"
#include "windows/emulators/frmEmulators.h"
#include "windows/emulators/frmParameterEntry.h"
#include "windows/main/MainMenus.h"
#include "windows/shared/ctlMediaLocationManager.h"
#include "support/ShownMessages.h"
#include "WindowChild.h"

#include <tallix/Tallix.h>
#include <velmar/CommandButtonEX.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QScopeGuard>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace kavra::test {
namespace {

// Each test opens the emulator editor from the main window, as a user would, and checks what it
// leaves in the catalogue, on disk and in the main window.
class EmulatorEditorWindowTest : public MainWindowFixture {
protected:
    // Opens the editor from the main window's button and runs `act` in it.
    void edit(std::function<void(frmEmulators*)> act)
    {
        // Set inside the handler, so the test fails if the editor never appeared, even when `act`
        // made no check of its own.
        bool opened = false;
        // The handler runs with the editor once it is shown; the editor's modal loop blocks the
        // Click below until the handler closes the window.
        WhenShown<frmEmulators>([&](frmEmulators* editor) {
            opened = true;
            act(editor);
            // The editor is still open when `act` did not close it; Escape cancels it so that the
            // blocked Click can return.
            if (editor->isVisible()) {
                // Whatever was edited is dropped.
                const int answer = std::exchange(prompter.defaultAnswer, msgbox::AnswerYes);
                QTest::keyClick(editor, Qt::Key_Escape);
                prompter.defaultAnswer = answer;
            }
        });
        // Emitting the button's Click signal runs the same handler as pressing it, without needing
        // the button to be visible and under the mouse.
        Q_EMIT Child<velmar::CommandButtonEX>(window, "cmdEmulators")->Click();
        EXPECT_TRUE(opened);
    }

    // Picks an emulator as the user would. It fails the current test when the name is not listed.
    static void choose(frmEmulators* editor, const QString& name)
    {
        const int row = Child<QComboBox>(editor, "cboEmulators")->findText(name);
        ASSERT_GE(row, 0) << name.toStdString();
        Child<QComboBox>(editor, "cboEmulators")->setCurrentIndex(row);
        // Setting the index from code does not emit `activated`, so it is emitted here by hand to
        // run the editor's handler for a user's choice.
        Q_EMIT Child<QComboBox>(editor, "cboEmulators")->activated(row);
    }

    // Replaces the whole selection. Every row given must exist, or topLevelItem returns null.
    static void selectParameters(frmEmulators* editor, const QList<int>& rows)
    {
        QTreeWidget* list = Child<QTreeWidget>(editor, "lvwParameters");
        list->clearSelection();
        for (int row : rows)
            list->topLevelItem(row)->setSelected(true);
    }

    QString file(const char* name) const { return appPath() + u'/' + QLatin1String(name); }
    // A byte-for-byte snapshot of the three files the catalogue is saved to, so a test can prove
    // that nothing was written.
    QMap<QString, QByteArray> catalogueFiles() const
    {
        QMap<QString, QByteArray> bytes;
        for (const char* name : {"Emulators.KAV", "Games.KAV", "Kavra.INI"})
            bytes[QLatin1String(name)] = readBytes(file(name));
        return bytes;
    }
};

TEST_F(EmulatorEditorWindowTest, ANewEmulatorWithAParameterIsSavedByOkAndListedByTheMainWindow)
{
    edit([this](frmEmulators* editor) {
        Child<QPushButton>(editor, "cmdNew")->click();
        // A new emulator starts on the first tab, with the cursor in the name box.
        EXPECT_EQ(Child<QTabWidget>(editor, "tabEmulator")->currentIndex(), 0);
        EXPECT_EQ(editor->focusWidget(), Child<QLineEdit>(editor, "txtName"));
        EXPECT_EQ(Child<QComboBox>(editor, "cboEmulators")->currentIndex(), -1)
            << "a new emulator is listed once it has a name";
        QTest::keyClicks(Child<QLineEdit>(editor, "txtName"), QStringLiteral("Pocket Micro"));
        Child<QLineEdit>(editor, "txtEXE")->setText(QStringLiteral("/usr/bin/pocket"));
        Child<QTabWidget>(editor, "tabEmulator")->setCurrentIndex(3);
        WhenShown<frmParameterEntry>([](frmParameterEntry* entry) {
            EXPECT_EQ(entry->windowTitle(), QStringLiteral("Add a parameter to Pocket Micro"));
            EXPECT_FALSE(Child<QPushButton>(entry, "cmdOK")->isEnabled());
            QTest::keyClicks(Child<QLineEdit>(entry, "txtDescription"), QStringLiteral("Full screen"));
            EXPECT_FALSE(Child<QPushButton>(entry, "cmdOK")->isEnabled()) << "a switch needs its text";
            QTest::keyClicks(Child<QLineEdit>(entry, "txtParameter"), QStringLiteral("-fs"));
            ASSERT_TRUE(Child<QPushButton>(entry, "cmdOK")->isEnabled());
            // Return in the parameter box accepts the entry dialog, which closes it, and the new
            // parameter lands in the editor's list.
            QTest::keyClick(Child<QLineEdit>(entry, "txtParameter"), Qt::Key_Return);
        });
        Child<QPushButton>(editor, "cmdAddParameter")->click();
        ASSERT_EQ(Child<QTreeWidget>(editor, "lvwParameters")->topLevelItemCount(), 1);
        EXPECT_EQ(Child<QTreeWidget>(editor, "lvwParameters")->topLevelItem(0)->text(1), QStringLiteral("-fs"));
        // A program not installed yet may be kept when the user says so.
        prompter.answer(msgbox::AnswerYes);
        Child<QPushButton>(editor, "cmdOK")->click();
        EXPECT_FALSE(editor->isVisible());
    });
    const QByteArray emulators = readBytes(file("Emulators.KAV"));
    // The catalogue file stores each field on its own CRLF-ended line, so a field is matched with
    // line ends on both sides to avoid matching part of another line.
    EXPECT_TRUE(emulators.contains("\r\nPocket Micro\r\n"));
    EXPECT_TRUE(emulators.contains("\r\n/usr/bin/pocket\r\n"));
    EXPECT_TRUE(emulators.contains("\r\n-fs\r\n"));
    EXPECT_GE(rowOf(Child<tallix::Tallix>(window, "lstEmulators"), QStringLiteral("Pocket Micro")), 0);
    // The demo catalogue starts with three emulators; the title counts the new one as the fourth.
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("4 emulators"))) << window->windowTitle().toStdString();
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::ProgramMissing});

    // Reloading from disk proves that the parameter's description was saved as well as its switch.
    restart();
    const int pocket = catalogue().EmulatorIdOf(QStringLiteral("Pocket Micro")).value;
    ASSERT_GT(pocket, 0);
    EXPECT_EQ(catalogue().emulator(EmulatorId(pocket)).Parameters.first().strDescription, QStringLiteral("Full screen"));
}

TEST_F(EmulatorEditorWindowTest, CancelLeavesTheCatalogueInMemoryAndOnDiskAsItWas)
{
    // Taken before any edit; every one of these must be equal again after the cancel.
    const QMap<QString, QByteArray> files = catalogueFiles();
    const QList<EmulatorRecord> emulators = allEmulators();
    const QList<GameRecord> games = allGames();
    const QStringList icons = catalogue().gstrEmulatorIcons;
    edit([this](frmEmulators* editor) {
        choose(editor, QStringLiteral("Demo Arcade"));
        Child<QLineEdit>(editor, "txtName")->setText(QStringLiteral("Arcade Deluxe"));
        Child<QLineEdit>(editor, "txtExtractDirectory")->setText(QStringLiteral("/tmp/elsewhere"));
        // Every answer below is Yes, so each edit really happens inside the editor before the
        // cancel throws it away.
        prompter.answer(msgbox::AnswerYes); // every game takes the new extract path
        Child<QPushButton>(editor, "cmdNew")->click();
        Child<QLineEdit>(editor, "txtName")->setText(QStringLiteral("Pocket Micro"));
        choose(editor, QStringLiteral("Demo Console"));
        selectParameters(editor, {0});
        prompter.answer(msgbox::AnswerYes);
        QTest::keyClick(Child<QTreeWidget>(editor, "lvwParameters"), Qt::Key_Delete);
        selectParameters(editor, {1, 2});
        prompter.answer(msgbox::AnswerYes);
        Child<QPushButton>(editor, "cmdApplyAll")->click();
        prompter.answer(msgbox::AnswerYes); // copy the games too
        Child<QPushButton>(editor, "cmdCopy")->click();
        choose(editor, QStringLiteral("Demo Computer"));
        prompter.answer(msgbox::AnswerYes);
        Child<QPushButton>(editor, "cmdDelete")->click();
        // The prompts come in the order the edits were made, one for each, which shows that each
        // edit reached its confirmation.
        EXPECT_EQ(MessagesShown(prompter),
                  (QList<Message>{Message::NewExtractPathForGames, Message::DeleteParameterEntry, Message::ApplyToAll,
                                  Message::CopyGamesToo, Message::DeleteEmulator}));
        // Escape asks before it drops all that; No (the default) keeps the window.
        prompter.messages.clear();
        prompter.answer(msgbox::AnswerNo);
        QTest::keyClick(editor, Qt::Key_Escape);
        ASSERT_EQ(MessagesShown(prompter), QList<Message>{Message::DiscardChanges});
        // The discard question is asked with its second button, No, as the default.
        EXPECT_TRUE(prompter.messages.first().style & msgbox::DefaultButton2);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_FALSE(editor->Cancelled());
        prompter.answer(msgbox::AnswerYes);
        QTest::keyClick(editor, Qt::Key_Escape);
        // Cancelled is true only after the second Escape, once the discard question has been
        // answered Yes.
        EXPECT_TRUE(editor->Cancelled());
    });
    EXPECT_EQ(allEmulators(), emulators);
    EXPECT_EQ(allGames(), games);
    EXPECT_EQ(catalogue().gstrEmulatorIcons, icons);
    EXPECT_EQ(catalogueFiles(), files);
    // The copy made in the editor and the delete of Demo Computer are both undone in the main
    // window's list.
    EXPECT_LT(rowOf(Child<tallix::Tallix>(window, "lstEmulators"), QStringLiteral("Pocket Micro")), 0);
    EXPECT_GE(rowOf(Child<tallix::Tallix>(window, "lstEmulators"), QStringLiteral("Demo Computer")), 0);
}

TEST_F(EmulatorEditorWindowTest, AWriteThatFailsAfterOkIsReportedAndTheChangeStaysForTheSaveAtExit)
{
    // A folder where the emulators file belongs cannot be written over, not even by root.
    ASSERT_TRUE(QFile::remove(file("Emulators.KAV")));
    // A directory with the file's name makes the save fail while leaving the rest of the folder
    // writable.
    ASSERT_TRUE(QDir().mkdir(file("Emulators.KAV")));
    edit([](frmEmulators* editor) {
        choose(editor, QStringLiteral("Demo Arcade"));
        Child<QLineEdit>(editor, "txtName")->setText(QStringLiteral("Arcade Deluxe"));
        Child<QPushButton>(editor, "cmdOK")->click();
        EXPECT_FALSE(editor->isVisible()) << "the window closes all the same";
    });
    // The failure is reported once as a warning that names the file which could not be written.
    ASSERT_EQ(MessagesShown(prompter), QList<Message>{Message::FileNotWritten});
    EXPECT_EQ(prompter.messages.first().replacement, QStringLiteral("Emulators.KAV"));
    EXPECT_EQ(prompter.messages.first().style, msgbox::Exclamation);
    EXPECT_TRUE(QFileInfo(file("Emulators.KAV")).isDir()) << "nothing was written in its place";
    // The rename still stands in memory and in the main window, even though it was not written to
    // disk.
    EXPECT_GT(catalogue().EmulatorIdOf(QStringLiteral("Arcade Deluxe")).value, 0);
    EXPECT_GE(rowOf(Child<tallix::Tallix>(window, "lstEmulators"), QStringLiteral("Arcade Deluxe")), 0);

    ASSERT_TRUE(QDir().rmdir(file("Emulators.KAV")));
    // Once the directory is gone, the save at exit writes the rename that was kept in memory.
    StartUp::SaveAll(*context);
    EXPECT_TRUE(readBytes(file("Emulators.KAV")).contains("\r\nArcade Deluxe\r\n"));
}

TEST_F(EmulatorEditorWindowTest, ANameTheEmulatorCannotHaveIsExplainedAndTheEditorStaysOnIt)
{
    // Each case gives a name, the message it must raise, and the text put into that message: the
    // offending character, the name itself, or the length limit.
    const struct {
        QString typed;
        Message message;
        // For example, 101 characters go one over the limit of 100 that the message names, and a
        // tab character is named by its code point, U+0009.
        QString replacement;
    } cases[] = {
        {QStringLiteral("demo console"), Message::EmulatorNameDuplicate, QStringLiteral("demo console")},
        // reserved for the favourites list
        {QStringLiteral("Favourites"), Message::EmulatorNameReserved, QStringLiteral("Favourites")},
        {QStringLiteral("  "), Message::EmulatorNameEmpty, QString()},
        {QStringLiteral("Left|Right"), Message::EmulatorNameCharacter, QStringLiteral("|")},
        {QStringLiteral("Tab\tName"), Message::EmulatorNameCharacter, QStringLiteral("U+0009")},
        {QString(101, u'x'), Message::EmulatorNameTooLong, QStringLiteral("100")},
    };
    edit([&](frmEmulators* editor) {
        choose(editor, QStringLiteral("Demo Arcade"));
        for (const auto& c : cases) {
            prompter.messages.clear();
            // The editor starts each case on another tab, so the test can see it move back to the
            // first tab, where the name is.
            Child<QTabWidget>(editor, "tabEmulator")->setCurrentIndex(3);
            Child<QLineEdit>(editor, "txtName")->setText(c.typed);
            Child<QPushButton>(editor, "cmdOK")->click();
            ASSERT_TRUE(editor->isVisible()) << c.typed.toStdString();
            ASSERT_EQ(MessagesShown(prompter), QList<Message>{c.message}) << c.typed.toStdString();
            EXPECT_EQ(prompter.messages.first().replacement, c.replacement);
            EXPECT_FALSE(prompter.messages.first().text.isEmpty());
            EXPECT_EQ(Child<QTabWidget>(editor, "tabEmulator")->currentIndex(), 0);
            EXPECT_EQ(editor->focusWidget(), Child<QLineEdit>(editor, "txtName"));
            // Choosing another emulator is refused the same way.
            prompter.messages.clear();
            // Leaving a bad name by choosing another emulator raises the same message and keeps
            // Demo Arcade chosen.
            choose(editor, QStringLiteral("Demo Computer"));
            EXPECT_EQ(MessagesShown(prompter), QList<Message>{c.message});
            EXPECT_EQ(Child<QComboBox>(editor, "cboEmulators")->currentText(), QStringLiteral("Demo Arcade"));
        }
        // A name that passes every check lets OK close the editor, which proves that the cases
        // above left nothing stuck.
        Child<QLineEdit>(editor, "txtName")->setText(QStringLiteral("Demo Arcade II"));
        Child<QPushButton>(editor, "cmdOK")->click();
        EXPECT_FALSE(editor->isVisible());
    });
    EXPECT_GT(catalogue().EmulatorIdOf(QStringLiteral("Demo Arcade II")).value, 0);
}

// A typo in a program path is caught when it is saved, not when a game fails
// to start: OK names the path, No (the default) goes back to it.
TEST_F(EmulatorEditorWindowTest, OkAsksBeforeSavingAProgramThatCannotRunAndNoGoesBackToIt)
{
    const QString text = file("notes.txt");
    writeBytes(text, "not a program");
    const QString missing = file("emus/fceu");
    // The three cases are a file that does not exist, a folder, and a text file in the alternate
    // program box; the alternate box is checked as well as the main one.
    const struct {
        bool alternate;
        QString path;
        Message message;
    } cases[] = {
        {false, missing, Message::ProgramMissing},
        {false, appPath(), Message::ProgramNotExecutable},
        {true, text, Message::ProgramNotExecutable},
    };
    // The file's bytes before any edit, compared again after the No answers below.
    const QByteArray before = readBytes(file("Emulators.KAV"));
    edit([&](frmEmulators* editor) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path.toStdString());
            choose(editor, QStringLiteral("Demo Arcade"));
            QLineEdit* box = Child<QLineEdit>(editor, c.alternate ? "txtAlternateEXE" : "txtEXE");
            box->setText(c.path);
            Child<QTabWidget>(editor, "tabEmulator")->setCurrentIndex(3);
            prompter.messages.clear();
            // No keeps the editor open on the faulty box, with nothing saved.
            prompter.answer(msgbox::AnswerNo);
            Child<QPushButton>(editor, "cmdOK")->click();
            ASSERT_TRUE(editor->isVisible());
            ASSERT_EQ(MessagesShown(prompter), QList<Message>{c.message});
            // The message names the exact path that was typed.
            EXPECT_EQ(prompter.messages.first().replacement, c.path);
            EXPECT_TRUE(prompter.messages.first().style & msgbox::DefaultButton2) << "No is the default";
            EXPECT_EQ(Child<QTabWidget>(editor, "tabEmulator")->currentIndex(), 0);
            EXPECT_EQ(editor->focusWidget(), box);
            // The path is put right before the next case, so that each case raises only its own
            // message; the alternate box is cleared instead, since it may stay empty.
            box->setText(c.alternate ? QString() : QStringLiteral(KAVRA_DEMO_EMULATOR));
        }
        // The last path was put right: nothing more to ask.
        prompter.messages.clear();
        // Choosing Demo Console is let through; the missing path is caught only by OK, which takes
        // the editor back to Demo Arcade and to the box that holds the path.
        Child<QLineEdit>(editor, "txtEXE")->setText(missing);
        choose(editor, QStringLiteral("Demo Console"));
        prompter.answer(msgbox::AnswerNo);
        Child<QPushButton>(editor, "cmdOK")->click();
        EXPECT_EQ(Child<QComboBox>(editor, "cboEmulators")->currentText(), QStringLiteral("Demo Arcade"))
            << "the editor goes back to it";
        EXPECT_EQ(editor->focusWidget(), Child<QLineEdit>(editor, "txtEXE"));
        EXPECT_EQ(readBytes(file("Emulators.KAV")), before) << "nothing saved";
        // Yes keeps the missing program, which is then saved.
        prompter.answer(msgbox::AnswerYes);
        Child<QPushButton>(editor, "cmdOK")->click();
        EXPECT_FALSE(editor->isVisible());
    });
    EXPECT_TRUE(readBytes(file("Emulators.KAV")).contains("\r\n" + missing.toUtf8() + "\r\n"));
}

// The program chooser shows the files one may execute, whatever their names,
// and every file one choice away.
TEST_F(EmulatorEditorWindowTest, TheProgramChooserListsExecutablesFirstAndAllFilesOnRequest)
{
    // The folder holds a text file, an executable copy of the demo emulator named without an
    // extension, and a subfolder.
    const QString folder = file("emus");
    writeBytes(folder + QStringLiteral("/readme.txt"), "text");
    const QString program = folder + QStringLiteral("/fceux");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KAVRA_DEMO_EMULATOR), program));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/cores")));
    // Reads the names shown by Qt's own file dialog list view; when that view cannot be found the
    // result is empty and the wait below fails instead of crashing.
    const auto shownNames = [](QFileDialog* dialog) {
        auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
        QStringList names;
        for (int row = 0; view && row < view->model()->rowCount(view->rootIndex()); ++row)
            names << view->model()->index(row, 0, view->rootIndex()).data().toString();
        names.sort();
        return names;
    };
    edit([&](frmEmulators* editor) {
        choose(editor, QStringLiteral("Demo Arcade"));
        Child<QLineEdit>(editor, "txtEXE")->setText(folder + QStringLiteral("/old-name"));
        bool shown = false;
        // The handler runs while the dialog is open, and the click on the browse button does not
        // return until it closes.
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            shown = true;
            // A failed check below must not leave the dialog open.
            const auto closed = qScopeGuard([dialog] {
                if (dialog->isVisible())
                    dialog->reject();
            });
            // The dialog's file system model fills its list in the background, so the names are
            // waited for; at first only the subfolder and the executable are listed.
            KAVRA_WAIT_EQ(shownNames(dialog), (QStringList{"cores", "fceux"}), 15000);
            const QStringList filters = dialog->nameFilters();
            ASSERT_EQ(filters.size(), 2);
            // The second filter shows every file. Choosing it from code is followed by the signal
            // that a user's choice would send.
            dialog->selectNameFilter(filters.last());
            Q_EMIT dialog->filterSelected(filters.last());
            KAVRA_WAIT_EQ(shownNames(dialog), (QStringList{"cores", "fceux", "readme.txt"}), 15000);
            // Typed, as a user may: the view's selection follows its model, which a busy machine delays.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // The full path is typed into the name box, and accepting the dialog takes what that
            // box holds.
            name->setText(program);
            static_cast<QDialog*>(dialog)->accept();
        });
        // The first browse button belongs to the main program path box.
        Child<QPushButton>(editor, "cmdBrowse", 0)->click();
        EXPECT_TRUE(shown);
        // std::string makes gtest print both paths in full if they differ.
        EXPECT_EQ(Child<QLineEdit>(editor, "txtEXE")->text().toStdString(), program.toStdString());
    });
}

TEST_F(EmulatorEditorWindowTest, TheFavouritesEntryOffersOnlyItsGroupsAndImage)
{
    edit([](frmEmulators* editor) {
        // With no emulator chosen, all five tabs are disabled.
        for (int tab = 0; tab < 5; ++tab)
            EXPECT_FALSE(Child<QTabWidget>(editor, "tabEmulator")->isTabEnabled(tab)) << "nothing chosen yet: " << tab;
        choose(editor, QStringLiteral("Favourites"));
        // The favourites entry enables only the third and fifth tabs, and the editor moves to the
        // third.
        const bool enabled[] = {false, false, true, false, true};
        for (int tab = 0; tab < 5; ++tab)
            EXPECT_EQ(Child<QTabWidget>(editor, "tabEmulator")->isTabEnabled(tab), enabled[tab]) << tab;
        EXPECT_EQ(Child<QTabWidget>(editor, "tabEmulator")->currentIndex(), 2);
        EXPECT_FALSE(Child<ctlMediaLocationManager>(editor, "mlmMediaLocations")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(editor, "cmdCopy")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(editor, "cmdDelete")->isEnabled());
        // Choosing an ordinary emulator enables everything again and goes back to the first tab.
        choose(editor, QStringLiteral("Demo Arcade"));
        EXPECT_EQ(Child<QTabWidget>(editor, "tabEmulator")->currentIndex(), 0);
        EXPECT_TRUE(Child<ctlMediaLocationManager>(editor, "mlmMediaLocations")->isEnabled());
        EXPECT_TRUE(Child<QPushButton>(editor, "cmdCopy")->isEnabled());
    });
}

TEST_F(EmulatorEditorWindowTest, OptionsThatDependOnOthersFollowThem)
{
    // Shown on its own, so that it can hold the keyboard focus that leaving a box needs.
    frmEmulators shown(*context, window.get());
    shown.show();
    frmEmulators* editor = &shown;
    {
        choose(editor, QStringLiteral("Demo Arcade"));
        Child<QCheckBox>(editor, "chkSingleGameEmulator")->setChecked(true);
        // A single-game emulator turns off all three image options.
        EXPECT_FALSE(Child<QCheckBox>(editor, "chkSingleImage")->isEnabled());
        EXPECT_FALSE(Child<QCheckBox>(editor, "chkIncludeFullPath")->isEnabled());
        EXPECT_FALSE(Child<QCheckBox>(editor, "chkMultipleImages")->isEnabled());
        Child<QCheckBox>(editor, "chkSingleGameEmulator")->setChecked(false);
        EXPECT_TRUE(Child<QCheckBox>(editor, "chkSingleImage")->isEnabled());
        Child<QCheckBox>(editor, "chkSingleImage")->setChecked(false);
        // Multiple images depend on single image being ticked.
        EXPECT_FALSE(Child<QCheckBox>(editor, "chkMultipleImages")->isEnabled());
        Child<QCheckBox>(editor, "chkSingleImage")->setChecked(true);
        EXPECT_TRUE(Child<QCheckBox>(editor, "chkMultipleImages")->isEnabled());

        // The first launch option turns off the TSR option, and the second turns it back on.
        Child<QRadioButton>(editor, "optLaunch", 0)->setChecked(true);
        EXPECT_FALSE(Child<QCheckBox>(editor, "chkUseTSRs")->isEnabled());
        Child<QRadioButton>(editor, "optLaunch", 1)->setChecked(true);
        EXPECT_TRUE(Child<QCheckBox>(editor, "chkUseTSRs")->isEnabled());

        // Leaving the block identifier empty falls back to the whole text.
        Child<QTabWidget>(editor, "tabEmulator")->setCurrentIndex(1);
        editor->activateWindow();
        // Focus can move between boxes only in the active window, so the test waits until the
        // editor is the active window.
        ASSERT_TRUE(QTest::qWaitFor([editor] { return QApplication::activeWindow() == editor; }));
        Child<QLineEdit>(editor, "txtInformationBlockIdentifier")->setText(QStringLiteral("$info"));
        Child<QRadioButton>(editor, "optDisplayInfo", 1)->setChecked(true);
        EXPECT_FALSE(Child<QCheckBox>(editor, "chkDisplayAllIfNotFound")->isEnabled());
        Child<QLineEdit>(editor, "txtInformationBlockIdentifier")->clear();
        Child<QLineEdit>(editor, "txtInformationBlockIdentifier")->setFocus();
        // Moving the focus to another box is what makes the editor act on the now empty
        // identifier.
        Child<QLineEdit>(editor, "txtGameIdentifier")->setFocus();

        // With no identifier, the option that needs one falls back to the first choice and is
        // disabled, and the editor's details now ask for the whole text.
        EXPECT_TRUE(Child<QRadioButton>(editor, "optDisplayInfo", 0)->isChecked());
        EXPECT_FALSE(Child<QRadioButton>(editor, "optDisplayInfo", 1)->isEnabled());
        EXPECT_TRUE(Child<QCheckBox>(editor, "chkDisplayAllIfNotFound")->isEnabled());
        EXPECT_TRUE(editor->Editor().Details().booDisplayAllInfo);
    }
}

TEST_F(EmulatorEditorWindowTest, TheParameterButtonsFollowTheSelection)
{
    edit([](frmEmulators* editor) {
        choose(editor, QStringLiteral("Demo Arcade"));
        // At least four rows are needed so that rows 1 and 3 exist, and so that the last row is
        // not one of them.
        const int last = Child<QTreeWidget>(editor, "lvwParameters")->topLevelItemCount() - 1;
        ASSERT_GE(last, 3);
        const struct {
            QList<int> rows;
            bool edit, up, down, setGroup, addToGroup;
        } cases[] = {
            {{}, false, false, false, false, false},
            {{0}, true, false, true, false, true},
            {{last}, true, true, false, false, true},
            {{1, 3}, false, false, false, true, true},
        };
        for (const auto& c : cases) {
            selectParameters(editor, c.rows);
            // Delete and Copy follow the same rule as Edit: exactly one row selected.
            EXPECT_EQ(Child<QPushButton>(editor, "cmdEditParameter")->isEnabled(), c.edit) << c.rows.size();
            EXPECT_EQ(Child<QPushButton>(editor, "cmdDeleteParameter")->isEnabled(), c.edit);
            EXPECT_EQ(Child<QPushButton>(editor, "cmdCopyParameter")->isEnabled(), c.edit);
            EXPECT_EQ(Child<QPushButton>(editor, "cmdParameterUp")->isEnabled(), c.up);
            EXPECT_EQ(Child<QPushButton>(editor, "cmdParameterDown")->isEnabled(), c.down);
            EXPECT_EQ(Child<QPushButton>(editor, "cmdSetGroup")->isEnabled(), c.setGroup);
            EXPECT_EQ(Child<QPushButton>(editor, "cmdAddToGroup")->isEnabled(), c.addToGroup);
            EXPECT_EQ(Child<QPushButton>(editor, "cmdApplyAll")->isEnabled(), c.addToGroup);
            EXPECT_TRUE(Child<QPushButton>(editor, "cmdAddParameter")->isEnabled());
        }
        // Down moves the parameter and keeps it selected.
        selectParameters(editor, {0});
        const QString first = Child<QTreeWidget>(editor, "lvwParameters")->topLevelItem(0)->text(0);
        Child<QPushButton>(editor, "cmdParameterDown")->click();
        EXPECT_EQ(Child<QTreeWidget>(editor, "lvwParameters")->topLevelItem(1)->text(0), first);
        // After the move, the selection follows the parameter to row 1.
        EXPECT_EQ(editor->findChild<EmulatorParametersTab*>()->SelectedParameters(), QList<int>{1});
    });
}

TEST_F(EmulatorEditorWindowTest, TheParameterColumnsShowTheirTextsUncut)
{
    edit([](frmEmulators* editor) {
        choose(editor, QStringLiteral("Demo Arcade"));
        QTreeWidget* list = Child<QTreeWidget>(editor, "lvwParameters");
        ASSERT_GT(list->topLevelItemCount(), 0);
        const QFontMetrics metrics(list->font());
        // Column 0 is left out; every later column must be wider than the longest text it holds,
        // as measured in the list's own font.
        for (int column = 1; column < 5; ++column) {
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                const QString text = list->topLevelItem(row)->text(column);
                EXPECT_GT(list->columnWidth(column), metrics.horizontalAdvance(text)) << text.toStdString();
            }
        }
    });
}

TEST_F(EmulatorEditorWindowTest, AddingAGameWithoutAnyEmulatorOffersTheEditorOnce)
{
    // Marking every game deleted and resetting the emulators leaves a catalogue with no emulator,
    // which is the case this test covers.
    for (GameId game : catalogue().games())
        catalogue().game(game).booDeleted = true;
    context->ResetEmulators();
    window->FillEmulatorList(true);
    window->FillGames(GamesListing::Mode::Restore);
    ASSERT_FALSE(EmulatorEdits::AnyEmulator(catalogue()));
    // Adding games is still offered, so the user can be guided to create an emulator first.
    ASSERT_TRUE(Child<velmar::CommandButtonEX>(window, "cmdAdd")->isEnabled());
    QAction* addGames = window->findChild<QAction*>(QStringLiteral("mnuAddGames"));
    ASSERT_TRUE(addGames->isEnabled());

    prompter.answer(msgbox::AnswerNo);
    Q_EMIT Child<velmar::CommandButtonEX>(window, "cmdAdd")->Click();
    // No dismisses the offer, and the message is the one for adding a single game.
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::NoEmulatorForGame});

    // Yes opens the editor; cancelled, it is not offered again.
    prompter.messages.clear();
    prompter.answer(msgbox::AnswerYes);
    bool opened = false;
    // The editor opens with the focus on New, since there is no emulator to edit.
    WhenShown<frmEmulators>([&opened](frmEmulators* editor) {
        opened = true;
        EXPECT_EQ(editor->focusWidget(), Child<QPushButton>(editor, "cmdNew"));
        Child<QPushButton>(editor, "cmdCancel")->click();
    });
    addGames->trigger();
    EXPECT_TRUE(opened);
    // The menu item raises the message for adding several games, and cancelling the editor raises
    // no second offer.
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::NoEmulatorForGames});
}

} // namespace
} // namespace kavra::test
