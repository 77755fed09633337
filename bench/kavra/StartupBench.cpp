// Start-up of Kavra on generated catalogues of 10,000, 100,000 and 1,000,000
// games (every game listed): from process start to the main window painted,
// and peak memory, next to the engine's read of the same catalogue and to
// kavra-cli's listings of it. See README.md.
#include "BenchCatalogue.h"
#include "BenchTools.h"
#include "DemoFolder.h"
#include "app/AppContext.h"
#include "app/StartUp.h"
#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kavra;

namespace {

constexpr int kRuns = 3;

qint64 MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

struct Measure {
    double seconds = 0;   // wall time to the end, or to the figure the child printed
    double peakMiB = 0;   // the child's maximum resident memory
    QByteArray output;    // its standard output, unless thrown away
};

// Runs a program to its end with its peak memory from wait4, which counts the
// child alone. `environment` entries are added to this process's own.
Measure Run(const QString& program, const QStringList& arguments, const QStringList& environment = {},
            bool keepOutput = true, bool keepErrors = true)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        std::exit(1);
    QList<QByteArray> argumentBytes{program.toLocal8Bit()};
    for (const QString& argument : arguments)
        argumentBytes.append(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : argumentBytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    QList<QByteArray> environmentBytes;
    for (const QString& entry : environment)
        environmentBytes.append(entry.toLocal8Bit());

    const qint64 start = MonotonicNanoseconds();
    const pid_t child = fork();
    if (child == 0) {
        for (QByteArray& entry : environmentBytes)
            putenv(entry.data());
        if (keepOutput) {
            dup2(pipeEnds[1], STDOUT_FILENO);
        } else {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
        }
        if (!keepErrors) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
        }
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    Measure measure;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        measure.output.append(buffer, got);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    measure.seconds = (MonotonicNanoseconds() - start) / 1e9;
    measure.peakMiB = usage.ru_maxrss / 1024.0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s %s failed (status %d)\n", qPrintable(program), qPrintable(arguments.join(u' ')),
                     status);
        std::exit(1);
    }
    return measure;
}

// The best time of a few runs, with that run's memory.
Measure Best(const std::function<Measure()>& run)
{
    Measure best;
    for (int i = 0; i < kRuns; ++i) {
        const Measure measure = run();
        if (i == 0 || measure.seconds < best.seconds)
            best = measure;
    }
    return best;
}

// The engine's read, as Kavra's start does it before any window: settings,
// texts, standing data, the catalogue files and the resource registry.
int ReadCatalogue(const QString& folder)
{
    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context(folder, prompter, platform);
    if (!StartUp::LoadSettingsAndTexts(context).isEmpty())
        return 1;
    if (StartUp::LoadCatalogue(context, true).outcome != CatalogueLoad::Outcome::Loaded)
        return 1;
    if (!StartUp::LoadResourceRegistry(context))
        return 1;
    std::printf("%lld\n", static_cast<long long>(context.catalogue.gudtGames.size() - 1));
    std::fflush(stdout);
    std::_Exit(0);
}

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
    for (qsizetype i = 1; i + 1 < context.catalogue.gudtEmulators.size(); ++i)
        names << context.catalogue.gudtEmulators[i].strName;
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
        return ReadCatalogue(QString::fromLocal8Bit(argv[2]));
    }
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
    // Kavra's one-instance lock lives in the runtime folder: a private one
    // keeps a Kavra that is already running from refusing the benchmark.
    const QString runtime = root.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QStringList kavraEnvironment{
        QStringLiteral("XDG_RUNTIME_DIR=") + runtime,
        QStringLiteral("QT_QPA_PLATFORM=") + (onScreen ? QStringLiteral("xcb") : QStringLiteral("offscreen"))};

    std::printf("Kavra start-up, %s; best of %d runs\n", onScreen ? "on the X display" : "offscreen", kRuns);
    for (int games : sizes) {
        const QString folder = root.filePath(QString::number(games));
        if (!MakeFolder(folder, games))
            return 1;
        const Measure engine = Best([&] {
            Measure read = Run(QCoreApplication::applicationFilePath(), {QStringLiteral("--read"), folder});
            if (read.output.trimmed().toInt() != games) {
                std::fprintf(stderr, "the engine read %s games, not %d\n", read.output.constData(), games);
                std::exit(1);
            }
            return read;
        });
        const Measure kavra = Best([&] {
            QStringList environment = kavraEnvironment;
            environment << QStringLiteral("KAVRA_BENCH_START=%1").arg(MonotonicNanoseconds());
            // Qt's notes on the platform plugin would only clutter the figures.
            Measure run = Run(QStringLiteral(KAVRA_PROGRAM), {QStringLiteral("--app-folder"), folder}, environment, true,
                              !qEnvironmentVariableIsEmpty("KAVRA_BENCH_VERBOSE"));
            const QList<QByteArray> words = run.output.trimmed().split('\n').last().split(' ');
            if (words.value(0) != "painted") {
                std::fprintf(stderr, "Kavra did not report its first paint: %s\n", run.output.constData());
                std::exit(1);
            }
            run.seconds = words.value(1).toLongLong() / 1e9;
            return run;
        });
        const QStringList appFolder{QStringLiteral("--app-folder"), folder};
        const Measure games_ = Best([&] {
            return Run(QStringLiteral(KAVRA_CLI_PROGRAM),
                       appFolder + QStringList{QStringLiteral("games"), QStringLiteral("--format"), QStringLiteral("tsv")},
                       {}, false);
        });
        const Measure emulators = Best([&] {
            return Run(QStringLiteral(KAVRA_CLI_PROGRAM), appFolder + QStringList{QStringLiteral("emulators")}, {}, false);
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
