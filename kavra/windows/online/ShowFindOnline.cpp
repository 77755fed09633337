#include "windows/online/ShowFindOnline.h"

#include "windows/main/ToolWindows.h"
#include "windows/main/frmMain.h"
#include "windows/online/frmFindOnline.h"

#include <QTimer>

namespace kavra {

namespace {

void Open(frmMain& main, const QList<int>& emulators)
{
    {
        frmFindOnline window(main.Context(), main.tools->Accounts(), main.SelectedGame(), &main);
        QObject::connect(&window, &frmFindOnline::GamesChanged, &main, &frmMain::RefreshGamesList);
        // Started once the window shows, so that its progress is seen from the first game.
        if (!emulators.isEmpty())
            QTimer::singleShot(0, &window, [&window, emulators] { window.RunFor(emulators); });
        window.exec();
    }
    main.RefreshGamesList();
}

} // namespace

void ShowFindOnline(frmMain& main)
{
    Open(main, {});
}

void FindOnlineFor(frmMain& main, const QList<int>& emulators)
{
    Open(main, emulators);
}

} // namespace kavra
