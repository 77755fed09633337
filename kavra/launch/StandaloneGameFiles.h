#pragma once

#include "launch/LaunchDialect.h"

#include <QString>
#include <QStringList>

namespace kavra {

class AppContext;

// Lets a game be started later without Kavra: writes its data file ("game
// files/<image name>.KGF") for the stand-alone launcher and a menu shortcut
// that runs the launcher with it.
class StandaloneGameFiles {
public:
    static constexpr auto GameFilesFolder = "game files";
    static constexpr auto Extension = ".KGF";
    static constexpr auto TsrEnd = "---TSR END---";
    static constexpr auto MenuFolder = "Kavra";

    explicit StandaloneGameFiles(AppContext& context, LaunchDialect dialect = LaunchDialect::Native());

    // Works on game `gameIndex` and ends with message 59; without a game
    // (-1) message 93 says that one must be selected.
    void MakeGameStandaloneFiles(int gameIndex);

    QString DataFilePath(int gameIndex) const;
    // The stand-alone launcher, beside the running program.
    QString LauncherPath() const;

    // The data file's text from the generate-only result (command line, CR LF,
    // extraction directory); the configuration file is read as it stands.
    QString DataFileText(int gameIndex, const QString& generated) const;

private:
    AppContext& m_context;
    LaunchDialect m_dialect;
};

} // namespace kavra
