#pragma once

#include <QList>
#include <QString>

namespace kavra {

class Catalogue;

// One emulator as the tool windows offer it: shown by name, carrying its index.
struct EmulatorChoice {
    int index = -1;
    QString name;

    bool operator==(const EmulatorChoice&) const = default;
};

// Which emulators a tool offers by their image kind.
enum class ImageKind { Any, SingleImage, MultiImage };

// The emulators the catalogue tools work on, in index order: real emulators
// (not the favourites entry, not the spare slot, not removed ones) that keep a
// list of games, i.e. are not single-game emulators.
QList<EmulatorChoice> ToolEmulators(const Catalogue& catalogue, ImageKind kind = ImageKind::Any);

// Whether `emulatorIndex` is one of ToolEmulators(catalogue, kind).
bool IsToolEmulator(const Catalogue& catalogue, int emulatorIndex, ImageKind kind = ImageKind::Any);

} // namespace kavra
