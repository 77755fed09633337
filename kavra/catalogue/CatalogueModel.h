#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace kavra {

class Catalogue;

// Tells whoever shows the catalogue what changed in it. Whoever changes the
// catalogue (an engine operation, a dialog, a scrape) says so here once,
// after the change; the main window's panes, the couch mode's screens and
// the item models listen, so that no window has to know which others to
// refresh. Lives on the window thread: work on other threads hands its
// changes over before they are told.
class CatalogueModel : public QObject {
    Q_OBJECT
public:
    explicit CatalogueModel(Catalogue& catalogue, QObject* parent = nullptr);

    Catalogue& catalogue() { return m_catalogue; }
    const Catalogue& catalogue() const { return m_catalogue; }

    // The emulators (names, pictures, groups, the list of them) changed;
    // their games may list differently.
    void EmulatorsChanged() { Q_EMIT emulatorsChanged(); }
    // Games by their index in the catalogue.
    void GamesAdded(const QList<int>& games);
    void GamesRemoved(const QList<int>& games);
    void GamesChanged(const QList<int>& games);
    // A play was recorded: times played, time played, last played.
    void StatisticsChanged(int game) { Q_EMIT statisticsChanged(game); }
    // Everything was read anew or replaced: start over.
    void Reset() { Q_EMIT reset(); }

    // Changes with the catalogue's rules (GameRemoval, Favourites), told as
    // they are made. Saving them is the caller's part.
    // False for no game, a removed one, or one the user may not remove (GameRemoval::Removable).
    [[nodiscard]] bool RemoveGame(int game);
    int RemoveAllGamesOf(int emulator);
    // Games whose image file is gone from a drive that can be read.
    int RemoveMissingGamesOf(int emulator, const std::function<bool(const QString&)>& driveReady);
    void SetFavourite(int game, bool favourite);

Q_SIGNALS:
    void emulatorsChanged();
    void gamesAdded(const QList<int>& games);
    void gamesRemoved(const QList<int>& games);
    void gamesChanged(const QList<int>& games);
    void statisticsChanged(int game);
    void reset();

private:
    // The emulator's games that are not removed.
    QList<int> GamesOf(int emulator) const;
    // Those of `games` removed since.
    QList<int> Removed(const QList<int>& games) const;

    Catalogue& m_catalogue;
};

} // namespace kavra
