#pragma once

#include "files/FileWrite.h"
#include "launch/LaunchDialect.h"
#include "launch/LaunchOutcome.h"

#include <QString>

namespace kavra {

class AppContext;
struct StandaloneGameData;
struct LaunchPlan;

// The stand-alone launcher's work: the game of a data file written by
// "Generate stand-alone shortcut and data" runs through the launch session
// as a launch from Kavra does, and the session goes into the run statistics
// file, which Kavra imports at its next start.
class StandaloneLauncher {
public:
    static constexpr auto ProgramName = "ostrel";

    explicit StandaloneLauncher(AppContext& context, LaunchDialect dialect = LaunchDialect::Native());

    // The application folder a data file belongs to: the one holding its
    // "game files" folder.
    static QString AppFolderOf(const QString& dataFile);

    // Reads the data file into the context (its game, emulator and TSRs, and
    // its session options in the settings) and runs the game. A data file
    // that cannot be read is reported and nothing runs.
    LaunchOutcome Run(const QString& dataFile);

    // Adds one session to the run statistics file; when it could not be
    // saved, the file is as it was and the result says why.
    FileWrite RecordSession(const QString& gameFileName, const QString& emulatorName, double days);

    // The launch the data describes.
    LaunchPlan PlanOf(const StandaloneGameData& data) const;

private:
    AppContext& m_context;
    LaunchDialect m_dialect;
};

} // namespace kavra
