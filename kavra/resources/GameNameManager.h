#pragma once

#include "catalogue/ResourceEntry.h"
#include "catalogue/ToolEmulators.h"
#include "localisation/Message.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kavra {

class AppContext;

// The game name manager's work on the resource registry (which resource file
// serves which emulators), kept in memory until the main window saves it.
// Positions count from 1 in registry order, as the registry list shows them.
class GameNameManager {
public:
    // One row of the registry list: "Filename" and "Emulator(s)".
    struct Row {
        QString fileName;
        QString emulators; // the served emulators' names joined by ", "

        bool operator==(const Row&) const = default;
    };

    enum class Change {
        Done,
        Unchanged,   // the editor was cancelled or gave no file name
        NoSuchEntry, // no entry at that position
        Declined,    // the user answered No
    };

    explicit GameNameManager(AppContext& context);

    QList<Row> Rows() const;
    // The registered files that are game resource files (".krf"), in registry
    // order: what "Append to an existing file" offers.
    QStringList ResourceFiles() const;
    // The matching page is of use only once some file is registered.
    bool MatchingAvailable() const;
    // The emulators whose resources are created and matched here.
    QList<EmulatorChoice> Emulators() const;
    // The file that serves the emulator; empty when none does (matching is then off).
    QString ResourceFileFor(int emulatorIndex) const;

    // The entry at `position`; an empty entry when there is none.
    ResourceEntry EntryAt(int position) const;
    // The entry the editor starts a new one with: for single-image emulators,
    // unless the catalogue has none and has others.
    ResourceEntry NewEntry() const;
    // Appends what the resource editor returned; an entry without file name
    // (a cancelled editor gives one) changes nothing.
    [[nodiscard]] Change AddEntry(const ResourceEntry& entry);
    // Puts what the editor returned in place of the entry at `position`.
    [[nodiscard]] Change ReplaceEntry(int position, const ResourceEntry& entry);
    // Asks whether to delete the entry at `position` and does so on Yes.
    [[nodiscard]] Change DeleteEntry(int position);

    // Makes `file` the resource file of the emulator: added to the file's
    // entry (made when the registry has none), and taken out of the entry of
    // the file that served the emulator before, which goes when it serves no
    // other. Returns that earlier file; empty when there was none.
    QString ServeEmulator(int emulatorIndex, const QString& file);

    // How "&Create" writes the emulator's entries.
    enum class Output {
        NewFile,                // a new file, replacing one of that name
        Append,                 // after the entries of a native resource file
        AppendWithoutDuplicates, // the same, leaving out keys the file holds already
    };

    struct Creation {
        enum class Status {
            Written,
            NoGames,          // the emulator has no games: nothing written
            NotAResourceFile, // appending to a file that is no native resource file: nothing written
            WriteFailed,      // the file could not be read or written; an old one is left as it was
        };
        Status status = Status::Written;
        int written = 0; // entries written
        int skipped = 0; // entries left out because the file held their keys
        // For a failure: the message to show and its replacement text.
        std::optional<Message> message;
        QString replacement;
        QString detail; // why the file could not be written, when it is known
    };

    // Writes the emulator's games as native resource entries to `path`.
    [[nodiscard]] Creation CreateResource(int emulatorIndex, const QString& path, Output output) const;

    // Names that two or more of the emulator's games carry (letter case
    // ignored), each once, in catalogue order: what matching left ambiguous.
    QStringList DuplicatedNames(int emulatorIndex) const;

    // "&Create" can run: an emulator chosen, and a file to write (a new one,
    // or with `appendToExisting` a registered resource).
    static bool CanCreate(bool emulatorChosen, bool appendToExisting, const QString& outputFile,
                          const QString& chosenResource);

private:
    bool HasPosition(int position) const;

    AppContext& m_context;
};

} // namespace kavra
