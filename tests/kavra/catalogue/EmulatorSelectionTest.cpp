#include "SmallCatalogue.h"
#include "catalogue/EmulatorSelection.h"
#include "catalogue/IndexList.h"

#include <gtest/gtest.h>

namespace kavra::test {
namespace {

TEST(EmulatorSelection, AGroupShowsItsEmulatorsAndTheFavouritesWhenTheyBelong)
{
    Catalogue catalogue = SmallCatalogue();
    catalogue.emulator(Catalogue::FavouritesEntry).dblGroups = 4; // favourites in "Home"
    catalogue.emulator(EmulatorId(3)).booDeleted = true;
    EXPECT_EQ(EmulatorSelection::Shown(catalogue, -1), QList<int>({0, 1, 2}));
    EXPECT_EQ(EmulatorSelection::Shown(catalogue, 1), QList<int>({1, 2}));
    EXPECT_EQ(EmulatorSelection::Shown(catalogue, 2), QList<int>({0, 2}));
}

TEST(EmulatorSelection, ShowingAGroupDeselectsTheEmulatorsItHides)
{
    const struct {
        QList<int> selected;
        int current;
        int group;
        bool changed;
        QList<int> after;
        int currentAfter;
    } cases[] = {
        {{1}, 1, 2, true, {}, -1},        // the arcade is not a home system
        {{1, 2}, 1, 2, true, {2}, 2},     // the console stays and becomes current
        {{2, 3}, 3, 2, false, {2, 3}, 3}, // all shown: nothing changes
        {{1}, 1, -1, false, {1}, 1},
        {{0, 3}, 0, 1, true, {}, -1},     // favourites are in no group here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " current " << c.current);
        Catalogue catalogue = SmallCatalogue();
        EmulatorSelection::Select(catalogue, c.selected, c.current);
        EXPECT_EQ(EmulatorSelection::ShowGroup(catalogue, c.group), c.changed);
        EXPECT_EQ(EmulatorSelection::Selected(catalogue), c.after);
        EXPECT_EQ(catalogue.gintCurrentEmulator, c.currentAfter);
        EXPECT_EQ(catalogue.gstrSelectedEmulators, IndexListText(c.after));
    }
}

TEST(EmulatorSelection, TheEmulatorActedOnBecomesCurrentWhileSelected)
{
    const struct {
        int currentBefore;
        QList<int> selected;
        int acted;
        int current;
    } cases[] = {
        {-1, {2}, 2, 2},
        {2, {2, 3}, 3, 3},
        {3, {2}, 3, 2},     // a control-click took the acted one out: the first left
        {2, {2, 3}, -1, 2}, // still selected, it stays
        {-1, {0, 3}, 0, 0},
        {-1, {0, 3}, -1, 3}, // a real emulator before the favourites entry
        {2, {}, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "acted " << c.acted);
        Catalogue catalogue = SmallCatalogue();
        catalogue.gintCurrentEmulator = c.currentBefore;
        EmulatorSelection::Select(catalogue, c.selected, c.acted);
        EXPECT_EQ(catalogue.gintCurrentEmulator, c.current);
        EXPECT_EQ(EmulatorSelection::Selected(catalogue), c.selected);
    }
}

TEST(EmulatorSelection, RestoreSelectsTheRememberedNamesTheGroupShows)
{
    Catalogue catalogue = SmallCatalogue();
    EmulatorSelection::Restore(catalogue, QStringLiteral("|ARCADE||Computer||Gone|"), 2);
    EXPECT_EQ(EmulatorSelection::Selected(catalogue), QList<int>({3}));
    EXPECT_EQ(catalogue.gintCurrentEmulator, 3);
    EXPECT_EQ(catalogue.gstrSelectedEmulators, QStringLiteral("|3|"));
    EmulatorSelection::Restore(catalogue, QStringLiteral("|ARCADE||Computer|"), -1);
    EXPECT_EQ(EmulatorSelection::Selected(catalogue), QList<int>({1, 3}));
}

// Games added before any emulator was chosen (by kavra-cli, by an import)
// show at the first start instead of an empty list.
TEST(EmulatorSelection, WithNothingRememberedTheEmulatorsWithGamesAreSelected)
{
    const struct {
        int group;
        int removedGamesOf; // that emulator's games are all removed
        QList<int> selected;
        int current;
    } cases[] = {
        {-1, -1, {1, 2, 3}, 1},
        {2, -1, {2, 3}, 2},
        {-1, 1, {2, 3}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group);
        Catalogue catalogue = SmallCatalogue();
        for (GameId game : catalogue.gamesOf(EmulatorId(c.removedGamesOf)))
            catalogue.game(game).booDeleted = true;
        EmulatorSelection::Restore(catalogue, QString(), c.group);
        EXPECT_EQ(EmulatorSelection::Selected(catalogue), c.selected);
        EXPECT_EQ(catalogue.gintCurrentEmulator, c.current);
    }
    Catalogue withoutGames = SmallCatalogue();
    withoutGames.ClearGames();
    EmulatorSelection::Restore(withoutGames, QString(), -1);
    EXPECT_TRUE(EmulatorSelection::Selected(withoutGames).isEmpty());
}

TEST(EmulatorSelection, OnlyARealEmulatorCountsAsThisEmulator)
{
    Catalogue catalogue = SmallCatalogue();
    for (const auto& [current, real] : {std::pair{-1, false}, {0, false}, {2, true}, {4, false}}) {
        catalogue.gintCurrentEmulator = current;
        EXPECT_EQ(EmulatorSelection::RealEmulatorCurrent(catalogue), real) << current;
    }
    EmulatorSelection::FollowGame(catalogue, GameNamed(catalogue, QStringLiteral("computer")));
    EXPECT_EQ(catalogue.gintCurrentEmulator, 3);
}

} // namespace
} // namespace kavra::test
