// Reads and writes a generated catalogue of 100,000 games (10 parameters and 3
// media items each, over 50 emulators) and prints the times next to `wc -l`
// on the same file, with the peak memory.
#include "BenchCatalogue.h"
#include "BenchTools.h"
#include "catalogue/EmulatorsStore.h"
#include "catalogue/GamesStore.h"
#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"
#include "app/AppContext.h"
#include "app/CatalogueStorage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace kavra;

namespace {

const int kGames = qEnvironmentVariableIntValue("KAVRA_BENCH_GAMES") > 0 ? qEnvironmentVariableIntValue("KAVRA_BENCH_GAMES") : 100000;

// The floor under any reader that makes these records: making them again
// from the ones read, each text a game holds alone copied afresh and the
// shared ones shared, with no file to read and nothing to parse.
double RemakeSeconds(const Catalogue& catalogue)
{
    QList<GameRecord> made;
    made.reserve(catalogue.GameCount());
    const auto fresh = [](QString& text) { text = QString(text.constData(), text.size()); };
    return bench::Seconds([&] {
        for (GameId id : catalogue.games()) {
            const GameRecord& game = catalogue.game(id);
            GameRecord& copy = made.emplace_back(game);
            for (QString* text : {&copy.strName, &copy.strFile, &copy.strVolumeName, &copy.strExtractionPath,
                                  &copy.strZipElement, &copy.strBatchFile, &copy.strAltCommandLine}) {
                if (!text->isEmpty())
                    fresh(*text);
            }
            QList<MediaSearchPath> media(game.MediaLocations.cbegin(), game.MediaLocations.cend());
            for (MediaSearchPath& location : media)
                fresh(location.strSearchPath);
            copy.MediaLocations = std::move(media);
        }
    });
}

// Reads the catalogue in a process of its own, so that its peak memory is the reader's alone.
int ReadCatalogue(const QString& folder)
{
    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext reader(folder, prompter, platform);
    reader.catalogue.gstrDisplayTypes = {QStringLiteral("Raster"), QStringLiteral("Vector"), QStringLiteral("LCD")};
    reader.catalogue.gstrColourTypes = {QStringLiteral("Colour"), QStringLiteral("Mono"), QStringLiteral("B&W")};
    const double rssBefore = bench::PeakRssMiB();
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    if (!CatalogueStorage::ReadEmulators(reader))
        std::exit(1);
    const double seconds = bench::Seconds([&] {
        if (!CatalogueStorage::ReadGames(reader))
            std::exit(1);
    });
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // The kernel's share: mostly handing out the catalogue's memory a page at a time.
    const double systemSeconds = (after.ru_stime.tv_sec - before.ru_stime.tv_sec)
        + (after.ru_stime.tv_usec - before.ru_stime.tv_usec) / 1e6;
    const double peak = bench::PeakRssMiB();
    std::printf("%.6f %.1f %.1f %lld %.6f %ld %.6f\n", seconds, peak, rssBefore,
                qint64(reader.catalogue.GameCount()), systemSeconds, after.ru_minflt - before.ru_minflt,
                RemakeSeconds(reader.catalogue));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--read") == 0)
        return ReadCatalogue(QString::fromLocal8Bit(argv[2]));

    QTemporaryDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/kavra-bench-XXXXXX")
                               : QString());
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("KAVRA_BENCH_KEEP"));
    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context(dir.path(), prompter, platform);
    bench::FillBenchCatalogue(context, kGames);

    // Each figure is the best of three runs, the usual guard against a busy
    // moment. The first write makes the file; the others replace it, which
    // also costs the system freeing the old one, as every save but the first does.
    constexpr int Runs = 3;
    if (!CatalogueStorage::WriteEmulators(context))
        return 1;
    const auto write = [&] {
        return bench::Seconds([&] {
            if (!CatalogueStorage::WriteGames(context))
                std::exit(1);
        });
    };
    const double writeSeconds = write();
    double replaceSeconds = 1e9;
    for (int run = 0; run < Runs; ++run)
        replaceSeconds = std::min(replaceSeconds, write());
    const QString gamesFile = context.AppFile(QString::fromLatin1(GamesStore::FileName));
    const double fileMiB = QFileInfo(gamesFile).size() / 1048576.0;
    double wcSeconds = 1e9;
    for (int run = 0; run < Runs; ++run)
        wcSeconds = std::min(wcSeconds, bench::RunTool(QStringLiteral("wc"), {QStringLiteral("-l"), gamesFile}));

    QList<QByteArray> figures;
    for (int run = 0; run < Runs; ++run) {
        QByteArray readerOutput;
        bench::RunTool(QCoreApplication::applicationFilePath(), {QStringLiteral("--read"), dir.path()},
                       &readerOutput);
        const QList<QByteArray> runFigures = readerOutput.trimmed().split(' ');
        if (runFigures.value(3).toLongLong() != kGames) {
            std::fprintf(stderr, "read back %s games\n", runFigures.value(3).constData());
            return 1;
        }
        if (figures.isEmpty() || runFigures.value(0).toDouble() < figures.value(0).toDouble())
            figures = runFigures;
    }
    const double readSeconds = figures.value(0).toDouble();
    const double readerPeak = figures.value(1).toDouble();
    const double readerBase = figures.value(2).toDouble();
    const double readerSystem = figures.value(4).toDouble();
    const long readerFaults = figures.value(5).toLong();
    const double remakeSeconds = figures.value(6).toDouble();

    std::printf("games file: %d games, %.1f MiB\n", kGames, fileMiB);
    std::printf("write games file: %.3f s (%.1fx wc -l)\n", writeSeconds, writeSeconds / wcSeconds);
    std::printf("write over it:    %.3f s (%.1fx wc -l)\n", replaceSeconds, replaceSeconds / wcSeconds);
    std::printf("read games file:  %.3f s (%.1fx wc -l; %.3f s of it in the kernel, %ld page faults)\n",
                readSeconds, readSeconds / wcSeconds, readerSystem, readerFaults);
    std::printf("  making the records alone: %.3f s (%.1fx wc -l; no file, no parsing)\n", remakeSeconds,
                remakeSeconds / wcSeconds);
    std::printf("wc -l:            %.3f s\n", wcSeconds);
    std::printf("reader peak memory: %.1f MiB (%.1fx the file; %.1f MiB before reading)\n", readerPeak,
                readerPeak / fileMiB, readerBase);
    return 0;
}
