#include "SmallCatalogue.h"
#include "catalogue/Favourites.h"

#include <gtest/gtest.h>

namespace kavra::test {
namespace {

TEST(Favourites, TheRowFollowsWhetherTheGameStillBelongsInTheList)
{
    using Change = Favourites::RowChange;
    const struct {
        QString selected; // emulator indices
        bool listed;
        bool favourite;
        Change change;
    } cases[] = {
        {"|0|", false, true, Change::Added},     // favourites shown: a new favourite joins
        {"|0|", true, false, Change::Removed},   // and leaves when it is no longer one
        {"|0||3|", true, false, Change::None},   // its own emulator keeps it listed
        {"|3|", true, true, Change::None},
        {"|1|", false, true, Change::None},      // favourites not shown, emulator not selected
        {"|1|", true, false, Change::Removed},   // a row that did not belong goes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected.toStdString() << (c.favourite ? " mark" : " unmark"));
        Catalogue catalogue = SmallCatalogue();
        catalogue.gstrSelectedEmulators = c.selected;
        GameRecord& game = Game(catalogue, QStringLiteral("computer"));
        game.booListed = c.listed;
        game.booFavourite = !c.favourite;
        EXPECT_EQ(Favourites::Set(catalogue, GameNamed(catalogue, QStringLiteral("computer")), c.favourite), c.change);
        EXPECT_EQ(game.booFavourite, c.favourite);
        EXPECT_EQ(game.booListed, c.listed ? c.change != Change::Removed : c.change == Change::Added);
    }
}

TEST(Favourites, ARemovedGameOrNoGameIsLeftAlone)
{
    Catalogue catalogue = SmallCatalogue();
    catalogue.gstrSelectedEmulators = QStringLiteral("|0|");
    GameRecord& game = Game(catalogue, QStringLiteral("computer"));
    game.booDeleted = true;
    EXPECT_EQ(Favourites::Set(catalogue, GameNamed(catalogue, QStringLiteral("computer")), true),
              Favourites::RowChange::None);
    EXPECT_FALSE(game.booFavourite);
    EXPECT_EQ(Favourites::Set(catalogue, GameId(), true), Favourites::RowChange::None);
}

} // namespace
} // namespace kavra::test
