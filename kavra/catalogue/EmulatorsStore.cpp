#include "catalogue/EmulatorsStore.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueFiles.h"

#include "catalogue/FieldBounds.h"
#include "catalogue/LineSource.h"
#include "catalogue/ReadResult.h"
#include "files/PathNames.h"
#include "files/TextFile.h"
#include "prompts/Prompter.h"
#include "text/AnsiText.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace kavra {

namespace {

const QString GameInfoKey = QStringLiteral("GAMEINFOFILE:");
const QString AdvancedInfo = QStringLiteral("ADVANCED_PARAMETER_INFO");
const QString AdvancedInfoEnd = QStringLiteral("ADVANCED_PARAMETER_INFO_END");

// A flag line is true when its last non-blank character is "1".
QString RightTrimmed(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

bool FlagOf(const QString& line)
{
    return RightTrimmed(line).endsWith(u'1');
}

float FloatLine(LineSource& source)
{
    return Required(FloatOf(ParseNumber(source.Next())), "the range value is not a number");
}

MediaSearchPath NamedLocation(const QString& name, const QString& path, qint32 type)
{
    return MediaSearchPath{name, name, path, type, false};
}

void ReadGameInfoBlock(EmulatorRecord& e, LineSource& source)
{
    e.strGameInfoFile = source.NextTrimmed();
    e.strEndOfBlockIdentifier = source.Next();
    e.strGameIdentifier = source.Next();
    e.strInformationBlockIdentifier = source.Next();
    e.strCloneVariantIdentifier = source.Next();
    e.booDisplayAllInfo = FlagOf(source.Next());
    e.booDisplayAllIfNotFound = FlagOf(source.Next());
}

void ReadOptions(ParameterRecord& p, LineSource& source, int version)
{
    p.Options.clear();
    QString defaultLine = source.NextTrimmed();
    for (;;) {
        ParameterOption option;
        option.booDefault = FlagOf(defaultLine);
        option.intINIEntryLength =
            Required(ParseInteger<qint16>(source.Next()), "the option's key length is not a whole number");
        option.strValue = source.Next();
        option.strDescription = source.Next();
        if (version >= 9)
            option.strImportQuestion = source.Next();
        p.Options.append(option);
        const QString next = source.Next();
        if (next.left(27) == AdvancedInfoEnd)
            return;
        defaultLine = RightTrimmed(next);
    }
}

ParameterRecord ReadParameter(const QString& parameterLine, LineSource& source, int version)
{
    ParameterRecord p;
    p.strParameter = parameterLine;
    p.strDescription = source.Next();
    if (version >= 2)
        p.strOutputFile = source.NextTrimmed();
    if (version >= 8)
        p.strImportQuestion = source.NextTrimmed();
    p.intGroup = Required(ParseInteger<qint16>(source.Next()), "the parameter group is not a whole number");
    p.bytType = Required(ParseInteger<quint8>(source.Next()), "the parameter type is not a number from 0 to 255");
    if (version < 2)
        return p;
    if (TypeKeepsINIEntryLength(p.bytType))
        p.intINIEntryLength =
            Required(ParseInteger<qint16>(source.Next()), "the parameter's key length is not a whole number");
    p.bytAdvancedKind =
        Required(ParseInteger<quint8>(source.Next()), "the advanced kind is not a number from 0 to 255");
    if (p.bytAdvancedKind == advancedkindRange) {
        p.strRangeParameter = source.Next();
        p.sngDefault = FloatLine(source);
        p.sngLargeIncrement = FloatLine(source);
        p.sngMaximum = FloatLine(source);
        p.sngMinimum = FloatLine(source);
        p.sngSmallIncrement = FloatLine(source);
        p.bytValueKind =
            Required(ParseInteger<quint8>(source.Next()), "the value kind is not a number from 0 to 255");
    }
    QString line = source.Next();
    if (line.left(23) == AdvancedInfo) {
        ReadOptions(p, source, version);
        line = source.Next();
    }
    p.booDefault = FlagOf(line);
    return p;
}

void AppendParameterLines(QStringList& lines, const ParameterRecord& p)
{
    lines << p.strParameter << p.strDescription << p.strOutputFile << p.strImportQuestion
          << PrintedNumber(int(p.intGroup)) << PrintedNumber(int(p.bytType));
    if (TypeKeepsINIEntryLength(p.bytType))
        lines << PrintedNumber(int(p.intINIEntryLength));
    lines << PrintedNumber(int(p.bytAdvancedKind));
    if (p.bytAdvancedKind == advancedkindRange) {
        lines << p.strRangeParameter << PrintedNumber(p.sngDefault) << PrintedNumber(p.sngLargeIncrement)
              << PrintedNumber(p.sngMaximum) << PrintedNumber(p.sngMinimum)
              << PrintedNumber(p.sngSmallIncrement) << PrintedNumber(int(p.bytValueKind));
    }
    if (!p.Options.first().strValue.isEmpty()) {
        lines << AdvancedInfo;
        for (const ParameterOption& o : p.Options) {
            lines << PrintedFlag(o.booDefault) << PrintedNumber(int(o.intINIEntryLength)) << o.strValue
                  << o.strDescription << o.strImportQuestion;
        }
        lines << AdvancedInfoEnd;
    }
    lines << (p.booDefault ? QStringLiteral("1") : QStringLiteral("0"));
}

QString Keyword(const char* key, bool flag)
{
    return QLatin1String(key) + FlagText(flag);
}

} // namespace

bool EmulatorsStore::IsParameterDefined(const ParameterRecord& p)
{
    if (!p.strParameter.isEmpty())
        return true;
    if (p.bytType != ptAdvancedSwitch && p.bytType != ptAdvancedConfigEntry)
        return false;
    if (p.bytAdvancedKind == advancedkindRange)
        return !p.strRangeParameter.isEmpty();
    return !p.Options.first().strValue.isEmpty();
}

EmulatorRecord EmulatorsStore::ReadBlock(const BlockTexts& texts, LineSource& source, const QString& nameLine,
                                         int version)
{
    EmulatorRecord e;
    e.strName = nameLine;
    if (version >= 10)
        e.strSystem = source.Next();
    if (version >= 11)
        e.strVersion = source.Next();
    e.strEXE = source.NextTrimmed();
    if (version >= 10)
        e.strAlternateEXE = source.NextTrimmed();
    e.strInfoFile = source.NextTrimmed();
    e.strConfigurationFile = source.NextTrimmed();
    e.strIconFile = source.NextTrimmed();
    if (e.strIconFile.isEmpty())
        e.strIconFile = texts.defaultIconFile;

    if (version >= 10) {
        e.MediaLocations.clear();
        for (QString line = source.Next(); line != MediaPathEnd; line = source.Next())
            e.MediaLocations.append(ParseMediaLocationLine(line, false));
        if (e.MediaLocations.isEmpty())
            e.MediaLocations.append(MediaSearchPath{});
    } else {
        e.MediaLocations = {NamedLocation(texts.legacyNames.preview, source.NextTrimmed(), mediatypePicture)};
    }
    if (version >= 5)
        e.strPreviewImage = source.NextTrimmed();
    if (version >= 6 && version <= 9) {
        const struct {
            const QString& name;
            qint32 type;
        } legacy[] = {{texts.legacyNames.flyer, mediatypePicture},
                      {texts.legacyNames.cabinet, mediatypePicture},
                      {texts.legacyNames.information, mediatypeText}};
        for (const auto& item : legacy) {
            const QString path = source.NextTrimmed();
            if (!path.isEmpty())
                e.MediaLocations.append(NamedLocation(item.name, path, item.type));
        }
    }
    if (version >= 1)
        e.dblGroups = ParseNumber(source.NextTrimmed()).value_or(0);

    QString line = source.NextTrimmed();
    if (line.left(13) == GameInfoKey) {
        ReadGameInfoBlock(e, source);
        line = source.Next();
    }
    bool first = true;
    while (!line.startsWith(QLatin1String("DIRECTLAUNCH"))) {
        ParameterRecord p = ReadParameter(line, source, version);
        if (first)
            e.Parameters[0] = p;
        else
            e.Parameters.append(p);
        first = false;
        line = source.Next();
    }

    e.booDirectLaunch = FlagOf(line);
    e.booUseTSRs = FlagOf(source.NextTrimmed());
    if (version >= 4)
        e.booProcessZips = FlagOf(source.NextTrimmed());
    e.booSingleGameEmulator = FlagOf(source.NextTrimmed());
    if (e.booSingleGameEmulator) {
        e.booParametersBeforeFile = true;
        e.booSingleImage = false;
        e.booIncludeFullPath = false;
    } else {
        e.strExtractDirectory = source.NextTrimmed().mid(15);
        e.booParametersBeforeFile = FlagOf(source.NextTrimmed());
        e.booSingleImage = FlagOf(source.NextTrimmed());
        if (version >= 7)
            e.booMultipleImages = FlagOf(source.NextTrimmed());
        e.booIncludeFullPath = FlagOf(source.NextTrimmed());
    }
    if (version >= 10)
        e.booUseAlternateEXE = FlagOf(source.NextTrimmed());
    else if (version >= 6)
        source.Skip();
    return e;
}

QStringList EmulatorsStore::BlockLines(const EmulatorRecord& e)
{
    QStringList lines;
    lines << e.strName << e.strSystem << e.strVersion << e.strEXE << e.strAlternateEXE << e.strInfoFile
          << e.strConfigurationFile << e.strIconFile;
    for (const MediaSearchPath& location : e.MediaLocations)
        lines << MediaLocationLine(location, false);
    lines << MediaPathEnd << e.strPreviewImage << PrintedNumber(e.dblGroups);
    if (!(e.strGameInfoFile + e.strEndOfBlockIdentifier + e.strGameIdentifier + e.strInformationBlockIdentifier
          + e.strCloneVariantIdentifier)
             .isEmpty()) {
        lines << GameInfoKey << e.strGameInfoFile << e.strEndOfBlockIdentifier << e.strGameIdentifier
              << e.strInformationBlockIdentifier << e.strCloneVariantIdentifier
              << Keyword("DISPLAY ALL GAME BLOCK:", e.booDisplayAllInfo)
              << Keyword("CONDITIONAL GAME BLOCK DISPLAY:", e.booDisplayAllIfNotFound);
    }
    for (const ParameterRecord& p : e.Parameters) {
        if (IsParameterDefined(p))
            AppendParameterLines(lines, p);
    }
    lines << Keyword("DIRECTLAUNCH:", e.booDirectLaunch) << Keyword("INCLUDE TSRS:", e.booUseTSRs)
          << Keyword("PROCESS ZIPS:", e.booProcessZips) << Keyword("ONEOFF:", e.booSingleGameEmulator);
    if (!e.booSingleGameEmulator) {
        lines << QStringLiteral("EXTRACTIONPATH:") + e.strExtractDirectory
              << Keyword("PARAMPOS:", e.booParametersBeforeFile) << Keyword("SINGLEIMAGE:", e.booSingleImage)
              << PrintedFlag(e.booMultipleImages) << Keyword("FULLIMAGEPATH:", e.booIncludeFullPath);
    }
    lines << PrintedFlag(e.booUseAlternateEXE);
    return lines;
}

namespace {

QString HeaderLine()
{
    return QStringLiteral("[VER %1]").arg(EmulatorsStore::CurrentVersion);
}

// Reads the header; an unversioned file starts directly with a block, whose
// name line is given back to the source.
int ReadHeader(LineSource& source)
{
    if (const auto version = VersionOfHeader(source.Next(), EmulatorsStore::CurrentVersion))
        return *version;
    source.Back();
    return 0;
}

} // namespace

ReadResult EmulatorsStore::ReadEmulators(QIODevice& device, const QString& fileName, const BlockTexts& texts,
                                         Catalogue& catalogue)
{
    LineSource source(device, fileName);
    return source.Read([&] {
        const int version = ReadHeader(source);
        while (!source.AtEnd()) {
            const QString name = source.Next();
            catalogue.AddEmulator(ReadBlock(texts, source, name, version));
        }
    });
}

FileContent EmulatorsStore::Content(const Catalogue& catalogue)
{
    const auto& emulators = CatalogueFiles::Emulators(catalogue);
    QList<const EmulatorRecord*> sorted;
    for (qsizetype i = 0; i + 1 < emulators.size(); ++i) {
        if (!emulators[i].booFavouritesEmulator && !emulators[i].booDeleted)
            sorted.append(&emulators[i]);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const EmulatorRecord* a, const EmulatorRecord* b) {
        return a->strName.compare(b->strName, Qt::CaseInsensitive) < 0;
    });
    QStringList lines{HeaderLine()};
    for (const EmulatorRecord* e : sorted)
        lines += BlockLines(*e);
    return LinesContent(lines);
}

QStringList EmulatorsStore::SingleEmulatorLines(const EmulatorRecord& emulator)
{
    return QStringList{HeaderLine()} + BlockLines(emulator);
}

ReadResult EmulatorsStore::ReadEmulatorFile(const QString& path, const BlockTexts& texts, EmulatorRecord& emulator)
{
    return ReadDataFile(path, path, [&](QIODevice& file) {
        LineSource source(file, path);
        return source.Read([&] {
            const int version = ReadHeader(source);
            if (source.AtEnd())
                throw UnreadableLine{QStringLiteral("the file holds no emulator"), false};
            const QString name = source.Next();
            emulator = ReadBlock(texts, source, name, version);
        });
    });
}

} // namespace kavra
