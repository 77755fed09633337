#pragma once

#include "platform/PosixPlatform.h"
#include "app/AppContext.h"
#include "windows/main/frmMain.h"
#include "support/ScriptedPrompter.h"
#include "support/CatalogueRecords.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace tallix {
class Tallix;
}

namespace kavra::test {

// A main window started on a fresh demo application folder.
// Its helpers are public so that tables of cases can drive the window.
class MainWindowFixture : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Reads the folder and opens the window, as the program's start does.
    void start();
    // Drops the window and the context without saving, then starts again.
    void restart();

    QString appPath() const { return m_dir.filePath(QStringLiteral("app")); }
    Catalogue& catalogue() { return context->catalogue; }
    GameRecord& game(const QString& name);
    int gameIndex(const QString& name) const;
    // Every record behind a handle, removed ones and the favourites entry
    // too: what checks that nothing changed compare.
    QList<GameRecord> allGames() const { return test::AllGames(context->catalogue); }
    QList<EmulatorRecord> allEmulators() const { return test::AllEmulators(context->catalogue); }

    static int rowOf(const tallix::Tallix* list, const QString& textStart);
    // The games list's row whose display text starts with `textStart`.
    int gameRowOf(const QString& textStart) const;
    // A real mouse click on a row of an owner-drawn list.
    static void clickRow(tallix::Tallix* list, int row, Qt::KeyboardModifiers modifiers = {});
    static void pressKey(tallix::Tallix* list, Qt::Key key);
    void clickEmulator(const QString& name, Qt::KeyboardModifiers modifiers = {});
    void clickGame(const QString& name);
    QStringList listedGames() const;
    // The selected game's media now, without waiting for the timer.
    void loadMedia();
    // Makes the window the active one, so the keyboard focus goes to it.
    void activate();
    // The emulators selected in the list, by name.
    QStringList selectedEmulators() const;

    ScriptedPrompter prompter;
    PosixPlatform platform;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<frmMain> window;

private:
    QTemporaryDir m_dir;
};

} // namespace kavra::test
