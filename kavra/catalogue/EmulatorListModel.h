#pragma once

#include "catalogue/CatalogueIds.h"

#include <QAbstractListModel>
#include <QList>

namespace kavra {

class CatalogueModel;

// The catalogue's emulators as a list model: the favourites entry first,
// then every emulator in the catalogue's order, removed ones left out, each
// with its system, picture and number of games. It follows the catalogue
// through its CatalogueModel.
class EmulatorListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        EmulatorRole = Qt::UserRole + 1, // the value of the emulator's EmulatorId
        NameRole,
        SystemRole,
        IconFileRole,
        GameCountRole, // for the favourites entry: the favourite games
        FavouritesRole,
        TitleRole,   // the name, under the name themes of the couch mode use
        PictureRole, // the emulator's picture, else its icon
    };

    explicit EmulatorListModel(CatalogueModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int emulatorAt(int row) const;
    int rowOf(EmulatorId emulator) const;

private:
    void Refill();
    void Recount();

    CatalogueModel& m_model;
    QList<int> m_rows;
    QList<int> m_counts; // by the value of an EmulatorId
};

} // namespace kavra
