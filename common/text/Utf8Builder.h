#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QStringEncoder>
#include <QStringView>

namespace kavra {

// Builds a large text straight in UTF-8, for the writers of big data files:
// no UTF-16 copy of the whole text is made, and plain ASCII pieces, nearly all
// of a catalogue, are narrowed inline instead of going through the encoder.
class Utf8Builder {
public:
    explicit Utf8Builder(qsizetype expectedSize = 0);

    Utf8Builder& operator+=(QStringView text);
    Utf8Builder& operator+=(const QString& text) { return *this += QStringView(text); }
    // ASCII text only, such as the fixed parts of a line.
    Utf8Builder& operator+=(QLatin1StringView ascii);
    Utf8Builder& operator+=(char16_t c) { return *this += QStringView(&c, 1); }
    Utf8Builder& operator+=(qint64 number);
    Utf8Builder& operator+=(int number) { return *this += qint64(number); }

    qsizetype size() const { return m_size; }
    // The bytes built; the builder is empty afterwards.
    QByteArray Take();

private:
    // Room for `extra` more bytes at m_size.
    char* Room(qsizetype extra);

    QByteArray m_bytes;
    qsizetype m_size = 0;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

} // namespace kavra
