#include "text/AnsiText.h"

#include <QStringDecoder>
#include <QUtf8StringView>

#include <algorithm>

namespace kavra {

namespace {

// Windows-1252 0x80..0x9F; the rest of the code page equals Latin-1.
// Undefined bytes map to the same code point, as Windows itself does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString DecodeWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b <= 0x9F ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

QString DecodeAnsiPart(QByteArrayView bytes, bool utf8)
{
    if (!utf8)
        return DecodeWindows1252(bytes.toByteArray());
    // QString::fromUtf8 would drop the mark as the start of a text.
    if (!bytes.startsWith(Utf8ByteOrderMark))
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

bool IsAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

bool IsAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool LooksLikeUtf16(QByteArrayView start)
{
    if (start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF"))
        return true;
    // Without a mark: the first few characters are ASCII, each with a NUL
    // before (big-endian) or after (little-endian) it.
    const qsizetype pairs = std::min<qsizetype>(start.size() / 2, 4);
    if (pairs < 2)
        return false;
    bool little = true;
    bool big = true;
    for (qsizetype i = 0; i < pairs; ++i) {
        const char first = start[2 * i];
        const char second = start[2 * i + 1];
        little = little && first != '\0' && second == '\0';
        big = big && first == '\0' && second != '\0';
    }
    return little || big;
}

QString Utf16Refusal()
{
    return QStringLiteral("UTF-16 text, which is not read: save the file as UTF-8");
}

bool IsValidUtf8(QByteArrayView bytes)
{
    return QUtf8StringView(bytes).isValidUtf8();
}

QString DecodeAnsi(const QByteArray& bytes)
{
    QByteArrayView rest(bytes);
    if (rest.startsWith(Utf8ByteOrderMark))
        rest = rest.sliced(Utf8ByteOrderMark.size());
    // Nearly every file is UTF-8 throughout: one check, one conversion.
    if (IsValidUtf8(rest))
        return DecodeAnsiPart(rest, true);
    QString text;
    text.reserve(rest.size());
    while (!rest.isEmpty()) {
        // No UTF-8 sequence holds a LF byte, so a line is valid or not on its own.
        const qsizetype lineFeed = rest.indexOf('\n');
        const QByteArrayView line = lineFeed < 0 ? rest : rest.first(lineFeed + 1);
        text += DecodeAnsiPart(line, IsValidUtf8(line));
        rest = rest.sliced(line.size());
    }
    return text;
}

QByteArray EncodeAnsi(const QString& text)
{
    return text.toUtf8();
}

QString NormaliseLineEnds(const QString& text)
{
    // Most files already end every line in CR LF: then nothing needs copying.
    qsizetype lineFeed = text.indexOf(QLatin1Char('\n'));
    while (lineFeed > 0 && text.at(lineFeed - 1) == QLatin1Char('\r'))
        lineFeed = text.indexOf(QLatin1Char('\n'), lineFeed + 1);
    if (lineFeed < 0)
        return text;
    QString result;
    result.reserve(text.size() + text.size() / 32);
    QChar previous;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') && previous != QLatin1Char('\r'))
            result += QLatin1Char('\r');
        result += c;
        previous = c;
    }
    return result;
}

} // namespace kavra
