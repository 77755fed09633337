#pragma once

#include "catalogue/EmulatorRecord.h"
#include "emulatordefs/DetectionEnvironment.h"
#include "emulatordefs/EmulatorDefinition.h"
#include "emulatordefs/EmulatorDetection.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kavra {

class AppContext;

// Turns a ready-made emulator into emulators of the catalogue: one for the
// chosen system, or one per chosen libretro core. The result is complete (the
// program, its launch flags, its parameters) and is changed like any other
// emulator afterwards. kavra-cli and the windows both set up emulators here.
class PresetSetup {
public:
    // What the user chose; empty fields take what the definition and the
    // detection give.
    struct Request {
        QString system;     // id or name; empty: the only one, or each chosen core's own
        QStringList cores;  // ids or names; empty: every core found (for the system)
        QString name;       // only when one emulator results
        QString version;    // the program's version as the user knows it
        QString program;    // the program to use instead of the one found
        QString romFolder;  // for parameters that name it ({roms})
    };

    struct Emulator {
        EmulatorRecord emulator;
        QStringList extensions; // of the system's games, for scanning
        QStringList notes;      // what was left out and why
    };

    struct Made {
        QList<Emulator> emulators;
        QString problem; // why none could be made; empty when they were
        bool ok() const { return problem.isEmpty(); }
    };

    // The emulators the request makes, built on `base` (a new emulator as the
    // editor's "New" makes it). Nothing is added to the catalogue.
    static Made Make(const EmulatorDefinition& definition, const EmulatorDetection& detection,
                     const Request& request, const EmulatorRecord& base, const DetectionEnvironment& environment);

    struct Added {
        QList<int> indices;
        QString problem; // a name that cannot be used; nothing was added then
        bool ok() const { return problem.isEmpty(); }
    };

    // Adds them all, or none when a name is taken or not allowed.
    [[nodiscard]] static Added Add(AppContext& context, const QList<Emulator>& emulators);

    // Why a definition is not usable here: not found, with where Kavra looked
    // and the package to install.
    static QString NotInstalledText(const EmulatorDefinition& definition, const EmulatorDetection& detection);
};

} // namespace kavra
