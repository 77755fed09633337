/*
 * Drives the main window with the keyboard and checks where the selection, the focus and the focus
 * mark end up. Key events go through QTest to whichever widget holds the focus. Each test calls
 * activate first so the events reach the window, then mixes the fixture's clicks with Press. Timed
 * waits cover the media viewer's delayed loading and the window's limited rate of catalogue
 * updates. The pop-up check closes its menu from a zero-delay timer, and the dialog check closes
 * it from a WhenShown handler, because the key that opens each one is still being handled while it
 * is open.
 */
#include "MainWindowFixture.h"
#include "support/WaitFor.h"
#include "support/ShownMessages.h"

#include <tallix/InnerList.h>
#include <pictavo/MediaDisplayer.h>
#include <tallix/Tallix.h>
#include "windows/main/EmulatorsPane.h"
#include "ModalWindows.h"
#include "windows/games/frmEmulationManager.h"
#include "windows/main/GamesPane.h"
#include "windows/main/MainMenus.h"
#include "windows/shared/FocusMark.h"
#include "WindowChild.h"
#include <velmar/CommandButtonEX.h>
#include <velmar/TitleBar.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>
#include <QTest>

namespace kavra::test {
namespace {

using MainWindowKeyboardTest = MainWindowFixture;

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    // Sends the key to whatever widget has the focus now, so each press follows the focus wherever
    // the window has moved it.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

TEST_F(MainWindowKeyboardTest, TheGamesListKeepsTheKeyboardAfterAClickAndItsMediaLoading)
{
    activate();
    clickGame(QStringLiteral("Brick Breaker"));
    // The viewer shows the game's picture a quarter second later.
    QTest::qWait(400);
    // Two tabs in the viewer show that the delayed media load has run; the 400 ms wait is longer
    // than its quarter-second delay.
    ASSERT_EQ(Child<pictavo::MediaDisplayer>(window, "mdvMediaViewer")->TabCount(), 2);
    // Loading the media must not take the focus away from the games list.
    EXPECT_TRUE(Child<tallix::Tallix>(window, "lstGames")->hWnd()->hasFocus());
    Press(Qt::Key_Down);
    // The demo arcade lists Asteroid Belt, Brick Breaker, Cave Diver and Dragon Gate, so Down from
    // Brick Breaker gives Cave Diver, End gives the last and Home the first.
    EXPECT_EQ(window->SelectedGame(), gameIndex(QStringLiteral("Cave Diver")));
    QTest::qWait(400);
    Press(Qt::Key_End);
    EXPECT_EQ(window->SelectedGame(), gameIndex(QStringLiteral("Dragon Gate")));
    Press(Qt::Key_Home);
    EXPECT_EQ(window->SelectedGame(), gameIndex(QStringLiteral("Asteroid Belt")));
}

TEST_F(MainWindowKeyboardTest, TheEmulatorListAnswersTheKeyboard)
{
    activate();
    Child<tallix::Tallix>(window, "lstEmulators")->setFocus();
    Child<tallix::Tallix>(window, "lstEmulators")->setListIndex(0); // Demo Arcade, selected already
    Press(Qt::Key_Down);
    // Down moves the single selection to the next emulator, and the games list is rebuilt for it.
    EXPECT_EQ(selectedEmulators(), QStringList({QStringLiteral("Demo Computer")}));
    EXPECT_EQ(listedGames().value(0), QStringLiteral("Iron Skies"));
    // Shift+Down extends the selection instead of moving it, and the two emulators' games together
    // fill eight rows.
    Press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selectedEmulators(), QStringList({QStringLiteral("Demo Computer"), QStringLiteral("Demo Console")}));
    EXPECT_EQ(listedGames().size(), 8);
    // Enter goes on to the games.
    Press(Qt::Key_Return);
    EXPECT_TRUE(Child<tallix::Tallix>(window, "lstGames")->hWnd()->hasFocus());
}

TEST_F(MainWindowKeyboardTest, TabGoesThroughThePanesInOrderAndMarksEach)
{
    activate();
    clickGame(QStringLiteral("Brick Breaker"));
    // The walk starts at the emulator groups' title bar, the first stop in the expected order.
    Child<velmar::TitleBar>(window, "tbrEmulatorGroups")->setFocus(Qt::TabFocusReason);
    const auto marked = [this]() -> QWidget* { return Child<FocusMark>(window, "focusMark")->marked(); };
    QList<QWidget*> visited{marked()};
    // Twenty presses leave room for one full round of the fifteen expected stops; the loop ends as
    // soon as the mark is back on the first widget.
    for (int i = 0; i < 20; ++i) {
        Press(Qt::Key_Tab);
        QWidget* now = marked();
        ASSERT_NE(now, nullptr) << "step " << i;
        EXPECT_TRUE(Child<FocusMark>(window, "focusMark")->isVisible());
        // The mark must cover the focused widget exactly, measured in window coordinates.
        EXPECT_EQ(Child<FocusMark>(window, "focusMark")->geometry(),
                  QRect(now->mapTo(window.get(), QPoint(0, 0)), now->size()));
        if (now == visited.first())
            break;
        // A press that leaves the mark where it was adds nothing, so a widget that takes two
        // presses is still listed only once.
        if (now != visited.last())
            visited << now;
    }
    const QList<QWidget*> expected{Child<velmar::TitleBar>(window, "tbrEmulatorGroups"),
                                   Child<tallix::Tallix>(window, "lstEmulators"),
                                   Child<velmar::TitleBar>(window, "tbrGames"),
                                   Child<QLineEdit>(window, "txtFilter"),
                                   Child<tallix::Tallix>(window, "lstGames"),
                                   Child<velmar::TitleBar>(window, "tbrParameters"),
                                   Child<QListWidget>(window, "lstEmulatorParameters"),
                                   Child<pictavo::MediaDisplayer>(window, "mdvMediaViewer"),
                                   Child<velmar::CommandButtonEX>(window, "cmdAdd"),
                                   Child<velmar::CommandButtonEX>(window, "cmdRemove"),
                                   Child<velmar::CommandButtonEX>(window, "cmdEdit"),
                                   Child<velmar::CommandButtonEX>(window, "cmdEmulators"),
                                   Child<velmar::CommandButtonEX>(window, "cmdEmulatorReadMe"),
                                   Child<velmar::CommandButtonEX>(window, "cmdLaunch"),
                                   Child<velmar::CommandButtonEX>(window, "cmdExit")};
    EXPECT_EQ(visited, expected);

    // Shift+Tab goes back the same way.
    Press(Qt::Key_Backtab);
    // After the round the mark is on the first stop, so Backtab wraps to the last one, cmdExit,
    // and then steps to cmdLaunch.
    EXPECT_EQ(marked(), static_cast<QWidget*>(Child<velmar::CommandButtonEX>(window, "cmdExit")));
    Press(Qt::Key_Backtab);
    EXPECT_EQ(marked(), static_cast<QWidget*>(Child<velmar::CommandButtonEX>(window, "cmdLaunch")));
}

TEST_F(MainWindowKeyboardTest, TheFilterNarrowsAsTypedAndEscapeClearsIt)
{
    activate();
    Child<tallix::Tallix>(window, "lstGames")->setFocus();
    // Ctrl+K pressed in the games list moves the keys to the filter box.
    Press(Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(Child<QLineEdit>(window, "txtFilter")->hasFocus());
    QTest::keyClicks(Child<QLineEdit>(window, "txtFilter"), QStringLiteral("GATE"));
    // Matching ignores case: GATE finds Dragon Gate, and the games title bar counts the single
    // match.
    EXPECT_EQ(listedGames(), QStringList({QStringLiteral("Dragon Gate")}));
    EXPECT_EQ(Child<velmar::TitleBar>(window, "tbrGames")->infoCaption(), QStringLiteral("1 game"));
    Press(Qt::Key_Escape);
    // Escape empties the filter, and all four of the arcade's games come back.
    EXPECT_TRUE(window->Games().FilterText().isEmpty());
    EXPECT_EQ(listedGames().size(), 4);

    QTest::keyClicks(Child<QLineEdit>(window, "txtFilter"), QStringLiteral("b"));
    // A lowercase b matches only the two arcade names that contain a b.
    EXPECT_EQ(listedGames(), QStringList({QStringLiteral("Asteroid Belt"), QStringLiteral("Brick Breaker")}));
    // Enter takes the keys to the list, on its first row.
    Press(Qt::Key_Return);
    EXPECT_TRUE(Child<tallix::Tallix>(window, "lstGames")->hWnd()->hasFocus());
    EXPECT_EQ(window->SelectedGame(), gameIndex(QStringLiteral("Asteroid Belt")));
    // A new listing keeps the words typed.
    clickEmulator(QStringLiteral("Demo Console"));
    // Of Demo Console's games, only Ember Racer and Harbour Chess contain a b.
    EXPECT_EQ(listedGames(), QStringList({QStringLiteral("Ember Racer"), QStringLiteral("Harbour Chess")}));

    // With the filter focused, the names are made ready before a letter is typed;
    // a name changed afterwards in the catalogue is the one the filter finds.
    Press(Qt::Key_K, Qt::ControlModifier);
    Child<QLineEdit>(window, "txtFilter")->clear();
    // Clearing the box and waiting for FilterReady makes the rename below happen after the names
    // were prepared, which is the case under test.
    KAVRA_WAIT_FOR(window->Games().FilterReady(), 5000);
    const int ember = gameIndex(QStringLiteral("Ember Racer"));
    catalogue().game(GameId(ember)).strName = QStringLiteral("Zephyr Racer");
    // The model is told which handle changed; the 250 ms wait then lets the window's limited-rate
    // update pick it up.
    context->model.GamesChanged({GameId(ember)});
    QTest::qWait(250); // the window shows the catalogue's changes ten times a second at most
    QTest::keyClicks(Child<QLineEdit>(window, "txtFilter"), QStringLiteral("zephyr"));
    // KAVRA_WAIT_EQ allows up to 5000 ms for the list to settle on the renamed game.
    KAVRA_WAIT_EQ(listedGames(), QStringList({QStringLiteral("Zephyr Racer")}), 5000);
}

// The Launch button is disabled while the emulator runs; the keys must not
// fall to Exit, where Space would ask to close Kavra.
TEST_F(MainWindowKeyboardTest, AfterALaunchByMouseTheKeysAreOnTheLaunchedGameAndClosingDefaultsToNo)
{
    activate();
    clickGame(QStringLiteral("Dragon Gate"));
    const int played = game(QStringLiteral("Dragon Gate")).lngPlayCount;
    // KAVRA_DEMO_SECONDS is set only around the Click, so other tests never see it.
    qputenv("KAVRA_DEMO_SECONDS", "0");
    // A click gives the button the focus, then launches.
    Child<velmar::CommandButtonEX>(window, "cmdLaunch")->setFocus(Qt::MouseFocusReason);
    // Click is emitted directly after the button takes the focus for a mouse reason, matching the
    // state a real click leaves.
    Q_EMIT Child<velmar::CommandButtonEX>(window, "cmdLaunch")->Click();
    qunsetenv("KAVRA_DEMO_SECONDS");
    // A play count one higher shows that the launch ran and finished before Click returned.
    ASSERT_EQ(game(QStringLiteral("Dragon Gate")).lngPlayCount, played + 1) << "the game ran";
    ASSERT_TRUE(Child<velmar::CommandButtonEX>(window, "cmdLaunch")->isEnabled());
    EXPECT_TRUE(Child<tallix::Tallix>(window, "lstGames")->hWnd()->hasFocus())
        << QApplication::focusWidget()->objectName().toStdString();
    EXPECT_EQ(window->SelectedGame(), gameIndex(QStringLiteral("Dragon Gate")));

    // Earlier prompts are cleared, so only the close question is compared below.
    prompter.messages.clear();
    prompter.answer(msgbox::AnswerNo);
    // With the scripted No, close is refused and returns false; DefaultButton2 in that message's
    // style is then checked.
    EXPECT_FALSE(window->close());
    ASSERT_EQ(MessagesShown(prompter), QList<Message>{Message::CloseKavra});
    EXPECT_TRUE(prompter.messages.first().style & msgbox::DefaultButton2) << "No is the default";
}

// F2 edits and the Menu key or Shift+F10 opens the games pop-up menu (its
// favourite marks) while the games list has the keys, as it usually has.
TEST_F(MainWindowKeyboardTest, TheGamesListTakesF2AndTheMenuKeys)
{
    activate();
    clickGame(QStringLiteral("Cave Diver"));
    ASSERT_TRUE(Child<tallix::Tallix>(window, "lstGames")->hWnd()->hasFocus());
    bool edited = false;
    // The handler runs once the manager dialog appears, checks that it opened on the clicked game,
    // and rejects it so the F2 press can finish.
    WhenShown<frmEmulationManager>([&edited](frmEmulationManager* manager) {
        edited = true;
        EXPECT_EQ(Child<QLineEdit>(manager, "txtName")->text(), QStringLiteral("Cave Diver"));
        manager->reject();
    });
    Press(Qt::Key_F2);
    EXPECT_TRUE(edited) << "F2 in the games list opens the game";

    // The Menu key and Shift+F10 each run through the same checks, labelled by SCOPED_TRACE.
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                                         std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        SCOPED_TRACE(QKeySequence(QKeyCombination(modifiers, key)).toString().toStdString());
        activate();
        Child<tallix::Tallix>(window, "lstGames")->hWnd()->setFocus();
        QRect shownAt;
        // The zero-delay timer fires while the pop-up is open during the key press, records the
        // menu's place and closes it, so the keyClick below returns.
        QTimer::singleShot(0, [&shownAt] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                shownAt = menu->geometry();
                menu->close();
            }
        });
        QTest::keyClick(Child<tallix::Tallix>(window, "lstGames")->hWnd(), key, modifiers);
        ASSERT_TRUE(shownAt.isValid()) << "no pop-up menu";
        const QRect row = Child<tallix::Tallix>(window, "lstGames")->hWnd()
            ->entryRect(Child<tallix::Tallix>(window, "lstGames")->ListIndex());
        const QPoint rowBottom = Child<tallix::Tallix>(window, "lstGames")->hWnd()->viewport()
            ->mapToGlobal(row.bottomLeft());
        // The menu's top must be within two pixels of the selected row's bottom edge, both in
        // screen coordinates.
        EXPECT_LE(qAbs(shownAt.top() - rowBottom.y()), 2) << "the menu opens below the selected row";
        const QMenu* actions = Child<QMenu>(window, "mnuActions");
        // The add-favourite item of the actions menu must be visible once the pop-up has been
        // shown.
        EXPECT_TRUE(actions->findChild<QAction*>(QStringLiteral("mnuPopAddFavourite"))->isVisible());
    }
}

// Each menu's items can be reached by a letter of their own, in every language.
TEST_F(MainWindowKeyboardTest, EveryMenuItemHasAnAccessLetterOfItsOwn)
{
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Deutsch")}) {
        SCOPED_TRACE(language.toStdString());
        // Each language is written to the settings file and the window is restarted, so the menus
        // are rebuilt in that language.
        context->settings.gstrLanguage = language;
        ASSERT_TRUE(context->settings.WriteSettings(context->AppFile(QLatin1String(Settings::FileName))));
        restart();
        QList<QMenu*> menus;
        for (QAction* top : window->menuBar()->actions()) {
            if (top->menu())
                menus << top->menu();
        }
        // The list grows during the walk as submenus are appended, so an index loop is used and
        // the new entries are visited too.
        for (qsizetype i = 0; i < menus.size(); ++i) {
            // Letters only have to differ within one menu, so each menu starts with an empty map.
            QMap<QChar, QString> taken;
            for (QAction* item : menus[i]->actions()) {
                // Separators and hidden items have no letter to check.
                if (item->isSeparator() || !item->isVisible())
                    continue;
                if (item->menu())
                    menus << item->menu();
                const QString text = item->text();
                // The character after the first & that is followed by a character other than & is
                // taken as the access letter and compared in lower case.
                const qsizetype mark = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
                if (mark < 0) {
                    ADD_FAILURE() << menus[i]->title().toStdString() << ": " << text.toStdString() << " has no access letter";
                    continue;
                }
                const QChar letter = text.at(mark + 1).toLower();
                EXPECT_FALSE(taken.contains(letter)) << menus[i]->title().toStdString() << ": " << text.toStdString()
                                                     << " and " << taken.value(letter).toStdString() << " share "
                                                     << QString(letter).toStdString();
                taken[letter] = text;
            }
        }
    }
}

} // namespace
} // namespace kavra::test
