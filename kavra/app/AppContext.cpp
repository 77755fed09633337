#include "app/AppContext.h"

#include "app/CatalogueSaver.h"
#include "app/CatalogueSnapshot.h"
#include "app/RunStatistics.h"
#include "files/DriveCheck.h"
#include "localisation/clsLocaliser.h"

#include <QFileInfo>

namespace kavra {

namespace {

QString WithoutTrailingSeparator(QString path)
{
    if (path.endsWith(u'/') || path.endsWith(u'\\'))
        path.chop(1);
    return path;
}

} // namespace

AppContext::AppContext(QString appPath, Prompter& prompterToUse, Platform& platformToUse)
    : gstrAppPath(WithoutTrailingSeparator(std::move(appPath))), localiser(prompterToUse), prompter(prompterToUse),
      platform(platformToUse)
{
}

QString AppContext::AppFile(const QString& name) const
{
    return gstrAppPath + u'/' + name;
}

QString AppContext::SettingsFile() const
{
    return AppFile(QString::fromLatin1(Settings::FileName));
}

QString AppContext::LanguageFolder() const
{
    return AppFile(QStringLiteral("Languages/") + settings.gstrLanguage);
}

QString AppContext::LanguageTextsFolder() const
{
    const QString relative = QStringLiteral("Languages/") + settings.gstrLanguage;
    const QString own = AppFile(relative);
    if (sharedDataFolder.isEmpty() || QFileInfo::exists(own + u'/' + QLatin1String(clsLocaliser::ControlTextFile)))
        return own;
    const QString shipped = sharedDataFolder + u'/' + relative;
    return QFileInfo(shipped).isDir() ? shipped : own;
}

QString AppContext::DataFile(const QString& relative) const
{
    const QString own = AppFile(relative);
    if (sharedDataFolder.isEmpty() || QFileInfo::exists(own))
        return own;
    const QString shipped = sharedDataFolder + u'/' + relative;
    return QFileInfo::exists(shipped) ? shipped : own;
}

bool AppContext::DriveReady(const QString& path)
{
    return DriveCheck(path, false, platform, prompter);
}

void AppContext::CatalogueChanged(CatalogueFileSet files)
{
    if (saver)
        saver->Changed(files);
}

FileWrite AppContext::SaveFiles(CatalogueFileSet files)
{
    if (saver)
        return saver->SaveNow(files);
    const CatalogueSnapshot snapshot(*this, files);
    FileWrite saved = snapshot.Save();
    // The stand-alone sessions the games hold now leave their file.
    if (saved && snapshot.Files().testFlag(CatalogueFile::Games))
        RunStatistics::GamesSaved(*this);
    return saved;
}

void AppContext::ResetEmulators()
{
    catalogue.ResetEmulators(FavouritesEmulator());
}

EmulatorRecord AppContext::FavouritesEmulator() const
{
    return Catalogue::FavouritesEmulator(localiser.RuntimeTextItem(220), localiser.RuntimeTextItem(251),
                                         settings.gstrFavouritesIcon, settings.gdblFavouritesGroups);
}

} // namespace kavra
