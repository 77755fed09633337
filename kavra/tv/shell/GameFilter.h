#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

namespace kavra {

// The games a screen shows ("Games" in QML): the list of the system chosen,
// narrowed by genre, players, year, favourites and a search of the titles,
// and ordered as the list is or by a statistic (most recently or most often
// played first, unplayed games left out). Roles are the list's own, passed
// through. Filtering looks at each row once per change, in C++, so a list
// of 100,000 games stays quick and QML sees only the rows shown.
class GameFilter : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(QString genre READ genre WRITE setGenre NOTIFY filterChanged)
    Q_PROPERTY(QString year READ year WRITE setYear NOTIFY filterChanged)
    // 0: any number of players.
    Q_PROPERTY(int players READ players WRITE setPlayers NOTIFY filterChanged)
    Q_PROPERTY(bool favourites READ favourites WRITE setFavourites NOTIFY filterChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY filterChanged)
    // Empty: as listed; else a role ("lastPlayed", "timesPlayed") to order
    // by, highest first.
    Q_PROPERTY(QString order READ order WRITE setOrder NOTIFY filterChanged)
    // Whether any of genre, year, players, favourites or search narrows the list.
    Q_PROPERTY(bool active READ active NOTIFY filterChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The games before filtering.
    Q_PROPERTY(int total READ total NOTIFY countChanged)
public:
    explicit GameFilter(QObject* parent = nullptr);

    const QString& genre() const { return m_genre; }
    void setGenre(const QString& genre);
    const QString& year() const { return m_year; }
    void setYear(const QString& year);
    int players() const { return m_players; }
    void setPlayers(int players);
    bool favourites() const { return m_favourites; }
    void setFavourites(bool favourites);
    const QString& search() const { return m_search; }
    void setSearch(const QString& search);
    const QString& order() const { return m_order; }
    void setOrder(const QString& order);
    bool active() const;
    int count() const { return rowCount(); }
    int total() const;

    // Every filter off (the order stays).
    Q_INVOKABLE void clear();
    // The values `role` has among all the games before filtering, each once,
    // empty ones and zeros left out: numbers in numeric order, texts
    // alphabetically.
    Q_INVOKABLE QStringList choices(const QString& role) const;
    // A row of this list in the list filtered, and back; -1 for none.
    Q_INVOKABLE int sourceRow(int row) const;
    Q_INVOKABLE int rowOf(int sourceRow) const;

    // Whether `title` holds every word of `search`, letter case and accents aside.
    static bool Matches(const QString& title, const QStringList& words);
    // The search's words as Matches compares them.
    static QStringList Words(const QString& search);

    void setSourceModel(QAbstractItemModel* model) override;

Q_SIGNALS:
    void filterChanged();
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    struct Roles {
        int title = -1;
        int genre = -1;
        int year = -1;
        int players = -1;
        int favourite = -1;
        int order = -1;
    };
    int roleOf(const QString& name) const;
    void findRoles();
    // Runs the filter again after a change of one of its settings.
    void refilter();
    void applyOrder();

    QString m_genre;
    QString m_year;
    int m_players = 0;
    bool m_favourites = false;
    QString m_search;
    QStringList m_words;
    QString m_order;
    Roles m_roles;
};

} // namespace kavra
