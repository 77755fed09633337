#include "windows/emulators/ManageEmulators.h"

#include "app/AppContext.h"
#include "windows/emulators/frmEmulators.h"
#include "app/StartUp.h"

#include <QApplication>

namespace kavra {

void ManageEmulators(AppContext& context, QWidget* parent)
{
    ManageEmulatorsShowing(context, parent, -1);
}

void ManageEmulatorsShowing(AppContext& context, QWidget* parent, int shown)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmEmulators editor(context, parent);
    editor.ShowEmulator(shown);
    QApplication::restoreOverrideCursor();
    editor.exec();

    if (!editor.Cancelled()) {
        const CatalogueLoad& load = editor.Confirmation().saved.load;
        if (load.outcome == CatalogueLoad::Outcome::Fatal) {
            // The files just written could not be read back: nothing in memory
            // is fit to be saved over them.
            StartUp::ReportCatalogueLoad(context, load);
            QCoreApplication::exit(1);
            return;
        }
        if (!load.loaded())
            StartUp::ReportCatalogueLoad(context, load);
    }
    context.model.EmulatorsChanged();
}

} // namespace kavra
