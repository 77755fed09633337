#pragma once

#include "catalogue/EmulatorRecord.h"

#include <QString>
#include <QStringList>

namespace kavra {

class AppContext;
class LineSource;

// "Emulators.KAV" and the single-emulator export files, which share its block format.
class EmulatorsStore {
public:
    static constexpr int CurrentVersion = 11;
    static constexpr auto FileName = "Emulators.KAV";

    // Resets the emulators and reads every block; false (after message 6) when
    // the file is missing or unreadable, keeping the emulators read so far.
    static bool ReadEmulatorsFile(AppContext& context);
    // Sorted by name, favourites and removed emulators left out; atomic.
    static bool WriteEmulatorsFile(const AppContext& context);

    // One emulator in a file of its own; message 43 on success.
    static bool ExportEmulator(AppContext& context, int emulatorIndex, const QString& path);
    // Appends the file's emulator and resolves its icon; message 21 on failure.
    static bool ImportEmulator(AppContext& context, const QString& path);

    // The block's lines, without the header.
    static QStringList BlockLines(const EmulatorRecord& emulator);
    // Reads one block whose first line (the name) was already taken.
    static EmulatorRecord ReadBlock(const AppContext& context, LineSource& source,
                                    const QString& nameLine, int version);

    // A parameter worth storing; undefined ones are dropped on save.
    static bool IsParameterDefined(const ParameterRecord& parameter);

    static QString DefaultIconFile(const AppContext& context);
};

} // namespace kavra
