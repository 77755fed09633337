#include "resources/SafeXmlReader.h"

#include "text/AnsiText.h"

#include <QUtf8StringView>

#include <algorithm>
#include <cstring>

namespace kavra {

namespace {

constexpr qint64 kPiece = 1 << 16;
// No token of a list or DAT comes near this; a file that has one is damaged.
constexpr qsizetype kLongestToken = qsizetype(64) << 20;
// More names than any list or DAT uses: a file with endless names is damaged.
constexpr qsizetype kMostNames = 4096;
// A token that needs no reporting; never handed out.
constexpr SafeXmlReader::Token kSkipped = SafeXmlReader::Token(-1);
constexpr qsizetype kTooLong = -2;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

struct NameBytes {
    bool in[256] = {};
    constexpr NameBytes()
    {
        for (int b = 0; b < 256; ++b)
            in[b] = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_'
                || b == ':' || b == '-' || b == '.' || b >= 0x80;
    }
};
constexpr NameBytes kNameBytes;

inline bool IsNameByte(char c)
{
    return kNameBytes.in[uchar(c)];
}

// Whether any of eight bytes is below 0x20.
inline bool HasLowByte(quint64 word)
{
    constexpr quint64 ones = 0x0101010101010101ULL;
    return ((word - ones * 0x20) & ~word & (ones * 0x80)) != 0;
}

bool IsNameStart(char c)
{
    return IsNameByte(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.';
}

bool IsControl(uchar b)
{
    return b < 0x20 && b != '\t' && b != '\n' && b != '\r';
}

// Characters XML allows.
bool IsXmlChar(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

void AppendUtf8(QByteArray& out, uint c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// XML text as it reads: the predefined entities and character references
// replaced, line ends made LF, and in an attribute value every line break and
// tab a blank; as UTF-8, whatever the file's encoding. Without `out` the
// text is only checked. Returns where in `raw` damage is, with `problem`
// saying what, or -1. With `loose` an "&" that starts none of XML's own
// references stands for itself, as lenient readers take it, and is counted
// in `loneAmpersands`.
qsizetype DecodeXml(QByteArrayView raw, bool attribute, bool latin1, QByteArray* out, QString& problem,
                    bool loose = false, qint64* loneAmpersands = nullptr)
{
    if (out) {
        out->clear();
        out->reserve(raw.size());
    }
    const char* data = raw.data();
    const qsizetype size = raw.size();
    const auto special = [attribute, latin1](char c) {
        return c == '&' || c == '\r' || (attribute && (c == '\n' || c == '\t' || c == '<')) || (latin1 && uchar(c) >= 0x80);
    };
    qsizetype run = 0; // start of the bytes taken as they stand
    const auto flush = [&](qsizetype upTo) {
        if (out && upTo > run)
            out->append(data + run, upTo - run);
    };
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (!special(c))
            continue;
        flush(i);
        if (c == '&') {
            qsizetype semicolon = i + 1;
            while (semicolon < size && semicolon - i <= 12 && data[semicolon] != ';')
                ++semicolon;
            const QByteArrayView name = semicolon < size && data[semicolon] == ';'
                ? QByteArrayView(data + i + 1, semicolon - i - 1)
                : QByteArrayView();
            const bool known = name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos"
                || name.startsWith('#');
            if (!known && loose) {
                if (loneAmpersands)
                    ++*loneAmpersands;
                run = i; // the "&" is text
                continue;
            }
            if (name.isNull()) {
                problem = QStringLiteral("an \"&\" that starts no entity");
                return i;
            }
            uint code = 0;
            if (name == "amp") {
                code = '&';
            } else if (name == "lt") {
                code = '<';
            } else if (name == "gt") {
                code = '>';
            } else if (name == "quot") {
                code = '"';
            } else if (name == "apos") {
                code = '\'';
            } else if (name.startsWith('#')) {
                const bool hex = name.startsWith("#x");
                bool ok = false;
                code = name.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
                if (!ok || !IsXmlChar(code) || name.size() < (hex ? 3 : 2)) {
                    problem = QStringLiteral("a character reference to no character XML allows");
                    return i;
                }
            } else {
                problem = QStringLiteral("the entity &%1; is not one of XML's own").arg(QString::fromUtf8(name));
                return i;
            }
            if (out)
                AppendUtf8(*out, code);
            i = semicolon;
        } else if (c == '\r') {
            if (out)
                *out += attribute ? ' ' : '\n';
            if (i + 1 < size && data[i + 1] == '\n')
                ++i;
        } else if (c == '<') {
            problem = QStringLiteral("a \"<\" inside an attribute value");
            return i;
        } else if (c == '\n' || c == '\t') {
            if (out)
                *out += ' ';
        } else if (out) {
            AppendUtf8(*out, uchar(c)); // Latin-1
        }
        run = i + 1;
    }
    flush(size);
    return -1;
}

} // namespace

XmlEncoding DeclaredXmlEncoding(QByteArrayView start, QByteArray* name)
{
    if (start.startsWith("\xEF\xBB\xBF"))
        start = start.sliced(3);
    if (!start.startsWith("<?xml") || start.size() < 6 || !IsSpace(start[5]))
        return XmlEncoding::Utf8;
    const qsizetype end = start.indexOf("?>");
    const QByteArrayView declaration = start.first(end < 0 ? start.size() : end);
    const qsizetype key = declaration.indexOf("encoding");
    if (key < 0)
        return XmlEncoding::Utf8;
    qsizetype at = key + 8;
    while (at < declaration.size() && (IsSpace(declaration[at]) || declaration[at] == '='))
        ++at;
    const char quote = at < declaration.size() ? declaration[at] : 0;
    const qsizetype close = quote == '"' || quote == '\'' ? declaration.indexOf(quote, at + 1) : -1;
    const QByteArray encoding = close < 0 ? QByteArray() : declaration.sliced(at + 1, close - at - 1).toByteArray().toLower();
    if (name)
        *name = encoding;
    if (encoding == "utf-8" || encoding == "utf8")
        return XmlEncoding::Utf8;
    if (encoding == "iso-8859-1" || encoding == "latin1" || encoding == "latin-1" || encoding == "us-ascii"
        || encoding == "ascii")
        return XmlEncoding::Latin1;
    return XmlEncoding::Unsupported;
}

SafeXmlReader::SafeXmlReader(QIODevice& device, bool severalRoots) : m_device(device), m_severalRoots(severalRoots)
{
}

bool SafeXmlReader::fill(qsizetype need)
{
    while (m_buffer.size() - m_at < need && !m_deviceDone) {
        const QByteArray piece = m_device.read(kPiece);
        if (piece.isEmpty())
            m_deviceDone = true;
        else
            m_buffer += piece;
    }
    return m_buffer.size() - m_at >= need;
}

qsizetype SafeXmlReader::find(char c, qsizetype from)
{
    for (;;) {
        const char* data = m_buffer.constData();
        if (from < m_buffer.size()) {
            if (const void* found = std::memchr(data + from, c, size_t(m_buffer.size() - from)))
                return static_cast<const char*>(found) - data;
        }
        if (m_buffer.size() - m_at > kLongestToken)
            return kTooLong;
        from = m_buffer.size();
        if (!fill(m_buffer.size() - m_at + 1))
            return -1;
    }
}

qsizetype SafeXmlReader::find(QByteArrayView text, qsizetype from)
{
    for (;;) {
        const qsizetype found = QByteArrayView(m_buffer).indexOf(text, from);
        if (found >= 0)
            return found;
        if (m_buffer.size() - m_at > kLongestToken)
            return kTooLong;
        from = std::max(from, m_buffer.size() - text.size() + 1);
        if (!fill(m_buffer.size() - m_at + 1))
            return -1;
    }
}

void SafeXmlReader::consume(qsizetype to)
{
    m_line += std::count(m_buffer.constData() + m_at, m_buffer.constData() + to, '\n');
    m_at = to;
}

SafeXmlReader::Token SafeXmlReader::fail(const QString& reason, qsizetype at)
{
    if (m_error.isEmpty()) {
        if (at > m_at)
            consume(std::min(at, m_buffer.size()));
        m_error = reason;
    }
    m_token = Invalid;
    return Invalid;
}

bool SafeXmlReader::checkBytes(qsizetype from, qsizetype to)
{
    // Eight bytes at a time: only a word with a byte below 0x20 is looked into.
    const char* data = m_buffer.constData();
    qsizetype i = from;
    for (; i + 8 <= to; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        if (!HasLowByte(word))
            continue;
        for (qsizetype j = i; j < i + 8; ++j) {
            if (IsControl(uchar(data[j]))) {
                fail(QStringLiteral("a control character, which XML does not allow"), j);
                return false;
            }
        }
    }
    for (; i < to; ++i) {
        if (IsControl(uchar(data[i]))) {
            fail(QStringLiteral("a control character, which XML does not allow"), i);
            return false;
        }
    }
    if (!m_latin1 && !QUtf8StringView(data + from, to - from).isValidUtf8()) {
        fail(QStringLiteral("bytes that are not UTF-8, the encoding the file is read in"), from);
        return false;
    }
    return true;
}

bool SafeXmlReader::readDeclaration()
{
    m_started = true;
    fill(8);
    if (QByteArrayView(m_buffer).startsWith("\xEF\xBB\xBF")) {
        m_at = 3;
    } else if (LooksLikeUtf16(m_buffer)) {
        fail(Utf16Refusal());
        return false;
    }
    fill(6);
    const QByteArrayView start = QByteArrayView(m_buffer).sliced(m_at);
    if (!start.startsWith("<?xml") || start.size() < 6 || !IsSpace(start[5]))
        return true;
    const qsizetype end = find("?>", m_at + 5);
    if (end < 0) {
        fail(QStringLiteral("the XML declaration does not end"));
        return false;
    }
    QByteArray encoding;
    switch (DeclaredXmlEncoding(QByteArrayView(m_buffer).sliced(m_at, end + 2 - m_at), &encoding)) {
    case XmlEncoding::Utf8:
        break;
    case XmlEncoding::Latin1:
        m_latin1 = true;
        break;
    case XmlEncoding::Unsupported:
        fail(QStringLiteral("the encoding \"%1\", which is not read: save the file as UTF-8")
                 .arg(QString::fromLatin1(encoding)));
        return false;
    }
    if (!checkBytes(m_at, end))
        return false;
    consume(end + 2);
    return true;
}

qsizetype SafeXmlReader::nameEnd(qsizetype from)
{
    qsizetype at = from;
    for (;;) {
        while (at < m_buffer.size() && IsNameByte(m_buffer[at]))
            ++at;
        if (at < m_buffer.size() || !fill(at - m_at + 1))
            return at;
    }
}

bool SafeXmlReader::setName(QByteArrayView bytes)
{
    // Lists use a few dozen names over and over, mostly in the same order:
    // each is decoded once, and the one after the last is tried first.
    const qsizetype count = m_names.size();
    if (m_name + 1 < count && m_names[m_name + 1].first == bytes) {
        ++m_name;
        return true;
    }
    for (qsizetype at = 0; at < count; ++at) {
        if (m_names[at].first == bytes) {
            m_name = at;
            return true;
        }
    }
    if (count >= kMostNames) {
        fail(QStringLiteral("more than %1 different element names").arg(kMostNames));
        return false;
    }
    m_names.append({bytes.toByteArray(), m_latin1 ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes)});
    m_name = count;
    return true;
}

SafeXmlReader::Token SafeXmlReader::readText()
{
    qsizetype end = find('<', m_at);
    if (end == kTooLong)
        return fail(QStringLiteral("a text longer than 64 MiB"));
    if (end < 0)
        end = m_buffer.size();
    const QByteArrayView raw = QByteArrayView(m_buffer).sliced(m_at, end - m_at);
    const auto text = std::find_if(raw.begin(), raw.end(), [](char c) { return !IsSpace(c); });
    if (m_open.isEmpty()) {
        // Between top-level elements: blanks only.
        if (text != raw.end())
            return fail(QStringLiteral("text outside the document's element"), m_at + (text - raw.begin()));
        consume(end);
        return kSkipped;
    }
    m_text = {m_at, end - m_at};
    if (text == raw.end()) {
        // Blanks between elements, most of a list's text: nothing to check.
        m_textKind = raw.contains('\r') ? TextKind::Encoded : TextKind::Plain;
        consume(end);
        m_token = Characters;
        return Characters;
    }
    if (!checkBytes(m_at, end))
        return Invalid;
    if (const qsizetype close = raw.indexOf("]]>"); close >= 0)
        return fail(QStringLiteral("\"]]>\" in text"), m_at + close);
    m_textKind = TextKind::Plain;
    if (m_latin1 || std::any_of(raw.begin(), raw.end(), [](char c) { return c == '&' || c == '\r'; })) {
        // Checked now, decoded when asked for.
        QString problem;
        if (const qsizetype damage = DecodeXml(raw, false, m_latin1, nullptr, problem, m_loose, &m_loneAmpersands);
            damage >= 0)
            return fail(problem, m_at + damage);
        m_textKind = TextKind::Encoded;
    }
    consume(end);
    m_token = Characters;
    return Characters;
}

SafeXmlReader::Token SafeXmlReader::readStartTag()
{
    const qsizetype nameStart = m_at + 1;
    const qsizetype nameStop = nameEnd(nameStart);
    if (nameStop == nameStart || !IsNameStart(m_buffer[nameStart]))
        return fail(QStringLiteral("a \"<\" that starts no element"), nameStart);
    if (m_open.isEmpty()) {
        if (m_sawRoot && !m_severalRoots)
            return fail(QStringLiteral("a second top-level element"));
        m_sawRoot = true;
    }
    m_attributes.clear();
    qsizetype at = nameStop;
    bool selfClosing = false;
    const auto byte = [this](qsizetype i) { return i < m_buffer.size() || fill(i - m_at + 1) ? m_buffer[i] : '\0'; };
    for (;;) {
        const qsizetype before = at;
        while (IsSpace(byte(at)))
            ++at;
        const char c = byte(at);
        if (c == '>') {
            ++at;
            break;
        }
        if (c == '/') {
            if (byte(at + 1) != '>')
                return fail(QStringLiteral("\"/\" not followed by \">\" in a tag"), at);
            selfClosing = true;
            at += 2;
            break;
        }
        if (c == '\0' && at >= m_buffer.size())
            return fail(QStringLiteral("the file ends inside a tag"), at);
        if (at == before || !IsNameStart(c))
            return fail(QStringLiteral("an attribute is not written as name=\"value\""), at);
        const qsizetype attributeStart = at;
        at = nameEnd(at);
        const Span name{attributeStart, at - attributeStart};
        while (IsSpace(byte(at)))
            ++at;
        if (byte(at) != '=')
            return fail(QStringLiteral("an attribute is not written as name=\"value\""), at);
        ++at;
        while (IsSpace(byte(at)))
            ++at;
        const char quote = byte(at);
        if (quote != '"' && quote != '\'')
            return fail(QStringLiteral("an attribute value without quotes"), at);
        const qsizetype close = find(quote, at + 1);
        if (close < 0)
            return fail(QStringLiteral("the file ends inside an attribute value"), m_buffer.size());
        const Span value{at + 1, close - at - 1};
        const QByteArrayView nameBytes = QByteArrayView(m_buffer).sliced(name.start, name.size);
        for (const auto& [otherName, otherValue] : std::as_const(m_attributes)) {
            if (QByteArrayView(m_buffer).sliced(otherName.start, otherName.size) == nameBytes)
                return fail(QStringLiteral("an attribute given twice"), attributeStart);
        }
        // Checked now, decoded when asked for.
        QString problem;
        const QByteArrayView raw = QByteArrayView(m_buffer).sliced(value.start, value.size);
        if (const qsizetype damage = DecodeXml(raw, true, m_latin1, nullptr, problem, m_loose, &m_loneAmpersands);
            damage >= 0)
            return fail(problem, value.start + damage);
        m_attributes.append({name, value});
        at = close + 1;
    }
    if (!checkBytes(m_at, at))
        return Invalid;
    if (!setName(QByteArrayView(m_buffer).sliced(nameStart, nameStop - nameStart)))
        return Invalid;
    m_open.append(m_name);
    consume(at);
    m_token = StartElement;
    if (selfClosing)
        m_pendingEnd = true;
    return StartElement;
}

SafeXmlReader::Token SafeXmlReader::readEndTag()
{
    const qsizetype nameStart = m_at + 2;
    const qsizetype nameStop = nameEnd(nameStart);
    qsizetype at = nameStop;
    while ((at < m_buffer.size() || fill(at - m_at + 1)) && IsSpace(m_buffer[at]))
        ++at;
    if (at >= m_buffer.size() || m_buffer[at] != '>')
        return fail(at >= m_buffer.size() ? QStringLiteral("the file ends inside a tag")
                                          : QStringLiteral("an end tag not closed by \">\""),
                    at);
    const QByteArrayView name = QByteArrayView(m_buffer).sliced(nameStart, nameStop - nameStart);
    if (m_open.isEmpty())
        return fail(QStringLiteral("an end tag </%1> without its element").arg(QString::fromUtf8(name)));
    const auto& [open, openName] = m_names[m_open.last()];
    if (name != open)
        return fail(QStringLiteral("the end tag </%1> does not close <%2>").arg(QString::fromUtf8(name), openName));
    m_name = m_open.takeLast();
    consume(at + 1);
    m_token = EndElement;
    return EndElement;
}

bool SafeXmlReader::skipComment()
{
    // "--" may only close a comment.
    const qsizetype dashes = find("--", m_at + 4);
    if (dashes < 0) {
        fail(QStringLiteral("the file ends inside a comment"), m_buffer.size());
        return false;
    }
    if (!fill(dashes + 3 - m_at) || m_buffer[dashes + 2] != '>') {
        fail(QStringLiteral("\"--\" inside a comment"), dashes);
        return false;
    }
    if (!checkBytes(m_at, dashes))
        return false;
    consume(dashes + 3);
    return true;
}

bool SafeXmlReader::skipInstruction()
{
    const qsizetype targetEnd = nameEnd(m_at + 2);
    if (QByteArrayView(m_buffer).sliced(m_at + 2, targetEnd - m_at - 2).compare("xml", Qt::CaseInsensitive) == 0) {
        fail(QStringLiteral("an XML declaration that is not at the start of the file"));
        return false;
    }
    const qsizetype end = find("?>", m_at + 2);
    if (end < 0) {
        fail(QStringLiteral("the file ends inside a processing instruction"), m_buffer.size());
        return false;
    }
    if (!checkBytes(m_at, end))
        return false;
    consume(end + 2);
    return true;
}

bool SafeXmlReader::skipDocumentType()
{
    if (m_sawRoot || m_sawDocumentType) {
        fail(QStringLiteral("a document type after the document's start"));
        return false;
    }
    m_sawDocumentType = true;
    // Quoted texts and comments may hold any bracket; the internal subset
    // runs from "[" to "]". Entities are refused before one could be used:
    // one may stand for billions of characters, or for a file elsewhere.
    bool inSubset = false;
    for (qsizetype at = m_at + 9;; ++at) {
        if (at >= m_buffer.size() && !fill(at - m_at + 1)) {
            fail(QStringLiteral("the file ends inside the document type"), at);
            return false;
        }
        const char c = m_buffer[at];
        if (c == '"' || c == '\'') {
            at = find(c, at + 1);
            if (at < 0) {
                fail(QStringLiteral("the file ends inside the document type"), m_buffer.size());
                return false;
            }
        } else if (inSubset && c == '<' && fill(at + 8 - m_at)
                   && QByteArrayView(m_buffer).sliced(at).startsWith("<!--")) {
            at = find("-->", at + 4);
            if (at < 0) {
                fail(QStringLiteral("the file ends inside the document type"), m_buffer.size());
                return false;
            }
            at += 2;
        } else if (inSubset && c == '<' && QByteArrayView(m_buffer).sliced(at).startsWith("<!ENTITY")) {
            fail(QStringLiteral("the document type declares entities, which are not read"), at);
            return false;
        } else if (c == '[') {
            inSubset = true;
        } else if (c == ']') {
            inSubset = false;
        } else if (c == '>' && !inSubset) {
            if (!checkBytes(m_at, at))
                return false;
            consume(at + 1);
            return true;
        }
    }
}

SafeXmlReader::Token SafeXmlReader::readCData()
{
    if (m_open.isEmpty())
        return fail(QStringLiteral("CDATA outside the document's element"));
    const qsizetype end = find("]]>", m_at + 9);
    if (end < 0)
        return fail(QStringLiteral("the file ends inside CDATA"), m_buffer.size());
    if (!checkBytes(m_at + 9, end))
        return Invalid;
    m_text = {m_at + 9, end - m_at - 9};
    m_textKind = TextKind::CData;
    consume(end + 3);
    m_token = Characters;
    return Characters;
}

SafeXmlReader::Token SafeXmlReader::readMarkup()
{
    fill(9);
    const QByteArrayView rest = QByteArrayView(m_buffer).sliced(m_at);
    if (rest.size() < 2)
        return fail(QStringLiteral("the file ends inside a tag"), m_buffer.size());
    switch (rest[1]) {
    case '/':
        return readEndTag();
    case '?':
        return skipInstruction() ? kSkipped : Invalid;
    case '!':
        if (rest.startsWith("<!--"))
            return skipComment() ? kSkipped : Invalid;
        if (rest.startsWith("<![CDATA["))
            return readCData();
        if (rest.startsWith("<!DOCTYPE"))
            return skipDocumentType() ? kSkipped : Invalid;
        return fail(QStringLiteral("markup that is not XML"));
    default:
        return readStartTag();
    }
}

SafeXmlReader::Token SafeXmlReader::readNext()
{
    if (atEnd())
        return Invalid;
    if (!m_started && !readDeclaration())
        return Invalid;
    if (m_pendingEnd) {
        // A tag closed by "/>" ends where it starts.
        m_pendingEnd = false;
        m_name = m_open.takeLast();
        m_token = EndElement;
        return EndElement;
    }
    for (;;) {
        // Bytes already read go, so that the buffer stays a piece of the file.
        if (m_at > kPiece) {
            m_buffer.remove(0, m_at);
            m_at = 0;
        }
        if (!fill(1)) {
            if (!m_open.isEmpty())
                return fail(QStringLiteral("the file ends inside an element"));
            if (!m_sawRoot)
                return fail(QStringLiteral("the file holds no XML element"));
            m_done = true;
            m_token = EndDocument;
            return EndDocument;
        }
        const Token token = m_buffer[m_at] == '<' ? readMarkup() : readText();
        if (token != kSkipped)
            return token;
    }
}

bool SafeXmlReader::readNextStartElement()
{
    for (;;) {
        switch (readNext()) {
        case StartElement:
            return true;
        case EndElement:
        case Invalid:
        case EndDocument:
            return false;
        case Characters:
            break;
        }
    }
}

QString SafeXmlReader::text() const
{
    const QByteArrayView raw = QByteArrayView(m_buffer).sliced(m_text.start, m_text.size);
    switch (m_textKind) {
    case TextKind::Plain:
        return QString::fromUtf8(raw);
    case TextKind::Encoded: {
        QByteArray decoded;
        QString problem;
        DecodeXml(raw, false, m_latin1, &decoded, problem, m_loose); // checked when read
        return QString::fromUtf8(decoded);
    }
    case TextKind::CData:
        break;
    }
    // Taken as it stands, but for its line ends.
    QByteArray decoded;
    decoded.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r') {
            decoded += '\n';
            if (i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
        } else if (m_latin1 && uchar(raw[i]) >= 0x80) {
            AppendUtf8(decoded, uchar(raw[i]));
        } else {
            decoded += raw[i];
        }
    }
    return QString::fromUtf8(decoded);
}

QString SafeXmlReader::readElementText()
{
    QString text;
    const int depth = this->depth();
    for (;;) {
        const Token token = readNext();
        if (token == Characters)
            text += this->text();
        else if (token == Invalid || (token == EndElement && this->depth() < depth))
            return text;
    }
}

void SafeXmlReader::skipCurrentElement()
{
    const int depth = this->depth();
    for (;;) {
        const Token token = readNext();
        if (token == Invalid || (token == EndElement && this->depth() < depth))
            return;
    }
}

QString SafeXmlReader::attribute(QStringView name) const
{
    for (const auto& [attributeName, value] : m_attributes) {
        const QByteArrayView bytes = QByteArrayView(m_buffer).sliced(attributeName.start, attributeName.size);
        if (QString::fromUtf8(bytes) != name)
            continue;
        // Checked when the tag was read: decoding cannot fail now.
        QByteArray decoded;
        QString problem;
        DecodeXml(QByteArrayView(m_buffer).sliced(value.start, value.size), true, m_latin1, &decoded, problem,
                  m_loose);
        return QString::fromUtf8(decoded);
    }
    return {};
}

} // namespace kavra
