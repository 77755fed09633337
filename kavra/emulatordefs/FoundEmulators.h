#pragma once

#include "emulatordefs/DefinitionLibrary.h"
#include "emulatordefs/DetectionEnvironment.h"
#include "emulatordefs/EmulatorDetection.h"
#include "emulatordefs/PresetList.h"
#include "emulatordefs/PresetSetup.h"

#include <QList>
#include <QString>

namespace kavra {

class AppContext;
class Catalogue;
struct EmulatorRecord;

// The ready-made emulators together with what was found of each on this
// machine: what the editor's list of ready-made emulators, its program
// chooser and the first-start set-up show. Finding runs no program.
class FoundEmulators {
public:
    // The definitions of the shipped and the application folder, found on this machine.
    static FoundEmulators Find(const AppContext& context);
    static FoundEmulators Find(DefinitionLibrary library, DetectionEnvironment environment);

    const DefinitionLibrary& library() const { return m_library; }
    const QList<EmulatorDetection>& detections() const { return m_detections; }
    // One row per system an emulator (or core) runs, grouped by system, the found ones first.
    const QList<PresetList::Row>& rows() const { return m_rows; }

    struct Program {
        QString title; // "FCEUX", "RetroArch"
        QString path;
    };
    // The found programs, one per path, in the order of their titles.
    QList<Program> Programs() const;

    // The extensions of a row's system's games.
    QStringList Extensions(const PresetList::Row& row) const;

    // Where a row's program (or core) was looked for and the package that
    // provides it, for a row that was not found; empty for a found one.
    QString NotFoundText(const PresetList::Row& row) const;

    // The emulators a row makes on `base` (the chosen core alone for a
    // core's row), with the program's version asked when it is not known.
    PresetSetup::Made Make(const PresetList::Row& row, const EmulatorRecord& base,
                           const QString& romFolder = QString()) const;

    struct Setup {
        PresetSetup::Made made;
        PresetSetup::Added added;
        // Why nothing was added; empty when the emulators were.
        QString problem() const { return made.ok() ? added.problem : made.problem; }
    };
    // Makes a row's emulators on a new emulator of the context and adds them
    // to the catalogue under free names, or adds none.
    [[nodiscard]] Setup Add(AppContext& context, const PresetList::Row& row, const QString& romFolder = QString()) const;

    // Names that an emulator of `catalogue` (or an earlier one of the list)
    // already has get a number: "FCEUX (2)".
    static void MakeNamesFree(const Catalogue& catalogue, QList<PresetSetup::Emulator>& emulators);

private:
    qsizetype IndexOf(const QString& definitionId) const;

    DefinitionLibrary m_library;
    DetectionEnvironment m_environment;
    QList<EmulatorDetection> m_detections;
    QList<PresetList::Row> m_rows;
};

} // namespace kavra
