// The preferences with the TSR editor, the standing-data editor and the group
// selector, as the main window opens them.
#include "MainWindowFixture.h"
#include "ModalWindows.h"

#include "emulators/GroupSet.h"
#include "support/TestFiles.h"
#include "windows/main/GamesPane.h"
#include "windows/preferences/frmGroupSelector.h"
#include "windows/preferences/frmPreferences.h"
#include "windows/preferences/frmStandingData.h"
#include "windows/preferences/frmTSREdit.h"
#include "windows/shared/PromptedMultiItemEdit.h"
#include "support/ShownMessages.h"
#include "WindowChild.h"

#include <QAction>
#include <velmar/TitleBar.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace kavra::test {
namespace {

class PreferencesWindowsTest : public MainWindowFixture {
protected:
    void openFromMenu(const char* item, std::function<void(QDialog*)> act)
    {
        bool opened = false;
        WhenShown<QDialog>([&](QDialog* dialog) {
            opened = true;
            act(dialog);
        });
        window->findChild<QAction*>(QString::fromLatin1(item))->trigger();
        EXPECT_TRUE(opened) << item;
    }

    void preferences(std::function<void(frmPreferences*)> act)
    {
        openFromMenu("mnuPreferences", [&act](QDialog* dialog) {
            auto* shown = qobject_cast<frmPreferences*>(dialog);
            ASSERT_NE(shown, nullptr);
            act(shown);
        });
    }

    // Deletes entry `row` of a multi-item editor, answering Yes.
    void deleteEntry(velmar::MultiItemEdit* editor, int row)
    {
        auto* list = editor->findChild<QListWidget*>(QStringLiteral("lstData"));
        list->setCurrentRow(row);
        prompter.answer(msgbox::AnswerYes);
        editor->findChild<QPushButton*>(QStringLiteral("cmdDeleteItem"))->click();
    }

    QString settingsFile() const { return context->SettingsFile(); }
};

TEST_F(PreferencesWindowsTest, OkStoresWhatWasChangedWritesTheFilesAndTheMainWindowFollows)
{
    preferences([](frmPreferences* shown) {
        Child<QLineEdit>(shown, "txtToggleInterval")->setText(QStringLiteral("2.5"));
        Child<QCheckBox>(shown, "chkTogglePreviewImages")->setChecked(true);
        EXPECT_FALSE(Child<QLineEdit>(shown, "txtMaximumWidth")->isEnabled());
        Child<QCheckBox>(shown, "chkIgnoreSecondCRLF")->setChecked(true);
        ASSERT_TRUE(Child<QLineEdit>(shown, "txtMaximumWidth")->isEnabled());
        Child<QLineEdit>(shown, "txtMaximumWidth")->clear();
        QTest::keyClicks(Child<QLineEdit>(shown, "txtMaximumWidth"), QStringLiteral("8x0"));
        EXPECT_EQ(Child<QLineEdit>(shown, "txtMaximumWidth")->text(), QStringLiteral("80"));
        Child<QComboBox>(shown, "cboGameListType")->setCurrentIndex(2);
        Child<QRadioButton>(shown, "optGraphicOptions", 4)->setChecked(true);
        Child<QRadioButton>(shown, "optListViewSelectionMethod", 0)->setChecked(true);
        Child<QLineEdit>(shown, "txtEmulatorPath")->setText(QStringLiteral("/opt/emulators"));
        Child<QPushButton>(shown, "cmdOkay")->click();
    });
    const Settings& settings = context->settings;
    EXPECT_FLOAT_EQ(settings.gsngToggleDelay, 2500.0f);
    EXPECT_EQ(settings.glngMaxInfoWidth, 80);
    EXPECT_EQ(settings.glngGameListMode, 2);
    EXPECT_EQ(settings.glngPreviewMode, 4);
    EXPECT_TRUE(settings.gbooSelectByRow);
    EXPECT_EQ(settings.gstrEmulatorPath, QStringLiteral("/opt/emulators"));
    const QByteArray file = readBytes(settingsFile());
    for (const char* line : {"Toggle Delay=2500\r\n", "Preview Settings=4\r\n", "Emulator Path=/opt/emulators\r\n",
                             "Toggle Preview Images=-1\r\n"})
        EXPECT_TRUE(file.contains(line)) << line;
    EXPECT_EQ(window->Games().Mode(), 2);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// Only Windows has keys to block: elsewhere the box would promise what nothing
// does, and the setting stays as the file had it.
TEST_F(PreferencesWindowsTest, TheWindowsKeysBoxShowsOnlyOnWindows)
{
    context->settings.gbooDisableWindowsKeys = true;
    preferences([](frmPreferences* shown) {
#ifdef Q_OS_WIN
        EXPECT_FALSE(Child<QCheckBox>(shown, "chkDisableWindowsKeys")->isHidden());
#else
        EXPECT_TRUE(Child<QCheckBox>(shown, "chkDisableWindowsKeys")->isHidden());
        EXPECT_FALSE(Child<QCheckBox>(shown, "chkDisableScreenSaver")->isHidden());
#endif
        Child<QPushButton>(shown, "cmdOkay")->click();
    });
    EXPECT_TRUE(context->settings.gbooDisableWindowsKeys);
}

TEST_F(PreferencesWindowsTest, CancelChangesNoSettingAndNoFile)
{
    StartUp::SaveAll(*context);
    const Settings before = context->settings;
    const QByteArray file = readBytes(settingsFile());
    preferences([](frmPreferences* shown) {
        Child<QLineEdit>(shown, "txtToggleInterval")->setText(QStringLiteral("9"));
        Child<QCheckBox>(shown, "chkBackupOnExit")->toggle();
        Child<QComboBox>(shown, "cboLanguages")->setCurrentIndex(-1);
        Child<QLineEdit>(shown, "txtEmulationPath")->setText(QStringLiteral("/elsewhere"));
        QTest::keyClick(shown, Qt::Key_Escape);
    });
    EXPECT_EQ(context->settings, before);
    EXPECT_EQ(readBytes(settingsFile()), file);
}

TEST_F(PreferencesWindowsTest, AFileThatCannotBeWrittenIsNamedAndTheSettingsStayForTheExit)
{
    const QString groups = appPath() + QStringLiteral("/GROUPS.KAV");
    QFile::remove(groups);
    ASSERT_TRUE(QDir().mkdir(groups));
    preferences([](frmPreferences* shown) {
        Child<QCheckBox>(shown, "chkBackupOnExit")->setChecked(true);
        Child<QPushButton>(shown, "cmdOkay")->click();
        EXPECT_FALSE(shown->isVisible());
        EXPECT_EQ(shown->UnsavedFiles(), QStringList{QStringLiteral("GROUPS.KAV")});
    });
    ASSERT_EQ(MessagesShown(prompter), QList<Message>{Message::FileNotWritten});
    EXPECT_EQ(prompter.messages.first().replacement, QStringLiteral("GROUPS.KAV"));
    EXPECT_TRUE(context->settings.gbooBackupOnExit);
    EXPECT_TRUE(readBytes(settingsFile()).contains("Backup files on exit=-1\r\n"));
    EXPECT_TRUE(QFileInfo(groups).isDir());
}

TEST_F(PreferencesWindowsTest, TsrsAreAddedEditedAndDeletedAtOnce)
{
    preferences([this](frmPreferences* shown) {
        EXPECT_EQ(Child<QTreeWidget>(shown, "lvwApplications")->topLevelItemCount(), 0);
        EXPECT_FALSE(Child<QPushButton>(shown, "cmdEdit")->isEnabled());
        for (const QString& program : {QStringLiteral("/bin/mouse"), QStringLiteral("/bin/joystick")}) {
            WhenShown<frmTSREdit>([program](frmTSREdit* editor) {
                EXPECT_EQ(editor->windowTitle(), QStringLiteral("Add TSR program"));
                EXPECT_FALSE(Child<QPushButton>(editor, "cmdOK")->isEnabled());
                QTest::keyClicks(Child<QLineEdit>(editor, "txtDescription"), program);
                QTest::keyClicks(Child<QLineEdit>(editor, "txtParameter"), QStringLiteral("-q"));
                Child<QPushButton>(editor, "cmdOK")->click();
            });
            Child<QPushButton>(shown, "cmdAdd")->click();
        }
        ASSERT_EQ(Child<QTreeWidget>(shown, "lvwApplications")->topLevelItemCount(), 2);
        Child<QTreeWidget>(shown, "lvwApplications")
            ->setCurrentItem(Child<QTreeWidget>(shown, "lvwApplications")->topLevelItem(1));
        WhenShown<frmTSREdit>([](frmTSREdit* editor) {
            EXPECT_EQ(editor->windowTitle(), QStringLiteral("Edit TSR program"));
            EXPECT_EQ(Child<QLineEdit>(editor, "txtDescription")->text(), QStringLiteral("/bin/joystick"));
            Child<QLineEdit>(editor, "txtParameter")->setText(QStringLiteral("-port 2"));
            Child<QPushButton>(editor, "cmdOK")->click();
        });
        Child<QPushButton>(shown, "cmdEdit")->click();
        Child<QTreeWidget>(shown, "lvwApplications")
            ->setCurrentItem(Child<QTreeWidget>(shown, "lvwApplications")->topLevelItem(0));
        prompter.answer(msgbox::AnswerYes);
        Child<QPushButton>(shown, "cmdDelete")->click();
        ASSERT_EQ(MessagesShown(prompter), QList<Message>{Message::DeleteListEntry});
        EXPECT_EQ(prompter.messages.first().replacement, QStringLiteral("TSR"));
        ASSERT_EQ(Child<QTreeWidget>(shown, "lvwApplications")->topLevelItemCount(), 1);
        EXPECT_EQ(Child<QTreeWidget>(shown, "lvwApplications")->topLevelItem(0)->text(1), QStringLiteral("-port 2"));
        Child<QPushButton>(shown, "cmdCancel")->click();
    });
    // Cancel does not take them back.
    ASSERT_EQ(catalogue().gudtTSRs.size(), 1);
    EXPECT_EQ(catalogue().gudtTSRs.first().strProgram, QStringLiteral("/bin/joystick"));
    EXPECT_EQ(catalogue().gudtTSRs.first().strTSRParameters, QStringLiteral("-port 2"));
}

TEST_F(PreferencesWindowsTest, DeletingAGroupMovesTheLaterGroupsMembersDown)
{
    const EmulatorId console = catalogue().EmulatorIdOf(QStringLiteral("Demo Console"));
    const EmulatorId arcade = catalogue().EmulatorIdOf(QStringLiteral("Demo Arcade"));
    ASSERT_EQ(GroupSet::Groups(catalogue().emulator(console).dblGroups), QList<int>{2});
    preferences([this](frmPreferences* shown) {
        EXPECT_EQ(Child<PromptedMultiItemEdit>(shown, "saeGroups")->data(),
                  (QStringList{"All", "Arcade", "Home systems"}));
        deleteEntry(Child<PromptedMultiItemEdit>(shown, "saeGroups"), 0);
        EXPECT_EQ(Child<PromptedMultiItemEdit>(shown, "saeGroups")->data().size(), 3) << "\"All\" stays";
        deleteEntry(Child<PromptedMultiItemEdit>(shown, "saeGroups"), 1);
        Child<QPushButton>(shown, "cmdOkay")->click();
    });
    EXPECT_EQ(catalogue().gstrGroups, (QStringList{"All", "Home systems"}));
    EXPECT_EQ(GroupSet::Groups(catalogue().emulator(console).dblGroups), QList<int>{1});
    EXPECT_TRUE(GroupSet::Groups(catalogue().emulator(arcade).dblGroups).isEmpty());
    EXPECT_EQ(readBytes(appPath() + QStringLiteral("/GROUPS.KAV")), QByteArray("Home systems\r\n"));
    EXPECT_EQ(Child<velmar::TitleBar>(window, "tbrEmulatorGroups")->listCount(), 2);
}

TEST_F(PreferencesWindowsTest, DeletingAGenreMovesItsGamesAndClosingStoresTheLists)
{
    QStringList& genres = catalogue().gstrGenres;
    ASSERT_GT(genres.size(), 4);
    GameRecord& onTwo = game(QStringLiteral("Brick Breaker"));
    GameRecord& onThree = game(QStringLiteral("Cave Diver"));
    onTwo.bytGenre = 2;
    onThree.bytGenre = 3;
    const QString third = genres[3];
    openFromMenu("mnuStandingData", [this](QDialog* dialog) {
        auto* editor = qobject_cast<frmStandingData*>(dialog);
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(Child<QComboBox>(editor, "cboDataType")->isEnabled());
        deleteEntry(Child<PromptedMultiItemEdit>(editor, "mieDataType"), 0);
        EXPECT_EQ(prompter.messages.size(), 0) << "the first entry cannot be deleted";
        deleteEntry(Child<PromptedMultiItemEdit>(editor, "mieDataType"), 2);
        // Switching lists and back keeps what was done.
        Child<QComboBox>(editor, "cboDataType")->setCurrentIndex(1);
        EXPECT_EQ(editor->ShownList(), StandingDataStore::Countries);
        Child<QComboBox>(editor, "cboDataType")->setCurrentIndex(0);
        Child<PromptedMultiItemEdit>(editor, "mieDataType")->findChild<QListWidget*>(QStringLiteral("lstData"))
            ->setCurrentRow(2);
        prompter.input(QStringLiteral("Renamed"));
        Child<PromptedMultiItemEdit>(editor, "mieDataType")->findChild<QPushButton*>(QStringLiteral("cmdEditItem"))
            ->click();
        EXPECT_EQ(prompter.inputPrompts.size(), 1);
        Child<QPushButton>(editor, "cmdClose")->click();
    });
    EXPECT_EQ(onTwo.bytGenre, 0);
    EXPECT_EQ(onTwo.strGenre, genres[0]);
    EXPECT_EQ(onThree.bytGenre, 2);
    EXPECT_EQ(onThree.strGenre, QStringLiteral("Renamed"));
    EXPECT_EQ(genres[2], QStringLiteral("Renamed"));
    EXPECT_FALSE(genres.contains(third));

    frmStandingData origins(*context);
    origins.EditOrigins();
    EXPECT_FALSE(Child<QComboBox>(origins, "cboDataType")->isEnabled());
    EXPECT_EQ(origins.ShownList(), StandingDataStore::Countries);
}

// A genre the list has already is refused, with a word, and the user types again.
TEST_F(PreferencesWindowsTest, TheStandingDataEditorRefusesAnEntryTheListHasAlready)
{
    const QStringList before = catalogue().gstrGenres;
    const QString taken = before.value(3);
    openFromMenu("mnuStandingData", [&](QDialog* dialog) {
        auto* editor = qobject_cast<frmStandingData*>(dialog);
        ASSERT_NE(editor, nullptr);
        prompter.input(QStringLiteral("  ") + taken.toUpper());
        prompter.input(QStringLiteral("Rhythm"));
        Child<PromptedMultiItemEdit>(editor, "mieDataType")->findChild<QPushButton*>(QStringLiteral("cmdAddItem"))
            ->click();
        EXPECT_EQ(prompter.inputPrompts.size(), 2) << "asked again after the refusal";
        ASSERT_EQ(MessagesShown(prompter), QList<Message>{Message::DuplicateEntry});
        EXPECT_EQ(prompter.messages.first().replacement, taken);
        // Renaming an entry to another's name is refused too; to its own name it is not.
        prompter.messages.clear();
        Child<PromptedMultiItemEdit>(editor, "mieDataType")->findChild<QListWidget*>(QStringLiteral("lstData"))
            ->setCurrentRow(2);
        prompter.input(taken);
        prompter.input(std::nullopt);
        Child<PromptedMultiItemEdit>(editor, "mieDataType")->findChild<QPushButton*>(QStringLiteral("cmdEditItem"))
            ->click();
        EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::DuplicateEntry});
        Child<QPushButton>(editor, "cmdClose")->click();
    });
    QStringList expected = before;
    expected << QStringLiteral("Rhythm");
    EXPECT_EQ(catalogue().gstrGenres, expected);
}

TEST_F(PreferencesWindowsTest, TheGroupSelectorNeedsAChoice)
{
    WhenShown<frmGroupSelector>([](frmGroupSelector* selector) {
        EXPECT_EQ(Child<QComboBox>(selector, "cboGroups")->count(), 3);
        EXPECT_EQ(Child<QComboBox>(selector, "cboGroups")->itemText(0), QStringLiteral("1"));
        EXPECT_FALSE(Child<QPushButton>(selector, "cmdOK")->isEnabled());
        Child<QComboBox>(selector, "cboGroups")->setCurrentIndex(2);
        ASSERT_TRUE(Child<QPushButton>(selector, "cmdOK")->isEnabled());
        Child<QPushButton>(selector, "cmdOK")->click();
    });
    EXPECT_EQ(frmGroupSelector::Choose(*context, {3, 1, 2}, window.get()), 3);
    WhenShown<frmGroupSelector>([](frmGroupSelector* selector) { QTest::keyClick(selector, Qt::Key_Escape); });
    EXPECT_EQ(frmGroupSelector::Choose(*context, {1}, window.get()), std::nullopt);
}

} // namespace
} // namespace kavra::test
