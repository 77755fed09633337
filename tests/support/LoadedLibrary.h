#pragma once

// For tests of a part Kavra loads from the folder of its own libraries the
// first time it is used (app/ProgramLibraries.h): the program folders a test
// goes through, and whether a library is loaded.

#include "app/ProgramLibraries.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace kavra::test {

// Whether the process has a library mapped, by its file name's start.
inline bool Mapped(const char* library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

enum class Library { Missing, NotALibrary, Built };

struct LibraryCase {
    const char* name;
    Library library;
};

// The built library last: once loaded it stays.
inline constexpr LibraryCase LibraryCases[] = {
    {"no library", Library::Missing},
    {"a file that is no library", Library::NotALibrary},
    {"the built library", Library::Built},
};

// A program folder for the case: the build's own (`builtProgramFolder`), or
// one in `scratch` whose library folder has nothing, or a file named
// `fileName` that is no library. Empty when the file cannot be made.
inline QString ProgramFolderFor(Library library, const QTemporaryDir& scratch, const QString& builtProgramFolder,
                                const QString& fileName)
{
    if (library == Library::Built)
        return builtProgramFolder;
    const QString program = scratch.filePath(QStringLiteral("bin"));
    if (library == Library::NotALibrary) {
        const QString folder = ProgramLibraries::Folder(program);
        QFile file(QDir(folder).filePath(fileName));
        if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write("not a library\n") < 0)
            return QString();
    }
    return program;
}

// The part of the reason a failed load gives that tells the case apart.
inline QString ReasonPart(Library library, const QString& fileName)
{
    return library == Library::Missing ? QStringLiteral("is missing") : fileName;
}

} // namespace kavra::test
