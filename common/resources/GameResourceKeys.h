#pragma once

#include <QString>

namespace kavra {

// The two texts a game is looked up by in a resource file.
struct GameResourceKeys {
    QString nameKey; // the file name of strFile without extension
    QString crcKey;  // single-image emulators only; empty when it cannot be had
};

// Keys of a game from its strFile and strZipElement and its emulator's
// booSingleImage. Inside a ".zip" the CRC is the one the archive records for
// the element, in the same form as a file's CRC.
GameResourceKeys GetGameResourceKeys(const QString& strFile, const QString& strZipElement,
                                     bool booSingleImage);

} // namespace kavra
