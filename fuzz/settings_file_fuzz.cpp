#include "FuzzAppFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& folder = FuzzAppFolder::Instance();
    folder.Write(QStringLiteral("Kavra.INI"), data, size);
    auto context = folder.Context();
    if (context->settings.ReadSettings(context->SettingsFile()))
        context->settings.WriteSettings(context->SettingsFile());
    return 0;
}
