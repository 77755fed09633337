#include "resources/DatReader.h"
#include "resources/ResourceFile.h"
#include "resources/SafeXmlReader.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace kavra;

namespace {

QList<DatGame> Games(const QByteArray& bytes, ResourceFormat format, DatReadResult* result = nullptr)
{
    QList<DatGame> games;
    const DatReadResult read = ReadDatGames(bytes, format, [&games](DatGame&& game) { games.append(game); });
    if (result)
        *result = read;
    return games;
}

} // namespace

TEST(DatFormat, FirstLineTellsTheDatFormats)
{
    const struct {
        const char* firstLine;
        ResourceFormat expected;
    } cases[] = {
        {"<?xml version=\"1.0\"?>", XmlDat},
        {"  <?xml version=\"1.0\" encoding=\"UTF-8\"?>", XmlDat},
        {"<!DOCTYPE datafile PUBLIC \"-//Logiqx//DTD ROM Management Datafile//EN\" \"x.dtd\">", XmlDat},
        {"<datafile>", XmlDat},
        {"<gamelist>", CommaList},
        {"clrmamepro (", ClrMameProDat},
        {"clrmamepro(", ClrMameProDat},
        {"game (", ClrMameProDat},
        {"machine (", ClrMameProDat},
        {"game (short),Name", CommaList}, // a comma list's header stays one
        {"clrmamepro", CommaList},
        {"Clrmamepro (", CommaList},
        {"Kavra Resource File V1", Native},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyResourceFile(QString::fromUtf8(c.firstLine)), c.expected) << c.firstLine;
    EXPECT_EQ(FindResourceLine(QStringLiteral("<?xml?>\r\npacman"), QStringLiteral("pacman"), XmlDat), QString());
}

TEST(DatFormat, CrcAndRomNameKeysTakeTheCatalogueForm)
{
    const struct {
        const char* crc;
        const char* key;
    } crcs[] = {
        {"9A024415", "9A024415"}, {"a67f2a5c", "A67F2A5C"}, {"0x8e68533e", "8E68533E"}, {"060d6a7c", "60D6A7C"},
        {"00000000", "0"},        {"0X0000001F", "1F"},     {"", ""},                   {"123456789", ""},
        {"12g4", ""},             {" 1234", ""},            {"0x", ""},                 {"-1", ""},
    };
    for (const auto& c : crcs)
        EXPECT_EQ(DatCrcKey(QString::fromUtf8(c.crc)), QString::fromUtf8(c.key)) << c.crc;

    const struct {
        const char* name;
        const char* key;
    } names[] = {
        {"Tetris (World).gb", "Tetris (World)"}, {"41_09.rom", "41_09"}, {"sub/dir/x.bin", "x"},
        {"sub\\x.y.bin", "x.y"},                {"noext", "noext"},     {".hidden", ".hidden"},
        {"", ""},
    };
    for (const auto& c : names)
        EXPECT_EQ(DatRomNameKey(QString::fromUtf8(c.name)), QString::fromUtf8(c.key)) << c.name;

    EXPECT_EQ(DatFieldText(QStringLiteral(" Two\r\nlines\tand a tab ")), QStringLiteral("Two  lines and a tab"));
    DatGame game{QStringLiteral("set"), QString(), QStringLiteral("1990"), QStringLiteral("Maker"), {}};
    EXPECT_EQ(DetailsOf(game), (DatDetails{QStringLiteral("set"), QStringLiteral("1990"), QStringLiteral("Maker")}));
}

TEST(DatReader, ReadsXmlGamesAsTheXmlReaderSeesThem)
{
    const QByteArray xml = "<?xml version=\"1.0\"?>\r\n"
                           "<!DOCTYPE datafile PUBLIC \"-//x//EN\" \"http://example.invalid/datafile.dtd\">\r\n"
                           "<datafile><header><name>Header</name><description>Not a game</description></header>\r\n"
                           "<game name='a&amp;b' cloneof=\"x\">"
                           "<description>Tom &amp; Jerry<!-- note --> &#233;&#x41;</description>"
                           "<description>second is ignored</description>"
                           "<year>1990</year><manufacturer><![CDATA[M<&>]]></manufacturer>"
                           "<rom name=\"a.bin\" size=\"1\" crc=\"0000abcd\"/><disk name=\"d\"/>"
                           "<rom crc=\"FFFFFFFF\" name=\"sub/b.bin\"></rom></game>\r\n"
                           "<machine name=\"m\"/>\r\n"
                           "<other><game name=\"nested\"/></other></datafile>\r\n";
    DatReadResult result;
    const QList<DatGame> games = Games(xml, XmlDat, &result);
    EXPECT_TRUE(result.complete) << result.reason.toStdString();
    ASSERT_EQ(games.size(), 2);
    EXPECT_EQ(games[0].name, QStringLiteral("a&b"));
    EXPECT_EQ(games[0].description, QStringLiteral("Tom & Jerry éA"));
    EXPECT_EQ(games[0].year, QStringLiteral("1990"));
    EXPECT_EQ(games[0].manufacturer, QStringLiteral("M<&>"));
    ASSERT_EQ(games[0].roms.size(), 2);
    EXPECT_EQ(games[0].roms[0], (DatRom{QStringLiteral("a.bin"), QStringLiteral("0000abcd")}));
    EXPECT_EQ(games[0].roms[1], (DatRom{QStringLiteral("sub/b.bin"), QStringLiteral("FFFFFFFF")}));
    EXPECT_EQ(games[1].name, QStringLiteral("m"));
    EXPECT_TRUE(games[1].roms.isEmpty());
}

TEST(DatReader, ReadsClrMameProWordsQuotedAndBare)
{
    const QByteArray text = "clrmamepro (\n\tname \"Header\"\n\tdescription \"Not a game\"\n)\n\n"
                            "game (\n\tname \"Tetris (World)\"\n\tdescription \"Tetris (World)\"\n\tyear 1989\n"
                            "\tmanufacturer \"Nintendo\"\n\tmanufacturer \"Second\"\n"
                            "\trom ( name \"Tetris (World).gb\" size 32768 crc 46DF91AD md5 0 )\n)\n"
                            "game ( name 005 description \"005\" year \"\" rom ( name 1346b.u25 size 2048 crc 0x8e68533e )"
                            " sample ( name x ) disk ( name y sha1 z ) )\n"
                            "resource ( name neogeo rom ( name \"unterminated.bin crc 1\n ) )\n"
                            "emulator ( name ignored )\n"
                            "machine ( name cut";
    DatReadResult result;
    const QList<DatGame> games = Games(text, ClrMameProDat, &result);
    // A block the file ends inside is damage, named with the line it starts on.
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.line, 18);
    EXPECT_EQ(result.reason, QStringLiteral("the file ends inside the block that starts here"));
    ASSERT_EQ(games.size(), 3);
    EXPECT_EQ(games[0].name, QStringLiteral("Tetris (World)"));
    EXPECT_EQ(games[0].year, QStringLiteral("1989"));
    EXPECT_EQ(games[0].manufacturer, QStringLiteral("Nintendo"));
    EXPECT_EQ(games[0].roms, (QList<DatRom>{{QStringLiteral("Tetris (World).gb"), QStringLiteral("46DF91AD")}}));
    EXPECT_EQ(games[1].name, QStringLiteral("005"));
    EXPECT_EQ(games[1].year, QString());
    EXPECT_EQ(games[1].roms, (QList<DatRom>{{QStringLiteral("1346b.u25"), QStringLiteral("0x8e68533e")}}));
    // A quote without its end stops at the line's end.
    EXPECT_EQ(games[2].roms, (QList<DatRom>{{QStringLiteral("unterminated.bin crc 1"), QString()}}));
}

TEST(SafeXmlReader, RefusesEntityDeclarationsAndUnknownEntities)
{
    // Ten levels of ten: a billion "lol"s if expanded.
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE datafile [\n <!ENTITY lol0 \"lol\">\n";
    for (int level = 1; level < 10; ++level) {
        laughs += " <!ENTITY lol" + QByteArray::number(level) + " \"";
        for (int i = 0; i < 10; ++i)
            laughs += "&lol" + QByteArray::number(level - 1) + ";";
        laughs += "\">\n";
    }
    laughs += "]>\n<datafile><game name=\"g\"><description>&lol9;</description></game></datafile>\n";
    const QByteArray external = "<?xml version=\"1.0\"?>\n"
                                "<!DOCTYPE datafile [ <!ENTITY secret SYSTEM \"file:///etc/passwd\"> ]>\n"
                                "<datafile><game name=\"g\"><description>&secret;</description></game></datafile>\n";
    const QByteArray parameter = "<!DOCTYPE datafile [ <!ENTITY % p SYSTEM \"file:///etc/passwd\"> %p; ]>\n"
                                 "<datafile><game name=\"g\"/></datafile>\n";
    const QByteArray undeclared = "<!DOCTYPE datafile SYSTEM \"http://example.invalid/x.dtd\">\n"
                                  "<datafile>\n<game name=\"g\"><description>&secret;</description></game></datafile>\n";
    const struct {
        const char* what;
        const QByteArray& bytes;
        qint64 line;
    } cases[] = {
        {"billion laughs", laughs, 3}, // where the first entity is declared
        {"external entity", external, 2},
        {"parameter entity", parameter, 1},
        {"undeclared entity", undeclared, 3},
    };
    for (const auto& c : cases) {
        QElapsedTimer timer;
        timer.start();
        DatReadResult result;
        EXPECT_TRUE(Games(c.bytes, XmlDat, &result).isEmpty()) << c.what;
        EXPECT_FALSE(result.complete) << c.what;
        EXPECT_TRUE(result.reason.contains(QStringLiteral("entit"))) << c.what << ": " << result.reason.toStdString();
        EXPECT_EQ(result.line, c.line) << c.what;
        EXPECT_LT(timer.elapsed(), 1000) << c.what; // nothing was expanded
    }
}

TEST(SafeXmlReader, ReadsSeveralRootsAndNamesTheLineOfDamage)
{
    const auto read = [](const QByteArray& bytes, bool severalRoots) {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        SafeXmlReader xml(buffer, severalRoots);
        QStringList names;
        while (xml.readNext() != SafeXmlReader::Invalid) {
            if (xml.tokenType() == SafeXmlReader::StartElement)
                names << QStringLiteral("%1@%2").arg(xml.name()).arg(xml.depth());
        }
        return std::make_tuple(names.join(u' '), xml.hasError(), xml.lineNumber(), xml.errorString());
    };
    const QByteArray twoRoots = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- c -->\n<alternativeEmulator><label>x</label>"
                                "</alternativeEmulator>\n<gameList><game/></gameList>\n";
    auto [names, failed, line, reason] = read(twoRoots, true);
    EXPECT_FALSE(failed) << reason.toStdString();
    EXPECT_EQ(names, QStringLiteral("alternativeEmulator@1 label@2 gameList@1 game@2"));

    std::tie(names, failed, line, reason) = read(twoRoots, false);
    EXPECT_TRUE(failed);
    EXPECT_EQ(line, 4);

    const struct {
        QByteArray bytes;
        qint64 line;
    } damaged[] = {
        {"<gameList>\n<game>\n</gamelist>\n", 3},
        {"<gameList>\n<game>\n", 3},
        {"<gameList>\n\n<game a=\"1\" a=\"2\"/></gameList>", 3},
        {"", 1},
        {"<gameList/>\n<second/>\n<gameList>", 3},
    };
    for (const auto& c : damaged) {
        std::tie(names, failed, line, reason) = read(c.bytes, true);
        EXPECT_TRUE(failed) << c.bytes.toStdString();
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(line, c.line) << c.bytes.toStdString() << reason.toStdString();
    }
}
