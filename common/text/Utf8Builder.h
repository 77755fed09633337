#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QStringEncoder>
#include <QStringView>
#include <cstring>

namespace kavra {

// Builds a large text straight in UTF-8, for the writers of big data files:
// no UTF-16 copy of the whole text is made.
class Utf8Builder {
public:
    explicit Utf8Builder(qsizetype expectedSize = 0);
    // The write pointers point into the builder's own bytes, so a copy would write into the original's.
    Utf8Builder(const Utf8Builder&) = delete;
    Utf8Builder& operator=(const Utf8Builder&) = delete;

    // Most fields of a record are empty: those cost no call.
    Utf8Builder& operator+=(QStringView text)
    {
        if (!text.isEmpty())
            Append(text);
        return *this;
    }
    Utf8Builder& operator+=(const QString& text) { return *this += QStringView(text); }
    // ASCII text only, such as the fixed parts of a line. Inline, so that a
    // literal's copy has a known size and needs no call.
    Utf8Builder& operator+=(QLatin1StringView ascii)
    {
        std::memcpy(Room(ascii.size()), ascii.data(), size_t(ascii.size()));
        m_end += ascii.size();
        return *this;
    }
    Utf8Builder& operator+=(char16_t c)
    {
        if (c >= 0x80)
            return *this += QStringView(&c, 1);
        *Room(1) = char(c);
        ++m_end;
        return *this;
    }
    Utf8Builder& operator+=(qint64 number);
    Utf8Builder& operator+=(int number) { return *this += qint64(number); }

    qsizetype size() const { return m_end - m_bytes.constData(); }
    QByteArrayView View() const { return QByteArrayView(m_bytes.constData(), size()); }
    // Empties the builder, keeping its room for the next piece.
    void Clear() { m_end = m_bytes.data(); }
    // The bytes built; the builder is empty afterwards.
    QByteArray Take();

private:
    // Room for `extra` more bytes at m_end.
    char* Room(qsizetype extra)
    {
        if (m_limit - m_end < extra)
            Grow(extra);
        return m_end;
    }
    void Grow(qsizetype extra);
    void Append(QStringView text);

    QByteArray m_bytes;
    // The bytes are written through plain pointers: every piece of a big file passes here.
    char* m_end = nullptr;
    char* m_limit = nullptr;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

} // namespace kavra
