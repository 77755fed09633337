#pragma once

#include "catalogue/DataFormat.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace kavra {

// The lines of a data file (CR LF or LF ends), read in blocks and decoded one
// at a time, so that a large file is never held whole in memory. Running past
// the end throws UnreadableLine, which the readers turn into "file unreadable".
// A final line end adds no empty line.
class LineSource {
public:
    // `ok` is false when the file cannot be opened; the source is then empty.
    explicit LineSource(const QString& path, bool* ok = nullptr);

    bool AtEnd();
    QString Next();
    QString NextTrimmed() { return Next().trimmed(); }
    // Gives the last line back, to be taken again.
    void Back() { m_givenBack = true; }
    void Skip(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            Next();
    }

private:
    // Reads the next block; false at the end of the file.
    bool ReadBlock();

    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_next = 0;
    bool m_utf8 = true;
    QString m_last;
    bool m_givenBack = false;
};

} // namespace kavra
