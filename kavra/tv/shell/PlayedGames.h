#pragma once

#include "catalogue/CatalogueIds.h"

#include <QDateTime>
#include <QHash>
#include <QIdentityProxyModel>
#include <QString>

namespace kavra {

class CatalogueModel;
class GameListModel;

// The game list with when each game was last played (role "lastPlayed",
// milliseconds since 1970, 0 for never), which the catalogue does not keep. Every
// play the catalogue counts, at the desk or here, is noted with its time in
// `<application folder>/CouchPlays.txt` (a line of time, emulator, name and
// file, tab-separated, the newest first), so the recently played games come
// back after a restart.
class PlayedGames : public QIdentityProxyModel {
    Q_OBJECT
public:
    static constexpr int LastPlayedRole = Qt::UserRole + 200;
    static constexpr auto FileName = "CouchPlays.txt";
    // The plays kept: the oldest go beyond it.
    static constexpr int Kept = 500;

    // `path` empty: nothing is kept beyond this run.
    PlayedGames(CatalogueModel& model, GameListModel& games, QString path, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The game was played at `when`.
    void played(GameId game, const QDateTime& when);
    // Milliseconds since 1970 of the game's last play; 0 for never.
    qint64 lastPlayed(GameId game) const;
    // How many games the plays noted are of.
    int count() const { return int(m_times.size()); }

    // What saving the plays last came to; empty when it worked.
    const QString& problem() const { return m_problem; }

private:
    QString keyOf(GameId game) const;
    void save();

    CatalogueModel& m_model;
    GameListModel& m_games;
    QString m_path;
    QHash<QString, qint64> m_times; // by keyOf
    QString m_problem;
};

} // namespace kavra
