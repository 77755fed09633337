/*
 * Finds a game's media file in a search folder through two caches kept per finder: each folder's
 * listing is read once, keyed by its path ending in a separator, and each index built from it is
 * keyed by folder and extension-list text. FindMediaFile asks the index for the game's name key
 * first and for its CRC key only after that, and joins the name found to the folder.
 */
#include "media/MediaFileFinder.h"

#include "files/PathNames.h"
#include "resources/GameResourceKeys.h"

namespace kavra {

QString MediaFileFinder::FolderOf(const QString& searchFolder)
{
    const QChar separator = PathSeparator(NativePathStyle);
    // The separator is added only when missing, so "media" and "media/" give one cache key and the
    // folder is listed once however it is written.
    return searchFolder.endsWith(separator) ? searchFolder : searchFolder + separator;
}

QStringList MediaFileFinder::ExtensionItems(const QString& extensionList)
{
    // No patterns, no names: an empty list is not one empty pattern.
    QStringList items;
    if (extensionList.isEmpty())
        return items;
    for (QString item : extensionList.split(QLatin1Char(';'))) {
        item.remove(QLatin1Char('*'));
        if (!item.contains(PathSeparator(NativePathStyle)))
            items.append(item);
    }
    return items;
}

const MediaFolderListing& MediaFileFinder::Listing(const QString& searchFolder, const std::function<bool()>& stop)
{
    const QString folder = FolderOf(searchFolder);
    auto listed = m_listings.find(folder);
    // Only the first caller's stop function is used: a listing that was stopped stays cached with
    // its Stopped status and no names.
    if (listed == m_listings.end())
        listed = m_listings.insert(folder, std::make_shared<MediaFolderListing>(folder, stop));
    return **listed;
}

const MediaKeyIndex& MediaFileFinder::Index(const QString& searchFolder, const QString& extensionList)
{
    const std::pair<QString, QString> key{FolderOf(searchFolder), extensionList};
    auto indexed = m_indexes.find(key);
    if (indexed == m_indexes.end()) {
        // Keyed by the list's exact text, so the same patterns in another order build a second
        // index; this listing is its only source, number 0, which FindMediaFile asks for.
        indexed = m_indexes.insert(key, std::make_shared<MediaKeyIndex>());
        (*indexed)->Add(Listing(searchFolder), ExtensionItems(extensionList));
    }
    return **indexed;
}

QString MediaFileFinder::FindMediaFile(const QString& gameFile, const QString& zipElement,
                                       const QString& searchFolder, const QString& extensionList)
{
    const MediaKeyIndex& index = Index(searchFolder, extensionList);
    const auto findWithKey = [&](const QString& key) {
        const QString* name = index.Find(key, 0);
        return name ? FolderOf(searchFolder) + *name : QString();
    };
    const QString byName = findWithKey(GameNameKey(gameFile).toString());
    // A name hit returns at once; the CRC key is tried only when the name finds nothing and the
    // game has such a key.
    if (!byName.isEmpty() || !HasCrcKey(gameFile, zipElement))
        return byName;
    const QString crcKey = GameCrcKey(gameFile, zipElement);
    return crcKey.isEmpty() ? QString() : findWithKey(crcKey);
}

} // namespace kavra
