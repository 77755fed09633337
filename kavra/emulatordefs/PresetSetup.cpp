#include "emulatordefs/PresetSetup.h"

#include "app/AppContext.h"
#include "emulators/EmulatorEdits.h"
#include "emulators/EmulatorNames.h"
#include "launch/LaunchDialect.h"

namespace kavra {

namespace {

// One emulator to make: its system and, for a front end of cores, its core.
struct Choice {
    const DefinitionSystem* system = nullptr;
    const DefinitionCore* core = nullptr;
    QString corePath;
};

QString SystemIds(const EmulatorDefinition& definition)
{
    QStringList ids;
    for (const DefinitionSystem& system : definition.systems)
        ids.append(QStringLiteral("%1 (%2)").arg(system.id, system.name));
    return ids.join(QStringLiteral(", "));
}

QString Packages(const QList<const DefinitionCore*>& cores)
{
    QStringList packages;
    for (const DefinitionCore* core : cores) {
        if (!core->package.isEmpty() && !packages.contains(core->package))
            packages.append(core->package);
    }
    return packages.isEmpty() ? QString()
                              : QStringLiteral("; Debian packages: ") + packages.join(QStringLiteral(", "));
}

// The cores the request names, or every core of the chosen system.
QString ChooseCores(const EmulatorDefinition& definition, const EmulatorDetection& detection,
                    const PresetSetup::Request& request, const DefinitionSystem* system, QList<Choice>& choices)
{
    QList<const DefinitionCore*> wanted;
    for (const QString& name : request.cores) {
        const DefinitionCore* core = definition.Core(name);
        if (!core)
            return QStringLiteral("%1 has no core \"%2\"").arg(definition.name, name);
        wanted.append(core);
    }
    const bool named = !wanted.isEmpty();
    if (!named) {
        for (const DefinitionCore& core : definition.cores) {
            if (!system || core.systems.contains(system->id))
                wanted.append(&core);
        }
    }
    if (wanted.isEmpty())
        return QStringLiteral("%1 has no core for %2").arg(definition.name, system->name);
    for (const DefinitionCore* core : std::as_const(wanted)) {
        const QString path = detection.CorePath(core->id);
        if (path.isEmpty()) {
            if (named)
                return QStringLiteral("the %1 core of %2 is not installed%3")
                    .arg(core->name, definition.name, Packages({core}));
            continue;
        }
        const DefinitionSystem* coreSystem = system ? system : definition.System(core->systems.value(0));
        choices.append({coreSystem, core, path});
    }
    if (choices.isEmpty())
        return QStringLiteral("no core of %1%2 is installed; looked in %3%4")
            .arg(definition.name, system ? QStringLiteral(" for ") + system->name : QString(),
                 definition.coreFolders.join(QStringLiteral(", ")), Packages(wanted));
    return {};
}

QString ChooseSystems(const EmulatorDefinition& definition, const EmulatorDetection& detection,
                      const PresetSetup::Request& request, QList<Choice>& choices)
{
    const DefinitionSystem* system = nullptr;
    if (!request.system.isEmpty()) {
        system = definition.System(request.system);
        if (!system)
            return QStringLiteral("%1 does not run \"%2\"; it runs %3")
                .arg(definition.name, request.system, SystemIds(definition));
    }
    if (!definition.cores.isEmpty())
        return ChooseCores(definition, detection, request, system, choices);
    if (!request.cores.isEmpty())
        return QStringLiteral("%1 loads no cores").arg(definition.name);
    if (!system && definition.systems.size() > 1)
        return QStringLiteral("%1 runs several systems; choose one of %2").arg(definition.name, SystemIds(definition));
    choices.append({system ? system : &definition.systems.first(), nullptr, {}});
    return {};
}

QString DefaultName(const EmulatorDefinition& definition, const Choice& choice)
{
    if (choice.core)
        return definition.name + u' ' + choice.core->name;
    if (definition.systems.size() > 1)
        return QStringLiteral("%1 (%2)").arg(definition.name, choice.system->name);
    return definition.name;
}

// Fills in the places a text names; false when it names the ROM folder and none was given.
bool Expand(QString& text, const Choice& choice, const PresetSetup::Request& request)
{
    const LaunchDialect dialect = LaunchDialect::Native();
    if (text.contains(QLatin1String("{roms}"))) {
        if (request.romFolder.isEmpty())
            return false;
        text.replace(QLatin1String("{roms}"), dialect.quote(request.romFolder));
    }
    text.replace(QLatin1String("{system}"), choice.system->id);
    text.replace(QLatin1String("{core}"), dialect.quote(choice.corePath));
    return true;
}

bool ExpandParameter(ParameterRecord& record, const Choice& choice, const PresetSetup::Request& request)
{
    bool complete = Expand(record.strParameter, choice, request) && Expand(record.strRangeParameter, choice, request);
    for (ParameterOption& option : record.Options)
        complete = Expand(option.strValue, choice, request) && complete;
    return complete;
}

PresetSetup::Emulator MakeOne(const EmulatorDefinition& definition, const Choice& choice,
                              const PresetSetup::Request& request, const EmulatorRecord& base, const QString& program,
                              const QString& version, const DetectionEnvironment& environment)
{
    PresetSetup::Emulator made;
    EmulatorRecord& emulator = made.emulator;
    emulator = base;
    emulator.strName = request.name.isEmpty() ? DefaultName(definition, choice) : request.name;
    emulator.strSystem = choice.system->name;
    emulator.strVersion = version;
    emulator.strEXE = program;
    emulator.strConfigurationFile = environment.Expanded(definition.configurationFile);
    const DefinitionLaunch launch = choice.system->launch.Over(definition.launch);
    emulator.booSingleImage = launch.singleImage.value_or(true);
    emulator.booIncludeFullPath = launch.fullPath.value_or(true);
    emulator.booProcessZips = launch.processZips.value_or(false);
    emulator.booParametersBeforeFile = launch.parametersBefore.value_or(true);
    made.extensions = choice.system->extensions;

    QList<ParameterRecord> parameters;
    QStringList withoutRoms;
    QStringList forVersions;
    if (launch.prefix) {
        ParameterRecord prefix;
        prefix.strDescription = launch.prefixName.value_or(QStringLiteral("Before the game file"));
        prefix.strParameter = *launch.prefix;
        prefix.bytType = ptFilenamePrefix;
        if (ExpandParameter(prefix, choice, request))
            parameters.append(prefix);
        else
            withoutRoms.append(prefix.strDescription);
    }
    const QVersionNumber known = VersionRange::FromText(version);
    for (const DefinitionParameter& parameter : definition.parameters) {
        if (!parameter.systems.isEmpty() && !parameter.systems.contains(choice.system->id))
            continue;
        if (!parameter.versions.Contains(known)) {
            if (known.isNull())
                forVersions.append(QStringLiteral("%1 (%2)").arg(parameter.record.strDescription,
                                                                  parameter.versions.text()));
            continue;
        }
        ParameterRecord record = parameter.record;
        if (ExpandParameter(record, choice, request))
            parameters.append(record);
        else
            withoutRoms.append(record.strDescription);
    }
    if (parameters.isEmpty())
        parameters.append(ParameterRecord{});
    emulator.Parameters = parameters;

    if (!forVersions.isEmpty())
        made.notes.append(QStringLiteral("the version of %1 is not known, so these parameters for particular "
                                         "versions were left out: %2")
                              .arg(definition.name, forVersions.join(QStringLiteral(", "))));
    if (!withoutRoms.isEmpty())
        made.notes.append(QStringLiteral("no ROM folder was given, so these parameters were left out: %1")
                              .arg(withoutRoms.join(QStringLiteral(", "))));
    return made;
}

} // namespace

QString PresetSetup::NotInstalledText(const EmulatorDefinition& definition, const EmulatorDetection& detection)
{
    QString text = QStringLiteral("%1 is not installed (looked in %2)")
                       .arg(definition.name, detection.lookedIn.join(QStringLiteral("; ")));
    if (!definition.package.isEmpty())
        text += QStringLiteral("; Debian package: ") + definition.package;
    return text;
}

PresetSetup::Made PresetSetup::Make(const EmulatorDefinition& definition, const EmulatorDetection& detection,
                                    const Request& request, const EmulatorRecord& base,
                                    const DetectionEnvironment& environment)
{
    Made made;
    const QString program = request.program.isEmpty() ? detection.program : request.program;
    if (program.isEmpty()) {
        made.problem = NotInstalledText(definition, detection);
        return made;
    }
    QList<Choice> choices;
    made.problem = ChooseSystems(definition, detection, request, choices);
    if (!made.ok())
        return made;
    if (!request.name.isEmpty() && choices.size() > 1) {
        made.problem = QStringLiteral("a name can be given to one emulator only, but %1 cores were chosen")
                           .arg(choices.size());
        return made;
    }
    const QString version = request.version.isEmpty() ? detection.version : request.version;
    for (const Choice& choice : std::as_const(choices))
        made.emulators.append(MakeOne(definition, choice, request, base, program, version, environment));
    return made;
}

PresetSetup::Added PresetSetup::Add(AppContext& context, const QList<Emulator>& emulators)
{
    Added added;
    QStringList names;
    for (const Emulator& made : emulators) {
        const EmulatorNames::Check check = EmulatorNames::CheckName(context.catalogue, made.emulator.strName, -1);
        if (!check.ok()) {
            added.problem = EmulatorNames::ProblemText(check);
            return added;
        }
        for (const QString& other : std::as_const(names)) {
            if (other.compare(check.name, Qt::CaseInsensitive) == 0) {
                added.problem = QStringLiteral("two of the new emulators would be named \"%1\"").arg(other);
                return added;
            }
        }
        names.append(check.name);
    }
    for (const Emulator& made : emulators) {
        int index = -1;
        const EmulatorEdits::StoreResult result = EmulatorEdits::Add(context, made.emulator, &index);
        // The names were checked above, so only a fault in the catalogue stops this.
        if (!result.stored()) {
            // Last first, so that each gives its handle back.
            for (auto earlier = added.indices.crbegin(); earlier != added.indices.crend(); ++earlier)
                EmulatorEdits::DropEmulator(context.catalogue, *earlier);
            added.indices.clear();
            added.problem = EmulatorNames::ProblemText(result.name);
            return added;
        }
        // Adding stores everything but the parameters, which the editor changes in place.
        context.catalogue.emulator(EmulatorId(index)).Parameters = made.emulator.Parameters;
        added.indices.append(index);
    }
    return added;
}

} // namespace kavra
