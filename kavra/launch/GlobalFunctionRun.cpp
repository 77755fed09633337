#include "launch/GlobalFunctionRun.h"

#include "files/PathNames.h"
#include "files/TextFile.h"
#include "launch/CommandComposer.h"
#include "launch/ConfigurationEntries.h"
#include "launch/GameArchive.h"
#include "launch/LaunchWindow.h"
#include "platform/Platform.h"
#include "process/ShellAndWait.h"
#include "prompts/Prompter.h"
#include "app/AppContext.h"
#include "app/DefaultProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kavra {

namespace {

constexpr int kExtractionFailed = 1;
constexpr int kFileNotWritten = 6;
constexpr int kOpenOutput = 33;

} // namespace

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
    const EmulatorRecord& emulator = m_context.catalogue.gudtEmulators[m_context.catalogue.gintCurrentEmulator];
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
        outputFile = m_context.AppFile(QString::fromLatin1(ScreenOutputFile));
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
    const EmulatorRecord& emulator = catalogue.gudtEmulators[catalogue.gintCurrentEmulator];
    // The switch goes into the batch file as the words it holds, each quoted:
    // shell syntax in an imported definition runs nothing.
    const QString functionSwitch = m_dialect.scriptCommand(emulator.Parameters[parameterIndex].strParameter);
    QString argument;
    const GameRecord* game = gameIndex >= 0 ? &catalogue.gudtGames[gameIndex] : nullptr;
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
    const EmulatorRecord emulator = catalogue.gudtEmulators[catalogue.gintCurrentEmulator];
    const ParameterRecord& function = emulator.Parameters[parameterIndex];
    GameArchive archive(m_context, m_dialect);
    QString extractionDirectory;
    QString extractedFile;
    QStringList extractedFiles;
    const bool extract = gameIndex >= 0 && GameArchive::NeedsExtraction(emulator, catalogue.gudtGames[gameIndex]);
    if (extract) {
        const GameArchive::Result extracted =
            archive.ExtractGameArchive(gameIndex, extractionDirectory, extractedFile, true, true);
        if (!extracted) {
            m_context.localiser.DisplayMessage(kExtractionFailed, QString(), msgbox::Exclamation, extracted.error);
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
    const bool redirected = function.strOutputFile.isEmpty();
    QString shortOutput = outputFile;
    if (redirected) {
        // The file must exist to have a short path to redirect to.
        QDir().mkpath(QFileInfo(outputFile).path());
        if (const FileWrite written = WriteTextFile(outputFile, QStringLiteral("Test")); !written) {
            ReportError(written.text() + u'.');
            cleanUp();
            return false;
        }
        shortOutput = m_context.platform.shortPath(outputFile);
        command += QStringLiteral(" >") + m_dialect.quote(shortOutput);
    }
    // A stale output left in place would be shown as this run's.
    if (QFileInfo::exists(outputFile) && !QFile::remove(outputFile)) {
        ReportError(QStringLiteral("%1 could not be deleted.").arg(outputFile));
        cleanUp();
        return false;
    }

    QStringList lines;
    if (extract) {
        const QString& image = catalogue.gudtGames[gameIndex].strFile;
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
            ConfigurationEntries::ApplyConfigurationEntries(emulator, catalogue.gudtGames[gameIndex], QString());
        if (!configured)
            m_context.localiser.DisplayMessage(kFileNotWritten, configured.path(), msgbox::Exclamation,
                                               configured.text());
    }
    const ShellResult run = ShellAndWait(m_dialect.interpreterCommand(m_context.gstrCommandInterpreter,
                                                                      TestBatchFilePath()),
                                         0, m_context.prompter, m_context.gstrAppPath);
    cleanUp();
    if (!run.started() || (run.outcome() == ShellResult::Outcome::Exited && m_dialect.commandNotRun(run.exitCode()))) {
        const QString why = run.started() ? TestBatchFilePath() + QStringLiteral(" ") + run.describe()
                                          : run.errorText();
        ReportError(executable + QStringLiteral(" could not be run (") + why + QStringLiteral(")."));
        return false;
    }
    if (redirected && shortOutput != outputFile && !QFile::rename(shortOutput, outputFile)) {
        ReportError(QStringLiteral("%1 could not be renamed to %2.").arg(shortOutput, outputFile));
        return false;
    }
    ShowOutput(outputFile);
    return true;
}

void GlobalFunctionRun::ShowOutput(const QString& outputFile)
{
    if (!m_context.settings.gbooOutputToScreen) {
        if (m_context.localiser.DisplayMessage(kOpenOutput, outputFile, msgbox::YesNo | msgbox::Question)
            == msgbox::AnswerYes)
            OpenWithDefaultProgram(m_context, outputFile);
        return;
    }
    const QString text = ReadWholeFile(outputFile);
    if (!text.isEmpty() && m_window)
        m_window->showText(outputFile, text);
}

void GlobalFunctionRun::ReportError(const QString& description)
{
    m_context.prompter.showMessage(PromptMessage{0, QString(), msgbox::OkOnly, description,
                                                 QString::fromLatin1(clsLocaliser::ApplicationTitle)});
}

} // namespace kavra
