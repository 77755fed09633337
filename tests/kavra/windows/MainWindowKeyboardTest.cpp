#include "MainWindowFixture.h"

#include <tallix/InnerList.h>
#include <pictavo/MediaDisplayer.h>
#include <tallix/Tallix.h>
#include "windows/main/EmulatorsPane.h"
#include "windows/main/GamesPane.h"
#include "windows/shared/FocusMark.h"
#include <velmar/CommandButtonEX.h>
#include <velmar/TitleBar.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace kavra::test {
namespace {

using MainWindowKeyboardTest = MainWindowFixture;

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

TEST_F(MainWindowKeyboardTest, TheGamesListKeepsTheKeyboardAfterAClickAndItsMediaLoading)
{
    activate();
    clickGame(QStringLiteral("Brick Breaker"));
    // The viewer shows the game's picture a quarter second later.
    QTest::qWait(400);
    ASSERT_EQ(window->mdvMediaViewer->TabCount(), 2);
    EXPECT_TRUE(window->lstGames->hWnd()->hasFocus());
    Press(Qt::Key_Down);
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
    window->lstEmulators->setFocus();
    window->lstEmulators->setListIndex(0); // Demo Arcade, selected already
    Press(Qt::Key_Down);
    EXPECT_EQ(selectedEmulators(), QStringList({QStringLiteral("Demo Computer")}));
    EXPECT_EQ(listedGames().value(0), QStringLiteral("Iron Skies"));
    Press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selectedEmulators(), QStringList({QStringLiteral("Demo Computer"), QStringLiteral("Demo Console")}));
    EXPECT_EQ(listedGames().size(), 8);
    // Enter goes on to the games.
    Press(Qt::Key_Return);
    EXPECT_TRUE(window->lstGames->hWnd()->hasFocus());
}

TEST_F(MainWindowKeyboardTest, TabGoesThroughThePanesInOrderAndMarksEach)
{
    activate();
    clickGame(QStringLiteral("Brick Breaker"));
    window->tbrEmulatorGroups->setFocus(Qt::TabFocusReason);
    const auto marked = [this]() -> QWidget* { return window->focusMark->marked(); };
    QList<QWidget*> visited{marked()};
    for (int i = 0; i < 20; ++i) {
        Press(Qt::Key_Tab);
        QWidget* now = marked();
        ASSERT_NE(now, nullptr) << "step " << i;
        EXPECT_TRUE(window->focusMark->isVisible());
        EXPECT_EQ(window->focusMark->geometry(), QRect(now->mapTo(window.get(), QPoint(0, 0)), now->size()));
        if (now == visited.first())
            break;
        if (now != visited.last())
            visited << now;
    }
    const QList<QWidget*> expected{window->tbrEmulatorGroups,
                                   window->lstEmulators,
                                   window->tbrGames,
                                   window->gamesPane->txtFilter,
                                   window->lstGames,
                                   window->tbrParameters,
                                   window->lstEmulatorParameters,
                                   window->mdvMediaViewer,
                                   window->cmdRemove,
                                   window->cmdEmulators,
                                   window->cmdEmulatorReadMe,
                                   window->cmdLaunch,
                                   window->cmdExit};
    EXPECT_EQ(visited, expected);

    // Shift+Tab goes back the same way.
    Press(Qt::Key_Backtab);
    EXPECT_EQ(marked(), static_cast<QWidget*>(window->cmdExit));
    Press(Qt::Key_Backtab);
    EXPECT_EQ(marked(), static_cast<QWidget*>(window->cmdLaunch));
}

TEST_F(MainWindowKeyboardTest, TheFilterNarrowsAsTypedAndEscapeClearsIt)
{
    activate();
    window->lstGames->setFocus();
    Press(Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(window->gamesPane->txtFilter->hasFocus());
    QTest::keyClicks(window->gamesPane->txtFilter, QStringLiteral("GATE"));
    EXPECT_EQ(listedGames(), QStringList({QStringLiteral("Dragon Gate")}));
    EXPECT_EQ(window->tbrGames->infoCaption(), QStringLiteral("1 game"));
    Press(Qt::Key_Escape);
    EXPECT_TRUE(window->gamesPane->FilterText().isEmpty());
    EXPECT_EQ(listedGames().size(), 4);

    QTest::keyClicks(window->gamesPane->txtFilter, QStringLiteral("b"));
    EXPECT_EQ(listedGames(), QStringList({QStringLiteral("Asteroid Belt"), QStringLiteral("Brick Breaker")}));
    // Enter takes the keys to the list, on its first row.
    Press(Qt::Key_Return);
    EXPECT_TRUE(window->lstGames->hWnd()->hasFocus());
    EXPECT_EQ(window->SelectedGame(), gameIndex(QStringLiteral("Asteroid Belt")));
    // A new listing keeps the words typed.
    clickEmulator(QStringLiteral("Demo Console"));
    EXPECT_EQ(listedGames(), QStringList({QStringLiteral("Ember Racer"), QStringLiteral("Harbour Chess")}));
}

} // namespace
} // namespace kavra::test
