#pragma once

#include "files/FileWrite.h"
#include "input/EndGameCombination.h"
#include "input/GamepadActions.h"
#include "input/JoystickInput.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

struct _SDL_GameController;
struct _SDL_Joystick;
union SDL_Event;

namespace kavra {

class NavigationInput;

// The gamepads, through SDL's game controller support: its built-in layouts
// plus the user's gamecontrollerdb.txt. Controllers come and go at any time;
// their buttons and sticks press navigation actions. A joystick SDL has no
// layout for is opened all the same and announced, so that the user can
// teach it one (ControllerMapper); what it does then arrives as raw input.
//
// While a game runs the emulator must have the controllers to itself:
// `release` closes every one and stops SDL's controller support, which lets
// go of the devices SDL's own drivers hold open. With the end-game
// combination on, the controllers are watched during the game, read only and
// through the kernel's joystick devices alone (SDL's HID drivers, which set
// some controllers into a mode of their own, stay off), and they press no
// action. `takeBack` starts over and finds what was plugged in meanwhile.
class GamepadManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList controllers READ controllerNames NOTIFY controllersChanged)
    Q_PROPERTY(bool released READ isReleased NOTIFY releasedChanged)
public:
    struct Joystick {
        int instanceId = -1;
        QString name;
        QString guid;
        int buttons = 0;
        int axes = 0;
        int hats = 0;
    };

    // `mappingFile`: the user's gamecontrollerdb.txt; it need not exist.
    GamepadManager(NavigationInput& input, QString mappingFile, QObject* parent = nullptr);
    ~GamepadManager() override;

    // Starts SDL's controller support and opens what is plugged in. The
    // reason when SDL cannot; the mapping file's trouble is `mappingProblem`.
    [[nodiscard]] QString start();
    bool isStarted() const { return m_started; }
    // "gamecontrollerdb.txt could not be read: ..." after start; empty when fine.
    const QString& mappingProblem() const { return m_mappingProblem; }
    const QString& mappingFile() const { return m_mappingFile; }

    QStringList controllerNames() const;
    QList<Joystick> unmappedJoysticks() const;
    std::optional<Joystick> joystick(int instanceId) const;
    // Where the joystick's axes rest (as SDL first read them).
    QList<int> axisRest(int instanceId) const;

    // `watchEndGame`: during a game (the end-game combination, when on, is
    // watched); not so when the controllers are let go of for the desk.
    void release(bool watchEndGame = true);
    void takeBack();
    bool isReleased() const { return m_released; }
    // During a game, while the "End the game?" question shows: the watched
    // controllers' buttons press actions again, to answer it.
    void setAnswering(bool answering);
    bool isAnswering() const { return m_answering; }

    void setEndGameCombination(EndGameCombination::Settings settings);

    // Saves the line in the user's file and makes the joystick a controller
    // now. The joystick is a controller for this session even when the file
    // could not be written; the result says so.
    [[nodiscard]] FileWrite applyMapping(int instanceId, const QString& line);

    // Handles what SDL has seen since the last call; a timer calls it, and
    // tests, which need not wait for the timer.
    void poll();

    static QString Platform();

Q_SIGNALS:
    void controllersChanged();
    void releasedChanged();
    void joystickNeedsMapping(int instanceId, const QString& name);
    void joystickGone(int instanceId);
    void joystickInput(int instanceId, kavra::JoystickInput input);
    // The end-game combination was held long enough during a game.
    void endGameRequested();

private:
    struct Device {
        _SDL_GameController* controller = nullptr;
        _SDL_Joystick* joystick = nullptr;
        QString name;
        ControllerAxes axes;
    };

    QString startSdl(bool watchOnly);
    void stopSdl();
    void open(int deviceIndex);
    void close(int instanceId);
    void handle(const SDL_Event& event);
    void controllerButton(int instanceId, int button, bool down);
    void controllerAxis(int instanceId, int axis, int value);
    static QString Source(int instanceId);
    void scheduleTimer();

    NavigationInput& m_input;
    QString m_mappingFile;
    QString m_mappingProblem;
    bool m_started = false;
    bool m_released = false;
    bool m_answering = false;
    bool m_sdlRunning = false;
    QHash<int, Device> m_devices;
    EndGameCombination m_combination;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

} // namespace kavra
