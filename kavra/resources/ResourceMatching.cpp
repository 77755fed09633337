#include "resources/ResourceMatching.h"

#include "catalogue/Catalogue.h"
#include "catalogue/ResourceRegistry.h"
#include "files/TextFile.h"
#include "prompts/Prompter.h"
#include "resources/GameResourceKeys.h"
#include "resources/NativeResourceEntry.h"
#include "app/AppContext.h"
#include "app/OutputFile.h"
#include "text/AnsiText.h"
#include "text/TextTokens.h"
#include "resources/GameCrcBatch.h"
#include "platform/Prefetch.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace kavra {

namespace {

constexpr int kMatchingProgressText = 80;

bool IsEmulator(const Catalogue& catalogue, int emulatorIndex)
{
    return emulatorIndex >= 0 && emulatorIndex < catalogue.emulatorIdEnd();
}

bool SingleImage(const Catalogue& catalogue, int emulatorIndex)
{
    return IsEmulator(catalogue, emulatorIndex) && catalogue.emulator(EmulatorId(emulatorIndex)).booSingleImage;
}

// Calls `take` with each of the emulator's catalogue games and its handle
// value, in catalogue order: removed games left out. Games without a name
// are taken too, unlike in Catalogue::games(): matching is what names them.
template <typename Take>
void ForEachGameOfEmulator(const Catalogue& catalogue, int emulatorIndex, const Take& take)
{
    for (GameId id : catalogue.gamesWithRemoved()) {
        const GameRecord& game = catalogue.game(id);
        if (game.intEmulator == emulatorIndex && !game.booDeleted)
            take(id.value, game);
    }
}

// The games of a match run in order, each with the progress it completes
// and its name key.
struct RunGames {
    QList<std::pair<int, qsizetype>> games;
    QList<QStringView> nameKeys;
    qsizetype total = 0;
};

// The emulator's catalogue games, or with `found` the found games.
RunGames ListRunGames(const Catalogue& catalogue, int emulatorIndex, const QList<GameRecord>* found)
{
    RunGames run;
    const auto take = [&run](int index, const GameRecord& game, qsizetype progress) {
        run.games.append({index, progress});
        run.nameKeys.append(GameNameKey(game.strFile));
    };
    if (!found) {
        ForEachGameOfEmulator(catalogue, emulatorIndex,
                              [&](int index, const GameRecord& game) { take(index, game, run.games.size() + 1); });
        run.total = run.games.size();
    } else {
        // Found games run to the upper bound; the spare has no file and is skipped.
        run.total = found->size() - 1;
        for (qsizetype step = 0; step <= run.total; ++step) {
            if (!found->at(step).strFile.isEmpty())
                take(int(step), found->at(step), std::min(step + 1, run.total));
        }
    }
    return run;
}

// Looks up the entries of games named by their name key alone on another
// thread, ahead of the run that gives the games their fields. An entry is what
// a lookup gives: a native line, or a DAT game.
template <typename Entry>
class EntriesAhead {
public:
    using FindMany = std::function<void(const QStringView* keys, qsizetype count, Entry* entries)>;

    EntriesAhead(const QList<QStringView>& keys, FindMany findMany)
        : m_entries(keys.size()), m_thread([this, &keys, findMany = std::move(findMany)](std::stop_token stop) {
              for (qsizetype from = 0; from < keys.size() && !stop.stop_requested(); from += kPiece) {
                  const qsizetype to = std::min(from + kPiece, keys.size());
                  findMany(keys.constData() + from, to - from, m_entries.data() + from);
                  m_found.store(to, std::memory_order_release);
                  m_found.notify_one();
              }
          })
    {
    }

    // The entry of game `i` of the run, once it is found.
    Entry at(qsizetype i) const
    {
        for (qsizetype found = m_found.load(std::memory_order_acquire); found <= i;
             found = m_found.load(std::memory_order_acquire))
            m_found.wait(found, std::memory_order_acquire);
        return m_entries[i];
    }
    // The same when it is found already, else none.
    Entry ifFound(qsizetype i, Entry none) const
    {
        return i < m_found.load(std::memory_order_acquire) ? m_entries[i] : none;
    }

private:
    static constexpr qsizetype kPiece = 512;
    // Written by the thread before it counts them found, read by the run after.
    std::vector<Entry> m_entries;
    std::atomic<qsizetype> m_found{0};
    // Last, so that it stops and ends before the rest goes.
    std::jthread m_thread;
};

// How many games ahead of the one being named the run asks for the memory
// that game will need, so that its cache misses overlap with the work.
constexpr qsizetype kPrefetchAhead = 4;

void PrefetchGame(const GameRecord& game, QByteArrayView entry)
{
    const char* record = reinterpret_cast<const char*>(&game);
    for (size_t offset = 0; offset < sizeof(GameRecord); offset += 64)
        Prefetch(record + offset);
    if (!entry.isEmpty())
        Prefetch(entry.data());
}

// The bytes of the emulator's resource file; empty when there is none to read.
QByteArray ResourceBytesFor(AppContext& context, const QString& path)
{
    if (path.isEmpty() || !context.DriveReady(path) || !QFileInfo(path).isFile())
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QList<GameId> GamesOfEmulator(const Catalogue& catalogue, int emulatorIndex)
{
    QList<GameId> games;
    ForEachGameOfEmulator(catalogue, emulatorIndex,
                          [&games](int handle, const GameRecord&) { games.append(GameId(handle)); });
    return games;
}

void ApplyResourceToGame(Catalogue& catalogue, int gameIndex, const ResourceSearch& resource,
                         bool fileNameFallback)
{
    GameRecord& game = catalogue.game(GameId(gameIndex));
    EntryApplier(catalogue, resource).Apply(game, SingleImage(catalogue, game.intEmulator), fileNameFallback);
}

namespace {

// Names the emulator's catalogue games, or with `foundGames` those.
ResourceMatch MatchToResource(AppContext& context, int emulatorIndex, QList<GameRecord>* foundGames,
                              ResourceSearch::Method method)
{
    Catalogue& catalogue = context.catalogue;
    ResourceMatch result;
    if (!IsEmulator(catalogue, emulatorIndex))
        return result;
    // Listing the run's games does not need the file: it goes on on another
    // thread while this one reads and indexes the file.
    std::future<RunGames> listing = std::async(std::launch::async, ListRunGames, std::cref(catalogue),
                                               emulatorIndex, foundGames);
    const QString path = ResourceRegistry::ResourceFileForEmulator(context.catalogue, EmulatorId(emulatorIndex));
    QByteArray bytes = ResourceBytesFor(context, path);
    // Which format a UTF-16 file is in cannot even be told.
    if (LooksLikeUtf16(QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 8)))) {
        listing.wait();
        result.damage = QStringLiteral("%1, line 1: %2").arg(path, Utf16Refusal());
        return result;
    }
    const ResourceSearch resource(std::move(bytes), method);
    const RunGames run = listing.get();
    // A damaged DAT gives nothing rather than the part before the damage.
    if (resource.dat() && !resource.dat()->damage().complete) {
        const DatReadResult& damage = resource.dat()->damage();
        result.damage = QStringLiteral("%1, line %2: %3").arg(path).arg(damage.line).arg(damage.reason);
        return result;
    }
    if (resource.isEmpty() || run.total <= 0)
        return result;
    const qsizetype total = run.total;
    // The run's games: the catalogue's by handle value, or the found ones by position.
    const auto gameAt = [&catalogue, foundGames](int index) -> GameRecord& {
        return foundGames ? (*foundGames)[index] : catalogue.game(GameId(index));
    };
    // Games found by their name key alone have their entries looked up
    // before the run, all together: the lookups then overlap.
    // Catalogue games are bound to the emulator already; found games take it here.
    const bool singleImage = SingleImage(catalogue, emulatorIndex);
    std::optional<EntriesAhead<QByteArrayView>> lines;
    std::optional<EntriesAhead<qsizetype>> datGames;
    if (resource.format() == Native && !singleImage) {
        lines.emplace(run.nameKeys, [&resource](const QStringView* keys, qsizetype count, QByteArrayView* found) {
            resource.FindResourceLinesBytes(keys, count, found);
            // As FindEntry: an empty name key is not looked up.
            for (qsizetype i = 0; i < count; ++i) {
                if (keys[i].isEmpty())
                    found[i] = QByteArrayView();
            }
        });
    } else if (resource.dat() && !singleImage) {
        datGames.emplace(run.nameKeys, [dat = resource.dat()](const QStringView* keys, qsizetype count,
                                                              qsizetype* found) { dat->FindNames(keys, count, found); });
    }

    EntryApplier applier(catalogue, resource);
    // Single-image games are looked up by the CRC of their file: the files
    // are read on other threads, ahead of the run, rather than one by one.
    std::optional<GameCrcBatch> crcKeys;
    if (singleImage && !lines && !datGames && applier.UsesCrcKey()) {
        QList<GameCrcBatch::Game> files;
        files.reserve(run.games.size());
        for (const auto& [index, progress] : run.games) {
            const GameRecord& game = gameAt(index);
            files.append({game.strFile, game.strZipElement});
        }
        crcKeys.emplace(std::move(files));
    }

    Prompter& prompter = context.prompter;
    const QString caption = context.localiser.RuntimeTextItem(kMatchingProgressText);
    prompter.progress(0, total, caption);
    for (qsizetype i = 0; i < run.games.size(); ++i) {
        if (i + kPrefetchAhead < run.games.size()) {
            PrefetchGame(gameAt(run.games[i + kPrefetchAhead].first),
                         lines ? lines->ifFound(i + kPrefetchAhead, {}) : QByteArrayView());
            if (datGames) {
                resource.dat()->PrefetchTexts(datGames->ifFound(i + kPrefetchAhead, -1));
                if (i + 2 * kPrefetchAhead < run.games.size())
                    resource.dat()->PrefetchEntry(datGames->ifFound(i + 2 * kPrefetchAhead, -1));
            }
        }
        GameRecord& game = gameAt(run.games[i].first);
        if (lines)
            applier.ApplyNativeEntry(game, lines->at(i));
        else if (datGames)
            applier.ApplyDatEntry(game, datGames->at(i));
        else if (crcKeys)
            applier.ApplyWithCrcKey(game, crcKeys->at(i), true);
        else
            applier.Apply(game, singleImage, true);
        ++result.processed;
        prompter.progress(run.games[i].second, total, caption);
        if (prompter.processEvents())
            break;
    }
    prompter.progress(0, 0, caption);
    return result;
}

} // namespace

ResourceMatch MatchGamesToResource(AppContext& context, int emulatorIndex, ResourceSearch::Method method)
{
    return MatchToResource(context, emulatorIndex, nullptr, method);
}

ResourceMatch MatchFoundGamesToResource(AppContext& context, int emulatorIndex, QList<GameRecord>& found)
{
    return MatchToResource(context, emulatorIndex, &found, ResourceSearch::Indexed);
}

QStringList EmulatorResourceEntries(const Catalogue& catalogue, int emulatorIndex)
{
    if (!IsEmulator(catalogue, emulatorIndex))
        return {};
    const bool singleImage = catalogue.emulator(EmulatorId(emulatorIndex)).booSingleImage;
    QStringList lines;
    ForEachGameOfEmulator(catalogue, emulatorIndex, [&](int, const GameRecord& game) {
        const GameResourceKeys keys = GetGameResourceKeys(game.strFile, game.strZipElement, singleImage);
        NativeResourceEntry entry;
        entry.key = singleImage ? keys.crcKey : keys.nameKey;
        entry.name = game.strName;
        entry.manufacturer = game.strManufacturer;
        entry.year = game.strYear;
        entry.genre = game.strGenre;
        entry.origin = game.strOrigin;
        entry.displayType = game.strDisplayType;
        entry.colourType = game.strColourType;
        entry.players = QString::number(game.lngPlayers);
        entry.playable = game.booPlayable;
        lines.append(entry.toLine());
    });
    return lines;
}

FileWrite WriteEmulatorResource(AppContext& context, int emulatorIndex, const QString& path)
{
    if (!IsEmulator(context.catalogue, emulatorIndex))
        return FileWrite::Failed(path, QStringLiteral("there is no such emulator"));
    const QStringList entries = EmulatorResourceEntries(context.catalogue, emulatorIndex);
    if (entries.isEmpty())
        return FileWrite::Failed(path, QStringLiteral("the emulator has no games"));
    if (!context.DriveReady(path))
        return FileWrite::Failed(path, QStringLiteral("its drive is not ready"));
    if (const QString problem = OutputFile::Problem(context, path); !problem.isEmpty())
        return FileWrite::Failed(path, problem);
    // Each line ends with CR LF and the file with one more: an empty last line.
    return WriteTextFile(path, JoinLines(QStringList{kNativeResourceHeader} + entries));
}

} // namespace kavra
