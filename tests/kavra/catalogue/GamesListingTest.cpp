#include "CatalogueFixture.h"
#include "SmallCatalogue.h"
#include "catalogue/GamesListing.h"
#include "catalogue/GamesStore.h"
#include "platform/WorkParts.h"

#include <gtest/gtest.h>

namespace kavra::test {
namespace {

struct GamesListingTest : CatalogueFixture {
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        context.catalogue = SmallCatalogue();
    }
    void Select(const QList<int>& emulators)
    {
        for (EmulatorId id : catalogue().emulatorsWithFavourites())
            catalogue().emulator(id).booSelected = emulators.contains(id.value);
    }
    QStringList Listed(const QList<int>& rows) { return NamesOf(catalogue(), rows); }
    GameId Add(const QString& name, const QString& manufacturer, const QString& year, int emulator)
    {
        const GameId game = catalogue().AddGame(name, QStringLiteral("/roms/") + name, {}, {}, EmulatorId(emulator),
                                                false, {}, {}, {}, {}, {});
        catalogue().game(game).strManufacturer = manufacturer;
        catalogue().game(game).strYear = year;
        return game;
    }
};

TEST_F(GamesListingTest, ListsTheSelectedEmulatorsGamesAndFavouritesOnce)
{
    Game(catalogue(), "Console two").booFavourite = true;
    Game(catalogue(), "arcade b").booDeleted = true;
    const struct {
        QList<int> selected;
        GamesListing::Mode mode;
        int current;
        QStringList listed;
    } cases[] = {
        {{1}, GamesListing::Mode::AllSelected, -1, {"Arcade A"}},
        {{1, 3}, GamesListing::Mode::AllSelected, -1, {"Arcade A", "computer"}},
        {{0}, GamesListing::Mode::AllSelected, -1, {"Console two"}},
        {{0, 2}, GamesListing::Mode::AllSelected, -1, {"console one", "Console two"}},
        {{}, GamesListing::Mode::AllSelected, -1, {}},
        // Only the current emulator, and favourites while they are selected.
        {{0, 1, 3}, GamesListing::Mode::CurrentEmulator, 3, {"computer", "Console two"}},
        {{1}, GamesListing::Mode::CurrentEmulator, 2, {"console one", "Console two"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listed.join(u',').toStdString());
        Select(c.selected);
        catalogue().gintCurrentEmulator = c.current;
        const QList<int> rows = GamesListing::Fill(context.catalogue, c.mode);
        EXPECT_EQ(Listed(rows), c.listed);
        // The removed game too: it must never be marked listed.
        for (int value = 0; value < catalogue().gameIdEnd(); ++value) {
            const GameRecord& record = catalogue().game(GameId(value));
            EXPECT_EQ(record.booListed, c.listed.contains(record.strName)) << record.strName.toStdString();
        }
    }
}

TEST_F(GamesListingTest, AddedGamesJoinOnlyWhereTheSelectedEmulatorsListThem)
{
    Select({0, 1});
    (void)GamesListing::Fill(context.catalogue, GamesListing::Mode::AllSelected);
    const GameId arcade = Add(QStringLiteral("Arcade C"), {}, {}, 1);
    const GameId console = Add(QStringLiteral("Console three"), {}, {}, 2);
    const GameId favourite = Add(QStringLiteral("Console four"), {}, {}, 2);
    catalogue().game(favourite).booFavourite = true;
    const GameId removed = Add(QStringLiteral("Arcade D"), {}, {}, 1);
    catalogue().game(removed).booDeleted = true;

    const QList<int> joining = GamesListing::Join(context.catalogue, {favourite, console, arcade, removed, GameId()});
    EXPECT_EQ(joining, (QList<int>{favourite.value, arcade.value}));
    EXPECT_TRUE(catalogue().game(arcade).booListed);
    EXPECT_TRUE(catalogue().game(favourite).booListed);
    EXPECT_FALSE(catalogue().game(console).booListed);
    EXPECT_FALSE(catalogue().game(removed).booListed);
}

TEST_F(GamesListingTest, RowsAreSortedByTextIgnoringCaseAndCarryTheDisplayName)
{
    Select({1, 2});
    const QList<int> rows = GamesListing::Fill(context.catalogue, GamesListing::Mode::AllSelected);
    EXPECT_EQ(Listed(rows), QStringList({"Arcade A", "arcade b", "console one", "Console two"}));
    EXPECT_EQ(GamesStore::GameListText(context.catalogue, GameId(rows[0])), QStringLiteral("Arcade A [Arcade]"));
    EXPECT_EQ(catalogue().gstrSelectedEmulators, QStringLiteral("|1|2|")) << "rebuilt from the selected flags";
}

TEST_F(GamesListingTest, ALongListingSortsStablyAndReportsItsProgressToTheEnd)
{
    // Enough games for several sorted runs and merge levels, an uneven last run,
    // many equal names in different letter case, and names that start others,
    // so that makers, years and emulators decide the order.
    const char* names[] = {"delta", "Alpha", "charlie", "ALPHA", "bravo", "Delta", "alpha", "Alph", "alpha two"};
    const char* makers[] = {"", "Zeta", "acme", "Acme"};
    for (int i = 0; i < 333; ++i)
        Add(QString::fromLatin1(names[i % 9]), QString::fromLatin1(makers[i % 4]), i % 5 ? QString() : QStringLiteral("1984"),
            1 + i % 3);
    Select({1, 2, 3});
    QList<qsizetype> done;
    qsizetype total = 0;
    const QList<int> rows = GamesListing::Fill(context.catalogue, GamesListing::Mode::AllSelected, [&](qsizetype d, qsizetype t) {
        done << d;
        total = t;
    });

    QList<int> expected;
    for (GameId game : catalogue().games()) {
        if (catalogue().game(game).booListed)
            expected << game.value;
    }
    std::stable_sort(expected.begin(), expected.end(), [this](int a, int b) {
        return GamesListing::Before(GamesStore::GameListText(context.catalogue, GameId(a)),
                                    GamesStore::GameListText(context.catalogue, GameId(b)));
    });
    ASSERT_EQ(rows.size(), 338);
    EXPECT_EQ(rows, expected);
    ASSERT_FALSE(done.isEmpty());
    EXPECT_TRUE(std::is_sorted(done.cbegin(), done.cend()));
    EXPECT_EQ(done.last(), total);
}

TEST_F(GamesListingTest, ALongListingIsOrderedAsItsWholeTextsOnAnyNumberOfCores)
{
    // Names that agree, in any letter case, up to and beyond their first
    // sixteen letters, with letters beyond ASCII before and after that, names
    // that start others and equal names whose makers, years and emulators
    // decide: enough of them to be sorted in parts on up to four cores.
    const QString bases[] = {
        QStringLiteral("Street Fighter II"), QStringLiteral("STREET FIGHTER II"), QStringLiteral("Street Fighter"),
        QStringLiteral("street fighter iix"), QStringLiteral("Street Fighter \u00c9dition"),
        QStringLiteral("Stre\u00e9t Fighter"), QStringLiteral("Super Mario Bros 3"), QStringLiteral("super mario bros"),
        QStringLiteral("Super Mario Bros."), QStringLiteral("Super Mario Bro\u00df"), QStringLiteral("A"),
        QStringLiteral("a"), QStringLiteral("Zz"),
    };
    const QString endings[] = {QString(), QStringLiteral(" II"), QStringLiteral("ii"), QStringLiteral(" \u00e9"),
                               QStringLiteral("X"), QStringLiteral(" 2"), QStringLiteral(" 10")};
    const QString makers[] = {QString(), QStringLiteral("Capcom"), QStringLiteral("capcom"), QStringLiteral("Nintendo")};
    for (int i = 0; i < 17000; ++i)
        Add(bases[i % 13] + endings[i / 13 % 7], makers[i / 91 % 4], i % 3 ? QString() : QStringLiteral("1991"),
            1 + i % 3);
    Select({1, 2, 3});
    static_cast<void>(GamesListing::Fill(context.catalogue, GamesListing::Mode::AllSelected));
    QList<int> expected;
    for (GameId game : catalogue().games()) {
        if (catalogue().game(game).booListed)
            expected << game.value;
    }
    ASSERT_GT(expected.size(), 17000);
    QList<QString> texts(catalogue().gameIdEnd());
    for (int i : std::as_const(expected))
        texts[i] = GamesStore::GameListText(context.catalogue, GameId(i));
    std::stable_sort(expected.begin(), expected.end(),
                     [&texts](int a, int b) { return GamesListing::Before(texts[a], texts[b]); });
    for (const int cores : {1, 2, 3, 4}) {
        const AssumedCores assumed(cores);
        EXPECT_EQ(GamesListing::Fill(context.catalogue, GamesListing::Mode::AllSelected), expected) << cores << " cores";
    }
}

// Rows are ordered from the names where they can be; every pair must come out
// as comparing the whole texts would, whatever the letters.
TEST_F(GamesListingTest, RowOrderIsTheOrderOfTheWholeTexts)
{
    const QString names[] = {
        QStringLiteral("Alpha"), QStringLiteral("alpha"), QStringLiteral("Alpha "), QStringLiteral("Alpha["), QStringLiteral("ALPHAZ"),
        QStringLiteral("Alpha ©"), QStringLiteral("ALPHA Two"), QStringLiteral("Alp"), QStringLiteral("Stra\u00dfe"),
        QStringLiteral("STRA\u1e9eE"), QStringLiteral("\u03a3igma"), QStringLiteral("\u03c3igma"),
        QStringLiteral("\u03c2igma"), QStringLiteral("\U00010400x"), QStringLiteral("\U00010428x"),
        QStringLiteral("\U00010428"), QString(QChar(0xd800)), QString(QChar(0xd800)) + u'a', QStringLiteral("Zulu"),
    };
    QList<int> games;
    int n = 0;
    for (const QString& name : names) {
        games << Add(name, QString(), QString(), 1 + n % 3).value;
        games << Add(name, QStringLiteral("Acme"), QStringLiteral("1990"), 1 + n % 3).value;
        games << Add(name, QString(), QStringLiteral("1982"), 3 - n % 3).value;
        ++n;
    }
    for (int a : std::as_const(games)) {
        for (int b : std::as_const(games)) {
            const QString textA = GamesStore::GameListText(context.catalogue, GameId(a));
            const QString textB = GamesStore::GameListText(context.catalogue, GameId(b));
            EXPECT_EQ(GamesListing::RowBefore(context.catalogue, a, b), GamesListing::Before(textA, textB))
                << textA.toStdString() << " / " << textB.toStdString();
        }
    }
}

TEST_F(GamesListingTest, InsertPositionKeepsTheOrder)
{
    const QList<int> rows{Add("alpha", {}, {}, 1).value, Add("Beta", {}, {}, 1).value, Add("beta", {}, {}, 1).value,
                          Add("Delta", {}, {}, 1).value};
    const struct {
        const char* name;
        qsizetype position;
    } cases[] = {{"Aardvark", 0}, {"ALPHA", 1}, {"BETA", 3}, {"charlie", 3}, {"zulu", 4}, {"Bet", 1}};
    for (const auto& c : cases) {
        const GameId game = Add(QString::fromLatin1(c.name), {}, {}, 1);
        EXPECT_EQ(GamesListing::InsertPosition(context.catalogue, rows, game), c.position) << c.name;
    }
}

} // namespace
} // namespace kavra::test
