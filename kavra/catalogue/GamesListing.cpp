#include "catalogue/GamesListing.h"

#include "catalogue/Catalogue.h"
#include "catalogue/GamesStore.h"
#include "catalogue/IndexList.h"
#include "platform/WorkParts.h"

#include <QSet>
#include <algorithm>
#include <bit>
#include <vector>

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

// Whether a game that is not removed lists under the rules.
bool Listable(const Catalogue& catalogue, const GameRecord& game, const QSet<int>& selected, bool favourites,
              GamesListing::Mode mode)
{
    if (favourites && game.booFavourite)
        return true;
    if (mode == GamesListing::Mode::CurrentEmulator)
        return game.intEmulator == catalogue.gintCurrentEmulator;
    return selected.contains(game.intEmulator);
}

// Sorts as std::stable_sort does, in stages: runs sorted one by one, then merged
// in pairs, level by level, so that a long sort can tell how far it has come.
// A long list's runs, and the merges of a level, are worked side by side on
// every core; only the calling thread tells the stages.
template <typename Rows, typename Less>
void SortInStages(Rows& rows, Less less, const std::function<void(int done, int stages)>& stage)
{
    constexpr qsizetype Runs = 32;
    constexpr qsizetype RowsPerPart = 4096;
    const qsizetype n = qsizetype(rows.size());
    const qsizetype run = std::max<qsizetype>(1, (n + Runs - 1) / Runs);
    const qsizetype runs = (n + run - 1) / run;
    int stages = int(runs);
    for (qsizetype width = run; width < n; width *= 2)
        ++stages;
    const int cores = WorkParts(n, RowsPerPart);
    int done = 0;
    for (qsizetype first = 0; first < runs; first += cores) {
        const qsizetype batch = std::min<qsizetype>(cores, runs - first);
        RunInParts(batch, int(batch), [&](int, qsizetype begin, qsizetype end) {
            for (qsizetype r = first + begin; r < first + end; ++r)
                std::stable_sort(rows.begin() + r * run, rows.begin() + std::min(n, (r + 1) * run), less);
        });
        done += int(batch);
        stage(done, stages);
    }
    for (qsizetype width = run; width < n; width *= 2) {
        const qsizetype merges = (n - width + 2 * width - 1) / (2 * width);
        RunInParts(merges, int(std::min<qsizetype>(cores, merges)), [&](int, qsizetype begin, qsizetype end) {
            for (qsizetype m = begin; m < end; ++m) {
                const qsizetype start = m * 2 * width;
                std::inplace_merge(rows.begin() + start, rows.begin() + start + width,
                                   rows.begin() + std::min(n, start + 2 * width), less);
            }
        });
        stage(++done, stages);
    }
}

// A row text starts with the game's name. Where two names differ before
// either ends, that difference orders the texts too: -1 or 1. Only equal
// names, or one name starting the other, need what follows them: 0.
int NameOrder(QStringView a, QStringView b)
{
    // Most names differ early in plain ASCII letters: fold those here, and
    // leave any other letter case to Qt's own comparison.
    const qsizetype common = std::min(a.size(), b.size());
    qsizetype i = 0;
    for (; i < common; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            break;
        if (x >= u'A' && x <= u'Z')
            x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z')
            y += u'a' - u'A';
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (i == common)
        return 0;
    const int order = a.compare(b, Qt::CaseInsensitive);
    if (order < 0 && !b.startsWith(a, Qt::CaseInsensitive))
        return -1;
    if (order > 0 && !a.startsWith(b, Qt::CaseInsensitive))
        return 1;
    return 0;
}

// Whether game `a` (named `nameA`) lists before game `b` (named `nameB`).
bool ListsBefore(const Catalogue& catalogue, QStringView nameA, int a, QStringView nameB, int b)
{
    const int order = NameOrder(nameA, nameB);
    return order != 0 ? order < 0
                      : GamesListing::Before(GamesStore::GameListText(catalogue, GameId(a)),
                                             GamesStore::GameListText(catalogue, GameId(b)));
}

// The first sixteen letters of a name, folded as NameOrder folds ASCII, one
// byte each from the top, and how many of them there are: up to the name's
// end or its first letter beyond ASCII. Two names whose keys differ within
// both counts are ordered by their keys as NameOrder orders them, without
// reading the names, which lie all over memory in a long list. The game it
// is of sits beside it: a start-up sorts one key per game, and at 24 bytes
// the keys and the sort's buffer stay off the peak of its memory.
struct NameKey {
    quint64 letters[2] = {0, 0};
    int count = 0;
    int game = -1;
};

NameKey KeyOf(QStringView name, int game)
{
    NameKey key;
    key.game = game;
    for (; key.count < 16 && key.count < name.size(); ++key.count) {
        char16_t c = name[key.count].unicode();
        if (c >= 0x80)
            break;
        if (c >= u'A' && c <= u'Z')
            c += u'a' - u'A';
        key.letters[key.count / 8] |= quint64(c) << (56 - 8 * (key.count % 8));
    }
    return key;
}

// -1 or 1 where the keys order the names, 0 where the names must be read.
int KeyOrder(const NameKey& a, const NameKey& b)
{
    for (int word = 0; word < 2; ++word) {
        const quint64 differ = a.letters[word] ^ b.letters[word];
        if (differ == 0)
            continue;
        const int first = word * 8 + std::countl_zero(differ) / 8;
        if (first >= std::min(a.count, b.count))
            return 0;
        return a.letters[word] < b.letters[word] ? -1 : 1;
    }
    return 0;
}

QString SelectedIndices(const Catalogue& catalogue)
{
    QList<int> selected;
    for (EmulatorId id : catalogue.emulatorsWithFavourites()) {
        if (catalogue.emulator(id).booSelected)
            selected.append(id.value);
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
    for (GameId id : catalogue.games()) {
        if (Listable(catalogue, catalogue.game(id), selected, favourites, mode))
            games.append(id.value);
    }
    return games;
}

bool GamesListing::Belongs(const Catalogue& catalogue, GameId game, const QString& selectedIndices, Mode mode)
{
    const GameRecord* record = catalogue.findGame(game);
    if (!record)
        return false;
    const QSet<int> selected = IndicesOf(selectedIndices);
    return Listable(catalogue, *record, selected, selected.contains(0), mode);
}

QList<int> GamesListing::Join(Catalogue& catalogue, const QList<GameId>& added)
{
    const QSet<int> selected = IndicesOf(catalogue.gstrSelectedEmulators);
    QList<int> joining;
    for (GameId game : added) {
        GameRecord* record = catalogue.findGame(game);
        if (record && Listable(catalogue, *record, selected, selected.contains(0), Mode::AllSelected)) {
            record->booListed = true;
            joining.append(game.value);
        }
    }
    return joining;
}

QList<int> GamesListing::Fill(Catalogue& catalogue, Mode mode, const ProgressStep& step)
{
    catalogue.gstrSelectedEmulators = SelectedIndices(catalogue);
    // Removed games too: a game removed with its emulator may still be marked.
    for (GameId game : catalogue.gamesWithRemoved())
        catalogue.game(game).booListed = false;
    QList<int> games = GamesToList(catalogue, catalogue.gstrSelectedEmulators, mode);
    // The games are sorted by their name keys, so that comparing two rows
    // seldom reads their records.
    std::vector<NameKey> keyed;
    keyed.reserve(games.size());
    for (int index : std::as_const(games)) {
        GameRecord& game = catalogue.game(GameId(index));
        game.booListed = true;
        keyed.push_back(KeyOf(game.strName, index));
    }
    // Sorting is the whole of the work; the bar moves once per stage.
    const qsizetype total = games.size();
    const auto before = [&catalogue](const NameKey& a, const NameKey& b) {
        if (const int order = KeyOrder(a, b); order != 0)
            return order < 0;
        return RowBefore(catalogue, a.game, b.game);
    };
    SortInStages(keyed, before, [&](int done, int stages) {
        if (step)
            step(total * done / stages, total);
    });
    for (qsizetype row = 0; row < total; ++row)
        games[row] = keyed[row].game;
    return games;
}

bool GamesListing::RowBefore(const Catalogue& catalogue, int a, int b)
{
    return ListsBefore(catalogue, catalogue.game(GameId(a)).strName, a, catalogue.game(GameId(b)).strName, b);
}

void GamesListing::Sort(const Catalogue& catalogue, QList<int>& games)
{
    std::stable_sort(games.begin(), games.end(), [&catalogue](int a, int b) { return RowBefore(catalogue, a, b); });
}

qsizetype GamesListing::InsertPosition(const Catalogue& catalogue, const QList<int>& games, GameId game)
{
    const auto after = std::upper_bound(games.cbegin(), games.cend(), game.value,
                                        [&catalogue](int added, int row) { return RowBefore(catalogue, added, row); });
    return after - games.cbegin();
}

bool GamesListing::Before(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace kavra
