#include "windows/main/SessionEnd.h"

#include "app/AppContext.h"
#include "windows/main/frmMain.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <cstdio>

namespace kavra {

namespace {

void Complain(const FileWrite& failed)
{
    std::fputs((QStringLiteral("kavra: ") + failed.text() + u'\n').toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

} // namespace

SessionEnd::SessionEnd(frmMain& window, AppContext& context)
    : QObject(&window), m_window(window), m_context(context)
{
    connect(&m_signals, &TerminationSignals::Received, this, [this] {
        End();
        QCoreApplication::exit(0);
    });
    connect(qApp, &QCoreApplication::aboutToQuit, this, &SessionEnd::End);
    // Logout may still be cancelled: everything is saved, and Kavra goes on.
    if (auto* gui = qobject_cast<QGuiApplication*>(qApp)) {
        connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
            m_window.StoreWindowState();
            if (const FileWrite saved = m_context.SaveFiles(AllCatalogueFiles); !saved)
                Complain(saved);
        });
    }
}

void SessionEnd::End()
{
    for (const FileWrite& failed : m_window.EndSession())
        Complain(failed);
}

} // namespace kavra
