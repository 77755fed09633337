#pragma once

#include <QHash>
#include <QString>

namespace kavra {

// Finds the media file of a game in a search folder by the game's name key,
// then by its CRC key. Names compare without regard to case, as on the
// system the catalogue comes from; each folder is listed once per finder.
class MediaFileFinder {
public:
    // The path of the media file found, or empty. `extensionList` holds
    // patterns such as "*.bmp;*.png".
    QString FindMediaFile(const QString& gameFile, const QString& zipElement, const QString& searchFolder,
                          const QString& extensionList);

private:
    QString existingFile(const QString& folder, const QString& name);

    // folder -> case-folded file name -> the name on disk
    QHash<QString, QHash<QString, QString>> m_folders;
};

} // namespace kavra
