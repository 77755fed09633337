#include "launch/DesktopPlatform.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

using namespace kavra;

namespace {

// Stands in for the desktop's screen-saver service.
class FakeScreenSaverService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList calls; // only read after the calls returned

public Q_SLOTS:
    uint Inhibit(const QString& application, const QString& reason)
    {
        calls << QStringLiteral("Inhibit %1: %2").arg(application, reason);
        return 42;
    }
    void UnInhibit(uint cookie) { calls << QStringLiteral("UnInhibit %1").arg(cookie); }
};

// A private session bus for one test.
class PrivateBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        ASSERT_FALSE(daemon.isEmpty()) << "dbus-daemon is not installed";
        process.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        ASSERT_TRUE(process.waitForReadyRead(5000));
        address = QString::fromUtf8(process.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
    }

    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        process.kill();
        process.waitForFinished();
    }

    QDBusConnection connect(const QString& name) { return QDBusConnection::connectToBus(address, name); }

    QProcess process;
    QString address;
};

} // namespace

TEST_F(PrivateBus, TheScreenSaverIsInhibitedAndReleasedThroughTheService)
{
    // The service answers from its own thread while the client call blocks.
    QThread serviceThread;
    FakeScreenSaverService service;
    service.moveToThread(&serviceThread);
    serviceThread.start();
    QDBusConnection serviceBus = connect(QStringLiteral("service"));
    ASSERT_TRUE(serviceBus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    ASSERT_TRUE(serviceBus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &service,
                                          QDBusConnection::ExportAllSlots));

    {
        DesktopPlatform platform(connect(QStringLiteral("client")));
        EXPECT_TRUE(platform.setScreenSaverActive(false));
        EXPECT_TRUE(platform.setScreenSaverActive(false)); // already off: no second inhibition
        EXPECT_TRUE(platform.setScreenSaverActive(true));
    }
    serviceThread.quit();
    serviceThread.wait();
    EXPECT_EQ(service.calls,
              (QStringList{QStringLiteral("Inhibit Kavra: A game is running"), QStringLiteral("UnInhibit 42")}));
}

TEST_F(PrivateBus, TheSessionBusIsOnlyConnectedWhenTheScreenSaverIsSwitched)
{
    QThread serviceThread;
    FakeScreenSaverService service;
    service.moveToThread(&serviceThread);
    serviceThread.start();
    QDBusConnection serviceBus = connect(QStringLiteral("service"));
    ASSERT_TRUE(serviceBus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    ASSERT_TRUE(serviceBus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &service,
                                          QDBusConnection::ExportAllSlots));
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    const auto connections = [&serviceBus] { return serviceBus.interface()->registeredServiceNames().value().size(); };
    const qsizetype before = connections();

    {
        DesktopPlatform platform;
        EXPECT_EQ(connections(), before);
        EXPECT_TRUE(platform.setScreenSaverActive(false));
        EXPECT_GT(connections(), before);
        EXPECT_TRUE(platform.setScreenSaverActive(true));
    }
    serviceThread.quit();
    serviceThread.wait();
    EXPECT_EQ(service.calls,
              (QStringList{QStringLiteral("Inhibit Kavra: A game is running"), QStringLiteral("UnInhibit 42")}));
}

TEST_F(PrivateBus, WithoutTheServiceTheScreenSaverCannotBeSwitchedOff)
{
    DesktopPlatform platform(connect(QStringLiteral("client")));
    EXPECT_FALSE(platform.setScreenSaverActive(false));
    EXPECT_TRUE(platform.setScreenSaverActive(true));
}

#include "DesktopPlatformTest.moc"
