#pragma once

#include "catalogue/EmulatorRecord.h"
#include "emulators/EmulatorNames.h"

#include <QString>

namespace kavra {

class AppContext;
class Catalogue;

// The changes the emulator editor and kavra-cli make to the emulators of the
// catalogue, and that the emulators' games follow.
class EmulatorEdits {
public:
    // A new emulator as "New" sets it up: direct launching, parameters before
    // the file name, the whole game information shown, the first icon, no
    // groups, the default media locations of the settings.
    static EmulatorRecord NewEmulator(const AppContext& context);
    // Adds `emulator` to the catalogue; returns its handle's value.
    static int AppendEmulator(Catalogue& catalogue, const EmulatorRecord& emulator);
    // Takes an appended emulator that was never stored out again.
    static void DropEmulator(Catalogue& catalogue, int index);

    struct StoreResult {
        EmulatorNames::Check name; // what kept the details from being stored
        bool dropped = false;      // a new emulator without a name was taken out again

        bool stored() const { return name.ok() && !dropped; }
    };
    // Writes the edited fields of `details` (everything but the parameters and
    // the catalogue's own flags) into emulator `index`. The name is checked
    // when it changed (always for a new emulator); a new emulator without one
    // is dropped. A single-game emulator's game, its first one, takes the
    // emulator's name and picture and no file, and is made when there is none
    // (a removed one does not count); an emulator that stops being single-game
    // loses that game. Any further games of a single-game emulator are removed.
    [[nodiscard]] static StoreResult Store(AppContext& context, int index, const EmulatorRecord& details, bool isNew);
    // A new emulator with these details, stored as the editor's "New" then OK
    // store one. On a problem nothing is added.
    [[nodiscard]] static StoreResult Add(AppContext& context, const EmulatorRecord& details, int* index = nullptr);

    // Appends a copy of emulator `source` (parameters and media locations
    // included) under a name of its own, with copies of its games when
    // `withGames`. Returns the copy's index.
    [[nodiscard]] static int Copy(Catalogue& catalogue, int source, bool withGames);
    // Marks the emulator deleted and its games removed; the resource registry
    // no longer names it.
    static void Delete(Catalogue& catalogue, int index);

    // Whether the catalogue has an emulator a game can be added to: a named
    // one besides the favourites entry, not deleted.
    static bool AnyEmulator(const Catalogue& catalogue);
    // Whether the emulator has a game in the catalogue (removed ones aside).
    static bool HasGames(const Catalogue& catalogue, int index);
    static qsizetype GameCount(const Catalogue& catalogue, int index);
    // Its first game (removed ones aside), -1 when it has none.
    static int FirstGame(const Catalogue& catalogue, int index);
    // A new default extract path: every game of the emulator that has an
    // extraction path of its own takes it. Returns how many did.
    static int ApplyExtractPath(Catalogue& catalogue, int index, const QString& path);
    // The icon file's index among the known icons, appending it when it is
    // new (compared ignoring case).
    static int AddIcon(Catalogue& catalogue, const QString& iconFile);
};

} // namespace kavra
