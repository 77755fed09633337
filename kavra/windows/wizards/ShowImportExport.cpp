#include "windows/wizards/ShowImportExport.h"

#include "app/AppContext.h"
#include "emulators/EmulatorEdits.h"
#include "windows/emulators/ManageEmulators.h"
#include "windows/main/frmMain.h"
#include "windows/wizards/frmImportExportWizard.h"

namespace kavra {

void ShowImportExport(frmMain& main)
{
    AppContext& context = main.Context();
    int imported = -1;
    {
        frmImportExportWizard wizard(context, &main);
        // Without an emulator there is nothing to export: the first start
        // (and any empty catalogue) begins with the import.
        if (!EmulatorEdits::AnyEmulator(context.catalogue))
            wizard.StartWithImport();
        wizard.exec();
        imported = wizard.ImportedEmulator();
    }
    if (imported < 0)
        return;
    ManageEmulatorsShowing(main, imported);
    // The emulator stays imported even when the editor was cancelled.
    main.FillEmulatorList(true);
    main.RefreshCaption();
}

} // namespace kavra
