#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kavra {

// The last lines a program wrote to its standard error, kept in bounded
// memory however much it writes, to tell the user why it ended badly.
class ErrorOutputTail {
public:
    explicit ErrorOutputTail(int lines = 8) : m_lines(qMax(1, lines)) {}

    void add(const QByteArray& bytes);
    // The kept lines, oldest first, without blank ones; a last line without
    // its line break included.
    QStringList lines() const;

private:
    int m_lines;
    QByteArray m_kept;
};

} // namespace kavra
