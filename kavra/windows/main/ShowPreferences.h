#pragma once

namespace kavra {

class frmMain;

// The main window's "&Preferences": the preferences window, then the main
// window takes on what changed (pictures, lists, groups, font).
void ShowPreferences(frmMain& main);

// The main window's "Ma&intain standing data": the standing-data editor, then
// the selected game's details show the lists' texts again.
void ShowStandingData(frmMain& main);

} // namespace kavra
