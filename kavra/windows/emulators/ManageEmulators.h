#pragma once

namespace kavra {

class frmMain;

// The main window's "E&mulators" and "&Manage Emulators": the emulator editor
// on a snapshot of the catalogue; afterwards the main window shows the
// catalogue as OK saved it or as Cancel restored it.
void ManageEmulators(frmMain& main);

} // namespace kavra
