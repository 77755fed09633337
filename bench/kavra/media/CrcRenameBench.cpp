// The filename-to-CRC converter over 10,000 games with 3 media files each,
// moving the media, next to `rhash --crc32` over the game files plus `mv` of
// the media to the same names. Usage: crc_rename_bench [folder for the data]
#include "BenchGameFiles.h"
#include "BenchTools.h"
#include "app/AppContext.h"
#include "files/FileCrc.h"
#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"
#include "media/MediaCrcRenamer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace kavra;
using namespace kavra::bench;

namespace {

constexpr int kGames = 10000;
constexpr int kRounds = 3;
const char* const kMediaKinds[] = {"snap", "flyer", "text"};

// from is a media file's generated path and to is the CRC name the converter is expected to give
// it.
struct Rename {
    QString from;
    QString to;
};

// With back set each file is moved from its CRC name to its first name. The first failure ends the
// bench, since a half-renamed set would spoil the later rounds.
void RenameAll(const QList<Rename>& renames, bool back)
{
    for (const Rename& rename : renames) {
        if (!QFile::rename(back ? rename.to : rename.from, back ? rename.from : rename.to)) {
            std::fprintf(stderr, "cannot rename %s\n", qPrintable(rename.from));
            std::exit(1);
        }
    }
}

// `mv` once per file, as a script renaming them would.
double MoveWithMv(const QList<Rename>& renames)
{
    // Names are separated by NUL bytes, so any byte a path may hold passes through xargs -0
    // unchanged.
    QByteArray pairs;
    for (const Rename& rename : renames)
        pairs += QFile::encodeName(rename.from) + '\0' + QFile::encodeName(rename.to) + '\0';
    QProcess xargs;
    xargs.setProcessChannelMode(QProcess::ForwardedChannels);
    return Seconds([&] {
        // The -n 2 option makes xargs run one mv per from/to pair, and -- stops mv from reading a
        // name that starts with '-' as an option.
        xargs.start(QStringLiteral("xargs"), {QStringLiteral("-0"), QStringLiteral("-n"), QStringLiteral("2"), QStringLiteral("mv"), QStringLiteral("--")});
        xargs.write(pairs);
        xargs.closeWriteChannel();
        // Waiting with -1 has no timeout, so the time covers every mv; building the pairs happens
        // before the timer starts.
        xargs.waitForFinished(-1);
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/kavra-crc-rename-bench-XXXXXX")
                               : QString());
    if (!dir.isValid())
        return 1;
    std::printf("making %d game files (16 KiB to 256 KiB) with %d media files...\n", kGames, 3 * kGames);
    const QStringList images = MakeImageFiles(dir.filePath(QStringLiteral("games")), QStringLiteral("game"), kGames,
                                              16 << 10, 256 << 10, 99);

    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context(dir.path(), prompter, platform);
    context.localiser.SetLanguageFolder(QStringLiteral(KAVRA_DATA_DIR "/Languages/English"));
    context.localiser.LoadPreceduralTextFromResource();
    EmulatorRecord emulator;
    emulator.strName = QStringLiteral("Console");
    emulator.booSingleImage = true;
    const EmulatorId console = context.catalogue.AddEmulator(emulator);
    QList<Rename> renames;
    for (int i = 0; i < kGames; ++i) {
        const GameId game = context.catalogue.AddGame(QStringLiteral("Game %1").arg(i), images[i], {}, {}, console,
                                                      false, {}, {}, {}, {}, {});
        QList<MediaSearchPath> media;
        const QString crc = CrcOfFile(images[i]);
        for (const char* kind : kMediaKinds) {
            const QString folder = dir.filePath(QString::fromLatin1(kind));
            // kind is compared as a pointer, which holds because the loop walks kMediaKinds
            // itself, so only "text" gets txt.
            const QString extension = kind == kMediaKinds[2] ? QStringLiteral("txt") : QStringLiteral("png");
            MediaSearchPath item;
            // For i = 42 and the snap kind this gives snap/game00042.png, with the number padded
            // to five digits.
            item.strSearchPath = folder + QStringLiteral("/game%1.").arg(i, 5, 10, QLatin1Char('0')) + extension;
            QDir().mkpath(folder);
            QFile file(item.strSearchPath);
            if (!file.open(QIODevice::WriteOnly) || file.write("media file") != 10)
                return 1;
            media.append(item);
            // The expected target keeps the folder and takes the game file's CRC with an
            // upper-case extension, as in snap/<crc>.PNG.
            renames.append({item.strSearchPath, folder + u'/' + crc + u'.' + extension.toUpper()});
        }
        context.catalogue.game(game).MediaLocations = media;
    }
    // This snapshot is assigned back after each round so every run of the converter starts from
    // the same records.
    const Catalogue before = context.catalogue;

    RunTool(QStringLiteral("rhash"), {QStringLiteral("--crc32"), QStringLiteral("-r"), dir.filePath(QStringLiteral("games"))});
    double ours = 1e9;
    double rhash = 1e9;
    double mv = 1e9;
    double renameCalls = 1e9;
    // Every round ends with the media back at their first names, which the next round's renames
    // and converter run depend on.
    for (int round = 0; round < kRounds; ++round) {
        rhash = std::min(rhash, RunTool(QStringLiteral("rhash"), {QStringLiteral("--crc32"), QStringLiteral("-r"),
                                                                    dir.filePath(QStringLiteral("games"))}));
        // A process per file takes a minute: once is enough.
        if (round == 0) {
            // mv moves each file to its CRC name, and the untimed RenameAll right after moves them
            // back.
            mv = MoveWithMv(renames);
            RenameAll(renames, true);
        }
        renameCalls = std::min(renameCalls, Seconds([&] { RenameAll(renames, false); }));
        RenameAll(renames, true);

        MediaCrcRenamer::Result result;
        ours = std::min(ours, Seconds([&] { result = MediaCrcRenamer::Run(context, {console.value, true, false, true}); }));
        // Exactly three renames per game are expected, one for each media kind.
        if (result.status != MediaCrcRenamer::Result::Status::Done || result.renamed != 3 * kGames) {
            std::fprintf(stderr, "the run renamed %d files\n", result.renamed);
            return 1;
        }
        for (const Rename& rename : renames) {
            if (!QFile::exists(rename.to)) {
                std::fprintf(stderr, "%s is missing\n", qPrintable(rename.to));
                return 1;
            }
        }
        // Files are moved back and the catalogue restored, so the next round finds the media where
        // the restored records name them.
        RenameAll(renames, true);
        context.catalogue = before;
    }
    std::printf("converter, moving %d media files of %d games: %.3f s\n", 3 * kGames, kGames, ours);
    std::printf("rhash --crc32 over the game files:           %.3f s\n", rhash);
    std::printf("mv of each media file (xargs -n 2 mv, once):  %.3f s\n", mv);
    std::printf("rename() of each media file in one process:   %.3f s\n", renameCalls);
    // mv starts a process per file, so the ratio against plain rename() calls follows on the next
    // line.
    std::printf("converter / (rhash + mv):     %.2f (target: at most 1.50)\n", ours / (rhash + mv));
    std::printf("converter / (rhash + rename): %.2f\n", ours / (rhash + renameCalls));
    std::printf("best of %d, warm cache\n", kRounds);
    return 0;
}
