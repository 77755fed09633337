#pragma once

class QWidget;

namespace kavra {

class AppContext;

// "E&mulators" and "&Manage Emulators": the emulator editor on a snapshot of
// the catalogue. OK saves and reads the catalogue back, Cancel restores the
// snapshot; either way the catalogue's model tells the windows that the
// emulators changed.
void ManageEmulators(AppContext& context, QWidget* parent);
// The same, opening on the emulator `shown` (an import just added it).
void ManageEmulatorsShowing(AppContext& context, QWidget* parent, int shown);

} // namespace kavra
