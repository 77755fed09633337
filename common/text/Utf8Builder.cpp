#include "text/Utf8Builder.h"

#include <charconv>

namespace kavra {

Utf8Builder::Utf8Builder(qsizetype expectedSize)
{
    m_bytes.resize(expectedSize);
}

char* Utf8Builder::Room(qsizetype extra)
{
    if (m_size + extra > m_bytes.size())
        m_bytes.resize(std::max(m_bytes.size() * 2, m_size + extra));
    return m_bytes.data() + m_size;
}

Utf8Builder& Utf8Builder::operator+=(QStringView text)
{
    const qsizetype count = text.size();
    if (count == 0)
        return *this;
    char* out = Room(count * 3);
    // Narrowed without an early exit, so it runs as vector code; kept only
    // when every unit was ASCII.
    const char16_t* in = text.utf16();
    char16_t seen = 0;
    for (qsizetype i = 0; i < count; ++i) {
        seen |= in[i];
        out[i] = char(in[i]);
    }
    if (seen < 0x80)
        m_size += count;
    else
        m_size = m_encoder.appendToBuffer(out, text) - m_bytes.constData();
    return *this;
}

Utf8Builder& Utf8Builder::operator+=(QLatin1StringView ascii)
{
    std::copy_n(ascii.data(), ascii.size(), Room(ascii.size()));
    m_size += ascii.size();
    return *this;
}

Utf8Builder& Utf8Builder::operator+=(qint64 number)
{
    char* out = Room(24);
    m_size = std::to_chars(out, out + 24, number).ptr - m_bytes.constData();
    return *this;
}

QByteArray Utf8Builder::Take()
{
    m_bytes.resize(m_size);
    m_size = 0;
    return std::exchange(m_bytes, QByteArray());
}

} // namespace kavra
