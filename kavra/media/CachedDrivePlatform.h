#pragma once

#include "platform/Platform.h"

#include <QHash>

namespace kavra {

// The platform with its drive answers remembered for one long run: the
// drive of a file is that of its folder, and finding it afresh for each of
// thousands of files in a few folders costs more than the work on them.
class CachedDrivePlatform : public Platform {
public:
    explicit CachedDrivePlatform(Platform& platform) : m_platform(platform) {}

    DriveInfo driveOf(const QString& path) const override;
    bool isVolumeReadable(const QString& root) const override;
    QString volumeLabel(const QString& root) const override { return m_platform.volumeLabel(root); }
    QString shortPath(const QString& path) const override { return m_platform.shortPath(path); }
    int openWithDefaultProgram(const QString& path) override { return m_platform.openWithDefaultProgram(path); }
    bool setScreenSaverActive(bool active) override { return m_platform.setScreenSaverActive(active); }
    void setTaskKeysBlocked(bool blocked) override { m_platform.setTaskKeysBlocked(blocked); }
    QString createMenuShortcut(const MenuShortcut& shortcut) override { return m_platform.createMenuShortcut(shortcut); }

private:
    Platform& m_platform;
    mutable QHash<QString, DriveInfo> m_drives; // by folder
    mutable QHash<QString, bool> m_readable;    // by root
};

} // namespace kavra
