#include "MameConverter.h"
#include "QStringPrinter.h"
#include "files/TextFile.h"
#include "process/CommandLine.h"
#include "process/ShellAndWait.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sorvane;
using kavra::test::fixturePath;
using kavra::test::readBytes;
using kavra::test::testDataPath;
using kavra::test::writeBytes;

namespace {

// A stand-in for MAME: like today's MAME it refuses -listinfo; -listxml
// prints the real XML list, -classic the old game list.
QString WriteFakeMame(const QString& folder)
{
    const QString path = folder + QStringLiteral("/fake mame");
    writeBytes(path, QStringLiteral("#!/bin/sh\n"
                                    "case \"$1\" in\n"
                                    "  -listinfo) echo 'Unknown option: -listinfo' >&2; exit 6;;\n"
                                    "  -listxml) cat '%1';;\n"
                                    "  -classic) cat '%2';;\n"
                                    "esac\n")
                         .arg(fixturePath(QStringLiteral("sorvane/mame-0.251-listxml-trimmed.xml")),
                              fixturePath(QStringLiteral("sorvane/listinfo-classic.txt")))
                         .toUtf8());
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

class MameConverterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Blanks and a quote in the folder: the shell lines must quote it.
        appFolder = dir.path() + QStringLiteral("/Sorvane's app/");
        ASSERT_TRUE(QDir().mkpath(appFolder));
        converter.mameExePath = WriteFakeMame(dir.path());
    }

    QStringList ResourceLines() const
    {
        return QString::fromUtf8(readBytes(converter.resourcePath())).split(QStringLiteral("\r\n"));
    }

    // Runs the script as Sorvane does, keeping what it held: a conversion removes it.
    kavra::ShellResult RunScript(const QString& line, int style, kavra::Prompter& shown, const QString& folder,
                                 const kavra::StopCheck& stop)
    {
        script = readBytes(kavra::SplitCommandLine(line).value(1));
        return kavra::ShellAndWait(line, style, shown, folder, stop);
    }

    QTemporaryDir dir;
    QString appFolder;
    QByteArray script; // the last script MAME was run with
    kavra::test::ScriptedPrompter prompter;
    MameConverter converter{dir.path() + QStringLiteral("/Sorvane's app"), prompter,
                            [this](const QString& line, int style, kavra::Prompter& shown, const QString& folder,
                                   const kavra::StopCheck& stop) { return RunScript(line, style, shown, folder, stop); }};
};

} // namespace

TEST_F(MameConverterTest, ConvertsTheClassicListWithGenresAndHistory)
{
    writeBytes(appFolder + QStringLiteral("MAME.KRF"), "old content that must go\r\nx¬y\r\n");
    writeBytes(appFolder + QStringLiteral("catver.ini"), "[Category]\r\n1942=Shooter/Flying Vertical\r\n");
    writeBytes(appFolder + QStringLiteral("history.dat"), "$info=1942,\r\n$bio\r\nCapcom's shooter.\r\n$end\r\n");
    converter.commandLine = QStringLiteral("-classic");
    converter.catVerPath = appFolder + QStringLiteral("catver.ini");
    converter.historyPath = appFolder + QStringLiteral("history.dat");
    converter.Generate();

    // The shell leads MAME's process group and, told to end, ends all of it.
    EXPECT_EQ(script,
              ("trap 'trap - TERM INT HUP; kill -TERM 0' TERM INT HUP\n'" + converter.mameExePath + "' -classic > '"
               + dir.path() + "/Sorvane'\\''s app/listinfo.txt' &\nwait $!\n")
                  .toUtf8());
    // MAME's list and the script are gone once the conversion is done.
    EXPECT_EQ(QDir(appFolder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase),
              (QStringList{"catver.ini", "history.dat", "MAME.KRF"}));
    EXPECT_EQ(ResourceLines(),
              QStringList({QStringLiteral("Kavra Resource File V1"),
                           QStringLiteral("1942¬1942 (set 1)¬Capcom¬1984¬Shoot 'em up¬[????]¬Raster¬Colour¬2¬1"),
                           QStringLiteral("tomjerry¬Tom &Jerry <proto>¬Some Quoted Maker¬198?¬[NOT SET]¬[????]¬¬¬1¬0"),
                           QStringLiteral("nodriver¬No driver, no video¬¬¬[NOT SET]¬[????]¬¬¬¬0"), QString()}));

    const QString page = QString::fromUtf8(readBytes(appFolder + QStringLiteral("game info/1942.html")));
    EXPECT_TRUE(page.contains(QStringLiteral("<BR>Capcom's shooter. <BR>A shooter.<BR>Second line.<BR>\r\n")));
    EXPECT_TRUE(QFile::exists(appFolder + QStringLiteral("game info/tomjerry.html")));
    EXPECT_TRUE(QFile::exists(appFolder + QStringLiteral("game info/nodriver.html")));
    EXPECT_FALSE(QFile::exists(appFolder + QStringLiteral("game info/1942.txt")));

    ASSERT_EQ(prompter.messages.size(), 1);
    // Where and how many, so that the user can find them.
    EXPECT_EQ(prompter.messages[0].text,
              QStringLiteral("Processing completed: MAME.KRF with 3 games and 3 information pages (HTML) written in ")
                  + dir.path() + QStringLiteral("/Sorvane's app."));
    EXPECT_EQ(prompter.messages[0].style, kavra::msgbox::Information);
    EXPECT_EQ(prompter.progressCalls.last().maximum, 0); // the progress display is hidden again
}

TEST_F(MameConverterTest, PlainTextOutputWritesTextFiles)
{
    converter.commandLine = QStringLiteral("-classic");
    converter.outputHtml = false;
    converter.Generate();
    EXPECT_EQ(readBytes(appFolder + QStringLiteral("game info/nodriver.txt")),
              QStringLiteral("No driver, no video \u00A9  \r\n\r\n\r\n").toUtf8());
    EXPECT_FALSE(QFile::exists(appFolder + QStringLiteral("game info/nodriver.html")));
}

TEST_F(MameConverterTest, FallsBackToTheXmlListOfTodaysMame)
{
    converter.catVerPath = testDataPath(QStringLiteral("catver-0.262.ini"));
    converter.Generate();

    EXPECT_TRUE(script.contains(" -listxml > "));
    const QStringList lines = ResourceLines();
    EXPECT_EQ(lines.size(), 1 + 23 + 1);
    for (const QString& expected : {
             QStringLiteral("1942¬1942 (Revision B)¬Capcom¬1984¬Shoot 'em up¬[????]¬Raster¬¬2¬1"),
             QStringLiteral("pacman¬Pac-Man (Midway)¬Namco (Midway license)¬1980¬Maze/collect¬[????]¬Raster¬¬2¬1"),
             QStringLiteral("asteroid¬Asteroids (rev 4)¬Atari¬1979¬Shoot 'em up¬[????]¬Vector¬¬1¬1"),
             QStringLiteral("sf2¬Street Fighter II: The World Warrior (World 910522)¬Capcom¬1991¬Fighter/versus¬[????]¬Raster¬¬2¬1"),
             QStringLiteral("qbert¬Q*bert (US set 1)¬Gottlieb¬1982¬Platform/run Jump¬[????]¬Raster¬¬2¬0"),
             QStringLiteral("neogeo¬Neo-Geo MV-6F¬SNK¬1990¬System/bios¬[????]¬Raster¬¬2¬1"),
         })
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString();
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("\nz80¬")));

    const QString page = QString::fromUtf8(readBytes(appFolder + QStringLiteral("game info/asuka.html")));
    EXPECT_TRUE(page.contains(QStringLiteral("<title>Asuka &amp; Asuka (World)</title>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<B>Player configuration:</B> 2 Players using an 8-way joystick with 2 buttons<BR>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<B>CPUs:</B><BR>Motorola MC68000\t@ 8 MHz<BR>Zilog Z80\t@ 4 MHz<BR>\r\n")));
}

// A list that was not read to its end, or that lists no game, would replace
// a whole MAME.KRF with part of one or none: the conversion fails and the
// previous file stays.
TEST_F(MameConverterTest, AListNotReadToItsEndKeepsTheOldFileAndFails)
{
    const QByteArray previous = "Kavra Resource File V1\r\nkept\xC2\xACKept\r\n";
    const QByteArray xml = readBytes(fixturePath(QStringLiteral("sorvane/mame-0.251-listxml-trimmed.xml")));
    const QByteArray classic = readBytes(fixturePath(QStringLiteral("sorvane/listinfo-classic.txt")));
    const QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE mame [\n<!ENTITY a \"aaaaaaaaaa\">\n"
                              "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
                              "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n]>\n"
                              "<mame><machine name=\"x\"><description>&e;&e;&e;&e;&e;&e;</description></machine></mame>\n";
    const struct {
        const char* what;
        QByteArray list;
        const char* reason;
    } cases[] = {
        {"nothing", QByteArray(), " lists no games"},
        {"junk", "Unknown option: -listinfo\r\nusage: mame [options]\r\n", " lists no games"},
        {"an XML list cut in half", xml.left(xml.size() / 2), " is damaged or cut short"},
        {"a classic list cut in a game", classic + "game (\r\n\tname cut\r\n", " is damaged or cut short"},
        {"game blocks that never end", QByteArray("game (\r\n").repeated(2000), " is damaged or cut short"},
        {"entities that expand without end", laughs, " is damaged or cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(converter.resourcePath(), previous);
        writeBytes(converter.listInfoPath(), c.list);
        const MameConverter::Conversion conversion = converter.ConvertListInfo();
        EXPECT_FALSE(conversion);
        EXPECT_EQ(conversion.error, converter.listInfoPath() + QString::fromLatin1(c.reason)
                                        + QStringLiteral("; MAME.KRF was left as it was."));
        EXPECT_EQ(readBytes(converter.resourcePath()), previous);
    }
}

// Output that cannot be written fails the conversion with the file and the reason.
TEST_F(MameConverterTest, OutputThatCannotBeWrittenFails)
{
    writeBytes(converter.listInfoPath(), readBytes(fixturePath(QStringLiteral("sorvane/listinfo-classic.txt"))));
    ASSERT_TRUE(QDir().mkpath(converter.resourcePath()));
    MameConverter::Conversion conversion = converter.ConvertListInfo();
    EXPECT_FALSE(conversion);
    EXPECT_TRUE(conversion.error.startsWith(converter.resourcePath() + QStringLiteral(" could not be saved: ")))
        << conversion.error.toStdString();
    EXPECT_TRUE(QFileInfo(converter.resourcePath()).isDir());

    // An information file that cannot be written keeps MAME.KRF as it was too.
    ASSERT_TRUE(QDir(converter.resourcePath()).removeRecursively());
    const QByteArray previous = "Kavra Resource File V1\r\n";
    writeBytes(converter.resourcePath(), previous);
    QFile::remove(converter.gameInfoFolder() + QStringLiteral("1942.html"));
    ASSERT_TRUE(QDir().mkpath(converter.gameInfoFolder() + QStringLiteral("1942.html")));
    conversion = converter.ConvertListInfo();
    EXPECT_FALSE(conversion);
    EXPECT_TRUE(conversion.error.startsWith(converter.gameInfoFolder() + QStringLiteral("1942.html: ")))
        << conversion.error.toStdString();
    EXPECT_EQ(readBytes(converter.resourcePath()), previous);
}

// A MAME that prints nothing for a long time is stopped, and the user told.
TEST_F(MameConverterTest, AMameThatHangsIsStopped)
{
    const QString hanging = dir.path() + QStringLiteral("/hanging mame");
    writeBytes(hanging, "#!/bin/sh\nsleep 30\n");
    QFile::setPermissions(hanging, QFile::permissions(hanging) | QFile::ExeOwner);
    const QByteArray previous = "Kavra Resource File V1\r\nkept\xC2\xACKept\r\n";
    writeBytes(converter.resourcePath(), previous);
    converter.mameExePath = hanging;
    converter.idleSeconds = 1;
    QElapsedTimer timer;
    timer.start();
    const std::optional<QString> problem = converter.RunMame();
    EXPECT_LT(timer.elapsed(), 20000);
    ASSERT_TRUE(problem.has_value());
    EXPECT_TRUE(problem->contains(QStringLiteral("was stopped: it wrote nothing to ") + converter.listInfoPath()
                                  + QStringLiteral(" for 1 seconds")))
        << problem->toStdString();
    EXPECT_EQ(readBytes(converter.resourcePath()), previous);
}

TEST_F(MameConverterTest, TheOutputGoesToTheChosenFolderAndMamesListStaysInTheApplicationFolder)
{
    converter.commandLine = QStringLiteral("-classic");
    converter.outputHtml = false;
    converter.outputFolder = dir.path() + QStringLiteral("/out/new");
    converter.Generate();
    const QString out = dir.path() + QStringLiteral("/out/new/");
    EXPECT_TRUE(readBytes(out + QStringLiteral("MAME.KRF")).startsWith("Kavra Resource File V1\r\n1942"));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("game info/1942.txt")));
    EXPECT_FALSE(QFile::exists(appFolder + QStringLiteral("MAME.KRF")));
    EXPECT_FALSE(QFile::exists(appFolder + QStringLiteral("game info")));
    EXPECT_FALSE(QFile::exists(converter.listInfoPath())) << "no list is left behind";
    EXPECT_FALSE(QFile::exists(converter.scriptPath())) << "no script is left behind";
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text,
              QStringLiteral("Processing completed: MAME.KRF with 3 games and 3 information pages (plain text) "
                             "written in ") + dir.path() + QStringLiteral("/out/new."));

    // The folder is kept for the next start; without one kept, the application folder.
    ASSERT_TRUE(converter.RememberOutputFolder());
    kavra::test::ScriptedPrompter other;
    EXPECT_EQ(MameConverter(appFolder, other, kavra::ShellAndWait).RememberedOutputFolder(),
              dir.path() + QStringLiteral("/out/new"));
    EXPECT_EQ(MameConverter(dir.path() + QStringLiteral("/elsewhere"), other, kavra::ShellAndWait).RememberedOutputFolder(),
              dir.path() + QStringLiteral("/elsewhere"));
}

// A MAME that could not be run, or that a signal ended, converted nothing:
// the user is told, and the previous MAME.KRF stays.
TEST_F(MameConverterTest, AMameThatCannotRunIsReportedAndTheOldFileKept)
{
    const QByteArray previous = "Kavra Resource File V1\r\nkept¬Kept\r\n";
    const QString crash = dir.path() + QStringLiteral("/crashing mame");
    writeBytes(crash, "#!/bin/sh\nkill -KILL $$\n");
    QFile::setPermissions(crash, QFile::permissions(crash) | QFile::ExeOwner);
    const QString notExecutable = dir.path() + QStringLiteral("/plain file");
    writeBytes(notExecutable, "text");
    const struct {
        QString mame;
        QString reason;
    } cases[] = {
        {dir.path() + QStringLiteral("/no such mame"), QStringLiteral("no such mame was not found")},
        {notExecutable, QStringLiteral("plain file could not be executed")},
        {crash, QStringLiteral("crashing mame was ended by signal 9")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mame.toStdString());
        writeBytes(converter.resourcePath(), previous);
        prompter.messages.clear();
        converter.mameExePath = c.mame;
        converter.Generate();
        EXPECT_EQ(readBytes(converter.resourcePath()), previous);
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_EQ(prompter.messages[0].style, kavra::msgbox::Exclamation);
        EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("MAME could not be run (")));
        EXPECT_TRUE(prompter.messages[0].text.contains(c.reason)) << prompter.messages[0].text.toStdString();
    }

    // The shell that runs the script could not be started at all.
    MameConverter unstartable{appFolder, prompter, [](const QString&, int, kavra::Prompter&, const QString&, const kavra::StopCheck&) {
                                  return kavra::ShellResult::notStarted(kavra::ShellResult::NotFound,
                                                                        QStringLiteral("/bin/sh does not exist"));
                              }};
    EXPECT_EQ(unstartable.RunMame(), QStringLiteral("/bin/sh does not exist"));
}

TEST_F(MameConverterTest, OtherCommandLinesAreNotRetried)
{
    converter.commandLine = QStringLiteral("-listinfo -verbose");
    converter.Generate();
    EXPECT_TRUE(script.contains(" -listinfo -verbose > "));
    // MAME refused the command line: what it printed (nothing) is not turned into an empty MAME.KRF.
    EXPECT_FALSE(QFile::exists(converter.resourcePath()));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("ended with exit code 6"))) << prompter.messages[0].text.toStdString();
}

// Stop (the prompter's processEvents) ends MAME while it lists, or the
// conversion between two games; MAME.KRF stays as it was and nothing of the
// run is left behind. While MAME lists, how much it wrote shows.
TEST_F(MameConverterTest, StopEndsTheRunAndKeepsTheOldFile)
{
    const QString slow = dir.path() + QStringLiteral("/slow mame");
    writeBytes(slow, "#!/bin/sh\nwhile :; do echo 'game ('; sleep 0.05; done\n");
    QFile::setPermissions(slow, QFile::permissions(slow) | QFile::ExeOwner);
    const QByteArray previous = "Kavra Resource File V1\r\nkept\xC2\xACKept\r\n";
    const struct {
        const char* what;
        QString mame;
        QString command;
        int stopAfter;
        QString told;
    } cases[] = {
        {"while MAME lists", slow, QStringLiteral("-listinfo"), 6,
         QStringLiteral("Stopped before MAME had listed its games; MAME.KRF was left as it was.")},
        {"while converting", converter.mameExePath, QStringLiteral("-classic"), -1,
         QStringLiteral("Stopped after 1 games; MAME.KRF was left as it was.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(converter.resourcePath(), previous);
        prompter = kavra::test::ScriptedPrompter();
        prompter.stopAfterEvents = c.stopAfter;
        converter.mameExePath = c.mame;
        converter.commandLine = c.command;
        if (c.stopAfter < 0) {
            // The run itself lets events run many times: stop once the first game is converted.
            converter.idleSeconds = 0;
            const QString stopAt = converter.gameInfoFolder() + QStringLiteral("1942.html");
            prompter.stopWhen = [stopAt] { return QFile::exists(stopAt); };
        }
        QElapsedTimer timer;
        timer.start();
        converter.Generate();
        EXPECT_LT(timer.elapsed(), 15000);
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_EQ(prompter.messages[0].text, c.told);
        EXPECT_EQ(readBytes(converter.resourcePath()), previous);
        EXPECT_FALSE(QFile::exists(converter.listInfoPath()));
        EXPECT_FALSE(QFile::exists(converter.scriptPath()));
    }
}

TEST_F(MameConverterTest, SetNamesCannotWriteOutsideGameInfo)
{
    writeBytes(appFolder + QStringLiteral("listinfo.txt"),
               "game (\r\nname ../escaped\r\ndescription \"Bad\"\r\n)\r\ngame (\r\nname good\r\n)\r\n");
    EXPECT_EQ(converter.ConvertListInfo().converted, 2);
    EXPECT_FALSE(QFile::exists(appFolder + QStringLiteral("escaped.html")));
    EXPECT_TRUE(QFile::exists(appFolder + QStringLiteral("game info/good.html")));
    EXPECT_EQ(ResourceLines().size(), 4); // the resource line is still written
}
