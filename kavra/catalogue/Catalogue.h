#pragma once

#include "catalogue/CatalogueIds.h"
#include "catalogue/EmulatorRecord.h"
#include "catalogue/GameRecord.h"
#include "catalogue/ResourceEntry.h"
#include "catalogue/TSRRecord.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace kavra {

// The in-memory catalogue: the emulators and games, reached by their stable
// handles. The favourites entry heads the emulators; a removed record keeps
// its handle's slot until the catalogue is read anew, and neither lists
// (emulators(), games()) nor finds (findEmulator(), findGame()) show it.
// How the records lie in the files is CatalogueFiles' business.
class Catalogue {
public:
    Catalogue();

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

    // The favourites pseudo-emulator, under which favourite games list.
    static constexpr EmulatorId FavouritesEntry{0};

private:
    static bool IsRegistered(const EmulatorRecord& emulator)
    {
        return !emulator.booFavouritesEmulator && !emulator.booDeleted && !emulator.strName.isEmpty();
    }
    static bool IsListed(const EmulatorRecord& emulator) { return emulator.booFavouritesEmulator || IsRegistered(emulator); }
    static bool IsLive(const GameRecord& game) { return !game.IsUnused(); }
    static bool IsAny(const GameRecord&) { return true; }

public:
    using EmulatorIds = CatalogueIdRange<EmulatorId, EmulatorRecord, &Catalogue::IsRegistered>;
    using ListedEmulatorIds = CatalogueIdRange<EmulatorId, EmulatorRecord, &Catalogue::IsListed>;
    using GameIds = CatalogueIdRange<GameId, GameRecord, &Catalogue::IsLive>;
    using AllGameIds = CatalogueIdRange<GameId, GameRecord, &Catalogue::IsAny>;

    // The user's emulators in catalogue order: no favourites entry, nothing removed.
    EmulatorIds emulators() const { return {&m_emulators, 0, SlotEnd(m_emulators)}; }
    // The favourites entry first, then emulators().
    ListedEmulatorIds emulatorsWithFavourites() const { return {&m_emulators, 0, SlotEnd(m_emulators)}; }
    // The games that are not removed, in catalogue order; games added on the
    // way are not visited.
    GameIds games() const { return {&m_games, 0, SlotEnd(m_games)}; }
    // Every game handle given out, removed games and games without a name
    // too: for the few changes that must reach those as well.
    AllGameIds gamesWithRemoved() const { return {&m_games, 0, SlotEnd(m_games)}; }

    // The record behind a handle the catalogue gave out (a removed one too).
    const EmulatorRecord& emulator(EmulatorId id) const
    {
        Q_ASSERT(id.value >= 0 && id.value < SlotEnd(m_emulators));
        return m_emulators[id.value];
    }
    EmulatorRecord& emulator(EmulatorId id)
    {
        Q_ASSERT(id.value >= 0 && id.value < SlotEnd(m_emulators));
        return m_emulators[id.value];
    }
    const GameRecord& game(GameId id) const
    {
        Q_ASSERT(id.value >= 0 && id.value < SlotEnd(m_games));
        return m_games[id.value];
    }
    GameRecord& game(GameId id)
    {
        Q_ASSERT(id.value >= 0 && id.value < SlotEnd(m_games));
        return m_games[id.value];
    }
    // Null for a handle of nothing or of a removed record; the favourites
    // entry is found, and an emulator without a name (not in emulators()).
    const EmulatorRecord* findEmulator(EmulatorId id) const;
    EmulatorRecord* findEmulator(EmulatorId id);
    const GameRecord* findGame(GameId id) const;
    GameRecord* findGame(GameId id);
    bool contains(EmulatorId id) const { return findEmulator(id) != nullptr; }
    bool contains(GameId id) const { return findGame(id) != nullptr; }
    // findEmulator's record, or an empty one.
    const EmulatorRecord& emulatorValue(EmulatorId id) const;
    // The game's emulator, or an empty record when it has none.
    const EmulatorRecord& emulatorOf(const GameRecord& game) const { return emulatorValue(game.emulator()); }

    // Every handle's value is below these: for tables kept beside the records.
    int emulatorIdEnd() const { return SlotEnd(m_emulators); }
    int gameIdEnd() const { return SlotEnd(m_games); }
    // The emulator's games that are not removed.
    QList<GameId> gamesOf(EmulatorId emulator) const;
    // Emulators in emulators(); games in games().
    qsizetype EmulatorCount() const;
    qsizetype GameCount() const;

    // The favourites pseudo-emulator that heads the emulators.
    static EmulatorRecord FavouritesEmulator(const QString& name, const QString& system,
                                             const QString& iconFile, double groups);
    // The favourites entry alone; called before the emulators file is read.
    void ResetEmulators(const EmulatorRecord& favourites);
    // No games at all.
    void ClearGames();
    void ReserveGames(qsizetype count) { m_games.reserve(count + 1); }
    EmulatorId AddEmulator(const EmulatorRecord& emulator);
    // Takes back the emulators added from `from` on, handles and all: an add
    // that is undone (a new emulator cancelled, an import taken back).
    void TakeBackEmulators(EmulatorId from);
    // `parameterOn` holds one "1"/"0" per parameter of the emulator.
    GameId AddGame(const QString& name, const QString& file, const QString& extractionPath,
                   const QString& zipElement, EmulatorId emulator, bool useZipNameAsIdentifier,
                   const QString& previewImage, const QString& infoFile,
                   const QString& flyerImage, const QString& cabinetImage,
                   const QString& parameterOn);
    // Adds `game` as it stands.
    GameId AppendGame(GameRecord game);
    // The same records behind the same handles, removed ones too.
    bool SameRecords(const Catalogue& other) const
    {
        return m_emulators == other.m_emulators && m_games == other.m_games;
    }
    // Texts, icon index, groups and flags of `source`; no media locations or parameters.
    static EmulatorRecord CopyEmulator(const EmulatorRecord& source);

    // The first emulator named so, ignoring case (the favourites entry
    // included); the favourites entry when none is, so games of removed
    // emulators stay reachable.
    EmulatorId EmulatorIdOf(const QString& name) const;

    bool IsEmulatorInGroup(int groupIndex, EmulatorId emulator) const;
    // Names of the listed emulators joined by ", "; with an empty list, the
    // selected emulators in the raw "|Alpha||Beta|" form the settings store.
    QString EmulatorListText(const QString& indexList = QString()) const;

    // A media file that is gone: its drive is ready and its folder there.
    static bool IsMissingMedia(const QString& path, const std::function<bool(const QString&)>& driveReady);
    // Drops the game's media locations whose files are gone (IsMissingMedia);
    // the last remaining element is always kept.
    static void RemoveMissingMedia(GameRecord& game,
                                   const std::function<bool(const QString&)>& driveReady);

private:
    friend class CatalogueFiles;

    // Both lists end with an empty spare slot, which no handle reaches.
    template <typename Record>
    static int SlotEnd(const QList<Record>& records) { return int(records.size()) - 1; }

    QList<EmulatorRecord> m_emulators;
    QList<GameRecord> m_games;
};

} // namespace kavra
