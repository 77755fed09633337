#pragma once

#include <QtGlobal>

namespace kavra {

// Media kinds of media locations and of the media viewer. Stored as numbers in
// the catalogue files, so the values are fixed.
enum MediaType : qint32 {
    mediatypePicture = 0,
    mediatypeVideo = 1,
    mediatypeAudio = 2, // the only kind that may play in the background
    mediatypeText = 3,
    mediatypeHTML = 4,
};

} // namespace kavra
