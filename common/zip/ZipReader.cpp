#include "zip/ZipReader.h"

#include "files/FileCrc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <limits>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kavra {

namespace {

// Large blocks keep extraction and testing to a few calls per entry.
constexpr zip_uint64_t kBlockSize = 1 << 20;

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using EntryPtr = std::unique_ptr<zip_file_t, EntryCloser>;

// Opens the archive; `reason` receives libzip's explanation on failure.
ArchivePtr OpenArchive(const QString& path, int flags, QString& reason)
{
    if (path.isEmpty()) {
        reason = QStringLiteral("no archive named");
        return nullptr;
    }
    int error = 0;
    ArchivePtr archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | flags, &error));
    if (!archive) {
        zip_error_t details;
        zip_error_init_with_code(&details, error);
        reason = QString::fromLocal8Bit(zip_error_strerror(&details));
        zip_error_fini(&details);
    }
    return archive;
}

QString EntryError(zip_t* archive)
{
    return QString::fromLocal8Bit(zip_strerror(archive));
}

bool IsLinkEntry(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// The entry's path below the target folder, or nullopt when it would leave it:
// absolute names, drive names and ".." parts. Backslashes count as separators,
// as they do for archives made on Windows.
std::optional<QString> RelativeTargetPath(QString name)
{
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.startsWith(QLatin1Char('/')) || (name.size() >= 2 && name[1] == QLatin1Char(':')))
        return std::nullopt;
    QStringList kept;
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return std::nullopt;
        if (part != QLatin1String("."))
            kept.append(part);
    }
    return kept.join(QLatin1Char('/'));
}

// Opens `target` for writing without following a link: a link standing
// where an entry goes was not made by the extraction, and writing through it
// would change a file elsewhere.
bool OpenWithoutFollowing(QFile& out, const QString& target, QString& reason)
{
#ifdef Q_OS_UNIX
    // Made afresh: a file that is there was not made by this extraction.
    const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0666);
    if (fd < 0) {
        reason = target + (errno == ELOOP || errno == EEXIST ? QStringLiteral(": a file or link is in the way")
                                                             : QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (!out.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        reason = target + QStringLiteral(": ") + out.errorString();
        return false;
    }
    return true;
#else
    out.setFileName(target);
    if (QFileInfo(target).isSymLink() || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        reason = target + QStringLiteral(": ") + out.errorString();
        return false;
    }
    return true;
#endif
}

// Streams one entry into a file; reading the entry to its end checks its CRC.
// `reason` says what failed; `created` tells whether the file was made (or
// emptied), so that a failed run removes it.
ZipReader::Result ExtractEntry(zip_t* archive, zip_uint64_t index, const QString& target, char* buffer,
                               QString& reason, bool& created)
{
    const EntryPtr entry(zip_fopen_index(archive, index, 0));
    if (!entry) {
        reason = EntryError(archive);
        return ZipReader::Damaged;
    }
    QFile out;
    if (!OpenWithoutFollowing(out, target, reason))
        return ZipReader::WriteFailed;
    created = true;
    for (;;) {
        const zip_int64_t got = zip_fread(entry.get(), buffer, kBlockSize);
        if (got < 0) {
            reason = QString::fromLocal8Bit(zip_file_strerror(entry.get()));
            return ZipReader::Damaged;
        }
        if (got == 0)
            return ZipReader::Ok;
        if (out.write(buffer, got) != got) {
            reason = target + QStringLiteral(": ") + out.errorString();
            return ZipReader::WriteFailed;
        }
    }
}

// Whether the file at `path` has an entry's size and CRC.
bool HoldsEntry(const QString& path, quint64 size, quint32 crc)
{
    const QFileInfo file(path);
    if (!file.isFile() || quint64(file.size()) != size)
        return false;
    if (size < 2) {
        QFile small(path);
        if (!small.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = small.readAll();
        return quint32(crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size()))) == crc;
    }
    return CrcOfFile(path) == CrcText(crc);
}

// Reads an entry to its end, which checks its CRC; `reason` says what failed.
bool ReadEntryThrough(zip_t* archive, zip_uint64_t index, char* buffer, QString& reason)
{
    const EntryPtr entry(zip_fopen_index(archive, index, 0));
    if (!entry) {
        reason = EntryError(archive);
        return false;
    }
    zip_int64_t got = 0;
    while ((got = zip_fread(entry.get(), buffer, kBlockSize)) > 0) {
    }
    if (got < 0)
        reason = QString::fromLocal8Bit(zip_file_strerror(entry.get()));
    return got == 0;
}

} // namespace

QString ZipReader::LinkOnTheWay(const QString& base, const QString& path)
{
    const QString cleanBase = QDir::cleanPath(base);
    const QString cleanPath = QDir::cleanPath(path);
    if (!cleanPath.startsWith(cleanBase + QLatin1Char('/')))
        return cleanPath;
    QString at = cleanBase;
    const QStringList parts = cleanPath.mid(cleanBase.size() + 1).split(QLatin1Char('/'));
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        at += QLatin1Char('/') + parts[i];
        if (QFileInfo(at).isSymLink())
            return at;
    }
    return {};
}

ZipReader::ZipReader(QString archivePath)
    : m_archivePath(std::move(archivePath))
{
}

ZipReader::Result ZipReader::fail(Result result, const QString& reason)
{
    m_entries.clear();
    m_errorString = m_archivePath + QStringLiteral(": ") + reason;
    return result;
}

ZipReader::Result ZipReader::readDirectory(zip* archive)
{
    m_entries.clear();
    m_errorString.clear();
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0)
        return fail(CannotOpen, QStringLiteral("the directory cannot be read"));
    m_entries.reserve(count);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            return fail(CannotOpen, QStringLiteral("entry %1 of the directory cannot be read").arg(i + 1));
        Entry entry;
        entry.name = QString::fromUtf8(stat.name);
        entry.crc = (stat.valid & ZIP_STAT_CRC) ? stat.crc : 0;
        entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        entry.isLink = IsLinkEntry(archive, i);
        m_entries.append(std::move(entry));
    }
    return Ok;
}

ZipReader::Result ZipReader::list()
{
    QString reason;
    const ArchivePtr archive = OpenArchive(m_archivePath, 0, reason);
    if (!archive)
        return fail(CannotOpen, reason);
    return readDirectory(archive.get());
}

ZipReader::Result ZipReader::test()
{
    QString reason;
    const ArchivePtr archive = OpenArchive(m_archivePath, ZIP_CHECKCONS, reason);
    if (!archive)
        return fail(CannotOpen, reason);
    if (const Result result = readDirectory(archive.get()); result != Ok)
        return result;
    const auto buffer = std::make_unique<char[]>(kBlockSize);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (!ReadEntryThrough(archive.get(), i, buffer.get(), reason))
            return fail(Damaged, m_entries[i].name + QStringLiteral(": ") + reason);
    }
    return Ok;
}

ZipReader::Result ZipReader::extractAll(const QString& targetFolder)
{
    m_written.clear();
    QString reason;
    const ArchivePtr archive = OpenArchive(m_archivePath, 0, reason);
    if (!archive)
        return fail(CannotOpen, reason);
    if (const Result result = readDirectory(archive.get()); result != Ok)
        return result;

    // Every name is checked before the first file is written.
    QStringList targets;
    targets.reserve(m_entries.size());
    quint64 total = 0;
    for (const Entry& entry : m_entries) {
        const std::optional<QString> relative = RelativeTargetPath(entry.name);
        if (entry.isLink)
            return fail(UnsafeEntry, entry.name + QStringLiteral(" is a link"));
        if (!relative)
            return fail(UnsafeEntry, entry.name + QStringLiteral(" would be written outside ") + targetFolder);
        targets.append(*relative);
        // Sizes claimed by a hostile archive may add up beyond any number.
        total = entry.size > std::numeric_limits<quint64>::max() - total ? std::numeric_limits<quint64>::max()
                                                                          : total + entry.size;
    }

    const QString base = QDir::cleanPath(QDir(targetFolder).absolutePath());
    if (targetFolder.isEmpty() || !QDir().mkpath(base))
        return fail(WriteFailed, QStringLiteral("the folder ") + targetFolder + QStringLiteral(" cannot be created"));
    // An archive that cannot fit would fill the disk and still fail.
    const QStorageInfo disk(base);
    if (disk.isValid() && disk.bytesAvailable() >= 0 && total > quint64(disk.bytesAvailable())) {
        return fail(NoRoom, QStringLiteral("its files need %1 bytes, but the disk of %2 has %3 bytes free")
                                .arg(total)
                                .arg(base)
                                .arg(disk.bytesAvailable()));
    }
    const Result result = extractEntries(archive.get(), base, targets);
    if (result != Ok) {
        // Nothing half done stays behind.
        for (const QString& file : std::as_const(m_written))
            QFile::remove(file);
        m_written.clear();
    }
    return result;
}

ZipReader::Result ZipReader::extractEntries(zip* archive, const QString& base, const QStringList& targets)
{
    const auto buffer = std::make_unique<char[]>(kBlockSize);
    QString lastFolder;
    QString reason;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (targets[i].isEmpty())
            continue;
        const QString path = base + QLatin1Char('/') + targets[i];
        const QString name = m_entries[i].name;
        const bool isFolder = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
        if (const QString link = LinkOnTheWay(base, isFolder ? path + QStringLiteral("/-") : path); !link.isEmpty())
            return fail(UnsafeEntry, name + QStringLiteral(": ") + link + QStringLiteral(" is a link; it is not followed"));
        if (!isFolder && QFileInfo(path).isSymLink())
            return fail(UnsafeEntry, name + QStringLiteral(": ") + path + QStringLiteral(" is a link; it is not followed"));
        if (!isFolder && QFileInfo::exists(path)) {
            // Left by an earlier extraction of the same file: nothing to write, nothing to delete later.
            if (HoldsEntry(path, m_entries[i].size, m_entries[i].crc))
                continue;
            return fail(InTheWay, name + QStringLiteral(": ") + path
                                      + QStringLiteral(" is there already; no file the extraction did not make is written over"));
        }
        const QString folder = isFolder ? path : QFileInfo(path).path();
        if (folder != lastFolder && !QDir().mkpath(folder))
            return fail(WriteFailed, QStringLiteral("the folder ") + folder + QStringLiteral(" cannot be created"));
        lastFolder = folder;
        if (isFolder)
            continue;
        bool created = false;
        const Result result = ExtractEntry(archive, i, path, buffer.get(), reason, created);
        if (created)
            m_written.append(path);
        if (result != Ok)
            return fail(result, name + QStringLiteral(": ") + reason);
    }
    return Ok;
}

QStringList ZipReader::entryNames() const
{
    QStringList names;
    names.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        names.append(entry.name);
    return names;
}

QString ZipReader::entryCrc(const QString& name) const
{
    for (const Entry& entry : m_entries) {
        if (entry.name == name)
            return CrcText(entry.crc);
    }
    return {};
}

} // namespace kavra
