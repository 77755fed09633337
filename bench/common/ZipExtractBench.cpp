// Extraction of a ~200 MB archive of many files: ours against `unzip -o -q`.
// Usage: zip_extract_bench [folder for the data, default /tmp]
#include "BenchTools.h"
#include "zip/ZipReader.h"
#include "zip/ZipWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

using namespace kavra;
using namespace kavra::bench;

namespace {

constexpr int kFiles = 1200;
constexpr int kRounds = 3;

// Files of 32 KiB to 440 KiB in a few folders; 64 symbols per byte make them
// compress to about three quarters, like typical ROM and disk images.
qint64 WriteSourceFiles(const QString& folder, ZipWriter& writer)
{
    RandomBytes random(7, 64);
    qint64 total = 0;
    for (int i = 0; i < kFiles; ++i) {
        const qsizetype size = (32 + (i * 37) % 409) * 1024;
        QByteArray data(size, Qt::Uninitialized);
        random.fill(data.data(), size);
        const QString path = QStringLiteral("%1/set%2/game%3.rom").arg(folder).arg(i % 12).arg(i);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != size || !writer.addFile(path))
            return -1;
        total += size;
    }
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    QTemporaryDir dir(base + QStringLiteral("/kavra-zip-bench-XXXXXX"));
    const QString source = dir.filePath(QStringLiteral("source"));
    const QString archive = dir.filePath(QStringLiteral("games.zip"));
    ZipWriter writer(archive, source);
    const qint64 total = dir.isValid() ? WriteSourceFiles(source, writer) : -1;
    if (total < 0 || !writer.write()) {
        std::fprintf(stderr, "cannot create the archive in %s\n", qPrintable(dir.path()));
        return 1;
    }
    QDir(source).removeRecursively();

    const QString oursOut = dir.filePath(QStringLiteral("ours"));
    const QString unzipOut = dir.filePath(QStringLiteral("unzip"));
    double bestOurs = 1e9;
    double bestUnzip = 1e9;
    int result = 0;
    // Both write into a fresh folder each round; the best round counts.
    for (int round = 0; round < kRounds; ++round) {
        QDir(oursOut).removeRecursively();
        QDir(unzipOut).removeRecursively();
        bestUnzip = std::min(bestUnzip, RunTool(QStringLiteral("unzip"),
                                                {QStringLiteral("-o"), QStringLiteral("-q"), archive,
                                                 QStringLiteral("-d"), unzipOut}));
        ZipReader reader(archive);
        bestOurs = std::min(bestOurs, Seconds([&] { result = reader.extractAll(oursOut); }));
    }
    const QString sample = QStringLiteral("/set5/game41.rom");
    QFile a(oursOut + sample);
    QFile b(unzipOut + sample);
    const bool same = result == ZipReader::Ok && a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)
        && a.readAll() == b.readAll();

    const double archiveMb = QFileInfo(archive).size() / 1e6;
    std::printf("Extraction of a %.0f MB archive, %d files, %.0f MB unpacked (best of %d)\n", archiveMb, kFiles,
                total / 1e6, kRounds);
    std::printf("  kavra : %6.2f s\n", bestOurs);
    std::printf("  unzip : %6.2f s\n", bestUnzip);
    std::printf("  ratio : %6.2f x (unzip time / kavra time)\n", bestUnzip / bestOurs);
    std::printf("  peak memory (kavra process): %.1f MiB\n", PeakRssMiB());
    if (!same) {
        std::fprintf(stderr, "extraction failed or differs from unzip's\n");
        return 1;
    }
    return 0;
}
