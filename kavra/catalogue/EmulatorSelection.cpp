#include "catalogue/EmulatorSelection.h"

#include "catalogue/Catalogue.h"
#include "catalogue/IndexList.h"

namespace kavra {

QList<int> EmulatorSelection::Shown(const Catalogue& catalogue, int group)
{
    QList<int> shown;
    const auto& emulators = catalogue.gudtEmulators;
    for (int i = 0; i + 1 < emulators.size(); ++i) {
        if (emulators[i].strName.isEmpty() || emulators[i].booDeleted)
            continue;
        if (group > -1 && !catalogue.IsEmulatorInGroup(group, i))
            continue;
        shown.append(i);
    }
    return shown;
}

bool EmulatorSelection::ShowGroup(Catalogue& catalogue, int group)
{
    const QList<int> shown = Shown(catalogue, group);
    bool changed = false;
    auto& emulators = catalogue.gudtEmulators;
    for (int i = 0; i < emulators.size(); ++i) {
        if (emulators[i].booSelected && !shown.contains(i)) {
            emulators[i].booSelected = false;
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
    auto& emulators = catalogue.gudtEmulators;
    for (int i = 0; i < emulators.size(); ++i)
        emulators[i].booSelected = shown.contains(i) && wanted.contains(emulators[i].strName, Qt::CaseInsensitive);
    // Nothing chosen yet (a first start, games added by kavra-cli or an
    // import): every emulator with games shows them, rather than an empty list.
    if (wanted.isEmpty()) {
        for (const GameRecord& game : catalogue.gudtGames) {
            const int emulator = game.intEmulator;
            if (!game.booDeleted && emulator > 0 && shown.contains(emulator))
                emulators[emulator].booSelected = true;
        }
    }
    RebuildIndices(catalogue);
    SetCurrent(catalogue, -1);
}

void EmulatorSelection::Select(Catalogue& catalogue, const QList<int>& selected, int clicked)
{
    auto& emulators = catalogue.gudtEmulators;
    for (int i = 0; i < emulators.size(); ++i)
        emulators[i].booSelected = selected.contains(i);
    RebuildIndices(catalogue);
    SetCurrent(catalogue, clicked);
}

void EmulatorSelection::FollowGame(Catalogue& catalogue, int gameIndex)
{
    if (gameIndex >= 0 && gameIndex < catalogue.gudtGames.size())
        catalogue.gintCurrentEmulator = catalogue.gudtGames[gameIndex].intEmulator;
}

bool EmulatorSelection::RealEmulatorCurrent(const Catalogue& catalogue)
{
    const int current = catalogue.gintCurrentEmulator;
    return current >= 0 && current + 1 < catalogue.gudtEmulators.size()
        && !catalogue.gudtEmulators[current].booFavouritesEmulator
        && !catalogue.gudtEmulators[current].strName.isEmpty();
}

QList<int> EmulatorSelection::Selected(const Catalogue& catalogue)
{
    QList<int> selected;
    for (int i = 0; i + 1 < catalogue.gudtEmulators.size(); ++i) {
        if (catalogue.gudtEmulators[i].booSelected)
            selected.append(i);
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
        if (!catalogue.gudtEmulators[index].booFavouritesEmulator) {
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
