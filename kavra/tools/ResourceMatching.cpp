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
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>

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

// Takes the fields of a native entry line one by one, as NextResourceField
// does on the decoded line, from the line's bytes: the separator's bytes
// stand for it in the file and nowhere else. Its last byte is looked for: in
// UTF-8 the first one opens every char from U+0080 to U+00BF.
class FieldReader {
public:
    FieldReader(QByteArrayView line, QByteArrayView separator) : m_rest(line), m_separator(separator) {}
    QByteArrayView next()
    {
        const char* begin = m_rest.data();
        const char* end = begin + m_rest.size();
        const qsizetype before = m_separator.size() - 1;
        for (const char* at = begin + before; at < end; ++at) {
            at = static_cast<const char*>(std::memchr(at, m_separator.back(), size_t(end - at)));
            if (!at)
                break;
            if (std::memcmp(at - before, m_separator.data(), size_t(before)) == 0) {
                m_rest = QByteArrayView(at + 1, end);
                return QByteArrayView(begin, at - before);
            }
        }
        m_rest = QByteArrayView();
        return QByteArrayView(begin, end);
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

void SetStandingData(const QStringList& list, qsizetype index, const QString& text, QString& gameText,
                     quint8& gameIndex)
{
    // An unlisted text counts as unknown, entry 0, which never replaces a set one.
    if (index > 0 || gameIndex == 0) {
        // A listed text is shared with the list rather than copied.
        Share(gameText, index >= 0 ? list.at(index) : text);
        gameIndex = quint8(std::max<qsizetype>(index, 0));
    }
}

// Fields that repeat across entries, by their bytes: makers, years and
// standing data. The keys are parts of the resource file, which outlives the
// run. The previous game's field is compared first: neighbouring entries, a
// game and its clones, most often share it.
template <typename Value>
class RepeatedField {
public:
    template <typename Make>
    const Value& Of(QByteArrayView bytes, const Make& make)
    {
        if (m_last && bytes == m_lastBytes)
            return *m_last;
        const std::string_view key(bytes.data(), size_t(bytes.size()));
        auto found = m_values.find(key);
        if (found == m_values.end())
            found = m_values.emplace(key, make(bytes)).first;
        m_lastBytes = bytes;
        m_last = &found->second;
        return *m_last;
    }

private:
    std::unordered_map<std::string_view, Value> m_values;
    QByteArrayView m_lastBytes;
    const Value* m_last = nullptr;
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

private:
    struct StandingList {
        StandingList(QStringList& list, bool appendUnknown) : list(list), appendUnknown(appendUnknown) {}
        QStringList& list;
        bool appendUnknown;
        RepeatedField<qsizetype> indices;
    };

    void ApplyNativeEntry(GameRecord& game, QByteArrayView line);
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
    RepeatedField<QString> m_unlisted;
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
    SetStandingData(standing.list, index, index >= 0 ? QString() : Shared(m_unlisted, bytes), gameText,
                    gameIndex);
}

// Only the fields the game takes are decoded, each as the file's text reads it.
void EntryApplier::ApplyNativeEntry(GameRecord& game, QByteArrayView line)
{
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
        if (const QByteArrayView entry = FindEntry(resource, crcKey, nameKey, false); !entry.isEmpty())
            ApplyNativeEntry(game, entry);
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
    if (!text.isEmpty())
        SetStandingData(list, StandingDataIndex(list, appendUnknown, text), text.toString(), gameText, gameIndex);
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
    // Catalogue games are bound to the emulator already; found games take it here.
    EntryApplier applier(catalogue, resource, emulatorIndex);
    int done = 0;
    for (qsizetype step = 0; step <= total; ++step) {
        if (existingGames) {
            if (step == total)
                break;
            applier.Apply(catalogue.gudtGames[games[step]], true);
        } else {
            // Found games run to the upper bound; the spare has no file and is skipped.
            if (catalogue.gudtFoundGames[step].strFile.isEmpty())
                continue;
            applier.Apply(catalogue.gudtFoundGames[step], true);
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
