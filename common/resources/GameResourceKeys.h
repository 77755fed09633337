#pragma once

#include <QString>
#include <QStringView>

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

// The name key alone, as FileName(strFile, false) gives it but as a part of
// strFile, so that matching many games copies no text.
QStringView GameNameKey(const QString& strFile);
QStringView GameNameKey(QString&&) = delete;

// The CRC key alone, as for a single-image emulator.
QString GameCrcKey(const QString& strFile, const QString& strZipElement);
// Whether the game has a CRC key to work out: a plain file, or a ZIP file's
// element (a ZIP file without one has none).
bool HasCrcKey(const QString& strFile, const QString& strZipElement);

} // namespace kavra
