#include "app/KavraApplicationFolder.h"

#include "app/AppContext.h"
#include "app/Settings.h"
#include "catalogue/EmulatorsStore.h"

namespace kavra {

QStringList KavraApplicationFolder::PortableDataFiles()
{
    return {QString::fromLatin1(Settings::FileName), QString::fromLatin1(EmulatorsStore::FileName)};
}

ApplicationFolder::Choice KavraApplicationFolder::Choose(const QString& programFolder, const QString& given)
{
    return ApplicationFolder::Choose(programFolder, PortableDataFiles(), given,
                                     ApplicationFolder::UserDataFolder(QString::fromLatin1(UserFolderName)));
}

void KavraApplicationFolder::SetProgramFolder(AppContext& context, const QString& programFolder)
{
    context.programFolder = programFolder;
    context.sharedDataFolder = ApplicationFolder::SharedDataFolder(programFolder);
}

} // namespace kavra
