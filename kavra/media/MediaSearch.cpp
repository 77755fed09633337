#include "media/MediaSearch.h"

#include "app/AppContext.h"
#include "catalogue/DataFormat.h"
#include "files/DriveCheck.h"
#include "prompts/Prompter.h"
#include "resources/GameResourceKeys.h"
#include "media/CachedDrivePlatform.h"
#include "resources/GameCrcBatch.h"
#include "media/MediaAttachment.h"
#include "media/MediaFileFinder.h"
#include "media/MediaKeyIndex.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace kavra {

namespace {

// Run-time texts of the result list's notes.
constexpr int kNotSearchedTexts = 320; // + 0 missing, 1 not a folder, 2 unreadable, 3 link loop
constexpr int kUnreadableGameText = 324;
constexpr int kSearchingText = 250;
constexpr int kFirstKindText = 132; // + kind, for video, audio and text
constexpr int kAllEmulatorsText = 84;

// About a thousand progress reports per search, however many games.
constexpr qint64 kProgressReports = 1000;

int NotSearchedText(MediaFolderListing::Status status)
{
    switch (status) {
    case MediaFolderListing::Status::NotAFolder:
        return kNotSearchedTexts + 1;
    case MediaFolderListing::Status::Unreadable:
        return kNotSearchedTexts + 2;
    case MediaFolderListing::Status::LinkLoop:
        return kNotSearchedTexts + 3;
    default:
        return kNotSearchedTexts;
    }
}

// The locations' folders listed in order on a thread of its own, so that
// reading the next folder goes on while the search indexes the one before.
class ListingsAhead {
public:
    explicit ListingsAhead(const QStringList& folders)
        : m_folders(folders), m_results(size_t(folders.size())), m_futures(size_t(folders.size()))
    {
        for (size_t i = 0; i < m_results.size(); ++i)
            m_futures[i] = m_results[i].get_future();
        m_thread = std::jthread([this](std::stop_token stop) {
            for (size_t i = 0; i < m_results.size() && !stop.stop_requested(); ++i) {
                try {
                    m_results[i].set_value(std::make_unique<MediaFolderListing>(
                        m_folders[qsizetype(i)], [&stop] { return stop.stop_requested(); }));
                } catch (...) {
                    m_results[i].set_exception(std::current_exception());
                }
            }
        });
    }

    // Listing `i`, once read; null when `stop` said so meanwhile.
    std::unique_ptr<MediaFolderListing> take(qsizetype i, const std::function<bool()>& stop)
    {
        std::future<std::unique_ptr<MediaFolderListing>>& future = m_futures[size_t(i)];
        while (future.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
            if (stop())
                return nullptr;
        }
        return future.get();
    }

private:
    QStringList m_folders;
    std::vector<std::promise<std::unique_ptr<MediaFolderListing>>> m_results;
    std::vector<std::future<std::unique_ptr<MediaFolderListing>>> m_futures;
    std::jthread m_thread; // last: it stops and ends before the rest goes
};

// The CRC keys the search needs, worked out ahead on other threads in the
// order the search will ask for them, each once.
class CrcKeys {
public:
    // `order`: positions in the considered games, in the order they are needed.
    CrcKeys(const GameCrcBatch::Game* games, const std::vector<int>& order, qsizetype gameCount)
        : m_slot(size_t(gameCount), -1)
    {
        QList<GameCrcBatch::Game> needed;
        needed.reserve(qsizetype(order.size()));
        for (int g : order) {
            m_slot[size_t(g)] = int(needed.size());
            needed.append(games[g]);
        }
        if (!needed.isEmpty())
            m_batch = std::make_unique<GameCrcBatch>(needed);
    }

    bool wanted(int g) const { return m_slot[size_t(g)] >= 0; }
    qsizetype count() const { return m_batch ? m_batch->size() : 0; }

    // The key of considered game `g`, empty when it cannot be had; nullopt
    // when `stop` said so while it was being worked out.
    std::optional<QString> key(int g, const std::function<bool()>& stop) const
    {
        const int slot = m_slot[size_t(g)];
        while (!m_batch->ready(slot)) {
            if (stop())
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return m_batch->at(slot);
    }

private:
    std::vector<int> m_slot;
    std::unique_ptr<GameCrcBatch> m_batch; // its threads end with it
};

} // namespace

MediaSearch::MediaSearch(AppContext& context) : m_context(context) {}

QList<MediaSearch::EmulatorChoice> MediaSearch::EmulatorChoices(const AppContext& context)
{
    QList<EmulatorChoice> choices{{context.localiser.RuntimeTextItem(kAllEmulatorsText), -1}};
    const Catalogue& catalogue = context.catalogue;
    for (EmulatorId id : catalogue.emulators()) {
        const EmulatorRecord& emulator = catalogue.emulator(id);
        if (!emulator.booSingleGameEmulator)
            choices.append({emulator.strName, id.value});
    }
    return choices;
}

QList<MediaSearchPath> MediaSearch::LocationsFor(const AppContext& context, int emulator)
{
    const Catalogue& catalogue = context.catalogue;
    const QList<MediaSearchPath>& stored = emulator < 0 || emulator >= catalogue.emulatorIdEnd()
                                               ? context.settings.gudtDefaultMediaLocations
                                               : catalogue.emulator(EmulatorId(emulator)).MediaLocations;
    // A record keeps one empty element when it has no locations.
    if (stored.isEmpty() || stored.first().strSearchPath.isEmpty())
        return {};
    return stored;
}

int MediaSearch::RemoveMissingMedia(GameRecord& game, const std::function<bool(const QString&)>& driveReady)
{
    const qsizetype before = game.MediaLocations.size();
    Catalogue::RemoveMissingMedia(game, driveReady);
    int removed = int(before - game.MediaLocations.size());
    MediaSearchPath& last = game.MediaLocations.first();
    if (game.MediaLocations.size() == 1 && Catalogue::IsMissingMedia(last.strSearchPath, driveReady)) {
        last = MediaSearchPath{};
        ++removed;
    }
    return removed;
}

QList<GameId> MediaSearch::consideredGames(int emulator) const
{
    // Games without a file have nothing to look for and are no misses.
    QList<GameId> games;
    const Catalogue& catalogue = m_context.catalogue;
    for (GameId id : catalogue.games()) {
        const GameRecord& game = catalogue.game(id);
        if (!game.strFile.isEmpty() && (emulator < 0 || game.intEmulator == emulator))
            games.append(id);
    }
    return games;
}

MediaSearchResult MediaSearch::MatchMediaFiles(const Request& request)
{
    MediaSearchResult result;
    try {
        run(request, result);
    } catch (const std::exception& error) {
        result.end = MediaSearchResult::End::Failed;
        result.failure = QString::fromLocal8Bit(error.what());
    }
    m_context.prompter.progress(0, 0, QString());
    return result;
}

void MediaSearch::run(const Request& request, MediaSearchResult& result)
{
    Catalogue& catalogue = m_context.catalogue;
    Prompter& prompter = m_context.prompter;
    const QList<GameId> games = consideredGames(request.emulator);
    const QList<MediaSearchPath>& locations = request.locations;
    const qsizetype gameCount = games.size();
    const qint64 maximum = qint64(gameCount) * locations.size();
    const QString caption = m_context.localiser.RuntimeTextItem(kSearchingText);
    prompter.progress(0, maximum, caption);
    bool stopped = false;
    const std::function<bool()> stop = [&] {
        stopped = stopped || prompter.processEvents();
        return stopped;
    };

    // Each location is listed once, ahead on another thread, and all are
    // indexed together by the keys of their kinds: a game costs one lookup
    // for every location.
    QStringList folders;
    for (const MediaSearchPath& location : locations)
        folders.append(location.strSearchPath);
    ListingsAhead listings(folders);
    MediaKeyIndex index;
    std::vector<int> sourceOf(size_t(locations.size()), -1);
    QStringList folderOf(locations.size());
    QString extensions;
    for (qsizetype l = 0; l < locations.size(); ++l) {
        const MediaSearchPath& location = locations[l];
        extensions = MediaExtensionList(m_context.localiser, location.mtpMediaType, extensions);
        const std::unique_ptr<MediaFolderListing> listing = listings.take(l, stop);
        if (!listing) {
            result.end = MediaSearchResult::End::Stopped;
            return;
        }
        if (!listing->listed()) {
            result.skipped.append({int(l), location.strSearchPath, listing->status()});
            continue;
        }
        sourceOf[size_t(l)] = index.Add(*listing, MediaFileFinder::ExtensionItems(extensions));
        folderOf[l] = listing->folder();
    }

    // Names first: every game in every location, from the index alone.
    const qsizetype sources = index.SourceCount();
    std::vector<const QString*> byName(size_t(gameCount * sources), nullptr);
    std::vector<GameCrcBatch::Game> crcGames(static_cast<size_t>(gameCount));
    std::vector<std::pair<qsizetype, int>> crcNeeds; // first location that needs it, game
    for (qsizetype g = 0; g < gameCount; ++g) {
        const GameRecord& game = std::as_const(catalogue).game(games[g]);
        const QStringView key = GameNameKey(game.strFile);
        const QString* const* found = byName.data() + g * sources;
        index.Find(key, byName.data() + g * sources);
        qsizetype firstMiss = -1;
        for (qsizetype l = 0; l < locations.size() && firstMiss < 0; ++l) {
            if (sourceOf[size_t(l)] >= 0 && !found[sourceOf[size_t(l)]])
                firstMiss = l;
        }
        // Plain files and ZIP elements have a CRC key, which names the media
        // the CRC converter renamed; a ZIP file without an element has none.
        if (firstMiss >= 0 && HasCrcKey(game.strFile, game.strZipElement)) {
            crcGames[size_t(g)] = {game.strFile, game.strZipElement};
            crcNeeds.emplace_back(firstMiss, int(g));
        }
    }
    std::stable_sort(crcNeeds.begin(), crcNeeds.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> crcOrder;
    for (const auto& need : crcNeeds)
        crcOrder.push_back(need.second);
    const CrcKeys crcKeys(crcGames.data(), crcOrder, gameCount);
    result.crcsWorkedOut = int(crcKeys.count());
    std::vector<std::optional<QString>> crcs(static_cast<size_t>(gameCount));

    // Then the catalogue changes in the order the search promises: location
    // by location, game by game, so a Stop keeps a clean cut.
    // A drive that is away is asked for once, as a launch asks for it: its
    // media items are never dropped for being out of reach.
    CachedDrivePlatform drives(m_context.platform);
    QHash<QString, bool> asked; // drive root -> ready
    const auto driveReady = [&](const QString& path) {
        const DriveInfo drive = drives.driveOf(path);
        if (drive.kind == DriveInfo::Kind::None)
            return false;
        if (const auto known = asked.constFind(drive.root); known != asked.constEnd())
            return *known;
        const bool ready = DriveCheck(path, true, m_context.platform, prompter);
        asked.insert(drive.root, ready);
        return ready;
    };
    std::vector<bool> cleaned(size_t(gameCount), false);
    const qint64 progressStep = std::max<qint64>(1, maximum / kProgressReports);
    qint64 done = 0;
    for (qsizetype l = 0; l < locations.size(); ++l) {
        const MediaSearchPath& location = locations[l];
        for (qsizetype g = 0; g < gameCount; ++g) {
            if (stop()) {
                result.end = MediaSearchResult::End::Stopped;
                return;
            }
            GameRecord& game = catalogue.game(games[g]);
            if (request.removeMissing && !cleaned[size_t(g)]) {
                // Once is enough: what stays exists, and what the search adds too.
                result.removed += RemoveMissingMedia(game, driveReady);
                cleaned[size_t(g)] = true;
            }
            QString file;
            if (const int source = sourceOf[size_t(l)]; source >= 0) {
                const QString* name = byName[size_t(g * sources + source)];
                if (!name && crcKeys.wanted(int(g))) {
                    std::optional<QString>& crc = crcs[size_t(g)];
                    if (!crc) {
                        crc = crcKeys.key(int(g), stop);
                        if (!crc) {
                            result.end = MediaSearchResult::End::Stopped;
                            return;
                        }
                        if (crc->isEmpty())
                            result.unreadable.append({games[g].value, game.strFile});
                    }
                    if (!crc->isEmpty())
                        name = index.Find(*crc, source);
                }
                if (name)
                    file = folderOf[l] + *name;
                // A path the games file cannot keep ("|", a line break) would name nothing once saved.
                if (!IsStorable(file, true))
                    file.clear();
            }
            if (file.isEmpty()) {
                result.misses.append({catalogue.emulatorOf(game).strName, game.strName,
                                      game.strZipElement.isEmpty() ? game.strFile : game.strZipElement,
                                      location.mtpMediaType, games[g].value, int(l)});
            } else if (!GameShowsMediaFile(game, location.mtpMediaType, file)) {
                AttachMediaFile(game, location, file);
                ++result.attached;
            }
            if (++done % progressStep == 0 || done == maximum)
                prompter.progress(done, maximum, caption);
        }
    }
}

QStringList MediaSearch::ResultLines(const clsLocaliser& localiser, const MediaSearchResult& result)
{
    QStringList notes;
    for (const MediaSearchResult::SkippedLocation& skipped : result.skipped)
        notes.append(localiser.RuntimeTextItem(NotSearchedText(skipped.status)) + skipped.folder);
    for (const MediaSearchResult::UnreadableGame& game : result.unreadable)
        notes.append(localiser.RuntimeTextItem(kUnreadableGameText) + game.file);
    QStringList misses;
    for (const UnmatchedMedia& miss : result.misses) {
        const QString kind = miss.mediaType >= 1 && miss.mediaType <= 3
                                 ? localiser.RuntimeTextItem(kFirstKindText + miss.mediaType)
                                 : QString();
        misses.append(kind + miss.gameName + QStringLiteral(" / ") + miss.file + QStringLiteral(" [")
                      + miss.emulatorName + u']');
    }
    std::stable_sort(misses.begin(), misses.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return notes + misses;
}

QString MediaSearch::ClipboardText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

bool MediaSearch::OfferResults(AppContext& context, const MediaSearchResult& result)
{
    if (result.end == MediaSearchResult::End::Failed)
        context.localiser.DisplayMessage(Message::MediaSearchFailed, result.failure, msgbox::Exclamation);
    if (ResultLines(context.localiser, result).isEmpty())
        return false;
    return context.localiser.DisplayMessage(Message::ShowMissingMedia, QString(), msgbox::YesNo | msgbox::Question)
           == msgbox::AnswerYes;
}

} // namespace kavra
