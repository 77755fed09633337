/*
 * Checks that GameSettings::Apply changes only the attributes a settings object includes, and only
 * on the game handles it is given. SetUp fills the fixture's catalogue with genre and origin lists
 * and three games on one emulator that share a maker, a year, two players and a 1.5 rating. Each
 * case first restores every game from one snapshot. It then applies its settings to a handle list
 * that also holds out-of-range handles, and compares each record with the snapshot plus that
 * case's expected edits.
 */
#include "GamesFixture.h"

#include "games/GameSettings.h"
#include "support/CatalogueRecords.h"

#include <gtest/gtest.h>

using namespace kavra;
using namespace kavra::test;

namespace {

class GameSettingsTest : public GamesFixture {
protected:
    void SetUp() override
    {
        GamesFixture::SetUp();
        // Index 0 of each list is empty, so genre 2 names Shooter and origin 1 names Japan, which
        // the expectations of the genre only and many cases rely on.
        catalogue().gstrGenres = {QString(), QStringLiteral("Maze"), QStringLiteral("Shooter")};
        catalogue().gstrOrigins = {QString(), QStringLiteral("Japan")};
        const int emulator = addEmulator(QStringLiteral("Arcade"), false);
        for (const char* name : {"Alpha", "Beta", "Gamma"}) {
            const int game = addGame(emulator, QStringLiteral("/roms/x.zip"), QString::fromLatin1(name));
            GameRecord& record = catalogue().game(GameId(game));
            record.strManufacturer = QStringLiteral("Maker");
            record.strYear = QStringLiteral("1981");
            record.lngPlayers = 2;
            record.sngRating = 1.5f;
            games.append(game);
        }
    }

    // Handles of the three games in the order they were added; only the first two are passed to
    // Apply.
    QList<int> games;
};

TEST_F(GameSettingsTest, OnlyIncludedAttributesChange)
{
    // The snapshot is taken once, and each case restores from it, so edits from an earlier case
    // cannot show up in a later one.
    const QList<GameRecord> before = test::AllGames(catalogue());
    struct Case {
        const char* label;
        GameSettings settings;
        std::function<void(GameRecord&)> expected;
    };
    GameSettings genreOnly;
    genreOnly.genre = 2;
    GameSettings blanks;
    blanks.manufacturer = QString(); // set also when empty
    blanks.genre = -1;               // nothing selected: unchanged
    // A players text with no digits is not applied, since the blanks case expects lngPlayers to
    // stay at 2.
    blanks.players = QStringLiteral("two");
    GameSettings many;
    many.year = QStringLiteral("1999");
    many.origin = 1;
    many.displayType = 1;
    many.colour = 0;
    // The spaces around the number do not stop it being read; the case expects lngPlayers 4.
    many.players = QStringLiteral(" 4 ");
    many.playable = true;
    // Slider 9 is expected as rating 4.5, that is 9 / 2.
    many.ratingSlider = 9;
    many.favourite = true;
    const QList<Case> cases{
        {"genre only", genreOnly,
         [](GameRecord& g) {
             g.strGenre = QStringLiteral("Shooter");
             g.bytGenre = 2;
         }},
        {"blanks", blanks, [](GameRecord& g) { g.strManufacturer.clear(); }},
        {"many", many,
         [this](GameRecord& g) {
             g.strYear = QStringLiteral("1999");
             g.strOrigin = QStringLiteral("Japan");
             g.bytOrigin = 1;
             // The expected names are taken from the catalogue's own display and colour lists at
             // the chosen index, so the test does not depend on their text.
             g.strDisplayType = catalogue().gstrDisplayTypes[1];
             g.bytDisplayType = 1;
             g.strColourType = catalogue().gstrColourTypes[0];
             g.bytColourType = 0;
             g.lngPlayers = 4;
             g.booPlayable = true;
             g.sngRating = 4.5f;
             g.booFavourite = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (int i = 0; i < before.size(); ++i)
            catalogue().game(GameId(i)) = before[i];
        // The last game is not listed, and the next free handle and a bad index are skipped.
        c.settings.Apply(catalogue(), {games[0], games[1], int(before.size()), 999});
        // Apply must create no game for the handle one past the end or for 999, so the handle end
        // still equals the snapshot's size.
        ASSERT_EQ(catalogue().gameIdEnd(), before.size());
        for (int i = 0; i < before.size(); ++i) {
            GameRecord expected = before[i];
            // Only the two listed games take the case's edits; the third must equal its snapshot
            // exactly.
            if (i == games[0] || i == games[1])
                c.expected(expected);
            EXPECT_EQ(catalogue().game(GameId(i)), expected) << i;
        }
    }
}

} // namespace
