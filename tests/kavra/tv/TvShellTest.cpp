#include "TvFixture.h"
#include "VirtualPad.h"
#include "input/ControllerMapper.h"
#include "input/GamepadManager.h"
#include "input/NavigationInput.h"
#include "shell/GameFilter.h"
#include "shell/IdleWatch.h"
#include "shell/ModelTools.h"
#include "shell/ScreenSizing.h"
#include "shell/TvCatalogue.h"

#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kavra;
using A = NavigationAction;
using test::TvFixture;

TEST(TvShell, GridOfAHundredThousandGamesMakesTilesOnlyForWhatIsShown)
{
    TvFixture fixture;
    fixture.show({100000, {}, {1920, 1080}});
    ASSERT_NE(fixture.grid(), nullptr);
    EXPECT_EQ(fixture.grid()->property("count").toInt(), 100000);
    const qsizetype shown = fixture.tiles().size();
    // 6 columns by 3 rows on screen, a row beyond each way.
    EXPECT_GE(shown, 18);
    EXPECT_LT(shown, 60);
    for (int page = 0; page < 40; ++page)
        fixture.act(A::PageDown);
    fixture.settle();
    EXPECT_GE(fixture.currentIndex(), 400);
    EXPECT_LT(fixture.tiles().size(), 60);
}

TEST(TvShell, KeysMoveTheGridWithTheGamepadsRepeatAndBackLeaves)
{
    TvFixture fixture;
    fixture.show({200, {}, {1280, 720}});
    QQuickView& window = fixture.tv().window();
    const int columns = fixture.grid()->property("columns").toInt();
    ASSERT_GT(columns, 1);
    QTest::keyClick(&window, Qt::Key_Right);
    EXPECT_EQ(fixture.currentIndex(), 1);
    QTest::keyClick(&window, Qt::Key_Down);
    EXPECT_EQ(fixture.currentIndex(), 1 + columns);
    // The system's key repeat is not ours: it moves nothing.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&window, &repeat);
    EXPECT_EQ(fixture.currentIndex(), 1 + columns);
    // Ctrl+Page Down: the first game of the next letter.
    const QString letter = ModelTools::letterAt(fixture.grid()->property("model").value<QAbstractItemModel*>(),
                                                fixture.currentIndex(), QStringLiteral("title"));
    QTest::keyClick(&window, Qt::Key_PageDown, Qt::ControlModifier);
    auto* model = fixture.grid()->property("model").value<QAbstractItemModel*>();
    const int jumped = fixture.currentIndex();
    EXPECT_NE(ModelTools::letterAt(model, jumped, QStringLiteral("title")), letter);
    EXPECT_EQ(ModelTools::letterAt(model, jumped - 1, QStringLiteral("title")), letter);

    QSignalSpy activated(&fixture.tv(), &TvMode::activated);
    QTest::keyClick(&window, Qt::Key_Return);
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated[0][0].toInt(), jumped);
    QSignalSpy leave(&fixture.tv(), &TvMode::leaveRequested);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(leave.size(), 1);
}

// The grid shows the games as filtered: the letter jump goes by the rows left.
TEST(TvShell, LetterJumpOverAFilteredListLandsOnTheNextLetterShown)
{
    TvFixture fixture;
    fixture.show({400, {}, {1280, 720}});
    GameFilter& games = fixture.tv().games();
    games.setPlayers(3);
    ASSERT_EQ(games.count(), 100);
    auto* model = fixture.grid()->property("model").value<QAbstractItemModel*>();
    ASSERT_EQ(model, &games);
    ASSERT_EQ(fixture.grid()->property("count").toInt(), 100);
    const auto letter = [&](int row) { return ModelTools::letterAt(model, row, QStringLiteral("title")); };
    fixture.act(A::LetterNext);
    const int jumped = fixture.currentIndex();
    ASSERT_GT(jumped, 0);
    EXPECT_NE(letter(jumped), letter(0));
    EXPECT_EQ(letter(jumped - 1), letter(0));
    EXPECT_EQ(ModelTools::value(model, jumped, QStringLiteral("players")).toInt(), 3);
    EXPECT_EQ(fixture.find(QStringLiteral("letterBadge"))->property("text").toString(), letter(jumped));
    fixture.act(A::LetterPrevious);
    EXPECT_EQ(fixture.currentIndex(), 0);
}

TEST(TvShell, GamepadMovesTheGrid)
{
    TvFixture fixture;
    fixture.show({200, {}, {1280, 720}, true});
    ASSERT_EQ(fixture.tv().gamepadProblem(), QString());
    test::VirtualPad pad = test::VirtualPad::Controller();
    fixture.tv().gamepads().poll();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    fixture.tv().gamepads().poll();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    fixture.tv().gamepads().poll();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    fixture.tv().gamepads().poll();
    EXPECT_EQ(fixture.currentIndex(), 2);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad.button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    fixture.tv().gamepads().poll();
    EXPECT_GT(fixture.currentIndex(), 2 + fixture.grid()->property("columns").toInt());
}

// A message covers the screens until it is answered: Left and Right choose a
// button, A presses it, B presses the last, and the screen below takes
// nothing meanwhile. One asked while another shows is answered first.
TEST(TvShell, MessagesAreAnsweredOnScreenWithTheGamepadsButtons)
{
    TvFixture fixture;
    fixture.show({50, {}, {1280, 720}});
    TvCatalogue& catalogue = fixture.tv().catalogue();
    QQuickItem* message = fixture.find(QStringLiteral("couchMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->isVisible());
    const auto title = [&] { return fixture.find(QStringLiteral("couchMessageTitle"))->property("text").toString(); };
    const QStringList buttons{QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")};
    struct Case {
        int defaultButton;
        QList<A::Value> actions;
        int answer;
    };
    const Case cases[] = {
        {0, {A::Accept}, 0},
        {1, {A::Accept}, 1},
        {0, {A::Right, A::Right, A::Right, A::Accept}, 2},
        {2, {A::Left, A::Accept}, 1},
        {0, {A::Down, A::PageDown, A::Back}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const int before = fixture.currentIndex();
        bool shown = false;
        QTimer::singleShot(0, [&] {
            shown = message->isVisible() && title() == QStringLiteral("Kavra");
            for (A::Value action : c.actions)
                fixture.act(action);
        });
        EXPECT_EQ(catalogue.ask(QStringLiteral("Kavra"), QStringLiteral("The game cannot start."), buttons,
                                c.defaultButton),
                  c.answer);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(message->isVisible());
        EXPECT_EQ(fixture.currentIndex(), before);
    }

    int inner = -1;
    bool outerAgain = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] { fixture.act(A::Accept); });
        inner = catalogue.ask(QStringLiteral("Inner"), QString(), {QStringLiteral("OK")}, 0);
        outerAgain = message->isVisible() && title() == QStringLiteral("Outer");
        fixture.act(A::Right);
        fixture.act(A::Accept);
    });
    EXPECT_EQ(catalogue.ask(QStringLiteral("Outer"), QString(), {QStringLiteral("Yes"), QStringLiteral("No")}, 0), 1);
    EXPECT_EQ(inner, 0);
    EXPECT_TRUE(outerAgain);
}

TEST(TvShell, ScreenSaverShowsPicturesAndTheInputThatEndsItDoesNothingElse)
{
    TvFixture fixture;
    fixture.show({50, fixture.makePictures(5), {1280, 720}});
    EXPECT_EQ(fixture.find(QStringLiteral("screenSaverItem")), nullptr);
    fixture.tv().idle().setSeconds(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.find(QStringLiteral("screenSaverItem")) != nullptr; }, 5000));
    QQuickItem* saver = fixture.find(QStringLiteral("screenSaverItem"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return saver->property("shown").toInt() >= 1; }, 5000));
    const QList<QQuickItem*> slides = test::ItemsNamed(saver, QStringLiteral("slide"));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return std::any_of(slides.cbegin(), slides.cend(), [](QQuickItem* slide) {
            return slide->property("status").toInt() == 1 && !slide->property("title").toString().isEmpty();
        });
    }, 5000));

    fixture.act(A::Right);
    EXPECT_FALSE(fixture.tv().idle().isIdle());
    EXPECT_EQ(fixture.find(QStringLiteral("screenSaverItem")), nullptr);
    EXPECT_EQ(fixture.currentIndex(), 0);
    fixture.act(A::Right);
    EXPECT_EQ(fixture.currentIndex(), 1);
}

TEST(TvShell, JoystickWithoutALayoutAsksForEachPart)
{
    TvFixture fixture;
    fixture.show({20, {}, {1280, 720}, true});
    test::VirtualPad stick = test::VirtualPad::Plain("Arcade Stick");
    fixture.tv().gamepads().poll();
    ASSERT_TRUE(fixture.tv().mapper().isActive());
    QTest::qWait(20);
    QQuickItem* element = fixture.find(QStringLiteral("mappingElement"));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->property("text").toString(), QStringLiteral("D-pad up"));
    stick.hat(0, SDL_HAT_UP);
    fixture.tv().gamepads().poll();
    EXPECT_EQ(fixture.tv().mapper().element(), QStringLiteral("dpdown"));
    // Actions go to the mapping, not to the grid; Back steps back, and at
    // the first part leaves the mapping.
    QTest::keyClick(&fixture.tv().window(), Qt::Key_Escape);
    EXPECT_EQ(fixture.tv().mapper().element(), QStringLiteral("dpup"));
    QTest::keyClick(&fixture.tv().window(), Qt::Key_Escape);
    EXPECT_FALSE(fixture.tv().mapper().isActive());
    QTest::qWait(20);
    EXPECT_EQ(fixture.find(QStringLiteral("mappingElement")), nullptr);
    EXPECT_EQ(fixture.currentIndex(), 0);
}

TEST(TvShell, SizesFollowTheScreensHeight)
{
    struct Case {
        QSize size;
        int tileWidth;
        int text;
    };
    for (const Case& c : {Case{{1280, 720}, 160, 23}, Case{{1920, 1080}, 240, 34}, Case{{3840, 2160}, 480, 68}}) {
        TvFixture fixture;
        fixture.show({30, {}, c.size});
        EXPECT_EQ(fixture.tv().sizing().tileWidth(), c.tileWidth) << c.size.height();
        EXPECT_EQ(fixture.tv().sizing().text(), c.text) << c.size.height();
        const QList<QQuickItem*> tiles = fixture.tiles();
        ASSERT_FALSE(tiles.isEmpty());
        EXPECT_EQ(tiles.first()->width(), c.tileWidth + fixture.tv().sizing().spacing()) << c.size.height();
        // The same number of rows and columns on every screen.
        EXPECT_EQ(fixture.grid()->property("columns").toInt(), 6) << c.size.height();
    }
}

TEST(TvShell, ResizingKeepsTheScreenAndItsPlace)
{
    TvFixture fixture;
    fixture.show({100, {}, {1280, 720}});
    QQuickItem* shell = fixture.tv().shell();
    fixture.act(A::Right);
    fixture.act(A::Down);
    const int place = fixture.currentIndex();
    fixture.tv().window().resize(1920, 1080);
    fixture.settle();
    EXPECT_EQ(fixture.tv().sizing().height(), 1080);
    EXPECT_EQ(fixture.tv().shell(), shell);
    EXPECT_EQ(fixture.currentIndex(), place);
    EXPECT_EQ(fixture.tiles().first()->width(), 240 + 24);
}

TEST(ScreenSizing, SizesAtTheUsualHeights)
{
    struct Case {
        qreal height;
        int text;
        int smallText;
        int titleText;
        int tileHeight;
    };
    const Case cases[] = {
        {720, 23, 17, 36, 213},
        {1080, 34, 26, 54, 320},
        {1440, 45, 35, 72, 427},
        {2160, 68, 52, 108, 640},
        // A small window on a desk: text stays readable.
        {360, 14, 14, 18, 107},
    };
    for (const Case& c : cases) {
        ScreenSizing sizing;
        sizing.setHeight(c.height);
        EXPECT_EQ(sizing.text(), c.text) << c.height;
        EXPECT_EQ(sizing.smallText(), c.smallText) << c.height;
        EXPECT_EQ(sizing.titleText(), c.titleText) << c.height;
        EXPECT_EQ(sizing.tileHeight(), c.tileHeight) << c.height;
    }
}
