#include "catalogue/GroupsStore.h"

#include "catalogue/LineSource.h"
#include "files/TextFile.h"
#include "app/AppContext.h"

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

ReadResult GroupsStore::ReadGroups(AppContext& context)
{
    auto& groups = context.catalogue.gstrGroups;
    groups = {QStringLiteral("All")};
    const QString name = QString::fromLatin1(FileName);
    return ReadDataFile(context.AppFile(name), name, [&](QIODevice& file) { return ReadGroups(file, name, groups); });
}

FileWrite GroupsStore::WriteGroups(const AppContext& context)
{
    const QString path = context.AppFile(QString::fromLatin1(FileName));
    const FileContent content = Content(context.catalogue, path);
    return content ? WriteFileAtomically(path, content) : FileWrite();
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
