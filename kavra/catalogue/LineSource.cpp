#include "catalogue/LineSource.h"

#include "text/AnsiText.h"

#include <QUtf8StringView>

namespace kavra {

namespace {

constexpr qint64 BlockSize = 1 << 20;

// Whether the whole file is UTF-8, checked block by block. Blocks are cut
// after a line feed, which never falls inside a UTF-8 sequence, so each part
// is checked on its own and a sequence cut off by the end of the file is invalid.
bool FileIsUtf8(QFile& file)
{
    QByteArray carry;
    for (;;) {
        const QByteArray block = file.read(BlockSize);
        const bool last = block.isEmpty();
        carry += block;
        const qsizetype cut = last ? carry.size() : carry.lastIndexOf('\n') + 1;
        if (!QUtf8StringView(QByteArrayView(carry).first(cut)).isValidUtf8())
            return false;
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
    if (std::exchange(m_firstLine, false) && m_utf8
        && QByteArrayView(m_buffer).sliced(m_lastStart, end - m_lastStart).startsWith(Utf8ByteOrderMark))
        m_lastStart += Utf8ByteOrderMark.size();
    m_lastSize = end - m_lastStart;
    return QByteArrayView(m_buffer).sliced(m_lastStart, m_lastSize);
}

} // namespace kavra
