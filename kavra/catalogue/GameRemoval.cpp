#include "catalogue/GameRemoval.h"

#include "catalogue/Catalogue.h"

#include <QFileInfo>

namespace kavra {

namespace {
template <typename Test>
int RemoveWhere(Catalogue& catalogue, int emulatorIndex, Test&& test)
{
    if (emulatorIndex < 0)
        return 0;
    int removed = 0;
    for (int i = 0; i < catalogue.gudtGames.size(); ++i) {
        const GameRecord& game = catalogue.gudtGames[i];
        if (!game.IsUnused() && game.intEmulator == emulatorIndex && test(game))
            removed += GameRemoval::Remove(catalogue, i) ? 1 : 0;
    }
    return removed;
}
} // namespace

bool GameRemoval::Removable(const Catalogue& catalogue, int gameIndex)
{
    if (gameIndex < 0 || gameIndex >= catalogue.gudtGames.size())
        return false;
    const GameRecord& game = catalogue.gudtGames[gameIndex];
    return !game.IsUnused() && !catalogue.gudtEmulators.value(game.intEmulator).booSingleGameEmulator;
}

bool GameRemoval::Remove(Catalogue& catalogue, int gameIndex)
{
    if (gameIndex < 0 || gameIndex >= catalogue.gudtGames.size())
        return false;
    GameRecord& game = catalogue.gudtGames[gameIndex];
    if (game.IsUnused())
        return false;
    game.booDeleted = true;
    game.booListed = false;
    return true;
}

int GameRemoval::RemoveAllOfEmulator(Catalogue& catalogue, int emulatorIndex)
{
    return RemoveWhere(catalogue, emulatorIndex, [](const GameRecord&) { return true; });
}

int GameRemoval::RemoveMissing(Catalogue& catalogue, int emulatorIndex,
                               const std::function<bool(const QString&)>& driveReady)
{
    return RemoveWhere(catalogue, emulatorIndex, [&driveReady](const GameRecord& game) {
        return driveReady(game.strFile) && !QFileInfo::exists(game.strFile);
    });
}

} // namespace kavra
