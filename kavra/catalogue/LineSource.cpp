#include "catalogue/LineSource.h"

#include "text/AnsiText.h"

#include <cstring>

namespace kavra {

namespace {

constexpr qint64 BlockSize = 1 << 20;

} // namespace

LineSource::LineSource(QIODevice& device, QString fileName)
    : m_device(device), m_fileName(std::move(fileName))
{
    if (m_device.isOpen())
        m_device.seek(0);
}

ReadError LineSource::Error(const UnreadableLine& damage) const
{
    return ReadError{ReadError::Kind::Damaged, m_fileName, damage.onLine ? m_lineNumber : 0, damage.reason};
}

QString LineSource::Decode(QByteArrayView bytes) const
{
    // Most fields of a record are empty.
    return bytes.isEmpty() ? QString() : DecodeAnsiPart(bytes, m_lineUtf8);
}

bool LineSource::ReadBlock()
{
    if (!m_device.isOpen())
        return false;
    // Everything before the last line taken is done with.
    m_buffer.remove(0, m_lastStart);
    m_next -= m_lastStart;
    m_lastStart = 0;
    const qsizetype kept = m_buffer.size();
    m_buffer.resize(kept + BlockSize);
    const qint64 got = m_device.read(m_buffer.data() + kept, BlockSize);
    m_buffer.resize(kept + std::max<qint64>(got, 0));
    return got > 0;
}

bool LineSource::AtEnd()
{
    if (m_givenBack)
        return false;
    return m_next >= m_buffer.size() && !ReadBlock();
}

void LineSource::Back()
{
    m_givenBack = true;
    --m_lineNumber;
}

QByteArrayView LineSource::NextBytes()
{
    if (m_givenBack) {
        m_givenBack = false;
        ++m_lineNumber;
        return QByteArrayView(m_buffer).sliced(m_lastStart, m_lastSize);
    }
    if (AtEnd()) {
        if (m_lineNumber == 0)
            throw UnreadableLine{QStringLiteral("the file is empty"), false};
        throw UnreadableLine{QStringLiteral("the file ends too early, after line %1").arg(m_lineNumber), false};
    }
    ++m_lineNumber;
    m_lastStart = m_next; // the line before is no longer needed
    // Each block is searched once, so a long line costs no more than its length.
    qsizetype end = FindByte(m_buffer, '\n', m_next);
    // Past the bound and a CR, no line end can make the line short enough.
    while (end < 0 && m_buffer.size() - m_lastStart <= MaxLineBytes + 1) {
        const qsizetype searched = m_buffer.size() - m_lastStart;
        if (!ReadBlock())
            break;
        end = FindByte(m_buffer, '\n', m_lastStart + searched);
    }
    const bool ended = end >= 0;
    m_next = ended ? end + 1 : m_buffer.size();
    if (!ended)
        end = m_buffer.size();
    if (end > m_lastStart && m_buffer.at(end - 1) == '\r')
        --end;
    if (end - m_lastStart > MaxLineBytes)
        throw UnreadableLine{QStringLiteral("the line is longer than %1 bytes").arg(MaxLineBytes)};
    if (std::exchange(m_firstLine, false)
        && QByteArrayView(m_buffer).sliced(m_lastStart, end - m_lastStart).startsWith(Utf8ByteOrderMark))
        m_lastStart += Utf8ByteOrderMark.size();
    m_lastSize = end - m_lastStart;
    const QByteArrayView line = QByteArrayView(m_buffer).sliced(m_lastStart, m_lastSize);
    // No text file holds a NUL: this one is something else, however its lines read.
    if (std::memchr(line.data(), 0, size_t(line.size())))
        throw UnreadableLine{QStringLiteral("the line holds a NUL byte, which no text file does")};
    m_lineUtf8 = IsValidUtf8(line);
    return line;
}

} // namespace kavra
