/*
 * Takes games out of the catalogue by marking their records deleted and unlisted rather than
 * erasing them. The bulk removals share one loop that tests each game of the given emulator and
 * counts only the games that Remove reports as removed.
 */
#include "catalogue/GameRemoval.h"

#include "catalogue/Catalogue.h"

#include <QFileInfo>

namespace kavra {

namespace {
template <typename Test>
int RemoveWhere(Catalogue& catalogue, EmulatorId emulator, Test&& test)
{
    // An invalid emulator removes nothing.
    if (!emulator.isValid())
        return 0;
    int removed = 0;
    for (GameId id : catalogue.games()) {
        const GameRecord& game = catalogue.game(id);
        if (game.intEmulator == emulator.value && test(game))
            removed += GameRemoval::Remove(catalogue, id) ? 1 : 0;
    }
    return removed;
}
} // namespace

bool GameRemoval::Removable(const Catalogue& catalogue, GameId game)
{
    const GameRecord* record = catalogue.findGame(game);
    // An id without a record is never removable.
    return record && !catalogue.emulatorOf(*record).booSingleGameEmulator;
}

bool GameRemoval::Remove(Catalogue& catalogue, GameId game)
{
    if (!catalogue.contains(game))
        return false;
    GameRecord& record = catalogue.game(game);
    // booDeleted makes IsUnused true, so lists and saving skip the slot.
    record.booDeleted = true;
    record.booListed = false;
    return true;
}

int GameRemoval::RemoveAllOfEmulator(Catalogue& catalogue, EmulatorId emulator)
{
    return RemoveWhere(catalogue, emulator, [](const GameRecord&) { return true; });
}

int GameRemoval::RemoveMissing(Catalogue& catalogue, EmulatorId emulator,
                               const std::function<bool(const QString&)>& driveReady)
{
    return RemoveWhere(catalogue, emulator, [&driveReady](const GameRecord& game) {
        // The drive is checked first, so a file on an unreadable drive is kept without asking
        // whether it exists.
        return driveReady(game.strFile) && !QFileInfo::exists(game.strFile);
    });
}

} // namespace kavra
