#pragma once

namespace kavra {

class AppContext;

// The countries and genres lists of the language folder, and the display
// types and colours, which are language texts.
class StandingDataStore {
public:
    static constexpr auto CountriesFileName = "CountriesOfOrigin.LRC";
    static constexpr auto GenresFileName = "GameGenres.LRC";
    enum Which { Genres = 0, Countries = 1 };

    static bool ReadCountries(AppContext& context);
    static bool ReadGenres(AppContext& context);
    static bool WriteStandingData(const AppContext& context, Which which);
    // Display types, display colours and parameter type captions from the language texts.
    static void SetDisplayTypesAndColours(AppContext& context);
};

} // namespace kavra
