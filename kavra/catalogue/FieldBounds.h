#pragma once

#include <QString>

namespace kavra {

struct EmulatorRecord;
struct GameRecord;
struct MediaSearchPath;

// The longest texts the fields of a record take, in characters: far beyond
// what a user types or a real list, DAT or file system holds, and short
// enough that every line of the catalogue files stays well within what their
// readers take (a megabyte), so that no save can ever make a file that does
// not load again. Records are fitted where their values enter the catalogue
// (an import, a match, a replacement, an edit); the games file's writer cuts
// any text still beyond its bound.
struct FieldBounds {
    // Names of games and emulators, makers, genres and the other
    // standing-data texts, names of media locations, parameter values.
    static constexpr qsizetype kName = 1024;
    static constexpr qsizetype kYear = 64;
    // Game files, folders, media files, programs: beyond the longest path
    // any common system takes (4096 bytes on Linux).
    static constexpr qsizetype kPath = 4096;
    // Command lines and the other free texts.
    static constexpr qsizetype kText = 8192;

    // `text`, cut at `bound` characters (never inside a surrogate pair).
    static QString Bounded(QString text, qsizetype bound);
    // Cuts every text of the record to its bound; true when one was cut.
    static bool Fit(GameRecord& game);
    static bool Fit(EmulatorRecord& emulator);
    static bool Fit(MediaSearchPath& location);
};

} // namespace kavra
