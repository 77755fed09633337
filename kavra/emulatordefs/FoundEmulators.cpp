#include "emulatordefs/FoundEmulators.h"

#include "emulatordefs/EmulatorDetector.h"
#include "emulatordefs/VersionProbe.h"
#include "emulators/EmulatorEdits.h"
#include "emulators/EmulatorNames.h"
#include "app/AppContext.h"

#include <algorithm>

namespace kavra {

FoundEmulators FoundEmulators::Find(const AppContext& context)
{
    return Find(DefinitionLibrary::Load(DefinitionLibrary::Folders(context)), DetectionEnvironment::FromSystem());
}

FoundEmulators FoundEmulators::Find(DefinitionLibrary library, DetectionEnvironment environment)
{
    FoundEmulators found;
    found.m_library = std::move(library);
    found.m_environment = std::move(environment);
    found.m_detections = EmulatorDetector(found.m_environment).Detect(found.m_library.definitions());
    found.m_rows = PresetList::Rows(found.m_library.definitions(), found.m_detections);
    return found;
}

qsizetype FoundEmulators::IndexOf(const QString& definitionId) const
{
    const QList<EmulatorDefinition>& definitions = m_library.definitions();
    for (qsizetype i = 0; i < definitions.size(); ++i) {
        if (definitions[i].id == definitionId)
            return i;
    }
    return -1;
}

QList<FoundEmulators::Program> FoundEmulators::Programs() const
{
    QList<Program> programs;
    const QList<EmulatorDefinition>& definitions = m_library.definitions();
    for (qsizetype i = 0; i < definitions.size() && i < m_detections.size(); ++i) {
        const QString& path = m_detections[i].program;
        const bool known = std::any_of(programs.cbegin(), programs.cend(),
                                       [&path](const Program& program) { return program.path == path; });
        if (!path.isEmpty() && !known)
            programs.append({definitions[i].name, path});
    }
    std::stable_sort(programs.begin(), programs.end(), [](const Program& a, const Program& b) {
        return a.title.compare(b.title, Qt::CaseInsensitive) < 0;
    });
    return programs;
}

QStringList FoundEmulators::Extensions(const PresetList::Row& row) const
{
    const qsizetype index = IndexOf(row.definitionId);
    const DefinitionSystem* system = index < 0 ? nullptr : m_library.definitions()[index].System(row.systemId);
    return system ? system->extensions : QStringList();
}

QString FoundEmulators::NotFoundText(const PresetList::Row& row) const
{
    const qsizetype index = IndexOf(row.definitionId);
    if (row.installed || index < 0)
        return {};
    const EmulatorDefinition& definition = m_library.definitions()[index];
    const EmulatorDetection& detection = m_detections[index];
    if (row.coreId.isEmpty() || !detection.found())
        return PresetSetup::NotInstalledText(definition, detection);
    const DefinitionCore* core = definition.Core(row.coreId);
    QString text = QStringLiteral("the %1 core is not installed (looked in %2)")
                       .arg(core ? core->name : row.coreId, definition.coreFolders.join(QStringLiteral("; ")));
    if (!row.package.isEmpty())
        text += QStringLiteral("; Debian package: ") + row.package;
    return text;
}

PresetSetup::Made FoundEmulators::Make(const PresetList::Row& row, const EmulatorRecord& base,
                                       const QString& romFolder) const
{
    const qsizetype index = IndexOf(row.definitionId);
    if (index < 0)
        return {{}, QStringLiteral("there is no ready-made emulator \"%1\"").arg(row.definitionId)};
    const EmulatorDefinition& definition = m_library.definitions()[index];
    QList<EmulatorDetection> detection{m_detections[index]};
    if (detection.first().found() && detection.first().version.isEmpty())
        VersionProbe::Probe(detection, {&definition});
    PresetSetup::Request request;
    request.system = row.systemId;
    if (!row.coreId.isEmpty())
        request.cores = {row.coreId};
    request.romFolder = romFolder;
    return PresetSetup::Make(definition, detection.first(), request, base, m_environment);
}

FoundEmulators::Setup FoundEmulators::Add(AppContext& context, const PresetList::Row& row,
                                           const QString& romFolder) const
{
    Setup setup;
    setup.made = Make(row, EmulatorEdits::NewEmulator(context), romFolder);
    if (!setup.made.ok())
        return setup;
    MakeNamesFree(context.catalogue, setup.made.emulators);
    setup.added = PresetSetup::Add(context, setup.made.emulators);
    return setup;
}

void FoundEmulators::MakeNamesFree(const Catalogue& catalogue, QList<PresetSetup::Emulator>& emulators)
{
    QStringList taken;
    const auto isFree = [&](const QString& name) {
        return EmulatorNames::CheckName(catalogue, name, -1).problem != EmulatorNames::Problem::Duplicate
            && !taken.contains(name, Qt::CaseInsensitive);
    };
    for (PresetSetup::Emulator& made : emulators) {
        QString& name = made.emulator.strName;
        const QString first = name;
        for (int number = 2; !isFree(name); ++number)
            name = QStringLiteral("%1 (%2)").arg(first).arg(number);
        taken.append(name);
    }
}

} // namespace kavra
