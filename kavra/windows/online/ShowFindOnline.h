#pragma once

#include <QList>

namespace kavra {

class frmMain;

// Tools › "Find names and pictures online": the window over the games of the
// main window's emulators; the games list shows what it saved as it saves.
void ShowFindOnline(frmMain& main);

// The same window, looking up all the games of `emulators` at once (the
// setup wizard's new emulators).
void FindOnlineFor(frmMain& main, const QList<int>& emulators);

} // namespace kavra
