#pragma once

#include "catalogue/CatalogueIds.h"

namespace kavra {

class Catalogue;

// Marking games as favourites, and what that does to the games list.
class Favourites {
public:
    enum class RowChange {
        None,    // the game keeps its row, or still has none
        Added,   // the game now belongs in the list
        Removed, // the game no longer belongs in the list
    };

    // Sets or clears the game's favourite mark. The game belongs in the list
    // while the favourites entry is selected and it is a favourite, or while
    // its emulator is selected; its listed flag follows.
    static RowChange Set(Catalogue& catalogue, GameId game, bool favourite);
};

} // namespace kavra
