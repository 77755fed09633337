#pragma once

#include "ListingTable.h"

#include <QList>

namespace kavra::cli {

class CliCatalogue;

// The catalogue's emulators and games written as listings, in catalogue order,
// one row at a time.
class CatalogueListing {
public:
    // Every emulator, or with `emulatorIndex` >= 0 that one, with its number of games.
    static void Emulators(const CliCatalogue& catalogue, int emulatorIndex, QTextStream& out,
                          ListingTable::Format format);
    // Every game, or with `emulatorIndex` >= 0 the games of that emulator.
    static void Games(const CliCatalogue& catalogue, int emulatorIndex, QTextStream& out,
                      ListingTable::Format format);
    // The games at these indices, in the order given.
    static void GamesAt(const CliCatalogue& catalogue, const QList<int>& gameIndices, QTextStream& out,
                        ListingTable::Format format);

    // Play time (days and their fraction) in whole seconds.
    static qint64 PlaySeconds(double days);
};

} // namespace kavra::cli
