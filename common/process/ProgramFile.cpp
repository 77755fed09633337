#include "process/ProgramFile.h"

#include <QFileInfo>

namespace kavra {

ProgramFileProblem CheckProgramFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return ProgramFileProblem::Missing;
    if (!info.isFile())
        return ProgramFileProblem::NotAFile;
    return info.isExecutable() ? ProgramFileProblem::None : ProgramFileProblem::NotExecutable;
}

} // namespace kavra
