#include "catalogue/GamesStore.h"

#include "catalogue/EmulatorsStore.h"
#include "catalogue/LineSource.h"
#include "files/PathNames.h"
#include "files/TextFile.h"
#include "prompts/Prompter.h"
#include "shell/AppContext.h"
#include "text/AnsiText.h"

#include <QFile>
#include <QHash>
#include <QSet>

namespace kavra {

namespace {

bool PrintedFlagOf(const QString& line)
{
    return line != QLatin1String(" 0 ");
}

// A standing-data index and its text; an index beyond the list makes the file unreadable.
void TakeStandingData(const QStringList& list, QStringView field, quint8& index, QString& text)
{
    index = field.isEmpty() ? 0 : Required(ParseInteger<quint8>(field));
    if (index >= list.size())
        throw UnreadableLine{};
    text = list[index];
}

void ReadStatistics(const Catalogue& catalogue, GameRecord& game, QStringView line)
{
    const QList<QStringView> fields = line.split(u'|');
    game.lngPlayCount = Required(ParseInteger<qint32>(fields.value(0)));
    const QStringView rating = fields.value(1);
    game.sngRating = rating.isEmpty() ? 0 : float(Required(ParseNumber(rating)));
    const QStringView playTime = fields.value(2);
    game.dtePlayTime = playTime.isEmpty() ? 0 : Required(ParseDateTime(playTime.toString()));
    TakeStandingData(catalogue.gstrOrigins, fields.value(3), game.bytOrigin, game.strOrigin);
    TakeStandingData(catalogue.gstrGenres, fields.value(4), game.bytGenre, game.strGenre);
    TakeStandingData(catalogue.gstrDisplayTypes, fields.value(5), game.bytDisplayType, game.strDisplayType);
    TakeStandingData(catalogue.gstrColourTypes, fields.value(6), game.bytColourType, game.strColourType);
    // The players are the text after the seventh "|", to the end of the line.
    qsizetype bar = -1;
    for (int k = 0; k < 7 && bar < line.size(); ++k) {
        bar = line.indexOf(u'|', bar + 1);
        if (bar < 0)
            break;
    }
    game.lngPlayers = bar >= 0 ? Required(ParseInteger<quint8>(line.mid(bar + 1))) : 1;
}

// Before the values were indices, distinct-set parameters stored the option text.
QString OptionIndexOf(const ParameterRecord& parameter, const QString& value)
{
    const QString wanted = value.trimmed().toLower();
    for (qsizetype k = 0; k < parameter.Options.size(); ++k) {
        if (parameter.Options[k].strValue.trimmed().toLower() == wanted)
            return QString::number(k);
    }
    return QString();
}

void ReadParameterValues(GameRecord& game, const QList<ParameterRecord>& parameters, const QString& line,
                         int version)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const qsizetype bar = line.indexOf(u'|', start);
        if (bar < 0)
            return;
        QString value = line.mid(start, bar - start);
        start = bar + 1;
        if (version < 5 && !value.isEmpty())
            value = OptionIndexOf(parameters[i], value);
        game.ParameterValues[i] = value;
    }
}

void AddLegacyMedia(const AppContext& context, GameRecord& game)
{
    const auto& texts = context.localiser;
    const struct {
        const QString& path;
        const char* longName;
        int shortText;
        qint32 type;
    } legacy[] = {
        {game.strPreviewImage, "Gameplay image", 225, mediatypePicture},
        {game.strFlyerImage, "Flyer image", 227, mediatypePicture},
        {game.strCabinetImage, "Cabinet image", 229, mediatypePicture},
        {game.strInfoFile, "Game information", 231, mediatypeText},
    };
    QList<MediaSearchPath> locations;
    for (const auto& item : legacy) {
        if (!item.path.isEmpty())
            locations.append({QLatin1String(item.longName), texts.RuntimeTextItem(item.shortText), item.path,
                              item.type, false});
    }
    if (!locations.isEmpty())
        game.MediaLocations = locations;
}

// Emulator names are looked up once per game; the first of equal names wins.
class EmulatorsByName {
public:
    explicit EmulatorsByName(const Catalogue& catalogue)
    {
        const auto& emulators = catalogue.gudtEmulators;
        for (qsizetype i = emulators.size() - 2; i >= 0; --i)
            m_indices.insert(emulators[i].strName.toCaseFolded(), int(i));
    }
    int IndexOf(QStringView name) const { return m_indices.value(name.toString().toCaseFolded(), 0); }

private:
    QHash<QString, int> m_indices;
};

// Years, makers and media captions repeat across thousands of games; equal
// texts share one copy, which keeps a large catalogue small in memory.
class TextPool {
public:
    QString Shared(const QString& text)
    {
        if (text.isEmpty())
            return QString();
        return *m_texts.insert(text);
    }

    // Games of one emulator mostly share their on/off pattern and have no
    // parameter values; such lists are shared too (a change copies them).
    QList<bool> SharedOnOff(const QList<bool>& onOff) { return *m_onOff.insert(onOff); }
    QList<QString> SharedValues(const QList<QString>& values)
    {
        if (!std::all_of(values.cbegin(), values.cend(), [](const QString& v) { return v.isEmpty(); }))
            return values;
        auto empty = m_emptyValues.constFind(values.size());
        if (empty == m_emptyValues.cend())
            empty = m_emptyValues.insert(values.size(), values);
        return *empty;
    }

private:
    QSet<QString> m_texts;
    QSet<QList<bool>> m_onOff;
    QHash<qsizetype, QList<QString>> m_emptyValues;
};

GameRecord ReadRecord(const AppContext& context, const EmulatorsByName& emulators, TextPool& pool,
                      LineSource& source, int version)
{
    const Catalogue& catalogue = context.catalogue;
    GameRecord game;
    const QString nameLine = source.Next();
    if (version >= 6) {
        const QStringList parts = nameLine.split(u'|');
        game.strName = parts.value(0);
        game.strYear = pool.Shared(parts.value(1));
        game.strManufacturer = pool.Shared(parts.mid(2).join(u'|'));
    } else {
        game.strName = nameLine;
    }
    game.strFile = source.Next();
    if (version >= 14)
        game.strVolumeName = source.Next();
    game.strExtractionPath = source.Next();
    game.strZipElement = source.Next();
    game.booUseZipNameAsIdentifier = PrintedFlagOf(source.Next());
    if (version >= 8)
        game.booFavourite = PrintedFlagOf(source.Next());
    if (version >= 6)
        ReadStatistics(catalogue, game, source.Next());
    else
        game.lngPlayers = 1;
    if (version >= 12) {
        game.strBatchFile = source.Next();
        game.strAltCommandLine = source.Next();
        game.booUseAltCommandLine = PrintedFlagOf(source.Next());
        game.booUseAlternateEXE = PrintedFlagOf(source.Next());
    }
    if (version >= 9) {
        game.MediaLocations.clear();
        for (QString line = source.Next(); line != MediaPathEnd; line = source.Next()) {
            MediaSearchPath location = ParseMediaLocationLine(line, version >= 13);
            location.strLongName = pool.Shared(location.strLongName);
            location.strShortName = pool.Shared(location.strShortName);
            game.MediaLocations.append(location);
        }
        if (game.MediaLocations.isEmpty())
            game.MediaLocations.append(MediaSearchPath{});
    } else {
        game.strPreviewImage = source.Next();
        if (version >= 3)
            game.strFlyerImage = source.Next();
        if (version >= 4)
            game.strCabinetImage = source.Next();
    }
    game.intEmulator = emulators.IndexOf(source.Next());
    if (version < 9) {
        game.strInfoFile = source.Next();
        AddLegacyMedia(context, game);
    }

    const auto& parameters = catalogue.gudtEmulators[game.intEmulator].Parameters;
    game.ParameterOn = QList<bool>(parameters.size(), false);
    game.ParameterValues = QList<QString>(parameters.size());
    if (version >= 2) {
        const QString values = source.Next();
        if (!values.isEmpty())
            ReadParameterValues(game, parameters, values, version);
    }
    const QString onOff = source.Next();
    for (qsizetype i = 0; i < game.ParameterOn.size(); ++i)
        game.ParameterOn[i] = onOff.mid(i, 1) != QLatin1String("0");
    if (version >= 10)
        game.booPlayable = PrintedFlagOf(source.Next());
    game.ParameterOn = pool.SharedOnOff(game.ParameterOn);
    game.ParameterValues = pool.SharedValues(game.ParameterValues);
    return game;
}

bool StoresParameterLines(const ParameterRecord& first)
{
    return EmulatorsStore::IsParameterDefined(first) || !first.strRangeParameter.isEmpty()
        || !first.Options.first().strValue.isEmpty();
}

void ShowMessage60(AppContext& context)
{
    context.localiser.DisplayMessage(60, QString(), msgbox::Exclamation);
}

} // namespace

bool GamesStore::ReadGamesFile(AppContext& context, const ProgressStep& step)
{
    auto& games = context.catalogue.gudtGames;
    games = {GameRecord{}};
    bool opened = false;
    LineSource source(context.AppFile(QString::fromLatin1(FileName)), &opened);
    if (!opened)
        return false;
    try {
        if (source.AtEnd())
            return true;
        int version = 0;
        const QString first = source.Next();
        if (const auto header = VersionOfHeader(first))
            version = *header;
        else
            source.Back(); // an unversioned file starts with the first game
        qsizetype announced = -1;
        if (version >= 11) {
            announced = Required(ParseInteger<qint64>(source.Next()));
            games.reserve(announced + 1);
        }
        const EmulatorsByName emulators(context.catalogue);
        TextPool pool;
        const qsizetype stepSize = announced > 0 ? announced / 10 : 0;
        qsizetype count = 0;
        while (!source.AtEnd()) {
            if (announced >= 0 && count >= announced)
                throw UnreadableLine{};
            games.last() = ReadRecord(context, emulators, pool, source, version);
            games.append(GameRecord{});
            ++count;
            if (step && stepSize >= 1 && count % stepSize == 0)
                step();
        }
        return true;
    } catch (const UnreadableLine&) {
        return false;
    }
}

void GamesStore::AppendRecord(QString& out, const AppContext& context, const GameRecord& game)
{
    // Appended piece by piece: this runs once per game on every save.
    const auto& emulator = context.catalogue.gudtEmulators.value(game.intEmulator);
    const QLatin1String crLf("\r\n");
    const auto line = [&out, crLf](QStringView text) {
        out += text;
        out += crLf;
    };
    const auto flag = [&line](bool value) { line(value ? u"-1 " : u" 0 "); };
    const auto fields = [&out](std::initializer_list<QString> values) {
        bool first = true;
        for (const QString& value : values) {
            if (!first)
                out += u'|';
            out += value;
            first = false;
        }
    };
    fields({game.strName, game.strYear, game.strManufacturer});
    out += crLf;
    line(game.strFile);
    line(game.strVolumeName);
    line(game.strExtractionPath);
    line(game.strZipElement);
    flag(game.booUseZipNameAsIdentifier);
    flag(game.booFavourite);
    fields({QString::number(game.lngPlayCount), NumberText(game.sngRating), DateTimeText(game.dtePlayTime),
            QString::number(game.bytOrigin), QString::number(game.bytGenre), QString::number(game.bytDisplayType),
            QString::number(game.bytColourType), QString::number(game.lngPlayers)});
    out += crLf;
    line(game.strBatchFile);
    line(game.strAltCommandLine);
    flag(game.booUseAltCommandLine);
    flag(game.booUseAlternateEXE);
    for (const MediaSearchPath& location : game.MediaLocations) {
        AppendMediaLocationLine(out, location, true);
        out += crLf;
    }
    line(MediaPathEnd);
    line(emulator.strName);
    if (StoresParameterLines(emulator.Parameters.first())) {
        for (const QString& value : game.ParameterValues) {
            out += value;
            out += u'|';
        }
        out += crLf;
        for (bool on : game.ParameterOn)
            out += on ? u'1' : u'0';
        out += crLf;
    } else {
        out += crLf;
        out += crLf;
    }
    flag(game.booPlayable);
}

bool GamesStore::WriteGamesFile(const AppContext& context)
{
    const auto& games = context.catalogue.gudtGames;
    QString records;
    records.reserve(games.size() * 400);
    qsizetype count = 0;
    for (const GameRecord& game : games) {
        if (game.IsUnused())
            continue;
        AppendRecord(records, context, game);
        ++count;
    }
    const QString header = QStringLiteral("[VER %1]\r\n%2\r\n").arg(CurrentVersion).arg(count);
    return WriteFileAtomically(context.AppFile(QString::fromLatin1(FileName)), EncodeAnsi(header + records));
}

void GamesStore::ImportRunStatistics(AppContext& context)
{
    const QString path = context.AppFile(QString::fromLatin1(RunStatsFileName));
    const QString text = ReadWholeFile(path);
    if (text.isEmpty())
        return;
    struct Session {
        QString file;
        QString emulator;
        double duration;
    };
    QList<Session> sessions;
    for (const QString& record : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QStringList fields = record.split(QChar(0xAC));
        const auto duration = fields.size() == 3 ? ParseDateTime(fields[2]) : std::nullopt;
        if (!duration) {
            ShowMessage60(context);
            return;
        }
        sessions.append({fields[0], fields[1], *duration});
    }
    auto& catalogue = context.catalogue;
    for (const Session& session : sessions) {
        for (GameRecord& game : catalogue.gudtGames) {
            if (game.strName.isEmpty())
                continue;
            const QString& emulator = catalogue.gudtEmulators.value(game.intEmulator).strName;
            if (emulator.compare(session.emulator, Qt::CaseInsensitive) != 0)
                continue;
            if (kavra::FileName(game.strFile, true, PathStyle::Windows).compare(session.file, Qt::CaseInsensitive) != 0
                && kavra::FileName(game.strFile, true).compare(session.file, Qt::CaseInsensitive) != 0)
                continue;
            ++game.lngPlayCount;
            game.dtePlayTime += session.duration;
        }
    }
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    if (!QFile::remove(path))
        ShowMessage60(context);
}

QString GamesStore::GameListText(const AppContext& context, int gameIndex)
{
    const GameRecord& game = context.catalogue.gudtGames.at(gameIndex);
    QString text = game.strName;
    if (!game.strManufacturer.isEmpty())
        text += QStringLiteral(" © ") + game.strManufacturer;
    if (!game.strYear.isEmpty())
        text += (game.strManufacturer.isEmpty() ? QStringLiteral(" © ") : QStringLiteral(" ")) + game.strYear;
    return text + QStringLiteral(" [") + context.catalogue.gudtEmulators.value(game.intEmulator).strName + u']';
}

qsizetype GamesStore::CountGames(const AppContext& context, int emulatorIndex)
{
    const auto& games = context.catalogue.gudtGames;
    if (emulatorIndex < 0)
        return games.size() - 2;
    return std::count_if(games.cbegin(), games.cend(),
                         [emulatorIndex](const GameRecord& game) { return game.intEmulator == emulatorIndex; });
}

} // namespace kavra
