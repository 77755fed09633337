#pragma once

#include <QString>

namespace kavra {

// One entry of a native resource file, in field order. Players stay text:
// Sorvane writes MAME's count as given, Kavra a plain decimal number.
struct NativeResourceEntry {
    QString key;
    QString name;
    QString manufacturer;
    QString year;
    QString genre;
    QString origin;
    QString displayType;
    QString colourType;
    QString players;
    bool playable = false;

    // The ten fields joined by "¬", without a line end. A "¬", CR or LF inside
    // a field would shift every later field, so they are left out.
    QString toLine() const;
};

} // namespace kavra
