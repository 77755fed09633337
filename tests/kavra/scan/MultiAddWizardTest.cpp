/*
 * Tests of the multi-add wizard, driven from its folder page through a scan (ScanRun), the review
 * of detected games (DetectedGames, GameManager) and the merge (MultiAddMerge) into the catalogue.
 * The fixture gives one console emulator two switches, a media location and one catalogued game,
 * and fills roms/ with plain images, archives of one, two and mixed images, and a file named like
 * an archive that is none. The wizard's calls run in a fixed order: Open, pages up to Folder,
 * FolderChosen, ExtensionsChosen, StartScan, ScanFinished, ReviewEnded, then MergeFinished.
 * Snapshots of the catalogue taken before and after show that cancelling, stopping and failed
 * saves change nothing. Other tests repeat scans and merges on another thread or on several cores
 * and expect the same games, and check the extension picker and the throttling of progress
 * reports.
 */
#include "GamesFixture.h"

#include "scan/DetachedContext.h"
#include "games/GameManager.h"
#include "scan/MultiAddWizard.h"
#include "platform/PosixPlatform.h"
#include "platform/WorkParts.h"
#include "resources/NativeResourceEntry.h"
#include "resources/ResourceFormat.h"
#include "support/TestFiles.h"
#include "support/ShownMessages.h"
#include "support/CatalogueRecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <tuple>

#include <fcntl.h>
#include <unistd.h>

using namespace kavra;
using namespace kavra::test;

namespace {

// What the catalogue holds that a wizard could change.
struct CatalogueState {
    // Compared through the defaulted operator== below, so a change to any field of any game, or an
    // added genre or origin, makes two snapshots differ.
    QList<GameRecord> games;
    QStringList genres;
    QStringList origins;
    bool operator==(const CatalogueState&) const = default;
};

// Each test starts from the files and catalogue built in SetUp, which the expected rows and counts
// below depend on.
class MultiAddWizardTest : public GamesFixture {
protected:
    void SetUp() override
    {
        GamesFixture::SetUp();
        // Two switches give every found game two parameter slots, which is why the whole run
        // expects ParameterOn and ParameterValues of size two.
        console = addEmulatorWith(QStringLiteral("Console"), true,
                                  {Switch(QStringLiteral("pal")), Switch(QStringLiteral("fast"))});
        // The emulator's only media location points at media/, where Beta.png is later found for
        // beta by name.
        MediaSearchPath pictures;
        pictures.strLongName = QStringLiteral("Gameplay image");
        pictures.strShortName = QStringLiteral("Preview");
        pictures.strSearchPath = path(QStringLiteral("media"));
        catalogue().emulator(EmulatorId(console)).MediaLocations = {pictures};
        // alpha.nes is catalogued already, so no scan in these tests lists it again.
        addGame(console, write(QStringLiteral("roms/alpha.nes"), "rom"), QStringLiteral("Alpha"));
        // beta.nes and beta.fds share a stem, so tidying keeps one of them; readme.txt has an
        // extension that is never chosen; Beta.png differs from "beta" only in case.
        for (const char* file : {"roms/beta.nes", "roms/beta.fds", "roms/readme.txt", "media/Beta.png"})
            write(QString::fromLatin1(file), "x");
        // delta.zip holds one image of a chosen extension, so it resolves by itself; twins.zip
        // holds two and stays open.
        makeZip(QStringLiteral("roms/delta.zip"),
                {{QStringLiteral("delta.nes"), "x"}, {QStringLiteral("info.txt"), "x"}});
        makeZip(QStringLiteral("roms/twins.zip"), {{QStringLiteral("one.nes"), "x"}, {QStringLiteral("two.nes"), "y"}});
        // mixed.zip holds one image of each of two kinds; the extension choice in callbacks()
        // picks its game.dsk.
        makeZip(QStringLiteral("roms/mixed.zip"),
                {{QStringLiteral("game.nes"), "x"}, {QStringLiteral("game.dsk"), "y"}});
        // Named like an archive but not one, so its element ends as the `unreadable` text used
        // below.
        write(QStringLiteral("roms/bad.zip"), "not a zip file");
    }

    // Copies of everything the wizard could change, for comparing before and after a run.
    CatalogueState state() const
    {
        return {test::AllGames(catalogue()), catalogue().gstrGenres, catalogue().gstrOrigins};
    }
    // The using-declaration keeps the base class's catalogue() overloads visible next to this
    // const one, so tests can still change records.
    const Catalogue& catalogue() const { return context.catalogue; }
    using GameFilesFixture::catalogue;

    // The wizard taken to the folder page with roms/ and the NES and FDS extensions chosen.
    std::unique_ptr<MultiAddWizard> wizardAtFolder(const QList<ParameterChoice>& parameterTemplate = {})
    {
        // Open is expected to succeed because the console emulator exists;
        // WithoutEmulatorTheWizardCloses shows the other case.
        auto wizard = std::make_unique<MultiAddWizard>(context, console, parameterTemplate);
        EXPECT_TRUE(wizard->Open());
        while (wizard->Pages().Page() != MultiAddPages::Folder)
            wizard->Pages().Next();
        // Next stays disabled until both a folder and extensions have been chosen, as the next
        // three checks trace.
        EXPECT_FALSE(wizard->NextEnabled());
        EXPECT_TRUE(wizard->FolderChosen(path(QStringLiteral("roms")), true, true));
        EXPECT_FALSE(wizard->NextEnabled()); // not before the extensions are chosen
        wizard->ExtensionsChosen({QStringLiteral("NES"), QStringLiteral("FDS")});
        EXPECT_TRUE(wizard->NextEnabled());
        return wizard;
    }

    // Records the extensions offered for archives with several kinds of image and answers with the
    // pipe-delimited choice "|dsk|"; also records each step as it starts.
    ScanCallbacks callbacks()
    {
        ScanCallbacks c;
        c.chooseZipExtensions = [this](const QStringList& offered) {
            offeredExtensions = offered;
            return QStringLiteral("|dsk|");
        };
        c.stepStarted = [this](ScanStep step) { steps.append(step); };
        return c;
    }

    // Texts of each visible row, fields joined with '|', with the temporary roms/ prefix removed
    // so expected rows do not depend on where the test runs, e.g. "Beta|beta.fds||".
    QStringList rows(const DetectedGames& detected) const
    {
        QStringList texts;
        for (int row : detected.Rows())
            texts.append(detected.RowTexts(row).join(u'|').remove(path(QStringLiteral("roms/"))));
        return texts;
    }

    int console = 0;
    QStringList offeredExtensions;
    QList<ScanStep> steps;
};

TEST_F(MultiAddWizardTest, WholeRunReviewAndMerge)
{
    const CatalogueState before = state();
    // Parameter 0 on with the value "v", parameter 1 off; beta later shows ParameterOn {true,
    // false} and ParameterValues {"v", ""}.
    const QList<ParameterChoice> parameterTemplate{{0, true, QStringLiteral("v")}, {1, false, {}}};
    auto wizard = wizardAtFolder(parameterTemplate);
    // StartScan moves the pages to Scanning and gives the request that the run works from.
    const ScanRun run(context, wizard->StartScan());
    EXPECT_EQ(wizard->Pages().Page(), MultiAddPages::Scanning);
    // The steps recorded show the full order of a run, with zip extensions asked for only after
    // the zip files step.
    ASSERT_EQ(wizard->ScanFinished(run.Run(callbacks())), MultiAddWizard::ScanEnd::Review);
    EXPECT_EQ(steps, (QList<ScanStep>{ScanStep::Scanning, ScanStep::Tidying, ScanStep::ZipFiles,
                                      ScanStep::ZipExtensions, ScanStep::Media, ScanStep::Parameters}));
    EXPECT_EQ(offeredExtensions, (QStringList{"dsk", "nes"})); // mixed.zip's entries, in archive order
    DetectedGames& detected = *wizard->Detected();
    const QString unreadable = context.localiser.RuntimeTextItem(201);
    // alpha.nes is catalogued, beta.nes shares beta.fds's name, readme.txt is no game;
    // delta.zip has one image, the chosen extension picks mixed.zip's, twins.zip stays open.
    EXPECT_EQ(rows(detected), (QStringList{"Bad|bad.zip|" + path(QStringLiteral("extract")) + u'|' + unreadable,
                                           "Beta|beta.fds||",
                                           "Delta|delta.zip|" + path(QStringLiteral("extract")) + "|delta.nes",
                                           "Mixed|mixed.zip|" + path(QStringLiteral("extract")) + "|game.dsk",
                                           "Twins|twins.zip|" + path(QStringLiteral("extract")) + u'|'}));
    EXPECT_EQ(detected.Columns().size(), 8);
    EXPECT_EQ(DetectedGames::RowKey(3), QStringLiteral("3|"));
    // Rows()[1] is beta, as the row list just above shows.
    const GameRecord& beta = detected.Found()[detected.Rows()[1]];
    EXPECT_EQ(beta.MediaLocations.first().strSearchPath, path(QStringLiteral("media/Beta.png")));
    EXPECT_EQ(beta.ParameterOn, (QList<bool>{true, false}));
    EXPECT_EQ(beta.ParameterValues, (QStringList{"v", ""}));
    // The volume label comes from the fixture's platform.
    EXPECT_EQ(beta.strVolumeName, QStringLiteral("LABEL OF /"));
    // The unreadable archive and the open one block OK; the message said so.
    EXPECT_EQ(MessagesShown(prompter), (QList<Message>{Message::UnresolvedZipFiles}));
    // Two rows block OK: bad.zip with its unreadable element and twins.zip with none chosen.
    EXPECT_EQ(detected.CountUnresolvedSingleImageZipFiles(false).count, 2);
    EXPECT_FALSE(detected.CountUnresolvedSingleImageZipFiles(false).okEnabled);

    // Review: the open archive gets its element through the game manager,
    // the unreadable one is removed (after a No), Delta is duplicated.
    const int twins = detected.Rows()[4];
    // The game manager edits the found game in the detected list; its Ok saves there, and the
    // unchanged catalogue state checked below shows it does not reach the catalogue.
    GameManager manager(context);
    manager.LoadFoundGame(detected, twins);
    // The chooser returns the last entry, so twins.zip ends up with two.nes, as the merged
    // catalogue shows.
    EXPECT_EQ(manager.DisplayZIPFiles(detected.Found()[twins].strFile,
                                      [](const QStringList& entries) { return std::optional(entries.last()); }),
              ZipElementChoice::Result::Picked);
    ASSERT_EQ(manager.Ok().result, GameManager::SaveResult::Saved);
    const int bad = detected.Rows()[0];
    // Removing asks first: with No the row stays, with Yes it goes.
    prompter.answer(msgbox::AnswerNo);
    EXPECT_FALSE(detected.Remove(bad));
    prompter.answer(msgbox::AnswerYes);
    EXPECT_TRUE(detected.Remove(bad));
    EXPECT_EQ(prompter.messages.last().style, msgbox::YesNo + msgbox::Question + msgbox::DefaultButton2);
    // After bad.zip went, Rows() reads Beta, Delta, Mixed, Twins, so Rows()[1] is Delta; its copy
    // is appended as the last row while Found() still ends with the empty record.
    const int copy = detected.Duplicate(detected.Rows()[1]);
    EXPECT_EQ(detected.Rows().last(), copy);
    EXPECT_EQ(detected.Found()[copy].strName, QStringLiteral("Copy of Delta"));
    EXPECT_TRUE(detected.Found().last() == GameRecord{});
    // With twins resolved and bad removed, nothing blocks OK any more.
    EXPECT_TRUE(detected.CountUnresolvedSingleImageZipFiles(true).okEnabled);
    // Up to here the catalogue is as it was: Cancel has nothing to undo.
    EXPECT_EQ(state(), before);

    // Ending the review with OK moves to the Finish page; only the merge below changes the
    // catalogue.
    wizard->ReviewEnded(true);
    EXPECT_EQ(wizard->Pages().Page(), MultiAddPages::Finish);
    wizard->MergeFinished(MultiAddMerge(context, wizard->MakeMergeRequest()).Run({}));
    EXPECT_TRUE(wizard->Merged());
    // The catalogued Alpha comes first, then the found games in row order, with the copy last.
    EXPECT_EQ(catalogueGames(), (QStringList{"Alpha|" + path(QStringLiteral("roms/alpha.nes")) + u'|',
                                             "Beta|" + path(QStringLiteral("roms/beta.fds")) + u'|',
                                             "Delta|" + path(QStringLiteral("roms/delta.zip")) + "|delta.nes",
                                             "Mixed|" + path(QStringLiteral("roms/mixed.zip")) + "|game.dsk",
                                             "Twins|" + path(QStringLiteral("roms/twins.zip")) + "|two.nes",
                                             "Copy of Delta|" + path(QStringLiteral("roms/delta.zip"))
                                                 + "|delta.nes"}));
    EXPECT_EQ(catalogue().game(GameId(1)).intEmulator, console);
    // The merged games leave no gap between the game count and the end of the game ids.
    EXPECT_EQ(catalogue().GameCount(), catalogue().gameIdEnd()); // no empty slot left among the games
    // The merge also wrote the games file, and the copy is in it.
    EXPECT_TRUE(readBytes(path(QStringLiteral("Games.KAV"))).contains("Copy of Delta"));
}

TEST_F(MultiAddWizardTest, CancelAndStopLeaveTheCatalogueAlone)
{
    const CatalogueState before = state();
    // The stop callback answers true from its stopAfter-th call on, so each pass stops the scan at
    // a different point.
    for (int stopAfter : {1, 5, 10, 13}) {
        SCOPED_TRACE(stopAfter);
        auto wizard = wizardAtFolder();
        const ScanRun run(context, wizard->StartScan());
        ScanCallbacks stopping = callbacks();
        int calls = 0;
        stopping.stopRequested = [&calls, stopAfter] { return ++calls >= stopAfter; };
        EXPECT_EQ(wizard->ScanFinished(run.Run(stopping)), MultiAddWizard::ScanEnd::Stopped);
        EXPECT_EQ(wizard->Pages().Page(), MultiAddPages::Folder);
        // A stopped scan returns to the folder page with the chosen folder still set.
        EXPECT_EQ(wizard->Folder(), path(QStringLiteral("roms"))); // kept for the next try
    }
    // A merge stopped before it saves changes nothing, on disk or in memory.
    auto wizard = wizardAtFolder();
    // A merge that would remove games, stopped before it saves, must still change nothing.
    wizard->removeRedundantGames = true;
    EXPECT_EQ(wizard->ScanFinished(ScanRun(context, wizard->StartScan()).Run(callbacks())),
              MultiAddWizard::ScanEnd::Review);
    // The request is still made after a cancelled review, and its merge is stopped at once.
    wizard->ReviewEnded(false); // the review was cancelled
    EXPECT_EQ(wizard->Pages().Page(), MultiAddPages::Folder);
    WorkCallbacks stop;
    stop.stopRequested = [] { return true; };
    wizard->MergeFinished(MultiAddMerge(context, wizard->MakeMergeRequest()).Run(stop));
    EXPECT_FALSE(wizard->Merged());
    EXPECT_EQ(state(), before);
    // Nothing was saved, so the games file was never created.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Games.KAV"))));
}

TEST_F(MultiAddWizardTest, RunOnAnotherThreadGivesTheSameGames)
{
    auto wizard = wizardAtFolder();
    const ScanRun run(context, wizard->StartScan());
    // The same const run is used twice, so running it does not consume its request.
    const ScanOutcome here = run.Run(callbacks());
    ScanOutcome there;
    std::atomic<int> progressCalls = 0;
    std::thread worker([&] {
        ScanCallbacks c = callbacks();
        // Step recording is dropped on the worker; progress is counted with an atomic because it
        // is reported from that thread.
        c.stepStarted = {};
        c.progress = [&progressCalls](qint64, qint64, const QString&) { ++progressCalls; };
        there = run.Run(c);
    });
    // The window's catalogue may change meanwhile; the run does not see it.
    catalogue().game(GameId(0)).strName = QStringLiteral("Changed meanwhile");
    worker.join();
    EXPECT_EQ(there.result, RetryingSteps::Result::Completed);
    EXPECT_EQ(there.foundGames, here.foundGames);
    EXPECT_GT(progressCalls.load(), 0);
}

TEST_F(MultiAddWizardTest, MissingFoldersLoopsAndOddNames)
{
    // A symlink loop, a folder that vanished and a name that is not UTF-8.
    ASSERT_EQ(symlink(qPrintable(path(QStringLiteral("roms"))), qPrintable(path(QStringLiteral("roms/loop")))), 0);
    // The byte 0xE9 on its own is not valid UTF-8; the file is created with open() on the raw
    // bytes so no encoding step changes the name.
    const QByteArray oddName = QFile::encodeName(path(QStringLiteral("roms/"))) + "caf\xe9.nes";
    const int fd = ::open(oddName.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    auto wizard = wizardAtFolder();
    const ScanOutcome outcome = ScanRun(context, wizard->StartScan()).Run(callbacks());
    // A name that is not UTF-8 could never be launched again: left out, and named.
    ASSERT_EQ(outcome.skippedNames.size(), 1);
    // The skipped name is reported with U+FFFD in place of the undecodable byte.
    EXPECT_EQ(outcome.skippedNames.first().path, path(QStringLiteral("roms/caf\uFFFD.nes")));
    EXPECT_EQ(wizard->ScanFinished(ScanOutcome(outcome)), MultiAddWizard::ScanEnd::Review);
    const QStringList found = rows(*wizard->Detected());
    // No row of the review holds the replacement character.
    EXPECT_FALSE(found.join(u'\n').contains(u'\uFFFD')) << found.join(u'\n').toStdString();

    // Qt cannot name that file to remove it: its real bytes are not in the decoded name.
    ASSERT_EQ(::unlink(oddName.constData()), 0);
    ASSERT_TRUE(QDir(path(QStringLiteral("roms"))).removeRecursively());
    wizard->ReviewEnded(false);
    prompter.messages.clear();
    // With roms/ gone the scan ends with NoGames: one message, the folder page again and no
    // detected list.
    EXPECT_EQ(wizard->ScanFinished(ScanRun(context, wizard->StartScan()).Run(callbacks())),
              MultiAddWizard::ScanEnd::NoGames);
    EXPECT_EQ(MessagesShown(prompter), (QList<Message>{Message::NoGamesFound}));
    EXPECT_EQ(wizard->Pages().Page(), MultiAddPages::Folder);
    EXPECT_EQ(wizard->Detected(), nullptr);

    // A "folder" that cannot be listed (here a plain file) ends the same way.
    EXPECT_TRUE(wizard->FolderChosen(write(QStringLiteral("not-a-folder"), "x"), true, true));
    wizard->ExtensionsChosen({QStringLiteral("NES")});
    EXPECT_EQ(wizard->ScanFinished(ScanRun(context, wizard->StartScan()).Run(callbacks())),
              MultiAddWizard::ScanEnd::NoGames);
}

TEST_F(MultiAddWizardTest, WithoutEmulatorTheWizardCloses)
{
    // -1 names no emulator: Open fails after one message, and a scan of a request naming no
    // emulator fails.
    MultiAddWizard wizard(context, -1, {});
    EXPECT_FALSE(wizard.Open());
    EXPECT_EQ(MessagesShown(prompter), (QList<Message>{Message::WizardWithoutEmulator}));
    ScanRequest request;
    request.folder = path(QStringLiteral("roms"));
    EXPECT_EQ(ScanRun(context, request).Run({}).result, RetryingSteps::Result::Failed);
}

// A name the catalogue could not store and use again is left out by the
// scan and named, never found as a broken game.
TEST_F(MultiAddWizardTest, TheScanSkipsNamesTheCatalogueCannotHold)
{
    // A '|' and a line break in a name are the two cases this test expects the scan to skip and
    // report.
    write(QStringLiteral("roms/bar|name.nes"), "x");
    write(QStringLiteral("roms/two\nlines.nes"), "x");
    ScanRequest request;
    request.emulatorIndex = console;
    request.folder = path(QStringLiteral("roms"));
    request.includeZips = false;
    request.extensions = {QStringLiteral("NES")};
    // Matching against resources is turned off for this scan.
    request.matchResource = false;
    const ScanOutcome outcome = ScanRun(context, request).Run({});
    ASSERT_EQ(outcome.result, RetryingSteps::Result::Completed);
    QStringList skipped;
    for (const clsRecursiveFunctions::SkippedName& name : outcome.skippedNames)
        skipped << name.path;
    skipped.sort();
    EXPECT_EQ(skipped, (QStringList{path(QStringLiteral("roms/bar|name.nes")), path(QStringLiteral("roms/two\nlines.nes"))}));
    QStringList found;
    for (const GameRecord& game : outcome.foundGames) {
        if (!game.strFile.isEmpty())
            found << QFileInfo(game.strFile).fileName();
    }
    found.sort();
    // Only NES is chosen here, so beta.fds is not found.
    EXPECT_EQ(found, (QStringList{QStringLiteral("beta.nes")})); // alpha.nes is in the catalogue already
}

TEST_F(MultiAddWizardTest, BrowseStartsAtTheEmulationPathOrItsRoot)
{
    MultiAddWizard wizard(context, console, {});
    // No emulation path set gives an empty start folder; an existing one is used as it is; a
    // missing one falls back to the root "/".
    EXPECT_EQ(wizard.BrowseStartFolder(), QString());
    context.settings.gstrEmulationPath = path(QStringLiteral("roms"));
    EXPECT_EQ(wizard.BrowseStartFolder(), path(QStringLiteral("roms")));
    context.settings.gstrEmulationPath = path(QStringLiteral("gone"));
    EXPECT_EQ(wizard.BrowseStartFolder(), QStringLiteral("/"));
    // A folder the platform reports as not ready gives an empty start and no disk prompt.
    platform.notReadyFolder = path(QStringLiteral("gone"));
    EXPECT_EQ(wizard.BrowseStartFolder(), QString());
    EXPECT_TRUE(prompter.messages.isEmpty()); // no disk prompt
    // Cancelling the extension picker keeps the folder chosen before.
    EXPECT_TRUE(wizard.FolderChosen(path(QStringLiteral("roms")), false, false));
    wizard.ExtensionsCancelled();
    EXPECT_EQ(wizard.Folder(), QString());
    EXPECT_FALSE(wizard.IncludeZips());
}

TEST_F(MultiAddWizardTest, MergeRemovesRedundantGamesAndRenames)
{
    // gone.nes is never written, so it counts as redundant and is removed.
    const int gone = addGame(console, path(QStringLiteral("roms/gone.nes")), QStringLiteral("Gone"));
    // On /media/usb, which the platform reports as not ready, so this game is kept.
    const int elsewhere = addGame(console, QStringLiteral("/media/usb/x.nes"), QStringLiteral("Elsewhere"));
    platform.notReadyFolder = QStringLiteral("/media/usb");
    // The resource file is a header line and one entry, both ending in CRLF; the entry for "alpha"
    // gives the name Alpha Deluxe and a genre the list does not have.
    QByteArray resource = kNativeResourceHeader.toUtf8() + "\r\n";
    resource += NativeResourceEntry{QStringLiteral("alpha"), QStringLiteral("Alpha Deluxe"), QStringLiteral("Maker"),
                                    QStringLiteral("1990"), QStringLiteral("Brand new genre"), {}, {}, {},
                                    QStringLiteral("2"), true}
                    .toLine()
                    .toUtf8()
        + "\r\n";
    registerResource(console, QStringLiteral("console.krf"), resource);
    const QStringList genresBefore = catalogue().gstrGenres;
    // The English language folder must exist for the genres file to be written into it.
    context.settings.gstrLanguage = QStringLiteral("English");
    makeFolder(QStringLiteral("Languages/English"));

    MergeRequest request;
    request.emulatorIndex = console;
    request.removeRedundantGames = true;
    request.renameAllGames = true;
    request.genres = genresBefore;
    request.origins = catalogue().gstrOrigins;
    // The merge runs without saving into the context; Adopt then moves its outcome into the
    // catalogue.
    MergeOutcome outcome = MultiAddMerge(context, request).Run({});
    EXPECT_EQ(outcome.removed, 1);
    EXPECT_TRUE(outcome.unsavedFile.isEmpty());
    MultiAddMerge::Adopt(context, std::move(outcome));
    EXPECT_TRUE(catalogue().game(GameId(gone)).booDeleted);
    EXPECT_FALSE(catalogue().game(GameId(elsewhere)).booDeleted); // its drive cannot be read
    EXPECT_EQ(catalogue().game(GameId(0)).strName, QStringLiteral("Alpha Deluxe"));
    // The new genre reached the list and its file before the games file that points into it.
    EXPECT_EQ(catalogue().gstrGenres.size(), genresBefore.size() + 1);
    EXPECT_TRUE(readBytes(context.LanguageFolder() + QStringLiteral("/GameGenres.LRC")).contains("Brand new genre"));
}

TEST_F(MultiAddWizardTest, FailedSaveKeepsTheGamesInMemoryAndTheOldFile)
{
    writeBytes(path(QStringLiteral("Games.KAV")), "the old games file");
    auto wizard = wizardAtFolder();
    // With zip files left unresolved every archive waits for a choice: four of them, bad, delta,
    // mixed and twins.
    wizard->resolveZipFiles = false; // "Don't resolve zipfiles": every archive waits for a choice
    ASSERT_EQ(wizard->ScanFinished(ScanRun(context, wizard->StartScan()).Run(callbacks())),
              MultiAddWizard::ScanEnd::Review);
    DetectedGames& detected = *wizard->Detected();
    EXPECT_EQ(detected.CountUnresolvedSingleImageZipFiles(false).count, 4);
    // Every archive row is removed, a Yes answered before each, so nothing blocks OK.
    for (int row : detected.Rows()) {
        if (detected.Found()[row].strFile.endsWith(QLatin1String(".zip"))) {
            prompter.answer(msgbox::AnswerYes);
            ASSERT_TRUE(detected.Remove(row));
        }
    }
    EXPECT_TRUE(detected.CountUnresolvedSingleImageZipFiles(false).okEnabled);
    wizard->ReviewEnded(true);
    MergeOutcome outcome;
    {
        // The merge runs while this limit is in scope; the test expects the games file not to be
        // written.
        const FileSizeLimit full(8);
        outcome = MultiAddMerge(context, wizard->MakeMergeRequest()).Run({});
    }
    prompter.messages.clear();
    wizard->MergeFinished(std::move(outcome));
    // One FileNotWritten message naming Games.KAV.
    ASSERT_EQ(MessagesShown(prompter), (QList<Message>{Message::FileNotWritten}));
    EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("Games.KAV")));
    EXPECT_TRUE(wizard->Merged());
    // The two merged games stay in memory even though saving failed.
    EXPECT_EQ(catalogueGames().size(), 2); // Alpha and Beta, kept to be saved at exit
    // The old games file keeps its bytes.
    EXPECT_EQ(readBytes(path(QStringLiteral("Games.KAV"))), QByteArray("the old games file"));
}

} // namespace

namespace {

TEST_F(MultiAddWizardTest, MergeLeavesOutZipGamesWithoutAnImage)
{
    // Builds a found archive game under /roms named after `name`, with the given element and
    // deleted flag.
    const auto found = [](const char* name, const QString& element, bool deleted = false) {
        GameRecord game;
        game.strName = QString::fromLatin1(name);
        game.strFile = QStringLiteral("/roms/") + game.strName + QStringLiteral(".zip");
        game.strZipElement = element;
        game.booDeleted = deleted;
        return game;
    };
    MergeRequest request;
    request.emulatorIndex = console;
    request.save = false;
    // An empty element and the `unreadable` text both count as unresolved, so 2; the deleted game
    // counts in neither total; only "good" is added; the trailing empty record is the spare entry
    // found lists end with.
    request.foundGames = {found("open", QString()), found("unreadable", context.localiser.RuntimeTextItem(201)),
                          found("removed", QStringLiteral("x.nes"), true), found("good", QStringLiteral("good.nes")),
                          GameRecord{}};
    const MergeOutcome outcome = MultiAddMerge(context, request).Run({});
    EXPECT_EQ(outcome.added, 1);
    EXPECT_EQ(outcome.unresolvedZipGames, 2);
    EXPECT_TRUE(outcome.unsavedFile.isEmpty());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Games.KAV"))));
}

TEST_F(MultiAddWizardTest, ALargeMergeKeepsTheOrderAndTextsOfASmallOne)
{
    // Large enough to be prepared on several cores where there are several;
    // every kind of found game comes in every part.
    context.catalogue.gstrGenres = {QStringLiteral("Unknown"), QStringLiteral("Shooter")};
    context.catalogue.gstrOrigins = {QStringLiteral("Japan"), QStringLiteral("USA")};
    const QString unreadable = context.localiser.RuntimeTextItem(201);
    QList<GameRecord> found;
    QList<GameRecord> expected;
    int unresolved = 0;
    // Games fall into seven kinds by i % 7: no name, deleted, .ZIP with no element, .zip with an
    // element that is the unreadable text for odd i, own genre text, two players, plain.
    for (int i = 0; i < 40000; ++i) {
        GameRecord game;
        game.strName = QStringLiteral("Game %1").arg(i);
        game.strFile = QStringLiteral("/roms/g%1.nes").arg(i);
        game.bytGenre = quint8(i % 2);
        game.bytOrigin = quint8(i / 2 % 2);
        // For example, i = 10 gives kind 3 with an even i, so g10.zip with element g.nes is added;
        // i = 3 is odd, so its element is the unreadable text and it is unresolved.
        switch (i % 7) {
        case 0: game.strName.clear(); break;
        case 1: game.booDeleted = true; break;
        case 2: game.strFile.replace(QStringLiteral(".nes"), QStringLiteral(".ZIP")); break; // no image chosen
        case 3:
            game.strFile.replace(QStringLiteral(".nes"), QStringLiteral(".zip"));
            game.strZipElement = i % 2 ? unreadable : QStringLiteral("g.nes");
            break;
        case 4: game.strGenre = QStringLiteral("Shoot 'em up"); break;
        case 5: game.lngPlayers = 2; break;
        default: break;
        }
        found.append(game);
        if (game.strName.isEmpty() || game.booDeleted)
            continue;
        if (game.strFile.endsWith(QLatin1String("zip"), Qt::CaseInsensitive)
            && (game.strZipElement.isEmpty() || game.strZipElement == unreadable)) {
            ++unresolved;
            continue;
        }
        // Each added game is expected with the emulator set, the genre text from bytGenre unless
        // it has one, the origin text from bytOrigin, the first display and colour types, and at
        // least one player.
        game.intEmulator = console;
        if (game.strGenre.isEmpty())
            game.strGenre = context.catalogue.gstrGenres[game.bytGenre];
        game.strOrigin = context.catalogue.gstrOrigins[game.bytOrigin];
        game.strDisplayType = context.catalogue.gstrDisplayTypes.value(0);
        game.strColourType = context.catalogue.gstrColourTypes.value(0);
        game.lngPlayers = std::max(game.lngPlayers, 1);
        expected.append(game);
    }
    found.append(GameRecord{});
    MergeRequest request;
    request.emulatorIndex = console;
    request.save = false;
    request.foundGames = found;
    for (const int cores : {1, 2, 3}) {
        const AssumedCores assumed(cores);
        const MergeOutcome outcome = MultiAddMerge(context, request).Run({});
        ASSERT_EQ(outcome.added, expected.size()) << cores << " cores";
        EXPECT_EQ(outcome.unresolvedZipGames, unresolved);
        // The added games sit just before the final empty record, after the games the catalogue
        // held already.
        EXPECT_EQ(outcome.games.mid(outcome.games.size() - 1 - expected.size(), expected.size()), expected);
        EXPECT_EQ(outcome.games.constLast(), GameRecord{});
    }
}

TEST_F(MultiAddWizardTest, MergedGamesShowTheirListTextsAsReadGamesDo)
{
    context.catalogue.gstrGenres = {QStringLiteral("Unknown"), QStringLiteral("Shooter")};
    context.catalogue.gstrDisplayTypes = {QStringLiteral("Raster"), QStringLiteral("Vector")};
    GameRecord plain;
    plain.strName = QStringLiteral("Plain");
    plain.strFile = QStringLiteral("/roms/plain.nes");
    GameRecord named = plain;
    named.strName = QStringLiteral("Named");
    named.bytGenre = 1;
    named.strGenre = QStringLiteral("Shoot 'em up"); // as a resource file named it
    MergeRequest request;
    request.emulatorIndex = console;
    request.save = false;
    request.foundGames = {plain, named, GameRecord{}};
    // kept is constructed from the same request; the temporary runs first and kept runs twice, and
    // all three runs must give the same games.
    const MultiAddMerge kept(context, request);
    const MergeOutcome outcome = MultiAddMerge(context, request).Run({}); // moves the found games
    ASSERT_EQ(outcome.added, 2);
    EXPECT_EQ(kept.Run({}).games, outcome.games); // copies them
    EXPECT_EQ(kept.Run({}).games, outcome.games); // and may run again
    // The two merged games are the last two before the trailing empty record.
    const GameRecord& first = outcome.games[outcome.games.size() - 3];
    const GameRecord& second = outcome.games[outcome.games.size() - 2];
    EXPECT_EQ(first.strName, QStringLiteral("Plain"));
    // Plain takes "Unknown" from bytGenre 0; Named keeps its own genre text rather than "Shooter"
    // at index 1.
    EXPECT_EQ(first.strGenre, QStringLiteral("Unknown"));
    EXPECT_EQ(first.strDisplayType, QStringLiteral("Raster"));
    EXPECT_EQ(second.strGenre, QStringLiteral("Shoot 'em up"));
}

} // namespace

namespace {

TEST_F(MultiAddWizardTest, ExtensionsForThePicker)
{
    QList<int> counts;
    // Extensions come back upper-case with counts in the same order; the four ZIP files include
    // bad.zip, which is no archive.
    EXPECT_EQ(ScanRun::CollectExtensions(context, path(QStringLiteral("roms")), {}, &counts),
              (QStringList{"NES", "ZIP", "FDS", "TXT"}));
    EXPECT_EQ(counts, (QList<int>{2, 4, 1, 1})); // alpha, beta; four ZIP files; beta; readme
    WorkCallbacks stop;
    stop.stopRequested = [] { return true; };
    // A stop request at once gives no extensions.
    EXPECT_TRUE(ScanRun::CollectExtensions(context, path(QStringLiteral("roms")), stop).isEmpty());
}

// The picker starts with the extensions the emulator's games have (an archive
// game counts by its image), else with the most common one found.
TEST_F(MultiAddWizardTest, ThePickerTicksTheEmulatorsExtensionsElseTheMostCommon)
{
    const QStringList found{"NES", "ZIP", "FDS", "TXT"};
    const QList<int> counts{2, 4, 1, 1};
    const MultiAddWizard wizard(context, console, {});
    // The console's catalogued alpha.nes ticks NES although ZIP is more common.
    EXPECT_EQ(wizard.PreselectedExtensions(found, counts), QStringList{"NES"});

    const int archives = addEmulatorWith(QStringLiteral("Archives"), true, {});
    const int zipped = addGame(archives, path(QStringLiteral("roms/delta.zip")), QStringLiteral("Delta"));
    // An archive game counts by its element's extension, so FDS rather than ZIP.
    catalogue().game(GameId(zipped)).strZipElement = QStringLiteral("delta.fds");
    EXPECT_EQ(MultiAddWizard(context, archives, {}).PreselectedExtensions(found, counts), QStringList{"FDS"});

    const int fresh = addEmulatorWith(QStringLiteral("Fresh"), true, {});
    const MultiAddWizard none(context, fresh, {});
    // With no games the most common extension is ticked: ZIP with 4.
    EXPECT_EQ(none.PreselectedExtensions(found, counts), QStringList{"ZIP"});
    EXPECT_EQ(none.PreselectedExtensions(found, {2, 1, 2, 1}), (QStringList{"NES", "FDS"})) << "a tie ticks both";
    // Counts below zero tick nothing, and so do empty lists.
    EXPECT_TRUE(none.PreselectedExtensions(found, {-1, -1, -1, -1}).isEmpty());
    EXPECT_TRUE(none.PreselectedExtensions({}, {}).isEmpty());
}

} // namespace

namespace {

TEST(DetachedContextTest, ProgressPassesEveryChangeButSmallStepsForward)
{
    // A window posts each report to its own thread: a report for every game
    // of a large run is left out, but never the first, the last, a step back
    // or a new caption or bar.
    QList<std::tuple<qint64, qint64, QString>> passed;
    WorkCallbacks callbacks;
    callbacks.progress = [&passed](qint64 value, qint64 maximum, const QString& caption) {
        passed.append({value, maximum, caption});
    };
    SilentPrompter prompter;
    PosixPlatform platform;
    // The work side reports through the detached context's prompter, which hands reports on to the
    // callbacks above.
    const AppContext window(QDir::tempPath(), prompter, platform);
    const ContextSnapshot snapshot(window);
    DetachedContext detached(snapshot, callbacks);
    Prompter& work = detached.context().prompter;
    for (qint64 value = 0; value <= 10000; ++value)
        work.progress(value, 10000, QStringLiteral("Matching"));
    EXPECT_GE(passed.size(), 500);
    // 10001 reports of one bar are thinned to about 512 steps: 10000 / 512 + 1 = 20, the largest
    // gap allowed between two passed values.
    EXPECT_LE(passed.size(), 530);
    EXPECT_EQ(passed.first(), std::make_tuple(qint64(0), qint64(10000), QStringLiteral("Matching")));
    EXPECT_EQ(passed.last(), std::make_tuple(qint64(10000), qint64(10000), QStringLiteral("Matching")));
    for (qsizetype i = 1; i < passed.size(); ++i)
        EXPECT_LE(std::get<0>(passed[i]) - std::get<0>(passed[i - 1]), 10000 / 512 + 1);

    // Each report differs from the one before it by going back, by caption, by maximum or by
    // taking the bar down, so each must pass alone.
    const struct {
        qint64 value;
        qint64 maximum;
        const char* caption;
    } changes[] = {{3, 10000, "Matching"},   // back
                   {4, 10000, "Media"},      // another caption
                   {5, 20000, "Media"},      // another bar
                   {0, 0, "Media"},          // the bar taken down
                   {0, 0, "Media"},          // and again: nothing forward
                   {7, 7, "Media"}};         // a small bar's steps all pass
    for (const auto& change : changes) {
        passed.clear();
        work.progress(change.value, change.maximum, QString::fromLatin1(change.caption));
        EXPECT_EQ(passed.size(), 1) << change.value << ' ' << change.caption;
    }
    passed.clear();
    // A bar of maximum 7 has steps larger than the thinning gap, so all 8 reports pass.
    for (qint64 value = 0; value <= 7; ++value)
        work.progress(value, 7, QStringLiteral("Media"));
    EXPECT_EQ(passed.size(), 8);
}

} // namespace
