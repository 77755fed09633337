#include "LaunchFixture.h"

#include "launch/StandaloneGameFiles.h"
#include "support/TestFiles.h"
#include "support/ShownMessages.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using namespace kavra;
using namespace kavra::test;

namespace {

class StandaloneGameFilesTest : public LaunchFixture {
public:
    StandaloneGameFilesTest()
    {
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toLocal8Bit());
        exe = installRecorder(QStringLiteral("emus/emu"));
        emulator.strName = QStringLiteral("Recorder");
        emulator.strEXE = exe;
        emulator.strExtractDirectory = path(QStringLiteral("extract"));
        emulator.strIconFile = path(QStringLiteral("icons/emu.ico"));
    }

    ~StandaloneGameFilesTest() override
    {
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }

    QString dataFile(const QString& name) const
    {
        return context.AppFile(QStringLiteral("game files/") + name + QStringLiteral(".KGF"));
    }

    // The lines every data file starts with, for the emulator folder emus/.
    QStringList head(const QString& imageName, const QString& command, const QString& extraction,
                     const QString& archive, const QString& flags) const
    {
        const QString folder = path(QStringLiteral("emus"));
        QStringList lines{imageName + QStringLiteral("¬Recorder"), command, extraction, archive, folder.left(1),
                          folder.mid(1)};
        for (const QChar flag : flags)
            lines << QString(flag);
        return lines;
    }

    QString exe;
    EmulatorRecord emulator;
};

QString CrLf(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace

TEST_F(StandaloneGameFilesTest, AZipGameWithTsrsAndAConfigurationFile)
{
    context.settings.gbooDisableScreenSaver = true;
    context.settings.gbooDeleteExtractedFiles = true;
    context.catalogue.gudtTSRs = {TSRRecord{QStringLiteral("/q"), QStringLiteral("/dos/mouse")},
                                  TSRRecord{QString(), QStringLiteral("/dos/sound")}};
    emulator.booUseTSRs = true;
    emulator.strConfigurationFile = path(QStringLiteral("emus/emu.cfg"));
    ParameterRecord video;
    video.bytType = ptConfigEntry;
    video.strParameter = QStringLiteral("video=gl");
    emulator.Parameters = {video};
    writeBytes(emulator.strConfigurationFile, "video=soft\r\nsound=1\r\n");
    const int e = addEmulator(emulator);
    const QString archive = path(QStringLiteral("roms/Puck Man.zip"));
    const int g = addGame(QStringLiteral("Puck Man"), archive, e, QStringLiteral("1"));

    StandaloneGameFiles(context).MakeGameStandaloneFiles(g);

    const QString extraction = path(QStringLiteral("extract/Puck Man"));
    const QStringList lines = head(QStringLiteral("Puck Man.zip"), QStringLiteral("./emu 'Puck Man' "), extraction,
                                   archive, QStringLiteral("0101"))
                              + QStringList{QStringLiteral("/dos/mouse /q"), QStringLiteral("/dos/sound "),
                                            QStringLiteral("---TSR END---"), emulator.strConfigurationFile,
                                            QStringLiteral("video=gl"), QStringLiteral("sound=1"), QString()};
    EXPECT_EQ(QString::fromUtf8(readBytes(dataFile(QStringLiteral("Puck Man")))), CrLf(lines) + QStringLiteral("\r\n"));
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::ShortcutMade});
    EXPECT_EQ(prompter.messages.first().replacement, QStringLiteral("Puck Man"));
    EXPECT_EQ(prompter.messages.first().style, msgbox::Information);
    EXPECT_FALSE(QFileInfo::exists(extraction));
}

TEST_F(StandaloneGameFilesTest, WithoutTsrsOrConfigurationTheFileEndsAtTheTsrMarkAndIsReplacedWhenMadeAgain)
{
    emulator.booDirectLaunch = true;
    emulator.booUseTSRs = false;
    context.catalogue.gudtTSRs = {TSRRecord{QString(), QStringLiteral("/dos/mouse")}};
    const int e = addEmulator(emulator);
    const int g = addGame(QStringLiteral("Plain"), path(QStringLiteral("roms/plain.bin")), e);

    StandaloneGameFiles files(context);
    files.MakeGameStandaloneFiles(g);
    const QStringList lines = head(QStringLiteral("plain.bin"), QStringLiteral("./emu plain "), QString(), QString(),
                                   QStringLiteral("1000"))
                              << QStringLiteral("---TSR END---");
    EXPECT_EQ(QString::fromUtf8(readBytes(dataFile(QStringLiteral("plain")))), CrLf(lines) + QStringLiteral("\r\n"));

    context.catalogue.emulator(EmulatorId(e)).booDirectLaunch = false;
    files.MakeGameStandaloneFiles(g);
    QStringList again = lines;
    again[6] = QStringLiteral("0");
    EXPECT_EQ(QString::fromUtf8(readBytes(dataFile(QStringLiteral("plain")))), CrLf(again) + QStringLiteral("\r\n"));
}

TEST_F(StandaloneGameFilesTest, TheShortcutIsAValidDesktopEntryInAKavraMenuFolder)
{
    context.gstrAppPath = path(QStringLiteral("my app"));
    const int e = addEmulator(emulator);
    const int g = addGame(QStringLiteral("It's \"Quoted\" $HOME"), path(QStringLiteral("roms/game 100%.bin")), e);

    StandaloneGameFiles(context).MakeGameStandaloneFiles(g);

    const QString entry = path(QStringLiteral("data/applications/Kavra/Recorder [It's \"Quoted\" $HOME].desktop"));
    ASSERT_TRUE(QFileInfo::exists(entry));
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate (desktop-file-utils) is not installed";
    QProcess validate;
    validate.start(validator, {entry});
    ASSERT_TRUE(validate.waitForFinished());
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();

    const QString text = QString::fromUtf8(readBytes(entry));
    EXPECT_TRUE(text.contains(QStringLiteral("Name=Recorder [It's \"Quoted\" $HOME]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"") + path(QStringLiteral("my app/ostrel")) + QStringLiteral("\" \"")
                              + path(QStringLiteral("my app/game files/game 100%%.KGF")) + QStringLiteral("\"\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Path=") + path(QStringLiteral("my app")) + QLatin1Char('\n')));
    EXPECT_TRUE(text.contains(QStringLiteral("Icon=") + emulator.strIconFile + QLatin1Char('\n')));
    const QString menu = QString::fromUtf8(readBytes(path(QStringLiteral("config/menus/applications-merged/kavra-X-Kavra.menu"))));
    EXPECT_TRUE(menu.contains(QStringLiteral("<Name>Kavra</Name>")));
    EXPECT_TRUE(menu.contains(QStringLiteral("<Category>X-Kavra</Category>")));
    EXPECT_TRUE(text.contains(QStringLiteral("Categories=X-Kavra;\n")));
}

// "A shortcut was created" is said only of a shortcut that was: a data file
// or a shortcut that cannot be written is named instead.
TEST_F(StandaloneGameFilesTest, AFileThatCannotBeWrittenIsNamedAndNoShortcutIsClaimed)
{
    const int e = addEmulator(emulator);
    const int g = addGame(QStringLiteral("Plain"), path(QStringLiteral("roms/plain.bin")), e);
    const struct {
        const char* what;
        QString blocked; // a file where a folder should be
        QString named;
    } cases[] = {
        {"data file", context.AppFile(QStringLiteral("game files")), dataFile(QStringLiteral("plain"))},
        {"shortcut", path(QStringLiteral("data/applications")), QStringLiteral("Kavra/Recorder [Plain]")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(c.blocked, "in the way");
        prompter.messages.clear();
        StandaloneGameFiles(context).MakeGameStandaloneFiles(g);
        EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::FileNotWritten});
        ASSERT_FALSE(prompter.messages.isEmpty());
        EXPECT_EQ(prompter.messages[0].replacement, c.named);
        QFile::remove(c.blocked);
    }
}
