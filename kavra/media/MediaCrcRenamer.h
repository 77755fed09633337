#pragma once

#include "files/FileWrite.h"
#include "localisation/Message.h"

#include <QString>
#include <optional>

namespace kavra {

class AppContext;

// Renames the media files of a single-image emulator's games after the CRC
// of each game's image, keeping their extensions, so that they are found
// again when game files are renamed. Every file handled is logged to the
// results file. No media file is ever lost: a file is moved only when no
// other media item still points to it, a file some media item points to is
// never replaced, and each game points to its file under the name it has on
// disk after every step, so a run that stops part-way leaves the catalogue
// matching the disk.
class MediaCrcRenamer {
public:
    struct Options {
        int emulator = -1;
        bool move = false;        // rename the files; false keeps them and makes renamed copies
        bool overwrite = false;   // replace files that carry the new name already
        bool renameShared = true; // also files that several media items point to
    };

    struct Result {
        enum class Status {
            Done,
            Stopped,           // the user stopped the run
            NotSingleImage,    // the emulator is no single-image emulator of the list
            ResultsFileFailed, // the results file could not be written; the run ended there
        };
        Status status = Status::Done;
        QString resultsFile;
        int games = 0;     // games of the emulator handled
        int renamed = 0;   // media items now pointing to their new name
        int notRenamed = 0; // media items logged with a reason and left as they were
        int skippedShared = 0; // shared files left alone without renameShared
        // For a failure: the message to show, its replacement text and, when
        // the results file failed, why.
        std::optional<Message> message;
        QString replacement;
        QString detail;
    };

    static constexpr auto ResultsFileName = "Output/FileName to CRC wizard results.txt";
    // Caption of the progress.
    static constexpr int kProgressText = 195;

    // The results file under the application folder.
    static QString ResultsFilePath(const AppContext& context);
    // The folder of `path`, the CRC text and the extension of `path` in upper
    // case after a "." (which stays when there is no extension).
    static QString NewMediaName(const QString& path, const QString& crc);

    // The run over every game of the emulator, reporting progress and
    // stopping when the user asks to; media paths change in the catalogue in
    // memory, to be saved with the games. Each move is recorded before it is
    // made (MediaMoveJournal): Finish saves the games and drops the record.
    static Result Run(AppContext& context, const Options& options);
    // After a run: saves the games file, and once it says where the moved
    // files are, drops the record of the moves.
    static FileWrite Finish(AppContext& context);
};

} // namespace kavra
