#pragma once

#include <QAbstractListModel>
#include <QString>

namespace kavra {

class CatalogueModel;
class EmulatorListModel;
class PlayedGames;

// The systems screen's tiles: the catalogue's emulator list (favourites
// first) with two tiles of every system's games after the favourites, the
// recently played and the most played. Those have the role "order" (the
// role the games are ordered by, "lastPlayed" or "timesPlayed"; empty for
// the others) and the emulator -1.
class CouchSystems : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int OrderRole = Qt::UserRole + 100;
    // The tiles before the emulators: favourites, recently and most played.
    static constexpr int Leading = 3;

    CouchSystems(CatalogueModel& model, EmulatorListModel& emulators, PlayedGames& played, QString recentTitle,
                 QString mostPlayedTitle, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The emulator list's row of a tile; -1 for the recently and most played.
    int listRow(int row) const;
    // The tile of an emulator list's row.
    int rowOfListRow(int listRow) const;
    // The role the tile's games are ordered by; empty for the emulators' tiles.
    QString order(int row) const;

private:
    void Recount();

    CatalogueModel& m_model;
    EmulatorListModel& m_emulators;
    PlayedGames& m_played;
    QString m_recentTitle;
    QString m_mostPlayedTitle;
    int m_mostPlayed = 0; // games played at least once
};

} // namespace kavra
