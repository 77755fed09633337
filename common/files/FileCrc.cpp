#include "files/FileCrc.h"

#include <QFile>
#include <memory>
#include <zlib.h>

namespace kavra {

namespace {
constexpr qint64 kBlockSize = 1 << 20;
}

QString CrcText(quint32 crc)
{
    return QString::number(crc, 16).toUpper();
}

namespace {

// The CRC of what follows the first `skip` bytes of an open file.
QString CrcOfRest(QFile& file, qint64 skip)
{
    if (skip > 0 && !file.seek(skip))
        return {};
    // One block per thread for good: allocating it afresh for each of many small files costs a third of the work.
    thread_local const auto block = std::make_unique<char[]>(kBlockSize);
    uLong crc = crc32(0L, Z_NULL, 0);
    qint64 total = 0;
    for (;;) {
        const qint64 got = file.read(block.get(), kBlockSize);
        if (got < 0)
            return {};
        if (got == 0)
            break;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(block.get()), static_cast<uInt>(got));
        total += got;
    }
    return total < 2 ? QString() : CrcText(static_cast<quint32>(crc));
}

} // namespace

QString CrcOfFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    return CrcOfRest(file, 0);
}

QString HeaderlessNesCrcOfFile(const QString& path)
{
    constexpr qint64 kHeaderSize = 16;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file.size() <= kHeaderSize
        || file.read(4) != QByteArray("NES\x1A", 4))
        return {};
    return CrcOfRest(file, kHeaderSize);
}

} // namespace kavra
