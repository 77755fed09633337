#include "catalogue/TSRStore.h"

#include "catalogue/Catalogue.h"

#include "catalogue/LineSource.h"
#include "files/TextFile.h"

namespace kavra {

ReadResult TSRStore::ReadTSRs(QIODevice& device, const QString& fileName, QList<TSRRecord>& tsrs)
{
    tsrs = {TSRRecord{}};
    LineSource source(device, fileName);
    return source.Read([&] {
        for (bool first = true; !source.AtEnd(); first = false) {
            TSRRecord tsr;
            tsr.strProgram = source.NextTrimmed();
            if (source.AtEnd())
                throw UnreadableLine{QStringLiteral("the program's parameters line is missing")};
            tsr.strTSRParameters = source.NextTrimmed();
            if (first)
                tsrs[0] = tsr;
            else
                tsrs.append(tsr);
        }
    });
}

FileContent TSRStore::Content(const Catalogue& catalogue)
{
    QStringList lines;
    for (const TSRRecord& tsr : catalogue.gudtTSRs)
        lines << tsr.strProgram << tsr.strTSRParameters;
    return LinesContent(lines);
}

} // namespace kavra
