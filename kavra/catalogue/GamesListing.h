#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace kavra {

class AppContext;
class Catalogue;

// Which games the games list shows for the selected emulators, and in what order.
class GamesListing {
public:
    enum class Mode {
        AllSelected,     // every selected emulator
        Restore,         // as AllSelected, after re-selecting the remembered emulators
        CurrentEmulator, // only the current emulator (and favourites)
    };

    // One row of the games list: the game and its display text.
    struct Row {
        int game = -1;
        QString text;
        bool operator==(const Row&) const = default;
    };

    // Favourites are listed when the favourites entry (index 0) is selected.
    static bool FavouritesFilter(const QString& selectedIndices);

    // Indices of the games to list, in index order; each game at most once.
    static QList<int> GamesToList(const Catalogue& catalogue, const QString& selectedIndices, Mode mode);

    // Whether one game belongs in the list under the same rules.
    static bool Belongs(const Catalogue& catalogue, int gameIndex, const QString& selectedIndices, Mode mode);

    // Called now and then while a long listing is made (its rows, then their
    // order), with the work done so far out of the whole.
    using ProgressStep = std::function<void(qsizetype done, qsizetype total)>;

    // The list of the selected emulators' games: rebuilds the selected-indices
    // text from the emulators' selected flags, marks exactly the listed games
    // as listed and returns their rows sorted by text, letter case ignored
    // (games with equal texts in index order).
    static QList<Row> Fill(AppContext& context, Mode mode, const ProgressStep& step = {});

    // The row of one game, with its display text.
    static Row RowOf(const AppContext& context, int gameIndex);

    // Where a row with `text` goes in rows sorted as Fill sorts them: after
    // the rows whose text sorts before it or equal to it.
    static qsizetype InsertPosition(const QList<Row>& rows, const QString& text);

    // Whether `a` sorts before `b` in the list.
    static bool Before(const QString& a, const QString& b);
};

} // namespace kavra
