// A multi-add of 20,000 game files (2,000 of them ZIP files) for a
// single-image emulator, named from a 50,000-entry resource file, with three
// media folders of 20,000 pictures each: the scan run on a worker thread
// while this thread runs an event loop, as the wizard's window does, then the
// merge and the save. Each step is timed, and so is a reference pass that
// lists every folder involved once and reads every game file once. The
// longest gap of the event loop during the run is measured with a 1 ms timer.
#include "BenchTools.h"
#include "catalogue/GamesStore.h"
#include "files/TextFile.h"
#include "scan/MultiAddWizard.h"
#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"
#include "resources/GameResourceKeys.h"
#include "resources/NativeResourceEntry.h"
#include "resources/ResourceFormat.h"
#include "zip/ZipWriter.h"
#include "app/CatalogueStorage.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>

using namespace kavra;

namespace {

// Builds a fixed set of game files, a resource file keyed by their CRCs and picture folders named
// after them, then drives the multi-add wizard through its scan, review, merge and adoption on the
// threads a window would use. Every generator takes a write flag: when it is false, only the paths
// or locations are rebuilt, in the same order, so a kept folder from an earlier run can be used
// again. One QElapsedTimer, started just before the loop, stamps every phase, and each phase's
// time is the gap between two stamps. Only this thread touches the wizard, so each worker result
// is posted back here before the next phase begins.
constexpr int kGames = 20000;
// Every tenth index is a ZIP: kGames / kZipGames is 10, so indices 0, 10, 20 and so on make 2,000
// archives.
constexpr int kZipGames = 2000;
// Games go round-robin by index, so each of the 20 folders gets 1,000 games, and game 42 goes to
// set02.
constexpr int kFolders = 20;
constexpr int kResourceEntries = 50000;
constexpr int kMediaFolders = 3;
constexpr qint64 kGameSize = 4096;

QString GameName(int i)
{
    // Zero-padded to five digits, so game 42 is named "game 00042" and names sort in index order.
    return QStringLiteral("game %1").arg(i, 5, 10, QLatin1Char('0'));
}

QString GameFolder(const QString& root, int i)
{
    return root + QStringLiteral("/set%1").arg(i % kFolders, 2, 10, QLatin1Char('0'));
}

// Game files of random bytes; every tenth game is a ZIP file holding its image.
QStringList MakeGames(const QString& root, const QString& staging, bool write)
{
    bench::RandomBytes random(42);
    QByteArray bytes(kGameSize, Qt::Uninitialized);
    QStringList games;
    QDir().mkpath(staging);
    for (int i = 0; i < kGames; ++i) {
        const QString folder = GameFolder(root, i);
        const bool zip = i % (kGames / kZipGames) == 0;
        // Reuse run: the same paths a writing run would produce, with no file touched.
        if (!write) {
            games.append(folder + u'/' + GameName(i) + (zip ? QStringLiteral(".zip") : QStringLiteral(".nes")));
            continue;
        }
        QDir().mkpath(folder);
        random.fill(bytes.data(), bytes.size());
        // A ZIP game's image goes to the staging folder, so the game folder ends up holding only
        // the archive.
        const QString image = (zip ? staging : folder) + u'/' + GameName(i) + QStringLiteral(".nes");
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(image));
            std::exit(1);
        }
        file.close();
        if (!zip) {
            games.append(image);
            continue;
        }
        const QString archive = folder + u'/' + GameName(i) + QStringLiteral(".zip");
        ZipWriter writer(archive, staging);
        if (!writer.addFile(image) || !writer.write()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(archive));
            std::exit(1);
        }
        // The staged image is deleted, and the list records the archive, not the image.
        QFile::remove(image);
        games.append(archive);
    }
    return games;
}

// Single-image resource files are keyed by CRC: the games' own, then entries for other games.
QString MakeResource(const QString& path, const QStringList& games, bool write)
{
    if (!write)
        return path;
    QDir().mkpath(QFileInfo(path).path());
    QStringList lines{kNativeResourceHeader};
    for (int i = 0; i < kResourceEntries; ++i) {
        QString key;
        // The first entries take the games' own keys, in the list's order; for a ZIP the inner
        // image name is passed as well.
        if (i < games.size()) {
            const QString& game = games[i];
            key = GameCrcKey(game, game.endsWith(QLatin1String(".zip")) ? GameName(i) + QStringLiteral(".nes")
                                                                        : QString());
        } else {
            // Filler keys for games that do not exist: the product wraps modulo 2^32 in quint32
            // and prints as eight upper-case hex digits.
            key = QStringLiteral("%1").arg(quint32(i) * 2654435761u, 8, 16, QLatin1Char('0')).toUpper();
        }
        const NativeResourceEntry entry{key, QStringLiteral("Game Number %1").arg(i),
                                        QStringLiteral("Maker %1").arg(i % 300), QString::number(1980 + i % 30),
                                        QStringLiteral("Genre %1").arg(i % 40), {}, {}, {},
                                        QString::number(1 + i % 4), true};
        lines.append(entry.toLine());
    }
    if (!WriteTextFile(path, JoinLines(lines))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    return path;
}

// Pictures named after the games, as a media search finds them.
QList<MediaSearchPath> MakeMedia(const QString& root, bool write)
{
    QList<MediaSearchPath> locations;
    for (int m = 0; m < kMediaFolders; ++m) {
        const QString folder = root + QStringLiteral("/media%1").arg(m);
        QDir().mkpath(folder);
        // When reusing, the folder is still created and its location returned, but no pictures are
        // written.
        for (int i = 0; write && i < kGames; ++i) {
            QFile file(folder + u'/' + GameName(i) + QStringLiteral(".png"));
            if (!file.open(QIODevice::WriteOnly) || file.write("png") != 3) {
                std::fprintf(stderr, "cannot write into %s\n", qPrintable(folder));
                std::exit(1);
            }
        }
        MediaSearchPath location;
        location.strLongName = QStringLiteral("Pictures %1").arg(m);
        location.strShortName = QStringLiteral("P%1").arg(m);
        location.strSearchPath = folder;
        location.mtpMediaType = mediatypePicture;
        locations.append(location);
    }
    return locations;
}

// Lists every folder once and reads every game file once.
qint64 ReferencePass(const QStringList& folders, const QStringList& games)
{
    qint64 seen = 0;
    for (const QString& folder : folders) {
        // Without the Subdirectories flag this lists only the folder itself, so each folder in the
        // list is counted once.
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            it.next();
            ++seen;
        }
    }
    // One 64 KiB buffer is reused for every file, so a 4,096-byte game is read in a single call;
    // the loop ends when read returns 0 or -1.
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (const QString& game : games) {
        QFile file(game);
        if (!file.open(QIODevice::ReadOnly))
            std::exit(1);
        while (file.read(buffer.data(), buffer.size()) > 0) {
        }
    }
    return seen;
}

// Measures the longest time between two turns of the event loop.
class LoopWatch : public QObject {
public:
    LoopWatch()
    {
        m_clock.start();
        m_timer.setInterval(1);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            // The first tick only records its time; after that, each tick keeps the largest gap in
            // nanoseconds since the tick before.
            const qint64 now = m_clock.nsecsElapsed();
            if (m_last >= 0)
                m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_timer.start();
    }
    double LongestMs() const { return m_longest / 1e6; }

private:
    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_last = -1;
    qint64 m_longest = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString parent = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    // With KAVRA_BENCH_KEEP the generated files stay in a folder of a fixed
    // name, and a later run with it set uses them again (to profile the run alone).
    const bool keep = !qEnvironmentVariableIsEmpty("KAVRA_BENCH_KEEP");
    // Held in an optional so that no temporary folder is created when the kept folder is used.
    std::optional<QTemporaryDir> temporary;
    if (!keep) {
        temporary.emplace(parent + QStringLiteral("/multiaddbench-XXXXXX"));
        if (!temporary->isValid())
            return 1;
    }
    const QString kept = parent + QStringLiteral("/multiaddbench-kept");
    const QDir dir(keep ? kept : temporary->path());
    const QString complete = dir.filePath(QStringLiteral("complete"));
    // Files are made unless a kept folder already has its "complete" marker; a run cut short
    // leaves no marker, so its partial folder is removed and remade.
    const bool write = !keep || !QFileInfo::exists(complete);
    if (write) {
        if (keep)
            QDir(kept).removeRecursively();
        std::printf("making %d games (%d ZIP files) in %d folders, a %d-entry resource file and %d x %d pictures...\n",
                    kGames, kZipGames, kFolders, kResourceEntries, kMediaFolders, kGames);
    } else {
        std::printf("using the files of an earlier run in %s\n", qPrintable(kept));
    }
    std::fflush(stdout);
    const QString root = dir.filePath(QStringLiteral("games"));
    const QStringList games = MakeGames(root, dir.filePath(QStringLiteral("staging")), write);
    const QString resource = MakeResource(dir.filePath(QStringLiteral("Resources/Console.KRF")), games, write);
    const QList<MediaSearchPath> media = MakeMedia(dir.path(), write);
    // The marker is written only after all three generators have finished.
    if (keep && write)
        (void)QFile(complete).open(QIODevice::WriteOnly);

    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context(dir.path(), prompter, platform);
    context.settings.gstrLanguage = QStringLiteral("English");
    context.localiser.SetLanguageFolder(QStringLiteral(KAVRA_DATA_DIR "/Languages/English"));
    // The wizard's texts come from the English language folder of the data directory; the bench
    // gives up if they cannot be loaded.
    if (!context.localiser.LoadMessagesFromResource() || !context.localiser.LoadPreceduralTextFromResource())
        return 1;
    QDir().mkpath(context.LanguageFolder());
    EmulatorRecord console;
    console.strName = QStringLiteral("Console");
    console.booSingleImage = true;
    console.strExtractDirectory = dir.filePath(QStringLiteral("extract"));
    console.MediaLocations = media;
    const int emulator = context.catalogue.AddEmulator(console).value;
    context.catalogue.gcolResources.append({resource, QStringLiteral("|%1|").arg(emulator), true});

    // The top game folder, its 20 set folders and the 3 media folders: 24 folders for the
    // reference pass.
    QStringList folders{root};
    for (int f = 0; f < kFolders; ++f)
        folders.append(GameFolder(root, f));
    for (const MediaSearchPath& location : media)
        folders.append(location.strSearchPath);
    double referenceSeconds = 1e9;
    // Best of three, like the other benches, to keep the least disturbed pass.
    for (int round = 0; round < 3; ++round)
        referenceSeconds = std::min(referenceSeconds, bench::Seconds([&] { ReferencePass(folders, games); }));

    MultiAddWizard wizard(context, emulator, {});
    wizard.mediaLocations = media;
    (void)wizard.FolderChosen(root, true, true);
    wizard.ExtensionsChosen({QStringLiteral("NES")});
    // Steps through the wizard's pages until it reaches the Folder page, from which the scan is
    // started.
    while (wizard.Pages().Page() != MultiAddPages::Folder)
        wizard.Pages().Next();

    // Step times, as the worker reports the steps.
    QElapsedTimer clock;
    // Steps are reported from the worker thread, while main reads the list only after the loop has
    // ended.
    std::mutex stepsMutex;
    QList<std::pair<ScanStep, qint64>> stepStarts;
    ScanCallbacks callbacks;
    callbacks.stepStarted = [&](ScanStep step) {
        const std::lock_guard lock(stepsMutex);
        stepStarts.append({step, clock.nsecsElapsed()});
    };
    // A window shows progress on its own thread: the reports are queued to it.
    qint64 progressReports = 0;
    // Progress arrives on the worker thread; posting it to the application object means the
    // counter is only changed on this thread.
    callbacks.progress = [&app, &progressReports](qint64, qint64, const QString&) {
        QMetaObject::invokeMethod(&app, [&progressReports] { ++progressReports; }, Qt::QueuedConnection);
    };

    LoopWatch watch;
    qint64 scanEnd = 0;
    qint64 reviewEnd = 0;
    qint64 mergeEnd = 0;
    qint64 adoptEnd = 0;
    MultiAddWizard::ScanEnd scanResult = MultiAddWizard::ScanEnd::Failed;
    int added = 0;
    std::jthread worker;
    clock.start();
    // A zero-delay single shot starts the scan only once app.exec() is turning, so LoopWatch sees
    // the loop from the first step.
    QTimer::singleShot(0, &app, [&] {
        const ScanRun run(context, wizard.StartScan());
        // The scan run is copied into the thread; the worker stamps scanEnd and posts the outcome
        // back here.
        worker = std::jthread([&, run] {
            ScanOutcome outcome = run.Run(callbacks);
            scanEnd = clock.nsecsElapsed();
            // ScanFinished and ReviewEnded run on the loop thread, as the window would call them;
            // the gap up to reviewEnd is the review set-up.
            QMetaObject::invokeMethod(&app, [&, outcome = std::move(outcome)]() mutable {
                scanResult = wizard.ScanFinished(std::move(outcome));
                wizard.ReviewEnded(scanResult == MultiAddWizard::ScanEnd::Review);
                reviewEnd = clock.nsecsElapsed();
                const MultiAddMerge merge(context, wizard.MakeMergeRequest());
                // The merge runs on its own detached thread and posts its outcome back; adoptEnd
                // is stamped before the 50 ms delayed quit, so the delay is not part of the run.
                std::thread([&, merge] {
                    MergeOutcome merged = merge.Run({});
                    added = merged.added;
                    mergeEnd = clock.nsecsElapsed();
                    QMetaObject::invokeMethod(&app, [&, merged = std::move(merged)]() mutable {
                        wizard.MergeFinished(std::move(merged));
                        adoptEnd = clock.nsecsElapsed();
                        QTimer::singleShot(50, &app, &QCoreApplication::quit);
                    });
                }).detach();
            });
        });
    });
    app.exec();
    // Assigning an empty jthread joins the scan thread before its captured locals are read.
    worker = {};
    const double runSeconds = adoptEnd / 1e9;
    // The save is timed again on its own, after the loop, on a catalogue that already holds the
    // merged games.
    const double saveSeconds = bench::Seconds([&] { (void)CatalogueStorage::WriteGames(context); });

    static const char* const stepNames[] = {"scan", "tidy", "ZIP files and resource names", "ZIP extensions",
                                            "media (3 folders)", "parameter template"};
    std::printf("reference: list %lld folders once, read %lld game files once   %8.3f s\n",
                qlonglong(folders.size()), qlonglong(games.size()), referenceSeconds);
    for (qsizetype i = 0; i < stepStarts.size(); ++i) {
        // Each step ends where the next one starts; the last ends at scanEnd. The step value is
        // used as an index into the six names above.
        const qint64 end = i + 1 < stepStarts.size() ? stepStarts[i + 1].second : scanEnd;
        std::printf("  scan run step: %-32s %8.3f s\n", stepNames[int(stepStarts[i].first)],
                    (end - stepStarts[i].second) / 1e9);
    }
    std::printf("  review set-up (window thread)                 %8.3f s\n", (reviewEnd - scanEnd) / 1e9);
    std::printf("  merge and save (worker)                       %8.3f s  (the save alone: %.3f s)\n",
                (mergeEnd - reviewEnd) / 1e9, saveSeconds);
    std::printf("  adopting the merge (window thread)            %8.3f s\n", (adoptEnd - mergeEnd) / 1e9);
    std::printf("whole run                                       %8.3f s  = %.2f x the reference (target 3: %s)\n",
                runSeconds, runSeconds / referenceSeconds,
                runSeconds <= 3 * referenceSeconds ? "target met" : "TARGET MISSED");
    std::printf("longest event-loop gap during the run           %8.1f ms (target 50: %s); %lld progress reports\n",
                watch.LongestMs(), watch.LongestMs() <= 50 ? "target met" : "TARGET MISSED",
                qlonglong(progressReports));
    std::printf("games added %d of %d; peak memory %.1f MiB\n", added, kGames, bench::PeakRssMiB());
    // Success needs every game added and the scan to have ended at the review.
    return added == kGames && scanResult == MultiAddWizard::ScanEnd::Review ? 0 : 1;
}
