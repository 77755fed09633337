#pragma once

#include "catalogue/EmulatorRecord.h"
#include "catalogue/GameRecord.h"
#include "catalogue/ResourceEntry.h"
#include "catalogue/TSRRecord.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace kavra {

// The in-memory catalogue. Indices stay stable while the program runs:
// gudtEmulators has the favourites pseudo-emulator at 0 and, like gudtGames,
// always ends with one empty spare slot that the next Add fills.
class Catalogue {
public:
    Catalogue();

    QList<EmulatorRecord> gudtEmulators;
    QList<GameRecord> gudtGames;
    QList<TSRRecord> gudtTSRs{TSRRecord{}}; // one empty element = no TSR configured
    QStringList gstrGroups{QStringLiteral("All")};
    QList<ResourceEntry> gcolResources;
    QStringList gstrOrigins{QString()};
    QStringList gstrGenres{QString()};
    QStringList gstrDisplayTypes;
    QStringList gstrColourTypes;
    QStringList gstrParameterTypes;
    QStringList gstrEmulatorIcons; // element 0 is the default icon file
    QString gstrSelectedEmulators;  // index list
    int gintCurrentEmulator = -1;

    // The favourites pseudo-emulator that heads gudtEmulators.
    static EmulatorRecord FavouritesEmulator(const QString& name, const QString& system,
                                             const QString& iconFile, double groups);
    // Favourites at 0, spare slot at 1; called before the emulators file is read.
    void ResetEmulators(const EmulatorRecord& favourites);
    // Fills the spare slot and grows the array; returns the new emulator's index.
    int AddEmulator(const EmulatorRecord& emulator);
    // Fills the spare slot of gudtGames; `parameterOn` holds one "1"/"0" per parameter.
    int AddGame(const QString& name, const QString& file, const QString& extractionPath,
                const QString& zipElement, int emulatorIndex, bool useZipNameAsIdentifier,
                const QString& previewImage, const QString& infoFile,
                const QString& flyerImage, const QString& cabinetImage,
                const QString& parameterOn);
    // Fills the spare slot with `game` as it stands and grows the list;
    // returns the new game's index.
    int AppendGame(GameRecord game);
    // Texts, icon index, groups and flags of `source`; no media locations or parameters.
    static EmulatorRecord CopyEmulator(const EmulatorRecord& source);

    // The first emulator (spare slot excluded) named so, ignoring case; 0, the
    // favourites pseudo-emulator, when none is, so games of removed emulators
    // stay reachable.
    int EmulatorIndexOf(const QString& name) const;

    bool IsEmulatorInGroup(int groupIndex, int emulatorIndex) const;
    // Names of the listed emulators joined by ", "; with an empty list, the
    // selected emulators in the raw "|Alpha||Beta|" form the settings store.
    QString EmulatorListText(const QString& indexList = QString()) const;

    // Games in the catalogue, without removed ones and the spare slot.
    qsizetype GameCount() const;

    // A media file that is gone: its drive is ready and its folder there.
    static bool IsMissingMedia(const QString& path, const std::function<bool(const QString&)>& driveReady);
    // Drops the game's media locations whose files are gone (IsMissingMedia);
    // the last remaining element is always kept.
    static void RemoveMissingMedia(GameRecord& game,
                                   const std::function<bool(const QString&)>& driveReady);
};

} // namespace kavra
