#pragma once

#include <QString>

namespace kavra {

// The kind of a game resource file, decided by its first line alone. The codes
// are stored nowhere but keep their classic values.
enum ResourceFormat {
    OldListing = 0,
    CommaList = 1,
    Native = 2,
    Credits = 3,
};

// First line of the native format; further text on that line is allowed.
inline const QString kNativeResourceHeader = QStringLiteral("Kavra Resource File V1");

// Field separator of the native and credits formats.
inline constexpr QChar kResourceFieldSeparator = QChar(0x00AC);

} // namespace kavra
