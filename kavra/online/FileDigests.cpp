#include "online/FileDigests.h"

#include "files/FileCrc.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <zip.h>
#include <zlib.h>

#include <memory>

namespace kavra {

namespace {

constexpr qint64 kBlock = 1 << 20;

// Reads whole, feeding CRC-32, MD5 and SHA-1 at once.
template <typename Read>
bool Feed(FileDigests& digests, Read read, bool hashes)
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    uLong crc = crc32(0, nullptr, 0);
    QByteArray block(kBlock, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 got = read(block.data(), kBlock);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(block.constData()), uInt(got));
        if (hashes) {
            md5.addData(QByteArrayView(block.constData(), got));
            sha1.addData(QByteArrayView(block.constData(), got));
        }
        total += got;
    }
    digests.size = total;
    digests.crc = CrcText(quint32(crc));
    if (hashes) {
        digests.md5 = QString::fromLatin1(md5.result().toHex());
        digests.sha1 = QString::fromLatin1(sha1.result().toHex());
    }
    return true;
}

struct ArchiveClose {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryClose {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

FileDigests ElementDigests(const QString& file, const QString& element, bool hashes, qint64 hashLimit)
{
    FileDigests digests;
    digests.romName = QFileInfo(element).fileName();
    int error = 0;
    const std::unique_ptr<zip_t, ArchiveClose> archive(zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &error));
    if (!archive)
        return digests;
    zip_stat_t stat;
    zip_stat_init(&stat);
    const QByteArray name = element.toUtf8();
    if (zip_stat(archive.get(), name.constData(), ZIP_FL_NOCASE, &stat) != 0)
        return digests;
    if (stat.valid & ZIP_STAT_SIZE)
        digests.size = qint64(stat.size);
    if (stat.valid & ZIP_STAT_CRC)
        digests.crc = CrcText(stat.crc);
    if (!hashes || digests.size > hashLimit || !(stat.valid & ZIP_STAT_INDEX))
        return digests;
    const std::unique_ptr<zip_file_t, EntryClose> entry(zip_fopen_index(archive.get(), stat.index, 0));
    if (!entry)
        return digests;
    FileDigests read = digests;
    if (Feed(read, [&](char* data, qint64 size) { return qint64(zip_fread(entry.get(), data, zip_uint64_t(size))); }, true))
        return read;
    return digests;
}

} // namespace

FileDigests DigestsOf(const QString& file, const QString& zipElement, bool hashes, qint64 hashLimit)
{
    if (!zipElement.isEmpty() && file.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        return ElementDigests(file, zipElement, hashes, hashLimit);
    FileDigests digests;
    const QFileInfo info(file);
    digests.romName = info.fileName();
    if (!info.isFile())
        return digests;
    digests.size = info.size();
    if (!hashes || digests.size > hashLimit) {
        digests.crc = CrcOfFile(file);
        return digests;
    }
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return digests;
    FileDigests read = digests;
    if (Feed(read, [&](char* data, qint64 size) { return input.read(data, size); }, true))
        return read;
    return digests;
}

} // namespace kavra
