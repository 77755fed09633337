#include "launch/GlobalFunctionRun.h"

#include "files/FileMover.h"
#include "files/PathNames.h"
#include "files/TextFile.h"
#include "launch/CommandComposer.h"
#include "launch/ConfigurationEntries.h"
#include "launch/GameArchive.h"
#include "launch/LaunchWindow.h"
#include "platform/Platform.h"
#include "process/ErrorOutputTail.h"
#include "process/ShellAndWait.h"
#include "prompts/Prompter.h"
#include "app/AppContext.h"
#include "app/DefaultProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kavra {

GlobalFunctionRun::GlobalFunctionRun(AppContext& context, LaunchDialect dialect, LaunchWindow* window)
    : m_context(context), m_dialect(dialect), m_window(window)
{
}

QString GlobalFunctionRun::TestBatchFilePath() const
{
    return m_context.AppFile(QString::fromLatin1(TestBatchFileName));
}

void GlobalFunctionRun::Execute(int parameterIndex, int selectedGame,
                                const std::function<std::optional<QString>()>& chooseOutputFile)
{
    const EmulatorRecord& emulator = m_context.catalogue.emulator(EmulatorId(m_context.catalogue.gintCurrentEmulator));
    const ParameterRecord& function = emulator.Parameters[parameterIndex];
    const int gameIndex = function.booDefault ? selectedGame : -1;
    QString outputFile = function.strOutputFile;
    if (outputFile.isEmpty() && !m_context.settings.gbooOutputToScreen) {
        const std::optional<QString> chosen = chooseOutputFile ? chooseOutputFile() : std::nullopt;
        if (!chosen || chosen->isEmpty())
            return;
        outputFile = *chosen;
    }
    if (outputFile.isEmpty())
        outputFile = ScreenOutputPath();
    if (m_window)
        m_window->setLaunchBusy(true);
    // Every way the run can fail has been shown by the time it returns.
    static_cast<void>(RunFunction(parameterIndex, outputFile, gameIndex));
    if (m_window)
        m_window->setLaunchBusy(false);
}

QString GlobalFunctionRun::FunctionCommand(int parameterIndex, int gameIndex, const QString& extractionDirectory) const
{
    const Catalogue& catalogue = m_context.catalogue;
    const EmulatorRecord& emulator = catalogue.emulator(EmulatorId(catalogue.gintCurrentEmulator));
    // The switch goes into the batch file as the words it holds, each quoted:
    // shell syntax in an imported definition runs nothing.
    const QString functionSwitch = m_dialect.scriptCommand(emulator.Parameters[parameterIndex].strParameter);
    QString argument;
    const GameRecord* game = gameIndex >= 0 ? &catalogue.game(GameId(gameIndex)) : nullptr;
    if (emulator.booSingleImage) {
        QString directory = extractionDirectory;
        if (!directory.isEmpty() && !directory.endsWith(m_dialect.separator()))
            directory += m_dialect.separator();
        argument = directory + (game ? game->strZipElement : QString());
    } else if (game) {
        const bool ownPath = !game->strExtractionPath.isEmpty()
                             && game->strExtractionPath.compare(emulator.strExtractDirectory, Qt::CaseInsensitive) != 0;
        if (ownPath && game->booUseZipNameAsIdentifier)
            argument = game->strFile;
        else
            argument = ownPath ? FileName(game->strExtractionPath, false, m_dialect.pathStyle())
                               : FolderNameFor(game->strFile, m_dialect.pathStyle());
    }
    const bool alternate = emulator.booUseAlternateEXE && !emulator.strAlternateEXE.isEmpty();
    const QString executable = m_dialect.quote(alternate ? emulator.strAlternateEXE : emulator.strEXE);
    const QString quotedArgument = argument.isEmpty() ? QString() : m_dialect.quote(argument);
    if (emulator.booParametersBeforeFile)
        return executable + QLatin1Char(' ') + functionSwitch + QLatin1Char(' ') + quotedArgument;
    return executable + QLatin1Char(' ') + quotedArgument + QLatin1Char(' ') + functionSwitch;
}

bool GlobalFunctionRun::RunFunction(int parameterIndex, const QString& outputFile, int gameIndex)
{
    Catalogue& catalogue = m_context.catalogue;
    const EmulatorRecord emulator = catalogue.emulator(EmulatorId(catalogue.gintCurrentEmulator));
    const ParameterRecord& function = emulator.Parameters[parameterIndex];
    GameArchive archive(m_context, m_dialect);
    QString extractionDirectory;
    QString extractedFile;
    QStringList extractedFiles;
    const bool extract = gameIndex >= 0 && GameArchive::NeedsExtraction(emulator, catalogue.game(GameId(gameIndex)));
    if (extract) {
        const GameArchive::Result extracted =
            archive.ExtractGameArchive(gameIndex, extractionDirectory, extractedFile, true, true);
        if (!extracted) {
            m_context.localiser.DisplayMessage(Message::ExtractionFailed, QString(), msgbox::Exclamation,
                                               extracted.error);
            return false;
        }
        extractedFiles = extracted.files;
    }
    // Extracted files go whichever way the run ends.
    const auto cleanUp = [&] {
        if (extract)
            GameArchive::DeleteExtractedFiles(extractionDirectory, extractedFiles);
    };

    QString command = FunctionCommand(parameterIndex, gameIndex, extractionDirectory);
    // The console output always goes to a file, never to Kavra's own output:
    // into the output file, or for a function that writes a file of its own,
    // into the screen output file, in case it writes to the console instead.
    const bool ownFile = !function.strOutputFile.isEmpty();
    const QString consoleFile = ownFile ? ScreenOutputPath() : outputFile;
    // The file must exist to have a short path to redirect to.
    QDir().mkpath(QFileInfo(consoleFile).path());
    if (const FileWrite written = WriteTextFile(consoleFile, QStringLiteral("Test")); !written) {
        ReportError(written.text() + u'.');
        cleanUp();
        return false;
    }
    const QString shortConsole = m_context.platform.shortPath(consoleFile);
    command += QStringLiteral(" >") + m_dialect.quote(shortConsole);
    // A stale output left in place would be shown as this run's.
    for (const QString& stale : {outputFile, consoleFile}) {
        if (QFileInfo::exists(stale) && !QFile::remove(stale)) {
            ReportError(QStringLiteral("%1 could not be deleted.").arg(stale));
            cleanUp();
            return false;
        }
    }

    QStringList lines;
    if (extract) {
        const QString& image = catalogue.game(GameId(gameIndex)).strFile;
        lines << m_dialect.comment(QStringLiteral("Extracted ") + image)
              << m_dialect.comment(QStringLiteral("into ") + extractionDirectory);
    }
    const QString executable = emulator.booUseAlternateEXE && !emulator.strAlternateEXE.isEmpty()
                                   ? emulator.strAlternateEXE
                                   : emulator.strEXE;
    lines << m_dialect.changeFolder(m_context.platform.shortPath(m_dialect.folderOf(executable))) << command;
    if (const FileWrite written = WriteFileAtomically(TestBatchFilePath(), m_dialect.scriptBytes(lines)); !written) {
        ReportError(written.text() + u'.');
        cleanUp();
        return false;
    }
    if (gameIndex >= 0) {
        const FileWrite configured =
            ConfigurationEntries::ApplyConfigurationEntries(emulator, catalogue.game(GameId(gameIndex)), QString());
        if (!configured)
            m_context.localiser.DisplayMessage(Message::FileNotWritten, configured.path(), msgbox::Exclamation,
                                               configured.text());
    }
    ErrorOutputTail errorOutput;
    const ShellResult run = ShellAndWaitKeepingErrors(m_dialect.interpreterCommand(m_context.gstrCommandInterpreter,
                                                                      TestBatchFilePath()),
                                         0, m_context.prompter, m_context.gstrAppPath, {}, errorOutput);
    cleanUp();
    if (!run.started() || (run.outcome() == ShellResult::Outcome::Exited && m_dialect.commandNotRun(run.exitCode()))) {
        const QString why = run.started() ? TestBatchFilePath() + QStringLiteral(" ") + run.describe()
                                          : run.errorText();
        ReportError(executable + QStringLiteral(" could not be run (") + why + QStringLiteral(")."));
        return false;
    }
    if (shortConsole != consoleFile && !QFile::rename(shortConsole, consoleFile)) {
        ReportError(QStringLiteral("%1 could not be renamed to %2.").arg(shortConsole, consoleFile));
        return false;
    }
    // A function that wrote to the console rather than its own file: what it
    // wrote goes where the user expects it.
    if (ownFile && !QFileInfo::exists(outputFile) && QFileInfo(consoleFile).size() > 0) {
        QDir().mkpath(QFileInfo(outputFile).path());
        if (MoveOrCopyFile(consoleFile, outputFile, true, false, m_context.platform) != MoveResult::Done) {
            ReportError(QStringLiteral("%1 could not be copied to %2.").arg(consoleFile, outputFile));
            return false;
        }
    }
    if (QFileInfo(outputFile).size() <= 0) {
        // Why it wrote nothing: how it ended and what it said on its error output.
        QStringList detail{FileName(executable, true, m_dialect.pathStyle()) + u' ' + run.describe()};
        detail << errorOutput.lines();
        m_context.localiser.DisplayMessage(Message::NoFunctionOutput, outputFile, msgbox::Exclamation,
                                           detail.join(u'\n'));
        return true;
    }
    ShowOutput(outputFile);
    return true;
}

QString GlobalFunctionRun::ScreenOutputPath() const
{
    return m_context.AppFile(QString::fromLatin1(ScreenOutputFile));
}

void GlobalFunctionRun::ShowOutput(const QString& outputFile)
{
    if (!m_context.settings.gbooOutputToScreen) {
        if (m_context.localiser.DisplayMessage(Message::OpenOutput, outputFile, msgbox::YesNo | msgbox::Question)
            == msgbox::AnswerYes)
            OpenWithDefaultProgram(m_context, outputFile);
        return;
    }
    if (m_window)
        m_window->showText(outputFile, ReadWholeFile(outputFile));
}

void GlobalFunctionRun::ReportError(const QString& description)
{
    m_context.prompter.showMessage(PromptMessage{0, QString(), msgbox::OkOnly, description,
                                                 QString::fromLatin1(clsLocaliser::ApplicationTitle)});
}

} // namespace kavra
