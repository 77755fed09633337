#include "launch/LaunchSession.h"

#include "catalogue/DataFormat.h"
#include "files/DriveCheck.h"
#include "files/PathNames.h"
#include "files/TextFile.h"
#include "launch/CommandComposer.h"
#include "launch/ConfigurationEntries.h"
#include "launch/GameArchive.h"
#include "launch/LaunchWindow.h"
#include "launch/PlayRule.h"
#include "launch/SessionSystemState.h"
#include "platform/Platform.h"
#include "process/ErrorOutputTail.h"
#include "process/ShellAndWait.h"
#include "prompts/Prompter.h"
#include "app/AppContext.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace kavra {

namespace {

constexpr int kErrorOutputHeading = 350;
constexpr int kConfirmPrompt = 44;
constexpr int kConfirmTitle = 45;
constexpr double kMillisecondsPerDay = 86400000.0;

// The Launch button stays disabled, with the hourglass, while a session runs.
class BusyWindow {
public:
    explicit BusyWindow(LaunchWindow* window) : m_window(window)
    {
        if (m_window)
            m_window->setLaunchBusy(true);
    }
    ~BusyWindow()
    {
        if (m_window)
            m_window->setLaunchBusy(false);
    }
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

private:
    LaunchWindow* m_window;
};

} // namespace

// Everything one session works on between its steps.
struct LaunchSession::State {
    Mode mode = Mode::Run;
    int gameIndex = -1;
    EmulatorRecord emulator;
    GameRecord* game = nullptr;
    bool displayCommandLine = false;
    bool needsExtraction = false;
    bool archiveExtracted = false;
    QStringList extractedFiles; // what the extraction wrote: all the clean-up may delete
    QString extractedFile;
    bool copyAllowed = true; // false once the apostrophe-free copy could not be made
    bool copyMade = false;
    LaunchPlan plan;
};

QString LaunchSession::ScriptCommand(const LaunchPlan& plan) const
{
    return plan.commandIsShellLine ? plan.command : m_dialect.finalCommand(m_dialect.scriptCommand(plan.command));
}

LaunchSession::LaunchSession(AppContext& context, LaunchDialect dialect, LaunchWindow* window)
    : m_context(context), m_platform(context.platform), m_dialect(dialect), m_window(window)
{
}

QString LaunchSession::BatchFilePath() const
{
    if (m_dialect.isWindows())
        return m_context.AppFile(QString::fromLatin1(BatchFileName));
    return m_context.AppFile(QString::fromLatin1(ScriptFolder) + u'/' + QLatin1String(ScriptName));
}

QStringList LaunchSession::BatchFileLines(const EmulatorRecord& emulator, const GameRecord* game,
                                          const QList<TSRRecord>& tsrs, const QString& executable,
                                          const QString& command) const
{
    QStringList lines{m_dialect.comment(QStringLiteral("Batch file Created by ") + QString::fromLatin1(ProductName))};
    if (game && !game->strBatchFile.isEmpty())
        lines << m_dialect.comment(QStringLiteral("Additional Batch/executable...")) << game->strBatchFile;
    if (emulator.booUseTSRs) {
        lines << m_dialect.comment(QStringLiteral("Loading TSRs..."));
        for (const TSRRecord& tsr : tsrs) {
            if (tsr.strProgram.isEmpty())
                continue;
            lines << m_dialect.changeFolder(m_platform.shortPath(m_dialect.folderOf(tsr.strProgram)));
            lines << m_dialect.programInFolder(FileName(tsr.strProgram, true, m_dialect.pathStyle()))
                         + QLatin1Char(' ') + tsr.strTSRParameters;
        }
    }
    lines << m_dialect.changeFolder(m_platform.shortPath(m_dialect.folderOf(executable)));
    lines << command;
    return lines;
}

bool LaunchSession::ValidateGameFiles(int gameIndex)
{
    const GameRecord& game = m_context.catalogue.game(GameId(gameIndex));
    const EmulatorRecord& emulator = m_context.catalogue.emulator(game.emulator());
    const QString executable = CommandComposer::ChosenExecutable(emulator, &game);
    if (!DriveCheck(executable, false, m_platform, m_context.prompter) || !QFileInfo(executable).isFile()) {
        m_context.localiser.DisplayMessage(Message::ProgramNotFound, executable, msgbox::Exclamation);
        return false;
    }
    if (!emulator.booSingleImage && !game.strFile.toUpper().endsWith(QLatin1String("ZIP")))
        return true;
    if (DriveCheck(game.strFile, true, m_platform, m_context.prompter) && QFileInfo::exists(game.strFile))
        return true;
    if (!game.strVolumeName.isEmpty() && VolumePrompt(game))
        return true;
    m_context.localiser.DisplayMessage(Message::GameFileNotFound, game.strFile, msgbox::Exclamation);
    return false;
}

// Asks for the game's disk until its label shows up or the user cancels.
bool LaunchSession::VolumePrompt(const GameRecord& game)
{
    const DriveInfo drive = m_platform.driveOf(game.strFile);
    const QString root = drive.root.isEmpty() ? game.strFile.left(m_dialect.rootLength()) : drive.root;
    const QString replacement = game.strVolumeName + QStringLiteral(" (") + root + QLatin1Char(')');
    while (m_context.localiser.DisplayMessage(Message::InsertVolume, replacement,
                                              msgbox::RetryCancel | msgbox::Question)
           == msgbox::AnswerRetry) {
        if (m_platform.volumeLabel(root) == game.strVolumeName)
            return QFileInfo::exists(game.strFile);
    }
    return false;
}

bool LaunchSession::IsUntestedGame(const State& state) const
{
    return m_context.settings.gbooCheckGameWorks && state.game && !state.game->booPlayable
           && !state.emulator.booSingleGameEmulator;
}

bool LaunchSession::AskAboutGame(const State& state, Message message)
{
    return m_context.localiser.DisplayMessage(message, state.game->strName, msgbox::YesNo | msgbox::Question)
           == msgbox::AnswerYes;
}

LaunchSession::State LaunchSession::NewState(const QString& executableOverride, int gameIndex, Mode mode,
                                             bool displayCommandLine) const
{
    Catalogue& catalogue = m_context.catalogue;
    State state;
    state.mode = mode;
    state.gameIndex = gameIndex;
    state.displayCommandLine = displayCommandLine;
    if (gameIndex >= 0) {
        state.game = &catalogue.game(GameId(gameIndex));
        state.emulator = catalogue.emulatorOf(*state.game);
        state.plan.executable = CommandComposer::ChosenExecutable(state.emulator, state.game);
    } else {
        state.emulator = catalogue.emulatorValue(EmulatorId(catalogue.gintCurrentEmulator));
        state.plan.executable = executableOverride;
    }
    state.plan.executableFolder = m_dialect.folderOf(state.plan.executable);
    // Generate-only composes as for a direct launch, whatever the emulator's style.
    state.plan.batch = !state.emulator.booDirectLaunch && mode != Mode::GenerateOnly;
    return state;
}

LaunchOutcome LaunchSession::Launch(const QString& executableOverride, int gameIndex, bool displayCommandLine)
{
    State state = NewState(executableOverride, gameIndex, Mode::Run, displayCommandLine);
    const BusyWindow busy(m_window);
    if (state.game
        && (!ValidateGameFiles(gameIndex) || (IsUntestedGame(state) && !AskAboutGame(state, Message::UntestedGame))))
        return {};
    SessionSystemState system(m_platform, m_context.settings);
    system.apply();
    if (!Prepare(state)) {
        CleanUp(state);
        return {};
    }
    const LaunchOutcome outcome = RunGame(state);
    CleanUp(state);
    system.restore();
    // Window events ran during the wait; the games list may have moved.
    state.game = gameIndex >= 0 ? &m_context.catalogue.game(GameId(gameIndex)) : nullptr;
    if (outcome.ran() && IsUntestedGame(state) && AskAboutGame(state, Message::GameWorked)) {
        state.game->booPlayable = true;
        m_context.model.GamesChanged({GameId(gameIndex)});
    }
    if (m_window)
        m_window->refreshGame(gameIndex);
    return outcome;
}

QString LaunchSession::fnLaunchEmulation(const QString& executableOverride, int gameIndex, bool displayCommandLine,
                                         bool generateOnly)
{
    if (!generateOnly) {
        // Every way a run ends was shown to the user; this form returns nothing for a run.
        static_cast<void>(Launch(executableOverride, gameIndex, displayCommandLine));
        return {};
    }
    State state = NewState(executableOverride, gameIndex, Mode::GenerateOnly, displayCommandLine);
    const BusyWindow busy(m_window);
    if (!Prepare(state)) {
        CleanUp(state);
        return {};
    }
    // The apostrophe-free copy stays: the stand-alone launcher runs the game with it later.
    return state.plan.command + QStringLiteral("\r\n") + state.plan.extractionDirectory;
}

LaunchOutcome LaunchSession::RunComposed(int gameIndex, const LaunchPlan& composed, bool deleteExtractedFiles)
{
    State state = NewState(QString(), gameIndex, Mode::Run, false);
    state.plan = composed;
    if (state.plan.batch)
        state.plan.scriptLines = BatchFileLines(state.emulator, state.game, m_context.catalogue.gudtTSRs,
                                                state.plan.executable, state.plan.command);
    const BusyWindow busy(m_window);
    SessionSystemState system(m_platform, m_context.settings);
    system.apply();
    if (state.game && GameArchive::NeedsExtraction(state.emulator, *state.game)) {
        GameArchive archive(m_context, m_dialect);
        if (!archive.PassesTest(state.game->strFile, false))
            return {};
        const GameArchive::Result result =
            archive.ExtractInto(state.game->strFile, state.plan.extractionDirectory, false, state.extractedFile);
        if (!result) {
            m_context.localiser.DisplayMessage(Message::ExtractionFailed, QString(), msgbox::Exclamation, result.error);
            return {};
        }
        state.archiveExtracted = true;
        state.extractedFiles = result.files; // the clean-up deletes these and nothing else
    }
    if (!WritePlan(state)) {
        CleanUp(state);
        return {};
    }
    const LaunchOutcome outcome = RunGame(state);
    if (deleteExtractedFiles)
        CleanUp(state);
    return outcome;
}

std::optional<LaunchPlan> LaunchSession::DryRun(int gameIndex)
{
    State state = NewState(QString(), gameIndex, Mode::DryRun, false);
    if (!PrepareArchive(state))
        return std::nullopt;
    ComposePlan(state);
    return state.plan;
}

// Extraction, composition, confirmation and the writes; false ends the session.
bool LaunchSession::Prepare(State& state)
{
    if (!PrepareArchive(state))
        return false;
    ComposePlan(state);
    MakeApostropheCopy(state);
    if (!ConfirmCommand(state))
        return false;
    return WritePlan(state);
}

// Extracts the game's archive when the emulator cannot read it (a run), or
// works out where it would go.
bool LaunchSession::PrepareArchive(State& state)
{
    if (!state.game || !GameArchive::NeedsExtraction(state.emulator, *state.game))
        return true;
    state.needsExtraction = true;
    GameArchive archive(m_context, m_dialect);
    const bool extract = state.mode == Mode::Run;
    const GameArchive::Result result = archive.ExtractGameArchive(state.gameIndex, state.plan.extractionDirectory,
                                                                  state.extractedFile, false, extract);
    if (!result) {
        if (result.outcome == GameArchive::Result::Outcome::NotExtracted)
            m_context.localiser.DisplayMessage(Message::ExtractionFailed, QString(), msgbox::Exclamation, result.error);
        return false;
    }
    state.archiveExtracted = extract;
    state.extractedFiles = result.files;
    if (state.mode == Mode::DryRun)
        state.extractedFile = archive.PlannedExtractedFile(state.gameIndex, state.plan.extractionDirectory);
    return true;
}

// The command, the batch file's lines and the configuration rewrite; reads
// what it needs and writes nothing.
void LaunchSession::ComposePlan(State& state) const
{
    const CommandComposer composer(m_dialect, m_platform);
    const EmulatorRecord& emulator = state.emulator;
    LaunchPlan& plan = state.plan;
    CommandComposer::Parts parts;
    parts.program = m_dialect.programInFolder(FileName(plan.executable, true, m_dialect.pathStyle()));
    if (emulator.booSingleGameEmulator)
        parts.parameters = CommandComposer::BuildSingleGameParameterString(emulator, state.game, m_parameterChecks);
    else if (state.game)
        parts.parameters = CommandComposer::BuildParameterString(emulator, *state.game);
    parts.prefix = CommandComposer::FilenamePrefix(emulator);
    plan.apostropheCopy.clear();
    if (state.game) {
        const CommandComposer::Extraction extraction{state.needsExtraction, plan.extractionDirectory,
                                                     state.extractedFile};
        plan.gameFile =
            composer.GameFileArgument(emulator, *state.game, extraction, &plan.apostropheCopy, state.copyAllowed);
    }
    parts.gameFile = plan.gameFile.isEmpty() ? QString() : m_dialect.quote(plan.gameFile);
    parts.noFile = CommandComposer::HasGameFileConfigEntry(emulator);
    parts.parametersBeforeFile = emulator.booParametersBeforeFile;
    parts.batch = plan.batch;
    parts.singleGame = emulator.booSingleGameEmulator;
    const bool alternate = plan.batch && state.game && state.game->booUseAltCommandLine;
    plan.command = alternate ? state.game->strAltCommandLine : CommandComposer::Compose(parts);
    plan.commandIsShellLine = alternate;
    plan.scriptLines = plan.batch ? BatchFileLines(emulator, state.game, m_context.catalogue.gudtTSRs,
                                                   plan.executable, ScriptCommand(plan))
                                  : QStringList();
    if (state.game) {
        const ConfigurationEntries::Plan configuration =
            ConfigurationEntries::PlanConfigurationEntries(emulator, *state.game, plan.gameFile);
        plan.configuration = configuration.change;
        plan.configurationUnreadable = !configuration.readable;
    }
}

// A game file whose full path holds apostrophes is passed as a copy without
// them; when the copy cannot be made the path is passed as it is.
void LaunchSession::MakeApostropheCopy(State& state) const
{
    if (state.plan.apostropheCopy.isEmpty())
        return;
    if (QFile::copy(m_platform.shortPath(state.game->strFile), state.plan.apostropheCopy)) {
        state.copyMade = true;
        return;
    }
    state.copyAllowed = false;
    ComposePlan(state);
}

bool LaunchSession::ConfirmCommand(State& state) const
{
    const bool asked = m_context.settings.gbooDisplayCommandLine || state.displayCommandLine;
    if (!asked || (state.emulator.booDirectLaunch && state.emulator.booSingleGameEmulator))
        return true;
    const std::optional<QString> edited = m_context.prompter.inputBox(
        m_context.localiser.RuntimeTextItem(kConfirmPrompt), m_context.localiser.RuntimeTextItem(kConfirmTitle),
        state.plan.command);
    if (!edited || edited->isEmpty())
        return false;
    LaunchPlan& plan = state.plan;
    plan.command = *edited;
    if (plan.batch)
        plan.scriptLines.last() = ScriptCommand(plan);
    return true;
}

// The batch file, and the configuration file's rewrite, which does not stop
// the launch when it fails.
bool LaunchSession::WritePlan(const State& state)
{
    const LaunchPlan& plan = state.plan;
    if (plan.batch) {
        // The script's folder may not exist yet in a fresh per-user folder.
        const QString folder = QFileInfo(BatchFilePath()).path();
        const FileWrite written = QDir().mkpath(folder)
                                      ? WriteFileAtomically(BatchFilePath(), m_dialect.scriptBytes(plan.scriptLines))
                                      : FileWrite::Failed(folder, QStringLiteral("the folder could not be made"));
        if (!written) {
            m_context.localiser.DisplayMessage(Message::FileNotWritten, BatchFilePath(), msgbox::Exclamation,
                                               written.text());
            return false;
        }
    }
    if (plan.configurationUnreadable) {
        m_context.localiser.DisplayMessage(Message::ConfigurationUnreadable, state.emulator.strConfigurationFile,
                                           msgbox::Exclamation);
    } else if (plan.configuration) {
        if (const FileWrite written = ConfigurationEntries::Write(*plan.configuration); !written)
            m_context.localiser.DisplayMessage(Message::FileNotWritten, written.path(), msgbox::Exclamation,
                                               written.text());
    }
    return true;
}

void LaunchSession::EndGame()
{
    if (CanEndGame())
        m_endRequested = true;
}

LaunchOutcome LaunchSession::RunGame(State& state)
{
    const LaunchPlan& plan = state.plan;
    const bool minimise = m_context.settings.gbooMinimiseDuringEmulation;
    if (m_window) {
        if (minimise)
            m_window->minimise();
        m_window->stopBackgroundMusic();
    }
    QElapsedTimer elapsed;
    elapsed.start();
    Prompter& prompter = m_context.prompter;
    std::optional<ShellResult> run;
    ErrorOutputTail errorOutput;
    bool started = false;
    QString detail;
    m_endRequested = false;
    StopCheck endCheck;
    if (m_endable) {
        endCheck = [this]() -> std::optional<QString> {
            if (!m_endRequested)
                return std::nullopt;
            return QStringLiteral("the user ended the game");
        };
    }
    if (plan.batch) {
        m_running = true;
        run = ShellAndWaitKeepingErrors(m_dialect.interpreterCommand(m_context.gstrCommandInterpreter, BatchFilePath()), 1,
                           prompter, m_context.gstrAppPath, endCheck, errorOutput);
        m_running = false;
        // The interpreter may run and yet find no emulator to run in the batch file.
        started = run->started()
                  && !(run->outcome() == ShellResult::Outcome::Exited && m_dialect.commandNotRun(run->exitCode()));
        detail = run->started() ? BatchFilePath() + QStringLiteral(": ") + run->describe() : run->errorText();
    } else {
        if (state.game && !state.game->strBatchFile.isEmpty()) {
            const ShellResult additional = ShellAndWait(state.game->strBatchFile, 1, prompter);
            if (!additional.started())
                m_context.localiser.DisplayMessage(Message::ProgramNotFound, state.game->strBatchFile,
                                                   msgbox::Exclamation, additional.errorText());
        }
        m_running = true;
        run = ShellAndWaitKeepingErrors(plan.command, 1, prompter, plan.executableFolder, endCheck, errorOutput);
        m_running = false;
        started = run->started();
        detail = run->errorText();
    }
    if (m_window && minimise)
        m_window->restoreNormal();
    if (!started) {
        m_context.localiser.DisplayMessage(Message::ProgramNotFound, plan.executable, msgbox::Exclamation, detail);
        return {LaunchOutcome::Ending::NotStarted, run};
    }
    const qint64 played = elapsed.elapsed();
    // Ended by the user: a play like any other, however short.
    const bool endedByUser = run->outcome() == ShellResult::Outcome::Stopped && m_endRequested;
    m_endRequested = false;
    const bool counted = endedByUser || PlayRule::Counts(*run, played);
    if (counted && state.gameIndex >= 0) {
        GameRecord& game = m_context.catalogue.game(GameId(state.gameIndex));
        // Both stay within what the games file stores.
        game.dtePlayTime = StorablePlayTime(game.dtePlayTime + double(played) / kMillisecondsPerDay);
        game.lngPlayCount = std::min<qint64>(qint64(game.lngPlayCount) + 1, std::numeric_limits<qint32>::max());
        // The play is saved as it ends, not when the program closes.
        m_context.CatalogueChanged(CatalogueFile::Games);
        m_context.model.StatisticsChanged(GameId(state.gameIndex));
    }
    if (!endedByUser && PlayRule::EndedWithError(*run))
        ReportErrorEnding(plan, *run, errorOutput.lines(), counted);
    return {counted ? LaunchOutcome::Ending::Ran : LaunchOutcome::Ending::Failed, run};
}

void LaunchSession::ReportErrorEnding(const LaunchPlan& plan, const ShellResult& run, const QStringList& errorLines,
                                      bool counted)
{
    const QString status = FileName(plan.executable, true, m_dialect.pathStyle()) + u' ' + run.describe();
    const QString detail = errorLines.isEmpty()
                               ? QString()
                               : m_context.localiser.RuntimeTextItem(kErrorOutputHeading) + u'\n' + errorLines.join(u'\n');
    m_context.localiser.DisplayMessage(counted ? Message::EndedWithError : Message::EndedWithErrorNotCounted, status,
                                       msgbox::Exclamation, detail);
}

void LaunchSession::CleanUp(State& state)
{
    if (state.archiveExtracted) {
        GameArchive::DeleteExtractedFiles(state.plan.extractionDirectory, state.extractedFiles);
        state.archiveExtracted = false;
    } else if (state.copyMade) {
        QFile::remove(state.plan.apostropheCopy);
        state.copyMade = false;
    }
}

} // namespace kavra
