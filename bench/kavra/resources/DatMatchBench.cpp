// Matches 50,000 games against a generated 50,000-game XML DAT (and the same
// games as a clrmamepro DAT) with the index, next to reading the file once,
// and looks the games' ROMs up by CRC. The whole-file search is timed on the
// first `sample` games (default 500) and scaled to all games, after checking
// that it names them as the index does.
#include "BenchTools.h"
#include "files/FileCrc.h"
#include "files/TextFile.h"
#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"
#include "app/AppContext.h"
#include "resources/ResourceMatching.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

using namespace kavra;

namespace {

constexpr int kGames = 50000;
constexpr int kTries = 10;

QString SetName(int i)
{
    return QStringLiteral("set%1").arg(i * 7919 % 1000003, 6, 36, QLatin1Char('0'));
}

quint32 RomCrc(int game, int rom)
{
    return quint32(game) * 2654435761u ^ quint32(rom) * 40503u;
}

int RomCount(int game)
{
    return 1 + game % 3;
}

QByteArray Escaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

// Shaped as the DATs of ROM managers: a header, then games with a description,
// year, maker and one to three ROMs with size, CRC and hashes.
QByteArray XmlDatBytes()
{
    QByteArray out = "<?xml version=\"1.0\"?>\n<!DOCTYPE datafile PUBLIC \"-//Logiqx//DTD ROM Management Datafile//EN\" "
                     "\"http://www.logiqx.com/Dats/datafile.dtd\">\n<datafile>\n\t<header>\n\t\t<name>Bench</name>\n"
                     "\t\t<description>Generated</description>\n\t</header>\n";
    for (int i = 0; i < kGames; ++i) {
        out += "\t<game name=\"" + SetName(i).toUtf8() + "\"" + (i % 5 ? " cloneof=\"" + SetName(i - i % 5).toUtf8() + "\"" : QByteArray())
            + ">\n\t\t<description>" + Escaped(QStringLiteral("Game number %1 (set %2) & more").arg(i).arg(i % 17))
            + "</description>\n\t\t<year>" + QByteArray::number(1978 + i % 30) + "</year>\n\t\t<manufacturer>"
            + Escaped(QStringLiteral("Maker %1").arg(i % 300)) + "</manufacturer>\n";
        for (int r = 0; r < RomCount(i); ++r) {
            out += "\t\t<rom name=\"" + SetName(i).toUtf8() + "-" + QByteArray::number(r) + ".bin\" size=\"65536\" crc=\""
                + QByteArray::number(RomCrc(i, r), 16).rightJustified(8, '0')
                + "\" sha1=\"0123456789abcdef0123456789abcdef01234567\"/>\n";
        }
        out += "\t\t<driver status=\"good\"/>\n\t</game>\n";
    }
    return out + "</datafile>\n";
}

QByteArray ClrMameProBytes()
{
    QByteArray out = "clrmamepro (\n\tname \"Bench\"\n\tdescription \"Generated\"\n)\n";
    for (int i = 0; i < kGames; ++i) {
        out += "\ngame (\n\tname " + SetName(i).toUtf8() + "\n\tdescription \""
            + QStringLiteral("Game number %1 (set %2) & more").arg(i).arg(i % 17).toUtf8() + "\"\n\tyear "
            + QByteArray::number(1978 + i % 30) + "\n\tmanufacturer \"" + QStringLiteral("Maker %1").arg(i % 300).toUtf8()
            + "\"\n";
        for (int r = 0; r < RomCount(i); ++r) {
            out += "\trom ( name " + SetName(i).toUtf8() + "-" + QByteArray::number(r) + ".bin size 65536 crc "
                + QByteArray::number(RomCrc(i, r), 16).rightJustified(8, '0')
                + " md5 0123456789ABCDEF0123456789ABCDEF )\n";
        }
        out += ")\n";
    }
    return out;
}

void AddGames(Catalogue& catalogue, EmulatorId emulator, int count)
{
    // Games in another order than the file, one in ten without an entry;
    // ZIP files named by set, as the games of a multi-image emulator.
    QRandomGenerator rng(7);
    for (int i = 0; i < count; ++i) {
        const int set = int(rng.bounded(kGames + kGames / 10));
        const QString key = set < kGames ? SetName(set).toUpper() : QStringLiteral("nomatch%1").arg(i);
        catalogue.AddGame(QString(), QStringLiteral("/roms/") + key + QStringLiteral(".zip"), {}, {}, emulator,
                          false, {}, {}, {}, {}, {});
    }
}

// Processor time of this process, all threads, which other work on a busy
// machine does not inflate.
double CpuSeconds(const std::function<void()>& work)
{
    const std::clock_t start = std::clock();
    work();
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

struct Figures {
    double read = 1e9;
    double readCpu = 1e9;
    double bytes = 1e9;
    double indexed = 1e9;
    double indexedCpu = 1e9;
    int matched = 0;
};

Figures TimeFile(AppContext& context, EmulatorId emulator, const QString& file)
{
    Figures figures;
    for (int i = 0; i < kTries; ++i) {
        figures.read = std::min(figures.read, bench::Seconds([&] { ReadWholeFile(file); }));
        figures.readCpu = std::min(figures.readCpu, CpuSeconds([&] { ReadWholeFile(file); }));
        figures.bytes = std::min(figures.bytes, bench::Seconds([&] {
            QFile bytes(file);
            bytes.open(QIODevice::ReadOnly);
            bytes.readAll();
        }));
    }
    context.catalogue.ClearGames();
    AddGames(context.catalogue, emulator, kGames);
    context.catalogue.gcolResources = {{file, QStringLiteral("|1|"), false}};
    const auto run = [&] {
        figures.matched = MatchGamesToResource(context, emulator.value, ResourceSearch::Indexed).processed;
    };
    for (int i = 0; i < kTries; ++i) {
        figures.indexed = std::min(figures.indexed, bench::Seconds(run));
        figures.indexedCpu = std::min(figures.indexedCpu, CpuSeconds(run));
    }
    return figures;
}

void Print(const char* what, const QString& file, const Figures& figures)
{
    std::printf("%s: %d games, %.1f MB\n", what, kGames, QFileInfo(file).size() / 1e6);
    std::printf("  read file once        %8.4f s  (ReadWholeFile, processor time %.4f s; the bytes alone %.4f s)\n",
                figures.read, figures.readCpu, figures.bytes);
    std::printf("  indexed match run     %8.4f s  (%.2fx reading the file; processor time of all threads %.4f s,"
                " %.2fx; %d games processed)\n",
                figures.indexed, figures.indexed / figures.read, figures.indexedCpu,
                figures.indexedCpu / figures.readCpu, figures.matched);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int sample = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;
    QTemporaryDir dir;
    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context(dir.path(), prompter, platform);
    EmulatorRecord arcade;
    arcade.strName = QStringLiteral("Arcade");
    const EmulatorId emulator = context.catalogue.AddEmulator(arcade);

    const QString xml = dir.filePath(QStringLiteral("bench.xml.dat"));
    const QString clrMamePro = dir.filePath(QStringLiteral("bench.cmp.dat"));
    {
        // CR LF line ends, as the program writes text: reading the file
        // once then has no line ends to change.
        QFile out(xml);
        out.open(QIODevice::WriteOnly);
        out.write(XmlDatBytes().replace("\n", "\r\n"));
        QFile other(clrMamePro);
        other.open(QIODevice::WriteOnly);
        other.write(ClrMameProBytes().replace("\n", "\r\n"));
    }

    const Figures xmlFigures = TimeFile(context, emulator, xml);
    const Catalogue indexed = context.catalogue;
    // A game without a name is none yet: the ones the DAT named.
    const int named = int(indexed.GameCount());
    const Figures clrFigures = TimeFile(context, emulator, clrMamePro);
    for (int i = 0; i < indexed.gameIdEnd(); ++i) {
        if (!(context.catalogue.game(GameId(i)) == indexed.game(GameId(i)))) {
            std::fprintf(stderr, "game %lld differs between the two DAT formats\n", qlonglong(i));
            return 1;
        }
    }

    // The plain reader and a walk over its games for every key, on a sample.
    context.catalogue.ClearGames();
    AddGames(context.catalogue, emulator, sample);
    context.catalogue.gcolResources = {{xml, QStringLiteral("|1|"), false}};
    const double directSeconds =
        bench::Seconds([&] { (void)MatchGamesToResource(context, emulator.value, ResourceSearch::Direct); });
    for (int i = 0; i < sample; ++i) {
        if (!(context.catalogue.game(GameId(i)) == indexed.game(GameId(i)))) {
            std::fprintf(stderr, "game %d differs between the two searches\n", i);
            return 1;
        }
    }

    // Lookups by CRC, as for the games of a single-image emulator, without
    // the files whose CRCs they are: the index and the lookups alone.
    QFile file(xml);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    QStringList crcKeys;
    for (int i = 0; i < kGames; ++i)
        crcKeys << CrcText(RomCrc(i * 7 % kGames, i % RomCount(i * 7 % kGames)));
    int byCrc = 0;
    double crcSeconds = 1e9;
    for (int i = 0; i < kTries; ++i) {
        crcSeconds = std::min(crcSeconds, bench::Seconds([&] {
            const ResourceSearch search(bytes);
            byCrc = 0;
            for (const QString& key : std::as_const(crcKeys)) {
                const qsizetype entry = search.dat()->Find(key, {});
                if (entry >= 0 && !search.dat()->Details(entry).name.isEmpty())
                    ++byCrc;
            }
        }));
    }

    Print("XML DAT", xml, xmlFigures);
    std::printf("  games named           %d of %d\n", named, kGames);
    std::printf("  whole-file search     %8.3f s  on %d games, %.1f s scaled to all (indexed is %.0fx faster)\n",
                directSeconds, sample, directSeconds * kGames / sample,
                directSeconds * kGames / sample / xmlFigures.indexed);
    std::printf("  index and 50,000 CRC lookups with their details %8.4f s  (%.2fx reading the file; %d found)\n",
                crcSeconds, crcSeconds / xmlFigures.read, byCrc);
    Print("clrmamepro DAT", clrMamePro, clrFigures);
    std::printf("peak memory             %8.1f MiB\n", bench::PeakRssMiB());
    return named > kGames * 8 / 10 && byCrc == kGames ? 0 : 1;
}
