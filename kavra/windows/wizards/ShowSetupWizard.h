#pragma once

namespace kavra {

class frmMain;

// "Set up Kavra" from the empty games list, the Tools menu and the task
// wizard; the main window then lists what it added.
void ShowSetupWizard(frmMain& main);

} // namespace kavra
