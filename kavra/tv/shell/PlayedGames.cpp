#include "shell/PlayedGames.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/GameListModel.h"
#include "files/TextFile.h"

#include <QFile>
#include <algorithm>

namespace kavra {

PlayedGames::PlayedGames(CatalogueModel& model, GameListModel& games, QString path, QObject* parent)
    : QIdentityProxyModel(parent), m_model(model), m_games(games), m_path(std::move(path))
{
    setSourceModel(&games);
    if (!m_path.isEmpty() && QFile::exists(m_path)) {
        for (const QString& line : ReadLines(m_path)) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            bool ok = false;
            const qint64 when = fields.value(0).toLongLong(&ok);
            if (fields.size() != 4 || !ok || when <= 0)
                continue;
            const QString key = fields.mid(1).join(QLatin1Char('\t'));
            m_times.insert(key, std::max(when, m_times.value(key)));
        }
    }
    connect(&model, &CatalogueModel::statisticsChanged, this,
            [this](GameId game) { played(game, QDateTime::currentDateTimeUtc()); });
}

QString PlayedGames::keyOf(GameId game) const
{
    const Catalogue& catalogue = m_model.catalogue();
    const GameRecord* record = catalogue.findGame(game);
    if (!record)
        return {};
    // Names and paths hold no tabs or line breaks (the catalogue's own files forbid them).
    return catalogue.emulatorOf(*record).strName + QLatin1Char('\t') + record->strName + QLatin1Char('\t')
        + record->strFile;
}

qint64 PlayedGames::lastPlayed(GameId game) const
{
    const QString key = keyOf(game);
    return key.isEmpty() ? 0 : m_times.value(key);
}

void PlayedGames::played(GameId game, const QDateTime& when)
{
    const QString key = keyOf(game);
    if (key.isEmpty())
        return;
    m_times.insert(key, when.toMSecsSinceEpoch());
    save();
    const int row = m_games.rowOf(game);
    if (row >= 0) {
        const QModelIndex changed = index(row, 0);
        Q_EMIT dataChanged(changed, changed, {LastPlayedRole});
    }
}

void PlayedGames::save()
{
    QList<std::pair<qint64, QString>> plays;
    for (auto it = m_times.cbegin(); it != m_times.cend(); ++it)
        plays.append({it.value(), it.key()});
    std::sort(plays.begin(), plays.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (plays.size() > Kept) {
        for (qsizetype i = Kept; i < plays.size(); ++i)
            m_times.remove(plays[i].second);
        plays.resize(Kept);
    }
    if (m_path.isEmpty())
        return;
    QStringList lines;
    for (const auto& [when, key] : plays)
        lines.append(QString::number(when) + QLatin1Char('\t') + key);
    const FileWrite written = WriteLines(m_path, lines);
    m_problem = written ? QString() : written.text();
}

QVariant PlayedGames::data(const QModelIndex& index, int role) const
{
    if (role != LastPlayedRole)
        return QIdentityProxyModel::data(index, role);
    if (!index.isValid())
        return {};
    return lastPlayed(GameId(m_games.gameAt(index.row())));
}

QHash<int, QByteArray> PlayedGames::roleNames() const
{
    QHash<int, QByteArray> roles = QIdentityProxyModel::roleNames();
    roles.insert(LastPlayedRole, "lastPlayed");
    return roles;
}

} // namespace kavra
