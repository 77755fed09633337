#pragma once

#include "catalogue/CatalogueIds.h"

#include <QString>
#include <functional>

namespace kavra {

class Catalogue;

// Taking games out of the catalogue. A removed game keeps its slot until the
// next save leaves it out; it is no longer listed.
class GameRemoval {
public:
    // Whether the user may take the game out by itself: a single-game
    // emulator's game goes only with its emulator.
    static bool Removable(const Catalogue& catalogue, GameId game);
    // False when the index is no game or the game is removed already.
    [[nodiscard]] static bool Remove(Catalogue& catalogue, GameId game);

    // Removes every game of the emulator; returns how many were removed.
    static int RemoveAllOfEmulator(Catalogue& catalogue, EmulatorId emulator);

    // Removes the games of the emulator whose image file is gone from a drive
    // that can be read; games on drives that cannot be read (a disk not
    // inserted) are kept. Returns how many were removed.
    static int RemoveMissing(Catalogue& catalogue, EmulatorId emulator,
                             const std::function<bool(const QString&)>& driveReady);
};

} // namespace kavra
