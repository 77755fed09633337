#include "text/Utf8Builder.h"

#include <QSysInfo>
#include <charconv>
#include <cstring>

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

// Copies UTF-16 units to bytes, telling whether every unit was ASCII; nearly
// every piece of a catalogue is, and the encoder's call per piece costs more
// than the piece. Four units are packed at a time inside one 64-bit word.
bool NarrowAscii(const char16_t* in, qsizetype count, char* out)
{
    quint64 seen = 0;
    qsizetype i = 0;
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        for (; i + 4 <= count; i += 4) {
            quint64 units;
            std::memcpy(&units, in + i, sizeof units);
            seen |= units;
            units = (units | (units >> 8)) & 0x0000FFFF0000FFFFull;
            units = (units | (units >> 16)) & 0x00000000FFFFFFFFull;
            const quint32 bytes = quint32(units);
            std::memcpy(out + i, &bytes, sizeof bytes);
        }
    }
    for (; i < count; ++i) {
        seen |= in[i];
        out[i] = char(in[i]);
    }
    return (seen & 0xFF80FF80FF80FF80ull) == 0;
}

} // namespace

void Utf8Builder::Append(QStringView text)
{
    char* out = Room(text.size() * 3);
    if (NarrowAscii(text.utf16(), text.size(), out))
        m_end = out + text.size();
    else
        m_end = m_encoder.appendToBuffer(out, text);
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
