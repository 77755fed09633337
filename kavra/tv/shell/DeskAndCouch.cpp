/*
 * Switches the program between the desk widget and the couch mode, making the couch only when it
 * is first shown, through the CouchMaker given at construction. start picks the mode from the
 * caller's request or the saved start setting, and couchShownChanged follows each switch.
 */
#include "shell/DeskAndCouch.h"

#include "app/AppContext.h"
#include "app/CouchModeStart.h"
#include "app/ProgramLibraries.h"
#include "localisation/Message.h"
#include "prompts/Prompter.h"

#include <QWidget>

namespace kavra {

DeskAndCouch::DeskAndCouch(AppContext& context, QWidget& desk, CouchMaker makeCouch, QObject* parent)
    : QObject(parent), m_context(context), m_desk(desk), m_makeCouch(std::move(makeCouch))
{
}

DeskAndCouch::~DeskAndCouch() = default;

DeskAndCouch::CouchMaker DeskAndCouch::FromLibrary(AppContext& context)
{
    // The maker keeps the context by reference, so the context must outlive it; a library not
    // found leaves its reason in problem and yields null.
    return [&context](QString& problem) -> std::unique_ptr<Couch> {
        CouchLibrary* library = ProgramLibraries::Find<CouchLibrary>(
            context.programFolder, QStringLiteral(KAVRA_COUCH_LIBRARY_FILE), problem);
        return library ? library->make(context) : nullptr;
    };
}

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
        QString problem;
        m_couch = m_makeCouch(problem);
        // On failure the desk is shown with the reason and m_couch stays null, so the next
        // showCouch tries again.
        if (!m_couch) {
            showDesk();
            m_context.localiser.DisplayMessage(Message::CouchModeNotLoaded, QString(), msgbox::Exclamation, problem);
            return;
        }
        // Wired once for the couch's lifetime: Back leads to the desk, and a gamepad problem is
        // reported only when the couch is made.
        m_couch->onLeave([this] { showDesk(); });
        if (const QString gamepads = m_couch->gamepadProblem(); !gamepads.isEmpty())
            Q_EMIT gamepadProblem(gamepads);
    }
    m_couchShown = true;
    m_desk.hide();
    m_couch->show();
    Q_EMIT couchShownChanged(true);
}

void DeskAndCouch::showDesk()
{
    m_couchShown = false;
    m_desk.show();
    m_desk.raise();
    m_desk.activateWindow();
    Q_EMIT couchShownChanged(false);
    if (m_couch)
        m_couch->hide();
}

} // namespace kavra
