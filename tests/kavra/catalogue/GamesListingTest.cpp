#include "CatalogueFixture.h"
#include "SmallCatalogue.h"
#include "catalogue/GamesListing.h"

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
        for (int i = 0; i < catalogue().gudtEmulators.size(); ++i)
            catalogue().gudtEmulators[i].booSelected = emulators.contains(i);
    }
    QStringList Listed(const QList<GamesListing::Row>& rows)
    {
        QStringList names;
        for (const auto& row : rows)
            names << catalogue().gudtGames[row.game].strName;
        return names;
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
        const QList<GamesListing::Row> rows = GamesListing::Fill(context, c.mode);
        EXPECT_EQ(Listed(rows), c.listed);
        for (const GameRecord& record : catalogue().gudtGames)
            EXPECT_EQ(record.booListed, c.listed.contains(record.strName)) << record.strName.toStdString();
    }
}

TEST_F(GamesListingTest, RowsAreSortedByTextIgnoringCaseAndCarryTheDisplayName)
{
    Select({1, 2});
    const QList<GamesListing::Row> rows = GamesListing::Fill(context, GamesListing::Mode::AllSelected);
    EXPECT_EQ(Listed(rows), QStringList({"Arcade A", "arcade b", "console one", "Console two"}));
    EXPECT_EQ(rows[0].text, QStringLiteral("Arcade A [Arcade]"));
    EXPECT_EQ(catalogue().gstrSelectedEmulators, QStringLiteral("|1|2|")) << "rebuilt from the selected flags";
}

TEST_F(GamesListingTest, ALongListingSortsStablyAndReportsItsProgressToTheEnd)
{
    // Enough games for several sorted runs and merge levels, an uneven last run,
    // and many equal texts in different letter case.
    const char* names[] = {"delta", "Alpha", "charlie", "ALPHA", "bravo", "Delta", "alpha"};
    for (int i = 0; i < 333; ++i) {
        const QString name = QString::fromLatin1(names[i % 7]);
        catalogue().AddGame(name, QStringLiteral("/roms/%1").arg(i), {}, {}, 1, false, {}, {}, {}, {}, {});
    }
    Select({1});
    QList<qsizetype> done;
    qsizetype total = 0;
    const QList<GamesListing::Row> rows =
        GamesListing::Fill(context, GamesListing::Mode::AllSelected, [&](qsizetype d, qsizetype t) {
            done << d;
            total = t;
        });

    QList<GamesListing::Row> expected;
    for (int i = 0; i < catalogue().gudtGames.size(); ++i) {
        if (catalogue().gudtGames[i].booListed)
            expected << GamesListing::RowOf(context, i);
    }
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return GamesListing::Before(a.text, b.text);
    });
    ASSERT_EQ(rows.size(), 335);
    EXPECT_EQ(rows, expected);
    ASSERT_FALSE(done.isEmpty());
    EXPECT_TRUE(std::is_sorted(done.cbegin(), done.cend()));
    EXPECT_EQ(done.last(), total);
}

TEST_F(GamesListingTest, InsertPositionKeepsTheOrder)
{
    const QList<GamesListing::Row> rows{{1, "alpha"}, {2, "Beta"}, {3, "beta"}, {4, "Delta"}};
    const struct {
        const char* text;
        qsizetype position;
    } cases[] = {{"Aardvark", 0}, {"ALPHA", 1}, {"BETA", 3}, {"charlie", 3}, {"zulu", 4}};
    for (const auto& c : cases)
        EXPECT_EQ(GamesListing::InsertPosition(rows, QString::fromLatin1(c.text)), c.position) << c.text;
}

} // namespace
} // namespace kavra::test
