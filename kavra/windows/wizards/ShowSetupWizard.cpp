#include "windows/wizards/ShowSetupWizard.h"

#include "app/AppContext.h"
#include "catalogue/EmulatorSelection.h"
#include "windows/online/ShowFindOnline.h"
#include "windows/wizards/frmSetupWizard.h"

#include <QApplication>

namespace kavra {

void ShowSetupWizard(AppContext& context, CredentialStore& accounts, QWidget* parent,
                     const std::function<void()>& importGames)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FoundEmulators found = FoundEmulators::Find(context);
    QApplication::restoreOverrideCursor();
    QList<int> added;
    bool findOnline = false;
    {
        frmSetupWizard wizard(context, std::move(found), importGames, parent);
        wizard.exec();
        if (wizard.Finished()) {
            added = wizard.Outcome().emulators;
            findOnline = wizard.FindOnline();
        }
    }
    if (added.isEmpty())
        return;
    // The main window ends on the new emulators, their games listed.
    EmulatorSelection::Select(context.catalogue, added, added.first());
    context.settings.gstrSelectedEmulatorNames = context.catalogue.EmulatorListText();
    context.model.EmulatorsChanged();
    if (findOnline)
        ShowFindOnline(context, accounts, -1, parent, added);
}

} // namespace kavra
