#pragma once

#include "shell/TvMode.h"

#include <QObject>
#include <QString>
#include <memory>

class QWidget;

namespace kavra {

class AppContext;
class CouchMode;

// The desk window and the couch mode over one catalogue, one of them shown:
// the couch mode from the desk's View menu (or at the start), the desk again
// when Back leaves the systems screen. The couch mode is made the first time
// it is asked for and kept, with its place on the screens, until the end.
class DeskAndCouch : public QObject {
    Q_OBJECT
public:
    DeskAndCouch(AppContext& context, QWidget& desk, TvMode::Setup setup, QObject* parent = nullptr);
    ~DeskAndCouch() override;

    // Whether the start shows the couch mode: `couchAsked` (kavra --tv) or
    // the settings say to start in it.
    static bool StartsInCouch(const AppContext& context, bool couchAsked);
    // The couch mode when StartsInCouch, the desk otherwise.
    void start(bool couchAsked);
    void showCouch();
    void showDesk();

    bool couchShown() const { return m_couchShown; }
    // Null until the couch mode was first shown.
    CouchMode* couch() const { return m_couch.get(); }

Q_SIGNALS:
    // The couch mode was made, but without gamepads: why.
    void gamepadProblem(const QString& problem);
    // The couch mode (true) or the desk is shown now.
    void couchShownChanged(bool couchShown);

protected:
    // Closing the couch mode's window (the window manager's close, Alt+F4)
    // leaves to the desk, as Back does: it is the program's last window
    // then, and closing it would quit Kavra.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext& m_context;
    QWidget& m_desk;
    TvMode::Setup m_setup;
    std::unique_ptr<CouchMode> m_couch;
    bool m_couchShown = false;
};

} // namespace kavra
