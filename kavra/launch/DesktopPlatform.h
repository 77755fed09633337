#pragma once

#include "launch/FreedesktopScreenSaver.h"
#include "platform/PosixPlatform.h"

namespace kavra {

// The POSIX services plus the desktop's screen-saver service, which lives on
// the session bus (kept out of the common layer, which has no bus).
class DesktopPlatform : public PosixPlatform {
public:
    // Without a bus, the session bus (connected on first use).
    explicit DesktopPlatform(std::optional<QDBusConnection> bus = std::nullopt,
                             QString opener = QStringLiteral("xdg-open"));

    // Off: inhibits the screen saver for this program; on: lifts that again.
    bool setScreenSaverActive(bool active) override;

private:
    FreedesktopScreenSaver m_screenSaver;
};

} // namespace kavra
