#pragma once

#include "catalogue/GameRecord.h"
#include "scan/DetachedContext.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kavra {

class AppContext;

struct MergeRequest {
    int emulatorIndex = -1;
    bool removeRedundantGames = false;
    bool renameAllGames = false;
    QList<GameRecord> foundGames;
    // The standing-data lists as the scan left them.
    QStringList genres;
    QStringList origins;
    // Write the games file (and the genre and country lists, when they grew).
    bool save = true;
};

struct MergeOutcome {
    bool stopped = false; // nothing to adopt
    int added = 0;
    int removed = 0;
    // Single-image ZIP games without an image element, left out.
    int unresolvedZipGames = 0;
    // The file that could not be written (empty: all written, or none asked for).
    QString unsavedFile;
    // Which file it was and why, in one line ("... could not be saved: No space left on device").
    QString unsavedReason;
    // The resource file was a damaged DAT, of which nothing was taken: where and why.
    QString resourceDamage;
    // Every game of the catalogue after the merge, laid out as the files
    // lay them out (CatalogueFiles): Adopt puts them in place of its games.
    QList<GameRecord> games;
    QStringList genres;
    QStringList origins;
};

// The multi-add wizard's last step: games of the emulator whose files are
// gone are removed, its games are renamed from the resource file, the found
// games are appended, and the games file is saved. Run works on a copy of the
// catalogue taken when the merge is made, so it may run on another thread;
// Adopt then puts the result into the catalogue at once. A merge that is
// stopped, or never adopted, leaves the catalogue as it was.
class MultiAddMerge {
public:
    MultiAddMerge(const AppContext& context, MergeRequest request);

    [[nodiscard]] MergeOutcome Run(const WorkCallbacks& callbacks) const&;
    // The same for a merge that is not kept: the found games move into the
    // catalogue instead of being copied.
    [[nodiscard]] MergeOutcome Run(const WorkCallbacks& callbacks) &&;

    static void Adopt(AppContext& context, MergeOutcome&& outcome);

    // A found game is merged when it has a name and a file and is not removed.
    static bool IsMerged(const GameRecord& found);
    // A single-image ZIP game whose image inside the archive is not known: no
    // element was chosen, or the archive could not be read.
    static bool IsUnresolvedZipGame(const AppContext& context, int emulatorIndex, const GameRecord& found);

private:
    // `movable`: the found games, when they may be moved from.
    MergeOutcome run(const WorkCallbacks& callbacks, QList<GameRecord>* movable) const;

    ContextSnapshot m_snapshot;
    MergeRequest m_request;
};

} // namespace kavra
