#pragma once

#include "catalogue/CatalogueIds.h"
#include "catalogue/MediaSearchPath.h"

#include <QList>
#include <QString>

namespace kavra {

// A list of one default item, shared by every new record until one changes it:
// catalogues create hundreds of thousands of records.
template <typename T>
QList<T> OneDefaultItem()
{
    static const QList<T> list{T{}};
    return list;
}

// One game. An empty strName marks an unused slot.
struct GameRecord {
    QString strName;
    QString strFile; // ROM, disk image or ZIP file
    QString strVolumeName;
    // Legacy media fields, turned into media locations at load.
    QString strPreviewImage;
    QString strInfoFile;
    QString strFlyerImage;
    QString strCabinetImage;
    QString strExtractionPath; // empty: the emulator's extract folder
    QString strZipElement;     // file inside the ZIP passed to the emulator
    int intEmulator = 0;       // the value of its emulator's EmulatorId
    QString strYear;
    QString strManufacturer;
    // Standing-data texts and their indices in the standing-data lists.
    QString strOrigin;
    QString strGenre;
    QString strDisplayType;
    QString strColourType;
    quint8 bytOrigin = 0;
    quint8 bytDisplayType = 0;
    quint8 bytColourType = 0;
    quint8 bytGenre = 0;
    qint32 lngPlayers = 0;
    qint32 lngPlayCount = 0;
    float sngRating = 0; // 0 to 5 in steps of 0.5
    bool booUseZipNameAsIdentifier = false;
    // Same size as the emulator's Parameters, never empty.
    QList<bool> ParameterOn = OneDefaultItem<bool>();
    // Range: number as text (empty = default); distinct set: option index; else the entered text.
    QList<QString> ParameterValues = OneDefaultItem<QString>();
    QList<MediaSearchPath> MediaLocations = OneDefaultItem<MediaSearchPath>(); // never empty
    bool booDeleted = false; // the slot stays until the next save skips it
    bool booListed = false;
    bool booPlayable = false;
    bool booFavourite = false;
    double dtePlayTime = 0; // whole days plus the fraction of a day
    QString strBatchFile;
    QString strAltCommandLine;
    bool booUseAltCommandLine = false;
    bool booUseAlternateEXE = false;
    // A game whose emulator was not in the catalogue when it was read lists
    // under the favourites entry. This keeps its emulator line and its two
    // parameter lines as read (LF between), and saving writes them back, so
    // that a mended emulator gets its games again. Empty for other games.
    QString strOrphanedEmulator;

    EmulatorId emulator() const { return EmulatorId(intEmulator); }

    // A slot that lists and saving skip.
    bool IsUnused() const { return strName.isEmpty() || booDeleted; }

    bool operator==(const GameRecord&) const = default;
};

} // namespace kavra
