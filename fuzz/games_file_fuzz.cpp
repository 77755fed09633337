#include "FuzzAppFolder.h"
#include "catalogue/GamesStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& folder = FuzzAppFolder::Instance();
    folder.Write(QStringLiteral("Games.KAV"), data, size);
    folder.Write(QStringLiteral("runstats.kav"), data, size);
    auto context = folder.Context();
    // Some parameters and a named emulator, so the parameter lines are exercised.
    kavra::EmulatorRecord emulator;
    emulator.strName = QStringLiteral("Arcade");
    emulator.Parameters.append(kavra::ParameterRecord{});
    emulator.Parameters[0].strParameter = QStringLiteral("-x");
    context->catalogue.AddEmulator(emulator);
    if (kavra::GamesStore::ReadGamesFile(*context, [] {}))
        kavra::GamesStore::WriteGamesFile(*context);
    kavra::GamesStore::ImportRunStatistics(*context);
    return 0;
}
