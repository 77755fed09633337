#pragma once

#include "emulators/EmulatorNames.h"
#include "import/GameListFormat.h"
#include "import/GameListReader.h"
#include "import/ImportPathMap.h"
#include "import/ImportedGame.h"

#include <QList>
#include <QMap>
#include <QString>

namespace kavra {

class AppContext;
class Prompter;

// What an import tells about one entry of the list.
enum class ImportNote {
    // The entry was skipped:
    NoGameFile,      // the entry names no game file
    LineBreakInPath, // its game file's path holds a line break, which no catalogue line can
    Duplicate,       // its game file was named by an earlier entry of the list
    // The game was imported, as given:
    FileMissing,     // no file at its path (it is kept: the drive may be away)
    OutsideFolder,   // its relative path leads out of the list's folder
    NotUtf8,         // its path was not UTF-8 and was read as Windows-1252
    MediaMissing,    // a media file of it is not there
    MediaUnusable,   // a media path holds a "|" or a line break, which the games file cannot keep; left out
    WindowsPath,     // its path is a Windows one, kept as written (a path map moves such paths)
    FieldNotUtf8,    // a field (the note's path names it) was not UTF-8 and was read as Windows-1252
    LoneAmpersand,   // an "&" that starts no reference was read as written
    InformationNotSaved, // its description could not be written as its information text
};
// The note in English, for kavra-cli; a window shows its own language's.
QString ImportNoteText(ImportNote note);
bool IsSkipNote(ImportNote note);

struct ImportNoteAt {
    ImportNote note;
    qint64 line = 0; // of the entry in the list
    QString path;    // the file the note is about (the field, for FieldNotUtf8)

    bool operator==(const ImportNoteAt&) const = default;
};

// The result of an import. Nothing is changed unless it is Imported: a list
// that does not read to its end, or a run the user stops, leaves the catalogue
// as it was.
struct GameImportSummary {
    enum Outcome {
        Imported,
        Stopped,    // the user asked to stop
        Unreadable, // the list could not be opened or read to its end: see problem
        NoEmulator, // the emulator index names no emulator that holds games
        EmulatorNameRefused, // the new emulator's name cannot be stored: see emulatorName
    };
    Outcome outcome = Unreadable;
    GameListProblem problem;
    EmulatorNames::Check emulatorName;
    int emulatorIndex = -1;       // the emulator the games went into
    bool emulatorCreated = false; // made for this import
    qint64 entries = 0;  // games the list holds
    int added = 0;
    int updated = 0;     // already in the catalogue, and given something
    int unchanged = 0;   // already in the catalogue, with nothing new for it
    int skipped = 0;
    QMap<ImportNote, qint64> counts; // entries of each note
    QList<ImportNoteAt> notes;       // the first kKeptNotes, in list order

    static constexpr int kKeptNotes = 200;
};

struct GameImportOptions {
    GameListFormat format = GameListFormat::EsGameList;
    QString listFile;
    int emulatorIndex = -1;
    // Games already in the catalogue (the same file, letter case aside) take
    // every value the list gives; without it only the fields they lack.
    bool overwrite = false;
    QString progressCaption;
    // With emulatorIndex -1: the name of an emulator the import makes, set up
    // as such lists' games need (one file each, passed with its full path).
    // It is made only when the import succeeds.
    QString newEmulator;
    // Paths moved as they are read, as import-emulator moves an emulator's:
    // a list written on another machine comes over with OLD=NEW.
    QList<ImportPathMap::Mapping> pathMap;
    // The folder the list's relative paths start from; empty: the list's own.
    // ES-DE keeps its lists apart from the games they name.
    QString romFolder;
    // A folder of media in a folder per kind (screenshots, covers, marquees,
    // titlescreens, videos, ...), as ES-DE's downloaded_media/<system>: each
    // game's files are found there by its game file's path under the ROM folder.
    QString mediaFolder;
};

// The folder where an imported description is written as a game's
// information text: "game info/<emulator>" in the application folder.
QString ImportedInformationFolder(const AppContext& context, const QString& emulatorName);

// Imports the games of another front end's list into one emulator (an
// existing one or one it makes): new games
// are added with all the list gives them, games of the emulator with the
// same file are updated as `overwrite` says. Genres new to the genre list
// join it, as matching adds them. Reads the list once, as it goes, showing
// progress through the context's prompter, which can stop the run.
[[nodiscard]] GameImportSummary ImportGames(AppContext& context, const GameImportOptions& options);

// The first `rows` games of a list, as an import with `options` would read
// them (paths moved and resolved), and how many it holds: the whole list is
// read, so a list that cannot be imported says so here already.
struct GameListPreview {
    bool readable = false;
    bool stopped = false;
    GameListProblem problem;
    QList<ImportedGame> rows;
    qint64 count = 0;
};
[[nodiscard]] GameListPreview PreviewGameList(const GameImportOptions& options, int rows,
                                              Prompter* progress = nullptr);

} // namespace kavra
