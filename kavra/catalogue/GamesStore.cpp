#include "catalogue/GamesStore.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueFiles.h"

#include "catalogue/EmulatorsStore.h"
#include "catalogue/FieldBounds.h"
#include "catalogue/LegacyMediaNames.h"
#include "catalogue/LineSource.h"
#include "files/PathNames.h"
#include "files/TextFile.h"
#include "prompts/Prompter.h"
#include "text/AnsiText.h"
#include "text/Utf8Builder.h"

#include <QFile>
#include <QHash>
#include <QVarLengthArray>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

namespace kavra {

namespace {

bool PrintedFlagOf(QByteArrayView line)
{
    return line != " 0 ";
}

// Numbers and times are read from the bytes when in the form the writer
// produces; any other form is decoded and read as Windows wrote it.
template <typename Int>
Int IntegerField(const LineSource& source, QByteArrayView bytes, const char* what)
{
    std::optional<Int> value = IntegerOf<Int>(PlainNumber(bytes));
    if (!value)
        value = ParseInteger<Int>(source.Decode(bytes));
    if (!value) {
        QString reason = QStringLiteral("%1 \"%2\" is not a whole number")
                             .arg(QLatin1String(what), source.Decode(bytes).left(40));
        if constexpr (sizeof(Int) < sizeof(qint64))
            reason += QStringLiteral(" from %1 to %2")
                          .arg(std::numeric_limits<Int>::min())
                          .arg(std::numeric_limits<Int>::max());
        throw UnreadableLine{reason};
    }
    return *value;
}

float RatingField(const LineSource& source, QByteArrayView bytes)
{
    std::optional<double> value = PlainNumber(bytes);
    if (!value)
        value = ParseNumber(source.Decode(bytes));
    return Required(FloatOf(value), "the rating is not a number");
}

double PlayTimeField(const LineSource& source, QByteArrayView bytes)
{
    std::optional<double> days = PlainTime(bytes);
    if (!days)
        days = ParseDateTime(source.Decode(bytes));
    if (!days || std::fabs(*days) > MaxPlayTimeDays)
        throw UnreadableLine{
            QStringLiteral("the play time \"%1\" is not a valid time").arg(source.Decode(bytes).left(40))};
    return *days;
}

// The field before the next "|" from `from`, or to the end; `from` moves past
// the bar, or to -1 when there was none.
QByteArrayView NextField(QByteArrayView line, qsizetype& from)
{
    if (from < 0)
        return QByteArrayView();
    const qsizetype bar = FindByte(line, '|', from);
    const QByteArrayView field = line.sliced(from, (bar < 0 ? line.size() : bar) - from);
    from = bar < 0 ? -1 : bar + 1;
    return field;
}

// Repeated fields by their bytes. The standard library's byte hash costs far
// less than QHash's seeded one on short keys, and lookups need no key copy.
template <typename Value>
class BytesMap {
public:
    const Value* Find(QByteArrayView key) const
    {
        const auto found = m_map.find(std::string_view(key.data(), size_t(key.size())));
        return found == m_map.cend() ? nullptr : &found->second;
    }
    const Value& Insert(QByteArrayView key, Value value)
    {
        return m_map.insert_or_assign(std::string(key.data(), size_t(key.size())), std::move(value)).first->second;
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, Value, Hash, std::equal_to<>> m_map;
};

// Emulator names are looked up once per distinct spelling; the first of equal names wins.
class EmulatorsByName {
public:
    explicit EmulatorsByName(const Catalogue& catalogue)
    {
        const auto& emulators = CatalogueFiles::Emulators(catalogue);
        for (qsizetype i = emulators.size() - 2; i >= 0; --i)
            m_indices.insert(emulators[i].strName.toCaseFolded(), int(i));
    }
    int IndexOf(const LineSource& source, QByteArrayView name)
    {
        // Spellings are kept by their bytes, which read differently on a
        // Windows-1252 line once they go beyond ASCII.
        if (!source.LineIsUtf8() && !IsAscii(name))
            return IndexOfText(source.Decode(name));
        if (const int* known = m_spellings.Find(name))
            return *known;
        return m_spellings.Insert(name, IndexOfText(source.Decode(name)));
    }
    // The emulator so named, case ignored; -1 when none is.
    int IndexOfText(const QString& name) const { return m_indices.value(name.toCaseFolded(), -1); }

private:
    QHash<QString, int> m_indices;
    BytesMap<int> m_spellings;
};

// Years, makers, media captions and parameter lists repeat across thousands
// of games; equal ones share one copy, which keeps a large catalogue small in
// memory and spares decoding them again.
class SharedParts {
public:
    explicit SharedParts(const LineSource& source)
        : m_source(source)
    {
    }

    // `place` names where in a record the text stands: there it most often
    // repeats the previous record's, which a comparison finds cheaper than a lookup.
    QString Text(QByteArrayView bytes, qsizetype place)
    {
        if (bytes.isEmpty())
            return QString();
        // Texts are shared by their bytes, which read differently on a
        // Windows-1252 line once they go beyond ASCII.
        if (!m_source.LineIsUtf8() && !IsAscii(bytes))
            return m_source.Decode(bytes);
        if (place >= m_recent.size())
            m_recent.resize(place + 1);
        Recent& recent = m_recent[place];
        const bool same = recent.bytes.size() == bytes.size()
            && std::memcmp(recent.bytes.constData(), bytes.data(), size_t(bytes.size())) == 0;
        if (!same) {
            const QString* known = m_texts.Find(bytes);
            recent.text = known ? *known : m_texts.Insert(bytes, m_source.Decode(bytes));
            recent.bytes = bytes.toByteArray();
        }
        return recent.text;
    }

    // One flag per parameter: a character other than "0" is on, and so is a
    // missing one.
    QList<bool> OnOff(QByteArrayView line, qsizetype count)
    {
        const bool plain = line.size() == count && IsAscii(line);
        if (plain) {
            if (const QList<bool>* known = m_onOff.Find(line))
                return *known;
        }
        const QString text = m_source.Decode(line);
        QList<bool> onOff(count);
        for (qsizetype i = 0; i < count; ++i)
            onOff[i] = i >= text.size() || text[i] != u'0';
        if (plain)
            m_onOff.Insert(line, onOff);
        return onOff;
    }

    // Values as stored: a line of bars alone, the usual case, gives no value.
    QList<QString> Values(QByteArrayView line, const QList<ParameterRecord>& parameters, int version)
    {
        const qsizetype count = parameters.size();
        if (std::all_of(line.cbegin(), line.cend(), [](char c) { return c == '|'; })) {
            auto empty = m_emptyValues.constFind(count);
            if (empty == m_emptyValues.cend())
                empty = m_emptyValues.insert(count, QList<QString>(count));
            return *empty;
        }
        QList<QString> values(count);
        qsizetype from = 0;
        for (qsizetype i = 0; i < count; ++i) {
            // A value counts only when its bar follows.
            const qsizetype bar = FindByte(line, '|', from);
            if (bar < 0)
                break;
            QString value = m_source.Decode(line.sliced(from, bar - from));
            from = bar + 1;
            // Before the values were indices, distinct-set parameters stored the option text.
            if (version < 5 && !value.isEmpty())
                value = OptionIndexOf(parameters[i], value);
            values[i] = value;
        }
        return values;
    }

private:
    static QString OptionIndexOf(const ParameterRecord& parameter, const QString& value)
    {
        const QString wanted = value.trimmed().toLower();
        for (qsizetype k = 0; k < parameter.Options.size(); ++k) {
            if (parameter.Options[k].strValue.trimmed().toLower() == wanted)
                return QString::number(k);
        }
        return QString();
    }

    struct Recent {
        QByteArray bytes;
        QString text;
    };

    const LineSource& m_source;
    BytesMap<QString> m_texts;
    QList<Recent> m_recent;
    BytesMap<QList<bool>> m_onOff;
    QHash<qsizetype, QList<QString>> m_emptyValues;
};

// A standing-data index and its text; an index beyond the list makes the file unreadable.
void TakeStandingData(const LineSource& source, const QStringList& list, const char* what, QByteArrayView field,
                      quint8& index, QString& text)
{
    index = field.isEmpty() ? 0 : IntegerField<quint8>(source, field, what);
    if (index >= list.size()) {
        throw UnreadableLine{QStringLiteral("%1 index %2 is beyond the %1 list, which ends at %3")
                                 .arg(QLatin1String(what))
                                 .arg(index)
                                 .arg(list.size() - 1)};
    }
    text = list[index];
}

void ReadStatistics(const LineSource& source, const Catalogue& catalogue, GameRecord& game, QByteArrayView line)
{
    qsizetype from = 0;
    game.lngPlayCount = IntegerField<qint32>(source, NextField(line, from), "the play count");
    const QByteArrayView rating = NextField(line, from);
    game.sngRating = rating.isEmpty() ? 0 : RatingField(source, rating);
    const QByteArrayView playTime = NextField(line, from);
    game.dtePlayTime = playTime.isEmpty() ? 0 : PlayTimeField(source, playTime);
    TakeStandingData(source, catalogue.gstrOrigins, "country", NextField(line, from), game.bytOrigin,
                     game.strOrigin);
    TakeStandingData(source, catalogue.gstrGenres, "genre", NextField(line, from), game.bytGenre, game.strGenre);
    TakeStandingData(source, catalogue.gstrDisplayTypes, "display type", NextField(line, from),
                     game.bytDisplayType, game.strDisplayType);
    TakeStandingData(source, catalogue.gstrColourTypes, "display colour", NextField(line, from),
                     game.bytColourType, game.strColourType);
    // The players are the text after the seventh "|", to the end of the line.
    game.lngPlayers = from >= 0 ? IntegerField<quint8>(source, line.sliced(from), "the number of players") : 1;
}

void AddLegacyMedia(const LegacyMediaNames& names, GameRecord& game)
{
    const struct {
        const QString& path;
        const char* longName;
        const QString& shortName;
        qint32 type;
    } legacy[] = {
        {game.strPreviewImage, "Gameplay image", names.preview, mediatypePicture},
        {game.strFlyerImage, "Flyer image", names.flyer, mediatypePicture},
        {game.strCabinetImage, "Cabinet image", names.cabinet, mediatypePicture},
        {game.strInfoFile, "Game information", names.information, mediatypeText},
    };
    QList<MediaSearchPath> locations;
    for (const auto& item : legacy) {
        if (!item.path.isEmpty())
            locations.append({QLatin1String(item.longName), item.shortName, item.path, item.type, false});
    }
    if (!locations.isEmpty())
        game.MediaLocations = locations;
}

void ReadMediaLocations(LineSource& source, SharedParts& shared, GameRecord& game, int version)
{
    // Gathered first, so that the game's list is made once at its final size.
    QVarLengthArray<MediaSearchPath, 16> locations;
    for (QByteArrayView line = source.NextBytes(); line != MediaPathEndBytes; line = source.NextBytes()) {
        const MediaLocationFields fields = SplitMediaLocationLine(line, version >= 13);
        const qsizetype place = 2 + 2 * locations.size();
        locations.append({shared.Text(fields.longName, place), shared.Text(fields.shortName, place + 1),
                          source.Decode(fields.path), IntegerField<qint32>(source, fields.type, "the media type"),
                          fields.playInBackground});
    }
    if (locations.isEmpty())
        game.MediaLocations = OneDefaultItem<MediaSearchPath>();
    else
        game.MediaLocations = QList<MediaSearchPath>(std::make_move_iterator(locations.begin()),
                                                     std::make_move_iterator(locations.end()));
}

// What reading a record needs beyond its lines.
struct RecordContext {
    const Catalogue& catalogue;
    const LegacyMediaNames& legacyNames;
};

void ReadRecord(const RecordContext& context, EmulatorsByName& emulators, SharedParts& shared, LineSource& source,
                int version, GameRecord& game)
{
    const Catalogue& catalogue = context.catalogue;
    if (version >= 6) {
        // name|year|maker, the maker running to the end of the line
        const QByteArrayView line = source.NextBytes();
        qsizetype from = 0;
        game.strName = source.Decode(NextField(line, from));
        game.strYear = shared.Text(NextField(line, from), 0);
        game.strManufacturer = shared.Text(from < 0 ? QByteArrayView() : line.sliced(from), 1);
    } else {
        game.strName = source.Next();
    }
    game.strFile = source.Next();
    if (version >= 14)
        game.strVolumeName = source.Next();
    game.strExtractionPath = source.Next();
    game.strZipElement = source.Next();
    game.booUseZipNameAsIdentifier = PrintedFlagOf(source.NextBytes());
    if (version >= 8)
        game.booFavourite = PrintedFlagOf(source.NextBytes());
    if (version >= 6)
        ReadStatistics(source, catalogue, game, source.NextBytes());
    else
        game.lngPlayers = 1;
    if (version >= 12) {
        game.strBatchFile = source.Next();
        game.strAltCommandLine = source.Next();
        game.booUseAltCommandLine = PrintedFlagOf(source.NextBytes());
        game.booUseAlternateEXE = PrintedFlagOf(source.NextBytes());
    }
    if (version >= 9) {
        ReadMediaLocations(source, shared, game, version);
    } else {
        game.strPreviewImage = source.Next();
        if (version >= 3)
            game.strFlyerImage = source.Next();
        if (version >= 4)
            game.strCabinetImage = source.Next();
    }
    const QByteArrayView emulatorLine = source.NextBytes();
    game.intEmulator = emulators.IndexOf(source, emulatorLine);
    // An emulator that is not there any more may be mended later: the game
    // lists under the favourites entry meanwhile and keeps what the file says.
    const bool orphaned = game.intEmulator < 0;
    QString orphan;
    if (orphaned) {
        game.intEmulator = 0;
        orphan = source.Decode(emulatorLine);
    }
    if (version < 9) {
        game.strInfoFile = source.Next();
        AddLegacyMedia(context.legacyNames, game);
    }

    const auto& parameters = CatalogueFiles::Emulators(catalogue)[game.intEmulator].Parameters;
    const QByteArrayView valuesLine = version >= 2 ? source.NextBytes() : QByteArrayView();
    if (orphaned)
        orphan += u'\n' + source.Decode(valuesLine);
    game.ParameterValues = shared.Values(valuesLine, parameters, version);
    const QByteArrayView onLine = source.NextBytes();
    if (orphaned)
        game.strOrphanedEmulator = orphan + u'\n' + source.Decode(onLine);
    game.ParameterOn = shared.OnOff(onLine, parameters.size());
    if (version >= 10)
        game.booPlayable = PrintedFlagOf(source.NextBytes());
}

bool StoresParameterLines(const ParameterRecord& first)
{
    return EmulatorsStore::IsParameterDefined(first) || !first.strRangeParameter.isEmpty()
        || !first.Options.first().strValue.isEmpty();
}

// Reads the records into `games`, each filling the spare slot at its end:
// exactly `announced` of them when the file holds a count, else to the end.
// `step` runs every `stepSize` records with the count so far.
void ReadRecords(const RecordContext& context, LineSource& source, int version, qsizetype announced,
                 QList<GameRecord>& games, const GamesStore::ProgressStep& step, qsizetype stepSize)
{
    EmulatorsByName emulators(context.catalogue);
    SharedParts shared(source);
    qsizetype count = 0;
    while (!source.AtEnd()) {
        if (announced >= 0 && count == announced) {
            source.Skip();
            throw UnreadableLine{QStringLiteral("the file holds more games than the %1 its second line announces")
                                     .arg(announced)};
        }
        ReadRecord(context, emulators, shared, source, version, games.last());
        games.emplace_back();
        ++count;
        if (step && stepSize >= 1 && count % stepSize == 0)
            step(count, announced);
    }
    if (step && stepSize >= 1 && count % stepSize != 0)
        step(count, announced);
    // A file cut at a record boundary would lose the rest at the next save.
    if (announced >= 0 && count < announced) {
        throw UnreadableLine{QStringLiteral("the file ends after %1 of the %2 games its second line announces")
                                 .arg(count)
                                 .arg(announced),
                             false};
    }
}

} // namespace

ReadResult GamesStore::ReadGames(QIODevice& device, const QString& fileName, Catalogue& catalogue,
                                 const LegacyMediaNames& legacyNames, const ProgressStep& step)
{
    auto& games = CatalogueFiles::Games(catalogue);
    games = {GameRecord{}};
    LineSource source(device, fileName);
    return source.Read([&] {
        // Without its header the file could be anything, and loading it would
        // have it saved over: every games file Kavra wrote since its first
        // versions has one.
        const auto header = VersionOfHeader(source.Next(), CurrentVersion);
        if (!header)
            throw UnreadableLine{QStringLiteral("the file does not start with its version header (\"[VER 14]\")")};
        const int version = *header;
        qsizetype announced = -1;
        if (version >= 11) {
            const qint64 count = IntegerField<qint64>(source, source.NextBytes(), "the game count");
            if (count < 0)
                throw UnreadableLine{QStringLiteral("the game count %1 is negative").arg(count)};
            announced = count;
            // A record takes a few dozen bytes at least; a damaged count must not reserve more.
            games.reserve(std::min<qint64>(announced, source.FileSize() / 16) + 1);
        }
        const RecordContext context{catalogue, legacyNames};
        ReadRecords(context, source, version, announced, games, step, announced > 0 ? (announced + 99) / 100 : 0);
    });
}

namespace {

// The rating as written: halves, the only steps the program sets, without the
// general conversion.
void AppendRating(Utf8Builder& out, float rating)
{
    if (rating >= 0 && rating < 1e6f && rating * 2 == std::trunc(rating * 2)) {
        out += qint64(rating);
        if (rating != std::trunc(rating))
            out += QLatin1String(".5");
    } else {
        out += NumberText(rating);
    }
}

// One game record as written: every line ends in CR LF. `storesParameters`
// tells, per emulator, whether its games keep their parameter lines.
void AppendRecord(Utf8Builder& out, const Catalogue& catalogue, const QList<bool>& storesParameters,
                  const GameRecord& game)
{
    const QLatin1String crLf("\r\n");
    // Every value is written so that it reads back: a line break or a
    // separating bar in a text, a text beyond its bound or a number beyond
    // what the reader takes would make the whole file unreadable.
    const auto text = [&out](const QString& value, qsizetype bound, bool bars = false) {
        if (value.size() > bound)
            AppendStorable(out, FieldBounds::Bounded(value, bound), bars);
        else
            AppendStorable(out, value, bars);
    };
    const auto line = [&out, &text, crLf](const QString& value, qsizetype bound) {
        text(value, bound);
        out += crLf;
    };
    const auto flag = [&out](bool value) { out += value ? QLatin1String("-1 \r\n") : QLatin1String(" 0 \r\n"); };
    text(game.strName, FieldBounds::kName, true);
    out += u'|';
    text(game.strYear, FieldBounds::kYear, true);
    out += u'|';
    line(game.strManufacturer, FieldBounds::kName);
    line(game.strFile, FieldBounds::kPath);
    line(game.strVolumeName, FieldBounds::kName);
    line(game.strExtractionPath, FieldBounds::kPath);
    line(game.strZipElement, FieldBounds::kPath);
    flag(game.booUseZipNameAsIdentifier);
    flag(game.booFavourite);
    out += game.lngPlayCount;
    out += u'|';
    AppendRating(out, StorableRating(game.sngRating));
    out += u'|';
    out += DateTimeText(StorablePlayTime(game.dtePlayTime));
    for (const int number : {int(game.bytOrigin), int(game.bytGenre), int(game.bytDisplayType),
                             int(game.bytColourType), int(StorablePlayers(game.lngPlayers))}) {
        out += u'|';
        out += number;
    }
    out += crLf;
    line(game.strBatchFile, FieldBounds::kPath);
    line(game.strAltCommandLine, FieldBounds::kText);
    flag(game.booUseAltCommandLine);
    flag(game.booUseAlternateEXE);
    for (const MediaSearchPath& location : game.MediaLocations) {
        if (location.strLongName.size() <= FieldBounds::kName && location.strShortName.size() <= FieldBounds::kName
            && location.strSearchPath.size() <= FieldBounds::kPath) {
            AppendMediaLocationLine(out, location, true);
        } else {
            MediaSearchPath bounded = location;
            FieldBounds::Fit(bounded);
            AppendMediaLocationLine(out, bounded, true);
        }
        out += crLf;
    }
    out += MediaPathEnd;
    out += crLf;
    // A game kept for an emulator that is missing goes back under its name.
    if (game.intEmulator == 0 && !game.strOrphanedEmulator.isEmpty()) {
        for (const QStringView orphanLine : QStringView(game.strOrphanedEmulator).split(u'\n')) {
            out += orphanLine;
            out += crLf;
        }
        flag(game.booPlayable);
        return;
    }
    const auto& emulators = CatalogueFiles::Emulators(catalogue);
    const bool known = game.intEmulator >= 0 && game.intEmulator < emulators.size();
    if (known)
        AppendStorable(out, emulators[game.intEmulator].strName);
    out += crLf;
    if (known && storesParameters[game.intEmulator]) {
        for (const QString& value : game.ParameterValues) {
            text(value, FieldBounds::kName, true);
            out += u'|';
        }
        out += crLf;
        for (bool on : game.ParameterOn)
            out += on ? u'1' : u'0';
        out += crLf;
    } else {
        out += QLatin1String("\r\n\r\n");
    }
    flag(game.booPlayable);
}

} // namespace

namespace {

bool WriteGames(QIODevice& file, const Catalogue& catalogue, QString& reason)
{
    const auto& games = CatalogueFiles::Games(catalogue);
    QList<bool> storesParameters;
    for (const EmulatorRecord& emulator : CatalogueFiles::Emulators(catalogue))
        storesParameters.append(StoresParameterLines(emulator.Parameters.first()));

    // The file is built in pieces of a few thousand games, by two threads
    // taking turns: while one writes its piece, the other builds the next.
    // Nothing larger than two pieces is ever held.
    constexpr qsizetype GamesPerPiece = 3000;
    const qsizetype pieces = std::max<qsizetype>(1, (games.size() + GamesPerPiece - 1) / GamesPerPiece);
    std::mutex turnLock;
    std::condition_variable turnTaken;
    qsizetype turn = 0; // the piece to be written next
    bool failed = false;
    QString failure;
    const auto buildAndWrite = [&](QIODevice& device, qsizetype first) {
        Utf8Builder out(GamesPerPiece * 512);
        for (qsizetype piece = first; piece < pieces; piece += 2) {
            out.Clear();
            if (piece == 0) {
                // Counted here, while the other thread builds the next piece.
                const qsizetype count = std::count_if(games.cbegin(), games.cend(),
                                                      [](const GameRecord& game) { return !game.IsUnused(); });
                out += QLatin1String("[VER ");
                out += GamesStore::CurrentVersion;
                out += QLatin1String("]\r\n");
                out += count;
                out += QLatin1String("\r\n");
            }
            const qsizetype end = std::min(games.size(), (piece + 1) * GamesPerPiece);
            for (qsizetype i = piece * GamesPerPiece; i < end; ++i) {
                if (!games[i].IsUnused())
                    AppendRecord(out, catalogue, storesParameters, games[i]);
            }
            std::unique_lock lock(turnLock);
            turnTaken.wait(lock, [&] { return turn == piece || failed; });
            if (failed)
                return;
            lock.unlock();
            QString why;
            const bool written = WriteInPieces(device, out.View(), why);
            lock.lock();
            failed = !written;
            if (failed)
                failure = why;
            ++turn;
            turnTaken.notify_all();
        }
    };
    std::jthread other;
    if (pieces > 1)
        other = std::jthread(buildAndWrite, std::ref(file), 1);
    buildAndWrite(file, 0);
    if (other.joinable())
        other.join();
    reason = failure;
    return !failed;
}

} // namespace

FileContent GamesStore::Content(const Catalogue& catalogue)
{
    return [&catalogue](QIODevice& file, QString& reason) { return WriteGames(file, catalogue, reason); };
}

QString GamesStore::GameListText(const Catalogue& catalogue, GameId id)
{
    const GameRecord& game = catalogue.game(id);
    const QString& emulator = catalogue.emulatorOf(game).strName;
    // Built in one allocation: this runs for every listed game at start-up.
    QString text;
    text.reserve(game.strName.size() + game.strManufacturer.size() + game.strYear.size() + emulator.size() + 7);
    text += game.strName;
    if (!game.strManufacturer.isEmpty()) {
        text += QStringView(u" © ");
        text += game.strManufacturer;
    }
    if (!game.strYear.isEmpty()) {
        text += game.strManufacturer.isEmpty() ? QStringView(u" © ") : QStringView(u" ");
        text += game.strYear;
    }
    text += QStringView(u" [");
    text += emulator;
    text += u']';
    return text;
}

} // namespace kavra
