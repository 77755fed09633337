#pragma once

#include "catalogue/Catalogue.h"

namespace kavra {

// The catalogue's records as the files lay them out: the favourites entry
// first, removed records kept in their slots, an empty spare slot last. For
// the readers and writers of the catalogue files (and copies of a whole
// catalogue) only; everything else goes through Catalogue's handles.
class CatalogueFiles {
public:
    static QList<EmulatorRecord>& Emulators(Catalogue& catalogue) { return catalogue.m_emulators; }
    static const QList<EmulatorRecord>& Emulators(const Catalogue& catalogue) { return catalogue.m_emulators; }
    static QList<GameRecord>& Games(Catalogue& catalogue) { return catalogue.m_games; }
    static const QList<GameRecord>& Games(const Catalogue& catalogue) { return catalogue.m_games; }
};

} // namespace kavra
