/*
 * Checks the step that renames each media file of an emulator's games after the CRC of the game's
 * image, and the wizard that collects its answers and starts it. The fixture adds two emulators,
 * one per kind, and its helpers build games whose media files hold their own names as content. A
 * CRC is worked out by hashing a probe file, and expected log entries are assembled line by line.
 * Each test fills the catalogue, runs the renamer once or more, then checks the catalogue paths,
 * the files on disk and the results file against one another.
 */
#include "GameFilesFixture.h"

#include "files/FileCrc.h"
#include "support/ShownMessages.h"
#include "support/TestFiles.h"
#include "media/CrcConverterWizard.h"
#include "media/MediaCrcRenamer.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using namespace kavra;
using namespace kavra::test;

namespace {

using Status = MediaCrcRenamer::Result::Status;

// Closing line of every logged entry; entry() appends it after the result text, so a wrong ruler
// breaks every log comparison.
const QString kRuler = QStringLiteral("======================[----------------------------------]======================");

class MediaCrcRenamerTest : public GameFilesFixture {
protected:
    void SetUp() override
    {
        GameFilesFixture::SetUp();
        // console is the emulator every run() targets, so its games are the ones renamed.
        console = addEmulator(QStringLiteral("Console"), true);
        // Added with false; a run for it ends NotSingleImage, as RunsThatCannotStartChangeNothing
        // shows, so its games stay outside every run and model users of a shared file from
        // elsewhere.
        arcade = addEmulator(QStringLiteral("Arcade"), false);
    }

    // A game whose image holds `image`, with media items at the given paths
    // under the media folder (made with their name as content unless empty).
    int addGameWithMedia(const QString& name, const QByteArray& image, const QStringList& media, int emulator = -1)
    {
        // The image's bytes decide the CRC the renamer will use, so crcOf(image) gives the
        // expected new name.
        const QString file = write(QStringLiteral("roms/") + name + QStringLiteral(".bin"), image);
        const int game = addGame(emulator < 0 ? console : emulator, file, name);
        QList<MediaSearchPath> items;
        for (const QString& item : media) {
            MediaSearchPath location;
            // An empty entry leaves strSearchPath empty, a media slot with no file that the
            // renamer must skip.
            if (!item.isEmpty()) {
                location.strSearchPath = path(QStringLiteral("media/") + item);
                // A file already there is not rewritten, so several items or games can point at
                // one file and a folder such as "snap" stays a folder.
                if (!QFileInfo::exists(location.strSearchPath))
                    write(QStringLiteral("media/") + item, item.toUtf8());
            }
            items.append(location);
        }
        // Replaces the whole list, so MediaLocations[i] matches media[i] for mediaPath() lookups.
        catalogue().game(GameId(game)).MediaLocations = items;
        return game;
    }

    QString media(const QString& name) const { return path(QStringLiteral("media/") + name); }
    // Read after a run, this gives the path the renamer left in the catalogue.
    QString mediaPath(int game, int item) const { return context.catalogue.game(GameId(game)).MediaLocations[item].strSearchPath; }
    QString crcOf(const QByteArray& image) const
    {
        // The probe sits at the fixture root, outside media/, so filesIn("media") never sees it;
        // each call overwrites it.
        const QString file = path(QStringLiteral("crc-probe"));
        writeBytes(file, image);
        return CrcOfFile(file);
    }
    QStringList filesIn(const QString& folder) const
    {
        // Files only, sorted, so folders are ignored and the order on disk does not matter.
        QStringList names = QDir(path(folder)).entryList(QDir::Files);
        names.sort();
        return names;
    }
    QString results() const { return QString::fromUtf8(readBytes(MediaCrcRenamer::ResultsFilePath(context))); }
    QString text(int number) const { return context.localiser.RuntimeTextItem(number); }
    QString entry(const QString& from, const QString& to, int resultText) const
    {
        // One log entry: a header of 27 '=' on each side of text 192, then text 190 with the old
        // path, text 191 with the new path, the result text, and the ruler, each line ending in
        // CRLF.
        return QString(27, u'=') + u' ' + text(192) + u' ' + QString(27, u'=') + QStringLiteral("\r\n") + text(190)
            + u' ' + from + QStringLiteral("\r\n") + text(191) + u' ' + to + QStringLiteral("\r\n") + text(resultText)
            + QStringLiteral("\r\n") + kRuler + QStringLiteral("\r\n");
    }

    MediaCrcRenamer::Result run(bool move, bool overwrite = false, bool renameShared = true)
    {
        // Defaults are no overwrite and renaming shared files, the settings most tests use.
        return MediaCrcRenamer::Run(context, {console, move, overwrite, renameShared});
    }

    int console = 0;
    int arcade = 0;
};

} // namespace

TEST_F(MediaCrcRenamerTest, MovesOrCopiesEachMediaFileToItsCrcName)
{
    // Both modes run on a fresh tree: media/, Output/ and the games are cleared so the second
    // round sees none of the first round's files or log.
    for (const bool move : {true, false}) {
        SCOPED_TRACE(move ? "move" : "copy");
        ASSERT_TRUE(QDir(path(QStringLiteral("media"))).removeRecursively());
        ASSERT_TRUE(QDir(path(QStringLiteral("Output"))).removeRecursively()); // made by the run
        catalogue().ClearGames();
        // Four items: a picture, an empty slot, a file without an extension, and "snap", which is
        // a folder already because snap/a.png was written first.
        const int a = addGameWithMedia(QStringLiteral("a"), "alpha image", {QStringLiteral("snap/a.png"), QString(),
                                                                             QStringLiteral("text/a"), QStringLiteral("snap")});
        // A ZIP game's CRC is the one its directory records for the element.
        const int b = addGame(console, makeZip(QStringLiteral("roms/b.zip"), {{QStringLiteral("b.bin"), "beta image"}}),
                              QStringLiteral("b"));
        // With an element set, the expected CRC is that of "beta image", the element's content,
        // not of the ZIP file.
        catalogue().game(GameId(b)).strZipElement = QStringLiteral("b.bin");
        // Set directly so the mixed-case extension ".Png" reaches the renamer unchanged.
        catalogue().game(GameId(b)).MediaLocations = {{{}, {}, write(QStringLiteral("media/snap/b.Png"), "png b"), 0, false}};
        const QString ka = crcOf("alpha image");
        const QString kb = crcOf("beta image");

        const MediaCrcRenamer::Result result = run(move);
        EXPECT_EQ(result.status, Status::Done);
        EXPECT_EQ(result.games, 2);
        // Three: a's picture, a's text and b's picture; the empty slot and the folder are not
        // counted.
        EXPECT_EQ(result.renamed, 3);
        // The extension is upper-cased: ".png" becomes ".PNG".
        EXPECT_EQ(mediaPath(a, 0), media(QStringLiteral("snap/") + ka + QStringLiteral(".PNG")));
        EXPECT_EQ(mediaPath(a, 1), QString());
        EXPECT_EQ(mediaPath(a, 2), media(QStringLiteral("text/") + ka + u'.')); // no extension: the "." stays
        EXPECT_EQ(mediaPath(a, 3), media(QStringLiteral("snap"))); // a folder is no media file
        EXPECT_EQ(mediaPath(b, 0), media(QStringLiteral("snap/") + kb + QStringLiteral(".PNG")));
        // The content travels with the file, so the renamed item still holds what the original
        // held.
        EXPECT_EQ(readBytes(mediaPath(a, 0)), QByteArray("snap/a.png"));
        EXPECT_EQ(readBytes(mediaPath(b, 0)), QByteArray("png b"));
        QStringList snaps{ka + QStringLiteral(".PNG"), kb + QStringLiteral(".PNG")};
        // In copy mode the originals stay beside the CRC-named copies.
        if (!move)
            snaps << QStringLiteral("a.png") << QStringLiteral("b.Png");
        snaps.sort();
        EXPECT_EQ(filesIn(QStringLiteral("media/snap")), snaps);
        // Entries come in game and item order, and skipped items are not logged.
        EXPECT_EQ(results(), entry(media(QStringLiteral("snap/a.png")), mediaPath(a, 0), 189)
                                 + entry(media(QStringLiteral("text/a")), mediaPath(a, 2), 189)
                                 + entry(media(QStringLiteral("snap/b.Png")), mediaPath(b, 0), 189));
    }
}

TEST_F(MediaCrcRenamerTest, ExistingNamesAreNeverLost)
{
    // "image" is the content addGameWithMedia gives the game's image, so target is the name every
    // renamed item of it would take.
    const QString k = crcOf("image");
    const QString target = k + QStringLiteral(".PNG");
    // Each case sets overwrite, the game's media names, whether an arcade game also points at
    // target, and whether target exists before the run, then gives the names after the run and the
    // result text of each entry; 189 is expected where an item was renamed and 186 where it was
    // kept.
    const struct {
        const char* what;
        bool overwrite;
        QStringList media;    // of the game
        bool otherGameUsesTarget;
        bool targetExists;
        QStringList after;    // the game's media names
        // Indexed against media by position in the loop below, so it must never be longer than
        // media.
        QList<int> results;   // the result text of each logged entry
    } cases[] = {
        {"named after the CRC already but for case", false, {k.toLower() + QStringLiteral(".png")}, false, false,
         {k.toLower() + QStringLiteral(".png")}, {196}},
        {"an existing file is kept without overwrite", false, {QStringLiteral("x.png")}, false, true,
         {QStringLiteral("x.png")}, {186}},
        {"and replaced with it", true, {QStringLiteral("x.png")}, false, true, {target}, {189}},
        {"a file another game uses is never replaced", true, {QStringLiteral("x.png")}, true, true,
         {QStringLiteral("x.png")}, {186}},
        {"two media of the game that would share a name", false, {QStringLiteral("x.png"), QStringLiteral("y.png")},
         false, false, {target, QStringLiteral("y.png")}, {189, 186}},
        {"the same with overwrite", true, {QStringLiteral("x.png"), QStringLiteral("y.png")}, false, false,
         {target, QStringLiteral("y.png")}, {189, 186}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(path(QStringLiteral("media"))).removeRecursively());
        catalogue().ClearGames();
        // Written before the games, so the helper finds it and leaves its "old target" content
        // alone.
        if (c.targetExists)
            write(QStringLiteral("media/") + target, "old target");
        // An arcade game outside the run points at target, so that file has another user even with
        // overwrite.
        if (c.otherGameUsesTarget)
            addGameWithMedia(QStringLiteral("other"), "other", {target}, arcade);
        const int game = addGameWithMedia(QStringLiteral("game"), "image", c.media);

        const MediaCrcRenamer::Result result = run(true, c.overwrite);
        ASSERT_EQ(result.status, Status::Done);
        QStringList after;
        for (const MediaSearchPath& item : catalogue().game(GameId(game)).MediaLocations)
            after << QFileInfo(item.strSearchPath).fileName();
        EXPECT_EQ(after, c.after);
        QString expected;
        for (qsizetype i = 0; i < c.results.size(); ++i) {
            const QString from = media(c.media[i]);
            // Even a kept item is logged with the name it would have taken, NewMediaName(from, k).
            expected += entry(from, MediaCrcRenamer::NewMediaName(from, k), c.results[i]);
        }
        EXPECT_EQ(results(), expected);
        // Every media file is still there, under its old name or its new one.
        QSet<QByteArray> held;
        // Each media file was written with its name as content, so finding a name's bytes here
        // proves that file survived, whatever it is called now.
        for (const QString& name : filesIn(QStringLiteral("media")))
            held.insert(readBytes(media(name)));
        for (const QString& name : c.media)
            EXPECT_TRUE(held.contains(name.toUtf8())) << name.toStdString();
        // "old target" may vanish only when the game took the target name: in the overwrite case
        // after holds target and it is gone, while in the other-game case after is x.png and it
        // stays.
        EXPECT_EQ(held.contains("old target"), c.targetExists && !c.after.contains(target));
    }
}

TEST_F(MediaCrcRenamerTest, SharedFilesMoveOnlyWhenNobodyPointsToThemAnyMore)
{
    const struct {
        const char* what;
        bool renameShared;
        bool sharedOutsideTheRun;
        bool originalStays;
        int skippedShared;
    } cases[] = {
        {"every game gets its own file, the last one takes the original", true, false, false, 0},
        {"a game of another emulator keeps the original", true, true, true, 0},
        {"shared files left alone", false, false, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(path(QStringLiteral("media"))).removeRecursively());
        catalogue().ClearGames();
        const QString shared = QStringLiteral("shared.png");
        // Three console items share one file: two of game one and one of game two, all with
        // content "shared.png".
        const int one = addGameWithMedia(QStringLiteral("one"), "first image", {shared, shared});
        const int two = addGameWithMedia(QStringLiteral("two"), "second image", {shared});
        // An arcade game is not part of the console run but still points at the shared file.
        const int outside = c.sharedOutsideTheRun ? addGameWithMedia(QStringLiteral("three"), "x", {shared}, arcade) : -1;

        const MediaCrcRenamer::Result result = run(true, true, c.renameShared);
        ASSERT_EQ(result.status, Status::Done);
        // Without renameShared all three console items of the shared file are skipped and counted.
        EXPECT_EQ(result.skippedShared, c.skippedShared);
        // The original goes only when the run's last user moves it and no game outside the run
        // still points at it.
        EXPECT_EQ(QFileInfo::exists(media(shared)), c.originalStays);
        // Whatever the mode, every item of every game still reads the shared content.
        for (const int game : {one, two, outside}) {
            if (game < 0)
                continue;
            for (const MediaSearchPath& item : catalogue().game(GameId(game)).MediaLocations)
                EXPECT_EQ(readBytes(item.strSearchPath), shared.toUtf8()) << item.strSearchPath.toStdString();
        }
        if (c.renameShared) {
            // Both items of one game point to the one copy made for it.
            EXPECT_EQ(mediaPath(one, 0), media(crcOf("first image") + QStringLiteral(".PNG")));
            EXPECT_EQ(mediaPath(one, 1), mediaPath(one, 0));
            EXPECT_EQ(mediaPath(two, 0), media(crcOf("second image") + QStringLiteral(".PNG")));
        }
    }
}

TEST_F(MediaCrcRenamerTest, FailedCopyLeavesTheSource)
{
    const int game = addGameWithMedia(QStringLiteral("game"), "image", {});
    // 64 KiB, four times the limit set below, so the copy cannot complete.
    const QByteArray big(64 * 1024, 'x');
    catalogue().game(GameId(game)).MediaLocations = {{{}, {}, write(QStringLiteral("media/big.png"), big), 0, false}};
    MediaCrcRenamer::Result result;
    {
        // Held only for the block, so the checks below read files without the limit.
        const FileSizeLimit limit(16 * 1024);
        result = run(false);
    }
    ASSERT_EQ(result.status, Status::Done);
    // One failed item does not end the run: the status is still Done and the item is counted as
    // not renamed.
    EXPECT_EQ(result.notRenamed, 1);
    EXPECT_EQ(mediaPath(game, 0), media(QStringLiteral("big.png")));
    EXPECT_EQ(readBytes(media(QStringLiteral("big.png"))), big);
    // A partial copy would show up here as a second file.
    EXPECT_EQ(filesIn(QStringLiteral("media")), QStringList{"big.png"}); // no half copy left
    EXPECT_TRUE(results().contains(text(182))) << results().toStdString(); // the disk is full
}

TEST_F(MediaCrcRenamerTest, InterruptedRunLeavesCatalogueAndDiskInStep)
{
    const struct {
        const char* what;
        int stopAfterGames;
        qint64 resultsLimit;
        Status status;
    } cases[] = {
        {"stopped by the user", 3, 0, Status::Stopped},
        {"the results file fails", -1, 900, Status::ResultsFileFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(path(QStringLiteral("media"))).removeRecursively());
        catalogue().ClearGames();
        QHash<int, QByteArray> contents;
        // Eight games with two media each give sixteen items; contents maps each game to its name,
        // and each media file holds its own file name, such as "game3.png".
        for (int g = 0; g < 8; ++g) {
            const QString name = QStringLiteral("game%1").arg(g);
            contents.insert(addGameWithMedia(name, name.toUtf8(), {name + QStringLiteral(".png"), name + QStringLiteral(".txt")}),
                            name.toUtf8());
        }
        // The event counter starts from zero so stopAfterEvents counts only this run's events.
        prompter.eventCalls = 0;
        prompter.stopAfterEvents = c.stopAfterGames;
        MediaCrcRenamer::Result result;
        {
            // The optional keeps the size limit out of the stopped case.
            std::optional<FileSizeLimit> limit;
            if (c.resultsLimit > 0)
                limit.emplace(c.resultsLimit);
            result = run(true);
        }
        // Reset so later runs are not stopped.
        prompter.stopAfterEvents = -1;
        EXPECT_EQ(result.status, c.status);
        // Between 1 and 15 renamed: the run ended partway, which is the state under test.
        EXPECT_GT(result.renamed, 0);
        EXPECT_LT(result.renamed, 16);
        // Each item points to a file that is there with its content; no other file is left.
        QSet<QString> pointed;
        for (auto it = contents.cbegin(); it != contents.cend(); ++it) {
            const QList<MediaSearchPath>& items = catalogue().game(GameId(it.key())).MediaLocations;
            // Each item still reads its original content, so no item points at another's file or a
            // missing one.
            EXPECT_EQ(readBytes(items[0].strSearchPath), it.value() + ".png") << items[0].strSearchPath.toStdString();
            EXPECT_EQ(readBytes(items[1].strSearchPath), it.value() + ".txt") << items[1].strSearchPath.toStdString();
            for (const MediaSearchPath& item : items)
                pointed.insert(QFileInfo(item.strSearchPath).fileName());
        }
        const QStringList onDisk = filesIn(QStringLiteral("media"));
        // Disk and catalogue agree: no file is left that no item points at.
        EXPECT_EQ(QSet<QString>(onDisk.cbegin(), onDisk.cend()), pointed);
        // Sixteen distinct names mean no two items were made to share a file.
        EXPECT_EQ(pointed.size(), 16);
        if (c.status == Status::ResultsFileFailed) {
            EXPECT_EQ(result.message, Message::FileNotWritten);
            EXPECT_EQ(result.replacement, MediaCrcRenamer::ResultsFilePath(context));
        }
    }
}

TEST_F(MediaCrcRenamerTest, RunsThatCannotStartChangeNothing)
{
    const int game = addGameWithMedia(QStringLiteral("game"), "image", {QStringLiteral("a.png")});
    const int unreadable = addGameWithMedia(QStringLiteral("tiny"), "1", {QStringLiteral("b.png")}); // no CRC under two bytes
    const int multi = addGameWithMedia(QStringLiteral("multi"), "multi image", {QStringLiteral("c.png")}, arcade);
    const int offline = addGameWithMedia(QStringLiteral("offline"), "offline image", {QStringLiteral("disk/d.png")});
    // Marks media/disk as not ready, so offline's media cannot be reached.
    platform.notReadyFolder = media(QStringLiteral("disk")); // a drive without its disk

    // Rejected before any file is touched, so no results file exists afterwards.
    EXPECT_EQ(MediaCrcRenamer::Run(context, {arcade, true, false, true}).status, Status::NotSingleImage);
    EXPECT_FALSE(QFileInfo::exists(MediaCrcRenamer::ResultsFilePath(context)));

    // A file named Output takes the place of the results folder, so the run fails before renaming
    // anything.
    write(QStringLiteral("Output"), "a file where the folder belongs");
    const MediaCrcRenamer::Result blocked = run(true);
    EXPECT_EQ(blocked.status, Status::ResultsFileFailed);
    EXPECT_EQ(blocked.message, Message::FileNotWritten);
    EXPECT_EQ(mediaPath(game, 0), media(QStringLiteral("a.png")));
    // Nothing moved: every media file still has its original name.
    EXPECT_EQ(filesIn(QStringLiteral("media")), (QStringList{"a.png", "b.png", "c.png"}));

    ASSERT_TRUE(QFile::remove(path(QStringLiteral("Output"))));
    // With the blocking file gone the same games run to Done.
    ASSERT_EQ(run(true).status, Status::Done);
    EXPECT_EQ(mediaPath(unreadable, 0), media(QStringLiteral("b.png")));
    EXPECT_EQ(mediaPath(multi, 0), media(QStringLiteral("c.png")));
    EXPECT_EQ(mediaPath(offline, 0), media(QStringLiteral("disk/d.png")));
    EXPECT_TRUE(prompter.messages.isEmpty()); // nobody is asked for the disk
    EXPECT_EQ(results(), entry(media(QStringLiteral("a.png")), mediaPath(game, 0), 189)); // the others are not logged
}

TEST_F(MediaCrcRenamerTest, WizardPagesAndAnswers)
{
    const int game = addGameWithMedia(QStringLiteral("game"), "image", {QStringLiteral("a.png")});
    CrcConverterWizard wizard(context);
    // Only console is offered; arcade, added with false, is not.
    EXPECT_EQ(wizard.Emulators(), (QList<EmulatorChoice>{{EmulatorId(console), QStringLiteral("Console")}}));
    using Step = CrcConverterWizard::Step;
    // The page expected at each stage: its texts, which controls show, whether Yes is selected,
    // and the state of Back and Next.
    const struct {
        int stage;
        int pageText;
        int statusText;
        bool emulators;
        bool yesNo;
        bool yes;
        bool back;
        bool nextEnabled;
    } pages[] = {
        {0, 175, 92, false, false, false, false, true}, {1, 176, 92, true, false, false, true, false},
        {2, 177, 92, false, true, false, true, true},   {3, 179, 92, false, true, false, true, true},
        {4, 178, 180, false, true, true, true, true},
    };
    for (const auto& p : pages) {
        const CrcConverterWizard::Page page = wizard.CurrentPage();
        EXPECT_EQ(page.stage, p.stage);
        EXPECT_EQ(page.pageText, p.pageText) << p.stage;
        EXPECT_EQ(page.statusText, p.statusText) << p.stage;
        EXPECT_EQ(page.showEmulators, p.emulators) << p.stage;
        EXPECT_EQ(page.showYesNo, p.yesNo) << p.stage;
        EXPECT_EQ(page.yesSelected, p.yes) << p.stage;
        EXPECT_EQ(page.backVisible, p.back) << p.stage;
        EXPECT_EQ(page.nextEnabled, p.nextEnabled) << p.stage;
        EXPECT_EQ(page.nextCaption, 23);
        // Next on the emulator page does not move until an emulator is chosen.
        if (p.stage == 1) {
            EXPECT_EQ(wizard.Next(), Step::Moved);
            EXPECT_EQ(wizard.Stage(), 1); // no emulator chosen yet
            wizard.ChooseEmulator(console);
        }
        if (p.stage < 4) {
            EXPECT_EQ(wizard.Next(p.stage == 2), Step::Moved); // move: Yes; overwrite: No
        }
    }
    // Two steps back from the last page return to the move question, which keeps the earlier
    // answer.
    wizard.Back();
    wizard.Back();
    EXPECT_EQ(wizard.Stage(), 2);
    EXPECT_TRUE(wizard.CurrentPage().yesSelected); // the stored move answer
    // Answers Yes to move and No to overwrite; the third Next answers No to renaming shared files
    // and starts the run.
    EXPECT_EQ(wizard.Next(true), Step::Moved);
    EXPECT_EQ(wizard.Next(false), Step::Moved);
    EXPECT_EQ(wizard.Next(false), Step::Ran);
    EXPECT_EQ(wizard.Answers().move, true);
    EXPECT_EQ(wizard.Answers().overwrite, false);
    EXPECT_EQ(wizard.Answers().renameShared, false);
    EXPECT_EQ(wizard.LastRun().status, Status::Done);
    EXPECT_EQ(mediaPath(game, 0), media(crcOf("image") + QStringLiteral(".PNG")));
    const CrcConverterWizard::Page last = wizard.CurrentPage();
    EXPECT_TRUE(last.showProgress);
    EXPECT_FALSE(last.showYesNo);
    EXPECT_EQ(last.nextCaption, 28);
    // Text 193, two spaces, text 194, a space, and the results file's path under Output.
    EXPECT_EQ(wizard.FinishedText(), text(193) + QStringLiteral("  ") + text(194) + u' '
                                         + path(QStringLiteral("Output/FileName to CRC wizard results.txt")));
    EXPECT_EQ(wizard.Next(), Step::Close);

    // Run again and stopped: the last page says so.
    wizard.Back();
    // One past the current count, so the rerun stops at its first event.
    prompter.stopAfterEvents = prompter.eventCalls + 1;
    EXPECT_EQ(wizard.Next(false), Step::Ran);
    EXPECT_EQ(wizard.LastRun().status, Status::Stopped);
    EXPECT_TRUE(wizard.FinishedText().startsWith(text(294) + QStringLiteral("  ") + text(194)))
        << wizard.FinishedText().toStdString();
}
