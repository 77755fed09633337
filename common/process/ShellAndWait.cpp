#include "process/ShellAndWait.h"

#include "process/CommandLine.h"
#include "process/ErrorOutputTail.h"
#include "process/ProgramFile.h"
#include "prompts/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <optional>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace kavra {

namespace {

constexpr int kPollMilliseconds = 100;
// How long a child told to end may take before it is killed.
constexpr int kGraceMilliseconds = 3000;

// Names the reason a program cannot start before QProcess tries, because
// QProcess reports every such failure alike.
std::optional<ShellResult> StartProblem(const QString& program, const QString& workingFolder)
{
    if (program.isEmpty())
        return ShellResult::notStarted(ShellResult::NotFound, QStringLiteral("the command line is empty"));
    if (!workingFolder.isEmpty() && !QFileInfo(workingFolder).isDir())
        return ShellResult::notStarted(ShellResult::NotFound, QStringLiteral("the folder ") + workingFolder
                                                                  + QStringLiteral(" does not exist"));
    const bool hasFolder = program.contains(QLatin1Char('/'));
    const QString resolved = hasFolder ? program : QStandardPaths::findExecutable(program);
    if (resolved.isEmpty())
        return ShellResult::notStarted(ShellResult::NotFound, program + QStringLiteral(" was not found on the path"));
    const QFileInfo info(hasFolder && !workingFolder.isEmpty() && QFileInfo(program).isRelative()
                             ? workingFolder + QLatin1Char('/') + program
                             : resolved);
    const QString shown = QDir::cleanPath(info.filePath());
    switch (CheckProgramFile(info.filePath())) {
    case ProgramFileProblem::None:
        return std::nullopt;
    case ProgramFileProblem::Missing:
        return ShellResult::notStarted(ShellResult::NotFound, shown + QStringLiteral(" does not exist"));
    case ProgramFileProblem::NotAFile:
    case ProgramFileProblem::NotExecutable:
        break;
    }
    return ShellResult::notStarted(ShellResult::AccessDenied, shown + QStringLiteral(" is not an executable file"));
}

// Passes what the child wrote to its standard error on to ours, keeping its last lines.
void PassErrorOutput(QProcess& process, ErrorOutputTail& tail)
{
    const QByteArray bytes = process.readAllStandardError();
    if (bytes.isEmpty())
        return;
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
    tail.add(bytes);
}

// Sends the signal to the process group `group` that the child led: its
// number stays the group's while any process of it lives, the child ended or not.
void EndGroup(QProcess& process, qint64 group, int signal)
{
#ifdef Q_OS_LINUX
    if (group > 0) {
        ::kill(-pid_t(group), signal);
        return;
    }
#else
    Q_UNUSED(group)
#endif
    if (signal == SIGTERM)
        process.terminate();
    else
        process.kill();
}

} // namespace

namespace {

ShellResult Run(const QString& commandLine, Prompter& prompter, const QString& workingFolder, const StopCheck& stop,
                ErrorOutputTail* errorOutput)
{
    QStringList arguments = SplitCommandLine(commandLine);
    const QString program = arguments.isEmpty() ? QString() : arguments.takeFirst();
    if (std::optional<ShellResult> problem = StartProblem(program, workingFolder))
        return *std::move(problem);

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.setProcessChannelMode(errorOutput ? QProcess::ForwardedOutputChannel : QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
#ifdef Q_OS_LINUX
    // Should this program end (killed, crashed), the child is told to end too.
    // A child that may be stopped leads a process group of its own, so that
    // stopping it ends whatever it started as well.
    const pid_t parent = ::getpid();
    const bool ownGroup = bool(stop);
    process.setChildProcessModifier([parent, ownGroup] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) // the parent ended before the request took hold
            ::_exit(127);
        if (ownGroup)
            ::setpgid(0, 0);
    });
#endif
    process.start();
    if (!process.waitForStarted(-1))
        return ShellResult::notStarted(ShellResult::CannotExecute,
                                       program + QStringLiteral(": ") + process.errorString());
    const qint64 group = stop ? process.processId() : 0;
    // The prompter may run the event loop, which can itself notice the end of
    // the process; waitForFinished then returns false, so ask the state too.
    const auto passErrorOutput = [&process, errorOutput] {
        if (errorOutput)
            PassErrorOutput(process, *errorOutput);
    };
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(kPollMilliseconds)) {
        passErrorOutput();
        prompter.processEvents();
        if (std::optional<QString> reason = stop ? stop() : std::nullopt) {
            EndGroup(process, group, SIGTERM);
            if (!process.waitForFinished(kGraceMilliseconds)) {
                EndGroup(process, group, SIGKILL);
                process.waitForFinished(-1);
            }
            EndGroup(process, group, SIGKILL); // what the child started and left behind
            return ShellResult::stopped(*std::move(reason));
        }
    }
    passErrorOutput();
    // On a crash Qt gives the number of the signal that ended the process.
    if (process.exitStatus() == QProcess::CrashExit)
        return ShellResult::killed(process.exitCode());
    return ShellResult::exited(process.exitCode());
}

} // namespace

ShellResult ShellAndWait(const QString& commandLine, int windowStyle, Prompter& prompter, const QString& workingFolder,
                         const StopCheck& stop)
{
    Q_UNUSED(windowStyle);
    return Run(commandLine, prompter, workingFolder, stop, nullptr);
}

ShellResult ShellAndWaitKeepingErrors(const QString& commandLine, int windowStyle, Prompter& prompter,
                                      const QString& workingFolder, const StopCheck& stop,
                                      ErrorOutputTail& errorOutput)
{
    Q_UNUSED(windowStyle);
    return Run(commandLine, prompter, workingFolder, stop, &errorOutput);
}

} // namespace kavra
