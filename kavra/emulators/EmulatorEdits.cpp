#include "emulators/EmulatorEdits.h"

#include "app/AppContext.h"
#include "catalogue/Catalogue.h"
#include "catalogue/FieldBounds.h"
#include "catalogue/IndexList.h"

#include <utility>

namespace kavra {

namespace {

bool IsGameOf(const Catalogue& catalogue, GameId game, EmulatorId emulator)
{
    return catalogue.game(game).emulator() == emulator;
}

// The single game of a single-game emulator: named like it, showing its
// picture, and with no file of its own. It has no other game: any further
// ones are removed rather than left as stray entries of the same name.
void MakeSingleGame(Catalogue& catalogue, EmulatorId emulator)
{
    const QString name = catalogue.emulator(emulator).strName;
    const QString picture = catalogue.emulator(emulator).strPreviewImage;
    const int first = EmulatorEdits::FirstGame(catalogue, emulator.value);
    if (first < 0) {
        catalogue.AddGame(name, QString(), QString(), QString(), emulator, false, picture, QString(), QString(),
                          QString(), QString(catalogue.emulator(emulator).Parameters.size(), u'0'));
        return;
    }
    GameRecord& game = catalogue.game(GameId(first));
    game.strName = name;
    game.strFile.clear();
    game.strExtractionPath.clear();
    game.strZipElement.clear();
    game.strPreviewImage = picture;
    for (GameId other : catalogue.games()) {
        if (other.value > first && IsGameOf(catalogue, other, emulator))
            catalogue.game(other).booDeleted = true;
    }
}

} // namespace

EmulatorRecord EmulatorEdits::NewEmulator(const AppContext& context)
{
    EmulatorRecord emulator;
    emulator.booDirectLaunch = true;
    emulator.booParametersBeforeFile = true;
    emulator.booDisplayAllInfo = true;
    emulator.strIconFile = context.catalogue.gstrEmulatorIcons.value(0);
    emulator.intIconIndex = 0;
    emulator.MediaLocations = context.settings.gudtDefaultMediaLocations;
    if (emulator.MediaLocations.isEmpty())
        emulator.MediaLocations.append(MediaSearchPath{});
    return emulator;
}

int EmulatorEdits::AppendEmulator(Catalogue& catalogue, const EmulatorRecord& emulator)
{
    return catalogue.AddEmulator(emulator).value;
}

void EmulatorEdits::DropEmulator(Catalogue& catalogue, int index)
{
    if (index <= 0 || index >= catalogue.emulatorIdEnd())
        return;
    if (index + 1 == catalogue.emulatorIdEnd())
        catalogue.TakeBackEmulators(EmulatorId(index));
    else
        catalogue.emulator(EmulatorId(index)).booDeleted = true;
}

EmulatorEdits::StoreResult EmulatorEdits::Store(AppContext& context, int index, const EmulatorRecord& details,
                                                bool isNew)
{
    Catalogue& catalogue = context.catalogue;
    StoreResult result;
    const QString name = EmulatorNames::Cleaned(details.strName);
    if (isNew && name.isEmpty()) {
        DropEmulator(catalogue, index);
        result.dropped = true;
        return result;
    }
    EmulatorRecord& target = catalogue.emulator(EmulatorId(index));
    if (isNew || name != target.strName) {
        result.name = EmulatorNames::CheckName(catalogue, details.strName, index);
        if (!result.name.ok())
            return result;
    }
    result.name.name = name;

    const bool wasSingleGame = !isNew && target.booSingleGameEmulator;
    EmulatorRecord stored = details;
    stored.strName = name;
    stored.Parameters = target.Parameters; // edited in place, not through the details
    stored.booDeleted = target.booDeleted;
    stored.booSelected = target.booSelected;
    stored.booFavouritesEmulator = target.booFavouritesEmulator;
    FieldBounds::Fit(stored);
    target = std::move(stored);

    if (target.booSingleGameEmulator) {
        MakeSingleGame(catalogue, EmulatorId(index));
    } else if (wasSingleGame) {
        const int first = FirstGame(catalogue, index);
        if (first >= 0)
            catalogue.game(GameId(first)).booDeleted = true;
    }
    return result;
}

EmulatorEdits::StoreResult EmulatorEdits::Add(AppContext& context, const EmulatorRecord& details, int* index)
{
    const int appended = AppendEmulator(context.catalogue, details);
    StoreResult result = Store(context, appended, details, true);
    if (!result.stored() && !result.dropped)
        DropEmulator(context.catalogue, appended);
    if (index)
        *index = result.stored() ? appended : -1;
    return result;
}

int EmulatorEdits::Copy(Catalogue& catalogue, int source, bool withGames)
{
    if (source <= 0 || source >= catalogue.emulatorIdEnd())
        return -1;
    const EmulatorId original(source);
    const EmulatorRecord& from = std::as_const(catalogue).emulator(original);
    EmulatorRecord copy = Catalogue::CopyEmulator(from);
    copy.MediaLocations = from.MediaLocations;
    copy.Parameters = from.Parameters;
    copy.strName = EmulatorNames::CopyName(catalogue, from.strName);
    const EmulatorId made = catalogue.AddEmulator(copy);
    if (!withGames)
        return made.value;

    // Games are not added while the games are gone through.
    QList<GameRecord> games;
    const Catalogue& current = catalogue;
    for (GameId id : current.games()) {
        if (!IsGameOf(current, id, original))
            continue;
        GameRecord& game = games.emplace_back(current.game(id));
        game.intEmulator = made.value;
        game.booListed = false;
        if (copy.booSingleGameEmulator)
            game.strName = copy.strName;
    }
    for (GameRecord& game : games)
        catalogue.AppendGame(std::move(game));
    return made.value;
}

void EmulatorEdits::Delete(Catalogue& catalogue, int index)
{
    if (index <= 0 || index >= catalogue.emulatorIdEnd())
        return;
    const EmulatorId emulator(index);
    catalogue.emulator(emulator).booDeleted = true;
    for (GameId game : catalogue.games()) {
        if (IsGameOf(catalogue, game, emulator))
            catalogue.game(game).booDeleted = true;
    }
    for (ResourceEntry& entry : catalogue.gcolResources) {
        QList<int> indices = IndexListIndices(entry.strEmulatorsSupported);
        if (indices.removeAll(index) > 0)
            entry.strEmulatorsSupported = IndexListText(indices);
    }
}

bool EmulatorEdits::AnyEmulator(const Catalogue& catalogue)
{
    return !catalogue.emulators().isEmpty();
}

qsizetype EmulatorEdits::GameCount(const Catalogue& catalogue, int index)
{
    const EmulatorId emulator(index);
    qsizetype count = 0;
    for (GameId game : catalogue.games()) {
        if (IsGameOf(catalogue, game, emulator))
            ++count;
    }
    return count;
}

bool EmulatorEdits::HasGames(const Catalogue& catalogue, int index)
{
    return FirstGame(catalogue, index) >= 0;
}

int EmulatorEdits::FirstGame(const Catalogue& catalogue, int index)
{
    for (GameId game : catalogue.games()) {
        if (IsGameOf(catalogue, game, EmulatorId(index)))
            return game.value;
    }
    return -1;
}

int EmulatorEdits::ApplyExtractPath(Catalogue& catalogue, int index, const QString& path)
{
    int changed = 0;
    for (GameId id : catalogue.games()) {
        GameRecord& game = catalogue.game(id);
        if (game.emulator() == EmulatorId(index) && !game.strExtractionPath.isEmpty()) {
            game.strExtractionPath = path;
            ++changed;
        }
    }
    return changed;
}

int EmulatorEdits::AddIcon(Catalogue& catalogue, const QString& iconFile)
{
    auto& icons = catalogue.gstrEmulatorIcons;
    for (qsizetype i = 0; i < icons.size(); ++i) {
        if (icons[i].compare(iconFile, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    icons.append(iconFile);
    return int(icons.size()) - 1;
}

} // namespace kavra
