#pragma once

#include "catalogue/CatalogueIds.h"
#include "files/FileWrite.h"
#include "resources/EntryApplier.h"
#include "resources/ResourceSearch.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kavra {

class AppContext;
class Catalogue;
struct GameRecord;

// The emulator's catalogue games in catalogue order: removed games left out,
// games without a name kept.
QList<GameId> GamesOfEmulator(const Catalogue& catalogue, int emulatorIndex);

// Gives the catalogue game its name and details from the resource's entry for
// it; without an entry, and with `fileNameFallback`, the name comes from the file name.
void ApplyResourceToGame(Catalogue& catalogue, int gameIndex, const ResourceSearch& resource,
                         bool fileNameFallback);

// What a matching run came to.
struct ResourceMatch {
    int processed = 0; // games processed; 0 when there is no readable resource file or nothing to match
    // "FILE, line N: reason" when the resource file is a damaged DAT, of
    // which nothing is taken; empty otherwise.
    QString damage;
};

// Names the emulator's catalogue games from the emulator's resource file,
// reporting progress and stopping when the user asks to.
[[nodiscard]] ResourceMatch MatchGamesToResource(AppContext& context, int emulatorIndex,
                                                 ResourceSearch::Method method = ResourceSearch::Indexed);
// The same for games a scan found for the emulator (a list that ends with a
// spare entry; entries without a path are dropped ones and left alone).
[[nodiscard]] ResourceMatch MatchFoundGamesToResource(AppContext& context, int emulatorIndex,
                                                      QList<GameRecord>& found);

// The native entry lines of the emulator's games, in catalogue order, each
// keyed as the emulator's kind of images asks; empty when it has no games.
QStringList EmulatorResourceEntries(const Catalogue& catalogue, int emulatorIndex);

// Writes a native resource file from the emulator's games. Nothing is written
// when it has no games or the target's drive is not ready; the result names
// the reason when the file was not written.
FileWrite WriteEmulatorResource(AppContext& context, int emulatorIndex, const QString& path);

} // namespace kavra
