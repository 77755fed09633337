/*
 * Parses JSON as a pull parser: next returns one token per call. It is driven by an expectation
 * state that says what may come next and by a stack of open brackets. Bytes come from the device
 * in pieces through peek and take, which also count lines and the byte offset. value picks
 * readString, readNumber or readWord by a value's first character. fail records the first error,
 * and every later call returns Invalid. skipValue uses depth to pass over a whole value.
 */
#include "import/JsonPullReader.h"

#include "text/AnsiText.h"

#include <QUtf8StringView>

namespace kavra {

namespace {

// The number of bytes read from the device per refill.
constexpr qint64 kPiece = 1 << 16;
// The nesting limit, which keeps the bracket stack from growing without bound.
constexpr int kDeepest = 512;

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

// Plain UTF-8 encoding: one byte below 0x80, two below 0x800, three below 0x10000, four otherwise.
// For example, U+00E9 gives C3 A9.
void AppendUtf8(QByteArray& bytes, char32_t c)
{
    if (c < 0x80) {
        bytes += char(c);
    } else if (c < 0x800) {
        bytes += char(0xC0 | (c >> 6));
        bytes += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += char(0xE0 | (c >> 12));
        bytes += char(0x80 | ((c >> 6) & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    } else {
        bytes += char(0xF0 | (c >> 18));
        bytes += char(0x80 | ((c >> 12) & 0x3F));
        bytes += char(0x80 | ((c >> 6) & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    }
}

} // namespace

int JsonPullReader::peek()
{
    if (m_at >= m_buffer.size()) {
        // The spent piece's size is added before the refill, so m_consumed + m_at is always the
        // file offset of the next byte.
        m_consumed += m_buffer.size();
        m_buffer = m_device.read(kPiece);
        m_at = 0;
        // The file's byte order mark is no text.
        if (m_consumed == 0 && m_buffer.startsWith("\xEF\xBB\xBF"))
            m_at = 3;
        // Returns -1 at the end of the device or when read returns nothing. The empty buffer makes
        // the next peek read again.
        if (m_at >= m_buffer.size())
            return -1;
    }
    return uchar(m_buffer[m_at]);
}

int JsonPullReader::take()
{
    const int c = peek();
    if (c >= 0) {
        ++m_at;
        // Lines are counted as bytes are taken, so a token's line is known when it begins.
        if (c == '\n')
            ++m_line;
    }
    return c;
}

void JsonPullReader::skipSpace()
{
    for (int c = peek(); c == ' ' || c == '\t' || c == '\r' || c == '\n'; c = peek())
        take();
}

JsonPullReader::Token JsonPullReader::fail(const QString& reason)
{
    // Only the first failure is kept, with its line and byte offset; later failures return Invalid
    // and leave it unchanged.
    if (m_error.isEmpty()) {
        m_error = reason;
        m_errorLine = m_line;
        m_errorOffset = m_consumed + m_at;
    }
    return Invalid;
}

JsonPullReader::Token JsonPullReader::next()
{
    for (;;) {
        // Once reading has failed, every call returns Invalid without reading more.
        if (failed())
            return Invalid;
        skipSpace();
        m_tokenLine = m_line;
        const int c = peek();
        // Each state lists what may follow. After a value inside a container comes a comma or the
        // closing bracket; after the top-level value comes only the end of data.
        switch (m_expect) {
        case Expect::Nothing:
            if (c < 0)
                return End;
            return fail(QStringLiteral("more data after the end of the document"));
        case Expect::Value:
            return value(c);
        case Expect::ValueOrEnd:
            if (c == ']') {
                take();
                m_open.removeLast();
                // The array just closed was a value, so the container around it now expects a
                // comma or its end. With nothing open, the document is complete.
                m_expect = m_open.isEmpty() ? Expect::Nothing : Expect::CommaOrEnd;
                return EndArray;
            }
            return value(c);
        case Expect::KeyOrEnd:
        case Expect::Key:
            // The Key state, reached only after a comma, refuses "}", so a trailing comma in an
            // object fails.
            if (c == '}' && m_expect == Expect::KeyOrEnd) {
                take();
                m_open.removeLast();
                m_expect = m_open.isEmpty() ? Expect::Nothing : Expect::CommaOrEnd;
                return EndObject;
            }
            if (c != '"')
                return fail(c < 0 ? QStringLiteral("the file ends inside an object") : QStringLiteral("a name in quotes expected"));
            return readString(Key);
        case Expect::Colon:
            if (c != ':')
                return fail(QStringLiteral("\":\" expected after a name"));
            take();
            m_expect = Expect::Value;
            // A colon is not a token; the loop goes on to read the value that follows it.
            continue;
        case Expect::CommaOrEnd: {
            const char open = m_open.last();
            const char close = open == '{' ? '}' : ']';
            if (c == ',') {
                take();
                // A comma in an array leads to Value, not ValueOrEnd, so "[1,]" fails.
                m_expect = open == '{' ? Expect::Key : Expect::Value;
                continue;
            }
            if (c == close) {
                take();
                m_open.removeLast();
                m_expect = m_open.isEmpty() ? Expect::Nothing : Expect::CommaOrEnd;
                return open == '{' ? EndObject : EndArray;
            }
            if (c < 0)
                return fail(QStringLiteral("the file ends inside an %1").arg(open == '{' ? QLatin1String("object") : QLatin1String("array")));
            return fail(QStringLiteral("\",\" or \"%1\" expected").arg(QLatin1Char(close)));
        }
        }
    }
}

JsonPullReader::Token JsonPullReader::value(int c)
{
    const auto afterValue = [this](Token token) {
        m_expect = m_open.isEmpty() ? Expect::Nothing : Expect::CommaOrEnd;
        return token;
    };
    if (c == '{' || c == '[') {
        // The limit is checked before the bracket is taken, so the error offset points at that
        // bracket.
        if (m_open.size() >= kDeepest)
            return fail(QStringLiteral("objects and arrays nested more than %1 deep").arg(kDeepest));
        take();
        m_open.append(char(c));
        m_expect = c == '{' ? Expect::KeyOrEnd : Expect::ValueOrEnd;
        return c == '{' ? BeginObject : BeginArray;
    }
    Token token = Invalid;
    if (c == '"')
        token = readString(String);
    else if (c == '-' || IsDigit(c))
        token = readNumber(c);
    else if (c == 't')
        token = readWord("true", Bool, true);
    else if (c == 'f')
        token = readWord("false", Bool, false);
    else if (c == 'n')
        token = readWord("null", Null, false);
    else if (c < 0)
        return fail(QStringLiteral("the file ends where a value is expected"));
    else
        return fail(QStringLiteral("a value expected"));
    // After a scalar the state moves on just as after a closing bracket.
    return token == Invalid ? token : afterValue(token);
}

bool JsonPullReader::readHex(uint& value)
{
    value = 0;
    for (int i = 0; i < 4; ++i) {
        const int c = take();
        int digit = -1;
        if (IsDigit(c))
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        // take returns -1 at the end of data, and that case also lands here.
        if (digit < 0)
            return false;
        value = value * 16 + uint(digit);
    }
    return true;
}

JsonPullReader::Token JsonPullReader::readString(Token kind)
{
    take(); // the opening quote
    QByteArray bytes;
    for (;;) {
        const int c = take();
        if (c < 0)
            return fail(QStringLiteral("the file ends inside a string"));
        if (c == '"')
            break;
        if (c < 0x20)
            return fail(QStringLiteral("a control character inside a string"));
        if (c != '\\') {
            // Raw bytes are kept as they come; whether they are UTF-8 is decided once the whole
            // string is read.
            bytes += char(c);
            continue;
        }
        const int escaped = take();
        switch (escaped) {
        case '"':
        case '\\':
        case '/':
            bytes += char(escaped);
            break;
        case 'b':
            bytes += '\b';
            break;
        case 'f':
            bytes += '\f';
            break;
        case 'n':
            bytes += '\n';
            break;
        case 'r':
            bytes += '\r';
            break;
        case 't':
            bytes += '\t';
            break;
        case 'u': {
            uint code = 0;
            if (!readHex(code))
                return fail(QStringLiteral("\\u without four hexadecimal digits"));
            // A surrogate pair is two escapes; a lone half is no character.
            if (code >= 0xD800 && code <= 0xDBFF && peek() == '\\') {
                take();
                uint low = 0;
                if (take() != 'u' || !readHex(low))
                    return fail(QStringLiteral("\\u without four hexadecimal digits"));
                code = low >= 0xDC00 && low <= 0xDFFF ? 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00) : 0xFFFD;
            } else if (code >= 0xD800 && code <= 0xDFFF) {
                code = 0xFFFD;
            }
            AppendUtf8(bytes, char32_t(code));
            break;
        }
        default:
            return fail(QStringLiteral("an unknown escape in a string"));
        }
    }
    // Escapes were written as UTF-8, so only raw bytes can make this false. The flag is passed to
    // DecodeAnsiPart and chooses how the bytes are decoded.
    m_textUtf8 = QUtf8StringView(bytes).isValidUtf8();
    m_text = DecodeAnsiPart(bytes, m_textUtf8);
    if (kind == Key)
        m_expect = Expect::Colon;
    return kind;
}

JsonPullReader::Token JsonPullReader::readNumber(int c)
{
    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    QByteArray text;
    const auto digits = [&]() {
        qsizetype count = 0;
        for (int d = peek(); IsDigit(d); d = peek(), ++count)
            text += char(take());
        return count;
    };
    if (c == '-')
        text += char(take());
    // A leading 0 takes no further digits, so "01" reads as 0 and the "1" then fails at the next
    // call.
    if (peek() == '0')
        text += char(take());
    else if (digits() == 0)
        return fail(QStringLiteral("a number without digits"));
    if (peek() == '.') {
        text += char(take());
        if (digits() == 0)
            return fail(QStringLiteral("a number without digits after its point"));
    }
    if (peek() == 'e' || peek() == 'E') {
        text += char(take());
        if (peek() == '+' || peek() == '-')
            text += char(take());
        if (digits() == 0)
            return fail(QStringLiteral("a number without digits in its exponent"));
    }
    // The text has already been checked against the grammar above before it is converted.
    m_number = text.toDouble();
    return Number;
}

JsonPullReader::Token JsonPullReader::readWord(const char* word, Token kind, bool boolean)
{
    for (const char* at = word; *at; ++at) {
        // "tru" at the end of data and "trux" both fail here. "truex" reads as true and fails at
        // the next call.
        if (take() != uchar(*at))
            return fail(QStringLiteral("a value expected"));
    }
    m_boolean = boolean;
    return kind;
}

void JsonPullReader::skipValue()
{
    // When called at a key, next first passes the colon and then returns the value's first token.
    const int depth0 = depth();
    const Token token = next();
    if (token != BeginObject && token != BeginArray)
        return;
    // Reads until the container just opened is closed again. From depth 1, "[[1],2]" goes down to
    // depth 2 and ends after the outer "]", back at depth 1.
    while (depth() > depth0) {
        if (next() == Invalid)
            return;
    }
}

} // namespace kavra
