#include "launch/FreedesktopScreenSaver.h"

#include <QDBusMessage>

namespace kavra {

namespace {

constexpr int kCallTimeoutMilliseconds = 2000;

QDBusMessage ScreenSaverCall(const char* method, const QList<QVariant>& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(FreedesktopScreenSaver::Service),
                                                       QString::fromLatin1(FreedesktopScreenSaver::ObjectPath),
                                                       QString::fromLatin1(FreedesktopScreenSaver::Service),
                                                       QString::fromLatin1(method));
    call.setArguments(arguments);
    return call;
}

} // namespace

FreedesktopScreenSaver::FreedesktopScreenSaver(std::optional<QDBusConnection> bus)
    : m_bus(std::move(bus))
{
}

QDBusConnection& FreedesktopScreenSaver::bus()
{
    if (!m_bus)
        m_bus = QDBusConnection::sessionBus();
    return *m_bus;
}

bool FreedesktopScreenSaver::inhibit(const QString& application, const QString& reason)
{
    if (m_cookie)
        return true;
    if (!bus().isConnected())
        return false;
    const QDBusMessage reply =
        bus().call(ScreenSaverCall("Inhibit", {application, reason}), QDBus::Block, kCallTimeoutMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return false;
    m_cookie = reply.arguments().first().toUInt();
    return true;
}

bool FreedesktopScreenSaver::release()
{
    if (!m_cookie)
        return true;
    const QDBusMessage reply =
        bus().call(ScreenSaverCall("UnInhibit", {*m_cookie}), QDBus::Block, kCallTimeoutMilliseconds);
    m_cookie.reset();
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace kavra
