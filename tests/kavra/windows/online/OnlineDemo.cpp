// kavra-online-demo: Kavra on the demo catalogue with an NES emulator whose
// games the fake online sources know, served by a local HTTP server inside
// this process, so that the online windows can be tried and looked at
// without the internet. A developer tool, built with the tests.
//
//   kavra-online-demo [--delay MS]
//
// IGDB has no account details, to show a source without them; "Star Quest"
// and "Sun Gate" are known only to TheGamesDB, where their match is
// uncertain; ScreenScraper fails for "Broken Dream".

#include "DemoFolder.h"
#include "FakeApis.h"
#include "LocalHttpServer.h"
#include "app/AppContext.h"
#include "app/StartUp.h"
#include "online/CredentialStore.h"
#include "platform/PosixPlatform.h"
#include "windows/main/ToolWindows.h"
#include "windows/main/frmMain.h"
#include "windows/shared/FocusFrameStyle.h"
#include "windows/shared/QtPrompter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace kavra;

namespace {

int Fail(const QString& message)
{
    std::fprintf(stderr, "kavra-online-demo: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(new FocusFrameStyle);
    QApplication::setApplicationName(QStringLiteral("Kavra"));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("delay"), QStringLiteral("every answer this late"), QStringLiteral("MS"), QStringLiteral("150")});
    parser.process(app);

    QTemporaryDir dir;
    const QString appFolder = dir.filePath(QStringLiteral("app"));
    QString error;
    if (!DemoFolder(appFolder, QStringLiteral(KAVRA_DATA_DIR), QStringLiteral(KAVRA_DEMO_EMULATOR)).Build(&error))
        return Fail(error);
    QtPrompter prompter;
    PosixPlatform platform;
    AppContext context(appFolder, prompter, platform);
    context.sharedDataFolder = QStringLiteral(KAVRA_DATA_DIR);
    if (!StartUp::LoadSettingsAndTexts(context).isEmpty())
        return Fail(QStringLiteral("the settings did not load"));

    test::LocalHttpServer server;
    if (!server.start())
        return Fail(QStringLiteral("the local server did not start"));
    test::FakeApis apis(server);
    apis.delayMs = parser.value(QStringLiteral("delay")).toInt();
    apis.ambiguousTitles = {QStringLiteral("Star Quest"), QStringLiteral("Sun Gate")};
    apis.override = [](const test::LocalHttpServer::Request& request) -> std::optional<test::LocalHttpServer::Response> {
        using Response = test::LocalHttpServer::Response;
        const QString rom = request.query.queryItemValue(QStringLiteral("romnom"));
        if (request.path == "/ss/jeuInfos.php" && rom.startsWith(QStringLiteral("Broken")))
            return Response{503, "text/plain", "down for maintenance", {}, Response::Way::Whole, 0};
        // Known only to TheGamesDB, which finds two alike: uncertain.
        const bool uncertain = rom.startsWith(QStringLiteral("Star Quest")) || rom.startsWith(QStringLiteral("Sun Gate"))
            || (request.path.startsWith("/libretro/") && (request.path.contains("Star Quest") || request.path.contains("Sun Gate")));
        if (uncertain && (request.path == "/ss/jeuInfos.php" || request.path.startsWith("/libretro/")))
            return Response{404, "text/plain", "Not Found", {}, Response::Way::Whole, 0};
        return std::nullopt;
    };
    if (!apis.Settings().Write(context.AppFile(QString::fromLatin1(OnlineSettings::FileName))).ok())
        return Fail(QStringLiteral("Online.INI could not be written"));

    // The NES emulator and its games, in the catalogue files the window reads.
    if (StartUp::LoadCatalogue(context, true).outcome == CatalogueLoad::Outcome::Fatal)
        return Fail(QStringLiteral("the demo catalogue did not load"));
    EmulatorRecord nes;
    nes.strName = QStringLiteral("NES");
    nes.strSystem = QStringLiteral("Nintendo NES");
    nes.booSingleImage = true;
    const EmulatorId emulator = context.catalogue.AddEmulator(nes);
    QStringList titles{QStringLiteral("Star Quest"), QStringLiteral("Moon Base"), QStringLiteral("Sun Gate"),
                       QStringLiteral("Dragon Tale"), QStringLiteral("Broken Dream")};
    for (int i = 1; i <= 20; ++i)
        titles.append(QStringLiteral("Space Race %1").arg(i));
    for (const QString& title : titles) {
        const QByteArray content = "ROM of " + title.toUtf8();
        const test::FakeApis::Game& game = apis.AddGame(title, content);
        const QString file = context.AppFile(QStringLiteral("ROMs/NES/") + game.file);
        QDir().mkpath(QFileInfo(file).path());
        QFile rom(file);
        if (!rom.open(QIODevice::WriteOnly) || rom.write(content) != content.size())
            return Fail(file + QStringLiteral(" could not be written"));
        rom.close();
        context.catalogue.AddGame(QFileInfo(file).completeBaseName(), file, {}, {}, emulator, false, {}, {}, {}, {}, {});
    }
    if (const FileWrite saved = context.SaveFiles(CatalogueFile::Emulators | CatalogueFile::Games); !saved)
        return Fail(saved.text());

    frmMain window(context);
    if (!window.Load())
        return Fail(QStringLiteral("the window did not load"));
    prompter.setParentWindow(&window);
    auto accounts = std::make_unique<SessionCredentials>();
    apis.FillCredentials(*accounts);
    accounts->Remove(QStringLiteral("igdb"), QStringLiteral("client_id"));
    accounts->Remove(QStringLiteral("igdb"), QStringLiteral("client_secret"));
    window.Tools().SetAccounts(std::move(accounts));
    window.show();
    std::printf("application folder: %s\nserver: %s\n", qPrintable(appFolder), qPrintable(server.baseUrl()));
    std::fflush(stdout);
    return app.exec();
}
