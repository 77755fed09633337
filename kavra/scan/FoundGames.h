#pragma once

#include "catalogue/MediaSearchPath.h"
#include "scan/ParameterChoice.h"
#include "scan/ZipListing.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace kavra {

class AppContext;
class clsRecursiveFunctions;
struct EmulatorRecord;
struct GameRecord;

// The steps that turn the games a scan found, as it left them, into games
// ready to review and merge into the catalogue for one emulator. The list is
// the caller's and ends with a spare entry; a dropped game keeps its place
// with an empty path.
class FoundGames {
public:
    FoundGames(AppContext& context, int emulatorIndex, QList<GameRecord>& games);

    // Drops duplicates by extension and games already catalogued, and names
    // the rest from their file names. `chosenFolder` gives the volume label.
    void TidySingleImageGames(const QString& chosenFolder);
    // Drops found folders that hold nothing but text files and games already
    // catalogued, and names the rest.
    void TidyMultiImageGames(const QString& chosenFolder, const clsRecursiveFunctions& scanner);

    // Gives ZIP games the emulator's extract folder and the others none; with
    // `resolveZipFiles`, single-image ZIP games get their image element.
    void PrepareZipGames(bool resolveZipFiles);
    // Picks the element of found ZIP game `foundIndex` when only one entry can
    // be its image; otherwise records a ZipListing.
    void ResolveZipElement(int foundIndex);
    const QList<ZipListing>& ZipListings() const { return m_zipListings; }

    // Offers every distinct lower-case extension of the listed ZIP entries to
    // `selectExtensions`, which answers with the chosen ones as "|zip|smd|";
    // a listing with exactly one entry of a chosen extension gets that entry.
    void ChooseZipElementsByExtension(const std::function<QString(const QStringList&)>& selectExtensions);

    // Searches each location for every found game's media file and adds the
    // files found to the games.
    void AttachFoundMedia(const QList<MediaSearchPath>& locations);

    // Gives every found entry the game manager's parameter choices.
    void ApplyParameterTemplate(const QList<ParameterChoice>& choices);

private:
    const EmulatorRecord& emulator() const;
    QString volumeLabel(const QString& folder) const;
    void nameOrDrop(GameRecord& game, bool catalogued, const QString& label);
    QStringList zipListingExtensions() const;

    AppContext& m_context;
    int m_emulatorIndex;
    QList<GameRecord>& m_found;
    QList<ZipListing> m_zipListings;
};

} // namespace kavra
