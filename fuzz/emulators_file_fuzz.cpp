#include "FuzzAppFolder.h"
#include "catalogue/EmulatorsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& folder = FuzzAppFolder::Instance();
    folder.Write(QStringLiteral("Emulators.KAV"), data, size);
    auto context = folder.Context();
    if (kavra::EmulatorsStore::ReadEmulatorsFile(*context))
        kavra::EmulatorsStore::WriteEmulatorsFile(*context);
    kavra::EmulatorsStore::ImportEmulator(*context, folder.dir.filePath(QStringLiteral("Emulators.KAV")));
    return 0;
}
