#include "scan/MultiAddMerge.h"

#include "app/AppContext.h"
#include "catalogue/CatalogueFiles.h"
#include "catalogue/GameRemoval.h"
#include "files/DriveCheck.h"
#include "platform/WorkParts.h"
#include "resources/ResourceMatching.h"

#include <QFileInfo>

#include <tuple>
#include <utility>
#include <vector>

namespace kavra {

namespace {

constexpr int kUnreadableZipText = 201;

// Below this many games a part, the found games are prepared on one thread.
constexpr qsizetype kGamesPerPart = 8192;

// Games point into the genre and country lists by position: a games file
// with positions beyond the lists on disk would not load again, so the lists
// that grew are saved with it, as one change.
FileWrite SaveCatalogueFiles(AppContext& context, const ContextSnapshot& before, QString& unsavedFile)
{
    const Catalogue& catalogue = context.catalogue;
    CatalogueFileSet files = CatalogueFile::Games;
    if (catalogue.gstrGenres != before.catalogue.gstrGenres)
        files |= CatalogueFile::Genres;
    if (catalogue.gstrOrigins != before.catalogue.gstrOrigins)
        files |= CatalogueFile::Countries;
    FileWrite written = context.SaveFiles(files);
    if (!written)
        unsavedFile = QFileInfo(written.path()).fileName();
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
    if (!context.catalogue.emulatorValue(EmulatorId(emulatorIndex)).booSingleImage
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
        outcome.removed = GameRemoval::RemoveMissing(catalogue, EmulatorId(emulator), [&context](const QString& path) {
            return DriveCheck(path, false, context.platform, context.prompter);
        });
    }
    if (request.renameAllGames)
        outcome.resourceDamage = MatchGamesToResource(context, emulator).damage;
    if (stopped()) {
        outcome.stopped = true;
        return outcome;
    }

    // The found games to add are prepared where they are, on every core, and
    // then gathered at the front of their own list: a large scan's records
    // are neither copied nor moved one by one, and no second list of them is
    // made.
    QList<GameRecord> found = movable ? std::move(*movable) : request.foundGames;
    GameRecord* games = found.data();
    const int parts = WorkParts(found.size(), kGamesPerPart);
    std::vector<char> merged(size_t(found.size()), false);
    std::vector<int> unresolved(static_cast<size_t>(parts), 0);
    RunInParts(found.size(), parts, [&](int part, qsizetype begin, qsizetype end) {
        const QStringList genres = PartCopy(catalogue.gstrGenres, part);
        const QStringList origins = PartCopy(catalogue.gstrOrigins, part);
        const QStringList displayTypes = PartCopy(catalogue.gstrDisplayTypes, part);
        const QStringList colourTypes = PartCopy(catalogue.gstrColourTypes, part);
        for (qsizetype i = begin; i < end; ++i) {
            GameRecord& added = games[i];
            if (!IsMerged(added))
                continue;
            if (IsUnresolvedZipGame(context, emulator, added)) {
                ++unresolved[size_t(part)];
                continue;
            }
            merged[size_t(i)] = true;
            added.intEmulator = emulator;
            // The listed texts follow the list positions, as when the games file is read.
            for (auto [text, list, position] : {std::tuple{&added.strGenre, &genres, added.bytGenre},
                                                std::tuple{&added.strOrigin, &origins, added.bytOrigin},
                                                std::tuple{&added.strDisplayType, &displayTypes, added.bytDisplayType},
                                                std::tuple{&added.strColourType, &colourTypes, added.bytColourType}}) {
                if (text->isEmpty())
                    *text = list->value(position);
            }
            // A new game plays with one player unless matching said otherwise.
            if (added.lngPlayers == 0)
                added.lngPlayers = 1;
        }
    });
    for (const int count : unresolved)
        outcome.unresolvedZipGames += count;
    qsizetype kept = 0;
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (!merged[size_t(i)])
            continue;
        if (kept != i)
            games[kept] = std::move(games[i]);
        ++kept;
    }
    outcome.added = int(kept);
    if (kept > 0) {
        // What is left behind them goes; a fresh spare slot ends the list.
        found.resize(kept);
        found.emplaceBack();
        // The first of them fills the catalogue's spare slot; a catalogue
        // with no games yet takes the list as it stands.
        QList<GameRecord>& catalogueGames = CatalogueFiles::Games(catalogue);
        if (catalogue.gameIdEnd() == 0) {
            catalogueGames = std::move(found);
        } else {
            // Made room for first: the list may still be shared with the
            // catalogue the merge was made from, and is copied only once.
            catalogueGames.reserve(catalogueGames.size() - 1 + found.size());
            catalogueGames.removeLast();
            catalogueGames.append(std::move(found));
        }
    }
    // The last moment to stop: after the files are written the catalogue must follow them.
    if (stopped()) {
        outcome.stopped = true;
        return outcome;
    }
    if (request.save)
        if (const FileWrite written = SaveCatalogueFiles(context, m_snapshot, outcome.unsavedFile); !written)
            outcome.unsavedReason = written.text();
    // The copy's games, as they lie, become the catalogue's when adopted.
    outcome.games = std::move(CatalogueFiles::Games(catalogue));
    outcome.genres = catalogue.gstrGenres;
    outcome.origins = catalogue.gstrOrigins;
    return outcome;
}

void MultiAddMerge::Adopt(AppContext& context, MergeOutcome&& outcome)
{
    if (outcome.stopped)
        return;
    CatalogueFiles::Games(context.catalogue) = std::move(outcome.games);
    context.catalogue.gstrGenres = std::move(outcome.genres);
    context.catalogue.gstrOrigins = std::move(outcome.origins);
}

} // namespace kavra
