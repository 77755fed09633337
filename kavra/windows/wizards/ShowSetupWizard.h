#pragma once

#include <functional>

class QWidget;

namespace kavra {

class AppContext;

// "Set up Kavra" from the empty games list, the Tools menu and the task
// wizard; the main window then lists what it added.
// `importGames` opens the import of other front ends' lists.
void ShowSetupWizard(AppContext& context, QWidget* parent, const std::function<void()>& importGames);

} // namespace kavra
