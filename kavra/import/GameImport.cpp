#include "import/GameImport.h"

#include "catalogue/FieldBounds.h"
#include "app/AppContext.h"
#include "emulators/EmulatorEdits.h"
#include "prompts/Prompter.h"
#include "resources/GameResourceKeys.h"
#include "text/AnsiText.h"
#include "text/TextTokens.h"
#include "resources/EntryApplier.h"
#include "import/ImportMediaFolder.h"
#include "import/ImportValues.h"
#include "catalogue/DataFormat.h"
#include "files/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace kavra {

namespace {

// Progress is shown, and a stop looked for, once per this many games: often
// enough for a prompt answer, rare enough to cost nothing.
constexpr qint64 kGamesPerStep = 256;

// Room made ahead for at most this many games.
constexpr qint64 kMostReserved = 1 << 22;

// Runtime texts (counted from 0) of the tab captions the catalogue already
// uses: "Preview" and "Video".
constexpr int kPreviewCaption = 225;
constexpr int kVideoCaption = 222;

// Runtime texts of the captions of an audio item and of a game's information.
constexpr int kAudioCaption = 223;
constexpr int kInformationCaption = 231;

// The tab captions of media items that come from the language texts.
struct MediaCaptions {
    QString preview;
    QString video;
    QString audio;
    QString information;
};

// The item a game's media of one kind becomes; `own` names an item of its
// own, for a file whose kind an earlier one of the entry took.
MediaSearchPath MediaItem(const MediaCaptions& captions, ImportMediaKind kind, const QString& path,
                          const QString& own = {})
{
    const qint32 type = kind == ImportMediaKind::Video ? mediatypeVideo
        : kind == ImportMediaKind::Audio                ? mediatypeAudio
                                                        : mediatypePicture;
    if (!own.isEmpty()) {
        const QString suffix = type == mediatypeVideo ? QStringLiteral(" video")
            : type == mediatypeAudio                  ? QStringLiteral(" audio")
                                                      : QStringLiteral(" image");
        return {own + suffix, own, path, type, false};
    }
    switch (kind) {
    case ImportMediaKind::Gameplay:
        return {QStringLiteral("Gameplay image"), captions.preview, path, mediatypePicture, false};
    case ImportMediaKind::Box:
        return {QStringLiteral("Box image"), QStringLiteral("Box"), path, mediatypePicture, false};
    case ImportMediaKind::Marquee:
        return {QStringLiteral("Marquee image"), QStringLiteral("Marquee"), path, mediatypePicture, false};
    case ImportMediaKind::Title:
        return {QStringLiteral("Title image"), QStringLiteral("Title"), path, mediatypePicture, false};
    case ImportMediaKind::Audio:
        return {QStringLiteral("Music"), captions.audio, path, mediatypeAudio, false};
    case ImportMediaKind::Picture:
        return {QStringLiteral("Picture"), QStringLiteral("Picture"), path, mediatypePicture, false};
    case ImportMediaKind::Video:
        break;
    }
    return {QStringLiteral("Video"), captions.video, path, mediatypeVideo, false};
}

MediaSearchPath InformationItem(const MediaCaptions& captions, const QString& path)
{
    return {QStringLiteral("Game information"), captions.information, path, mediatypeText, false};
}

// The information text an entry gives: its description, then the further
// discs of a game of several.
QString InformationText(const ImportedGame& entry, const QStringList& moreFiles)
{
    QString text = entry.description.trimmed();
    if (!moreFiles.isEmpty()) {
        if (!text.isEmpty())
            text += QStringLiteral("\n\n");
        text += QStringLiteral("Further discs:\n") + moreFiles.join(u'\n');
    }
    return text;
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
    std::optional<double> playTime; // in days
    QList<MediaSearchPath> media;
    QString information; // the text of the game's information file
};

// An information file the import writes once the list is read, for a game
// that took its item.
struct PendingInformation {
    qint32 index; // as in ImportRun::Known
    QString path;
    QString text;
    qint64 line;
};

class ImportRun {
public:
    // `folder`: where the list's relative paths start; `listBytes`: the
    // list's size, which tells roughly how many games it holds.
    ImportRun(AppContext& context, const GameImportOptions& options, const QString& folder, qint64 listBytes)
        : m_context(context), m_options(options), m_folder(folder), m_map(options.pathMap),
          m_genres(context.catalogue.gstrGenres),
          m_captions{context.localiser.RuntimeTextItem(kPreviewCaption), context.localiser.RuntimeTextItem(kVideoCaption),
                     context.localiser.RuntimeTextItem(kAudioCaption),
                     context.localiser.RuntimeTextItem(kInformationCaption)},
          m_informationFolder(
              ImportedInformationFolder(context, context.catalogue.emulator(EmulatorId(options.emulatorIndex)).strName))
    {
        if (!options.mediaFolder.isEmpty())
            m_mediaFolder.emplace(QDir::cleanPath(options.mediaFolder));
        // Lists take a few hundred bytes a game: room for them all at once.
        m_known.reserve(std::min<qint64>(listBytes / 400, kMostReserved));
        const Catalogue& catalogue = context.catalogue;
        const EmulatorId emulatorId(options.emulatorIndex);
        const EmulatorRecord& emulator = catalogue.emulator(emulatorId);
        const bool noParameters = emulator.Parameters.size() == 1 && emulator.Parameters.first() == ParameterRecord{};
        const qsizetype count = noParameters ? 1 : emulator.Parameters.size();
        // One list of each for every new game, shared until one changes.
        m_parameterOn = QList<bool>(count, false);
        m_parameterValues = QList<QString>(count);
        const QString informationFolder = m_informationFolder + u'/';
        for (GameId id : catalogue.games()) {
            const GameRecord& game = catalogue.game(id);
            if (game.emulator() == emulatorId)
                m_known.insert(game.strFile.trimmed().toCaseFolded(), {qint32(id.value), false});
            // Information files an earlier import wrote stay their games'.
            for (const MediaSearchPath& item : game.MediaLocations) {
                if (item.mtpMediaType == mediatypeText && item.strSearchPath.startsWith(informationFolder))
                    m_informationFiles.insert(item.strSearchPath, qint32(id.value));
            }
        }
    }

    void take(const ImportedGame& entry);
    // Adds the notes of missing files, once every file is looked at.
    void finishNotes();
    // Writes the information files of the games that took them; a game whose
    // file cannot be written goes without the item, and is noted.
    void writeInformation();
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
    EntryValues valuesOf(const ImportedGame& entry, const ListPath& file);
    bool apply(GameRecord& game, const EntryValues& values, bool overwrite);
    GameRecord newGame(const QString& path) const;
    QString informationPath(const QString& gameFile, qint32 index);
    // Keeps the information file of a game that took its item, to be written.
    void keepInformation(const GameRecord& game, qint32 index, const EntryValues& values, qint64 line);
    GameRecord& pendingGame(qint32 index);

    AppContext& m_context;
    const GameImportOptions& m_options;
    QString m_folder;
    ImportPathMap m_map;
    QStringList m_genres;
    MediaCaptions m_captions;
    std::optional<ImportMediaFolder> m_mediaFolder;
    QString m_informationFolder;
    // Information files by the game that has each (as in Known).
    QHash<QString, qint32> m_informationFiles;
    QList<PendingInformation> m_information;
    QList<bool> m_parameterOn;
    QList<QString> m_parameterValues;
    QHash<QString, Known> m_known;
    MissingFiles m_missing{GameImportSummary::kKeptNotes};
    // New games; a deque grows without moving the ones it holds.
    std::deque<GameRecord> m_added;
    QHash<qint32, GameRecord> m_updated;
};

EntryValues ImportRun::valuesOf(const ImportedGame& entry, const ListPath& file)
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
    if (entry.playSeconds && *entry.playSeconds > 0)
        values.playTime = StorablePlayTime(double(*entry.playSeconds) / 86400.0);
    QList<ImportedMedia> media = entry.media;
    // Media kept by kind beside the games, found by the game file's path under the folder.
    if (m_mediaFolder && !file.foreign) {
        const QString folder = m_folder.endsWith(u'/') ? m_folder : m_folder + u'/';
        QString base = file.path.startsWith(folder) ? file.path.mid(folder.size()) : QFileInfo(file.path).fileName();
        const qsizetype dot = base.lastIndexOf(u'.');
        if (dot > base.lastIndexOf(u'/') + 1)
            base.truncate(dot);
        media += m_mediaFolder->MediaOf(base);
    }
    // The first file of a kind takes the kind's item; a later one gets an
    // item of its own, named as the list names it.
    QSet<QString> names;
    for (const ImportedMedia& item : std::as_const(media)) {
        const QString path = ResolveListPath(m_map.Map(item.path), m_folder).path;
        // The games file keeps a media item on one line, its fields split at "|".
        if (path.contains(u'|') || HasLineBreak(path)) {
            note(ImportNote::MediaUnusable, entry.line, item.path);
            continue;
        }
        MediaSearchPath made = MediaItem(m_captions, item.kind, path);
        // Other pictures have no kind's item of their own: each keeps its name.
        if (names.contains(made.strLongName) || (item.kind == ImportMediaKind::Picture && !item.name.isEmpty())) {
            const QString own = RecordText(item.name).remove(u'|');
            if (own.isEmpty())
                continue;
            made = MediaItem(m_captions, item.kind, path, own);
            for (int n = 2; names.contains(made.strLongName); ++n)
                made = MediaItem(m_captions, item.kind, path, own + u' ' + QString::number(n));
        }
        names.insert(made.strLongName);
        checkExists(ImportNote::MediaMissing, entry.line, path);
        values.media.append(made);
    }
    QStringList moreFiles;
    for (const QString& more : entry.moreFiles)
        moreFiles << ResolveListPath(m_map.Map(more), m_folder).path;
    values.information = InformationText(entry, moreFiles);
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
    changed |= SetValue(game.dtePlayTime, values.playTime, overwrite || game.dtePlayTime == 0);
    for (const MediaSearchPath& item : values.media)
        changed |= SetMedia(game, item, overwrite);
    return changed;
}

QString ImportRun::informationPath(const QString& gameFile, qint32 index)
{
    // Named after the game file; a name another game's file has gets a number.
    QString base = EmulatorNames::FileNameOf(QFileInfo(gameFile).completeBaseName());
    base = base.left(120);
    for (int n = 1;; ++n) {
        const QString path = m_informationFolder + u'/' + base
            + (n == 1 ? QString() : QStringLiteral(" (%1)").arg(n)) + QStringLiteral(".txt");
        const auto owner = m_informationFiles.constFind(path);
        if (owner == m_informationFiles.constEnd() || *owner == index) {
            m_informationFiles.insert(path, index);
            return path;
        }
    }
}

void ImportRun::keepInformation(const GameRecord& game, qint32 index, const EntryValues& values, qint64 line)
{
    if (values.information.isEmpty())
        return;
    for (const MediaSearchPath& item : game.MediaLocations) {
        if (item.mtpMediaType == mediatypeText && item.strSearchPath.startsWith(m_informationFolder + u'/')
            && m_informationFiles.value(item.strSearchPath, index - 1) == index) {
            m_information.append({index, item.strSearchPath, values.information, line});
            return;
        }
    }
}

GameRecord& ImportRun::pendingGame(qint32 index)
{
    if (index < 0)
        return m_added[size_t(~index)];
    return m_updated[index];
}

void ImportRun::writeInformation()
{
    if (m_information.isEmpty())
        return;
    QDir().mkpath(m_informationFolder);
    QList<NamedBytes> files;
    files.reserve(m_information.size());
    for (const PendingInformation& information : std::as_const(m_information))
        files.append({information.path, EncodeAnsi(NormaliseLineEnds(information.text) + QStringLiteral("\r\n"))});
    const QList<FileWrite> written = WriteFilesAtomically(files);
    for (qsizetype i = 0; i < m_information.size(); ++i) {
        const PendingInformation& information = m_information[i];
        if (written[i])
            continue;
        note(ImportNote::InformationNotSaved, information.line, information.path);
        QList<MediaSearchPath>& items = pendingGame(information.index).MediaLocations;
        items.removeIf([&](const MediaSearchPath& item) { return item.strSearchPath == information.path; });
        if (items.isEmpty())
            items.append(MediaSearchPath());
    }
    m_information.clear();
}

GameRecord ImportRun::newGame(const QString& path) const
{
    const EmulatorRecord& emulator = std::as_const(m_context.catalogue).emulator(EmulatorId(m_options.emulatorIndex));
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
    const ListPath file = ResolveListPath(m_map.Map(entry.path), m_folder);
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
    for (const QString& field : entry.fieldsNotUtf8)
        note(ImportNote::FieldNotUtf8, entry.line, field);
    if (entry.loneAmpersand)
        note(ImportNote::LoneAmpersand, entry.line, file.path);
    // A path of another system names no file here: told once, as what it is.
    if (file.foreign)
        note(ImportNote::WindowsPath, entry.line, file.path);
    else
        checkExists(ImportNote::FileMissing, entry.line, file.path);
    EntryValues values = valuesOf(entry, file);

    const qint32 index = known != m_known.end() ? known->index : ~qint32(m_added.size());
    if (!values.information.isEmpty())
        values.media.append(InformationItem(m_captions, informationPath(file.path, index)));
    if (known != m_known.end()) {
        known->seen = true;
        GameRecord game = m_updated.value(index, std::as_const(m_context.catalogue).game(GameId(index)));
        // A game's information text is written over only when its values are.
        const bool hadInformation = std::any_of(game.MediaLocations.cbegin(), game.MediaLocations.cend(),
                                                [](const MediaSearchPath& item) {
                                                    return item.mtpMediaType == mediatypeText
                                                        && !item.strSearchPath.isEmpty();
                                                });
        if (apply(game, values, m_options.overwrite)) {
            if (!hadInformation || m_options.overwrite)
                keepInformation(game, index, values, entry.line);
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
    keepInformation(game, index, values, entry.line);
    FieldBounds::Fit(game);
    m_known.insert(file.path.toCaseFolded(), {index, true});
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
        catalogue.game(GameId(it.key())) = it.value();
    catalogue.ReserveGames(catalogue.gameIdEnd() + qsizetype(m_added.size()));
    // Each record leaves the deque as it joins the catalogue, so that the
    // two are never held whole at once.
    while (!m_added.empty()) {
        catalogue.AppendGame(std::move(m_added.front()));
        m_added.pop_front();
    }
}

bool HoldsGames(const Catalogue& catalogue, int index)
{
    if (index <= 0 || index >= catalogue.emulatorIdEnd())
        return false;
    const EmulatorRecord& emulator = catalogue.emulator(EmulatorId(index));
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
    case ImportNote::WindowsPath:
        return QStringLiteral("Windows path, kept as written (--map OLD=NEW moves it)");
    case ImportNote::FieldNotUtf8:
        return QStringLiteral("field not valid UTF-8, read as Windows-1252");
    case ImportNote::LoneAmpersand:
        return QStringLiteral("an \"&\" that starts no XML reference, read as written");
    case ImportNote::InformationNotSaved:
        return QStringLiteral("description not saved as the game's information text");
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

// Where the list's relative paths start.
QString PathsFolder(const GameImportOptions& options)
{
    return options.romFolder.isEmpty() ? ListFolder(options.listFile)
                                       : QDir::cleanPath(QFileInfo(options.romFolder).absoluteFilePath());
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
    ImportRun run(context, options, PathsFolder(options), file.size());
    Prompter& prompter = context.prompter;
    prompter.progress(0, file.size(), options.progressCaption);
    ImportedGame entry;
    bool stopped = false;
    while (!stopped && reader->next(entry)) {
        run.take(entry);
        stopped = StepAndAskStop(&prompter, file, run.summary.entries, options.progressCaption);
    }
    prompter.progress(0, 0, options.progressCaption);
    const bool read = !stopped && !reader->failed();
    // The games' information files go only with games that are imported.
    if (read)
        run.writeInformation();
    run.finishNotes();
    GameImportSummary summary = std::move(run.summary);
    if (stopped) {
        summary.outcome = GameImportSummary::Stopped;
    } else if (!read) {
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

GameListPreview PreviewGameList(const GameImportOptions& options, int rows, Prompter* progress)
{
    GameListPreview preview;
    QFile file(options.listFile);
    if (QFileInfo(options.listFile).isDir() || !file.open(QIODevice::ReadOnly)) {
        preview.problem = OpenProblem(options.listFile, file);
        return preview;
    }
    const QString folder = PathsFolder(options);
    const ImportPathMap map(options.pathMap);
    const std::unique_ptr<GameListReader> reader = OpenGameListReader(options.format, file, options.listFile);
    const QString& caption = options.progressCaption;
    if (progress)
        progress->progress(0, file.size(), caption);
    ImportedGame entry;
    while (reader->next(entry)) {
        ++preview.count;
        if (preview.rows.size() < rows) {
            // Paths as the import moves and resolves them.
            if (!entry.path.isEmpty())
                entry.path = ResolveListPath(map.Map(entry.path), folder).path;
            for (ImportedMedia& media : entry.media)
                media.path = ResolveListPath(map.Map(media.path), folder).path;
            preview.rows.append(entry);
        }
        if (StepAndAskStop(progress, file, preview.count, caption)) {
            preview.stopped = true;
            break;
        }
    }
    if (progress)
        progress->progress(0, 0, caption);
    preview.problem = reader->problem();
    preview.readable = !preview.stopped && !reader->failed();
    return preview;
}

QString ImportedInformationFolder(const AppContext& context, const QString& emulatorName)
{
    return QDir::cleanPath(context.AppFile(QStringLiteral("game info/") + EmulatorNames::FileNameOf(emulatorName)));
}

} // namespace kavra
