#pragma once

#include "catalogue/EmulatorRecord.h"
#include "catalogue/LegacyMediaNames.h"
#include "catalogue/ReadResult.h"
#include "files/FileWrite.h"
#include "files/TextFile.h"

#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

namespace kavra {

class Catalogue;
class LineSource;

// "Emulators.KAV" and the single-emulator export files, which share its block format.
class EmulatorsStore {
public:
    static constexpr int CurrentVersion = 11;
    static constexpr auto FileName = "Emulators.KAV";

    // What reading a block needs beyond its lines: the icon file an emulator
    // without one gets, and the names of media locations from older files.
    struct BlockTexts {
        QString defaultIconFile;
        LegacyMediaNames legacyNames;
    };

    // Appends every block of an emulators file read from `device` to the
    // catalogue's emulators; the error names `fileName`, the line and the
    // reason. The emulators read before the damage stay.
    static ReadResult ReadEmulators(QIODevice& device, const QString& fileName, const BlockTexts& texts,
                                    Catalogue& catalogue);
    // Sorted by name, favourites and removed emulators left out; atomic.
    static FileContent Content(const Catalogue& catalogue);

    // The emulator of a single-emulator file (header and one block).
    static ReadResult ReadEmulatorFile(const QString& path, const BlockTexts& texts, EmulatorRecord& emulator);

    // A file of one emulator: the header and its block.
    static QStringList SingleEmulatorLines(const EmulatorRecord& emulator);
    // The block's lines, without the header.
    static QStringList BlockLines(const EmulatorRecord& emulator);
    // Reads one block whose first line (the name) was already taken.
    static EmulatorRecord ReadBlock(const BlockTexts& texts, LineSource& source, const QString& nameLine,
                                    int version);

    // A parameter worth storing; undefined ones are dropped on save.
    static bool IsParameterDefined(const ParameterRecord& parameter);
};

} // namespace kavra
