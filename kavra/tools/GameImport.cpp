#include "tools/GameImport.h"

#include "catalogue/FieldBounds.h"
#include "app/AppContext.h"
#include "emulators/EmulatorEdits.h"
#include "prompts/Prompter.h"
#include "resources/GameResourceKeys.h"
#include "text/TextTokens.h"
#include "tools/EntryApplier.h"
#include "tools/ImportValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace kavra {

namespace {

// Progress is shown, and a stop looked for, once per this many games: often
// enough for a prompt answer, rare enough to cost nothing.
constexpr qint64 kGamesPerStep = 256;

// Room made ahead for at most this many games.
constexpr qint64 kMostReserved = 1 << 22;

// Runtime texts of the tab captions the catalogue already uses.
constexpr int kPreviewCaption = 226;
constexpr int kVideoCaption = 223;

// The tab captions of media items that come from the language texts.
struct MediaCaptions {
    QString preview;
    QString video;
};

MediaSearchPath MediaItem(const MediaCaptions& captions, ImportMediaKind kind, const QString& path)
{
    switch (kind) {
    case ImportMediaKind::Gameplay:
        return {QStringLiteral("Gameplay image"), captions.preview, path, mediatypePicture, false};
    case ImportMediaKind::Box:
        return {QStringLiteral("Box image"), QStringLiteral("Box"), path, mediatypePicture, false};
    case ImportMediaKind::Marquee:
        return {QStringLiteral("Marquee image"), QStringLiteral("Marquee"), path, mediatypePicture, false};
    case ImportMediaKind::Title:
        return {QStringLiteral("Title image"), QStringLiteral("Title"), path, mediatypePicture, false};
    case ImportMediaKind::Video:
        break;
    }
    return {QStringLiteral("Video"), captions.video, path, mediatypeVideo, false};
}

bool HasLineBreak(QStringView text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// Sets a text field when the list gives a value and the field takes it.
bool SetText(QString& field, const QString& value, bool overwrite)
{
    if (value.isEmpty() || (!overwrite && !field.isEmpty()) || field == value)
        return false;
    field = value;
    return true;
}

template <typename T>
bool SetValue(T& field, const std::optional<T>& value, bool takes)
{
    if (!value || !takes || field == *value)
        return false;
    field = *value;
    return true;
}

// Adds a media item, or, with `overwrite`, gives the game's item of that
// kind the new file. A game's only item with no file is its empty default.
bool SetMedia(GameRecord& game, const MediaSearchPath& item, bool overwrite)
{
    for (MediaSearchPath& existing : game.MediaLocations) {
        if (existing.strLongName != item.strLongName || existing.strSearchPath.isEmpty())
            continue;
        if (!overwrite || existing.strSearchPath == item.strSearchPath)
            return false;
        existing.strSearchPath = item.strSearchPath;
        return true;
    }
    if (game.MediaLocations.size() == 1 && game.MediaLocations.first().strSearchPath.isEmpty())
        game.MediaLocations.first() = item;
    else
        game.MediaLocations.append(item);
    return true;
}

// Finds which of many files are not there, on a thread of its own, so that
// a list's thousands of looks at the disk go on beside the reading of it.
class MissingFiles {
public:
    // The first `kept` notes of missing files are kept, all are counted.
    explicit MissingFiles(qsizetype kept) : m_kept(kept), m_thread([this](std::stop_token stop) { run(stop); }) {}
    ~MissingFiles() { finish(); }
    MissingFiles(const MissingFiles&) = delete;
    MissingFiles& operator=(const MissingFiles&) = delete;

    // `note` is what the file gets when it is missing.
    void check(ImportNote note, qint64 line, const QString& path)
    {
        m_batch.append({note, line, path});
        if (m_batch.size() >= kBatch)
            handOver();
    }
    // Waits for every check; the first notes of missing files in the order
    // they were handed over, and the count of each note.
    QList<ImportNoteAt> missing()
    {
        finish();
        return m_missing;
    }
    const QMap<ImportNote, qint64>& counts() const { return m_counts; }

private:
    static constexpr qsizetype kBatch = 512;

    void handOver()
    {
        {
            std::lock_guard lock(m_lock);
            m_batches.push_back(std::move(m_batch));
        }
        m_batch.clear();
        m_ready.notify_one();
    }
    void finish()
    {
        if (!m_thread.joinable())
            return;
        handOver();
        {
            std::lock_guard lock(m_lock);
            m_handedOver = true;
        }
        m_ready.notify_one();
        m_thread.join();
    }
    void run(std::stop_token stop)
    {
        for (;;) {
            QList<ImportNoteAt> batch;
            {
                std::unique_lock lock(m_lock);
                m_ready.wait(lock, [&] { return !m_batches.empty() || m_handedOver || stop.stop_requested(); });
                if (m_batches.empty())
                    return;
                batch = std::move(m_batches.front());
                m_batches.pop_front();
            }
            for (ImportNoteAt& file : batch) {
                if (QFileInfo::exists(file.path))
                    continue;
                m_counts[file.note]++;
                if (m_missing.size() < m_kept)
                    m_missing.append(std::move(file));
            }
        }
    }

    QList<ImportNoteAt> m_batch;
    std::mutex m_lock;
    std::condition_variable m_ready;
    std::deque<QList<ImportNoteAt>> m_batches;
    bool m_handedOver = false;
    qsizetype m_kept = 0;
    // Written by the thread, read once it ended.
    QList<ImportNoteAt> m_missing;
    QMap<ImportNote, qint64> m_counts;
    std::jthread m_thread;         // last, so that it starts once the rest is made
};

// The values of one entry as they enter a record, each checked.
struct EntryValues {
    QString name;
    QString year;
    QString maker;
    QString genre;
    QString zipElement;
    std::optional<qint32> players;
    std::optional<float> rating;
    std::optional<bool> favourite;
    std::optional<qint32> playCount;
    QList<MediaSearchPath> media;
};

class ImportRun {
public:
    // `listBytes`: the list's size, which tells roughly how many games it holds.
    ImportRun(AppContext& context, const GameImportOptions& options, const QString& listFolder, qint64 listBytes)
        : m_context(context), m_options(options), m_folder(listFolder), m_genres(context.catalogue.gstrGenres),
          m_captions{context.localiser.RuntimeTextItem(kPreviewCaption), context.localiser.RuntimeTextItem(kVideoCaption)}
    {
        // Lists take a few hundred bytes a game: room for them all at once.
        m_known.reserve(std::min<qint64>(listBytes / 400, kMostReserved));
        const Catalogue& catalogue = context.catalogue;
        const EmulatorRecord& emulator = catalogue.gudtEmulators[options.emulatorIndex];
        const bool noParameters = emulator.Parameters.size() == 1 && emulator.Parameters.first() == ParameterRecord{};
        const qsizetype count = noParameters ? 1 : emulator.Parameters.size();
        // One list of each for every new game, shared until one changes.
        m_parameterOn = QList<bool>(count, false);
        m_parameterValues = QList<QString>(count);
        for (qsizetype i = 0; i + 1 < catalogue.gudtGames.size(); ++i) {
            const GameRecord& game = catalogue.gudtGames[i];
            if (game.intEmulator == options.emulatorIndex && !game.booDeleted && !game.strName.isEmpty())
                m_known.insert(game.strFile.trimmed().toCaseFolded(), {qint32(i), false});
        }
    }

    void take(const ImportedGame& entry);
    // Adds the notes of missing files, once every file is looked at.
    void finishNotes();
    void commit();

    GameImportSummary summary;

private:
    struct Known {
        qint32 index; // in the catalogue; a new game's is below zero
        bool seen;    // named by an entry of the list already
    };

    void note(ImportNote kind, qint64 line, const QString& path)
    {
        summary.counts[kind]++;
        if (summary.notes.size() < GameImportSummary::kKeptNotes)
            summary.notes.append({kind, line, path});
    }
    void checkExists(ImportNote kind, qint64 line, const QString& path) { m_missing.check(kind, line, path); }
    EntryValues valuesOf(const ImportedGame& entry);
    bool apply(GameRecord& game, const EntryValues& values, bool overwrite);
    GameRecord newGame(const QString& path) const;

    AppContext& m_context;
    const GameImportOptions& m_options;
    QString m_folder;
    QStringList m_genres;
    MediaCaptions m_captions;
    QList<bool> m_parameterOn;
    QList<QString> m_parameterValues;
    QHash<QString, Known> m_known;
    MissingFiles m_missing{GameImportSummary::kKeptNotes};
    // New games; a deque grows without moving the ones it holds.
    std::deque<GameRecord> m_added;
    QHash<qint32, GameRecord> m_updated;
};

EntryValues ImportRun::valuesOf(const ImportedGame& entry)
{
    EntryValues values;
    values.name = BarFreeText(entry.name);
    values.year = BarFreeText(entry.year);
    values.maker = RecordText(entry.maker);
    values.genre = RecordText(entry.genre);
    if (!HasLineBreak(entry.zipElement))
        values.zipElement = entry.zipElement;
    values.players = PlayersOf(entry.players);
    if (entry.rating)
        values.rating = RatingOf(*entry.rating);
    values.favourite = entry.favourite;
    if (entry.playCount)
        values.playCount = PlayCountOf(*entry.playCount);
    for (const ImportedMedia& media : entry.media) {
        const QString path = ResolveListPath(media.path, m_folder).path;
        // The games file keeps a media item on one line, its fields split at "|".
        if (path.contains(u'|') || HasLineBreak(path)) {
            note(ImportNote::MediaUnusable, entry.line, media.path);
            continue;
        }
        checkExists(ImportNote::MediaMissing, entry.line, path);
        values.media.append(MediaItem(m_captions, media.kind, path));
    }
    return values;
}

bool ImportRun::apply(GameRecord& game, const EntryValues& values, bool overwrite)
{
    bool changed = SetText(game.strName, values.name, overwrite);
    changed |= SetText(game.strYear, values.year, overwrite);
    changed |= SetText(game.strManufacturer, values.maker, overwrite);
    changed |= SetText(game.strZipElement, values.zipElement, overwrite);
    if (!values.genre.isEmpty() && (overwrite || (game.strGenre.isEmpty() && game.bytGenre == 0))) {
        // As matching does: a genre new to the list joins it.
        const QString genre = game.strGenre;
        const quint8 index = game.bytGenre;
        ApplyStandingData(m_genres, true, values.genre, game.strGenre, game.bytGenre);
        changed |= genre != game.strGenre || index != game.bytGenre;
    }
    // New games have one player until told otherwise.
    changed |= SetValue(game.lngPlayers, values.players, overwrite || game.lngPlayers <= 1);
    changed |= SetValue(game.sngRating, values.rating, overwrite || game.sngRating == 0);
    changed |= SetValue(game.booFavourite, values.favourite, overwrite || !game.booFavourite);
    changed |= SetValue(game.lngPlayCount, values.playCount, overwrite || game.lngPlayCount == 0);
    for (const MediaSearchPath& item : values.media)
        changed |= SetMedia(game, item, overwrite);
    return changed;
}

GameRecord ImportRun::newGame(const QString& path) const
{
    const EmulatorRecord& emulator = m_context.catalogue.gudtEmulators[m_options.emulatorIndex];
    GameRecord game;
    game.strFile = path;
    game.intEmulator = m_options.emulatorIndex;
    game.lngPlayers = 1;
    game.ParameterOn = m_parameterOn;
    game.ParameterValues = m_parameterValues;
    // As a scan gives them: ZIP games are extracted to the emulator's folder.
    if (path.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        game.strExtractionPath = emulator.strExtractDirectory;
    return game;
}

void ImportRun::take(const ImportedGame& entry)
{
    ++summary.entries;
    if (entry.path.trimmed().isEmpty()) {
        ++summary.skipped;
        note(ImportNote::NoGameFile, entry.line, entry.name);
        return;
    }
    if (HasLineBreak(entry.path)) {
        ++summary.skipped;
        note(ImportNote::LineBreakInPath, entry.line, entry.path);
        return;
    }
    const ListPath file = ResolveListPath(entry.path, m_folder);
    const auto known = m_known.find(file.path.toCaseFolded());
    if (known != m_known.end() && known->seen) {
        ++summary.skipped;
        note(ImportNote::Duplicate, entry.line, file.path);
        return;
    }
    // Kept as given, and told: the drive may be away, and nothing is ever
    // run or opened from here.
    if (file.outside)
        note(ImportNote::OutsideFolder, entry.line, file.path);
    if (entry.pathNotUtf8)
        note(ImportNote::NotUtf8, entry.line, file.path);
    checkExists(ImportNote::FileMissing, entry.line, file.path);
    const EntryValues values = valuesOf(entry);

    if (known != m_known.end()) {
        known->seen = true;
        const qint32 index = known->index;
        GameRecord game = m_updated.value(index, m_context.catalogue.gudtGames[index]);
        if (apply(game, values, m_options.overwrite)) {
            FieldBounds::Fit(game);
            m_updated.insert(index, game);
            ++summary.updated;
        } else {
            ++summary.unchanged;
        }
        return;
    }
    GameRecord game = newGame(file.path);
    apply(game, values, true);
    if (game.strName.isEmpty())
        game.strName = ProperCase(GameNameKey(game.strFile).toString());
    FieldBounds::Fit(game);
    m_known.insert(file.path.toCaseFolded(), {~qint32(m_added.size()), true});
    m_added.push_back(std::move(game));
    ++summary.added;
}

void ImportRun::finishNotes()
{
    // Both lists are in list order; notes of one entry in the order of their kinds.
    summary.notes += m_missing.missing();
    for (auto it = m_missing.counts().cbegin(); it != m_missing.counts().cend(); ++it)
        summary.counts[it.key()] += it.value();
    std::stable_sort(summary.notes.begin(), summary.notes.end(), [](const ImportNoteAt& a, const ImportNoteAt& b) {
        return a.line != b.line ? a.line < b.line : a.note < b.note;
    });
    summary.notes.resize(std::min<qsizetype>(summary.notes.size(), GameImportSummary::kKeptNotes));
}

void ImportRun::commit()
{
    // What only the run needed goes first: a long list makes a large catalogue.
    m_known.clear();
    Catalogue& catalogue = m_context.catalogue;
    catalogue.gstrGenres = m_genres;
    for (auto it = m_updated.cbegin(); it != m_updated.cend(); ++it)
        catalogue.gudtGames[it.key()] = it.value();
    // The new games go before the spare slot, which stays last.
    QList<GameRecord>& games = catalogue.gudtGames;
    games.removeLast();
    games.reserve(games.size() + qsizetype(m_added.size()) + 1);
    // Each record leaves the deque as it joins the catalogue, so that the
    // two are never held whole at once.
    while (!m_added.empty()) {
        games.append(std::move(m_added.front()));
        m_added.pop_front();
    }
    games.append(GameRecord{});
}

bool HoldsGames(const Catalogue& catalogue, int index)
{
    if (index <= 0 || index + 1 >= catalogue.gudtEmulators.size())
        return false;
    const EmulatorRecord& emulator = catalogue.gudtEmulators[index];
    return !emulator.booDeleted && !emulator.booFavouritesEmulator && !emulator.booSingleGameEmulator;
}

// Shows progress through the file and answers whether the user asked to stop.
bool StepAndAskStop(Prompter* prompter, const QFile& file, qint64 games, const QString& caption)
{
    if (!prompter || games % kGamesPerStep != 0)
        return false;
    prompter->progress(file.pos(), file.size(), caption);
    return prompter->processEvents();
}

QString ListFolder(const QString& listFile)
{
    return QDir::cleanPath(QFileInfo(listFile).absolutePath());
}

GameListProblem OpenProblem(const QString& path, const QFile& file)
{
    GameListProblem problem;
    problem.file = path;
    problem.reason = QFileInfo(path).isDir() ? QStringLiteral("a folder, not a list")
                                             : QStringLiteral("cannot be opened: ") + file.errorString();
    return problem;
}

} // namespace

QString ImportNoteText(ImportNote note)
{
    switch (note) {
    case ImportNote::NoGameFile:
        return QStringLiteral("no game file given");
    case ImportNote::LineBreakInPath:
        return QStringLiteral("a line break in the game file's path");
    case ImportNote::Duplicate:
        return QStringLiteral("the same game file as an earlier entry");
    case ImportNote::FileMissing:
        return QStringLiteral("game file missing (imported as given)");
    case ImportNote::OutsideFolder:
        return QStringLiteral("game file outside the list's folder (imported as given)");
    case ImportNote::NotUtf8:
        return QStringLiteral("path not valid UTF-8, read as Windows-1252 (imported as given)");
    case ImportNote::MediaMissing:
        return QStringLiteral("media file missing (imported as given)");
    case ImportNote::MediaUnusable:
        return QStringLiteral("media path with \"|\" or a line break, left out");
    }
    return {};
}

bool IsSkipNote(ImportNote note)
{
    return note == ImportNote::NoGameFile || note == ImportNote::LineBreakInPath || note == ImportNote::Duplicate;
}

namespace {

// Each game of such a list is one file, passed with its full path, that the
// emulator opens itself.
EmulatorRecord ListGamesEmulator(const AppContext& context, const QString& name)
{
    EmulatorRecord emulator = EmulatorEdits::NewEmulator(context);
    emulator.strName = name;
    emulator.booSingleImage = true;
    emulator.booIncludeFullPath = true;
    emulator.booProcessZips = true;
    return emulator;
}

GameImportSummary ImportInto(AppContext& context, const GameImportOptions& options)
{
    if (!HoldsGames(context.catalogue, options.emulatorIndex)) {
        GameImportSummary summary;
        summary.outcome = GameImportSummary::NoEmulator;
        return summary;
    }
    QFile file(options.listFile);
    if (QFileInfo(options.listFile).isDir() || !file.open(QIODevice::ReadOnly)) {
        GameImportSummary summary;
        summary.problem = OpenProblem(options.listFile, file);
        return summary;
    }
    const std::unique_ptr<GameListReader> reader = OpenGameListReader(options.format, file, options.listFile);
    ImportRun run(context, options, ListFolder(options.listFile), file.size());
    Prompter& prompter = context.prompter;
    prompter.progress(0, file.size(), options.progressCaption);
    ImportedGame entry;
    bool stopped = false;
    while (!stopped && reader->next(entry)) {
        run.take(entry);
        stopped = StepAndAskStop(&prompter, file, run.summary.entries, options.progressCaption);
    }
    prompter.progress(0, 0, options.progressCaption);
    run.finishNotes();
    GameImportSummary summary = std::move(run.summary);
    if (stopped) {
        summary.outcome = GameImportSummary::Stopped;
    } else if (reader->failed()) {
        summary.outcome = GameImportSummary::Unreadable;
        summary.problem = reader->problem();
    } else {
        summary.outcome = GameImportSummary::Imported;
        summary.emulatorIndex = options.emulatorIndex;
        run.commit();
    }
    return summary;
}

} // namespace

GameImportSummary ImportGames(AppContext& context, const GameImportOptions& options)
{
    if (options.emulatorIndex >= 0 || options.newEmulator.trimmed().isEmpty())
        return ImportInto(context, options);
    // The games need their emulator while they are read; it goes again unless they stay.
    int created = -1;
    const EmulatorEdits::StoreResult made =
        EmulatorEdits::Add(context, ListGamesEmulator(context, options.newEmulator.trimmed()), &created);
    if (!made.stored()) {
        GameImportSummary summary;
        summary.outcome = GameImportSummary::EmulatorNameRefused;
        summary.emulatorName = made.name;
        return summary;
    }
    GameImportOptions into = options;
    into.emulatorIndex = created;
    GameImportSummary summary = ImportInto(context, into);
    summary.emulatorCreated = summary.outcome == GameImportSummary::Imported;
    if (!summary.emulatorCreated)
        EmulatorEdits::DropEmulator(context.catalogue, created);
    return summary;
}

GameListPreview PreviewGameList(GameListFormat format, const QString& listFile, int rows, Prompter* progress,
                                const QString& progressCaption)
{
    GameListPreview preview;
    QFile file(listFile);
    if (QFileInfo(listFile).isDir() || !file.open(QIODevice::ReadOnly)) {
        preview.problem = OpenProblem(listFile, file);
        return preview;
    }
    const QString folder = ListFolder(listFile);
    const std::unique_ptr<GameListReader> reader = OpenGameListReader(format, file, listFile);
    if (progress)
        progress->progress(0, file.size(), progressCaption);
    ImportedGame entry;
    while (reader->next(entry)) {
        ++preview.count;
        if (preview.rows.size() < rows) {
            // Paths as the import resolves them.
            if (!entry.path.isEmpty())
                entry.path = ResolveListPath(entry.path, folder).path;
            for (ImportedMedia& media : entry.media)
                media.path = ResolveListPath(media.path, folder).path;
            preview.rows.append(entry);
        }
        if (StepAndAskStop(progress, file, preview.count, progressCaption)) {
            preview.stopped = true;
            break;
        }
    }
    if (progress)
        progress->progress(0, 0, progressCaption);
    preview.problem = reader->problem();
    preview.readable = !preview.stopped && !reader->failed();
    return preview;
}

} // namespace kavra
