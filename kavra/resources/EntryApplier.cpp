#include "resources/EntryApplier.h"

#include "catalogue/FieldBounds.h"
#include "catalogue/Catalogue.h"
#include "catalogue/DataFormat.h"
#include "files/FileCrc.h"
#include "resources/GameResourceKeys.h"
#include "text/TextTokens.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace kavra {

namespace {

// Standing-data indices are bytes.
constexpr qsizetype kStandingDataCapacity = 256;

// A name as the games file can hold it: "|" ends a name there and a line
// break a line. Most names need nothing, and keep their shared text.
QString StorableName(QString name)
{
    if (IsStorable(name, true))
        return name;
    return StorableText(std::move(name), true);
}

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
    // The list is a file of one line per text: bounded as every field is.
    text = text.left(FieldBounds::kName);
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

// Sets the game's text and index from the text's index in the list, -1 when
// it is not listed; `unlistedText` gives the text only then.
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

} // namespace

EntryApplier::EntryApplier(Catalogue& catalogue, const ResourceSearch& resource)
    : m_resource(resource)
    , m_genres(catalogue.gstrGenres, true)
    , m_origins(catalogue.gstrOrigins, true)
    , m_displayTypes(catalogue.gstrDisplayTypes, false)
    , m_colourTypes(catalogue.gstrColourTypes, false)
{
}

void EntryApplier::ApplyStanding(StandingList& standing, QByteArrayView bytes, QString& gameText,
                                 quint8& gameIndex)
{
    if (bytes.isEmpty())
        return;
    // An index once found holds for the run: the list only grows, and an
    // unlisted text stays unlisted, as its list is full or never grows.
    const auto indexOf = [&](QByteArrayView part) {
        ResourceSearch::DecodeBuffer buffer;
        return StandingDataIndex(standing.list, standing.appendUnknown, m_resource.decode(part, buffer));
    };
    // The same bytes read differently on a Windows-1252 line: those are not kept.
    if (!ReadsAlike(bytes)) {
        SetStandingData(
            standing.list, indexOf(bytes), [&] { return m_resource.decoded(bytes); }, gameText, gameIndex);
        return;
    }
    const qsizetype index = standing.indices.Of(bytes, indexOf);
    SetStandingData(
        standing.list, index, [&]() -> const QString& { return Shared(standing.unlisted, bytes); }, gameText,
        gameIndex);
}

// Only the fields the game takes are decoded, each as the file's text reads it.
void EntryApplier::ApplyNativeEntry(GameRecord& game, QByteArrayView line)
{
    if (line.isEmpty())
        return;
    FieldReader fields(line, m_resource.fieldSeparator(line));
    if (fields.next().isEmpty())
        return;
    game.strName = StorableName(m_resource.decoded(fields.next()));
    if (const QByteArrayView manufacturer = fields.next(); !manufacturer.isEmpty())
        Share(game.strManufacturer, Shared(m_manufacturers, manufacturer));
    if (const QByteArrayView year = fields.next(); !year.isEmpty())
        Share(game.strYear, Shared(m_years, year, true));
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
    // Players are stored as a byte: a count beyond it (300, -1) is no count.
    if (playersValue && *playersValue >= 0 && *playersValue <= MaxPlayers)
        game.lngPlayers = *playersValue;
    if (const QByteArrayView playable = fields.next(); !playable.isEmpty())
        game.booPlayable = playable == "1";
}

void EntryApplier::ApplyDatEntry(GameRecord& game, qsizetype entry)
{
    // As for a native entry, no entry leaves the game as it is. Maker and
    // year come only where the DAT has them.
    if (entry < 0)
        return;
    const DatDetails details = m_resource.dat()->Details(entry);
    if (!details.name.isEmpty())
        game.strName = details.name;
    if (!details.manufacturer.isEmpty())
        Share(game.strManufacturer, details.manufacturer);
    if (!details.year.isEmpty())
        Share(game.strYear, details.year);
}

qsizetype EntryApplier::FindDatGame(const GameRecord& game, const QString& crcKey, QStringView nameKey) const
{
    const DatSearch& dat = *m_resource.dat();
    qsizetype entry = dat.Find(crcKey, {});
    // No-Intro lists NES ROMs by the CRC of their data without the iNES
    // header: a headered file that no CRC names is tried without it.
    if (entry < 0 && !crcKey.isEmpty() && !game.strFile.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) {
        if (const QString headerless = HeaderlessNesCrcOfFile(game.strFile); !headerless.isEmpty())
            entry = dat.Find(headerless, {});
    }
    return entry >= 0 ? entry : dat.Find({}, nameKey);
}

bool EntryApplier::UsesCrcKey() const
{
    return m_resource.format() != OldListing;
}

void EntryApplier::Apply(GameRecord& game, bool singleImage, bool fileNameFallback)
{
    // Working out a CRC reads the whole file: only where the format has the key.
    const QString crcKey = singleImage && UsesCrcKey() ? GameCrcKey(game.strFile, game.strZipElement) : QString();
    ApplyEntry(game, crcKey, fileNameFallback);
    game.strName = StorableName(game.strName);
    FieldBounds::Fit(game);
}

void EntryApplier::ApplyWithCrcKey(GameRecord& game, const QString& crcKey, bool fileNameFallback)
{
    ApplyEntry(game, crcKey, fileNameFallback);
    game.strName = StorableName(game.strName);
    FieldBounds::Fit(game);
}

void EntryApplier::ApplyEntry(GameRecord& game, const QString& crcKey, bool fileNameFallback)
{
    const ResourceSearch& resource = m_resource;
    // The name key is a part of strFile, which nothing here changes.
    const QStringView nameKey = GameNameKey(game.strFile);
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
    case XmlDat:
    case ClrMameProDat:
        ApplyDatEntry(game, FindDatGame(game, crcKey, nameKey));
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

void ApplyStandingData(QStringList& list, bool appendUnknown, QStringView text, QString& gameText,
                       quint8& gameIndex)
{
    if (!text.isEmpty())
        SetStandingData(
            list, StandingDataIndex(list, appendUnknown, text), [text] { return text.toString(); }, gameText,
            gameIndex);
}

} // namespace kavra
