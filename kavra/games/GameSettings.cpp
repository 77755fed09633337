#include "games/GameSettings.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Favourites.h"
#include "games/GameManager.h"

namespace kavra {

namespace {

// An attribute that is a position in a standing-data list takes the entry's text too.
void SetListed(const std::optional<int>& choice, const QStringList& list, QString& text, quint8& index)
{
    if (!choice || *choice < 0 || *choice >= list.size() || *choice > 255)
        return;
    text = list[*choice];
    index = quint8(*choice);
}

} // namespace

int GameSettings::Apply(Catalogue& catalogue, const QList<int>& games) const
{
    bool playersNumeric = false;
    const qint32 playerCount = players ? players->trimmed().toInt(&playersNumeric) : 0;
    int changed = 0;
    for (int index : games) {
        const GameId id(index);
        if (!catalogue.contains(id))
            continue;
        GameRecord& game = catalogue.game(id);
        const GameRecord before = game;
        if (manufacturer)
            game.strManufacturer = *manufacturer;
        if (year)
            game.strYear = *year;
        SetListed(genre, catalogue.gstrGenres, game.strGenre, game.bytGenre);
        SetListed(origin, catalogue.gstrOrigins, game.strOrigin, game.bytOrigin);
        SetListed(displayType, catalogue.gstrDisplayTypes, game.strDisplayType, game.bytDisplayType);
        SetListed(colour, catalogue.gstrColourTypes, game.strColourType, game.bytColourType);
        if (players && playersNumeric)
            game.lngPlayers = playerCount;
        if (playable)
            game.booPlayable = *playable;
        if (ratingSlider)
            game.sngRating = GameManager::RatingFromSlider(*ratingSlider);
        // The listed flag follows the mark, as when one game is marked.
        if (favourite && game.booFavourite != *favourite)
            (void)Favourites::Set(catalogue, id, *favourite);
        changed += catalogue.game(id) == before ? 0 : 1;
    }
    return changed;
}

} // namespace kavra
