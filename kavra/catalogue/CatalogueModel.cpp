#include "catalogue/CatalogueModel.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Favourites.h"
#include "catalogue/GameRemoval.h"

namespace kavra {

CatalogueModel::CatalogueModel(Catalogue& catalogue, QObject* parent)
    : QObject(parent), m_catalogue(catalogue)
{
}

void CatalogueModel::GamesAdded(const QList<GameId>& games)
{
    if (!games.isEmpty())
        Q_EMIT gamesAdded(games);
}

void CatalogueModel::GamesRemoved(const QList<GameId>& games)
{
    if (!games.isEmpty())
        Q_EMIT gamesRemoved(games);
}

void CatalogueModel::GamesChanged(const QList<GameId>& games)
{
    if (!games.isEmpty())
        Q_EMIT gamesChanged(games);
}

bool CatalogueModel::RemoveGame(GameId game)
{
    if (!GameRemoval::Removable(m_catalogue, game) || !GameRemoval::Remove(m_catalogue, game))
        return false;
    Q_EMIT gamesRemoved({game});
    return true;
}

int CatalogueModel::RemoveAllGamesOf(EmulatorId emulator)
{
    const QList<GameId> games = m_catalogue.gamesOf(emulator);
    const int removed = GameRemoval::RemoveAllOfEmulator(m_catalogue, emulator);
    GamesRemoved(Removed(games));
    return removed;
}

int CatalogueModel::RemoveMissingGamesOf(EmulatorId emulator, const std::function<bool(const QString&)>& driveReady)
{
    const QList<GameId> games = m_catalogue.gamesOf(emulator);
    const int removed = GameRemoval::RemoveMissing(m_catalogue, emulator, driveReady);
    GamesRemoved(Removed(games));
    return removed;
}

void CatalogueModel::SetFavourite(GameId game, bool favourite)
{
    if (!m_catalogue.contains(game))
        return;
    (void)Favourites::Set(m_catalogue, game, favourite);
    Q_EMIT gamesChanged({game});
}

QList<GameId> CatalogueModel::Removed(const QList<GameId>& games) const
{
    QList<GameId> removed;
    for (GameId game : games) {
        if (!m_catalogue.contains(game))
            removed.append(game);
    }
    return removed;
}

} // namespace kavra
