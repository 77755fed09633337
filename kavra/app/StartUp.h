#pragma once

#include "app/CatalogueLoad.h"
#include "catalogue/ReadResult.h"
#include "files/FileWrite.h"

#include <QList>
#include <QString>

namespace kavra {

class AppContext;
class CatalogueReadAhead;

// Start-up and shut-down of the catalogue, without windows. The loads show
// no message about the files they read: they return what went wrong, and the
// caller reports it (the Report functions show the messages the window shows).
class StartUp {
public:
    static constexpr int LoaderProgressLimit = 15;

    // Finishes or undoes a change to several files that a kill or a power
    // cut interrupted, and removes what interrupted saves left beside the
    // data files. For the holder of the catalogue lock, before anything is
    // read. Empty when all is well, else what could not be put right: the
    // catalogue must not be used then.
    [[nodiscard]] static QString RecoverInterruptedSaves(const QString& appFolder);

    // Points the media items of files moved by a run that was cut short
    // before the games file said where they went to where they are, and
    // saves the games file; for the holder of the catalogue lock, once the
    // catalogue is loaded. Fails only when the games file cannot be saved
    // (the record of the moves then stays for the next start).
    [[nodiscard]] static FileWrite RepairInterruptedMoves(AppContext& context);

    // The settings file. A missing file is no error: the settings keep their
    // defaults. A damaged one is remembered, so that it is never saved over.
    static ReadResult ReadSettingsFile(AppContext& context);
    // Language texts (missing ones are reported and start-up goes on) and the
    // standing-data lists; returns the lists found damaged.
    [[nodiscard]] static QList<ReadError> LoadTextsAndStandingData(AppContext& context);
    // Both, as the program starts: every damaged file, the settings first.
    [[nodiscard]] static QList<ReadError> LoadSettingsAndTexts(AppContext& context);
    // Message::FileUnreadable with each file's name and the detail, exclamation icon.
    static void ReportDamagedFiles(AppContext& context, const QList<ReadError>& damaged);

    // The language's help contents ("Kavra.html", or the older "Kavra.CHM"),
    // else the English one, else empty.
    static QString HelpFile(const AppContext& context);
    // One page of the help beside the contents (such as "emulator-editor.html"):
    // the language's, else the English one, else empty.
    static QString HelpPage(const AppContext& context, const QString& page);

    // Emulators, icon list, games, TSRs and groups. The window then loads the
    // icon pictures and fills its lists itself. With `readAhead` the emulators
    // and games are the ones it read.
    static CatalogueLoad LoadCatalogue(AppContext& context, bool resetIconList,
                                       CatalogueReadAhead* readAhead = nullptr);
    // The resource registry, read after the catalogue. A missing one is no
    // error; a damaged one is remembered, so that it is never saved over.
    static ReadResult LoadResourceRegistry(AppContext& context);

    // The message for a load that did not end Loaded: Message::FileUnreadable with the file
    // and the detail (exclamation icon for the TSR file, error icon
    // otherwise), or the fixed text of a missing default icon.
    static void ReportCatalogueLoad(AppContext& context, const CatalogueLoad& load);

    // Builds gstrEmulatorIcons and each emulator's icon index; false when the
    // default icon is missing (with `reset`).
    [[nodiscard]] static bool BuildEmulatorIconList(AppContext& context, bool reset);

    // Saves every catalogue file, the settings and the lists, each by itself,
    // then backs up when the setting asks for it; returns the saves that
    // failed. Files found damaged when they were loaded are left as they are.
    // Ends the saver's saving in the background: for the end of the run.
    [[nodiscard]] static QList<FileWrite> SaveAllFiles(AppContext& context);
    // The same, reporting each failure with Message::FileNotWritten, the file's name and why.
    static void SaveAll(AppContext& context);

    // Zips the data files into BackUp; an empty name means one made of the time.
    [[nodiscard]] static bool BackUpDataFiles(AppContext& context, const QString& archiveName = QString());
};

} // namespace kavra
