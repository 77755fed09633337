#include "catalogue/GameNameFilter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kavra::test {
namespace {

const QStringList Names{QStringLiteral("Pokémon Red"), QStringLiteral("Dragon Gate"), QStringLiteral("Gate Keeper"),
                        QStringLiteral("DRAGON QUEST"), QStringLiteral("Ærø Force"), QStringLiteral("Paddle & Ball")};

// A catalogue of `games`, each under the handle of its place in the list.
Catalogue CatalogueOf(const QList<GameRecord>& games)
{
    Catalogue catalogue;
    for (const GameRecord& game : games)
        catalogue.AppendGame(game);
    return catalogue;
}

// A filter whose row i shows names[i], the records in another order.
GameNameFilter FilterOf(const QStringList& names)
{
    QList<GameRecord> games(names.size());
    QList<int> rows(names.size());
    for (int row = 0; row < names.size(); ++row) {
        rows[row] = static_cast<int>(names.size()) - 1 - row;
        games[rows[row]].strName = names[row];
    }
    GameNameFilter filter;
    filter.setGames(CatalogueOf(games), rows);
    return filter;
}

TEST(GameNameFilter, FoldsCaseAndAccents)
{
    const struct {
        QString text;
        QString folded;
    } cases[] = {
        {QStringLiteral("Pokémon"), QStringLiteral("pokemon")},
        {QStringLiteral("ÉCRAN Noël"), QStringLiteral("ecran noel")},
        {QStringLiteral("Straße"), QStringLiteral("straße")},
        {QStringLiteral("ﬁre"), QStringLiteral("fire")},
        {QStringLiteral("Plain ASCII"), QStringLiteral("plain ascii")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameNameFilter::Fold(c.text), c.folded) << c.text.toStdString();
}

TEST(GameNameFilter, KeepsTheNamesHoldingEveryWordTyped)
{
    const struct {
        QString query;
        QList<int> matching;
    } cases[] = {
        {QString(), {0, 1, 2, 3, 4, 5}},
        {QStringLiteral("   "), {0, 1, 2, 3, 4, 5}},
        {QStringLiteral("pokemon"), {0}},
        {QStringLiteral("POKÉMON"), {0}},
        {QStringLiteral("dragon"), {1, 3}},
        {QStringLiteral("gate dragon"), {1}},
        {QStringLiteral("ate"), {1, 2}},
        {QStringLiteral("&"), {5}},
        {QStringLiteral("zzz"), {}},
        // Neither runs from one name into the next.
        {QStringLiteral("reddragon"), {}},
        {QStringLiteral("gate\ngate"), {}},
        {QStringLiteral("t"), {1, 2, 3}},
        {QStringLiteral("l"), {5}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterOf(Names).Matching(c.query), c.matching) << c.query.toStdString();
    EXPECT_EQ(FilterOf({}).Matching(QStringLiteral("a")), QList<int>());
    EXPECT_EQ(FilterOf({}).Matching(QString()), QList<int>());
    GameNameFilter cleared = FilterOf(Names);
    cleared.clear();
    EXPECT_EQ(cleared.Matching(QString()), QList<int>());

    // A game listed twice matches on both its rows, one not listed on none.
    QList<GameRecord> games(3);
    games[0].strName = QStringLiteral("Dragon");
    games[1].strName = QStringLiteral("Gate");
    games[2].strName = QStringLiteral("Drag Race");
    GameNameFilter twice;
    twice.setGames(CatalogueOf(games), {0, 1, 0});
    EXPECT_EQ(twice.Matching(QStringLiteral("drag")), (QList<int>{0, 2}));
    EXPECT_EQ(twice.Matching(QStringLiteral("g")), (QList<int>{0, 1, 2}));

    // Digits count as letters do; a character outside a-z and 0-9 is searched for.
    const QStringList numbered{QStringLiteral("Street Fighter 2"), QStringLiteral("1942"), QStringLiteral("Straße 9")};
    const struct {
        QString query;
        QList<int> matching;
    } more[] = {
        {QStringLiteral("2"), {0, 1}}, {QStringLiteral("9"), {1, 2}}, {QStringLiteral("ß"), {2}},
        {QStringLiteral("st 2"), {0}}, {QStringLiteral("42"), {1}},   {QStringLiteral("x"), {}},
    };
    for (const auto& c : more)
        EXPECT_EQ(FilterOf(numbered).Matching(c.query), c.matching) << c.query.toStdString();
}

TEST(GameNameFilter, TypingOnGivesWhatAFreshSearchGives)
{
    // Each keystroke narrows or widens the last one; the answer never depends on the way there.
    const QStringList keystrokes{"d", "dr", "dra", "drag", "drag ", "drag g", "drag ga", "drag g", "dra",
                                 "",  "g", "ga",  "gat",  "gate", "gate k", "x",      "",       "é", "é"};
    GameNameFilter typing = FilterOf(Names);
    for (const QString& query : keystrokes)
        EXPECT_EQ(typing.Matching(query), FilterOf(Names).Matching(query)) << query.toStdString();
}

TEST(GameNameFilter, NamesFoldedInSlicesMatchAsNamesFoldedAtOnce)
{
    QList<GameRecord> games(Names.size());
    QList<int> rows;
    for (int i = 0; i < Names.size(); ++i) {
        games[i].strName = Names[i];
        rows.prepend(i);
    }
    rows.append(2); // a game listed twice
    const Catalogue catalogue = CatalogueOf(games);
    for (const qsizetype slice : {1, 2, 5, 100}) {
        GameNameFilter sliced;
        sliced.Begin(catalogue, rows);
        int steps = 0;
        while (!sliced.Ready()) {
            sliced.FoldSome(catalogue, slice);
            ASSERT_LT(++steps, 100) << "no progress with slices of " << slice;
        }
        GameNameFilter whole;
        whole.setGames(catalogue, rows);
        for (const QString& query : {QStringLiteral("gate"), QStringLiteral("o"), QStringLiteral("pokemon red")})
            EXPECT_EQ(sliced.Matching(query), whole.Matching(query)) << "slices of " << slice << ": " << query.toStdString();
    }
}

TEST(GameNameFilter, ALongListMatchesAsEachNameSearchedAlone)
{
    // Hundreds of names, so that a row or name is found by more than one word
    // of a map, in records ordered otherwise than the rows, some listed twice.
    const QStringList parts{QStringLiteral("Dragon"), QStringLiteral("Pokémon"), QStringLiteral("Straße"),
                            QStringLiteral("Gate"),   QStringLiteral("Fighter 2"), QStringLiteral("Ærø"),
                            QStringLiteral("R&B"),    QStringLiteral("1942"),     QStringLiteral("Quest")};
    QList<GameRecord> games(203);
    for (qsizetype g = 0; g < games.size(); ++g)
        games[g].strName = parts[g % parts.size()] + u' ' + parts[g * 7 % parts.size()] + u' ' + QString::number(g);
    QList<int> rows;
    for (int g = 0; g < games.size(); ++g)
        rows.append((g * 89) % static_cast<int>(games.size()));
    rows << 5 << 150 << 5;
    const auto expected = [&](const QString& query) {
        const QStringList words = GameNameFilter::Fold(query).split(u' ', Qt::SkipEmptyParts);
        QList<int> matching;
        for (int row = 0; row < rows.size(); ++row) {
            const QString name = GameNameFilter::Fold(games[rows[row]].strName);
            if (std::all_of(words.cbegin(), words.cend(), [&](const QString& word) { return name.contains(word); }))
                matching.append(row);
        }
        return matching;
    };
    // Typed on in one filter: narrowing, widening and starting again.
    const QStringList queries{"d",   "dr",  "dra", "dragon 1", "dragon 19", "dragon 1", "7",   "74", "ß",
                              "str", "strasse", "straße 2", "e",      "ae",       "&",   "r&b", "q",  "quest e",
                              "2",   "20",  "202", "x",        "",         "o",   "pokemon gate 1"};
    const Catalogue catalogue = CatalogueOf(games);
    GameNameFilter typing;
    typing.setGames(catalogue, rows);
    for (const QString& query : queries) {
        GameNameFilter fresh;
        fresh.setGames(catalogue, rows);
        const QList<int> matching = expected(query);
        EXPECT_EQ(fresh.Matching(query), matching) << query.toStdString();
        EXPECT_EQ(typing.Matching(query), matching) << "typed: " << query.toStdString();
    }
}

} // namespace
} // namespace kavra::test
