#include "app/GameInformation.h"

#include "files/PathNames.h"
#include "files/TextFile.h"
#include "platform/Platform.h"
#include "prompts/Prompter.h"
#include "app/AppContext.h"
#include "app/DefaultProgram.h"

#include <QFileInfo>

namespace kavra {

namespace {

const QString CrLf = QStringLiteral("\r\n");

} // namespace

QString GameInformation::FindEntry(const EmulatorRecord& emulator, const QString& fileText, const QString& key,
                                   bool* found)
{
    *found = false;
    const QString lower = fileText.toLower();
    const QString& gameId = emulator.strGameIdentifier;
    const QString& cloneId = emulator.strCloneVariantIdentifier;
    const QString& blockId = emulator.strInformationBlockIdentifier;
    const QString& endId = emulator.strEndOfBlockIdentifier;
    if (gameId.isEmpty() || cloneId.isEmpty() || blockId.isEmpty() || endId.isEmpty())
        return QString();

    const qsizetype direct = lower.indexOf(gameId + key.toLower());
    qsizetype clone = lower.indexOf(cloneId);
    if (direct < 0) {
        // The key may be a variant listed on another game's line.
        if (clone >= 0) {
            const qsizetype lineEnd = lower.indexOf(u'\n', clone);
            if (!lower.mid(clone, lineEnd < 0 ? -1 : lineEnd - clone).contains(key, Qt::CaseInsensitive)) {
                for (;;) {
                    clone = lower.indexOf(cloneId, clone + 1);
                    if (clone < 0)
                        break;
                    const qsizetype blockAt = lower.indexOf(blockId, clone);
                    if (lower.mid(clone, blockAt < 0 ? -1 : blockAt - clone).contains(key, Qt::CaseInsensitive))
                        break;
                }
            }
        }
    }
    if (clone < 0)
        return QString();
    const qsizetype start = direct >= 0 ? direct : clone;

    const qsizetype block = lower.indexOf(blockId, start);
    const qsizetype end = lower.indexOf(endId, start);
    if (block < 0 || end < 0)
        return QString();
    if (emulator.booDisplayAllInfo) {
        *found = true;
        return fileText.mid(start, end - start);
    }
    const qsizetype lineFeed = lower.indexOf(u'\n', block);
    if (lineFeed < 0 || lineFeed >= end)
        return QString();
    // Up to the end identifier, whatever the length of the block identifier line.
    *found = true;
    return fileText.mid(lineFeed + 1, end - lineFeed - 1);
}

QString GameInformation::Reflow(const QString& text, int width)
{
    QString out;
    out.reserve(text.size());
    qsizetype n = 0;
    bool afterLineBreak = false;
    bool pendingBlank = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && text.mid(i, 2) == CrLf) {
            ++i;
            if (afterLineBreak) {
                if (out.endsWith(u' '))
                    out.chop(1);
                out += CrLf;
                n = 0;
                pendingBlank = false;
            } else if (width == 0) {
                out += u' ';
                ++n;
            } else {
                pendingBlank = true;
            }
            afterLineBreak = true;
            continue;
        }
        if (c == u'\r' || c == u'\n')
            continue;
        afterLineBreak = false;
        if (width > 0 && n >= width) {
            pendingBlank = false;
            if (c == u' ') {
                out += CrLf;
                n = 0;
                continue;
            }
            const qsizetype windowStart = std::max<qsizetype>(0, out.size() - (width + 1));
            const qsizetype blank = out.lastIndexOf(u' ');
            if (blank >= windowStart) {
                out.insert(blank + 1, CrLf);
                n = out.size() - (blank + 3);
            } else {
                out += CrLf; // a run without blanks breaks at the width
                n = 0;
            }
        }
        if (pendingBlank && !out.endsWith(u' ') && n <= width) {
            out += u' ';
            ++n;
        }
        pendingBlank = false;
        out += c;
        ++n;
    }
    return out;
}

QString GameInformation::GameKey(const AppContext& context, int gameIndex)
{
    const GameRecord& game = context.catalogue.game(GameId(gameIndex));
    const EmulatorRecord& emulator = context.catalogue.emulatorOf(game);
    if (emulator.booSingleGameEmulator)
        return FileName(game.strZipElement, false);
    if (!QFileInfo(game.strFile).isFile())
        return QString();
    return FileName(game.strFile, false).toLower();
}

QString GameInformation::ExtractGameInformation(AppContext& context, int gameIndex, bool ignoreWidth,
                                                bool noFallback)
{
    const EmulatorRecord& emulator = context.catalogue.emulatorOf(context.catalogue.game(GameId(gameIndex)));
    QFileInfo info(emulator.strGameInfoFile);
    if (!info.isFile())
        return QString();
    bool found = false;
    QString text = FindEntry(emulator, ReadWholeFile(emulator.strGameInfoFile), GameKey(context, gameIndex), &found);
    if (!found) {
        if (noFallback)
            return QString();
        text = context.localiser.RuntimeTextItem(116);
    } else if (context.settings.gbooIgnoreSingleCRLF) {
        text = Reflow(text, ignoreWidth ? 0 : context.settings.glngMaxInfoWidth);
    }
    const QString path = context.AppFile(QString::fromLatin1(OutputFileName));
    return WriteTextFile(path, text) ? path : QString();
}

void GameInformation::ShowDetails(AppContext& context, int kind, int emulatorIndex, int gameIndex,
                                  TextWindow* window)
{
    const auto& catalogue = context.catalogue;
    QString file;
    QString caption;
    if (kind == 0) {
        const EmulatorRecord& emulator = catalogue.emulatorValue(EmulatorId(emulatorIndex));
        file = emulator.strInfoFile;
        caption = QStringLiteral("Emulator details for ") + emulator.strName;
    } else {
        const GameRecord* game = catalogue.findGame(GameId(gameIndex));
        if (!game)
            return;
        caption = QStringLiteral("Emulation details for ") + game->strName;
        if (!game->strInfoFile.isEmpty())
            file = game->strInfoFile;
        else if (!catalogue.emulatorOf(*game).strGameInfoFile.isEmpty())
            file = ExtractGameInformation(context, gameIndex, kind == 2, false);
        if (file.isEmpty())
            return;
    }
    if (kind == 2 || !context.settings.gbooUseDefaultViewers) {
        if (kind != 2 && window && QFileInfo(file).isFile())
            window->ShowText(caption, ReadWholeFile(file));
        return;
    }
    OpenWithDefaultProgram(context, file);
}

} // namespace kavra
