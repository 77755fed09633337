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

    // Works on game `gameIndex` and ends with Message::ShortcutMade; without a game
    // (-1) Message::NoGameSelected says that one must be selected.
    void MakeGameStandaloneFiles(int gameIndex);

    // What making the files of a game came to, without a message.
    struct Made {
        enum class Outcome {
            Made,
            Cancelled,        // the user did not confirm the command line
            DriveNotReady,    // the data file's drive: no data file (a shortcut is still made)
            NotWritten,       // the data file: see failure
            ShortcutNotMade,  // the menu entry: see failure
        };
        Outcome outcome = Outcome::Made;
        QString dataFile;
        QString shortcut; // the menu entry's folder and name
        QString failure;  // what could not be written, and why
    };
    // Writes the game's data file and, with `shortcut`, its menu entry.
    [[nodiscard]] Made MakeFiles(int gameIndex, bool shortcut);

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
