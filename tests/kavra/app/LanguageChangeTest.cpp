#include "app/AppContext.h"
#include "app/CatalogueSeed.h"
#include "app/LanguageChange.h"
#include "app/StartUp.h"
#include "platform/PosixPlatform.h"
#include "support/ScriptedPrompter.h"
#include "support/ShownMessages.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavra;
using namespace kavra::test;

namespace {

// A started catalogue in English, with the shipped data beside it.
class LanguageChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        context.sharedDataFolder = QStringLiteral(KAVRA_DATA_DIR);
        ASSERT_FALSE(CatalogueSeed::SeedEmptyCatalogue(context).failed());
        ASSERT_TRUE(StartUp::LoadSettingsAndTexts(context).isEmpty());
        GameRecord game;
        game.strName = QStringLiteral("Chess");
        game.bytGenre = quint8(context.catalogue.gstrGenres.indexOf(QStringLiteral("Board game")));
        game.bytOrigin = quint8(context.catalogue.gstrOrigins.indexOf(QStringLiteral("Germany")));
        context.catalogue.ClearGames();
        context.catalogue.AppendGame(game);
    }
    QString listFile(const char* language) const
    {
        return dir.filePath(QStringLiteral("Languages/") + QLatin1String(language) + QStringLiteral("/GameGenres.LRC"));
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    PosixPlatform platform;
    AppContext context{dir.path(), prompter, platform};
};

TEST_F(LanguageChangeTest, TheListsLeftAreSavedInTheirOwnFolderAndTheNewOnesNameTheGames)
{
    QStringList& genres = context.catalogue.gstrGenres;
    genres.append(QStringLiteral("Rhythm"));
    context.catalogue.game(GameId(0)).bytGenre = quint8(genres.size() - 1);
    const QByteArray germanBefore = readBytes(listFile("Deutsch"));

    ASSERT_TRUE(LanguageChange::Apply(context, QStringLiteral("Deutsch")));
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(context.settings.gstrLanguage, QStringLiteral("Deutsch"));
    EXPECT_TRUE(readBytes(listFile("English")).endsWith("Rhythm\r\n")) << "the user's entry stays in English";
    EXPECT_EQ(readBytes(listFile("Deutsch")), germanBefore) << "nothing is written into the German folder";
    EXPECT_EQ(context.localiser.RuntimeTextItem(42), QStringLiteral("Spiele"));
    const GameRecord& chess = context.catalogue.game(GameId(0));
    EXPECT_EQ(chess.strOrigin, QStringLiteral("Deutschland"));
    EXPECT_EQ(chess.strGenre, QStringLiteral("Rhythm")) << "a position past the German list keeps its entry";
    EXPECT_EQ(context.catalogue.emulator(Catalogue::FavouritesEntry).strName, context.localiser.RuntimeTextItem(220));

    // The same language again, or one whose texts cannot be read, changes nothing.
    EXPECT_FALSE(LanguageChange::Apply(context, QStringLiteral("deutsch")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Languages/Klingon"))));
    EXPECT_FALSE(LanguageChange::Apply(context, QStringLiteral("Klingon")));
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::FileUnreadable});
    EXPECT_EQ(context.settings.gstrLanguage, QStringLiteral("Deutsch"));
    EXPECT_EQ(context.localiser.RuntimeTextItem(42), QStringLiteral("Spiele"));
}

} // namespace
