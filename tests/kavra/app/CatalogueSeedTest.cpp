#include "app/AppContext.h"
#include "app/CatalogueSeed.h"
#include "app/StartUp.h"
#include "platform/PosixPlatform.h"
#include "support/ScriptedPrompter.h"
#include "support/ShownMessages.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>
#include <gtest/gtest.h>

using namespace kavra;
using namespace kavra::test;

namespace {

using Outcome = CatalogueSeed::Result::Outcome;

// An empty application folder of an installed Kavra: the shipped data is read
// from the source tree's data folder, as from <prefix>/share/kavra.
class CatalogueSeedTest : public ::testing::Test {
public:
    CatalogueSeedTest()
        : context(dir.path(), prompter, platform)
    {
        context.sharedDataFolder = QStringLiteral(KAVRA_DATA_DIR);
        context.localiser.SetLanguageFolder(QStringLiteral(KAVRA_DATA_DIR "/Languages/English"));
        EXPECT_TRUE(context.localiser.LoadMessagesFromResource());
    }

    QString path(const QString& relative) const { return dir.filePath(relative); }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    PosixPlatform platform;
    AppContext context;
};

} // namespace

TEST_F(CatalogueSeedTest, AnEmptyFolderGetsACatalogueThatLoadsCleanly)
{
    const CatalogueSeed::Result seed = CatalogueSeed::SeedEmptyCatalogue(context);
    EXPECT_EQ(seed.outcome, Outcome::Seeded);

    for (const char* made : {"Kavra.INI", "Emulators.KAV", "Games.KAV", "TSR.KAV", "GROUPS.KAV",
                             "Languages/English/GameGenres.LRC", "Languages/English/CountriesOfOrigin.LRC",
                             "Emulator Icons/Emulators.ico"})
        EXPECT_TRUE(QFileInfo(path(QLatin1String(made))).isFile()) << made;
    for (const char* made : {"Resources", "BackUp", "Output"})
        EXPECT_TRUE(QFileInfo(path(QLatin1String(made))).isDir()) << made;
    // The texts stay where they were shipped; a user's own copy would win.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Languages/English/Messages.lrc"))));

    // What Kavra does at its start: it finds nothing damaged or missing.
    AppContext started(dir.path(), prompter, platform);
    started.sharedDataFolder = QStringLiteral(KAVRA_DATA_DIR);
    EXPECT_TRUE(StartUp::LoadSettingsAndTexts(started).isEmpty());
    EXPECT_EQ(started.settings.gstrLanguage, QStringLiteral("English"));
    const CatalogueLoad load = StartUp::LoadCatalogue(started, true);
    EXPECT_TRUE(load.loaded()) << load.text().toStdString();
    // The favourites entry alone: "no emulator yet" for the main window.
    ASSERT_TRUE(started.catalogue.emulators().isEmpty());
    EXPECT_EQ(*started.catalogue.emulatorsWithFavourites().begin(), Catalogue::FavouritesEntry);
    ASSERT_FALSE(started.catalogue.gstrGroups.isEmpty());
    EXPECT_EQ(started.catalogue.gstrGroups.first(), QStringLiteral("All"));
    EXPECT_TRUE(prompter.messages.isEmpty());

    // A second start finds the catalogue and leaves it alone.
    EXPECT_EQ(CatalogueSeed::SeedEmptyCatalogue(started).outcome, Outcome::NotNeeded);
}

TEST_F(CatalogueSeedTest, NothingThereIsWrittenOverAndAnyCatalogueFileMeansTheFolderHasOne)
{
    // The user's own settings and lists stay as they are.
    writeBytes(path(QStringLiteral("Kavra.INI")), "mine");
    writeBytes(path(QStringLiteral("Languages/English/GameGenres.LRC")), "my genres");
    EXPECT_EQ(CatalogueSeed::SeedEmptyCatalogue(context).outcome, Outcome::Seeded);
    EXPECT_EQ(readBytes(path(QStringLiteral("Kavra.INI"))), QByteArray("mine"));
    EXPECT_EQ(readBytes(path(QStringLiteral("Languages/English/GameGenres.LRC"))), QByteArray("my genres"));

    // A catalogue missing some files, or holding a damaged one, is the load's
    // to report: the folder is not seeded.
    for (const char* present : {"Games.KAV", "games.kav", "GROUPS.KAV", "Emulators.KAV"}) {
        SCOPED_TRACE(present);
        QTemporaryDir other;
        writeBytes(other.filePath(QLatin1String(present)), "damaged\x01\x02");
        AppContext partial(other.path(), prompter, platform);
        partial.sharedDataFolder = QStringLiteral(KAVRA_DATA_DIR);
        EXPECT_EQ(CatalogueSeed::SeedEmptyCatalogue(partial).outcome, Outcome::NotNeeded);
        EXPECT_EQ(filesUnder(other.path()), QStringList{QLatin1String(present)});
    }
}

TEST_F(CatalogueSeedTest, AFolderThatCannotBeWrittenGetsNoCatalogueAndTheFailureNamesTheFile)
{
    const struct {
        const char* name;
        bool fullDisk;
        QStringList there; // files made beforehand ("BackUp": a file where a folder should be;
                           // "*": the standing-data lists of every shipped language)
        const char* named; // the file or folder the failure names
    } cases[] = {
        {"settings on a full disk", true, {}, "Kavra.INI"},
        {"catalogue files on a full disk", true,
         {"Kavra.INI", "*", "Emulator Icons/Emulators.ico", "Resources/x", "BackUp/x", "Output/x"},
         "TSR.KAV"},
        {"a folder that cannot be made", false, {"BackUp"}, "BackUp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        for (const QString& file : c.there) {
            if (file != QLatin1String("*")) {
                writeBytes(path(file), "there");
                continue;
            }
            for (const QString& language :
                 QDir(QStringLiteral(KAVRA_DATA_DIR "/Languages")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                for (const char* list : {"GameGenres.LRC", "CountriesOfOrigin.LRC"})
                    writeBytes(path(QStringLiteral("Languages/%1/%2").arg(language, QLatin1String(list))), "there");
            }
        }
        std::optional<FileSizeLimit> full;
        if (c.fullDisk)
            full.emplace(0);
        const CatalogueSeed::Result seed = CatalogueSeed::SeedEmptyCatalogue(context);
        full.reset();
        EXPECT_EQ(seed.outcome, Outcome::Failed);
        EXPECT_EQ(seed.file, path(QLatin1String(c.named)));
        EXPECT_FALSE(CatalogueSeed::CatalogueExists(dir.path())); // the next start tries again

        prompter.messages.clear();
        CatalogueSeed::Report(context, seed);
        ASSERT_EQ(MessagesShown(prompter), QList<Message>{Message::CatalogueNotCreated});
        EXPECT_EQ(prompter.messages[0].replacement, dir.path());
    }
}
