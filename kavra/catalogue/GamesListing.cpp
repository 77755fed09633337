#include "catalogue/GamesListing.h"

#include "app/AppContext.h"
#include "catalogue/Catalogue.h"
#include "catalogue/GamesStore.h"
#include "catalogue/IndexList.h"

#include <QSet>
#include <algorithm>

namespace kavra {

namespace {
QSet<int> IndicesOf(const QString& indexList)
{
    QSet<int> indices;
    for (const QString& part : indexList.split(u'|', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int index = part.toInt(&ok);
        if (ok)
            indices.insert(index);
    }
    return indices;
}

bool Listable(const Catalogue& catalogue, int gameIndex, const QSet<int>& selected, bool favourites,
              GamesListing::Mode mode)
{
    const GameRecord& game = catalogue.gudtGames[gameIndex];
    if (game.strName.isEmpty() || game.booDeleted)
        return false;
    if (favourites && game.booFavourite)
        return true;
    if (mode == GamesListing::Mode::CurrentEmulator)
        return game.intEmulator == catalogue.gintCurrentEmulator;
    return selected.contains(game.intEmulator);
}

// Sorts as std::stable_sort does, in stages: runs sorted one by one, then merged
// in pairs, level by level, so that a long sort can tell how far it has come.
template <typename Less>
void SortInStages(QList<GamesListing::Row>& rows, Less less, const std::function<void(int done, int stages)>& stage)
{
    constexpr qsizetype Runs = 32;
    const qsizetype n = rows.size();
    const qsizetype run = std::max<qsizetype>(1, (n + Runs - 1) / Runs);
    int stages = int((n + run - 1) / run);
    for (qsizetype width = run; width < n; width *= 2)
        ++stages;
    int done = 0;
    for (qsizetype start = 0; start < n; start += run) {
        std::stable_sort(rows.begin() + start, rows.begin() + std::min(n, start + run), less);
        stage(++done, stages);
    }
    for (qsizetype width = run; width < n; width *= 2) {
        for (qsizetype start = 0; start + width < n; start += 2 * width)
            std::inplace_merge(rows.begin() + start, rows.begin() + start + width,
                               rows.begin() + std::min(n, start + 2 * width), less);
        stage(++done, stages);
    }
}

QString SelectedIndices(const Catalogue& catalogue)
{
    QList<int> selected;
    for (int i = 0; i + 1 < catalogue.gudtEmulators.size(); ++i) {
        if (catalogue.gudtEmulators[i].booSelected)
            selected.append(i);
    }
    return IndexListText(selected);
}
} // namespace

bool GamesListing::FavouritesFilter(const QString& selectedIndices)
{
    return IndicesOf(selectedIndices).contains(0);
}

QList<int> GamesListing::GamesToList(const Catalogue& catalogue, const QString& selectedIndices, Mode mode)
{
    const QSet<int> selected = IndicesOf(selectedIndices);
    const bool favourites = selected.contains(0);
    QList<int> games;
    for (int i = 0; i < catalogue.gudtGames.size(); ++i) {
        if (Listable(catalogue, i, selected, favourites, mode))
            games.append(i);
    }
    return games;
}

bool GamesListing::Belongs(const Catalogue& catalogue, int gameIndex, const QString& selectedIndices, Mode mode)
{
    const QSet<int> selected = IndicesOf(selectedIndices);
    return Listable(catalogue, gameIndex, selected, selected.contains(0), mode);
}

QList<GamesListing::Row> GamesListing::Fill(AppContext& context, Mode mode, const ProgressStep& step)
{
    Catalogue& catalogue = context.catalogue;
    catalogue.gstrSelectedEmulators = SelectedIndices(catalogue);
    for (GameRecord& game : catalogue.gudtGames)
        game.booListed = false;
    const QList<int> games = GamesToList(catalogue, catalogue.gstrSelectedEmulators, mode);
    QList<Row> rows;
    rows.reserve(games.size());
    // Making the rows is the first half of the work, sorting them the second.
    const qsizetype total = 2 * games.size();
    const qsizetype stepSize = std::max<qsizetype>(1, games.size() / 100);
    for (int index : games) {
        catalogue.gudtGames[index].booListed = true;
        rows.append(RowOf(context, index));
        if (step && rows.size() % stepSize == 0)
            step(rows.size(), total);
    }
    SortInStages(rows, [](const Row& a, const Row& b) { return Before(a.text, b.text); },
                 [&](int done, int stages) {
                     if (step)
                         step(games.size() + games.size() * done / stages, total);
                 });
    return rows;
}

GamesListing::Row GamesListing::RowOf(const AppContext& context, int gameIndex)
{
    return Row{gameIndex, GamesStore::GameListText(context, gameIndex)};
}

qsizetype GamesListing::InsertPosition(const QList<Row>& rows, const QString& text)
{
    const auto after = std::upper_bound(rows.cbegin(), rows.cend(), text,
                                        [](const QString& value, const Row& row) { return Before(value, row.text); });
    return after - rows.cbegin();
}

bool GamesListing::Before(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace kavra
