#include "media/MediaCrcRenamer.h"

#include "app/AppContext.h"
#include "catalogue/MediaMoveJournal.h"
#include "files/DriveCheck.h"
#include "files/FileMover.h"
#include "files/PathNames.h"
#include "files/TextFile.h"
#include "prompts/Prompter.h"
#include "text/AnsiText.h"
#include "media/CachedDrivePlatform.h"
#include "resources/GameCrcBatch.h"
#include "catalogue/ToolEmulators.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace kavra {

namespace {

using Result = MediaCrcRenamer::Result;

constexpr int kEntryHeadingText = 192;
constexpr int kOldNameText = 190;
constexpr int kNewNameText = 191;
constexpr int kSameNameText = 196;
constexpr int kFirstMoveResultText = 181; // the text of result code 0; code n has 181 + n

const QString kEquals = QString(27, u'=');
const QString kRuler = QString(22, u'=') + u'[' + QString(34, u'-') + u']' + QString(22, u'=');

// The results file, written as the files are handled, so that whatever
// happens to the run the file tells what was done.
class ResultsLog {
public:
    bool Open(const QString& path)
    {
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        m_file.setFileName(path);
        return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    }
    bool Write(const QStringList& lines)
    {
        const QByteArray bytes = EncodeAnsi(JoinLines(lines));
        return m_file.write(bytes) == bytes.size();
    }
    // Why the file could not be opened or written.
    QString Error() const { return m_file.errorString(); }

private:
    QFile m_file;
};

QString PathKey(const QString& path)
{
    return QDir::cleanPath(path);
}

// One run: the media items that point to each file, and the files this run
// made from which source.
class ConversionRun {
public:
    enum class Step { Renamed, NotRenamed, Skipped, SkippedShared, LogFailed };

    ConversionRun(AppContext& context, const MediaCrcRenamer::Options& options, ResultsLog& log)
        : m_context(context), m_options(options), m_log(log), m_platform(context.platform), m_moves(context.gstrAppPath)
    {
        // Removed games count too: their media items stay until the next save.
        const Catalogue& catalogue = context.catalogue;
        for (GameId id : catalogue.gamesWithRemoved()) {
            const GameRecord& game = catalogue.game(id);
            if (game.strName.isEmpty())
                continue;
            for (const MediaSearchPath& item : game.MediaLocations) {
                if (!item.strSearchPath.isEmpty())
                    ++m_pointers[PathKey(item.strSearchPath)];
            }
        }
    }

    Step RenameMediaToCRC(MediaSearchPath& item, const QString& crc)
    {
        const QString path = item.strSearchPath;
        SilentPrompter noPrompt;
        if (path.isEmpty() || !DriveCheck(path, false, m_platform, noPrompt) || !QFileInfo(path).isFile())
            return Step::Skipped;
        const QString key = PathKey(path);
        if (!m_options.renameShared && m_pointers.value(key) > 1)
            return Step::SkippedShared;
        const QString newPath = MediaCrcRenamer::NewMediaName(path, crc);
        if (!m_log.Write({kEquals + u' ' + Text(kEntryHeadingText) + u' ' + kEquals,
                          Text(kOldNameText) + u' ' + path, Text(kNewNameText) + u' ' + newPath}))
            return Step::LogFailed;
        const std::optional<MoveResult> moved = Rename(item, newPath);
        if (m_movesFailed)
            return Step::LogFailed;
        const QString outcome = moved ? Text(kFirstMoveResultText + int(*moved)) : Text(kSameNameText);
        if (!m_log.Write({outcome, kRuler}))
            return Step::LogFailed;
        return moved == MoveResult::Done ? Step::Renamed : Step::NotRenamed;
    }

    // Why the results file or the record of moves could not be written.
    QString Error() const { return m_movesFailed ? m_moves.Error() : m_log.Error(); }

private:
    QString Text(int number) const { return m_context.localiser.RuntimeTextItem(number); }

    // A file is moved only once the move is recorded: should the run be cut
    // short before the games file is saved, the next start finds it.
    bool RecordMove(const QString& from, const QString& to)
    {
        m_movesFailed = !m_moves.Record(from, to);
        return !m_movesFailed;
    }

    // Points the item to the file under its new name; nullopt when the name
    // is the same but for letter case, and nothing is done.
    std::optional<MoveResult> Rename(MediaSearchPath& item, const QString& newPath)
    {
        const QString path = item.strSearchPath;
        if (newPath.compare(path, Qt::CaseInsensitive) == 0)
            return std::nullopt;
        const QString key = PathKey(path);
        const QString newKey = PathKey(newPath);
        if (m_pointers.value(newKey) > 0) {
            // Another item of this run made that file from this one already.
            if (m_madeFrom.value(newKey) != key)
                return MoveResult::DestinationExists; // never replace a file some game uses
            PointTo(item, newPath);
            // Its copy is complete and nobody points to it.
            if (m_options.move && m_pointers.value(key) == 0 && RecordMove(path, newPath))
                QFile::remove(path);
            return MoveResult::Done;
        }
        // A file other items still point to is copied; the last of them moves it.
        const bool copy = !m_options.move || m_pointers.value(key) > 1;
        if (!copy && !RecordMove(path, newPath))
            return std::nullopt;
        const MoveResult result = MoveOrCopyFile(path, newPath, copy, m_options.overwrite, m_platform);
        if (result == MoveResult::Done) {
            m_madeFrom.insert(newKey, key);
            PointTo(item, newPath);
        }
        return result;
    }

    void PointTo(MediaSearchPath& item, const QString& newPath)
    {
        --m_pointers[PathKey(item.strSearchPath)];
        ++m_pointers[PathKey(newPath)];
        item.strSearchPath = newPath;
    }

    AppContext& m_context;
    const MediaCrcRenamer::Options& m_options;
    ResultsLog& m_log;
    CachedDrivePlatform m_platform;
    MediaMoveJournal m_moves;
    bool m_movesFailed = false;
    QHash<QString, int> m_pointers;   // file -> media items pointing to it
    QHash<QString, QString> m_madeFrom; // file made by this run -> its source
};

bool HasMedia(const GameRecord& game)
{
    return std::any_of(game.MediaLocations.cbegin(), game.MediaLocations.cend(),
                       [](const MediaSearchPath& item) { return !item.strSearchPath.isEmpty(); });
}

Result Failed(Result result, Result::Status status, std::optional<Message> message = std::nullopt,
              const QString& replacement = QString())
{
    result.status = status;
    result.message = message;
    result.replacement = replacement;
    return result;
}

} // namespace

QString MediaCrcRenamer::ResultsFilePath(const AppContext& context)
{
    return QDir::toNativeSeparators(context.AppFile(QString::fromLatin1(ResultsFileName)));
}

QString MediaCrcRenamer::NewMediaName(const QString& path, const QString& crc)
{
    return ParentFolder(path) + crc + u'.' + Extension(FileName(path, true));
}

FileWrite MediaCrcRenamer::Finish(AppContext& context)
{
    FileWrite saved = context.SaveFiles(CatalogueFile::Games);
    if (saved)
        MediaMoveJournal::Drop(context.gstrAppPath);
    return saved;
}

MediaCrcRenamer::Result MediaCrcRenamer::Run(AppContext& context, const Options& options)
{
    Result result;
    result.resultsFile = ResultsFilePath(context);
    Catalogue& catalogue = context.catalogue;
    if (!IsToolEmulator(catalogue, EmulatorId(options.emulator), ImageKind::SingleImage))
        return Failed(result, Result::Status::NotSingleImage);
    ResultsLog log;
    if (!log.Open(result.resultsFile)) {
        result.detail = log.Error();
        return Failed(result, Result::Status::ResultsFileFailed, Message::FileNotWritten, result.resultsFile);
    }

    // Removed games are included: their slots stay until the next save.
    QList<GameId> games;
    QList<GameCrcBatch::Game> withMedia;
    for (GameId id : catalogue.gamesWithRemoved()) {
        const GameRecord& game = std::as_const(catalogue).game(id);
        if (game.intEmulator != options.emulator || game.strName.isEmpty())
            continue;
        games.append(id);
        if (HasMedia(game))
            withMedia.append({game.strFile, game.strZipElement});
    }
    const GameCrcBatch crcs(withMedia);
    ConversionRun run(context, options, log);
    Prompter& prompter = context.prompter;
    const QString caption = context.localiser.RuntimeTextItem(kProgressText);
    prompter.progress(0, games.size(), caption);
    qsizetype next = 0;
    for (GameId id : games) {
        GameRecord& game = catalogue.game(id);
        if (HasMedia(game)) {
            const QString crc = crcs.at(next++);
            for (qsizetype m = 0; !crc.isEmpty() && m < game.MediaLocations.size(); ++m) {
                switch (run.RenameMediaToCRC(game.MediaLocations[m], crc)) {
                case ConversionRun::Step::Renamed:
                    ++result.renamed;
                    break;
                case ConversionRun::Step::NotRenamed:
                    ++result.notRenamed;
                    break;
                case ConversionRun::Step::SkippedShared:
                    ++result.skippedShared;
                    break;
                case ConversionRun::Step::Skipped:
                    break;
                case ConversionRun::Step::LogFailed:
                    prompter.progress(0, 0, caption);
                    result.detail = run.Error();
                    return Failed(result, Result::Status::ResultsFileFailed, Message::FileNotWritten,
                                  result.resultsFile);
                }
            }
        }
        ++result.games;
        prompter.progress(result.games, games.size(), caption);
        if (prompter.processEvents()) {
            prompter.progress(0, 0, caption);
            return Failed(result, Result::Status::Stopped);
        }
    }
    prompter.progress(0, 0, caption);
    return result;
}

} // namespace kavra
