#pragma once

#include "media/MediaKeyIndex.h"
#include "media/MediaFolderListing.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace kavra {

// Finds the media file of a game in a search folder by the game's name key,
// then by its CRC key. Names compare without regard to case, as on the
// system the catalogue comes from. Each folder is listed once per finder and
// indexed once per extension list, so that many games cost one directory
// read and a lookup each.
class MediaFileFinder {
public:
    // The path of the media file found, or empty. `extensionList` holds
    // patterns such as "*.bmp;*.png".
    QString FindMediaFile(const QString& gameFile, const QString& zipElement, const QString& searchFolder,
                          const QString& extensionList);

    // The folder's files, read on first use. `stop` may end a long read.
    const MediaFolderListing& Listing(const QString& searchFolder, const std::function<bool()>& stop = {});
    // The listed folder's files by the keys of the extension list: source 0.
    const MediaKeyIndex& Index(const QString& searchFolder, const QString& extensionList);

    // The items the names are made of: each pattern without its "*"s, so
    // "*.bmp;*.png" gives ".bmp" and ".png". A pattern naming something in
    // another folder gives none: media files lie in the search folder itself.
    // An empty list gives no items.
    static QStringList ExtensionItems(const QString& extensionList);

    // The search folder with one separator at its end.
    static QString FolderOf(const QString& searchFolder);

private:
    QHash<QString, std::shared_ptr<MediaFolderListing>> m_listings;                  // by folder
    QHash<std::pair<QString, QString>, std::shared_ptr<MediaKeyIndex>> m_indexes; // by folder and extension list
};

} // namespace kavra
