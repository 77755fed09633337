#include "media/MediaFolderListing.h"

#include "files/PathNames.h"
#include "files/FolderEntries.h"

#include <QFileInfo>
#include <QSet>

namespace kavra {

namespace {

// As many links as a system follows before it gives up with a loop error.
constexpr int kMaximumLinks = 40;

// Whether the link at `path` leads round in a circle (or further than any
// system follows).
bool LinkChainLoops(const QString& path)
{
    QSet<QString> visited{path};
    QString current = path;
    for (int hop = 0; hop < kMaximumLinks; ++hop) {
        const QString target = QFileInfo(current).symLinkTarget();
        if (target.isEmpty())
            return false;
        if (visited.contains(target))
            return true;
        visited.insert(target);
        if (!QFileInfo(target).isSymLink())
            return false;
        current = target;
    }
    return true;
}

// Whether some folder on the way to `path` is a link that loops: such a path
// neither exists nor is simply missing.
bool PathLoops(const QString& path)
{
    const QChar separator = PathSeparator(NativePathStyle);
    for (qsizetype end = path.indexOf(separator, 1); ; end = path.indexOf(separator, end + 1)) {
        const QString prefix = end < 0 ? path : path.left(end);
        const QFileInfo info(prefix);
        if (info.isSymLink() && !info.exists() && LinkChainLoops(prefix))
            return true;
        if (end < 0)
            return false;
    }
}

} // namespace

MediaFolderListing::Status MediaFolderListing::StatusOf(const QString& folder)
{
    const QString path = RemoveTrailingSeparator(folder);
    if (path.isEmpty())
        return Status::Missing;
    const QFileInfo info(path);
    if (info.isDir())
        return info.isReadable() && info.isExecutable() ? Status::Listed : Status::Unreadable;
    if (info.exists())
        return Status::NotAFolder;
    return PathLoops(path) ? Status::LinkLoop : Status::Missing;
}

MediaFolderListing::MediaFolderListing(const QString& folder, const std::function<bool()>& stop)
{
    const QChar separator = PathSeparator(NativePathStyle);
    m_folder = folder.endsWith(separator) ? folder : folder + separator;
    m_status = StatusOf(folder);
    if (m_status != Status::Listed)
        return;
    // Files only, as the lookup tests for files: a folder named like a
    // picture is no picture. Hidden ones count.
    static_cast<void>(ReadFolderEntries(m_folder, [this, &stop](const FolderEntry& entry) {
        if (!entry.isFile)
            return true;
        m_names.append(QString::fromUtf8(entry.name)); // as QFile::decodeName, a little faster
        if (stop && m_names.size() % 256 == 0 && stop()) {
            m_names.clear();
            m_status = Status::Stopped;
            return false;
        }
        return true;
    }));
}

} // namespace kavra
