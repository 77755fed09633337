#include "catalogue/Catalogue.h"

#include "catalogue/IndexList.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace kavra {

Catalogue::Catalogue()
{
    gudtGames.append(GameRecord{});
    ResetEmulators(FavouritesEmulator({}, {}, {}, 0));
}

EmulatorRecord Catalogue::FavouritesEmulator(const QString& name, const QString& system,
                                             const QString& iconFile, double groups)
{
    EmulatorRecord favourites;
    favourites.strName = name;
    favourites.strSystem = system;
    favourites.strIconFile = iconFile;
    favourites.dblGroups = groups;
    favourites.booFavouritesEmulator = true;
    return favourites;
}

void Catalogue::ResetEmulators(const EmulatorRecord& favourites)
{
    gudtEmulators = {favourites, EmulatorRecord{}};
}

int Catalogue::AddEmulator(const EmulatorRecord& emulator)
{
    const int index = int(gudtEmulators.size()) - 1;
    gudtEmulators[index] = emulator;
    gudtEmulators.append(EmulatorRecord{});
    return index;
}

int Catalogue::AddGame(const QString& name, const QString& file, const QString& extractionPath,
                       const QString& zipElement, int emulatorIndex, bool useZipNameAsIdentifier,
                       const QString& previewImage, const QString& infoFile,
                       const QString& flyerImage, const QString& cabinetImage,
                       const QString& parameterOn)
{
    GameRecord game;
    game.strName = name;
    game.strFile = file;
    game.strExtractionPath = extractionPath;
    game.strZipElement = zipElement;
    game.intEmulator = emulatorIndex;
    game.booUseZipNameAsIdentifier = useZipNameAsIdentifier;
    game.strPreviewImage = previewImage;
    game.strInfoFile = infoFile;
    game.strFlyerImage = flyerImage;
    game.strCabinetImage = cabinetImage;
    game.lngPlayers = 1;
    if (!parameterOn.isEmpty() && emulatorIndex >= 0 && emulatorIndex < gudtEmulators.size()) {
        const qsizetype count = gudtEmulators[emulatorIndex].Parameters.size();
        game.ParameterOn = QList<bool>(count, false);
        game.ParameterValues = QList<QString>(count);
        for (qsizetype k = 0; k < count && k < parameterOn.size(); ++k)
            game.ParameterOn[k] = parameterOn[k] == u'1';
    }
    return AppendGame(std::move(game));
}

int Catalogue::AppendGame(GameRecord game)
{
    const int index = int(gudtGames.size()) - 1;
    gudtGames[index] = std::move(game);
    gudtGames.append(GameRecord{});
    return index;
}

EmulatorRecord Catalogue::CopyEmulator(const EmulatorRecord& source)
{
    EmulatorRecord copy = source;
    copy.MediaLocations = {MediaSearchPath{}};
    copy.Parameters = {ParameterRecord{}};
    copy.booDeleted = false;
    copy.booSelected = false;
    return copy;
}

int Catalogue::EmulatorIndexOf(const QString& name) const
{
    for (int i = 0; i < gudtEmulators.size() - 1; ++i) {
        if (gudtEmulators[i].strName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}

bool Catalogue::IsEmulatorInGroup(int groupIndex, int emulatorIndex) const
{
    if (groupIndex < 0 || groupIndex > 62 || emulatorIndex < 0 || emulatorIndex >= gudtEmulators.size())
        return false;
    // Decompose from the highest representable bit, not from the last group:
    // bits of groups that no longer exist must not shift into lower groups.
    double remaining = std::floor(gudtEmulators[emulatorIndex].dblGroups);
    for (int i = 62; i >= groupIndex; --i) {
        const double bit = std::ldexp(1.0, i);
        if (remaining >= bit) {
            remaining -= bit;
            if (i == groupIndex)
                return true;
        }
    }
    return false;
}

QString Catalogue::EmulatorListText(const QString& indexList) const
{
    const bool raw = indexList.isEmpty();
    QStringList names;
    for (int index : IndexListIndices(raw ? gstrSelectedEmulators : indexList)) {
        if (index < 0 || index >= gudtEmulators.size())
            continue;
        const QString& name = gudtEmulators[index].strName;
        names.append(raw ? u'|' + name + u'|' : name);
    }
    return names.join(raw ? QString() : QStringLiteral(", "));
}

qsizetype Catalogue::GameCount() const
{
    return std::count_if(gudtGames.cbegin(), gudtGames.cend(),
                         [](const GameRecord& game) { return !game.IsUnused(); });
}

bool Catalogue::IsMissingMedia(const QString& path, const std::function<bool(const QString&)>& driveReady)
{
    // A file is gone only where its folder is there: a folder that is gone
    // too is more likely a drive that is away.
    return !path.isEmpty() && driveReady(path) && !QFileInfo::exists(path)
           && QFileInfo(QFileInfo(path).absolutePath()).isDir();
}

void Catalogue::RemoveMissingMedia(GameRecord& game,
                                   const std::function<bool(const QString&)>& driveReady)
{
    for (qsizetype i = game.MediaLocations.size() - 1; i >= 0; --i) {
        if (game.MediaLocations.size() == 1)
            return;
        if (IsMissingMedia(game.MediaLocations[i].strSearchPath, driveReady))
            game.MediaLocations.removeAt(i);
    }
}

} // namespace kavra
