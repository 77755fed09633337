#pragma once

#include "emulatordefs/EmulatorDefinition.h"
#include "emulatordefs/EmulatorDetection.h"

#include <QList>

namespace kavra {

// Asks found programs their version with their definition's version
// arguments, all at once, and reads it from what they print. They run without
// a display or sound device, with standard input closed and a home folder of
// their own that is removed afterwards, so none opens a window or writes its
// settings into the user's home; one that has not ended after `timeoutMs` is
// stopped and its version is unknown.
class VersionProbe {
public:
    static constexpr int DefaultTimeoutMs = 5000;

    // Fills `version` (or `versionProblem`) of every found detection;
    // `definitions` holds the definition of each detection.
    static void Probe(QList<EmulatorDetection>& detections, const QList<const EmulatorDefinition*>& definitions,
                      int timeoutMs = DefaultTimeoutMs);

    // The version in a program's output, by the definition's pattern; empty when it is not there.
    static QString VersionIn(const QString& output, const QString& pattern);
};

} // namespace kavra
