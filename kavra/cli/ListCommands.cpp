// The listing commands: emulators and games.
#include "CatalogueListing.h"
#include "CliCatalogue.h"
#include "CliCommand.h"
#include "CommandError.h"

namespace kavra::cli {

ListingTable::Format RequestedFormat(const CommandInput& input)
{
    ListingTable::Format format = ListingTable::Format::Text;
    if (input.isSet("format") && !ListingTable::ParseFormat(input.value("format"), format))
        throw CommandError{QStringLiteral("unknown format \"") + input.value("format")
                               + QStringLiteral("\" (text, tsv or json)"),
                           kUsageExitCode};
    return format;
}

namespace {

void List(CommandInput& input, void (*write)(const CliCatalogue&, int, QTextStream&, ListingTable::Format))
{
    const ListingTable::Format format = RequestedFormat(input);
    auto catalogue = std::make_shared<CliCatalogue>(input.appFolder, input.prompter);
    catalogue->Load(CliCatalogue::Access::Read);
    const int emulator = input.isSet("emulator") ? catalogue->EmulatorNamed(input.value("emulator")) : -1;
    write(*catalogue, emulator, input.out, format);
    CliCatalogue::KeepUntilExit(std::move(catalogue), input);
}

} // namespace

void RunEmulators(CommandInput& input)
{
    List(input, &CatalogueListing::Emulators);
}

void RunGames(CommandInput& input)
{
    List(input, &CatalogueListing::Games);
}

} // namespace kavra::cli
