/*
 * Builds a small in-memory catalogue for the catalogue tests, and looks games up by name in it.
 * SmallCatalogue starts the emulator list with the favourites emulator, so the three added
 * emulators take ids 1 to 3, and each game is tied to one of those ids. GameNamed, Game and
 * NamesOf then map between game names and ids.
 */
#pragma once

#include "catalogue/Catalogue.h"

#include <QStringList>

namespace kavra::test {

// Favourites (0), Arcade (1, group 1), Console (2, groups 1 and 2) and
// Computer (3, group 2), with games named after their emulator.
inline Catalogue SmallCatalogue()
{
    Catalogue catalogue;
    // Resetting with the favourites emulator first is what puts it at id 0 and makes the
    // AddEmulator calls below give ids 1, 2 and 3.
    catalogue.ResetEmulators(Catalogue::FavouritesEmulator(QStringLiteral("Favourites"), {}, {}, 0));
    const struct {
        const char* name;
        // Each group is one bit, matching the comment above: 2 is group 1, 4 is group 2, and 6 = 2
        // + 4 puts Console in both.
        double groups;
    } emulators[] = {{"Arcade", 2}, {"Console", 6}, {"Computer", 4}};
    for (const auto& e : emulators) {
        EmulatorRecord emulator;
        emulator.strName = QString::fromLatin1(e.name);
        emulator.dblGroups = e.groups;
        catalogue.AddEmulator(emulator);
    }
    catalogue.gstrGroups = {QStringLiteral("All"), QStringLiteral("Big"), QStringLiteral("Home")};
    const struct {
        const char* name;
        int emulator;
    } games[] = {{"arcade b", 1}, {"Arcade A", 1}, {"console one", 2}, {"Console two", 2}, {"computer", 3}};
    for (const auto& g : games)
        catalogue.AddGame(QString::fromLatin1(g.name), QStringLiteral("/roms/") + QString::fromLatin1(g.name), {}, {},
                          EmulatorId(g.emulator), false, {}, {}, {}, {}, {});
    return catalogue;
}

// The game named so, a removed one too (tests look at removed games), or
// no game.
inline GameId GameNamed(const Catalogue& catalogue, const QString& name)
{
    // The loop runs to gameIdEnd rather than a count of live games, so removed games are still
    // found.
    for (int value = 0; value < catalogue.gameIdEnd(); ++value) {
        if (catalogue.game(GameId(value)).strName == name)
            return GameId(value);
    }
    // The default GameId is what a caller gets when no name matches.
    return GameId();
}

inline GameRecord& Game(Catalogue& catalogue, const QString& name)
{
    return catalogue.game(GameNamed(catalogue, name));
}

// Turns raw integer ids into names in the given order. The overload below does the same for GameId
// lists.
inline QStringList NamesOf(const Catalogue& catalogue, const QList<int>& games)
{
    QStringList names;
    for (int game : games)
        names << catalogue.game(GameId(game)).strName;
    return names;
}

inline QStringList NamesOf(const Catalogue& catalogue, const QList<GameId>& games)
{
    QStringList names;
    for (GameId game : games)
        names << catalogue.game(game).strName;
    return names;
}

} // namespace kavra::test
