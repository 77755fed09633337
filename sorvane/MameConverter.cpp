#include "MameConverter.h"

#include "GameInfoPage.h"
#include "GenreLookup.h"
#include "HistoryLookup.h"
#include "ListInfoReader.h"
#include "files/TextFile.h"
#include "prompts/Prompter.h"
#include "resources/NativeResourceEntry.h"
#include "resources/ResourceFormat.h"
#include "text/AnsiText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <memory>

namespace sorvane {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kDefaultArguments = QStringLiteral("-listinfo");
const QString kXmlArguments = QStringLiteral("-listxml");
constexpr int kNormalWindow = 1;
constexpr qint64 kUnknownTotal = -1;

// A set name becomes a file name in "game info"; one that could name a file
// elsewhere is not written.
bool IsSafeFileName(const QString& setName)
{
    return !setName.isEmpty() && setName != QLatin1String(".") && setName != QLatin1String("..")
        && !setName.contains(QLatin1Char('/')) && !setName.contains(QLatin1Char('\\'));
}

// Information files are made anew by every run, so they are written straight
// away: waiting for each of tens of thousands of files to reach the disk, as
// the atomic catalogue writes do, would take minutes. Every write is still
// checked; the result is why the file could not be written, empty when it was.
QString WriteInfoFile(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return path + QStringLiteral(": ") + file.errorString();
    // Written past Qt's buffer, so that a full disk is named as such.
    QString reason;
    if (!kavra::WriteInPieces(file, kavra::EncodeAnsi(text + kCrLf), reason) || !file.flush())
        return path + QStringLiteral(": ") + (reason.isEmpty() ? file.errorString() : reason);
    return {};
}

const QString kStoppedByUser = QStringLiteral("Stop was pressed");

// A stop check that shows how much of its list MAME has written, ends MAME
// when the user asks to stop, and once `output` has not grown for `seconds`
// (0: never).
kavra::StopCheck WatchListing(kavra::Prompter& prompter, const QString& output, int seconds)
{
    struct Watch {
        qint64 size = -1;
        QElapsedTimer since;
    };
    auto watch = std::make_shared<Watch>();
    watch->since.start();
    return [&prompter, watch, output, seconds]() -> std::optional<QString> {
        const qint64 size = QFileInfo(output).size();
        prompter.progress(size / (1024 * 1024), kUnknownTotal, QStringLiteral("MAME is listing its games (MB written):"));
        if (prompter.processEvents())
            return kStoppedByUser;
        if (size != watch->size) {
            watch->size = size;
            watch->since.restart();
            return std::nullopt;
        }
        if (seconds <= 0 || watch->since.elapsed() < qint64(seconds) * 1000)
            return std::nullopt;
        return QStringLiteral("it wrote nothing to %1 for %2 seconds").arg(output).arg(seconds);
    };
}

// Thrown from a game's handler to leave the list when the user stops.
struct ConversionStopped {};

QString WithSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

QString ShellQuoted(const QString& path)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+-]+$"));
    if (plain.match(path).hasMatch())
        return path;
    QString quoted = path;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

bool ListInfoHoldsGames(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    static const QByteArrayList markers{"game (\r\n", "game (\n", "<machine ", "<game "};
    constexpr qint64 kChunk = 1 << 20;
    QByteArray carry;
    while (!file.atEnd()) {
        const QByteArray chunk = carry + file.read(kChunk);
        for (const QByteArray& marker : markers) {
            if (chunk.contains(marker))
                return true;
        }
        carry = chunk.right(16); // a marker may straddle two chunks
    }
    return false;
}

MameConverter::MameConverter(QString folder, kavra::Prompter& prompterToUse, CommandRunner commandRunner)
    : appFolder(WithSeparator(folder))
    , prompter(prompterToUse)
    , runner(std::move(commandRunner))
{
}

QString MameConverter::listInfoPath() const
{
    return appFolder + QStringLiteral("listinfo.txt");
}

QString MameConverter::scriptPath() const
{
#ifdef Q_OS_WIN
    return appFolder + QStringLiteral("runme.bat");
#else
    return appFolder + QStringLiteral("runme.sh");
#endif
}

void MameConverter::RemoveWorkFiles() const
{
    QFile::remove(listInfoPath());
    QFile::remove(scriptPath());
}

QString MameConverter::outputFolderPath() const
{
    return outputFolder.isEmpty() ? appFolder : WithSeparator(outputFolder);
}

QString MameConverter::resourcePath() const
{
    return outputFolderPath() + QStringLiteral("MAME.KRF");
}

QString MameConverter::gameInfoFolder() const
{
    return outputFolderPath() + QStringLiteral("game info/");
}

namespace {

const QString kOutputFolderKey = QStringLiteral("OutputFolder");

} // namespace

QString MameConverter::RememberedOutputFolder() const
{
    const QSettings settings(appFolder + QStringLiteral("Sorvane.ini"), QSettings::IniFormat);
    const QString kept = settings.value(kOutputFolderKey).toString();
    return QDir::cleanPath(kept.isEmpty() ? appFolder : kept);
}

kavra::FileWrite MameConverter::RememberOutputFolder() const
{
    const QString path = appFolder + QStringLiteral("Sorvane.ini");
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(kOutputFolderKey, QDir::cleanPath(outputFolderPath()));
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return kavra::FileWrite::Failed(path, settings.status() == QSettings::AccessError
                                                  ? QStringLiteral("it cannot be written")
                                                  : QStringLiteral("it is damaged"));
    return {};
}

QString MameConverter::CompletionText(int sets) const
{
    const QString pages = sets == 1 ? QStringLiteral("1 information page") : QStringLiteral("%1 information pages").arg(sets);
    return QStringLiteral("Processing completed: MAME.KRF with %1 and %2 (%3) written in %4.")
        .arg(sets == 1 ? QStringLiteral("1 game") : QStringLiteral("%1 games").arg(sets), pages,
             outputHtml ? QStringLiteral("HTML") : QStringLiteral("plain text"),
             QDir::toNativeSeparators(QDir::cleanPath(outputFolderPath())));
}

void MameConverter::Generate()
{
    const auto tell = [this](const QString& text, int style) {
        kavra::PromptMessage message;
        message.text = text;
        message.style = style;
        message.title = QStringLiteral("Sorvane");
        prompter.showMessage(message);
    };
    // MAME's list (hundreds of megabytes) and the script that made it are of
    // no use once converted, whichever way the conversion ends.
    struct WorkFiles {
        const MameConverter& converter;
        ~WorkFiles() { converter.RemoveWorkFiles(); }
    } const workFiles{*this};
    if (const std::optional<QString> problem = RunMame()) {
        const bool stopped = problem->endsWith(kStoppedByUser);
        tell(stopped ? QStringLiteral("Stopped before MAME had listed its games; MAME.KRF was left as it was.")
                     : QStringLiteral("MAME could not be run (") + *problem + QStringLiteral(")."),
             stopped ? kavra::msgbox::Information : kavra::msgbox::Exclamation);
        return;
    }
    mstrCatVerText = kavra::ReadWholeFile(catVerPath);
    mstrHistoryText = kavra::ReadWholeFile(historyPath);
    const Conversion conversion = ConvertListInfo();
    if (!conversion) {
        tell(conversion.error, kavra::msgbox::Exclamation);
        return;
    }
    tell(CompletionText(conversion.converted), kavra::msgbox::Information);
}

kavra::ShellResult MameConverter::RunListInfo(const QString& arguments)
{
    // A POSIX script: its lines must end in LF alone, or the shell would take
    // the CR as part of the output file's name. The shell leads a process
    // group of its own (see ShellAndWait); told to end, as when this program
    // ends however it ends, it ends the whole group: MAME and whatever MAME
    // started.
    const QString command = QStringLiteral("trap 'trap - TERM INT HUP; kill -TERM 0' TERM INT HUP\n")
        + ShellQuoted(mameExePath) + QLatin1Char(' ') + arguments + QStringLiteral(" > ") + ShellQuoted(listInfoPath())
        + QStringLiteral(" &\nwait $!");
    const QString script = scriptPath();
    if (const kavra::FileWrite written = kavra::WriteFileAtomically(script, kavra::EncodeAnsi(command + QLatin1Char('\n')));
        !written)
        return kavra::ShellResult::notStarted(kavra::ShellResult::CannotExecute, written.text());
    return runner(QStringLiteral("/bin/sh ") + ShellQuoted(script), kNormalWindow, prompter, appFolder,
                  WatchListing(prompter, listInfoPath(), idleSeconds));
}

bool MameConverter::MameRan(const kavra::ShellResult& result)
{
    // Anything but a clean end may have cut the list short, even at the end
    // of a game: a list MAME did not finish never replaces MAME.KRF.
    return result.outcome() == kavra::ShellResult::Outcome::Exited && result.exitCode() == 0;
}

std::optional<QString> MameConverter::RunMame()
{
    const auto problem = [this](const kavra::ShellResult& result) -> std::optional<QString> {
        if (MameRan(result))
            return std::nullopt;
        if (!result.started())
            return result.errorText();
        if (result.outcome() == kavra::ShellResult::Outcome::Stopped)
            return mameExePath + QStringLiteral(" was stopped: ") + result.errorText();
        // The shell says 127 when it finds no such program, 126 when it cannot
        // run it, and 128 plus the signal's number when a signal ended it.
        if (result.outcome() == kavra::ShellResult::Outcome::Exited && result.exitCode() == 127)
            return mameExePath + QStringLiteral(" was not found");
        if (result.outcome() == kavra::ShellResult::Outcome::Exited && result.exitCode() == 126)
            return mameExePath + QStringLiteral(" could not be executed");
        if (result.outcome() == kavra::ShellResult::Outcome::Exited && result.exitCode() <= 128)
            return mameExePath + QStringLiteral(" ended with exit code %1, so its list may be cut short")
                                     .arg(result.exitCode());
        const int signal = result.exitCode() > 128 ? result.exitCode() - 128 : result.signal();
        return mameExePath + QStringLiteral(" ") + kavra::ShellResult::killed(signal).describe();
    };
    const kavra::ShellResult first = RunListInfo(commandLine);
    // Today's MAME no longer knows -listinfo (it fails at once, listing
    // nothing) and prints its list only as XML.
    const bool refused = first.outcome() == kavra::ShellResult::Outcome::Exited && first.exitCode() != 126
                         && first.exitCode() != 127 && first.exitCode() <= 128;
    if (commandLine == kDefaultArguments && (MameRan(first) || refused) && !ListInfoHoldsGames(listInfoPath()))
        return problem(RunListInfo(kXmlArguments));
    return problem(first);
}

MameConverter::Conversion MameConverter::ConvertListInfo()
{
    converted = 0;
    infoFailure.clear();
    if (!QDir().mkpath(gameInfoFolder()))
        return {0, gameInfoFolder() + QStringLiteral(" could not be created; MAME.KRF was left as it was.")};
    prompter.progress(0, kUnknownTotal, QString());
    GenreLookup genres(mstrCatVerText, options);
    HistoryLookup history(mstrHistoryText);
    QString resource = kavra::kNativeResourceHeader + kCrLf;
    const auto onGame = [&](ListInfoGame& game) { finishGame(game, genres, history, resource); };

    QFile listInfo(listInfoPath());
    bool wholeList = true;
    bool stopped = false;
    try {
        if (listInfo.open(QIODevice::ReadOnly) && IsXmlListInfo(listInfo)) {
            wholeList = ReadXmlListInfo(listInfo, onGame);
        } else {
            listInfo.close();
            wholeList = ReadClassicListInfo(kavra::ReadWholeFile(listInfoPath()), onGame);
        }
    } catch (const ConversionStopped&) {
        stopped = true;
    }
    resource.chop(kCrLf.size()); // writing adds the last line end
    prompter.progress(0, 0, QString());
    // A list cut short, or one without a game, would replace a whole MAME.KRF
    // with part of one or none.
    const QString kept = QStringLiteral("; MAME.KRF was left as it was.");
    if (stopped)
        return {converted, QStringLiteral("Stopped after %1 games").arg(converted) + kept};
    if (!wholeList)
        return {converted, listInfoPath() + QStringLiteral(" is damaged or cut short") + kept};
    if (converted == 0)
        return {converted, listInfoPath() + QStringLiteral(" lists no games") + kept};
    if (!infoFailure.isEmpty())
        return {converted, infoFailure + kept};
    if (const kavra::FileWrite written = kavra::WriteTextFile(resourcePath(), resource); !written)
        return {converted, written.text() + u'.'};
    return {converted, {}};
}

void MameConverter::finishGame(ListInfoGame& game, GenreLookup& genres, HistoryLookup& history, QString& resource)
{
    prompter.progress(converted, kUnknownTotal, QStringLiteral("Converting %1, games done:").arg(game.setName));
    game.genre = genres.LookUpGenre(game.setName);
    game.history = history.LookUpHistory(game.setName);
    if (!game.listInfoHistory.isEmpty())
        game.history += kCrLf + game.listInfoHistory;
    const kavra::NativeResourceEntry entry{game.setName,    game.description,  game.manufacturer,
                                           game.year,       game.genre,        QStringLiteral("[????]"),
                                           game.displayKind, game.colourType, game.players,
                                           game.playable};
    resource += entry.toLine() + kCrLf;
    writeGameInfo(game);
    ++converted;
    if (prompter.processEvents())
        throw ConversionStopped{};
}

void MameConverter::writeGameInfo(const ListInfoGame& game)
{
    // Once one has failed (a full disk), the rest are not tried.
    if (!IsSafeFileName(game.setName) || !infoFailure.isEmpty())
        return;
    const QString path = gameInfoFolder() + game.setName + (outputHtml ? QStringLiteral(".html") : QStringLiteral(".txt"));
    infoFailure = WriteInfoFile(path, outputHtml ? HtmlGameInfo(game) : PlainTextGameInfo(game));
}

} // namespace sorvane
