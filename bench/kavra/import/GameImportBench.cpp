// Imports a generated gamelist.xml of 50,000 games (or `entries`) into an
// emulator and prints the time next to `xmllint --stream --noout` on the
// same file (best of three, wall-clock and processor time), with the memory
// the process held before, after and at its peak.
// Up to 50,000 entries the game and picture files the list names are made,
// so that every look at the disk finds its file; beyond that they are not
// (the list then reads as one of missing files, which the import keeps).
#include "BenchTools.h"
#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"
#include "app/AppContext.h"
#include "import/EsGameListReader.h"
#include "import/GameImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

using namespace kavra;

namespace {

constexpr int kDefaultEntries = 50000;
constexpr int kMostFiles = 50000;
constexpr int kTries = 3;

// Resident memory now, not the peak. For a line "VmRSS:   123456 kB" the text after the
// six-character label trims to "123456 kB", its first word gives 123456, and dividing by 1024
// gives about 120.6 MiB; 0 comes back if the file cannot be opened or has no such line.
double RssMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

// Shaped as scrapers write them: a description of a few lines (each written
// as the game's information file), a rating, date, developer and publisher,
// genre, players and three media files.
QByteArray GameEntry(int i, bool description)
{
    // The name carries an escaped ampersand, so every entry makes the reader decode an entity.
    const QByteArray name = "Game number " + QByteArray::number(i) + " &amp; friends";
    const QByteArray file = "game" + QByteArray::number(i);
    // The fields vary with i so that values repeat across games; for i = 42 the rating is 0.2, the
    // date is 19900101T000000 (1978 + 42 % 30 = 1990), the players are 1-3 and the play count is
    // 3.
    return "\t<game id=\"" + QByteArray::number(100000 + i) + "\" source=\"ScreenScraper.fr\">\n"
           "\t\t<path>./roms/" + file + ".zip</path>\n"
           "\t\t<name>" + name + "</name>\n"
           + (description ? "\t\t<desc>" + name + " is a game of skill and luck in which the player leads a team "
                            "through levels of rising difficulty. It was first released in arcades and later on home "
                            "systems, with a two-player mode and a hidden level.</desc>\n"
                          : QByteArray())
           + "\t\t<rating>0." + QByteArray::number(i % 10) + "</rating>\n"
           "\t\t<releasedate>" + QByteArray::number(1978 + i % 30) + "0101T000000</releasedate>\n"
           "\t\t<developer>Developer " + QByteArray::number(i % 400) + "</developer>\n"
           "\t\t<publisher>Publisher " + QByteArray::number(i % 90) + "</publisher>\n"
           "\t\t<genre>Genre " + QByteArray::number(i % 60) + "</genre>\n"
           "\t\t<players>1-" + QByteArray::number(1 + i % 4) + "</players>\n"
           "\t\t<image>./images/" + file + ".png</image>\n"
           "\t\t<marquee>./marquees/" + file + ".png</marquee>\n"
           "\t\t<video>./videos/" + file + ".mp4</video>\n"
           "\t\t<playcount>" + QByteArray::number(i % 13) + "</playcount>\n"
           "\t</game>\n";
}

// Processor time of the children that ended so far.
double ChildrenCpuSeconds()
{
    rusage usage{};
    // The total only grows as children end and are waited for, so callers take the difference
    // around one run.
    getrusage(RUSAGE_CHILDREN, &usage);
    // User and system seconds are added, and both microsecond parts are added together before
    // being turned into seconds.
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void Touch(const QString& path)
{
    QFile file(path);
    // Opening for writing creates the file empty; the result is not checked.
    file.open(QIODevice::WriteOnly);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A first argument that is not a number gives 0 entries.
    const int entries = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : kDefaultEntries;
    QTemporaryDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/importbench-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/importbench-XXXXXX"));
    const QString list = dir.filePath(QStringLiteral("gamelist.xml"));
    // The same list without descriptions: the import without the information files to write.
    const QString plainList = dir.filePath(QStringLiteral("plain.xml"));
    // Both lists hold the same entries in the same order and differ only in the desc element.
    for (const bool description : {true, false}) {
        QFile out(description ? list : plainList);
        out.open(QIODevice::WriteOnly);
        out.write("<?xml version=\"1.0\"?>\n<gameList>\n");
        for (int i = 0; i < entries; ++i)
            out.write(GameEntry(i, description));
        out.write("</gameList>\n");
    }
    // Above kMostFiles no file is made, so every path the list names is missing on disk.
    const bool files = entries <= kMostFiles;
    if (files) {
        for (const char* folder : {"roms", "images", "marquees", "videos"})
            QDir(dir.path()).mkpath(QString::fromLatin1(folder));
        // The files made here sit at the paths each entry names, relative to the folder that holds
        // the list.
        for (int i = 0; i < entries; ++i) {
            const QString name = QStringLiteral("game%1").arg(i);
            Touch(dir.filePath(QStringLiteral("roms/") + name + QStringLiteral(".zip")));
            Touch(dir.filePath(QStringLiteral("images/") + name + QStringLiteral(".png")));
            Touch(dir.filePath(QStringLiteral("marquees/") + name + QStringLiteral(".png")));
            Touch(dir.filePath(QStringLiteral("videos/") + name + QStringLiteral(".mp4")));
        }
    }

    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context(dir.path(), prompter, platform);
    EmulatorRecord console;
    console.strName = QStringLiteral("Console");
    console.booSingleImage = true;
    const int emulator = context.catalogue.AddEmulator(console).value;
    // This copy holds only the emulator; assigning it back before each import makes every import
    // add all the games to an empty catalogue.
    const Catalogue empty = context.catalogue;

    double xmllintSeconds = 1e9;
    double xmllintCpu = 1e9;
    double importSeconds = 1e9;
    double importCpu = 1e9;
    double plainSeconds = 1e9;
    // The reader alone, holding no game: its peak memory does not grow with the list.
    const double peakBeforeReading = bench::PeakRssMiB();
    qint64 read = 0;
    const double readSeconds = bench::Seconds([&] {
        QFile file(list);
        file.open(QIODevice::ReadOnly);
        EsGameListReader reader(file, list);
        // One ImportedGame is reused for every entry, and read counts how many times next filled
        // it.
        for (ImportedGame game; reader.next(game);)
            ++read;
    });
    const double readerPeak = bench::PeakRssMiB() - peakBeforeReading;

    double rssBefore = 0;
    double rssAfter = 0;
    double peakAfterFirst = 0;
    GameImportSummary summary;
    // Each try times xmllint, then the full import, then the import without descriptions, keeping
    // the lowest time of each over the three tries.
    for (int i = 0; i < kTries; ++i) {
        const double childrenBefore = ChildrenCpuSeconds();
        xmllintSeconds = std::min(xmllintSeconds, bench::RunTool(QStringLiteral("xmllint"),
                                                                 {QStringLiteral("--stream"), QStringLiteral("--noout"), list}));
        // The children's processor time before and after the xmllint run gives that run's share of
        // it.
        xmllintCpu = std::min(xmllintCpu, ChildrenCpuSeconds() - childrenBefore);
        context.catalogue = empty;
        // Memory is sampled only around the first import, so the growth reflects the catalogue
        // going from empty to full once.
        if (i == 0)
            rssBefore = RssMiB();
        // std::clock measures the processor time of the whole process, so the import's own threads
        // count toward importCpu.
        const std::clock_t cpuBefore = std::clock();
        importSeconds = std::min(importSeconds, bench::Seconds([&] {
            GameImportOptions options;
            options.listFile = list;
            options.emulatorIndex = emulator;
            summary = ImportGames(context, options);
        }));
        importCpu = std::min(importCpu, double(std::clock() - cpuBefore) / CLOCKS_PER_SEC);
        if (i == 0) {
            rssAfter = RssMiB();
            peakAfterFirst = bench::PeakRssMiB();
        }
        // The catalogue is reset again so the list without descriptions also adds every game; its
        // summary is discarded.
        context.catalogue = empty;
        plainSeconds = std::min(plainSeconds, bench::Seconds([&] {
            GameImportOptions options;
            options.listFile = plainList;
            options.emulatorIndex = emulator;
            static_cast<void>(ImportGames(context, options));
        }));
    }
    // summary comes from the last try's full import, and it must have added exactly the number of
    // entries written.
    if (summary.outcome != GameImportSummary::Imported || summary.added != entries) {
        std::fprintf(stderr, "the import failed: %s\n", qPrintable(summary.problem.text()));
        return 1;
    }
    qint64 notes = 0;
    for (qint64 count : std::as_const(summary.counts))
        notes += count;
    std::printf("gamelist.xml: %d games, %.1f MB%s\n", entries, QFileInfo(list).size() / 1e6,
                files ? ", every file it names on disk" : ", no file it names on disk");
    std::printf("xmllint --stream      %8.3f s  (processor time %.3f s)\n", xmllintSeconds, xmllintCpu);
    std::printf("import                %8.3f s  (%.2fx xmllint; processor time of both threads %.3f s, %.2fx;"
                " %d games added, %lld notes)\n",
                importSeconds, importSeconds / xmllintSeconds, importCpu, importCpu / xmllintCpu, summary.added,
                qlonglong(notes));
    std::printf("without descriptions  %8.3f s  (%.2fx xmllint on the longer list: no information file to write)\n",
                plainSeconds, plainSeconds / xmllintSeconds);
    std::printf("the reader alone      %8.3f s  (%lld games; its peak memory grew by %.1f MiB)\n", readSeconds,
                qlonglong(read), readerPeak);
    std::printf("memory                %8.1f MiB before the first import, %.1f MiB after it (the catalogue holds"
                " the games, %.2f KiB each), peak %.1f MiB\n",
                rssBefore, rssAfter, (rssAfter - rssBefore) * 1024 / entries, peakAfterFirst);
    return 0;
}
