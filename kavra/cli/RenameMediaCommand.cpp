// rename-media-to-crc: the filename-to-CRC converter for scripts.
#include "CliCatalogue.h"
#include "CliCommand.h"
#include "CommandError.h"
#include "InterruptGuard.h"
#include "TerminalPrompter.h"
#include "media/MediaCrcRenamer.h"
#include "catalogue/ToolEmulators.h"

namespace kavra::cli {

void RunRenameMediaToCrc(CommandInput& input)
{
    CliCatalogue catalogue(input.appFolder, input.prompter);
    catalogue.Load(CliCatalogue::Access::Change);
    AppContext& context = catalogue.context();
    MediaCrcRenamer::Options options;
    options.emulator = catalogue.EmulatorNamed(input.arguments[0]);
    options.move = input.isSet("move");
    options.overwrite = input.isSet("overwrite");
    options.renameShared = !input.isSet("skip-shared");
    if (!IsToolEmulator(context.catalogue, EmulatorId(options.emulator), ImageKind::SingleImage))
        throw CommandError{input.arguments[0] + QStringLiteral(" is not a single-image emulator; its media have no CRC names")};

    MediaCrcRenamer::Result result;
    {
        // Files move one by one: an interrupt stops between two of them, so
        // that what moved is saved below.
        const InterruptGuard guard;
        result = MediaCrcRenamer::Run(context, options);
    }
    // Media paths follow the files as they move: whatever stopped the run,
    // the games file must say where they are now (until it does, the record
    // of the moves lets the next start put them right).
    if (const FileWrite saved = MediaCrcRenamer::Finish(context); !saved)
        throw CommandError{saved.text()};
    switch (result.status) {
    case MediaCrcRenamer::Result::Status::Done:
        break;
    case MediaCrcRenamer::Result::Status::Stopped:
        throw CommandError{QStringLiteral("stopped; %1 media file(s) renamed so far are saved, see %2")
                               .arg(result.renamed)
                               .arg(result.resultsFile)};
    case MediaCrcRenamer::Result::Status::ResultsFileFailed:
        throw CommandError{result.resultsFile
                           + QStringLiteral(" could not be written: %1; %2 media file(s) renamed before that are saved")
                                 .arg(result.detail)
                                 .arg(result.renamed)};
    case MediaCrcRenamer::Result::Status::NotSingleImage:
        throw CommandError{input.arguments[0] + QStringLiteral(" is not a single-image emulator")};
    }
    if (result.notRenamed > 0)
        input.prompter.say(QStringLiteral("%1 media file(s) kept their names; the results file says why").arg(result.notRenamed));
    input.out << result.resultsFile << '\n';
}

} // namespace kavra::cli
