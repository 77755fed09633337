#include "catalogue/GroupsStore.h"

#include "files/TextFile.h"
#include "shell/AppContext.h"

namespace kavra {

bool GroupsStore::ReadGroups(AppContext& context)
{
    auto& groups = context.catalogue.gstrGroups;
    groups = {QStringLiteral("All")};
    bool ok = false;
    for (const QString& line : ReadLines(context.AppFile(QString::fromLatin1(FileName)), &ok))
        groups.append(line.trimmed());
    return ok;
}

bool GroupsStore::WriteGroups(const AppContext& context)
{
    const auto& groups = context.catalogue.gstrGroups;
    if (groups.size() <= 1)
        return true;
    return WriteLines(context.AppFile(QString::fromLatin1(FileName)), groups.mid(1));
}

} // namespace kavra
