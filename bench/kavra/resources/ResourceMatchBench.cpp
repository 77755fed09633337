// Matches 50,000 games against a 50,000-entry native resource file, once with
// the index and once with the whole-text search on the same data, and prints
// both next to the time of reading the file once. The whole-text search is
// timed on the first `sample` games (default all) and scaled to the full run
// when it is given a smaller sample.
#include "BenchTools.h"
#include "files/TextFile.h"
#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"
#include "app/AppContext.h"
#include "resources/ResourceMatching.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace kavra;

namespace {

constexpr int kGames = 50000;
// Runs of a few milliseconds on a busy machine: the best of many is the one
// least disturbed.
constexpr int kTries = 10;

// Processor time of this process, which other work on a busy machine does not inflate.
double CpuSeconds(const std::function<void()>& work)
{
    const std::clock_t start = std::clock();
    work();
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

QString SetName(int i)
{
    // Set names like MAME's: short, many sharing a prefix.
    return QStringLiteral("set%1").arg(i * 7919 % 1000003, 6, 36, QLatin1Char('0'));
}

QString ResourceText()
{
    QStringList lines{QStringLiteral("Kavra Resource File V1")};
    const QChar s(0x00AC);
    for (int i = 0; i < kGames; ++i) {
        lines.append(SetName(i) + s + QStringLiteral("Game number %1 (set %2)").arg(i).arg(i % 17) + s
                     + QStringLiteral("Maker %1").arg(i % 300) + s + QString::number(1978 + i % 30) + s
                     + QStringLiteral("Genre %1").arg(i % 40) + s + QStringLiteral("[????]") + s
                     + QStringLiteral("Raster") + s + QStringLiteral("Colour") + s + QString::number(1 + i % 4) + s
                     + QString::number(i % 2));
    }
    return JoinLines(lines);
}

void AddGames(Catalogue& catalogue, EmulatorId emulator, int count)
{
    // Games in another order than the file, one in ten without an entry.
    QRandomGenerator rng(7);
    for (int i = 0; i < count; ++i) {
        const int set = int(rng.bounded(kGames + kGames / 10));
        const QString key = set < kGames ? SetName(set).toUpper() : QStringLiteral("nomatch%1").arg(i);
        catalogue.AddGame(QString(), QStringLiteral("/roms/") + key + QStringLiteral(".zip"), {}, {}, emulator,
                          false, {}, {}, {}, {}, {});
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int sample = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : kGames;
    QTemporaryDir dir;
    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context(dir.path(), prompter, platform);
    EmulatorRecord arcade;
    arcade.strName = QStringLiteral("Arcade");
    const EmulatorId emulator = context.catalogue.AddEmulator(arcade);
    const QString file = dir.filePath(QStringLiteral("MAME.KRF"));
    if (!WriteTextFile(file, ResourceText())) {
        std::fprintf(stderr, "%s could not be written\n", qPrintable(file));
        return 1;
    }
    context.catalogue.gcolResources.append({file, QStringLiteral("|1|"), false});

    double readSeconds = 1e9;
    double readCpu = 1e9;
    double bytesSeconds = 1e9;
    for (int i = 0; i < kTries; ++i) {
        readSeconds = std::min(readSeconds, bench::Seconds([&] { ReadWholeFile(file); }));
        readCpu = std::min(readCpu, CpuSeconds([&] { ReadWholeFile(file); }));
        // The indexed run reads the bytes and decodes only the fields it uses.
        bytesSeconds = std::min(bytesSeconds, bench::Seconds([&] {
            QFile bytes(file);
            bytes.open(QIODevice::ReadOnly);
            bytes.readAll();
        }));
    }

    // No copy of the catalogue is kept before the run: writing to a shared
    // list would copy all its games inside the timed run.
    AddGames(context.catalogue, emulator, kGames);
    // Best of as many as the read: a run over games matched before does the same work.
    int matched = 0;
    double indexedSeconds = 1e9;
    double indexedCpu = 1e9;
    const auto run = [&] {
        matched = MatchGamesToResource(context, emulator.value, ResourceSearch::Indexed).processed;
    };
    for (int i = 0; i < kTries; ++i) {
        indexedSeconds = std::min(indexedSeconds, bench::Seconds(run));
        indexedCpu = std::min(indexedCpu, CpuSeconds(run));
    }
    // The floor under any run that fills these records: every game given
    // fresh copies of the texts the run gave it, with no file, index or lookup.
    double fieldsSeconds = 1e9;
    for (int i = 0; i < 3; ++i) {
        fieldsSeconds = std::min(fieldsSeconds, bench::Seconds([&] {
            for (GameId id : context.catalogue.games()) {
                GameRecord& game = context.catalogue.game(id);
                for (QString* text : {&game.strName, &game.strManufacturer, &game.strYear}) {
                    if (!text->isEmpty())
                        *text = QString(text->constData(), text->size());
                }
            }
        }));
    }
    const Catalogue indexed = context.catalogue;

    context.catalogue.ClearGames();
    AddGames(context.catalogue, emulator, sample); // the same games, as far as the sample goes
    const double directSeconds =
        bench::Seconds([&] { (void)MatchGamesToResource(context, emulator.value, ResourceSearch::Direct); });
    for (int i = 0; i < sample; ++i) {
        if (!(context.catalogue.game(GameId(i)) == indexed.game(GameId(i)))) {
            std::fprintf(stderr, "game %d differs between the two searches\n", i);
            return 1;
        }
    }
    const double directFull = directSeconds * kGames / sample;

    std::printf("resource file: %d entries, %.1f MB; games: %d (%d processed by the run)\n", kGames,
                QFileInfo(file).size() / 1e6, kGames, matched);
    std::printf("read file once        %8.4f s  (processor time %.4f s)\n", readSeconds, readCpu);
    std::printf("read file's bytes     %8.4f s  (no decoding)\n", bytesSeconds);
    std::printf("indexed match run     %8.4f s  (%.2fx reading the file; processor time of all threads %.4f s,"
                " %.2fx;"
                " %.1fx the bytes)\n",
                indexedSeconds, indexedSeconds / readSeconds, indexedCpu, indexedCpu / readCpu,
                indexedSeconds / bytesSeconds);
    std::printf("  the texts alone     %8.4f s  (%.2fx reading the file; fresh copies of what the run gave"
                " each game, no file, no lookups)\n",
                fieldsSeconds, fieldsSeconds / readSeconds);
    std::printf("whole-text search     %8.3f s  on %d games%s\n", directSeconds, sample,
                sample < kGames ? ", scaled to all games below" : "");
    std::printf("whole-text, all games %8.3f s  (indexed is %.0fx faster)\n", directFull,
                directFull / indexedSeconds);
    std::printf("peak memory           %8.1f MiB\n", bench::PeakRssMiB());
    return 0;
}
