#pragma once

#include "launch/LaunchDialect.h"
#include "launch/LaunchOutcome.h"
#include "launch/LaunchPlan.h"
#include "localisation/Message.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kavra {

class AppContext;
class LaunchWindow;
class Platform;
struct EmulatorRecord;
struct GameRecord;
struct TSRRecord;

// One game run in its emulator: checks, archive extraction, command
// composition, the batch file, the run and its wait, play statistics and
// clean-up. The launch is composed first (a LaunchPlan) and only then
// written and run, so a dry run shows exactly what a launch would do.
// Every system change is undone on every way out.
class LaunchSession {
public:
    // The batch file: RUNME.BAT in the application folder on Windows; a shell
    // script elsewhere, kept in a hidden run-time folder of the application
    // folder, out of the user's way.
    static constexpr auto BatchFileName = "RUNME.BAT";
    static constexpr auto ScriptFolder = ".run";
    static constexpr auto ScriptName = "runme.sh";
    static constexpr auto ProductName = "Kavra";

    explicit LaunchSession(AppContext& context, LaunchDialect dialect = LaunchDialect::Native(),
                           LaunchWindow* window = nullptr);

    // The check marks of the main window's parameter list, which a
    // single-game emulator takes its choices from.
    void setParameterChecks(const QList<bool>& checked) { m_parameterChecks = checked; }

    // Lets the user end the game while it runs (the couch mode's end-game
    // combination): the emulator then leads a process group of its own.
    void setEndable(bool endable) { m_endable = endable; }
    // Ends the running emulator's process group (within a tenth of a second;
    // one that ignores being told is killed after a grace period). The play
    // counts as though the emulator had ended by itself. Nothing without
    // setEndable, or when no game runs.
    void EndGame();
    bool IsRunning() const { return m_running; }
    // A game runs that EndGame would end.
    bool CanEndGame() const { return m_endable && m_running; }

    // Runs game `gameIndex`, or with -1 the executable override of the
    // current single-game emulator. Only a run that started counts a play.
    LaunchOutcome Launch(const QString& executableOverride, int gameIndex, bool displayCommandLine);

    // With `generateOnly` nothing is run: the configuration entries are
    // applied and the result is the command line composed as for a direct
    // launch, CR LF and the extraction directory (empty when the game is not
    // extracted). Otherwise the game is launched (see Launch) and the result
    // is empty.
    QString fnLaunchEmulation(const QString& executableOverride, int gameIndex, bool displayCommandLine,
                              bool generateOnly);

    // Runs a launch composed earlier (a stand-alone game's data): the game's
    // archive is extracted into the plan's extraction directory when its
    // emulator cannot read it, the batch file (the emulator's TSRs, the
    // plan's folder and command) and the configuration file are written, and
    // the plan runs with the session's system changes, as a launch from the
    // main window does. Play time and count go to game `gameIndex`. Extracted
    // files are deleted afterwards only with `deleteExtractedFiles`.
    LaunchOutcome RunComposed(int gameIndex, const LaunchPlan& composed, bool deleteExtractedFiles);

    // What launching game `gameIndex` would run and write, worked out without
    // writing or asking anything; none when the launch would stop before it
    // runs (the reason was shown).
    [[nodiscard]] std::optional<LaunchPlan> DryRun(int gameIndex);

    // The executable's and (for single images and archives) the game file's
    // drive are readable and the files exist; Message::ProgramNotFound,
    // InsertVolume and GameFileNotFound.
    [[nodiscard]] bool ValidateGameFiles(int gameIndex);

    // The batch file's lines: the product comment, the additional batch
    // line, the TSR block, the executable's folder and the command.
    QStringList BatchFileLines(const EmulatorRecord& emulator, const GameRecord* game, const QList<TSRRecord>& tsrs,
                               const QString& executable, const QString& command) const;

    QString BatchFilePath() const;

private:
    enum class Mode { Run, GenerateOnly, DryRun };
    struct State;

    State NewState(const QString& executableOverride, int gameIndex, Mode mode, bool displayCommandLine) const;
    bool Prepare(State& state);
    // The batch file's command line for the plan's command.
    QString ScriptCommand(const LaunchPlan& plan) const;
    bool PrepareArchive(State& state);
    void ComposePlan(State& state) const;
    void MakeApostropheCopy(State& state) const;
    bool ConfirmCommand(State& state) const;
    bool WritePlan(const State& state);
    LaunchOutcome RunGame(State& state);
    // The emulator's status and the last lines of its error output.
    void ReportErrorEnding(const LaunchPlan& plan, const ShellResult& run, const QStringList& errorLines, bool counted);
    void CleanUp(State& state);
    bool IsUntestedGame(const State& state) const;
    bool AskAboutGame(const State& state, Message message);
    bool VolumePrompt(const GameRecord& game);

    AppContext& m_context;
    Platform& m_platform;
    LaunchDialect m_dialect;
    LaunchWindow* m_window;
    QList<bool> m_parameterChecks;
    bool m_endable = false;
    bool m_running = false;
    bool m_endRequested = false;
};

} // namespace kavra
