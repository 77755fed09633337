// Moving one emulator between installations: export-emulator and import-emulator.
#include "CliCatalogue.h"
#include "CliCommand.h"
#include "CommandError.h"
#include "InputFile.h"
#include "PathMapOption.h"
#include "catalogue/EmulatorsStore.h"
#include "import/EmulatorImport.h"
#include "import/ImportPathMap.h"
#include "app/CatalogueStorage.h"

#include <QFileInfo>

namespace kavra::cli {

void RunExportEmulator(CommandInput& input)
{
    CliCatalogue catalogue(input.appFolder, input.prompter);
    catalogue.Load(CliCatalogue::Access::Read);
    const int emulator = catalogue.EmulatorNamed(input.arguments[0]);
    const QString path = QFileInfo(input.arguments[1]).absoluteFilePath();
    if (const FileWrite written = CatalogueStorage::ExportEmulator(catalogue.context(), emulator, path); !written)
        throw CommandError{written.text()};
}

void RunImportEmulator(CommandInput& input)
{
    const QList<ImportPathMap::Mapping> mappings = PathMappings(input);
    CliCatalogue catalogue(input.appFolder, input.prompter);
    catalogue.Load(CliCatalogue::Access::Change);
    const QString path = QFileInfo(input.arguments[0]).absoluteFilePath();
    if (const QString problem = InputFileProblem(path); !problem.isEmpty())
        throw CommandError{problem};
    AppContext& context = catalogue.context();
    const ImportPathMap map(mappings);
    EmulatorImport import(context);
    const EmulatorImport::Result result = import.Import(path, [&map](EmulatorRecord& e) { map.Apply(e); });
    if (!result.ok())
        throw CommandError{QStringLiteral("not imported: ") + result.text()};
    import.Confirm();
    catalogue.Save(CatalogueFile::Emulators);
    input.out << QStringLiteral("imported %1\n").arg(context.catalogue.emulator(EmulatorId(result.emulator)).strName);
}

} // namespace kavra::cli
