#include "FuzzAppFolder.h"

#include <QDir>

// The same input serves as each of the three language files, which the
// localiser reads by their paths.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& folder = FuzzAppFolder::Instance();
    const QString language = folder.dir.filePath(QStringLiteral("Languages/Fuzz"));
    static const bool made = QDir().mkpath(language);
    Require(made);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const char* name : {"Core.lrc", "Messages.lrc", "Secondary.LRC"})
        Require(kavra::WriteFileAtomically(language + u'/' + QLatin1String(name), bytes));
    auto context = folder.Context();
    auto& localiser = context->localiser;
    localiser.SetLanguageFolder(language);
    localiser.LoadControlText();
    if (localiser.LoadMessagesFromResource())
        localiser.DisplayMessage(kavra::Message::ExtractionFailed, QStringLiteral("x"), 0);
    if (localiser.LoadPreceduralTextFromResource())
        static_cast<void>(localiser.RuntimeTextItem(1));
    return 0;
}
