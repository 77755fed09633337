#include "FuzzAppFolder.h"
#include "catalogue/GroupsStore.h"
#include "catalogue/ResourceRegistry.h"
#include "catalogue/TSRStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& folder = FuzzAppFolder::Instance();
    for (const char* name : {"Resources.KAV", "GROUPS.KAV", "TSR.KAV"})
        folder.Write(QString::fromLatin1(name), data, size);
    auto context = folder.Context();
    kavra::EmulatorRecord emulator;
    emulator.strName = QStringLiteral("Arcade");
    context->catalogue.AddEmulator(emulator);
    if (kavra::ResourceRegistry::ReadResourceRegistry(*context))
        kavra::ResourceRegistry::WriteResourceRegistry(*context);
    kavra::ResourceRegistry::ResourceFileForEmulator(*context, 1);
    kavra::GroupsStore::ReadGroups(*context);
    kavra::TSRStore::ReadTSRs(*context);
    return 0;
}
