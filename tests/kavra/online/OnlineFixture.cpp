#include "OnlineFixture.h"

#include "support/TestFiles.h"

#include <QDir>

namespace kavra::test {

void OnlineFixture::SetUp()
{
    ASSERT_TRUE(app.isValid());
    ASSERT_TRUE(server.start());
    apis = std::make_unique<FakeApis>(server);
    settings = apis->Settings();
    platforms = PlatformTable::Read(QStringLiteral(KAVRA_DATA_DIR "/online/platforms"));
    ASSERT_FALSE(platforms.systems().isEmpty());
    apis->FillCredentials(credentials);
    cache = std::make_unique<ScrapeCache>(AppFile(QStringLiteral("Online cache")));
    context.ResetEmulators();
    EmulatorRecord nes;
    nes.strName = QStringLiteral("NES");
    nes.strSystem = QStringLiteral("Nintendo NES");
    nes.booSingleImage = true;
    emulator = context.catalogue.AddEmulator(nes).value;
}

int OnlineFixture::AddGame(const QString& title, const QString& name)
{
    const QByteArray content = "ROM of " + title.toUtf8();
    const FakeApis::Game& game = apis->AddGame(title, content);
    const QString file = AppFile(QStringLiteral("roms/") + game.file);
    writeBytes(file, content);
    // As a scan names it: after its file.
    const QString shown = name.isEmpty() ? QFileInfo(file).completeBaseName() : name;
    const GameId id = context.catalogue.AddGame(shown, file, {}, {}, EmulatorId(emulator), false, {}, {}, {}, {}, {});
    context.catalogue.game(id).lngPlayers = 1;
    return id.value;
}

void OnlineFixture::AddGames(int count)
{
    for (int i = 0; i < count; ++i)
        AddGame(QStringLiteral("Game %1").arg(i, 4, 10, QLatin1Char('0')));
}

ScrapeRequest OnlineFixture::Request(QStringList sources) const
{
    ScrapeRequest request;
    request.emulatorIndex = emulator;
    request.sources = std::move(sources);
    return request;
}

RunRecord OnlineFixture::Scrape(ScrapeRequest request, const std::function<bool()>& stop)
{
    RunRecord record;
    ScrapeRun run(context, settings, platforms, *cache, credentials);
    ScrapeCallbacks callbacks;
    callbacks.problem = [&record](const ScrapeProblem& problem) { record.problems.append(problem); };
    callbacks.change = [&record](const ScrapeChange& change) { record.changes.append(change); };
    callbacks.uncertain = [&record](const UncertainMatch& match) { record.uncertain.append(match); };
    callbacks.note = [&record](const QString& note) { record.notes.append(note); };
    run.setCallbacks(callbacks);
    record.summary = run.RunToEnd(request, stop);
    return record;
}

QString OnlineFixture::MediaOf(int index, const QString& longName) const
{
    for (const MediaSearchPath& item : Game(index).MediaLocations) {
        if (item.strLongName == longName)
            return item.strSearchPath;
    }
    return {};
}

} // namespace kavra::test
