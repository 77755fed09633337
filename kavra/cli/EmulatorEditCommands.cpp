// Setting up emulators without the emulator editor: add-emulator and delete-emulator.
#include "CliCatalogue.h"
#include "CliCommand.h"
#include "CommandError.h"
#include "catalogue/DataFormat.h"
#include "emulators/EmulatorEdits.h"

#include <QFileInfo>

namespace kavra::cli {

namespace {

QString AbsolutePath(const QString& path)
{
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

// The emulators file holds each of these on a line of its own.
void RequireOneLine(const CommandInput& input, const char* option)
{
    if (!IsStorable(input.value(option)))
        throw CommandError{QStringLiteral("--%1 cannot hold a line break").arg(QLatin1String(option)), kUsageExitCode};
}

} // namespace

void RunAddEmulator(CommandInput& input)
{
    if (input.isSet("preset"))
        return RunAddPreset(input);
    for (const char* option : {"name", "core", "rom-folder"}) {
        if (input.isSet(option))
            throw CommandError{QStringLiteral("--%1 goes with --preset").arg(QLatin1String(option)), kUsageExitCode};
    }
    if (input.arguments.size() != 1)
        throw CommandError{QStringLiteral("add-emulator expects a NAME (or --preset NAME)"), kUsageExitCode};
    const QString exe = input.value("exe");
    if (exe.isEmpty())
        throw CommandError{QStringLiteral("add-emulator needs the emulator's program (--exe PATH)"), kUsageExitCode};
    const bool singleGame = input.isSet("single-game");
    if (singleGame && (input.isSet("single-image") || input.isSet("full-path")))
        throw CommandError{QStringLiteral("--single-image and --full-path do not apply to a single-game emulator"),
                           kUsageExitCode};

    for (const char* option : {"exe", "system", "version", "extract-path"})
        RequireOneLine(input, option);

    CliCatalogue catalogue(input.appFolder, input.prompter);
    catalogue.Load(CliCatalogue::Access::Change);
    AppContext& context = catalogue.context();
    EmulatorRecord details = EmulatorEdits::NewEmulator(context);
    details.strName = input.arguments[0];
    details.strEXE = AbsolutePath(exe);
    details.strSystem = input.value("system");
    details.strVersion = input.value("version");
    details.strExtractDirectory = AbsolutePath(input.value("extract-path"));
    details.booDirectLaunch = !input.isSet("batch");
    details.booSingleImage = input.isSet("single-image");
    details.booIncludeFullPath = input.isSet("full-path");
    details.booProcessZips = input.isSet("process-zips");
    details.booSingleGameEmulator = singleGame;
    details.booParametersBeforeFile = !input.isSet("parameters-after");

    const EmulatorEdits::StoreResult result = EmulatorEdits::Add(context, details);
    if (!result.stored()) {
        EmulatorNames::Check problem = result.name;
        if (result.dropped)
            problem.problem = EmulatorNames::Problem::Empty;
        throw CommandError{EmulatorNames::ProblemText(problem)};
    }
    // A single-game emulator's game comes with it, in the same change.
    catalogue.Save(singleGame ? CatalogueFile::Emulators | CatalogueFile::Games : CatalogueFileSet(CatalogueFile::Emulators));
    input.out << QStringLiteral("added %1\n").arg(result.name.name);
}

void RunDeleteEmulator(CommandInput& input)
{
    CliCatalogue catalogue(input.appFolder, input.prompter);
    catalogue.Load(CliCatalogue::Access::Change, true);
    Catalogue& data = catalogue.context().catalogue;
    const int index = catalogue.EmulatorNamed(input.arguments[0]);
    const QString name = data.emulator(EmulatorId(index)).strName;
    const qsizetype games = catalogue.Games(index).size();
    const QList<ResourceEntry> registry = data.gcolResources;
    EmulatorEdits::Delete(data, index);
    // One change: the emulator never stays without its games, nor its games without it.
    CatalogueFileSet files = CatalogueFile::Emulators;
    if (games > 0)
        files |= CatalogueFile::Games;
    if (data.gcolResources != registry)
        files |= CatalogueFile::Resources;
    catalogue.Save(files);
    input.out << QStringLiteral("deleted %1 and its %2 game(s)\n").arg(name).arg(games);
}

} // namespace kavra::cli
