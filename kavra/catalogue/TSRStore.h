#pragma once

namespace kavra {

class AppContext;

// "TSR.KAV": the program path, then its parameters, for every TSR program.
class TSRStore {
public:
    static constexpr auto FileName = "TSR.KAV";
    static bool ReadTSRs(AppContext& context);
    static bool WriteTSRs(const AppContext& context);
};

} // namespace kavra
