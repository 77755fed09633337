#include "catalogue/GroupsStore.h"

#include "catalogue/Catalogue.h"

#include "catalogue/LineSource.h"
#include "files/TextFile.h"

#include <QFileInfo>

namespace kavra {

ReadResult GroupsStore::ReadGroups(QIODevice& device, const QString& fileName, QStringList& groups)
{
    groups = {QStringLiteral("All")};
    LineSource source(device, fileName);
    return source.Read([&] {
        while (!source.AtEnd())
            groups.append(source.NextTrimmed());
    });
}

FileContent GroupsStore::Content(const Catalogue& catalogue, const QString& path)
{
    const auto& groups = catalogue.gstrGroups;
    // Without groups an existing file is kept, so its groups come back at the
    // next start; a missing file is created empty, as start-up needs one.
    if (groups.size() <= 1 && QFileInfo::exists(path))
        return {};
    return LinesContent(groups.mid(1));
}

} // namespace kavra
