#pragma once

#include <QString>

namespace kavra::cli {

// Why `path` cannot be read as a command's input file, for its error line
// ("the file /x does not exist", "/x is a folder, not a file"); empty when it
// is a regular file once links are followed.
QString InputFileProblem(const QString& path);

} // namespace kavra::cli
