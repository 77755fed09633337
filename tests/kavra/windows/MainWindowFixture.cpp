/*
 * Builds a demo application folder inside a temporary directory and opens the main window on it,
 * the way the program starts. It also gives tests helpers that find rows in the window's lists and
 * click them. SetUp checks the directory, builds the folder and calls start. start makes the
 * context before the window, because the window is built on that context, and TearDown and restart
 * drop them in the reverse order. Row lookups read either a list's visible text or the game handle
 * that each games row stores, so tests can name games instead of counting rows.
 */
#include "MainWindowFixture.h"

#include "DemoFolder.h"
#include <tallix/InnerList.h>
#include <tallix/Tallix.h>
#include "app/StartUp.h"
#include "catalogue/GamesListing.h"
#include "catalogue/GamesStore.h"
#include "windows/main/MediaPane.h"
#include "WindowChild.h"

#include <QTest>

namespace kavra::test {

void MainWindowFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    QString error;
    DemoFolder folder(appPath(), QStringLiteral(KAVRA_DATA_DIR), QStringLiteral(KAVRA_DEMO_EMULATOR));
    // The demo folder is written under appPath, which is where the context made in start reads
    // from; if the build fails, the test stops and shows the reason.
    ASSERT_TRUE(folder.Build(&error)) << error.toStdString();
    start();
}

void MainWindowFixture::TearDown()
{
    // The window is dropped before the context it was built on.
    window.reset();
    context.reset();
}

void MainWindowFixture::start()
{
    context = std::make_unique<AppContext>(appPath(), prompter, platform);
    // LoadSettingsAndTexts must return an empty result, or the test stops before any window
    // exists.
    ASSERT_TRUE(StartUp::LoadSettingsAndTexts(*context).isEmpty());
    window = std::make_unique<frmMain>(*context);
    ASSERT_TRUE(window->Load());
    window->show();
    // Waiting until the window is exposed means later clicks and key presses reach widgets that
    // are already laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

void MainWindowFixture::restart()
{
    window.reset();
    context.reset();
    start();
}

int MainWindowFixture::gameIndex(const QString& name) const
{
    const Catalogue& catalogue = context->catalogue;
    // Handles are tried from 0 up to gameIdEnd, so the first record whose name matches exactly
    // wins; with no match the test is marked failed and -1 comes back.
    for (int i = 0; i < catalogue.gameIdEnd(); ++i) {
        if (catalogue.game(GameId(i)).strName == name)
            return i;
    }
    ADD_FAILURE() << "no game " << name.toStdString();
    return -1;
}

GameRecord& MainWindowFixture::game(const QString& name)
{
    return context->catalogue.game(GameId(gameIndex(name)));
}

int MainWindowFixture::rowOf(const tallix::Tallix* list, const QString& textStart)
{
    for (int row = 0; row < list->ListCount(); ++row) {
        if (list->List(row).startsWith(textStart))
            return row;
    }
    return -1;
}

int MainWindowFixture::gameRowOf(const QString& textStart) const
{
    const tallix::Tallix* list = Child<tallix::Tallix>(window, "lstGames");
    for (int row = 0; row < list->ListCount(); ++row) {
        // Each row's item data holds a game handle; the row's text is rebuilt from the catalogue
        // with GameListText and matched by its start.
        if (GamesStore::GameListText(context->catalogue, GameId(list->ItemData(row).toInt())).startsWith(textStart))
            return row;
    }
    return -1;
}

void MainWindowFixture::clickRow(tallix::Tallix* list, int row, Qt::KeyboardModifiers modifiers)
{
    tallix::InnerList* inner = list->hWnd();
    // Scrolling first gives the row a place in the viewport; if it still has none, the assertion
    // stops the test before any click.
    inner->ensureVisible(row);
    const QRect rect = inner->entryRect(row);
    ASSERT_TRUE(rect.isValid()) << "row " << row << " has no place on the screen";
    // The click lands on the viewport at the row's centre, as a user's click would.
    QTest::mouseClick(inner->viewport(), Qt::LeftButton, modifiers, rect.center());
}

void MainWindowFixture::pressKey(tallix::Tallix* list, Qt::Key key)
{
    list->hWnd()->setFocus();
    QTest::keyClick(list->hWnd(), key);
}

void MainWindowFixture::clickEmulator(const QString& name, Qt::KeyboardModifiers modifiers)
{
    const int row = rowOf(Child<tallix::Tallix>(window, "lstEmulators"), name);
    ASSERT_GE(row, 0) << "no emulator row " << name.toStdString();
    clickRow(Child<tallix::Tallix>(window, "lstEmulators"), row, modifiers);
}

void MainWindowFixture::clickGame(const QString& name)
{
    const int row = gameRowOf(name);
    ASSERT_GE(row, 0) << "no game row " << name.toStdString();
    clickRow(Child<tallix::Tallix>(window, "lstGames"), row);
}

QStringList MainWindowFixture::listedGames() const
{
    QStringList names;
    for (int row = 0; row < Child<tallix::Tallix>(window, "lstGames")->ListCount(); ++row)
        names << context->catalogue.game(GameId(Child<tallix::Tallix>(window, "lstGames")->ItemData(row).toInt())).strName;
    // Sorting lets tests compare the games listed regardless of the list's own order.
    names.sort();
    return names;
}

void MainWindowFixture::loadMedia()
{
    window->Media().LoadGameMedia();
}

void MainWindowFixture::activate()
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

QStringList MainWindowFixture::selectedEmulators() const
{
    QStringList names;
    for (int row = 0; row < Child<tallix::Tallix>(window, "lstEmulators")->ListCount(); ++row) {
        if (Child<tallix::Tallix>(window, "lstEmulators")->Selected(row))
            names << Child<tallix::Tallix>(window, "lstEmulators")->List(row);
    }
    return names;
}

} // namespace kavra::test
