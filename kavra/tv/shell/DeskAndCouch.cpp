#include "shell/DeskAndCouch.h"

#include "app/AppContext.h"
#include "app/CouchModeStart.h"
#include "input/GamepadManager.h"
#include "shell/CouchCatalogue.h"

#include <QCloseEvent>
#include <QQuickView>
#include <QWidget>

namespace kavra {

DeskAndCouch::DeskAndCouch(AppContext& context, QWidget& desk, TvMode::Setup setup, QObject* parent)
    : QObject(parent), m_context(context), m_desk(desk), m_setup(std::move(setup))
{
}

DeskAndCouch::~DeskAndCouch() = default;

bool DeskAndCouch::StartsInCouch(const AppContext& context, bool couchAsked)
{
    return couchAsked || CouchModeStart::Read(context);
}

void DeskAndCouch::start(bool couchAsked)
{
    if (StartsInCouch(m_context, couchAsked))
        showCouch();
    else
        showDesk();
}

void DeskAndCouch::showCouch()
{
    if (!m_couch) {
        m_couch = std::make_unique<CouchMode>(m_context, m_setup);
        TvMode& tv = m_couch->tv();
        connect(&tv, &TvMode::leaveRequested, this, &DeskAndCouch::showDesk);
        tv.window().installEventFilter(this);
        if (!tv.gamepadProblem().isEmpty())
            Q_EMIT gamepadProblem(tv.gamepadProblem());
    }
    TvMode& tv = m_couch->tv();
    m_couchShown = true;
    // The controllers were let go of at the desk.
    tv.gamepads().takeBack();
    m_desk.hide();
    tv.window().showFullScreen();
    tv.window().raise();
    tv.window().requestActivate();
    Q_EMIT couchShownChanged(true);
}

void DeskAndCouch::showDesk()
{
    m_couchShown = false;
    m_desk.show();
    m_desk.raise();
    m_desk.activateWindow();
    Q_EMIT couchShownChanged(false);
    if (!m_couch)
        return;
    // The desk's own launches must have the controllers to themselves, and
    // no end-game combination is watched for them.
    TvMode& tv = m_couch->tv();
    tv.gamepads().release(false);
    tv.window().hide();
}

bool DeskAndCouch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Close || !m_couch || watched != &m_couch->tv().window())
        return QObject::eventFilter(watched, event);
    event->ignore();
    // While a game runs the couch mode waits for it, as Back does.
    if (!m_couch->catalogue().playing())
        showDesk();
    return true;
}

} // namespace kavra
