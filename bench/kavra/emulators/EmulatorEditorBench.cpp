// Times the emulator editor's catalogue-wide operations on 100,000 games of
// one emulator with 10 parameters (one distinct set, one range), each next to
// loading the same catalogue from disk in the same run.
#include "BenchTools.h"
#include "app/AppContext.h"
#include "catalogue/EmulatorsStore.h"
#include "catalogue/GamesStore.h"
#include "emulators/EmulatorEditor.h"
#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"
#include "app/CatalogueStorage.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <optional>

using namespace kavra;

namespace {

const int kGames = qEnvironmentVariableIntValue("KAVRA_BENCH_GAMES") > 0
    ? qEnvironmentVariableIntValue("KAVRA_BENCH_GAMES")
    : 100000;
constexpr int kParameters = 10;
constexpr int kSet = 8;   // the distinct set
constexpr int kRange = 9; // the range
constexpr int kRuns = 3;

void FillCatalogue(AppContext& context)
{
    auto& catalogue = context.catalogue;
    catalogue.gstrDisplayTypes = {QStringLiteral("Raster"), QStringLiteral("Vector"), QStringLiteral("LCD")};
    catalogue.gstrColourTypes = {QStringLiteral("Colour"), QStringLiteral("Mono"), QStringLiteral("B&W")};
    EmulatorRecord emulator;
    emulator.strName = QStringLiteral("Arcade");
    emulator.strEXE = QStringLiteral("/opt/emulators/arcade/run");
    emulator.Parameters.clear();
    for (int p = 0; p < kParameters; ++p) {
        ParameterRecord parameter;
        parameter.strDescription = QStringLiteral("Option %1").arg(p);
        parameter.strParameter = QStringLiteral("-option%1").arg(p);
        emulator.Parameters.append(parameter);
    }
    ParameterRecord& set = emulator.Parameters[kSet];
    set.bytType = ptAdvancedSwitch;
    set.bytAdvancedKind = advancedkindDistinctSet;
    set.Options.clear();
    for (int o = 0; o < 5; ++o)
        set.Options.append({QString(), QStringLiteral("Mode %1").arg(o), QStringLiteral("-mode %1").arg(o), 0, o == 2});
    ParameterRecord& range = emulator.Parameters[kRange];
    range.bytType = ptAdvancedSwitch;
    range.bytAdvancedKind = advancedkindRange;
    range.bytValueKind = valuekindFloatingPoint;
    range.strRangeParameter = QStringLiteral("-gamma ");
    range.sngMinimum = 0.5f;
    range.sngMaximum = 2.0f;
    range.sngDefault = 1.5f;
    range.sngSmallIncrement = 0.1f;
    range.sngLargeIncrement = 0.5f;
    const EmulatorId arcade = catalogue.AddEmulator(emulator);

    catalogue.ClearGames();
    catalogue.ReserveGames(kGames);
    for (int g = 0; g < kGames; ++g) {
        GameRecord game;
        game.strName = QStringLiteral("Game number %1 (World)").arg(g);
        game.strYear = QString::number(1978 + g % 30);
        game.strManufacturer = QStringLiteral("Maker %1").arg(g % 300);
        game.strFile = QStringLiteral("/srv/roms/set%1/game%2.zip").arg(g % 50).arg(g);
        game.intEmulator = arcade.value;
        game.lngPlayers = 1 + g % 4;
        game.ParameterOn = QList<bool>(kParameters, false);
        game.ParameterValues = QList<QString>(kParameters);
        for (int p = g % 3; p < kParameters; p += 3)
            game.ParameterOn[p] = true;
        game.ParameterValues[kSet] = QString::number(g % 5);
        game.ParameterValues[kRange] = QString::number(50 + g % 150);
        game.MediaLocations = {{QStringLiteral("snap"), QStringLiteral("snap"),
                                QStringLiteral("/srv/media/snap/game%1.png").arg(g), mediatypePicture, false}};
        catalogue.AppendGame(std::move(game));
    }
}

double Load(AppContext& context)
{
    return bench::Seconds([&] {
        if (!CatalogueStorage::ReadEmulators(context) || !CatalogueStorage::ReadGames(context))
            std::exit(1);
    });
}

// One timed operation. The editor is open before it starts (its snapshot
// taken), except for the figure that times the opening itself; `prepare`
// runs untimed in the open editor first.
struct Figure {
    const char* what;
    std::function<void(AppContext&, EmulatorEditor&)> work;
    std::function<void(EmulatorEditor&)> prepare = {};
    bool timesOpening = false;
    double best = 1e9;
};

void DeleteFourthParameter(EmulatorEditor& editor)
{
    if (!editor.Choose(1).stored())
        std::exit(1);
    if (!editor.DeleteParameter(3))
        std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/kavra-bench-XXXXXX") : QString());
    SilentPrompter prompter; // answers every question Yes
    PosixPlatform platform;
    AppContext context(dir.path(), prompter, platform);
    context.localiser.SetLanguageFolder(QStringLiteral(KAVRA_DATA_DIR "/Languages/English"));
    if (!context.localiser.LoadMessagesFromResource() || !context.localiser.LoadPreceduralTextFromResource())
        return 1;
    FillCatalogue(context);
    if (!CatalogueStorage::WriteEmulators(context) || !CatalogueStorage::WriteGames(context))
        return 1;

    Figure figures[] = {
        {"open the editor and cancel",
         [](AppContext&, EmulatorEditor& editor) {
             if (!editor.Choose(1).stored())
                 std::exit(1);
             editor.Cancel();
         },
         {}, true},
        {"delete a parameter", [](AppContext&, EmulatorEditor& editor) { DeleteFourthParameter(editor); }},
        {"cancel after deleting a parameter",
         [](AppContext& c, EmulatorEditor& editor) {
             editor.Cancel();
             if (c.catalogue.emulator(EmulatorId(1)).Parameters.size() != kParameters)
                 std::exit(1);
         },
         DeleteFourthParameter},
        {"move a distinct-set option",
         [](AppContext& c, EmulatorEditor& editor) {
             if (!editor.Choose(1).stored())
                 std::exit(1);
             ParameterDraft draft = editor.EditParameter(kSet);
             AdvancedDraft options = draft.Advanced();
             options.MoveOption(0, 1);
             draft.SetAdvanced(options);
             editor.SaveParameter(draft);
             if (c.catalogue.game(GameId(0)).ParameterValues[kSet] != QLatin1String("1"))
                 std::exit(1);
         }},
        {"apply to all (the range)",
         [](AppContext& c, EmulatorEditor& editor) {
             if (!editor.Choose(1).stored())
                 std::exit(1);
             if (!editor.ApplyToAll({kRange}, true)
                 || c.catalogue.game(GameId(7)).ParameterValues[kRange] != QLatin1String("150"))
                 std::exit(1);
         }},
    };

    double loadBest = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        loadBest = std::min(loadBest, Load(context));
        const Catalogue loaded = context.catalogue;
        for (Figure& figure : figures) {
            context.catalogue = loaded;
            std::optional<EmulatorEditor> editor;
            if (!figure.timesOpening)
                editor.emplace(context);
            if (figure.prepare)
                figure.prepare(*editor);
            const double seconds = bench::Seconds([&] {
                if (figure.timesOpening)
                    editor.emplace(context);
                figure.work(context, *editor);
            });
            figure.best = std::min(figure.best, seconds);
        }
    }

    std::printf("catalogue: %d games on one emulator, %d parameters (one distinct set, one range)\n", kGames,
                kParameters);
    std::printf("load from disk (emulators and games files): %.3f s\n", loadBest);
    bool met = true;
    for (const Figure& figure : figures) {
        const double share = figure.best / loadBest;
        met = met && share < 0.5;
        std::printf("%-36s %.4f s  (%.3f of the load; target below 0.5)\n", figure.what, figure.best, share);
    }
    std::printf("%s\n", met ? "every operation is under half the load time" : "TARGET MISSED");
    return met ? 0 : 2;
}
