#pragma once

#include "BenchTools.h"
#include "zip/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kavra::bench {

// Game images for the benchmarks that read them: `count` files of random
// bytes, their sizes spread evenly from `smallest` to `largest`, named
// prefix + number + extension under `folder`.
inline QStringList MakeImageFiles(const QString& folder, const QString& prefix, int count, qint64 smallest,
                                  qint64 largest, quint64 seed)
{
    QDir().mkpath(folder);
    RandomBytes random(seed);
    const auto block = std::make_unique<char[]>(size_t(largest));
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const qint64 size = smallest + (largest - smallest) * i / std::max(1, count - 1);
        random.fill(block.get(), size);
        const QString path = folder + QStringLiteral("/%1%2.bin").arg(prefix).arg(i, 5, 10, QLatin1Char('0'));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(block.get(), size) != size) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
        paths.append(path);
    }
    return paths;
}

// One ZIP file per image, each holding the image under its file name.
inline QStringList MakeZipFiles(const QString& folder, const QStringList& images)
{
    QDir().mkpath(folder);
    QStringList zips;
    for (const QString& image : images) {
        const QString zip = folder + u'/' + QFileInfo(image).completeBaseName() + QStringLiteral(".zip");
        ZipWriter writer(zip, QFileInfo(image).path());
        if (!writer.addFile(image) || !writer.write()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(zip));
            std::exit(1);
        }
        zips.append(zip);
    }
    return zips;
}

} // namespace kavra::bench
