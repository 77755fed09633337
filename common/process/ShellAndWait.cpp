#include "process/ShellAndWait.h"

#include "process/CommandLine.h"
#include "prompts/Prompter.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace kavra {

namespace {

constexpr int kPollMilliseconds = 100;

// Names the reason a program cannot start before QProcess tries, because
// QProcess reports every such failure alike.
int StartProblem(const QString& program, const QString& workingFolder)
{
    if (program.isEmpty())
        return shellerror::NotFound;
    if (!workingFolder.isEmpty() && !QFileInfo(workingFolder).isDir())
        return shellerror::NotFound;
    const bool hasFolder = program.contains(QLatin1Char('/'));
    const QString resolved = hasFolder ? program : QStandardPaths::findExecutable(program);
    if (resolved.isEmpty())
        return shellerror::NotFound;
    const QFileInfo info(hasFolder && !workingFolder.isEmpty() && QFileInfo(program).isRelative()
                             ? workingFolder + QLatin1Char('/') + program
                             : resolved);
    if (!info.exists())
        return shellerror::NotFound;
    if (!info.isFile() || !info.isExecutable())
        return shellerror::AccessDenied;
    return 0;
}

} // namespace

int ShellAndWait(const QString& commandLine, int windowStyle, Prompter& prompter, const QString& workingFolder)
{
    Q_UNUSED(windowStyle);
    QStringList arguments = SplitCommandLine(commandLine);
    const QString program = arguments.isEmpty() ? QString() : arguments.takeFirst();
    if (const int problem = StartProblem(program, workingFolder))
        return problem;

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start();
    if (!process.waitForStarted(-1))
        return shellerror::CannotExecute;
    // The prompter may run the event loop, which can itself notice the end of
    // the process; waitForFinished then returns false, so ask the state too.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(kPollMilliseconds))
        prompter.processEvents();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : kShellCrashed;
}

} // namespace kavra
