#pragma once

#include <QString>

namespace kavra {

// A game for which a media search found no file in one location.
struct UnmatchedMedia {
    QString emulatorName;
    QString gameName;
    QString file; // the game's ZIP element when it has one, else its file
    qint32 mediaType = 0;
    int game = -1;     // the game's handle value
    int location = -1; // position in the searched locations

    bool operator==(const UnmatchedMedia&) const = default;
};

} // namespace kavra
