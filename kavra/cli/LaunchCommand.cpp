// The launch command: a game run through the same session as the main window's.
#include "CliCatalogue.h"
#include "CliCommand.h"
#include "CommandError.h"
#include "TerminalPrompter.h"
#include "launch/CommandComposer.h"
#include "launch/LaunchSession.h"

namespace kavra::cli {

namespace {

// The command line and, for batch-launched emulators, the script that would run it.
void PrintLaunch(CommandInput& input, CliCatalogue& catalogue, int gameIndex)
{
    AppContext& context = catalogue.context();
    LaunchSession session(context);
    const QString composed = session.fnLaunchEmulation(QString(), gameIndex, false, true);
    if (composed.isEmpty())
        throw CommandError{QStringLiteral("no command line for \"") + context.catalogue.gudtGames[gameIndex].strName
                           + u'"'};
    const QString command = composed.section(QStringLiteral("\r\n"), 0, 0);
    const QString extraction = composed.section(QStringLiteral("\r\n"), 1);
    input.out << command << '\n';

    const GameRecord& game = context.catalogue.gudtGames[gameIndex];
    const EmulatorRecord& emulator = context.catalogue.gudtEmulators.value(game.intEmulator);
    if (!emulator.booDirectLaunch) {
        const QString scriptCommand = game.booUseAltCommandLine ? game.strAltCommandLine : command;
        const QStringList lines = session.BatchFileLines(emulator, &game, context.catalogue.gudtTSRs,
                                                         CommandComposer::ChosenExecutable(emulator, &game),
                                                         scriptCommand);
        input.out << '\n' << lines.join(u'\n') << '\n';
    }
    if (!extraction.isEmpty())
        input.prompter.say(QStringLiteral("the game's archive is extracted to ") + extraction + QStringLiteral(" first"));
}

void RunGame(CliCatalogue& catalogue, int gameIndex)
{
    AppContext& context = catalogue.context();
    const GameRecord before = context.catalogue.gudtGames[gameIndex];
    LaunchSession(context).fnLaunchEmulation(QString(), gameIndex, false, false);
    // A session that ran counts one more play; any other way out was reported by it.
    if (context.catalogue.gudtGames[gameIndex].lngPlayCount == before.lngPlayCount)
        throw CommandError{QStringLiteral("\"") + before.strName + QStringLiteral("\" was not started")};
    catalogue.SaveGames();
}

} // namespace

void RunLaunch(CommandInput& input)
{
    CliCatalogue catalogue(input.appFolder, input.prompter);
    // A game that runs has its play statistics saved.
    catalogue.Load(input.isSet("print-only") ? CliCatalogue::Access::Read : CliCatalogue::Access::Change);
    const int emulator = input.isSet("emulator") ? catalogue.EmulatorNamed(input.value("emulator")) : -1;
    const int game = catalogue.GameNamed(input.arguments.first(), emulator);
    if (input.isSet("print-only"))
        PrintLaunch(input, catalogue, game);
    else
        RunGame(catalogue, game);
}

} // namespace kavra::cli
