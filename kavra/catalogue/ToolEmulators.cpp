#include "catalogue/ToolEmulators.h"

#include "catalogue/Catalogue.h"

namespace kavra {

bool IsToolEmulator(const Catalogue& catalogue, int emulatorIndex, ImageKind kind)
{
    // Index 0 is the favourites pseudo-emulator and the last slot the spare one.
    if (emulatorIndex < 1 || emulatorIndex + 1 >= catalogue.gudtEmulators.size())
        return false;
    const EmulatorRecord& emulator = catalogue.gudtEmulators.at(emulatorIndex);
    if (emulator.booDeleted || emulator.booSingleGameEmulator || emulator.booFavouritesEmulator)
        return false;
    switch (kind) {
    case ImageKind::SingleImage:
        return emulator.booSingleImage;
    case ImageKind::MultiImage:
        return !emulator.booSingleImage;
    case ImageKind::Any:
        break;
    }
    return true;
}

QList<EmulatorChoice> ToolEmulators(const Catalogue& catalogue, ImageKind kind)
{
    QList<EmulatorChoice> choices;
    for (int i = 1; i + 1 < catalogue.gudtEmulators.size(); ++i) {
        if (IsToolEmulator(catalogue, i, kind))
            choices.append({i, catalogue.gudtEmulators.at(i).strName});
    }
    return choices;
}

} // namespace kavra
