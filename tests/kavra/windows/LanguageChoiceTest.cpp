#include "MainWindowFixture.h"

#include "app/StartUp.h"

#include <velmar/CommandButtonEX.h>
#include <velmar/TitleBar.h>

#include <QDir>

using namespace kavra;
using namespace kavra::test;

using LanguageChoiceTest = MainWindowFixture;

TEST_F(LanguageChoiceTest, ShippedTranslationTakesEffectAtTheNextStart)
{
    EXPECT_EQ(QDir(appPath() + QStringLiteral("/Languages")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("Deutsch"), QStringLiteral("English")}));
    context->settings.gstrLanguage = QStringLiteral("Deutsch");
    // The texts are not reloaded while Kavra runs.
    EXPECT_EQ(window->cmdLaunch->caption(), QStringLiteral("&Launch"));
    ASSERT_TRUE(context->settings.WriteSettings(context->AppFile(QLatin1String(Settings::FileName))));

    restart();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.value(0).text.toStdString();
    EXPECT_EQ(window->cmdLaunch->caption(), QStringLiteral("&Starten"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kavra 3 Emulatoren, 12 Spiele."));
    EXPECT_EQ(window->tbrGames->infoCaption(), QStringLiteral("4 Spiele"));
    // Games keep their genre and country by position; the names come from the language.
    EXPECT_EQ(game(QStringLiteral("Harbour Chess")).strGenre, QStringLiteral("Brettspiel"));
    EXPECT_EQ(game(QStringLiteral("Harbour Chess")).strOrigin, QStringLiteral("Deutschland"));
    EXPECT_EQ(StartUp::HelpFile(*context), appPath() + QStringLiteral("/Languages/Deutsch/Kavra.html"));
}
