#pragma once

#include "catalogue/ReadResult.h"
#include "files/FileWrite.h"
#include "files/TextFile.h"

#include <QStringList>

class QIODevice;

namespace kavra {

class AppContext;
class Catalogue;

// "GROUPS.KAV": the names of groups 1 to G, one per line; "All" (0) is not stored.
class GroupsStore {
public:
    static constexpr auto FileName = "GROUPS.KAV";
    // "All" and then every line of the file, trimmed.
    static ReadResult ReadGroups(QIODevice& device, const QString& fileName, QStringList& groups);
    static ReadResult ReadGroups(AppContext& context);
    // With no group beyond "All" an existing file is left as it was.
    static FileWrite WriteGroups(const AppContext& context);
    // Nothing (an empty function) when the file at `path` is kept as it is.
    static FileContent Content(const Catalogue& catalogue, const QString& path);
};

} // namespace kavra
