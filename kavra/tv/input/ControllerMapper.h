#pragma once

#include "input/ControllerMappingProcedure.h"

#include <QObject>
#include <QString>
#include <optional>

namespace kavra {

class GamepadManager;

// The mapping procedure run on a real joystick: starts when a joystick SDL
// has no layout for is plugged in (or when asked), feeds it the joystick's
// input, and when every part has an answer saves the mapping line in the
// user's gamecontrollerdb.txt and makes the joystick a controller. Screens
// show `element` ("dpup", "a", ...) and `step` of `count`, and call `skip`,
// `back` and `cancel` from another controller or the keyboard.
class ControllerMapper : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive NOTIFY changed)
    Q_PROPERTY(QString joystickName READ joystickName NOTIFY changed)
    Q_PROPERTY(QString element READ element NOTIFY changed)
    Q_PROPERTY(bool required READ isRequired NOTIFY changed)
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(QString problem READ problem NOTIFY changed)
public:
    explicit ControllerMapper(GamepadManager& gamepads, QObject* parent = nullptr);

    // Starts with the joystick (one without a layout); false when there is none.
    Q_INVOKABLE bool begin(int instanceId);
    Q_INVOKABLE bool skip();
    Q_INVOKABLE void back();
    Q_INVOKABLE void cancel();

    bool isActive() const { return m_procedure.has_value(); }
    QString joystickName() const { return m_name; }
    QString element() const { return m_procedure ? m_procedure->elementName() : QString(); }
    bool isRequired() const;
    int step() const { return m_procedure ? m_procedure->step() : 0; }
    int count() const;
    // Why the last mapping could not be saved; empty when it was.
    QString problem() const { return m_problem; }

Q_SIGNALS:
    void changed();
    // `saved`: the joystick is now a controller (the file may still have
    // failed: see `problem`); false when cancelled or unplugged.
    void finished(bool saved);

private:
    void input(int instanceId, const JoystickInput& input);
    void gone(int instanceId);
    void complete();
    void stop(bool saved);

    GamepadManager& m_gamepads;
    std::optional<ControllerMappingProcedure> m_procedure;
    int m_instanceId = -1;
    QString m_name;
    QString m_guid;
    QString m_problem;
};

} // namespace kavra
