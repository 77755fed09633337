#include "app/Settings.h"

#include "catalogue/DataFormat.h"
#include "catalogue/LineSource.h"
#include "files/TextFile.h"
#include "text/AnsiText.h"

#include <QFile>
#include <QFileInfo>

#include <QStringList>

namespace kavra {

namespace {

// Settings lines are read whole and trimmed; most values follow a fixed key.
QString Stripped(LineSource& source, int count)
{
    return source.NextTrimmed().mid(count);
}

bool FlagUnlessZero(LineSource& source)
{
    return !source.NextTrimmed().endsWith(u'0');
}

bool FlagWhenOne(LineSource& source)
{
    return source.NextTrimmed().endsWith(u'1');
}

MediaSearchPath LegacyMediaLocation(const QString& longName, const QString& shortName,
                                    const QString& path, qint32 type)
{
    return MediaSearchPath{longName, shortName, path, type, false};
}

QList<MediaSearchPath> ReadMediaLocations(LineSource& source)
{
    QList<MediaSearchPath> locations;
    for (QString line = source.NextTrimmed(); line != MediaPathEnd; line = source.NextTrimmed())
        locations.append(ParseMediaLocationLine(line, false));
    if (locations.isEmpty())
        locations.append(MediaSearchPath{});
    return locations;
}

// Files before the media location list held four fixed path lines.
QList<MediaSearchPath> ReadLegacyMediaLocations(LineSource& source, int version)
{
    QList<MediaSearchPath> locations(4);
    locations[0] = LegacyMediaLocation(QStringLiteral("Gameplay image"), QStringLiteral("Preview"),
                                       Stripped(source, 13), mediatypePicture);
    if (version >= 6) {
        locations[1] = LegacyMediaLocation(QStringLiteral("Flyer image"), QStringLiteral("Flyer"),
                                           Stripped(source, 11), mediatypePicture);
        locations[2] = LegacyMediaLocation(QStringLiteral("Cabinet image"), QStringLiteral("Cabinet"),
                                           Stripped(source, 13), mediatypePicture);
    }
    locations[3] = LegacyMediaLocation(QStringLiteral("Game information"), QStringLiteral("Information"),
                                       Stripped(source, 17), mediatypeText);
    if (version < 7)
        source.Skip();
    return locations;
}

int ReadVersion(LineSource& source)
{
    const auto version = VersionOfHeader(source.NextTrimmed(), Settings::CurrentVersion);
    if (!version)
        return 0; // the line was the section line
    source.Skip(); // "[SETTINGS]"
    return *version;
}

} // namespace

ReadResult Settings::ReadSettings(QIODevice& device, const QString& fileName)
{
    LineSource source(device, fileName);
    return source.Read([&] {
        const int version = ReadVersion(source);
        ReadPathsAndDisplayLines(source, version);
        ReadSessionLines(source, version);
        ReadWindowLines(source, version);
    });
}

ReadResult Settings::ReadSettings(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return ReadDataFile(path, name, [&](QIODevice& file) { return ReadSettings(file, name); });
}

// Lines 3 to 16: folders, media locations, the oldest flags, font and language.
void Settings::ReadPathsAndDisplayLines(LineSource& source, int version)
{
    gstrEmulatorPath = Stripped(source, 14);
    gstrEmulationPath = Stripped(source, 15);
    gudtDefaultMediaLocations = version >= 15 ? ReadMediaLocations(source)
                                              : ReadLegacyMediaLocations(source, version);
    gbooDynamicReading = FlagUnlessZero(source);
    if (version < 10)
        source.Skip();
    gbooShowListCount = FlagUnlessZero(source);
    gbooUseDefaultViewers = FlagUnlessZero(source);
    gbooDeleteExtractedFiles = FlagUnlessZero(source);
    gbooDisplayCommandLine = FlagUnlessZero(source);
    gbooDisableScreenSaver = FlagUnlessZero(source);
    gbooSelectByRow = FlagUnlessZero(source);
    gbooMinimiseDuringEmulation = FlagUnlessZero(source);
    gstrFont = Stripped(source, 9);
    gstrLanguage = Stripped(source, 13);
    if (version >= 1) {
        const quint8 type = Required(ParseInteger<quint8>(Stripped(source, 14)),
                                     "the emulator list type is not a number from 0 to 255");
        gbytEmulatorListType = type > 2 ? 0 : type;
    }
    if (version < 16)
        source.Skip();
}

// Lines 17 to 29: views, selection, launching and information text.
void Settings::ReadSessionLines(LineSource& source, int version)
{
    if (version >= 2) {
        const QString view = source.NextTrimmed();
        if (!view.isEmpty() && view.back().isDigit())
            gbytParameterView = quint8(view.back().digitValue());
        gbooOutputToScreen = !source.NextTrimmed().endsWith(u'1');
    }
    if (version >= 3) {
        const QString line = source.NextTrimmed();
        const qsizetype equals = line.indexOf(u'=');
        gintCurrentGroup = equals < 0 ? qint16(-1)
                                      : Required(ParseInteger<qint16>(line.mid(equals + 1)),
                                                 "the current emulator group is not a whole number");
    }
    if (version >= 4)
        gstrSelectedEmulatorNames = Stripped(source, 19);
    if (version >= 5) {
        const QString mode = source.NextTrimmed();
        glngPreviewMode = !mode.isEmpty() && mode.back().isDigit() ? mode.back().digitValue() : 0;
        gbooAlwaysUpdateGames = FlagWhenOne(source);
        gbooDisableWindowsKeys = FlagWhenOne(source);
        gbooFlatListViews = FlagWhenOne(source);
    }
    if (version >= 7)
        gbooSmoothImages = FlagWhenOne(source);
    if (version < 16)
        source.Skip(2);
    if (version >= 7)
        gbooValidateZips = FlagWhenOne(source);
    if (version >= 8)
        gbooSelectAfterAdvanced = FlagWhenOne(source);
    if (version >= 9) {
        gbooIgnoreSingleCRLF = FlagWhenOne(source);
        glngMaxInfoWidth = Required(ParseInteger<qint32>(Stripped(source, 40)),
                                    "the maximum width for information files is not a whole number");
    }
}

// Lines 30 to 44: picture toggling, backup, window layout and favourites.
void Settings::ReadWindowLines(LineSource& source, int version)
{
    if (version >= 11) {
        gbooTogglePreviews = FlagWhenOne(source);
        gsngToggleDelay = FloatOf(ParseNumber(Stripped(source, 13))).value_or(0);
    }
    if (version >= 12)
        gbooBackupOnExit = FlagWhenOne(source);
    if (version >= 13) {
        glngGameListMode = ParseInteger<qint32>(Stripped(source, 15)).value_or(glngGameListMode);
        gstrMainFormPosition = Stripped(source, 19);
    }
    if (version >= 14) {
        gstrFavouritesIcon = Stripped(source, 25);
        gdblFavouritesGroups =
            Required(ParseNumber(Stripped(source, 29)), "the favourites emulator grouping is not a number");
    }
    if (version >= 16) {
        const auto splitter = [&source] {
            return Required(ParseInteger<qint32>(Stripped(source, 10)), "the splitter position is not a whole number");
        };
        gsngSplitter1 = splitter();
        gsngSplitter2 = splitter();
        gsngSplitter3 = splitter();
    }
    if (version >= 17) {
        gbooShowEmulatorList = FlagWhenOne(source);
        gbooShowParameterList = FlagWhenOne(source);
    }
    if (version >= 18)
        gbooCheckGameWorks = FlagWhenOne(source);
    if (version >= 19)
        gbooShowEmulatorReadme = FlagWhenOne(source);
    if (version >= 20)
        gbooAutoShowEmulatorList = FlagWhenOne(source);
}

FileWrite Settings::WriteSettings(const QString& path) const
{
    return WriteFileAtomically(path, Content());
}

FileContent Settings::Content() const
{
    QStringList lines{
        QStringLiteral("[VER %1]").arg(CurrentVersion),
        QStringLiteral("[SETTINGS]"),
        QStringLiteral("Emulator Path=") + gstrEmulatorPath,
        QStringLiteral("Emulation Path=") + gstrEmulationPath,
    };
    for (const MediaSearchPath& location : gudtDefaultMediaLocations)
        lines.append(MediaLocationLine(location, false));
    lines << MediaPathEnd
          << QStringLiteral("Dynamic Reading=") + FlagText(gbooDynamicReading)
          << QStringLiteral("Show Emulator Count=") + FlagText(gbooShowListCount)
          << QStringLiteral("Use Windows Default Viewers=") + FlagText(gbooUseDefaultViewers)
          << QStringLiteral("Delete Extracted Files=") + FlagText(gbooDeleteExtractedFiles)
          << QStringLiteral("Display Commandline=") + FlagText(gbooDisplayCommandLine)
          << QStringLiteral("Disable Screen Saver=") + FlagText(gbooDisableScreenSaver)
          << QStringLiteral("Select Listviews by line=") + FlagText(gbooSelectByRow)
          << QStringLiteral("Minimise Window During Emulation=") + FlagText(gbooMinimiseDuringEmulation)
          << QStringLiteral("GUI Font=") + gstrFont
          << QStringLiteral("GUI Langauge=") + gstrLanguage // the key is spelled so
          << QStringLiteral("Emu List Type=") + QString::number(gbytEmulatorListType)
          << QStringLiteral("Last Parameter List visible= %1 ").arg(gbytParameterView)
          << QStringLiteral("Default output option=") + FlagText(!gbooOutputToScreen)
          << QStringLiteral("Current Emulator Group=") + QString::number(gintCurrentGroup)
          << QStringLiteral("Selected Emulators=") + gstrSelectedEmulatorNames
          << QStringLiteral("Preview Settings=") + QString::number(glngPreviewMode)
          << QStringLiteral("Always Update Games.KAV=") + FlagText(gbooAlwaysUpdateGames)
          << QStringLiteral("Disable Windows Keys during emulation sessions=") + FlagText(gbooDisableWindowsKeys)
          << QStringLiteral("Display flat-style listviews=") + FlagText(gbooFlatListViews)
          << QStringLiteral("Smooth Resized Images=") + FlagText(gbooSmoothImages)
          << QStringLiteral("Always Validate Zip Files=") + FlagText(gbooValidateZips)
          << QStringLiteral("Select parameter after advanced selection=") + FlagText(gbooSelectAfterAdvanced)
          << QStringLiteral("Ignore single CRLFs=") + FlagText(gbooIgnoreSingleCRLF)
          << QStringLiteral("Maximum width for generated info files =") + QString::number(glngMaxInfoWidth)
          << QStringLiteral("Toggle Preview Images=") + FlagText(gbooTogglePreviews)
          << QStringLiteral("Toggle Delay=") + NumberText(gsngToggleDelay)
          << QStringLiteral("Backup files on exit=") + FlagText(gbooBackupOnExit)
          << QStringLiteral("Game list mode=") + QString::number(glngGameListMode)
          << QStringLiteral("Main form position=") + gstrMainFormPosition
          << QStringLiteral("Favourites emulator icon=") + gstrFavouritesIcon
          << QStringLiteral("Favourites emulator grouping=") + NumberText(gdblFavouritesGroups)
          << QStringLiteral("Splitter1=") + QString::number(gsngSplitter1)
          << QStringLiteral("Splitter2=") + QString::number(gsngSplitter2)
          << QStringLiteral("Splitter3=") + QString::number(gsngSplitter3)
          << QStringLiteral("Show emulator list=") + FlagText(gbooShowEmulatorList)
          << QStringLiteral("Show parameter list=") + FlagText(gbooShowParameterList)
          << QStringLiteral("Check game works=") + FlagText(gbooCheckGameWorks)
          << QStringLiteral("Show emulator readme with game info=") + FlagText(gbooShowEmulatorReadme)
          << QStringLiteral("Autoshow emulator list=") + FlagText(gbooAutoShowEmulatorList);
    return LinesContent(lines);
}

MainFormPlacement Settings::MainFormPosition() const
{
    MainFormPlacement placement;
    if (gstrMainFormPosition.startsWith(u'-')) {
        placement.maximised = true;
        return placement;
    }
    const QStringList parts = gstrMainFormPosition.split(u'|');
    int* fields[] = {&placement.left, &placement.top, &placement.width, &placement.height};
    for (int i = 0; i < 4; ++i)
        *fields[i] = ParseInteger<qint32>(parts.value(i)).value_or(0);
    return placement;
}

} // namespace kavra
