#pragma once

#include "catalogue/MediaSearchPath.h"
#include "files/FileWrite.h"
#include "online/ScrapeKinds.h"
#include "online/ScrapeRequest.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kavra {

class AppContext;
struct GameRecord;

// Puts what a scrape found into a game: details into the record, the
// description into the game's information text, pictures and videos into
// the emulator's media location of their kind (added, with its folder, where
// the emulator has none), each file named after the game file so that the
// media search finds it again. What the user set is left alone unless
// `overwrite`: a field takes a value when it is empty or holds what a scan
// gives (the name of the game file, one player, no rating); a media file is
// written only where none is. In a dry run nothing is changed and the
// changes are only told.
class ScrapeApplier {
public:
    ScrapeApplier(AppContext& context, int emulatorIndex, bool overwrite, bool dryRun);

    // Whether the game's field would take a value.
    bool Takes(const GameRecord& game, ScrapeField field) const;
    // Whether the game lacks the kind: no media item of its location with a
    // file that exists, and no file where the scrape would write it.
    bool Lacks(const GameRecord& game, MediaKind kind);

    // A file to put for a game, in two steps: `write` may run on another
    // thread meanwhile (it holds all it needs), and Attach() then gives the
    // game the file it wrote.
    struct PlannedFile {
        int gameIndex = -1;
        MediaKindLocation kind;
        QString what; // a field or media kind name
        QString target;
        QString source;
        // Whether a file was there already: found out by `write` when it
        // runs (on the thread that writes it), else before it is planned.
        std::shared_ptr<bool> existed;
        std::function<FileWrite()> write;
    };

    // Gives the game a value; the change, when there is one. With `later`, a
    // file to write (the description) is handed back there instead, with no
    // change yet.
    std::optional<ScrapeChange> ApplyField(int gameIndex, ScrapeField field, const QString& value, const QString& source,
                                           std::optional<PlannedFile>* later = nullptr);
    // Puts the media file (a file of the cache) where the kind's files go
    // and attaches it; `problem` says why not when it could not. `later` as above.
    std::optional<ScrapeChange> ApplyMedia(int gameIndex, MediaKind kind, const QString& file, const QString& extension,
                                           const QString& source, QString& problem, std::optional<PlannedFile>* later = nullptr);
    // The second step of a planned file, once `written` tells how its write went.
    std::optional<ScrapeChange> Attach(const PlannedFile& plan, const FileWrite& written, QString& problem);
    // The file a kind's media of the game goes to, with `extension`.
    QString MediaTarget(const GameRecord& game, MediaKind kind, const QString& extension);

    bool gamesChanged() const { return m_gamesChanged; }
    bool emulatorsChanged() const { return m_emulatorsChanged; }
    // The folders files went to, to be sent to the disk before the catalogue is saved.
    QStringList writtenFolders() const { return m_writtenFolders.values(); }

    // Longest description a scrape writes: well beyond any real one.
    static constexpr qsizetype kLongestDescription = 100000;

private:
    // The emulator's location for the kind, made when missing (not in a dry run).
    const MediaSearchPath* Location(const MediaKindLocation& kind);
    std::optional<ScrapeChange> ApplyDescription(int gameIndex, const QString& text, const QString& source,
                                                 std::optional<PlannedFile>* later);
    // Writes the planned file (now, or through `later`) and attaches it.
    std::optional<ScrapeChange> PutFile(PlannedFile plan, QString& problem, std::optional<PlannedFile>* later);
    bool IsDefaultName(const GameRecord& game) const;

    AppContext& m_context;
    int m_emulator;
    bool m_overwrite;
    bool m_dryRun;
    bool m_gamesChanged = false;
    bool m_emulatorsChanged = false;
    QHash<QString, MediaSearchPath> m_plannedLocations; // dry run: what would be added
    QSet<QString> m_writtenFolders;
    QStringList m_seenFolders; // the targets' folders as written, of m_writtenFolders
};

} // namespace kavra
