#include "VirtualPad.h"
#include "input/ControllerMapper.h"
#include "input/ControllerMappingFile.h"
#include "input/ControllerMappingProcedure.h"
#include "input/GamepadManager.h"
#include "input/NavigationInput.h"
#include "support/TestFiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kavra;
using A = NavigationAction;
using test::VirtualPad;

namespace {

class GamepadManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_input.setTiming({60000, 60000});
        ASSERT_EQ(m_gamepads.start(), QString());
    }

    // What the actions triggered since the last call were.
    QList<A::Value> actions()
    {
        m_gamepads.poll();
        QList<A::Value> seen;
        for (const QList<QVariant>& signal : m_triggered)
            seen.append(signal[0].value<A::Value>());
        m_triggered.clear();
        return seen;
    }

    QString mappingFile() const { return m_dir.filePath(QString::fromLatin1(ControllerMappingFile::FileName)); }

    QTemporaryDir m_dir;
    NavigationInput m_input;
    GamepadManager m_gamepads{m_input, mappingFile()};
    QSignalSpy m_triggered{&m_input, &NavigationInput::triggered};
};

} // namespace

TEST_F(GamepadManagerTest, ControllerPluggedInNavigatesAndUnpluggedLetsGo)
{
    QSignalSpy changed(&m_gamepads, &GamepadManager::controllersChanged);
    VirtualPad pad = VirtualPad::Controller("Sofa Pad");
    m_gamepads.poll();
    EXPECT_EQ(m_gamepads.controllerNames(), QStringList{QStringLiteral("Sofa Pad")});
    EXPECT_GE(changed.size(), 1);

    // SDL reads the pad's state once per poll.
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    m_gamepads.poll();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    m_gamepads.poll();
    EXPECT_FALSE(m_input.isHeld(A::Down));
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(actions(), QList<A::Value>({A::Down, A::Accept}));
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_EQ(actions(), QList<A::Value>({A::Right, A::LetterPrevious}));
    EXPECT_TRUE(m_input.isHeld(A::Right));

    // Unplugged while the stick is pushed: nothing stays held.
    pad.detach();
    m_gamepads.poll();
    EXPECT_TRUE(m_gamepads.controllerNames().isEmpty());
    EXPECT_FALSE(m_input.isHeld(A::Right));
    EXPECT_FALSE(m_input.isHeld(A::LetterPrevious));
}

TEST_F(GamepadManagerTest, PlainJoystickIsMappedByPressingEachPartAndTheMappingIsSaved)
{
    ControllerMapper mapper(m_gamepads);
    QSignalSpy finished(&mapper, &ControllerMapper::finished);
    VirtualPad stick = VirtualPad::Plain("Arcade Stick");
    m_gamepads.poll();
    EXPECT_TRUE(m_gamepads.controllerNames().isEmpty());
    ASSERT_EQ(m_gamepads.unmappedJoysticks().size(), 1);
    ASSERT_TRUE(mapper.isActive());
    EXPECT_EQ(mapper.joystickName(), QStringLiteral("Arcade Stick"));
    EXPECT_EQ(mapper.element(), QStringLiteral("dpup"));

    const auto press = [&](auto&& set) {
        set(true);
        m_gamepads.poll();
        set(false);
        m_gamepads.poll();
    };
    for (const int direction : {SDL_HAT_UP, SDL_HAT_DOWN, SDL_HAT_LEFT, SDL_HAT_RIGHT})
        press([&](bool down) { stick.hat(0, down ? direction : SDL_HAT_CENTERED); });
    EXPECT_EQ(mapper.element(), QStringLiteral("a"));
    press([&](bool down) { stick.button(0, down); });
    press([&](bool down) { stick.button(1, down); });
    EXPECT_EQ(mapper.element(), QStringLiteral("x"));
    // Skipping stops at nothing optional; start is button 7.
    while (mapper.element() != QStringLiteral("start"))
        ASSERT_TRUE(mapper.skip());
    press([&](bool down) { stick.button(7, down); });
    while (mapper.isActive())
        ASSERT_TRUE(mapper.skip());
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished[0][0].toBool());
    EXPECT_EQ(mapper.problem(), QString());

    // Saved for the next start, under the GUID without the name's checksum.
    const QString guid = ControllerMappingProcedure::GuidWithoutNameChecksum(stick.guid());
    EXPECT_EQ(QString::fromUtf8(test::readBytes(mappingFile())),
              guid + QStringLiteral(",Arcade Stick,dpup:h0.1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,a:b0,b:b1,"
                                    "start:b7,platform:Linux,\n"));
    // And a controller now, whose buttons navigate.
    EXPECT_EQ(m_gamepads.controllerNames(), QStringList{QStringLiteral("Arcade Stick")});
    EXPECT_TRUE(m_gamepads.unmappedJoysticks().isEmpty());
    actions();
    stick.hat(0, SDL_HAT_LEFT);
    m_gamepads.poll();
    stick.button(0, true);
    m_gamepads.poll();
    stick.button(7, true);
    EXPECT_EQ(actions(), QList<A::Value>({A::Left, A::Accept, A::Menu}));
}

TEST_F(GamepadManagerTest, UsersMappingFileIsReadAtStart)
{
    VirtualPad first = VirtualPad::Plain("Home Made Pad");
    m_gamepads.poll();
    const QString guid = ControllerMappingProcedure::GuidWithoutNameChecksum(first.guid());
    ASSERT_FALSE(m_gamepads.unmappedJoysticks().isEmpty());
    test::writeBytes(mappingFile(), "# mine\n" + guid.toUtf8()
                                        + ",Home Made Pad,a:b2,b:b3,dpup:h0.1,dpdown:h0.4,platform:Linux,\n");
    // A game comes and goes: SDL starts afresh and reads the file.
    m_gamepads.release();
    m_gamepads.takeBack();
    EXPECT_EQ(m_gamepads.mappingProblem(), QString());
    VirtualPad again = VirtualPad::Plain("Home Made Pad");
    m_gamepads.poll();
    EXPECT_EQ(m_gamepads.controllerNames(), QStringList{QStringLiteral("Home Made Pad")});
    again.button(2, true);
    m_gamepads.poll();
    again.hat(0, SDL_HAT_DOWN);
    EXPECT_EQ(actions(), QList<A::Value>({A::Accept, A::Down}));
}

TEST_F(GamepadManagerTest, ReleasedDuringAGameAndTakenBackWithWhatWasPluggedInMeanwhile)
{
    VirtualPad pad = VirtualPad::Controller("Pad One");
    m_gamepads.poll();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_EQ(actions(), QList<A::Value>({A::Up}));
    ASSERT_TRUE(m_input.isHeld(A::Up));

    QSignalSpy released(&m_gamepads, &GamepadManager::releasedChanged);
    m_gamepads.release();
    EXPECT_TRUE(m_gamepads.isReleased());
    EXPECT_EQ(released.size(), 1);
    // Every device let go, SDL's controller support stopped, nothing held.
    EXPECT_TRUE(m_gamepads.controllerNames().isEmpty());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
    EXPECT_FALSE(m_input.isHeld(A::Up));
    m_gamepads.poll();
    EXPECT_TRUE(actions().isEmpty());

    m_gamepads.takeBack();
    EXPECT_FALSE(m_gamepads.isReleased());
    // Plugged in after the game: found and navigating.
    VirtualPad second = VirtualPad::Controller("Pad Two");
    m_gamepads.poll();
    EXPECT_EQ(m_gamepads.controllerNames(), QStringList{QStringLiteral("Pad Two")});
    second.button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(actions(), QList<A::Value>({A::Back}));
}

TEST_F(GamepadManagerTest, EndGameCombinationIsWatchedDuringAGameOnly)
{
    m_gamepads.setEndGameCombination({true, {SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START}, 30});
    QSignalSpy endGame(&m_gamepads, &GamepadManager::endGameRequested);
    m_gamepads.release();
    // Watching: SDL runs (without its HID drivers); a controller plugged in
    // during the game is watched too, and presses no action.
    EXPECT_NE(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
    VirtualPad pad = VirtualPad::Controller("Game Pad");
    m_gamepads.poll();
    pad.button(SDL_CONTROLLER_BUTTON_BACK, true);
    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    m_gamepads.poll();
    EXPECT_TRUE(endGame.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] {
        m_gamepads.poll();
        return !endGame.isEmpty();
    }, 5000));
    EXPECT_TRUE(actions().isEmpty());
    // Said once while held.
    QTest::qWait(60);
    m_gamepads.poll();
    EXPECT_EQ(endGame.size(), 1);

    m_gamepads.takeBack();
    VirtualPad after = VirtualPad::Controller("Game Pad");
    m_gamepads.poll();
    after.button(SDL_CONTROLLER_BUTTON_BACK, true);
    after.button(SDL_CONTROLLER_BUTTON_START, true);
    m_gamepads.poll();
    QTest::qWait(60);
    m_gamepads.poll();
    EXPECT_EQ(endGame.size(), 1);
    EXPECT_EQ(actions(), QList<A::Value>({A::Menu}));
}

// While "End the game?" shows, the watched controllers answer it; before and
// after, the game has their buttons to itself.
TEST_F(GamepadManagerTest, AnsweringDuringAGamePressesActionsOnlyWhileAsked)
{
    m_gamepads.setEndGameCombination({true, {SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START}, 30});
    m_gamepads.release();
    VirtualPad pad = VirtualPad::Controller("Game Pad");
    m_gamepads.poll();
    struct Step {
        bool answering;
        int button;
        QList<A::Value> seen;
    };
    const Step steps[] = {
        {false, SDL_CONTROLLER_BUTTON_A, {}},
        {true, SDL_CONTROLLER_BUTTON_A, {A::Accept}},
        {true, SDL_CONTROLLER_BUTTON_B, {A::Back}},
        {false, SDL_CONTROLLER_BUTTON_B, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << "answering " << step.answering << ", button " << step.button);
        m_gamepads.setAnswering(step.answering);
        pad.button(step.button, true);
        EXPECT_EQ(actions(), step.seen);
        pad.button(step.button, false);
        m_gamepads.poll();
    }
    // A button still held when the question goes is let go of: it repeats nothing into the game.
    m_gamepads.setAnswering(true);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    EXPECT_EQ(actions(), QList<A::Value>({A::Down}));
    EXPECT_TRUE(m_input.isHeld(A::Down));
    m_gamepads.setAnswering(false);
    EXPECT_FALSE(m_input.isHeld(A::Down));
    // Taking the controllers back ends the answering.
    m_gamepads.setAnswering(true);
    m_gamepads.takeBack();
    EXPECT_FALSE(m_gamepads.isAnswering());
}

TEST_F(GamepadManagerTest, ControllersLetGoOfForTheDeskAreNotWatched)
{
    m_gamepads.setEndGameCombination({true, {SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START}, 30});
    m_gamepads.release(false);
    EXPECT_TRUE(m_gamepads.isReleased());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
    m_gamepads.takeBack();
    EXPECT_NE(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
}

TEST_F(GamepadManagerTest, WithoutTheCombinationAGameGetsEveryDevice)
{
    m_gamepads.release();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
    m_gamepads.takeBack();
    EXPECT_NE(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
}
