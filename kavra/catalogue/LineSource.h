#pragma once

#include "catalogue/DataFormat.h"
#include "catalogue/ReadResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

namespace kavra {

// The lines of a data file (CR LF or LF ends), read in blocks so that a large
// file is never held whole in memory. Lines come as raw bytes, so a reader can
// decode only the fields it keeps. A line longer than MaxLineBytes is damage,
// and so is running past the end; both throw UnreadableLine, which Read()
// turns into an error naming the file and the line. A final line end adds no
// empty line. Time and memory stay linear in the file's size.
class LineSource {
public:
    // No line of a data file comes near this; a longer one is damage, not data.
    static constexpr qsizetype MaxLineBytes = 1 << 20;

    // Reads `device` (open, random access) from its start; `fileName` names
    // the file in errors.
    LineSource(QIODevice& device, QString fileName);

    // Runs `read` on this source: ok when it returned, else the error for the
    // damage it ran into.
    template <typename Reader>
    ReadResult Read(Reader&& read)
    {
        try {
            read();
            return {};
        } catch (const UnreadableLine& damage) {
            return Error(damage);
        }
    }
    // The error for `damage` at the last line taken.
    ReadError Error(const UnreadableLine& damage) const;

    qint64 FileSize() const { return m_device.size(); }
    const QString& FileName() const { return m_fileName; }
    // The number of the last line taken, from 1; 0 before the first.
    qint64 LineNumber() const { return m_lineNumber; }

    bool AtEnd();
    // The next line without its end; valid until the next call on this source.
    QByteArrayView NextBytes();
    QString Next() { return Decode(NextBytes()); }
    QString NextTrimmed() { return Next().trimmed(); }
    // Gives the last line back, to be taken again.
    void Back();
    void Skip(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            NextBytes();
    }

    // Text from bytes of the last line taken: UTF-8 when that line is, else
    // Windows-1252, so one stray byte garbles only its own line.
    QString Decode(QByteArrayView bytes) const;
    // Whether the last line taken is UTF-8; bytes beyond ASCII then read
    // differently than on a Windows-1252 line.
    bool LineIsUtf8() const { return m_lineUtf8; }

private:
    // Reads the next block; false at the end of the file.
    bool ReadBlock();

    QIODevice& m_device;
    QString m_fileName;
    QByteArray m_buffer;
    qsizetype m_next = 0;      // start of the line after the last one taken
    qsizetype m_lastStart = 0; // the last line taken, kept for Back()
    qsizetype m_lastSize = 0;
    qint64 m_lineNumber = 0;
    bool m_lineUtf8 = true;
    bool m_givenBack = false;
    bool m_firstLine = true; // its byte order mark, if any, is not text
};

} // namespace kavra
