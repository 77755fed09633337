#include "emulatordefs/DetectionEnvironment.h"

#include <QDir>

namespace kavra {

DetectionEnvironment DetectionEnvironment::FromSystem()
{
    return FromEnvironment(QProcessEnvironment::systemEnvironment());
}

DetectionEnvironment DetectionEnvironment::FromEnvironment(const QProcessEnvironment& environment)
{
    DetectionEnvironment result;
    result.home = environment.value(QStringLiteral("HOME"), QDir::homePath());
    for (const QString& folder : environment.value(QStringLiteral("PATH")).split(QDir::listSeparator())) {
        // An empty entry means the current folder, which is no place to find an emulator in.
        if (!folder.isEmpty() && !result.pathFolders.contains(folder))
            result.pathFolders.append(folder);
    }
    const QString dataHome =
        environment.value(QStringLiteral("XDG_DATA_HOME"), result.home + QStringLiteral("/.local/share"));
    result.flatpakExportFolders = {dataHome + QStringLiteral("/flatpak/exports/bin"),
                                   QStringLiteral("/var/lib/flatpak/exports/bin")};
    result.appImageFolders = {result.home + QStringLiteral("/Applications"),
                              result.home + QStringLiteral("/AppImages"),
                              result.home + QStringLiteral("/.local/bin"),
                              result.home + QStringLiteral("/bin"),
                              result.home + QStringLiteral("/Downloads"),
                              QStringLiteral("/opt")};
    return result;
}

QString DetectionEnvironment::Expanded(const QString& path) const
{
    if (path == QLatin1String("~"))
        return home;
    if (path.startsWith(QLatin1String("~/")))
        return home + path.mid(1);
    return path;
}

} // namespace kavra
