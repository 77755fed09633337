#pragma once

#include "resources/SafeXmlReader.h"
#include "import/GameListReader.h"

namespace kavra {

// gamelist.xml of the EmulationStation family: <gameList> holding <game>
// entries whose child elements give path, name, desc, rating (0 to 1),
// releasedate, developer, publisher, genre, players, favorite, playcount,
// playtime (seconds) and media paths. Folder entries are no games. ES-DE may
// write its options as elements of their own before the list. An "&" that
// starts no reference is read as written, as the family's own readers do,
// and the game says so.
class EsGameListReader : public GameListReader {
public:
    EsGameListReader(QIODevice& device, const QString& file);

    [[nodiscard]] bool next(ImportedGame& game) override;

private:
    bool toNextGame();
    ImportedGame readGame();

    SafeXmlReader m_xml;
    bool m_inList = false;
    bool m_sawList = false;
};

} // namespace kavra
