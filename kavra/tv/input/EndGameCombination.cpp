#include "input/EndGameCombination.h"

#include <SDL_gamecontroller.h>

namespace kavra {

std::optional<QList<int>> EndGameCombination::ButtonsFromText(const QString& text)
{
    QList<int> buttons;
    for (const QString& name : text.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        const int button = SDL_GameControllerGetButtonFromString(name.trimmed().toLatin1().constData());
        if (button == SDL_CONTROLLER_BUTTON_INVALID)
            return std::nullopt;
        if (!buttons.contains(button))
            buttons.append(button);
    }
    if (buttons.size() < 2)
        return std::nullopt;
    return buttons;
}

QString EndGameCombination::TextOf(const QList<int>& buttons)
{
    QStringList names;
    for (const int button : buttons)
        names.append(QString::fromLatin1(SDL_GameControllerGetStringForButton(SDL_GameControllerButton(button))));
    return names.join(QLatin1Char('+'));
}

EndGameCombination::Settings EndGameCombination::FromSetting(const QString& text)
{
    Settings settings;
    if (const std::optional<QList<int>> buttons = ButtonsFromText(text)) {
        settings.enabled = true;
        settings.buttons = *buttons;
    }
    return settings;
}

void EndGameCombination::setSettings(Settings settings)
{
    m_settings = std::move(settings);
    reset();
}

void EndGameCombination::reset()
{
    m_pressed.clear();
    m_holder.reset();
    m_told = false;
}

bool EndGameCombination::complete(const QSet<int>& pressed) const
{
    if (!m_settings.enabled || m_settings.buttons.isEmpty())
        return false;
    for (const int button : m_settings.buttons)
        if (!pressed.contains(button))
            return false;
    return true;
}

void EndGameCombination::buttonChanged(int controller, int button, bool down, qint64 now)
{
    QSet<int>& pressed = m_pressed[controller];
    if (down)
        pressed.insert(button);
    else
        pressed.remove(button);
    if (m_holder == controller && !complete(pressed)) {
        m_holder.reset();
        m_told = false;
    }
    if (!m_holder && complete(pressed)) {
        m_holder = controller;
        m_since = now;
        m_told = false;
    }
}

void EndGameCombination::controllerGone(int controller)
{
    m_pressed.remove(controller);
    if (m_holder == controller) {
        m_holder.reset();
        m_told = false;
    }
}

bool EndGameCombination::held(qint64 now)
{
    if (!m_holder || m_told || now - m_since < m_settings.holdMs)
        return false;
    m_told = true;
    return true;
}

std::optional<qint64> EndGameCombination::dueAt() const
{
    if (!m_holder || m_told)
        return std::nullopt;
    return m_since + m_settings.holdMs;
}

} // namespace kavra
