#pragma once

#include "app/AppContext.h"
#include "prompts/Prompter.h"
#include "media/CachedDrivePlatform.h"

#include <QString>
#include <functional>

namespace kavra {

// Long work that runs beside the window (a scan, a merge) works on its own
// copy of the application context: the catalogue, settings and texts are
// copied when the work is set up, on the window's thread (the run-time texts
// are read again from the language folder), and nothing the window touches
// is shared while it runs. Qt's lists share their data until
// one side writes, so the copy costs next to nothing.
struct ContextSnapshot {
    explicit ContextSnapshot(const AppContext& context);

    QString appPath;
    Settings settings;
    Catalogue catalogue;
    QString languageFolder; // of the run-time texts
    Platform* platform;
};

// What the work reports and asks while it runs; each may be called on the
// work's own thread, so the window passes them on to its thread itself.
struct WorkCallbacks {
    std::function<void(qint64 value, qint64 maximum, const QString& caption)> progress;
    // True once the user asked to stop.
    std::function<bool()> stopRequested;
};

// An application context made from a snapshot, whose prompter reports
// progress through the callbacks, stops when asked and answers every
// question with its default button: the work itself asks nothing.
class DetachedContext {
public:
    DetachedContext(const ContextSnapshot& snapshot, const WorkCallbacks& callbacks);

    DetachedContext(const DetachedContext&) = delete;
    DetachedContext& operator=(const DetachedContext&) = delete;

    AppContext& context() { return m_context; }

private:
    class WorkPrompter : public SilentPrompter {
    public:
        explicit WorkPrompter(const WorkCallbacks& callbacks) : m_callbacks(callbacks) {}
        void progress(qint64 value, qint64 maximum, const QString& caption) override;
        bool processEvents() override;

    private:
        const WorkCallbacks& m_callbacks;
        // The report last passed on.
        qint64 m_value = -1;
        qint64 m_maximum = -1;
        QString m_caption;
    };

    WorkPrompter m_prompter;
    CachedDrivePlatform m_platform;
    AppContext m_context;
};

} // namespace kavra
