#pragma once

#include "catalogue/StandingDataStore.h"

#include <QStringList>

namespace kavra {

class Catalogue;

// The standing-data editor's changes to the genre and country lists. Games
// hold an index into each list and the text at that index.
class StandingDataEdits {
public:
    using Which = StandingDataStore::Which;

    // Entry `entry` was deleted from the list: games on it move to entry 0
    // (with its text), games on later entries one entry down. Entry 0 stays;
    // false for it.
    [[nodiscard]] static bool EntryDeleted(Catalogue& catalogue, Which which, int entry);

    // The edited entries become the list (one empty entry when none is
    // left), and every game takes its text again from the list at its index;
    // a game whose index is past the end moves to entry 0.
    static void Store(Catalogue& catalogue, Which which, const QStringList& entries);

    // The entry other than `editedEntry` (-1 when a new one is added) that
    // `value` would repeat, letter case and surrounding blanks aside; -1 when
    // none. Two equal entries could not be told apart in any list.
    static int DuplicateOf(const QStringList& entries, const QString& value, int editedEntry);
};

} // namespace kavra
