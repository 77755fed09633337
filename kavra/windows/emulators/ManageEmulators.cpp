#include "windows/emulators/ManageEmulators.h"

#include "app/AppContext.h"
#include "windows/emulators/frmEmulators.h"
#include "windows/main/GamesPane.h"
#include "windows/main/frmMain.h"

#include <QApplication>
#include <QComboBox>

namespace kavra {

namespace {

// A game as the files know it, so that it is found again after the catalogue
// was read back and numbered afresh.
struct GameIdentity {
    QString emulator;
    QString name;
    QString file;
};

std::optional<GameIdentity> IdentityOf(const Catalogue& catalogue, int game)
{
    if (game < 0 || game >= catalogue.gudtGames.size())
        return std::nullopt;
    const GameRecord& record = catalogue.gudtGames[game];
    return GameIdentity{catalogue.gudtEmulators.value(record.intEmulator).strName, record.strName, record.strFile};
}

int GameOf(const Catalogue& catalogue, const GameIdentity& identity)
{
    for (int i = 0; i < catalogue.gudtGames.size(); ++i) {
        const GameRecord& game = catalogue.gudtGames[i];
        if (!game.IsUnused() && game.strName == identity.name && game.strFile == identity.file
            && catalogue.gudtEmulators.value(game.intEmulator).strName == identity.emulator)
            return i;
    }
    return -1;
}

} // namespace

void ManageEmulators(frmMain& main)
{
    ManageEmulatorsShowing(main, -1);
}

void ManageEmulatorsShowing(frmMain& main, int shown)
{
    AppContext& context = main.Context();
    // OK writes the settings file, window state included.
    main.StoreWindowState();
    const std::optional<GameIdentity> selected = IdentityOf(context.catalogue, main.SelectedGame());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmEmulators editor(context, &main);
    if (const int row = shown < 0 ? -1 : editor.cboEmulators->findData(shown); row >= 0) {
        editor.cboEmulators->setCurrentIndex(row);
        Q_EMIT editor.cboEmulators->activated(row);
    }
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
        main.LoadIconPictures();
        main.FillEmulatorList(true);
    }
    main.FillGames(GamesListing::Mode::Restore);
    if (selected)
        main.gamesPane->SelectGame(GameOf(context.catalogue, *selected));
    main.ProcessGameSelection();
    main.RefreshCaption();
}

} // namespace kavra
