#include "platform/ProgramOptions.h"

#include "text/ManPage.h"

#include <QList>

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
        if (arguments[i] == QLatin1String("--man-page")) {
            options.action = Action::ManPage;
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

namespace {

struct OptionHelp {
    QString flags;
    QString description;
};

QList<OptionHelp> Options(const QString& defaultFolder)
{
    return {{QStringLiteral("--app-folder DIR"),
             QStringLiteral("the folder the program keeps its data in (default: the program's folder when it "
                            "holds portable.txt or data files, else ")
                 + defaultFolder + u')'},
            {QStringLiteral("-h, --help"), QStringLiteral("show this help and end")},
            {QStringLiteral("-v, --version"), QStringLiteral("show the version and end")}};
}

// `text` filled into lines of at most `width` characters.
QStringList Wrapped(const QString& text, qsizetype width)
{
    QStringList lines{QString()};
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!lines.last().isEmpty() && lines.last().size() + 1 + word.size() > width)
            lines << QString();
        if (!lines.last().isEmpty())
            lines.last() += u' ';
        lines.last() += word;
    }
    return lines;
}

// The programs that come together, for SEE ALSO.
const char* const Programs[] = {"kavra", "kavra-cli", "sorvane", "ostrel"};

} // namespace

QString ProgramHelp::Text() const
{
    constexpr qsizetype FlagsWidth = 18;
    QString text =
        QStringLiteral("Usage: ") + usage + QStringLiteral("\n\n") + description + QStringLiteral("\n\nOptions:\n");
    for (const OptionHelp& option : Options(defaultFolder)) {
        const QStringList lines = Wrapped(option.description, 78 - 2 - FlagsWidth);
        text += QStringLiteral("  ") + option.flags.leftJustified(FlagsWidth) + lines.first() + u'\n';
        for (qsizetype i = 1; i < lines.size(); ++i)
            text += QString(2 + FlagsWidth, u' ') + lines[i] + u'\n';
    }
    return text;
}

QString ProgramHelp::ManPage(const QString& version) const
{
    kavra::ManPage page(program, summary, version);
    page.Synopsis(usage);
    page.Section(QStringLiteral("Description"));
    page.Paragraphs(description);
    page.Section(QStringLiteral("Options"));
    for (const OptionHelp& option : Options(defaultFolder))
        page.Item(option.flags, option.description);
    page.Section(QStringLiteral("See also"));
    QStringList others;
    for (const char* other : Programs) {
        if (program != QLatin1String(other))
            others << QStringLiteral("\\fB%1\\fR(1)").arg(kavra::ManPage::Escape(QString::fromLatin1(other)));
    }
    // Already marked up: written as it stands.
    page.Raw(others.join(QStringLiteral(", ")));
    return page.Text();
}

QString ProgramHelp::Answer(ProgramOptions::Action action, const QString& version) const
{
    switch (action) {
    case ProgramOptions::Action::Help:
        return Text();
    case ProgramOptions::Action::ManPage:
        return ManPage(version);
    case ProgramOptions::Action::Version:
        return program + u' ' + version + u'\n';
    case ProgramOptions::Action::Run:
    case ProgramOptions::Action::Error:
        break;
    }
    return QString();
}

} // namespace kavra
