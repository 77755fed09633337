#pragma once

#include "platform/ApplicationFolder.h"

#include <QString>
#include <QStringList>

namespace kavra {

class AppContext;

// The folder rule as every Kavra program applies it (Kavra, kavra-cli and the
// stand-alone launcher), so that all of them work on the same catalogue.
class KavraApplicationFolder {
public:
    static constexpr auto UserFolderName = "Kavra";

    // Files that make the program's own folder an application folder: the
    // settings and emulators files, which folders laid out before the user's
    // data folder was used (the demo's among them) hold.
    static QStringList PortableDataFiles();
    static ApplicationFolder::Choice Choose(const QString& programFolder, const QString& given);

    // The program's folder and the shared data installed beside it.
    static void SetProgramFolder(AppContext& context, const QString& programFolder);
};

} // namespace kavra
