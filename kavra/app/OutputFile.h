#pragma once

#include <QString>

namespace kavra {

class AppContext;

// Where a report, an exported emulator or a resource file may be written.
class OutputFile {
public:
    // Why `path` must not be written; empty when it may. Refused: a file of
    // the catalogue (its data files, the settings, the lists, the lock and
    // the journal, compared after links are resolved and ignoring case, as
    // the program finds them), and a link in place of the file, which would
    // have the file written wherever it points.
    static QString Problem(const AppContext& context, const QString& path);
};

} // namespace kavra
