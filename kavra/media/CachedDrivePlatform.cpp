#include "media/CachedDrivePlatform.h"

#include "files/PathNames.h"

namespace kavra {

DriveInfo CachedDrivePlatform::driveOf(const QString& path) const
{
    // A path without a folder is answered as it is.
    const QString folder = ParentFolder(path);
    if (folder == path)
        return m_platform.driveOf(path);
    const auto known = m_drives.constFind(folder);
    if (known != m_drives.cend())
        return *known;
    return *m_drives.insert(folder, m_platform.driveOf(path));
}

bool CachedDrivePlatform::isVolumeReadable(const QString& root) const
{
    const auto known = m_readable.constFind(root);
    if (known != m_readable.cend())
        return *known;
    return *m_readable.insert(root, m_platform.isVolumeReadable(root));
}

} // namespace kavra
