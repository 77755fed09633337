#include "windows/import/ShowImportExport.h"

#include "app/AppContext.h"
#include "emulators/EmulatorEdits.h"
#include "windows/emulators/ManageEmulators.h"
#include "windows/import/frmImportExportWizard.h"

namespace kavra {

void ShowImportExport(AppContext& context, QWidget* parent)
{
    int imported = -1;
    {
        frmImportExportWizard wizard(context, parent);
        // Without an emulator there is nothing to export: the first start
        // (and any empty catalogue) begins with the import.
        if (!EmulatorEdits::AnyEmulator(context.catalogue))
            wizard.StartWithImport();
        wizard.exec();
        imported = wizard.ImportedEmulator();
    }
    if (imported < 0)
        return;
    // The emulator stays imported even when the editor is cancelled; the
    // editor tells the windows.
    ManageEmulatorsShowing(context, parent, imported);
}

} // namespace kavra
