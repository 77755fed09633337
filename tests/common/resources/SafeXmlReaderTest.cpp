/*
 * Compares SafeXmlReader with QXmlStreamReader by generating random XML documents, some of them
 * deliberately damaged, and reading each one with both readers. ReadWithQt and ReadWithOurs turn
 * each reader's events into the same flat Reading form. Both use AddText, so text that the two
 * readers split at different points still compares equal. The first test requires that both
 * readers agree on whether they accept a document and, when they do accept it, on every token. The
 * second test feeds a very large document through a QBuffer and checks long values, many elements
 * and the final line number.
 */
#include "resources/SafeXmlReader.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QStringList>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace kavra;

namespace {

// What a reader made of a document: its elements, attributes and text, with
// neighbouring texts joined (readers may cut text at different places), or
// that it refused the document.
struct Reading {
    // Stays false unless the reader reaches the end without error; tokens are compared only when
    // Qt accepted the document.
    bool accepted = false;
    // Each entry is "<name" followed by " attr=[value]" pairs, or "</name", or a run of text
    // wrapped in double quotes.
    QStringList tokens;
};

// Whitespace-only text outside every element is dropped, since it sits between prologue items and
// the root; inside elements every run counts, including whitespace-only ones.
void AddText(QStringList& tokens, const QString& text, int depth)
{
    if (depth == 0 && text.trimmed().isEmpty())
        return;
    // When the previous token is already text, the new piece is inserted before its closing quote:
    // "\"ab\"" followed by "cd" becomes "\"abcd\"" rather than two tokens.
    if (!tokens.isEmpty() && tokens.last().startsWith(u'"'))
        tokens.last().insert(tokens.last().size() - 1, text);
    else
        tokens << u'"' + text + u'"';
}

Reading ReadWithQt(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    // With namespace processing off, qualifiedName is the attribute name exactly as written.
    xml.setNamespaceProcessing(false);
    Reading reading;
    // Counts open elements so that AddText can tell text outside the root from text inside it.
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            QString token = u'<' + xml.name().toString();
            // Qt lists attributes in document order; the generator writes them in attributeNames
            // order, which is the order ReadWithOurs uses, so both strings come out alike.
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                token += u' ' + attribute.qualifiedName().toString() + QStringLiteral("=[") + attribute.value().toString() + u']';
            reading.tokens << token;
            ++depth;
            break;
        }
        case QXmlStreamReader::EndElement:
            reading.tokens << QStringLiteral("</") + xml.name().toString();
            --depth;
            break;
        case QXmlStreamReader::Characters:
            AddText(reading.tokens, xml.text().toString(), depth);
            break;
        case QXmlStreamReader::EntityReference:
            // Returning here leaves accepted false, so the document counts as refused.
            return reading; // an entity nothing declares: ours refuses it
        default:
            break;
        }
    }
    // With the whole input given at once, an early end of data is reported as an error, so
    // truncated documents are refused here.
    reading.accepted = !xml.hasError();
    return reading;
}

Reading ReadWithOurs(const QByteArray& bytes, const QStringList& attributeNames)
{
    // QBuffer needs a non-const array, so it gets a local copy that lives as long as the reader.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    SafeXmlReader xml(buffer);
    Reading reading;
    // Reading stops at the first Invalid token; hasError afterwards tells a normal end from a
    // refusal.
    for (SafeXmlReader::Token token = xml.readNext(); token != SafeXmlReader::Invalid; token = xml.readNext()) {
        if (token == SafeXmlReader::StartElement) {
            QString text = u'<' + xml.name().toString();
            // In the order the generator writes them, which is the file's.
            for (const QString& name : attributeNames) {
                // The generator writes no empty value.
                if (const QString value = xml.attribute(name); !value.isEmpty())
                    text += u' ' + name + QStringLiteral("=[") + value + u']';
            }
            reading.tokens << text;
        } else if (token == SafeXmlReader::EndElement) {
            reading.tokens << QStringLiteral("</") + xml.name().toString();
        } else if (token == SafeXmlReader::Characters) {
            // The reader's own depth plays the role of the counter kept in ReadWithQt.
            AddText(reading.tokens, xml.text(), xml.depth());
        }
    }
    reading.accepted = !xml.hasError();
    return reading;
}

// Names mix ASCII, Latin-1 letters, letters outside Latin-1, and the hyphen, dot, underscore and
// digit characters that names may contain.
const QStringList kNames{QStringLiteral("game"), QStringLiteral("name"), QStringLiteral("été"), QStringLiteral("Straße"),
                         QStringLiteral("a-b.c"), QStringLiteral("_x1"), QStringLiteral("ΣΟΦΙΑ")};
// Each string serves both as element text and as an attribute value. The set covers predefined
// entities, decimal and hex character references, all three line-end forms, whitespace-only text
// and a tab.
const QStringList kTexts{QStringLiteral("Pac-Man"), QStringLiteral("Tom &amp; Jerry"), QStringLiteral("a &lt;b&gt; c"),
                         QStringLiteral("caf&#233; &#x1F600;"), QStringLiteral("it&apos;s &quot;so&quot;"),
                         QStringLiteral("Ünïcödé"), QStringLiteral("two\r\nlines\rand\nmore"), QStringLiteral("  "),
                         QStringLiteral("tab\there")};

QString Pick(QRandomGenerator& rng, const QStringList& from)
{
    // bounded(n) yields 0 to n-1, so the index is always in range; the list must not be empty.
    return from[int(rng.bounded(from.size()))];
}

// One element with attributes in the order of `attributeNames`, children,
// text, CDATA, comments and processing instructions.
QString Element(QRandomGenerator& rng, int depth, const QStringList& attributeNames)
{
    const QString name = Pick(rng, kNames);
    QString out = u'<' + name;
    for (const QString& attribute : attributeNames) {
        // bounded(3) is non-zero two times in three, so each attribute is written with a chance of
        // one in three.
        if (rng.bounded(3))
            continue;
        // Quotes and separators vary, including a newline and tab before the attribute name, so
        // whitespace handling inside tags is compared as well.
        const QChar quote = rng.bounded(2) ? u'"' : u'\'';
        QString value = Pick(rng, kTexts);
        out += (rng.bounded(4) ? QStringLiteral(" ") : QStringLiteral("\n\t")) + attribute + u'=' + quote + value + quote;
    }
    // Below depth 4, one element in four is empty; at depth 4 and beyond every element is empty,
    // which ends the recursion. An empty element is written either self-closing or with an
    // immediate end tag.
    if (depth > 3 || !rng.bounded(4))
        return out + (rng.bounded(2) ? QStringLiteral("/>") : QStringLiteral("></") + name + u'>');
    out += rng.bounded(3) ? QStringLiteral(">") : QStringLiteral(" >");
    // Gives 0 to 4 children, each one an element, CDATA, comment, processing instruction or text.
    const int parts = int(rng.bounded(0, 5));
    for (int i = 0; i < parts; ++i) {
        switch (rng.bounded(6)) {
        case 0:
            out += Element(rng, depth + 1, attributeNames);
            break;
        case 1:
            // The CDATA holds markup characters, a lone "]]" and a CRLF, so CDATA and line-end
            // handling are compared together.
            out += QStringLiteral("<![CDATA[") + QStringLiteral("<raw> & ]] \r\n") + QStringLiteral("]]>");
            break;
        case 2:
            // Holds single hyphens only; a double hyphen appears only as damage.
            out += QStringLiteral("<!-- a comment - with <tags> -->");
            break;
        case 3:
            out += QStringLiteral("<?pi some data?>");
            break;
        default:
            out += Pick(rng, kTexts);
        }
    }
    // An end tag sometimes has a newline before its '>', which XML allows.
    return out + QStringLiteral("</") + name + (rng.bounded(4) ? QStringLiteral(">") : QStringLiteral("\n>"));
}

QByteArray Document(QRandomGenerator& rng, const QStringList& attributeNames, bool latin1)
{
    // Latin-1 documents always declare their encoding; UTF-8 documents declare it half the time
    // and otherwise rely on the default.
    QString text = latin1 ? QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n")
                          : (rng.bounded(2) ? QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n") : QString());
    // One document in three carries a DOCTYPE with an external identifier and no internal subset.
    if (rng.bounded(3) == 0)
        text += QStringLiteral("<!DOCTYPE game SYSTEM \"http://example.invalid/game.dtd\">\n");
    if (rng.bounded(3) == 0)
        text += QStringLiteral("<!-- before -->\n");
    text += Element(rng, 0, attributeNames) + (rng.bounded(2) ? QStringLiteral("\n<!-- after -->\n") : QString());
    if (!latin1)
        return text.toUtf8();
    // Latin-1 holds none of the other letters: those become references.
    QByteArray bytes;
    // Each character below U+0100 becomes the single byte of the same value.
    for (const QChar c : text) {
        if (c.unicode() < 0x100)
            bytes += char(c.unicode());
        else
            bytes += "x";
    }
    return bytes;
}

// Damage of the kinds the reader must refuse, placed at random.
QByteArray Damaged(QRandomGenerator& rng, QByteArray bytes)
{
    // Finds the '>' that ends the last "<game" start tag, or the first '>' when there is none, so
    // damage usually lands inside element content. For "<game id='1'>x</game>", open is 12 and at
    // is 13. With no '>' at all, damage goes in the middle.
    const qsizetype open = bytes.indexOf('>', bytes.lastIndexOf("<game") >= 0 ? bytes.lastIndexOf("<game") : 0);
    const qsizetype at = open < 0 ? bytes.size() / 2 : open + 1;
    // Each of the ten kinds is chosen one time in ten.
    switch (rng.bounded(10)) {
    case 0:
        // Keeps two thirds of the bytes.
        return bytes.left(bytes.size() * 2 / 3); // cut off
    case 1:
        return bytes.insert(at, "&bogus;");
    case 2:
        return bytes.insert(at, "\x01");
    case 3:
        return bytes.insert(at, "\xFF\xFE");
    case 4:
        return bytes.insert(at, "a ]]> b");
    case 5:
        // Appends a second root element after the document.
        return bytes + "<second/>";
    case 6:
        return bytes.insert(at, "<!-- a -- b -->");
    case 7:
        return bytes.insert(at, "<x a=\"1\" a=\"2\"/>");
    case 8:
        return bytes.insert(at, "<x a=\"<\"/>");
    default:
        return bytes.insert(at, "</nothing>");
    }
}

} // namespace

TEST(SafeXmlReaderTest, ReadsWhatQtsXmlReaderReadsAndRefusesWhatItRefuses)
{
    // A fixed seed makes every run generate the same 600 documents, so a failure repeats.
    QRandomGenerator rng(20261227);
    const QStringList attributeNames{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("crc")};
    int accepted = 0;
    int refused = 0;
    for (int i = 0; i < 600; ++i) {
        // One document in four is Latin-1.
        const bool latin1 = rng.bounded(4) == 0;
        QByteArray bytes = Document(rng, attributeNames, latin1);
        // The UTF-8 bytes on damage are no damage in Latin-1.
        const bool damage = rng.bounded(3) == 0;
        if (damage)
            bytes = Damaged(rng, bytes);
        const Reading qt = ReadWithQt(bytes);
        const Reading ours = ReadWithOurs(bytes, attributeNames);
        // The document is printed on failure so the case can be read directly.
        ASSERT_EQ(ours.accepted, qt.accepted) << bytes.toStdString();
        // Tokens are compared only for accepted documents, since two readers refusing a document
        // may stop at different points.
        if (qt.accepted) {
            ASSERT_EQ(ours.tokens, qt.tokens) << bytes.toStdString();
        }
        (qt.accepted ? accepted : refused)++;
    }
    // Both outcomes must be exercised, or the comparison proves little.
    EXPECT_GT(accepted, 300);
    EXPECT_GT(refused, 100);
}

TEST(SafeXmlReaderTest, ReadsAnyFileInSmallPieces)
{
    // A text and a tag far longer than the pieces the device is read in,
    // and a list of many elements, read in pieces through a sequential device.
    QByteArray bytes = "<list>\n<big a=\"" + QByteArray(200000, 'v') + "\">" + QByteArray(300000, 't') + "</big>\n";
    for (int i = 0; i < 20000; ++i)
        bytes += "<game n=\"" + QByteArray::number(i) + "\"><name>Game &amp; " + QByteArray::number(i) + "</name></game>\n";
    bytes += "</list>\n";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    SafeXmlReader xml(buffer);
    // The first call enters <list>, the second enters <big>.
    ASSERT_TRUE(xml.readNextStartElement());
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.attribute(u"a").size(), 200000);
    // readElementText reads through </big>, so the loop starts at the first game.
    EXPECT_EQ(xml.readElementText().size(), 300000);
    int games = 0;
    // After readElementText ends at </name>, skipCurrentElement moves past </game>, so the next
    // call finds the following game; it returns false at </list>.
    while (xml.readNextStartElement()) {
        EXPECT_EQ(xml.attribute(u"n"), QString::number(games));
        ASSERT_TRUE(xml.readNextStartElement());
        EXPECT_EQ(xml.readElementText(), QStringLiteral("Game & %1").arg(games));
        xml.skipCurrentElement();
        ++games;
    }
    EXPECT_EQ(games, 20000);
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // 20003 is the line of </list>: one line for <list>, one for <big>, then 20000 game lines.
    EXPECT_EQ(xml.lineNumber(), 20003);
}
