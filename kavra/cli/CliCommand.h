#pragma once

#include <memory>
#include <vector>

#include "ListingTable.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace kavra::cli {

class TerminalPrompter;

// What a command runs with: the application folder, its parsed options and
// arguments, the prompter and standard output.
struct CommandInput {
    QString appFolder;
    const QCommandLineParser& parser;
    QStringList arguments;
    TerminalPrompter& prompter;
    QTextStream& out;
    std::vector<std::shared_ptr<void>>& keptUntilExit;

    QString value(const char* option) const { return parser.value(QString::fromLatin1(option)); }
    bool isSet(const char* option) const { return parser.isSet(QString::fromLatin1(option)); }
    // Hands over an object that holds nothing to write back, such as a
    // catalogue the command is done with (CliCatalogue::KeepUntilExit):
    // kavra-cli ends without freeing it, which for a million games takes
    // longer than listing them.
    void keepUntilExit(std::shared_ptr<void> object) { keptUntilExit.push_back(std::move(object)); }
};

// One command of the program: its name, usage, options and the work it does.
// The work throws CommandError to fail.
struct CliCommand {
    QString name;
    QStringList argumentNames; // positional, all required
    QString summary;
    QList<QCommandLineOption> options;
    std::function<void(CommandInput&)> run;
    // Usage of further positional arguments, such as "[KIND:FOLDER...]"; when
    // set, the command takes any number of them and checks them itself.
    QString moreArguments = {};

    // Its usage line after the name.
    QString usage() const
    {
        QStringList parts = argumentNames;
        if (!moreArguments.isEmpty())
            parts << moreArguments;
        return parts.join(u' ');
    }
};

// Every command, in the order the help lists them.
const QList<CliCommand>& AllCommands();

void RunEmulators(CommandInput& input);
void RunGames(CommandInput& input);
void RunLaunch(CommandInput& input);
void RunStandalone(CommandInput& input);
void RunScan(CommandInput& input);
void RunMatch(CommandInput& input);
void RunResourceCreate(CommandInput& input);
void RunResourceAdd(CommandInput& input);
void RunExportEmulator(CommandInput& input);
void RunImportEmulator(CommandInput& input);
void RunMediaSearch(CommandInput& input);
void RunAddEmulator(CommandInput& input);
void RunAddPreset(CommandInput& input);
void RunDetectEmulators(CommandInput& input);
void RunDeleteEmulator(CommandInput& input);
void RunConvertMame(CommandInput& input);
void RunFind(CommandInput& input);
void RunReplace(CommandInput& input);
void RunRenameMediaToCrc(CommandInput& input);
void RunReport(CommandInput& input);

// The --format option of a listing; throws on an unknown name.
ListingTable::Format RequestedFormat(const CommandInput& input);
void RunImportGames(CommandInput& input);
void RunScrape(CommandInput& input);
void RunOnlineCache(CommandInput& input);
void RunOnlineAccount(CommandInput& input);

} // namespace kavra::cli
