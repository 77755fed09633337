#pragma once

#include "emulatordefs/EmulatorDefinition.h"
#include "emulatordefs/EmulatorDetection.h"

#include <QList>
#include <QString>

namespace kavra {

// The ready-made emulators as a list to choose from, grouped by system: one
// row per system an emulator runs (per core, for a front end of cores), the
// installed ones first within a system. What the editor's list of
// ready-made emulators and the first-start set-up show.
class PresetList {
public:
    struct Row {
        QString system;       // the group: the system's name
        QString systemId;
        QString definitionId;
        QString coreId;       // empty unless a core
        QString title;        // "FCEUX", "RetroArch Nestopia UE"
        bool installed = false;
        QString program;      // the program (or the core) found
        QString version;
        QString package;      // what to install when it is not

        bool operator==(const Row&) const = default;
    };

    // `detections` holds the detection of each definition, in the same order.
    static QList<Row> Rows(const QList<EmulatorDefinition>& definitions, const QList<EmulatorDetection>& detections);

    // The rows whose system or title holds every word of `search` (case and
    // accents ignored); all of them for an empty search.
    static QList<Row> Matching(const QList<Row>& rows, const QString& search);
};

} // namespace kavra
