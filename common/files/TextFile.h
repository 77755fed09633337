#pragma once

#include "files/FileWrite.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace kavra {

// The whole file as text in the system code page with CR LF line ends;
// empty when the file cannot be read or is not a regular file.
QString ReadWholeFile(const QString& path);

// The file's lines without their ends (CR LF or LF). A final line end does not
// add an empty last line. `ok` is false when the file cannot be read or is not
// a regular file.
QStringList ReadLines(const QString& path, bool* ok = nullptr);

// What a file holds, written piece by piece into the device it is saved
// through: false, with the reason when it knows one, when a piece could not
// be written, which abandons the new file.
using FileContent = std::function<bool(QIODevice& file, QString& reason)>;

// Writes bytes atomically: a new file is written, flushed and synced to the
// disk, and only then renamed over the old one, and the rename is synced too.
// Every step is checked, so a full disk or a file-size limit leaves the
// previous file untouched and the result names the reason.
FileWrite WriteFileAtomically(const QString& path, const QByteArray& bytes);
// The same for a file written piece by piece.
FileWrite WriteFileAtomically(const QString& path, const FileContent& write);
// Sends a folder's entries (a rename into it) to the disk; best effort.
void SyncFolder(const QString& folder);
// Removes the half-made new files that saves of `path` cut short by a kill
// left beside it (named after it with a dot and six letters or digits). Only
// for a holder of the lock that all savers of the file take.
void RemoveInterruptedSaves(const QString& path);
// Writes bytes to a file in pieces of a megabyte, each sent on to the disk at
// once: one huge write can stall on the kernel's dirty-page throttling, while
// moderate pieces stream through and leave the final flush little to do.
// False, with the reason, when a piece could not be written or sent on.
[[nodiscard]] bool WriteInPieces(QIODevice& file, QByteArrayView bytes, QString& reason);

// A file's path and the bytes it is to hold.
struct NamedBytes {
    QString path;
    QByteArray bytes;
};
// Writes many files, each atomically (written beside it, then renamed over
// it), and sends them to the disk together at the end: one sync of their file
// system rather than one per file, which for thousands of small files is the
// difference between a second and minutes. The result of each, in order.
QList<FileWrite> WriteFilesAtomically(const QList<NamedBytes>& files);

// Writes text followed by CR LF in the system code page, atomically.
FileWrite WriteTextFile(const QString& path, const QString& text);

// Writes the lines, each followed by CR LF, atomically: the form of every data
// file. A line break inside a line becomes a blank, so that the file always
// reads back line for line.
FileWrite WriteLines(const QString& path, const QStringList& lines);
// The content WriteLines writes.
FileContent LinesContent(const QStringList& lines);

// A write beyond the process's file-size limit then fails with "File too
// large", which the save reports, instead of ending the program (SIGXFSZ).
// Called once at start by each program.
void ReportFileSizeLimitAsError();

// Joins lines with CR LF after each one, the form of every data file.
QString JoinLines(const QStringList& lines);

} // namespace kavra
