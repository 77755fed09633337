#pragma once

namespace sorvane {

// The genre choices of the converter window, read when a conversion starts.
struct ConverterOptions {
    bool mbooConvertLongGenres = true;
    bool mbooSubclassifyShootEmUps = false; // only ever set together with mbooConvertLongGenres
    bool mbooSoccerIsFootball = true;
};

} // namespace sorvane
