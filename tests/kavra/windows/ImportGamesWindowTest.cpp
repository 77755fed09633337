// The window that imports the games of another front end's list.
#include "MainWindowFixture.h"
#include "ModalWindows.h"

#include "support/TestFiles.h"
#include "windows/main/ToolWindows.h"
#include "windows/import/frmImportGames.h"
#include "windows/wizards/frmTaskWizard.h"
#include "support/ShownMessages.h"
#include "WindowChild.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace kavra::test {
namespace {

// The helpers write a list under the app folder, pick combo entries by their text, and answer the
// file question in code. Expected texts come from the localiser by number.
class ImportGamesWindowTest : public MainWindowFixture {
protected:
    QString text(int number) const { return context->localiser.RuntimeTextItem(number); }

    // A list beside the demo's games: one of them renamed, one new game, one entry without a file.
    QString writeList(const QByteArray& body)
    {
        // This writes, or overwrites, ROMs/gamelist.xml under the app path and returns its path. A
        // failed open is only an EXPECT, so the test continues and reports failure later.
        const QString list = QDir(appPath()).filePath(QStringLiteral("ROMs/gamelist.xml"));
        QFile file(list);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body);
        return list;
    }

    static QByteArray GoodList()
    {
        // Brick_Breaker.rom matches a demo game, but under another name and with a genre. Zeta Run
        // is new and carries a release date and a developer. The last entry has no path.
        return "<?xml version=\"1.0\"?>\n<gameList>\n"
               "<game><path>./Brick_Breaker.rom</path><name>Brick Breaker Deluxe</name>"
               "<genre>Arcade puzzle</genre></game>\n"
               "<game><path>./Zeta_Run.rom</path><name>Zeta Run</name><releasedate>19920301T000000</releasedate>"
               "<developer>Orbit</developer></game>\n"
               "<game><name>No file here</name></game>\n"
               "</gameList>\n";
    }

    // If the text is missing, findText gives -1 and setCurrentIndex(-1) leaves the combo with no
    // selection.
    static void choose(QComboBox* list, const QString& text) { list->setCurrentIndex(list->findText(text)); }

    // The file question is answered with `list`, and browse reads the file into the preview at
    // once.
    void openList(frmImportGames& import, const QString& list)
    {
        import.chooseFile = [list](const FileQuestion&) { return list; };
        Child<QPushButton>(import, "cmdBrowse")->click();
    }
};

TEST_F(ImportGamesWindowTest, TheListIsPreviewedThenImportedIntoTheChosenEmulator)
{
    const QString list = writeList(GoodList());
    frmImportGames import(*context, window.get());
    import.show();
    // The window offers four list formats, and Import is disabled before any list is read.
    EXPECT_EQ(Child<QComboBox>(import, "cboFormat")->count(), 4);
    EXPECT_FALSE(Child<QPushButton>(import, "cmdImport")->isEnabled());
    openList(import, list);
    // The preview shows all three entries, the one without a file included, in file order.
    ASSERT_EQ(Child<QTreeWidget>(import, "lvwPreview")->topLevelItemCount(), 3);
    EXPECT_EQ(Child<QTreeWidget>(import, "lvwPreview")->topLevelItem(1)->text(0), QStringLiteral("Zeta Run"));
    EXPECT_EQ(Child<QLabel>(import, "lblCount")->text(), text(327).arg(3));
    // A read list alone is not enough: Import also needs an emulator.
    EXPECT_FALSE(Child<QPushButton>(import, "cmdImport")->isEnabled()) << "no emulator chosen";
    choose(Child<QComboBox>(import, "cboEmulators"), QStringLiteral("Demo Arcade"));
    ASSERT_TRUE(Child<QPushButton>(import, "cmdImport")->isEnabled());

    // The current genre is kept so the next check can show that a run without overwrite leaves it
    // alone.
    const QString kept = game(QStringLiteral("Brick Breaker")).strGenre;
    Child<QPushButton>(import, "cmdImport")->click();
    EXPECT_TRUE(import.Imported());
    EXPECT_GE(gameIndex(QStringLiteral("Zeta Run")), 0);
    // The year comes from the release date's first four digits, "19920301T000000" giving "1992".
    EXPECT_EQ(game(QStringLiteral("Zeta Run")).strYear, QStringLiteral("1992"));
    EXPECT_EQ(game(QStringLiteral("Brick Breaker")).strGenre, kept) << "without overwrite, values stay";
    const QStringList result = Child<QLabel>(import, "lblResult")->text().split(u'\n');
    // The first result line is text 330 filled with four counts. Another line, text 332 with 1,
    // reports the entry without a file.
    EXPECT_EQ(result.first(), text(330).arg(1).arg(0).arg(1).arg(1));
    EXPECT_TRUE(result.contains(text(332).arg(1))) << "the entry without a file";
    // Import stays enabled afterwards, so the same list can be imported again.
    EXPECT_TRUE(Child<QPushButton>(import, "cmdImport")->isEnabled()) << "ready for another run";

    // With overwrite the list's values win.
    Child<QCheckBox>(import, "chkOverwrite")->click();
    Child<QPushButton>(import, "cmdImport")->click();
    EXPECT_EQ(game(QStringLiteral("Brick Breaker Deluxe")).strGenre, QStringLiteral("Arcade puzzle"));
}

// A name typed into the emulator combo is only checked and created when Import is clicked, and no
// emulator is made before then.
TEST_F(ImportGamesWindowTest, ATypedNameMakesANewEmulatorOnlyWhenTheListIsImported)
{
    const QString list = writeList(GoodList());
    frmImportGames import(*context, window.get());
    import.show();
    openList(import, list);
    const int emulators = catalogue().emulatorIdEnd();

    // A name the catalogue refuses: the message says why, nothing is made.
    Child<QComboBox>(import, "cboEmulators")->setEditText(QStringLiteral("Bad|Name"));
    ASSERT_TRUE(Child<QPushButton>(import, "cmdImport")->isEnabled());
    Child<QPushButton>(import, "cmdImport")->click();
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::EmulatorNameCharacter});
    EXPECT_FALSE(import.CreatedEmulator());
    EXPECT_EQ(catalogue().emulatorIdEnd(), emulators);

    // Typed in other letter case, an existing emulator's name is that emulator.
    Child<QComboBox>(import, "cboEmulators")->setEditText(QStringLiteral("demo arcade"));
    Child<QPushButton>(import, "cmdImport")->click();
    EXPECT_FALSE(import.CreatedEmulator());
    EXPECT_EQ(catalogue().emulatorIdEnd(), emulators);

    // Surrounding spaces are trimmed, so the new emulator is "Handheld". It takes the next id, the
    // old end of the range.
    Child<QComboBox>(import, "cboEmulators")->setEditText(QStringLiteral("  Handheld  "));
    Child<QPushButton>(import, "cmdImport")->click();
    ASSERT_TRUE(import.CreatedEmulator());
    ASSERT_EQ(catalogue().emulatorIdEnd(), emulators + 1);
    const int made = emulators; // the handle after those there were
    EXPECT_EQ(catalogue().emulator(EmulatorId(made)).strName, QStringLiteral("Handheld"));
    // The result starts with text 340 naming the new emulator, and the combo now selects it for
    // the next list.
    EXPECT_TRUE(Child<QLabel>(import, "lblResult")->text().startsWith(text(340).arg(QStringLiteral("Handheld"))));
    EXPECT_EQ(Child<QComboBox>(import, "cboEmulators")->currentText(), QStringLiteral("Handheld"))
        << "chosen for the next list";
    int games = 0;
    for (GameId g : catalogue().games())
        games += catalogue().game(g).intEmulator == made;
    // Two games end up under the new emulator, one fewer than the preview's three entries.
    EXPECT_EQ(games, 2);
}

TEST_F(ImportGamesWindowTest, TabbingOutOfTheFileNameReadsTheListAndKeepsTheFocusMoving)
{
    const QString list = writeList(GoodList());
    frmImportGames import(*context, window.get());
    import.show();
    // The window has to be active for focus changes to behave as they do for a user pressing Tab.
    QApplication::setActiveWindow(&import);
    Child<QLineEdit>(import, "txtFile")->setFocus();
    Child<QLineEdit>(import, "txtFile")->setText(list);
    // Leaving the box reads the list, with the controls disabled meanwhile.
    Child<QPushButton>(import, "cmdBrowse")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Child<QTreeWidget>(import, "lvwPreview")->topLevelItemCount(), 3);
    EXPECT_EQ(QApplication::focusWidget(), Child<QPushButton>(import, "cmdBrowse"));
}

TEST_F(ImportGamesWindowTest, AListThatDoesNotReadToItsEndCannotBeImported)
{
    // The list breaks off inside its first game, with no closing tags.
    const QString list = writeList("<?xml version=\"1.0\"?>\n<gameList>\n<game><path>./a.rom</path>\n");
    frmImportGames import(*context, window.get());
    import.show();
    // An emulator is chosen first, so a disabled Import can only come from the failed read.
    choose(Child<QComboBox>(import, "cboEmulators"), QStringLiteral("Demo Arcade"));
    const int games = catalogue().gameIdEnd();
    openList(import, list);
    // The count label starts with text 331 filled with an empty argument and also names the file,
    // so the failure says which file.
    EXPECT_TRUE(Child<QLabel>(import, "lblCount")->text().startsWith(text(331).arg(QString())))
        << Child<QLabel>(import, "lblCount")->text().toStdString();
    EXPECT_TRUE(Child<QLabel>(import, "lblCount")->text().contains(list));
    EXPECT_FALSE(Child<QPushButton>(import, "cmdImport")->isEnabled());
    // Another format reads the file again.
    choose(Child<QComboBox>(import, "cboFormat"), Child<QComboBox>(import, "cboFormat")->itemText(1));
    EXPECT_FALSE(Child<QPushButton>(import, "cmdImport")->isEnabled());
    EXPECT_EQ(catalogue().gameIdEnd(), games);
}

TEST_F(ImportGamesWindowTest, TheMovePathsBoxBringsAWindowsListOver)
{
    // A real playlist written on Windows.
    const QString list = QDir(appPath()).filePath(QStringLiteral("playlists/MAME.lpl"));
    writeBytes(list, readBytes(fixturePath(QStringLiteral("frontends/retroarch/playlists/MAME.lpl"))));
    frmImportGames import(*context, window.get());
    import.show();
    choose(Child<QComboBox>(import, "cboFormat"), Child<QComboBox>(import, "cboFormat")->itemText(1));
    choose(Child<QComboBox>(import, "cboEmulators"), QStringLiteral("Demo Arcade"));
    openList(import, list);
    ASSERT_EQ(Child<QTreeWidget>(import, "lvwPreview")->topLevelItemCount(), 1);
    EXPECT_EQ(Child<QTreeWidget>(import, "lvwPreview")->topLevelItem(0)->text(4),
              QStringLiteral("C:\\ROMS\\MAME\\MAME\\The Gladiator Road Of The Sword\\theglad100.zip"));

    // The box sits between the emulator and the overwrite choice in the Tab order.
    QApplication::setActiveWindow(&import);
    // Tab goes from txtMap to chkOverwrite and Backtab comes back, so the box sits between them in
    // the Tab order.
    Child<QLineEdit>(import, "txtMap")->setFocus();
    QTest::keyClick(Child<QLineEdit>(import, "txtMap"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Child<QCheckBox>(import, "chkOverwrite"));
    QTest::keyClick(Child<QCheckBox>(import, "chkOverwrite"), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(import, "txtMap"));

    // Something that is no OLD=NEW cannot be imported with.
    Child<QLineEdit>(import, "txtMap")->setText(QStringLiteral("C:\\ROMS"));
    EXPECT_FALSE(Child<QPushButton>(import, "cmdImport")->isEnabled());
    const QString roms = QDir(appPath()).filePath(QStringLiteral("roms"));
    // Pairs are separated by ";" and surrounding spaces are ignored. The old part matches
    // regardless of case, "c:\roms\mame" against "C:\ROMS\MAME", and the rest of the path follows
    // with "/" separators. The D: pair matches nothing.
    Child<QLineEdit>(import, "txtMap")->setText(QStringLiteral(" D:\\Other=/x ; c:\\roms\\mame=") + roms);
    // setText does not emit editingFinished, so it is emitted here to apply the mapping to the
    // preview.
    Q_EMIT Child<QLineEdit>(import, "txtMap")->editingFinished();
    const QString moved = roms + QStringLiteral("/MAME/The Gladiator Road Of The Sword/theglad100.zip");
    EXPECT_EQ(Child<QTreeWidget>(import, "lvwPreview")->topLevelItem(0)->text(4), moved)
        << "the preview shows the paths as they will come in";
    ASSERT_TRUE(Child<QPushButton>(import, "cmdImport")->isEnabled());
    Child<QPushButton>(import, "cmdImport")->click();
    EXPECT_TRUE(import.Imported());
    EXPECT_EQ(game(QStringLiteral("The Gladiator / Shen Jian Fu Mo Lu / Shen Jian Fengyun (M68k label V100) (ARM label "
                                  "V100, ROM 01/16/03 SHEN JIAN)"))
                  .strFile,
              moved);
    // The mapped file does not exist on disk. The game is still imported with that path, and text
    // 335 with 1 reports it.
    EXPECT_TRUE(Child<QLabel>(import, "lblResult")->text().split(u'\n').contains(text(335).arg(1)))
        << "the file is missing";
}

// Opened from the menu, the import adds a game to an existing emulator: the
// window's caption counts it as soon as the import window closes.
TEST_F(ImportGamesWindowTest, TheCaptionCountsTheImportedGames)
{
    const QString list = writeList(GoodList());
    // Before the import the caption counts 3 emulators and 12 games.
    ASSERT_EQ(window->windowTitle(), QStringLiteral("Kavra 3 emulators, 12 games."));
    WhenShown<frmImportGames>([&](frmImportGames* import) {
        openList(*import, list);
        choose(Child<QComboBox>(import, "cboEmulators"), QStringLiteral("Demo Arcade"));
        Child<QPushButton>(import, "cmdImport")->click();
        EXPECT_FALSE(import->CreatedEmulator());
        Child<QPushButton>(import, "cmdClose")->click();
    });
    window->findChild<QAction*>(QStringLiteral("mnuImportGames"))->trigger();
    EXPECT_GE(gameIndex(QStringLiteral("Zeta Run")), 0);
    // Only Zeta Run is new, since Brick Breaker matches an existing game, so the caption goes from
    // 12 to 13 games.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kavra 3 emulators, 13 games."));
}

TEST_F(ImportGamesWindowTest, TheToolsMenuAndTheTaskWizardOpenIt)
{
    int opened = 0;
    // The handler counts each opening and closes the window so that the opening call returns.
    const auto closeIt = [&opened](frmImportGames* shown) {
        ++opened;
        Child<QPushButton>(shown, "cmdClose")->click();
    };
    WhenShown<frmImportGames>(closeIt);
    window->findChild<QAction*>(QStringLiteral("mnuImportGames"))->trigger();
    EXPECT_EQ(opened, 1);

    frmTaskWizard wizard(window->Context(), window->Tools(), window.get());
    wizard.show();
    // The ImportGames choice sits on the wizard's second page and is hidden. click() still works
    // on it because it is enabled.
    QRadioButton* task = Child<QRadioButton>(wizard, "optTask", TaskWizard::ImportGames);
    EXPECT_FALSE(task->isVisible()) << "on the second page";
    task->click();
    // A handler is registered again here for the opening from the task wizard, and the count must
    // reach 2.
    WhenShown<frmImportGames>(closeIt);
    Child<QPushButton>(wizard, "cmdNext")->click();
    EXPECT_EQ(opened, 2);
}

} // namespace
} // namespace kavra::test
