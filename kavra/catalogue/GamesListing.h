#pragma once

#include "catalogue/CatalogueIds.h"

#include <QList>
#include <QString>

#include <functional>

namespace kavra {

class Catalogue;

// Which games the games list shows for the selected emulators, and in what order.
class GamesListing {
public:
    enum class Mode {
        AllSelected,     // every selected emulator
        Restore,         // as AllSelected, after re-selecting the remembered emulators
        CurrentEmulator, // only the current emulator (and favourites)
    };

    // Favourites are listed when the favourites entry (index 0) is selected.
    static bool FavouritesFilter(const QString& selectedIndices);

    // Indices of the games to list, in index order; each game at most once.
    static QList<int> GamesToList(const Catalogue& catalogue, const QString& selectedIndices, Mode mode);

    // Whether one game belongs in the list under the same rules.
    static bool Belongs(const Catalogue& catalogue, GameId game, const QString& selectedIndices, Mode mode);

    // Of games just added, those the selected emulators list: marked as
    // listed, their handles' values returned in the order given.
    static QList<int> Join(Catalogue& catalogue, const QList<GameId>& added);

    // Called now and then while a long listing is made (its rows, then their
    // order), with the work done so far out of the whole.
    using ProgressStep = std::function<void(qsizetype done, qsizetype total)>;

    // The list of the selected emulators' games: rebuilds the selected-indices
    // text from the emulators' selected flags, marks exactly the listed games
    // as listed and returns them in row order, sorted by their row texts,
    // letter case ignored (games with equal texts in index order). The texts
    // themselves (GamesStore::GameListText) are not kept: a row's text is
    // made when it is shown.
    static QList<int> Fill(Catalogue& catalogue, Mode mode, const ProgressStep& step = {});

    // Whether game `a`'s row text sorts before game `b`'s, as Before orders
    // the texts; the texts are only made when the names leave it open.
    static bool RowBefore(const Catalogue& catalogue, int a, int b);
    // Sorts games into row order, games with equal texts kept in their order.
    static void Sort(const Catalogue& catalogue, QList<int>& games);

    // Where `game` goes in games in row order: after the games whose
    // text sorts before its text or equal to it.
    static qsizetype InsertPosition(const Catalogue& catalogue, const QList<int>& games, GameId game);

    // Whether text `a` sorts before text `b` in the list.
    static bool Before(const QString& a, const QString& b);
};

} // namespace kavra
