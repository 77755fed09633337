#pragma once

// What the start-up benchmarks share: a program run in a process of its own,
// timed and with its peak memory; the best of a few runs; and the engine's
// read of a catalogue, as Kavra's start does it before any window.

#include "app/AppContext.h"
#include "app/StartUp.h"
#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"

#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kavra::bench {

inline constexpr int MeasuredRuns = 3;

inline qint64 MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

struct Measure {
    double seconds = 0; // wall time to the end, or to the figure the child reported
    double peakMiB = 0; // the child's maximum resident memory
    QByteArray output;  // its standard output, unless thrown away
};

[[noreturn]] inline void Fail(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::exit(1);
}

struct RunOptions {
    QStringList environment; // entries added to this process's own
    bool keepOutput = true;
    bool keepErrors = true;
    int timeoutSeconds = 0; // a child still running then is killed; 0: no limit
};

namespace detail {

// Runs a program to its end with its peak memory from wait4. `options.environment`
// is the child's whole environment. A child that fails or is killed gives the
// reason in `failure`.
inline Measure RunHere(const QString& program, const QStringList& arguments, const RunOptions& options,
                       QString& failure)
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
    for (const QString& entry : options.environment)
        environmentBytes.append(entry.toLocal8Bit());

    const qint64 start = MonotonicNanoseconds();
    const pid_t child = fork();
    if (child == 0) {
        clearenv();
        for (QByteArray& entry : environmentBytes)
            putenv(entry.data());
        if (options.keepOutput) {
            dup2(pipeEnds[1], STDOUT_FILENO);
        } else {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
        }
        if (!options.keepErrors) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
        }
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);

    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool timedOut = false;
    std::thread watchdog;
    if (options.timeoutSeconds > 0) {
        watchdog = std::thread([&] {
            std::unique_lock lock(mutex);
            if (!ended.wait_for(lock, std::chrono::seconds(options.timeoutSeconds), [&] { return done; })) {
                timedOut = true;
                kill(child, SIGKILL);
            }
        });
    }
    Measure measure;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        measure.output.append(buffer, got);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (watchdog.joinable()) {
        {
            const std::lock_guard lock(mutex);
            done = true;
        }
        ended.notify_one();
        watchdog.join();
    }
    measure.seconds = (MonotonicNanoseconds() - start) / 1e9;
    measure.peakMiB = usage.ru_maxrss / 1024.0;
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        failure = QStringLiteral("%1 %2 %3 (status %4)")
                      .arg(program, arguments.join(u' '),
                           timedOut ? QStringLiteral("did not finish") : QStringLiteral("failed"))
                      .arg(status);
    return measure;
}

inline bool WriteFrame(int socket, const QByteArray& bytes)
{
    const qint64 size = bytes.size();
    QByteArray frame(reinterpret_cast<const char*>(&size), sizeof size);
    frame += bytes;
    for (qsizetype done = 0; done < frame.size();) {
        const ssize_t wrote = write(socket, frame.constData() + done, size_t(frame.size() - done));
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

inline bool ReadExactly(int socket, char* into, qint64 size)
{
    for (qint64 done = 0; done < size;) {
        const ssize_t got = read(socket, into + done, size_t(size - done));
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

inline bool ReadFrame(int socket, QByteArray& bytes)
{
    qint64 size = 0;
    if (!ReadExactly(socket, reinterpret_cast<char*>(&size), sizeof size) || size < 0)
        return false;
    bytes.resize(size);
    return ReadExactly(socket, bytes.data(), size);
}

inline int& LauncherSocket()
{
    static int socket = -1;
    return socket;
}

} // namespace detail

// wait4's peak memory of a child counts what it held when it was forked: a
// copy of the forking process's memory, which for the benchmark by then holds
// the catalogues it made. So the children are started by a launcher forked
// at the benchmark's start, while it is small. Call at the start of main().
inline void StartLauncher()
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        Fail(QStringLiteral("no socket pair for the launcher"));
    const pid_t launcher = fork();
    if (launcher < 0)
        Fail(QStringLiteral("the launcher could not be started"));
    if (launcher > 0) {
        close(ends[1]);
        detail::LauncherSocket() = ends[0];
        return;
    }
    close(ends[0]);
    // Runs what it is asked, one at a time, until the benchmark ends.
    for (QByteArray request; detail::ReadFrame(ends[1], request);) {
        QDataStream in(request);
        QString program;
        QStringList arguments;
        RunOptions options;
        in >> program >> arguments >> options.environment >> options.keepOutput >> options.keepErrors
            >> options.timeoutSeconds;
        QString failure;
        const Measure measure = detail::RunHere(program, arguments, options, failure);
        QByteArray answer;
        QDataStream out(&answer, QIODevice::WriteOnly);
        out << failure << measure.seconds << measure.peakMiB << measure.output;
        if (!detail::WriteFrame(ends[1], answer))
            break;
    }
    std::_Exit(0);
}

// Runs a program to its end, through the launcher, with the child's own peak
// memory. A child that fails or is killed ends the benchmark.
inline Measure RunMeasured(const QString& program, const QStringList& arguments, const RunOptions& options = {})
{
    const int socket = detail::LauncherSocket();
    if (socket < 0)
        Fail(QStringLiteral("the benchmark did not start its launcher"));
    QByteArray request;
    QDataStream out(&request, QIODevice::WriteOnly);
    // The child gets this process's environment as it is now, with the options' entries.
    out << program << arguments << (QProcess::systemEnvironment() + options.environment) << options.keepOutput
        << options.keepErrors << options.timeoutSeconds;
    QByteArray answer;
    if (!detail::WriteFrame(socket, request) || !detail::ReadFrame(socket, answer))
        Fail(QStringLiteral("the launcher ended"));
    QDataStream in(answer);
    QString failure;
    Measure measure;
    in >> failure >> measure.seconds >> measure.peakMiB >> measure.output;
    if (!failure.isEmpty())
        Fail(failure);
    return measure;
}


// The best time of a few runs, with that run's memory.
inline Measure Best(const std::function<Measure()>& run)
{
    Measure best;
    for (int i = 0; i < MeasuredRuns; ++i) {
        const Measure measure = run();
        if (i == 0 || measure.seconds < best.seconds)
            best = measure;
    }
    return best;
}

// What Kavra is started with: a private runtime folder under `root` (Kavra's
// one-instance lock lives there, so a Kavra already running does not refuse
// the benchmark) and the X display or the offscreen platform.
inline QStringList KavraEnvironment(const QString& root, bool onScreen)
{
    const QString runtime = root + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return {QStringLiteral("XDG_RUNTIME_DIR=") + runtime,
            QStringLiteral("QT_QPA_PLATFORM=") + (onScreen ? QStringLiteral("xcb") : QStringLiteral("offscreen"))};
}

// The engine's read of `folder` in a child (the benchmark run with --read),
// which must find `games` games.
inline Measure MeasureEngineRead(const QString& benchmark, const QString& folder, int games, int timeoutSeconds = 0)
{
    Measure read = RunMeasured(benchmark, {QStringLiteral("--read"), folder}, {{}, true, true, timeoutSeconds});
    if (read.output.trimmed().toInt() != games)
        Fail(QStringLiteral("the engine read %1 games, not %2").arg(QString::fromLatin1(read.output.trimmed())).arg(games));
    return read;
}

// Kavra's desk window on `folder`, from the process's start to the end of its
// first paint (which Kavra reports when KAVRA_BENCH_START is set).
inline Measure MeasureFirstPaint(const QString& kavra, const QString& folder, const QStringList& environment,
                                 bool keepErrors, int timeoutSeconds = 0)
{
    QStringList started = environment;
    started << QStringLiteral("KAVRA_BENCH_START=%1").arg(MonotonicNanoseconds());
    Measure run = RunMeasured(kavra, {QStringLiteral("--app-folder"), folder}, {started, true, keepErrors, timeoutSeconds});
    const QList<QByteArray> words = run.output.trimmed().split('\n').last().split(' ');
    if (words.value(0) != "painted")
        Fail(QStringLiteral("Kavra did not report its first paint: ") + QString::fromLocal8Bit(run.output));
    run.seconds = words.value(1).toLongLong() / 1e9;
    return run;
}

// The engine's read, as Kavra's start does it before any window: settings,
// texts, standing data, the catalogue files and the resource registry. Prints
// the number of games and ends the process at once (the benchmark's child).
[[noreturn]] inline void ReadCatalogue(const QString& folder)
{
    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context(folder, prompter, platform);
    if (!StartUp::LoadSettingsAndTexts(context).isEmpty()
        || StartUp::LoadCatalogue(context, true).outcome != CatalogueLoad::Outcome::Loaded
        || !StartUp::LoadResourceRegistry(context))
        std::_Exit(1);
    std::printf("%lld\n", static_cast<long long>(context.catalogue.GameCount()));
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace kavra::bench
