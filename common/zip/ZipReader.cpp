#include "zip/ZipReader.h"

#include "files/FileCrc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <optional>
#include <sys/stat.h>
#include <zip.h>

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

ArchivePtr OpenArchive(const QString& path, int flags)
{
    if (path.isEmpty())
        return nullptr;
    int error = 0;
    return ArchivePtr(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | flags, &error));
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

// Streams one entry into a file; reading the entry to its end checks its CRC.
int ExtractEntry(zip_t* archive, zip_uint64_t index, const QString& target, char* buffer)
{
    const EntryPtr entry(zip_fopen_index(archive, index, 0));
    if (!entry)
        return ZipReader::Damaged;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return ZipReader::WriteFailed;
    for (;;) {
        const zip_int64_t got = zip_fread(entry.get(), buffer, kBlockSize);
        if (got < 0)
            return ZipReader::Damaged;
        if (got == 0)
            return ZipReader::Ok;
        if (out.write(buffer, got) != got)
            return ZipReader::WriteFailed;
    }
}

bool ReadEntryThrough(zip_t* archive, zip_uint64_t index, char* buffer)
{
    const EntryPtr entry(zip_fopen_index(archive, index, 0));
    if (!entry)
        return false;
    zip_int64_t got = 0;
    while ((got = zip_fread(entry.get(), buffer, kBlockSize)) > 0) {
    }
    return got == 0;
}

} // namespace

ZipReader::ZipReader(QString archivePath)
    : m_archivePath(std::move(archivePath))
{
}

int ZipReader::readDirectory(zip* archive)
{
    m_entries.clear();
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0)
        return CannotOpen;
    m_entries.reserve(count);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
            m_entries.clear();
            return CannotOpen;
        }
        Entry entry;
        entry.name = QString::fromUtf8(stat.name);
        entry.crc = (stat.valid & ZIP_STAT_CRC) ? stat.crc : 0;
        entry.isLink = IsLinkEntry(archive, i);
        m_entries.append(std::move(entry));
    }
    return Ok;
}

int ZipReader::list()
{
    const ArchivePtr archive = OpenArchive(m_archivePath, 0);
    m_entries.clear();
    return archive ? readDirectory(archive.get()) : CannotOpen;
}

int ZipReader::test()
{
    const ArchivePtr archive = OpenArchive(m_archivePath, ZIP_CHECKCONS);
    m_entries.clear();
    if (!archive)
        return CannotOpen;
    if (const int result = readDirectory(archive.get()); result != Ok)
        return result;
    const auto buffer = std::make_unique<char[]>(kBlockSize);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (!ReadEntryThrough(archive.get(), i, buffer.get())) {
            m_entries.clear();
            return Damaged;
        }
    }
    return Ok;
}

int ZipReader::extractAll(const QString& targetFolder)
{
    const ArchivePtr archive = OpenArchive(m_archivePath, 0);
    m_entries.clear();
    if (!archive)
        return CannotOpen;
    if (const int result = readDirectory(archive.get()); result != Ok)
        return result;
    const auto fail = [this](int result) {
        m_entries.clear();
        return result;
    };

    // Every name is checked before the first file is written.
    QStringList targets;
    targets.reserve(m_entries.size());
    for (const Entry& entry : m_entries) {
        const std::optional<QString> relative = RelativeTargetPath(entry.name);
        if (entry.isLink || !relative)
            return fail(UnsafeEntry);
        targets.append(*relative);
    }

    QDir target(targetFolder);
    if (targetFolder.isEmpty() || !target.mkpath(QStringLiteral(".")))
        return fail(WriteFailed);
    const auto buffer = std::make_unique<char[]>(kBlockSize);
    QString lastFolder;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (targets[i].isEmpty())
            continue;
        const QString path = target.filePath(targets[i]);
        const bool isFolder = m_entries[i].name.endsWith(QLatin1Char('/')) || m_entries[i].name.endsWith(QLatin1Char('\\'));
        const QString folder = isFolder ? path : QFileInfo(path).path();
        if (folder != lastFolder && !QDir().mkpath(folder))
            return fail(WriteFailed);
        lastFolder = folder;
        if (isFolder)
            continue;
        if (const int result = ExtractEntry(archive.get(), i, path, buffer.get()); result != Ok)
            return fail(result);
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
