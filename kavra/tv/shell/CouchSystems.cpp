/*
 * Lays out the systems screen's tiles over the emulator list: list row 0, the favourites, stays
 * tile 0, tiles 1 and 2 are the recently and most played, and list row n becomes tile n + 2.
 * Inserted, removed and moved emulator rows are passed on as a whole reset, while data changes are
 * mapped to their tiles. Changes to the catalogue's games or statistics recount the games played
 * at least once, the most played tile's count.
 */
#include "shell/CouchSystems.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/EmulatorListModel.h"
#include "shell/PlayedGames.h"

namespace kavra {

namespace {

constexpr int RecentRow = 1;
constexpr int MostPlayedRow = 2;

} // namespace

CouchSystems::CouchSystems(CatalogueModel& model, EmulatorListModel& emulators, PlayedGames& played,
                           QString recentTitle, QString mostPlayedTitle, QObject* parent)
    : QAbstractListModel(parent),
      m_model(model),
      m_emulators(emulators),
      m_played(played),
      m_recentTitle(std::move(recentTitle)),
      m_mostPlayedTitle(std::move(mostPlayedTitle))
{
    // The emulators are few: any change of their rows is told as a new list.
    const auto reset = [this] {
        beginResetModel();
        endResetModel();
    };
    connect(&emulators, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(&emulators, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    connect(&emulators, &QAbstractItemModel::rowsInserted, this, reset);
    connect(&emulators, &QAbstractItemModel::rowsRemoved, this, reset);
    connect(&emulators, &QAbstractItemModel::rowsMoved, this, reset);
    connect(&emulators, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                // Both ends are mapped to tiles: list rows 1 to 3 become tiles 3 to 5, while row 0
                // stays tile 0.
                Q_EMIT dataChanged(index(rowOfListRow(from.row())), index(rowOfListRow(to.row())), roles);
            });
    connect(&model, &CatalogueModel::statisticsChanged, this, &CouchSystems::Recount);
    connect(&model, &CatalogueModel::gamesAdded, this, &CouchSystems::Recount);
    connect(&model, &CatalogueModel::gamesRemoved, this, &CouchSystems::Recount);
    connect(&model, &CatalogueModel::reset, this, &CouchSystems::Recount);
    // Counted once here, as the signals report only later changes.
    Recount();
}

void CouchSystems::Recount()
{
    const Catalogue& catalogue = m_model.catalogue();
    int played = 0;
    // A game counts once if its play count is above zero, however often it was played.
    for (GameId game : catalogue.games())
        played += catalogue.game(game).lngPlayCount > 0 ? 1 : 0;
    m_mostPlayed = played;
    // With no emulators there are no tiles, so nothing is signalled.
    if (rowCount() > MostPlayedRow)
        Q_EMIT dataChanged(index(RecentRow), index(MostPlayedRow));
}

int CouchSystems::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    const int emulators = m_emulators.rowCount();
    // The two extra tiles exist only while the list has a row: 5 list rows give 7 tiles, and an
    // empty list gives none.
    return emulators == 0 ? 0 : emulators + Leading - 1;
}

int CouchSystems::listRow(int row) const
{
    if (row == 0)
        return 0;
    // Tiles 1 and 2 and tiles past the end have no list row; tile 3 is list row 1.
    if (row < Leading || row >= rowCount())
        return -1;
    return row - Leading + 1;
}

int CouchSystems::rowOfListRow(int listRow) const
{
    // Row 0 and negative rows, such as -1 for an emulator not found, pass through unchanged.
    return listRow <= 0 ? listRow : listRow + Leading - 1;
}

QString CouchSystems::order(int row) const
{
    switch (row) {
    case RecentRow:
        return QStringLiteral("lastPlayed");
    case MostPlayedRow:
        return QStringLiteral("timesPlayed");
    default:
        return {};
    }
}

QVariant CouchSystems::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    // The order role is answered for every tile before any row is sent to the emulator list.
    if (role == OrderRole)
        return order(row);
    const int source = listRow(row);
    if (source >= 0)
        return m_emulators.data(m_emulators.index(source), role);
    // Only tiles 1 and 2 reach here: the recently played tile counts PlayedGames' rows, the most
    // played the games played at least once.
    switch (role) {
    case Qt::DisplayRole:
    case EmulatorListModel::NameRole:
    case EmulatorListModel::TitleRole:
        return row == RecentRow ? m_recentTitle : m_mostPlayedTitle;
    case EmulatorListModel::EmulatorRole:
        return -1;
    case EmulatorListModel::GameCountRole:
        return row == RecentRow ? m_played.count() : m_mostPlayed;
    case EmulatorListModel::FavouritesRole:
        return false;
    case EmulatorListModel::SystemRole:
    case EmulatorListModel::IconFileRole:
    case EmulatorListModel::PictureRole:
        return QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> CouchSystems::roleNames() const
{
    // The emulator list's role names plus "order", so the tiles offer the screens the same roles.
    QHash<int, QByteArray> roles = m_emulators.roleNames();
    roles.insert(OrderRole, "order");
    return roles;
}

} // namespace kavra
