#include "files/TextFile.h"
#include "support/TestFiles.h"
#include "text/AnsiText.h"
#include "text/Utf8Builder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>

using namespace kavra;
using kavra::test::readBytes;
using kavra::test::writeBytes;

TEST(AnsiText, DecodesUtf8AndFallsBackToWindows1252)
{
    EXPECT_EQ(DecodeAnsi(QByteArray("Caf\xc3\xa9 \xc2\xac")), QString::fromUtf8("Café ¬"));
    // Lone high bytes are not UTF-8: a file saved on Windows.
    EXPECT_EQ(DecodeAnsi(QByteArray("Caf\xe9 \xac \x80 \x93x\x94")), QString::fromUtf8("Café ¬ € “x”"));
}

TEST(Utf8Builder, GivesWhatTheStringsEncodeToAcrossGrowth)
{
    // Plain ASCII, two-byte, three-byte and surrogate-pair characters, numbers,
    // and more than the room asked for at the start.
    const QString pieces[] = {QStringLiteral("plain ascii "), QString::fromUtf8("Café "), QString::fromUtf8("€ "),
                              QString::fromUtf8("\U0001F3AE "), QString()};
    Utf8Builder builder(4);
    QString expected;
    for (int round = 0; round < 50; ++round) {
        for (const QString& piece : pieces) {
            builder += piece;
            expected += piece;
        }
        builder += qint64(-round);
        builder += QLatin1String("\r\n");
        builder += u'|';
        expected += QString::number(-round) + QStringLiteral("\r\n|");
    }
    EXPECT_EQ(builder.size(), expected.toUtf8().size());
    EXPECT_EQ(builder.Take(), expected.toUtf8());
    EXPECT_EQ(builder.size(), 0);
}

TEST(AnsiText, NormalisesLineEnds)
{
    EXPECT_EQ(NormaliseLineEnds(QStringLiteral("a\nb\r\nc\n")), QStringLiteral("a\r\nb\r\nc\r\n"));
    EXPECT_EQ(NormaliseLineEnds(QStringLiteral("no ends")), QStringLiteral("no ends"));
}

TEST(TextFile, ReadsLinesWithEitherLineEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    writeBytes(path, "[VER1]\r\nfirst\nsecond\r\n\r\nlast");
    bool ok = false;
    EXPECT_EQ(ReadLines(path, &ok), (QStringList{"[VER1]", "first", "second", "", "last"}));
    EXPECT_TRUE(ok);
    ReadLines(dir.filePath(QStringLiteral("missing")), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadWholeFile(path), QStringLiteral("[VER1]\r\nfirst\r\nsecond\r\n\r\nlast"));
}

TEST(TextFile, WritesCrLfAndReplacesWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.kav"));
    ASSERT_TRUE(WriteTextFile(path, JoinLines({"a", "Café"}) + QStringLiteral("end")));
    EXPECT_EQ(readBytes(path), QByteArray("a\r\nCaf\xc3\xa9\r\nend\r\n"));
    ASSERT_TRUE(WriteTextFile(path, QStringLiteral("short")));
    EXPECT_EQ(readBytes(path), QByteArray("short\r\n"));
}

TEST(TextFile, FailedWriteMidwayKeepsOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.kav"));
    writeBytes(path, "old content");
    // A file size limit makes the write fail part way, as a full disk would.
    const auto result = [&] {
        const kavra::test::FileSizeLimit limit(4096);
        return WriteTextFile(path, QString(100000, QLatin1Char('x')));
    }();
    EXPECT_FALSE(result);
    EXPECT_EQ(readBytes(path), QByteArray("old content"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.kav"});
}
