// The couch mode (kavra --tv) on a generated catalogue of 100,000 games with a
// picture each: time to the first frame of the games screen, frame times while
// the grid scrolls, and peak memory, next to the engine's read of the same
// catalogue and to the desk window. See README.md.
#include "BenchCatalogue.h"
#include "DemoFolder.h"
#include "MeasuredRun.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

using namespace kavra;
using namespace kavra::bench;

namespace {

constexpr int kDistinctPictures = 307; // prime: each emulator's games get them all
constexpr int kTimeoutSeconds = 180;

// A few hundred box pictures, each of its own colour and number, so that
// they do not all compress to nothing.
bool MakeDistinctPictures(const QString& folder)
{
    QDir().mkpath(folder);
    for (int i = 0; i < kDistinctPictures; ++i) {
        QImage image(240, 320, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 240, 320);
        gradient.setColorAt(0, QColor::fromHsv(i * 37 % 360, 160, 220));
        gradient.setColorAt(1, QColor::fromHsv((i * 37 + 120) % 360, 200, 60));
        painter.fillRect(image.rect(), gradient);
        for (int line = 0; line < 12; ++line)
            painter.fillRect(QRect(20, 160 + line * 12, 40 + (i * 13 + line * 29) % 180, 6), QColor(255, 255, 255, 90));
        QFont font;
        font.setPixelSize(72);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 20, 240, 120), Qt::AlignCenter, QString::number(i));
        painter.end();
        if (!image.save(QStringLiteral("%1/box%2.png").arg(folder).arg(i)))
            return false;
    }
    return true;
}

// Where game `g`'s picture is: a path of its own (a hard link to one of the
// distinct pictures), so the couch mode's picture cache sees every one apart.
QString PicturePath(const QString& folder, int g)
{
    return QStringLiteral("%1/pictures/%2/game%3.png").arg(folder).arg(g / 1000, 3, 10, QLatin1Char('0')).arg(g);
}

// An application folder as the demo lays it out (as startup_bench makes it),
// holding `games` generated games over 50 emulators, each game with a picture.
bool MakeFolder(const QString& folder, int games)
{
    QString error;
    if (!DemoFolder(folder, QStringLiteral(KAVRA_DATA_DIR), QStringLiteral("/bin/true")).Build(&error))
        Fail(error);
    const QString distinct = folder + QStringLiteral("/pictures/distinct");
    if (!MakeDistinctPictures(distinct))
        Fail(QStringLiteral("cannot write the pictures in ") + distinct);
    for (int g = 0; g < games; ++g) {
        const QString path = PicturePath(folder, g);
        if (g % 1000 == 0)
            QDir().mkpath(QFileInfo(path).path());
        const QByteArray from = QStringLiteral("%1/box%2.png").arg(distinct).arg(g % kDistinctPictures).toLocal8Bit();
        if (link(from.constData(), path.toLocal8Bit().constData()) != 0)
            Fail(QStringLiteral("cannot link ") + path);
    }

    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context(folder, prompter, platform);
    if (!StartUp::LoadSettingsAndTexts(context).isEmpty())
        return false;
    context.ResetEmulators();
    bench::FillBenchCatalogue(context, games);
    Catalogue& catalogue = context.catalogue;
    for (int g = 0; g < games; ++g)
        catalogue.game(GameId(g)).MediaLocations[0].strSearchPath = PicturePath(folder, g);
    QStringList names;
    for (EmulatorId id : catalogue.emulators())
        names << catalogue.emulator(id).strName;
    context.settings.gstrSelectedEmulatorNames = u'|' + names.join(u'|') + u'|';
    StartUp::SaveAll(context);
    return QFileInfo::exists(context.AppFile(QStringLiteral("Games.KAV")));
}

// What kavra --tv wrote for the bench (see kavra/tv/shell/TvBenchProbe.h).
struct Report {
    QString renderer;
    double gamesSeconds = -1;
    int rows = 0;
    std::vector<qint64> frames;
    int row = -1;
    int tiles = -1;
    qint64 decoded = -1;
    qint64 cached = -1;
};

Report ReadReport(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("kavra --tv wrote no report to ") + file);
    Report report;
    for (const QByteArray& line : in.readAll().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        const QByteArray& name = words.first();
        if (name == "renderer")
            report.renderer = QString::fromUtf8(line.mid(9));
        else if (name == "games" && words.size() == 3) {
            report.gamesSeconds = words[1].toLongLong() / 1e9;
            report.rows = words[2].toInt();
        } else if (name == "frame")
            report.frames.push_back(words.value(1).toLongLong());
        else if (name == "row")
            report.row = words.value(1).toInt();
        else if (name == "tiles")
            report.tiles = words.value(1).toInt();
        else if (name == "decoded")
            report.decoded = words.value(1).toLongLong();
        else if (name == "cached")
            report.cached = words.value(1).toLongLong();
    }
    in.close();
    QFile::remove(file);
    if (report.gamesSeconds < 0)
        Fail(QStringLiteral("kavra --tv did not report the games screen"));
    return report;
}

const char* Verdict(bool met)
{
    return met ? "PASS" : "MISS";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--read") == 0) {
        QCoreApplication app(argc, argv);
        ReadCatalogue(QString::fromLocal8Bit(argv[2]));
    }
    bench::StartLauncher();
    // The pictures are painted without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool onScreen = !qEnvironmentVariableIsEmpty("DISPLAY");
    const int games = qEnvironmentVariableIntValue("KAVRA_BENCH_GAMES") > 0
        ? qEnvironmentVariableIntValue("KAVRA_BENCH_GAMES") : 100000;
    const double scrollSeconds = qEnvironmentVariable("KAVRA_BENCH_SCROLL", QStringLiteral("10")).toDouble();
    const bool verbose = !qEnvironmentVariableIsEmpty("KAVRA_BENCH_VERBOSE");

    QTemporaryDir root(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/kavra-tv-XXXXXX") : QString());
    root.setAutoRemove(qEnvironmentVariableIsEmpty("KAVRA_BENCH_KEEP"));
    const QStringList kavraEnvironment = KavraEnvironment(root.path(), onScreen);
    const QString folder = root.filePath(QStringLiteral("app"));
    const QString reportFile = root.filePath(QStringLiteral("report.txt"));
    const QStringList appFolder{QStringLiteral("--app-folder"), folder};

    std::printf("Kavra's couch mode, %d games over %d emulators with a picture each, %s; best of %d runs\n", games,
                bench::kBenchEmulators, onScreen ? "on the X display" : "offscreen (no DISPLAY)", bench::MeasuredRuns);
    std::fflush(stdout);
    if (!MakeFolder(folder, games))
        return 1;

    const Measure engine = Best([&] {
        return MeasureEngineRead(QCoreApplication::applicationFilePath(), folder, games, kTimeoutSeconds);
    });
    const Measure desk = Best([&] {
        return MeasureFirstPaint(QStringLiteral(KAVRA_PROGRAM), folder, kavraEnvironment, verbose, kTimeoutSeconds);
    });

    // The couch mode, opened on a tile of the systems screen: its rows are
    // favourites, recently played, most played, then the emulators.
    struct Case {
        const char* name;
        int tile;
    };
    const Case cases[] = {{"one emulator", 3}, {"most played", 2}};
    struct Result {
        Measure start;
        Report startReport;
        Measure scroll;
        Report scrollReport;
    };
    std::vector<Result> results;
    for (const Case& c : cases) {
        Result result;
        const auto runTv = [&](double seconds, Report& report) {
            QStringList environment = kavraEnvironment;
            environment << QStringLiteral("KAVRA_TV_OPEN_SYSTEM=%1").arg(c.tile)
                        << QStringLiteral("KAVRA_TV_BENCH=") + reportFile
                        << QStringLiteral("KAVRA_TV_SCROLL=%1").arg(seconds)
                        << QStringLiteral("KAVRA_BENCH_START=%1").arg(MonotonicNanoseconds());
            Measure run = RunMeasured(QStringLiteral(KAVRA_PROGRAM), QStringList{QStringLiteral("--tv")} + appFolder,
                                      {environment, true, verbose, kTimeoutSeconds});
            report = ReadReport(reportFile);
            run.seconds = report.gamesSeconds;
            return run;
        };
        Report best;
        result.start = Best([&] {
            Report report;
            Measure run = runTv(0, report);
            if (best.gamesSeconds < 0 || report.gamesSeconds < best.gamesSeconds)
                best = report;
            return run;
        });
        result.startReport = best;
        if (scrollSeconds > 0)
            result.scroll = runTv(scrollSeconds, result.scrollReport);
        results.push_back(std::move(result));
    }

    std::printf("Renderer: %s\n", qPrintable(results.front().startReport.renderer));
    std::printf("  %-44s %7.3f s                          peak %7.1f MiB\n", "engine read", engine.seconds,
                engine.peakMiB);
    std::printf("  %-44s %7.3f s (%4.2fx the engine read)   peak %7.1f MiB\n", "desk window painted (kavra)",
                desk.seconds, desk.seconds / engine.seconds, desk.peakMiB);
    bool allMet = true;
    for (size_t i = 0; i < results.size(); ++i) {
        const Result& result = results[i];
        const bool judged = i == 0; // the targets are set for one emulator's games
        const double ratio = result.start.seconds / engine.seconds;
        const QString what = QStringLiteral("couch mode, games screen, %1 (%2 games)")
                                 .arg(QLatin1String(cases[i].name)).arg(result.startReport.rows);
        std::printf("  %-44s %7.3f s (%4.2fx the engine read)   peak %7.1f MiB (%4.2fx the desk)%s%s\n",
                    qPrintable(what), result.start.seconds, ratio, result.start.peakMiB,
                    result.start.peakMiB / desk.peakMiB, judged ? "   time within 2.5x: " : "",
                    judged ? Verdict(ratio <= 2.5) : "");
        if (judged)
            allMet &= ratio <= 2.5;
        const Report& scroll = result.scrollReport;
        if (scrollSeconds <= 0)
            continue;
        std::vector<double> times;
        for (size_t f = 1; f < scroll.frames.size(); ++f)
            times.push_back((scroll.frames[f] - scroll.frames[f - 1]) / 1e6);
        std::sort(times.begin(), times.end());
        if (times.empty())
            Fail(QStringLiteral("no frames while scrolling"));
        const double median = times[times.size() / 2];
        const double p95 = times[std::min(times.size() - 1, times.size() * 95 / 100)];
        const double longest = times.back();
        const auto over = std::count_if(times.begin(), times.end(), [](double t) { return t > 50; });
        std::printf("    scrolling %.0f s (Down held, from its first repeat): %zu frames, median %.1f ms (%s, under 16.7), 95%% %.1f ms, "
                    "longest %.1f ms (%s, none over 50; %lld over)\n",
                    scrollSeconds, scroll.frames.size(), median, Verdict(median < 16.7), p95, longest,
                    Verdict(longest <= 50), static_cast<long long>(over));
        std::printf("    reached game %d of %d; at most %d tiles in the grid at once; %lld pictures decoded, "
                    "%.1f MiB of them in the cache\n",
                    scroll.row, result.startReport.rows, scroll.tiles, static_cast<long long>(scroll.decoded),
                    scroll.cached / 1048576.0);
        const double peak = std::max(result.start.peakMiB, result.scroll.peakMiB);
        std::printf("    peak memory through the scroll %.1f MiB: %4.2fx the desk window's (%s, at most 1.5x)\n",
                    result.scroll.peakMiB, peak / desk.peakMiB, Verdict(peak <= 1.5 * desk.peakMiB));
        allMet &= median < 16.7 && longest <= 50 && peak <= 1.5 * desk.peakMiB;
    }
    std::printf("%s\n", allMet ? "All targets met." : "Some targets missed.");
    return 0;
}
