#pragma once

#include "files/FileWrite.h"
#include "launch/ConfigurationChange.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kavra {

struct EmulatorRecord;
struct GameRecord;

// Writes a game's configuration-entry parameters into its emulator's own
// configuration file, for emulators that take settings only from there.
// Planning reads the file; only Write changes anything.
class ConfigurationEntries {
public:
    // The backup left beside the configuration file.
    static QString BackupPath(const QString& configurationFile);

    // What the game's entries would make of the configuration file.
    struct Plan {
        bool readable = true; // false: the file is there but cannot be read
        std::optional<ConfigurationChange> change; // none when there is nothing to do
    };
    [[nodiscard]] static Plan PlanConfigurationEntries(const EmulatorRecord& emulator, const GameRecord& game,
                                                       const QString& gameFileArgument);

    // The rewrite that gives the file `text`, prepared earlier (a stand-alone
    // game's copy): the file's present lines and line ends are kept for the rewrite.
    static ConfigurationChange PreparedChange(const QString& path, const QString& text);

    // Backs the file up and rewrites it atomically; the failing file and the
    // reason when the backup or the rewrite failed, and the file then keeps
    // its previous content.
    static FileWrite Write(const ConfigurationChange& change);

    // Plan and write: written when there is nothing to do or the file was rewritten.
    static FileWrite ApplyConfigurationEntries(const EmulatorRecord& emulator, const GameRecord& game,
                                               const QString& gameFileArgument);

    // The configuration lines with the game's entries applied; none when no
    // entry of the game concerns the configuration file.
    [[nodiscard]] static std::optional<QStringList> ApplyToLines(const EmulatorRecord& emulator,
                                                                 const GameRecord& game,
                                                                 const QString& gameFileArgument,
                                                                 const QStringList& lines);
};

} // namespace kavra
