#include "online/ReplacingWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kavra {

namespace {

QString PartName(const QString& path)
{
    return path + QStringLiteral(".%1.part").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// Renames the part over the target; removes it when that fails.
FileWrite RenameOver(const QString& part, const QString& path)
{
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(part);
        return FileWrite::Failed(path, reason);
    }
    return {};
}

} // namespace

FileWrite WriteReplacing(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    if (target.isDir())
        return FileWrite::Failed(path, QStringLiteral("a folder of that name is in the way"));
    if (!QDir().mkpath(target.absolutePath()))
        return FileWrite::Failed(path, QStringLiteral("its folder cannot be made"));
    const QString part = PartName(path);
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return FileWrite::Failed(path, file.errorString());
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    const QString reason = file.errorString();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        QFile::remove(part);
        return FileWrite::Failed(path, reason);
    }
    return RenameOver(part, path);
}

FileWrite WriteInPlace(const QString& path, const QByteArray& bytes)
{
    // A new file, never the old one rewritten: another name of the old file
    // (a media file placed by PlaceCopy) keeps what it had.
    QFile::remove(path);
    QFile file(path);
    // Most folders are there already: made only when opening fails for want of one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const QString folder = QFileInfo(path).absolutePath();
        if (QFileInfo(folder).isDir() || !QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return FileWrite::Failed(path, file.errorString());
    }
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    const QString reason = file.errorString();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        QFile::remove(path);
        return FileWrite::Failed(path, reason);
    }
    return {};
}

FileWrite PlaceCopy(const QString& from, const QString& to)
{
    const QFileInfo target(to);
    if (target.isDir())
        return FileWrite::Failed(to, QStringLiteral("a folder of that name is in the way"));
    if (!QDir().mkpath(target.absolutePath()))
        return FileWrite::Failed(to, QStringLiteral("its folder cannot be made"));
#ifdef Q_OS_UNIX
    const QString part = PartName(to);
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(part).constData()) == 0)
        return RenameOver(part, to);
#endif
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return FileWrite::Failed(to, QStringLiteral("%1 cannot be read: %2").arg(from, source.errorString()));
    return WriteReplacing(to, source.readAll());
}

bool SyncFileSystemOf(const QString& path)
{
#ifdef Q_OS_LINUX
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool synced = ::syncfs(handle) == 0;
    ::close(handle);
    return synced;
#else
    Q_UNUSED(path)
    return false;
#endif
}

} // namespace kavra
