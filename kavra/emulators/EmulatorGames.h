#pragma once

#include "catalogue/Catalogue.h"

namespace kavra {

// Calls `change` for every game the catalogue holds, removed ones included:
// their fields keep step with the lists they index like any other game's.
template <typename Change>
void ForEachGameRecord(Catalogue& catalogue, Change&& change)
{
    for (GameId id : catalogue.gamesWithRemoved())
        change(catalogue.game(id));
}

// Calls `change` for every game of the emulator, unused slots left out.
// Removed games are included: their flags and values keep step with the
// parameters like any other's.
template <typename Change>
void ForEachGameOf(Catalogue& catalogue, EmulatorId emulator, Change&& change)
{
    ForEachGameRecord(catalogue, [&](GameRecord& game) {
        if (game.emulator() == emulator && !game.strName.isEmpty())
            change(game);
    });
}

// Brings a game's parameter flags and values to `count` elements (at least
// one); missing ones are off and empty, as a game made before the parameter
// existed has them.
inline void FitGameParameters(GameRecord& game, qsizetype count)
{
    count = std::max<qsizetype>(count, 1);
    if (game.ParameterOn.size() != count)
        game.ParameterOn.resize(count, false);
    if (game.ParameterValues.size() != count)
        game.ParameterValues.resize(count);
}

} // namespace kavra
