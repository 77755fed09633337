#include "games/MultiAddMerge.h"

#include "app/AppContext.h"
#include "catalogue/GameRemoval.h"
#include "catalogue/GamesStore.h"
#include "catalogue/StandingDataStore.h"
#include "files/DriveCheck.h"
#include "tools/ResourceMatching.h"

#include <tuple>

namespace kavra {

namespace {

constexpr int kUnreadableZipText = 201;

// Games point into the genre and country lists by position: a games file
// written with positions beyond the lists on disk would not load again, so
// the games file is written only after the lists it needs.
FileWrite SaveCatalogueFiles(AppContext& context, const ContextSnapshot& before, QString& unsavedFile)
{
    const Catalogue& catalogue = context.catalogue;
    const QString language = context.LanguageFolder() + u'/';
    if (catalogue.gstrGenres != before.catalogue.gstrGenres) {
        if (FileWrite written = StandingDataStore::WriteStandingData(context, StandingDataStore::Genres); !written) {
            unsavedFile = language + QString::fromLatin1(StandingDataStore::GenresFileName);
            return written;
        }
    }
    if (catalogue.gstrOrigins != before.catalogue.gstrOrigins) {
        if (FileWrite written = StandingDataStore::WriteStandingData(context, StandingDataStore::Countries); !written) {
            unsavedFile = language + QString::fromLatin1(StandingDataStore::CountriesFileName);
            return written;
        }
    }
    FileWrite written = GamesStore::WriteGamesFile(context);
    if (!written)
        unsavedFile = QString::fromLatin1(GamesStore::FileName);
    return written;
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
    const QList<EmulatorRecord>& emulators = context.catalogue.gudtEmulators;
    if (emulatorIndex < 0 || emulatorIndex >= emulators.size() || !emulators[emulatorIndex].booSingleImage
        || !found.strFile.endsWith(QLatin1String("zip"), Qt::CaseInsensitive))
        return false;
    return found.strZipElement.isEmpty()
        || found.strZipElement == context.localiser.RuntimeTextItem(kUnreadableZipText);
}

MergeOutcome MultiAddMerge::Run(const WorkCallbacks& callbacks) const&
{
    return run(callbacks, nullptr);
}

MergeOutcome MultiAddMerge::Run(const WorkCallbacks& callbacks) &&
{
    return run(callbacks, &m_request.foundGames);
}

MergeOutcome MultiAddMerge::run(const WorkCallbacks& callbacks, QList<GameRecord>* movable) const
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

    // Each found game is checked once; the list then grows once for all of them.
    QList<qsizetype> merged;
    merged.reserve(request.foundGames.size());
    for (qsizetype i = 0; i < request.foundGames.size(); ++i) {
        const GameRecord& game = request.foundGames[i];
        if (!IsMerged(game))
            continue;
        if (IsUnresolvedZipGame(context, emulator, game))
            ++outcome.unresolvedZipGames;
        else
            merged.append(i);
    }
    catalogue.ReserveGames(merged.size());
    for (const qsizetype i : merged) {
        // What matching and the media search found comes along.
        GameRecord added = movable ? std::move((*movable)[i]) : request.foundGames[i];
        added.intEmulator = emulator;
        // The listed texts follow the list positions, as when the games file is read.
        for (auto [text, list, position] :
             {std::tuple{&added.strGenre, &catalogue.gstrGenres, added.bytGenre},
              std::tuple{&added.strOrigin, &catalogue.gstrOrigins, added.bytOrigin},
              std::tuple{&added.strDisplayType, &catalogue.gstrDisplayTypes, added.bytDisplayType},
              std::tuple{&added.strColourType, &catalogue.gstrColourTypes, added.bytColourType}}) {
            if (text->isEmpty())
                *text = list->value(position);
        }
        // A new game plays with one player unless matching said otherwise.
        if (added.lngPlayers == 0)
            added.lngPlayers = 1;
        static_cast<void>(catalogue.AppendGame(std::move(added)));
        ++outcome.added;
    }
    // The last moment to stop: after the files are written the catalogue must follow them.
    if (stopped()) {
        outcome.stopped = true;
        return outcome;
    }
    if (request.save)
        if (const FileWrite written = SaveCatalogueFiles(context, m_snapshot, outcome.unsavedFile); !written)
            outcome.unsavedReason = written.text();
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
