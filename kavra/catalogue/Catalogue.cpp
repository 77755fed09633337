#include "catalogue/Catalogue.h"

#include "catalogue/IndexList.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace kavra {

Catalogue::Catalogue()
{
    ClearGames();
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
    m_emulators = {favourites, EmulatorRecord{}};
}

void Catalogue::ClearGames()
{
    m_games = {GameRecord{}};
}

void Catalogue::TakeBackEmulators(EmulatorId from)
{
    // The favourites entry stays.
    if (from.value < 1 || from.value >= SlotEnd(m_emulators))
        return;
    m_emulators.resize(from.value);
    m_emulators.append(EmulatorRecord{});
}

EmulatorId Catalogue::AddEmulator(const EmulatorRecord& emulator)
{
    const int index = SlotEnd(m_emulators);
    m_emulators[index] = emulator;
    m_emulators.append(EmulatorRecord{});
    return EmulatorId(index);
}

GameId Catalogue::AddGame(const QString& name, const QString& file, const QString& extractionPath,
                          const QString& zipElement, EmulatorId emulator, bool useZipNameAsIdentifier,
                       const QString& previewImage, const QString& infoFile,
                       const QString& flyerImage, const QString& cabinetImage,
                       const QString& parameterOn)
{
    GameRecord game;
    game.strName = name;
    game.strFile = file;
    game.strExtractionPath = extractionPath;
    game.strZipElement = zipElement;
    game.intEmulator = emulator.value;
    game.booUseZipNameAsIdentifier = useZipNameAsIdentifier;
    game.strPreviewImage = previewImage;
    game.strInfoFile = infoFile;
    game.strFlyerImage = flyerImage;
    game.strCabinetImage = cabinetImage;
    game.lngPlayers = 1;
    if (!parameterOn.isEmpty() && emulator.value >= 0 && emulator.value < SlotEnd(m_emulators)) {
        const qsizetype count = m_emulators[emulator.value].Parameters.size();
        game.ParameterOn = QList<bool>(count, false);
        game.ParameterValues = QList<QString>(count);
        for (qsizetype k = 0; k < count && k < parameterOn.size(); ++k)
            game.ParameterOn[k] = parameterOn[k] == u'1';
    }
    return AppendGame(std::move(game));
}

GameId Catalogue::AppendGame(GameRecord game)
{
    const int index = SlotEnd(m_games);
    m_games[index] = std::move(game);
    m_games.append(GameRecord{});
    return GameId(index);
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

const EmulatorRecord* Catalogue::findEmulator(EmulatorId id) const
{
    if (id.value < 0 || id.value >= SlotEnd(m_emulators))
        return nullptr;
    // Found by handle whatever its name: an emulator being made has none yet.
    const EmulatorRecord& emulator = m_emulators[id.value];
    return emulator.booDeleted ? nullptr : &emulator;
}

EmulatorRecord* Catalogue::findEmulator(EmulatorId id)
{
    // Through the list's own non-const access, which unshares a copied catalogue.
    return std::as_const(*this).findEmulator(id) ? &m_emulators[id.value] : nullptr;
}

const GameRecord* Catalogue::findGame(GameId id) const
{
    if (id.value < 0 || id.value >= SlotEnd(m_games))
        return nullptr;
    const GameRecord& game = m_games[id.value];
    return IsLive(game) ? &game : nullptr;
}

GameRecord* Catalogue::findGame(GameId id)
{
    return std::as_const(*this).findGame(id) ? &m_games[id.value] : nullptr;
}

const EmulatorRecord& Catalogue::emulatorValue(EmulatorId id) const
{
    static const EmulatorRecord none;
    const EmulatorRecord* emulator = findEmulator(id);
    return emulator ? *emulator : none;
}

QList<GameId> Catalogue::gamesOf(EmulatorId emulator) const
{
    QList<GameId> games;
    for (GameId id : this->games()) {
        if (m_games[id.value].intEmulator == emulator.value)
            games.append(id);
    }
    return games;
}

qsizetype Catalogue::EmulatorCount() const
{
    return std::count_if(m_emulators.cbegin(), m_emulators.cend(), &Catalogue::IsRegistered);
}

EmulatorId Catalogue::EmulatorIdOf(const QString& name) const
{
    for (EmulatorId id : emulatorsWithFavourites()) {
        if (m_emulators[id.value].strName.compare(name, Qt::CaseInsensitive) == 0)
            return id;
    }
    return FavouritesEntry;
}

bool Catalogue::IsEmulatorInGroup(int groupIndex, EmulatorId emulator) const
{
    if (groupIndex < 0 || groupIndex > 62 || emulator.value < 0 || emulator.value >= SlotEnd(m_emulators))
        return false;
    // Decompose from the highest representable bit, not from the last group:
    // bits of groups that no longer exist must not shift into lower groups.
    double remaining = std::floor(m_emulators[emulator.value].dblGroups);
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
        if (index < 0 || index >= m_emulators.size())
            continue;
        const QString& name = m_emulators[index].strName;
        names.append(raw ? u'|' + name + u'|' : name);
    }
    return names.join(raw ? QString() : QStringLiteral(", "));
}

qsizetype Catalogue::GameCount() const
{
    return std::count_if(m_games.cbegin(), m_games.cend(), &Catalogue::IsLive);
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
