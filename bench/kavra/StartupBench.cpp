// Start-up of Kavra on generated catalogues of 10,000, 100,000 and 1,000,000
// games (every game listed): from process start to the main window painted,
// and peak memory, next to the engine's read of the same catalogue and to
// kavra-cli's listings of it. See README.md.
#include "BenchCatalogue.h"
#include "BenchTools.h"
#include "DemoFolder.h"
#include "MeasuredRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace kavra;
using namespace kavra::bench;

namespace {

// An application folder as the demo lays it out, holding `games` generated
// games over 50 emulators, all of them selected.
bool MakeFolder(const QString& folder, int games)
{
    QString error;
    if (!DemoFolder(folder, QStringLiteral(KAVRA_DATA_DIR), QStringLiteral("/bin/true")).Build(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context(folder, prompter, platform);
    if (!StartUp::LoadSettingsAndTexts(context).isEmpty())
        return false;
    context.ResetEmulators();
    bench::FillBenchCatalogue(context, games);
    QStringList names;
    for (EmulatorId id : context.catalogue.emulators())
        names << context.catalogue.emulator(id).strName;
    context.settings.gstrSelectedEmulatorNames = u'|' + names.join(u'|') + u'|';
    StartUp::SaveAll(context);
    return QFileInfo::exists(context.AppFile(QStringLiteral("Games.KAV")));
}

// The targets hold from 100,000 games on; below, the fixed cost of starting
// Qt's windows outweighs the catalogue.
constexpr int kTargetsFrom = 100000;

void Row(const char* what, const Measure& measure, const Measure& engine, double timeTarget, double memoryTarget)
{
    std::printf("  %-30s %7.3f s (%4.2fx the engine read%s)   peak %7.1f MiB (%4.2fx%s)\n", what, measure.seconds,
                measure.seconds / engine.seconds,
                timeTarget > 0 ? (measure.seconds <= timeTarget * engine.seconds ? ", target met" : ", TARGET MISSED")
                               : "",
                measure.peakMiB, measure.peakMiB / engine.peakMiB,
                memoryTarget > 0
                    ? (measure.peakMiB <= memoryTarget * engine.peakMiB ? ", target met" : ", TARGET MISSED")
                    : "");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--read") == 0) {
        QCoreApplication app(argc, argv);
        ReadCatalogue(QString::fromLocal8Bit(argv[2]));
    }
    bench::StartLauncher();
    // The folder's pictures need fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool onScreen = !qEnvironmentVariableIsEmpty("DISPLAY");

    QList<int> sizes;
    for (const QString& size : qEnvironmentVariable("KAVRA_BENCH_SIZES", QStringLiteral("10000,100000,1000000"))
                                   .split(u',', Qt::SkipEmptyParts))
        sizes << size.toInt();

    QTemporaryDir root(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/kavra-startup-XXXXXX")
                                : QString());
    root.setAutoRemove(qEnvironmentVariableIsEmpty("KAVRA_BENCH_KEEP"));
    const QStringList kavraEnvironment = KavraEnvironment(root.path(), onScreen);

    std::printf("Kavra start-up, %s; best of %d runs\n", onScreen ? "on the X display" : "offscreen", bench::MeasuredRuns);
    for (int games : sizes) {
        const QString folder = root.filePath(QString::number(games));
        if (!MakeFolder(folder, games))
            return 1;
        const Measure engine =
            Best([&] { return MeasureEngineRead(QCoreApplication::applicationFilePath(), folder, games); });
        // Qt's notes on the platform plugin would only clutter the figures.
        const bool verbose = !qEnvironmentVariableIsEmpty("KAVRA_BENCH_VERBOSE");
        const Measure kavra =
            Best([&] { return MeasureFirstPaint(QStringLiteral(KAVRA_PROGRAM), folder, kavraEnvironment, verbose); });
        const QStringList appFolder{QStringLiteral("--app-folder"), folder};
        const Measure games_ = Best([&] {
            return RunMeasured(
                QStringLiteral(KAVRA_CLI_PROGRAM),
                appFolder + QStringList{QStringLiteral("games"), QStringLiteral("--format"), QStringLiteral("tsv")},
                {{}, false});
        });
        const Measure emulators = Best([&] {
            return RunMeasured(QStringLiteral(KAVRA_CLI_PROGRAM), appFolder + QStringList{QStringLiteral("emulators")},
                               {{}, false});
        });

        std::printf("%d games:\n", games);
        std::printf("  %-30s %7.3f s                                      peak %7.1f MiB\n", "engine read", engine.seconds,
                    engine.peakMiB);
        const bool judged = games >= kTargetsFrom;
        Row("Kavra, main window painted", kavra, engine, judged ? 2.5 : 0, judged ? 1.25 : 0);
        Row("kavra-cli games --format tsv", games_, engine, judged ? 2.0 : 0, judged ? 1.1 : 0);
        Row("kavra-cli emulators", emulators, engine, judged ? 1.2 : 0, 0);
        std::fflush(stdout);
        if (root.autoRemove())
            QDir(folder).removeRecursively();
    }
    return 0;
}
