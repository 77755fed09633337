#include "FuzzAppFolder.h"

// The same input serves as each of the three language files.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& folder = FuzzAppFolder::Instance();
    for (const char* name : {"Core.lrc", "Messages.lrc", "Secondary.LRC"})
        folder.Write(QStringLiteral("Languages/Fuzz/") + QLatin1String(name), data, size);
    auto context = folder.Context();
    auto& localiser = context->localiser;
    localiser.SetLanguageFolder(folder.dir.filePath(QStringLiteral("Languages/Fuzz")));
    localiser.LoadControlText();
    if (localiser.LoadMessagesFromResource())
        localiser.DisplayMessage(1, QStringLiteral("x"), 0);
    if (localiser.LoadPreceduralTextFromResource())
        localiser.RuntimeTextItem(1);
    return 0;
}
