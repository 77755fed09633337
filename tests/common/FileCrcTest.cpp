#include "files/FileCrc.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace kavra;

TEST(FileCrc, KnownValuesAsKeyText)
{
    QTemporaryDir dir;
    const struct {
        QByteArray content;
        const char* crc;
    } cases[] = {
        {"", ""},
        {"a", ""}, // one byte is too short to identify a game
        {"ab", "9E83486D"},
        {"123456789", "CBF43926"},
        {"The quick brown fox jumps over the lazy dog", "414FA339"},
        {"k25", "6D81"}, // no leading zeros
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::number(n++));
        test::writeBytes(path, c.content);
        EXPECT_EQ(CrcOfFile(path), QString::fromLatin1(c.crc)) << c.content.constData();
    }
    EXPECT_EQ(CrcText(0), QStringLiteral("0"));
    EXPECT_EQ(CrcText(0xFFFFFFFFu), QStringLiteral("FFFFFFFF"));
}

TEST(FileCrc, StreamsFilesLargerThanOneBlock)
{
    QTemporaryDir dir;
    QByteArray content(3 * 1024 * 1024 + 7, Qt::Uninitialized);
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = char((i * 7919) >> 3);
    const QString path = dir.filePath(QStringLiteral("big.bin"));
    test::writeBytes(path, content);
    const auto whole = quint32(crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())));
    EXPECT_EQ(CrcOfFile(path), CrcText(whole));
}

TEST(FileCrc, UnreadablePathsGiveEmptyText)
{
    QTemporaryDir dir;
    EXPECT_EQ(CrcOfFile(QString()), QString());
    EXPECT_EQ(CrcOfFile(dir.filePath(QStringLiteral("missing"))), QString());
    EXPECT_EQ(CrcOfFile(dir.path()), QString());
}
