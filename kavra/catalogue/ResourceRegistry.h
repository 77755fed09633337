#pragma once

#include "catalogue/CatalogueIds.h"
#include "catalogue/ReadResult.h"
#include "catalogue/ResourceEntry.h"
#include "files/FileWrite.h"
#include "files/TextFile.h"

#include <QList>
#include <QString>

class QIODevice;

namespace kavra {

class Catalogue;
struct EmulatorRecord;

// "Resources.KAV": which game resource file serves which emulators. Lines name
// emulators; in memory the entries hold their indices.
class ResourceRegistry {
public:
    static constexpr auto FileName = "Resources.KAV";
    // Entries of the registry read from `device`, naming `emulators` by index.
    static ReadResult ReadResourceRegistry(QIODevice& device, const QString& fileName,
                                           const QList<EmulatorRecord>& emulators, QList<ResourceEntry>& entries);
    static FileContent Content(const Catalogue& catalogue);
    // The first registered file that serves the emulator; empty when none does.
    static QString ResourceFileForEmulator(const Catalogue& catalogue, EmulatorId emulator);
};

} // namespace kavra
