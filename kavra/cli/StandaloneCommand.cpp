// The standalone command: a game's data file for the stand-alone launcher,
// and its menu entry, as "Generate stand-alone shortcut and data" makes them.
#include "CliCatalogue.h"
#include "CliCommand.h"
#include "CommandError.h"
#include "TerminalPrompter.h"
#include "launch/StandaloneGameFiles.h"

namespace kavra::cli {

void RunStandalone(CommandInput& input)
{
    CliCatalogue catalogue(input.appFolder, input.prompter);
    // The launch prepares the emulator's configuration file; nothing else may write meanwhile.
    catalogue.Load(CliCatalogue::Access::Change);
    const int emulator = input.isSet("emulator") ? catalogue.EmulatorNamed(input.value("emulator")) : -1;
    const int game = catalogue.GameNamed(input.arguments.first(), emulator);
    const int shownBefore = input.prompter.messagesShown();
    StandaloneGameFiles files(catalogue.context());
    const StandaloneGameFiles::Made made = files.MakeFiles(game, input.isSet("shortcut"));
    using Outcome = StandaloneGameFiles::Made::Outcome;
    switch (made.outcome) {
    case Outcome::Made:
        break;
    case Outcome::Cancelled:
        if (input.prompter.messagesShown() > shownBefore)
            throw CommandError{};
        throw CommandError{QStringLiteral("no data file was written for \"%1\"")
                               .arg(catalogue.context().catalogue.game(GameId(game)).strName)};
    case Outcome::DriveNotReady:
    case Outcome::NotWritten:
    case Outcome::ShortcutNotMade:
        throw CommandError{made.failure};
    }
    // The data file, then how to start the game from it.
    input.out << made.dataFile << '\n';
    if (!made.shortcut.isEmpty())
        input.out << QStringLiteral("menu entry: ") << made.shortcut << '\n';
    input.out << QStringLiteral("start it with: ") << files.LauncherPath() << QStringLiteral(" \"") << made.dataFile
              << QStringLiteral("\"\n");
}

} // namespace kavra::cli
