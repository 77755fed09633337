#pragma once

namespace kavra {

class frmMain;

// The main window's "E&mulators" and "&Manage Emulators": the emulator editor
// on a snapshot of the catalogue; afterwards the main window shows the
// catalogue as OK saved it or as Cancel restored it.
void ManageEmulators(frmMain& main);
// The same, opening on the emulator `shown` (an import just added it).
void ManageEmulatorsShowing(frmMain& main, int shown);

} // namespace kavra
