#include "tools/MediaFileFinder.h"

#include "files/PathNames.h"
#include "resources/GameResourceKeys.h"

#include <QDirIterator>
#include <QStringList>

namespace kavra {

QString MediaFileFinder::FindMediaFile(const QString& gameFile, const QString& zipElement,
                                       const QString& searchFolder, const QString& extensionList)
{
    const QChar separator = PathSeparator(NativePathStyle);
    const QString folder = searchFolder.endsWith(separator) ? searchFolder : searchFolder + separator;
    QStringList items = extensionList.split(QLatin1Char(';'));
    for (QString& item : items)
        item.remove(QLatin1Char('*'));

    const auto findWithKey = [&](const QString& key) {
        for (const QString& item : items) {
            const QString found = existingFile(folder, key + item);
            if (!found.isEmpty())
                return found;
        }
        return QString();
    };
    const QString byName = findWithKey(FileName(gameFile, false));
    if (!byName.isEmpty() || zipElement.isEmpty())
        return byName;
    const QString crcKey = GetGameResourceKeys(gameFile, zipElement, true).crcKey;
    return crcKey.isEmpty() ? QString() : findWithKey(crcKey);
}

QString MediaFileFinder::existingFile(const QString& folder, const QString& name)
{
    auto listed = m_folders.find(folder);
    if (listed == m_folders.end()) {
        QHash<QString, QString> names;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
        while (it.hasNext()) {
            it.next();
            const QString fileName = it.fileName();
            if (!names.contains(fileName.toCaseFolded()))
                names.insert(fileName.toCaseFolded(), fileName);
        }
        listed = m_folders.insert(folder, names);
    }
    const QString onDisk = listed->value(name.toCaseFolded());
    return onDisk.isEmpty() ? QString() : folder + onDisk;
}

} // namespace kavra
