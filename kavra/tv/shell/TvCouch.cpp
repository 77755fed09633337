#include "shell/TvCouch.h"

#include "input/GamepadManager.h"

#include <QQuickView>

namespace kavra {

TvCouch::TvCouch(AppContext& context, TvMode::Setup setup) : m_mode(context, std::move(setup)) {}

void TvCouch::show()
{
    TvMode& tv = m_mode.tv();
    // The controllers were let go of at the desk.
    tv.gamepads().takeBack();
    tv.window().showFullScreen();
    tv.window().raise();
    tv.window().requestActivate();
}

void TvCouch::hide()
{
    // The desk's own launches must have the controllers to themselves, and
    // no end-game combination is watched for them.
    TvMode& tv = m_mode.tv();
    tv.gamepads().release(false);
    tv.window().hide();
}

void TvCouch::onLeave(std::function<void()> leave)
{
    QObject::connect(&m_mode.tv(), &TvMode::leaveRequested, &m_mode.tv(), std::move(leave));
}

QString TvCouch::gamepadProblem()
{
    return m_mode.tv().gamepadProblem();
}

int TvCouch::tell(const QString& title, const QString& text, const QStringList& buttons, int defaultButton)
{
    return m_mode.catalogue().tell(title, text, buttons, defaultButton);
}

} // namespace kavra
