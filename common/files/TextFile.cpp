#include "files/TextFile.h"

#include "files/RegularFile.h"
#include "text/AnsiText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kavra {

QString ReadWholeFile(const QString& path)
{
    QFile file;
    if (!OpenRegularFile(file, path))
        return {};
    return NormaliseLineEnds(DecodeAnsi(file.readAll()));
}

QStringList ReadLines(const QString& path, bool* ok)
{
    QFile file;
    const bool opened = bool(OpenRegularFile(file, path));
    if (ok)
        *ok = opened;
    if (!opened)
        return {};
    QString text = DecodeAnsi(file.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

namespace {

#ifdef Q_OS_UNIX
QString ErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
#endif

// Sends what is written to the disk and waits for it: a disk that fills up
// only now (delayed allocation, network file systems) says so here.
bool SyncToDisk(QFileDevice& file, QString& reason)
{
#ifdef Q_OS_UNIX
    const int handle = file.handle();
    if (handle < 0)
        return true;
    while (::fsync(handle) != 0) {
        if (errno == EINTR)
            continue;
        // Some special file systems cannot sync; there is nothing to wait for.
        if (errno == EINVAL || errno == ENOTSUP)
            return true;
        reason = ErrnoText(errno);
        return false;
    }
#else
    Q_UNUSED(file) Q_UNUSED(reason)
#endif
    return true;
}

// Why a file in the way of `path` cannot be replaced; empty when none is.
QString TargetProblem(const QString& path)
{
    const QFileInfo target(path);
    if (!target.exists() && !target.isSymLink())
        return {};
    if (target.isDir())
        return QStringLiteral("a folder of that name is in the way");
    if (target.exists() && !target.isFile())
        return QStringLiteral("it is not a regular file");
    return {};
}

} // namespace

void SyncFolder(const QString& folder)
{
#ifdef Q_OS_UNIX
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    while (::fsync(handle) != 0 && errno == EINTR) {
    }
    ::close(handle);
#else
    Q_UNUSED(folder)
#endif
}

void RemoveInterruptedSaves(const QString& path)
{
    const QFileInfo target(path);
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(target.fileName()) + QStringLiteral(R"((\.kavra-new)?\.[A-Za-z0-9]{6})")));
    QDir folder = target.absoluteDir();
    for (const QString& name : folder.entryList({target.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
        if (leftover.match(name).hasMatch())
            folder.remove(name);
    }
}

FileWrite WriteFileAtomically(const QString& path, const FileContent& write)
{
    if (path.isEmpty())
        return FileWrite::Failed(path, QStringLiteral("no file was named"));
    if (const QString problem = TargetProblem(path); !problem.isEmpty())
        return FileWrite::Failed(path, problem);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileWrite::Failed(path, file.errorString());
    const auto failed = [&](QString reason) {
        file.cancelWriting();
        return FileWrite::Failed(path, std::move(reason));
    };
    // commit() overlooks a failed flush of the last buffered bytes and a failed
    // sync: both are checked here first.
    if (QString reason; !write(file, reason))
        return failed(!reason.isEmpty() || file.error() == QFileDevice::NoError ? reason : file.errorString());
    if (!file.flush())
        return failed(file.errorString());
    if (QString reason; !SyncToDisk(file, reason))
        return failed(reason);
    if (!file.commit())
        return FileWrite::Failed(path, file.errorString());
    // The new name must reach the disk too, or a power cut could bring the old file back.
    SyncFolder(QFileInfo(path).absolutePath());
    return {};
}

namespace {

#ifdef Q_OS_UNIX
// Writes the piece to the file's descriptor itself: a short write followed by
// a failing one is how a full disk or a file-size limit shows, and only
// errno then tells which (Qt's buffered device says "Unknown error").
bool WriteToHandle(int handle, QByteArrayView piece, QString& reason)
{
    while (!piece.isEmpty()) {
        const ssize_t written = ::write(handle, piece.data(), size_t(piece.size()));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            reason = ErrnoText(errno);
            return false;
        }
        piece = piece.sliced(written);
    }
    return true;
}
#endif

// Sends a piece just written on its way to the disk, so that the sync before
// the rename finds little left to wait for. Only a hint where the file system
// cannot take it; a real failure (the disk refused the bytes) ends the write
// with its reason. Elsewhere than on Linux the final sync does it all.
bool StartWriteBack(int handle, qint64 from, qint64 size, QString& reason)
{
#ifdef Q_OS_LINUX
    if (::sync_file_range(handle, from, size, SYNC_FILE_RANGE_WRITE) != 0 && errno != ENOSYS && errno != EINVAL
        && errno != ESPIPE && errno != ENOTSUP) {
        reason = ErrnoText(errno);
        return false;
    }
#else
    Q_UNUSED(handle) Q_UNUSED(from) Q_UNUSED(size) Q_UNUSED(reason)
#endif
    return true;
}

} // namespace

bool WriteInPieces(QIODevice& file, QByteArrayView bytes, QString& reason)
{
    constexpr qsizetype Piece = 1 << 20;
#ifdef Q_OS_UNIX
    // A file is written past Qt's buffer, which is emptied first.
    auto* device = qobject_cast<QFileDevice*>(&file);
    const bool direct = device && device->handle() >= 0;
    if (direct && !device->flush()) {
        reason = device->errorString();
        return false;
    }
    qint64 at = direct ? ::lseek(device->handle(), 0, SEEK_CUR) : 0;
#endif
    for (qsizetype done = 0; done < bytes.size(); done += Piece) {
        const QByteArrayView piece = bytes.sliced(done, std::min(Piece, bytes.size() - done));
#ifdef Q_OS_UNIX
        if (direct) {
            if (!WriteToHandle(device->handle(), piece, reason)
                || !StartWriteBack(device->handle(), at, piece.size(), reason))
                return false;
            at += piece.size();
            continue;
        }
#endif
        if (file.write(piece.data(), piece.size()) != piece.size()) {
            reason = file.errorString();
            return false;
        }
    }
    return true;
}

FileWrite WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    return WriteFileAtomically(path, [&bytes](QIODevice& file, QString& reason) {
        return WriteInPieces(file, bytes, reason);
    });
}

#ifdef Q_OS_UNIX
namespace {

// Writes one file beside its place and renames it over it; no sync.
FileWrite WriteAndRename(const NamedBytes& file, const QByteArray& suffix)
{
    if (file.path.isEmpty())
        return FileWrite::Failed(file.path, QStringLiteral("no file was named"));
    if (const QString problem = TargetProblem(file.path); !problem.isEmpty())
        return FileWrite::Failed(file.path, problem);
    const QByteArray target = QFile::encodeName(file.path);
    const QByteArray beside = target + suffix;
    const int handle = ::open(beside.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle < 0)
        return FileWrite::Failed(file.path, ErrnoText(errno));
    QString reason;
    bool written = WriteToHandle(handle, file.bytes, reason);
    if (::close(handle) != 0 && written) {
        reason = ErrnoText(errno);
        written = false;
    }
    if (written && ::rename(beside.constData(), target.constData()) != 0) {
        reason = ErrnoText(errno);
        written = false;
    }
    if (written)
        return {};
    ::unlink(beside.constData());
    return FileWrite::Failed(file.path, reason);
}

} // namespace
#endif

QList<FileWrite> WriteFilesAtomically(const QList<NamedBytes>& files)
{
    QList<FileWrite> results(files.size());
#ifdef Q_OS_UNIX
    // Creating files costs the disk more than the processor: a few threads
    // keep it busy. Each thread names its files apart.
    const qsizetype threads = std::clamp<qsizetype>(files.size() / 256, 1, 4);
    FileWrite* written = results.data();
    std::vector<std::jthread> workers;
    for (qsizetype t = 0; t < threads; ++t) {
        workers.emplace_back([&files, written, t, threads] {
            const QByteArray suffix = ".new-" + QByteArray::number(qint64(::getpid())) + '-' + QByteArray::number(t);
            for (qsizetype i = t; i < files.size(); i += threads)
                written[i] = WriteAndRename(files[i], suffix);
        });
    }
    workers.clear();
    // One sync of each file system for them all: a sync per file costs
    // milliseconds each, minutes for a list of thousands.
    QStringList folders;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString folder = QFileInfo(files[i].path).absolutePath();
        if (results[i] && !folders.contains(folder))
            folders.append(folder);
    }
    for (const QString& folder : std::as_const(folders)) {
        const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (handle < 0)
            continue;
#ifdef Q_OS_LINUX
        ::syncfs(handle);
#else
        ::sync();
#endif
        ::close(handle);
    }
#else
    for (qsizetype i = 0; i < files.size(); ++i)
        results[i] = WriteFileAtomically(files[i].path, files[i].bytes);
#endif
    return results;
}

FileWrite WriteTextFile(const QString& path, const QString& text)
{
    return WriteFileAtomically(path, EncodeAnsi(text + QStringLiteral("\r\n")));
}

FileWrite WriteLines(const QString& path, const QStringList& lines)
{
    return WriteFileAtomically(path, LinesContent(lines));
}

FileContent LinesContent(const QStringList& lines)
{
    // A line break inside a line would shift every line after it and leave
    // a file its reader cannot take: it becomes a blank.
    const auto breaks = [](const QString& line) {
        return line.contains(u'\n') || line.contains(u'\r');
    };
    QStringList oneLineEach = lines;
    if (std::any_of(lines.cbegin(), lines.cend(), breaks)) {
        for (QString& line : oneLineEach)
            line.replace(u'\n', u' ').replace(u'\r', u' ');
    }
    return [oneLineEach](QIODevice& file, QString& reason) {
        return WriteInPieces(file, EncodeAnsi(JoinLines(oneLineEach)), reason);
    };
}

void ReportFileSizeLimitAsError()
{
#ifdef Q_OS_UNIX
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

QString JoinLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

} // namespace kavra
