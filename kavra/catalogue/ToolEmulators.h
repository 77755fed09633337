#pragma once

#include "catalogue/CatalogueIds.h"

#include <QList>
#include <QString>

namespace kavra {

class Catalogue;

// One emulator as the tool windows offer it: shown by name, carrying its handle.
struct EmulatorChoice {
    EmulatorId id;
    QString name;

    bool operator==(const EmulatorChoice&) const = default;
};

// Which emulators a tool offers by their image kind.
enum class ImageKind { Any, SingleImage, MultiImage };

// The emulators the catalogue tools work on, in catalogue order: the
// user's emulators (Catalogue::emulators()) that keep a list of games, i.e.
// are not single-game emulators.
QList<EmulatorChoice> ToolEmulators(const Catalogue& catalogue, ImageKind kind = ImageKind::Any);

// Whether `emulator` is one of ToolEmulators(catalogue, kind).
bool IsToolEmulator(const Catalogue& catalogue, EmulatorId emulator, ImageKind kind = ImageKind::Any);

} // namespace kavra
