#pragma once

#include "catalogue/ToolEmulators.h"
#include "localisation/Message.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace kavra {

class AppContext;
class Catalogue;

// The list of one emulator's games as a plain text file or an HTML page,
// one line per game with the chosen items.
class RomDetailsReport {
public:
    struct Options {
        int emulator = -1;
        bool html = true;
        bool includeExtractedFile = false; // the file inside the ZIP; single-image emulators only
        bool hidePaths = false;            // the game file's name without its folder
        bool includeName = false;
        bool includeManufacturerAndYear = false;
        bool includeCrc = false; // the CRC-32 of the game's image; single-image emulators only
    };

    struct Result {
        enum class Status {
            Written,
            NoOutputFile, // nothing to write to: nothing done
            NoEmulator,   // no emulator of the list chosen: nothing done
            Stopped,      // stopped while working out CRCs: nothing written
            WriteFailed,  // the file could not be written; an old one is left as it was
        };
        Status status = Status::Written;
        int games = 0; // lines written
        // For a failure: the message to show, its replacement text and,
        // for a write that failed, the file and the reason.
        std::optional<Message> message;
        QString replacement;
        QString detail;
    };

    // Caption of the progress while the CRCs are worked out.
    static constexpr int kCrcProgressText = 290;

    // The emulators a report can be written for.
    static QList<EmulatorChoice> Emulators(const Catalogue& catalogue);
    // "Include extracted file" and "Include 32-bit CRC" apply to the emulator.
    static bool ImageItemsApply(const Catalogue& catalogue, int emulatorIndex);

    // Writes the report of the emulator's games, which are not removed, in
    // catalogue order, dated `generatedAt`, replacing `path` only once the whole
    // report is written.
    static Result Write(AppContext& context, const Options& options, const QString& path,
                        const QDateTime& generatedAt = QDateTime::currentDateTime());
};

} // namespace kavra
