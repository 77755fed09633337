#pragma once

#include <cstdint>

namespace pictavo {

// How a picture is fitted into the picture area.
enum BitmapDisplayMode : std::int32_t {
    displaymodeNormal = 0,
    displaymodeStretched = 1,
    displaymodeStretchedKeepRatio = 2,
    displaymodeFilteredStretched = 3,
    displaymodeFilteredStretchedKeepRatio = 4,
};

} // namespace pictavo
