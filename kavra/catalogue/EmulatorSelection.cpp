#include "catalogue/EmulatorSelection.h"

#include "catalogue/Catalogue.h"
#include "catalogue/IndexList.h"

namespace kavra {

QList<int> EmulatorSelection::Shown(const Catalogue& catalogue, int group)
{
    QList<int> shown;
    for (EmulatorId id : catalogue.emulatorsWithFavourites()) {
        if (catalogue.emulator(id).strName.isEmpty())
            continue;
        if (group > -1 && !catalogue.IsEmulatorInGroup(group, id))
            continue;
        shown.append(id.value);
    }
    return shown;
}

bool EmulatorSelection::ShowGroup(Catalogue& catalogue, int group)
{
    const QList<int> shown = Shown(catalogue, group);
    bool changed = false;
    for (EmulatorId id : catalogue.emulatorsWithFavourites()) {
        EmulatorRecord& emulator = catalogue.emulator(id);
        if (emulator.booSelected && !shown.contains(id.value)) {
            emulator.booSelected = false;
            changed = true;
        }
    }
    if (!shown.contains(catalogue.gintCurrentEmulator))
        SetCurrent(catalogue, -1);
    RebuildIndices(catalogue);
    return changed;
}

void EmulatorSelection::Restore(Catalogue& catalogue, const QString& names, int group)
{
    const QStringList wanted = names.split(u'|', Qt::SkipEmptyParts);
    const QList<int> shown = Shown(catalogue, group);
    for (EmulatorId id : catalogue.emulatorsWithFavourites()) {
        EmulatorRecord& emulator = catalogue.emulator(id);
        emulator.booSelected = shown.contains(id.value) && wanted.contains(emulator.strName, Qt::CaseInsensitive);
    }
    // Nothing chosen yet (a first start, games added by kavra-cli or an
    // import): every emulator with games shows them, rather than an empty list.
    if (wanted.isEmpty()) {
        for (GameId id : catalogue.games()) {
            const EmulatorId emulator = catalogue.game(id).emulator();
            if (emulator != Catalogue::FavouritesEntry && shown.contains(emulator.value))
                catalogue.emulator(emulator).booSelected = true;
        }
    }
    RebuildIndices(catalogue);
    SetCurrent(catalogue, -1);
}

void EmulatorSelection::Select(Catalogue& catalogue, const QList<int>& selected, int clicked)
{
    for (EmulatorId id : catalogue.emulatorsWithFavourites())
        catalogue.emulator(id).booSelected = selected.contains(id.value);
    RebuildIndices(catalogue);
    SetCurrent(catalogue, clicked);
}

void EmulatorSelection::FollowGame(Catalogue& catalogue, GameId game)
{
    if (const GameRecord* record = catalogue.findGame(game))
        catalogue.gintCurrentEmulator = record->intEmulator;
}

bool EmulatorSelection::RealEmulatorCurrent(const Catalogue& catalogue)
{
    const EmulatorRecord* current = catalogue.findEmulator(EmulatorId(catalogue.gintCurrentEmulator));
    return current && !current->booFavouritesEmulator && !current->strName.isEmpty();
}

QList<int> EmulatorSelection::Selected(const Catalogue& catalogue)
{
    QList<int> selected;
    for (EmulatorId id : catalogue.emulatorsWithFavourites()) {
        if (catalogue.emulator(id).booSelected)
            selected.append(id.value);
    }
    return selected;
}

void EmulatorSelection::SetCurrent(Catalogue& catalogue, int preferred)
{
    const QList<int> selected = Selected(catalogue);
    if (selected.contains(preferred)) {
        catalogue.gintCurrentEmulator = preferred;
        return;
    }
    if (selected.contains(catalogue.gintCurrentEmulator))
        return;
    // A real emulator before the favourites entry, which has no program or information of its own.
    for (int index : selected) {
        if (!catalogue.emulator(EmulatorId(index)).booFavouritesEmulator) {
            catalogue.gintCurrentEmulator = index;
            return;
        }
    }
    catalogue.gintCurrentEmulator = selected.value(0, -1);
}

void EmulatorSelection::RebuildIndices(Catalogue& catalogue)
{
    catalogue.gstrSelectedEmulators = IndexListText(Selected(catalogue));
}

} // namespace kavra
