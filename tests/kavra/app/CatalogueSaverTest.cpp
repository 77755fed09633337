#include "app/CatalogueSaver.h"

#include "app/CatalogueSnapshot.h"
#include "app/StartUp.h"
#include "catalogue/GamesStore.h"
#include "catalogue/LegacyMediaNames.h"
#include "app/RunStatistics.h"
#include "kavra/catalogue/CatalogueFixture.h"
#include "kavra/catalogue/SmallCatalogue.h"
#include "app/CatalogueStorage.h"
#include "support/ShownMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <functional>

namespace kavra::test {
namespace {

class CatalogueSaverTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        context.catalogue = SmallCatalogue();
        CatalogueStorage::SetDisplayTypesAndColours(context);
        context.settings.gstrLanguage = QStringLiteral("English");
        QDir().mkpath(file(QStringLiteral("Languages/English")));
        ASSERT_TRUE(StartUp::SaveAllFiles(context).isEmpty());
    }

    QByteArray bytes(const char* name) const { return readBytes(file(QString::fromLatin1(name))); }

    // The play count of the game "computer" as the games file holds it now.
    int PlayCountOnDisk()
    {
        Catalogue read = context.catalogue;
        read.ClearGames();
        QFile games(file(QStringLiteral("Games.KAV")));
        EXPECT_TRUE(games.open(QIODevice::ReadOnly));
        const ReadResult result = GamesStore::ReadGames(games, QStringLiteral("Games.KAV"), read, {});
        EXPECT_TRUE(result.ok()) << result.error().text().toStdString();
        return Game(read, QStringLiteral("computer")).lngPlayCount;
    }

    static bool WaitUntil(const std::function<bool()>& done, int milliseconds = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > milliseconds)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(2);
        }
        return true;
    }
    static bool Idle(const CatalogueSaver& saver) { return !saver.Busy() && !saver.Pending(); }
};

TEST_F(CatalogueSaverTest, AChangeIsSavedWithinAMomentAndOnlyTheFilesThatChanged)
{
    CatalogueSaver saver(context);
    int saves = 0;
    QObject::connect(&saver, &CatalogueSaver::Saved, [&saves](CatalogueFileSet, bool ok) { saves += ok ? 1 : 0; });
    const QByteArray emulators = bytes("Emulators.KAV");
    catalogue().emulator(EmulatorId(1)).strSystem = QStringLiteral("changed, not said");
    QElapsedTimer clock;
    clock.start();
    Game(catalogue(), QStringLiteral("computer")).lngPlayCount = 7;
    saver.Changed(CatalogueFile::Games);
    ASSERT_TRUE(WaitUntil([&] { return saves == 1 && Idle(saver); }));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(PlayCountOnDisk(), 7);
    EXPECT_EQ(bytes("Emulators.KAV"), emulators);

    // Changes made while they are gathered are one save.
    for (int i = 0; i < 20; ++i) {
        Game(catalogue(), QStringLiteral("computer")).lngPlayCount = 100 + i;
        saver.Changed(CatalogueFile::Games);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(WaitUntil([&] { return Idle(saver) && saves >= 2; }));
    EXPECT_LE(saves, 3);
    EXPECT_EQ(PlayCountOnDisk(), 119);
}

// A copy made earlier never lands after a later one, however the saves
// that write them take turns.
TEST_F(CatalogueSaverTest, AnOlderCopyNeverReplacesANewerSave)
{
    Game(catalogue(), QStringLiteral("computer")).lngPlayCount = 1;
    const CatalogueSnapshot older(context, CatalogueFile::Games | CatalogueFile::Emulators);
    Game(catalogue(), QStringLiteral("computer")).lngPlayCount = 2;
    catalogue().emulator(EmulatorId(1)).strSystem = QStringLiteral("newer");
    const CatalogueSnapshot newer(context, CatalogueFile::Games);
    ASSERT_TRUE(newer.Save());
    ASSERT_TRUE(older.Save());
    EXPECT_EQ(PlayCountOnDisk(), 2);
    // The file the newer copy did not write is written from the older one.
    EXPECT_FALSE(bytes("Emulators.KAV").contains("newer"));

    // A save now, on the window's thread, while one is under way.
    CatalogueSaver saver(context);
    for (int i = 0; i < 3000; ++i)
        catalogue().AddGame(QStringLiteral("Filler %1").arg(i), QStringLiteral("/roms/f%1").arg(i), {}, {},
                            EmulatorId(1), false, {}, {}, {}, {}, {});
    saver.Changed(CatalogueFile::Games);
    ASSERT_TRUE(WaitUntil([&] { return saver.Busy(); }));
    Game(catalogue(), QStringLiteral("computer")).lngPlayCount = 3;
    ASSERT_TRUE(saver.SaveNow(CatalogueFile::Games));
    ASSERT_TRUE(WaitUntil([&] { return Idle(saver); }));
    EXPECT_EQ(PlayCountOnDisk(), 3);
}

// A full disk: said once, tried again, saved when there is room again.
TEST_F(CatalogueSaverTest, AFailedSaveIsReportedOnceAndTriedAgain)
{
    CatalogueSaver saver(context);
    saver.SetDelays(20, 100);
    QList<bool> results;
    QObject::connect(&saver, &CatalogueSaver::Saved, [&results](CatalogueFileSet, bool ok) { results.append(ok); });
    const QByteArray before = bytes("Games.KAV");
    {
        const FileSizeLimit full(16);
        for (int i = 0; i < 3; ++i) {
            Game(catalogue(), QStringLiteral("computer")).lngPlayCount = 10 + i;
            saver.Changed(CatalogueFile::Games);
            ASSERT_TRUE(WaitUntil([&] { return results.size() == i + 1; }));
        }
    }
    EXPECT_EQ(results, (QList<bool>{false, false, false}));
    EXPECT_EQ(bytes("Games.KAV"), before);
    ASSERT_EQ(MessagesShown(prompter), QList<Message>{Message::FileNotWritten});
    EXPECT_EQ(prompter.messages.first().replacement, QStringLiteral("Games.KAV"));
    // Nothing more changes: the retry saves it.
    ASSERT_TRUE(WaitUntil([&] { return results.size() == 4; }));
    EXPECT_TRUE(results.last());
    EXPECT_EQ(PlayCountOnDisk(), 12);
    EXPECT_EQ(prompter.messages.size(), 1);
}

// A file that cannot be written (a folder in its way, a language folder that
// is not there) keeps no other change from being saved; the lists are
// written only when they changed, and then with the games that point into them.
TEST_F(CatalogueSaverTest, AFileThatCannotBeSavedKeepsNoOtherFromBeingSaved)
{
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("Kavra.INI"))));
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("Kavra.INI"))));
    ASSERT_TRUE(QDir(file(QStringLiteral("Languages"))).removeRecursively());
    CatalogueSaver saver(context);
    saver.SetDelays(20, 60000);
    int saves = 0;
    QObject::connect(&saver, &CatalogueSaver::Saved, [&saves](CatalogueFileSet, bool) { ++saves; });
    Game(catalogue(), QStringLiteral("computer")).lngPlayCount = 9;
    saver.Changed(AllCatalogueFiles);
    ASSERT_TRUE(WaitUntil([&] { return saves == 1 && !saver.Busy(); }));
    EXPECT_EQ(PlayCountOnDisk(), 9);
    ASSERT_EQ(MessagesShown(prompter), QList<Message>{Message::FileNotWritten});
    EXPECT_EQ(prompter.messages.first().replacement, QStringLiteral("Kavra.INI"));
    EXPECT_EQ(saver.Pending(), CatalogueFileSet(CatalogueFile::Settings));

    // A genre the games point to: never saved without its list.
    catalogue().gstrGenres << QStringLiteral("New genre");
    GameRecord& game = Game(catalogue(), QStringLiteral("computer"));
    game.bytGenre = quint8(catalogue().gstrGenres.size() - 1);
    game.strGenre = QStringLiteral("New genre");
    game.lngPlayCount = 10;
    saver.Changed(CatalogueFile::Games | CatalogueFile::Genres);
    saver.StopBackground();
    EXPECT_EQ(PlayCountOnDisk(), 9);
}

TEST_F(CatalogueSaverTest, OnceStoppedEveryChangeIsSavedAtOnce)
{
    CatalogueSaver saver(context);
    Game(catalogue(), QStringLiteral("computer")).lngPlayCount = 4;
    saver.Changed(CatalogueFile::Games);
    saver.StopBackground();
    // What was waiting is not lost by stopping; the end of the run saves it.
    EXPECT_EQ(saver.Pending(), CatalogueFileSet(CatalogueFile::Games));
    Game(catalogue(), QStringLiteral("computer")).lngPlayCount = 5;
    saver.Changed(CatalogueFile::Games);
    EXPECT_FALSE(saver.Pending());
    EXPECT_EQ(PlayCountOnDisk(), 5);
}

TEST_F(CatalogueSaverTest, AFileFoundDamagedIsNeverSavedOver)
{
    writeBytes(file(QStringLiteral("Games.KAV")), "[VER 14]\r\n9\r\ndamaged");
    context.damagedFiles.append(file(QStringLiteral("Games.KAV")));
    CatalogueSaver saver(context);
    bool saved = false;
    QObject::connect(&saver, &CatalogueSaver::Saved, [&saved](CatalogueFileSet, bool) { saved = true; });
    Game(catalogue(), QStringLiteral("computer")).lngPlayCount = 4;
    catalogue().emulator(EmulatorId(1)).strSystem = QStringLiteral("saved");
    saver.Changed(CatalogueFile::Games | CatalogueFile::Emulators);
    ASSERT_TRUE(WaitUntil([&] { return saved && Idle(saver); }));
    EXPECT_EQ(bytes("Games.KAV"), QByteArray("[VER 14]\r\n9\r\ndamaged"));
    EXPECT_TRUE(bytes("Emulators.KAV").contains("saved"));
}

// The sessions of stand-alone launches leave their file once a saved games
// file holds them, in the background and at once alike, and not before: while
// the games file cannot be written they stay where they are.
TEST_F(CatalogueSaverTest, StandAloneSessionsLeaveTheirFileOnceASavedGamesFileHoldsThem)
{
    const QString runStats = file(QStringLiteral("runstats.kav"));
    const QByteArray session = "computer\xac" "Computer\xac" "00:30:00\r\n";
    for (const bool inBackground : {true, false}) {
        SCOPED_TRACE(inBackground ? "in the background" : "at once");
        writeBytes(runStats, session);
        RunStatistics::TakeIn(context);
        const int count = Game(catalogue(), QStringLiteral("computer")).lngPlayCount;
        CatalogueSaver saver(context);
        saver.SetDelays(20, 60000);
        bool saved = false;
        QObject::connect(&saver, &CatalogueSaver::Saved, [&saved](CatalogueFileSet, bool) { saved = true; });
        {
            const FileSizeLimit full(16);
            if (inBackground) {
                saver.Changed(CatalogueFile::Games);
                ASSERT_TRUE(WaitUntil([&] { return saved; }));
            } else {
                EXPECT_FALSE(saver.SaveNow(CatalogueFile::Games));
            }
        }
        EXPECT_EQ(readBytes(runStats), session);
        if (inBackground) {
            saved = false;
            saver.Changed(CatalogueFile::Games);
            ASSERT_TRUE(WaitUntil([&] { return saved && Idle(saver); }));
        } else {
            ASSERT_TRUE(saver.SaveNow(CatalogueFile::Games));
        }
        EXPECT_FALSE(QFile::exists(runStats));
        EXPECT_EQ(PlayCountOnDisk(), count);
        prompter.messages.clear();
    }
}

} // namespace
} // namespace kavra::test
