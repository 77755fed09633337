#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kavra {

struct EmulatorRecord;
struct GameRecord;

// Writes a game's configuration-entry parameters into its emulator's own
// configuration file, for emulators that take settings only from there.
class ConfigurationEntries {
public:
    // The backup left beside the configuration file.
    static QString BackupPath(const QString& configurationFile);

    // True when there is nothing to do or the file was rewritten; false when
    // the backup or the rewrite failed. The rewrite is atomic: on failure the
    // configuration file keeps its previous content.
    static bool ApplyConfigurationEntries(const EmulatorRecord& emulator, const GameRecord& game,
                                          const QString& gameFileArgument);

    // The configuration lines with the game's entries applied; none when no
    // entry of the game concerns the configuration file.
    static std::optional<QStringList> ApplyToLines(const EmulatorRecord& emulator, const GameRecord& game,
                                    const QString& gameFileArgument, const QStringList& lines);
};

} // namespace kavra
