#include "PathMapOption.h"

#include "CliCommand.h"
#include "CommandError.h"
#include "PrintableText.h"

namespace kavra::cli {

QCommandLineOption PathMapOption()
{
    return QCommandLineOption(
        QStringLiteral("map"),
        QStringLiteral("Rewrite the paths that start with the folder OLD to start with NEW; repeat for several "
                       "(the longest match wins). A Windows OLD such as C:\\Emus matches in any letter case, and "
                       "the \\ after it become / when NEW is not a Windows path."),
        QStringLiteral("OLD=NEW"));
}

QList<ImportPathMap::Mapping> PathMappings(const CommandInput& input)
{
    QList<ImportPathMap::Mapping> mappings;
    for (const QString& text : input.parser.values(QStringLiteral("map"))) {
        const auto mapping = ImportPathMap::Parse(text);
        if (!mapping)
            throw CommandError{QStringLiteral("--map takes OLD=NEW, each without line breaks, not \"") + PrintableText(text)
                                   + u'"',
                               kUsageExitCode};
        mappings.append(*mapping);
    }
    return mappings;
}

} // namespace kavra::cli
