#include "games/RomDetailsReport.h"

#include "app/AppContext.h"
#include "app/OutputFile.h"
#include "files/PathNames.h"
#include "files/TextFile.h"
#include "prompts/Prompter.h"
#include "text/AnsiText.h"
#include "resources/GameCrcBatch.h"

#include <QLocale>

#include <optional>

namespace kavra {

namespace {

using Options = RomDetailsReport::Options;
using Result = RomDetailsReport::Result;

const QString kLineEnd = QStringLiteral("\r\n");

const char* const kPageHead[] = {
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">",
    "<html>",
    "<head>",
    "<title>Game/ROM information</title>",
    "<meta name=\"Generator\" content=\"Kavra\">",
    "<STYLE type=\"text/css\">",
    "H1 { text-align: center; font-family: Arial; color:#FFFF00; font-size:20}</STYLE>",
    "",
    "</head>",
    "<body bgcolor=\"#0000CC\" text=\"#FFFFFF\" link=\"#ffff55\" vlink=\"#800000\" alink=\"#ff00ff\">",
    "<span style='font-size:10.0pt;mso-bidi-font-size:10.0pt;font-family:Arial'>",
};

// The pieces of a line that differ between HTML and plain text.
struct Style {
    bool html;
    QString bold;       // opens the label
    QString copyright;  // between name and maker
    QString colon;      // closes the label
    QString element;    // opens the ZIP element
    QString lineEnd;

    // Catalogue texts in the page are text, never markup.
    QString Text(const QString& text) const { return html ? text.toHtmlEscaped() : text; }
};

Style StyleFor(bool html)
{
    if (html)
        return {true, QStringLiteral("<B>"), QStringLiteral("&copy; "), QStringLiteral(": </B>"),
                QStringLiteral("&nbsp;["), QStringLiteral("<BR>")};
    return {false, QString(), QStringLiteral("© "), QStringLiteral(": "), QStringLiteral("\t["), QString()};
}

QString GameLine(const GameRecord& game, const Options& options, const Style& style, const QString& crc)
{
    QString line;
    const bool named = options.includeName;
    const bool made = options.includeManufacturerAndYear && !(game.strYear.isEmpty() && game.strManufacturer.isEmpty());
    if (named)
        line = style.bold + style.Text(game.strName) + u' ';
    if (made) {
        line += named ? style.copyright : style.bold;
        line += style.Text(game.strManufacturer) + u' ' + style.Text(game.strYear);
    }
    if (options.includeName || options.includeManufacturerAndYear)
        line += style.colon;

    line += style.Text(options.hidePaths ? FileName(game.strFile, true) : game.strFile);
    if (options.includeExtractedFile) {
        line += style.element + style.Text(game.strZipElement);
        if (!crc.isEmpty())
            line += (game.strZipElement.isEmpty() ? QStringLiteral("CRC32:") : QStringLiteral(" CRC32:")) + crc;
        line += u']';
    } else if (!crc.isEmpty()) {
        line += QStringLiteral(" CRC32:") + crc;
    }
    return line + style.lineEnd;
}

QString Heading(const QString& emulatorName, const QDateTime& generatedAt, const Style& style)
{
    // Month names as the system writes them.
    const QString date = QLocale::system().toString(generatedAt, QStringLiteral("dd MMM yyyy HH:mm:ss"));
    QString text;
    if (style.html) {
        for (const char* line : kPageHead)
            text += QString::fromLatin1(line) + kLineEnd;
        text += kLineEnd;
        text += QStringLiteral("<H1>ROM/Game information for ") + style.Text(emulatorName) + QStringLiteral("</H1>")
            + kLineEnd;
        return text + QStringLiteral("Generated on ") + date + QStringLiteral("<BR><BR>") + kLineEnd;
    }
    text += QStringLiteral("ROM/Game information for ") + emulatorName + kLineEnd;
    return text + QStringLiteral("Generated on ") + date + kLineEnd + kLineEnd;
}

// The CRC of every game, in order; nullopt when the user stopped.
std::optional<QList<QString>> GameCrcs(AppContext& context, const QList<int>& games)
{
    QList<GameCrcBatch::Game> files;
    for (int index : games) {
        const GameRecord& game = context.catalogue.game(GameId(index));
        files.append({game.strFile, game.strZipElement});
    }
    const GameCrcBatch batch(files);
    Prompter& prompter = context.prompter;
    const QString caption = context.localiser.RuntimeTextItem(RomDetailsReport::kCrcProgressText);
    QList<QString> crcs;
    crcs.reserve(games.size());
    for (qsizetype i = 0; i < batch.size(); ++i) {
        crcs.append(batch.at(i));
        prompter.progress(i + 1, batch.size(), caption);
        if (prompter.processEvents()) {
            prompter.progress(0, 0, caption);
            return std::nullopt;
        }
    }
    prompter.progress(0, 0, caption);
    return crcs;
}

Result Failed(Result::Status status, std::optional<Message> message = std::nullopt,
              const QString& replacement = QString())
{
    Result result;
    result.status = status;
    result.message = message;
    result.replacement = replacement;
    return result;
}

} // namespace

QList<EmulatorChoice> RomDetailsReport::Emulators(const Catalogue& catalogue)
{
    return ToolEmulators(catalogue);
}

bool RomDetailsReport::ImageItemsApply(const Catalogue& catalogue, int emulatorIndex)
{
    return IsToolEmulator(catalogue, EmulatorId(emulatorIndex), ImageKind::SingleImage);
}

RomDetailsReport::Result RomDetailsReport::Write(AppContext& context, const Options& requested, const QString& path,
                                                 const QDateTime& generatedAt)
{
    if (path.isEmpty())
        return Failed(Result::Status::NoOutputFile);
    const Catalogue& catalogue = context.catalogue;
    const EmulatorId emulator(requested.emulator);
    if (!IsToolEmulator(catalogue, emulator))
        return Failed(Result::Status::NoEmulator);
    // Boxes that do not apply to the emulator count as unchecked.
    Options options = requested;
    if (!ImageItemsApply(catalogue, options.emulator))
        options.includeExtractedFile = options.includeCrc = false;

    QList<int> games;
    for (GameId id : catalogue.gamesOf(emulator))
        games.append(id.value);
    QList<QString> crcs(games.size());
    if (options.includeCrc) {
        std::optional<QList<QString>> worked = GameCrcs(context, games);
        if (!worked)
            return Failed(Result::Status::Stopped);
        crcs = std::move(*worked);
    }

    const Style style = StyleFor(options.html);
    QString text = Heading(catalogue.emulator(emulator).strName, generatedAt, style);
    for (qsizetype i = 0; i < games.size(); ++i)
        text += GameLine(catalogue.game(GameId(games[i])), options, style, crcs[i]) + kLineEnd;
    if (options.html)
        text += kLineEnd + QStringLiteral("</span>") + kLineEnd + QStringLiteral("</body>") + kLineEnd
            + QStringLiteral("</html>") + kLineEnd;

    const QString problem = OutputFile::Problem(context, path);
    if (const FileWrite written = problem.isEmpty() ? WriteFileAtomically(path, EncodeAnsi(text))
                                                    : FileWrite::Failed(path, problem);
        !written) {
        Result failed = Failed(Result::Status::WriteFailed, Message::FileNotWritten, path);
        failed.detail = written.text();
        return failed;
    }
    Result result;
    result.games = int(games.size());
    return result;
}

} // namespace kavra
