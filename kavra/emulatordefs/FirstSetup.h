#pragma once

#include "emulatordefs/FoundEmulators.h"
#include "emulatordefs/PresetList.h"
#include "files/FileWrite.h"
#include "scan/DetachedContext.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kavra {

class AppContext;

// The "Set up Kavra" wizard without its window: the systems whose emulators
// were found, the ROM folder of each (a folder with a subfolder per system
// is recognised by the subfolders' names), and at the end the emulators made,
// the folders scanned and everything saved at once.
class FirstSetup {
public:
    struct System {
        QString name;                     // "Nintendo NES"
        QStringList ids;                  // as the definitions call it ("nes")
        QList<PresetList::Row> emulators; // the found ones, the suggested one first
    };
    // The systems with at least one found emulator, in the order of their names.
    static QList<System> Systems(const QList<PresetList::Row>& rows);

    // Whether a folder's name names the system: its name, one of its ids, or
    // its name without the maker ("NES", "Mega Drive"); case, blanks and
    // punctuation ignored.
    static bool FolderNames(const QString& folderName, const System& system);
    // The subfolders of `parent` that name one of `systems`, by system name.
    static QHash<QString, QString> RecogniseFolders(const QString& parent, const QList<System>& systems);

    struct Choice {
        PresetList::Row emulator;
        QString folder; // empty: the emulator is made, nothing scanned
    };
    struct Outcome {
        QList<int> emulators; // the emulators added
        int games = 0;        // the games added
        QStringList problems; // what could not be done, one line each
        bool stopped = false; // the user stopped a scan; what was done before is kept
        FileWrite saved;      // the save of everything, at the end
    };
    // Makes each choice's emulator, names its games from a resource file that
    // serves an emulator of the same system, scans its folder with the
    // system's extensions and saves the catalogue's files once.
    [[nodiscard]] static Outcome Apply(AppContext& context, const FoundEmulators& found, const QList<Choice>& choices,
                                       const WorkCallbacks& callbacks);

    // A resource file registered for an emulator of `system`; empty when none is.
    static QString ResourceForSystem(const AppContext& context, const QString& system);
};

} // namespace kavra
