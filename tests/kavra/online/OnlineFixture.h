#pragma once

#include "FakeApis.h"
#include "LocalHttpServer.h"
#include "app/AppContext.h"
#include "online/CredentialStore.h"
#include "online/OnlineSettings.h"
#include "online/PlatformTable.h"
#include "online/ScrapeCache.h"
#include "online/ScrapeRun.h"
#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace kavra::test {

// What one run told, kept for the test to look at.
struct RunRecord {
    ScrapeSummary summary;
    QList<ScrapeProblem> problems;
    QList<ScrapeChange> changes;
    QList<UncertainMatch> uncertain;
    QStringList notes;
};

// A temporary application folder whose catalogue has one NES emulator, the
// local server with the fake sources, and a scrape run over them.
class OnlineFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // Adds a game with a file of its own; returns its catalogue index.
    int AddGame(const QString& title, const QString& name = {});
    void AddGames(int count);
    // Runs a scrape to its end with a fresh run object (as a new kavra-cli would).
    RunRecord Scrape(ScrapeRequest request, const std::function<bool()>& stop = {});
    ScrapeRequest Request(QStringList sources) const;

    const GameRecord& Game(int index) const { return context.catalogue.game(GameId(index)); }
    // The game's media item of that long name; empty when it has none.
    QString MediaOf(int index, const QString& longName) const;
    QString AppFile(const QString& name) const { return app.filePath(name); }

    QTemporaryDir app;
    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context{app.path(), prompter, platform};
    int emulator = -1;
    LocalHttpServer server;
    std::unique_ptr<FakeApis> apis;
    OnlineSettings settings;
    PlatformTable platforms;
    SessionCredentials credentials;
    std::unique_ptr<ScrapeCache> cache;
};

} // namespace kavra::test
