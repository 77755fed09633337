#include "windows/shared/ToolRun.h"

#include <QApplication>

namespace kavra {

ToolRun::ToolRun(Prompter& prompter, Display display)
    : m_prompter(dynamic_cast<QtPrompter*>(&prompter))
{
    // The arrow stays, so that Stop still looks like something to click.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    if (!m_prompter)
        return;
    m_previousSink = m_prompter->progressSink();
    m_previousStop = m_prompter->stopCheck();
    m_prompter->setProgressSink(std::move(display));
    m_prompter->setStopCheck([this] { return m_stopRequested; });
}

ToolRun::~ToolRun()
{
    if (m_prompter) {
        m_prompter->setProgressSink(std::move(m_previousSink));
        m_prompter->setStopCheck(std::move(m_previousStop));
    }
    QApplication::restoreOverrideCursor();
}

} // namespace kavra
