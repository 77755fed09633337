#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kavra {

class Catalogue;

// The find window's search over one attribute of the games. Its results are
// the games' booListed flags and the lines the game list gains.
class GameFinder {
public:
    // The search categories, numbered as the category list's item data.
    enum class Category {
        Name = 0,
        Manufacturer = 1,
        Year = 2,
        Rating = 3,
        PlayCount = 4,
        Genre = 5,
        Players = 6,
        Origin = 7,
        DisplayType = 8,
        ColourType = 9,
    };
    static constexpr int kCategoryCount = 10;

    // How the match value is entered and compared.
    enum class Entry {
        Text,   // a text box; the value contains the text
        Number, // an operator and a text box; compared as numbers
        List,   // a standing-data list; the value contains the chosen entry
    };

    // The operators in list order.
    enum class Operator { Equal, Greater, GreaterOrEqual, Less, LessOrEqual };
    static const QStringList& OperatorTexts(); // "=", ">", ">=", "<", "<="

    enum class Scope {
        SelectedEmulators, // all games of the chosen emulators
        DisplayedGames,    // the games the game list shows now
    };

    struct Request {
        Category category = Category::Name;
        Operator op = Operator::Equal;
        QString matchText; // for a list category the chosen entry's text
        bool wholeWord = false;
        Scope scope = Scope::DisplayedGames;
        QList<int> emulators;     // for SelectedEmulators
        bool clearGameList = true; // for SelectedEmulators: start from an empty list
    };

    struct Result {
        enum class Status {
            Done,
            NotANumber, // an operator search with a match text that is no number: nothing changed
            NothingToFind, // no match text, or no emulator chosen: nothing changed
        };
        Status status = Status::Done;
        bool listCleared = false; // the game list was emptied before `added` came
        QList<int> added;         // games to add to the list, in catalogue order
    };

    static Entry EntryOf(Category category);
    // The runtime text that names the category in the list.
    static int TextNumberOf(Category category);
    // For a list category the standing-data list it offers; empty otherwise.
    static QStringList ValuesOf(const Catalogue& catalogue, Category category);
    // The category's value of a game, as the search compares it.
    static QString ValueOf(const Catalogue& catalogue, int gameIndex, Category category);

    // "OK" is possible: a match text, and emulators to search when searching them.
    static bool CanFind(const Request& request);

    // Searches and lists the matches: sets their booListed flags, clearing
    // first the flags of the games that stop being listed.
    static Result FindGames(Catalogue& catalogue, const Request& request);
};

} // namespace kavra
