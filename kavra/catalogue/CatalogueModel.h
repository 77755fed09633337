#pragma once

#include "catalogue/CatalogueIds.h"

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
    void GamesAdded(const QList<GameId>& games);
    void GamesRemoved(const QList<GameId>& games);
    void GamesChanged(const QList<GameId>& games);
    // A play was recorded: times played, time played, last played.
    void StatisticsChanged(GameId game) { Q_EMIT statisticsChanged(game); }
    // Everything was read anew or replaced: start over.
    void Reset() { Q_EMIT reset(); }

    // Changes with the catalogue's rules (GameRemoval, Favourites), told as
    // they are made. Saving them is the caller's part.
    // False for no game, a removed one, or one the user may not remove (GameRemoval::Removable).
    [[nodiscard]] bool RemoveGame(GameId game);
    int RemoveAllGamesOf(EmulatorId emulator);
    // Games whose image file is gone from a drive that can be read.
    int RemoveMissingGamesOf(EmulatorId emulator, const std::function<bool(const QString&)>& driveReady);
    void SetFavourite(GameId game, bool favourite);

Q_SIGNALS:
    void emulatorsChanged();
    void gamesAdded(const QList<kavra::GameId>& games);
    void gamesRemoved(const QList<kavra::GameId>& games);
    void gamesChanged(const QList<kavra::GameId>& games);
    void statisticsChanged(kavra::GameId game);
    void reset();

private:
    // Those of `games` removed since.
    QList<GameId> Removed(const QList<GameId>& games) const;

    Catalogue& m_catalogue;
};

} // namespace kavra
