/*
 * Tests the start-up path from end to end in a temporary application folder. The folder holds
 * emulators, games, TSR and groups files, icons and, when needed, the English language files. Each
 * check runs the catalogue load with and without a read-ahead thread, and looks at the outcome and
 * text of CatalogueLoad. It also looks at the progress and message calls the scripted prompter
 * recorded, and at which files SaveAll and the backup write or leave alone. LayOutAppFolder must
 * run before each load, because it rewrites every file and undoes the damage or removal of the
 * case before.
 */
#include "CatalogueFixture.h"
#include "catalogue/CatalogueFiles.h"
#include "catalogue/GamesStore.h"
#include "app/CatalogueReadAhead.h"
#include "app/StartUp.h"
#include "catalogue/EmulatorsStore.h"
#include "app/CatalogueStorage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kavra;
using kavra::test::ScriptedPrompter;
using kavra::test::writeBytes;

namespace {

// Uses the dir, context, prompter, platform and write members of CatalogueFixture. Every helper
// writes into that one folder.
struct StartUpFixture : kavra::test::CatalogueFixture {
    // A small but complete application folder.
    void LayOutAppFolder()
    {
        write(QStringLiteral("Emulator Icons/Emulators.ico"), "icon");
        write(QStringLiteral("Emulators.KAV"),
              "[VER 11]\r\nArcade\r\n\r\n\r\n/bin/true\r\n\r\n\r\n\r\n/elsewhere/arcade.ico\r\n-MEDIAPATH END-\r\n\r\n"
              " 2 \r\nDIRECTLAUNCH:-1\r\nINCLUDE TSRS:0\r\nPROCESS ZIPS:0\r\nONEOFF:0\r\n"
              "EXTRACTIONPATH:\r\nPARAMPOS:0\r\nSINGLEIMAGE:0\r\n 0 \r\nFULLIMAGEPATH:0\r\n 0 \r\n");
        write(QStringLiteral("Emulator Icons/arcade.ico"), "icon");
        write(QStringLiteral("Games.KAV"),
              "[VER 14]\r\n1\r\nPac||\r\n/r/pac.zip\r\n\r\n\r\n\r\n 0 \r\n 0 \r\n0|0|00:00:00|0|0|0|0|1\r\n\r\n\r\n"
              " 0 \r\n 0 \r\n-MEDIAPATH END-\r\narcade\r\n\r\n\r\n 0 \r\n");
        write(QStringLiteral("TSR.KAV"), "\r\n\r\n");
        write(QStringLiteral("GROUPS.KAV"), "Arcades\r\n");
        // Emulators are selected by name in upper case between bars. The load turns this into the
        // id list "|1|", as LoadsTheWholeCatalogue checks.
        context.settings.gstrSelectedEmulatorNames = QStringLiteral("|ARCADE|");
    }

    // The shipped English texts and lists in the application folder, chosen in the settings.
    void InstallEnglish()
    {
        // Copies the shipped files from the source tree's data folder into the test folder,
        // keeping the same relative paths.
        for (const char* name : {"Core.lrc", "Messages.lrc", "Secondary.LRC", "CountriesOfOrigin.LRC", "GameGenres.LRC"}) {
            const QString file = QStringLiteral("Languages/English/") + QLatin1String(name);
            write(file, kavra::test::readBytes(QStringLiteral(KAVRA_DATA_DIR "/") + file));
        }
        context.settings.gstrLanguage = QStringLiteral("English");
    }

    // A games file of `count` games of the arcade emulator.
    void WriteGames(int count)
    {
        // The header, then the announced game count, then `count` records that differ only in
        // their name, "Game 0" up to "Game count-1".
        QByteArray file = "[VER 14]\r\n" + QByteArray::number(count) + "\r\n";
        for (int i = 0; i < count; ++i) {
            file += "Game " + QByteArray::number(i) + "||\r\n/r/g.zip\r\n\r\n\r\n\r\n 0 \r\n 0 \r\n"
                    "0|0|00:00:00|0|0|0|0|1\r\n\r\n\r\n 0 \r\n 0 \r\n-MEDIAPATH END-\r\narcade\r\n\r\n\r\n 0 \r\n";
        }
        write(QStringLiteral("Games.KAV"), file);
    }

    // As the program starts (the emulators and games read on a thread while
    // the windows are made), or as a reload reads them.
    CatalogueLoad Load(bool readAhead)
    {
        if (!readAhead)
            return StartUp::LoadCatalogue(context, true);
        // The read-ahead object lives only for this call, so the thread it reads on is finished
        // before Load returns.
        CatalogueReadAhead ahead(context);
        return StartUp::LoadCatalogue(context, true, &ahead);
    }

    // The loader's bar moved on and never back, and ended full; the
    // captions it showed, in order.
    QStringList ExpectTheBarOnlyMovesOn()
    {
        QStringList captions;
        double before = 0;
        // Each call's fraction is value / maximum. "Loading games: 3 of 250" shown at some value
        // must never be lower than the fraction of the call before it.
        for (const auto& call : std::as_const(prompter.progressCalls)) {
            EXPECT_GT(call.maximum, 0);
            // A zero maximum has already failed the check above; it counts as 0 so the loop can go
            // on without dividing by zero.
            const double fraction = call.maximum > 0 ? double(call.value) / double(call.maximum) : 0;
            EXPECT_GE(fraction, before) << call.caption.toStdString();
            before = fraction;
            captions << call.caption;
        }
        // The exact compare holds only when the last call's value equals its maximum.
        EXPECT_EQ(before, 1.0);
        return captions;
    }
};

} // namespace

TEST_F(StartUpFixture, LoadsTheWholeCatalogue)
{
    // Both passes share one fixture. LayOutAppFolder rewrites the files, and clearing
    // progressCalls makes last() belong to this pass only.
    for (const bool readAhead : {false, true}) {
        SCOPED_TRACE(readAhead ? "read ahead" : "read in place");
        LayOutAppFolder();
        prompter.progressCalls.clear();
        const CatalogueLoad load = Load(readAhead);
        ASSERT_TRUE(load.loaded()) << load.text().toStdString();
        const auto& catalogue = context.catalogue;
        EXPECT_EQ(catalogue.EmulatorCount(), 1);
        EXPECT_TRUE(catalogue.emulator(EmulatorId(1)).booSelected);
        // The selection held by the settings in upper case, "|ARCADE|", matched the emulator named
        // "Arcade" and became its id.
        EXPECT_EQ(catalogue.gstrSelectedEmulators, QStringLiteral("|1|"));
        EXPECT_EQ(catalogue.game(GameId(0)).intEmulator, 1);
        // "All" comes first; the rest of the list is the lines of GROUPS.KAV.
        EXPECT_EQ(catalogue.gstrGroups, (QStringList{"All", "Arcades"}));
        // The icon's own path is gone, so the same name in the icon folder serves.
        EXPECT_EQ(catalogue.gstrEmulatorIcons,
                  (QStringList{dir.filePath("Emulator Icons/Emulators.ico"), dir.filePath("Emulator Icons/arcade.ico")}));
        // Index 1 points at the second entry of gstrEmulatorIcons; entry 0 is the default icon.
        EXPECT_EQ(catalogue.emulator(EmulatorId(1)).intIconIndex, 1);
        EXPECT_EQ(prompter.progressCalls.last().value, StartUp::LoaderProgressLimit);
        EXPECT_TRUE(prompter.messages.isEmpty());
    }
}

// A large catalogue takes seconds: the loader's bar moves on as the games
// are read and its message counts them.
TEST_F(StartUpFixture, TheLoaderCountsTheGamesAsTheyAreRead)
{
    LayOutAppFolder();
    constexpr int Games = 250;
    WriteGames(Games);
    ASSERT_TRUE(StartUp::LoadCatalogue(context, true).loaded());

    // Keeps only the game-count captions, in the order they were shown.
    const QStringList counts = ExpectTheBarOnlyMovesOn().filter(QRegularExpression(QStringLiteral("^Loading games: ")));
    // With 250 games, at least ten updates must show, so the count cannot jump from nothing
    // straight to the end.
    ASSERT_GE(counts.size(), 10);
    EXPECT_EQ(counts.first(), QStringLiteral("Loading games: 3 of 250"));
    EXPECT_EQ(counts.last(), QStringLiteral("Loading games: 250 of 250"));
}

// Read ahead at the start, a catalogue long enough to be waited for: the
// loader shows the games counted while it waits, and its bar never goes back.
TEST_F(StartUpFixture, TheLoaderNeverGoesBackWhileTheGamesAreReadAhead)
{
    LayOutAppFolder();
    // The count is large enough that the loader has to wait on the read-ahead thread, which is the
    // path under test.
    constexpr int Games = 40000;
    WriteGames(Games);
    ASSERT_TRUE(Load(true).loaded());
    EXPECT_EQ(context.catalogue.GameCount(), Games);
    ExpectTheBarOnlyMovesOn();
}

// The load shows nothing itself; the report shows the message the window
// shows: the unreadable-file message with the file, and where and why below
// it (the missing icon has a fixed text: number 0).
TEST_F(StartUpFixture, MissingFilesEndTheLoadOrSkipTheLists)
{
    // Every case but the missing icon reports FileUnreadable. The icon case uses message number 0,
    // whose text is fixed, so only its number and style are checked.
    const int unreadable = int(Message::FileUnreadable);
    const struct {
        const char* missing;
        CatalogueLoad::Outcome outcome;
        int message;
        int style;
        QString text;
    } cases[] = {
        {"Emulators.KAV", CatalogueLoad::Outcome::Fatal, unreadable, msgbox::Critical,
         QStringLiteral("Emulators.KAV: the file does not exist")},
        {"Games.KAV", CatalogueLoad::Outcome::Fatal, unreadable, msgbox::Critical,
         QStringLiteral("Games.KAV: the file does not exist")},
        {"GROUPS.KAV", CatalogueLoad::Outcome::Fatal, unreadable, msgbox::Critical,
         QStringLiteral("GROUPS.KAV: the file does not exist")},
        {"TSR.KAV", CatalogueLoad::Outcome::LoadedWithoutLists, unreadable, msgbox::Exclamation,
         QStringLiteral("TSR.KAV: the file does not exist")},
        {"Emulator Icons/Emulators.ico", CatalogueLoad::Outcome::Fatal, 0, msgbox::Critical,
         QStringLiteral("the default emulator icon ") + dir.filePath("Emulator Icons/Emulators.ico")
             + QStringLiteral(" is missing")},
    };
    for (const auto& c : cases) {
        for (const bool readAhead : {false, true}) {
            SCOPED_TRACE(std::string(c.missing) + (readAhead ? ", read ahead" : ""));
            LayOutAppFolder();
            prompter.messages.clear();
            // LayOutAppFolder has just rewritten every file, so this one file is the only one
            // missing in each pass.
            QFile::remove(dir.filePath(QString::fromLatin1(c.missing)));
            const CatalogueLoad load = Load(readAhead);
            EXPECT_EQ(load.outcome, c.outcome);
            EXPECT_EQ(load.text(), c.text);
            // Loading alone must not prompt; the message only comes from ReportCatalogueLoad
            // below.
            EXPECT_TRUE(prompter.messages.isEmpty());
            StartUp::ReportCatalogueLoad(context, load);
            ASSERT_EQ(prompter.messages.size(), 1);
            EXPECT_EQ(prompter.messages[0].number, c.message);
            EXPECT_EQ(prompter.messages[0].style, c.style);
            // Only the unreadable-file message ends with a blank line followed by the load's own
            // text.
            if (c.message != 0) {
                EXPECT_TRUE(prompter.messages[0].text.endsWith(QStringLiteral("\n\n") + c.text))
                    << prompter.messages[0].text.toStdString();
            }
        }
    }
    // A missing file is no damage: nothing keeps it from being saved.
    EXPECT_TRUE(context.damagedFiles.isEmpty());
}

TEST_F(StartUpFixture, SaveAllWritesEveryFileAndReportsEachFailure)
{
    LayOutAppFolder();
    ASSERT_TRUE(StartUp::LoadCatalogue(context, true).loaded());
    // A changed play count, read back from disk at the end, proves that Games.KAV was rewritten.
    context.catalogue.game(GameId(0)).lngPlayCount = 5;
    // The language folder does not exist: both lists fail, the rest is saved.
    StartUp::SaveAll(context);
    QStringList reported;
    for (const auto& m : prompter.messages) {
        EXPECT_EQ(m.number, int(Message::FileNotWritten));
        reported << m.replacement;
    }
    // The order is the order SaveAll reports in: the genre list first, then the countries list.
    EXPECT_EQ(reported, (QStringList{"GameGenres.LRC", "CountriesOfOrigin.LRC"}));
    for (const char* name : {"Emulators.KAV", "Games.KAV", "TSR.KAV", "GROUPS.KAV", "Kavra.INI", "Resources.KAV"})
        EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromLatin1(name)))) << name;
    // Reading Games.KAV again replaces the in-memory games, so a 5 here can only have come from
    // the file.
    ASSERT_TRUE(CatalogueStorage::ReadGames(context).ok());
    EXPECT_EQ(context.catalogue.game(GameId(0)).lngPlayCount, 5);
}

TEST_F(StartUpFixture, BackupKeepsAtMostTenArchives)
{
    LayOutAppFolder();
    QDir(dir.path()).mkpath(QStringLiteral("BackUp"));
    const QDateTime now = QDateTime::currentDateTime();
    // The archives are dated from ten days ago (old0) to one day ago (old9), so old0 is the
    // oldest.
    for (int i = 0; i < 10; ++i) {
        const QString name = QStringLiteral("BackUp/old%1.zip").arg(i);
        write(name, "x");
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(now.addDays(-10 + i), QFileDevice::FileModificationTime);
    }
    // The new archive makes eleven, and the oldest one is dropped to keep ten.
    ASSERT_TRUE(StartUp::BackUpDataFiles(context));
    const QStringList archives = QDir(dir.filePath("BackUp")).entryList({"*.zip"}, QDir::Files, QDir::Name);
    EXPECT_EQ(archives.size(), 10);
    EXPECT_FALSE(archives.contains("old0.zip"));
    // The archive made here is named by its date and time, eight digits, a dash and six digits.
    EXPECT_EQ(archives.filter(QRegularExpression(QStringLiteral("^\\d{8}-\\d{6}\\.zip$"))).size(), 1);

    // Removing two leaves eight, and the named archive makes nine. That is under the limit, so
    // nothing is dropped and the given name is used as it stands.
    QFile::remove(dir.filePath("BackUp/old1.zip"));
    QFile::remove(dir.filePath("BackUp/old2.zip"));
    ASSERT_TRUE(StartUp::BackUpDataFiles(context, dir.filePath("BackUp/named.zip")));
    EXPECT_EQ(QDir(dir.filePath("BackUp")).entryList({"*.zip"}, QDir::Files).size(), 9);
}

TEST_F(StartUpFixture, StartChangeExitAndStartAgainGivesTheSameCatalogue)
{
    LayOutAppFolder();
    InstallEnglish();
    // With backup on exit set, SaveAll also writes one archive to BackUp, which is checked after
    // the save.
    context.settings.gbooBackupOnExit = true;
    ASSERT_TRUE(context.settings.WriteSettings(context.SettingsFile()));
    QDir(dir.path()).mkpath(QStringLiteral("BackUp"));

    // LoadSettingsAndTexts returns the damaged files it found, so an empty list means the settings
    // and texts read cleanly.
    const auto startUp = [](AppContext& c) {
        return StartUp::LoadSettingsAndTexts(c).isEmpty() && StartUp::LoadCatalogue(c, true).loaded();
    };
    ASSERT_TRUE(startUp(context));
    ASSERT_GT(context.catalogue.gstrGenres.size(), 1);
    GameRecord& game = context.catalogue.game(GameId(0));
    game.lngPlayCount = 3;
    // Index 2 and its name are set together from the genre list the English files supplied, which
    // the check above shows has more than one entry.
    game.bytGenre = 2;
    game.strGenre = context.catalogue.gstrGenres[2];
    game.booFavourite = true;
    context.catalogue.gstrGroups.append(QStringLiteral("Favourite boards"));
    StartUp::SaveAll(context);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(QDir(dir.filePath("BackUp")).entryList({"*.zip"}, QDir::Files).size(), 1);

    ScriptedPrompter secondPrompter;
    // A second context on the same folder, with its own prompter, stands for the next start of the
    // program.
    AppContext again(dir.path(), secondPrompter, platform);
    ASSERT_TRUE(startUp(again));
    EXPECT_EQ(again.settings, context.settings);
    // The two catalogues are compared through the bytes they would be saved as, not field by
    // field.
    EXPECT_EQ(CatalogueFiles::Games(again.catalogue), CatalogueFiles::Games(context.catalogue));
    EXPECT_EQ(CatalogueFiles::Emulators(again.catalogue), CatalogueFiles::Emulators(context.catalogue));
    EXPECT_EQ(again.catalogue.gstrGroups, context.catalogue.gstrGroups);
}

TEST_F(StartUpFixture, AFailedSaveIsReportedAndTheOtherFilesAreStillSaved)
{
    LayOutAppFolder();
    ASSERT_TRUE(StartUp::LoadCatalogue(context, true).loaded());
    // A folder standing where the file should be fails for root too.
    QFile::remove(dir.filePath("TSR.KAV"));
    // Making the folder fails if the removal did not work, which keeps the case honest.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("TSR.KAV")));
    // Kept so the check below can show that Games.KAV was still rewritten after the TSR.KAV write
    // failed.
    const QByteArray gamesBefore = kavra::test::readBytes(dir.filePath("Games.KAV"));
    context.catalogue.game(GameId(0)).lngPlayCount = 9;
    StartUp::SaveAll(context);
    QStringList reported;
    for (const auto& m : prompter.messages)
        reported << m.replacement;
    EXPECT_TRUE(reported.contains(QStringLiteral("TSR.KAV")));
    EXPECT_FALSE(reported.contains(QStringLiteral("Games.KAV")));
    EXPECT_TRUE(QFileInfo(dir.filePath("TSR.KAV")).isDir());
    EXPECT_NE(kavra::test::readBytes(dir.filePath("Games.KAV")), gamesBefore);
    EXPECT_TRUE(QFile::exists(dir.filePath("Kavra.INI")));
}

// A damaged file is named with its line and the reason in the message, and
// the exit leaves it as it is: what was read of it is not all it held.
TEST_F(StartUpFixture, ADamagedFileIsNamedAndNeverSavedOver)
{
    const struct {
        const char* file;
        QByteArray from;
        QByteArray to;
        CatalogueLoad::Outcome outcome;
        QString text;
    } cases[] = {
        {"Emulators.KAV", "DIRECTLAUNCH", "-x\r\nFast\r\n\r\n\r\n X \r\nDIRECTLAUNCH", CatalogueLoad::Outcome::Fatal,
         QStringLiteral("Emulators.KAV line 17: the parameter group is not a whole number")},
        {"Games.KAV", "0|0|00:00:00|0|0|0|0|1", "0|0|00:00:00|0|99|0|0|1", CatalogueLoad::Outcome::Fatal,
         QStringLiteral("Games.KAV line 10: genre index 99 is beyond the genre list, which ends at 0")},
        {"Games.KAV", "[VER 14]\r\n1\r\n", "[VER 14]\r\n2\r\n", CatalogueLoad::Outcome::Fatal,
         QStringLiteral("Games.KAV: the file ends after 1 of the 2 games its second line announces")},
        {"TSR.KAV", "\r\n\r\n", "C:\\MOUSE.COM\r\n", CatalogueLoad::Outcome::LoadedWithoutLists,
         QStringLiteral("TSR.KAV line 1: the program's parameters line is missing")},
    };
    for (const auto& c : cases) {
        for (const bool readAhead : {false, true}) {
            SCOPED_TRACE(c.text.toStdString() + (readAhead ? ", read ahead" : ""));
            LayOutAppFolder();
            // Cleared per pass, because a damaged file recorded in an earlier pass would otherwise
            // keep SaveAll away from it.
            context.damagedFiles.clear();
            prompter.messages.clear();
            const QString path = dir.filePath(QString::fromLatin1(c.file));
            QByteArray bytes = kavra::test::readBytes(path);
            ASSERT_TRUE(bytes.contains(c.from));
            // replace changes bytes in place, so from here on bytes holds the damaged content that
            // SaveAll must leave untouched.
            writeBytes(path, bytes.replace(c.from, c.to));

            const CatalogueLoad load = Load(readAhead);
            EXPECT_EQ(load.outcome, c.outcome);
            EXPECT_EQ(load.text(), c.text);
            StartUp::ReportCatalogueLoad(context, load);
            ASSERT_EQ(prompter.messages.size(), 1);
            EXPECT_EQ(prompter.messages[0].number, int(Message::FileUnreadable));
            EXPECT_EQ(prompter.messages[0].replacement, QString::fromLatin1(c.file));
            EXPECT_EQ(prompter.messages[0].text,
                      QString::fromLatin1(c.file) + QStringLiteral(" could not be read.\n\n") + c.text);

            // Saving after a damaged load must leave that file exactly as the damage left it, byte
            // for byte.
            StartUp::SaveAll(context);
            EXPECT_EQ(kavra::test::readBytes(path), bytes);
        }
    }
}

TEST_F(StartUpFixture, ADamagedSettingsFileIsReportedAndKept)
{
    InstallEnglish();
    ASSERT_TRUE(context.settings.WriteSettings(context.SettingsFile()));
    QByteArray bytes = kavra::test::readBytes(context.SettingsFile());
    const qsizetype line = bytes.left(bytes.indexOf("Splitter2=")).count('\n') + 1;
    // "wide" cannot be read as a whole number, which is the damage the reader must name.
    writeBytes(context.SettingsFile(), bytes.replace("Splitter2=0", "Splitter2=wide"));

    const QList<ReadError> damaged = StartUp::LoadSettingsAndTexts(context);
    ASSERT_EQ(damaged.size(), 1);
    const QString text = QStringLiteral("Kavra.INI line %1: the splitter position is not a whole number").arg(line);
    EXPECT_EQ(damaged[0].text(), text);
    prompter.messages.clear();
    StartUp::ReportDamagedFiles(context, damaged);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].number, int(Message::FileUnreadable));
    EXPECT_TRUE(prompter.messages[0].text.endsWith(QStringLiteral("\n\n") + text));
    StartUp::SaveAll(context);
    // The settings file stays as damaged, even though the settings in memory were saved.
    EXPECT_EQ(kavra::test::readBytes(context.SettingsFile()), bytes);

    // A missing settings file is no damage: the defaults hold and it is written at exit.
    QFile::remove(context.SettingsFile());
    // A new context reads the same folder after the file is gone. A missing file must show as
    // missing and leave damagedFiles empty.
    AppContext fresh(dir.path(), prompter, platform);
    EXPECT_TRUE(StartUp::ReadSettingsFile(fresh).missing());
    EXPECT_TRUE(fresh.damagedFiles.isEmpty());
}
