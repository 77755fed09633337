#include "tools/ResourceMatching.h"

#include "catalogue/Catalogue.h"
#include "catalogue/ResourceRegistry.h"
#include "files/TextFile.h"
#include "prompts/Prompter.h"
#include "resources/GameResourceKeys.h"
#include "resources/NativeResourceEntry.h"
#include "shell/AppContext.h"
#include "text/TextTokens.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <optional>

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

// Takes the fields of a native entry line one by one, as NextResourceField
// does on the decoded line, from the line's bytes: the separator's bytes
// stand for it in the file and nowhere else.
class FieldReader {
public:
    FieldReader(QByteArrayView line, QByteArrayView separator) : m_rest(line), m_separator(separator) {}
    QByteArrayView next()
    {
        const auto at = std::search(m_rest.begin(), m_rest.end(), m_separator.begin(), m_separator.end());
        const QByteArrayView field(m_rest.begin(), at);
        m_rest = at == m_rest.end() ? QByteArrayView() : QByteArrayView(at + m_separator.size(), m_rest.end());
        return field;
    }

private:
    QByteArrayView m_rest;
    QByteArrayView m_separator;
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

// Only the fields the game takes are decoded, each as the file's text reads it.
void ApplyNativeEntry(Catalogue& catalogue, GameRecord& game, const ResourceSearch& resource, QByteArrayView line)
{
    FieldReader fields(line, resource.fieldSeparator());
    if (fields.next().isEmpty())
        return;
    ResourceSearch::DecodeBuffer buffer;
    game.strName = resource.decoded(fields.next());
    if (const QByteArrayView manufacturer = fields.next(); !manufacturer.isEmpty())
        game.strManufacturer = resource.decoded(manufacturer);
    if (const QByteArrayView year = fields.next(); !year.isEmpty())
        game.strYear = resource.decoded(year);
    ApplyStandingData(catalogue.gstrGenres, true, resource.decode(fields.next(), buffer), game.strGenre,
                      game.bytGenre);
    ApplyStandingData(catalogue.gstrOrigins, true, resource.decode(fields.next(), buffer), game.strOrigin,
                      game.bytOrigin);
    ApplyStandingData(catalogue.gstrDisplayTypes, false, resource.decode(fields.next(), buffer),
                      game.strDisplayType, game.bytDisplayType);
    ApplyStandingData(catalogue.gstrColourTypes, false, resource.decode(fields.next(), buffer),
                      game.strColourType, game.bytColourType);
    if (const auto players = PlayersValue(resource.decode(fields.next(), buffer)))
        game.lngPlayers = *players;
    if (const QByteArrayView playable = fields.next(); !playable.isEmpty())
        game.booPlayable = playable == "1";
}

void ApplyResource(Catalogue& catalogue, GameRecord& game, bool singleImage, const ResourceSearch& resource,
                   bool fileNameFallback)
{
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
        if (const QByteArrayView entry = FindEntry(resource, crcKey, nameKey, false); !entry.isEmpty())
            ApplyNativeEntry(catalogue, game, resource, entry);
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

bool IsEmulator(const Catalogue& catalogue, int emulatorIndex)
{
    return emulatorIndex >= 0 && emulatorIndex < catalogue.gudtEmulators.size();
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
    for (int i = 0; i + 1 < catalogue.gudtGames.size(); ++i) {
        const GameRecord& game = catalogue.gudtGames[i];
        if (game.intEmulator == emulatorIndex && !game.booDeleted)
            indices.append(i);
    }
    return indices;
}

void ApplyStandingData(QStringList& list, bool appendUnknown, QStringView text, QString& gameText,
                       quint8& gameIndex)
{
    if (text.isEmpty())
        return;
    qsizetype index = list.indexOf(text);
    if (index < 0 && appendUnknown && list.size() < kStandingDataCapacity) {
        list.append(text.toString());
        index = list.size() - 1;
    }
    // A full list takes no more texts: the text is treated as unknown.
    const bool listed = index >= 0 && index < kStandingDataCapacity;
    if (!listed)
        index = 0;
    if (index != 0 || gameIndex == 0) {
        // A listed text is shared with the list rather than copied.
        gameText = listed ? list.at(index) : text.toString();
        gameIndex = quint8(index);
    }
}

void ApplyResourceToGame(Catalogue& catalogue, int gameIndex, const ResourceSearch& resource,
                         bool fileNameFallback)
{
    GameRecord& game = catalogue.gudtGames[gameIndex];
    const bool singleImage = IsEmulator(catalogue, game.intEmulator)
        && catalogue.gudtEmulators[game.intEmulator].booSingleImage;
    ApplyResource(catalogue, game, singleImage, resource, fileNameFallback);
}

void ApplyResourceToFoundGame(Catalogue& catalogue, int foundIndex, int emulatorIndex,
                              const ResourceSearch& resource, bool fileNameFallback)
{
    const bool singleImage = IsEmulator(catalogue, emulatorIndex)
        && catalogue.gudtEmulators[emulatorIndex].booSingleImage;
    ApplyResource(catalogue, catalogue.gudtFoundGames[foundIndex], singleImage, resource, fileNameFallback);
}

int MatchGamesToResource(AppContext& context, int emulatorIndex, bool existingGames,
                         ResourceSearch::Method method)
{
    Catalogue& catalogue = context.catalogue;
    if (!IsEmulator(catalogue, emulatorIndex))
        return 0;
    const ResourceSearch resource(ResourceBytesFor(context, emulatorIndex), method);
    if (resource.isEmpty())
        return 0;
    const QList<int> games = existingGames ? GamesOfEmulator(catalogue, emulatorIndex) : QList<int>();
    const qsizetype total = existingGames ? games.size() : catalogue.gudtFoundGames.size() - 1;
    if (total <= 0)
        return 0;

    Prompter& prompter = context.prompter;
    const QString caption = context.localiser.RuntimeTextItem(kMatchingProgressText);
    prompter.progress(0, total, caption);
    int done = 0;
    for (qsizetype step = 0; step <= total; ++step) {
        if (existingGames) {
            if (step == total)
                break;
            ApplyResourceToGame(catalogue, games[step], resource, true);
        } else {
            // Found games run to the upper bound; the spare has no file and is skipped.
            if (catalogue.gudtFoundGames[step].strFile.isEmpty())
                continue;
            ApplyResourceToFoundGame(catalogue, int(step), emulatorIndex, resource, true);
        }
        ++done;
        prompter.progress(std::min<qsizetype>(step + 1, total), total, caption);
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
