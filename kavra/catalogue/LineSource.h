#pragma once

#include "catalogue/DataFormat.h"
#include "text/AnsiText.h"

#include <QByteArray>
#include <QString>

namespace kavra {

// The lines of a data file (CR LF or LF ends), decoded one at a time so that a
// large file never exists as a whole decoded text; running past the end throws
// UnreadableLine, which the readers turn into "file unreadable". A final line
// end adds no empty line.
class LineSource {
public:
    explicit LineSource(QByteArray bytes) : m_bytes(std::move(bytes)), m_utf8(IsValidUtf8(m_bytes)) {}

    bool AtEnd() const { return m_next >= m_bytes.size(); }

    QString Next()
    {
        if (AtEnd())
            throw UnreadableLine{};
        m_previous = m_next;
        qsizetype end = m_bytes.indexOf('\n', m_next);
        if (end < 0)
            end = m_bytes.size();
        qsizetype lineEnd = end;
        if (lineEnd > m_next && m_bytes.at(lineEnd - 1) == '\r')
            --lineEnd;
        const QByteArrayView line = QByteArrayView(m_bytes).sliced(m_next, lineEnd - m_next);
        m_next = end + 1;
        return DecodeAnsiPart(line, m_utf8);
    }
    QString NextTrimmed() { return Next().trimmed(); }
    // Gives the last line back, to be taken again.
    void Back() { m_next = m_previous; }
    void Skip(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            Next();
    }

private:
    QByteArray m_bytes;
    bool m_utf8;
    qsizetype m_next = 0;
    qsizetype m_previous = 0;
};

} // namespace kavra
