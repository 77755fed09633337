#include "ArgvRecord.h"
#include "platform/PosixPlatform.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace kavra;

TEST(PosixPlatform, OpenWithDefaultProgramHandsTheFileToTheOpener)
{
    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("read me.txt"));
    const QString record = dir.filePath(QStringLiteral("record"));
    test::writeBytes(document, "text");
    qputenv("KAVRA_RECORD_FILE", QFile::encodeName(record));

    PosixPlatform platform(QStringLiteral(KAVRA_ARGV_RECORDER));
    EXPECT_GT(platform.openWithDefaultProgram(document), 32);
    // The opener runs detached; wait for its record.
    const QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(record) && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(test::ReadArgvRecord(record).arguments, QStringList{document});

    EXPECT_EQ(platform.openWithDefaultProgram(dir.filePath(QStringLiteral("missing.txt"))), openresult::FileNotFound);
    PosixPlatform noOpener(dir.filePath(QStringLiteral("no-such-opener")));
    EXPECT_EQ(noOpener.openWithDefaultProgram(document), openresult::NoAssociation);
    qunsetenv("KAVRA_RECORD_FILE");
}

TEST(PosixPlatform, ShortPathIsThePathTrimmedAndUnreadableVolumesHaveNoLabel)
{
    const PosixPlatform platform;
    EXPECT_EQ(platform.shortPath(QStringLiteral("  /games/Long Name.zip ")), QStringLiteral("/games/Long Name.zip"));
    EXPECT_EQ(platform.volumeLabel(QStringLiteral("/media/kavra-no-such-disc")), QString());
    EXPECT_FALSE(platform.isVolumeReadable(QStringLiteral("/media/kavra-no-such-disc")));
    EXPECT_TRUE(platform.isVolumeReadable(QStringLiteral("/")));
}
