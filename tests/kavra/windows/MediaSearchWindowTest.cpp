// The media search window, its result list and the task wizard.
#include "MainWindowFixture.h"
#include "ModalWindows.h"

#include "media/MediaSearch.h"
#include "windows/main/MainMenus.h"
#include "windows/main/ToolWindows.h"
#include "windows/media/frmDisplayResults.h"
#include "windows/media/frmFindResourceFiles.h"
#include "windows/shared/ctlMediaLocationManager.h"
#include "windows/games/frmFindAndReplace.h"
#include "windows/wizards/frmTaskWizard.h"
#include "support/ShownMessages.h"
#include "WindowChild.h"

#include <QWidget>
#include <velmar/CommandButtonEX.h>
#include <velmar/TitleBar.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace kavra::test {
namespace {

class MediaSearchWindowTest : public MainWindowFixture {
protected:
    // Returns the localised runtime text with the given number, for comparing against captions.
    QString text(int number) const { return context->localiser.RuntimeTextItem(number); }

    // Searches emulator ids from 0 up to emulatorIdEnd in order and returns the first exact name
    // match, or -1 when none matches.
    int emulatorIndex(const QString& name) const
    {
        const Catalogue& catalogue = context->catalogue;
        for (int i = 0; i < catalogue.emulatorIdEnd(); ++i) {
            if (catalogue.emulator(EmulatorId(i)).strName == name)
                return i;
        }
        return -1;
    }

    // A picture folder holding the snap of `game`, as the console's only location.
    QString snapOf(const QString& game)
    {
        // The snap takes the game file's complete base name, so only the last suffix is cut:
        // "a.b.zip" becomes "a.b.png". It is placed in the temporary folder and created empty.
        const QString file = m_media.filePath(QFileInfo(this->game(game).strFile).completeBaseName() + ".png");
        QFile snap(file);
        EXPECT_TRUE(snap.open(QIODevice::WriteOnly));
        // This replaces Demo Console's whole location list with this single picture folder,
        // dropping any locations it had before.
        catalogue().emulator(EmulatorId(emulatorIndex(QStringLiteral("Demo Console")))).MediaLocations = {
            MediaSearchPath{QStringLiteral("Snaps"), QStringLiteral("Snap"), m_media.path(), mediatypePicture, false}};
        return file;
    }

    // Returns true when any of the game's media entries names the file. The paths are compared as
    // QFileInfo objects rather than as strings.
    static bool HasMedia(const GameRecord& game, const QString& file)
    {
        for (const MediaSearchPath& item : game.MediaLocations) {
            if (QFileInfo(item.strSearchPath) == QFileInfo(file))
                return true;
        }
        return false;
    }

    // The temporary folder is created when the fixture is built and removed when it is destroyed,
    // taking the snap files with it.
    QTemporaryDir m_media;
};

TEST_F(MediaSearchWindowTest, TheEmulatorChosenShowsItsLocationsAndAllEmulatorsTheDefaultOnes)
{
    const MediaSearchPath defaults{QStringLiteral("Flyers"), QStringLiteral("Flyer"), m_media.path(),
                                   mediatypePicture, false};
    // The default locations are set before the window is built, so the "all emulators" entry at
    // index 0 shows them at once.
    context->settings.gudtDefaultMediaLocations = {defaults};
    snapOf(QStringLiteral("Ember Racer"));
    frmFindResourceFiles search(*context, window.get());
    // The list holds the "all emulators" entry plus the three demo emulators, with no favourites
    // entry.
    ASSERT_EQ(Child<QComboBox>(search, "cboEmulators")->count(), 4)
        << "all emulators and the three demo emulators, no favourites";
    EXPECT_EQ(Child<QComboBox>(search, "cboEmulators")->itemText(0), text(84));
    EXPECT_EQ(Child<QComboBox>(search, "cboEmulators")->currentIndex(), 0);
    EXPECT_EQ(Child<ctlMediaLocationManager>(search, "mlmSearchLocations")->MediaLocations(),
              QList<MediaSearchPath>{defaults});
    EXPECT_TRUE(Child<QPushButton>(search, "cmdMatch")->isEnabled());

    Child<QComboBox>(search, "cboEmulators")
        ->setCurrentIndex(Child<QComboBox>(search, "cboEmulators")->findText(QStringLiteral("Demo Arcade")));
    // Choosing an emulator replaces the manager's list with what MediaSearch::LocationsFor returns
    // for that emulator index.
    EXPECT_EQ(Child<ctlMediaLocationManager>(search, "mlmSearchLocations")->MediaLocations(),
              MediaSearch::LocationsFor(*context, emulatorIndex(QStringLiteral("Demo Arcade"))));
    Child<QComboBox>(search, "cboEmulators")
        ->setCurrentIndex(Child<QComboBox>(search, "cboEmulators")->findText(QStringLiteral("Demo Console")));
    ASSERT_EQ(Child<QListWidget>(search, "lstMediaSearchPaths")->count(), 1);
    EXPECT_EQ(Child<QListWidget>(search, "lstMediaSearchPaths")->item(0)->text(),
              QStringLiteral("Snaps [") + m_media.path() + u']');
    // Locations changed here serve this search only.
    Child<QListWidget>(search, "lstMediaSearchPaths")->setCurrentRow(0);
    // Deleting here empties only the window's list. The catalogue still holds one location, so the
    // manager works on a copy.
    Child<QPushButton>(search, "cmdMediaPathDelete")->click();
    EXPECT_FALSE(Child<QPushButton>(search, "cmdMatch")->isEnabled()) << "nothing left to search";
    EXPECT_EQ(catalogue().emulator(EmulatorId(emulatorIndex(QStringLiteral("Demo Console")))).MediaLocations.size(), 1);
}

TEST_F(MediaSearchWindowTest, MatchAttachesTheFilesAndShowsTheMissesToCopy)
{
    const QString snap = snapOf(QStringLiteral("Ember Racer"));
    frmFindResourceFiles search(*context, window.get());
    search.show();
    Child<QComboBox>(search, "cboEmulators")
        ->setCurrentIndex(Child<QComboBox>(search, "cboEmulators")->findText(QStringLiteral("Demo Console")));
    // The answer is queued before Match, so the question asked after the run gets Yes and opens
    // the result list.
    prompter.answer(msgbox::AnswerYes); // show the list of misses
    QStringList shown;
    QString copied;
    // The result list is shown modally from inside the Match click, so its handler must be queued
    // before the click.
    WhenShown<frmDisplayResults>([&](frmDisplayResults* results) {
        for (int row = 0; row < Child<QListWidget>(results, "lstUnmatchedResources")->count(); ++row)
            shown << Child<QListWidget>(results, "lstUnmatchedResources")->item(row)->text();
        Child<QPushButton>(results, "cmdCopyToClip")->click();
        copied = QGuiApplication::clipboard()->text();
        Child<QPushButton>(results, "cmdOK")->click();
    });
    Child<QPushButton>(search, "cmdMatch")->click();

    EXPECT_TRUE(HasMedia(game(QStringLiteral("Ember Racer")), snap));
    EXPECT_EQ(search.LastResult().attached, 1);
    EXPECT_TRUE(MessagesShown(prompter).contains(Message::ShowMissingMedia));
    // Only Ember Racer has a snap, so the console's other three games are the misses listed.
    ASSERT_EQ(shown.size(), 3) << "the console's three other games";
    EXPECT_TRUE(shown.first().endsWith(QStringLiteral("[Demo Console]"))) << shown.first().toStdString();
    EXPECT_EQ(copied, MediaSearch::ClipboardText(shown));
    // The window is ready for the next search.
    EXPECT_TRUE(Child<QPushButton>(search, "cmdMatch")->isVisible());
    EXPECT_FALSE(Child<QWidget>(search, "picProgress")->isVisible());
    // After a run the cancel button goes back to runtime text 120, and the progress area is
    // hidden.
    EXPECT_EQ(Child<QPushButton>(search, "cmdCancel")->text(), text(120));
    EXPECT_TRUE(Child<QCheckBox>(search, "chkClearUnmatchedEntries")->isEnabled());

    // A second run attaches nothing new; No keeps the list closed.
    const qsizetype items = game(QStringLiteral("Ember Racer")).MediaLocations.size();
    // No declines the missing-media question, so no result list opens and no handler is queued.
    prompter.answer(msgbox::AnswerNo);
    Child<QPushButton>(search, "cmdMatch")->click();
    EXPECT_EQ(search.LastResult().attached, 0);
    EXPECT_EQ(game(QStringLiteral("Ember Racer")).MediaLocations.size(), items);
    EXPECT_TRUE(search.isVisible());
}

TEST_F(MediaSearchWindowTest, ARunTheUserStopsKeepsTheWindowAndSaysNothingWhenNothingWasMissed)
{
    snapOf(QStringLiteral("Ember Racer"));
    frmFindResourceFiles search(*context, window.get());
    search.show();
    Child<QComboBox>(search, "cboEmulators")
        ->setCurrentIndex(Child<QComboBox>(search, "cboEmulators")->findText(QStringLiteral("Demo Console")));
    // Setting stopAfterEvents to zero makes the prompter stop the run. The result ends as Stopped
    // and the missing-media question is never asked.
    prompter.stopAfterEvents = 0;
    Child<QPushButton>(search, "cmdMatch")->click();
    EXPECT_EQ(search.LastResult().end, MediaSearchResult::End::Stopped);
    EXPECT_FALSE(MessagesShown(prompter).contains(Message::ShowMissingMedia));
    EXPECT_TRUE(search.isVisible());
    EXPECT_TRUE(Child<QPushButton>(search, "cmdMatch")->isVisible());
}

TEST_F(MediaSearchWindowTest, TheMenuItemAndTheGamesDropDownOpenTheSearch)
{
    int opened = 0;
    // Each opening of the search counts once and closes with Cancel, so the next trigger can show
    // it again.
    const auto closeIt = [&opened](frmFindResourceFiles* search) {
        ++opened;
        Child<QPushButton>(search, "cmdCancel")->click();
    };
    // A handler is queued before each of the two triggers, since each one opens the search
    // modally.
    WhenShown<frmFindResourceFiles>(closeIt);
    window->findChild<QAction*>(QStringLiteral("mnuMediaSearch"))->trigger();
    WhenShown<frmFindResourceFiles>(closeIt);
    // Index 2 of the games title bar's list is the entry that opens the media search.
    Child<velmar::TitleBar>(window, "tbrGames")->setListIndex(2);
    EXPECT_EQ(opened, 2);
}

TEST_F(MediaSearchWindowTest, TheResultListCopiesNothingWhenEmpty)
{
    // The clipboard is filled first so the empty case can show that nothing is written over it.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    frmDisplayResults results(*context, {});
    EXPECT_FALSE(Child<QPushButton>(results, "cmdCopyToClip")->isEnabled());
    frmDisplayResults some(*context, {QStringLiteral("a"), QStringLiteral("b")});
    Child<QPushButton>(some, "cmdCopyToClip")->click();
    // Copying writes each line followed by CRLF, including after the last line.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a\r\nb\r\n"));
}

using TaskWizardWindowTest = MediaSearchWindowTest;

TEST_F(TaskWizardWindowTest, PagesShowTheirTasksAndNextOpensTheChosenToolWhileTheWizardStays)
{
    frmTaskWizard wizard(window->Context(), window->Tools(), window.get());
    wizard.show();
    ASSERT_EQ(wizard.findChildren<QRadioButton*>(QStringLiteral("optTask")).size(), TaskWizard::TaskCount);
    // Collects the index of every optTask radio button that is visible, for comparison with
    // TaskWizard::TasksOn for the page shown.
    const auto visible = [&wizard] {
        QList<int> tasks;
        for (int task = 0; task < TaskWizard::TaskCount; ++task) {
            if (Child<QRadioButton>(wizard, "optTask", task)->isVisible())
                tasks << task;
        }
        return tasks;
    };
    EXPECT_EQ(visible(), TaskWizard::TasksOn(1));
    EXPECT_EQ(Child<QLabel>(wizard, "lblPage")->text(), QStringLiteral("Page 1 of 2"));
    // The button for the page being shown is disabled. Next stays disabled until a task is chosen.
    EXPECT_FALSE(Child<velmar::CommandButtonEX>(wizard, "cmdPage1")->isEnabled());
    EXPECT_TRUE(Child<velmar::CommandButtonEX>(wizard, "cmdPage2")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(wizard, "cmdNext")->isEnabled());
    Q_EMIT Child<velmar::CommandButtonEX>(wizard, "cmdPage2")->Click();
    EXPECT_EQ(visible(), TaskWizard::TasksOn(2));
    EXPECT_EQ(Child<QLabel>(wizard, "lblPage")->text(), QStringLiteral("Page 2 of 2"));
    EXPECT_TRUE(Child<velmar::CommandButtonEX>(wizard, "cmdPage1")->isEnabled());
    EXPECT_FALSE(Child<velmar::CommandButtonEX>(wizard, "cmdPage2")->isEnabled());

    // A task without its window in this build cannot be chosen.
    EXPECT_EQ(Child<QRadioButton>(wizard, "optTask", TaskWizard::AddGames)->isEnabled(),
              window->Tools().Exists(ToolWindow::AddGames));
    EXPECT_TRUE(Child<QRadioButton>(wizard, "optTask", TaskWizard::FindReplace)->isEnabled());

    Child<QRadioButton>(wizard, "optTask", TaskWizard::FindReplace)->click();
    EXPECT_TRUE(Child<QPushButton>(wizard, "cmdNext")->isEnabled());
    bool opened = false;
    // Next opens the chosen tool modally. Rejecting it returns control to the wizard, which is
    // expected to stay open.
    WhenShown<frmFindAndReplace>([&opened](frmFindAndReplace* tool) {
        opened = true;
        tool->reject();
    });
    Child<QPushButton>(wizard, "cmdNext")->click();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(wizard.isVisible()) << "the wizard stays open for the next task";

    // MediaSearch is a page 1 task, so the wizard goes back to that page before choosing it.
    Q_EMIT Child<velmar::CommandButtonEX>(wizard, "cmdPage1")->Click();
    Child<QRadioButton>(wizard, "optTask", TaskWizard::MediaSearch)->click();
    opened = false;
    WhenShown<frmFindResourceFiles>([&opened](frmFindResourceFiles* tool) {
        opened = true;
        Child<QPushButton>(tool, "cmdCancel")->click();
    });
    Child<QPushButton>(wizard, "cmdNext")->click();
    EXPECT_TRUE(opened);
    Child<QPushButton>(wizard, "cmdClose")->click();
    EXPECT_FALSE(wizard.isVisible());
}

TEST_F(TaskWizardWindowTest, CtrlWOpensTheWizard)
{
    QAction* item = window->findChild<QAction*>(QStringLiteral("mnuTaskWizard"));
    ASSERT_TRUE(item->isEnabled());
    QString caption;
    // The caption is captured inside the handler because the wizard is closed before trigger
    // returns.
    WhenShown<frmTaskWizard>([&caption](frmTaskWizard* wizard) {
        caption = wizard->windowTitle();
        Child<QPushButton>(wizard, "cmdClose")->click();
    });
    item->trigger();
    // The title must match the localised [CAPTION] entry for frmTaskWizard.
    EXPECT_EQ(caption, context->localiser.FindControlText(QStringLiteral("frmTaskWizard"),
                                                          QStringLiteral("[CAPTION]"), 0)->strCaption);
}

} // namespace
} // namespace kavra::test
