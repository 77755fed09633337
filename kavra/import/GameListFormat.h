#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace kavra {

// The game lists of other front ends that games can be imported from.
enum class GameListFormat {
    EsGameList,        // gamelist.xml of the EmulationStation family (ES-DE, Batocera, RetroPie)
    RetroArchPlaylist, // the libretro front end's JSON playlists (.lpl)
    AttractRomList,    // Attract-Mode's semicolon romlists
    PegasusMetadata,   // Pegasus' metadata.pegasus.txt
};

inline constexpr GameListFormat kGameListFormats[] = {GameListFormat::EsGameList, GameListFormat::RetroArchPlaylist,
                                                      GameListFormat::AttractRomList, GameListFormat::PegasusMetadata};

// The short name kavra-cli takes: esde, retroarch, attract, pegasus.
QString GameListFormatName(GameListFormat format);
std::optional<GameListFormat> GameListFormatNamed(QStringView name);
// The front end's own name for its list, in English, e.g. "EmulationStation gamelist.xml".
QString GameListFormatTitle(GameListFormat format);
// File name patterns of such lists, for a file dialog.
QStringList GameListFilePatterns(GameListFormat format);

} // namespace kavra
