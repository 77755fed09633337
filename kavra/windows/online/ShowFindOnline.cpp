#include "windows/online/ShowFindOnline.h"

#include "windows/online/frmFindOnline.h"

#include <QTimer>

namespace kavra {

void ShowFindOnline(AppContext& context, CredentialStore& accounts, int selectedGame, QWidget* parent,
                    const QList<int>& emulators)
{
    frmFindOnline window(context, accounts, selectedGame, parent);
    // Started once the window shows, so that its progress is seen from the first game.
    if (!emulators.isEmpty())
        QTimer::singleShot(0, &window, [&window, emulators] { window.RunFor(emulators); });
    window.exec();
}

} // namespace kavra
