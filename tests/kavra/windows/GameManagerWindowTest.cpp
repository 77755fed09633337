// The game manager as the main window opens it: adding a game, editing one,
// choosing its file (ZIP files included), cancelling, and a games file that
// cannot be written.
#include "MainWindowFixture.h"
#include "ModalWindows.h"

#include "emulators/MediaLocationList.h"
#include "support/TestFiles.h"
#include "windows/games/GameAttributeFields.h"
#include "windows/games/GameParametersTab.h"
#include "windows/games/frmEmulationManager.h"
#include "windows/games/frmZIPElementSelector.h"
#include "windows/main/GamesPane.h"
#include "windows/main/MainMenus.h"
#include "windows/shared/ctlMediaLocationManager.h"
#include "support/ShownMessages.h"
#include "WindowChild.h"

#include <velmar/CommandButtonEX.h>
#include <zip/ZipWriter.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace kavra::test {
namespace {

// Builds on MainWindowFixture, whose window, context, prompter and file helpers these tests use.
// Each test reaches the modal game manager through manage, so every check on the window runs
// inside its WhenShown handler.
class GameManagerWindowTest : public MainWindowFixture {
protected:
    // Opens the game manager with the main window's button and runs `act` in it.
    void manage(velmar::CommandButtonEX* button, std::function<void(frmEmulationManager*)> act)
    {
        bool opened = false;
        // The handler must be registered before the click. opened is checked right after the emit,
        // so the handler has to run while Click is still being handled; registering it afterwards
        // would be too late.
        WhenShown<frmEmulationManager>([&](frmEmulationManager* manager) {
            opened = true;
            act(manager);
            // If act left the window open (a test that only inspects it), Escape closes it so that
            // the modal call returns and the next step does not find a stale manager.
            if (manager->isVisible())
                QTest::keyClick(manager, Qt::Key_Escape);
        });
        Q_EMIT button->Click();
        // Fails the test when the button opened no game manager at all, which would otherwise pass
        // silently with none of act's checks run.
        EXPECT_TRUE(opened);
    }

    // Only a user's pick sends activated, and setCurrentIndex never emits it. The window reacts to
    // that signal, as the enabled fields checked after this call show, so both steps are needed.
    static void chooseEmulator(frmEmulationManager* manager, const QString& name)
    {
        const int row = Child<QComboBox>(manager, "cmbEmulators")->findText(name);
        // ASSERT only returns from this helper, not from the test. A missing emulator is reported
        // with its name, and the caller's later checks fail on their own.
        ASSERT_GE(row, 0) << name.toStdString();
        Child<QComboBox>(manager, "cmbEmulators")->setCurrentIndex(row);
        Q_EMIT Child<QComboBox>(manager, "cmbEmulators")->activated(row);
    }

    // Matches the row's text exactly. The first of several equal rows wins, and nullptr is
    // returned when no row matches.
    static QListWidgetItem* parameterRow(frmEmulationManager* manager, const QString& text)
    {
        QListWidget* list = Child<QListWidget>(manager, "lstEmulationParameters");
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }

    // Answers the image file dialog with `file`, as a user picking it would.
    static void answerFileDialog(const QString& file)
    {
        // Queued before Browse is clicked, because the dialog is modal and opens inside that
        // click. Accepting it with file selected reads as the user picking that file and
        // confirming.
        WhenShown<QFileDialog>([file](QFileDialog* dialog) {
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept();
        });
    }

    // Writes each entry into ROMs/zipped with content "image " plus its name, then packs them into
    // ROMs/name. For example, Solo.zip gets one entry, solo.bin, holding "image solo.bin". The
    // picker later shows these entries by bare name, such as rocket.b.
    QString zipWith(const QString& name, const QStringList& entries)
    {
        const QString folder = appPath() + QStringLiteral("/ROMs/zipped");
        for (const QString& entry : entries)
            writeBytes(folder + u'/' + entry, "image " + entry.toUtf8());
        const QString archive = appPath() + QStringLiteral("/ROMs/") + name;
        ZipWriter writer(archive, folder);
        for (const QString& entry : entries)
            EXPECT_TRUE(writer.addFile(folder + u'/' + entry));
        // The archive exists only after write(). A failed add or write is recorded as a test
        // failure, but the path is still returned.
        EXPECT_TRUE(writer.write());
        return archive;
    }

    // Scans ids from 0 up to emulatorIdEnd; the first emulator whose strName equals name wins.
    // Returns -1 when none matches.
    int emulatorNamed(const QString& name) const
    {
        const Catalogue& catalogue = context->catalogue;
        for (int i = 0; i < catalogue.emulatorIdEnd(); ++i) {
            if (catalogue.emulator(EmulatorId(i)).strName == name)
                return i;
        }
        return -1;
    }
};

TEST_F(GameManagerWindowTest, AddingAGameWaitsForAnEmulatorThenSavesTheGameAndShowsItSelected)
{
    const int console = emulatorNamed(QStringLiteral("Demo Console"));
    manage(Child<velmar::CommandButtonEX>(window, "cmdAdd"), [&](frmEmulationManager* manager) {
        // Nothing but the emulator can be filled in before one is chosen.
        EXPECT_FALSE(Child<QLineEdit>(manager, "txtName")->isEnabled());
        // Before an emulator is chosen, Browse, tabs 1 and 3 and OK are all disabled, and focus
        // starts on the emulator box.
        EXPECT_FALSE(Child<QPushButton>(manager, "cmdBrowse", 0)->isEnabled());
        EXPECT_FALSE(Child<QTabWidget>(manager, "tabEmulationDetails")->isTabEnabled(1));
        EXPECT_FALSE(Child<QTabWidget>(manager, "tabEmulationDetails")->isTabEnabled(3));
        EXPECT_FALSE(Child<QPushButton>(manager, "cmdOK")->isEnabled());
        EXPECT_EQ(manager->focusWidget(), Child<QComboBox>(manager, "cmbEmulators"));

        chooseEmulator(manager, QStringLiteral("Demo Console"));
        EXPECT_TRUE(Child<QLineEdit>(manager, "txtName")->isEnabled());
        // Tab 2 is the one the missing-parameter prompt switches to in the next test.
        EXPECT_TRUE(Child<QTabWidget>(manager, "tabEmulationDetails")->isTabEnabled(2));
        // A new game starts with no play time, shown in the h/m/s form.
        EXPECT_EQ(Child<QLabel>(manager, "lblPlayTimeValue")->text(), QStringLiteral("0h 0m 0s"));
        // Two sizes are alternatives: ticking the second unticks the first on screen.
        parameterRow(manager, QStringLiteral("Double size"))->setCheckState(Qt::Checked);
        parameterRow(manager, QStringLiteral("Triple size"))->setCheckState(Qt::Checked);
        // Double size and Triple size exclude each other, so the window clears Double as soon as
        // Triple is ticked.
        EXPECT_EQ(parameterRow(manager, QStringLiteral("Double size"))->checkState(), Qt::Unchecked);

        QTest::keyClicks(Child<QLineEdit>(manager, "txtName"), QStringLiteral("Zap Zone"));
        // OK becomes usable as soon as the name box has text.
        EXPECT_TRUE(Child<QPushButton>(manager, "cmdOK")->isEnabled());
        Child<QLineEdit>(manager, "txtEmulationPath")->setText(appPath() + QStringLiteral("/ROMs/zap.rom"));
        // Five characters are set, but the record below keeps only the first four, 1990.
        Child<QLineEdit>(manager, "txtYear")->setText(QStringLiteral("19901"));
        Child<QSlider>(manager, "sldRating")->setValue(7);
        // The slider counts half points: 7 on it shows 3.5, and 3.5 is saved.
        EXPECT_EQ(Child<QLabel>(manager, "lblRatingValue")->text(), QStringLiteral("3.5"));
        Child<QSpinBox>(manager, "updPlayers")->setValue(4);
        Child<QPushButton>(manager, "cmdOK")->click();
        // OK both saves and closes, so the window is already hidden when manage checks isVisible.
        EXPECT_FALSE(manager->isVisible());
    });

    const GameRecord& added = game(QStringLiteral("Zap Zone"));
    EXPECT_EQ(added.intEmulator, console);
    EXPECT_EQ(added.strFile, appPath() + QStringLiteral("/ROMs/zap.rom"));
    EXPECT_EQ(added.strYear, QStringLiteral("1990")); // the box takes four characters
    EXPECT_FLOAT_EQ(added.sngRating, 3.5f);
    EXPECT_EQ(added.lngPlayers, 4);
    const auto& parameters = catalogue().emulator(EmulatorId(console)).Parameters;
    // value(p) gives false for a missing entry. So each parameter must be on exactly when it is
    // Triple size; Double size stays off after being cleared above.
    for (int p = 0; p < parameters.size(); ++p)
        EXPECT_EQ(added.ParameterOn.value(p), parameters[p].strDescription == QStringLiteral("Triple size")) << p;
    // The new game is selected and listed, and no message was needed on the way.
    EXPECT_EQ(window->SelectedGame(), gameIndex(QStringLiteral("Zap Zone")));
    EXPECT_TRUE(listedGames().contains(QStringLiteral("Zap Zone")));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(GameManagerWindowTest, OkWithoutATickedParameterAsksAndNoKeepsTheWindowOpen)
{
    const int before = catalogue().gameIdEnd();
    manage(Child<velmar::CommandButtonEX>(window, "cmdAdd"), [&](frmEmulationManager* manager) {
        chooseEmulator(manager, QStringLiteral("Demo Console"));
        // cmdNone unticks every parameter, which is what makes OK ask.
        Child<QPushButton>(manager, "cmdNone")->click();
        Child<QLineEdit>(manager, "txtName")->setText(QStringLiteral("Untick"));
        // The No answer is queued before the click, since the question is asked during it.
        prompter.answer(msgbox::AnswerNo);
        Child<QPushButton>(manager, "cmdOK")->click();
        EXPECT_TRUE(manager->isVisible());
        // Answering No keeps the window open and switches to tab 2, where the parameters are, with
        // nothing saved.
        EXPECT_EQ(Child<QTabWidget>(manager, "tabEmulationDetails")->currentIndex(), 2);
    });
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::NoParameterOn});
    // gameIdEnd is unchanged, so no game record was created.
    EXPECT_EQ(catalogue().gameIdEnd(), before);
}

TEST_F(GameManagerWindowTest, ChoosingAZipFileOffersItsFilesAndFillsTheBoxes)
{
    const QString archive = zipWith(QStringLiteral("Rocket Run.zip"),
                                    {QStringLiteral("rocket.a"), QStringLiteral("rocket.b")});
    // There are three cases: an archive of two files, one of a single file, and a file that only
    // has a .zip name.
    const QString single = zipWith(QStringLiteral("Solo.zip"), {QStringLiteral("solo.bin")});
    const QString broken = appPath() + QStringLiteral("/ROMs/broken.zip");
    writeBytes(broken, "this is no zip file");
    // The extraction box is expected to take the chosen emulator's own strExtractDirectory once a
    // zip is chosen.
    const QString extractFolder =
        catalogue().emulator(EmulatorId(emulatorNamed(QStringLiteral("Demo Arcade")))).strExtractDirectory;

    manage(Child<velmar::CommandButtonEX>(window, "cmdAdd"), [&](frmEmulationManager* manager) {
        chooseEmulator(manager, QStringLiteral("Demo Arcade"));

        // Two files: the picker shows them, and its current one is the element.
        answerFileDialog(archive);
        bool picked = false;
        // The picker is modal too and opens inside the Browse click, so its handler is registered
        // first.
        WhenShown<frmZIPElementSelector>([&](frmZIPElementSelector* picker) {
            picked = true;
            EXPECT_EQ(Child<QListWidget>(picker, "lstFiles")->count(), 2);
            EXPECT_FALSE(Child<QPushButton>(picker, "cmdOK")->isEnabled());
            Child<QListWidget>(picker, "lstFiles")->setCurrentRow(1);
            // OK in the picker stays off until a row is current. Row 1 is rocket.b, the second
            // entry.
            EXPECT_TRUE(Child<QPushButton>(picker, "cmdOK")->isEnabled());
            QTest::keyClick(picker, Qt::Key_Return);
        });
        Child<QPushButton>(manager, "cmdBrowse", 0)->click();
        EXPECT_TRUE(picked);
        EXPECT_EQ(Child<QLineEdit>(manager, "txtEmulationPath")->text(), archive);
        EXPECT_EQ(Child<QLineEdit>(manager, "txtZipElementToUse")->text(), QStringLiteral("rocket.b"));
        EXPECT_EQ(Child<QLineEdit>(manager, "txtExtractionPath")->text(), extractFolder);
        // An empty name takes the file's.
        EXPECT_EQ(Child<QLineEdit>(manager, "txtName")->text(), QStringLiteral("Rocket Run"));
        EXPECT_TRUE(Child<QPushButton>(manager, "cmdOK")->isEnabled());

        // One file is taken without asking; the name typed stays.
        answerFileDialog(single);
        // No picker handler is queued here. A one-file archive opens no picker, and solo.bin is
        // taken directly.
        Child<QPushButton>(manager, "cmdBrowse", 0)->click();
        EXPECT_EQ(Child<QLineEdit>(manager, "txtZipElementToUse")->text(), QStringLiteral("solo.bin"));
        // A name already typed is not replaced by the new archive's name.
        EXPECT_EQ(Child<QLineEdit>(manager, "txtName")->text(), QStringLiteral("Rocket Run"));

        // An archive that cannot be read is named, and the element stays.
        answerFileDialog(broken);
        Child<QPushButton>(manager, "cmdBrowse", 0)->click();
        // The unreadable archive gives the ZipUnreadable message checked after manage, and the
        // earlier element stays.
        EXPECT_EQ(Child<QLineEdit>(manager, "txtZipElementToUse")->text(), QStringLiteral("solo.bin"));

        // Cancel picks nothing, whatever row is highlighted.
        answerFileDialog(archive);
        WhenShown<frmZIPElementSelector>([](frmZIPElementSelector* picker) {
            Child<QListWidget>(picker, "lstFiles")->setCurrentRow(0);
            // Escape rejects the picker even though row 0 is highlighted.
            QTest::keyClick(picker, Qt::Key_Escape);
        });
        Child<QPushButton>(manager, "cmdBrowse", 0)->click();
        EXPECT_NE(Child<QLineEdit>(manager, "txtZipElementToUse")->text(), QStringLiteral("rocket.a"));
        // After the cancel, the box holds neither the highlighted rocket.a nor the earlier
        // solo.bin.
        EXPECT_TRUE(Child<QLineEdit>(manager, "txtZipElementToUse")->text().isEmpty());
    });
    ASSERT_EQ(MessagesShown(prompter), QList<Message>{Message::ZipUnreadable});
    // Only the broken file produced a message, and its replacement text is the file's full path.
    EXPECT_EQ(prompter.messages.first().replacement, broken);
}

TEST_F(GameManagerWindowTest, EditingShowsTheGameAndEnterSavesWhatWasChanged)
{
    clickGame(QStringLiteral("Asteroid Belt"));
    const int index = gameIndex(QStringLiteral("Asteroid Belt"));
    const GameRecord before = catalogue().game(GameId(index));
    manage(Child<velmar::CommandButtonEX>(window, "cmdEdit"), [&](frmEmulationManager* manager) {
        EXPECT_EQ(Child<QLineEdit>(manager, "txtName")->text(), QStringLiteral("Asteroid Belt"));
        // The whole name is selected, so typing replaces it.
        EXPECT_EQ(Child<QLineEdit>(manager, "txtName")->selectedText(), QStringLiteral("Asteroid Belt"));
        // In edit mode the emulator is fixed and adding several games is off.
        EXPECT_FALSE(Child<QComboBox>(manager, "cmbEmulators")->isEnabled());
        EXPECT_EQ(Child<QComboBox>(manager, "cmbEmulators")->currentText(), QStringLiteral("Demo Arcade"));
        EXPECT_FALSE(Child<QPushButton>(manager, "cmdMultiAdd")->isEnabled());
        EXPECT_EQ(Child<QLabel>(manager, "lblRatingValue")->text(), QStringLiteral("4.5"));
        EXPECT_EQ(Child<QSpinBox>(manager, "updPlayers")->value(), 2);
        EXPECT_EQ(Child<QComboBox>(manager, "cmbGenre")->currentText(), QStringLiteral("Shoot 'em up"));
        EXPECT_EQ(Child<QLabel>(manager, "lblPlayCountValue")->text(), QStringLiteral("12"));
        EXPECT_EQ(Child<QLabel>(manager, "lblPlayTimeValue")->text(), QStringLiteral("03h 15m 0s"));
        // The media control is loaded from the stored record through
        // MediaLocationList::FromRecord.
        EXPECT_EQ(Child<ctlMediaLocationManager>(manager, "ctlMediaLocationManager1")->MediaLocations(),
                  MediaLocationList::FromRecord(before.MediaLocations));

        // Reset clears the play time in the window, and the save below stores both play count and
        // play time as 0.
        Child<QPushButton>(manager, "cmdReset")->click();
        EXPECT_EQ(Child<QLabel>(manager, "lblPlayTimeValue")->text(), QStringLiteral("0h 0m 0s"));
        Child<QLineEdit>(manager, "txtName")->setText(QStringLiteral("Asteroid Field"));
        // Return in the name box acts as OK: it saves and closes.
        QTest::keyClick(Child<QLineEdit>(manager, "txtName"), Qt::Key_Return);
        EXPECT_FALSE(manager->isVisible());
    });

    const GameRecord& after = catalogue().game(GameId(index));
    EXPECT_EQ(after.strName, QStringLiteral("Asteroid Field"));
    EXPECT_EQ(after.lngPlayCount, 0);
    EXPECT_EQ(after.dtePlayTime, 0.0);
    // Fields the edit did not touch must equal the record read before it. The game keeps its index
    // and stays selected.
    EXPECT_EQ(after.strGenre, before.strGenre);
    EXPECT_FLOAT_EQ(after.sngRating, before.sngRating);
    EXPECT_EQ(after.ParameterOn, before.ParameterOn);
    EXPECT_EQ(after.MediaLocations, before.MediaLocations);
    EXPECT_TRUE(listedGames().contains(QStringLiteral("Asteroid Field")));
    EXPECT_EQ(window->SelectedGame(), index);
}

TEST_F(GameManagerWindowTest, EscapeLeavesTheCatalogueAsItWas)
{
    clickGame(QStringLiteral("Brick Breaker"));
    const QList<GameRecord> before = allGames();
    manage(Child<velmar::CommandButtonEX>(window, "cmdEdit"), [&](frmEmulationManager* manager) {
        Child<QLineEdit>(manager, "txtName")->setText(QStringLiteral("Changed"));
        Child<QCheckBox>(manager, "chkFavourite")->setChecked(true);
        Child<QPushButton>(manager, "cmdReset")->click();
        // Escape is pressed after a rename, a favourite tick and Reset, so none of these may reach
        // the records.
        QTest::keyClick(manager, Qt::Key_Escape);
        EXPECT_FALSE(manager->isVisible());
    });
    EXPECT_EQ(allGames(), before);
    // Cancelling asks nothing.
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(GameManagerWindowTest, AGamesFileThatCannotBeWrittenIsNamedAndTheGameStaysInMemory)
{
    // Turned on so that the OK below writes the games file right away, which is the write this
    // test expects to fail.
    context->settings.gbooAlwaysUpdateGames = true;
    const QString gamesFile = appPath() + QStringLiteral("/Games.KAV");
    const QByteArray old = readBytes(gamesFile);
    clickGame(QStringLiteral("Cave Diver"));
    const int index = gameIndex(QStringLiteral("Cave Diver"));
    manage(Child<velmar::CommandButtonEX>(window, "cmdEdit"), [&](frmEmulationManager* manager) {
        Child<QLineEdit>(manager, "txtName")->setText(QStringLiteral("Cave Explorer"));
        // full lives until the end of this lambda, so the save made by the OK click runs under it.
        const FileSizeLimit full(16);
        Child<QPushButton>(manager, "cmdOK")->click();
        EXPECT_FALSE(manager->isVisible());
    });
    // Exactly one message is shown. It names the file by its bare name, not its path.
    ASSERT_EQ(MessagesShown(prompter), QList<Message>{Message::ChangeKeptUnsaved});
    EXPECT_EQ(prompter.messages.first().replacement, QStringLiteral("Games.KAV"));
    EXPECT_EQ(catalogue().game(GameId(index)).strName, QStringLiteral("Cave Explorer"));
    // The rename stays in memory while the file on disk keeps its old bytes.
    EXPECT_EQ(readBytes(gamesFile), old);
}

TEST_F(GameManagerWindowTest, TheMenuAndPopUpItemsOpenTheGameManager)
{
    clickGame(QStringLiteral("Asteroid Belt"));
    for (QAction* item : {window->findChild<QAction*>(QStringLiteral("mnuAddGames")),
                          window->findChild<QAction*>(QStringLiteral("mnuPopAddGame")),
                          window->findChild<QAction*>(QStringLiteral("mnuPopEditGame"))}) {
        ASSERT_NE(item, nullptr);
        // The pop-up items depend on which game the pop-up is for. Preparing it and calling Update
        // again each pass ensures every item is judged with Asteroid Belt as the target.
        window->Menus().PrepareGamesPopUp(gameIndex(QStringLiteral("Asteroid Belt")), QStringLiteral("Asteroid Belt"));
        window->Menus().Update();
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
        bool opened = false;
        WhenShown<frmEmulationManager>([&](frmEmulationManager* manager) {
            opened = true;
            EXPECT_EQ(Child<QLineEdit>(manager, "txtName")->text().isEmpty(),
                      item->objectName() != QStringLiteral("mnuPopEditGame"));
            // reject closes without saving, so each pass starts from the same catalogue.
            manager->reject();
        });
        item->trigger();
        EXPECT_TRUE(opened) << item->objectName().toStdString();
    }
}

} // namespace
} // namespace kavra::test
