// Scans a generated tree of 100,000 files in 1,000 folders for the games of a
// single-image emulator and prints the time next to `find <tree> -type f | wc -l`
// on the same tree (warm cache, best of three each); then runs `kavra-cli scan`
// on it, end to end on a fresh catalogue, next to the same `find`.
#include "BenchTools.h"
#include "catalogue/EmulatorsStore.h"
#include "catalogue/GamesStore.h"
#include "catalogue/GroupsStore.h"
#include "catalogue/TSRStore.h"
#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"
#include "app/AppContext.h"
#include "scan/clsRecursiveFunctions.h"
#include "app/CatalogueStorage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace kavra;

namespace {

constexpr int kFolders = 1000;
constexpr int kFilesPerFolder = 100;

void MakeTree(const QString& root)
{
    for (int f = 0; f < kFolders; ++f) {
        const QString folder = root + QStringLiteral("/folder%1").arg(f, 4, 10, QLatin1Char('0'));
        QDir().mkpath(folder);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            QFile file(folder + QStringLiteral("/Game %1.bin").arg(i, 3, 10, QLatin1Char('0')));
            file.open(QIODevice::WriteOnly);
        }
    }
}

bool CopyFiles(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files)) {
        if (!QFile::copy(from + u'/' + name, to + u'/' + name))
            return false;
    }
    return true;
}

// A fresh application folder, as Kavra leaves it after its first start and
// one added emulator: the English texts, settings, the single-image emulator
// "Console" and no games.
bool MakeAppFolder(const QString& folder)
{
    if (!CopyFiles(QStringLiteral(KAVRA_DATA_DIR "/Languages/English"), folder + QStringLiteral("/Languages/English")))
        return false;
    QDir().mkpath(folder + QStringLiteral("/Emulator Icons"));
    QFile icon(folder + QStringLiteral("/Emulator Icons/Emulators.ico"));
    if (!icon.open(QIODevice::WriteOnly) || icon.write("icon") != 4)
        return false;
    icon.close();
    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context(folder, prompter, platform);
    context.settings.gstrLanguage = QStringLiteral("English");
    if (!context.settings.WriteSettings(context.SettingsFile()))
        return false;
    context.ResetEmulators();
    context.catalogue.gstrGroups << QStringLiteral("Consoles"); // Kavra cannot start without a groups file
    EmulatorRecord console;
    console.strName = QStringLiteral("Console");
    console.strSystem = QStringLiteral("Console system");
    console.strEXE = QStringLiteral("/bin/true");
    console.booSingleImage = true;
    context.catalogue.AddEmulator(console);
    return CatalogueStorage::WriteEmulators(context) && CatalogueStorage::WriteGames(context)
        && CatalogueStorage::WriteTSRs(context) && CatalogueStorage::WriteGroups(context);
}

// kavra-cli scan of the tree into a fresh catalogue, from the start of the
// process to its end: loading the catalogue, the scan run, the merge and the
// save of the games file. Best of three, each on a folder made afresh.
double CliScanSeconds(const QString& work, const QString& tree, QByteArray& said)
{
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        const QString folder = work + QStringLiteral("/app%1").arg(round);
        QDir(folder).removeRecursively();
        if (!MakeAppFolder(folder)) {
            std::fprintf(stderr, "cannot make the application folder %s\n", qPrintable(folder));
            std::exit(1);
        }
        best = std::min(best, bench::RunTool(QStringLiteral(KAVRA_CLI_PROGRAM),
                                             {QStringLiteral("--app-folder"), folder, QStringLiteral("scan"),
                                              QStringLiteral("Console"), tree, QStringLiteral("--recursive"),
                                              QStringLiteral("--extensions"), QStringLiteral("bin")},
                                             &said));
        // What the next round reads is a fresh folder; this one's games file
        // must hold every game.
        const QFileInfo games(folder + QStringLiteral("/Games.KAV"));
        if (!said.contains("100000 game(s) added") || games.size() < kFolders * kFilesPerFolder) {
            std::fprintf(stderr, "kavra-cli scan did not add every game: %s\n", said.constData());
            std::exit(1);
        }
        QDir(folder).removeRecursively();
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/scanbench-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/scanbench-XXXXXX"));
    const QString root = dir.filePath(QStringLiteral("tree"));
    MakeTree(root);

    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context(dir.path(), prompter, platform);
    EmulatorRecord console;
    console.strName = QStringLiteral("Console");
    console.booSingleImage = true;
    const int emulator = context.catalogue.AddEmulator(console).value;

    double findSeconds = 1e9;
    double scanSeconds = 1e9;
    double listSeconds = 1e9;
    QByteArray counted;
    qsizetype found = 0;
    for (int round = 0; round < 3; ++round) {
        findSeconds = std::min(findSeconds, bench::RunTool(QStringLiteral("sh"),
                                                           {QStringLiteral("-c"),
                                                            QStringLiteral("find '%1' -type f | wc -l").arg(root)},
                                                           &counted));
        // Each round is a fresh wizard run: no games from the round before.
        QList<GameRecord> games;
        clsRecursiveFunctions scanner(context);
        scanner.Mode = 1;
        scanner.RootSearchPath = root;
        scanner.Emulatorindex = emulator;
        scanner.RecursiveSearch = true;
        scanner.AddExtension(QStringLiteral("BIN"));
        bool scanned = false;
        scanSeconds = std::min(scanSeconds, bench::Seconds([&] { scanned = scanner.GetEmulationsFromPath(games); }));
        found = games.size() - 1;
        // The same walk collecting extensions makes no game records.
        clsRecursiveFunctions lister(context);
        lister.RootSearchPath = root;
        bool listed = false;
        listSeconds = std::min(listSeconds, bench::Seconds([&] { listed = lister.GetExtensionsFromPath(); }));
        // Nobody presses Stop here; a walk that stopped measured nothing.
        if (!scanned || !listed) {
            std::fprintf(stderr, "the scan stopped before its end\n");
            return 1;
        }
    }
    std::printf("tree: %d folders, %d files; find counted %s", kFolders, kFolders * kFilesPerFolder,
                counted.constData());
    std::printf("find | wc -l          %8.3f s\n", findSeconds);
    std::printf("game scan             %8.3f s  (%lld games, %.2fx find)\n", scanSeconds, qlonglong(found),
                scanSeconds / findSeconds);
    std::printf("extension walk        %8.3f s  (%.2fx find; the same walk without game records)\n", listSeconds,
                listSeconds / findSeconds);
    std::printf("peak memory           %8.1f MiB\n", bench::PeakRssMiB());
    if (found != kFolders * kFilesPerFolder)
        return 1;

    // The whole command as a user runs it; `find` again, beside it, in case
    // the machine's load changed.
    QByteArray said;
    const double cliSeconds = CliScanSeconds(dir.path(), root, said);
    for (int round = 0; round < 3; ++round)
        findSeconds = std::min(findSeconds, bench::RunTool(QStringLiteral("sh"),
                                                           {QStringLiteral("-c"),
                                                            QStringLiteral("find '%1' -type f | wc -l").arg(root)}));
    constexpr double kCliTarget = 3.5;
    std::printf("kavra-cli scan        %8.3f s  (end to end on a fresh catalogue, %.2fx find, target %.1fx: %s)\n",
                cliSeconds, cliSeconds / findSeconds, kCliTarget,
                cliSeconds <= kCliTarget * findSeconds ? "target met" : "TARGET MISSED");
    return 0;
}
