#pragma once

#include "catalogue/ReadResult.h"
#include "files/FileWrite.h"
#include "files/TextFile.h"

#include <QStringList>

class QIODevice;

namespace kavra {

class Catalogue;

// "GROUPS.KAV": the names of groups 1 to G, one per line; "All" (0) is not stored.
class GroupsStore {
public:
    static constexpr auto FileName = "GROUPS.KAV";
    // "All" and then every line of the file, trimmed.
    static ReadResult ReadGroups(QIODevice& device, const QString& fileName, QStringList& groups);
    // Nothing (with no group beyond "All") (an empty function) when the file at `path` is kept as it is.
    static FileContent Content(const Catalogue& catalogue, const QString& path);
};

} // namespace kavra
