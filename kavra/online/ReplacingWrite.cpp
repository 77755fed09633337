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
        const QString reason = errno == EISDIR ? QStringLiteral("a folder of that name is in the way")
                                               : QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(part);
        return FileWrite::Failed(path, reason);
    }
    return {};
}

// Makes the folder of `path` when it is missing.
FileWrite MakeFolderFor(const QString& path)
{
    const QFileInfo target(path);
    if (target.isDir())
        return FileWrite::Failed(path, QStringLiteral("a folder of that name is in the way"));
    if (!QDir().mkpath(target.absolutePath()))
        return FileWrite::Failed(path, QStringLiteral("its folder cannot be made"));
    return {};
}

// Writes the bytes to the opened file; a failed write removes what it wrote.
FileWrite WriteWhole(QFile& file, const QByteArray& bytes, const QString& path)
{
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    const QString reason = file.errorString();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        QFile::remove(file.fileName());
        return FileWrite::Failed(path, reason);
    }
    return {};
}

} // namespace

FileWrite WriteReplacing(const QString& path, const QByteArray& bytes)
{
    const QString part = PartName(path);
    QFile file(part);
    // Most folders are there already: looked at only when opening fails.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (const FileWrite made = MakeFolderFor(path); !made)
            return made;
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return FileWrite::Failed(path, file.errorString());
    }
    if (const FileWrite written = WriteWhole(file, bytes, path); !written)
        return written;
    return RenameOver(part, path);
}

FileWrite WriteInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // A new file, never the old one rewritten: another name of the old
        // file (a media file placed by PlaceCopy) keeps what it had.
        if (QFileInfo::exists(path))
            QFile::remove(path);
        else if (const FileWrite made = MakeFolderFor(path); !made)
            return made;
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return FileWrite::Failed(path, file.errorString());
    }
    return WriteWhole(file, bytes, path);
}

FileWrite AppendTo(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        return FileWrite::Failed(path, file.errorString());
    // What was there stays: a reader takes only the lines that are whole.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    const QString reason = file.errorString();
    file.close();
    return written && file.error() == QFileDevice::NoError ? FileWrite() : FileWrite::Failed(path, reason);
}

FileWrite PlaceCopy(const QString& from, const QString& to)
{
#ifdef Q_OS_UNIX
    // A new name is made in one step; a file already there is replaced through a part.
    const QByteArray source = QFile::encodeName(from);
    if (::link(source.constData(), QFile::encodeName(to).constData()) == 0)
        return {};
    if (errno == ENOENT && QFileInfo(from).isFile()) {
        if (const FileWrite made = MakeFolderFor(to); !made)
            return made;
        if (::link(source.constData(), QFile::encodeName(to).constData()) == 0)
            return {};
    }
    if (errno == EEXIST) {
        if (QFileInfo(to).isDir())
            return FileWrite::Failed(to, QStringLiteral("a folder of that name is in the way"));
        const QString part = PartName(to);
        if (::link(source.constData(), QFile::encodeName(part).constData()) == 0)
            return RenameOver(part, to);
    }
#endif
    QFile input(from);
    if (!input.open(QIODevice::ReadOnly))
        return FileWrite::Failed(to, QStringLiteral("%1 cannot be read: %2").arg(from, input.errorString()));
    return WriteReplacing(to, input.readAll());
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
