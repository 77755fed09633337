#include "input/ActionRepeater.h"
#include "input/EndGameCombination.h"
#include "input/GamepadActions.h"
#include "input/KeyActions.h"
#include "input/NavigationInput.h"

#include <QSignalSpy>
#include <QTest>
#include <SDL_gamecontroller.h>
#include <gtest/gtest.h>

using namespace kavra;
using A = NavigationAction;

TEST(ActionRepeater, RepeatsAfterTheDelayAtTheIntervalAndOnlyTheLastHeld)
{
    ActionRepeater repeater({400, 100});
    repeater.start(A::Down, 1000);
    EXPECT_EQ(repeater.nextDue(), 1400);
    EXPECT_FALSE(repeater.due(1399));
    EXPECT_EQ(repeater.due(1400), A::Down);
    EXPECT_FALSE(repeater.due(1450));
    EXPECT_EQ(repeater.due(1503), A::Down); // a late tick keeps the cadence
    EXPECT_EQ(repeater.nextDue(), 1600);

    // A stall gives one repeat, not a burst, and counts on from then.
    EXPECT_EQ(repeater.due(3000), A::Down);
    EXPECT_FALSE(repeater.due(3000));
    EXPECT_EQ(repeater.nextDue(), 3100);

    // Right pressed while Down is held takes over; letting go of Down then
    // leaves Right repeating.
    repeater.start(A::Right, 3050);
    repeater.stop(A::Down);
    EXPECT_EQ(repeater.due(3450), A::Right);
    repeater.stop(A::Right);
    EXPECT_FALSE(repeater.nextDue());

    // Accept never repeats and does not stop a repeating direction.
    repeater.start(A::Up, 0);
    repeater.start(A::Accept, 10);
    EXPECT_EQ(repeater.due(400), A::Up);
}

TEST(NavigationInput, ActionHeldByTwoInputsIsPressedOnceAndReleasedWithTheLast)
{
    NavigationInput input;
    input.setTiming({60000, 60000});
    QSignalSpy triggered(&input, &NavigationInput::triggered);
    QSignalSpy activity(&input, &NavigationInput::activity);
    input.press(A::Down, QStringLiteral("pad 0 button 12"));
    input.press(A::Down, QStringLiteral("pad 0 axis 1"));
    ASSERT_EQ(triggered.size(), 1);
    EXPECT_EQ(triggered[0][0].value<A::Value>(), A::Down);
    EXPECT_FALSE(triggered[0][1].toBool());
    EXPECT_EQ(activity.size(), 2);

    input.release(A::Down, QStringLiteral("pad 0 button 12"));
    EXPECT_TRUE(input.isHeld(A::Down));
    input.release(A::Down, QStringLiteral("pad 0 axis 1"));
    EXPECT_FALSE(input.isHeld(A::Down));

    // A controller that goes away lets go of what it held; others keep theirs.
    input.press(A::Left, QStringLiteral("pad 3 button 13"));
    input.press(A::Accept, QStringLiteral("key 16777220"));
    input.releaseFrom(QStringLiteral("pad 3 "));
    EXPECT_FALSE(input.isHeld(A::Left));
    EXPECT_TRUE(input.isHeld(A::Accept));
}

TEST(NavigationInput, HeldDirectionRepeatsUntilReleased)
{
    NavigationInput input;
    input.setTiming({5, 5});
    QSignalSpy triggered(&input, &NavigationInput::triggered);
    input.press(A::Right, QStringLiteral("key 16777236"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return triggered.size() >= 4; }, 5000));
    EXPECT_TRUE(triggered.last()[1].toBool());
    input.release(A::Right, QStringLiteral("key 16777236"));
    const qsizetype count = triggered.size();
    QTest::qWait(50);
    EXPECT_EQ(triggered.size(), count);
}

TEST(KeyActions, KeysAndChords)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<A::Value> action;
    };
    const Case cases[] = {
        {Qt::Key_Up, Qt::NoModifier, A::Up},
        {Qt::Key_Down, Qt::KeypadModifier, A::Down},
        {Qt::Key_Left, Qt::ShiftModifier, A::Left},
        {Qt::Key_Return, Qt::NoModifier, A::Accept},
        {Qt::Key_Enter, Qt::KeypadModifier, A::Accept},
        {Qt::Key_Space, Qt::NoModifier, A::Accept},
        {Qt::Key_Escape, Qt::NoModifier, A::Back},
        {Qt::Key_Backspace, Qt::NoModifier, A::Back},
        {Qt::Key_PageDown, Qt::NoModifier, A::PageDown},
        {Qt::Key_PageUp, Qt::ControlModifier, A::LetterPrevious},
        {Qt::Key_PageDown, Qt::ControlModifier, A::LetterNext},
        {Qt::Key_ChannelUp, Qt::NoModifier, A::PageUp},
        {Qt::Key_MediaNext, Qt::NoModifier, A::LetterNext},
        {Qt::Key_Menu, Qt::NoModifier, A::Menu},
        {Qt::Key_F10, Qt::NoModifier, A::Menu},
        // Chords belong to the desktop and the window manager.
        {Qt::Key_Left, Qt::ControlModifier, std::nullopt},
        {Qt::Key_Return, Qt::AltModifier, std::nullopt},
        {Qt::Key_PageDown, Qt::ControlModifier | Qt::AltModifier, std::nullopt},
        {Qt::Key_A, Qt::NoModifier, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActionForKey(c.key, c.modifiers), c.action) << "key " << c.key << " modifiers " << c.modifiers;
}

TEST(GamepadActions, ButtonsByPosition)
{
    EXPECT_EQ(ActionForControllerButton(SDL_CONTROLLER_BUTTON_A), A::Accept);
    EXPECT_EQ(ActionForControllerButton(SDL_CONTROLLER_BUTTON_B), A::Back);
    EXPECT_EQ(ActionForControllerButton(SDL_CONTROLLER_BUTTON_DPAD_UP), A::Up);
    EXPECT_EQ(ActionForControllerButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), A::PageDown);
    EXPECT_EQ(ActionForControllerButton(SDL_CONTROLLER_BUTTON_START), A::Menu);
    EXPECT_FALSE(ActionForControllerButton(SDL_CONTROLLER_BUTTON_X));
    EXPECT_FALSE(ActionForControllerButton(SDL_CONTROLLER_BUTTON_GUIDE));
}

TEST(GamepadActions, StickPressesPastHalfWayAndLetsGoBelowTheLowerMark)
{
    using C = ControllerAxes::Change;
    ControllerAxes axes;
    EXPECT_TRUE(axes.moved(SDL_CONTROLLER_AXIS_LEFTX, 12000).isEmpty());
    EXPECT_EQ(axes.moved(SDL_CONTROLLER_AXIS_LEFTX, 20000), QList<C>({{A::Right, true}}));
    // Wobbling between the marks neither lets go nor presses again.
    EXPECT_TRUE(axes.moved(SDL_CONTROLLER_AXIS_LEFTX, 12000).isEmpty());
    EXPECT_TRUE(axes.moved(SDL_CONTROLLER_AXIS_LEFTX, 17000).isEmpty());
    EXPECT_EQ(axes.moved(SDL_CONTROLLER_AXIS_LEFTX, 9000), QList<C>({{A::Right, false}}));
    // Flicked straight across: one let go, one press.
    EXPECT_EQ(axes.moved(SDL_CONTROLLER_AXIS_LEFTX, 30000), QList<C>({{A::Right, true}}));
    EXPECT_EQ(axes.moved(SDL_CONTROLLER_AXIS_LEFTX, -30000), QList<C>({{A::Right, false}, {A::Left, true}}));
    EXPECT_EQ(axes.moved(SDL_CONTROLLER_AXIS_LEFTX, 0), QList<C>({{A::Left, false}}));

    // Pushed down and a little to the side: down only.
    EXPECT_EQ(axes.moved(SDL_CONTROLLER_AXIS_LEFTY, 30000), QList<C>({{A::Down, true}}));
    EXPECT_TRUE(axes.moved(SDL_CONTROLLER_AXIS_LEFTX, 20000).isEmpty());

    // The right stick moves nothing; the triggers jump by letter.
    EXPECT_TRUE(axes.moved(SDL_CONTROLLER_AXIS_RIGHTX, 32767).isEmpty());
    EXPECT_EQ(axes.moved(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), QList<C>({{A::LetterNext, true}}));
    EXPECT_EQ(axes.moved(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0), QList<C>({{A::LetterNext, false}}));
}

TEST(EndGameCombination, HeldLongEnoughOnOneControllerSaysSoOnce)
{
    EndGameCombination combination;
    const QList<int> backStart{SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START};
    // Off by default: nothing is ever held.
    combination.buttonChanged(0, SDL_CONTROLLER_BUTTON_BACK, true, 0);
    combination.buttonChanged(0, SDL_CONTROLLER_BUTTON_START, true, 0);
    EXPECT_FALSE(combination.held(100000));

    combination.setSettings({true, backStart, 2000});
    combination.buttonChanged(0, SDL_CONTROLLER_BUTTON_BACK, true, 1000);
    combination.buttonChanged(0, SDL_CONTROLLER_BUTTON_START, true, 1500);
    EXPECT_EQ(combination.dueAt(), 3500);
    EXPECT_FALSE(combination.held(3499));
    EXPECT_TRUE(combination.held(3500));
    EXPECT_FALSE(combination.held(9000)); // once

    // Let go early: nothing; start again: the time counts afresh.
    combination.buttonChanged(0, SDL_CONTROLLER_BUTTON_START, false, 9000);
    combination.buttonChanged(0, SDL_CONTROLLER_BUTTON_START, true, 9100);
    combination.buttonChanged(0, SDL_CONTROLLER_BUTTON_START, false, 10000);
    EXPECT_FALSE(combination.held(20000));

    // Halves on two controllers are no combination; a controller unplugged
    // while holding it is forgotten.
    combination.buttonChanged(0, SDL_CONTROLLER_BUTTON_BACK, false, 20000);
    combination.buttonChanged(1, SDL_CONTROLLER_BUTTON_BACK, true, 20000);
    combination.buttonChanged(2, SDL_CONTROLLER_BUTTON_START, true, 20000);
    EXPECT_FALSE(combination.held(30000));
    combination.buttonChanged(1, SDL_CONTROLLER_BUTTON_START, true, 30000);
    combination.controllerGone(1);
    EXPECT_FALSE(combination.held(40000));
}

TEST(EndGameCombination, ButtonsFromText)
{
    EXPECT_EQ(EndGameCombination::ButtonsFromText(QStringLiteral("back+start")),
              QList<int>({SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START}));
    EXPECT_EQ(EndGameCombination::TextOf({SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                          SDL_CONTROLLER_BUTTON_START}),
              QStringLiteral("leftshoulder+rightshoulder+start"));
    EXPECT_FALSE(EndGameCombination::ButtonsFromText(QStringLiteral("start")));
    EXPECT_FALSE(EndGameCombination::ButtonsFromText(QStringLiteral("start+start")));
    EXPECT_FALSE(EndGameCombination::ButtonsFromText(QStringLiteral("back+jump")));
    EXPECT_FALSE(EndGameCombination::ButtonsFromText(QString()));
}

// The couch mode's setting: off unless it names a combination.
TEST(EndGameCombination, FromTheSetting)
{
    struct Case {
        const char* text;
        bool enabled;
        QList<int> buttons;
    };
    const Case cases[] = {
        {"", false, {}},
        {"back+start", true, {SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START}},
        {" leftshoulder + rightshoulder ", true, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}},
        {"start", false, {}},
        {"back+jump", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const EndGameCombination::Settings settings = EndGameCombination::FromSetting(QString::fromLatin1(c.text));
        EXPECT_EQ(settings.enabled, c.enabled);
        EXPECT_EQ(settings.buttons, c.buttons);
    }
}
