#pragma once

#include "files/FileWrite.h"

#include <QByteArray>
#include <QString>

namespace kavra {

// Writes a file whole or not at all: a new file beside it is written and
// renamed over it, so that no reader ever sees a part. Unlike the catalogue's
// writes it does not wait for the disk: a scrape writes tens of thousands of
// cached answers and pictures, and a wait of milliseconds each would cost
// more than fetching them. SyncFileSystemOf() sends them all to the disk at
// once, before the catalogue that names them is saved.
FileWrite WriteReplacing(const QString& path, const QByteArray& bytes);

// Writes a file in place, making its folder when missing: for files whose
// readers check that they are whole (the cache's entries end with a mark and
// name the sizes of the files beside them), so that the file needs no second
// name and no rename. An old file is removed first, never written over. A
// failed write removes what it wrote.
FileWrite WriteInPlace(const QString& path, const QByteArray& bytes);

// Adds the bytes at the end of a file that is there: for lines a reader
// takes only when whole, so that a list grows without a new file each time.
FileWrite AppendTo(const QString& path, const QByteArray& bytes);

// Puts a copy of the file `from` at `to` the same way: as a second name
// of the same file where both are on one file system (nothing to copy; every
// later write by Kavra replaces a file rather than changing it), else as a
// copy of its bytes.
FileWrite PlaceCopy(const QString& from, const QString& to);

// Waits until everything written on the file system that holds `path` is on
// the disk. False when it cannot be told.
bool SyncFileSystemOf(const QString& path);

} // namespace kavra
