#pragma once

#include "catalogue/ReadResult.h"
#include "catalogue/TSRRecord.h"
#include "files/FileWrite.h"
#include "files/TextFile.h"

#include <QList>

class QIODevice;

namespace kavra {

class Catalogue;

// "TSR.KAV": the program path, then its parameters, for every TSR program.
class TSRStore {
public:
    static constexpr auto FileName = "TSR.KAV";
    // Two lines per TSR; an empty file leaves one empty element. A program
    // line without its parameters line is damage.
    static ReadResult ReadTSRs(QIODevice& device, const QString& fileName, QList<TSRRecord>& tsrs);
    static FileContent Content(const Catalogue& catalogue);
};

} // namespace kavra
