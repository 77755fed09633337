/*
 * These tests drive the main window's commands through its actions, title-bar lists and buttons.
 * They check when tools are enabled and which window each one opens. They also check that captions
 * come from the language files, that game texts keep a literal "&" instead of forming access keys,
 * and that About shows the same counts as the caption. ActionNamed finds an action by object name.
 * TitleOfModal reads the title of a modal window and then closes it.
 */
#include "MainWindowFixture.h"

#include "localisation/clsLocaliser.h"
#include "support/TestFiles.h"
#include "support/ShownMessages.h"
#include <tallix/Tallix.h>
#include <velmar/CaptionText.h>
#include <velmar/CommandButtonEX.h>
#include <velmar/PowerLabel.h>
#include <velmar/TitleBar.h>
#include "windows/main/EmulatorsPane.h"
#include "windows/main/GamesPane.h"
#include "windows/main/MainMenus.h"
#include "windows/main/ToolWindows.h"
#include "windows/main/ctlGameInfoDisplay.h"
#include "windows/main/frmAbout.h"
#include "windows/main/frmTextDisplay.h"
#include "windows/shared/TitleBarMenu.h"
#include "WindowChild.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace kavra::test {
namespace {

using MainWindowCommandsTest = MainWindowFixture;

QAction* ActionNamed(QWidget* window, const QString& name)
{
    // Returns nullptr when no action has that name, and only the first test checks for it.
    return window->findChild<QAction*>(name);
}

// Runs `act` on the modal window of type T once it is open, then closes it.
template <typename T>
QString TitleOfModal(const std::function<void()>& open)
{
    // A zero-delay timer runs once `open` has started its modal loop. It reads the title of each
    // visible T and closes it so `open` returns. If no T is visible then, the title stays empty.
    QString title;
    QTimer::singleShot(0, [&title] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* shown = qobject_cast<T*>(widget); shown && shown->isVisible()) {
                title = shown->windowTitle();
                shown->close();
            }
        }
    });
    open();
    return title;
}

TEST_F(MainWindowCommandsTest, RemovingMissingGamesTakesOnlyThoseWhoseFileIsGoneAndSaysHowMany)
{
    // Removing one ROM file makes exactly one Demo Arcade game missing.
    ASSERT_TRUE(QFile::remove(appPath() + QStringLiteral("/ROMs/Brick_Breaker.rom")));
    QAction* action = ActionNamed(window.get(), QStringLiteral("mnuRemoveRedundant"));
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled());
    prompter.answer(msgbox::AnswerYes);
    action->trigger();
    // Yes is given to the confirmation, which names the emulator. The second message reports the
    // count, 1, both as its replacement and at the end of its text.
    ASSERT_EQ(MessagesShown(prompter), QList<Message>({Message::RemoveMissingGames, Message::MissingGamesRemoved}));
    EXPECT_EQ(prompter.messages[0].replacement, QStringLiteral("Demo Arcade"));
    EXPECT_EQ(prompter.messages[1].replacement, QStringLiteral("1"));
    EXPECT_TRUE(prompter.messages[1].text.endsWith(QStringLiteral(": 1"))) << prompter.messages[1].text.toStdString();
    // Only the game whose file is gone is marked deleted; the three others listed keep theirs. The
    // list drops it and the caption goes from 12 to 11 games.
    EXPECT_TRUE(game(QStringLiteral("Brick Breaker")).booDeleted);
    for (const QString& name : {QStringLiteral("Asteroid Belt"), QStringLiteral("Cave Diver"),
                                QStringLiteral("Ember Racer")})
        EXPECT_FALSE(game(name).booDeleted) << name.toStdString();
    EXPECT_FALSE(listedGames().contains(QStringLiteral("Brick Breaker")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kavra 3 emulators, 11 games."));
}

TEST_F(MainWindowCommandsTest, TheEmulatorToolsNeedARealEmulator)
{
    // The favourites entry is not a real emulator, so its tools and its information button are
    // disabled.
    clickEmulator(QStringLiteral("Favourites"));
    for (const char* name : {"mnuRemoveAllGames", "mnuRemoveRedundant", "mnuStandalone"})
        EXPECT_FALSE(ActionNamed(window.get(), QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_FALSE(Child<velmar::CommandButtonEX>(window, "cmdEmulatorReadMe")->isEnabled())
        << "the favourites entry has no information file";

    // Selecting a game switches to its emulator, Demo Console, which enables the tools. The
    // details window's title ends with that emulator's name.
    clickGame(QStringLiteral("Frost Quest"));
    for (const char* name : {"mnuRemoveAllGames", "mnuRemoveRedundant", "mnuStandalone"})
        EXPECT_TRUE(ActionNamed(window.get(), QString::fromLatin1(name))->isEnabled()) << name;
    ASSERT_TRUE(Child<velmar::CommandButtonEX>(window, "cmdEmulatorReadMe")->isEnabled());
    const QString title = TitleOfModal<frmTextDisplay>([this] { window->ShowEmulatorDetails(); });
    EXPECT_TRUE(title.endsWith(QStringLiteral("Demo Console"))) << title.toStdString();
}

TEST_F(MainWindowCommandsTest, EveryToolItemIsEnabledAndOpensItsWindow)
{
    for (const char* name : {"mnuTaskWizard", "mnuMediaSearch", "mnuImportExport", "mnuManageEmulators", "mnuPreferences",
                             "mnuStandingData", "mnuAddGames", "mnuPopAddGame"})
        EXPECT_TRUE(ActionNamed(window.get(), QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_EQ(ActionNamed(window.get(), QStringLiteral("mnuTaskWizard"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_W));
    TitleBarMenu* dropDown = &window->Games().ToolsMenu();
    // The games title bar's drop-down has six items. Items 1, 2 and 5 are enabled from the start.
    ASSERT_EQ(Child<velmar::TitleBar>(window, "tbrGames")->listCount(), 6);
    EXPECT_TRUE(dropDown->isItemEnabled(1)) << "game settings";
    EXPECT_TRUE(dropDown->isItemEnabled(2)) << "media search";
    EXPECT_TRUE(dropDown->isItemEnabled(5)) << "standing data";
    // With emulators in the catalogue, adding games opens the game manager.
    EXPECT_TRUE(Child<velmar::CommandButtonEX>(window, "cmdAdd")->isEnabled());
    EXPECT_TRUE(Child<velmar::CommandButtonEX>(window, "cmdEmulators")->isEnabled());

    // A tool window joins: its menu item, drop-down item and button open it.
    QList<ToolWindow> opened;
    // The openers of three tools are replaced with recorders, and the drop-down's item 0 becomes
    // enabled.
    for (ToolWindow tool : {ToolWindow::FindGames, ToolWindow::StandingData, ToolWindow::ManageEmulators})
        window->Tools().Add(tool, [&opened, tool](frmMain&) { opened << tool; });
    EXPECT_TRUE(dropDown->isItemEnabled(0));
    ActionNamed(window.get(), QStringLiteral("mnuStandingData"))->trigger();
    Child<velmar::TitleBar>(window, "tbrGames")->setListIndex(0);
    Child<velmar::TitleBar>(window, "tbrGames")->setListIndex(5);
    Q_EMIT Child<velmar::CommandButtonEX>(window, "cmdEmulators")->Click();
    // Each route records its tool in order: the menu gives StandingData, list items 0 and 5 give
    // FindGames and StandingData, and the button gives ManageEmulators.
    EXPECT_EQ(opened, QList<ToolWindow>({ToolWindow::StandingData, ToolWindow::FindGames, ToolWindow::StandingData,
                                         ToolWindow::ManageEmulators}));
}

TEST_F(MainWindowCommandsTest, MenusLabelsAndButtonsTakeTheirTextsFromTheLanguageFiles)
{
    const clsLocaliser& texts = context->localiser;
    int checked = 0;
    for (QAction* action : window->findChildren<QAction*>()) {
        const QString name = action->objectName();
        // Actions marked with a "runtimeText" property are skipped because their text comes from
        // the runtime texts. Each other mnu action's text must start with its frmMain caption.
        if (!name.startsWith(QStringLiteral("mnu")) || action->property("runtimeText").isValid())
            continue;
        const ControlTextEntry* entry = texts.FindControlText(QStringLiteral("frmMain"), name, 0);
        ASSERT_NE(entry, nullptr) << name.toStdString();
        EXPECT_TRUE(action->text().startsWith(entry->strCaption)) << name.toStdString();
        ++checked;
    }
    // At least 30 actions are checked, so a change that loses the lookup cannot pass by checking
    // none.
    EXPECT_GE(checked, 30);
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        // Menus without a title are skipped. Each titled menu must match its caption exactly.
        if (menu->title().isEmpty())
            continue;
        const ControlTextEntry* entry = texts.FindControlText(QStringLiteral("frmMain"), menu->objectName(), 0);
        ASSERT_NE(entry, nullptr) << menu->objectName().toStdString();
        EXPECT_EQ(menu->title(), entry->strCaption);
    }
    for (QLabel* label : Child<ctlGameInfoDisplay>(window, "gidSelectedGameInfo")->findChildren<QLabel*>()) {
        if (label->objectName().startsWith(QStringLiteral("lbl"))) {
            EXPECT_NE(texts.FindControlText(QStringLiteral("ctlGameInfoDisplay"), label->objectName(), 0), nullptr)
                << label->objectName().toStdString();
        }
    }
    // The widget libraries' controls take their captions and tooltips too.
    EXPECT_EQ(Child<velmar::CommandButtonEX>(window, "cmdLaunch")->toolTip(),
              texts.FindControlText(QStringLiteral("frmMain"), QStringLiteral("cmdLaunch"), 0)->strToolTip);
    EXPECT_EQ(window->findChild<velmar::PowerLabel*>(QStringLiteral("pwlNoGame"))->caption(),
              QStringLiteral("No game selected"));
}

TEST_F(MainWindowCommandsTest, GameTextsAreShownAsTheyAreNeverAsAccessKeys)
{
    // The maker's name contains "&", which must show as it is.
    clickGame(QStringLiteral("Brick Breaker")); // made by "Paddle & Ball"
    const auto* title = window->findChild<velmar::PowerLabel*>(QStringLiteral("pwlGameName"));
    // With access marks stripped, the caption reads as the game's text, and no access key is found
    // in it.
    EXPECT_EQ(velmar::StripAccessMarks(title->caption()), QStringLiteral("Brick Breaker © Paddle & Ball 1979"));
    EXPECT_TRUE(velmar::GetAccessKey(title->caption()).isEmpty());

    window->Menus().PrepareGamesPopUp(gameIndex(QStringLiteral("Brick Breaker")),
                                     QStringLiteral("Brick Breaker © Paddle & Ball 1979 [Demo Arcade]"));
    const QAction* remove = ActionNamed(window.get(), QStringLiteral("mnuPopRemoveGame"));
    // In menu texts the "&" is doubled so that Qt shows one literal "&".
    EXPECT_EQ(remove->text(), QStringLiteral("Remove Game [Brick Breaker © Paddle && Ball 1979 [Demo Arcade]]"));
    const QAction* launch = ActionNamed(window.get(), QStringLiteral("mnuPopLaunch"));
    EXPECT_EQ(launch->text(), QStringLiteral("Launch Brick Breaker © Paddle && Ball 1979 [Demo Arcade]"));

    window->Emulators().FillGroups(QStringLiteral("All emulators"),
                                      {QStringLiteral("All"), QStringLiteral("Arcade & Pinball")});
    // Group names put in the title-bar list are escaped the same way.
    EXPECT_EQ(Child<velmar::TitleBar>(window, "tbrEmulatorGroups")->List(1), QStringLiteral("Arcade && Pinball"));
}

TEST_F(MainWindowCommandsTest, AboutCountsTheLiveGamesAndEmulatorsAsTheCaptionDoes)
{
    clickGame(QStringLiteral("Cave Diver"));
    prompter.answer(msgbox::AnswerYes);
    // Deleting a game with the Delete key and answering Yes leaves 11 live games.
    pressKey(Child<tallix::Tallix>(window, "lstGames"), Qt::Key_Delete);
    // About is created after the deletion, and it shows 11 games and 3 emulators, the same as the
    // caption.
    frmAbout about(*context, window.get());
    const QString games = about.findChild<QLabel*>(QStringLiteral("lblGames"))->text();
    const QString emulators = about.findChild<QLabel*>(QStringLiteral("lblEmulators"))->text();
    EXPECT_TRUE(games.endsWith(QStringLiteral("11"))) << games.toStdString();
    EXPECT_TRUE(emulators.endsWith(QStringLiteral(" 3"))) << emulators.toStdString();
}

} // namespace
} // namespace kavra::test
