#pragma once

#include "catalogue/DataFormat.h"

#include <QStringList>

namespace kavra {

// The lines of a data file, taken one by one; running past the end throws
// UnreadableLine, which the readers turn into "file unreadable".
class LineSource {
public:
    explicit LineSource(QStringList lines) : m_lines(std::move(lines)) {}

    bool AtEnd() const { return m_next >= m_lines.size(); }
    qsizetype Position() const { return m_next; }

    QString Next()
    {
        if (AtEnd())
            throw UnreadableLine{};
        return m_lines[m_next++];
    }
    QString NextTrimmed() { return Next().trimmed(); }
    // Gives the last line back, to be taken again.
    void Back()
    {
        if (m_next > 0)
            --m_next;
    }
    void Skip(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            Next();
    }

private:
    QStringList m_lines;
    qsizetype m_next = 0;
};

} // namespace kavra
