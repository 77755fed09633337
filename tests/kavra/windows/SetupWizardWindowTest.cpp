// The ready-made emulators in the windows: the editor's "New from a
// ready-made emulator", its menu of found programs, and "Set up Kavra" from
// an empty application folder to listed, launchable games.
#include "MainWindowFixture.h"
#include "support/WaitFor.h"
#include "ModalWindows.h"

#include "app/CatalogueSeed.h"
#include "app/StartUp.h"
#include "support/TestFiles.h"
#include "windows/emulators/EmulatorDetailsTab.h"
#include "windows/emulators/frmEmulators.h"
#include "windows/emulators/frmPresetChooser.h"
#include "windows/main/GamesPane.h"
#include "windows/wizards/frmSetupWizard.h"
#include "WindowChild.h"
#include "windows/main/EmptyListGuide.h"

#include <tallix/Tallix.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace kavra::test {
namespace {

// An empty application folder, a PATH that holds only self-made "fceux" and
// "stella" (each writes what it was started with next to itself), and game
// folders named after their systems.
class SetupWizardWindowTest : public ::testing::Test {
protected:
    // Each test starts from an empty application folder with a freshly seeded catalogue, and a
    // PATH that reaches only the two scripts made here. Each script saves its arguments beside
    // itself, so a launch can be checked by reading that file.
    void SetUp() override
    {
        // The context member is built from app.path(), so the application folder has to exist
        // before anything writes to it.
        ASSERT_TRUE(app.isValid() && work.isValid());
        ASSERT_TRUE(QDir().mkpath(Work("bin")));
        for (const char* name : {"fceux", "stella"}) {
            const QString program = Work(QStringLiteral("bin/") + QLatin1String(name));
            // Each argument goes on its own line into "<program>.started". Launching Pitfall later
            // is checked by looking for its ROM path in bin/stella.started.
            writeBytes(program, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.started'\n").arg(program).toUtf8());
            // The owner execute bit makes the shell script runnable as a program when a game is
            // launched.
            ASSERT_TRUE(QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner));
        }
        // readme.txt sits among the NES games, and the Game Boy folder is never ticked. So neither
        // Tetris nor the readme may turn up among the listed games, which must be exactly
        // Excitebike, Pitfall and Zelda.
        for (const char* file : {"roms/NES/Excitebike.nes", "roms/NES/Zelda.nes", "roms/NES/readme.txt",
                                 "roms/Atari 2600/Pitfall.a26", "roms/Game Boy/Tetris.gb"})
            writeBytes(Work(QString::fromLatin1(file)), "game");
        // The old PATH is kept for TearDown. While the test runs, a PATH search can find only
        // fceux and stella in work/bin.
        path = qgetenv("PATH");
        qputenv("PATH", Work("bin").toUtf8());
        // Shared data comes from the build's data folder, and is set before the catalogue is
        // seeded from it.
        context.sharedDataFolder = QStringLiteral(KAVRA_DATA_DIR);
        ASSERT_FALSE(CatalogueSeed::SeedEmptyCatalogue(context).failed());
        ASSERT_TRUE(StartUp::LoadSettingsAndTexts(context).isEmpty());
    }

    // TearDown puts the saved PATH back after every test.
    void TearDown() override { qputenv("PATH", path); }

    QString Work(const QString& name) const { return work.filePath(name); }

    // Each row's item data is a game id, mapped to its name through context.catalogue. Sorting
    // lets callers compare against a fixed list whatever order the window shows.
    QStringList ListedGames(const frmMain& window) const
    {
        QStringList names;
        const tallix::Tallix* games = Child<tallix::Tallix>(window, "lstGames");
        for (int row = 0; row < games->ListCount(); ++row)
            names << context.catalogue.game(GameId(games->ItemData(row).toInt())).strName;
        names.sort();
        return names;
    }

    QTemporaryDir app;
    QTemporaryDir work;
    QByteArray path;
    ScriptedPrompter prompter;
    PosixPlatform platform;
    // Declared after app, prompter and platform, so those members are constructed first and are
    // ready when the context takes them.
    AppContext context{app.path(), prompter, platform};
};

// Matches by prefix, because a row may show more after the system's name. Returns the first
// matching row, or -1 when none matches.
int RowOf(const QListWidget* list, const QString& start)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().startsWith(start))
            return row;
    }
    return -1;
}

// Typing searches, the arrows move, Enter creates the emulator complete; a
// row not found shows where Kavra looked and cannot be chosen; Escape closes.
TEST_F(SetupWizardWindowTest, TheEditorMakesAnEmulatorFromAReadyMadeOneByKeyboard)
{
    frmEmulators editor(context);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    ASSERT_FALSE(Child<QPushButton>(editor, "cmdNewPreset")->text().isEmpty());

    // Programs on this machine's fixed paths are found too: take one that is not.
    PresetList::Row missing;
    // The wanted row is one the search did not find on this machine and that has no coreId. The
    // assertion below fails if every row is installed or core-based.
    const FoundEmulators found = FoundEmulators::Find(context);
    for (const PresetList::Row& row : found.rows()) {
        if (!row.installed && row.coreId.isEmpty()) {
            missing = row;
            break;
        }
    }
    ASSERT_FALSE(missing.title.isEmpty());
    QString notFound;
    // The handler runs when the chooser appears, which happens inside the click at the end of this
    // block. notFound is filled there and checked after that click returns.
    WhenShown<frmPresetChooser>([&](frmPresetChooser* chooser) {
        EXPECT_EQ(chooser->focusWidget(), Child<QLineEdit>(chooser, "txtSearch"));
        // The first row shown is a found one, and the tree is grouped by system.
        ASSERT_TRUE(chooser->Current().has_value());
        EXPECT_TRUE(chooser->Current()->installed);
        // A search matching nothing leaves no current row, so OK is disabled.
        QTest::keyClicks(Child<QLineEdit>(chooser, "txtSearch"), QStringLiteral("ZZZ no such"));
        EXPECT_FALSE(chooser->Current().has_value());
        EXPECT_FALSE(Child<QPushButton>(chooser, "cmdOK")->isEnabled());
        Child<QLineEdit>(chooser, "txtSearch")->clear();
        QTest::keyClicks(Child<QLineEdit>(chooser, "txtSearch"), missing.title);
        ASSERT_TRUE(chooser->Current().has_value()) << missing.title.toStdString();
        EXPECT_FALSE(chooser->Current()->installed);
        EXPECT_FALSE(Child<QPushButton>(chooser, "cmdOK")->isEnabled());
        // The detail text for a row that was not found is captured here. It must name the program,
        // where Kavra looked and the package.
        notFound = Child<QLabel>(chooser, "lblDetail")->text();
        // Return on a row that is not installed creates nothing, and the chooser stays open.
        QTest::keyClick(Child<QLineEdit>(chooser, "txtSearch"), Qt::Key_Return); // nothing to create
        EXPECT_TRUE(chooser->isVisible());

        Child<QLineEdit>(chooser, "txtSearch")->clear();
        QTest::keyClicks(Child<QLineEdit>(chooser, "txtSearch"), QStringLiteral("nes fceux"));
        ASSERT_TRUE(chooser->Current().has_value());
        EXPECT_EQ(chooser->Current()->title, QStringLiteral("FCEUX"));
        // Down then Up from the search box lands back on the same first match, FCEUX.
        QTest::keyClick(Child<QLineEdit>(chooser, "txtSearch"), Qt::Key_Down); // the arrows reach the list from the box
        QTest::keyClick(Child<QLineEdit>(chooser, "txtSearch"), Qt::Key_Up);
        ASSERT_TRUE(chooser->Current().has_value());
        EXPECT_EQ(chooser->Current()->title, QStringLiteral("FCEUX"));
        // Return on an installed row creates the emulator and closes the chooser.
        QTest::keyClick(Child<QLineEdit>(chooser, "txtSearch"), Qt::Key_Return);
    });
    Child<QPushButton>(editor, "cmdNewPreset")->click();
    EXPECT_TRUE(notFound.contains(missing.title)) << notFound.toStdString(); // where looked
    EXPECT_TRUE(notFound.contains(QStringLiteral("looked in"))) << notFound.toStdString();
    EXPECT_TRUE(notFound.contains(missing.package)) << notFound.toStdString();

    EXPECT_EQ(Child<QLineEdit>(editor, "txtName")->text(), QStringLiteral("FCEUX"));
    EXPECT_EQ(Child<QLineEdit>(editor, "txtSystem")->text(), QStringLiteral("Nintendo NES"));
    // The program path is the fake fceux, because PATH holds only work/bin.
    EXPECT_EQ(Child<QLineEdit>(editor, "txtEXE")->text(), Work("bin/fceux"));
    const EmulatorRecord* made = editor.Editor().Current();
    ASSERT_NE(made, nullptr);
    EXPECT_GT(made->Parameters.size(), 3) << "the definition's parameters come along";
    EXPECT_EQ(Child<QComboBox>(editor, "cboEmulators")->currentText(), QStringLiteral("FCEUX"))
        << "listed and editable at once";

    // A second one of the same name gets a number; Escape leaves the list alone.
    WhenShown<frmPresetChooser>([](frmPresetChooser* chooser) {
        QTest::keyClicks(Child<QLineEdit>(chooser, "txtSearch"), QStringLiteral("fceux"));
        QTest::keyClick(Child<QLineEdit>(chooser, "txtSearch"), Qt::Key_Return);
    });
    Child<QPushButton>(editor, "cmdNewPreset")->click();
    EXPECT_EQ(Child<QLineEdit>(editor, "txtName")->text(), QStringLiteral("FCEUX (2)"));
    // The count before the Escape pass must be unchanged after it.
    const int listed = Child<QComboBox>(editor, "cboEmulators")->count();
    WhenShown<frmPresetChooser>(
        [](frmPresetChooser* chooser) { QTest::keyClick(Child<QLineEdit>(chooser, "txtSearch"), Qt::Key_Escape); });
    Child<QPushButton>(editor, "cmdNewPreset")->click();
    EXPECT_EQ(Child<QComboBox>(editor, "cboEmulators")->count(), listed);
    // Cancel drops the unsaved edit, so the editor closes without writing.
    editor.Editor().Cancel();
}

// The program box's drop-down offers the programs found; choosing one fills the box.
TEST_F(SetupWizardWindowTest, TheProgramChooserOffersTheFoundPrograms)
{
    // A new record is begun before the found-programs button is looked up.
    frmEmulators editor(context);
    Child<QPushButton>(editor, "cmdNew")->click();
    QToolButton* found = Child<QToolButton>(editor, "cmdFoundPrograms", 0);
    ASSERT_NE(found, nullptr);
    QMenu* menu = found->menu();
    // The signal is emitted by hand, so the menu builds its items without being popped up.
    Q_EMIT menu->aboutToShow();
    QStringList items;
    for (const QAction* action : menu->actions())
        items << action->text();
    // With whatever this machine has at fixed paths, in the order of the titles.
    const qsizetype fceux = items.indexOf(QStringLiteral("FCEUX\t") + Work("bin/fceux"));
    const qsizetype stella = items.indexOf(QStringLiteral("Stella\t") + Work("bin/stella"));
    ASSERT_GE(fceux, 0) << items.join(u'|').toStdString();
    ASSERT_GT(stella, fceux) << items.join(u'|').toStdString();
    // Choosing an item fills both the program box and the editor's details.
    menu->actions().at(stella)->trigger();
    EXPECT_EQ(Child<QLineEdit>(editor, "txtEXE")->text(), Work("bin/stella"));
    EXPECT_EQ(editor.Editor().Details().strEXE, Work("bin/stella"));

    editor.Editor().Cancel();
}

// Every step can be skipped, and nothing is written before Finish.
TEST_F(SetupWizardWindowTest, CancelWritesNothingAndFinishWithNothingTickedChangesNothing)
{
    // The file's bytes and the emulator count are taken once and compared after each pass.
    const QByteArray emulatorsBefore = readBytes(context.AppFile(QStringLiteral("Emulators.KAV")));
    const int emulators = context.catalogue.emulatorIdEnd();
    // The first pass ticks NES and cancels, and the second ticks nothing and finishes. Neither may
    // change the catalogue or Emulators.KAV.
    for (const bool finish : {false, true}) {
        // No opener is passed, so the import button must stay hidden.
        frmSetupWizard wizard(context, FoundEmulators::Find(context), {});
        wizard.show();
        EXPECT_FALSE(Child<QPushButton>(wizard, "cmdImport")->isVisible()) << "no import offered without an opener";
        const int nes = RowOf(Child<QListWidget>(wizard, "lstSystems"), QStringLiteral("Nintendo NES"));
        ASSERT_GE(nes, 0);
        if (!finish)
            Child<QListWidget>(wizard, "lstSystems")->item(nes)->setCheckState(Qt::Checked);
        // Two Next clicks pass the systems page and the folders page.
        Child<QPushButton>(wizard, "cmdNext")->click();
        Child<QPushButton>(wizard, "cmdNext")->click();
        EXPECT_EQ(wizard.ShownPage(), frmSetupWizard::OnlinePage);
        // The online lookup is disabled because no folder was given, so no games are added.
        EXPECT_FALSE(Child<QCheckBox>(wizard, "chkOnline")->isEnabled()) << "no games added, nothing to look up";
        Child<QPushButton>(wizard, "cmdNext")->click();
        EXPECT_EQ(wizard.ShownPage(), frmSetupWizard::ReadyPage);
        // Next is disabled on the last page.
        EXPECT_FALSE(Child<QPushButton>(wizard, "cmdNext")->isEnabled());
        (finish ? Child<QPushButton>(wizard, "cmdFinish") : Child<QPushButton>(wizard, "cmdCancel"))->click();
        EXPECT_EQ(context.catalogue.emulatorIdEnd(), emulators);
        EXPECT_EQ(readBytes(context.AppFile(QStringLiteral("Emulators.KAV"))), emulatorsBefore);
        EXPECT_FALSE(wizard.isVisible());
        // Finished is true only after Finish was pressed.
        EXPECT_EQ(wizard.Finished(), finish);
    }
}

// From the empty games list's first way on to listed games of two systems,
// with nothing typed but the folder's name, and a game that starts.
TEST_F(SetupWizardWindowTest, FromAnEmptyFolderToListedGamesOfTwoSystems)
{
    frmMain window(context);
    ASSERT_TRUE(window.Load());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    GamesPane& games = window.Games();
    // The guide shows because the seeded catalogue holds no games.
    ASSERT_TRUE(games.GuideShown());
    // The guide's first button must be the setup one.
    QPushButton* setup = Child<EmptyListGuide>(games, "EmptyListGuide")->Buttons().value(0);
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->objectName(), QStringLiteral("cmdGuideSetup"));

    const QByteArray emulatorsBefore = readBytes(context.AppFile(QStringLiteral("Emulators.KAV")));
    bool wizardRan = false;
    // This handler runs inside the Return key press on the setup button further down.
    WhenShown<frmSetupWizard>([&](frmSetupWizard* wizard) {
        wizardRan = true;
        EXPECT_EQ(wizard->focusWidget(), Child<QListWidget>(wizard, "lstSystems"));
        EXPECT_TRUE(Child<QPushButton>(wizard, "cmdImport")->isVisible());
        // Page 1: tick the two systems with the keyboard.
        for (const char* system : {"Atari 2600", "Nintendo NES"}) {
            const int row = RowOf(Child<QListWidget>(wizard, "lstSystems"), QString::fromLatin1(system));
            ASSERT_GE(row, 0) << system;
            Child<QListWidget>(wizard, "lstSystems")->setCurrentRow(row);
            // Space toggles the check of the current row.
            QTest::keyClick(Child<QListWidget>(wizard, "lstSystems"), Qt::Key_Space);
            EXPECT_EQ(Child<QListWidget>(wizard, "lstSystems")->item(row)->checkState(), Qt::Checked) << system;
        }
        // With NES ticked last, the emulator box offers FCEUX, the NES's own emulator.
        EXPECT_EQ(Child<QComboBox>(wizard, "cboEmulator")->currentText(), QStringLiteral("FCEUX"))
            << "the NES's own emulator suggested";
        // Return in the list moves to the folders page. That page has one folder box for each
        // ticked system.
        QTest::keyClick(Child<QListWidget>(wizard, "lstSystems"), Qt::Key_Return);
        ASSERT_EQ(wizard->ShownPage(), frmSetupWizard::FoldersPage);
        ASSERT_EQ(wizard->findChildren<QLineEdit*>(QStringLiteral("txtFolder")).size(), 2);

        // Page 2: one folder for all, its subfolders recognised.
        wizard->chooseFolder = [this](const QString&, const QString&) { return Work("roms"); };
        // Given one parent folder, each system gets the subfolder named after it. The boxes follow
        // the ticked systems' order: Atari 2600 first, then NES.
        QTest::keyClick(Child<QPushButton>(wizard, "cmdAllSystems"), Qt::Key_Space);
        EXPECT_EQ(Child<QLineEdit>(wizard, "txtFolder", 0)->text(), Work("roms/Atari 2600"));
        EXPECT_EQ(Child<QLineEdit>(wizard, "txtFolder", 1)->text(), Work("roms/NES"));
        EXPECT_TRUE(Child<QLabel>(wizard, "lblRecognised")->text().contains(QStringLiteral("2")))
            << Child<QLabel>(wizard, "lblRecognised")->text().toStdString();
        QTest::keyClick(Child<QPushButton>(wizard, "cmdNext"), Qt::Key_Return);
        // Page 3: looking the games up online is offered; skipping it is one key.
        ASSERT_EQ(wizard->ShownPage(), frmSetupWizard::OnlinePage);
        EXPECT_EQ(wizard->focusWidget(), Child<QCheckBox>(wizard, "chkOnline"));
        // Now that games will be added, the lookup is ticked by default. Space unticks it and
        // Return moves on.
        EXPECT_TRUE(wizard->FindOnline());
        QTest::keyClick(Child<QCheckBox>(wizard, "chkOnline"), Qt::Key_Space);
        EXPECT_FALSE(wizard->FindOnline());
        QTest::keyClick(Child<QCheckBox>(wizard, "chkOnline"), Qt::Key_Return);
        ASSERT_EQ(wizard->ShownPage(), frmSetupWizard::ReadyPage);
        const QString summary = Child<QLabel>(wizard, "lblSummary")->text();
        EXPECT_TRUE(summary.contains(QStringLiteral("Stella")) && summary.contains(Work("roms/NES"))) << summary.toStdString();
        // Emulators.KAV is still byte-for-byte the same on the ready page.
        EXPECT_EQ(readBytes(context.AppFile(QStringLiteral("Emulators.KAV"))), emulatorsBefore) << "nothing before Finish";
        EXPECT_EQ(wizard->focusWidget(), Child<QPushButton>(wizard, "cmdFinish"));
        QTest::keyClick(Child<QPushButton>(wizard, "cmdFinish"), Qt::Key_Return);
    });
    QTest::keyClick(setup, Qt::Key_Return);
    ASSERT_TRUE(wizardRan);
    // value(0) gives an empty message when there is none, so the failure text can always be built.
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.value(0).replacement.toStdString();

    EXPECT_FALSE(games.GuideShown());
    // The NES readme is not a game, and the Game Boy folder was never ticked, so only three games
    // are listed.
    EXPECT_EQ(ListedGames(window), (QStringList{QStringLiteral("Excitebike"), QStringLiteral("Pitfall"),
                                                QStringLiteral("Zelda")}));
    // Saved: the files read back hold the emulators and their games.
    EXPECT_TRUE(readBytes(context.AppFile(QStringLiteral("Emulators.KAV"))).contains(Work("bin/stella").toUtf8()));
    EXPECT_TRUE(readBytes(context.AppFile(QStringLiteral("Games.KAV"))).contains(Work("roms/NES/Zelda.nes").toUtf8()));

    // And a game starts in its emulator.
    const tallix::Tallix* list = Child<tallix::Tallix>(window, "lstGames");
    // Each row's item data is a game id, and Pitfall's id is the one selected.
    for (int row = 0; row < list->ListCount(); ++row) {
        const int game = list->ItemData(row).toInt();
        if (context.catalogue.game(GameId(game)).strName == QStringLiteral("Pitfall"))
            window.Games().SelectGame(game);
    }
    window.LaunchSelectedGame();
    // The launch runs the stella script separately, so the test waits up to ten seconds for the
    // file it writes.
    KAVRA_WAIT_FOR(QFile::exists(Work("bin/stella.started")), 10000);
    EXPECT_TRUE(readBytes(Work("bin/stella.started")).contains(Work("roms/Atari 2600/Pitfall.a26").toUtf8()));
}

} // namespace
} // namespace kavra::test
