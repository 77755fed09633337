// The media search of 50,000 games of one emulator in three locations of
// 50,000 files each, a tenth of the games without a file named after them (so
// their CRCs are worked out), next to `find` over the three locations and to
// reading those games' files once (warm cache, best of three each). Then one
// location of 200,000 files.
#include "BenchGameFiles.h"
#include "BenchTools.h"
#include "files/FileCrc.h"
#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"
#include "app/AppContext.h"
#include "media/MediaSearch.h"
#include "zip/ZipReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

using namespace kavra;

namespace {

constexpr int kGames = 50000;
constexpr int kUnnamed = kGames / 10; // found by CRC or not at all
constexpr int kFilesPerLocation = 50000;
constexpr int kLargeFolder = 200000;

void Touch(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QString GameName(int i)
{
    return QStringLiteral("Game %1").arg(i, 5, 10, QLatin1Char('0'));
}

struct BenchGames {
    QList<GameRecord> games;
    QStringList unnamedFiles;
    QStringList crcs; // of the unnamed games, in order
};

// 45,000 games by name (their files need not exist: names are all the search
// reads of them) and 5,000 real game files, half of them ZIP files.
BenchGames MakeGames(const QString& root, int emulator)
{
    BenchGames made;
    const int half = kUnnamed / 2;
    const QStringList plain =
        bench::MakeImageFiles(root + QStringLiteral("/roms/plain"), QStringLiteral("Lost "), half, 16 << 10, 128 << 10, 1);
    const QStringList images =
        bench::MakeImageFiles(root + QStringLiteral("/staging"), QStringLiteral("Zipped "), half, 16 << 10, 128 << 10, 2);
    const QStringList zips = bench::MakeZipFiles(root + QStringLiteral("/roms/zip"), images);
    QDir(root + QStringLiteral("/staging")).removeRecursively();
    for (int i = 0; i < kGames; ++i) {
        GameRecord game;
        game.intEmulator = emulator;
        game.strName = GameName(i);
        if (i < kGames - kUnnamed) {
            game.strFile = QStringLiteral("/roms/%1.zip").arg(GameName(i));
            game.strZipElement = GameName(i) + QStringLiteral(".bin");
        } else if (const int u = i - (kGames - kUnnamed); u < half) {
            game.strFile = plain[u];
            game.strZipElement = QStringLiteral("image.bin");
            made.crcs.append(CrcOfFile(game.strFile));
        } else {
            game.strFile = zips[u - half];
            game.strZipElement = QFileInfo(images[u - half]).fileName();
            ZipReader reader(game.strFile);
            made.crcs.append(reader.list() == ZipReader::Ok ? reader.entryCrc(game.strZipElement) : QString());
        }
        if (i >= kGames - kUnnamed)
            made.unnamedFiles.append(game.strFile);
        made.games.append(game);
    }
    return made;
}

// A location of 50,000 files: one for each named game, in all letter cases
// and with several extensions; the CRC names of every other unnamed game when
// `crcs` are given; files of nobody's for the rest.
void MakeLocation(const QString& folder, const QStringList& extensions, const QStringList& crcs)
{
    QDir().mkpath(folder);
    int files = 0;
    for (int i = 0; i < kGames - kUnnamed; ++i, ++files) {
        const QString name = i % 3 == 0 ? GameName(i).toUpper() : i % 3 == 1 ? GameName(i).toLower() : GameName(i);
        Touch(folder + u'/' + name + extensions[i % extensions.size()]);
    }
    for (qsizetype c = 0; c < crcs.size(); c += 2, ++files)
        Touch(folder + u'/' + crcs[c] + extensions.first());
    for (; files < kFilesPerLocation; ++files)
        Touch(folder + QStringLiteral("/Other %1").arg(files) + extensions.first());
}

// Wall-clock and processor time of one run; the best of several runs of each.
struct Times {
    double wall = 1e9;
    double cpu = 1e9;

    void keepBest(double w, double c)
    {
        wall = std::min(wall, w);
        cpu = std::min(cpu, c);
    }
};

double ProcessorSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

// A run of our own: its threads' processor time counts.
void TimeOwn(Times& times, const std::function<void()>& work)
{
    const double start = ProcessorSeconds(RUSAGE_SELF);
    const double wall = bench::Seconds(work);
    times.keepBest(wall, ProcessorSeconds(RUSAGE_SELF) - start);
}

// A reference tool in a shell: the processor time of the shell and its children.
void TimeTool(Times& times, const QString& command, QByteArray* output = nullptr)
{
    const double start = ProcessorSeconds(RUSAGE_CHILDREN);
    const double wall = bench::RunTool(QStringLiteral("sh"), {QStringLiteral("-c"), command}, output);
    times.keepBest(wall, ProcessorSeconds(RUSAGE_CHILDREN) - start);
}

void PrintLine(const char* what, const Times& times, const QString& note = {})
{
    std::printf("%-30s %7.3f s wall %7.3f s cpu  %s\n", what, times.wall, times.cpu, qPrintable(note));
}

// A fresh list of games without media, as before a first search; copying it
// is no part of the search.
void FreshGames(AppContext& context, const QList<GameRecord>& games)
{
    Catalogue& catalogue = context.catalogue;
    catalogue.ClearGames();
    catalogue.ReserveGames(games.size());
    for (const GameRecord& game : games)
        catalogue.AppendGame(game);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    QTemporaryDir dir(base + QStringLiteral("/mediabench-XXXXXX"));
    const QString root = dir.path();

    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context(root, prompter, platform);
    context.localiser.SetLanguageFolder(QStringLiteral(KAVRA_DATA_DIR "/Languages/English"));
    if (!context.localiser.LoadPreceduralTextFromResource()) {
        std::fprintf(stderr, "cannot read the language texts\n");
        return 1;
    }
    EmulatorRecord arcade;
    arcade.strName = QStringLiteral("Arcade");
    arcade.booSingleImage = true;
    const int emulator = context.catalogue.AddEmulator(arcade).value;

    std::printf("making the games and the locations...\n");
    std::fflush(stdout);
    BenchGames made = MakeGames(root, emulator);
    const QList<MediaSearchPath> locations{
        {QStringLiteral("Snap"), QStringLiteral("Snap"), root + QStringLiteral("/snaps"), mediatypePicture, false},
        {QStringLiteral("Video"), QStringLiteral("Video"), root + QStringLiteral("/videos"), mediatypeVideo, false},
        {QStringLiteral("Info"), QStringLiteral("Info"), root + QStringLiteral("/texts"), mediatypeText, false}};
    MakeLocation(locations[0].strSearchPath, {QStringLiteral(".png"), QStringLiteral(".JPG"), QStringLiteral(".gif")},
                 made.crcs);
    MakeLocation(locations[1].strSearchPath, {QStringLiteral(".avi"), QStringLiteral(".mp4")}, {});
    MakeLocation(locations[2].strSearchPath, {QStringLiteral(".txt"), QStringLiteral(".nfo")}, {});
    QFile list(root + QStringLiteral("/unnamed.txt"));
    if (!list.open(QIODevice::WriteOnly) || list.write(made.unnamedFiles.join(u'\0').toUtf8() + '\0') < 0) {
        std::fprintf(stderr, "cannot write the list of game files\n");
        return 1;
    }
    list.close();

    Times find;
    Times read;
    Times search;
    MediaSearchResult result;
    QByteArray counted;
    for (int round = 0; round < 3; ++round) {
        TimeTool(find, QStringLiteral("find '%1' '%2' '%3' -type f | wc -l")
                           .arg(locations[0].strSearchPath, locations[1].strSearchPath, locations[2].strSearchPath),
                 &counted);
        TimeTool(read, QStringLiteral("xargs -0 cat < '%1' > /dev/null").arg(list.fileName()));
        FreshGames(context, made.games);
        TimeOwn(search, [&] { result = MediaSearch(context).MatchMediaFiles({emulator, locations, false}); });
    }
    qint64 bytes = 0;
    for (const QString& file : made.unnamedFiles)
        bytes += QFileInfo(file).size();
    // Every other unnamed game has a picture by its CRC; the rest have nothing.
    const int expectedMisses = kUnnamed / 2 + 2 * kUnnamed;
    std::printf("%d games, %d of them without media named after them; 3 locations, find counted %s", kGames,
                kUnnamed, counted.constData());
    PrintLine("find over the locations", find);
    PrintLine("reading the unnamed games", read, QStringLiteral("%1 files, %2 MiB").arg(kUnnamed).arg(bytes >> 20));
    PrintLine("media search", search,
              QStringLiteral("%1x find; target 3x find + reading: %2 s wall, %3 s cpu")
                  .arg(search.wall / find.wall, 0, 'f', 2)
                  .arg(3 * find.wall + read.wall, 0, 'f', 3)
                  .arg(3 * find.cpu + read.cpu, 0, 'f', 3));
    std::printf("  attached %d, misses %lld (expected %d), CRCs worked out %d\n", result.attached,
                qlonglong(result.misses.size()), expectedMisses, result.crcsWorkedOut);
    std::printf("peak memory %.1f MiB\n", bench::PeakRssMiB());
    const bool right = result.end == MediaSearchResult::End::Finished && result.misses.size() == expectedMisses
                       && result.attached == 3 * (kGames - kUnnamed) + kUnnamed / 2 && result.crcsWorkedOut == kUnnamed;

    // One folder of 200,000 files: the named games by name; the CRCs of the
    // others are worked out and find nothing.
    const QString large = root + QStringLiteral("/large");
    QDir().mkpath(large);
    for (int i = 0; i < kLargeFolder; ++i)
        Touch(large + QStringLiteral("/%1.png").arg(i < kGames - kUnnamed ? GameName(i) : QStringLiteral("Other %1").arg(i)));
    Times largeFind;
    Times largeSearch;
    for (int round = 0; round < 3; ++round) {
        TimeTool(largeFind, QStringLiteral("find '%1' -type f | wc -l").arg(large));
        FreshGames(context, made.games);
        TimeOwn(largeSearch, [&] {
            result = MediaSearch(context).MatchMediaFiles(
                {emulator, {{QStringLiteral("Snap"), QStringLiteral("Snap"), large, mediatypePicture, false}}, false});
        });
    }
    std::printf("one folder of %d files:\n", kLargeFolder);
    PrintLine("find", largeFind);
    PrintLine("media search", largeSearch,
              QStringLiteral("attached %1, misses %2").arg(result.attached).arg(result.misses.size()));
    std::printf("peak memory %.1f MiB\n", bench::PeakRssMiB());
    if (!right || result.attached != kGames - kUnnamed || result.misses.size() != kUnnamed) {
        std::fprintf(stderr, "the search did not find what it should have\n");
        return 1;
    }
    return 0;
}
