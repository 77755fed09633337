#include "emulators/PreferencesSave.h"

#include "app/AppContext.h"
#include "catalogue/GroupsStore.h"
#include "catalogue/TSRStore.h"
#include "emulators/EditorMessages.h"

namespace kavra {

QStringList PreferencesSave::Save(AppContext& context)
{
    QStringList failed;
    const auto report = [&](const FileWrite& saved, const char* file) {
        if (saved)
            return;
        failed.append(QString::fromLatin1(file));
        context.localiser.DisplayMessage(Message::FileNotWritten, failed.last(), editormessages::WarningStyle,
                                         saved.text());
    };
    report(context.SaveFiles(CatalogueFile::TSRs), TSRStore::FileName);
    report(context.SaveFiles(CatalogueFile::Groups), GroupsStore::FileName);
    report(context.SaveFiles(CatalogueFile::Settings), Settings::FileName);
    return failed;
}

} // namespace kavra
