#include "FuzzAppFolder.h"
#include "catalogue/EmulatorsStore.h"
#include "app/CatalogueStorage.h"

// Reads the input as an emulators file. What it reads must survive being
// written: the written file reads again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& folder = FuzzAppFolder::Instance();
    auto context = folder.Context();
    context->ResetEmulators();
    const auto texts = kavra::CatalogueStorage::EmulatorBlockTexts(*context);
    const auto input = InputDevice(data, size);
    if (!kavra::EmulatorsStore::ReadEmulators(*input, QStringLiteral("Emulators.KAV"), texts, context->catalogue))
        return 0;
    Require(kavra::CatalogueStorage::WriteEmulators(*context));
    auto again = folder.Context();
    Require(kavra::CatalogueStorage::ReadEmulators(*again).ok());
    return 0;
}
