/*
 * Builds a small tree of files and folders in the game-files fixture, sets up a
 * clsRecursiveFunctions scanner for one emulator, and checks what its scans report.
 * GetEmulationsFromPath fills foundGames, which always ends with one empty GameRecord, while
 * FoundInFolder, gstrSearchFolder and SkippedNames tell where each entry came from and which names
 * were left out. GetExtensionsFromPath fills DestinationListBox and ExtensionCounts instead. The
 * fixture's prompter records progress reports and can stop a scan after a set number of entries,
 * which makes it return false.
 */
#include "GameFilesFixture.h"

#include "scan/clsRecursiveFunctions.h"

#include <QFile>
#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <cstdio>

using namespace kavra;
using namespace kavra::test;

namespace {

// Each test starts from the tree laid out in SetUp, and foundGames is reused across scans, so
// every expected list assumes a scan leaves only its own results there.
class DirectoryScanTest : public GameFilesFixture {
protected:
    void SetUp() override
    {
        GameFilesFixture::SetUp();
        // The console emulator is scanned for single files by extension and the computer one for
        // folders and ZIP files, as the tests below show.
        console = addEmulator(QStringLiteral("Console"), true);
        computer = addEmulator(QStringLiteral("Computer"), false);
        // root: b.BIN, a.zip, notes.txt, .hidden.bin, Sub/c.bin, Sub/Deep/d.bin, Sub/pack.ZIP, Zed/e.smd, Zed/x.y/
        write(QStringLiteral("root/b.BIN"), "b");
        write(QStringLiteral("root/a.zip"), "a");
        write(QStringLiteral("root/notes.txt"), "n");
        // A name starting with a dot is never found and never counted as an extension.
        write(QStringLiteral("root/.hidden.bin"), "h");
        write(QStringLiteral("root/Sub/c.bin"), "c");
        write(QStringLiteral("root/Sub/Deep/d.bin"), "d");
        write(QStringLiteral("root/Sub/pack.ZIP"), "p");
        write(QStringLiteral("root/Zed/e.smd"), "e");
        // A folder with a dot in its name gives the extension "Y" and is also a game for the
        // computer emulator.
        makeFolder(QStringLiteral("root/Zed/x.y"));
    }

    // Gives the found paths without the trailing empty record, after checking that the record is
    // there.
    QStringList foundFiles() const
    {
        QStringList files;
        const QList<GameRecord>& found = foundGames;
        for (const GameRecord& game : found)
            files.append(game.strFile);
        EXPECT_TRUE(found.last() == GameRecord{}) << "the list ends with a spare entry";
        files.removeLast();
        return files;
    }

    // Returned by value with no extensions, so each test adds the ones it selects.
    clsRecursiveFunctions gameScanner(int emulator, bool zips, bool recursive)
    {
        clsRecursiveFunctions scanner(context);
        scanner.Mode = 1;
        scanner.RootSearchPath = path(QStringLiteral("root"));
        scanner.Emulatorindex = emulator;
        scanner.IncludeZips = zips;
        scanner.RecursiveSearch = recursive;
        return scanner;
    }

    QList<GameRecord> foundGames;
    int console = 0;
    int computer = 0;
};

} // namespace

// A folder's own games come before those of its subfolders, so Sub/pack.ZIP precedes
// Sub/Deep/d.bin.
TEST_F(DirectoryScanTest, SingleImageGamesInPreOrder)
{
    const QString r = path(QStringLiteral("root"));
    const struct {
        const char* what;
        bool zips;
        bool recursive;
        QStringList extensions;
        QStringList found;
    } cases[] = {
        {"selected extensions and ZIP files, descending", true, true, {QStringLiteral("BIN")},
         {r + "/a.zip", r + "/b.BIN", r + "/Sub/c.bin", r + "/Sub/pack.ZIP", r + "/Sub/Deep/d.bin"}},
        {"this folder only", true, false, {QStringLiteral("BIN")}, {r + "/a.zip", r + "/b.BIN"}},
        {"ZIP files excluded", false, false, {QStringLiteral("BIN")}, {r + "/b.BIN"}},
        {"ZIP selected as an extension", false, false, {QStringLiteral("ZIP")}, {r + "/a.zip"}},
        {"nothing selected", false, true, {}, {}},
        {"extension compared exactly", false, false, {QStringLiteral("bin")}, {}},
    };
    for (const auto& c : cases) {
        clsRecursiveFunctions scanner = gameScanner(console, c.zips, c.recursive);
        for (const QString& extension : c.extensions)
            scanner.AddExtension(extension);
        // With nothing selected the scan still succeeds and finds nothing but the spare entry.
        EXPECT_TRUE(scanner.GetEmulationsFromPath(foundGames));
        EXPECT_EQ(foundFiles(), c.found) << c.what;
    }
}

// Folders are read on several threads at once; what the scan finds, skips and
// reports, and where it stops, stays in the order of a walk on one thread.
TEST_F(DirectoryScanTest, AWideAndDeepTreeKeepsTheOrderOfOneWalk)
{
    const QString t = path(QStringLiteral("tree"));
    // The root's own game comes first, though it sorts after its folders.
    write(QStringLiteral("tree/z.bin"), "z");
    QStringList expected{t + "/z.bin"};
    // 12 folders with 3 files each and 4 subfolders of 2 files each give 132 games, plus the
    // root's z.bin.
    for (int top = 0; top < 12; ++top) {
        // Zero-padded names make the folders sort d00 to d11 in the order they are numbered.
        const QString folder = QStringLiteral("tree/d%1").arg(top, 2, 10, QLatin1Char('0'));
        for (int file = 0; file < 3; ++file) {
            write(folder + QStringLiteral("/f%1.bin").arg(file), "f");
            expected << path(folder + QStringLiteral("/f%1.bin").arg(file));
        }
        for (int sub = 0; sub < 4; ++sub) {
            for (int file = 0; file < 2; ++file) {
                const QString name = folder + QStringLiteral("/s%1/g%2.bin").arg(sub).arg(file);
                write(name, "g");
                expected << path(name);
            }
        }
    }
    // A "|" in the name gets the file skipped, so it is absent from the expected list.
    write(QStringLiteral("tree/d07/bad|name.bin"), "b");
    // A folder with a line break in its name is skipped with everything under it.
    write(QStringLiteral("tree/d05\nodd/inner.bin"), "i");

    clsRecursiveFunctions scanner = gameScanner(console, false, true);
    scanner.RootSearchPath = t;
    scanner.AddExtension(QStringLiteral("BIN"));
    EXPECT_TRUE(scanner.GetEmulationsFromPath(foundGames));
    EXPECT_EQ(foundFiles(), expected);
    // Index 1 is the first file after z.bin, found in d00.
    EXPECT_EQ(scanner.FoundInFolder(1), t + "/d00");
    EXPECT_EQ(scanner.FoundInFolder(int(expected.size()) - 1), t + "/d11/s3");
    EXPECT_EQ(scanner.gstrSearchFolder, t + "/d11/s3");
    // The odd folder is named once the walk passes it, after all of d05.
    ASSERT_EQ(scanner.SkippedNames().size(), 2);
    EXPECT_EQ(scanner.SkippedNames()[0].path, t + "/d05\nodd");
    EXPECT_EQ(scanner.SkippedNames()[1].path, t + "/d07/bad|name.bin");
    // One report a folder entered: the root, 12 folders and 48 below them.
    EXPECT_EQ(prompter.progressCalls[prompter.progressCalls.size() - 2].value, 61);

    // Stopped at the 23rd entry: the root's 14, d00's 7 and d00/s0's 2.
    prompter.stopAfterEvents = prompter.eventCalls + 23;
    // Entries are counted from the root's 14 (z.bin, 12 folders and the odd one), d00's 7 and
    // d00/s0's 2, so the stop comes on g1 and 1+3+2 games are kept.
    EXPECT_FALSE(scanner.GetEmulationsFromPath(foundGames));
    EXPECT_EQ(foundFiles(), expected.first(6));
}

// Folders are reported by bare name and ZIP files by full path, each folder's entries before those
// of the folders below it.
TEST_F(DirectoryScanTest, MultiImageGamesAreFoldersAndZipFiles)
{
    const QString r = path(QStringLiteral("root"));
    clsRecursiveFunctions scanner = gameScanner(computer, true, true);
    EXPECT_TRUE(scanner.GetEmulationsFromPath(foundGames));
    EXPECT_EQ(foundFiles(), (QStringList{r + "/a.zip", "Sub", "Zed", "Deep", r + "/Sub/pack.ZIP", "x.y"}));
    EXPECT_EQ(scanner.FoundInFolder(0), r);
    EXPECT_EQ(scanner.FoundInFolder(3), r + "/Sub");
    EXPECT_EQ(scanner.FoundInFolder(4), r + "/Sub");
    EXPECT_EQ(scanner.FoundInFolder(5), r + "/Zed");
    // The index of the spare entry names no folder.
    EXPECT_EQ(scanner.FoundInFolder(6), QString()); // the spare entry
    EXPECT_EQ(scanner.gstrSearchFolder, r + "/Zed/x.y"); // the last folder entered

    // Without ZIP files and descent only the root's two folders remain.
    clsRecursiveFunctions flat = gameScanner(computer, false, false);
    EXPECT_TRUE(flat.GetEmulationsFromPath(foundGames));
    EXPECT_EQ(foundFiles(), (QStringList{"Sub", "Zed"}));
}

TEST_F(DirectoryScanTest, ExtensionsAndNamesBeyondAscii)
{
    // A listed extension matches what upper case makes of the file's one:
    // "ß" becomes "SS" and the dotless "ı" an "I", while "İ" stays itself.
    const QString w = path(QStringLiteral("wide"));
    write(QStringLiteral("wide/a.bın"), "a");
    write(QStringLiteral("wide/b.ß"), "b");
    write(QStringLiteral("wide/c.Ss"), "c");
    write(QStringLiteral("wide/d.bİn"), "d");
    // A name beyond ASCII with a listed extension is kept and not named as skipped.
    write(QStringLiteral("wide/Ärger.BIN"), "e");
    const QStringList expected{w + "/a.bın", w + "/b.ß", w + "/c.Ss", w + "/Ärger.BIN"};
    clsRecursiveFunctions scanner = gameScanner(console, false, false);
    scanner.RootSearchPath = w;
    scanner.AddExtension(QStringLiteral("BIN"));
    scanner.AddExtension(QStringLiteral("SS"));
    EXPECT_TRUE(scanner.GetEmulationsFromPath(foundGames));
    EXPECT_EQ(foundFiles(), expected);
    EXPECT_TRUE(scanner.SkippedNames().isEmpty());
}

// Names the games file could not hold, or that could not name the file again,
// are left out and named, never stored broken.
TEST_F(DirectoryScanTest, NamesTheCatalogueCannotHoldAreSkippedAndNamed)
{
    const QString w = path(QStringLiteral("odd"));
    write(QStringLiteral("odd/good.bin"), "g");
    const struct {
        QByteArray name;
        const char* reason;
    } odd[] = {
        {"two\nlines.bin", "line break"},
        {"cr\r.bin", "line break"},
        {"bar|name.bin", "\"|\""},
        {"not \xC2\xAC here.bin", "\"\xC2\xAC\""},
        {"latin\xE9.bin", "not valid UTF-8"},
    };
    for (const auto& item : odd) {
        // Created with fopen on raw bytes so that names which are not valid UTF-8 can exist on
        // disk.
        std::FILE* file = std::fopen((QFile::encodeName(w) + '/' + item.name).constData(), "w");
        ASSERT_NE(file, nullptr) << item.name.constData();
        std::fclose(file);
    }
    // Below a folder that cannot be stored, nothing can.
    const QByteArray oddFolder = QFile::encodeName(w) + "/sub\nfolder";
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(oddFolder)));
    std::FILE* inside = std::fopen((oddFolder + "/inner.bin").constData(), "w");
    ASSERT_NE(inside, nullptr);
    std::fclose(inside);

    clsRecursiveFunctions scanner = gameScanner(console, false, true);
    scanner.RootSearchPath = w;
    scanner.AddExtension(QStringLiteral("BIN"));
    EXPECT_TRUE(scanner.GetEmulationsFromPath(foundGames));
    EXPECT_EQ(foundFiles(), QStringList{w + "/good.bin"});
    QStringList reasons;
    for (const auto& skipped : scanner.SkippedNames())
        reasons << skipped.reason;
    // The extra skipped name is the folder with the line break, not the file inside it.
    EXPECT_EQ(scanner.SkippedNames().size(), std::size(odd) + 1) << reasons.join(u'/').toStdString();
    for (const auto& item : odd) {
        const QString shown = QString::fromUtf8(item.name);
        EXPECT_TRUE(std::any_of(scanner.SkippedNames().begin(), scanner.SkippedNames().end(), [&](const auto& skipped) {
            // The path is compared with QString::fromUtf8 of the raw name, so the scanner must
            // report invalid bytes the same way.
            return skipped.path == w + u'/' + shown && skipped.reason.contains(QString::fromUtf8(item.reason));
        })) << item.name.constData();
    }
    for (const auto& item : odd)
        std::remove((QFile::encodeName(w) + '/' + item.name).constData());
    std::remove((oddFolder + "/inner.bin").constData());
}

TEST_F(DirectoryScanTest, CollectsExtensionsEverywhere)
{
    // Built without gameScanner, since collecting extensions needs no emulator.
    clsRecursiveFunctions scanner(context);
    scanner.RootSearchPath = path(QStringLiteral("root"));
    // The prior extension "OLD" is absent from the result, so collecting replaces what was listed.
    scanner.AddExtension(QStringLiteral("OLD"));
    EXPECT_TRUE(scanner.GetExtensionsFromPath());
    // Folder names count too (x.y); hidden names do not.
    EXPECT_EQ(scanner.DestinationListBox,
              (QStringList{"ZIP", "BIN", "TXT", "SMD", "Y"}));
    // Extensions are listed in walk order and folded to upper case: ZIP from a.zip and pack.ZIP,
    // BIN from b.BIN, c.bin and d.bin.
    EXPECT_EQ(scanner.ExtensionCounts, (QList<int>{2, 3, 1, 1, 1}));
    EXPECT_EQ(scanner.Extensions(), scanner.DestinationListBox);
}

TEST_F(DirectoryScanTest, StopsWhenAskedAndReportsProgress)
{
    clsRecursiveFunctions scanner = gameScanner(computer, true, true);
    prompter.stopAfterEvents = 4; // a.zip, b.BIN, notes.txt, Sub
    EXPECT_FALSE(scanner.GetEmulationsFromPath(foundGames));
    EXPECT_EQ(foundFiles().size(), 2);
    // A stopped scan's last progress report has a maximum of 0.
    EXPECT_EQ(prompter.progressCalls.last().maximum, 0);

    // -1 lets the next scan run to the end, which is why it returns true.
    prompter.stopAfterEvents = -1;
    prompter.progressCalls.clear();
    EXPECT_TRUE(scanner.GetEmulationsFromPath(foundGames));
    // One report per folder; the last counts all five folders as done.
    ASSERT_EQ(prompter.progressCalls.size(), 6);
    EXPECT_EQ(prompter.progressCalls[4].value, 5);
    EXPECT_EQ(prompter.progressCalls[4].maximum, 5);
}

TEST_F(DirectoryScanTest, LinkedFoldersAreNotFollowed)
{
    // The link points back at the root, so following it would find the same files again.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("root")), path(QStringLiteral("root/Sub/loop"))));
    clsRecursiveFunctions scanner = gameScanner(console, false, true);
    scanner.AddExtension(QStringLiteral("BIN"));
    EXPECT_TRUE(scanner.GetEmulationsFromPath(foundGames));
    // Only b.BIN, c.bin and d.bin are found, each once.
    EXPECT_EQ(foundFiles().size(), 3);
}
