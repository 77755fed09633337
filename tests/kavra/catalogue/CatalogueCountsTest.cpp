#include "CatalogueFixture.h"
#include "SmallCatalogue.h"
#include "catalogue/CatalogueCounts.h"

#include <gtest/gtest.h>

namespace kavra::test {
namespace {

using CatalogueCountsTest = CatalogueFixture;

TEST_F(CatalogueCountsTest, TheFavouritesEntryRemovedEntriesAndSpareSlotsAreNotCounted)
{
    context.catalogue = SmallCatalogue();
    EXPECT_EQ(CatalogueCounts::Of(catalogue()), (CatalogueCounts{3, 5}));
    ASSERT_TRUE(!catalogue().emulator(Catalogue::FavouritesEntry).strName.isEmpty());
    catalogue().emulator(EmulatorId(3)).booDeleted = true;
    Game(catalogue(), QStringLiteral("computer")).booDeleted = true;
    EXPECT_EQ(CatalogueCounts::Of(catalogue()), (CatalogueCounts{2, 4}));
    EXPECT_EQ(CatalogueCounts::Of(Catalogue{}), (CatalogueCounts{0, 0}));
}

TEST_F(CatalogueCountsTest, TextsCountOneInTheSingular)
{
    const struct {
        CatalogueCounts counts;
        const char* text;
    } cases[] = {
        {{3, 12}, "3 emulators, 12 games."},
        {{1, 1}, "1 emulator, 1 game."},
        {{0, 0}, "0 emulators, 0 games."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.counts.Text(context.localiser), QString::fromLatin1(c.text));
    EXPECT_EQ(CatalogueCounts::ListCount(4, context.localiser), QStringLiteral("4 games"));
    EXPECT_EQ(CatalogueCounts::ListCount(1, context.localiser), QStringLiteral("1 game"));
    EXPECT_EQ(CatalogueCounts::ListCount(0, context.localiser), QString());
}

} // namespace
} // namespace kavra::test
