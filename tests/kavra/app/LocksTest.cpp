#include "app/CatalogueLock.h"
#include "app/SingleInstance.h"

#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <sys/stat.h>

namespace kavra::test {
namespace {

TEST(SingleInstance, ASecondStartIsRefusedUntilTheFirstEnds)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("kavra.lock"));
    {
        SingleInstance first(lock);
        ASSERT_TRUE(first.Acquire());
        SingleInstance second(lock);
        EXPECT_FALSE(second.Acquire());
    }
    SingleInstance later(lock);
    EXPECT_TRUE(later.Acquire());
}

TEST(CatalogueLock, OneHolderPerApplicationFolder)
{
    QTemporaryDir first;
    QTemporaryDir second;
    {
        CatalogueLock kavra(first.path());
        ASSERT_TRUE(kavra.Acquire());
        EXPECT_FALSE(CatalogueLock(first.path()).Acquire());
        EXPECT_TRUE(CatalogueLock(second.path()).Acquire());
    }
    EXPECT_TRUE(CatalogueLock(first.path()).Acquire());
    // Where no lock can be made nothing can be saved either: nobody is held back.
    EXPECT_TRUE(CatalogueLock(first.filePath(QStringLiteral("missing/folder"))).Acquire());
}

// A lock that names nobody would refuse every saving command forever; one
// that names a live program on this computer holds.
TEST(CatalogueLock, AnEmptyOrGarbledLockIsTakenOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(CatalogueLock::FileName));
    for (const QByteArray& content : {QByteArray(), QByteArray("garbage"), QByteArray("\n\n\n")}) {
        writeBytes(path, content);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
        file.close();
        CatalogueLock lock(dir.path());
        EXPECT_TRUE(lock.Acquire()) << content.toStdString();
        EXPECT_FALSE(CatalogueLock(dir.path()).Acquire()) << content.toStdString();
    }
    // Written this very moment: its holder may be writing it still, and is
    // given a second to; one that never does (killed while it took the lock)
    // is then taken over.
    writeBytes(path, QByteArray());
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(CatalogueLock(dir.path()).Acquire());
    EXPECT_GE(waited.elapsed(), 500);
    QFile::remove(path);
    writeBytes(path, QByteArray());
    std::thread holder([&path] {
        QThread::msleep(200);
        writeBytes(path, QByteArray::number(QCoreApplication::applicationPid()) + "\n"
                             + QCoreApplication::applicationName().toUtf8() + "\n" + QSysInfo::machineHostName().toUtf8()
                             + "\n");
    });
    EXPECT_FALSE(CatalogueLock(dir.path()).Acquire());
    holder.join();
    QFile::remove(path);
    // A clock set wrong makes no lock young for ever; a file too large to be a
    // lock is not read to find that out.
    for (const QByteArray& content : {QByteArray("garbage"), QByteArray(8 << 20, 'x')}) {
        writeBytes(path, content);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(3), QFileDevice::FileModificationTime));
        file.close();
        CatalogueLock lock(dir.path());
        EXPECT_TRUE(lock.Acquire()) << content.size();
    }
}

// A lock file Kavra could not have made is refused at once, never opened, and named.
TEST(CatalogueLock, ALockThatIsNoFileIsNamedAndNeverRead)
{
    const struct {
        const char* kind;
        std::function<void(const QString& path)> make;
    } cases[] = {
        {"a FIFO", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }},
        {"a link to /dev/zero", [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); }},
        {"which does not exist", [](const QString& path) { ASSERT_TRUE(QFile::link(path + QStringLiteral(".gone"), path)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(CatalogueLock::FileName));
        c.make(path);
        CatalogueLock lock(dir.path());
        EXPECT_FALSE(lock.Acquire());
        EXPECT_TRUE(lock.Problem().contains(path)) << lock.Problem().toStdString();
        EXPECT_TRUE(lock.Problem().contains(QLatin1String(c.kind))) << lock.Problem().toStdString();
        // It is left for the user to look at.
        EXPECT_TRUE(QFileInfo(path).isSymLink() || QFileInfo::exists(path));
    }
}

} // namespace
} // namespace kavra::test
