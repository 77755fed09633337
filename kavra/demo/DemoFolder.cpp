#include "DemoFolder.h"

#include "media/MediaType.h"
#include "files/TextFile.h"
#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"
#include "app/AppContext.h"
#include "app/StartUp.h"
#include "text/AnsiText.h"
#include "zip/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

namespace kavra {

namespace {

struct DemoEmulator {
    const char* name;
    const char* system;
    const char* version;
    QColor colour;
    const char* letter;
    double groups; // bit g set: member of group g
};

const DemoEmulator Emulators[] = {
    {"Demo Arcade", "Demo Arcade Board", "1.2", QColor(200, 40, 40), "A", 2},
    {"Demo Console", "Demo 8-bit Console", "0.9", QColor(40, 150, 60), "C", 4},
    {"Demo Computer", "Demo Home Computer", "2.0", QColor(40, 90, 200), "H", 4},
};

struct DemoGame {
    const char* name;
    int emulator; // position in Emulators
    const char* manufacturer;
    const char* year;
    const char* genre;
    const char* origin;
    int display;
    int colour;
    int players;
    float rating;
    int plays;
    double hours;
    bool playable;
    bool favourite;
    bool zip;
};

const DemoGame Games[DemoFolder::GameCount] = {
    {"Asteroid Belt", 0, "Nebula Soft", "1981", "Shoot 'em up", "United States", 0, 0, 2, 4.5f, 12, 3.25, true, true, false},
    {"Brick Breaker", 0, "Paddle & Ball", "1979", "Puzzle", "Japan", 0, 0, 1, 3.5f, 5, 0.75, true, false, false},
    {"Cave Diver", 0, "Deep Games", "1984", "Platform", "United Kingdom", 1, 0, 1, 2.5f, 2, 0.2, true, false, false},
    {"Dragon Gate", 0, "Kitsune", "1986", "Fighting", "Japan", 0, 0, 2, 0.0f, 0, 0, false, false, false},
    {"Ember Racer", 1, "Redline", "1988", "Driving", "Italy", 0, 0, 1, 4.0f, 8, 1.5, true, false, false},
    {"Frost Quest", 1, "Polar Bits", "1990", "Adventure", "Sweden", 0, 0, 1, 3.0f, 3, 2.0, true, true, false},
    {"Gem Hunter", 1, "Nebula Soft", "1989", "Puzzle", "United States", 0, 0, 2, 2.0f, 1, 0.1, true, false, true},
    {"Harbour Chess", 1, "Quiet Moves", "1987", "Board game", "Germany", 0, 0, 2, 5.0f, 20, 10.0, true, false, false},
    {"Iron Skies", 2, "Wingtip", "1985", "Flying", "France", 0, 0, 1, 3.5f, 4, 1.0, true, false, false},
    {"Jungle Trail", 2, "Deep Games", "1983", "Adventure", "United Kingdom", 0, 0, 1, 1.5f, 0, 0, true, false, false},
    {"Krypton Tanks", 2, "Redline", "1982", "Action", "Canada", 0, 0, 2, 3.0f, 6, 0.5, true, false, false},
    {"Lunar Lander", 2, "Wingtip", "1980", "Simulation", "United States", 0, 0, 1, 4.0f, 9, 2.75, true, false, false},
};

int IndexIn(const QStringList& list, const QString& text)
{
    const qsizetype index = list.indexOf(text);
    return index < 0 ? 0 : int(index);
}

QString FileName(const QString& name)
{
    return QString(name).replace(u' ', u'_');
}

ParameterRecord Switch(const QString& description, const QString& text, qint16 group = 0)
{
    ParameterRecord parameter;
    parameter.strDescription = description;
    parameter.strParameter = text;
    parameter.intGroup = group;
    return parameter;
}

ParameterRecord SpeedRange()
{
    ParameterRecord parameter = Switch(QStringLiteral("Speed"), QString());
    parameter.bytType = ptAdvancedSwitch;
    parameter.bytAdvancedKind = advancedkindRange;
    parameter.bytValueKind = valuekindFloatingPoint;
    parameter.strRangeParameter = QStringLiteral("-speed=");
    parameter.sngMinimum = 0.5f;
    parameter.sngMaximum = 2.0f;
    parameter.sngDefault = 1.0f;
    parameter.sngSmallIncrement = 0.05f;
    parameter.sngLargeIncrement = 0.25f;
    return parameter;
}

ParameterRecord PaletteChoice()
{
    ParameterRecord parameter = Switch(QStringLiteral("Palette"), QString());
    parameter.bytType = ptAdvancedSwitch;
    parameter.bytAdvancedKind = advancedkindDistinctSet;
    parameter.Options.clear();
    for (const char* colours : {"Colour", "Green screen", "Amber"}) {
        ParameterOption option;
        option.strDescription = QString::fromLatin1(colours);
        option.strValue = QStringLiteral("-palette=") + option.strDescription.section(u' ', 0, 0).toLower();
        parameter.Options.append(option);
    }
    parameter.Options.first().booDefault = true;
    return parameter;
}

QString Information(const DemoGame& game)
{
    return QStringLiteral("%1\r\n\r\n%2 made %1 in %3. It is a %4 game for %5 player(s).\r\n\r\n"
                          "This is a demo entry of the Kavra catalogue: the picture and this text are "
                          "generated, and the game file is a placeholder that the demo emulator shows by name.\r\n")
        .arg(QString::fromUtf8(game.name), QString::fromUtf8(game.manufacturer), QString::fromUtf8(game.year),
             QString::fromUtf8(game.genre).toLower())
        .arg(game.players);
}

} // namespace

DemoFolder::DemoFolder(QString appFolder, QString dataFolder, QString emulatorProgram)
    : m_app(std::move(appFolder))
    , m_data(std::move(dataFolder))
    , m_emulator(std::move(emulatorProgram))
{
}

bool DemoFolder::Fail(const QString& message)
{
    m_error = message;
    return false;
}

bool DemoFolder::Copy(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).path());
    QFile::remove(to);
    if (!QFile::copy(from, to))
        return Fail(QStringLiteral("cannot copy %1 to %2").arg(from, to));
    QFile::setPermissions(to, QFile(from).permissions() | QFile::WriteOwner);
    return true;
}

bool DemoFolder::Build(QString* error)
{
    const bool built = QDir().mkpath(m_app) && CopyDataFiles() && WriteCatalogue();
    if (!built && error)
        *error = m_error.isEmpty() ? QStringLiteral("cannot create ") + m_app : m_error;
    return built;
}

bool DemoFolder::CopyDataFiles()
{
    const QDir data(m_data);
    QStringList folders{QStringLiteral("Emulator Icons"), QStringLiteral("Resources")};
    const QStringList languages =
        QDir(data.filePath(QStringLiteral("Languages"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& language : languages)
        folders << QStringLiteral("Languages/") + language;
    for (const QString& folder : folders) {
        for (const QString& file : QDir(data.filePath(folder)).entryList(QDir::Files)) {
            if (!Copy(data.filePath(folder + u'/' + file), m_app + u'/' + folder + u'/' + file))
                return false;
        }
    }
    // Help pages go where the program looks for the language's help:
    // "Help/*.html" are the English pages, "Help/<language>/*.html" a
    // translation. A page a language lacks falls back to the English one.
    QStringList helpFolders{QString()};
    for (const QString& language : languages)
        helpFolders << language;
    for (const QString& language : helpFolders) {
        const QDir pages(data.filePath(QStringLiteral("Help/") + language));
        const QString target =
            m_app + QStringLiteral("/Languages/") + (language.isEmpty() ? QStringLiteral("English") : language);
        for (const QString& page : pages.entryList({QStringLiteral("*.html")}, QDir::Files)) {
            if (!Copy(pages.filePath(page), target + u'/' + page))
                return false;
        }
    }
    for (const char* folder : {"BackUp", "Output", "ROMs", "Media", "Emulators", "Temp"})
        QDir().mkpath(m_app + u'/' + QString::fromLatin1(folder));
    return true;
}

bool DemoFolder::WriteCatalogue()
{
    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context(m_app, prompter, platform);
    context.settings.gstrLanguage = QStringLiteral("English");
    if (const QList<ReadError> damaged = StartUp::LoadSettingsAndTexts(context); !damaged.isEmpty())
        return Fail(damaged.first().text());
    context.settings.gstrLanguage = QStringLiteral("English");
    context.ResetEmulators();
    Catalogue& catalogue = context.catalogue;
    catalogue.gstrGroups = {QStringLiteral("All"), QStringLiteral("Arcade"), QStringLiteral("Home systems")};

    const QString program = m_app + QStringLiteral("/Emulators/kavra-demo-emulator");
    if (!Copy(m_emulator, program))
        return false;
    QList<EmulatorId> emulators;
    for (const DemoEmulator& demo : Emulators) {
        EmulatorRecord emulator;
        emulator.strName = QString::fromUtf8(demo.name);
        emulator.strSystem = QString::fromUtf8(demo.system);
        emulator.strVersion = QString::fromUtf8(demo.version);
        emulator.strEXE = program;
        emulator.booSingleImage = true;
        emulator.booIncludeFullPath = true;
        emulator.booProcessZips = true;
        emulator.dblGroups = demo.groups;
        emulator.strExtractDirectory = m_app + QStringLiteral("/Temp");
        const QString icon = m_app + QStringLiteral("/Emulator Icons/") + FileName(emulator.strName) + QStringLiteral(".ico");
        if (!IconPicture(demo.colour, QString::fromLatin1(demo.letter)).save(icon, "ICO"))
            return Fail(QStringLiteral("cannot write ") + icon);
        emulator.strIconFile = icon;
        const QString info = m_app + QStringLiteral("/Emulators/") + FileName(emulator.strName) + QStringLiteral(".txt");
        if (!WriteTextFile(info, JoinLines({emulator.strName + u' ' + emulator.strVersion, QString(),
                                            QStringLiteral("A demo emulator of the ") + emulator.strSystem + u'.',
                                            QStringLiteral("It opens a window naming the game and closes after a few "
                                                           "seconds or on any key.")})))
            return Fail(QStringLiteral("cannot write ") + info);
        emulator.strInfoFile = info;
        emulator.Parameters = {Switch(QStringLiteral("Full screen"), QStringLiteral("-fullscreen")),
                               Switch(QStringLiteral("Double size"), QStringLiteral("-scale2x"), 1),
                               Switch(QStringLiteral("Triple size"), QStringLiteral("-scale3x"), 1),
                               Switch(QStringLiteral("Show frame rate"), QStringLiteral("-fps")),
                               SpeedRange(),
                               PaletteChoice(),
                               ParameterRecord{}};
        emulators.append(catalogue.AddEmulator(emulator));
    }

    for (int i = 0; i < GameCount; ++i) {
        const DemoGame& demo = Games[i];
        const QString name = QString::fromUtf8(demo.name);
        const QString base = FileName(name);
        QString file = m_app + QStringLiteral("/ROMs/") + base + QStringLiteral(".rom");
        if (!WriteFileAtomically(file, QByteArray("KAVRA DEMO ROM ") + name.toUtf8()))
            return Fail(QStringLiteral("cannot write ") + file);
        if (demo.zip) {
            const QString archive = m_app + QStringLiteral("/ROMs/") + base + QStringLiteral(".zip");
            ZipWriter writer(archive, m_app + QStringLiteral("/ROMs"));
            if (!writer.addFile(file) || !writer.write())
                return Fail(QStringLiteral("cannot write ") + archive);
            QFile::remove(file);
            file = archive;
        }
        const QString picture = m_app + QStringLiteral("/Media/") + base + QStringLiteral(".png");
        if (!Screenshot(name, i).save(picture))
            return Fail(QStringLiteral("cannot write ") + picture);
        const QString text = m_app + QStringLiteral("/Media/") + base + QStringLiteral(".txt");
        if (!WriteFileAtomically(text, EncodeAnsi(Information(demo))))
            return Fail(QStringLiteral("cannot write ") + text);

        const EmulatorId emulator = emulators[demo.emulator];
        const GameId added = catalogue.AddGame(name, file, QString(), QString(), emulator, false, {}, {}, {}, {},
                                               QStringLiteral("100000"));
        GameRecord& game = catalogue.game(added);
        game.strManufacturer = QString::fromUtf8(demo.manufacturer);
        game.strYear = QString::fromUtf8(demo.year);
        game.bytGenre = quint8(IndexIn(catalogue.gstrGenres, QString::fromUtf8(demo.genre)));
        game.strGenre = catalogue.gstrGenres.value(game.bytGenre);
        game.bytOrigin = quint8(IndexIn(catalogue.gstrOrigins, QString::fromUtf8(demo.origin)));
        game.strOrigin = catalogue.gstrOrigins.value(game.bytOrigin);
        game.bytDisplayType = quint8(demo.display);
        game.strDisplayType = catalogue.gstrDisplayTypes.value(demo.display);
        game.bytColourType = quint8(demo.colour);
        game.strColourType = catalogue.gstrColourTypes.value(demo.colour);
        game.lngPlayers = demo.players;
        game.sngRating = demo.rating;
        game.lngPlayCount = demo.plays;
        game.dtePlayTime = demo.hours / 24.0;
        game.booPlayable = demo.playable;
        game.booFavourite = demo.favourite;
        game.MediaLocations = {MediaSearchPath{QStringLiteral("Gameplay image"), QStringLiteral("Preview"), picture,
                                               mediatypePicture, false},
                               MediaSearchPath{QStringLiteral("Game information"), QStringLiteral("Info"), text,
                                               mediatypeText, false}};
    }

    Settings& settings = context.settings;
    settings.gbooShowEmulatorList = true;
    settings.gbooShowParameterList = true;
    settings.gbooShowListCount = true;
    settings.gintCurrentGroup = -1;
    settings.gstrSelectedEmulatorNames = QStringLiteral("|Demo Arcade|");
    settings.gstrMainFormPosition = QStringLiteral("0|0|18900|12750|");
    settings.glngPreviewMode = 2;
    settings.gsngToggleDelay = 3000;
    settings.gbytParameterView = 0;
    settings.gsngSplitter1 = 3300;
    settings.gsngSplitter2 = 12300;
    settings.gsngSplitter3 = 4200;
    StartUp::SaveAll(context);
    return QFileInfo::exists(context.AppFile(QStringLiteral("Games.KAV")))
        || Fail(QStringLiteral("the catalogue files could not be written"));
}

QImage DemoFolder::LogoPicture()
{
    QImage image(480, 270, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, 270);
    gradient.setColorAt(0, QColor(30, 30, 160));
    gradient.setColorAt(1, QColor(8, 8, 50));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QColor(255, 200, 0));
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 64, QFont::Bold));
    painter.drawText(QRect(0, 40, 480, 120), Qt::AlignCenter, QStringLiteral("Kavra"));
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 16));
    painter.drawText(QRect(0, 170, 480, 40), Qt::AlignCenter, QStringLiteral("a front end for emulators"));
    return image;
}

QImage DemoFolder::IconPicture(const QColor& colour, const QString& letter)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(160));
    painter.drawRoundedRect(QRectF(1.5, 4.5, 29, 23), 5, 5);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 13, QFont::Bold));
    painter.drawText(QRect(0, 4, 32, 24), Qt::AlignCenter, letter);
    return image;
}

QImage DemoFolder::Screenshot(const QString& title, int seed)
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor sky = QColor::fromHsv((seed * 30) % 360, 180, 90);
    QLinearGradient gradient(0, 0, 0, 240);
    gradient.setColorAt(0, sky);
    gradient.setColorAt(1, sky.darker(300));
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random(quint32(seed + 1));
    for (int i = 0; i < 14; ++i) {
        painter.setBrush(QColor::fromHsv(random.bounded(360), 200, 230));
        painter.setPen(Qt::NoPen);
        const int x = random.bounded(300);
        const int y = 40 + random.bounded(170);
        const int size = 6 + random.bounded(24);
        (i % 2) ? painter.drawEllipse(x, y, size, size) : painter.drawRect(x, y, size, size / 2 + 4);
    }
    painter.fillRect(0, 222, 320, 18, QColor(0, 0, 0, 150));
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10, QFont::Bold));
    painter.drawText(8, 18, QStringLiteral("SCORE %1").arg(random.bounded(100000), 6, 10, QLatin1Char('0')));
    painter.drawText(QRect(0, 222, 320, 18), Qt::AlignCenter, title.toUpper());
    return image;
}

} // namespace kavra
