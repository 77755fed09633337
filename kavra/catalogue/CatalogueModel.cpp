#include "catalogue/CatalogueModel.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Favourites.h"
#include "catalogue/GameRemoval.h"

namespace kavra {

CatalogueModel::CatalogueModel(Catalogue& catalogue, QObject* parent)
    : QObject(parent), m_catalogue(catalogue)
{
}

void CatalogueModel::GamesAdded(const QList<int>& games)
{
    if (!games.isEmpty())
        Q_EMIT gamesAdded(games);
}

void CatalogueModel::GamesRemoved(const QList<int>& games)
{
    if (!games.isEmpty())
        Q_EMIT gamesRemoved(games);
}

void CatalogueModel::GamesChanged(const QList<int>& games)
{
    if (!games.isEmpty())
        Q_EMIT gamesChanged(games);
}

bool CatalogueModel::RemoveGame(int game)
{
    if (!GameRemoval::Removable(m_catalogue, game) || !GameRemoval::Remove(m_catalogue, game))
        return false;
    Q_EMIT gamesRemoved({game});
    return true;
}

int CatalogueModel::RemoveAllGamesOf(int emulator)
{
    const QList<int> games = GamesOf(emulator);
    const int removed = GameRemoval::RemoveAllOfEmulator(m_catalogue, emulator);
    GamesRemoved(Removed(games));
    return removed;
}

int CatalogueModel::RemoveMissingGamesOf(int emulator, const std::function<bool(const QString&)>& driveReady)
{
    const QList<int> games = GamesOf(emulator);
    const int removed = GameRemoval::RemoveMissing(m_catalogue, emulator, driveReady);
    GamesRemoved(Removed(games));
    return removed;
}

void CatalogueModel::SetFavourite(int game, bool favourite)
{
    if (game < 0 || game >= m_catalogue.gudtGames.size())
        return;
    (void)Favourites::Set(m_catalogue, game, favourite);
    Q_EMIT gamesChanged({game});
}

QList<int> CatalogueModel::GamesOf(int emulator) const
{
    QList<int> games;
    const auto& records = m_catalogue.gudtGames;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (!records[i].IsUnused() && records[i].intEmulator == emulator)
            games.append(int(i));
    }
    return games;
}

QList<int> CatalogueModel::Removed(const QList<int>& games) const
{
    QList<int> removed;
    for (int game : games) {
        if (m_catalogue.gudtGames[game].IsUnused())
            removed.append(game);
    }
    return removed;
}

} // namespace kavra
