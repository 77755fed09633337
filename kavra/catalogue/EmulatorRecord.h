#pragma once

#include "catalogue/MediaSearchPath.h"
#include "catalogue/ParameterRecord.h"

#include <QList>
#include <QString>

namespace kavra {

// One emulator. Games refer to it by its EmulatorId while the program runs
// and by strName in the files.
struct EmulatorRecord {
    QString strName; // unique in the catalogue
    QString strSystem;
    QString strVersion;
    QString strEXE;
    QString strAlternateEXE;
    QString strInfoFile;
    QString strConfigurationFile;
    QString strExtractDirectory; // where Kavra extracts ZIP files for this emulator
    QString strGameInfoFile;
    QString strGameIdentifier;
    QString strEndOfBlockIdentifier;
    QString strCloneVariantIdentifier;
    QString strInformationBlockIdentifier;
    QString strPreviewImage;
    QList<MediaSearchPath> MediaLocations{MediaSearchPath{}}; // never empty
    QString strIconFile;                                      // empty: the default icon
    QList<ParameterRecord> Parameters{ParameterRecord{}};     // never empty
    int intIconIndex = 0;  // into Catalogue::gstrEmulatorIcons; -1 = none
    double dblGroups = 0;  // sum of 2^g over the groups g it belongs to
    bool booDirectLaunch = false;
    bool booSingleImage = false;
    bool booMultipleImages = false;
    bool booParametersBeforeFile = false;
    bool booUseTSRs = false;
    bool booSingleGameEmulator = false;
    bool booProcessZips = false;
    bool booIncludeFullPath = false;
    bool booDeleted = false; // stays in the array, never saved
    bool booDisplayAllInfo = false;
    bool booDisplayAllIfNotFound = false;
    bool booSelected = false;
    bool booFavouritesEmulator = false; // Catalogue::FavouritesEntry
    bool booUseAlternateEXE = false;

    bool operator==(const EmulatorRecord&) const = default;
};

} // namespace kavra
