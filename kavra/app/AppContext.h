#pragma once

#include "app/CatalogueFile.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueModel.h"
#include "files/FileWrite.h"
#include "localisation/clsLocaliser.h"
#include "app/Settings.h"

#include <QByteArray>
#include <QString>

namespace kavra {

class CatalogueSaver;
class Platform;
class Prompter;

// Everything one run of the program works on: the application folder, the
// settings, the catalogue, the language texts, the operating-system services
// and the way to ask the user.
// Code receives the context instead of reaching for globals, so tests build a
// fresh one on a temporary folder.
class AppContext {
public:
    AppContext(QString appPath, Prompter& prompter, Platform& platform);

    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    QString gstrAppPath; // never ends in a separator
    // The folder the running program is in; the stand-alone launcher is
    // installed beside it. Empty: the application folder.
    QString programFolder;
    // The data shipped with the program (languages, icons, help, logo), read
    // where the application folder has no copy of its own; empty: none.
    QString sharedDataFolder;
    QString gstrCommandInterpreter;
    bool gbooMainFormLoaded = false;
    Settings settings;
    Catalogue catalogue;
    // Tells the windows what changed in the catalogue.
    CatalogueModel model{catalogue};
    clsLocaliser localiser;
    Prompter& prompter;
    Platform& platform;
    // Data files found damaged when they were read: what was read is not all
    // they hold, so nothing saves over them.
    QStringList damagedFiles;
    // Kavra's saver, which saves the catalogue as it changes; none in
    // kavra-cli and in tests, where whoever changes the catalogue saves it.
    CatalogueSaver* saver = nullptr;
    // While the catalogue files are read, what the catalogue holds is not
    // all there yet: nothing may save it then.
    bool catalogueLoading = false;

    // Tells the saver which files changed; nothing without one.
    void CatalogueChanged(CatalogueFileSet files);
    // Writes the files now, as one change (every one or, on failure, none):
    // through the saver when there is one, so that no save in the background
    // lands after it with older content. Reports nothing.
    FileWrite SaveFiles(CatalogueFileSet files);
    // The bytes of "runstats.kav" whose sessions the games hold but whose
    // games file is not saved yet (RunStatistics).
    QByteArray takenRunStatistics;

    // A file directly in the application folder.
    QString AppFile(const QString& name) const;
    QString SettingsFile() const;
    // "Languages/" + the language setting under the application folder.
    QString LanguageFolder() const;
    // The folder the language texts are read from: the application folder's
    // language folder when it holds the control texts, else the shipped one.
    QString LanguageTextsFolder() const;
    // A shipped file by its path below the application folder: the user's own
    // copy when there is one, else the shipped one, else (for messages) the
    // path in the application folder.
    QString DataFile(const QString& relative) const;

    // The drive check without a disk prompt.
    [[nodiscard]] bool DriveReady(const QString& path);

    // Empties the emulators and heads them with the favourites pseudo-emulator,
    // named and grouped from the language texts and the settings.
    void ResetEmulators();
    // The favourites pseudo-emulator in this run's language and settings.
    EmulatorRecord FavouritesEmulator() const;
};

} // namespace kavra
