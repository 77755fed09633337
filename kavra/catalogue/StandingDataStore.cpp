#include "catalogue/StandingDataStore.h"

#include "catalogue/Catalogue.h"

#include "catalogue/LineSource.h"
#include "files/TextFile.h"

namespace kavra {

const char* StandingDataStore::FileNameOf(Which which)
{
    return which == Genres ? GenresFileName : CountriesFileName;
}

ReadResult StandingDataStore::ReadList(QIODevice& device, const QString& fileName, QStringList& list)
{
    list = {QString()};
    LineSource source(device, fileName);
    return source.Read([&] {
        for (bool first = true; !source.AtEnd(); first = false) {
            if (first)
                list[0] = source.NextTrimmed();
            else
                list.append(source.NextTrimmed());
        }
    });
}

FileContent StandingDataStore::Content(const Catalogue& catalogue, Which which)
{
    return LinesContent(which == Genres ? catalogue.gstrGenres : catalogue.gstrOrigins);
}

} // namespace kavra
