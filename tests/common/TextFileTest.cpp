#include "files/TextFile.h"
#include "support/Printers.h"
#include "support/TestFiles.h"
#include "text/AnsiText.h"
#include "text/Utf8Builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// Each line is UTF-8 when it can be, so one stray byte garbles its own line
// only, and a file written on Windows still reads as Windows-1252 throughout.
TEST(AnsiText, DecidesTheEncodingLineByLine)
{
    const struct {
        QByteArray bytes;
        const char* text;
    } cases[] = {
        {"Ast\xc3\xa9ro\xc3\xaf" "de\r\nstray \xff byte\r\nCaf\xc3\xa9\n", "Astéroïde\r\nstray ÿ byte\r\nCafé\n"},
        {"Ast\xe9ro\xef" "de\r\nplain\r\nCaf\xe9", "Astéroïde\r\nplain\r\nCafé"},
        // The file's byte order mark is no text, whatever its first line holds.
        {"\xef\xbb\xbf\x93quoted\x94\r\n\xc3\xa9", "“quoted”\r\né"},
        {"\xef\xbb\xbfone\r\n\xef\xbb\xbftwo", "one\r\n\ufefftwo"}, // later on, a character
        // A sequence cut by the end of the file leaves only the last line.
        {"\xc3\xa9\n\xc3", "é\n\u00c3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeAnsi(c.bytes), QString::fromUtf8(c.text)) << c.bytes.toStdString();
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

// Under a file-size limit, as on a full disk, every size of file fails at
// some write, flush or sync; the old file stays byte for byte, nothing is
// left beside it, and the result names the file and the reason.
TEST(TextFile, AWriteThatFailsAnywhereKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.kav"));
    const QByteArray old = "old content\r\n";
    const qsizetype sizes[] = {1, 5, 4095, 16383, 16385, 100000, (3 << 20) + 7};
    for (const qsizetype size : sizes) {
        for (const qint64 limit : {qint64(0), qint64(3), qint64(size - 1)}) {
            if (limit >= size)
                continue;
            SCOPED_TRACE(QStringLiteral("%1 bytes under a limit of %2").arg(size).arg(limit).toStdString());
            writeBytes(path, old);
            const QByteArray bytes(size, 'x');
            const FileWrite written = [&] {
                const kavra::test::FileSizeLimit fileSize(limit);
                return WriteFileAtomically(path, bytes);
            }();
            EXPECT_FALSE(written);
            EXPECT_EQ(written.path(), path);
            EXPECT_EQ(written.reason(), QStringLiteral("File too large"));
            EXPECT_EQ(written.text(), path + QStringLiteral(" could not be saved: File too large"));
            EXPECT_EQ(readBytes(path), old);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.kav"});
        }
    }
    // Without the limit each is written whole.
    ASSERT_TRUE(WriteFileAtomically(path, QByteArray(100000, 'y')));
    EXPECT_EQ(readBytes(path), QByteArray(100000, 'y'));
}

TEST(TextFile, AFolderInTheWayIsNotReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MAME.KRF"));
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    const FileWrite written = WriteTextFile(path, QStringLiteral("text"));
    EXPECT_FALSE(written);
    EXPECT_EQ(written.reason(), QStringLiteral("a folder of that name is in the way"));
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inside")).isDir());
}

// Lines are what every data file is made of: a line break inside one would
// shift every line after it.
TEST(TextFile, WrittenLinesStayOneLineEach)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.kav"));
    ASSERT_TRUE(WriteLines(path, {"one", "two\nthree", "four\r"}));
    EXPECT_EQ(ReadLines(path), (QStringList{"one", "two three", "four "}));
}

TEST(TextFile, ManyFilesAreEachWrittenWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString replaced = dir.filePath(QStringLiteral("replaced.txt"));
    const QString fresh = dir.filePath(QStringLiteral("fresh.txt"));
    const QString folder = dir.filePath(QStringLiteral("a folder.txt"));
    const QString large = dir.filePath(QStringLiteral("large.txt"));
    writeBytes(replaced, "old");
    writeBytes(large, "old large");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QList<FileWrite> written = [&] {
        // The limit makes the large one fail part way, as a full disk would.
        const kavra::test::FileSizeLimit limit(4096);
        return WriteFilesAtomically({{replaced, "new"}, {fresh, "fresh"}, {folder, "x"}, {large, QByteArray(100000, 'x')}});
    }();
    ASSERT_EQ(written.size(), 4);
    EXPECT_TRUE(written[0]);
    EXPECT_TRUE(written[1]);
    EXPECT_EQ(written[2].reason(), QStringLiteral("a folder of that name is in the way"));
    EXPECT_FALSE(written[3]);
    EXPECT_EQ(readBytes(replaced), QByteArray("new"));
    EXPECT_EQ(readBytes(fresh), QByteArray("fresh"));
    EXPECT_EQ(readBytes(large), QByteArray("old large"));
    EXPECT_TRUE(QFileInfo(fresh).permissions().testFlag(QFileDevice::ReadOther)) << "readable as any written file";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"fresh.txt", "large.txt", "replaced.txt"})) << "no half-written file is left";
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
