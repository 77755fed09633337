// The launch command: a game run through the same session as the main window's.
#include "CliCatalogue.h"
#include "CliCommand.h"
#include "CommandError.h"
#include "TerminalPrompter.h"
#include "launch/LaunchSession.h"

namespace kavra::cli {

namespace {

// The configuration lines a launch rewrites, as a unified diff of one-line hunks.
void PrintConfigurationChange(QTextStream& out, const ConfigurationChange& change)
{
    const QList<qsizetype> changed = change.ChangedLines();
    if (changed.isEmpty())
        return;
    out << "\n--- " << change.path << "\n+++ " << change.path << '\n';
    for (const qsizetype line : changed) {
        out << "@@ -" << line + 1 << " +" << line + 1 << " @@\n"
            << '-' << change.before.value(line) << '\n'
            << '+' << change.after[line] << '\n';
    }
}

// What a launch would run and change, without writing anything: the command
// (the batch file's lines for a batch-launched emulator), then the
// configuration lines it would rewrite.
void PrintLaunch(CommandInput& input, CliCatalogue& catalogue, int gameIndex)
{
    AppContext& context = catalogue.context();
    const std::optional<LaunchPlan> plan = LaunchSession(context).DryRun(gameIndex);
    if (!plan)
        throw CommandError{QStringLiteral("\"") + context.catalogue.game(GameId(gameIndex)).strName
                           + QStringLiteral("\" would not be started")};
    input.out << (plan->batch ? plan->scriptLines.join(u'\n') : plan->command) << '\n';
    if (plan->configuration)
        PrintConfigurationChange(input.out, *plan->configuration);
    if (plan->configurationUnreadable)
        input.prompter.say(QStringLiteral("the configuration file ")
                           + context.catalogue.emulatorOf(context.catalogue.game(GameId(gameIndex))).strConfigurationFile
                           + QStringLiteral(" cannot be read and would be left as it is"));
    if (!plan->extractionDirectory.isEmpty())
        input.prompter.say(QStringLiteral("the game's archive is extracted to ") + plan->extractionDirectory
                           + QStringLiteral(" first"));
    if (!plan->apostropheCopy.isEmpty())
        input.prompter.say(QStringLiteral("the game file is copied to ") + plan->apostropheCopy
                           + QStringLiteral(" first"));
}

void RunGame(CliCatalogue& catalogue, TerminalPrompter& prompter, int gameIndex)
{
    AppContext& context = catalogue.context();
    const QString name = context.catalogue.game(GameId(gameIndex)).strName;
    const int shownBefore = prompter.messagesShown();
    const LaunchOutcome outcome = LaunchSession(context).Launch(QString(), gameIndex, false);
    // The session has told how an emulator that ended badly ended (PlayRule).
    if (outcome.ending == LaunchOutcome::Ending::Failed)
        throw CommandError{{}, kGameEndedBadlyExitCode};
    // A way out the session explained (the file and why) needs no second
    // line; one without a message (a question answered no) is named here.
    if (!outcome.ran()) {
        if (prompter.messagesShown() > shownBefore)
            throw CommandError{};
        throw CommandError{QStringLiteral("\"") + name + QStringLiteral("\" was not started")};
    }
    catalogue.Save(CatalogueFile::Games);
    if (!outcome.run->succeeded())
        throw CommandError{{}, kGameEndedBadlyExitCode};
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
        RunGame(catalogue, input.prompter, game);
}

} // namespace kavra::cli
