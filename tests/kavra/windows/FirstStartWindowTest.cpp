// The main window on a catalogue that has nothing to list yet.
#include "MainWindowFixture.h"
#include "ModalWindows.h"

#include "app/CatalogueSeed.h"
#include "app/StartUp.h"
#include "windows/emulators/frmEmulators.h"
#include "windows/main/GamesPane.h"
#include "WindowChild.h"
#include "windows/main/EmptyListGuide.h"

#include <tallix/Tallix.h>

#include <QPushButton>
#include <QTest>

namespace kavra::test {
namespace {

QStringList NamesOf(const QList<QPushButton*>& buttons)
{
    QStringList names;
    for (const QPushButton* button : buttons)
        names << button->objectName();
    return names;
}

// The first start asks nothing before the window shows; the empty games list
// says what to do next, each way one click away.
TEST(FirstStartWindow, AnEmptyCatalogueAsksNothingAndItsGamesListShowsTheWaysOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ScriptedPrompter prompter;
    PosixPlatform platform;
    AppContext context(dir.path(), prompter, platform);
    context.sharedDataFolder = QStringLiteral(KAVRA_DATA_DIR);
    ASSERT_FALSE(CatalogueSeed::SeedEmptyCatalogue(context).failed());
    ASSERT_TRUE(StartUp::LoadSettingsAndTexts(context).isEmpty());
    frmMain window(context);
    ASSERT_TRUE(window.Load());
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.value(0).text.toStdString();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    GamesPane& games = window.Games();
    ASSERT_TRUE(games.GuideShown());
    const EmptyListGuide* guide = Child<EmptyListGuide>(games, "EmptyListGuide");
    EXPECT_TRUE(guide->isVisible());
    EXPECT_FALSE(guide->Heading().isEmpty());
    EXPECT_EQ(NamesOf(guide->Buttons()), (QStringList{"cmdGuideSetup", "cmdGuideEmulator", "cmdGuideImportGames",
                                                      "cmdGuideImportEmulator", "cmdGuideTaskWizard"}));
    for (const QPushButton* button : guide->Buttons())
        EXPECT_FALSE(button->text().isEmpty()) << button->objectName().toStdString();

    bool opened = false;
    WhenShown<frmEmulators>([&opened](frmEmulators* editor) {
        opened = true;
        Child<QPushButton>(editor, "cmdCancel")->click();
    });
    // The keys start on the first way on (the set-up wizard); Enter takes the one focused.
    games.FocusContent();
    EXPECT_TRUE(Child<EmptyListGuide>(games, "EmptyListGuide")->Buttons().first()->hasFocus());
    QTest::keyClick(Child<EmptyListGuide>(games, "EmptyListGuide")->Buttons().at(1), Qt::Key_Return);
    EXPECT_TRUE(opened) << "the second way on opens the emulator editor";

    // With an emulator the guide offers games; with games it gives way to the list.
    EmulatorRecord emulator;
    emulator.strName = QStringLiteral("NES");
    const EmulatorId nes = context.catalogue.AddEmulator(emulator);
    window.RefreshCaption();
    ASSERT_TRUE(games.GuideShown());
    EXPECT_EQ(NamesOf(Child<EmptyListGuide>(games, "EmptyListGuide")->Buttons()).value(1),
              QStringLiteral("cmdGuideAddGames"));
    context.catalogue.AddGame(QStringLiteral("Excitebike"), QStringLiteral("/roms/excitebike.nes"), {}, {}, nes, false,
                              {}, {}, {}, {}, {});
    window.RefreshCaption();
    EXPECT_FALSE(games.GuideShown());
    EXPECT_TRUE(Child<tallix::Tallix>(window, "lstGames")->isVisible());
}

using FirstStartWithGamesTest = MainWindowFixture;

// Games added before any emulator was chosen (by kavra-cli, by an import)
// are listed at the first start, not hidden behind an empty selection.
TEST_F(FirstStartWithGamesTest, GamesAddedBeforeAnyEmulatorWasChosenAreListed)
{
    context->settings.gstrSelectedEmulatorNames.clear();
    ASSERT_TRUE(context->settings.WriteSettings(context->AppFile(QLatin1String(Settings::FileName))));
    restart();
    EXPECT_EQ(listedGames().size(), 12);
    EXPECT_EQ(selectedEmulators().size(), 3);
    EXPECT_FALSE(window->Games().GuideShown());
}

} // namespace
} // namespace kavra::test
