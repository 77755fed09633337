#include "resources/NativeResourceEntry.h"
#include "resources/ResourceFile.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace kavra;

namespace {

QString Lines(std::initializer_list<const char*> lines)
{
    QStringList list;
    for (const char* line : lines)
        list << QString::fromUtf8(line);
    return list.join(QStringLiteral("\r\n"));
}

} // namespace

TEST(ClassifyResourceFile, FirstLineDecidesTheFormat)
{
    struct Case {
        const char* firstLine;
        ResourceFormat expected;
    };
    const Case cases[] = {
        {"Name:     Description:", OldListing},
        {"Name:     Description: ", CommaList}, // trailing blank: not the exact header
        {"name:     description:", CommaList},
        {"[CREDITS]", Credits},
        {"[CREDITS] by someone", Credits},
        {"[credits]", CommaList},
        {"Kavra Resource File V1", Native},
        {"Kavra Resource File V1 written by Sorvane", Native},
        {"kavra resource file v1", CommaList},
        {"", CommaList},
        {"1942,1942 (Revision B)", CommaList},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyResourceFile(QString::fromUtf8(c.firstLine)), c.expected) << c.firstLine;
}

TEST(FindResourceLine, FindsEntriesOfEveryFormat)
{
    struct Case {
        QString text;
        const char* key;
        ResourceFormat format;
        const char* expected;
    };
    const QString native = Lines({"Kavra Resource File V1", "pacman¬Pac-Man¬Namco¬1980", "pac¬Short",
                                  "DUP¬Upper one", "dup¬Lower one", "", "last¬Ends without CR LF"});
    const QString comma = Lines({"first,Never matched", "abc,Name, with comma", ",Empty key", "abcd,Longer"});
    const QString old = Lines({"Name:     Description:", "mspacman  \"Ms. Pac-Man\"", "ms        \"Ms\""});
    const QString credits = Lines({"[CREDITS]¬x¬inhead", "a¬b¬KEY1¬d¬Fifth¬f", "p¬KEY2¬q"});
    const Case cases[] = {
        {native, "pacman", Native, "pacman¬Pac-Man¬Namco¬1980"},
        {native, "PACMAN", Native, "pacman¬Pac-Man¬Namco¬1980"}, // keys ignore case
        {native, "pa", Native, ""},                              // a prefix is not a key
        {native, "dup", Native, "DUP¬Upper one"},                // the upper entry wins
        {native, "last", Native, "last¬Ends without CR LF"},
        {native, "Kavra Resource File V1", Native, ""},          // the first line is never an entry
        {native, "", Native, ""},
        {comma, "first", CommaList, ""},
        {comma, "abc", CommaList, "abc,Name, with comma"},
        {comma, "", CommaList, ",Empty key"},
        {old, "mspacman", OldListing, "mspacman  \"Ms. Pac-Man\""},
        {old, "ms", OldListing, "ms        \"Ms\""},
        {credits, "key1", Credits, "a¬b¬KEY1¬d¬Fifth¬f"},
        {credits, "KEY2", Credits, "p¬KEY2¬q"},
        {credits, "x", Credits, ""}, // only on the first line
        {credits, "missing", Credits, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindResourceLine(c.text, QString::fromUtf8(c.key), c.format), QString::fromUtf8(c.expected))
            << c.key << " in format " << c.format;
}

TEST(NextResourceField, TakesFieldsOffTheLine)
{
    QString line = QStringLiteral("key¬¬Namco¬1");
    const QString separator = QStringLiteral("¬");
    EXPECT_EQ(NextResourceField(line, separator), QStringLiteral("key"));
    EXPECT_EQ(NextResourceField(line, separator), QString());
    EXPECT_EQ(NextResourceField(line, separator), QStringLiteral("Namco"));
    EXPECT_EQ(line, QStringLiteral("1"));
    EXPECT_EQ(NextResourceField(line, separator), QStringLiteral("1"));
    EXPECT_TRUE(line.isEmpty());
    EXPECT_EQ(NextResourceField(line, separator), QString());
}

TEST(NextResourceField, TrailingSeparatorDoesNotRepeatTheField)
{
    // Players "3" followed by an empty playable field: the playable field must
    // read empty, not "3" again.
    QString line = QStringLiteral("3¬");
    const QString separator = QStringLiteral("¬");
    EXPECT_EQ(NextResourceField(line, separator), QStringLiteral("3"));
    EXPECT_EQ(NextResourceField(line, separator), QString());
}

TEST(NativeResourceEntry, JoinsTenFieldsAndKeepsTheLayout)
{
    NativeResourceEntry entry{QStringLiteral("1942"), QStringLiteral("1942 (Revision B)"), QStringLiteral("Capcom"),
                              QStringLiteral("1984"), QStringLiteral("Shoot 'em up"), QStringLiteral("[????]"),
                              QStringLiteral("Raster"), QStringLiteral("Colour"), QStringLiteral("2"), true};
    EXPECT_EQ(entry.toLine(),
              QStringLiteral("1942¬1942 (Revision B)¬Capcom¬1984¬Shoot 'em up¬[????]¬Raster¬Colour¬2¬1"));

    NativeResourceEntry empty;
    EXPECT_EQ(empty.toLine(), QStringLiteral("¬¬¬¬¬¬¬¬¬0"));

    entry.name = QStringLiteral("Bad¬name\r\nsplit");
    entry.playable = false;
    EXPECT_EQ(entry.toLine().count(QChar(0xAC)), 9);
    EXPECT_TRUE(entry.toLine().startsWith(QStringLiteral("1942¬Badnamesplit¬Capcom")));
    EXPECT_TRUE(entry.toLine().endsWith(QStringLiteral("¬0")));
}
