/*
 * Checks DesktopPlatform's screen-saver switching against a private D-Bus daemon started for each
 * test. PrivateBus launches dbus-daemon, reads its address, and can export a fake ScreenSaver
 * service from a thread of its own. The fake records each Inhibit and UnInhibit call and hands out
 * cookie 42. Tests compare the recorded calls only after stopServing has joined the service
 * thread.
 */
#include "launch/DesktopPlatform.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <optional>

using namespace kavra;

namespace {

// Stands in for the desktop's screen-saver service.
class FakeScreenSaverService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList calls; // only read after the calls returned

public Q_SLOTS:
    // Returns a fixed cookie so the test can check that UnInhibit receives the same value.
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
        // --print-address makes the daemon write the bus address as its first line, which the next
        // steps read.
        process.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        ASSERT_TRUE(process.waitForReadyRead(5000));
        address = QString::fromUtf8(process.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
    }

    void TearDown() override
    {
        // The service thread is stopped before the named connections are dropped and the daemon is
        // killed.
        stopServing();
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        process.kill();
        process.waitForFinished();
    }

    QDBusConnection connect(const QString& name) { return QDBusConnection::connectToBus(address, name); }

    // Offers the stand-in screen-saver service on the bus. It answers from a
    // thread of its own, while the client's calls block.
    void serve()
    {
        // The service object lives on the serving thread, so its slots run there and answer while
        // the client's blocking call waits.
        service.moveToThread(&serviceThread);
        serviceThread.start();
        serviceBus = connect(QStringLiteral("service"));
        ASSERT_TRUE(serviceBus->registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
        ASSERT_TRUE(serviceBus->registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &service,
                                               QDBusConnection::ExportAllSlots));
    }

    // The calls the service received.
    QStringList stopServing()
    {
        serviceThread.quit();
        serviceThread.wait();
        return service.calls;
    }

    QProcess process;
    QString address;
    QThread serviceThread;
    FakeScreenSaverService service;
    std::optional<QDBusConnection> serviceBus;
};

} // namespace

TEST_F(PrivateBus, TheScreenSaverIsInhibitedAndReleasedThroughTheService)
{
    ASSERT_NO_FATAL_FAILURE(serve());
    {
        DesktopPlatform platform(connect(QStringLiteral("client")));
        EXPECT_TRUE(platform.setScreenSaverActive(false));
        EXPECT_TRUE(platform.setScreenSaverActive(false)); // already off: no second inhibition
        EXPECT_TRUE(platform.setScreenSaverActive(true));
    }
    // Only one Inhibit and one UnInhibit reach the service, carrying the application name and
    // reason that DesktopPlatform sends.
    EXPECT_EQ(stopServing(),
              (QStringList{QStringLiteral("Inhibit Kavra: A game is running"), QStringLiteral("UnInhibit 42")}));
}

TEST_F(PrivateBus, TheSessionBusIsOnlyConnectedWhenTheScreenSaverIsSwitched)
{
    ASSERT_NO_FATAL_FAILURE(serve());
    // The default-constructed platform finds the session bus through this variable.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    // Each bus connection owns a unique name, so the count of registered names tracks the
    // connections.
    const auto connections = [this] { return serviceBus->interface()->registeredServiceNames().value().size(); };
    const qsizetype before = connections();
    {
        DesktopPlatform platform;
        // Constructing the platform opens no connection; the first switch does.
        EXPECT_EQ(connections(), before);
        EXPECT_TRUE(platform.setScreenSaverActive(false));
        EXPECT_GT(connections(), before);
        EXPECT_TRUE(platform.setScreenSaverActive(true));
    }
    EXPECT_EQ(stopServing(),
              (QStringList{QStringLiteral("Inhibit Kavra: A game is running"), QStringLiteral("UnInhibit 42")}));
}

TEST_F(PrivateBus, WithoutTheServiceTheScreenSaverCannotBeSwitchedOff)
{
    DesktopPlatform platform(connect(QStringLiteral("client")));
    // Without a service the inhibition fails, while switching back on still succeeds because
    // nothing is held.
    EXPECT_FALSE(platform.setScreenSaverActive(false));
    EXPECT_TRUE(platform.setScreenSaverActive(true));
}

#include "DesktopPlatformTest.moc"
