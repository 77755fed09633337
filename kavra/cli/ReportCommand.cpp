// report: the ROM details report for scripts.
#include "CliCatalogue.h"
#include "CliCommand.h"
#include "CommandError.h"
#include "games/RomDetailsReport.h"

#include <QFileInfo>

namespace kavra::cli {

void RunReport(CommandInput& input)
{
    if (input.isSet("html") && input.isSet("text"))
        throw CommandError{QStringLiteral("choose --html or --text"), kUsageExitCode};
    CliCatalogue catalogue(input.appFolder, input.prompter);
    catalogue.Load(CliCatalogue::Access::Read);
    RomDetailsReport::Options options;
    options.emulator = catalogue.EmulatorNamed(input.arguments[0]);
    options.html = !input.isSet("text");
    options.includeExtractedFile = input.isSet("extracted-file");
    options.hidePaths = input.isSet("hide-paths");
    options.includeName = input.isSet("name");
    options.includeManufacturerAndYear = input.isSet("maker");
    options.includeCrc = input.isSet("crc");
    const QString path = QFileInfo(input.arguments[1]).absoluteFilePath();
    const RomDetailsReport::Result result = RomDetailsReport::Write(catalogue.context(), options, path);
    switch (result.status) {
    case RomDetailsReport::Result::Status::Written:
        break;
    case RomDetailsReport::Result::Status::NoEmulator:
        throw CommandError{input.arguments[0] + QStringLiteral(" keeps no list of games to report")};
    case RomDetailsReport::Result::Status::WriteFailed:
        throw CommandError{result.detail};
    case RomDetailsReport::Result::Status::NoOutputFile:
        throw CommandError{QStringLiteral("no report file was named")};
    case RomDetailsReport::Result::Status::Stopped:
        throw CommandError{path + QStringLiteral(" was not written: the report was stopped")};
    }
    input.out << path << '\n';
}

} // namespace kavra::cli
