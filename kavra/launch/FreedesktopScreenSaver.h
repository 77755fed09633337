#pragma once

#include <QDBusConnection>
#include <QString>
#include <optional>

namespace kavra {

// Keeps the desktop's screen saver off through the freedesktop screen-saver
// service on the session bus. The inhibition lasts until release() or until
// this program's bus connection closes, so a crash cannot leave it behind.
class FreedesktopScreenSaver {
public:
    static constexpr auto Service = "org.freedesktop.ScreenSaver";
    static constexpr auto ObjectPath = "/org/freedesktop/ScreenSaver";

    // Without a bus, the session bus is connected on first use: connecting
    // starts a thread, which every command-line run would pay for.
    explicit FreedesktopScreenSaver(std::optional<QDBusConnection> bus = std::nullopt);

    // False when there is no bus or no such service.
    bool inhibit(const QString& application, const QString& reason);
    bool release();
    bool isInhibited() const { return m_cookie.has_value(); }

private:
    QDBusConnection& bus();

    std::optional<QDBusConnection> m_bus;
    std::optional<uint> m_cookie;
};

} // namespace kavra
