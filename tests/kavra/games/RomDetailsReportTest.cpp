/*
 * Tests RomDetailsReport::Write, which writes a text or HTML listing of one emulator's games, with
 * optional name, maker and year, hidden paths, extracted element and CRC items. The fixture adds
 * one emulator for which ImageItemsApply holds (console) and one for which it does not (arcade).
 * It writes every report to report.txt at the fixed time kWhen and reads the file back. gameLines
 * strips the fixed heading and page end, so that the item cases compare only the per-game lines.
 * The other tests cover the heading and which games appear, CRCs taken from a damaged zip, and
 * failures that must leave an earlier report untouched.
 */
#include "GameFilesFixture.h"

#include "files/FileCrc.h"
#include "support/ShownMessages.h"
#include "support/TestFiles.h"
#include "games/RomDetailsReport.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

using namespace kavra;
using namespace kavra::test;

namespace {

using Status = RomDetailsReport::Result::Status;
using Options = RomDetailsReport::Options;

// A fixed time passed to every Write, so that generated() can rebuild the exact "Generated on"
// text.
const QDateTime kWhen(QDate(2024, 3, 7), QTime(9, 5, 4));

class RomDetailsReportTest : public GameFilesFixture {
protected:
    void SetUp() override
    {
        GameFilesFixture::SetUp();
        console = addEmulator(QStringLiteral("Console & Co"), true);
        arcade = addEmulator(QStringLiteral("Arcade"), false);
        report = path(QStringLiteral("report.txt"));
    }

    // The same system-locale format the report is expected to use, so the expectation matches on
    // any machine's locale.
    QString generated() const { return QLocale::system().toString(kWhen, QStringLiteral("dd MMM yyyy HH:mm:ss")); }
    QString written() const { return QString::fromUtf8(readBytes(report)); }
    // The lines between the heading and the page end.
    QStringList gameLines(bool html) const
    {
        QStringList lines = written().split(QStringLiteral("\r\n"));
        // A text report has three lines before the games (title, generated line, blank line); an
        // HTML report has fourteen: eleven head lines, a blank line, the H1 heading and the
        // generated line.
        lines = lines.mid(html ? 14 : 3);
        // Every line ends with CR LF, so the split leaves an empty last item.
        lines.removeLast(); // after the last line end
        if (html)
            lines = lines.mid(0, lines.size() - 4);
        return lines;
    }
    RomDetailsReport::Result writeReport(const Options& options)
    {
        return RomDetailsReport::Write(context, options, report, kWhen);
    }

    int console = 0;
    int arcade = 0;
    QString report;
};

// Builds options from a letter code: X extracted file, H hide paths, N name, M maker and year, C
// CRC. Only whether a letter is present matters, not the order.
Options Included(int emulator, bool html, const char* items)
{
    Options options;
    options.emulator = emulator;
    options.html = html;
    const QString wanted = QString::fromLatin1(items);
    options.includeExtractedFile = wanted.contains(u'X');
    options.hidePaths = wanted.contains(u'H');
    options.includeName = wanted.contains(u'N');
    options.includeManufacturerAndYear = wanted.contains(u'M');
    options.includeCrc = wanted.contains(u'C');
    return options;
}

} // namespace

TEST_F(RomDetailsReportTest, LinesForEachCombinationOfItems)
{
    const QString rom = write(QStringLiteral("roms/Pac <Man>.bin"), "pacman image");
    const QString zip = makeZip(QStringLiteral("roms/b&w.zip"), {{QStringLiteral("gal.bin"), "galaxian image"}});
    const int plain = addGame(console, rom, QStringLiteral("Pac & <Man>"));
    catalogue().game(GameId(plain)).strManufacturer = QStringLiteral("Nam\"co\"");
    catalogue().game(GameId(plain)).strYear = QStringLiteral("1980");
    const int zipped = addGame(console, zip, QStringLiteral("Galaxian"));
    catalogue().game(GameId(zipped)).strZipElement = QStringLiteral("gal.bin");
    // This file is never written, so its game never gets a CRC and stays listed with no image
    // items in every case.
    addGame(console, path(QStringLiteral("roms/missing.bin")), QStringLiteral("Bare"));
    const QString pk = CrcOfFile(rom);
    ASSERT_FALSE(pk.isEmpty());
    // The expected CRC of the zipped game is that of a loose file holding the element's bytes, so
    // the report gives the element's CRC and not the zip's.
    const QString zk = [&] {
        const QString probe = write(QStringLiteral("probe"), "galaxian image");
        return CrcOfFile(probe);
    }();
    // HTML lines carry escaped paths; the angle brackets in the rom name and the ampersand in the
    // zip name make the escaping visible.
    const QString romHtml = rom.toHtmlEscaped();
    const QString zipHtml = zip.toHtmlEscaped();
    const QString miss = path(QStringLiteral("roms/missing.bin"));

    // Each case gives the three per-game lines, HTML then text. A name is followed by " : " and
    // maker and year by ": ", with © (&copy;) between the name and the maker when both are
    // present. H shows only the file name. X adds a tab (&nbsp; in HTML) and brackets holding the
    // zip element and, with C, the CRC. Without X, C appends " CRC32:" after the path. A missing
    // file gets no CRC either way.
    const struct {
        const char* items;
        QStringList html;
        QStringList text;
    } cases[] = {
        {"", {romHtml + "<BR>", zipHtml + "<BR>", miss + "<BR>"}, {rom, zip, miss}},
        {"N",
         {"<B>Pac &amp; &lt;Man&gt; : </B>" + romHtml + "<BR>", "<B>Galaxian : </B>" + zipHtml + "<BR>",
          "<B>Bare : </B>" + miss + "<BR>"},
         {"Pac & <Man> : " + rom, "Galaxian : " + zip, "Bare : " + miss}},
        // Without maker and year only the colon text is added.
        {"M",
         {"<B>Nam&quot;co&quot; 1980: </B>" + romHtml + "<BR>", ": </B>" + zipHtml + "<BR>", ": </B>" + miss + "<BR>"},
         {"Nam\"co\" 1980: " + rom, ": " + zip, ": " + miss}},
        {"NMH",
         {"<B>Pac &amp; &lt;Man&gt; &copy; Nam&quot;co&quot; 1980: </B>Pac &lt;Man&gt;.bin<BR>",
          "<B>Galaxian : </B>b&amp;w.zip<BR>", "<B>Bare : </B>missing.bin<BR>"},
         {"Pac & <Man> © Nam\"co\" 1980: Pac <Man>.bin", "Galaxian : b&w.zip", "Bare : missing.bin"}},
        {"C",
         {romHtml + " CRC32:" + pk + "<BR>", zipHtml + " CRC32:" + zk + "<BR>", miss + "<BR>"},
         {rom + " CRC32:" + pk, zip + " CRC32:" + zk, miss}},
        {"XH",
         {"Pac &lt;Man&gt;.bin&nbsp;[]<BR>", "b&amp;w.zip&nbsp;[gal.bin]<BR>", "missing.bin&nbsp;[]<BR>"},
         {"Pac <Man>.bin\t[]", "b&w.zip\t[gal.bin]", "missing.bin\t[]"}},
        {"XHC",
         {"Pac &lt;Man&gt;.bin&nbsp;[CRC32:" + pk + "]<BR>", "b&amp;w.zip&nbsp;[gal.bin CRC32:" + zk + "]<BR>",
          "missing.bin&nbsp;[]<BR>"},
         {"Pac <Man>.bin\t[CRC32:" + pk + "]", "b&w.zip\t[gal.bin CRC32:" + zk + "]", "missing.bin\t[]"}},
        {"NMXHC",
         {"<B>Pac &amp; &lt;Man&gt; &copy; Nam&quot;co&quot; 1980: </B>Pac &lt;Man&gt;.bin&nbsp;[CRC32:" + pk + "]<BR>",
          "<B>Galaxian : </B>b&amp;w.zip&nbsp;[gal.bin CRC32:" + zk + "]<BR>", "<B>Bare : </B>missing.bin&nbsp;[]<BR>"},
         {"Pac & <Man> © Nam\"co\" 1980: Pac <Man>.bin\t[CRC32:" + pk + "]", "Galaxian : b&w.zip\t[gal.bin CRC32:" + zk + "]",
          "Bare : missing.bin\t[]"}},
    };
    for (const auto& c : cases) {
        for (const bool html : {true, false}) {
            SCOPED_TRACE(std::string(c.items) + (html ? " html" : " text"));
            const RomDetailsReport::Result result = writeReport(Included(console, html, c.items));
            ASSERT_EQ(result.status, Status::Written);
            // All three games belong to console, so each report counts three.
            EXPECT_EQ(result.games, 3);
            EXPECT_EQ(gameLines(html), html ? c.html : c.text);
        }
    }
}

TEST_F(RomDetailsReportTest, HeadingPageEndAndWhichGamesAppear)
{
    // Of these three games only Shown qualifies: the second belongs to another emulator and the
    // third is marked deleted.
    const int shown = addGame(console, QStringLiteral("/r/a.bin"), QStringLiteral("Shown"));
    addGame(arcade, QStringLiteral("/r/b.bin"), QStringLiteral("Other emulator"));
    const int removed = addGame(console, QStringLiteral("/r/c.bin"), QStringLiteral("Removed"));
    catalogue().game(GameId(removed)).booDeleted = true;

    ASSERT_EQ(writeReport(Included(console, false, "N")).status, Status::Written);
    EXPECT_EQ(written(), QStringLiteral("ROM/Game information for Console & Co\r\nGenerated on ") + generated()
                             + QStringLiteral("\r\n\r\nShown : /r/a.bin\r\n"));

    ASSERT_EQ(writeReport(Included(console, true, "")).status, Status::Written);
    const QStringList lines = written().split(QStringLiteral("\r\n"));
    // Twenty lines: eleven head lines, then the blank line, H1, the generated line, the one game,
    // the four closing lines, and the empty item after the final CR LF.
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines[0], QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">"));
    // The page names its maker and nobody else, and no keywords of another kind of page.
    EXPECT_EQ(lines.mid(3, 2), (QStringList{"<title>Game/ROM information</title>", "<meta name=\"Generator\" content=\"Kavra\">"}));
    EXPECT_FALSE(written().contains(QStringLiteral("Author")) || written().contains(QStringLiteral("Keywords")));
    EXPECT_EQ(lines[10], QStringLiteral("<span style='font-size:10.0pt;mso-bidi-font-size:10.0pt;font-family:Arial'>"));
    // The emulator name is escaped in the HTML heading, while the text heading above shows it as
    // stored.
    EXPECT_EQ(lines.mid(11),
              (QStringList{"", "<H1>ROM/Game information for Console &amp; Co</H1>", "Generated on " + generated() + "<BR><BR>",
                           "/r/a.bin<BR>", "", "</span>", "</body>", "</html>", ""}));

    // No game: the heading and the page end alone.
    catalogue().game(GameId(shown)).booDeleted = true;
    ASSERT_EQ(writeReport(Included(console, true, "NC")).status, Status::Written);
    // One line fewer than with one game, since only the game line goes.
    EXPECT_EQ(written().split(QStringLiteral("\r\n")).size(), 19);
    // kWhen falls in March, so the locale's short name for month 3 must appear in the formatted
    // time.
    EXPECT_TRUE(generated().contains(QLocale::system().monthName(3, QLocale::ShortFormat)));
}

TEST_F(RomDetailsReportTest, MultiImageEmulatorsNeverShowImageItems)
{
    const QString rom = write(QStringLiteral("roms/a.bin"), "arcade image");
    addGame(arcade, rom, QStringLiteral("A"));
    // ImageItemsApply is false for arcade, so the X and C asked for below are ignored and only the
    // path is written.
    EXPECT_FALSE(RomDetailsReport::ImageItemsApply(catalogue(), arcade));
    EXPECT_TRUE(RomDetailsReport::ImageItemsApply(catalogue(), console));
    ASSERT_EQ(writeReport(Included(arcade, false, "XC")).status, Status::Written);
    EXPECT_EQ(gameLines(false), QStringList{rom});
}

TEST_F(RomDetailsReportTest, ZipCrcsComeFromTheDirectoryAlone)
{
    // The element's local header is damaged, so nothing can be extracted; its
    // directory entry is not, and that is all the report reads.
    const QString zip = makeZip(QStringLiteral("roms/g.zip"), {{QStringLiteral("g.bin"), QByteArray(4096, 'g')}});
    QByteArray bytes = readBytes(zip);
    // Altering byte 1 damages the local header at the start of the zip, while the central
    // directory entry and its stored CRC stay as they were.
    bytes[1] = char(bytes[1] ^ 0x55);
    writeBytes(zip, bytes);
    const int game = addGame(console, zip, QStringLiteral("G"));
    catalogue().game(GameId(game)).strZipElement = QStringLiteral("g.bin");
    ASSERT_EQ(writeReport(Included(console, false, "C")).status, Status::Written);
    // The expected CRC is that of a loose file with the same 4096 bytes, which only the directory
    // entry can supply here.
    EXPECT_EQ(gameLines(false), QStringList{zip + " CRC32:" + CrcOfFile(write(QStringLiteral("probe"), QByteArray(4096, 'g')))});
}

TEST_F(RomDetailsReportTest, FailuresLeaveTheOldReport)
{
    addGame(console, write(QStringLiteral("roms/a.bin"), "image"), QStringLiteral("A"));
    // An earlier report whose bytes each failure below must leave in place.
    writeBytes(report, "old report");
    const auto old = [this] { return readBytes(report) == "old report"; };

    // An empty output path is refused as NoOutputFile, and the old report stays.
    EXPECT_EQ(RomDetailsReport::Write(context, Included(console, true, "N"), QString(), kWhen).status, Status::NoOutputFile);
    EXPECT_EQ(writeReport(Included(-1, true, "N")).status, Status::NoEmulator);
    // The index one past the last emulator added holds no emulator.
    EXPECT_EQ(writeReport(Included(arcade + 1, true, "N")).status, Status::NoEmulator); // the spare slot
    EXPECT_TRUE(old());

    // With stopAfterEvents at 1 the CRC run is stopped; setting it back to -1 lets the later
    // writes finish.
    prompter.stopAfterEvents = 1;
    EXPECT_EQ(writeReport(Included(console, true, "C")).status, Status::Stopped);
    prompter.stopAfterEvents = -1;
    EXPECT_TRUE(old());

    {
        // While limit is in scope, writes are capped at 100 bytes, and the HTML head alone is
        // longer, so the write fails part way.
        const FileSizeLimit limit(100); // the page head alone is longer
        const RomDetailsReport::Result failed = writeReport(Included(console, true, "N"));
        EXPECT_EQ(failed.status, Status::WriteFailed);
        EXPECT_EQ(failed.message, Message::FileNotWritten);
        // The result names the file it was meant to replace along with the message.
        EXPECT_EQ(failed.replacement, report);
    }
    EXPECT_TRUE(old());
    // Only report.txt is in the folder, so any partial output from the failed write was removed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.txt"}); // no new file left over

    const QString nowhere = path(QStringLiteral("no such folder/report.htm"));
    // A folder that does not exist gives WriteFailed, and no file appears at that path.
    EXPECT_EQ(RomDetailsReport::Write(context, Included(console, true, "N"), nowhere, kWhen).status, Status::WriteFailed);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}
