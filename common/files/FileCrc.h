#pragma once

#include <QString>
#include <QtGlobal>

namespace kavra {

// A CRC-32 as the catalogue keys store it: upper-case hexadecimal without
// leading zeros (so 0 is "0" and a value with the top bit set has 8 digits).
QString CrcText(quint32 crc);

// The CRC-32 (ZIP polynomial) of a file's whole content in the form of
// CrcText. Empty for a file of fewer than two bytes and on any read error.
// The file is streamed in blocks, so memory stays small for any size.
QString CrcOfFile(const QString& path);

// The CRC-32 of a NES ROM file without its 16-byte iNES header ("NES" and
// 0x1A first), as No-Intro's DATs list NES ROMs; empty for any other file.
QString HeaderlessNesCrcOfFile(const QString& path);

} // namespace kavra
