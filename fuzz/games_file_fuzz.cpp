#include "FuzzAppFolder.h"
#include "catalogue/GamesStore.h"
#include "catalogue/LegacyMediaNames.h"
#include "app/RunStatistics.h"
#include "app/CatalogueStorage.h"

// Reads the input as a games file against one emulator with a parameter.
// What it reads must survive being written: the written file reads again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& folder = FuzzAppFolder::Instance();
    const auto withEmulator = [&folder] {
        auto context = folder.Context();
        kavra::EmulatorRecord emulator;
        emulator.strName = QStringLiteral("Arcade");
        emulator.Parameters[0].strParameter = QStringLiteral("-x");
        emulator.Parameters.append(kavra::ParameterRecord{});
        context->catalogue.AddEmulator(emulator);
        return context;
    };
    auto context = withEmulator();
    const auto input = InputDevice(data, size);
    const kavra::LegacyMediaNames names;
    if (kavra::GamesStore::ReadGames(*input, QStringLiteral("Games.KAV"), context->catalogue, names, [](qsizetype, qsizetype) {})) {
        Require(kavra::CatalogueStorage::WriteGames(*context));
        auto again = withEmulator();
        Require(kavra::CatalogueStorage::ReadGames(*again).ok());
    }
    // The run statistics file is read by its path only.
    Require(kavra::WriteFileAtomically(folder.dir.filePath(QStringLiteral("runstats.kav")),
                                       QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    kavra::RunStatistics::TakeIn(*context);
    kavra::RunStatistics::GamesSaved(*context);
    return 0;
}
