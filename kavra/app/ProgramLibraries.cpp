#include "app/ProgramLibraries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

namespace kavra {

QString ProgramLibraries::Folder(const QString& programFolder)
{
    const QString program = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    return QDir::cleanPath(program + u'/' + QStringLiteral(KAVRA_LIBRARIES_FROM_PROGRAM));
}

QObject* ProgramLibraries::Instance(const QString& programFolder, const char* iid, const QString& fileName,
                                    QString& problem)
{
    const QString wanted = QString::fromLatin1(iid);
    for (const QStaticPlugin& linked : QPluginLoader::staticPlugins()) {
        if (linked.metaData().value(QLatin1String("IID")).toString() == wanted)
            return linked.instance();
    }
    const QString path = QDir(Folder(programFolder)).filePath(fileName);
    if (!QFileInfo::exists(path)) {
        problem = QStringLiteral("%1 is missing").arg(QDir::toNativeSeparators(path));
        return nullptr;
    }
    // Kept loaded to the end: what it made lives as long as the program.
    QPluginLoader loader(path);
    QObject* instance = loader.instance();
    if (!instance) {
        problem = loader.errorString();
        return nullptr;
    }
    if (!instance->qt_metacast(iid)) {
        problem = QStringLiteral("%1 is not the library Kavra expects (%2)").arg(QDir::toNativeSeparators(path), wanted);
        return nullptr;
    }
    return instance;
}

} // namespace kavra
