// Ready-made emulators from the command line: detect-emulators and add-emulator --preset.
#include "CliCatalogue.h"
#include "CliCommand.h"
#include "CommandError.h"
#include "TerminalPrompter.h"
#include "catalogue/DataFormat.h"
#include "emulatordefs/DefinitionLibrary.h"
#include "emulatordefs/EmulatorDetector.h"
#include "emulatordefs/PresetSetup.h"
#include "emulatordefs/VersionProbe.h"
#include "emulators/EmulatorEdits.h"
#include "platform/ApplicationFolder.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kavra::cli {

namespace {

// The definitions, with a warning for each file left out.
DefinitionLibrary LoadDefinitions(const CommandInput& input)
{
    const QString shared = ApplicationFolder::SharedDataFolder(QCoreApplication::applicationDirPath());
    DefinitionLibrary library = DefinitionLibrary::Load(DefinitionLibrary::Folders(shared, input.appFolder));
    for (const ReadError& error : library.errors())
        input.prompter.say(QStringLiteral("warning: ") + error.text() + QStringLiteral("; left out"));
    return library;
}

QString SystemNames(const EmulatorDefinition& definition, const QStringList& ids = {})
{
    QStringList names;
    for (const DefinitionSystem& system : definition.systems) {
        if (ids.isEmpty() || ids.contains(system.id))
            names.append(system.name);
    }
    return names.join(QStringLiteral(", "));
}

QString Extensions(const EmulatorDefinition& definition, const QStringList& ids = {})
{
    QStringList extensions;
    for (const DefinitionSystem& system : definition.systems) {
        if (!ids.isEmpty() && !ids.contains(system.id))
            continue;
        for (const QString& extension : system.extensions) {
            if (!extensions.contains(extension))
                extensions.append(extension);
        }
    }
    return extensions.join(u' ');
}

QString PackageText(const QString& package)
{
    return package.isEmpty() ? QStringLiteral("no Debian package") : QStringLiteral("Debian package ") + package;
}

void WriteDefinitionRow(ListingTable& table, const EmulatorDefinition& definition, const EmulatorDetection& found)
{
    const QString systems = SystemNames(definition);
    const QString extensions = Extensions(definition);
    const QString foundBy = EmulatorDetection::FoundByText(found.foundBy);
    const QString lookedIn = found.lookedIn.join(QStringLiteral("; "));
    QString text;
    if (table.WantsText()) {
        const QString title = (definition.name + u' ' + found.version).trimmed();
        text = definition.id.leftJustified(12) + u' ' + title.leftJustified(28) + u' ';
        text += found.found() ? QStringLiteral("%1 (%2)  %3").arg(found.program, foundBy, systems)
                              : QStringLiteral("not installed (%1; looked in %2)").arg(PackageText(definition.package),
                                                                                      lookedIn);
    }
    table.addRow({definition.id, QString(), definition.name, systems, extensions, found.found(), found.program,
                  found.version, foundBy, lookedIn, definition.package},
                 text);
}

void WriteCoreRow(ListingTable& table, const EmulatorDefinition& definition, const DefinitionCore& core,
                  const QString& path)
{
    const QString systems = SystemNames(definition, core.systems);
    const QString lookedIn = definition.coreFolders.join(QStringLiteral("; "));
    QString text;
    if (table.WantsText()) {
        text = QStringLiteral("  ") + core.id.leftJustified(15) + u' ' + core.name.leftJustified(23) + u' ';
        text += path.isEmpty() ? QStringLiteral("not installed (%1)").arg(PackageText(core.package))
                               : path + QStringLiteral("  ") + systems;
    }
    table.addRow({definition.id, core.id, core.name, systems, Extensions(definition, core.systems), !path.isEmpty(),
                  path, QString(), path.isEmpty() ? QString() : QStringLiteral("core folder"), lookedIn, core.package},
                 text);
}

// The definition named on the command line; the error lists the names there are.
const EmulatorDefinition& DefinitionNamed(const DefinitionLibrary& library, const QString& name)
{
    if (const EmulatorDefinition* definition = library.Find(name))
        return *definition;
    QStringList ids;
    for (const EmulatorDefinition& definition : library.definitions())
        ids.append(definition.id);
    throw CommandError{QStringLiteral("there is no ready-made emulator \"%1\"; there are: %2")
                           .arg(name, ids.join(QStringLiteral(", "))),
                       kUsageExitCode};
}

} // namespace

void RunDetectEmulators(CommandInput& input)
{
    const ListingTable::Format format = RequestedFormat(input);
    const DefinitionLibrary library = LoadDefinitions(input);
    const QList<EmulatorDefinition>& definitions = library.definitions();
    QList<EmulatorDetection> detections = EmulatorDetector(DetectionEnvironment::FromSystem()).Detect(definitions);
    if (!input.isSet("no-versions")) {
        QList<const EmulatorDefinition*> probed;
        for (const EmulatorDefinition& definition : definitions)
            probed.append(&definition);
        VersionProbe::Probe(detections, probed);
    }

    ListingTable table({QStringLiteral("preset"), QStringLiteral("core"), QStringLiteral("name"),
                        QStringLiteral("systems"), QStringLiteral("extensions"), QStringLiteral("installed"),
                        QStringLiteral("path"), QStringLiteral("version"), QStringLiteral("found-by"),
                        QStringLiteral("looked-in"), QStringLiteral("package")},
                       input.out, format);
    const bool installedOnly = input.isSet("installed");
    for (qsizetype i = 0; i < definitions.size(); ++i) {
        const EmulatorDefinition& definition = definitions[i];
        const EmulatorDetection& found = detections[i];
        if (installedOnly && !found.found())
            continue;
        WriteDefinitionRow(table, definition, found);
        for (const DefinitionCore& core : definition.cores) {
            const QString path = found.CorePath(core.id);
            if (!installedOnly || !path.isEmpty())
                WriteCoreRow(table, definition, core, path);
        }
    }
    table.end();
}

void RunAddPreset(CommandInput& input)
{
    for (const char* option : {"batch", "single-image", "full-path", "process-zips", "single-game", "parameters-after"}) {
        if (input.isSet(option))
            throw CommandError{QStringLiteral("--%1 does not go with --preset: a ready-made emulator brings its own "
                                              "launch options (change them later in the emulator editor)")
                                   .arg(QLatin1String(option)),
                               kUsageExitCode};
    }
    if (!input.arguments.isEmpty())
        throw CommandError{QStringLiteral("add-emulator --preset takes no NAME; use --name to choose one"),
                           kUsageExitCode};
    for (const char* option : {"name", "system", "version", "exe", "extract-path", "rom-folder"}) {
        if (!IsStorable(input.value(option)))
            throw CommandError{QStringLiteral("--%1 cannot hold a line break").arg(QLatin1String(option)),
                               kUsageExitCode};
    }

    const DefinitionLibrary library = LoadDefinitions(input);
    const EmulatorDefinition& definition = DefinitionNamed(library, input.value("preset"));
    const DetectionEnvironment environment = DetectionEnvironment::FromSystem();
    QList<EmulatorDetection> detections{EmulatorDetector(environment).Detect(definition)};
    PresetSetup::Request request;
    request.system = input.value("system");
    request.cores = input.parser.values(QStringLiteral("core"));
    request.name = input.value("name");
    request.version = input.value("version");
    if (input.isSet("exe")) {
        request.program = QFileInfo(input.value("exe")).absoluteFilePath();
        detections.first().program = request.program;
    }
    if (input.isSet("rom-folder"))
        request.romFolder = QFileInfo(input.value("rom-folder")).absoluteFilePath();
    if (request.version.isEmpty() && detections.first().found())
        VersionProbe::Probe(detections, {&definition});

    CliCatalogue catalogue(input.appFolder, input.prompter);
    catalogue.Load(CliCatalogue::Access::Change);
    AppContext& context = catalogue.context();
    EmulatorRecord base = EmulatorEdits::NewEmulator(context);
    if (input.isSet("extract-path"))
        base.strExtractDirectory = QFileInfo(input.value("extract-path")).absoluteFilePath();
    const PresetSetup::Made made = PresetSetup::Make(definition, detections.first(), request, base, environment);
    if (!made.ok())
        throw CommandError{made.problem};
    const PresetSetup::Added added = PresetSetup::Add(context, made.emulators);
    if (!added.ok())
        throw CommandError{added.problem};
    catalogue.Save(CatalogueFile::Emulators);
    if (request.version.isEmpty() && !detections.first().versionProblem.isEmpty())
        input.prompter.say(QStringLiteral("note: cannot tell the version of %1: %2 (give it with --version)")
                               .arg(definition.name, detections.first().versionProblem));
    for (const PresetSetup::Emulator& emulator : made.emulators) {
        const EmulatorRecord& record = emulator.emulator;
        input.out << QStringLiteral("added %1 (%2%3; extensions: %4)\n")
                         .arg(record.strName, record.strSystem,
                              record.strVersion.isEmpty() ? QString() : QStringLiteral("; version ") + record.strVersion,
                              emulator.extensions.join(u' '));
        for (const QString& note : emulator.notes)
            input.prompter.say(QStringLiteral("note: ") + note);
    }
}

} // namespace kavra::cli
