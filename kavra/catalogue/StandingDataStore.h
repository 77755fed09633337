#pragma once

#include "catalogue/ReadResult.h"
#include "files/FileWrite.h"
#include "files/TextFile.h"

#include <QStringList>

class QIODevice;

namespace kavra {

class Catalogue;

// The countries and genres lists of the language folder.
class StandingDataStore {
public:
    static constexpr auto CountriesFileName = "CountriesOfOrigin.LRC";
    static constexpr auto GenresFileName = "GameGenres.LRC";
    enum Which { Genres = 0, Countries = 1 };

    // One entry per line, trimmed; an empty file leaves one empty entry.
    static ReadResult ReadList(QIODevice& device, const QString& fileName, QStringList& list);
    static FileContent Content(const Catalogue& catalogue, Which which);
    static const char* FileNameOf(Which which);
};

} // namespace kavra
