#pragma once

#include <functional>

class QWidget;

namespace kavra {

class CredentialStore;
class AppContext;

// "Set up Kavra" from the empty games list, the Tools menu and the task
// wizard; the main window then lists what it added.
// `importGames` opens the import of other front ends' lists.
// Finished with its online step ticked, it looks the new emulators' games up online.
void ShowSetupWizard(AppContext& context, CredentialStore& accounts, QWidget* parent,
                     const std::function<void()>& importGames);

} // namespace kavra
