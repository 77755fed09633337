#include "windows/wizards/ShowSetupWizard.h"

#include "app/AppContext.h"
#include "catalogue/EmulatorSelection.h"
#include "windows/main/ToolWindows.h"
#include "windows/main/frmMain.h"
#include "windows/online/ShowFindOnline.h"
#include "windows/wizards/frmSetupWizard.h"

#include <QApplication>

namespace kavra {

void ShowSetupWizard(frmMain& main)
{
    AppContext& context = main.Context();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FoundEmulators found = FoundEmulators::Find(context);
    QApplication::restoreOverrideCursor();
    QList<int> added;
    bool findOnline = false;
    {
        frmSetupWizard wizard(context, std::move(found), [&main] { main.tools->Open(ToolWindow::ImportGames); }, &main);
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
    main.FillEmulatorList(true);
    main.FillGames(GamesListing::Mode::AllSelected);
    main.RefreshCaption();
    if (findOnline)
        FindOnlineFor(main, added);
}

} // namespace kavra
