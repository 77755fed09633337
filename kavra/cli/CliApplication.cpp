#include "CliApplication.h"

#include "CliCommand.h"
#include "CliHelp.h"
#include "CommandError.h"
#include "TerminalPrompter.h"
#include "app/KavraApplicationFolder.h"

#include <QCoreApplication>

namespace kavra::cli {

namespace {

const QString kAppFolderOption = QStringLiteral("app-folder");
const QString kYesOption = QStringLiteral("yes");
const QString kHelpOption = QStringLiteral("help");

const CliCommand* FindCommand(const QString& name)
{
    for (const CliCommand& command : AllCommands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

bool IsHelp(const QString& argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

// The option help of Qt's parser without its own usage line.
QString OptionsHelp(const QCommandLineParser& parser)
{
    const QString help = parser.helpText();
    const qsizetype options = help.indexOf(QLatin1String("Options:"));
    return options < 0 ? QString() : help.mid(options);
}

} // namespace

CliApplication::CliApplication(QString programFolder, QTextStream& out, TerminalPrompter& prompter)
    : m_programFolder(std::move(programFolder)), m_out(out), m_prompter(prompter)
{
}

int CliApplication::run(const QStringList& arguments)
{
    // Options before the command; the command's own parser also takes them after it.
    qsizetype i = 1;
    for (; i < arguments.size() && arguments[i].startsWith(u'-'); ++i) {
        const QString& argument = arguments[i];
        if (IsHelp(argument)) {
            printUsage();
            return 0;
        }
        // For the build: the manual page and the shell completion, from the same texts as the help.
        if (argument == QLatin1String("--man-page") || argument == QLatin1String("--bash-completion")) {
            m_out << (argument == QLatin1String("--man-page") ? CliHelp::ManPage(QCoreApplication::applicationVersion())
                                                              : CliHelp::BashCompletion());
            return 0;
        }
        if (argument == QLatin1String("--yes") || argument == QLatin1String("-y")) {
            m_answerYes = true;
        } else if (argument == QLatin1String("--app-folder")) {
            if (i + 1 >= arguments.size())
                return usageError(QStringLiteral("--app-folder needs a folder"));
            m_givenFolder = arguments[++i];
        } else if (argument.startsWith(QLatin1String("--app-folder="))) {
            m_givenFolder = argument.mid(argument.indexOf(u'=') + 1);
        } else {
            return usageError(QStringLiteral("unknown option ") + argument);
        }
    }
    if (i >= arguments.size())
        return usageError(QStringLiteral("no command given"));
    QString name = arguments[i];
    QStringList rest = arguments.mid(i + 1);
    if (name == QLatin1String("help")) {
        if (rest.isEmpty()) {
            printUsage();
            return 0;
        }
        name = rest.takeFirst();
        rest = QStringList{QStringLiteral("--help")};
    }
    const CliCommand* command = FindCommand(name);
    if (!command)
        return usageError(QStringLiteral("unknown command \"") + name + u'"');
    return runCommand(*command, QStringList{arguments.first() + u' ' + name} + rest);
}

int CliApplication::runCommand(const CliCommand& command, const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(command.options);
    parser.addOptions(CliHelp::CommonOptions());
    if (!parser.parse(arguments))
        return usageError(parser.errorText(), command.name);
    if (parser.isSet(kHelpOption)) {
        printCommandHelp(command, OptionsHelp(parser));
        return 0;
    }
    const qsizetype given = parser.positionalArguments().size();
    if (command.moreArguments.isEmpty() ? given != command.argumentNames.size() : given < command.argumentNames.size())
        return usageError(QStringLiteral("%1 expects %2 argument(s)").arg(command.name).arg(command.argumentNames.size()),
                          command.name);

    // Kavra's folder rule, so that both work on the same catalogue.
    const ApplicationFolder::Choice folder = KavraApplicationFolder::Choose(
        m_programFolder, parser.isSet(kAppFolderOption) ? parser.value(kAppFolderOption) : m_givenFolder);
    if (const QString problem = ApplicationFolder::Prepare(folder); !problem.isEmpty()) {
        m_prompter.say(QStringLiteral("error: ") + problem);
        return 1;
    }
    CommandInput input{folder.folder, parser, parser.positionalArguments(), m_prompter, m_out, m_keptUntilExit};
    m_prompter.answerYes = m_answerYes || parser.isSet(kYesOption);
    try {
        command.run(input);
    } catch (const CommandError& error) {
        m_out.flush();
        if (!error.text.isEmpty())
            m_prompter.say(QStringLiteral("error: ") + error.text);
        return error.exitCode;
    }
    m_out.flush();
    return 0;
}

void CliApplication::printUsage()
{
    m_out << "Usage: " << CliHelp::Usage() << "\n\n" << CliHelp::Description() << "\n\nCommands:\n";
    for (const CliCommand& command : AllCommands())
        m_out << "  " << (command.name + u' ' + command.usage()).leftJustified(34) << ' '
              << command.summary << '\n';
    m_out << "\n\"kavra-cli COMMAND --help\" describes a command's options.\n";
}

void CliApplication::printCommandHelp(const CliCommand& command, const QString& optionsHelp)
{
    m_out << "Usage: kavra-cli [--app-folder DIR] " << command.name;
    if (!command.usage().isEmpty())
        m_out << ' ' << command.usage();
    m_out << " [OPTIONS]\n\n" << command.summary << "\n\n" << optionsHelp;
}

int CliApplication::usageError(const QString& text, const QString& commandName)
{
    const QString hint = commandName.isEmpty() ? QStringLiteral("kavra-cli --help")
                                               : QStringLiteral("kavra-cli ") + commandName + QStringLiteral(" --help");
    m_prompter.say(QStringLiteral("error: ") + text + QStringLiteral(" (see ") + hint + u')');
    return kUsageExitCode;
}

} // namespace kavra::cli
