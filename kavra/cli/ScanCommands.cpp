// The commands that build the catalogue from disk and resource files: scan,
// match and resource-create.
#include "CliCatalogue.h"
#include "CliCommand.h"
#include "CommandError.h"
#include "TerminalPrompter.h"
#include "catalogue/ResourceRegistry.h"
#include "tools/FoundGames.h"
#include "tools/ResourceMatching.h"
#include "tools/clsRecursiveFunctions.h"

#include <QDir>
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

bool IsZipFile(const QString& path)
{
    return path.endsWith(QLatin1String("zip"), Qt::CaseInsensitive);
}

// A single-image ZIP game needs the element to pass to the emulator; the
// wizard lets none through without one, and neither does the command line.
bool NeedsZipElement(const EmulatorRecord& emulator, const GameRecord& game)
{
    return emulator.booSingleImage && IsZipFile(game.strFile) && game.strZipElement.isEmpty();
}

// Why the emulator's games cannot be named from a resource file; empty when they can.
QString ResourceProblem(const AppContext& context, int emulatorIndex)
{
    const QString name = context.catalogue.gudtEmulators[emulatorIndex].strName;
    const QString resource = ResourceRegistry::ResourceFileForEmulator(context, emulatorIndex);
    if (resource.isEmpty())
        return QStringLiteral("no resource file is registered for ") + name;
    if (!QFileInfo(resource).isFile())
        return QStringLiteral("the resource file ") + resource + QStringLiteral(" does not exist");
    return {};
}

// Games are found into gudtFoundGames as the multi-add wizard finds them.
// Returns how many files or folders were left out because the catalogue
// could not hold their names; each is named on standard error.
int FindGames(CommandInput& input, AppContext& context, int emulatorIndex, const QString& folder)
{
    const EmulatorRecord& emulator = context.catalogue.gudtEmulators[emulatorIndex];
    const QStringList extensions = ExtensionList(input);
    if (emulator.booSingleImage && extensions.isEmpty() && !input.isSet("include-zips"))
        throw CommandError{QStringLiteral("single-image emulators need --extensions or --include-zips"),
                           kUsageExitCode};
    clsRecursiveFunctions scanner(context);
    scanner.Mode = 1;
    scanner.RootSearchPath = folder;
    scanner.Emulatorindex = emulatorIndex;
    scanner.IncludeZips = input.isSet("include-zips");
    scanner.RecursiveSearch = input.isSet("recursive");
    scanner.ClearExtensions();
    for (const QString& extension : extensions)
        scanner.AddExtension(extension.toUpper());
    if (!scanner.GetEmulationsFromPath())
        throw CommandError{QStringLiteral("the scan of ") + folder + QStringLiteral(" was stopped")};
    for (const clsRecursiveFunctions::SkippedName& skipped : scanner.SkippedNames())
        input.prompter.say(QStringLiteral("skipped ") + skipped.path + QStringLiteral(": ") + skipped.reason);

    FoundGames found(context, emulatorIndex);
    if (emulator.booSingleImage)
        found.TidySingleImageGames(folder);
    else
        found.TidyMultiImageGames(folder, scanner);
    found.PrepareZipGames(true);
    if (input.isSet("match")) {
        const QString problem = ResourceProblem(context, emulatorIndex);
        if (!problem.isEmpty())
            input.prompter.say(problem + QStringLiteral("; the games are named from their files"));
        MatchGamesToResource(context, emulatorIndex, false);
    }
    // Without --extensions every extension in the archives counts, as the
    // wizard's extension picker offers them all checked.
    found.ChooseZipElementsByExtension([&extensions](const QStringList& offered) {
        const QStringList chosen = extensions.isEmpty() ? offered : extensions;
        return u'|' + chosen.join(u'|').toLower() + u'|';
    });
    if (input.isSet("media"))
        found.AttachFoundMedia(emulator.MediaLocations);
    found.ApplyParameterTemplate({});
    return int(scanner.SkippedNames().size());
}

// Appends the named found games to the catalogue; returns how many were added.
int MergeFoundGames(TerminalPrompter& prompter, AppContext& context, int emulatorIndex)
{
    Catalogue& catalogue = context.catalogue;
    const EmulatorRecord& emulator = catalogue.gudtEmulators[emulatorIndex];
    int added = 0;
    int unresolved = 0;
    for (const GameRecord& game : QList<GameRecord>(catalogue.gudtFoundGames)) {
        if (game.strFile.isEmpty() || game.strName.isEmpty() || game.booDeleted)
            continue;
        if (NeedsZipElement(emulator, game)) {
            ++unresolved;
            continue;
        }
        const int index = catalogue.AddGame(game.strName, game.strFile, game.strExtractionPath, game.strZipElement,
                                            emulatorIndex, game.booUseZipNameAsIdentifier, game.strPreviewImage,
                                            game.strInfoFile, game.strFlyerImage, game.strCabinetImage, QString());
        // Adding sets up a bare record; what matching and the media search found comes along.
        const qint32 players = catalogue.gudtGames[index].lngPlayers;
        catalogue.gudtGames[index] = game;
        catalogue.gudtGames[index].intEmulator = emulatorIndex;
        if (game.lngPlayers == 0)
            catalogue.gudtGames[index].lngPlayers = players;
        ++added;
    }
    if (unresolved > 0)
        prompter.say(QStringLiteral("%1 ZIP file(s) left out: no single image inside could be chosen (try --extensions)")
                         .arg(unresolved));
    return added;
}

} // namespace

void RunScan(CommandInput& input)
{
    CliCatalogue catalogue(input.appFolder, input.prompter);
    catalogue.Load(CliCatalogue::Access::Change, input.isSet("match"));
    const int emulator = catalogue.EmulatorNamed(input.arguments[0]);
    const QString folder = ExistingFolder(input.arguments[1]);
    AppContext& context = catalogue.context();
    const int skipped = FindGames(input, context, emulator, folder);
    const int added = MergeFoundGames(input.prompter, context, emulator);
    if (added > 0)
        catalogue.SaveGames();
    input.out << QStringLiteral("%1 game(s) added to %2").arg(added).arg(context.catalogue.gudtEmulators[emulator].strName);
    if (skipped > 0)
        input.out << QStringLiteral("; %1 name(s) skipped that the catalogue cannot hold").arg(skipped);
    input.out << '\n';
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
        namesBefore << context.catalogue.gudtGames[index].strName;
    MatchGamesToResource(context, emulator, true);
    int renamed = 0;
    for (qsizetype i = 0; i < games.size(); ++i)
        renamed += context.catalogue.gudtGames[games[i]].strName != namesBefore[i] ? 1 : 0;
    if (!games.isEmpty())
        catalogue.SaveGames();
    input.out << QStringLiteral("%1 of %2 game(s) renamed\n").arg(renamed).arg(games.size());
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
