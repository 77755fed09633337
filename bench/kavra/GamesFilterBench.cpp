// The games list's quick filter on 100,000 games: filling the list once (the
// catalogue's listing and the rows, as the main window fills them) next to
// each keystroke of a typed word, the word taken back and the filter cleared,
// in the same run, offscreen.
#include "BenchTools.h"
#include "app/AppContext.h"
#include "catalogue/GameNameFilter.h"
#include "catalogue/GamesListing.h"
#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"
#include "windows/main/GamesPane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>

using namespace kavra;

namespace {

constexpr int kEmulators = 50;
const int kGames = qEnvironmentVariableIntValue("KAVRA_BENCH_GAMES") > 0 ? qEnvironmentVariableIntValue("KAVRA_BENCH_GAMES")
                                                                        : 100000;
constexpr int kRuns = 3;

// Names like a real collection's, one in twenty with accents.
void FillCatalogue(AppContext& context)
{
    static const char* words[] = {"Super", "Mega", "Street", "Racer", "Dragon", "Quest", "Star", "Force", "Pac",
                                  "Kong", "Tetris", "Castle", "Fighter", "Zone", "Blaster", "Ninja", "Turbo",
                                  "World", "Island", "Galaxy", "Metal", "Slug", "Bubble", "Bobble"};
    static const char* accented[] = {"Pokémon", "Éclair", "Señor", "Über", "Café"};
    Catalogue& catalogue = context.catalogue;
    for (int e = 0; e < kEmulators; ++e) {
        EmulatorRecord emulator;
        emulator.strName = QStringLiteral("Emulator %1").arg(e, 2, 10, QLatin1Char('0'));
        emulator.booSelected = true;
        catalogue.AddEmulator(emulator);
    }
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> word(0, int(std::size(words)) - 1);
    std::uniform_int_distribution<int> length(1, 4);
    catalogue.ClearGames();
    catalogue.ReserveGames(kGames);
    for (int g = 0; g < kGames; ++g) {
        QStringList parts;
        if (g % 20 == 0)
            parts << QString::fromUtf8(accented[g / 20 % std::size(accented)]);
        for (int n = length(random); n > 0; --n)
            parts << QLatin1String(words[word(random)]);
        parts << QString::number(g);
        GameRecord game;
        game.strName = parts.join(u' ');
        game.strYear = QString::number(1978 + g % 30);
        game.strManufacturer = QStringLiteral("Maker %1").arg(g % 300);
        game.strGenre = QStringLiteral("Action");
        game.intEmulator = 1 + g % kEmulators;
        catalogue.AppendGame(std::move(game));
    }
}

double Best(const std::function<void()>& work)
{
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run)
        best = std::min(best, bench::Seconds(work));
    return best;
}

void Row(const char* what, double seconds, double fill)
{
    std::printf("  %-34s %9.1f ms   %5.3f of the fill\n", what, seconds * 1000, seconds / fill);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context(dir.path(), prompter, platform);
    FillCatalogue(context);

    GamesPane pane(context);
    pane.resize(640, 600);
    pane.show();
    pane.SetMode(0);
    QApplication::processEvents();

    // Each step ends with the list laid out and painted, as the user sees it.
    const auto shown = [] { QApplication::processEvents(); };
    double listing = 1e9;
    const double fill = Best([&] {
        QList<int> rows;
        listing = std::min(listing, bench::Seconds([&] { rows = GamesListing::Fill(context.catalogue, GamesListing::Mode::AllSelected); }));
        pane.Fill(std::move(rows));
        shown();
    });
    std::printf("Games list of %d games, %d emulators (best of %d runs)\n", kGames, kEmulators, kRuns);
    std::printf("  %-34s %9.1f ms   (the catalogue's sorted listing: %.1f ms)\n", "fill the list once", fill * 1000,
                listing * 1000);

    // The user clicks or tabs into the filter before typing: from then on the
    // names are folded a slice at a time while the window waits for input.
    pane.activateWindow();
    pane.FocusFilter();
    shown();
    const auto settled = [&] {
        QElapsedTimer waited;
        waited.start();
        while (!pane.FilterReady() && waited.elapsed() < 2000)
            QApplication::processEvents();
        return pane.FilterReady();
    };
    const QString word = QStringLiteral("dragon");
    double worst = 0;
    bool folded = true;
    for (qsizetype typed = 1; typed <= word.size(); ++typed) {
        // Each letter is timed on a fresh fill, after the letters before it.
        pane.SetFilterText(QString());
        pane.Fill(GamesListing::Fill(context.catalogue, GamesListing::Mode::AllSelected));
        shown();
        folded = settled() && folded;
        for (qsizetype before = 1; before < typed; ++before)
            pane.SetFilterText(word.left(before));
        shown();
        const double seconds = bench::Seconds([&] {
            pane.SetFilterText(word.left(typed));
            shown();
        });
        worst = std::max(worst, seconds);
        const QString label = QStringLiteral("type \"%1\" (%2 shown)").arg(word.left(typed)).arg(pane.ShownCount());
        Row(qPrintable(label), seconds, fill);
    }
    double takeBack = 1e9;
    double clear = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        pane.SetFilterText(word);
        shown();
        takeBack = std::min(takeBack, bench::Seconds([&] {
            pane.SetFilterText(word.left(word.size() - 1));
            shown();
        }));
        clear = std::min(clear, bench::Seconds([&] {
            pane.SetFilterText(QString());
            shown();
        }));
    }
    Row("take the last letter back", takeBack, fill);
    Row("clear the filter (all shown)", clear, fill);
    // The catalogue's filter alone: folding every name (done while filling) and matching the first letter.
    const QList<int> rows = pane.Listing();
    const double matching = Best([&] {
        GameNameFilter filter;
        filter.setGames(context.catalogue, rows);
        filter.Matching(word.left(1));
    });
    Row("the filter alone: fold, match \"d\"", matching, fill);
    std::printf("Names folded while the filter had the focus, before the first letter: %s\n", folded ? "yes" : "no");
    std::printf("Slowest letter typed: %.3f of the fill; clearing: %.3f (target: under 0.1)\n", worst / fill,
                clear / fill);
    std::printf("Peak memory: %.0f MiB\n", bench::PeakRssMiB());
    return 0;
}
