#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace kavra {

// The lines of a text list, read from a device a piece at a time. Each line
// is UTF-8, or Windows-1252 when its bytes are not valid UTF-8 (lists are
// edited by hand and by tools of every age); the file's byte order mark is
// no text. A NUL byte is damage, such a file is no text list, and so is a
// line of more than a MiB, which no list writes.
class ListLines {
public:
    explicit ListLines(QIODevice& device) : m_device(device) {}

    // The next line without its end; false at the end of the file or on damage.
    bool next(QString& line);
    // Whether the last line's bytes were not valid UTF-8.
    bool lastWasNotUtf8() const { return m_notUtf8; }
    // The last line's bytes, for a reader that decides field by field.
    const QByteArray& lastBytes() const { return m_bytes; }
    qint64 lineNumber() const { return m_lineNumber; }
    // Why the reading stopped early; empty when it did not.
    const QString& damage() const { return m_damage; }

private:
    QIODevice& m_device;
    qint64 m_lineNumber = 0;
    bool m_notUtf8 = false;
    QByteArray m_bytes;
    QString m_damage;
};

} // namespace kavra
