#pragma once

#include "import/GameListReader.h"
#include "import/JsonPullReader.h"

namespace kavra {

// The libretro front end's playlists: a JSON object whose "items" are the
// games, each with "path" (an archive member after "#"; relative to the
// playlist's "base_content_directory" when it gives one), "label", "crc32"
// and "db_name". Pictures come from the thumbnails folder beside the
// playlists folder, when it has them; every game of the favourites playlist
// is a favourite. The CRC is not kept: matching takes a game's CRC from its file.
class RetroArchPlaylistReader : public GameListReader {
public:
    RetroArchPlaylistReader(QIODevice& device, const QString& file);

    [[nodiscard]] bool next(ImportedGame& game) override;

private:
    bool toItems();
    bool readItem(ImportedGame& game);
    bool finish();
    bool failFromJson();
    void addThumbnails(ImportedGame& game, const QString& system) const;

    enum class State { Start, Items, Done };

    JsonPullReader m_json;
    State m_state = State::Start;
    QString m_playlistName;
    QString m_baseFolder;
    QString m_thumbnails; // empty when there is no such folder
    bool m_favourites = false;
    bool m_utf16 = false; // the file is UTF-16, which is not read
};

} // namespace kavra
