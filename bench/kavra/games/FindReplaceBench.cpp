// Find and find-and-replace over a catalogue of 100,000 games, each next to
// loading the same catalogue (emulators and games files) in the same run.
// Usage: find_replace_bench [folder for the data]
#include "BenchTools.h"
#include "app/AppContext.h"
#include "catalogue/EmulatorsStore.h"
#include "catalogue/GamesStore.h"
#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"
#include "games/GameFinder.h"
#include "games/GameNameReplacer.h"
#include "catalogue/ToolEmulators.h"
#include "app/CatalogueStorage.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace kavra;
using namespace kavra::bench;

namespace {

constexpr int kGames = 100000;
constexpr int kEmulators = 50;
constexpr int kRounds = 10;

void SetStandingData(Catalogue& catalogue)
{
    catalogue.gstrDisplayTypes = {QStringLiteral("Raster"), QStringLiteral("Vector"), QStringLiteral("LCD")};
    catalogue.gstrColourTypes = {QStringLiteral("Colour"), QStringLiteral("Mono"), QStringLiteral("B&W")};
    catalogue.gstrGenres = {QStringLiteral("Unknown")};
    for (int g = 1; g < 40; ++g)
        catalogue.gstrGenres << QStringLiteral("Genre %1").arg(g);
}

void FillCatalogue(Catalogue& catalogue)
{
    SetStandingData(catalogue);
    for (int e = 0; e < kEmulators; ++e) {
        EmulatorRecord emulator;
        emulator.strName = QStringLiteral("Emulator %1").arg(e, 2, 10, QLatin1Char('0'));
        emulator.strEXE = QStringLiteral("/opt/emulators/emu%1/run").arg(e);
        catalogue.AddEmulator(emulator);
    }
    catalogue.ClearGames();
    catalogue.ReserveGames(kGames);
    for (int g = 0; g < kGames; ++g) {
        GameRecord game;
        game.strName = QStringLiteral("Game Number %1 World").arg(g);
        game.strYear = g % 97 == 0 ? QStringLiteral("19??") : QString::number(1978 + g % 30);
        game.strManufacturer = QStringLiteral("Maker %1").arg(g % 300);
        game.strFile = QStringLiteral("/srv/roms/set%1/game%2.zip").arg(g % 50).arg(g);
        game.intEmulator = 1 + g % kEmulators;
        game.lngPlayers = 1 + g % 4;
        game.lngPlayCount = g % 17;
        game.sngRating = float(g % 11) / 2;
        game.bytGenre = quint8(g % 40);
        game.strGenre = catalogue.gstrGenres[game.bytGenre];
        catalogue.AppendGame(std::move(game));
    }
}

// Wall-clock and processor time, each the best of several rounds: on a
// busy machine the processor time of this process is the steadier figure.
struct Times {
    double wall = 1e9;
    double processor = 1e9;
};

Times Best(const std::function<void()>& work)
{
    Times best;
    for (int round = 0; round < kRounds; ++round) {
        const std::clock_t start = std::clock();
        best.wall = std::min(best.wall, Seconds(work));
        best.processor = std::min(best.processor, double(std::clock() - start) / CLOCKS_PER_SEC);
    }
    return best;
}

void Print(const char* what, qsizetype games, const Times& times, const Times& load)
{
    std::printf("%-44s %7lld games  %6.1f ms  %6.1f ms  %5.3f  %5.3f\n", what, qint64(games), times.wall * 1000,
                times.processor * 1000, times.wall / load.wall, times.processor / load.processor);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/kavra-find-bench-XXXXXX") : QString());
    SilentPrompter prompter;
    PosixPlatform platform;
    {
        AppContext writer(dir.path(), prompter, platform);
        FillCatalogue(writer.catalogue);
        if (!CatalogueStorage::WriteEmulators(writer) || !CatalogueStorage::WriteGames(writer))
            return 1;
    }

    // Loading: what Kavra does with these two files when it starts.
    AppContext context(dir.path(), prompter, platform);
    const Times load = Best([&] {
        context.ResetEmulators();
        SetStandingData(context.catalogue);
        if (!CatalogueStorage::ReadEmulators(context) || !CatalogueStorage::ReadGames(context))
            std::exit(1);
    });
    std::printf("%-60s%9s  %9s  %s\n", "best of 10", "wall", "processor", "share of the load (wall, processor)");
    Print("load (emulators and games files)", kGames, load, load);

    QList<int> everyEmulator;
    for (const EmulatorChoice& emulator : ToolEmulators(context.catalogue))
        everyEmulator << emulator.id.value;
    const auto find = [&](const char* what, GameFinder::Category category, GameFinder::Operator op, const char* text) {
        GameFinder::Request request;
        request.category = category;
        request.op = op;
        request.matchText = QString::fromLatin1(text);
        request.scope = GameFinder::Scope::SelectedEmulators;
        request.emulators = everyEmulator;
        qsizetype found = 0;
        const Times times = Best([&] { found = GameFinder::FindGames(context.catalogue, request).added.size(); });
        Print(what, found, times, load);
    };
    find("find: name containing \"NUMBER 12\"", GameFinder::Category::Name, GameFinder::Operator::Equal, "NUMBER 12");
    find("find: year >= 1990", GameFinder::Category::Year, GameFinder::Operator::GreaterOrEqual, "1990");
    find("find: genre \"Genre 7\"", GameFinder::Category::Genre, GameFinder::Operator::Equal, "Genre 7");

    // Every name changes in every round: the texts swap back and forth.
    int round = 0;
    qsizetype renamed = 0;
    const Times replace = Best([&] {
        const bool forth = round++ % 2 == 0;
        const GameNameReplacer::Request request{forth ? QStringLiteral("Number") : QStringLiteral("No."),
                                                forth ? QStringLiteral("No.") : QStringLiteral("Number"), true,
                                                GameNameReplacer::kAllEmulators};
        renamed = GameNameReplacer::ReplaceInNames(context.catalogue, request).renamed.size();
    });
    Print("replace with proper case, every game", renamed, replace, load);
    std::printf("target: each under 0.333 of the load\n");
    return 0;
}
