/*
 * Exercises the game name manager window and the emulator resource editor by driving their child
 * widgets, which are looked up by object name, and then checking the catalogue, the prompter and
 * the files on disk. The fixture adds helpers that read the resource list as text, read an
 * editor's checked emulators, and read or overwrite the names of one emulator's games. A dialog
 * that opens modally is scripted by a WhenShown handler, which must be registered before the click
 * that opens it. Answers to yes/no prompts are also set on the prompter before the click that
 * asks. Resource files are written under appPath()/Resources and read back line by line.
 */
#include "MainWindowFixture.h"
#include "ToolWindowTesting.h"

#include "files/TextFile.h"
#include "resources/GameNameManager.h"
#include "windows/resources/frmEmulatorResourceEditor.h"
#include "windows/resources/frmGameNameManager.h"
#include "support/ShownMessages.h"
#include "WindowChild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace kavra::test {
namespace {

class NameManagerWindowTest : public MainWindowFixture {
protected:
    // Maps an emulator name to its numeric id, which is used to build the pipe-separated id lists
    // such as "|3|5|" that resource entries hold.
    int emulator(const QString& name) const { return context->catalogue.EmulatorIdOf(name).value; }
    // Expectations use localised runtime texts by number, so they follow the localiser and not
    // literal wording.
    QString text(int number) const { return context->localiser.RuntimeTextItem(number); }

    // Renders each top-level row of lvwResources as "file | emulators", for example
    // "/res/arcade.krf | Demo Arcade". The list is looked up again for each row, and the rows are
    // returned in display order.
    static QStringList rows(const frmGameNameManager& manager)
    {
        QStringList shown;
        for (int row = 0; row < Child<QTreeWidget>(manager, "lvwResources")->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = Child<QTreeWidget>(manager, "lvwResources")->topLevelItem(row);
            shown << item->text(0) + QStringLiteral(" | ") + item->text(1);
        }
        return shown;
    }
    // Collects the texts of checked items in list order. An empty result means nothing is checked.
    static QStringList checkedNames(const QListWidget* list)
    {
        QStringList names;
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->checkState() == Qt::Checked)
                names << list->item(row)->text();
        }
        return names;
    }
    // Exactly one exact match is required, so a missing or ambiguous name fails with the name in
    // the message. A fatal assertion here ends only this helper, not the calling test.
    static void check(QListWidget* list, const QString& name)
    {
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        found.first()->setCheckState(Qt::Checked);
    }
    // findText gives -1 when the text is absent, and that case is turned into a failure naming the
    // text.
    static void choose(QComboBox* list, const QString& text)
    {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
    }
    // Sorted so that comparisons do not depend on catalogue order. Duplicate names are kept, which
    // the matching test relies on.
    QStringList namesOf(const QString& emulatorName)
    {
        QStringList names;
        for (GameId id : catalogue().games()) {
            const GameRecord& game = catalogue().game(id);
            if (game.intEmulator == emulator(emulatorName))
                names << game.strName;
        }
        names.sort();
        return names;
    }
    // Writes through a non-const reference into the catalogue, so later windows and matches see
    // the new names. It is used to blank names before a match restores them.
    void renameGamesOf(const QString& emulatorName, const QString& name)
    {
        for (GameId id : catalogue().games()) {
            GameRecord& game = catalogue().game(id);
            if (game.intEmulator == emulator(emulatorName))
                game.strName = name;
        }
    }
};

TEST_F(NameManagerWindowTest, TheRegistryIsEditedThroughTheResourceEditor)
{
    // Built against an empty registry, so the matching tab starts disabled.
    frmGameNameManager manager(*context, window.get());
    EXPECT_FALSE(Child<QTabWidget>(manager, "tabMatching")->isTabEnabled(frmGameNameManager::MatchingTab))
        << "the registry is empty";
    // With no selected row, Edit and Delete stay disabled.
    EXPECT_FALSE(Child<QPushButton>(manager, "cmdEdit")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(manager, "cmdDelete")->isEnabled());
    EXPECT_EQ(Child<QTreeWidget>(manager, "lvwResources")->headerItem()->text(1), QStringLiteral("Emulator(s)"));

    // Registered before the Add click below, and it runs once the editor is shown. It checks the
    // default kind, keeps it with Up, fills a file and checks one emulator.
    WhenShown<frmEmulatorResourceEditor>([](frmEmulatorResourceEditor& editor) {
        // A new entry is for single-image emulators, which the catalogue has, so its list is not empty.
        EXPECT_EQ(Child<QComboBox>(editor, "cboEmulatorTypes")->currentIndex(), 0);
        EXPECT_GT(Child<QListWidget>(editor, "lstEmulators")->count(), 0);
        Child<QComboBox>(editor, "cboEmulatorTypes")->setFocus();
        // Up on the first kind leaves index 0, so the single-image list stays shown.
        QTest::keyClick(Child<QComboBox>(editor, "cboEmulatorTypes"), Qt::Key_Up);
        Child<QLineEdit>(editor, "txtResourceFile")->setText(QStringLiteral("/res/arcade.krf"));
        // OK needs at least one checked emulator as well as a file name.
        EXPECT_FALSE(Child<QPushButton>(editor, "cmdOK")->isEnabled()) << "no emulator is checked";
        check(Child<QListWidget>(editor, "lstEmulators"), QStringLiteral("Demo Arcade"));
        ASSERT_TRUE(Child<QPushButton>(editor, "cmdOK")->isEnabled());
        Child<QPushButton>(editor, "cmdOK")->click();
    });
    Child<QPushButton>(manager, "cmdAdd")->click();
    // OK adds exactly one row, with the checked emulator named in the second column.
    EXPECT_EQ(rows(manager), QStringList{"/res/arcade.krf | Demo Arcade"});
    // One registered entry is enough to enable the matching tab.
    EXPECT_TRUE(Child<QTabWidget>(manager, "tabMatching")->isTabEnabled(frmGameNameManager::MatchingTab));

    // A cancelled editor changes nothing, whatever it held.
    WhenShown<frmEmulatorResourceEditor>([](frmEmulatorResourceEditor& editor) {
        // The editor is filled and every emulator is checked before Escape dismisses it.
        Child<QLineEdit>(editor, "txtResourceFile")->setText(QStringLiteral("/res/other.krf"));
        Child<QPushButton>(editor, "cmdAll")->click();
        QTest::keyClick(&editor, Qt::Key_Escape);
    });
    Child<QPushButton>(manager, "cmdAdd")->click();
    EXPECT_EQ(rows(manager), QStringList{"/res/arcade.krf | Demo Arcade"});

    // Edit shows the chosen entry and puts the result in its place.
    Child<QTreeWidget>(manager, "lvwResources")
        ->setCurrentItem(Child<QTreeWidget>(manager, "lvwResources")->topLevelItem(0));
    // Selecting a row enables Edit.
    ASSERT_TRUE(Child<QPushButton>(manager, "cmdEdit")->isEnabled());
    // The first row is reported as 1. The value is -1 once nothing is left, as checked at the end.
    EXPECT_EQ(manager.RememberedRow(), 1);
    WhenShown<frmEmulatorResourceEditor>([](frmEmulatorResourceEditor& editor) {
        // The editor opens pre-filled from the selected entry: its file and its one checked
        // emulator.
        EXPECT_EQ(Child<QLineEdit>(editor, "txtResourceFile")->text(), QStringLiteral("/res/arcade.krf"));
        EXPECT_EQ(checkedNames(Child<QListWidget>(editor, "lstEmulators")), QStringList{"Demo Arcade"});
        check(Child<QListWidget>(editor, "lstEmulators"), QStringLiteral("Demo Console"));
        Child<QPushButton>(editor, "cmdOK")->click();
    });
    Child<QPushButton>(manager, "cmdEdit")->click();
    // Several emulators are joined with ", " in the second column, and the edited entry replaces
    // the old row instead of adding one.
    EXPECT_EQ(rows(manager), QStringList{"/res/arcade.krf | Demo Arcade, Demo Console"});
    // The catalogue entry keeps the file name after the edit.
    EXPECT_EQ(catalogue().gcolResources.value(0).strFileName, QStringLiteral("/res/arcade.krf"));

    // Delete asks first.
    prompter.answer(msgbox::AnswerNo);
    Child<QPushButton>(manager, "cmdDelete")->click();
    EXPECT_EQ(rows(manager).size(), 1);
    prompter.answer(msgbox::AnswerYes);
    Child<QPushButton>(manager, "cmdDelete")->click();
    EXPECT_EQ(MessagesShown(prompter), QList<Message>({Message::DeleteSelectedEntry, Message::DeleteSelectedEntry}));
    EXPECT_TRUE(rows(manager).isEmpty());
    EXPECT_TRUE(catalogue().gcolResources.isEmpty());
    EXPECT_FALSE(Child<QPushButton>(manager, "cmdEdit")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(manager, "cmdDelete")->isEnabled());
    // Deleting the last entry clears the selection, so RememberedRow drops to -1 and Edit, Delete
    // and the matching tab are disabled again.
    EXPECT_EQ(manager.RememberedRow(), -1);
    EXPECT_FALSE(Child<QTabWidget>(manager, "tabMatching")->isTabEnabled(frmGameNameManager::MatchingTab));
}

TEST_F(NameManagerWindowTest, TheEditorShowsAnEntryByKindAndGivesItBack)
{
    // Making Demo Console multi-image gives the kind combo a second entry for it. Item 0 is the
    // single-image kind, with text 260.
    catalogue().emulator(EmulatorId(emulator(QStringLiteral("Demo Console")))).booSingleImage = false;
    frmEmulatorResourceEditor editor(*context, window.get());
    EXPECT_EQ(Child<QComboBox>(editor, "cboEmulatorTypes")->count(), 2);
    EXPECT_EQ(Child<QComboBox>(editor, "cboEmulatorTypes")->itemText(0), text(260));

    // An entry holding two single-image emulators, given as "|id|id|" with true. It selects kind 0
    // and checks both names.
    editor.SetResourceMatchingInfo(
        {QStringLiteral("/r/a.krf"), QStringLiteral("|%1|%2|").arg(emulator("Demo Arcade")).arg(emulator("Demo Computer")),
         true});
    EXPECT_EQ(Child<QComboBox>(editor, "cboEmulatorTypes")->currentIndex(), 0);
    EXPECT_EQ(checkedNames(Child<QListWidget>(editor, "lstEmulators")), (QStringList{"Demo Arcade", "Demo Computer"}));
    EXPECT_TRUE(Child<QPushButton>(editor, "cmdOK")->isEnabled());

    // The other kind lists its own emulators, none checked.
    Child<QComboBox>(editor, "cboEmulatorTypes")->setFocus();
    // Moving to the second kind replaces the list with that kind's emulators and clears all
    // checks, so OK is disabled until something is checked.
    QTest::keyClick(Child<QComboBox>(editor, "cboEmulatorTypes"), Qt::Key_Down);
    EXPECT_EQ(Child<QComboBox>(editor, "cboEmulatorTypes")->currentIndex(), 1);
    ASSERT_EQ(Child<QListWidget>(editor, "lstEmulators")->count(), 1);
    EXPECT_EQ(Child<QListWidget>(editor, "lstEmulators")->item(0)->text(), QStringLiteral("Demo Console"));
    EXPECT_TRUE(checkedNames(Child<QListWidget>(editor, "lstEmulators")).isEmpty());
    EXPECT_FALSE(Child<QPushButton>(editor, "cmdOK")->isEnabled());
    Child<QPushButton>(editor, "cmdAll")->click();
    EXPECT_TRUE(Child<QPushButton>(editor, "cmdOK")->isEnabled());
    // The entry is rebuilt from the current state: one id "|id|" for Demo Console, the unchanged
    // file, and false for the multi-image kind.
    EXPECT_EQ(editor.ResourceMatchingInfo(),
              (ResourceEntry{QStringLiteral("/r/a.krf"), QStringLiteral("|%1|").arg(emulator("Demo Console")), false}));
    // None unchecks everything, which disables OK again.
    Child<QPushButton>(editor, "cmdNone")->click();
    EXPECT_FALSE(Child<QPushButton>(editor, "cmdOK")->isEnabled());

    // Browsing: a cancelled dialog keeps the text.
    QList<FileQuestion> asked;
    QString answer;
    // The file dialog is a replaceable callback. It records each question and returns answer,
    // which is captured by reference so the change before the second click takes effect.
    editor.chooseFile = [&](const FileQuestion& question) {
        asked << question;
        return answer;
    };
    // The first browse returns an empty string, which counts as a cancelled dialog and leaves the
    // text unchanged.
    Child<QPushButton>(editor, "cmdBrowse")->click();
    EXPECT_EQ(Child<QLineEdit>(editor, "txtResourceFile")->text(), QStringLiteral("/r/a.krf"));
    answer = QStringLiteral("/r/b.krf");
    Child<QPushButton>(editor, "cmdBrowse")->click();
    EXPECT_EQ(Child<QLineEdit>(editor, "txtResourceFile")->text(), QStringLiteral("/r/b.krf"));
    ASSERT_EQ(asked.size(), 2);
    // The editor asks an Open question titled with text 81 and starting in the application's
    // Resources folder.
    EXPECT_EQ(asked[0].kind, FileQuestion::Kind::Open);
    EXPECT_EQ(asked[0].title, text(81));
    EXPECT_EQ(asked[0].folder, appPath() + QStringLiteral("/Resources"));

    editor.show();
    Child<QPushButton>(editor, "cmdCancel")->click();
    // The Cancel button leaves the editor reporting Cancelled().
    EXPECT_TRUE(editor.Cancelled());
}

TEST_F(NameManagerWindowTest, ReviewModeShowsTheRegistryAlone)
{
    frmGameNameManager manager(*context, window.get());
    // Review mode leaves only the resources tab visible and hides the creation and matching tabs.
    manager.SetReviewMode();
    EXPECT_TRUE(Child<QTabWidget>(manager, "tabMatching")->isTabVisible(frmGameNameManager::ResourcesTab));
    EXPECT_FALSE(Child<QTabWidget>(manager, "tabMatching")->isTabVisible(frmGameNameManager::CreationTab));
    EXPECT_FALSE(Child<QTabWidget>(manager, "tabMatching")->isTabVisible(frmGameNameManager::MatchingTab));
}

TEST_F(NameManagerWindowTest, CreateWritesANewFileOrAppendsToARegisteredOne)
{
    // Written by the first window, then appended to by the second.
    const QString target = appPath() + QStringLiteral("/Resources/demo.krf");
    {
        frmGameNameManager manager(*context, window.get());
        // New-file output shows the path box and hides the combo of registered resources.
        EXPECT_FALSE(Child<QLineEdit>(manager, "txtOutputFile")->isHidden());
        EXPECT_TRUE(Child<QComboBox>(manager, "cboResources")->isHidden());
        EXPECT_FALSE(Child<QPushButton>(manager, "cmdCreate")->isEnabled());
        // Several children are named cboEmulators. Index 0 is the one used for creation here, and
        // index 1 is used on the matching tab later.
        choose(Child<QComboBox>(manager, "cboEmulators", 0), QStringLiteral("Demo Arcade"));
        // Choosing an emulator is not enough: Create stays disabled until there is a file to
        // write.
        EXPECT_FALSE(Child<QPushButton>(manager, "cmdCreate")->isEnabled()) << "no file to write";
        FileQuestion asked;
        manager.chooseFile = [&](const FileQuestion& question) {
            asked = question;
            return target;
        };
        Child<QPushButton>(manager, "cmdBrowse")->click();
        // Browsing asks a Save question using filter text 262, and the returned path fills the
        // box.
        EXPECT_EQ(asked.kind, FileQuestion::Kind::Save);
        EXPECT_EQ(asked.filter, text(262));
        EXPECT_EQ(Child<QLineEdit>(manager, "txtOutputFile")->text(), target);
        ASSERT_TRUE(Child<QPushButton>(manager, "cmdCreate")->isEnabled());
        Child<QPushButton>(manager, "cmdCreate")->click();
        // The label reads text 292 followed by the count written: four Demo Arcade games.
        EXPECT_EQ(Child<QLabel>(manager, "lblCreateInfo")->text(), text(292) + QStringLiteral(" 4"));
        EXPECT_TRUE(prompter.messages.isEmpty());

        // A file that cannot be written says so.
        Child<QLineEdit>(manager, "txtOutputFile")->setText(appPath() + QStringLiteral("/no such folder/x.krf"));
        Child<QPushButton>(manager, "cmdCreate")->click();
        EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::FileNotWritten});
    }
    bool read = false;
    const QStringList lines = ReadLines(target, &read);
    ASSERT_TRUE(read);
    EXPECT_EQ(lines.value(0), QStringLiteral("Kavra Resource File V1"));
    EXPECT_EQ(lines.size(), 6); // heading, four games, the closing empty line

    // Appending goes to a registered resource file.
    catalogue().gcolResources = {{target, QStringLiteral("|1|"), true}};
    frmGameNameManager manager(*context, window.get());
    // The second output option switches to appending, which hides the path box and shows the
    // resource combo.
    Child<QRadioButton>(manager, "optOutput", 1)->click();
    EXPECT_TRUE(Child<QLineEdit>(manager, "txtOutputFile")->isHidden());
    EXPECT_FALSE(Child<QComboBox>(manager, "cboResources")->isHidden());
    choose(Child<QComboBox>(manager, "cboEmulators", 0), QStringLiteral("Demo Console"));
    EXPECT_FALSE(Child<QPushButton>(manager, "cmdCreate")->isEnabled()) << "no resource chosen";
    choose(Child<QComboBox>(manager, "cboResources"), target);
    ASSERT_TRUE(Child<QPushButton>(manager, "cmdCreate")->isEnabled());
    // With duplicates allowed, the four Demo Console games are appended, taking the file from 6
    // lines to 10.
    Child<QCheckBox>(manager, "chkNoDuplicates")->setChecked(false);
    Child<QPushButton>(manager, "cmdCreate")->click();
    EXPECT_EQ(ReadLines(target).size(), 10);
    // With duplicates skipped, all four keys are found already, so 0 are written and 4 are
    // reported as skipped under text 293.
    Child<QCheckBox>(manager, "chkNoDuplicates")->setChecked(true);
    Child<QPushButton>(manager, "cmdCreate")->click();
    EXPECT_EQ(ReadLines(target).size(), 10) << "every key is there already";
    EXPECT_EQ(Child<QLabel>(manager, "lblCreateInfo")->text(),
              text(292) + QStringLiteral(" 0\n") + text(293) + QStringLiteral(" 4"));
}

TEST_F(NameManagerWindowTest, MatchNamesTheEmulatorsGamesWithProgressAndStop)
{
    // A resource made from the arcade games in which two games share a name.
    game(QStringLiteral("Brick Breaker")).strName = QStringLiteral("Asteroid Belt");
    // The resource is built directly with GameNameManager, after renaming Brick Breaker so that
    // two arcade games share "Asteroid Belt".
    const QString resource = appPath() + QStringLiteral("/Resources/arcade.krf");
    ASSERT_EQ(GameNameManager(*context)
                  .CreateResource(emulator(QStringLiteral("Demo Arcade")), resource, GameNameManager::Output::NewFile)
                  .status,
              GameNameManager::Creation::Status::Written);
    catalogue().gcolResources = {{resource, QStringLiteral("|%1|").arg(emulator("Demo Arcade")), true}};
    // Blanking every arcade name means that any name present after matching came from the
    // resource.
    renameGamesOf(QStringLiteral("Demo Arcade"), QStringLiteral("Unnamed"));

    frmGameNameManager manager(*context, window.get());
    Child<QTabWidget>(manager, "tabMatching")->setCurrentIndex(frmGameNameManager::MatchingTab);
    // lblInfo appears only for an emulator that no registered resource serves. For such an
    // emulator Match is disabled.
    EXPECT_FALSE(Child<QLabel>(manager, "lblInfo")->isVisibleTo(&manager));
    choose(Child<QComboBox>(manager, "cboEmulators", 1), QStringLiteral("Demo Console"));
    EXPECT_TRUE(Child<QLabel>(manager, "lblInfo")->isVisibleTo(&manager)) << "no resource serves it";
    EXPECT_FALSE(Child<QPushButton>(manager, "cmdMatch")->isEnabled());
    choose(Child<QComboBox>(manager, "cboEmulators", 1), QStringLiteral("Demo Arcade"));
    EXPECT_FALSE(Child<QLabel>(manager, "lblInfo")->isVisibleTo(&manager));
    ASSERT_TRUE(Child<QPushButton>(manager, "cmdMatch")->isEnabled());

    // With duplicate checking on, one DuplicateNames message is expected after the match.
    Child<QCheckBox>(manager, "chkCheckDuplicates")->setChecked(true);
    // Cleared so that first() below is the progress set up by this match.
    prompter.progressCalls.clear();
    Child<QPushButton>(manager, "cmdMatch")->click();
    // All four names are restored from the resource, including the shared one, which appears
    // twice.
    EXPECT_EQ(namesOf(QStringLiteral("Demo Arcade")),
              (QStringList{"Asteroid Belt", "Asteroid Belt", "Cave Diver", "Dragon Gate"}));
    EXPECT_EQ(Child<QLabel>(manager, "lblMatchInfo")->text(), text(291) + QStringLiteral(" 4"));
    ASSERT_FALSE(prompter.progressCalls.isEmpty());
    // The progress maximum equals the number of games matched, four, and the caption is text 80.
    EXPECT_EQ(prompter.progressCalls.first().maximum, 4);
    EXPECT_EQ(prompter.progressCalls.first().caption, text(80));
    ASSERT_EQ(MessagesShown(prompter), QList<Message>{Message::DuplicateNames});
    // The message names the emulator as its replacement and ends with the duplicated game name.
    EXPECT_EQ(prompter.messages[0].replacement, QStringLiteral("Demo Arcade"));
    EXPECT_TRUE(prompter.messages[0].text.endsWith(QStringLiteral("Asteroid Belt"))) << prompter.messages[0].text.toStdString();
    // After the match ends, the tabs and OK are enabled again and Stop is hidden.
    EXPECT_TRUE(Child<QTabWidget>(manager, "tabMatching")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(manager, "cmdOK")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(manager, "cmdStop")->isVisibleTo(&manager));

    // Stopped after the first game, the others keep their names.
    renameGamesOf(QStringLiteral("Demo Arcade"), QStringLiteral("Unnamed"));
    // The prompter signals a stop after one more event-processing call, so only the first game is
    // named. The label then reads 1 and three games stay "Unnamed".
    prompter.stopAfterEvents = prompter.eventCalls + 1;
    Child<QCheckBox>(manager, "chkCheckDuplicates")->setChecked(false);
    Child<QPushButton>(manager, "cmdMatch")->click();
    EXPECT_EQ(Child<QLabel>(manager, "lblMatchInfo")->text(), text(291) + QStringLiteral(" 1"));
    EXPECT_EQ(namesOf(QStringLiteral("Demo Arcade")).count(QStringLiteral("Unnamed")), 3);
}

} // namespace
} // namespace kavra::test
