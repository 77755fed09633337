#include "CliHelp.h"

#include "CliCommand.h"
#include "CommandError.h"
#include "text/ManPage.h"

#include <QStringList>

namespace kavra::cli {

namespace {

QString ShellWords(const QStringList& words)
{
    return words.join(u' ');
}

QStringList LongNames(const QList<QCommandLineOption>& options)
{
    QStringList names;
    for (const QCommandLineOption& option : options) {
        for (const QString& name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }
    return names;
}

// How the value of an option is completed: folders, files, or not at all.
QString ValueCompletion(const QCommandLineOption& option)
{
    const QString value = option.valueName();
    if (value == QLatin1String("DIR"))
        return QStringLiteral("mapfile -t COMPREPLY < <(compgen -d -- \"$cur\")");
    if (value == QLatin1String("FILE") || value == QLatin1String("PATH"))
        return QStringLiteral("mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")");
    return QString();
}

} // namespace

QString CliHelp::Usage()
{
    return QStringLiteral("kavra-cli [--app-folder DIR] [--yes] COMMAND [ARGUMENTS] [OPTIONS]");
}

QString CliHelp::Description()
{
    return QStringLiteral("Works on the catalogue in the application folder: the program's folder when it holds\n"
                          "portable.txt, Kavra.INI or Emulators.KAV, else ~/.local/share/Kavra. A folder without\n"
                          "a catalogue gets an empty one.");
}

QList<QCommandLineOption> CliHelp::CommonOptions()
{
    return {{QStringLiteral("app-folder"),
             QStringLiteral("The application folder (default: the program's folder when it holds "
                            "portable.txt, Kavra.INI or Emulators.KAV, else ~/.local/share/Kavra)."),
             QStringLiteral("DIR")},
            {{QStringLiteral("y"), QStringLiteral("yes")}, QStringLiteral("Answer Yes to every question.")},
            {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")}};
}

QString CliHelp::OptionFlags(const QCommandLineOption& option)
{
    QString flags = LongNames({option}).join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        flags += u' ' + option.valueName();
    return flags;
}

QString CliHelp::ManPage(const QString& version)
{
    kavra::ManPage page(QStringLiteral("kavra-cli"), QStringLiteral("the Kavra catalogue from the command line"),
                        version);
    page.Synopsis(Usage());
    page.Section(QStringLiteral("Description"));
    page.Paragraphs(Description() + QStringLiteral("\n\n\"kavra-cli COMMAND --help\" describes a command's options."));
    page.Section(QStringLiteral("Options"));
    for (const QCommandLineOption& option : CommonOptions())
        page.Item(OptionFlags(option), option.description());
    page.Paragraphs(QStringLiteral("They may stand before the command or among its own options."));
    page.Section(QStringLiteral("Commands"));
    for (const CliCommand& command : AllCommands()) {
        page.Subsection(command.name + (command.usage().isEmpty() ? QString() : u' ' + command.usage()));
        page.Paragraphs(command.summary);
        for (const QCommandLineOption& option : command.options)
            page.Item(OptionFlags(option), option.description());
    }
    page.Section(QStringLiteral("Exit status"));
    page.Item(QStringLiteral("0"), QStringLiteral("The command did its work."));
    page.Item(QStringLiteral("1"), QStringLiteral("It failed; one line on standard error says why."));
    page.Item(QString::number(kUsageExitCode), QStringLiteral("The command, its arguments or options were wrong."));
    page.Item(QString::number(kGameEndedBadlyExitCode),
              QStringLiteral("launch: the game ran (its play is saved), but its emulator ended with an error code "
                             "or by a signal."));
    page.Section(QStringLiteral("See also"));
    page.Raw(QStringLiteral("\\fBkavra\\fR(1), \\fBsorvane\\fR(1), \\fBostrel\\fR(1)"));
    return page.Text();
}

QString CliHelp::BashCompletion()
{
    QStringList commands;
    QString commandOptions;
    QString valueOptions;
    for (const CliCommand& command : AllCommands()) {
        commands << command.name;
        commandOptions += QStringLiteral("        %1) options=\"%2\" ;;\n")
                              .arg(command.name, ShellWords(LongNames(command.options + CommonOptions())));
        for (const QCommandLineOption& option : command.options) {
            if (option.valueName().isEmpty())
                continue;
            const QString completion = ValueCompletion(option);
            for (const QString& name : LongNames({option}))
                valueOptions += QStringLiteral("        \"%1 %2\") %3 ;;\n")
                                    .arg(command.name, name,
                                         completion.isEmpty() ? QStringLiteral("return")
                                                              : completion + QStringLiteral("; return"));
        }
    }
    return QStringLiteral(R"(# bash completion for kavra-cli (made by kavra-cli --bash-completion)
_kavra_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    local command="" options i
    COMPREPLY=()
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            --app-folder) ((i++)) ;;
            -*) ;;
            *) command=${COMP_WORDS[i]}; break ;;
        esac
    done
    compopt -o filenames 2>/dev/null
    if [[ $prev == --app-folder ]]; then
        mapfile -t COMPREPLY < <(compgen -d -- "$cur"); return
    fi
    case "$command $prev" in
%1    esac
    compopt +o filenames 2>/dev/null
    if [[ -z $command || $command == help ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "%2" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "%3" -- "$cur"))
        fi
        return
    fi
    case $command in
%4        *) options="" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    else
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    fi
}
complete -F _kavra_cli kavra-cli
)")
        .arg(valueOptions, ShellWords(LongNames(CommonOptions())), ShellWords(commands << QStringLiteral("help")),
             commandOptions);
}

} // namespace kavra::cli
