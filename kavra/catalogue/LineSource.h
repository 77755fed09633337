#pragma once

#include "catalogue/DataFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace kavra {

// The lines of a data file (CR LF or LF ends), read in blocks so that a large
// file is never held whole in memory. Lines come as raw bytes, so a reader can
// decode only the fields it keeps. Running past the end throws UnreadableLine,
// which the readers turn into "file unreadable". A final line end adds no
// empty line.
class LineSource {
public:
    // `ok` is false when the file cannot be opened; the source is then empty.
    explicit LineSource(const QString& path, bool* ok = nullptr);

    qint64 FileSize() const { return m_file.size(); }

    bool AtEnd();
    // The next line without its end; valid until the next call on this source.
    QByteArrayView NextBytes();
    QString Next() { return Decode(NextBytes()); }
    QString NextTrimmed() { return Next().trimmed(); }
    // Gives the last line back, to be taken again.
    void Back() { m_givenBack = true; }
    void Skip(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            NextBytes();
    }

    // Text from the file's bytes: UTF-8 when the whole file is, else Windows-1252.
    QString Decode(QByteArrayView bytes) const;

private:
    // Reads the next block; false at the end of the file.
    bool ReadBlock();

    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_next = 0;      // start of the line after the last one taken
    qsizetype m_lastStart = 0; // the last line taken, kept for Back()
    qsizetype m_lastSize = 0;
    bool m_utf8 = true;
    bool m_givenBack = false;
    bool m_firstLine = true; // its byte order mark, if any, is not text
};

} // namespace kavra
