#pragma once

#include "files/PathStyle.h"

#include <QString>

namespace kavra {

// Path and name operations on texts; only BaseName with lookUpOnDisk reads the disk.

// `path` without one trailing separator. A POSIX root "/" stays as it is.
QString RemoveTrailingSeparator(const QString& path, PathStyle style = NativePathStyle);

// The text after the last separator (a trailing one removed first); without
// keepExtension the extension and its "." go as well.
QString FileName(const QString& path, bool keepExtension, PathStyle style = NativePathStyle);

// The name of a folder made for the file at `path`: its name without the
// extension. A name that would be empty, "." or ".." (for "...zip") would
// name the folder holding it or its parent, so such a name keeps its
// extension, and one that is nothing but dots becomes "_".
QString FolderNameFor(const QString& path, PathStyle style = NativePathStyle);

// The text after the last "." in upper case; empty when there is no "." or the
// only "." is the first character.
QString Extension(const QString& name);

// The text before the last "." when that "." is beyond the first character;
// otherwise empty.
QString WithoutExtension(const QString& name);

// The text up to and including the last separator (a trailing one removed
// first). Windows style keeps a drive's root: the parent of C:\x.zip is C:\,
// and a separator within the first two characters does not count. A text
// without a usable separator is its own parent.
QString ParentFolder(const QString& path, PathStyle style = NativePathStyle);

// Everything before the last "." when the text has one beyond its first
// character, otherwise the text after the last separator. With lookUpOnDisk the
// path is first replaced by the name of the file on disk (empty when there is no
// such file), so the folder part goes; without it the folder part stays.
QString BaseName(const QString& path, bool lookUpOnDisk, PathStyle style = NativePathStyle);

} // namespace kavra
