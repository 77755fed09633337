#pragma once

#include "prompts/EventPump.h"
#include "prompts/Prompter.h"

#include <QStringList>

#include <functional>

class QWidget;

namespace kavra {

// Answers the engine's questions with Qt dialogs. Progress goes to whatever
// display the current stage of the program shows (the loader at start-up).
class QtPrompter : public Prompter {
public:
    using ProgressSink = std::function<void(qint64 value, qint64 maximum, const QString& caption)>;
    // Whether the user asked the long work to stop (a window's Stop button).
    using StopCheck = std::function<bool()>;
    // Shows a message in place of a message box (the couch mode's own, on the
    // TV) and returns the index of the button chosen; `labels` are the
    // buttons' texts, the last one the answer to Escape or Back.
    using MessageShower = std::function<int(const QString& title, const QString& text, const QStringList& labels,
                                            int defaultButton)>;

    int showMessage(const PromptMessage& message) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    void progress(qint64 value, qint64 maximum, const QString& caption) override;
    bool processEvents() override;

    void setProgressSink(ProgressSink sink) { m_sink = std::move(sink); }
    const ProgressSink& progressSink() const { return m_sink; }
    void setStopCheck(StopCheck check) { m_stop = std::move(check); }
    const StopCheck& stopCheck() const { return m_stop; }
    void setParentWindow(QWidget* parent) { m_parent = parent; }
    // While set, messages go to `shower`, and a text asked for is shown there
    // to take as it is or not; empty: message boxes and input dialogs again.
    void setMessageShower(MessageShower shower) { m_shower = std::move(shower); }

private:
    ProgressSink m_sink;
    StopCheck m_stop;
    MessageShower m_shower;
    QWidget* m_parent = nullptr;
    EventPump m_events;
};

} // namespace kavra
