// The multi-add wizard as the game manager opens it: a small folder through
// every page (folder picker, extension picker, the scan on its worker, the
// ZIP extension step, the review) into the catalogue; and cancelling.
#include "MainWindowFixture.h"
#include "ModalWindows.h"

#include "support/Printers.h"
#include "support/TestFiles.h"
#include "windows/games/GameParametersTab.h"
#include "windows/scan/frmDetectedEmulations.h"
#include "windows/games/frmEmulationManager.h"
#include "windows/scan/frmMultiAdd.h"
#include "windows/scan/frmSelectExtensions.h"
#include "windows/shared/ctlMediaLocationManager.h"
#include "windows/shared/frmSelectDirectory.h"
#include "support/ShownMessages.h"
#include "WindowChild.h"

#include <velmar/CommandButtonEX.h>
#include <zip/ZipWriter.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace kavra::test {
namespace {

class MultiAddWindowTest : public MainWindowFixture {
protected:
    // The base SetUp runs first, because the files are written under appPath.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // scan: zap.rom, zap.txt, sub/pair.zip (two ROMs: left open by the scan), sub/one.zip
        write(QStringLiteral("zap.rom"));
        write(QStringLiteral("zap.txt"));
        zip(QStringLiteral("sub/pair.zip"), {QStringLiteral("left.rom"), QStringLiteral("right.rom")});
        zip(QStringLiteral("sub/one.zip"), {QStringLiteral("one.rom"), QStringLiteral("one.nfo")});
    }

    // All scan input lives in the "scan" folder under appPath. The test for an empty folder
    // removes this folder and rebuilds it.
    QString folder() const { return appPath() + QStringLiteral("/scan"); }

    // Each file's content is "game " plus its name, so no file is empty and no two are the same.
    void write(const QString& name) { writeBytes(folder() + u'/' + name, "game " + name.toUtf8()); }
    void zip(const QString& name, const QStringList& entries)
    {
        // Entries are first written as loose files under "parts", each holding its own name. They
        // are then added, and the archive is written into the scan folder.
        const QString parts = appPath() + QStringLiteral("/parts");
        // The archive's folder, such as "sub", is created first. Each addFile call and the final
        // write are expected to succeed.
        QDir().mkpath(QFileInfo(folder() + u'/' + name).path());
        ZipWriter writer(folder() + u'/' + name, parts);
        for (const QString& entry : entries) {
            writeBytes(parts + u'/' + entry, entry.toUtf8());
            EXPECT_TRUE(writer.addFile(parts + u'/' + entry));
        }
        EXPECT_TRUE(writer.write());
    }

    // The game manager for a new game of the arcade emulator, and the wizard from its "&Multi Add".
    void multiAdd(std::function<void(frmMultiAdd*)> act)
    {
        // The manager and then the wizard are both shown with exec(). Each handler is queued
        // before the click that opens its window, and any window still open after act is rejected
        // so the nested loops unwind.
        bool opened = false;
        WhenShown<frmEmulationManager>([&](frmEmulationManager* manager) {
            const int row = Child<QComboBox>(manager, "cmbEmulators")->findText(QStringLiteral("Demo Arcade"));
            Child<QComboBox>(manager, "cmbEmulators")->setCurrentIndex(row);
            // setCurrentIndex does not emit activated, so the signal is emitted by hand for the
            // manager to react to the choice.
            Q_EMIT Child<QComboBox>(manager, "cmbEmulators")->activated(row);
            // Ticking the first parameter is what later gives every new game ParameterOn[0].
            Child<QListWidget>(manager, "lstEmulationParameters")->item(0)->setCheckState(Qt::Checked);
            EXPECT_TRUE(Child<QPushButton>(manager, "cmdMultiAdd")->isEnabled());
            WhenShown<frmMultiAdd>([&](frmMultiAdd* wizard) {
                opened = true;
                act(wizard);
                if (wizard->isVisible())
                    wizard->reject();
            });
            Child<QPushButton>(manager, "cmdMultiAdd")->click();
            if (manager->isVisible())
                manager->reject();
        });
        // Emitting Click on the main window's add button opens the manager. Everything above runs
        // from within that call.
        Q_EMIT Child<velmar::CommandButtonEX>(window, "cmdAdd")->Click();
        EXPECT_TRUE(opened);
    }

    // Returns the wizard's current page number, which the tests compare with MultiAddPages values.
    static int page(frmMultiAdd* wizard) { return wizard->Wizard().Pages().Page(); }

    // Page 5 with the scan folder chosen and the ROM extension ticked.
    void chooseFolder(frmMultiAdd* wizard)
    {
        // Next is clicked until the Folder page. There it is disabled until a folder is chosen.
        while (page(wizard) < MultiAddPages::Folder)
            Child<QPushButton>(wizard, "cmdNext")->click();
        EXPECT_FALSE(Child<QPushButton>(wizard, "cmdNext")->isEnabled());
        WhenShown<frmSelectDirectory>([this](frmSelectDirectory* picker) {
            picker->SetSelectedFolder(folder());
            EXPECT_TRUE(Child<QGroupBox>(picker, "fraOptions")->isVisibleTo(picker));
            // Return in the directory tree accepts the picker, just as its OK button would.
            QTest::keyClick(Child<QTreeWidget>(picker, "ftvDirectorySelector"), Qt::Key_Return);
        });
        WhenShown<frmSelectExtensions>([this](frmSelectExtensions* picker) {
            QListWidget* list = Child<QListWidget>(picker, "lstFileExtensions");
            QStringList shown;
            for (int row = 0; row < list->count(); ++row)
                shown << list->item(row)->text();
            // Names under the folder, its sub-folder included, with how many have each extension.
            EXPECT_EQ(shown, (QStringList{"ROM  (1)", "TXT  (1)", "ZIP  (2)"}));
            // The extension of the emulator's games is ticked already.
            EXPECT_EQ(picker->CheckedExtensions(), QStringList{QStringLiteral("ROM")});
            // Nothing ticked is refused with a word, and the picker stays.
            list->item(0)->setCheckState(Qt::Unchecked);
            // Messages are cleared before and after the refused OK. This keeps NoExtensionTicked
            // out of what callers of chooseFolder later check.
            prompter.messages.clear();
            Child<QPushButton>(picker, "cmdOK")->click();
            EXPECT_TRUE(picker->isVisible());
            EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::NoExtensionTicked});
            prompter.messages.clear();
            list->item(0)->setCheckState(Qt::Checked);
            Child<QPushButton>(picker, "cmdOK")->click();
        });
        Child<QPushButton>(wizard, "cmdBrowse")->click();
        // The scan runs on a worker, so the test waits up to twenty seconds for it to finish and
        // for Next to be enabled.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !wizard->Working() && wizard->Wizard().NextEnabled(); }, 20000));
        // The folder box shows the folder with native separators.
        EXPECT_EQ(Child<QLineEdit>(wizard, "txtUserInput")->text(), QDir::toNativeSeparators(folder()));
        EXPECT_TRUE(Child<QPushButton>(wizard, "cmdNext")->isEnabled());
    }
};

TEST_F(MultiAddWindowTest, ASmallFolderGoesThroughEveryPageIntoTheCatalogue)
{
    const int before = catalogue().gameIdEnd();
    QStringList captions;
    multiAdd([&](frmMultiAdd* wizard) {
        // Single-image emulator with games: nine steps, every page shown.
        for (int expected = MultiAddPages::Welcome; expected < MultiAddPages::Folder; ++expected) {
            EXPECT_EQ(page(wizard), expected);
            captions << wizard->windowTitle();
            EXPECT_EQ(Child<QPushButton>(wizard, "cmdBack")->isVisible(), expected != MultiAddPages::Welcome);
            EXPECT_EQ(Child<QCheckBox>(wizard, "chkStageOption", 0)->isVisible(),
                      expected == MultiAddPages::ExistingGames);
            EXPECT_EQ(Child<ctlMediaLocationManager>(wizard, "mlmSearchPaths")->isVisible(),
                      expected == MultiAddPages::MediaLocations);
            Child<QPushButton>(wizard, "cmdNext")->click();
        }
        chooseFolder(wizard);

        // The scan leaves pair.zip open: its entries' extensions are asked
        // for (all ticked), and with two ROMs in it the review waits for it.
        WhenShown<frmSelectExtensions>([](frmSelectExtensions* picker) {
            EXPECT_EQ(picker->CheckedExtensions(), QStringList{QStringLiteral("rom")});
            Child<QPushButton>(picker, "cmdOK")->click();
        });
        WhenShown<frmDetectedEmulations>([&](frmDetectedEmulations* review) {
            QTreeWidget* list = Child<QTreeWidget>(review, "lvwDetectedEmulators");
            ASSERT_EQ(list->topLevelItemCount(), 3);
            // OK stays disabled while Pair, the archive holding two ROMs, remains in the review.
            // Deleting it after a Yes answer enables OK.
            EXPECT_FALSE(Child<QPushButton>(review, "cmdOK")->isEnabled());
            QTreeWidgetItem* pair = list->findItems(QStringLiteral("Pair"), Qt::MatchExactly).value(0);
            ASSERT_NE(pair, nullptr);
            list->setCurrentItem(pair);
            prompter.answer(msgbox::AnswerYes);
            QTest::keyClick(list, Qt::Key_Delete);
            EXPECT_EQ(list->topLevelItemCount(), 2);
            EXPECT_TRUE(Child<QPushButton>(review, "cmdOK")->isEnabled());
            list->setCurrentItem(list->findItems(QStringLiteral("Zap"), Qt::MatchExactly).value(0));
            // Duplicating Zap adds a third row, which becomes the game "Copy of Zap" with the same
            // file.
            Child<QPushButton>(review, "cmdDuplicate")->click();
            EXPECT_EQ(list->topLevelItemCount(), 3);
            Child<QPushButton>(review, "cmdOK")->click();
        });
        Child<QPushButton>(wizard, "cmdNext")->click();
        // Next runs work on the worker, so the test waits until the Finish page is reached and the
        // work is done.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(wizard) == MultiAddPages::Finish && !wizard->Working(); }, 20000));
        captions << wizard->windowTitle();
        // Next on the Finish page merges the games and closes the wizard, so the test waits for it
        // to hide.
        Child<QPushButton>(wizard, "cmdNext")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !wizard->isVisible(); }, 20000));
        EXPECT_TRUE(wizard->Wizard().Merged());
    });

    EXPECT_EQ(captions.first(), QStringLiteral("Add multiple games (step 1 of 8)"));
    EXPECT_EQ(captions.last(), QStringLiteral("Add multiple games (step 8 of 8)"));
    // NoExtensionTicked is absent because chooseFolder cleared the messages. The other two arrive
    // in the order of the scan and then the review.
    EXPECT_EQ(MessagesShown(prompter), (QList<Message>{Message::UnresolvedZipFiles, Message::RemoveFoundGame}));
    ASSERT_EQ(catalogue().gameIdEnd(), before + 3); // Zap, One, the copy of Zap
    // Only "rom" was ticked, so one.zip's game points at one.rom and not at one.nfo.
    EXPECT_EQ(game(QStringLiteral("One")).strZipElement, QStringLiteral("one.rom"));
    EXPECT_EQ(game(QStringLiteral("Copy of Zap")).strFile, game(QStringLiteral("Zap")).strFile);
    // Every new game has the manager's parameter choice.
    EXPECT_TRUE(game(QStringLiteral("Zap")).ParameterOn.value(0));
    const QStringList listed = listedGames();
    EXPECT_TRUE(listed.contains(QStringLiteral("Zap")) && listed.contains(QStringLiteral("One")));
}

TEST_F(MultiAddWindowTest, CancelAfterChoosingAFolderLeavesTheCatalogueAsItWas)
{
    const QList<GameRecord> before = allGames();
    multiAdd([&](frmMultiAdd* wizard) {
        chooseFolder(wizard);
        // Escape closes the wizard after the scan, and nothing is merged.
        QTest::keyClick(wizard, Qt::Key_Escape);
        EXPECT_FALSE(wizard->isVisible());
        EXPECT_FALSE(wizard->Wizard().Merged());
    });
    EXPECT_EQ(allGames(), before);
}

TEST_F(MultiAddWindowTest, AFolderWithoutGamesSaysSoAndStaysOnTheFolderPage)
{
    // A folder with nothing in it: the picker has nothing to tick.
    QDir(folder()).removeRecursively();
    // The scan folder now holds only an empty sub-folder, so there is nothing to list.
    ASSERT_TRUE(QDir().mkpath(folder() + QStringLiteral("/empty")));
    multiAdd([&](frmMultiAdd* wizard) {
        while (page(wizard) < MultiAddPages::Folder)
            Child<QPushButton>(wizard, "cmdNext")->click();
        WhenShown<frmSelectDirectory>([this](frmSelectDirectory* picker) {
            picker->SetSelectedFolder(folder());
            // ZIP files are left out, and the picker is accepted with OK rather than Return.
            Child<QCheckBox>(picker, "chkIncludeZips")->setChecked(false);
            Child<QPushButton>(picker, "cmdOK")->click();
        });
        // The extension picker comes up empty and is accepted as it is. NoGamesFound is the only
        // message expected from the whole run.
        WhenShown<frmSelectExtensions>(
            [](frmSelectExtensions* picker) { Child<QPushButton>(picker, "cmdOK")->click(); });
        Child<QPushButton>(wizard, "cmdBrowse")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !wizard->Working() && wizard->Wizard().NextEnabled(); }, 20000));
        Child<QPushButton>(wizard, "cmdNext")->click();
        // Next goes back to the Folder page instead of moving on, and Browse is enabled again.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !wizard->Working() && page(wizard) == MultiAddPages::Folder; }, 20000));
        EXPECT_TRUE(Child<QPushButton>(wizard, "cmdBrowse")->isEnabled());
    });
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::NoGamesFound});
}

} // namespace
} // namespace kavra::test
