#include "games/GameFinder.h"

#include "catalogue/Catalogue.h"

#include <QSet>
#include <QStringMatcher>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kavra {

namespace {

using Category = GameFinder::Category;

bool Known(Category category)
{
    return int(category) >= 0 && int(category) < GameFinder::kCategoryCount;
}

// A value read as a number, with "." or "," before the decimals; blanks
// around it are allowed, anything else is not a number.
std::optional<double> NumberIn(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    // Most values are plain whole numbers such as years: read them here,
    // the general reader costs more than the rest of a search.
    if (!trimmed.isEmpty() && trimmed.size() < 10
        && std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        double whole = 0;
        for (const QChar c : trimmed)
            whole = whole * 10 + (c.unicode() - u'0');
        return whole;
    }
    bool ok = false;
    const double value = trimmed.contains(u',') ? trimmed.toString().replace(u',', u'.').toDouble(&ok)
                                                : trimmed.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// The value of a number category, or nullopt when it is not a number.
std::optional<double> NumberOf(const GameRecord& game, Category category)
{
    switch (category) {
    case Category::Year:
        return NumberIn(game.strYear);
    case Category::Rating:
        return double(game.sngRating);
    case Category::PlayCount:
        return double(game.lngPlayCount);
    case Category::Players:
        return double(game.lngPlayers);
    default:
        return std::nullopt;
    }
}

bool Compare(double value, GameFinder::Operator op, double wanted)
{
    switch (op) {
    case GameFinder::Operator::Equal:
        return value == wanted;
    case GameFinder::Operator::Greater:
        return value > wanted;
    case GameFinder::Operator::GreaterOrEqual:
        return value >= wanted;
    case GameFinder::Operator::Less:
        return value < wanted;
    case GameFinder::Operator::LessOrEqual:
        return value <= wanted;
    }
    return false;
}

const QString& TextOf(const GameRecord& game, Category category)
{
    switch (category) {
    case Category::Manufacturer:
        return game.strManufacturer;
    case Category::Genre:
        return game.strGenre;
    case Category::Origin:
        return game.strOrigin;
    case Category::DisplayType:
        return game.strDisplayType;
    case Category::ColourType:
        return game.strColourType;
    default:
        return game.strName;
    }
}

QString ValueText(const GameRecord& game, Category category)
{
    switch (category) {
    case Category::Rating:
        return QString::number(double(game.sngRating));
    case Category::PlayCount:
        return QString::number(game.lngPlayCount);
    case Category::Players:
        return QString::number(game.lngPlayers);
    case Category::Year:
        return game.strYear;
    default:
        return TextOf(game, category);
    }
}

// One search's rule for whether a game's value matches.
class Matcher {
public:
    explicit Matcher(const GameFinder::Request& request)
        : m_request(request), m_contains(request.matchText, Qt::CaseInsensitive)
    {
        if (!request.wholeWord && GameFinder::EntryOf(request.category) == GameFinder::Entry::Number) {
            // Halves go to the even neighbour, as the rounding to whole numbers always has.
            if (const std::optional<double> number = NumberIn(request.matchText))
                m_wanted = std::nearbyint(*number);
        }
    }

    bool numberWanted() const
    {
        return !m_request.wholeWord && GameFinder::EntryOf(m_request.category) == GameFinder::Entry::Number;
    }
    bool usable() const { return !numberWanted() || m_wanted.has_value(); }

    bool matches(const GameRecord& game) const
    {
        const Category category = m_request.category;
        if (m_request.wholeWord)
            return ValueText(game, category).compare(m_request.matchText, Qt::CaseInsensitive) == 0;
        if (numberWanted()) {
            const std::optional<double> value = NumberOf(game, category);
            return value && Compare(*value, m_request.op, *m_wanted);
        }
        return m_contains.indexIn(TextOf(game, category)) >= 0;
    }

private:
    const GameFinder::Request& m_request;
    QStringMatcher m_contains;
    std::optional<double> m_wanted;
};

} // namespace

const QStringList& GameFinder::OperatorTexts()
{
    static const QStringList texts{QStringLiteral("="), QStringLiteral(">"), QStringLiteral(">="),
                                   QStringLiteral("<"), QStringLiteral("<=")};
    return texts;
}

GameFinder::Entry GameFinder::EntryOf(Category category)
{
    switch (category) {
    case Category::Year:
    case Category::Rating:
    case Category::PlayCount:
    case Category::Players:
        return Entry::Number;
    case Category::Genre:
    case Category::Origin:
    case Category::DisplayType:
    case Category::ColourType:
        return Entry::List;
    default:
        return Entry::Text;
    }
}

int GameFinder::TextNumberOf(Category category)
{
    static constexpr int kTexts[kCategoryCount] = {202, 204, 205, 206, 207, 209, 210, 211, 212, 216};
    return Known(category) ? kTexts[int(category)] : 0;
}

QStringList GameFinder::ValuesOf(const Catalogue& catalogue, Category category)
{
    switch (category) {
    case Category::Genre:
        return catalogue.gstrGenres;
    case Category::Origin:
        return catalogue.gstrOrigins;
    case Category::DisplayType:
        return catalogue.gstrDisplayTypes;
    case Category::ColourType:
        return catalogue.gstrColourTypes;
    default:
        return {};
    }
}

QString GameFinder::ValueOf(const Catalogue& catalogue, int gameIndex, Category category)
{
    return ValueText(catalogue.game(GameId(gameIndex)), category);
}

bool GameFinder::CanFind(const Request& request)
{
    if (request.matchText.isEmpty() || !Known(request.category))
        return false;
    return request.scope == Scope::DisplayedGames || !request.emulators.isEmpty();
}

GameFinder::Result GameFinder::FindGames(Catalogue& catalogue, const Request& request)
{
    Result result;
    if (!CanFind(request)) {
        result.status = Result::Status::NothingToFind;
        return result;
    }
    const Matcher matcher(request);
    if (!matcher.usable()) {
        result.status = Result::Status::NotANumber;
        return result;
    }
    const bool displayed = request.scope == Scope::DisplayedGames;
    const QSet<int> emulators(request.emulators.cbegin(), request.emulators.cend());
    result.listCleared = displayed || request.clearGameList;
    // Removed games too, so that a cleared list leaves none of them marked.
    for (GameId id : catalogue.gamesWithRemoved()) {
        GameRecord& game = catalogue.game(id);
        bool candidate = false;
        if (displayed) {
            candidate = game.booListed;
            game.booListed = false;
        } else {
            if (request.clearGameList)
                game.booListed = false;
            candidate = emulators.contains(game.intEmulator);
        }
        // Removed games and empty slots are in no list.
        if (!candidate || game.booListed || game.IsUnused() || !matcher.matches(game))
            continue;
        game.booListed = true;
        result.added.append(id.value);
    }
    return result;
}

} // namespace kavra
