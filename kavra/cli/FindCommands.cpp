// The commands that search and rename games: find and replace.
#include "CatalogueListing.h"
#include "CliCatalogue.h"
#include "CliCommand.h"
#include "CommandError.h"
#include "catalogue/DataFormat.h"
#include "TerminalPrompter.h"
#include "games/GameFinder.h"
#include "games/GameNameReplacer.h"
#include "catalogue/ToolEmulators.h"

namespace kavra::cli {

namespace {

using Category = GameFinder::Category;

// Category names on the command line, in the order of the category list.
const QStringList& CategoryNames()
{
    static const QStringList names{QStringLiteral("name"),    QStringLiteral("manufacturer"), QStringLiteral("year"),
                                   QStringLiteral("rating"),  QStringLiteral("play-count"),   QStringLiteral("genre"),
                                   QStringLiteral("players"), QStringLiteral("origin"),       QStringLiteral("display-type"),
                                   QStringLiteral("colour")};
    return names;
}

Category RequestedCategory(const CommandInput& input)
{
    if (!input.isSet("category"))
        return Category::Name;
    const qsizetype index = CategoryNames().indexOf(input.value("category").toLower());
    if (index < 0)
        throw CommandError{QStringLiteral("unknown category \"") + input.value("category") + QStringLiteral("\" (")
                               + CategoryNames().join(QStringLiteral(", ")) + u')',
                           kUsageExitCode};
    return Category(index);
}

GameFinder::Operator RequestedOperator(const CommandInput& input)
{
    if (!input.isSet("operator"))
        return GameFinder::Operator::Equal;
    const qsizetype index = GameFinder::OperatorTexts().indexOf(input.value("operator"));
    if (index < 0)
        throw CommandError{QStringLiteral("unknown operator \"") + input.value("operator") + QStringLiteral("\" (")
                               + GameFinder::OperatorTexts().join(QStringLiteral(", ")) + u')',
                           kUsageExitCode};
    return GameFinder::Operator(index);
}

// The named emulators, or every emulator with a game list.
QList<int> RequestedEmulators(const CommandInput& input, const CliCatalogue& catalogue)
{
    QList<int> emulators;
    for (const QString& name : input.parser.values(QStringLiteral("emulator")))
        emulators.append(catalogue.EmulatorNamed(name));
    if (emulators.isEmpty()) {
        for (const EmulatorChoice& emulator : ToolEmulators(catalogue.context().catalogue))
            emulators.append(emulator.id.value);
    }
    return emulators;
}

} // namespace

void RunFind(CommandInput& input)
{
    const ListingTable::Format format = RequestedFormat(input);
    GameFinder::Request request;
    request.category = RequestedCategory(input);
    request.op = RequestedOperator(input);
    request.matchText = input.arguments[0];
    request.wholeWord = input.isSet("whole-word");
    request.scope = GameFinder::Scope::SelectedEmulators;
    request.clearGameList = true;
    if (request.matchText.isEmpty())
        throw CommandError{QStringLiteral("nothing to find"), kUsageExitCode};

    CliCatalogue catalogue(input.appFolder, input.prompter);
    catalogue.Load(CliCatalogue::Access::Read);
    request.emulators = RequestedEmulators(input, catalogue);
    const GameFinder::Result result = GameFinder::FindGames(catalogue.context().catalogue, request);
    if (result.status == GameFinder::Result::Status::NotANumber)
        throw CommandError{QStringLiteral("\"") + request.matchText + QStringLiteral("\" is not a number"), kUsageExitCode};
    // No emulator to search finds nothing, as a search without matches does.
    CatalogueListing::GamesAt(catalogue, result.added, input.out, format);
}

void RunReplace(CommandInput& input)
{
    GameNameReplacer::Request request;
    request.find = input.arguments[0];
    request.replace = input.arguments[1];
    request.properCase = input.isSet("proper-case");
    if (!GameNameReplacer::CanReplace(request))
        throw CommandError{QStringLiteral("nothing to find"), kUsageExitCode};
    if (!IsStorable(request.replace, true))
        throw CommandError{QStringLiteral("a game name cannot hold \"|\" or a line break"), kUsageExitCode};

    CliCatalogue catalogue(input.appFolder, input.prompter);
    catalogue.Load(CliCatalogue::Access::Change);
    if (input.isSet("emulator"))
        request.emulator = catalogue.EmulatorNamed(input.value("emulator"));
    Catalogue& games = catalogue.context().catalogue;
    const GameNameReplacer::Result result = GameNameReplacer::ReplaceInNames(games, request);
    for (int index : result.refused) {
        input.prompter.say(QStringLiteral("\"") + games.game(GameId(index)).strName
                           + QStringLiteral("\" would have no name left; it keeps its name"));
    }
    if (!result.renamed.isEmpty())
        catalogue.Save(CatalogueFile::Games);
    input.out << QStringLiteral("%1 game(s) renamed\n").arg(result.renamed.size());
}

} // namespace kavra::cli
