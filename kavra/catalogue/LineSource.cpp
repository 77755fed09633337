#include "catalogue/LineSource.h"

#include "text/AnsiText.h"

#include <QStringDecoder>

namespace kavra {

namespace {

constexpr qint64 BlockSize = 1 << 20;

// The first byte outside ASCII, or -1. Bytes are tested 64 at a time without
// an early exit, which the compiler turns into vector code.
qsizetype FirstNonAscii(QByteArrayView bytes, qsizetype from)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = from;
    for (; i + 64 <= size; i += 64) {
        unsigned char any = 0;
        for (int k = 0; k < 64; ++k)
            any |= data[i + k];
        if (any & 0x80)
            break;
    }
    for (; i < size; ++i) {
        if (data[i] & 0x80)
            return i;
    }
    return -1;
}

// Whether the whole file is UTF-8. Plain ASCII lines, nearly all of a
// catalogue, are skipped; the lines holding other bytes go through the
// decoder. Blocks are cut after a line feed, which never falls inside a UTF-8
// sequence, so a sequence cut off by the end of the file is invalid.
bool FileIsUtf8(QFile& file)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QByteArray carry;
    for (;;) {
        const QByteArray block = file.read(BlockSize);
        const bool last = block.isEmpty();
        carry += block;
        const qsizetype cut = last ? carry.size() : carry.lastIndexOf('\n') + 1;
        const QByteArrayView part = QByteArrayView(carry).first(cut);
        for (qsizetype other = FirstNonAscii(part, 0); other >= 0; other = FirstNonAscii(part, other)) {
            const qsizetype start = part.first(other).lastIndexOf('\n') + 1;
            qsizetype end = FindByte(part, '\n', other);
            if (end < 0)
                end = part.size();
            const QString line = utf8.decode(part.sliced(start, end - start));
            if (utf8.hasError())
                return false;
            other = end;
        }
        carry.remove(0, cut);
        if (last)
            return true;
    }
}

} // namespace

LineSource::LineSource(const QString& path, bool* ok)
    : m_file(path)
{
    const bool opened = !path.isEmpty() && m_file.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    if (!opened)
        return;
    m_utf8 = FileIsUtf8(m_file);
    m_file.seek(0);
}

QString LineSource::Decode(QByteArrayView bytes) const
{
    // Most fields of a record are empty.
    return bytes.isEmpty() ? QString() : DecodeAnsiPart(bytes, m_utf8);
}

bool LineSource::ReadBlock()
{
    if (!m_file.isOpen())
        return false;
    // Everything before the last line taken is done with.
    m_buffer.remove(0, m_lastStart);
    m_next -= m_lastStart;
    m_lastStart = 0;
    const qsizetype kept = m_buffer.size();
    m_buffer.resize(kept + BlockSize);
    const qint64 got = m_file.read(m_buffer.data() + kept, BlockSize);
    m_buffer.resize(kept + std::max<qint64>(got, 0));
    return got > 0;
}

bool LineSource::AtEnd()
{
    if (m_givenBack)
        return false;
    return m_next >= m_buffer.size() && !ReadBlock();
}

QByteArrayView LineSource::NextBytes()
{
    if (m_givenBack) {
        m_givenBack = false;
        return QByteArrayView(m_buffer).sliced(m_lastStart, m_lastSize);
    }
    if (AtEnd())
        throw UnreadableLine{};
    m_lastStart = m_next; // the line before is no longer needed
    qsizetype end = FindByte(m_buffer, '\n', m_next);
    while (end < 0 && ReadBlock())
        end = FindByte(m_buffer, '\n', m_next);
    m_next = end < 0 ? m_buffer.size() : end + 1;
    if (end < 0)
        end = m_buffer.size();
    if (end > m_lastStart && m_buffer.at(end - 1) == '\r')
        --end;
    m_lastSize = end - m_lastStart;
    return QByteArrayView(m_buffer).sliced(m_lastStart, m_lastSize);
}

} // namespace kavra
