#pragma once

#include "catalogue/ToolEmulators.h"

#include <QList>
#include <QString>

namespace kavra {

class Catalogue;

// Find-and-replace in game names, with proper case on request.
class GameNameReplacer {
public:
    static constexpr int kAllEmulators = -1;
    // Names the "all emulators" entry that heads the emulator list.
    static constexpr int kAllEmulatorsText = 84;

    struct Request {
        QString find;
        QString replace;
        bool properCase = false;
        int emulator = kAllEmulators;
    };

    struct Result {
        enum class Status {
            Done,
            NothingToFind, // an empty find text: nothing changed
        };
        Status status = Status::Done;
        QList<int> renamed; // games whose name changed
        // Games left as they were because their name would have become empty.
        QList<int> refused;
    };

    // The emulators offered after the "all emulators" entry.
    static QList<EmulatorChoice> Emulators(const Catalogue& catalogue);

    // "&Replace" is possible once there is something to find.
    static bool CanReplace(const Request& request) { return !request.find.isEmpty(); }

    // One name the request would change.
    struct Change {
        int game = -1;
        QString after;
        bool refused = false; // it would become empty, so it is left as it is

        bool operator==(const Change&) const = default;
    };
    // What ReplaceInNames would do, without doing it, in game order.
    static QList<Change> Preview(const Catalogue& catalogue, const Request& request);

    // Replaces every occurrence of the find text (letter case counts, left to
    // right) in the names of the emulator's games, or of all games, then sets
    // proper case when asked, also on names without an occurrence. A name
    // keeps no "|" or line break (see StorableText).
    static Result ReplaceInNames(Catalogue& catalogue, const Request& request);
};

} // namespace kavra
