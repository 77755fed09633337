#include "platform/ProgramOptions.h"

namespace kavra {

ProgramOptions ProgramOptions::Parse(const QStringList& arguments, int argumentCount)
{
    ProgramOptions options;
    const auto fail = [&options](const QString& text) {
        options.action = Action::Error;
        options.error = text;
        return options;
    };
    // Help and version win wherever they stand, so that a wrong option beside
    // them still gets the help.
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
        if (arguments[i] == QLatin1String("--help") || arguments[i] == QLatin1String("-h")) {
            options.action = Action::Help;
            return options;
        }
        if (arguments[i] == QLatin1String("--version") || arguments[i] == QLatin1String("-v")) {
            options.action = Action::Version;
            return options;
        }
    }
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || !argument.startsWith(u'-') || argument == QLatin1String("-")) {
            options.arguments << argument;
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--app-folder")) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                return fail(QStringLiteral("--app-folder needs a folder"));
            options.appFolder = arguments[++i];
        } else if (argument.startsWith(QLatin1String("--app-folder="))) {
            options.appFolder = argument.mid(argument.indexOf(u'=') + 1);
            if (options.appFolder.isEmpty())
                return fail(QStringLiteral("--app-folder needs a folder"));
        } else {
            return fail(QStringLiteral("unknown option ") + argument);
        }
    }
    if (options.arguments.size() != argumentCount)
        return fail(argumentCount == 0 ? QStringLiteral("unexpected argument ") + options.arguments.first()
                                       : QStringLiteral("expected %1 argument(s)").arg(argumentCount));
    return options;
}

QStringList ProgramOptions::FromArgv(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QString ProgramOptions::HelpText(const QString& usage, const QString& description, const QString& defaultFolder)
{
    return QStringLiteral("Usage: ") + usage + QStringLiteral("\n\n") + description + QStringLiteral("\n\nOptions:\n")
           + QStringLiteral("  --app-folder DIR  the folder the program keeps its data in (default: the\n"
                            "                    program's folder when it holds portable.txt or data files,\n"
                            "                    else ")
           + defaultFolder
           + QStringLiteral(")\n"
                            "  -h, --help        show this help and end\n"
                            "  -v, --version     show the version and end\n");
}

} // namespace kavra
