#pragma once

#include "catalogue/CatalogueIds.h"

#include <QList>
#include <QString>

namespace kavra {

class Catalogue;

// Which emulators the emulator list shows and selects, and which one is current.
// Only emulators the chosen group shows can be selected, so the games of
// emulators the list hides are never listed.
class EmulatorSelection {
public:
    // The emulators a group shows (-1: all), in index order: the used slots
    // not removed, the favourites entry included when it is in the group.
    static QList<int> Shown(const Catalogue& catalogue, int group);

    // Shows a group: emulators outside it lose their selection and the current
    // emulator is cleared when the group does not show it. True when the
    // selection changed, so the games list has to be filled again.
    [[nodiscard]] static bool ShowGroup(Catalogue& catalogue, int group);

    // Selects the emulators named in the settings text ("|Alpha||Beta|",
    // names compared ignoring case) among those the group shows; the current
    // emulator becomes the first of them. With no name at all, every emulator
    // the group shows that has games is selected.
    static void Restore(Catalogue& catalogue, const QString& names, int group);

    // The user's selection in the list: exactly `selected` are selected.
    // `clicked`, the emulator acted on, becomes current when it is selected;
    // otherwise the current one stays while selected, else the first selected.
    static void Select(Catalogue& catalogue, const QList<int>& selected, int clicked);

    // The emulator of the selected game becomes current.
    static void FollowGame(Catalogue& catalogue, GameId game);

    // A real emulator (not the favourites entry) is current, so the tools that
    // work on "this emulator" apply.
    static bool RealEmulatorCurrent(const Catalogue& catalogue);

    // The selected emulators in index order.
    static QList<int> Selected(const Catalogue& catalogue);

private:
    static void SetCurrent(Catalogue& catalogue, int preferred);
    static void RebuildIndices(Catalogue& catalogue);
};

} // namespace kavra
