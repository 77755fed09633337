#pragma once

#include "catalogue/CatalogueIds.h"
#include "catalogue/ReadResult.h"
#include "files/FileWrite.h"
#include "files/TextFile.h"

#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

namespace kavra {

class Catalogue;
struct GameRecord;
struct LegacyMediaNames;

// "Games.KAV" and the texts under which games are listed; RunStatistics
// takes in the play sessions of stand-alone launches ("runstats.kav").
class GamesStore {
public:
    static constexpr int CurrentVersion = 14;
    static constexpr auto FileName = "Games.KAV";
    static constexpr auto RunStatsFileName = "runstats.kav";

    // Called about a hundred times over a long file with the games read so
    // far and the number the file announces, so a loader can count them.
    using ProgressStep = std::function<void(qsizetype read, qsizetype announced)>;

    // Replaces the catalogue's games with those read from `device`, against
    // its emulators and standing-data lists. Damage (an unreadable line, a
    // number out of range, a standing-data index beyond its list, a record
    // count other than the one announced) is named with `fileName`, the line
    // and the reason.
    static ReadResult ReadGames(QIODevice& device, const QString& fileName, Catalogue& catalogue,
                                const LegacyMediaNames& legacyNames, const ProgressStep& step = {});
    // The games file's content, written from `catalogue`, which must live until it is written.
    static FileContent Content(const Catalogue& catalogue);

    // "Name © Maker 1981 [Emulator]".
    static QString GameListText(const Catalogue& catalogue, GameId game);
};

} // namespace kavra
