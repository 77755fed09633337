#pragma once

#include "windows/shared/QtPrompter.h"

#include <functional>

namespace kavra {

class Prompter;

// One long run of a tool window (a match, a conversion, a report's CRCs).
// While it lasts, the engine's progress goes to the window's display, the
// pointer shows that work goes on, and Stop asks the engine to end after the
// item it is at. The program's prompter is routed; any other prompter (a
// scripted one) reports progress and stops on its own.
class ToolRun {
public:
    using Display = std::function<void(qint64 value, qint64 maximum, const QString& caption)>;

    ToolRun(Prompter& prompter, Display display);
    ~ToolRun();
    ToolRun(const ToolRun&) = delete;
    ToolRun& operator=(const ToolRun&) = delete;

    void Stop() { m_stopRequested = true; }
    bool StopRequested() const { return m_stopRequested; }

private:
    QtPrompter* m_prompter;
    QtPrompter::ProgressSink m_previousSink;
    QtPrompter::StopCheck m_previousStop;
    bool m_stopRequested = false;
};

} // namespace kavra
