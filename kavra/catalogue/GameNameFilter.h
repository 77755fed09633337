#pragma once

#include "catalogue/Catalogue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace kavra {

// The quick filter of the games list: narrows the rows of a list of games to
// those whose name holds every word typed, letter case and accents ignored
// ("pokemon" finds "Pokémon"). Names are folded once, when they are given,
// with a map for each letter and digit of the names that hold it; a query
// searches only the names that hold all its letters and digits, of the
// previous matches when it extends the previous query, so typing stays quick
// on long lists.
class GameNameFilter {
public:
    // The rows to filter: `rows` holds a game of `catalogue` (its GameId's value) for each. Their
    // names are folded at once, in the order of the records rather than of
    // the rows: on a large catalogue, reading the records one after the
    // other costs a fraction of reading them in the rows' order.
    void setGames(const Catalogue& catalogue, const QList<int>& rows);

    // The same in steps, so that a long list is folded while the window
    // waits for input: Begin takes the rows, each FoldSome folds up to
    // `count` more names of the same `catalogue`. Matching needs Ready().
    void Begin(const Catalogue& catalogue, const QList<int>& rows);
    void FoldSome(const Catalogue& catalogue, qsizetype count);
    bool Ready() const { return m_nextListed >= m_listed.size(); }

    // No rows.
    void clear();

    // The rows whose game's name matches, in order; every row for an empty query.
    QList<int> Matching(const QString& query);

    // Lower case without accents or other combining marks.
    static QString Fold(const QString& text);

private:
    qsizetype count() const { return m_rowAt.size(); }
    // The 64-bit words of a map of the names or of the rows, a bit each.
    size_t MapWords() const { return (static_cast<size_t>(count()) + 63) / 64; }
    bool Holds(int position, const QStringList& words) const;
    // The map of the names that hold all of `letters` (a LetterMask): every
    // name for none.
    std::vector<quint64> NamesWith(quint64 letters) const;
    // The places marked on a map, in order.
    static QList<int> Marked(const std::vector<quint64>& map);
    QList<int> RowsOf(const QList<int>& positions) const;

    // The rows in the order their names are folded in.
    QList<int> m_rowAt;
    // While folding: the games with rows in record order, where each game's
    // rows end in m_rowAt, and the next of them to fold.
    std::vector<int> m_listed;
    std::vector<int> m_rowsEnd;
    size_t m_nextListed = 0;
    QString m_folded;             // every name folded, one after the other
    QList<qsizetype> m_starts{0}; // where each folded name starts, and the end
    // For each of a-z and 0-9 (the bits of LetterMask), a map of the folded
    // names that hold it, one map after the other: a one-letter query reads
    // its map and nothing else, and a name without one of a query's letters
    // is never searched.
    std::vector<quint64> m_letterMaps;
    QStringList m_lastWords;
    QList<int> m_lastMatches; // positions, in the order folded
    bool m_hasLast = false;
};

} // namespace kavra
