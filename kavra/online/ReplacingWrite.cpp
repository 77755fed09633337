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

// A file opened to be written. Plain system calls where there are some:
// QFile looks at each file again once it is open (and at its end for an
// append), calls a scrape would make for each of its tens of thousands of files.
class Output {
public:
    enum class Mode { New, Append };

    explicit Output(const QString& path) : m_path(path) {}
    ~Output() { close(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // New: a file that is not there yet; Append: the end of one that is.
    bool open(Mode mode)
    {
#ifdef Q_OS_UNIX
        const int flags = O_WRONLY | O_CLOEXEC | (mode == Mode::New ? O_CREAT | O_EXCL : O_APPEND);
        do
            m_handle = ::open(QFile::encodeName(m_path).constData(), flags, 0666);
        while (m_handle < 0 && errno == EINTR);
        return m_handle >= 0 || fail();
#else
        m_file.setFileName(m_path);
        return m_file.open(mode == Mode::New ? QIODevice::WriteOnly | QIODevice::NewOnly
                                             : QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly)
            || fail();
#endif
    }

    bool write(const QByteArray& bytes)
    {
#ifdef Q_OS_UNIX
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t written = ::write(m_handle, bytes.constData() + done, size_t(bytes.size() - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return fail();
            done += written;
        }
        return true;
#else
        return (m_file.write(bytes) == bytes.size() && m_file.flush()) || fail();
#endif
    }

    // False when what was written did not reach the file.
    bool close()
    {
#ifdef Q_OS_UNIX
        if (m_handle < 0)
            return true;
        const int closed = ::close(m_handle);
        m_handle = -1;
        return closed == 0 || errno == EINTR || fail();
#else
        if (!m_file.isOpen())
            return true;
        m_file.close();
        return m_file.error() == QFileDevice::NoError || fail();
#endif
    }

    QString reason() const { return m_reason; }

private:
    bool fail()
    {
#ifdef Q_OS_UNIX
        m_reason = QString::fromLocal8Bit(std::strerror(errno));
#else
        m_reason = m_file.errorString();
#endif
        return false;
    }

    QString m_path;
    QString m_reason;
#ifdef Q_OS_UNIX
    int m_handle = -1;
#else
    QFile m_file;
#endif
};

// Writes the bytes to the opened file; a failed write removes what it wrote.
FileWrite WriteWhole(Output& file, const QString& written, const QByteArray& bytes, const QString& path)
{
    if (!file.write(bytes) || !file.close()) {
        file.close();
        QFile::remove(written);
        return FileWrite::Failed(path, file.reason());
    }
    return {};
}

} // namespace

FileWrite WriteReplacing(const QString& path, const QByteArray& bytes)
{
    const QString part = PartName(path);
    Output file(part);
    // Most folders are there already: looked at only when opening fails.
    if (!file.open(Output::Mode::New)) {
        if (const FileWrite made = MakeFolderFor(path); !made)
            return made;
        if (!file.open(Output::Mode::New))
            return FileWrite::Failed(path, file.reason());
    }
    if (const FileWrite written = WriteWhole(file, part, bytes, path); !written)
        return written;
    return RenameOver(part, path);
}

FileWrite WriteInPlace(const QString& path, const QByteArray& bytes)
{
    Output file(path);
    if (!file.open(Output::Mode::New)) {
        // A new file, never the old one rewritten: another name of the old
        // file (a media file placed by PlaceCopy) keeps what it had.
        if (QFileInfo::exists(path))
            QFile::remove(path);
        else if (const FileWrite made = MakeFolderFor(path); !made)
            return made;
        if (!file.open(Output::Mode::New))
            return FileWrite::Failed(path, file.reason());
    }
    return WriteWhole(file, path, bytes, path);
}

FileWrite AppendTo(const QString& path, const QByteArray& bytes)
{
    Output file(path);
    if (!file.open(Output::Mode::Append))
        return FileWrite::Failed(path, file.reason());
    // What was there stays: a reader takes only the lines that are whole.
    if (!file.write(bytes) || !file.close())
        return FileWrite::Failed(path, file.reason());
    return {};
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
