#include "text/Utf8Builder.h"

#include <charconv>

namespace kavra {

Utf8Builder::Utf8Builder(qsizetype expectedSize)
{
    m_bytes.resize(expectedSize);
    m_end = m_bytes.data();
    m_limit = m_end + expectedSize;
}

void Utf8Builder::Grow(qsizetype extra)
{
    const qsizetype used = size();
    m_bytes.resize(std::max(m_bytes.size() * 2, used + extra));
    m_end = m_bytes.data() + used;
    m_limit = m_bytes.data() + m_bytes.size();
}

namespace {

// Copies UTF-16 units to bytes, telling whether every unit was ASCII. Written
// without an early exit so that it compiles to vector code: nearly every
// piece of a catalogue is plain ASCII, and the encoder's call per piece costs
// more than the piece.
bool NarrowAscii(const char16_t* __restrict in, qsizetype count, char* __restrict out)
{
    char16_t seen = 0;
    for (qsizetype i = 0; i < count; ++i) {
        seen |= in[i];
        out[i] = char(in[i]);
    }
    return seen < 0x80;
}

} // namespace

Utf8Builder& Utf8Builder::operator+=(QStringView text)
{
    if (text.isEmpty())
        return *this;
    char* out = Room(text.size() * 3);
    if (NarrowAscii(text.utf16(), text.size(), out))
        m_end = out + text.size();
    else
        m_end = m_encoder.appendToBuffer(out, text);
    return *this;
}

Utf8Builder& Utf8Builder::operator+=(QLatin1StringView ascii)
{
    m_end = std::copy_n(ascii.data(), ascii.size(), Room(ascii.size()));
    return *this;
}

Utf8Builder& Utf8Builder::operator+=(qint64 number)
{
    char* out = Room(24);
    m_end = std::to_chars(out, out + 24, number).ptr;
    return *this;
}

QByteArray Utf8Builder::Take()
{
    m_bytes.resize(size());
    QByteArray bytes = std::exchange(m_bytes, QByteArray());
    m_end = m_limit = m_bytes.data();
    return bytes;
}

} // namespace kavra
