#include "catalogue/EmulatorListModel.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueModel.h"

namespace kavra {

EmulatorListModel::EmulatorListModel(CatalogueModel& model, QObject* parent)
    : QAbstractListModel(parent), m_model(model)
{
    connect(&model, &CatalogueModel::reset, this, &EmulatorListModel::Refill);
    connect(&model, &CatalogueModel::emulatorsChanged, this, &EmulatorListModel::Refill);
    for (auto signal : {&CatalogueModel::gamesAdded, &CatalogueModel::gamesRemoved, &CatalogueModel::gamesChanged})
        connect(&model, signal, this, &EmulatorListModel::Recount);
    Refill();
}

void EmulatorListModel::Refill()
{
    beginResetModel();
    m_rows.clear();
    for (EmulatorId id : m_model.catalogue().emulatorsWithFavourites())
        m_rows.append(id.value);
    endResetModel();
    Recount();
}

void EmulatorListModel::Recount()
{
    const Catalogue& catalogue = m_model.catalogue();
    QList<int> counts(catalogue.emulatorIdEnd(), 0);
    for (GameId id : catalogue.games()) {
        const GameRecord& game = catalogue.game(id);
        if (game.intEmulator >= 0 && game.intEmulator < counts.size())
            ++counts[game.intEmulator];
        // The favourites entry counts the favourite games.
        if (game.booFavourite && !counts.isEmpty() && game.intEmulator != 0)
            ++counts[0];
    }
    if (counts == m_counts)
        return;
    m_counts = counts;
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {GameCountRole});
}

int EmulatorListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int EmulatorListModel::emulatorAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row] : -1;
}

int EmulatorListModel::rowOf(EmulatorId emulator) const
{
    return int(m_rows.indexOf(emulator.value));
}

QVariant EmulatorListModel::data(const QModelIndex& index, int role) const
{
    const int emulator = emulatorAt(index.row());
    if (!index.isValid() || emulator < 0)
        return {};
    const Catalogue& catalogue = m_model.catalogue();
    const EmulatorRecord& record = catalogue.emulator(EmulatorId(emulator));
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
    case TitleRole:
        return record.strName;
    case EmulatorRole:
        return emulator;
    case SystemRole:
        return record.strSystem;
    case IconFileRole:
        return record.intIconIndex >= 0 ? catalogue.gstrEmulatorIcons.value(record.intIconIndex) : QString();
    case GameCountRole:
        return m_counts.value(emulator);
    case FavouritesRole:
        return record.booFavouritesEmulator;
    case PictureRole:
        if (!record.strPreviewImage.isEmpty())
            return record.strPreviewImage;
        return record.intIconIndex >= 0 ? catalogue.gstrEmulatorIcons.value(record.intIconIndex) : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> EmulatorListModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {EmulatorRole, "emulator"},   {NameRole, "name"},
            {SystemRole, "system"},       {IconFileRole, "iconFile"},   {GameCountRole, "gameCount"},
            {FavouritesRole, "favourites"}, {TitleRole, "title"},       {PictureRole, "picture"}};
}

} // namespace kavra
