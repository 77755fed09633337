#include "games/MultiAddMerge.h"

#include "app/AppContext.h"
#include "catalogue/GameRemoval.h"
#include "catalogue/GamesStore.h"
#include "catalogue/StandingDataStore.h"
#include "files/DriveCheck.h"
#include "tools/ResourceMatching.h"

namespace kavra {

namespace {

constexpr int kUnreadableZipText = 201;

// Games point into the genre and country lists by position: a games file
// written with positions beyond the lists on disk would not load again.
QString SaveCatalogueFiles(AppContext& context, const ContextSnapshot& before)
{
    const Catalogue& catalogue = context.catalogue;
    const QString language = context.LanguageFolder() + u'/';
    if (catalogue.gstrGenres != before.catalogue.gstrGenres
        && !StandingDataStore::WriteStandingData(context, StandingDataStore::Genres))
        return language + QString::fromLatin1(StandingDataStore::GenresFileName);
    if (catalogue.gstrOrigins != before.catalogue.gstrOrigins
        && !StandingDataStore::WriteStandingData(context, StandingDataStore::Countries))
        return language + QString::fromLatin1(StandingDataStore::CountriesFileName);
    if (!GamesStore::WriteGamesFile(context))
        return QString::fromLatin1(GamesStore::FileName);
    return {};
}

} // namespace

MultiAddMerge::MultiAddMerge(const AppContext& context, MergeRequest request)
    : m_snapshot(context), m_request(std::move(request))
{
}

bool MultiAddMerge::IsMerged(const GameRecord& found)
{
    return !found.strName.isEmpty() && !found.strFile.isEmpty() && !found.booDeleted;
}

bool MultiAddMerge::IsUnresolvedZipGame(const AppContext& context, int emulatorIndex, const GameRecord& found)
{
    if (!context.catalogue.gudtEmulators.value(emulatorIndex).booSingleImage
        || !found.strFile.endsWith(QLatin1String("zip"), Qt::CaseInsensitive))
        return false;
    return found.strZipElement.isEmpty()
        || found.strZipElement == context.localiser.RuntimeTextItem(kUnreadableZipText);
}

MergeOutcome MultiAddMerge::Run(const WorkCallbacks& callbacks) const
{
    DetachedContext detached(m_snapshot, callbacks);
    AppContext& context = detached.context();
    Catalogue& catalogue = context.catalogue;
    const MergeRequest& request = m_request;
    const int emulator = request.emulatorIndex;
    MergeOutcome outcome;
    const auto stopped = [&callbacks] { return callbacks.stopRequested && callbacks.stopRequested(); };
    if (!request.genres.isEmpty())
        catalogue.gstrGenres = request.genres;
    if (!request.origins.isEmpty())
        catalogue.gstrOrigins = request.origins;

    if (request.removeRedundantGames) {
        outcome.removed = GameRemoval::RemoveMissing(catalogue, emulator, [&context](const QString& path) {
            return DriveCheck(path, false, context.platform, context.prompter);
        });
    }
    if (request.renameAllGames)
        MatchGamesToResource(context, emulator, true);
    if (stopped()) {
        outcome.stopped = true;
        return outcome;
    }

    for (const GameRecord& game : request.foundGames) {
        if (!IsMerged(game))
            continue;
        if (IsUnresolvedZipGame(context, emulator, game)) {
            ++outcome.unresolvedZipGames;
            continue;
        }
        const int index = catalogue.AddGame(game.strName, game.strFile, {}, {}, emulator, false, {}, {}, {}, {}, {});
        // Adding sets up a bare record; what matching and the media search found comes along.
        const qint32 players = catalogue.gudtGames[index].lngPlayers;
        GameRecord& added = catalogue.gudtGames[index];
        added = game;
        added.intEmulator = emulator;
        if (added.lngPlayers == 0)
            added.lngPlayers = players;
        ++outcome.added;
    }
    // The last moment to stop: after the files are written the catalogue must follow them.
    if (stopped()) {
        outcome.stopped = true;
        return outcome;
    }
    if (request.save)
        outcome.unsavedFile = SaveCatalogueFiles(context, m_snapshot);
    outcome.games = std::move(catalogue.gudtGames);
    outcome.genres = catalogue.gstrGenres;
    outcome.origins = catalogue.gstrOrigins;
    return outcome;
}

void MultiAddMerge::Adopt(AppContext& context, MergeOutcome&& outcome)
{
    if (outcome.stopped)
        return;
    context.catalogue.gudtGames = std::move(outcome.games);
    context.catalogue.gstrGenres = std::move(outcome.genres);
    context.catalogue.gstrOrigins = std::move(outcome.origins);
}

} // namespace kavra
