#pragma once

#include "catalogue/Catalogue.h"

#include <QList>

namespace kavra::test {

// Every record a handle was given for, removed ones too, in handle order: for
// checks that a step changed nothing, or put everything back.
inline QList<EmulatorRecord> AllEmulators(const Catalogue& catalogue)
{
    QList<EmulatorRecord> emulators;
    for (int value = 0; value < catalogue.emulatorIdEnd(); ++value)
        emulators.append(catalogue.emulator(EmulatorId(value)));
    return emulators;
}

inline QList<GameRecord> AllGames(const Catalogue& catalogue)
{
    QList<GameRecord> games;
    for (int value = 0; value < catalogue.gameIdEnd(); ++value)
        games.append(catalogue.game(GameId(value)));
    return games;
}

} // namespace kavra::test
