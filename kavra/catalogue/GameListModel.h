#pragma once

#include "catalogue/GameNameFilter.h"
#include "catalogue/GamesListing.h"

#include <QAbstractListModel>
#include <QString>

namespace kavra {

class CatalogueModel;

// The games of the selected emulators as a list model, in the order the
// games list shows them, narrowed by the quick filter. It follows the
// catalogue through its CatalogueModel: added games take their place,
// removed ones leave, changed ones are shown anew. The couch mode shows it
// as it is; the desk window's games list is filled from the same rules.
class GameListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        GameRole = Qt::UserRole + 1, // the value of the game's GameId
        NameRole,
        EmulatorRole,
        SystemRole,
        YearRole,
        MakerRole,
        GenreRole,
        PlayersRole,
        RatingRole,
        FavouriteRole,
        TimesPlayedRole,
        TimePlayedRole, // days, with the fraction of a day
        FileRole,
        MediaFilesRole, // the game's media files, in its order
        TitleRole,      // the name, under the name themes of the couch mode use
        PictureRole,    // the first picture among the media files; empty when there is none
        VideoRole,      // the first media file of the video kind; empty when there is none
    };

    explicit GameListModel(CatalogueModel& model, QObject* parent = nullptr);

    // Which games: those listed for the emulators of `selectedIndices` (an
    // index list) in `mode`.
    void setSelection(const QString& selectedIndices, GamesListing::Mode mode);
    // Only the games whose name holds every word of `query`.
    void setFilter(const QString& query);
    QString filter() const { return m_query; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Whether a media file is a picture, by its extension.
    static bool IsPicture(const QString& path);

    // The game shown in `row`; -1 beyond the rows.
    int gameAt(int row) const;
    // The row showing `game`; -1 when it is not shown.
    int rowOf(GameId game) const;

private:
    void Refill();
    void Add(const QList<GameId>& games);
    void Remove(const QList<GameId>& games);
    void Change(const QList<GameId>& games);
    void ChangeRow(GameId game, const QList<int>& roles);
    // The shown rows from the listed games and the filter.
    QList<int> Filtered();

    CatalogueModel& m_model;
    QString m_selected;
    GamesListing::Mode m_mode = GamesListing::Mode::AllSelected;
    QString m_query;
    QList<int> m_listed; // every game of the selection, in list order
    QList<int> m_rows;   // the listed games the filter lets through
    GameNameFilter m_filter;
    bool m_filterReady = false;
};

} // namespace kavra
