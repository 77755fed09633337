#pragma once

#include "FakeApis.h"
#include "LocalHttpServer.h"
#include "kavra/windows/WindowChild.h"
#include "app/AppContext.h"
#include "online/CredentialStore.h"
#include "platform/PosixPlatform.h"
#include "support/ScriptedPrompter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace kavra {
class frmFindOnline;
}

namespace kavra::test {

// A temporary application folder with the shipped language texts, a
// catalogue with one NES emulator, the fake sources on a local server that
// Online.INI points every source at, and account details for all of them.
class OnlineWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // Adds a game whose file the fake sources know by its CRC; its catalogue index.
    int AddGame(const QString& title);
    const GameRecord& Game(int index) const { return context.catalogue.game(GameId(index)); }
    QString AppFile(const QString& name) const { return app.filePath(name); }
    QByteArray SavedGames() const;
    // The game's media item of that long name; empty when it has none.
    QString MediaOf(int index, const QString& longName) const;

    // Ticks only these sources in the window's list, in its order.
    static void AskOnly(frmFindOnline& window, const QStringList& sources);
    // Ticks only these media kinds (by their index in the window).
    static void FetchOnly(frmFindOnline& window, const QList<int>& media);
    // Starts the run with Enter and waits for its end.
    static void RunToEnd(frmFindOnline& window);

    QTemporaryDir app;
    ScriptedPrompter prompter;
    PosixPlatform platform;
    AppContext context{app.path(), prompter, platform};
    int emulator = -1;
    LocalHttpServer server;
    std::unique_ptr<FakeApis> apis;
    SessionCredentials accounts;
};

} // namespace kavra::test
