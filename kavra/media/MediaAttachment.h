#pragma once

#include "catalogue/MediaSearchPath.h"

#include <QString>

namespace kavra {

class clsLocaliser;
struct GameRecord;

// What a media file found for a game becomes: a media item of the location's
// kind and names. A game's only, empty element takes it; otherwise the list grows.
void AttachMediaFile(GameRecord& game, const MediaSearchPath& location, const QString& file);

// Whether one of the game's media items is the file, ignoring letter case.
bool GameHasMediaFile(const GameRecord& game, const QString& file);

// Whether the game shows the file already: as one of its media items, or as
// a copy of it, a media item of the same kind in the same folder with the
// same bytes (such as the copy the CRC converter makes under a CRC name).
bool GameShowsMediaFile(const GameRecord& game, qint32 mediaType, const QString& file);

// The extension patterns a location of `mediaType` is searched with: the part
// after the first "|" of its kind's file-dialog filter. A kind outside the
// known ones keeps `previous`, the list of the location before it.
QString MediaExtensionList(const clsLocaliser& localiser, qint32 mediaType, const QString& previous);

} // namespace kavra
