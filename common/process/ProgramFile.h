#pragma once

#include <QString>

namespace kavra {

// Whether a path names a program this system can start: the same test the
// process runner makes before it starts one, for windows that check a path
// when it is typed or chosen rather than when it is run.
enum class ProgramFileProblem {
    None,          // an executable file
    Missing,       // nothing is there
    NotAFile,      // a folder or another kind of entry
    NotExecutable, // a file without permission to run
};

[[nodiscard]] ProgramFileProblem CheckProgramFile(const QString& path);

} // namespace kavra
