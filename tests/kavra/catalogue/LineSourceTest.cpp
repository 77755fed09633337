#include "catalogue/LineSource.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavra;

namespace {

QStringList AllLines(const QString& path)
{
    LineSource source(path);
    QStringList lines;
    while (!source.AtEnd())
        lines << source.Next();
    return lines;
}

} // namespace

TEST(LineSource, ReadsLinesAcrossBlocksInTheFilesCodePage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.kav"));
    // A first line longer than a read block, so lines and the code-page check cross blocks.
    const QByteArray longLine(3 << 20, 'a');
    const struct {
        const char* what;
        QByteArray tail;
        QString last;
    } cases[] = {
        {"UTF-8", "Caf\xc3\xa9\r\n", QString::fromUtf8("Café")},
        {"Windows-1252", "Caf\xe9\r\n", QString::fromUtf8("Café")},
        {"a sequence cut off by the end", "Caf\xc3", QString::fromUtf8("CafÃ")},
    };
    for (const auto& c : cases) {
        kavra::test::writeBytes(path, longLine + "\nmiddle\r\n\r\n" + c.tail);
        const QStringList lines = AllLines(path);
        ASSERT_EQ(lines.size(), 4) << c.what;
        EXPECT_EQ(lines[0].size(), longLine.size()) << c.what;
        EXPECT_EQ(lines.mid(1), (QStringList{"middle", "", c.last})) << c.what;
    }
}

TEST(LineSource, OnlyTheFilesOwnByteOrderMarkIsDropped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.kav"));
    kavra::test::writeBytes(path, "\xEF\xBB\xBF[VER 14]\r\n\xEF\xBB\xBFName\r\n");
    EXPECT_EQ(AllLines(path), (QStringList{"[VER 14]", QChar(0xFEFF) + QStringLiteral("Name")}));
}

TEST(LineSource, GivesTheLastLineBackAndThrowsPastTheEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.kav"));
    kavra::test::writeBytes(path, "one\ntwo");
    LineSource source(path);
    EXPECT_EQ(source.Next(), QStringLiteral("one"));
    source.Back();
    EXPECT_EQ(source.Next(), QStringLiteral("one"));
    EXPECT_EQ(source.NextTrimmed(), QStringLiteral("two"));
    EXPECT_TRUE(source.AtEnd());
    EXPECT_THROW(source.Next(), UnreadableLine);

    bool ok = true;
    LineSource missing(dir.filePath(QStringLiteral("missing")), &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(missing.AtEnd());
}
