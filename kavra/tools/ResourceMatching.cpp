#include "tools/ResourceMatching.h"

#include "catalogue/Catalogue.h"
#include "catalogue/ResourceRegistry.h"
#include "files/TextFile.h"
#include "prompts/Prompter.h"
#include "resources/GameResourceKeys.h"
#include "resources/NativeResourceEntry.h"
#include "shell/AppContext.h"
#include "text/TextTokens.h"
#include "tools/Prefetch.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <optional>
#include <thread>
#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <vector>

namespace kavra {

namespace {

constexpr int kMatchingProgressText = 80;
// Standing-data indices are bytes.
constexpr qsizetype kStandingDataCapacity = 256;

QByteArrayView FindEntry(const ResourceSearch& resource, QStringView firstKey, QStringView secondKey,
                         bool trySecondWhenEmpty)
{
    QByteArrayView line;
    if (!firstKey.isEmpty())
        line = resource.FindResourceLineBytes(firstKey);
    if (line.isEmpty() && (trySecondWhenEmpty || !secondKey.isEmpty()))
        line = resource.FindResourceLineBytes(secondKey);
    return line;
}

bool IsEmulator(const Catalogue& catalogue, int emulatorIndex)
{
    return emulatorIndex >= 0 && emulatorIndex < catalogue.gudtEmulators.size();
}

// Calls `take` with each of the emulator's catalogue games and its index, in
// gudtGames order: the spare slot and removed games left out.
template <typename Take>
void ForEachGameOfEmulator(const Catalogue& catalogue, int emulatorIndex, const Take& take)
{
    const QList<GameRecord>& games = catalogue.gudtGames;
    for (int i = 0; i + 1 < games.size(); ++i) {
        const GameRecord& game = games.at(i);
        if (game.intEmulator == emulatorIndex && !game.booDeleted)
            take(i, game);
    }
}

// Takes the fields of a native entry line one by one, as NextResourceField
// does on the decoded line, from the line's bytes: the separator's bytes
// stand for it in the file and nowhere else. Its last byte is looked for: in
// UTF-8 the first one opens every char from U+0080 to U+00BF.
class FieldReader {
public:
    // `separator` is "¬" as bytes of the file: one byte, or two in UTF-8.
    FieldReader(QByteArrayView line, QByteArrayView separator)
        : m_at(line.data()), m_end(line.data() + line.size()), m_first(separator.front()), m_last(separator.back()),
          m_before(separator.size() - 1)
    {
    }
    QByteArrayView next()
    {
        // Fields are a few bytes long, too short for a library search to pay.
        const char* begin = m_at;
        for (const char* at = begin + m_before; at < m_end; ++at) {
            if (*at == m_last && (m_before == 0 || at[-1] == m_first)) {
                m_at = at + 1;
                return QByteArrayView(begin, at - m_before);
            }
        }
        m_at = m_end;
        return QByteArrayView(begin, m_end);
    }

private:
    const char* m_at;
    const char* m_end;
    char m_first;
    char m_last;
    qsizetype m_before;
};

std::optional<qint32> PlayersValue(QStringView field)
{
    bool ok = false;
    if (const qint32 whole = field.toInt(&ok); ok)
        return whole;
    const double value = field.trimmed().toDouble(&ok);
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(qRound64(value));
}

// Up to nine plain digits, the usual players field, read without decoding.
std::optional<qint32> PlainDigits(QByteArrayView bytes)
{
    if (bytes.isEmpty() || bytes.size() > 9)
        return std::nullopt;
    qint32 value = 0;
    for (const char c : bytes) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The text's index in the list, appended first when `appendUnknown`; -1 when
// it is not listed.
qsizetype StandingDataIndex(QStringList& list, bool appendUnknown, QStringView text)
{
    qsizetype index = list.indexOf(text);
    if (index < 0 && appendUnknown && list.size() < kStandingDataCapacity) {
        list.append(text.toString());
        index = list.size() - 1;
    }
    return index < kStandingDataCapacity ? index : -1;
}

// Gives a game a text many games share. One that holds it already takes no
// new reference: counting one is an atomic operation, for every field of
// every game.
void Share(QString& gameText, const QString& text)
{
    if (!gameText.isSharedWith(text))
        gameText = text;
}

// `unlistedText` gives the text when it is not listed: only then is it needed.
template <typename UnlistedText>
void SetStandingData(const QStringList& list, qsizetype index, const UnlistedText& unlistedText,
                     QString& gameText, quint8& gameIndex)
{
    // An unlisted text counts as unknown, entry 0, which never replaces a set one.
    if (index <= 0 && gameIndex != 0)
        return;
    // A listed text is shared with the list rather than copied.
    if (index >= 0)
        Share(gameText, list.at(index));
    else
        Share(gameText, unlistedText());
    gameIndex = quint8(std::max<qsizetype>(index, 0));
}

// Fields that repeat across entries, by their bytes: makers, years and
// standing data. The keys are parts of the resource file, which outlives the
// run. The previous game's field is compared first: neighbouring entries, a
// game and its clones, most often share it. A run meets few distinct values,
// so a small open-addressing table with a cheap hash serves.
template <typename Value>
class RepeatedField {
public:
    // The value for `bytes`, made by `make` the first time they come.
    template <typename Make>
    const Value& Of(QByteArrayView bytes, const Make& make)
    {
        if (m_last && SameBytes(bytes, m_last->bytes))
            return m_last->value;
        const size_t hash = HashOfBytes(bytes);
        const size_t mask = m_slots.size() - 1;
        size_t at = hash & mask;
        for (; m_slots[at]; at = (at + 1) & mask) {
            Entry* entry = m_slots[at];
            if (entry->hash == hash && SameBytes(bytes, entry->bytes)) {
                m_last = entry;
                return entry->value;
            }
        }
        m_last = &m_entries.emplace_back(Entry{bytes, hash, make(bytes)});
        m_slots[at] = m_last;
        if (2 * m_entries.size() > m_slots.size())
            Grow();
        return m_last->value;
    }

private:
    struct Entry {
        QByteArrayView bytes;
        size_t hash;
        Value value;
    };

    static bool SameBytes(QByteArrayView a, QByteArrayView b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }
    static size_t HashOfBytes(QByteArrayView bytes)
    {
        // FNV-1a, with the high bits folded down into the ones the mask keeps.
        quint64 hash = 0xcbf29ce484222325ULL;
        for (const char c : bytes)
            hash = (hash ^ uchar(c)) * 0x100000001b3ULL;
        return size_t(hash ^ (hash >> 29));
    }
    void Grow()
    {
        m_slots.assign(2 * m_slots.size(), nullptr);
        const size_t mask = m_slots.size() - 1;
        for (Entry& entry : m_entries) {
            size_t at = entry.hash & mask;
            while (m_slots[at])
                at = (at + 1) & mask;
            m_slots[at] = &entry;
        }
    }

    // A deque keeps the entries in place as it grows.
    std::deque<Entry> m_entries;
    std::vector<Entry*> m_slots = std::vector<Entry*>(64, nullptr);
    Entry* m_last = nullptr;
};

// Gives games the fields of their entries in one resource file. One lives for
// a whole run, so that a repeated field is decoded and looked up once.
class EntryApplier {
public:
    // Games of the emulator, or each of its own (emulatorIndex -1).
    EntryApplier(Catalogue& catalogue, const ResourceSearch& resource, int emulatorIndex = -1)
        : m_catalogue(catalogue)
        , m_resource(resource)
        , m_emulatorIndex(emulatorIndex)
        , m_genres(catalogue.gstrGenres, true)
        , m_origins(catalogue.gstrOrigins, true)
        , m_displayTypes(catalogue.gstrDisplayTypes, false)
        , m_colourTypes(catalogue.gstrColourTypes, false)
    {
    }

    void Apply(GameRecord& game, bool fileNameFallback);
    // The entry found for the game; none (an empty line) changes nothing.
    void ApplyNativeEntry(GameRecord& game, QByteArrayView line);

private:
    struct StandingList {
        StandingList(QStringList& list, bool appendUnknown) : list(list), appendUnknown(appendUnknown) {}
        QStringList& list;
        bool appendUnknown;
        RepeatedField<qsizetype> indices;
        RepeatedField<QString> unlisted;
    };

    void ApplyStanding(StandingList& standing, QByteArrayView bytes, QString& gameText, quint8& gameIndex);
    const QString& Shared(RepeatedField<QString>& place, QByteArrayView bytes)
    {
        return place.Of(bytes, [this](QByteArrayView part) { return m_resource.decoded(part); });
    }

    bool SingleImage(const GameRecord& game) const;

    const Catalogue& m_catalogue;
    const ResourceSearch& m_resource;
    int m_emulatorIndex;
    RepeatedField<QString> m_manufacturers;
    RepeatedField<QString> m_years;
    StandingList m_genres;
    StandingList m_origins;
    StandingList m_displayTypes;
    StandingList m_colourTypes;
};

void EntryApplier::ApplyStanding(StandingList& standing, QByteArrayView bytes, QString& gameText,
                                 quint8& gameIndex)
{
    if (bytes.isEmpty())
        return;
    // An index once found holds for the run: the list only grows, and an
    // unlisted text stays unlisted, as its list is full or never grows.
    const qsizetype index = standing.indices.Of(bytes, [&](QByteArrayView part) {
        ResourceSearch::DecodeBuffer buffer;
        return StandingDataIndex(standing.list, standing.appendUnknown, m_resource.decode(part, buffer));
    });
    SetStandingData(
        standing.list, index, [&]() -> const QString& { return Shared(standing.unlisted, bytes); }, gameText,
        gameIndex);
}

// Only the fields the game takes are decoded, each as the file's text reads it.
void EntryApplier::ApplyNativeEntry(GameRecord& game, QByteArrayView line)
{
    if (line.isEmpty())
        return;
    FieldReader fields(line, m_resource.fieldSeparator());
    if (fields.next().isEmpty())
        return;
    game.strName = m_resource.decoded(fields.next());
    if (const QByteArrayView manufacturer = fields.next(); !manufacturer.isEmpty())
        Share(game.strManufacturer, Shared(m_manufacturers, manufacturer));
    if (const QByteArrayView year = fields.next(); !year.isEmpty())
        Share(game.strYear, Shared(m_years, year));
    ApplyStanding(m_genres, fields.next(), game.strGenre, game.bytGenre);
    ApplyStanding(m_origins, fields.next(), game.strOrigin, game.bytOrigin);
    ApplyStanding(m_displayTypes, fields.next(), game.strDisplayType, game.bytDisplayType);
    ApplyStanding(m_colourTypes, fields.next(), game.strColourType, game.bytColourType);
    const QByteArrayView players = fields.next();
    std::optional<qint32> playersValue = PlainDigits(players);
    if (!playersValue) {
        ResourceSearch::DecodeBuffer buffer;
        playersValue = PlayersValue(m_resource.decode(players, buffer));
    }
    if (playersValue)
        game.lngPlayers = *playersValue;
    if (const QByteArrayView playable = fields.next(); !playable.isEmpty())
        game.booPlayable = playable == "1";
}

bool EntryApplier::SingleImage(const GameRecord& game) const
{
    const int emulator = m_emulatorIndex >= 0 ? m_emulatorIndex : game.intEmulator;
    return IsEmulator(m_catalogue, emulator) && m_catalogue.gudtEmulators[emulator].booSingleImage;
}

void EntryApplier::Apply(GameRecord& game, bool fileNameFallback)
{
    const ResourceSearch& resource = m_resource;
    const bool singleImage = SingleImage(game);
    // The name key is a part of strFile, which nothing here changes.
    const QStringView nameKey = GameNameKey(game.strFile);
    const QString crcKey = singleImage ? GameCrcKey(game.strFile, game.strZipElement) : QString();
    QString line;
    switch (resource.format()) {
    case OldListing:
        line = resource.FindResourceLine(nameKey);
        if (!line.isEmpty())
            game.strName = line.mid(11, std::max<qsizetype>(0, line.size() - 12));
        else if (fileNameFallback)
            game.strName = ProperCase(nameKey.toString());
        return;
    case Native:
        ApplyNativeEntry(game, FindEntry(resource, crcKey, nameKey, false));
        return;
    case CommaList:
        // The CRC key is tried even when empty: a line opening with a comma then serves.
        line = resource.FindResourceLine(crcKey);
        if (line.isEmpty() && !nameKey.isEmpty())
            line = resource.FindResourceLine(nameKey);
        if (!line.isEmpty())
            game.strName = TextAfter(line, QStringLiteral(","));
        break;
    case Credits:
        line = resource.decoded(FindEntry(resource, crcKey, nameKey, true));
        if (line.count(kResourceFieldSeparator) >= 5)
            game.strName = line.section(kResourceFieldSeparator, 4, 4);
        else
            line.clear();
        break;
    }
    if (line.isEmpty() && fileNameFallback && game.strName.isEmpty())
        game.strName = ProperCase(nameKey.toString());
}

// The games of a match run in order, each with the progress it completes
// and its name key.
struct RunGames {
    QList<std::pair<int, qsizetype>> games;
    QList<QStringView> nameKeys;
    qsizetype total = 0;
};

RunGames ListRunGames(const Catalogue& catalogue, int emulatorIndex, bool existingGames)
{
    RunGames run;
    const auto take = [&run](int index, const GameRecord& game, qsizetype progress) {
        run.games.append({index, progress});
        run.nameKeys.append(GameNameKey(game.strFile));
    };
    if (existingGames) {
        ForEachGameOfEmulator(catalogue, emulatorIndex,
                              [&](int index, const GameRecord& game) { take(index, game, run.games.size() + 1); });
        run.total = run.games.size();
    } else {
        // Found games run to the upper bound; the spare has no file and is skipped.
        const QList<GameRecord>& found = catalogue.gudtFoundGames;
        run.total = found.size() - 1;
        for (qsizetype step = 0; step <= run.total; ++step) {
            if (!found.at(step).strFile.isEmpty())
                take(int(step), found.at(step), std::min(step + 1, run.total));
        }
    }
    return run;
}

// Looks up the entries of games named by their name key alone on another
// thread, ahead of the run that gives the games their fields.
class EntriesAhead {
public:
    EntriesAhead(const ResourceSearch& resource, const QList<QStringView>& keys)
        : m_entries(keys.size()), m_thread([this, &resource, &keys](std::stop_token stop) {
              for (qsizetype from = 0; from < keys.size() && !stop.stop_requested(); from += kPiece) {
                  const qsizetype to = std::min(from + kPiece, keys.size());
                  resource.FindResourceLinesBytes(keys.constData() + from, to - from, m_entries.data() + from);
                  // As FindEntry: an empty name key is not looked up.
                  for (qsizetype i = from; i < to; ++i) {
                      if (keys[i].isEmpty())
                          m_entries[i] = QByteArrayView();
                  }
                  m_found.store(to, std::memory_order_release);
                  m_found.notify_one();
              }
          })
    {
    }

    // The entry of game `i` of the run, once it is found.
    QByteArrayView at(qsizetype i) const
    {
        for (qsizetype found = m_found.load(std::memory_order_acquire); found <= i;
             found = m_found.load(std::memory_order_acquire))
            m_found.wait(found, std::memory_order_acquire);
        return m_entries[i];
    }
    // The same when it is found already, else none.
    QByteArrayView ifFound(qsizetype i) const
    {
        return i < m_found.load(std::memory_order_acquire) ? m_entries[i] : QByteArrayView();
    }

private:
    static constexpr qsizetype kPiece = 512;
    // Written by the thread before it counts them found, read by the run after.
    std::vector<QByteArrayView> m_entries;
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
QByteArray ResourceBytesFor(AppContext& context, int emulatorIndex)
{
    const QString path = ResourceRegistry::ResourceFileForEmulator(context, emulatorIndex);
    if (path.isEmpty() || !context.DriveReady(path) || !QFileInfo(path).isFile())
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QList<int> GamesOfEmulator(const Catalogue& catalogue, int emulatorIndex)
{
    QList<int> indices;
    ForEachGameOfEmulator(catalogue, emulatorIndex, [&](int index, const GameRecord&) { indices.append(index); });
    return indices;
}

void ApplyStandingData(QStringList& list, bool appendUnknown, QStringView text, QString& gameText,
                       quint8& gameIndex)
{
    if (!text.isEmpty())
        SetStandingData(
            list, StandingDataIndex(list, appendUnknown, text), [text] { return text.toString(); }, gameText,
            gameIndex);
}

void ApplyResourceToGame(Catalogue& catalogue, int gameIndex, const ResourceSearch& resource,
                         bool fileNameFallback)
{
    EntryApplier(catalogue, resource).Apply(catalogue.gudtGames[gameIndex], fileNameFallback);
}

void ApplyResourceToFoundGame(Catalogue& catalogue, int foundIndex, int emulatorIndex,
                              const ResourceSearch& resource, bool fileNameFallback)
{
    EntryApplier(catalogue, resource, emulatorIndex).Apply(catalogue.gudtFoundGames[foundIndex], fileNameFallback);
}

int MatchGamesToResource(AppContext& context, int emulatorIndex, bool existingGames,
                         ResourceSearch::Method method)
{
    Catalogue& catalogue = context.catalogue;
    if (!IsEmulator(catalogue, emulatorIndex))
        return 0;
    // Listing the run's games does not need the file: it goes on on another
    // thread while this one reads and indexes the file.
    std::future<RunGames> listing = std::async(std::launch::async, ListRunGames, std::cref(catalogue),
                                               emulatorIndex, existingGames);
    const ResourceSearch resource(ResourceBytesFor(context, emulatorIndex), method);
    const RunGames run = listing.get();
    if (resource.isEmpty() || run.total <= 0)
        return 0;
    const qsizetype total = run.total;
    QList<GameRecord>& list = existingGames ? catalogue.gudtGames : catalogue.gudtFoundGames;
    // Games found by their name key alone have their entries looked up
    // before the run, all together: the lookups then overlap.
    const bool byNameKey = resource.format() == Native && !catalogue.gudtEmulators[emulatorIndex].booSingleImage;
    std::optional<EntriesAhead> entries;
    if (byNameKey)
        entries.emplace(resource, run.nameKeys);

    Prompter& prompter = context.prompter;
    const QString caption = context.localiser.RuntimeTextItem(kMatchingProgressText);
    prompter.progress(0, total, caption);
    // Catalogue games are bound to the emulator already; found games take it here.
    EntryApplier applier(catalogue, resource, emulatorIndex);
    int done = 0;
    for (qsizetype i = 0; i < run.games.size(); ++i) {
        if (i + kPrefetchAhead < run.games.size()) {
            PrefetchGame(list.at(run.games[i + kPrefetchAhead].first),
                         entries ? entries->ifFound(i + kPrefetchAhead) : QByteArrayView());
        }
        GameRecord& game = list[run.games[i].first];
        if (entries)
            applier.ApplyNativeEntry(game, entries->at(i));
        else
            applier.Apply(game, true);
        ++done;
        prompter.progress(run.games[i].second, total, caption);
        if (prompter.processEvents())
            break;
    }
    prompter.progress(0, 0, caption);
    return done;
}

bool WriteEmulatorResource(AppContext& context, int emulatorIndex, const QString& path)
{
    const Catalogue& catalogue = context.catalogue;
    if (!IsEmulator(catalogue, emulatorIndex))
        return false;
    const QList<int> games = GamesOfEmulator(catalogue, emulatorIndex);
    if (games.isEmpty())
        return false;
    const bool singleImage = catalogue.gudtEmulators[emulatorIndex].booSingleImage;
    QStringList lines{kNativeResourceHeader};
    for (int index : games) {
        const GameRecord& game = catalogue.gudtGames[index];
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
    }
    if (!context.DriveReady(path))
        return false;
    // Each line ends with CR LF and the file with one more: an empty last line.
    return WriteTextFile(path, JoinLines(lines));
}

} // namespace kavra
