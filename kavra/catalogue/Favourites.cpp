#include "catalogue/Favourites.h"

#include "catalogue/Catalogue.h"
#include "catalogue/GamesListing.h"

namespace kavra {

Favourites::RowChange Favourites::Set(Catalogue& catalogue, GameId game, bool favourite)
{
    if (!catalogue.contains(game))
        return RowChange::None;
    GameRecord& record = catalogue.game(game);
    record.booFavourite = favourite;
    const bool belongs = GamesListing::Belongs(catalogue, game, catalogue.gstrSelectedEmulators,
                                               GamesListing::Mode::AllSelected);
    if (belongs == record.booListed)
        return RowChange::None;
    record.booListed = belongs;
    return belongs ? RowChange::Added : RowChange::Removed;
}

} // namespace kavra
