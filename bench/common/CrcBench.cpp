// CRC of a 1 GiB file: ours against `rhash --crc32` on the same file.
// Usage: crc_bench [folder for the data, default /tmp]
#include "BenchTools.h"
#include "files/FileCrc.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using namespace kavra;
using namespace kavra::bench;

namespace {

constexpr qint64 kFileSize = qint64(1) << 30;
constexpr qint64 kBlock = 1 << 20;
constexpr int kRounds = 3;

bool WriteData(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    RandomBytes random(2026);
    const auto block = std::make_unique<char[]>(kBlock);
    for (qint64 done = 0; done < kFileSize; done += kBlock) {
        random.fill(block.get(), kBlock);
        if (file.write(block.get(), kBlock) != kBlock)
            return false;
    }
    return true;
}

QString RhashCrc(const QString& path, double* seconds)
{
    QByteArray output;
    *seconds = RunTool(QStringLiteral("rhash"), {QStringLiteral("--crc32"), path}, &output);
    const QList<QByteArray> words = output.trimmed().split(' ');
    return QString::fromLatin1(words.last()).toUpper();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    QTemporaryDir dir(base + QStringLiteral("/kavra-crc-bench-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("data.bin"));
    if (!dir.isValid() || !WriteData(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    double bestOurs = 1e9;
    double bestRhash = 1e9;
    QString ours;
    QString theirs;
    // Alternating rounds on the same cached file; the best of each counts.
    for (int round = 0; round < kRounds; ++round) {
        double seconds = 0;
        theirs = RhashCrc(path, &seconds);
        bestRhash = std::min(bestRhash, seconds);
        bestOurs = std::min(bestOurs, Seconds([&] { ours = CrcOfFile(path); }));
    }
    const double mib = double(kFileSize) / (1 << 20);
    std::printf("CRC of a 1 GiB file (best of %d)\n", kRounds);
    std::printf("  kavra : %8.0f MiB/s  %s\n", mib / bestOurs, qPrintable(ours));
    std::printf("  rhash : %8.0f MiB/s  %s\n", mib / bestRhash, qPrintable(theirs));
    std::printf("  ratio : %8.2f x\n", bestRhash / bestOurs);
    std::printf("  peak memory (kavra process): %.1f MiB\n", PeakRssMiB());
    // rhash writes leading zeros; the catalogue keys do not.
    if (ours.toUInt(nullptr, 16) != theirs.toUInt(nullptr, 16)) {
        std::fprintf(stderr, "CRC values differ\n");
        return 1;
    }
    return 0;
}
