#include "catalogue/ToolEmulators.h"

#include "catalogue/Catalogue.h"

namespace kavra {

bool IsToolEmulator(const Catalogue& catalogue, EmulatorId emulator, ImageKind kind)
{
    const EmulatorRecord* record = catalogue.findEmulator(emulator);
    if (!record || record->booSingleGameEmulator || record->booFavouritesEmulator)
        return false;
    switch (kind) {
    case ImageKind::SingleImage:
        return record->booSingleImage;
    case ImageKind::MultiImage:
        return !record->booSingleImage;
    case ImageKind::Any:
        break;
    }
    return true;
}

QList<EmulatorChoice> ToolEmulators(const Catalogue& catalogue, ImageKind kind)
{
    QList<EmulatorChoice> choices;
    for (EmulatorId id : catalogue.emulators()) {
        if (IsToolEmulator(catalogue, id, kind))
            choices.append({id, catalogue.emulator(id).strName});
    }
    return choices;
}

} // namespace kavra
