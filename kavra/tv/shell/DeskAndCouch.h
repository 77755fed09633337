#pragma once

#include "shell/Couch.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace kavra {

class AppContext;

// The desk window and the couch mode over one catalogue, one of them shown:
// the couch mode from the desk's View menu (or at the start), the desk again
// when Back leaves the systems screen. The couch mode is made the first time
// it is asked for and kept, with its place on the screens, until the end.
class DeskAndCouch : public QObject {
    Q_OBJECT
public:
    // Makes the couch mode; null, with why, when it cannot.
    using CouchMaker = std::function<std::unique_ptr<Couch>(QString& problem)>;

    DeskAndCouch(AppContext& context, QWidget& desk, CouchMaker makeCouch, QObject* parent = nullptr);
    ~DeskAndCouch() override;

    // The program's couch mode: made by its library, loaded from the
    // context's program folder when the couch mode is first shown.
    static CouchMaker FromLibrary(AppContext& context);

    // Whether the start shows the couch mode: `couchAsked` (kavra --tv) or
    // the settings say to start in it.
    static bool StartsInCouch(const AppContext& context, bool couchAsked);
    // The couch mode when StartsInCouch, the desk otherwise.
    void start(bool couchAsked);
    // The couch mode; the desk, and a message saying why, when it cannot be made.
    void showCouch();
    void showDesk();

    bool couchShown() const { return m_couchShown; }
    // Null until the couch mode was first shown.
    Couch* couch() const { return m_couch.get(); }

Q_SIGNALS:
    // The couch mode was made, but without gamepads: why.
    void gamepadProblem(const QString& problem);
    // The couch mode (true) or the desk is shown now.
    void couchShownChanged(bool couchShown);

private:
    AppContext& m_context;
    QWidget& m_desk;
    CouchMaker m_makeCouch;
    std::unique_ptr<Couch> m_couch;
    bool m_couchShown = false;
};

} // namespace kavra
