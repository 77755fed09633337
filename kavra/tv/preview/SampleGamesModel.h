#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace kavra {

// A made-up list of games, sorted by title, for looking at the couch mode
// and measuring it before it shows the catalogue: roles "title" and
// "picture" (a file's path, empty for every `missingEvery`th game), and
// "year", "genre", "players", "favourite", "timesPlayed" made up from the row.
class SampleGamesModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { TitleRole = Qt::UserRole + 1, PictureRole, YearRole, GenreRole, PlayersRole, FavouriteRole, TimesPlayedRole };

    SampleGamesModel(int count, QStringList pictures, int missingEvery = 0, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static QStringList Titles(int count);
    static const QStringList& Genres();

private:
    QStringList m_titles;
    QStringList m_pictures;
    int m_missingEvery;
};

} // namespace kavra
