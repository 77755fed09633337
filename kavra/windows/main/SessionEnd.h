#pragma once

#include "platform/TerminationSignals.h"

#include <QObject>

namespace kavra {

class AppContext;
class frmMain;

// Saves everything when the session ends without the user: a termination,
// interrupt or hang-up signal (logout, shutdown, kill), the session manager
// asking for the data to be saved, or the program being told to quit. No
// question is asked and no message shown, as nobody may be there: what could
// not be saved is named on standard error. A signal then ends the program.
class SessionEnd : public QObject {
    Q_OBJECT
public:
    SessionEnd(frmMain& window, AppContext& context);

private:
    void End();

    frmMain& m_window;
    AppContext& m_context;
    TerminationSignals m_signals;
};

} // namespace kavra
