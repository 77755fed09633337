#include "input/ControllerMapper.h"

#include "input/GamepadManager.h"

#include <algorithm>

namespace kavra {

ControllerMapper::ControllerMapper(GamepadManager& gamepads, QObject* parent) : QObject(parent), m_gamepads(gamepads)
{
    connect(&gamepads, &GamepadManager::joystickNeedsMapping, this, [this](int instanceId) {
        if (!isActive())
            begin(instanceId);
    });
    connect(&gamepads, &GamepadManager::joystickInput, this, &ControllerMapper::input);
    connect(&gamepads, &GamepadManager::joystickGone, this, &ControllerMapper::gone);
}

bool ControllerMapper::isRequired() const
{
    const auto* element = m_procedure ? m_procedure->element() : nullptr;
    return element && element->required;
}

int ControllerMapper::count() const
{
    return int(ControllerMappingProcedure::Elements().size());
}

bool ControllerMapper::begin(int instanceId)
{
    const auto joystick = m_gamepads.joystick(instanceId);
    if (!joystick)
        return false;
    const QList<GamepadManager::Joystick> unmapped = m_gamepads.unmappedJoysticks();
    if (std::none_of(unmapped.cbegin(), unmapped.cend(),
                     [&](const GamepadManager::Joystick& j) { return j.instanceId == instanceId; }))
        return false;
    m_procedure.emplace(m_gamepads.axisRest(instanceId));
    m_instanceId = instanceId;
    m_name = joystick->name;
    m_guid = joystick->guid;
    m_problem.clear();
    Q_EMIT changed();
    return true;
}

bool ControllerMapper::skip()
{
    if (!m_procedure || !m_procedure->skip())
        return false;
    if (m_procedure->isFinished())
        complete();
    else
        Q_EMIT changed();
    return true;
}

void ControllerMapper::back()
{
    if (!m_procedure)
        return;
    if (m_procedure->step() == 0) {
        cancel();
        return;
    }
    m_procedure->back();
    Q_EMIT changed();
}

void ControllerMapper::cancel()
{
    if (m_procedure)
        stop(false);
}

void ControllerMapper::input(int instanceId, const JoystickInput& input)
{
    if (!m_procedure || instanceId != m_instanceId)
        return;
    switch (m_procedure->feed(input)) {
    case ControllerMappingProcedure::Outcome::Ignored:
        return;
    case ControllerMappingProcedure::Outcome::Taken:
        Q_EMIT changed();
        return;
    case ControllerMappingProcedure::Outcome::Finished:
        complete();
        return;
    }
}

void ControllerMapper::gone(int instanceId)
{
    // A joystick that becomes a controller goes away as a joystick too; by
    // then the procedure is over.
    if (m_procedure && instanceId == m_instanceId)
        stop(false);
}

void ControllerMapper::complete()
{
    const QString line = m_procedure->mappingLine(m_guid, m_name, GamepadManager::Platform());
    const int instanceId = m_instanceId;
    m_procedure.reset();
    const FileWrite saved = m_gamepads.applyMapping(instanceId, line);
    m_problem = saved.ok() ? QString() : saved.text();
    stop(true);
    // Two new joysticks plugged in together: the second one's turn.
    const QList<GamepadManager::Joystick> waiting = m_gamepads.unmappedJoysticks();
    if (!isActive() && !waiting.isEmpty())
        begin(waiting.first().instanceId);
}

void ControllerMapper::stop(bool saved)
{
    m_procedure.reset();
    m_instanceId = -1;
    Q_EMIT changed();
    Q_EMIT finished(saved);
}

} // namespace kavra
