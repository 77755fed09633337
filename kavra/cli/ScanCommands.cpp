// The commands that build the catalogue from disk and resource files: scan,
// match, resource-add and resource-create.
#include "CliCatalogue.h"
#include "CliCommand.h"
#include "CommandError.h"
#include "InputFile.h"
#include "TerminalPrompter.h"
#include "catalogue/ResourceRegistry.h"
#include "scan/MultiAddMerge.h"
#include "scan/ScanRun.h"
#include "files/RegularFile.h"
#include "text/AnsiText.h"
#include "resources/GameNameManager.h"
#include "resources/ResourceMatching.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kavra::cli {

namespace {

QStringList ExtensionList(const CommandInput& input)
{
    QStringList extensions;
    for (const QString& item : input.value("extensions").split(u',', Qt::SkipEmptyParts)) {
        const QString extension = item.trimmed().remove(u'*').remove(u'.');
        if (!extension.isEmpty())
            extensions << extension;
    }
    return extensions;
}

QString ExistingFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        throw CommandError{QStringLiteral("the folder ") + folder + QStringLiteral(" does not exist")};
    return QDir::cleanPath(info.absoluteFilePath());
}

// Why the emulator's games cannot be named from a resource file; empty when they can.
QString ResourceProblem(const AppContext& context, int emulatorIndex)
{
    const EmulatorId emulator(emulatorIndex);
    const QString name = context.catalogue.emulator(emulator).strName;
    const QString resource = ResourceRegistry::ResourceFileForEmulator(context.catalogue, emulator);
    if (resource.isEmpty())
        return QStringLiteral("no resource file is registered for ") + name;
    if (const QString problem = InputFileProblem(resource); !problem.isEmpty())
        return QStringLiteral("the resource file: ") + problem;
    return {};
}

// The games are found and merged by the multi-add wizard's scan run and merge.
// Files and folders left out because the catalogue could not hold their
// names are each named on standard error and counted in `skipped`.
QList<GameRecord> FindGames(CommandInput& input, AppContext& context, int emulatorIndex, const QString& folder,
                            QStringList& genres, QStringList& origins, int& skipped)
{
    const EmulatorRecord& emulator = context.catalogue.emulator(EmulatorId(emulatorIndex));
    const QStringList extensions = ExtensionList(input);
    if (emulator.booSingleImage && extensions.isEmpty() && !input.isSet("include-zips"))
        throw CommandError{QStringLiteral("single-image emulators need --extensions or --include-zips"),
                           kUsageExitCode};
    ScanRequest request;
    request.emulatorIndex = emulatorIndex;
    request.folder = folder;
    request.includeZips = input.isSet("include-zips");
    request.recursive = input.isSet("recursive");
    request.resolveZipFiles = true;
    for (const QString& extension : extensions)
        request.extensions.append(extension.toUpper());
    request.matchResource = input.isSet("match");
    if (request.matchResource) {
        const QString problem = ResourceProblem(context, emulatorIndex);
        if (!problem.isEmpty())
            input.prompter.say(problem + QStringLiteral("; the games are named from their files"));
    }
    if (input.isSet("media"))
        request.mediaLocations = emulator.MediaLocations;

    ScanCallbacks callbacks;
    callbacks.progress = [&input](qint64 value, qint64 maximum, const QString& caption) {
        input.prompter.progress(value, maximum, caption);
    };
    callbacks.stopRequested = [&input] { return input.prompter.processEvents(); };
    // Without --extensions every extension in the archives counts, as the
    // wizard's extension picker offers them all checked.
    callbacks.chooseZipExtensions = [&extensions](const QStringList& offered) {
        const QStringList chosen = extensions.isEmpty() ? offered : extensions;
        return u'|' + chosen.join(u'|').toLower() + u'|';
    };
    ScanOutcome outcome = ScanRun(context, std::move(request)).Run(callbacks);
    if (!outcome.resourceDamage.isEmpty())
        input.prompter.say(outcome.resourceDamage + QStringLiteral("; the games are named from their files"));
    for (const clsRecursiveFunctions::SkippedName& name : outcome.skippedNames)
        input.prompter.say(QStringLiteral("skipped ") + name.path + QStringLiteral(": ") + name.reason);
    skipped = int(outcome.skippedNames.size());
    if (outcome.result == RetryingSteps::Result::Stopped)
        throw CommandError{QStringLiteral("the scan of ") + folder + QStringLiteral(" was stopped")};
    if (outcome.result == RetryingSteps::Result::Failed)
        throw CommandError{QStringLiteral("the scan of ") + folder + QStringLiteral(" failed")};
    genres = std::move(outcome.genres);
    origins = std::move(outcome.origins);
    return std::move(outcome.foundGames);
}

// Appends the found games to the catalogue; returns how many were added.
int MergeFoundGames(TerminalPrompter& prompter, AppContext& context, int emulatorIndex, QList<GameRecord> found,
                    QStringList genres, QStringList origins)
{
    MergeRequest request;
    request.emulatorIndex = emulatorIndex;
    request.foundGames = std::move(found);
    request.genres = std::move(genres);
    request.origins = std::move(origins);
    request.save = false; // the command saves under the catalogue lock
    MergeOutcome outcome = MultiAddMerge(context, std::move(request)).Run({});
    // A single-image ZIP game needs the element to pass to the emulator; the
    // wizard lets none through without one, and neither does the command line.
    if (outcome.unresolvedZipGames > 0)
        prompter.say(QStringLiteral("%1 ZIP file(s) left out: no single image inside could be chosen (try --extensions)")
                         .arg(outcome.unresolvedZipGames));
    const int added = outcome.added;
    MultiAddMerge::Adopt(context, std::move(outcome));
    return added;
}

} // namespace

void RunScan(CommandInput& input)
{
    auto catalogue = std::make_shared<CliCatalogue>(input.appFolder, input.prompter);
    catalogue->Load(CliCatalogue::Access::Change, input.isSet("match"));
    const int emulator = catalogue->EmulatorNamed(input.arguments[0]);
    const QString folder = ExistingFolder(input.arguments[1]);
    AppContext& context = catalogue->context();
    QStringList genres;
    QStringList origins;
    int skipped = 0;
    QList<GameRecord> found = FindGames(input, context, emulator, folder, genres, origins, skipped);
    const int added = MergeFoundGames(input.prompter, context, emulator, std::move(found), std::move(genres),
                                      std::move(origins));
    if (added > 0)
        catalogue->Save(CatalogueFile::Games);
    input.out << QStringLiteral("%1 game(s) added to %2").arg(added).arg(context.catalogue.emulator(EmulatorId(emulator)).strName);
    if (skipped > 0)
        input.out << QStringLiteral("; %1 name(s) skipped that the catalogue cannot hold").arg(skipped);
    input.out << '\n';
    CliCatalogue::KeepUntilExit(std::move(catalogue), input);
}

void RunMatch(CommandInput& input)
{
    CliCatalogue catalogue(input.appFolder, input.prompter);
    catalogue.Load(CliCatalogue::Access::Change, true);
    const int emulator = catalogue.EmulatorNamed(input.arguments[0]);
    AppContext& context = catalogue.context();
    if (const QString problem = ResourceProblem(context, emulator); !problem.isEmpty())
        throw CommandError{problem};
    const QList<int> games = catalogue.Games(emulator);
    QStringList namesBefore;
    for (int index : games)
        namesBefore << context.catalogue.game(GameId(index)).strName;
    if (const ResourceMatch match = MatchGamesToResource(context, emulator); !match.damage.isEmpty())
        throw CommandError{match.damage + QStringLiteral("; nothing was renamed")};
    int renamed = 0;
    for (qsizetype i = 0; i < games.size(); ++i)
        renamed += context.catalogue.game(GameId(games[i])).strName != namesBefore[i] ? 1 : 0;
    if (!games.isEmpty())
        catalogue.Save(CatalogueFile::Games);
    input.out << QStringLiteral("%1 of %2 game(s) renamed\n").arg(renamed).arg(games.size());
}

namespace {

// What a resource file is, for people; refuses one that cannot serve.
QString CheckedResourceKind(const QString& path)
{
    QFile file;
    if (const RegularFileOpen opened = OpenRegularFile(file, path); !opened)
        throw CommandError{path + QStringLiteral(": ") + opened.reason};
    QByteArray bytes = file.readAll();
    if (LooksLikeUtf16(QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 8))))
        throw CommandError{path + QStringLiteral(", line 1: ") + Utf16Refusal()};
    const ResourceSearch resource(std::move(bytes));
    if (resource.isEmpty())
        throw CommandError{path + QStringLiteral(" is empty")};
    if (const DatSearch* dat = resource.dat(); dat && !dat->damage().complete)
        throw CommandError{QStringLiteral("%1, line %2: %3").arg(path).arg(dat->damage().line).arg(dat->damage().reason)};
    switch (resource.format()) {
    case XmlDat:
        return QStringLiteral("an XML DAT of %1 game(s)").arg(resource.dat()->size());
    case ClrMameProDat:
        return QStringLiteral("a clrmamepro DAT of %1 game(s)").arg(resource.dat()->size());
    case Native:
        return QStringLiteral("a Kavra resource file");
    case Credits:
        return QStringLiteral("a credits list");
    case OldListing:
        return QStringLiteral("a MAME listing");
    case CommaList:
        break;
    }
    return QStringLiteral("a list of key,name lines");
}

} // namespace

void RunResourceAdd(CommandInput& input)
{
    const QString path = QDir::cleanPath(QFileInfo(input.arguments[0]).absoluteFilePath());
    if (!input.isSet("emulator"))
        throw CommandError{QStringLiteral("resource-add needs the emulator it serves (--emulator NAME)"),
                           kUsageExitCode};
    const QString kind = CheckedResourceKind(path);
    CliCatalogue catalogue(input.appFolder, input.prompter);
    catalogue.Load(CliCatalogue::Access::Change, true);
    const int emulator = catalogue.EmulatorNamed(input.value("emulator"));
    const QString before = GameNameManager(catalogue.context()).ServeEmulator(emulator, path);
    catalogue.Save(CatalogueFile::Resources);
    const QString name = catalogue.context().catalogue.emulator(EmulatorId(emulator)).strName;
    input.out << QStringLiteral("%1 (%2) serves %3").arg(path, kind, name);
    if (!before.isEmpty() && QDir::cleanPath(before) != path)
        input.out << QStringLiteral(" in place of ") << before;
    input.out << '\n';
}

void RunResourceCreate(CommandInput& input)
{
    CliCatalogue catalogue(input.appFolder, input.prompter);
    catalogue.Load(CliCatalogue::Access::Read);
    const int emulator = catalogue.EmulatorNamed(input.arguments[0]);
    const QString path = QFileInfo(input.arguments[1]).absoluteFilePath();
    if (catalogue.Games(emulator).isEmpty())
        throw CommandError{input.arguments[0] + QStringLiteral(" has no games")};
    if (const FileWrite written = WriteEmulatorResource(catalogue.context(), emulator, path); !written)
        throw CommandError{written.text()};
}

} // namespace kavra::cli
