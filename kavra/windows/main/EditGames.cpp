#include "windows/main/EditGames.h"

#include "app/AppContext.h"
#include "catalogue/EmulatorSelection.h"
#include "windows/games/frmEmulationManager.h"
#include "windows/games/frmGlobalSettings.h"
#include "windows/scan/frmMultiAdd.h"
#include "windows/main/EmulatorsPane.h"
#include "windows/main/GamesPane.h"
#include "windows/main/frmMain.h"

#include <QApplication>
#include <tallix/Tallix.h>

namespace kavra {

namespace {

// New games' emulator becomes the current one and joins the selection, so
// the list shows them.
void ShowEmulatorsGames(frmMain& main, int emulator)
{
    Catalogue& catalogue = main.Context().catalogue;
    QList<int> selected = EmulatorSelection::Selected(catalogue);
    if (emulator > 0 && !selected.contains(emulator))
        selected.append(emulator);
    EmulatorSelection::Select(catalogue, selected, emulator);
    main.Emulators().ShowSelection();
    main.FillGames(GamesListing::Mode::AllSelected);
}

// The main window after OK: a new game is shown as its emulator's; an edited
// game that moved to an emulator the list does not show leaves the list.
void ShowSaved(frmMain& main, const frmEmulationManager& window)
{
    Catalogue& catalogue = main.Context().catalogue;
    const int game = window.Outcome().gameIndex;
    const GameRecord* saved = catalogue.findGame(GameId(game));
    if (!saved)
        return;
    const int emulator = saved->intEmulator;
    const QList<int> selected = EmulatorSelection::Selected(catalogue);
    if (window.AddsGame()) {
        ShowEmulatorsGames(main, emulator);
    } else if (window.Manager().AssignedEmulatorChanged() && !selected.contains(emulator)) {
        main.Games().RemoveGame(game);
    } else {
        main.Games().Relist();
    }
    main.Games().SelectGame(game);
}

void Run(frmMain& main, frmEmulationManager& window)
{
    window.exec();
    if (window.result() == QDialog::Accepted) {
        if (window.MultiAdded())
            ShowEmulatorsGames(main, window.Manager().Emulator());
        else
            ShowSaved(main, window);
    }
    main.ProcessGameSelection();
    main.RefreshCaption();
}

} // namespace

void AddGames(frmMain& main)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmEmulationManager window(main.Context(), &main);
    window.EditNewGame();
    window.SetMultiAddOpener([&main](frmEmulationManager& manager) {
        return frmMultiAdd::Run(main.Context(), manager.Manager().Emulator(), manager.Manager().ParameterTemplate(),
                                &main);
    });
    QApplication::restoreOverrideCursor();
    Run(main, window);
}

void EditGame(frmMain& main)
{
    const int game = main.SelectedGame();
    const Catalogue& catalogue = main.Context().catalogue;
    const GameRecord* record = catalogue.findGame(GameId(game));
    if (!record)
        return;
    const int emulator = record->intEmulator;
    // Single-game emulators' games are edited with their emulator.
    if (catalogue.emulatorOf(*record).booSingleGameEmulator)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmEmulationManager window(main.Context(), &main);
    window.LoadCatalogueGame(game, emulator);
    QApplication::restoreOverrideCursor();
    Run(main, window);
}

void ChangeListedGames(frmMain& main)
{
    frmGlobalSettings settings(main.Context(), main.Games().Listing(), &main);
    if (settings.exec() == QDialog::Accepted)
        main.RefreshGamesList();
}

} // namespace kavra
