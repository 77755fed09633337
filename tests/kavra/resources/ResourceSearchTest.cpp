#include "resources/ResourceFile.h"
#include "text/AnsiText.h"
#include "resources/ResourceSearch.h"

#include "GeneratedResources.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

using namespace kavra;

using namespace kavra::test;

TEST(ResourceSearchTest, FirstLineDecidesTheFormat)
{
    const struct {
        QByteArray bytes;
        ResourceFormat format;
    } cases[] = {
        {"Kavra Resource File V1 (MAME 0.37)\r\nx\xC2\xACy", Native},
        {"Kavra Resource File V1", Native},
        {"kavra resource file v1\r\n", CommaList},
        {"Name:     Description:\r\n", OldListing},
        {"Name:     Description:\n", OldListing},
        {"Name:     Description:\r\r\n", CommaList}, // a stray CR stays in the line
        {"Name:     Description: \r\n", CommaList},
        {"[CREDITS]\xC2\xACx\r\n", Credits},
        {"\xEF\xBB\xBFKavra Resource File V1\r\n", Native},         // UTF-8 drops the mark
        {"\xEF\xBB\xBFKavra Resource File V1\r\n\xFF", Native},    // a stray byte elsewhere leaves it alone
        {QByteArray(), CommaList},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResourceSearch(c.bytes).format(), c.format) << c.bytes.toStdString();
}

// The whole text as ReadWholeFile reads the file.
QString FileText(const QByteArray& bytes)
{
    return NormaliseLineEnds(DecodeAnsi(bytes));
}

TEST(ResourceSearchTest, IndexedSearchFindsWhatTheWholeTextSearchFinds)
{
    QRandomGenerator rng(20261213);
    int found = 0;
    int compared = 0;
    for (ResourceFormat format : {OldListing, CommaList, Native, Credits}) {
        for (int file = 0; file < 150; ++file) {
            const QByteArray utf8 = GeneratedResourceFile(rng, format).toUtf8();
            // The index works on the file's bytes: the same file with LF line
            // ends, with a byte order mark, and read as Windows-1252 because
            // one byte is no UTF-8.
            QByteArray lineFeeds = utf8;
            lineFeeds.replace("\r\n", "\n");
            const QByteArray forms[] = {utf8, lineFeeds, "\xEF\xBB\xBF" + utf8, utf8 + "\xFF"};
            const QStringList keys = GeneratedQueryKeys(rng);
            for (const QByteArray& bytes : forms) {
                const QString text = FileText(bytes);
                const ResourceSearch indexed(bytes, ResourceSearch::Indexed);
                ASSERT_EQ(indexed.format(), ClassifyResourceFile(text.left(text.indexOf(QStringLiteral("\r\n")))))
                    << bytes.toStdString();
                for (const QString& key : keys) {
                    const QStringView expected = FindResourceLine(text, key, format);
                    ASSERT_EQ(indexed.FindResourceLine(key), expected)
                        << "format " << format << " key [" << key.toStdString() << "] in\n" << bytes.toStdString();
                    found += expected.isEmpty() ? 0 : 1;
                    ++compared;
                }
            }
        }
    }
    // The generated files must exercise both outcomes, or the comparison proves little.
    EXPECT_GT(found, compared / 10);
    EXPECT_LT(found, compared);
}

TEST(ResourceSearchTest, LargeFilesAreIndexedWhileTheirEncodingIsChecked)
{
    // From 1 MiB on the keys are indexed as UTF-8 while another thread checks
    // the bytes, and again when they turn out to be Windows-1252, which may
    // also change the format (a byte order mark is text there). Lookups in
    // groups must agree with single ones.
    QRandomGenerator rng(1213);
    for (ResourceFormat format : {OldListing, CommaList, Native, Credits}) {
        QByteArray utf8 = GeneratedResourceFile(rng, format).toUtf8();
        if (!utf8.endsWith('\n'))
            utf8 += "\r\n";
        for (int i = 0; utf8.size() < (1 << 20) + 4096; ++i)
            utf8 += QStringLiteral("pad%1,x y¬z\r\n").arg(i).toUtf8();
        const QStringList keys = GeneratedQueryKeys(rng) + QStringList{QStringLiteral("PAD77"), QStringLiteral("pad9,x")};
        const QList<QStringView> views(keys.cbegin(), keys.cend());
        for (const QByteArray& bytes : {utf8, utf8 + "\xFF", "\xEF\xBB\xBF" + utf8 + "\xFF"}) {
            const QString text = FileText(bytes);
            const ResourceFormat expectedFormat = ClassifyResourceFile(text.left(text.indexOf(QStringLiteral("\r\n"))));
            const ResourceSearch indexed(bytes, ResourceSearch::Indexed);
            ASSERT_EQ(indexed.format(), expectedFormat);
            QList<QByteArrayView> lines(views.size());
            indexed.FindResourceLinesBytes(views.constData(), views.size(), lines.data());
            for (qsizetype i = 0; i < keys.size(); ++i) {
                const QStringView expected = FindResourceLine(text, keys[i], expectedFormat);
                ASSERT_EQ(indexed.FindResourceLine(keys[i]), expected) << "format " << format << " key [" << keys[i].toStdString() << "]";
                ASSERT_EQ(lines[i], indexed.FindResourceLineBytes(keys[i])) << keys[i].toStdString();
            }
        }
    }
}

TEST(ResourceSearchTest, KeysBeyondAsciiFoldAsTheWholeTextSearchFolds)
{
    const QByteArray header = "Kavra Resource File V1\r\n";
    // UTF-8, then Windows-1252 (0xC4 is "Ä", 0xAC the separator), which the
    // stray 0xFF at the end makes the file's reading.
    const QByteArray utf8 = header
        + QStringLiteral("ÄRGER¬Upper\r\n\u212Aelvin¬Kelvin sign\r\n\U00010400bc¬Deseret\r\n"
                         "\uFEFFmark¬Byte order mark\r\nplain¬\uFEFFName")
              .toUtf8();
    const QByteArray cp1252 = header + "\xC4RGER\xACUpper\r\nstra\xDF" "e\xACSharp s\r\n\xFF";
    const struct {
        const QByteArray& bytes;
        QString key;
        QString line; // empty: no entry
    } cases[] = {
        {utf8, QStringLiteral("ärger"), QStringLiteral("ÄRGER¬Upper")},
        {utf8, QStringLiteral("ÄrGeR"), QStringLiteral("ÄRGER¬Upper")},
        {utf8, QStringLiteral("arger"), {}},
        {utf8, QStringLiteral("KELVIN"), QStringLiteral("\u212Aelvin¬Kelvin sign")}, // KELVIN SIGN folds to "k"
        // A surrogate pair folds as one.
        {utf8, QStringLiteral("\U00010428BC"), QStringLiteral("\U00010400bc¬Deseret")},
        {utf8, QStringLiteral("\uFEFFMARK"), QStringLiteral("\uFEFFmark¬Byte order mark")},
        {utf8, QStringLiteral("mark"), {}}, // a mark inside the file is a char of the key
        {utf8, QStringLiteral("plain"), QStringLiteral("plain¬\uFEFFName")},
        {cp1252, QStringLiteral("ärger"), QStringLiteral("ÄRGER¬Upper")},
        {cp1252, QStringLiteral("STRASSE"), {}},
        {cp1252, QStringLiteral("STRAßE"), QStringLiteral("straße¬Sharp s")},
    };
    for (const auto& c : cases) {
        const QString text = FileText(c.bytes);
        ASSERT_EQ(FindResourceLine(text, c.key, Native), c.line) << c.key.toStdString();
        for (auto method : {ResourceSearch::Indexed, ResourceSearch::Direct}) {
            const ResourceSearch search(c.bytes, method);
            ASSERT_EQ(search.format(), Native);
            EXPECT_EQ(search.FindResourceLine(c.key), c.line) << c.key.toStdString() << " method " << method;
        }
    }
}

TEST(ResourceSearchTest, EntryRulesHoldForEveryFormat)
{
    const QString native = QStringLiteral("Kavra Resource File V1\r\npacman2¬Second\r\nPACMAN¬Upper\r\npacman¬Lower\r\nlast¬End");
    const QString comma = QStringLiteral("pacman,Header line\r\npacman,Entry");
    const QString credits = QStringLiteral("[CREDITS]¬header\r\nx¬header¬a¬b¬c\r\nx¬y¬PacMan¬z¬Name\r\nsole¬key¬a¬b¬c");
    const struct {
        QString text;
        QString key;
        QString line;
    } cases[] = {
        {native, QStringLiteral("pacman"), QStringLiteral("PACMAN¬Upper")}, // case ignored, upper entry wins
        {native, QStringLiteral("pac"), QString()},                          // a prefix is no key
        {native, QStringLiteral("last"), QStringLiteral("last¬End")},        // no final CR LF
        {comma, QStringLiteral("pacman"), QStringLiteral("pacman,Entry")},   // the first line is never an entry
        {credits, QStringLiteral("pacman"), QStringLiteral("x¬y¬PacMan¬z¬Name")},
        {credits, QStringLiteral("key"), QStringLiteral("sole¬key¬a¬b¬c")},
        {credits, QStringLiteral("head"), QString()}, // first found on the first line: no entry
    };
    for (const auto& c : cases) {
        for (auto method : {ResourceSearch::Indexed, ResourceSearch::Direct})
            EXPECT_EQ(ResourceSearch(c.text.toUtf8(), method).FindResourceLine(c.key), c.line) << c.key.toStdString();
    }
}
