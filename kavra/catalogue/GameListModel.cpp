#include "catalogue/GameListModel.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/GamesStore.h"

#include <algorithm>

namespace kavra {

GameListModel::GameListModel(CatalogueModel& model, QObject* parent)
    : QAbstractListModel(parent), m_model(model)
{
    connect(&model, &CatalogueModel::reset, this, &GameListModel::Refill);
    connect(&model, &CatalogueModel::emulatorsChanged, this, &GameListModel::Refill);
    connect(&model, &CatalogueModel::gamesAdded, this, &GameListModel::Add);
    connect(&model, &CatalogueModel::gamesRemoved, this, &GameListModel::Remove);
    connect(&model, &CatalogueModel::gamesChanged, this, &GameListModel::Change);
    connect(&model, &CatalogueModel::statisticsChanged, this,
            [this](GameId game) { ChangeRow(game, {TimesPlayedRole, TimePlayedRole}); });
}

void GameListModel::setSelection(const QString& selectedIndices, GamesListing::Mode mode)
{
    m_selected = selectedIndices;
    m_mode = mode;
    Refill();
}

void GameListModel::setFilter(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    beginResetModel();
    m_rows = Filtered();
    endResetModel();
}

QList<int> GameListModel::Filtered()
{
    if (m_query.trimmed().isEmpty())
        return m_listed;
    if (!m_filterReady) {
        m_filter.setGames(m_model.catalogue(), m_listed);
        m_filterReady = true;
    }
    QList<int> rows;
    for (int position : m_filter.Matching(m_query))
        rows.append(m_listed[position]);
    return rows;
}

void GameListModel::Refill()
{
    const Catalogue& catalogue = m_model.catalogue();
    beginResetModel();
    m_listed = GamesListing::GamesToList(catalogue, m_selected, m_mode);
    GamesListing::Sort(catalogue, m_listed);
    m_filterReady = false;
    m_filter.clear();
    m_rows = Filtered();
    endResetModel();
}

void GameListModel::Add(const QList<GameId>& games)
{
    const Catalogue& catalogue = m_model.catalogue();
    bool any = false;
    for (GameId game : games)
        any = any || GamesListing::Belongs(catalogue, game, m_selected, m_mode);
    if (!any)
        return;
    if (!m_query.trimmed().isEmpty()) {
        // Whether a new game passes the filter is the filter's to say: start over.
        Refill();
        return;
    }
    for (GameId game : games) {
        if (!GamesListing::Belongs(catalogue, game, m_selected, m_mode) || m_listed.contains(game.value))
            continue;
        const auto at = GamesListing::InsertPosition(catalogue, m_listed, game);
        m_listed.insert(at, game.value);
        beginInsertRows({}, int(at), int(at));
        m_rows.insert(at, game.value);
        endInsertRows();
    }
    m_filterReady = false;
}

void GameListModel::Remove(const QList<GameId>& games)
{
    for (GameId game : games) {
        m_listed.removeOne(game.value);
        const int row = rowOf(game);
        if (row < 0)
            continue;
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }
    m_filterReady = false;
}

void GameListModel::Change(const QList<GameId>& games)
{
    const Catalogue& catalogue = m_model.catalogue();
    QList<GameId> moved;
    for (GameId game : games) {
        const bool belongs = GamesListing::Belongs(catalogue, game, m_selected, m_mode);
        const qsizetype at = m_listed.indexOf(game.value);
        if (belongs != (at >= 0)) {
            moved.append(game);
            continue;
        }
        if (at < 0)
            continue;
        // A changed name or maker may move the game in the order.
        const bool inOrder = (at == 0 || !GamesListing::RowBefore(catalogue, game.value, m_listed[at - 1]))
            && (at + 1 == m_listed.size() || !GamesListing::RowBefore(catalogue, m_listed[at + 1], game.value));
        if (!inOrder)
            moved.append(game);
        else
            ChangeRow(game, {});
    }
    if (moved.isEmpty())
        return;
    if (!m_query.trimmed().isEmpty()) {
        Refill();
        return;
    }
    Remove(moved);
    Add(moved);
}

void GameListModel::ChangeRow(GameId game, const QList<int>& roles)
{
    const int row = rowOf(game);
    if (row < 0)
        return;
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed, roles);
}

int GameListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GameListModel::gameAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row] : -1;
}

int GameListModel::rowOf(GameId game) const
{
    return int(m_rows.indexOf(game.value));
}

QVariant GameListModel::data(const QModelIndex& index, int role) const
{
    const int game = gameAt(index.row());
    if (!index.isValid() || game < 0)
        return {};
    const Catalogue& catalogue = m_model.catalogue();
    const GameRecord& record = catalogue.game(GameId(game));
    const EmulatorRecord* emulator = catalogue.findEmulator(record.emulator());
    switch (role) {
    case Qt::DisplayRole:
        return GamesStore::GameListText(catalogue, GameId(game));
    case GameRole:
        return game;
    case NameRole:
    case TitleRole:
        return record.strName;
    case EmulatorRole:
        return emulator ? emulator->strName : QString();
    case SystemRole:
        return emulator ? emulator->strSystem : QString();
    case YearRole:
        return record.strYear;
    case MakerRole:
        return record.strManufacturer;
    case GenreRole:
        return record.strGenre;
    case PlayersRole:
        return record.lngPlayers;
    case RatingRole:
        return record.sngRating;
    case FavouriteRole:
        return record.booFavourite;
    case TimesPlayedRole:
        return record.lngPlayCount;
    case TimePlayedRole:
        return record.dtePlayTime;
    case FileRole:
        return record.strFile;
    case MediaFilesRole: {
        QStringList files;
        for (const MediaSearchPath& media : record.MediaLocations) {
            if (!media.strSearchPath.isEmpty())
                files.append(media.strSearchPath);
        }
        return files;
    }
    case PictureRole:
        for (const MediaSearchPath& media : record.MediaLocations) {
            if (IsPicture(media.strSearchPath))
                return media.strSearchPath;
        }
        return QString();
    case VideoRole:
        for (const MediaSearchPath& media : record.MediaLocations) {
            if (media.mtpMediaType == mediatypeVideo && !media.strSearchPath.isEmpty())
                return media.strSearchPath;
        }
        return QString();
    default:
        return {};
    }
}

bool GameListModel::IsPicture(const QString& path)
{
    static const QStringList extensions{QStringLiteral(".png"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                        QStringLiteral(".bmp"), QStringLiteral(".gif"), QStringLiteral(".webp")};
    for (const QString& extension : extensions) {
        if (path.endsWith(extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QHash<int, QByteArray> GameListModel::roleNames() const
{
    return {
        {Qt::DisplayRole, "display"}, {GameRole, "game"},         {NameRole, "name"},
        {EmulatorRole, "emulator"},   {SystemRole, "system"},     {YearRole, "year"},
        {MakerRole, "maker"},         {GenreRole, "genre"},       {PlayersRole, "players"},
        {RatingRole, "rating"},       {FavouriteRole, "favourite"}, {TimesPlayedRole, "timesPlayed"},
        {TimePlayedRole, "timePlayed"}, {FileRole, "file"},       {MediaFilesRole, "mediaFiles"},
        {TitleRole, "title"},         {PictureRole, "picture"},   {VideoRole, "video"},
    };
}

} // namespace kavra
