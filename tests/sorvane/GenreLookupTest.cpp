#include "GenreLookup.h"
#include "QStringPrinter.h"
#include "files/TextFile.h"
#include "support/TestFiles.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

using namespace sorvane;
using kavra::test::testDataPath;

namespace {

ConverterOptions Options(bool longNames, bool subclassify, bool soccerIsFootball)
{
    return ConverterOptions{longNames, subclassify && longNames, soccerIsFootball};
}

// Every set name of a catalogue text (the text before "=" of each line), plus
// the same names in upper case, their prefixes and names that are nowhere.
QStringList QueriesFor(const QString& text, int step)
{
    QStringList queries{QStringLiteral("nowhere"), QString(), QStringLiteral("a=b")};
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (int i = 0; i < lines.size(); i += step) {
        const QString name = lines[i].section(QLatin1Char('='), 0, 0);
        queries << name << name.toUpper() << name.left(name.size() - 1) << name + QLatin1Char('x');
    }
    return queries;
}

void ExpectIndexMatchesSearch(const QString& text, int step)
{
    const GenreLookup lookup(text, Options(false, false, false));
    for (const QString& name : QueriesFor(text, step))
        ASSERT_EQ(lookup.LookUpGenre(name), lookup.LookUpGenreBySearch(name)) << name.toStdString();
}

} // namespace

TEST(GenreLookup, ConvertsValuesByTheOptions)
{
    struct Case {
        const char* value;
        ConverterOptions options;
        const char* genre;
    };
    const Case cases[] = {
        {"Shooter/Flying Vertical", Options(false, false, true), "Shooter/flying Vertical"},
        {"Shooter/Flying Vertical", Options(true, false, true), "Shoot 'em up"},
        {"Shooter/Flying Vertical", Options(true, true, true), "Shoot 'em up (Flying Vertical)"},
        {"Sports/Soccer", Options(true, false, true), "Football"},
        {"Sports/Football", Options(true, false, true), "American football"},
        {"Sports/Soccer", Options(true, false, false), "Soccer"},
        {"Sports/Football", Options(true, false, false), "Football"},
        {"Sports/tABLE tennis", Options(true, false, true), "Table Tennis"},
        {"Puzzle/Drop", Options(true, false, true), "Drop"},
        {"Maze/Racing/Car", Options(true, false, true), "Driving"},
        {"Maze/Racing/Truck", Options(true, false, true), "Truck"},
        {"Maze/Racing/truck", Options(true, false, true), "truck"},
        {"Racing/Car", Options(true, false, true), "Driving"},
        {"Racing/F1-Car", Options(true, false, true), "Driving (F-1)"},
        {"Racing/Motorcycle", Options(true, false, true), "Motorbike"},
        {"Adult/Mahjong", Options(true, false, true), "Mahjong (Adult)"},
        {"Adult/mahjong", Options(true, false, true), "mahjong (Adult)"},
        {"shooter/flying", Options(true, true, true), "Shooter/flying"}, // prefixes compare exactly
        {"Platform", Options(true, false, true), "Platform"},
        {"", Options(true, false, true), ""},
        // Today's style, blanks around the slash: converted like the old one...
        {"Shooter / Flying Vertical", Options(true, true, true), "Shoot 'em up (Flying Vertical)"},
        {"Sports / Soccer", Options(true, false, true), "Football"},
        {"Maze / Racing / Car", Options(true, false, true), "Driving"},
        {"Ball & Paddle / Breakout", Options(true, false, true), "Ball & Paddle/breakout"},
        // ...and kept as it is without long names.
        {"Shooter / Flying Vertical", Options(false, false, true), "Shooter / Flying Vertical"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertGenreValue(QString::fromUtf8(c.value), c.options), QString::fromUtf8(c.genre)) << c.value;
}

TEST(GenreLookup, FindsTheFirstLineOfASetIgnoringCase)
{
    const QString text = QStringLiteral("first=Shooter/Flying Vertical\r\n[Category]\r\n1942=Shooter/Flying Vertical\r\n"
                                        "Pacman=Maze/Collect\r\n1942=Sports/Soccer\r\nempty=\r\n1942a=Sports/Soccer\r\n"
                                        "last=Racing/Car");
    const GenreLookup lookup(text, Options(true, false, true));
    struct Case {
        const char* setName;
        const char* genre;
    };
    const Case cases[] = {
        {"first", "[NOT SET]"}, // the first line is never found
        {"1942", "Shoot 'em up"},
        {"1942A", "Football"},
        {"PACMAN", "Maze/collect"},
        {"pacman", "Maze/collect"},
        {"194", "[NOT SET]"},
        {"empty", ""},
        {"last", "Driving"},
        {"missing", "[NOT SET]"},
        {"[Category]", "[NOT SET]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lookup.LookUpGenre(QString::fromUtf8(c.setName)), QString::fromUtf8(c.genre)) << c.setName;
        EXPECT_EQ(lookup.LookUpGenreBySearch(QString::fromUtf8(c.setName)), QString::fromUtf8(c.genre)) << c.setName;
    }
    EXPECT_EQ(GenreLookup(QString(), Options(true, false, true)).LookUpGenre(QStringLiteral("1942")),
              QStringLiteral("[NOT SET]"));
}

TEST(GenreLookup, IndexAgreesWithTheSearchOnGeneratedCatalogues)
{
    // Few letters, so that names repeat in other cases and prefix one another.
    QRandomGenerator random(7);
    const QString letters = QStringLiteral("abAB1_");
    QStringList lines{QStringLiteral("ab=First line")};
    for (int i = 0; i < 2000; ++i) {
        QString name;
        for (int n = random.bounded(1, 5); n > 0; --n)
            name += letters.at(random.bounded(letters.size()));
        switch (random.bounded(6)) {
        case 0:
            lines << name; // no "=" at all
            break;
        case 1:
            lines << name + QStringLiteral("=Shooter / Flying=odd");
            break;
        default:
            lines << name + QStringLiteral("=Sports/Soccer ") + QString::number(i);
        }
    }
    ExpectIndexMatchesSearch(lines.join(QStringLiteral("\r\n")), 1);
}

TEST(GenreLookup, IndexAgreesWithTheSearchOnRealCatalogues)
{
    const std::pair<const char*, int> files[] = {{"catver-mame2003-libretro-2003style.ini", 97},
                                                 {"catver-0.262.ini", 1999}};
    for (const auto& [file, step] : files) {
        const QString text = kavra::ReadWholeFile(testDataPath(QString::fromUtf8(file)));
        ASSERT_FALSE(text.isEmpty()) << file;
        ExpectIndexMatchesSearch(text, step);
    }
    const GenreLookup lookup(kavra::ReadWholeFile(testDataPath(QStringLiteral("catver-0.262.ini"))),
                             Options(true, true, true));
    EXPECT_EQ(lookup.LookUpGenre(QStringLiteral("10yard")), QStringLiteral("American football"));
    EXPECT_EQ(lookup.LookUpGenre(QStringLiteral("11beat")), QStringLiteral("Football"));
}
