#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace kavra {

class AppContext;
class frmHelp;

// F1 anywhere in Kavra: shows the help topic of the window that has the
// keyboard focus (HelpTopics), in the language's help, else the English.
// One help window at a time, owned by the window it was asked from so that a
// modal window does not block it.
class HelpViewer : public QObject {
    Q_OBJECT
public:
    // Watches the keys of the whole application while it exists.
    HelpViewer(AppContext& context, QObject* parent);

    // Shows the topic of the window that holds `focus`.
    void ShowFor(QWidget* focus);

    // The help window while it is open.
    frmHelp* Window() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext& m_context;
    QPointer<frmHelp> m_window;
};

} // namespace kavra
