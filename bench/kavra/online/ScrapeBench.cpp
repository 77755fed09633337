// A scrape's own cost: ScreenScraper's details and a box picture for every
// game of an emulator, from a local server that answers at once, against
// curl --parallel fetching the same bytes with the same concurrency; then
// the same scrape from the cache; and the memory along the way.
#include "BenchTools.h"
#include "LocalHttpServer.h"
#include "app/AppContext.h"
#include "files/FileCrc.h"
#include "online/CredentialStore.h"
#include "online/HttpClient.h"
#include "online/SourceQueue.h"
#include "online/OnlineSettings.h"
#include "online/PlatformTable.h"
#include "online/ScrapeCache.h"
#include "online/ScrapeRun.h"
#include "online/ScreenScraper.h"
#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCryptographicHash>
#include <QSemaphore>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <zlib.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <optional>
#include <sys/resource.h>

using namespace kavra;
using kavra::test::LocalHttpServer;

namespace {

constexpr int kConcurrency = 4;
constexpr int kBoxBytes = 60 * 1024; // a box picture as the sources serve them

// Processor time of the calling thread: the run's own work, without the
// server's; and the part of it spent in the kernel (sockets, files).
struct ThreadTime {
    double all = 0;
    double kernel = 0;
};
ThreadTime ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return {double(now.tv_sec) + now.tv_nsec / 1e9, double(usage.ru_stime.tv_sec) + usage.ru_stime.tv_usec / 1e6};
}

// Processor time of the whole process (every thread: the run's, the
// server's) or of its children that ended (curl).
double ProcessSeconds(int who = RUSAGE_SELF)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The calling thread's time on a processor and waiting for one, from the
// scheduler's own count (zeros where it is not kept).
std::pair<double, double> ThreadSchedule()
{
    QFile file(QStringLiteral("/proc/thread-self/schedstat"));
    if (!file.open(QIODevice::ReadOnly))
        return {0, 0};
    const QList<QByteArray> fields = file.readAll().trimmed().split(' ');
    return {fields.value(0).toDouble() / 1e9, fields.value(1).toDouble() / 1e9};
}

// Bytes the program holds on the heap now: what it holds on to, whatever
// the resident size keeps of what was freed earlier.
double HeapInUseMiB()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
#else
    return 0;
#endif
}

QByteArray Be32(quint32 value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

void Chunk(QByteArray& png, const QByteArray& type, const QByteArray& data)
{
    png += Be32(quint32(data.size()));
    const QByteArray typed = type + data;
    png += typed + Be32(quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))));
}

// A valid PNG of about kBoxBytes: a 1x1 picture with a private chunk of filler.
QByteArray BoxPicture(int seed)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    Chunk(png, "IHDR", QByteArray("\0\0\0\1\0\0\0\1\x08\0\0\0\0", 13));
    QByteArray filler(kBoxBytes, Qt::Uninitialized);
    for (int i = 0; i < filler.size(); ++i)
        filler[i] = char((i * 131 + seed * 7) & 0xff);
    Chunk(png, "kvRa", filler);
    Chunk(png, "IDAT", QByteArray("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01", 10));
    Chunk(png, "IEND", {});
    return png;
}

// The box's address as ScreenScraper's answer gives it (without the account).
QString MediaAddress(const QString& base, int id)
{
    return QStringLiteral("%1/ss/media/%2/box-2D?devid=&devpassword=&softname=Kavra&ssid=&sspassword=&media=box-2D(wor)").arg(base).arg(id);
}

QByteArray GameAnswer(const QString& base, int id, const QString& title, const QString& crc)
{
    const QString media = MediaAddress(base, id);
    const QJsonObject jeu{
        {QStringLiteral("id"), QString::number(id)},
        {QStringLiteral("noms"), QJsonArray{QJsonObject{{QStringLiteral("region"), QStringLiteral("wor")}, {QStringLiteral("text"), title}}}},
        {QStringLiteral("editeur"), QJsonObject{{QStringLiteral("text"), QStringLiteral("Bench Soft")}}},
        {QStringLiteral("joueurs"), QJsonObject{{QStringLiteral("text"), QStringLiteral("1-2")}}},
        {QStringLiteral("note"), QJsonObject{{QStringLiteral("text"), QStringLiteral("15")}}},
        {QStringLiteral("synopsis"), QJsonArray{QJsonObject{{QStringLiteral("langue"), QStringLiteral("en")},
                                                            {QStringLiteral("text"), QStringLiteral("A game of the benchmark. ").repeated(12)}}}},
        {QStringLiteral("dates"), QJsonArray{QJsonObject{{QStringLiteral("region"), QStringLiteral("wor")}, {QStringLiteral("text"), QStringLiteral("1990-01-01")}}}},
        {QStringLiteral("genres"), QJsonArray{QJsonObject{{QStringLiteral("noms"), QJsonArray{QJsonObject{{QStringLiteral("langue"), QStringLiteral("en")}, {QStringLiteral("text"), QStringLiteral("Action")}}}}}}},
        {QStringLiteral("rom"), QJsonObject{{QStringLiteral("romcrc"), crc}}},
        {QStringLiteral("medias"), QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("box-2D")}, {QStringLiteral("region"), QStringLiteral("wor")},
                                                          {QStringLiteral("url"), media}, {QStringLiteral("format"), QStringLiteral("png")}}}},
    };
    const QJsonObject user{{QStringLiteral("maxthreads"), QString::number(kConcurrency)},
                           {QStringLiteral("requeststoday"), QStringLiteral("0")},
                           {QStringLiteral("maxrequestsperday"), QStringLiteral("100000000")}};
    return QJsonDocument(QJsonObject{{QStringLiteral("response"), QJsonObject{{QStringLiteral("ssuser"), user}, {QStringLiteral("jeu"), jeu}}}})
        .toJson(QJsonDocument::Compact);
}

struct World {
    QHash<quint32, QByteArray> answers; // by CRC
    QByteArray box;                     // every game's box: one shared picture
    // Every address the run asks, as it asks it (the lookups, then the boxes):
    // curl and the HTTP client alone ask the very same.
    QList<QByteArray> urls;
    qsizetype lookups = 0;
    QSet<QByteArray> targets;           // their paths and queries, as the server sees them
    std::atomic<int> unexpected{0};     // requests for anything else
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("bench"));
    const QStringList arguments = application.arguments();
    const int games = arguments.value(1, QStringLiteral("20000")).toInt();
    QTemporaryDir app(arguments.size() > 2 ? arguments.value(2) + QStringLiteral("/scrape-bench-XXXXXX") : QString());
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (games <= 0 || !app.isValid() || curl.isEmpty()) {
        std::fprintf(stderr, "usage: scrape_bench [games] [tmpdir]; needs curl\n");
        return 1;
    }

    // The server, on a thread of its own so that curl can be served while the main thread waits.
    QThread serving;
    LocalHttpServer* server = nullptr;
    const auto stopServing = [&] {
        QMetaObject::invokeMethod(server, [server] { delete server; }, Qt::BlockingQueuedConnection);
        serving.quit();
        serving.wait();
    };
    World world;
    QSemaphore ready;
    QObject::connect(&serving, &QThread::started, [&] {
        server = new LocalHttpServer;
        server->setKeepRequests(false);
        server->start();
        ready.release();
    });
    serving.start();
    ready.acquire();
    const QString base = server->baseUrl();

    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context(app.path(), prompter, platform);
    context.ResetEmulators();
    EmulatorRecord nes;
    nes.strName = QStringLiteral("NES");
    nes.strSystem = QStringLiteral("Nintendo NES");
    nes.booSingleImage = true;
    const EmulatorId emulator = context.catalogue.AddEmulator(nes);
    OnlineSettings settings;
    settings.setValue(QStringLiteral("screenscraper.url"), base + QStringLiteral("/ss"));
    settings.setValue(QStringLiteral("screenscraper.concurrency"), QString::number(kConcurrency));
    const PlatformTable platforms = PlatformTable::Read(QStringLiteral(KAVRA_DATA_DIR "/online/platforms"));
    SessionCredentials credentials;
    for (const char* key : {"devid", "devpassword", "ssid", "sspassword"})
        credentials.Write(QStringLiteral("screenscraper"), QLatin1String(key), QStringLiteral("bench-") + QLatin1String(key));
    // The addresses the run will ask, made by the source as the run makes them.
    ScreenScraper screenScraper(settings.BaseUrl(QStringLiteral("screenscraper")), platforms);
    SourceCredentials account;
    for (const QString& key : screenScraper.credentialKeys())
        account.insert(key, credentials.Read(QStringLiteral("screenscraper"), key).value_or(QString()));
    screenScraper.setCredentials(account);
    QList<QByteArray> boxes;

    QDir().mkpath(app.filePath(QStringLiteral("roms")));
    world.box = BoxPicture(1);
    for (int i = 0; i < games; ++i) {
        const QString title = QStringLiteral("Bench Game %1").arg(i, 6, 10, QLatin1Char('0'));
        const QByteArray content = "ROM " + title.toUtf8() + QByteArray(4096, char(i & 0x7f));
        const QString file = app.filePath(QStringLiteral("roms/") + title + QStringLiteral(" (World).nes"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(content);
        out.close();
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())));
        const int id = 100000 + i;
        world.answers.insert(crc, GameAnswer(base, id, title, CrcText(crc)));
        context.catalogue.AddGame(title + QStringLiteral(" (World)"), file, {}, {}, emulator, false, {}, {}, {}, {}, {});
        GameIdentity identity;
        identity.system = platforms.SystemOf(nes.strSystem);
        identity.romName = QFileInfo(file).fileName();
        identity.crc = CrcText(crc);
        identity.md5 = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
        identity.sha1 = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex());
        identity.size = content.size();
        world.urls.append(screenScraper.LookupRequest(identity, {})->url);
        boxes.append(screenScraper.MediaRequest(QUrl(MediaAddress(base, id))).url);
    }
    world.lookups = world.urls.size();
    world.urls += boxes;
    boxes.clear();
    for (const QByteArray& url : std::as_const(world.urls))
        world.targets.insert(QUrl::fromEncoded(url).toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority));
    server->setHandler([&world](const LocalHttpServer::Request& request) {
        if (!world.targets.contains(request.target))
            ++world.unexpected;
        LocalHttpServer::Response response;
        if (request.path.startsWith("/ss/media/")) {
            response.contentType = "image/png";
            response.body = world.box;
        } else {
            response.body = world.answers.value(request.query.queryItemValue(QStringLiteral("crc")).toUInt(nullptr, 16));
        }
        if (response.body.isEmpty())
            response.status = 404;
        return response;
    });

    ScrapeCache cache(app.filePath(QStringLiteral("Online cache")));
    ScrapeRequest request;
    request.emulatorIndex = emulator.value;
    request.sources = {QStringLiteral("screenscraper")};
    request.media = {MediaKind::Box};

    // The HTTP client alone on the same addresses, as many at once: the floor under the run.
    double clientOnly = 0;
    double clientOnlyCpu = 0;
    if (!qEnvironmentVariableIsSet("KAVRA_BENCH_RUN_ONLY")) {
        const double cpuStart = ProcessSeconds();
        HttpClient client(HttpClient::UserAgent(QStringLiteral("bench")), HttpClient::Limits{});
        SourceQueue queue(client, kConcurrency, 0, 300);
        int left = 2 * games;
        QEventLoop loop;
        const auto done = [&](const HttpAnswer&) {
            if (--left == 0)
                loop.quit();
        };
        clientOnly = bench::Seconds([&] {
            for (qsizetype i = 0; i < world.urls.size(); ++i) {
                HttpRequest each;
                each.url = world.urls[i];
                each.media = i >= world.lookups;
                queue.enqueue(each, done);
            }
            loop.exec();
        });
        clientOnlyCpu = ProcessSeconds() - cpuStart;
        server->clearRequests();
    }

    // Each run starts from the catalogue and folders the first one found:
    // the games as they were, no media, an empty cache.
    QList<GameRecord> originals;
    for (GameId id : std::as_const(context.catalogue).games())
        originals.append(std::as_const(context.catalogue).game(id));
    const QStringList genres = context.catalogue.gstrGenres;
    const auto restore = [&](bool clearCache) {
        qsizetype i = 0;
        for (GameId id : context.catalogue.games())
            context.catalogue.game(id) = originals[i++];
        context.catalogue.gstrGenres = genres;
        QDir(app.filePath(QStringLiteral("Media"))).removeRecursively();
        if (clearCache && !cache.Clear(QStringLiteral("screenscraper")))
            std::fprintf(stderr, "the cache could not be cleared\n");
    };

    // What one run took. A shared machine slows some runs down with its
    // other work: the run and curl are each measured a few times, and the
    // best of each is compared.
    struct Measured {
        double clock = 0;
        double process = 0; // every thread's processor time, the server's too
        double thread = 0;  // the run's own thread
        double kernel = 0;  // of it in the kernel
        double waiting = 0; // for a processor
        double idle = 0;
        int requests = 0;
    };
    const double before = bench::RssMiB();
    const double heapBefore = HeapInUseMiB();
    double heapAfter = 0;
    QList<std::pair<qint64, double>> memory;
    const auto scrape = [&](bool first) -> std::optional<Measured> {
        if (!first)
            restore(true);
        const int requestsBefore = server->requestCount();
        ScrapeSummary summary;
        const ThreadTime cpuBefore = ThreadSeconds();
        const double processBefore = ProcessSeconds();
        const auto [onCpuBefore, waitingBefore] = ThreadSchedule();
        Measured measured;
        measured.clock = bench::Seconds([&] {
            ScrapeRun run(context, settings, platforms, cache, credentials);
            ScrapeCallbacks callbacks;
            if (first) {
                callbacks.progress = [&](qint64 done, qint64 total, const QString&) {
                    if (done % (total / 8 > 0 ? total / 8 : 1) == 0 || done == total)
                        memory.append({done, bench::RssMiB()});
                };
            }
            callbacks.problem = [](const ScrapeProblem& problem) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(problem.game), qPrintable(problem.reason));
            };
            run.setCallbacks(callbacks);
            summary = run.RunToEnd(request);
        });
        const ThreadTime cpuAfter = ThreadSeconds();
        if (first)
            heapAfter = HeapInUseMiB();
        measured.thread = cpuAfter.all - cpuBefore.all;
        measured.kernel = cpuAfter.kernel - cpuBefore.kernel;
        measured.process = ProcessSeconds() - processBefore;
        const auto [onCpuAfter, waitingAfter] = ThreadSchedule();
        // Of the run's time on the clock, its thread was at work, waiting for a processor (a busy machine), or idle.
        measured.waiting = waitingAfter - waitingBefore;
        measured.idle = measured.clock - (onCpuAfter - onCpuBefore) - measured.waiting;
        measured.requests = server->requestCount() - requestsBefore;
        if (world.unexpected > 0) {
            std::fprintf(stderr, "%d of the run's requests are not among the addresses curl asks\n", world.unexpected.load());
            return std::nullopt;
        }
        if (summary.changed != games) {
            std::fprintf(stderr, "only %lld of %d games changed\n", summary.changed, games);
            return std::nullopt;
        }
        return measured;
    };

    // curl fetches the very same addresses, as many at once.
    QFile config(app.filePath(QStringLiteral("curl.config")));
    config.open(QIODevice::WriteOnly);
    for (const QByteArray& url : std::as_const(world.urls))
        config.write("url = \"" + url + "\"\noutput = \"/dev/null\"\n");
    config.close();
    // The processor time of curl's run: curl's own and the server's (the
    // only thread of this process at work meanwhile).
    const auto fetchWithCurl = [&](double& cpu) -> std::optional<double> {
        const int requestsBefore = server->requestCount();
        const double curlBefore = ProcessSeconds(RUSAGE_CHILDREN);
        const double serverBefore = ProcessSeconds();
        const double clock = bench::RunTool(curl, {QStringLiteral("--parallel"), QStringLiteral("--parallel-max"), QString::number(kConcurrency),
                                                   QStringLiteral("--silent"), QStringLiteral("--no-progress-meter"), QStringLiteral("--fail"),
                                                   QStringLiteral("--config"), config.fileName()});
        cpu = ProcessSeconds(RUSAGE_CHILDREN) - curlBefore + ProcessSeconds() - serverBefore;
        if (world.unexpected > 0 || server->requestCount() - requestsBefore != 2 * games) {
            std::fprintf(stderr, "curl did not ask what the run asked\n");
            return std::nullopt;
        }
        return clock;
    };

    // The run and curl in turn, so that a busy spell of the machine falls
    // on both alike; the best of each is kept.
    const bool runOnly = qEnvironmentVariableIsSet("KAVRA_BENCH_RUN_ONLY");
    const int tries = runOnly ? 1 : 3;
    Measured best;
    double reference = 0;
    double referenceCpu = 0;
    for (int i = 0; i < tries; ++i) {
        const std::optional<Measured> measured = scrape(i == 0);
        if (!measured)
            return 1;
        if (i == 0 || measured->clock < best.clock)
            best = *measured;
        if (runOnly)
            break;
        double cpu = 0;
        const std::optional<double> clock = fetchWithCurl(cpu);
        if (!clock)
            return 1;
        if (i == 0 || *clock < reference) {
            reference = *clock;
            referenceCpu = cpu;
        }
    }
    if (runOnly) {
        // For a profiler: the run alone.
        std::printf("the run: %.2f s, processor time %.2f s (%.2f s on its thread, %.2f s of it in the kernel; the thread waited %.2f s "
                    "for a processor and was idle %.2f s)\n",
                    best.clock, best.process, best.thread, best.kernel, best.waiting, best.idle);
        stopServing();
        return 0;
    }

    // The same scrape on the catalogue as it was, from the cache.
    restore(false);
    const double heapWithoutTheRunsChanges = HeapInUseMiB();
    const int beforeCache = server->requestCount();
    ScrapeSummary again;
    const double cached = bench::Seconds([&] {
        ScrapeRun run(context, settings, platforms, cache, credentials);
        again = run.RunToEnd(request);
    });

    std::printf("scrape of %d games (ScreenScraper details, %d KiB box each), %d at once, local server answering at once;\n"
                "the best of %d runs each\n",
                games, kBoxBytes / 1024, kConcurrency, tries);
    // Processor times count every thread, the server's too: on a busy machine
    // they vary less than the times on the clock.
    std::printf("  the run:              %7.2f s  (%d requests); processor time %.2f s, %.2f s of it on the run's thread\n"
                "                                  (%.2f s in the kernel), which waited %.2f s for a processor and was idle %.2f s\n",
                best.clock, best.requests, best.process, best.thread, best.kernel, best.waiting, best.idle);
    std::printf("  HTTP client alone:    %7.2f s  (the same addresses, as many at once); processor time %.2f s\n", clientOnly,
                clientOnlyCpu);
    std::printf("  curl --parallel:      %7.2f s  (%d requests); processor time %.2f s (curl and the server)\n", reference,
                2 * games, referenceCpu);
    std::printf("  run / curl:           %7.2f on the clock, %.2f in processor time\n", best.clock / reference, best.process / referenceCpu);
    std::printf("  again from the cache: %7.2f s  (%d requests, %lld changed)\n", cached, server->requestCount() - beforeCache,
                again.changed);
    std::printf("  resident memory: %.1f MiB before the run;", before);
    for (const auto& [done, rss] : memory)
        std::printf(" %lld games %.1f;", done, rss);
    std::printf(" peak %.1f MiB\n", bench::PeakRssMiB());
    // What the run leaves held is the catalogue's new details and media: it
    // goes once the games are as they were before it.
    std::printf("  heap in use: %.1f MiB before the first run, %.1f after it, %.1f once the games are as they were\n",
                heapBefore, heapAfter, heapWithoutTheRunsChanges);
    stopServing();
    return 0;
}
