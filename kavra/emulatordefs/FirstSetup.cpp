#include "emulatordefs/FirstSetup.h"

#include "app/AppContext.h"
#include "catalogue/ResourceRegistry.h"
#include "scan/MultiAddMerge.h"
#include "scan/ScanRun.h"
#include "resources/GameNameManager.h"

#include <QDir>
#include <QMap>

#include <algorithm>

namespace kavra {

namespace {

// Letters and digits only, lower case: "Atari 2600" and "atari_2600" meet.
QString Folded(const QString& text)
{
    QString folded;
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            folded.append(c.toLower());
    }
    return folded;
}

// The makers whose name starts a system's name and is often left out of folder names.
bool IsMaker(const QString& word)
{
    static const QStringList makers = {QStringLiteral("atari"),  QStringLiteral("commodore"),
                                       QStringLiteral("nec"),    QStringLiteral("nintendo"),
                                       QStringLiteral("sega"),   QStringLiteral("sinclair"),
                                       QStringLiteral("sony"),   QStringLiteral("snk")};
    return makers.contains(word.toLower());
}

} // namespace

QList<FirstSetup::System> FirstSetup::Systems(const QList<PresetList::Row>& rows)
{
    QMap<QString, System> byName; // folded name: the order of the names
    for (const PresetList::Row& row : rows) {
        System& system = byName[row.system.toLower()];
        system.name = row.system;
        if (!system.ids.contains(row.systemId))
            system.ids.append(row.systemId);
        if (row.installed)
            system.emulators.append(row);
    }
    // The suggested emulator is a program of its own before a core, and one
    // made for fewer systems (FCEUX for the NES) before one for many (MAME).
    QHash<QString, int> systemCounts;
    for (const PresetList::Row& row : rows)
        ++systemCounts[row.definitionId + u'/' + row.coreId];
    QList<System> systems;
    for (System system : std::as_const(byName)) {
        if (system.emulators.isEmpty())
            continue;
        std::stable_sort(system.emulators.begin(), system.emulators.end(),
                         [&systemCounts](const PresetList::Row& a, const PresetList::Row& b) {
                             if (a.coreId.isEmpty() != b.coreId.isEmpty())
                                 return a.coreId.isEmpty();
                             return systemCounts.value(a.definitionId + u'/' + a.coreId)
                                 < systemCounts.value(b.definitionId + u'/' + b.coreId);
                         });
        systems.append(system);
    }
    return systems;
}

bool FirstSetup::FolderNames(const QString& folderName, const System& system)
{
    const QString folder = Folded(folderName);
    if (folder.isEmpty())
        return false;
    if (folder == Folded(system.name))
        return true;
    for (const QString& id : system.ids) {
        if (folder == Folded(id))
            return true;
    }
    const QStringList words = system.name.split(u' ', Qt::SkipEmptyParts);
    return words.size() > 1 && IsMaker(words.first()) && folder == Folded(words.mid(1).join(u' '));
}

QHash<QString, QString> FirstSetup::RecogniseFolders(const QString& parent, const QList<System>& systems)
{
    QHash<QString, QString> folders;
    const QDir dir(parent);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name)) {
        for (const System& system : systems) {
            if (!folders.contains(system.name) && FolderNames(info.fileName(), system)) {
                folders.insert(system.name, info.absoluteFilePath());
                break;
            }
        }
    }
    return folders;
}

QString FirstSetup::ResourceForSystem(const AppContext& context, const QString& system)
{
    const Catalogue& catalogue = context.catalogue;
    for (EmulatorId id : catalogue.emulatorsWithFavourites()) {
        if (catalogue.emulator(id).strSystem.compare(system, Qt::CaseInsensitive) != 0)
            continue;
        if (const QString file = ResourceRegistry::ResourceFileForEmulator(catalogue, id); !file.isEmpty())
            return file;
    }
    return {};
}

namespace {

// Scans `folder` for the emulator's games and adds them; false when the user stopped.
bool ScanFolder(AppContext& context, int emulator, const QString& folder, const QStringList& extensions,
                const WorkCallbacks& callbacks, FirstSetup::Outcome& outcome)
{
    const QString name = std::as_const(context.catalogue).emulator(EmulatorId(emulator)).strName;
    if (!QFileInfo(folder).isDir()) {
        outcome.problems.append(QStringLiteral("the folder %1 for %2 does not exist").arg(folder, name));
        return true;
    }
    ScanRequest request;
    request.emulatorIndex = emulator;
    request.folder = folder;
    request.matchResource =
        !ResourceRegistry::ResourceFileForEmulator(context.catalogue, EmulatorId(emulator)).isEmpty();
    for (const QString& extension : extensions)
        request.extensions.append(extension.toUpper());
    ScanCallbacks scan;
    scan.progress = callbacks.progress;
    scan.stopRequested = callbacks.stopRequested;
    // A ZIP file's game is the entry with one of the system's extensions.
    scan.chooseZipExtensions = [&extensions](const QStringList&) {
        return u'|' + extensions.join(u'|').toLower() + u'|';
    };
    ScanOutcome found = ScanRun(context, std::move(request)).Run(scan);
    if (found.result == RetryingSteps::Result::Stopped)
        return false;
    if (found.result == RetryingSteps::Result::Failed) {
        outcome.problems.append(QStringLiteral("the scan of %1 for %2 failed").arg(folder, name));
        return true;
    }
    if (!found.resourceDamage.isEmpty())
        outcome.problems.append(found.resourceDamage + QStringLiteral("; the games are named from their files"));
    MergeRequest merge;
    merge.emulatorIndex = emulator;
    merge.foundGames = std::move(found.foundGames);
    merge.genres = std::move(found.genres);
    merge.origins = std::move(found.origins);
    merge.save = false; // everything is saved at once at the end
    MergeOutcome merged = MultiAddMerge(context, std::move(merge)).Run(callbacks);
    if (merged.stopped)
        return false;
    if (merged.unresolvedZipGames > 0)
        outcome.problems.append(QStringLiteral("%1 ZIP file(s) in %2 left out: none holds a game of %3")
                                    .arg(merged.unresolvedZipGames)
                                    .arg(folder, name));
    outcome.games += merged.added;
    MultiAddMerge::Adopt(context, std::move(merged));
    return true;
}

} // namespace

FirstSetup::Outcome FirstSetup::Apply(AppContext& context, const FoundEmulators& found, const QList<Choice>& choices,
                                      const WorkCallbacks& callbacks)
{
    Outcome outcome;
    for (const Choice& choice : choices) {
        const FoundEmulators::Setup setup = found.Add(context, choice.emulator, choice.folder);
        if (!setup.problem().isEmpty()) {
            outcome.problems.append(setup.problem());
            continue;
        }
        const PresetSetup::Made& made = setup.made;
        const PresetSetup::Added& added = setup.added;
        outcome.emulators.append(added.indices);
        const QString system = made.emulators.first().emulator.strSystem;
        const QString resource = ResourceForSystem(context, system);
        for (qsizetype i = 0; i < added.indices.size(); ++i) {
            const int emulator = added.indices[i];
            if (!resource.isEmpty())
                GameNameManager(context).ServeEmulator(emulator, resource);
            if (!choice.folder.isEmpty() && !outcome.stopped
                && !ScanFolder(context, emulator, choice.folder, made.emulators[i].extensions, callbacks, outcome))
                outcome.stopped = true;
        }
    }
    outcome.saved = context.SaveFiles(CatalogueFile::Emulators | CatalogueFile::Games | CatalogueFile::Resources
                                      | CatalogueFile::Genres | CatalogueFile::Countries);
    return outcome;
}

} // namespace kavra
