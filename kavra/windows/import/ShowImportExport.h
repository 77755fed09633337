#pragma once

class QWidget;

namespace kavra {

class AppContext;

// The import/export wizard from the main window's menu, the task wizard and
// the first start. An import ends in the emulator editor on the new emulator.
void ShowImportExport(AppContext& context, QWidget* parent);

} // namespace kavra
