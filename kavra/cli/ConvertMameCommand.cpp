// convert-mame: Sorvane's conversion without its window.
#include "CliCommand.h"
#include "CommandError.h"
#include "InputFile.h"
#include "MameConverter.h"
#include "TerminalPrompter.h"
#include "files/TextFile.h"
#include "process/ShellAndWait.h"

#include <QDir>
#include <QFileInfo>

namespace kavra::cli {

namespace {

QString ExistingFile(const CommandInput& input, const char* option)
{
    if (!input.isSet(option))
        return {};
    if (const QString problem = InputFileProblem(input.value(option)); !problem.isEmpty())
        throw CommandError{problem};
    return QFileInfo(input.value(option)).absoluteFilePath();
}

// Like the window, which offers the files lying in its folder, the command
// reads catver.ini and history.dat from the output folder unless told otherwise.
QString DataFile(const CommandInput& input, const char* option, const QString& folder, const char* name)
{
    if (input.isSet(option))
        return ExistingFile(input, option);
    const QFileInfo beside(folder + u'/' + QString::fromLatin1(name));
    return beside.isFile() ? beside.absoluteFilePath() : QString();
}

QString OutputFolder(const CommandInput& input)
{
    const QString folder = QFileInfo(input.isSet("out") ? input.value("out") : input.appFolder).absoluteFilePath();
    if (!QDir().mkpath(folder))
        throw CommandError{QStringLiteral("the folder ") + folder + QStringLiteral(" could not be created")};
    return folder;
}

} // namespace

void RunConvertMame(CommandInput& input)
{
    if (!input.isSet("mame"))
        throw CommandError{QStringLiteral("--mame PATH is required"), kUsageExitCode};
    if (input.isSet("html") && input.isSet("text"))
        throw CommandError{QStringLiteral("--html and --text exclude each other"), kUsageExitCode};
    const QString mame = ExistingFile(input, "mame");
    const QString folder = OutputFolder(input);
    const QString catVer = DataFile(input, "catver", folder, "catver.ini");
    const QString history = DataFile(input, "history", folder, "history.dat");

    sorvane::MameConverter converter(folder, input.prompter, &ShellAndWait);
    converter.mameExePath = mame;
    converter.outputHtml = !input.isSet("text");
    if (input.isSet("idle-timeout")) {
        bool number = false;
        converter.idleSeconds = input.value("idle-timeout").toInt(&number);
        if (!number || converter.idleSeconds < 0)
            throw CommandError{QStringLiteral("--idle-timeout needs a number of seconds (0: wait for ever)"),
                               kUsageExitCode};
    }
    // The window's steps, except that a list without games stops here and
    // leaves an earlier MAME.KRF in place instead of writing an empty one.
    if (const std::optional<QString> problem = converter.RunMame())
        throw CommandError{QStringLiteral("MAME could not be run (") + *problem + u')'};
    if (!sorvane::ListInfoHoldsGames(converter.listInfoPath()))
        throw CommandError{mame + QStringLiteral(" listed no games (see ") + converter.listInfoPath() + u')'};
    converter.mstrCatVerText = catVer.isEmpty() ? QString() : ReadWholeFile(catVer);
    converter.mstrHistoryText = history.isEmpty() ? QString() : ReadWholeFile(history);
    const sorvane::MameConverter::Conversion conversion = converter.ConvertListInfo();
    if (!conversion)
        throw CommandError{conversion.error};
    input.out << QStringLiteral("%1 set(s) converted into %2\n")
                     .arg(conversion.converted)
                     .arg(converter.resourcePath());
}

} // namespace kavra::cli
