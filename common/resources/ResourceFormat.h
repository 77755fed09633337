#pragma once

#include <QString>

namespace kavra {

// The kind of a game resource file, decided by its first line alone. The codes
// are stored nowhere but keep their classic values; the two ROM DAT formats
// that collections are checked with follow them.
enum ResourceFormat {
    OldListing = 0,
    CommaList = 1,
    Native = 2,
    Credits = 3,
    XmlDat = 4,        // the XML "datafile" of ROM managers (and MAME's own list)
    ClrMameProDat = 5, // the older text DAT: game ( name ... rom ( ... ) )
};

// DAT files name games by their ROMs, not by entry lines.
inline bool IsDatFormat(ResourceFormat format)
{
    return format == XmlDat || format == ClrMameProDat;
}

// First line of the native format; further text on that line is allowed.
inline const QString kNativeResourceHeader = QStringLiteral("Kavra Resource File V1");

// Field separator of the native and credits formats.
inline constexpr QChar kResourceFieldSeparator = QChar(0x00AC);

} // namespace kavra
