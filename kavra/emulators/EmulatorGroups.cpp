#include "emulators/EmulatorGroups.h"

#include "app/AppContext.h"
#include "emulators/GroupSet.h"

namespace kavra {

bool EmulatorGroups::DeleteGroup(AppContext& context, int group)
{
    if (group <= 0)
        return false;
    auto& catalogue = context.catalogue;
    // The names go at once with the memberships: a window cancelled afterwards
    // must not leave memberships pointing at the neighbouring names.
    if (group < catalogue.gstrGroups.size())
        catalogue.gstrGroups.removeAt(group);
    for (EmulatorId id : catalogue.emulatorsWithFavourites()) {
        EmulatorRecord& emulator = catalogue.emulator(id);
        emulator.dblGroups = GroupSet::WithoutGroup(emulator.dblGroups, group);
    }
    auto& settings = context.settings;
    settings.gdblFavouritesGroups = GroupSet::WithoutGroup(settings.gdblFavouritesGroups, group);
    if (settings.gintCurrentGroup == group)
        settings.gintCurrentGroup = -1; // all emulators
    else if (settings.gintCurrentGroup > group)
        --settings.gintCurrentGroup;
    return true;
}

} // namespace kavra
