#include "pictavo/MediaPlayerPane.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

#include <dlfcn.h>

namespace pictavo {

namespace {

PlayerLibrary* FindPlayerLibrary()
{
    const QString wanted = QStringLiteral(PICTAVO_PLAYER_LIBRARY_IID);
    for (const QStaticPlugin& linked : QPluginLoader::staticPlugins()) {
        if (linked.metaData().value(QLatin1String("IID")).toString() == wanted)
            return qobject_cast<PlayerLibrary*>(linked.instance());
    }
    // Beside the library that holds this code: where it is installed, and
    // where the build puts it.
    Dl_info self{};
    if (dladdr(reinterpret_cast<const void*>(&FindPlayerLibrary), &self) == 0 || !self.dli_fname)
        return nullptr;
    const QString path = QFileInfo(QFile::decodeName(self.dli_fname)).dir().filePath(QStringLiteral(PICTAVO_PLAYER_FILE));
    if (!QFileInfo::exists(path))
        return nullptr;
    // Kept loaded to the end: the players it makes live as long as their hosts.
    QPluginLoader loader(path);
    return qobject_cast<PlayerLibrary*>(loader.instance());
}

} // namespace

MediaPlayerPane* MediaPlayerPane::create(QWidget* parent, bool needsSoundOutput)
{
    static PlayerLibrary* const library = FindPlayerLibrary();
    return library ? library->createPlayer(parent, needsSoundOutput) : nullptr;
}

} // namespace pictavo
