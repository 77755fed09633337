#include "HistoryLookup.h"
#include "QStringPrinter.h"
#include "files/TextFile.h"
#include "support/TestFiles.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

using namespace sorvane;
using kavra::test::testDataPath;

namespace {

QString Q(const char* text)
{
    return QString::fromUtf8(text);
}

// Each entry: its set list and its text lines.
QString Dat(std::initializer_list<std::pair<const char*, const char*>> entries, const char* head = "")
{
    QString text = Q(head);
    for (const auto& [sets, body] : entries)
        text += QStringLiteral("$info=") + Q(sets) + QStringLiteral("\r\n$bio\r\n") + Q(body)
            + QStringLiteral("\r\n$end\r\n\r\n");
    return text;
}

// The names of every `step`th "$info" line, their parts and near misses.
QStringList QueriesFor(const QString& text, int step)
{
    QStringList queries{QStringLiteral("nowhere"), QString(), QStringLiteral("bio"), QStringLiteral("info"),
                        QStringLiteral("end"), QStringLiteral("Upper")};
    static const QRegularExpression info(QStringLiteral("\\$info=([^\\r\\n]*)"));
    int line = 0;
    for (auto match = info.globalMatch(text); match.hasNext();) {
        const QString sets = match.next().captured(1);
        if (line++ % step != 0)
            continue;
        for (const QString& name : sets.split(QLatin1Char(','), Qt::SkipEmptyParts))
            queries << name << name.left(2) << name.mid(1) << name + QLatin1Char('z') << name.toUpper();
    }
    return queries;
}

void ExpectIndexMatchesSearch(const QString& text, int step)
{
    const HistoryLookup lookup(text);
    for (const QString& name : QueriesFor(text, step))
        ASSERT_EQ(lookup.LookUpHistory(name), lookup.LookUpHistoryBySearch(name)) << name.toStdString();
}

} // namespace

TEST(FormatHistoryText, JoinsLinesIntoParagraphs)
{
    struct Case {
        const char* entry;
        const char* formatted;
    };
    const Case cases[] = {
        {"Line one\r\nline two\r\n\r\nThird line\r\n\r\n", "Line one line two\r\nThird line\r\n"},
        {"\r\nStarts empty", " Starts empty"},
        {"A\r\n\r\n\r\nB", "A\r\n\r\nB"},
        {"Lone\rCR and\nLF", "LoneCR andLF"},
        {"One  two   three", "One two  three"},
        {"Ends with blank \r\nnext", "Ends with blank next"},
        {"Para \r\n\r\nNext", "Para \r\nNext"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatHistoryText(Q(c.entry)), Q(c.formatted)) << c.entry;
}

TEST(HistoryLookup, FindsTheFirstEntryWhoseSetListHoldsTheName)
{
    const QString text = Dat({{"1942a,1942b,", "Revision A."},
                              {"1942,", "The original."},
                              {"pacman,puckman,", "Waka\r\nwaka.\r\n\r\nEat dots."},
                              {"Upper,", "Capital set list."}},
                             "## history.dat\r\n# mentions galaga in a comment\r\n\r\n");
    const HistoryLookup lookup(text);
    struct Case {
        const char* setName;
        const char* history;
    };
    const Case cases[] = {
        // The line break before "$end" leaves a blank at the end.
        {"1942a", "Revision A. "},
        {"1942", "Revision A. "}, // inside an earlier, longer name
        {"puckman", "Waka waka.\r\nEat dots. "},
        {"galaga", ""},           // named in the file, but in no set list
        {"upper", "Capital set list. "},
        {"missing", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lookup.LookUpHistory(Q(c.setName)), Q(c.history)) << c.setName;
        EXPECT_EQ(lookup.LookUpHistoryBySearch(Q(c.setName)), Q(c.history)) << c.setName;
    }
    EXPECT_EQ(HistoryLookup(QString()).LookUpHistory(QStringLiteral("1942")), QString());
}

TEST(HistoryLookup, HashMarkAndDamagedEntries)
{
    // A "#" right before the name moves the entry's start there.
    const QString marked = Dat({{"aaa,", "First."}, {"bbb,", "Second."}}) + QStringLiteral("#aaa\r\n")
        + Dat({{"ccc,", "Third."}});
    EXPECT_EQ(HistoryLookup(marked).LookUpHistory(QStringLiteral("aaa")), QStringLiteral("Third. "));
    EXPECT_EQ(HistoryLookup(marked).LookUpHistoryBySearch(QStringLiteral("aaa")), QStringLiteral("Third. "));

    const QString noEnd = QStringLiteral("$info=lost,\r\n$bio\r\nNo end line\r\n");
    EXPECT_EQ(HistoryLookup(noEnd).LookUpHistory(QStringLiteral("lost")), QString());
    const QString endFirst = QStringLiteral("\r\n$end\r\n$info=odd,\r\n$bio\r\nText\r\n");
    EXPECT_EQ(HistoryLookup(endFirst).LookUpHistory(QStringLiteral("odd")), QString());
    // Upper-case markers still count: the search runs on the lower-case text,
    // while the entry keeps its own case.
    const QString upper = QStringLiteral("\r\n$INFO=Loud,\r\n$BIO\r\nKeep Case\r\n$END\r\n");
    EXPECT_EQ(HistoryLookup(upper).LookUpHistory(QStringLiteral("loud")), QStringLiteral("Keep Case "));
}

TEST(HistoryLookup, IndexAgreesWithTheSearchOnGeneratedFiles)
{
    QRandomGenerator random(11);
    const QString letters = QStringLiteral("abc1#");
    QString text = QStringLiteral("# header #ab\r\n");
    for (int entry = 0; entry < 400; ++entry) {
        QStringList sets;
        for (int n = random.bounded(1, 4); n > 0; --n) {
            QString name;
            for (int length = random.bounded(1, 6); length > 0; --length)
                name += letters.at(random.bounded(letters.size()));
            sets << name;
        }
        const int shape = random.bounded(10);
        text += (shape == 0 ? QStringLiteral("$INFO=") : QStringLiteral("$info=")) + sets.join(QLatin1Char(','))
            + QStringLiteral(",\r\n");
        if (shape != 1) // now and then an entry without "$bio"
            text += QStringLiteral("$bio\r\n");
        text += QStringLiteral("Entry ") + QString::number(entry) + QStringLiteral(" about ") + sets.first()
            + QStringLiteral("\r\n\r\nMore.\r\n");
        if (shape != 2) // or without "$end"
            text += QStringLiteral("$end\r\n");
    }
    ExpectIndexMatchesSearch(text, 1);
}

TEST(HistoryLookup, IndexAgreesWithTheSearchOnRealFiles)
{
    for (const char* file : {"sysinfo-mess-svn-2012.dat", "sysinfo-mess-0.113-latin1.dat"}) {
        const QString text = kavra::ReadWholeFile(testDataPath(Q(file)));
        ASSERT_FALSE(text.isEmpty()) << file;
        ExpectIndexMatchesSearch(text, 9);
    }
    const HistoryLookup lookup(kavra::ReadWholeFile(testDataPath(QStringLiteral("sysinfo-mess-svn-2012.dat"))));
    EXPECT_FALSE(lookup.LookUpHistory(QStringLiteral("nes")).isEmpty());
}

TEST(HistoryLookup, ReadsHistoryXml)
{
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<history version=\"2.51\">\n"
        "<entry>\n<systems>\n<system name=\"1942a\"/>\n</systems>\n<text>Revision A.\n</text>\n</entry>\n"
        "<entry>\n<systems>\n<system name=\"1942\"/>\n<system name=\"1942b\"/>\n</systems>\n"
        "<software>\n<item list=\"nes\" name=\"1942\"/>\n</software>\n"
        "<text>Line one\nline two\n\nTom &amp; Jerry &lt;proto&gt;\n</text>\n</entry>\n"
        "<entry>\n<systems>\n<system name=\"1942\"/>\n</systems>\n<text>Second entry.</text>\n</entry>\n"
        "</history>\n");
    const HistoryLookup lookup(xml);
    // Sets are named exactly: no substring rule here, and the first entry wins.
    EXPECT_EQ(lookup.LookUpHistory(QStringLiteral("1942")), QStringLiteral("Line one line two\r\nTom & Jerry <proto> "));
    EXPECT_EQ(lookup.LookUpHistory(QStringLiteral("1942a")), QStringLiteral("Revision A. "));
    EXPECT_EQ(lookup.LookUpHistory(QStringLiteral("194")), QString());
    EXPECT_EQ(lookup.LookUpHistory(QStringLiteral("nes")), QString());
}
