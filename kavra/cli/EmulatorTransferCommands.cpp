// Moving one emulator between installations: export-emulator and import-emulator.
#include "CliCatalogue.h"
#include "CliCommand.h"
#include "CommandError.h"
#include "catalogue/EmulatorsStore.h"
#include "emulators/EmulatorNames.h"

#include <QFileInfo>

namespace kavra::cli {

void RunExportEmulator(CommandInput& input)
{
    CliCatalogue catalogue(input.appFolder, input.prompter);
    catalogue.Load(CliCatalogue::Access::Read);
    const int emulator = catalogue.EmulatorNamed(input.arguments[0]);
    const QString path = QFileInfo(input.arguments[1]).absoluteFilePath();
    if (const FileWrite written = EmulatorsStore::ExportEmulator(catalogue.context(), emulator, path); !written)
        throw CommandError{written.text()};
}

void RunImportEmulator(CommandInput& input)
{
    CliCatalogue catalogue(input.appFolder, input.prompter);
    catalogue.Load(CliCatalogue::Access::Change);
    const QString path = QFileInfo(input.arguments[0]).absoluteFilePath();
    if (!QFileInfo(path).isFile())
        throw CommandError{QStringLiteral("the file ") + path + QStringLiteral(" does not exist")};
    AppContext& context = catalogue.context();
    if (const ReadResult imported = EmulatorsStore::ImportEmulator(context, path); !imported)
        throw CommandError{imported.error().text()};
    // Games name their emulator in the files, so a second emulator of the same
    // name would take the first one's games at the next load; and the
    // registry and settings separate names with "|", stand-alone files with "¬".
    const auto& emulators = context.catalogue.gudtEmulators;
    const int imported = int(emulators.size()) - 2;
    const QString name = emulators[imported].strName;
    if (const EmulatorNames::Check check = EmulatorNames::CheckName(context.catalogue, name, imported); !check.ok())
        throw CommandError{path + QStringLiteral(": ") + EmulatorNames::ProblemText(check)};
    catalogue.SaveEmulators();
    input.out << QStringLiteral("imported %1\n").arg(name);
}

} // namespace kavra::cli
