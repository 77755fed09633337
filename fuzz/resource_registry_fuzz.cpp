#include "FuzzAppFolder.h"
#include "catalogue/CatalogueFiles.h"
#include "catalogue/GroupsStore.h"
#include "catalogue/ResourceRegistry.h"
#include "catalogue/StandingDataStore.h"
#include "catalogue/TSRStore.h"
#include "app/CatalogueStorage.h"

// The same input serves as the resource registry, the groups, the TSR file
// and a standing-data list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& folder = FuzzAppFolder::Instance();
    auto context = folder.Context();
    kavra::EmulatorRecord emulator;
    emulator.strName = QStringLiteral("Arcade");
    const kavra::EmulatorId arcade = context->catalogue.AddEmulator(emulator);
    auto& catalogue = context->catalogue;
    if (kavra::ResourceRegistry::ReadResourceRegistry(*InputDevice(data, size), QStringLiteral("Resources.KAV"),
                                                      kavra::CatalogueFiles::Emulators(catalogue),
                                                      catalogue.gcolResources)) {
        Require(kavra::CatalogueStorage::WriteResourceRegistry(*context));
        Require(kavra::CatalogueStorage::ReadResourceRegistry(*context).ok());
    }
    static_cast<void>(kavra::ResourceRegistry::ResourceFileForEmulator(context->catalogue, arcade));
    static_cast<void>(kavra::GroupsStore::ReadGroups(*InputDevice(data, size), QStringLiteral("GROUPS.KAV"),
                                                     catalogue.gstrGroups));
    static_cast<void>(
        kavra::TSRStore::ReadTSRs(*InputDevice(data, size), QStringLiteral("TSR.KAV"), catalogue.gudtTSRs));
    static_cast<void>(kavra::StandingDataStore::ReadList(*InputDevice(data, size), QStringLiteral("GameGenres.LRC"),
                                                         catalogue.gstrGenres));
    return 0;
}
