// Finding the ready-made emulators: 40 definition files read and detected
// over a PATH of 20 folders, as at a first start and each time the list of
// ready-made emulators opens. See README.md.
#include "BenchTools.h"
#include "emulatordefs/DefinitionLibrary.h"
#include "emulatordefs/EmulatorDetector.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

using kavra::bench::Seconds;

constexpr int kDefinitions = 40;
constexpr int kPathFolders = 20;
constexpr int kRuns = 50;

void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// The shipped definitions, and copies of them under other names (with other
// program names) up to `count`.
void MakeDefinitions(const QString& folder, int count)
{
    const QDir shipped(QStringLiteral(KAVRA_DATA_DIR "/emulators"));
    const QStringList files = shipped.entryList({QStringLiteral("*.emulator")}, QDir::Files, QDir::Name);
    for (int i = 0; i < count; ++i) {
        const QString source = files[i % files.size()];
        QFile file(shipped.filePath(source));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            std::exit(1);
        }
        QByteArray text = file.readAll();
        if (i >= files.size())
            text.replace("program = ", "program = copy" + QByteArray::number(i) + '-');
        Write(QStringLiteral("%1/%2-%3").arg(folder).arg(i).arg(source), text);
    }
}

// The machine's PATH, then folders of 300 programs each up to `count`.
QStringList MakePath(const QString& root, int count)
{
    QStringList folders;
    for (const QString& folder : qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts)) {
        if (folders.size() < count / 2 && QFileInfo(folder).isDir())
            folders.append(folder);
    }
    for (int i = 0; folders.size() < count; ++i) {
        const QString folder = QStringLiteral("%1/path%2").arg(root).arg(i);
        for (int file = 0; file < 300; ++file)
            Write(QStringLiteral("%1/tool%2").arg(folder).arg(file), "#!/bin/sh\n");
        folders.append(folder);
    }
    return folders;
}

double Median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/detection-XXXXXX")
                                : QDir::tempPath() + QStringLiteral("/detection-XXXXXX"));
    const QString definitions = root.filePath(QStringLiteral("emulators"));
    MakeDefinitions(definitions, kDefinitions);
    kavra::DetectionEnvironment environment = kavra::DetectionEnvironment::FromSystem();
    environment.pathFolders = MakePath(root.path(), kPathFolders);

    QList<double> loads;
    QList<double> detections;
    QList<double> both;
    qsizetype found = 0;
    qsizetype count = 0;
    for (int run = 0; run < kRuns; ++run) {
        kavra::DefinitionLibrary library;
        loads.append(Seconds([&] { library = kavra::DefinitionLibrary::Load({definitions}); }));
        QList<kavra::EmulatorDetection> detected;
        detections.append(
            Seconds([&] { detected = kavra::EmulatorDetector(environment).Detect(library.definitions()); }));
        both.append(loads.last() + detections.last());
        count = library.definitions().size();
        found = std::count_if(detected.begin(), detected.end(), [](const auto& d) { return d.found(); });
    }

    std::printf("Ready-made emulators: %lld definitions (%lld installed here), PATH of %lld folders, %d runs\n",
                qlonglong(count), qlonglong(found), qlonglong(environment.pathFolders.size()), kRuns);
    std::printf("  read the definition files  median %7.2f ms  first %7.2f ms\n", Median(loads) * 1e3, loads[0] * 1e3);
    std::printf("  detect the programs        median %7.2f ms  first %7.2f ms\n", Median(detections) * 1e3,
                detections[0] * 1e3);
    std::printf("  both                       median %7.2f ms  first %7.2f ms  (target: under 50 ms)\n",
                Median(both) * 1e3, both[0] * 1e3);
    return Median(both) < 0.050 && both[0] < 0.050 ? 0 : 1;
}
