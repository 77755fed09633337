#include "input/GamepadManager.h"

#include "input/ControllerMappingFile.h"
#include "input/NavigationInput.h"

#include <QFile>
#include <SDL.h>

namespace kavra {

namespace {

// Often enough that a press feels immediate; with nothing plugged in, only
// new controllers are looked for.
constexpr int BusyPollMs = 8;
constexpr int IdlePollMs = 250;

QString SdlError()
{
    return QString::fromUtf8(SDL_GetError());
}

} // namespace

GamepadManager::GamepadManager(NavigationInput& input, QString mappingFile, QObject* parent)
    : QObject(parent), m_input(input), m_mappingFile(std::move(mappingFile))
{
    m_clock.start();
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &GamepadManager::poll);
}

GamepadManager::~GamepadManager()
{
    stopSdl();
}

QString GamepadManager::Platform()
{
    return QString::fromUtf8(SDL_GetPlatform());
}

QString GamepadManager::Source(int instanceId)
{
    return QStringLiteral("pad %1 ").arg(instanceId);
}

QString GamepadManager::start()
{
    if (m_started)
        return {};
    const QString problem = startSdl(false);
    m_started = problem.isEmpty();
    return problem;
}

QString GamepadManager::startSdl(bool watchOnly)
{
    // Ctrl+C and the launch session's signals stay Kavra's own.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL has no window of ours to see focused: always listen.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (watchOnly)
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    else
        SDL_ResetHint(SDL_HINT_JOYSTICK_HIDAPI);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return QStringLiteral("The game controllers cannot be used: ") + SdlError();
    m_sdlRunning = true;
    m_mappingProblem.clear();
    if (QFile::exists(m_mappingFile)
        && SDL_GameControllerAddMappingsFromFile(QFile::encodeName(m_mappingFile).constData()) < 0)
        m_mappingProblem = m_mappingFile + QStringLiteral(" could not be read: ") + SdlError();
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        open(index);
    scheduleTimer();
    return {};
}

void GamepadManager::stopSdl()
{
    m_timer.stop();
    if (!m_sdlRunning)
        return;
    const QList<int> ids = m_devices.keys();
    for (const int id : ids)
        close(id);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    m_sdlRunning = false;
    m_combination.reset();
}

void GamepadManager::release(bool watchEndGame)
{
    if (!m_started || m_released)
        return;
    stopSdl();
    m_input.releaseFrom(QStringLiteral("pad "));
    m_released = true;
    if (watchEndGame && m_combination.settings().enabled)
        (void)startSdl(true);
    Q_EMIT releasedChanged();
    Q_EMIT controllersChanged();
}

void GamepadManager::takeBack()
{
    if (!m_released)
        return;
    setAnswering(false);
    stopSdl();
    m_released = false;
    (void)startSdl(false);
    Q_EMIT releasedChanged();
    Q_EMIT controllersChanged();
}

void GamepadManager::setAnswering(bool answering)
{
    if (m_answering == answering)
        return;
    m_answering = answering;
    // What was held for the answer must not go on into the game.
    if (!answering && m_released)
        m_input.releaseFrom(QStringLiteral("pad "));
}

void GamepadManager::setEndGameCombination(EndGameCombination::Settings settings)
{
    m_combination.setSettings(std::move(settings));
}

void GamepadManager::scheduleTimer()
{
    if (!m_sdlRunning)
        return;
    m_timer.start(m_devices.isEmpty() ? IdlePollMs : BusyPollMs);
}

void GamepadManager::open(int deviceIndex)
{
    const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || m_devices.contains(id))
        return;
    Device device;
    if (SDL_IsGameController(deviceIndex)) {
        device.controller = SDL_GameControllerOpen(deviceIndex);
        if (!device.controller)
            return;
        device.joystick = SDL_GameControllerGetJoystick(device.controller);
        device.name = QString::fromUtf8(SDL_GameControllerName(device.controller));
    } else {
        // Watching a game needs the combination's buttons, which a plain
        // joystick does not have.
        if (m_released)
            return;
        device.joystick = SDL_JoystickOpen(deviceIndex);
        if (!device.joystick)
            return;
        device.name = QString::fromUtf8(SDL_JoystickName(device.joystick));
    }
    const bool plain = !device.controller;
    const QString name = device.name;
    m_devices.insert(id, std::move(device));
    scheduleTimer();
    Q_EMIT controllersChanged();
    if (plain)
        Q_EMIT joystickNeedsMapping(id, name);
}

void GamepadManager::close(int instanceId)
{
    const auto it = m_devices.find(instanceId);
    if (it == m_devices.end())
        return;
    const bool plain = !it->controller;
    if (it->controller)
        SDL_GameControllerClose(it->controller);
    else
        SDL_JoystickClose(it->joystick);
    m_devices.erase(it);
    m_input.releaseFrom(Source(instanceId));
    m_combination.controllerGone(instanceId);
    scheduleTimer();
    Q_EMIT controllersChanged();
    if (plain)
        Q_EMIT joystickGone(instanceId);
}

QStringList GamepadManager::controllerNames() const
{
    QStringList names;
    for (const Device& device : m_devices)
        if (device.controller)
            names.append(device.name);
    names.sort(Qt::CaseInsensitive);
    return names;
}

std::optional<GamepadManager::Joystick> GamepadManager::joystick(int instanceId) const
{
    const auto it = m_devices.constFind(instanceId);
    if (it == m_devices.cend())
        return std::nullopt;
    Joystick joystick;
    joystick.instanceId = instanceId;
    joystick.name = it->name;
    char guid[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(it->joystick), guid, sizeof guid);
    joystick.guid = QString::fromLatin1(guid);
    joystick.buttons = SDL_JoystickNumButtons(it->joystick);
    joystick.axes = SDL_JoystickNumAxes(it->joystick);
    joystick.hats = SDL_JoystickNumHats(it->joystick);
    return joystick;
}

QList<GamepadManager::Joystick> GamepadManager::unmappedJoysticks() const
{
    QList<Joystick> joysticks;
    for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it)
        if (!it->controller)
            joysticks.append(*joystick(it.key()));
    return joysticks;
}

QList<int> GamepadManager::axisRest(int instanceId) const
{
    const auto it = m_devices.constFind(instanceId);
    if (it == m_devices.cend())
        return {};
    QList<int> rest;
    for (int axis = 0; axis < SDL_JoystickNumAxes(it->joystick); ++axis) {
        Sint16 state = 0;
        if (!SDL_JoystickGetAxisInitialState(it->joystick, axis, &state))
            state = SDL_JoystickGetAxis(it->joystick, axis);
        rest.append(state);
    }
    return rest;
}

FileWrite GamepadManager::applyMapping(int instanceId, const QString& line)
{
    const FileWrite saved = ControllerMappingFile::Store(m_mappingFile, line);
    if (!m_sdlRunning || !m_devices.contains(instanceId))
        return saved;
    if (SDL_GameControllerAddMapping(line.toUtf8().constData()) < 0)
        return FileWrite::Failed(m_mappingFile, QStringLiteral("SDL did not take the mapping: ") + SdlError());
    // SDL makes a joystick it already has into a controller only when it is
    // opened again.
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) != instanceId)
            continue;
        close(instanceId);
        open(index);
        break;
    }
    return saved;
}

void GamepadManager::poll()
{
    if (!m_sdlRunning)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
    if (m_combination.held(m_clock.elapsed()))
        Q_EMIT endGameRequested();
}

void GamepadManager::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_JOYDEVICEADDED:
        open(event.jdevice.which);
        return;
    case SDL_JOYDEVICEREMOVED:
        close(event.jdevice.which);
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        controllerButton(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        return;
    case SDL_CONTROLLERAXISMOTION:
        controllerAxis(event.caxis.which, event.caxis.axis, event.caxis.value);
        return;
    default:
        break;
    }
    // A plain joystick's own events, for the mapping procedure.
    if (m_released)
        return;
    std::optional<std::pair<int, JoystickInput>> raw;
    switch (event.type) {
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        raw = {event.jbutton.which, {JoystickInput::Button, event.jbutton.button, event.jbutton.state}};
        break;
    case SDL_JOYHATMOTION:
        raw = {event.jhat.which, {JoystickInput::Hat, event.jhat.hat, event.jhat.value}};
        break;
    case SDL_JOYAXISMOTION:
        raw = {event.jaxis.which, {JoystickInput::Axis, event.jaxis.axis, event.jaxis.value}};
        break;
    default:
        return;
    }
    const auto it = m_devices.constFind(raw->first);
    if (it == m_devices.cend() || it->controller)
        return;
    if (raw->second.kind == JoystickInput::Button)
        m_input.noteActivity();
    Q_EMIT joystickInput(raw->first, raw->second);
}

void GamepadManager::controllerButton(int instanceId, int button, bool down)
{
    if (!m_devices.contains(instanceId))
        return;
    if (m_released) {
        m_combination.buttonChanged(instanceId, button, down, m_clock.elapsed());
        if (!m_answering)
            return;
    }
    const auto action = ActionForControllerButton(button);
    if (!action) {
        if (down)
            m_input.noteActivity();
        return;
    }
    const QString source = Source(instanceId) + QStringLiteral("button %1").arg(button);
    if (down)
        m_input.press(*action, source);
    else
        m_input.release(*action, source);
}

void GamepadManager::controllerAxis(int instanceId, int axis, int value)
{
    const auto it = m_devices.find(instanceId);
    if (it == m_devices.end() || m_released)
        return;
    const QString source = Source(instanceId) + QStringLiteral("axis %1").arg(axis);
    for (const ControllerAxes::Change& change : it->axes.moved(axis, value)) {
        if (change.pressed)
            m_input.press(change.action, source);
        else
            m_input.release(change.action, source);
    }
}

} // namespace kavra
