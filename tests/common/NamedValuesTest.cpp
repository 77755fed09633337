#include "files/NamedValues.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kavra::test {
namespace {

TEST(NamedValues, EachSetKeepsTheOtherLinesAndOddLinesArePassedOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Couch.ini"));
    EXPECT_TRUE(NamedValues::Read(path).isEmpty()) << "no file reads as empty";

    writeBytes(path, "GamesView=list\r\nno name here\r\n=nameless\r\n  Spaced  =  out  \r\n");
    const QMap<QString, QString> read = NamedValues::Read(path);
    EXPECT_EQ(read, (QMap<QString, QString>{{QStringLiteral("GamesView"), QStringLiteral("list")},
                                            {QStringLiteral("Spaced"), QStringLiteral("out")}}));

    // Another part of the program sets its own line: the others stay.
    ASSERT_TRUE(NamedValues::Set(path, QStringLiteral("StartInCouchMode"), QStringLiteral("1")));
    ASSERT_TRUE(NamedValues::Set(path, QStringLiteral("GamesView"), QStringLiteral("grid")));
    EXPECT_EQ(readBytes(path), "GamesView=grid\r\nSpaced=out\r\nStartInCouchMode=1\r\n");

    const struct {
        const char* name;
        const char* value;
    } refused[] = {{"", "1"}, {"a=b", "1"}, {"two\nlines", "1"}, {"Name", "two\r\nlines"}};
    for (const auto& c : refused) {
        const FileWrite written = NamedValues::Set(path, QString::fromUtf8(c.name), QString::fromUtf8(c.value));
        EXPECT_FALSE(written.ok()) << c.name;
        EXPECT_EQ(written.path(), path);
    }
    EXPECT_EQ(readBytes(path), "GamesView=grid\r\nSpaced=out\r\nStartInCouchMode=1\r\n") << "a refused line writes nothing";
}

} // namespace
} // namespace kavra::test
