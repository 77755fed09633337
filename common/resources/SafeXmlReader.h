#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringView>

#include <utility>

namespace kavra {

// The encoding an XML document says it is in: UTF-8 (also when it says
// nothing), Latin-1 (ISO-8859-1, US-ASCII), or one not read here.
enum class XmlEncoding { Utf8, Latin1, Unsupported };
// From the document's first bytes, its declaration whole among them.
XmlEncoding DeclaredXmlEncoding(QByteArrayView start, QByteArray* name = nullptr);

// Reads XML that comes from outside the program, token by token, from a
// device read in pieces, so that a document of any size reads in little
// memory. Only the predefined entities and character references are
// replaced: a document type that declares entities ends the reading before
// any could be expanded, any other entity is damage, and nothing is ever
// fetched. The document must be well-formed to its end; damage ends the
// reading with a reason and the line it was found on. UTF-8 and Latin-1
// (ISO-8859-1, US-ASCII) documents are read. Written for lists of hundreds of
// thousands of games: Qt's XML reader takes several times as long.
class SafeXmlReader {
public:
    enum Token { StartElement, EndElement, Characters, EndDocument, Invalid };

    // With `severalRoots`, top-level elements may follow one another, as some
    // front ends write their options ahead of the list. `device` stays open
    // while reading.
    explicit SafeXmlReader(QIODevice& device, bool severalRoots = false);

    // The next token; Invalid at the end of the document and on damage.
    // Comments, processing instructions and the document type are read past.
    Token readNext();
    // Moves to the next start element inside the current one; false when the
    // current element ends (or the reading does).
    bool readNextStartElement();
    // All text inside the current element, its children's included; leaves
    // the reader on the element's end.
    QString readElementText();
    // Leaves the reader on the current element's end.
    void skipCurrentElement();

    // Takes an "&" that starts none of XML's own references as the
    // character itself, as the EmulationStation family reads its lists,
    // rather than as damage; each is counted.
    void setLooseAmpersands(bool loose) { m_loose = loose; }
    qint64 loneAmpersands() const { return m_loneAmpersands; }

    bool atEnd() const { return m_done || hasError(); }
    bool hasError() const { return !m_error.isEmpty(); }
    // Why the reading ended early, and on which line of the file.
    QString errorString() const { return m_error; }
    qint64 lineNumber() const { return m_line; }
    // Elements open around the reader: 1 inside a top-level element.
    int depth() const { return int(m_open.size()); }

    Token tokenType() const { return m_token; }
    // The element's name, of a start or end element.
    QStringView name() const { return m_names[m_name].second; }
    // The value of the start element's first attribute of that name; empty
    // when it has none.
    QString attribute(QStringView name) const;
    // The text of a Characters token, decoded when asked for: most text
    // between elements is never looked at.
    QString text() const;

private:
    // A piece of the buffer: bytes of the current token.
    struct Span {
        qsizetype start = 0;
        qsizetype size = 0;
    };

    bool fill(qsizetype need);
    qsizetype find(char c, qsizetype from);
    qsizetype find(QByteArrayView text, qsizetype from);
    void consume(qsizetype to);
    Token fail(const QString& reason, qsizetype at = -1);
    bool checkBytes(qsizetype from, qsizetype to);

    Token readMarkup();
    Token readText();
    Token readStartTag();
    Token readEndTag();
    bool readDeclaration();
    bool skipComment();
    bool skipInstruction();
    bool skipDocumentType();
    Token readCData();
    qsizetype nameEnd(qsizetype from);
    bool setName(QByteArrayView bytes);

    QIODevice& m_device;
    QByteArray m_buffer;
    qsizetype m_at = 0;
    bool m_deviceDone = false;
    bool m_latin1 = false;
    bool m_severalRoots;
    bool m_started = false;
    bool m_sawRoot = false;
    bool m_sawDocumentType = false;
    bool m_done = false;
    bool m_pendingEnd = false; // the start element was closed by "/>"
    bool m_loose = false;
    qint64 m_loneAmpersands = 0;
    qint64 m_line = 1;
    QString m_error;

    Token m_token = Invalid;
    qsizetype m_name = 0; // in m_names
    Span m_text;          // of the Characters token, in the buffer
    enum class TextKind { Plain, Encoded, CData } m_textKind = TextKind::Plain;
    // The open elements' names, in m_names.
    QList<qsizetype> m_open;
    // Attributes of the last start element: name and raw value, in the buffer.
    QList<std::pair<Span, Span>> m_attributes;
    // Element names seen before, decoded once; the first is the empty name.
    QList<std::pair<QByteArray, QString>> m_names{{QByteArray(), QString()}};
};

} // namespace kavra
