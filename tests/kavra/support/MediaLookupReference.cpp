#include "MediaLookupReference.h"

#include "files/PathNames.h"
#include "resources/GameResourceKeys.h"
#include "media/MediaFileFinder.h"

#include <QDir>
#include <QFileInfo>

namespace kavra::test {

namespace {

// The name of the file `name` in `folder`, in any letter case, or empty.
QString ExistingFile(const QString& folder, const QString& name)
{
    if (QFileInfo(folder + name).isFile())
        return name;
    QString lowest;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                       | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && QFileInfo(folder + entry).isFile()
            && (lowest.isEmpty() || entry < lowest))
            lowest = entry;
    }
    return lowest;
}

} // namespace

QString ReferenceFindMediaFile(const QString& gameFile, const QString& zipElement, const QString& searchFolder,
                               const QString& extensionList)
{
    const QString folder = MediaFileFinder::FolderOf(searchFolder);
    const QStringList items = MediaFileFinder::ExtensionItems(extensionList);
    const auto findWithKey = [&](const QString& key) {
        for (const QString& item : items) {
            const QString found = ExistingFile(folder, key + item);
            if (!found.isEmpty())
                return folder + found;
        }
        return QString();
    };
    const QString byName = findWithKey(FileName(gameFile, false));
    if (!byName.isEmpty() || zipElement.isEmpty())
        return byName;
    const QString crcKey = GetGameResourceKeys(gameFile, zipElement, true).crcKey;
    return crcKey.isEmpty() ? QString() : findWithKey(crcKey);
}

} // namespace kavra::test
