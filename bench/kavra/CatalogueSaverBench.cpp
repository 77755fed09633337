// Saving as the catalogue changes, on catalogues of 10,000, 100,000 and
// 1,000,000 games (10 parameters and 3 media items each): what the window's
// thread pays for a change (the copy the save is written from), how long a
// change takes to reach the disk, and the longest the event loop waits while
// a save runs. The reference is a plain write of the same games file.
#include "BenchCatalogue.h"
#include "BenchTools.h"
#include "app/CatalogueSaver.h"
#include "app/CatalogueSnapshot.h"
#include "catalogue/GamesStore.h"
#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"
#include "app/CatalogueStorage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace kavra;

namespace {

void Measure(const QString& folder, int games)
{
    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context(folder, prompter, platform);
    bench::FillBenchCatalogue(context, games);
    const double writeSeconds = bench::Seconds([&] {
        if (!CatalogueStorage::WriteGames(context))
            std::exit(1);
    });
    double copySeconds = 1e9;
    for (int run = 0; run < 3; ++run)
        copySeconds = std::min(copySeconds, bench::Seconds([&] { static_cast<void>(CatalogueSnapshot(context, CatalogueFile::Games)); }));

    CatalogueSaver saver(context);
    // The event loop's longest wait, seen by a timer that wants to run every millisecond.
    QElapsedTimer sinceTick;
    sinceTick.start();
    qint64 longestGap = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.elapsed());
        sinceTick.restart();
    });
    tick.start(1);
    double worstLatency = 0;
    for (int change = 0; change < 5; ++change) {
        QElapsedTimer latency;
        latency.start();
        context.catalogue.game(GameId(change)).lngPlayCount += 1;
        saver.Changed(CatalogueFile::Games);
        bool saved = false;
        const auto connection = QObject::connect(&saver, &CatalogueSaver::Saved, [&](CatalogueFileSet, bool) { saved = true; });
        sinceTick.restart();
        while (!saved)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QObject::disconnect(connection);
        worstLatency = std::max(worstLatency, latency.nsecsElapsed() / 1e9);
    }
    std::printf("%9d games: plain write %.3f s; a change costs the window %.1f ms (the copy); on disk after at "
                "most %.3f s (%.3f s of it gathering); longest event-loop wait %lld ms\n",
                games, writeSeconds, copySeconds * 1000, worstLatency, CatalogueSaver::kDelayMilliseconds / 1000.0,
                longestGap);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (const int games : {10000, 100000, 1000000}) {
        QTemporaryDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/kavra-bench-XXXXXX")
                                   : QString());
        Measure(dir.path(), games);
    }
    return 0;
}
