#pragma once

#include "catalogue/EmulatorsStore.h"
#include "catalogue/GamesStore.h"
#include "catalogue/ReadResult.h"
#include "catalogue/StandingDataStore.h"
#include "files/FileWrite.h"

#include <QString>
#include <functional>

namespace kavra {

class AppContext;
struct EmulatorRecord;

// The catalogue's files where this run keeps them: the application folder's
// data files and the language folder's standing-data lists. Every read and
// write of them goes through here; the stores in kavra/catalogue turn bytes
// into records and back and know nothing of folders, settings or messages.
class CatalogueStorage {
public:
    // Resets the emulators and reads the application folder's file.
    static ReadResult ReadEmulators(AppContext& context);
    // The same into `catalogue`, with what it takes from the run given:
    // a thread reading ahead of the windows shares nothing with them.
    static ReadResult ReadEmulators(const QString& file, const EmulatorsStore::BlockTexts& texts,
                                    const EmulatorRecord& favourites, Catalogue& catalogue);
    // Sorted by name, favourites and removed emulators left out; atomic.
    static FileWrite WriteEmulators(const AppContext& context);
    // One emulator in a file of its own; Message::EmulatorExported on success.
    static FileWrite ExportEmulator(AppContext& context, int emulatorIndex, const QString& path);
    // Appends the file's emulator and resolves its icon. Shows nothing: the
    // caller reports a failure (Message::FileUnreadable with the path). `adjust`, when
    // given, changes the emulator read before its icon is looked for.
    static ReadResult ImportEmulator(AppContext& context, const QString& path,
                                     const std::function<void(EmulatorRecord&)>& adjust = {});
    // What reading an emulator block needs from this run: the default icon
    // and the media names of older files in the language.
    static EmulatorsStore::BlockTexts EmulatorBlockTexts(const AppContext& context);
    static QString DefaultIconFile(const AppContext& context);

    // Replaces the games with those of the application folder's file.
    static ReadResult ReadGames(AppContext& context, const GamesStore::ProgressStep& step = {});
    static ReadResult ReadGames(const QString& file, const LegacyMediaNames& legacyNames, Catalogue& catalogue,
                                const GamesStore::ProgressStep& step = {});
    static FileWrite WriteGames(const AppContext& context);

    static ReadResult ReadGroups(AppContext& context);
    // With no group beyond "All" an existing file is left as it was.
    static FileWrite WriteGroups(const AppContext& context);

    static ReadResult ReadTSRs(AppContext& context);
    static FileWrite WriteTSRs(const AppContext& context);

    static ReadResult ReadResourceRegistry(AppContext& context);
    static FileWrite WriteResourceRegistry(const AppContext& context);

    // The language's lists: the user's own copy, else the shipped one.
    static ReadResult ReadCountries(AppContext& context);
    static ReadResult ReadGenres(AppContext& context);
    static FileWrite WriteStandingData(const AppContext& context, StandingDataStore::Which which);
    // The list's file as errors name it: "Languages/<language>/GameGenres.LRC".
    static QString StandingDataFileName(const AppContext& context, StandingDataStore::Which which);
    // Display types, display colours and parameter type captions from the language texts.
    static void SetDisplayTypesAndColours(AppContext& context);
};

} // namespace kavra
