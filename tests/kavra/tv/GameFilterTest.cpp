/*
 * Tests GameFilter, a proxy over a game list that filters by search words, genre, year, players
 * and favourites, lists the values each role holds and orders by a statistic, and TvSettings,
 * which keeps key=value lines in a file. GameList builds a QStandardItemModel whose role names are
 * the strings the filter is given, such as "genre" or "timesPlayed". Sample supplies five games,
 * and Titles reads back the proxy's rows in shown order. Each filter test sets a source model
 * first, then filters or an order, and checks the rows, counts and row mapping that result.
 */
#include "shell/GameFilter.h"
#include "shell/TvSettings.h"

#include "files/TextFile.h"
#include "support/TestFiles.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavra;

namespace {

// Roles start after Qt::UserRole so they cannot clash with Qt's built-in roles.
enum Role { Title = Qt::UserRole + 1, Genre, Year, Players, Favourite, TimesPlayed };

// Year is text, so an empty string stands for a game with no year, as with Krypton Tanks.
struct Game {
    const char* title;
    const char* genre;
    const char* year;
    int players;
    bool favourite;
    int timesPlayed;
};

// A game list in the catalogue's order, with its role names.
std::unique_ptr<QStandardItemModel> GameList(std::initializer_list<Game> games)
{
    auto model = std::make_unique<QStandardItemModel>();
    // These names are the strings the tests pass to choices and setOrder, so renaming one here
    // means changing those calls too.
    model->setItemRoleNames({{Title, "title"}, {Genre, "genre"}, {Year, "year"}, {Players, "players"},
                             {Favourite, "favourite"}, {TimesPlayed, "timesPlayed"}});
    for (const Game& game : games) {
        // appendRow hands each item to the model, which owns and deletes it.
        auto* item = new QStandardItem;
        item->setData(QString::fromUtf8(game.title), Title);
        item->setData(QString::fromUtf8(game.genre), Genre);
        item->setData(QString::fromUtf8(game.year), Year);
        item->setData(game.players, Players);
        item->setData(game.favourite, Favourite);
        item->setData(game.timesPlayed, TimesPlayed);
        model->appendRow(item);
    }
    return model;
}

// Reads through the proxy, so both filtering and ordering show in the list; column 0 is the only
// one.
QStringList Titles(const GameFilter& filter)
{
    QStringList titles;
    for (int row = 0; row < filter.rowCount(); ++row)
        titles << filter.index(row, 0).data(Title).toString();
    return titles;
}

// Brick Breaker and Gem Hunter tie at 5 plays, Élite is accented and never played, Krypton Tanks
// has no genre or year, and Gem Hunter's 10 players checks that numbers sort as numbers.
std::unique_ptr<QStandardItemModel> Sample()
{
    return GameList({
        {"Asteroid Belt", "Shooter", "1981", 2, true, 12},
        {"Brick Breaker", "Puzzle", "1979", 1, false, 5},
        {"Élite", "Simulation", "1984", 1, false, 0},
        {"Gem Hunter", "Puzzle", "1989", 10, false, 5},
        {"Krypton Tanks", "", "", 2, false, 6},
    });
}

TEST(GameFilter, SearchHoldsEveryWordLetterCaseAndAccentsAside)
{
    struct Case {
        const char* title;
        const char* search;
        bool matches;
    };
    // A blank search matches anything, and each search word must occur somewhere in the title in
    // any order: "ker bri" matches but "br x" fails on x. Words are not joined, so "brickbreaker"
    // misses the spaced title.
    const Case cases[] = {
        {"Brick Breaker", "", true},        {"Brick Breaker", "   ", true},     {"Brick Breaker", "BRICK", true},
        {"Brick Breaker", "ker bri", true}, {"Brick Breaker", "br x", false},   {"Élite", "eli", true},
        {"Elite", "élite", true},           {"Ölmotor Rally", "olm", true},     {"Brick Breaker", "brickbreaker", false},
        {"", "a", false},
    };
    // Words splits the search once, and Matches tests one title against those words.
    for (const Case& c : cases)
        EXPECT_EQ(GameFilter::Matches(QString::fromUtf8(c.title), GameFilter::Words(QString::fromUtf8(c.search))),
                  c.matches)
            << c.title << " / " << c.search;
}

TEST(GameFilter, EachFilterNarrowsAndTheyCombine)
{
    const auto list = Sample();
    GameFilter filter;
    filter.setSourceModel(list.get());
    // Cleared before each case, so every case must itself emit countChanged.
    QSignalSpy counted(&filter, &GameFilter::countChanged);
    struct Case {
        const char* name;
        std::function<void(GameFilter&)> set;
        QStringList shown;
    };
    const QStringList all{QStringLiteral("Asteroid Belt"), QStringLiteral("Brick Breaker"), QStringLiteral("Élite"),
                          QStringLiteral("Gem Hunter"), QStringLiteral("Krypton Tanks")};
    // For "er", Asteroid, Breaker and Hunter contain it while Élite and Krypton Tanks do not;
    // "none left" works because neither Puzzle game is a favourite.
    const Case cases[] = {
        {"genre", [](GameFilter& f) { f.setGenre(QStringLiteral("Puzzle")); },
         {QStringLiteral("Brick Breaker"), QStringLiteral("Gem Hunter")}},
        {"year", [](GameFilter& f) { f.setYear(QStringLiteral("1984")); }, {QStringLiteral("Élite")}},
        {"players", [](GameFilter& f) { f.setPlayers(2); }, {QStringLiteral("Asteroid Belt"), QStringLiteral("Krypton Tanks")}},
        {"favourites", [](GameFilter& f) { f.setFavourites(true); }, {QStringLiteral("Asteroid Belt")}},
        {"search", [](GameFilter& f) { f.setSearch(QStringLiteral("er")); },
         {QStringLiteral("Asteroid Belt"), QStringLiteral("Brick Breaker"), QStringLiteral("Gem Hunter")}},
        {"genre and players", [](GameFilter& f) { f.setGenre(QStringLiteral("Puzzle")); f.setPlayers(1); },
         {QStringLiteral("Brick Breaker")}},
        {"none left", [](GameFilter& f) { f.setGenre(QStringLiteral("Puzzle")); f.setFavourites(true); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counted.clear();
        c.set(filter);
        EXPECT_TRUE(filter.active());
        EXPECT_EQ(Titles(filter), c.shown);
        EXPECT_EQ(filter.count(), c.shown.size());
        // Total counts the source rows whatever the filters.
        EXPECT_EQ(filter.total(), all.size());
        EXPECT_FALSE(counted.isEmpty());
        // Each case starts from the full list only because clear drops every filter here.
        filter.clear();
        EXPECT_FALSE(filter.active());
        EXPECT_EQ(Titles(filter), all);
    }
}

TEST(GameFilter, ChoicesAreTheValuesTheGamesHave)
{
    const auto list = Sample();
    GameFilter filter;
    filter.setSourceModel(list.get());
    // Numbers in numeric order, texts alphabetically, empty ones and zeros left out.
    EXPECT_EQ(filter.choices(QStringLiteral("players")), (QStringList{"1", "2", "10"}));
    EXPECT_EQ(filter.choices(QStringLiteral("genre")), (QStringList{"Puzzle", "Shooter", "Simulation"}));
    EXPECT_EQ(filter.choices(QStringLiteral("year")), (QStringList{"1979", "1981", "1984", "1989"}));
    // False counts as empty, like zero, so only "true" is offered.
    EXPECT_EQ(filter.choices(QStringLiteral("favourite")), QStringList{"true"});
    EXPECT_EQ(filter.choices(QStringLiteral("nosuchrole")), QStringList());
    // From all the games, whatever the filter: another genre can be chosen.
    filter.setGenre(QStringLiteral("Puzzle"));
    // Three, because choices come from every source row, not just the shown ones.
    EXPECT_EQ(filter.choices(QStringLiteral("genre")).size(), 3);
}

TEST(GameFilter, OrderedByAStatisticLeavesOutTheUnplayedAndFollowsAPlay)
{
    const auto list = Sample();
    GameFilter filter;
    filter.setSourceModel(list.get());
    // Most played first; Élite's zero leaves it out.
    filter.setOrder(QStringLiteral("timesPlayed"));
    // Equal counts keep the list's order (Brick Breaker before Gem Hunter).
    EXPECT_EQ(Titles(filter), (QStringList{"Asteroid Belt", "Krypton Tanks", "Brick Breaker", "Gem Hunter"}));
    // Shown row 1 is Krypton Tanks, source row 4; rowOf maps back, and both give -1 for a hidden
    // or out-of-range row.
    EXPECT_EQ(filter.sourceRow(1), 4);
    EXPECT_EQ(filter.rowOf(4), 1);
    EXPECT_EQ(filter.rowOf(2), -1); // Élite, never played
    EXPECT_EQ(filter.sourceRow(9), -1);

    // Editing the source re-sorts the proxy: Gem Hunter's 7 passes Krypton Tanks' 6, and Élite's 1
    // brings it back at the end.
    list->item(3)->setData(7, TimesPlayed); // Gem Hunter played twice
    list->item(2)->setData(1, TimesPlayed); // Élite played
    EXPECT_EQ(Titles(filter), (QStringList{"Asteroid Belt", "Gem Hunter", "Krypton Tanks", "Brick Breaker", "Élite"}));

    // Filter and order combine: only Puzzle games, still most played first.
    filter.setGenre(QStringLiteral("Puzzle"));
    EXPECT_EQ(Titles(filter), (QStringList{"Gem Hunter", "Brick Breaker"}));
    filter.clear(); // the order stays
    // An empty order restores the list's own order.
    filter.setOrder(QString());
    EXPECT_EQ(Titles(filter), (QStringList{"Asteroid Belt", "Brick Breaker", "Élite", "Gem Hunter", "Krypton Tanks"}));
}

TEST(GameFilter, AnotherListKeepsTheFilterAndFindsItsRoles)
{
    const auto first = Sample();
    auto second = GameList({{"Zaxxon", "Shooter", "1982", 1, false, 0}, {"Zoo Keeper", "Puzzle", "1982", 2, false, 0}});
    GameFilter filter;
    filter.setSourceModel(first.get());
    filter.setGenre(QStringLiteral("Puzzle"));
    // The genre filter survives the swap and is applied to the new list's rows.
    filter.setSourceModel(second.get());
    EXPECT_EQ(Titles(filter), QStringList{QStringLiteral("Zoo Keeper")});
    EXPECT_EQ(filter.total(), 2);
    // A row appended after the swap is checked against the filter too, even with only title and
    // genre set.
    second->appendRow(new QStandardItem);
    second->item(2)->setData(QStringLiteral("Puzzle Bobble"), Title);
    second->item(2)->setData(QStringLiteral("Puzzle"), Genre);
    EXPECT_EQ(Titles(filter), (QStringList{"Zoo Keeper", "Puzzle Bobble"}));
    EXPECT_EQ(filter.total(), 3);
}

TEST(TvSettings, KeptInTheFileAndReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CouchMode.ini"));
    {
        TvSettings settings(path);
        // With no file yet, the view is "grid".
        EXPECT_EQ(settings.gamesView(), QStringLiteral("grid"));
        QSignalSpy changed(&settings, &TvSettings::changed);
        settings.setGamesView(QStringLiteral("list"));
        settings.setValue(QStringLiteral("ThemeColour"), QStringLiteral("blue"));
        settings.setValue(QStringLiteral("Broken"), QStringLiteral("two\nlines")); // not storable: left out
        settings.setGamesView(QStringLiteral("list"));                             // no change
        // Two signals: one for the view and one for ThemeColour, none for the rejected line or the
        // repeated value.
        EXPECT_EQ(changed.size(), 2);
        EXPECT_TRUE(settings.problem().isEmpty());
    }
    EXPECT_EQ(ReadLines(path), (QStringList{"GamesView=list", "ThemeColour=blue"}));
    // Lines are written with CRLF endings.
    EXPECT_TRUE(ReadWholeFile(path).contains(QStringLiteral("\r\n")));
    TvSettings again(path);
    EXPECT_EQ(again.gamesView(), QStringLiteral("list"));
    EXPECT_EQ(again.value(QStringLiteral("ThemeColour")), QStringLiteral("blue"));
    EXPECT_EQ(again.value(QStringLiteral("Broken"), QStringLiteral("none")), QStringLiteral("none"));

    // Lines that are no setting are passed over; anything but "list" is the grid.
    test::writeBytes(path, "junk\r\n=x\r\nGamesView=tiles\r\n");
    EXPECT_EQ(TvSettings(path).gamesView(), QStringLiteral("grid"));
}

TEST(TvSettings, ASaveThatFailsSaysSoAndKeepsTheValue)
{
    QTemporaryDir dir;
    // The folders do not exist, so saving fails.
    TvSettings settings(dir.filePath(QStringLiteral("no/such/folder/CouchMode.ini")));
    settings.setGamesView(QStringLiteral("list"));
    // The new value is still held in memory although the save failed.
    EXPECT_EQ(settings.gamesView(), QStringLiteral("list"));
    EXPECT_FALSE(settings.problem().isEmpty());
}

} // namespace
