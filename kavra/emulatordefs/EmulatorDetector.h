#pragma once

#include "emulatordefs/DetectionEnvironment.h"
#include "emulatordefs/EmulatorDefinition.h"
#include "emulatordefs/EmulatorDetection.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace kavra {

// Finds the programs (and libretro cores) of definitions on this machine:
// names on the PATH, fixed paths, flatpak exports (which run "flatpak run
// ID"), then AppImages in the usual folders, the first found winning. Nothing
// is run; each folder that must be listed is listed once per detector.
class EmulatorDetector {
public:
    explicit EmulatorDetector(DetectionEnvironment environment);

    EmulatorDetection Detect(const EmulatorDefinition& definition);
    QList<EmulatorDetection> Detect(const QList<EmulatorDefinition>& definitions);

private:
    // The files of a folder, listed on first use.
    const QStringList& FilesOf(const QString& folder);
    static bool IsProgram(const QString& path);

    DetectionEnvironment m_environment;
    QHash<QString, QStringList> m_listings;
};

} // namespace kavra
