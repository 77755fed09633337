#include "platform/PosixPlatform.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>
#include <QStringList>

#include <pwd.h>
#include <unistd.h>

namespace kavra {

namespace {

QString UserName()
{
    const passwd* entry = getpwuid(getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : qEnvironmentVariable("USER");
}

// The mount folder of removable media that `parts` (a clean absolute path
// split at "/") lies under, or empty when the path is not on removable media.
QString RemovableRoot(const QStringList& parts)
{
    const auto rootOf = [&](qsizetype count) { return QLatin1Char('/') + parts.first(count).join(QLatin1Char('/')); };
    if (parts.size() >= 4 && parts[0] == QLatin1String("run") && parts[1] == QLatin1String("media"))
        return rootOf(4);
    if (parts.size() < 2 || parts[0] != QLatin1String("media"))
        return {};
    if (parts[1] != UserName())
        return rootOf(2);
    return parts.size() >= 3 ? rootOf(3) : QString();
}

QStorageInfo StorageHolding(const QString& cleanPath)
{
    QFileInfo existing(cleanPath);
    while (!existing.exists() && !existing.isRoot())
        existing.setFile(existing.absolutePath());
    return QStorageInfo(existing.absoluteFilePath());
}

} // namespace

PosixPlatform::PosixPlatform(QString opener)
    : m_opener(std::move(opener))
{
}

DriveInfo PosixPlatform::driveOf(const QString& path) const
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return {};
    const QString clean = QDir::cleanPath(path);
    const QString removable = RemovableRoot(clean.split(QLatin1Char('/'), Qt::SkipEmptyParts));
    if (!removable.isEmpty())
        return {DriveInfo::Kind::Removable, removable, removable};
    const QStorageInfo storage = StorageHolding(clean);
    if (!storage.isValid())
        return {};
    return {DriveInfo::Kind::Fixed, storage.rootPath(), storage.rootPath()};
}

bool PosixPlatform::isVolumeReadable(const QString& root) const
{
    // A media folder that is not itself a mount point has no disk mounted in it.
    const QStorageInfo storage(root);
    return storage.isValid() && storage.isReady() && storage.rootPath() == QDir::cleanPath(root);
}

QString PosixPlatform::volumeLabel(const QString& root) const
{
    const QStorageInfo storage(root);
    return storage.isValid() && storage.isReady() ? storage.name() : QString();
}

QString PosixPlatform::shortPath(const QString& path) const
{
    return path.trimmed();
}

int PosixPlatform::openWithDefaultProgram(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return openresult::FileNotFound;
    return QProcess::startDetached(m_opener, {path}) ? openresult::Started : openresult::NoAssociation;
}

} // namespace kavra
