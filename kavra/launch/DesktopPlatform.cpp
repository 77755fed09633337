#include "launch/DesktopPlatform.h"

namespace kavra {

DesktopPlatform::DesktopPlatform(std::optional<QDBusConnection> bus, QString opener)
    : PosixPlatform(std::move(opener)), m_screenSaver(std::move(bus))
{
}

bool DesktopPlatform::setScreenSaverActive(bool active)
{
    if (active)
        return m_screenSaver.release();
    return m_screenSaver.inhibit(QStringLiteral("Kavra"), QStringLiteral("A game is running"));
}

} // namespace kavra
