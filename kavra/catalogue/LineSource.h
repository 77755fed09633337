#pragma once

#include "catalogue/DataFormat.h"

#include <QString>
#include <QStringView>

namespace kavra {

// The lines of a data file (CR LF or LF ends), taken one by one without
// copying the text; running past the end throws UnreadableLine, which the
// readers turn into "file unreadable". A final line end adds no empty line.
class LineSource {
public:
    explicit LineSource(QString text) : m_text(std::move(text)) {}

    bool AtEnd() const { return m_next >= m_text.size(); }

    QStringView NextView()
    {
        if (AtEnd())
            throw UnreadableLine{};
        m_previous = m_next;
        qsizetype end = m_text.indexOf(u'\n', m_next);
        if (end < 0)
            end = m_text.size();
        qsizetype lineEnd = end;
        if (lineEnd > m_next && m_text.at(lineEnd - 1) == u'\r')
            --lineEnd;
        const QStringView line = QStringView(m_text).mid(m_next, lineEnd - m_next);
        m_next = end + 1;
        return line;
    }
    QString Next() { return NextView().toString(); }
    QString NextTrimmed() { return NextView().trimmed().toString(); }
    // Gives the last line back, to be taken again.
    void Back() { m_next = m_previous; }
    void Skip(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            NextView();
    }

private:
    QString m_text;
    qsizetype m_next = 0;
    qsizetype m_previous = 0;
};

} // namespace kavra
