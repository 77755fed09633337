#pragma once

#include <QString>

namespace kavra {

// The checksums sources find games by, of a game's file or of the file
// inside its ZIP: the CRC in the catalogue keys' form (a ZIP element's as
// its archive records it), and MD5 and SHA-1 in lower-case hexadecimal when
// asked for and the file is at most `hashLimit` bytes (reading a disc image
// whole for them would cost more than it gains).
struct FileDigests {
    QString crc;
    QString md5;
    QString sha1;
    qint64 size = -1;
    QString romName; // the file's (or element's) name with extension
};

FileDigests DigestsOf(const QString& file, const QString& zipElement, bool hashes, qint64 hashLimit = qint64(64) << 20);

} // namespace kavra
