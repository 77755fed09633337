#pragma once

#include "catalogue/CatalogueIds.h"
#include "catalogue/MediaSearchPath.h"
#include "media/MediaSearchResult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace kavra {

class AppContext;
class clsLocaliser;
struct GameRecord;

// The media search of the Find Resource Files window and of kavra-cli: looks
// for the media files of the games of one or all emulators in a list of
// locations and attaches what it finds. Each location is listed once and its
// files indexed, so a game costs a lookup per location; a game's CRC is
// worked out only when its name finds nothing somewhere, once, on other
// threads ahead of the search. Progress and Stop go through the prompter.
class MediaSearch {
public:
    struct Request {
        int emulator = -1; // the games of this emulator; -1 every game
        QList<MediaSearchPath> locations;
        bool removeMissing = false; // first drop media items whose files are gone
    };

    // An entry of the window's emulator list: its text and item data.
    struct EmulatorChoice {
        QString text;
        int emulator = -1;
    };

    explicit MediaSearch(AppContext& context);

    MediaSearchResult MatchMediaFiles(const Request& request);

    // "All emulators" (-1) first, then every emulator that has games of its own
    // to search: not the favourites, not single-game emulators, not removed.
    static QList<EmulatorChoice> EmulatorChoices(const AppContext& context);
    // The locations an entry searches: the preferences' default locations
    // for -1, else the emulator's own.
    static QList<MediaSearchPath> LocationsFor(const AppContext& context, int emulator);

    // Drops the game's media items whose files are gone from a drive that is
    // ready; the last item is emptied instead, as a game keeps one. Returns
    // how many went.
    static int RemoveMissingMedia(GameRecord& game, const std::function<bool(const QString&)>& driveReady);

    // The lines of the result list, in its order: the locations not searched
    // and the games not read first, then the misses sorted ignoring case, each
    // as kind, game, " / ", file, " [", emulator, "]".
    static QStringList ResultLines(const clsLocaliser& localiser, const MediaSearchResult& result);
    // What the copy button puts on the clipboard: every line followed by CR LF.
    static QString ClipboardText(const QStringList& lines);
    // After a search: says what ended it when an error did, then asks whether
    // to show the result list when it has lines. True: show it.
    [[nodiscard]] static bool OfferResults(AppContext& context, const MediaSearchResult& result);

private:
    void run(const Request& request, MediaSearchResult& result);
    QList<GameId> consideredGames(int emulator) const;

    AppContext& m_context;
};

} // namespace kavra
