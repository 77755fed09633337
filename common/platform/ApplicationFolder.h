#pragma once

#include <QString>
#include <QStringList>

namespace kavra {

// Where a program keeps its data. A portable installation keeps it beside the
// program file: a "portable.txt" there, or data files of the program found
// there (folders laid out before this rule existed have them). Otherwise the
// data lives in the user's own data folder (~/.local/share/<name>), so that
// every user of the machine has their own. A folder given on the command line
// overrides both.
class ApplicationFolder {
public:
    static constexpr auto PortableMarker = "portable.txt";

    enum class Source { Portable, UserData, Given };
    struct Choice {
        QString folder; // absolute and clean
        Source source = Source::UserData;
    };

    // `dataFiles`: files whose presence beside the program makes it portable
    // (names compared ignoring case); `given` the command line's folder, empty
    // when there is none.
    static Choice Choose(const QString& programFolder, const QStringList& dataFiles, const QString& given,
                         const QString& userDataFolder);
    static bool IsPortable(const QString& programFolder, const QStringList& dataFiles);

    // `name` below the user's data folder (XDG_DATA_HOME, else ~/.local/share),
    // whatever the running program is called, so that Kavra and kavra-cli agree.
    static QString UserDataFolder(const QString& name);

    // Makes the chosen folder ready to be worked in: the user's data folder is
    // created with its parents, a given folder only when its parent exists.
    // The one-line reason when the folder cannot be used; empty when it can.
    [[nodiscard]] static QString Prepare(const Choice& choice);

    // Kavra's read-only data (languages, icons, help, logo) as installed
    // beside the program (<prefix>/share/kavra for <prefix>/bin); for a program
    // run from its build folder, the source tree's. Empty when there is none.
    static QString SharedDataFolder(const QString& programFolder);
};

} // namespace kavra
