#include "catalogue/LineSource.h"

#include "text/AnsiText.h"

#include <QStringDecoder>

namespace kavra {

namespace {

constexpr qint64 BlockSize = 1 << 20;

// Whether the whole file is UTF-8, checked block by block. Blocks are cut
// after a line feed, which never falls inside a UTF-8 sequence, so each part
// decodes on its own and a sequence cut off by the end of the file is invalid.
bool FileIsUtf8(QFile& file)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QByteArray carry;
    for (;;) {
        const QByteArray block = file.read(BlockSize);
        const bool last = block.isEmpty();
        carry += block;
        const qsizetype cut = last ? carry.size() : carry.lastIndexOf('\n') + 1;
        if (cut > 0) {
            const QString part = utf8.decode(QByteArrayView(carry).first(cut));
            if (utf8.hasError())
                return false;
            carry.remove(0, cut);
        }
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

bool LineSource::ReadBlock()
{
    if (!m_file.isOpen())
        return false;
    const QByteArray block = m_file.read(BlockSize);
    if (block.isEmpty())
        return false;
    m_buffer.remove(0, m_next);
    m_next = 0;
    m_buffer += block;
    return true;
}

bool LineSource::AtEnd()
{
    if (m_givenBack)
        return false;
    return m_next >= m_buffer.size() && !ReadBlock();
}

QString LineSource::Next()
{
    if (m_givenBack) {
        m_givenBack = false;
        return m_last;
    }
    if (AtEnd())
        throw UnreadableLine{};
    qsizetype end = m_buffer.indexOf('\n', m_next);
    while (end < 0 && ReadBlock())
        end = m_buffer.indexOf('\n', m_next);
    const qsizetype next = end < 0 ? m_buffer.size() : end + 1;
    if (end < 0)
        end = m_buffer.size();
    if (end > m_next && m_buffer.at(end - 1) == '\r')
        --end;
    m_last = DecodeAnsiPart(QByteArrayView(m_buffer).sliced(m_next, end - m_next), m_utf8);
    m_next = next;
    return m_last;
}

} // namespace kavra
