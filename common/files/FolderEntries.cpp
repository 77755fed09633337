#include "files/FolderEntries.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#else
#include <QDirIterator>
#include <QFileInfo>
#endif

namespace kavra {

#ifdef Q_OS_UNIX
bool ReadFolderEntries(const QString& folder, const std::function<bool(const FolderEntry&)>& take)
{
    const QByteArray encoded = QFile::encodeName(folder);
    DIR* dir = opendir(encoded.constData());
    if (!dir)
        return false;
    QByteArray full;
    while (const dirent* item = readdir(dir)) {
        const char* name = item->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        unsigned char type = item->d_type;
        FolderEntry entry;
        entry.name = QByteArrayView(name);
        entry.isLink = type == DT_LNK;
        entry.isHidden = name[0] == '.';
        if (type == DT_LNK || type == DT_UNKNOWN) {
            full = encoded;
            if (!full.endsWith('/'))
                full += '/';
            full += name;
            struct stat info {};
            if (stat(full.constData(), &info) != 0)
                continue; // a link that leads nowhere
            type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        entry.isFolder = type == DT_DIR;
        entry.isFile = type == DT_REG;
        if (!take(entry))
            break;
    }
    closedir(dir);
    return true;
}
#else
bool ReadFolderEntries(const QString& folder, const std::function<bool(const FolderEntry&)>& take)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (!QFileInfo(folder).isDir())
        return false;
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink() && !info.exists())
            continue;
        const QByteArray name = QFile::encodeName(info.fileName());
        if (!take({QByteArrayView(name), info.isDir(), info.isFile(), info.isSymLink(), info.isHidden()}))
            break;
    }
    return true;
}
#endif

} // namespace kavra
