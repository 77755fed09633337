/*
 * Exercises the game search and the game name replacement on a fixed catalogue of five games
 * spread over three emulators. SetUp gives each game a manufacturer, year, rating, play count,
 * players and genre, and marks the fifth game removed so every search can check it is never
 * listed. Requests come from inEmulators, which searches the first two emulators. Each search case
 * resets the listed flags with list, runs FindGames, and compares the returned indices with the
 * flags read back by listed, so the result and the catalogue's listing must agree. The replacement
 * test restores every game record before each case, so one case's renames never reach the next.
 */
#include "GameFilesFixture.h"

#include "games/GameFinder.h"
#include "games/GameNameReplacer.h"
#include "support/CatalogueRecords.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace kavra;
using namespace kavra::test;

namespace {

using Category = GameFinder::Category;
using Op = GameFinder::Operator;
using Status = GameFinder::Result::Status;

class GameFinderTest : public GameFilesFixture {
protected:
    void SetUp() override
    {
        GameFilesFixture::SetUp();
        // The third emulator gets no games; it serves the search that has nothing to look through.
        arcade = addEmulator(QStringLiteral("Arcade"), false);
        console = addEmulator(QStringLiteral("Console"), true);
        empty = addEmulator(QStringLiteral("Empty"), false);
        struct Row {
            const char* name;
            const char* maker;
            const char* year;
            float rating;
            int plays;
            int players;
            const char* genre;
            int emulator;
        };
        // Games get handles 0 to 4 in this order. The expected name lists below follow handle
        // order.
        const Row rows[] = {
            {"Pac-Man", "Namco", "1980", 3.5f, 12, 1, "Maze", arcade},
            {"Ms. Pac-Man", "Midway", "1981", 4.0f, 3, 2, "Maze", arcade},
            {"Galaxian", "Namco", "198?", 2.5f, 0, 2, "Shooter", arcade},
            {"Defender", "Williams", "1981", 2.0f, 7, 1, "Shooter", console},
            {"Removed Pac", "Namco", "1980", 5.0f, 1, 1, "Maze", console},
        };
        for (const Row& row : rows) {
            // Every game shares one file path, so only the name and the fields set below tell them
            // apart.
            const int index = addGame(row.emulator, QStringLiteral("/roms/x"), QString::fromUtf8(row.name));
            GameRecord& game = catalogue().game(GameId(index));
            game.strManufacturer = QString::fromLatin1(row.maker);
            game.strYear = QString::fromLatin1(row.year);
            game.sngRating = row.rating;
            game.lngPlayCount = row.plays;
            game.lngPlayers = row.players;
            game.strGenre = QString::fromLatin1(row.genre);
        }
        // Game 4 matches "Pac", "Namco" and "Maze", so a search that listed removed games would
        // show it in several cases.
        catalogue().game(GameId(4)).booDeleted = true;
    }

    // Defaults are the Equal operator without whole words, over the arcade and console emulators
    // only. The empty emulator takes part only where a test swaps the list.
    GameFinder::Request inEmulators(Category category, const char* text, Op op = Op::Equal, bool wholeWord = false) const
    {
        GameFinder::Request request;
        request.category = category;
        request.op = op;
        request.matchText = QString::fromUtf8(text);
        request.wholeWord = wholeWord;
        request.scope = GameFinder::Scope::SelectedEmulators;
        request.emulators = {arcade, console};
        return request;
    }

    // Names come out in the order of the given indices, so comparisons check the order as well as
    // the set.
    QStringList names(const QList<int>& indices) const
    {
        QStringList result;
        for (int index : indices)
            result << context.catalogue.game(GameId(index)).strName;
        return result;
    }

    QStringList listed() const
    {
        QList<int> indices;
        // Every handle, removed games too: they must never be listed.
        for (int i = 0; i < context.catalogue.gameIdEnd(); ++i) {
            if (context.catalogue.game(GameId(i)).booListed)
                indices << i;
        }
        return names(indices);
    }

    // Every flag is cleared before the given ones are set, so each case starts from exactly the
    // intended list.
    void list(const QList<int>& indices)
    {
        for (int i = 0; i < catalogue().gameIdEnd(); ++i)
            catalogue().game(GameId(i)).booListed = false;
        for (int index : indices)
            catalogue().game(GameId(index)).booListed = true;
    }

    int arcade = 0;
    int console = 0;
    int empty = 0;
};

// Copies saved records back by handle, undoing renames. The saved list must start at handle 0 and
// cover every game.
void RestoreGames(Catalogue& catalogue, const QList<GameRecord>& games)
{
    for (int i = 0; i < games.size(); ++i)
        catalogue.game(GameId(i)) = games[i];
}

} // namespace

TEST_F(GameFinderTest, CategoriesOperatorsAndWholeWords)
{
    // Text categories match by containment, ignoring case, so "PAC" finds both Pac games but not
    // the removed one. The match text rounds as the rows show, 3.5 to 4 and 2.5 to 2, while game
    // ratings compare unrounded: Pac-Man's 3.5 is not >= 4, and Galaxian's 2.5 is not = 2. "198?"
    // is no number, so it never meets > but still matches as whole text.
    const struct {
        const char* what;
        GameFinder::Request request;
        QStringList found;
    } cases[] = {
        {"name contains, case ignored", inEmulators(Category::Name, "PAC"), {"Pac-Man", "Ms. Pac-Man"}},
        {"whole word is the whole value", inEmulators(Category::Name, "pac-man", Op::Equal, true), {"Pac-Man"}},
        {"manufacturer", inEmulators(Category::Manufacturer, "nam"), {"Pac-Man", "Galaxian"}},
        {"a year that is no number never compares", inEmulators(Category::Year, "1900", Op::Greater),
         {"Pac-Man", "Ms. Pac-Man", "Defender"}},
        {"year <=", inEmulators(Category::Year, "1980", Op::LessOrEqual), {"Pac-Man"}},
        {"whole word ignores the operator", inEmulators(Category::Year, "198?", Op::Less, true), {"Galaxian"}},
        {"3.5 rounds to 4", inEmulators(Category::Rating, "3.5", Op::GreaterOrEqual), {"Ms. Pac-Man"}},
        {"2.5 rounds to 2, and a comma reads as a point", inEmulators(Category::Rating, "2,5", Op::Equal),
         {"Defender"}},
        {"rating as text for whole words", inEmulators(Category::Rating, "3.5", Op::Equal, true), {"Pac-Man"}},
        {"play count <", inEmulators(Category::PlayCount, "7", Op::Less), {"Ms. Pac-Man", "Galaxian"}},
        {"players =", inEmulators(Category::Players, " 2 ", Op::Equal), {"Ms. Pac-Man", "Galaxian"}},
        {"genre from its list", inEmulators(Category::Genre, "Shooter"), {"Galaxian", "Defender"}},
        {"nothing matches", inEmulators(Category::Name, "Zaxxon"), {}},
    };
    for (const auto& c : cases) {
        list({});
        // Each case starts from an empty list. The added handles and the listed flags must then
        // name the same games in handle order.
        const GameFinder::Result result = GameFinder::FindGames(catalogue(), c.request);
        EXPECT_EQ(result.status, Status::Done) << c.what;
        EXPECT_EQ(names(result.added), c.found) << c.what;
        EXPECT_EQ(listed(), c.found) << c.what; // removed games are never listed
    }
}

TEST_F(GameFinderTest, BadInputGivesAnEmptyResultAndKeepsTheList)
{
    // Requests are varied one field at a time from the same base, so each row tests a single
    // fault.
    GameFinder::Request emulatorWithoutGames = inEmulators(Category::Name, "Pac");
    emulatorWithoutGames.emulators = {empty};
    GameFinder::Request noEmulators = inEmulators(Category::Name, "Pac");
    noEmulators.emulators.clear();
    GameFinder::Request emptyList = inEmulators(Category::Genre, "Maze");
    emptyList.scope = GameFinder::Scope::DisplayedGames;
    const struct {
        const char* what;
        GameFinder::Request request;
        bool shownBefore;
        Status status;
        QStringList listedAfter;
    } cases[] = {
        {"a number wanted, a word given", inEmulators(Category::Players, "two", Op::Greater), true, Status::NotANumber,
         {"Pac-Man"}},
        {"no match text", inEmulators(Category::Name, ""), true, Status::NothingToFind, {"Pac-Man"}},
        {"no emulator chosen", noEmulators, true, Status::NothingToFind, {"Pac-Man"}},
        {"an emulator without games", emulatorWithoutGames, true, Status::Done, {}},
        {"searching an empty game list", emptyList, false, Status::Done, {}},
    };
    for (const auto& c : cases) {
        // Pac-Man is shown beforehand where shownBefore is set, so a kept or cleared list can be
        // told apart.
        list(c.shownBefore ? QList<int>{0} : QList<int>{});
        const GameFinder::Result result = GameFinder::FindGames(catalogue(), c.request);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_TRUE(result.added.isEmpty()) << c.what;
        EXPECT_EQ(listed(), c.listedAfter) << c.what;
        // CanFind is expected false only for the NothingToFind rows. It rejects an empty text or
        // an empty emulator list, yet passes "two" for a number category.
        EXPECT_EQ(GameFinder::CanFind(c.request), c.status != Status::NothingToFind) << c.what;
    }
}

TEST_F(GameFinderTest, ScopesDecideWhatIsSearchedAndWhatStaysListed)
{
    // Displayed games: only the shown games are searched; the others leave the list.
    list({0, 2, 3});
    GameFinder::Request displayed = inEmulators(Category::Genre, "Shooter");
    displayed.scope = GameFinder::Scope::DisplayedGames;
    // Only games 0, 2 and 3 are searched. Pac-Man is no shooter and leaves the list; Galaxian and
    // Defender are relisted after the clear.
    GameFinder::Result result = GameFinder::FindGames(catalogue(), displayed);
    EXPECT_TRUE(result.listCleared);
    EXPECT_EQ(names(result.added), (QStringList{"Galaxian", "Defender"}));
    EXPECT_EQ(listed(), (QStringList{"Galaxian", "Defender"}));

    // A genre none of the shown games has leaves the list empty.
    displayed.matchText = QStringLiteral("Sports");
    result = GameFinder::FindGames(catalogue(), displayed);
    EXPECT_TRUE(result.added.isEmpty());
    EXPECT_TRUE(listed().isEmpty());

    // Chosen emulators without clearing: matches join the list, shown ones once.
    list({1, 3});
    // All three arcade manufacturers contain "a", yet added holds only 0 and 2. Ms. Pac-Man was
    // already shown, and Defender, from the console, stays because the list is not cleared.
    GameFinder::Request keep = inEmulators(Category::Manufacturer, "a");
    keep.emulators = {arcade};
    keep.clearGameList = false;
    result = GameFinder::FindGames(catalogue(), keep);
    EXPECT_FALSE(result.listCleared);
    EXPECT_EQ(names(result.added), (QStringList{"Pac-Man", "Galaxian"})); // Ms. Pac-Man is shown already
    EXPECT_EQ(listed(), (QStringList{"Pac-Man", "Ms. Pac-Man", "Galaxian", "Defender"}));

    // Clearing: games of other emulators leave the list.
    keep.clearGameList = true;
    // With clearing, games outside the arcade emulator drop out. Ms. Pac-Man stays listed as a
    // match.
    result = GameFinder::FindGames(catalogue(), keep);
    EXPECT_TRUE(result.listCleared);
    EXPECT_EQ(listed(), (QStringList{"Pac-Man", "Ms. Pac-Man", "Galaxian"}));
}

TEST_F(GameFinderTest, CategoryEntriesAndTexts)
{
    // Each category picks its entry control: free text, a number, or a choice from a list.
    EXPECT_EQ(GameFinder::EntryOf(Category::Name), GameFinder::Entry::Text);
    EXPECT_EQ(GameFinder::EntryOf(Category::Players), GameFinder::Entry::Number);
    EXPECT_EQ(GameFinder::EntryOf(Category::ColourType), GameFinder::Entry::List);
    EXPECT_EQ(GameFinder::TextNumberOf(Category::ColourType), 216);
    // TextNumberOf gives the localiser item shown for a category, read here through
    // RuntimeTextItem.
    EXPECT_EQ(context.localiser.RuntimeTextItem(GameFinder::TextNumberOf(Category::PlayCount)),
              QStringLiteral("Times played"));
    // List categories offer the catalogue's own lists; Year offers none.
    EXPECT_EQ(GameFinder::ValuesOf(catalogue(), Category::DisplayType), catalogue().gstrDisplayTypes);
    EXPECT_TRUE(GameFinder::ValuesOf(catalogue(), Category::Year).isEmpty());
    // A rating value is shown unrounded, as 3.5.
    EXPECT_EQ(GameFinder::ValueOf(catalogue(), 0, Category::Rating), QStringLiteral("3.5"));
}

TEST_F(GameFinderTest, ReplaceInNames)
{
    using Request = GameNameReplacer::Request;
    const int spare = catalogue().gameIdEnd(); // the next game's handle: no game may go there
    const struct {
        const char* what;
        Request request;
        QStringList names; // of games 0 to 4
        QList<int> refused;
    } cases[] = {
        {"letter case counts", {QStringLiteral("pac"), QStringLiteral("Puck"), false, GameNameReplacer::kAllEmulators},
         {"Pac-Man", "Ms. Pac-Man", "Galaxian", "Defender", "Removed Pac"}, {}},
        {"every occurrence, removed games too", {QStringLiteral("Pac"), QStringLiteral("Puck"), false, GameNameReplacer::kAllEmulators},
         {"Puck-Man", "Ms. Puck-Man", "Galaxian", "Defender", "Removed Puck"}, {}},
        {"one emulator", {QStringLiteral("a"), QStringLiteral(""), false, console},
         {"Pac-Man", "Ms. Pac-Man", "Galaxian", "Defender", "Removed Pc"}, {}},
        {"proper case also where nothing was replaced", {QStringLiteral("Ms. "), QStringLiteral("ms "), true, arcade},
         {"Pac-man", "Ms Pac-man", "Galaxian", "Defender", "Removed Pac"}, {}},
        {"proper case keeps words in capitals", {QStringLiteral("Ms. "), QStringLiteral("MS "), true, arcade},
         {"Pac-man", "MS Pac-man", "Galaxian", "Defender", "Removed Pac"}, {}},
        {"a name that would be empty stays", {QStringLiteral("Galaxian"), QStringLiteral(" "), false, GameNameReplacer::kAllEmulators},
         {"Pac-Man", "Ms. Pac-Man", "Galaxian", "Defender", "Removed Pac"}, {2}},
    };
    const QList<GameRecord> before = test::AllGames(catalogue());
    for (const auto& c : cases) {
        // Restoring first keeps each row independent of the renames made by the rows before it.
        RestoreGames(catalogue(), before);
        // The preview shows exactly what the replacement then does.
        const QList<GameNameReplacer::Change> preview = GameNameReplacer::Preview(catalogue(), c.request);
        // Preview must leave every record as it was.
        EXPECT_EQ(test::AllGames(catalogue()), before) << c.what;
        const GameNameReplacer::Result result = GameNameReplacer::ReplaceInNames(catalogue(), c.request);
        QList<int> previewed;
        // Each change the preview allows must match the name the replacement wrote, and the
        // previewed handles must be exactly those renamed or refused.
        for (const GameNameReplacer::Change& change : preview) {
            previewed << change.game;
            if (!change.refused) {
                EXPECT_EQ(catalogue().game(GameId(change.game)).strName, change.after) << c.what;
            }
        }
        // renamed and refused are separate lists, so their union is sorted into the preview's
        // handle order before comparing.
        QList<int> touched = result.renamed + result.refused;
        std::sort(touched.begin(), touched.end());
        EXPECT_EQ(previewed, touched) << c.what;
        EXPECT_EQ(result.status, GameNameReplacer::Result::Status::Done) << c.what;
        QStringList after;
        for (int i = 0; i < 5; ++i)
            after << catalogue().game(GameId(i)).strName;
        EXPECT_EQ(after, c.names) << c.what;
        EXPECT_EQ(result.refused, c.refused) << c.what;
        // A game reported as renamed must really have a new name.
        for (int index : result.renamed)
            EXPECT_NE(catalogue().game(GameId(index)).strName, before[index].strName) << c.what;
        EXPECT_EQ(catalogue().gameIdEnd(), spare) << c.what;
    }

    RestoreGames(catalogue(), before);
    // An empty find text is refused as NothingToFind before anything is touched, whatever the
    // other fields hold.
    const GameNameReplacer::Result nothing = GameNameReplacer::ReplaceInNames(catalogue(), {QString(), QStringLiteral("x"), true, -1});
    EXPECT_EQ(nothing.status, GameNameReplacer::Result::Status::NothingToFind);
    EXPECT_EQ(test::AllGames(catalogue()), before);
    // The emulator choice offers all three emulators, the one without games included.
    EXPECT_EQ(GameNameReplacer::Emulators(catalogue()).size(), 3);
}
