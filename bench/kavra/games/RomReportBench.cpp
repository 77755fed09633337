// The ROM details report with CRCs of 20,000 games (10,000 plain image files
// and 10,000 images inside ZIP files) next to `rhash --crc32` over the same
// 10,000 plain files. Usage: rom_report_bench [folder for the data]
#include "BenchGameFiles.h"
#include "BenchTools.h"
#include "app/AppContext.h"
#include "files/FileCrc.h"
#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"
#include "games/RomDetailsReport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace kavra;
using namespace kavra::bench;

namespace {

constexpr int kPlainGames = 10000;
constexpr int kZipGames = 10000;
constexpr int kRounds = 3;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The XXXXXX in the template is replaced with unique characters, and the folder and everything
    // made in it go away when dir is destroyed at the end of main.
    QTemporaryDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/kavra-report-bench-XXXXXX")
                               : QString());
    if (!dir.isValid())
        return 1;
    std::printf("making %d image files (16 KiB to 256 KiB) and %d ZIP files...\n", kPlainGames, kZipGames);
    // 16 << 10 and 256 << 10 are 16,384 and 262,144 bytes, the size range the message above
    // prints; the images that go into ZIP files are smaller, 4 KiB to 32 KiB.
    const QStringList plain = MakeImageFiles(dir.filePath(QStringLiteral("plain")), QStringLiteral("game"), kPlainGames,
                                             16 << 10, 256 << 10, 2026);
    const QStringList zipped = MakeImageFiles(dir.filePath(QStringLiteral("staging")), QStringLiteral("zipped"),
                                              kZipGames, 4 << 10, 32 << 10, 7);
    // zips[i] is paired with zipped[i], so the staged image's bare file name is the element the
    // zipped game names inside its ZIP file.
    const QStringList zips = MakeZipFiles(dir.filePath(QStringLiteral("zips")), zipped);

    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context(dir.path(), prompter, platform);
    EmulatorRecord emulator;
    emulator.strName = QStringLiteral("Console");
    emulator.booSingleImage = true;
    const EmulatorId console = context.catalogue.AddEmulator(emulator);
    for (int i = 0; i < kPlainGames; ++i)
        context.catalogue.AddGame(QStringLiteral("Plain game %1").arg(i), plain[i], {}, {}, console, false, {}, {}, {}, {}, {});
    for (int i = 0; i < kZipGames; ++i)
        context.catalogue.AddGame(QStringLiteral("Zipped game %1").arg(i), zips[i], {}, QFileInfo(zipped[i]).fileName(),
                                  console, false, {}, {}, {}, {}, {});

    RomDetailsReport::Options options;
    options.emulator = console.value;
    options.html = true;
    // Every item is switched on, so the timed report also reads each zipped element to give its
    // CRC.
    options.includeName = options.includeManufacturerAndYear = options.includeExtractedFile = options.includeCrc = true;
    const QString report = dir.filePath(QStringLiteral("report.htm"));

    // Warm the cache with one untimed pass of each, then alternate.
    QByteArray rhashOutput;
    // This untimed rhash pass reads the plain files once so every timed round starts with a warm
    // cache.
    RunTool(QStringLiteral("rhash"), {QStringLiteral("--crc32"), QStringLiteral("-r"), dir.filePath(QStringLiteral("plain"))});
    double ours = 1e9;
    double rhash = 1e9;
    // Round 0 is the untimed pass of the report; rounds 1 to kRounds are kept, so four reports are
    // written and the best of three counts. rhashOutput keeps only the last round's output.
    for (int round = 0; round <= kRounds; ++round) {
        const double r = RunTool(QStringLiteral("rhash"),
                                 {QStringLiteral("--crc32"), QStringLiteral("-r"), dir.filePath(QStringLiteral("plain"))},
                                 &rhashOutput);
        const double o = Seconds([&] {
            // Any status other than Written ends the bench with exit code 1 before anything is
            // printed.
            if (RomDetailsReport::Write(context, options, report).status != RomDetailsReport::Result::Status::Written)
                std::exit(1);
        });
        if (round > 0) {
            rhash = std::min(rhash, r);
            ours = std::min(ours, o);
        }
    }

    // The report's CRCs must be rhash's.
    const QByteArray written = [&] {
        QFile file(report);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    int checked = 0;
    int mismatched = 0;
    // Only the plain files are checked, since rhash ran over the plain folder alone. Lines
    // starting with ';' and lines of fewer than two words are skipped; the first word is the path
    // and the last word is the hex CRC.
    for (const QByteArray& line : rhashOutput.split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() < 2 || line.startsWith(';'))
            continue;
        // Plain games have no element: "file&nbsp;[CRC32:crc]".
        const QString crc = CrcText(words.last().toUInt(nullptr, 16));
        const QString name = QFileInfo(QString::fromLocal8Bit(words.first())).fileName();
        // This searches the raw HTML bytes, so a CRC counts as matched only when the exact text
        // name&nbsp;[CRC32:crc] appears somewhere in the report.
        mismatched += written.contains((name + QStringLiteral("&nbsp;[CRC32:") + crc + u']').toUtf8()) ? 0 : 1;
        ++checked;
    }
    std::printf("%d of %d CRCs as rhash gives them\n", checked - mismatched, checked);
    std::printf("report of %d games with CRCs (HTML, every item): %.3f s\n", kPlainGames + kZipGames, ours);
    std::printf("rhash --crc32 over the %d plain files:           %.3f s\n", kPlainGames, rhash);
    // The report covers twice as many games as rhash has files, so a ratio of 1.00 means the
    // report takes no longer for 20,000 games than rhash takes for 10,000 files.
    std::printf("report / rhash: %.2f (target: at most 1.00), best of %d, warm cache\n", ours / rhash, kRounds);
    return 0;
}
