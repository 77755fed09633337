#pragma once

#include "catalogue/ReadResult.h"
#include "files/FileWrite.h"
#include "files/TextFile.h"

#include <QStringList>

class QIODevice;

namespace kavra {

class AppContext;
class Catalogue;

// The countries and genres lists of the language folder, and the display
// types and colours, which are language texts.
class StandingDataStore {
public:
    static constexpr auto CountriesFileName = "CountriesOfOrigin.LRC";
    static constexpr auto GenresFileName = "GameGenres.LRC";
    enum Which { Genres = 0, Countries = 1 };

    // One entry per line, trimmed; an empty file leaves one empty entry.
    static ReadResult ReadList(QIODevice& device, const QString& fileName, QStringList& list);
    static ReadResult ReadCountries(AppContext& context);
    static ReadResult ReadGenres(AppContext& context);
    static FileWrite WriteStandingData(const AppContext& context, Which which);
    static FileContent Content(const Catalogue& catalogue, Which which);
    // Display types, display colours and parameter type captions from the language texts.
    static void SetDisplayTypesAndColours(AppContext& context);

    // The list's file as errors name it: "Languages/<language>/GameGenres.LRC".
    static QString ListFileName(const AppContext& context, Which which);
};

} // namespace kavra
