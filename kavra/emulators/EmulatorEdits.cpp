#include "emulators/EmulatorEdits.h"

#include "app/AppContext.h"
#include "catalogue/Catalogue.h"
#include "catalogue/FieldBounds.h"
#include "catalogue/IndexList.h"

#include <algorithm>

namespace kavra {

namespace {

bool IsGameOf(const GameRecord& game, int emulator)
{
    return game.intEmulator == emulator && !game.IsUnused();
}

// The single game of a single-game emulator: named like it, showing its
// picture, and with no file of its own. It has no other game: any further
// ones are removed rather than left as stray entries of the same name.
void MakeSingleGame(Catalogue& catalogue, int index)
{
    const QString name = catalogue.gudtEmulators[index].strName;
    const QString picture = catalogue.gudtEmulators[index].strPreviewImage;
    const int first = EmulatorEdits::FirstGame(catalogue, index);
    if (first < 0) {
        catalogue.AddGame(name, QString(), QString(), QString(), index, false, picture, QString(), QString(),
                          QString(), QString(catalogue.gudtEmulators[index].Parameters.size(), u'0'));
        return;
    }
    GameRecord& game = catalogue.gudtGames[first];
    game.strName = name;
    game.strFile.clear();
    game.strExtractionPath.clear();
    game.strZipElement.clear();
    game.strPreviewImage = picture;
    auto& games = catalogue.gudtGames;
    for (qsizetype i = first + 1; i < games.size(); ++i) {
        if (IsGameOf(games[i], index))
            games[i].booDeleted = true;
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
    return catalogue.AddEmulator(emulator);
}

void EmulatorEdits::DropEmulator(Catalogue& catalogue, int index)
{
    auto& emulators = catalogue.gudtEmulators;
    if (index <= 0 || index + 1 >= emulators.size())
        return;
    if (index + 2 == emulators.size())
        emulators.removeAt(index); // the spare slot moves back into its place
    else
        emulators[index].booDeleted = true;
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
    EmulatorRecord& target = catalogue.gudtEmulators[index];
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
        MakeSingleGame(catalogue, index);
    } else if (wasSingleGame) {
        const int first = FirstGame(catalogue, index);
        if (first >= 0)
            catalogue.gudtGames[first].booDeleted = true;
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
    auto& emulators = catalogue.gudtEmulators;
    if (source <= 0 || source + 1 >= emulators.size())
        return -1;
    EmulatorRecord copy = Catalogue::CopyEmulator(emulators[source]);
    copy.MediaLocations = emulators[source].MediaLocations;
    copy.Parameters = emulators[source].Parameters;
    copy.strName = EmulatorNames::CopyName(catalogue, emulators[source].strName);
    const int index = catalogue.AddEmulator(copy);
    if (!withGames)
        return index;

    QList<GameRecord> games;
    for (const GameRecord& game : std::as_const(catalogue.gudtGames)) {
        if (!IsGameOf(game, source))
            continue;
        GameRecord& made = games.emplace_back(game);
        made.intEmulator = index;
        made.booListed = false;
        if (copy.booSingleGameEmulator)
            made.strName = copy.strName;
    }
    auto& all = catalogue.gudtGames;
    all.removeLast(); // the spare slot goes back on the end
    all.append(games);
    all.append(GameRecord{});
    return index;
}

void EmulatorEdits::Delete(Catalogue& catalogue, int index)
{
    auto& emulators = catalogue.gudtEmulators;
    if (index <= 0 || index + 1 >= emulators.size())
        return;
    emulators[index].booDeleted = true;
    for (GameRecord& game : catalogue.gudtGames) {
        if (IsGameOf(game, index))
            game.booDeleted = true;
    }
    for (ResourceEntry& entry : catalogue.gcolResources) {
        QList<int> indices = IndexListIndices(entry.strEmulatorsSupported);
        if (indices.removeAll(index) > 0)
            entry.strEmulatorsSupported = IndexListText(indices);
    }
}

bool EmulatorEdits::AnyEmulator(const Catalogue& catalogue)
{
    return std::any_of(catalogue.gudtEmulators.cbegin(), catalogue.gudtEmulators.cend(), [](const EmulatorRecord& e) {
        return !e.strName.isEmpty() && !e.booDeleted && !e.booFavouritesEmulator;
    });
}

qsizetype EmulatorEdits::GameCount(const Catalogue& catalogue, int index)
{
    return std::count_if(catalogue.gudtGames.cbegin(), catalogue.gudtGames.cend(),
                         [index](const GameRecord& game) { return IsGameOf(game, index); });
}

bool EmulatorEdits::HasGames(const Catalogue& catalogue, int index)
{
    return FirstGame(catalogue, index) >= 0;
}

int EmulatorEdits::FirstGame(const Catalogue& catalogue, int index)
{
    const auto& games = catalogue.gudtGames;
    for (qsizetype i = 0; i < games.size(); ++i) {
        if (IsGameOf(games[i], index))
            return int(i);
    }
    return -1;
}

int EmulatorEdits::ApplyExtractPath(Catalogue& catalogue, int index, const QString& path)
{
    int changed = 0;
    for (GameRecord& game : catalogue.gudtGames) {
        if (IsGameOf(game, index) && !game.strExtractionPath.isEmpty()) {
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
