#pragma once

#include <cstdint>

namespace pictavo {

// Kinds of media item. Plain enum on purpose: hosts pass values read from
// their files, and a value outside the list is a valid (never shown) item.
enum MediaType : std::int32_t {
    mediatypePicture = 0,
    mediatypeVideo = 1,
    mediatypeAudio = 2, // the only kind that may play in the background
    mediatypeText = 3,
    mediatypeHTML = 4,
};

} // namespace pictavo
