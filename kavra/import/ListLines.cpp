/*
 * Splits a device into decoded lines one call at a time and stops for good at the first damage: a
 * UTF-16 start, a NUL byte or an over-long line. Each accepted line keeps its raw bytes and a flag
 * for whether they were valid UTF-8.
 */
#include "import/ListLines.h"

#include "text/AnsiText.h"

#include <QUtf8StringView>

namespace kavra {

namespace {

constexpr qint64 kLongestLine = 1 << 20;

} // namespace

bool ListLines::next(QString& line)
{
    if (!m_damage.isEmpty() || m_device.atEnd())
        return false;
    // At most kLongestLine bytes come back, so a full read with no line end and more data after it
    // means the line goes past the limit.
    QByteArray bytes = m_device.readLine(kLongestLine + 1);
    ++m_lineNumber;
    if (m_lineNumber == 1 && LooksLikeUtf16(bytes)) {
        m_damage = Utf16Refusal();
        return false;
    }
    if (bytes.contains('\0')) {
        m_damage = QStringLiteral("a NUL byte: this is no text file");
        return false;
    }
    if (bytes.size() >= kLongestLine && !bytes.endsWith('\n') && !m_device.atEnd()) {
        m_damage = QStringLiteral("a line longer than a MiB");
        return false;
    }
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    if (m_lineNumber == 1 && QByteArrayView(bytes).startsWith(Utf8ByteOrderMark))
        bytes.remove(0, Utf8ByteOrderMark.size());
    m_notUtf8 = !QUtf8StringView(bytes).isValidUtf8();
    line = DecodeAnsiPart(bytes, !m_notUtf8);
    m_bytes = std::move(bytes);
    return true;
}

} // namespace kavra
