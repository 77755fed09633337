#include "files/FileMover.h"
#include "platform/PosixPlatform.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>

using namespace kavra;
using kavra::test::readBytes;
using kavra::test::writeBytes;

namespace {

class FileMover : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        source = dir.filePath(QStringLiteral("source.zip"));
        destination = dir.filePath(QStringLiteral("dest.zip"));
        writeBytes(source, "new");
    }
    MoveResult run(bool copy, bool overwrite)
    {
        return MoveOrCopyFile(source, destination, copy, overwrite, platform);
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
    PosixPlatform platform;
    QString source;
    QString destination;
};

} // namespace

TEST_F(FileMover, RefusalsLeaveEverythingInPlace)
{
    EXPECT_EQ(MoveOrCopyFile(QString(), destination, true, true, platform), MoveResult::EmptyPath);
    EXPECT_EQ(MoveOrCopyFile(source, QString(), true, true, platform), MoveResult::EmptyPath);
    EXPECT_EQ(MoveOrCopyFile(QStringLiteral("/media/kavra-no-such-disc/a.zip"), destination, true, true, platform),
              MoveResult::DriveNotReady);
    EXPECT_EQ(MoveOrCopyFile(dir.filePath(QStringLiteral("missing")), destination, false, true, platform),
              MoveResult::SourceMissing);

    writeBytes(destination, "old");
    for (const bool copy : {false, true})
        EXPECT_EQ(run(copy, false), MoveResult::DestinationExists) << copy;
    EXPECT_EQ(readBytes(source), QByteArray("new"));
    EXPECT_EQ(readBytes(destination), QByteArray("old"));

    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(MoveOrCopyFile(folder, dir.filePath(QStringLiteral("moved")), false, false, platform),
              MoveResult::NotPlainFile);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(FileMover, MoveAndCopyReplaceWithOverwrite)
{
    writeBytes(destination, "old");
    EXPECT_EQ(run(true, true), MoveResult::Done);
    EXPECT_EQ(readBytes(destination), QByteArray("new"));
    EXPECT_EQ(readBytes(source), QByteArray("new"));

    writeBytes(source, "newer");
    EXPECT_EQ(run(false, true), MoveResult::Done);
    EXPECT_EQ(readBytes(destination), QByteArray("newer"));
    EXPECT_EQ(files(), QStringList{"dest.zip"});
}

TEST_F(FileMover, MissingDestinationFolderIsAnAccessError)
{
    destination = dir.filePath(QStringLiteral("no/such/folder/dest.zip"));
    EXPECT_EQ(run(true, false), MoveResult::AccessError);
    EXPECT_EQ(run(false, false), MoveResult::AccessError);
    EXPECT_EQ(files(), QStringList{"source.zip"});
}

TEST_F(FileMover, FullDiskKeepsTheOldDestination)
{
    writeBytes(source, QByteArray(100000, 'x'));
    writeBytes(destination, "old");
    // A file size limit makes the copy fail part way, as a full disk would.
    const auto result = [&] {
        const kavra::test::FileSizeLimit limit(4096);
        return run(true, true);
    }();
    EXPECT_EQ(result, MoveResult::DiskFull);
    EXPECT_EQ(readBytes(destination), QByteArray("old"));
    EXPECT_EQ(files(), (QStringList{"dest.zip", "source.zip"}));
}

TEST_F(FileMover, MovesAcrossFileSystems)
{
    QTemporaryDir other(QStringLiteral("/dev/shm/kavra-XXXXXX"));
    if (!other.isValid() || QStorageInfo(other.path()).rootPath() == QStorageInfo(dir.path()).rootPath())
        GTEST_SKIP() << "no second file system";
    const QString far = other.filePath(QStringLiteral("far.zip"));
    writeBytes(far, "far away");
    EXPECT_EQ(MoveOrCopyFile(far, destination, false, false, platform), MoveResult::Done);
    EXPECT_EQ(readBytes(destination), QByteArray("far away"));
    EXPECT_FALSE(QFileInfo::exists(far));
}
