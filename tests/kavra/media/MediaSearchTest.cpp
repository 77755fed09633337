/*
 * Checks MediaSearch, which looks through location folders for files named after an emulator's
 * games (or after a game's CRC when the name finds nothing), attaches each match as a media item
 * and records the misses. SetUp builds two emulators and two locations, pictures and texts, under
 * the test folder. game() adds a record, media() reads back its search paths and search() runs
 * MatchMediaFiles on the fixture's context. The tests cover repeat runs, copies made by the CRC
 * renamer, location kinds, removal of missing media, stopping, CRC keys, folders that cannot be
 * searched, result lines, the offer dialog and the emulator choices.
 */
#include "GameFilesFixture.h"

#include "files/PathNames.h"
#include "support/TestFiles.h"
#include "media/MediaCrcRenamer.h"
#include "media/MediaSearch.h"
#include "zip/ZipReader.h"
#include "support/ShownMessages.h"
#include "support/CatalogueRecords.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kavra;
using namespace kavra::test;

namespace {

class MediaSearchTest : public GameFilesFixture {
protected:
    void SetUp() override
    {
        GameFilesFixture::SetUp();
        // The localised note lines and messages compared below are built from these loaded
        // messages, so the fixture stops here if they fail to load.
        ASSERT_TRUE(context.localiser.LoadMessagesFromResource());
        arcade = addEmulator(QStringLiteral("Arcade"), true);
        console = addEmulator(QStringLiteral("Console"), true);
        pictures = location(QStringLiteral("Snap"), QStringLiteral("pictures"), mediatypePicture);
        texts = location(QStringLiteral("Info"), QStringLiteral("texts"), mediatypeText);
    }

    MediaSearchPath location(const QString& name, const QString& folder, qint32 kind) const
    {
        // The caption is the name plus " tab" and the folder lies under the test folder, so
        // location("Snap", "pictures", mediatypePicture) gives {"Snap", "Snap tab",
        // path("pictures"), mediatypePicture, false}.
        return {name, name + QStringLiteral(" tab"), path(folder), kind, false};
    }

    int game(int emulator, const QString& file, const QString& element = {})
    {
        const int index = addGame(emulator, path(file), FileName(file, false));
        // The zip element is set on the stored record after it is added. The CRC test passes the
        // entry inside the zip, and other tests leave it empty.
        catalogue().game(GameId(index)).strZipElement = element;
        return index;
    }

    QStringList media(int index) const
    {
        QStringList paths;
        // Returns one path per media item, in order. A game nothing was attached to still holds
        // one item with an empty path, which is why tests expect QStringList{QString()}.
        for (const MediaSearchPath& item : context.catalogue.game(GameId(index)).MediaLocations)
            paths.append(item.strSearchPath);
        return paths;
    }

    MediaSearchResult search(int emulator, const QList<MediaSearchPath>& locations, bool removeMissing = false)
    {
        // An emulator of -1 searches the games of every emulator. removeMissing also drops items
        // whose files no longer exist.
        return MediaSearch(context).MatchMediaFiles({emulator, locations, removeMissing});
    }

    int arcade = 0;
    int console = 0;
    MediaSearchPath pictures;
    MediaSearchPath texts;
};

QStringList MissNames(const MediaSearchResult& result)
{
    QStringList names;
    for (const UnmatchedMedia& miss : result.misses)
        names.append(miss.gameName + u'@' + QString::number(miss.location));
    return names;
}

TEST_F(MediaSearchTest, AttachesOnceRecordsMissesAndSearchesTheChosenGames)
{
    // The file is upper case while the game is pacman, so matching by name must ignore case.
    write(QStringLiteral("pictures/PACMAN.png"), "p");
    write(QStringLiteral("pictures/Sonic.jpg"), "s");
    write(QStringLiteral("texts/pacman.txt"), "t");
    const int pacman = game(arcade, QStringLiteral("roms/pacman.zip"));
    const int galaga = game(arcade, QStringLiteral("roms/galaga.zip"));
    const int sonic = game(console, QStringLiteral("roms/sonic.bin"));
    const int removed = game(arcade, QStringLiteral("roms/removed.zip"));
    // A deleted game must be skipped even though it belongs to the searched emulator.
    catalogue().game(GameId(removed)).booDeleted = true;
    // A game that already has the file as a media item gets no second one.
    catalogue().game(GameId(galaga)).MediaLocations.first().strSearchPath = path(QStringLiteral("PICTURES/x.png"));

    const MediaSearchResult first = search(arcade, {pictures, texts});
    EXPECT_EQ(first.end, MediaSearchResult::End::Finished);
    // Both of pacman's matches count. The first fills the empty placeholder item instead of adding
    // beside it, so pacman ends with exactly two items.
    EXPECT_EQ(first.attached, 2);
    EXPECT_EQ(media(pacman), (QStringList{path("pictures/PACMAN.png"), path("texts/pacman.txt")}));
    const MediaSearchPath& attached = catalogue().game(GameId(pacman)).MediaLocations.first();
    EXPECT_EQ(attached, (MediaSearchPath{"Snap", "Snap tab", path("pictures/PACMAN.png"), mediatypePicture, false}));
    // galaga has no file in either location. sonic is not searched because it belongs to the
    // console emulator, and removed is skipped, so neither shows up as a miss.
    EXPECT_EQ(MissNames(first), (QStringList{"galaga@0", "galaga@1"}));
    EXPECT_EQ(first.misses.first(),
              (UnmatchedMedia{"Arcade", "galaga", path("roms/galaga.zip"), mediatypePicture, galaga, 0}));
    EXPECT_EQ(media(sonic), QStringList{QString()}); // another emulator's game
    EXPECT_EQ(media(removed), QStringList{QString()});

    // Running it again finds the same files and attaches nothing new.
    const QList<GameRecord> before = test::AllGames(catalogue());
    const MediaSearchResult second = search(arcade, {pictures, texts});
    EXPECT_EQ(second.attached, 0);
    // Comparing every record before and after shows that the repeat run changes nothing in the
    // catalogue, not only the attached count.
    EXPECT_EQ(test::AllGames(catalogue()), before);
    EXPECT_EQ(MissNames(second), MissNames(first));

    // All emulators: every game with a file.
    const MediaSearchResult all = search(-1, {pictures});
    EXPECT_EQ(all.attached, 1);
    EXPECT_EQ(media(sonic), QStringList{path("pictures/Sonic.jpg")});
    EXPECT_EQ(MissNames(all), QStringList{"galaga@0"});
}

// After the CRC converter's copy a game shows its picture under the CRC name
// while the search still finds it under the game's name: the copy counts as
// shown. A different picture beside it is still attached.
TEST_F(MediaSearchTest, AFileTheGameShowsAsACopyIsNotAttachedAgain)
{
    const int copied = game(arcade, QStringLiteral("roms/pacman.bin"));
    write(QStringLiteral("roms/pacman.bin"), "pacman image");
    write(QStringLiteral("pictures/pacman.png"), "pacman snap");
    catalogue().game(GameId(copied)).MediaLocations = {pictures};
    catalogue().game(GameId(copied)).MediaLocations.first().strSearchPath = path(QStringLiteral("pictures/pacman.png"));
    // After the rename the game's item points at a CRC-named copy, while the file under the game's
    // name stays in place for the search to find.
    ASSERT_EQ(MediaCrcRenamer::Run(context, {arcade, false, false, true}).renamed, 1);
    const QStringList shown = media(copied);
    ASSERT_NE(shown, QStringList{path(QStringLiteral("pictures/pacman.png"))}) << "the game shows the CRC copy";
    ASSERT_TRUE(QFile::exists(path(QStringLiteral("pictures/pacman.png"))));

    // Same folder and size, other bytes: another picture.
    const int other = game(arcade, QStringLiteral("roms/galaga.bin"));
    write(QStringLiteral("pictures/galaga.png"), "galaga snap");
    // Both new pictures are 11 bytes ("galaga snap" and "galaga titl") but differ in content, so
    // galaga.png is not taken for the title picture the game already shows.
    write(QStringLiteral("pictures/title.png"), "galaga titl");
    catalogue().game(GameId(other)).MediaLocations = {pictures};
    catalogue().game(GameId(other)).MediaLocations.first().strSearchPath = path(QStringLiteral("pictures/title.png"));

    const MediaSearchResult result = search(arcade, {pictures});
    // Only galaga.png is attached. pacman.png counts as the copy pacman already shows.
    EXPECT_EQ(result.attached, 1);
    EXPECT_EQ(media(copied), shown) << "no second Snap tab with the same picture";
    EXPECT_EQ(media(other), (QStringList{path("pictures/title.png"), path("pictures/galaga.png")}));
    EXPECT_TRUE(result.misses.isEmpty());
}

TEST_F(MediaSearchTest, LocationKindsChooseTheExtensions)
{
    write(QStringLiteral("mixed/pacman.txt"), "t");
    write(QStringLiteral("mixed/pacman.avi"), "v");
    const int pacman = game(arcade, QStringLiteral("roms/pacman.zip"));
    // Kind 9 is one the search does not know.
    const MediaSearchPath odd = location(QStringLiteral("Odd"), QStringLiteral("mixed"), 9);
    const MediaSearchPath video = location(QStringLiteral("Film"), QStringLiteral("mixed"), mediatypeVideo);
    const struct {
        QList<MediaSearchPath> locations;
        QStringList found;
    } cases[] = {
        // An unknown kind searches with the list of the location before it...
        {{video, odd}, {path("mixed/pacman.avi")}},
        {{location("Info", "mixed", mediatypeText), odd}, {path("mixed/pacman.txt")}},
        // ...and with none when it comes first.
        {{odd}, {QString()}},
    };
    for (const auto& c : cases) {
        // Each case starts from a single empty item, so results from earlier cases do not carry
        // over.
        catalogue().game(GameId(pacman)).MediaLocations = {MediaSearchPath{}};
        (void)search(arcade, c.locations);
        // In the first case both locations cover the same folder. The unknown kind reuses the
        // video extensions and finds the avi again, and the test expects a single item, not a
        // duplicate.
        EXPECT_EQ(media(pacman), c.found);
    }
}

TEST_F(MediaSearchTest, RemoveMissingMediaKeepsWhatExistsOrCannotBeChecked)
{
    write(QStringLiteral("kept.png"), "k");
    // Files under this folder stand on a drive that is not ready, so whether they exist cannot be
    // checked.
    platform.notReadyFolder = path(QStringLiteral("cdrom"));
    const QString kept = path("kept.png");
    const QString gone = path("gone.png");
    const QString offline = path("cdrom/snap.png");
    const struct {
        QStringList before;
        QStringList after;
        int removed;
    } cases[] = {
        {{gone, kept, gone}, {kept}, 2},
        {{gone}, {QString()}, 1}, // the only item is emptied
        {{offline}, {offline}, 0},  // a drive without media tells nothing
        {{gone, offline}, {offline}, 1},
        {{kept}, {kept}, 0},
        {{QString()}, {QString()}, 0},
    };
    // In the {gone, kept, gone} case both items that point at the absent file are removed and each
    // one counts, giving 2.
    for (const auto& c : cases) {
        GameRecord record;
        record.MediaLocations.clear();
        for (const QString& file : c.before)
            record.MediaLocations.append({"Snap", "Snap", file, mediatypePicture, false});
        // Each case gets a new game. The previous one is marked deleted at the end of the loop, so
        // later searches skip it.
        const int index = game(arcade, QStringLiteral("roms/pacman.zip"));
        catalogue().game(GameId(index)).MediaLocations = record.MediaLocations;
        // With no locations even removeMissing leaves every item in place and removes nothing.
        const MediaSearchResult result = search(arcade, {}, true);
        EXPECT_EQ(media(index), c.before) << "without locations there is nothing to clean";
        // The location's folder supplies no files, so only the removal step can change the media.
        const MediaSearchResult cleaned = search(arcade, {location("Empty", "empty", mediatypePicture)}, true);
        EXPECT_EQ(media(index), c.after) << c.before.join(u',').toStdString();
        EXPECT_EQ(cleaned.removed, c.removed);
        EXPECT_EQ(result.removed, 0);
        catalogue().game(GameId(index)).booDeleted = true;
    }
}

// Presses Stop once the search has gone through `games` games, whenever the
// search lets events run meanwhile.
class StoppingPrompter : public ScriptedPrompter {
public:
    bool processEvents() override
    {
        ScriptedPrompter::processEvents();
        // Returning true presses Stop. That happens only after some progress call has reported at
        // least `games` games; with no progress calls yet the search carries on.
        return !progressCalls.isEmpty() && progressCalls.last().value >= games;
    }
    qint64 games = 0;
};

TEST_F(MediaSearchTest, StopKeepsWhatWasAttachedAndTheMissesSoFar)
{
    write(QStringLiteral("pictures/a.png"), "");
    write(QStringLiteral("pictures/b.png"), "");
    write(QStringLiteral("texts/a.txt"), "");
    const int a = game(arcade, QStringLiteral("roms/a.zip"));
    const int b = game(arcade, QStringLiteral("roms/b.zip"));
    const int c = game(arcade, QStringLiteral("roms/c.zip"));
    StoppingPrompter stopping;
    // A separate context wires in the stopping prompter. It gets its own texts and a copy of the
    // catalogue, and the result is copied back at 228 so media() can read it.
    AppContext stopped(dir.path(), stopping, platform);
    stopped.localiser.SetLanguageFolder(QStringLiteral(KAVRA_DATA_DIR "/Languages/English"));
    ASSERT_TRUE(stopped.localiser.LoadPreceduralTextFromResource());
    ASSERT_TRUE(stopped.localiser.LoadMessagesFromResource());
    stopped.catalogue = catalogue();
    // a, b and c in the pictures, then a in the texts; the stop comes before b.
    stopping.games = 4;
    const MediaSearchResult result = MediaSearch(stopped).MatchMediaFiles({arcade, {pictures, texts}, false});
    catalogue() = stopped.catalogue;
    EXPECT_EQ(result.end, MediaSearchResult::End::Stopped);
    EXPECT_EQ(media(a), (QStringList{path("pictures/a.png"), path("texts/a.txt")}));
    EXPECT_EQ(media(b), QStringList{path("pictures/b.png")});
    EXPECT_EQ(MissNames(result), QStringList{"c@0"});
    EXPECT_EQ(media(c), QStringList{QString()});
    // The list of misses is still offered.
    stopping.answer(msgbox::AnswerYes);
    // OfferResults returns true when the user agrees to see the list of misses, here answered Yes
    // in advance.
    EXPECT_TRUE(MediaSearch::OfferResults(stopped, result));
    EXPECT_EQ(MessagesShown(stopping), QList<Message>{Message::ShowMissingMedia});
    // A maximum of 0 in the last progress call means the display is hidden.
    EXPECT_EQ(stopping.progressCalls.last().maximum, 0); // the progress display is hidden again
}

TEST_F(MediaSearchTest, CrcKeysAreWorkedOutOnlyForGamesTheirNamesDoNotFind)
{
    const QString nameZip = makeZip(QStringLiteral("roms/byname.zip"), {{"a.bin", "first"}});
    makeZip(QStringLiteral("roms/bycrc.zip"), {{"b.bin", "second"}});
    makeZip(QStringLiteral("roms/everywhere.zip"), {{"c.bin", "third"}});
    write(QStringLiteral("roms/plain.bin"), "plain");
    // The CRCs are read from the zips the same way a game file is, so the media files can be named
    // after them.
    ZipReader reader(path("roms/bycrc.zip"));
    ASSERT_EQ(reader.list(), ZipReader::Ok);
    const QString crc = reader.entryCrc(QStringLiteral("b.bin"));
    ZipReader first(nameZip);
    ASSERT_EQ(first.list(), ZipReader::Ok);
    const QString firstCrc = first.entryCrc(QStringLiteral("a.bin"));
    write(QStringLiteral("pictures/byname.png"), "");
    // The picture is named with the CRC lower-cased and the text with the CRC as entryCrc gives
    // it.
    write(QStringLiteral("pictures/") + crc.toLower() + QStringLiteral(".png"), "");
    write(QStringLiteral("pictures/everywhere.png"), "");
    write(QStringLiteral("texts/everywhere.txt"), "");
    write(QStringLiteral("texts/") + firstCrc + QStringLiteral(".txt"), "");
    write(QStringLiteral("texts/plain.txt"), "");

    const int byName = game(arcade, QStringLiteral("roms/byname.zip"), QStringLiteral("a.bin"));
    const int byCrc = game(arcade, QStringLiteral("roms/bycrc.zip"), QStringLiteral("b.bin"));
    const int everywhere = game(arcade, QStringLiteral("roms/everywhere.zip"), QStringLiteral("c.bin"));
    const int plain = game(arcade, QStringLiteral("roms/plain.bin"));
    // lost.zip is never written, so its CRC cannot be read.
    const int lost = game(arcade, QStringLiteral("roms/lost.zip"), QStringLiteral("d.bin"));

    const MediaSearchResult result = search(arcade, {pictures, texts});
    // byname misses the texts by name, bycrc misses both, plain the
    // pictures, lost misses both and cannot be read; everywhere never needs one.
    EXPECT_EQ(result.crcsWorkedOut, 4);
    EXPECT_EQ(media(byName), (QStringList{path("pictures/byname.png"), path("texts/") + firstCrc + ".txt"}));
    EXPECT_EQ(media(byCrc), QStringList{path("pictures/") + crc.toLower() + ".png"});
    EXPECT_EQ(media(everywhere).size(), 2);
    EXPECT_EQ(media(plain), QStringList{path("texts/plain.txt")});
    // Misses are listed location by location, and within a location in the order the games were
    // added.
    EXPECT_EQ(MissNames(result), (QStringList{"plain@0", "lost@0", "bycrc@1", "lost@1"}));
    ASSERT_EQ(result.unreadable.size(), 1); // once, however many locations missed it
    EXPECT_EQ(result.unreadable.first().game, lost);
}

TEST_F(MediaSearchTest, LocationsThatCannotBeSearchedAreSkippedWithALine)
{
    write(QStringLiteral("a file"), "");
    // A symbolic link that points at itself, so resolving it loops.
    QFile::link(path(QStringLiteral("loop")), path(QStringLiteral("loop")));
    write(QStringLiteral("pictures/pacman.png"), "");
    const int pacman = game(arcade, QStringLiteral("roms/pacman.zip"));
    const QList<MediaSearchPath> locations{location("Absent", "absent", mediatypePicture),
                                           location("File", "a file", mediatypePicture),
                                           location("Loop", "loop", mediatypePicture), pictures};
    const MediaSearchResult result = search(arcade, locations);
    // Locations that cannot be searched do not end the search as Failed.
    EXPECT_EQ(result.end, MediaSearchResult::End::Finished);
    EXPECT_EQ(media(pacman), QStringList{path("pictures/pacman.png")});
    // Its games are misses, as for any folder without their files.
    EXPECT_EQ(MissNames(result), (QStringList{"pacman@0", "pacman@1", "pacman@2"}));
    const QStringList lines = MediaSearch::ResultLines(context.localiser, result);
    // The note lines come first, in the order of the locations, before any miss lines.
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"Not searched, the folder does not exist: " + path("absent"),
                                            "Not searched, this is no folder: " + path("a file"),
                                            "Not searched, its symbolic links go round in a loop: " + path("loop")}));
}

TEST_F(MediaSearchTest, ResultLinesAndClipboardText)
{
    MediaSearchResult result;
    result.misses = {{"Arcade", "zaxxon", "zaxxon.zip", mediatypePicture, 1, 0},
                     {"Arcade", "Asteroids", "ast.bin", mediatypeVideo, 2, 1},
                     {"Arcade", "berzerk", "berzerk.zip", mediatypeAudio, 3, 2},
                     {"Arcade", "Galaga", "galaga.zip", mediatypeText, 4, 3},
                     {"Arcade", "frogger", "frogger.zip", mediatypeHTML, 5, 4}};
    result.unreadable = {{6, "/roms/lost.zip"}};
    const QStringList lines = MediaSearch::ResultLines(context.localiser, result);
    // Notes first; then the kind (video, audio and text only), game, file and
    // emulator, sorted ignoring case.
    EXPECT_EQ(lines, (QStringList{"No CRC, the game file cannot be read: /roms/lost.zip",
                                  "Audio: berzerk / berzerk.zip [Arcade]", "frogger / frogger.zip [Arcade]",
                                  "Text: Galaga / galaga.zip [Arcade]", "Video: Asteroids / ast.bin [Arcade]",
                                  "zaxxon / zaxxon.zip [Arcade]"}));
    // Every line ends in CRLF, the last one too, and no lines give an empty string.
    EXPECT_EQ(MediaSearch::ClipboardText({"a", "b"}), QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(MediaSearch::ClipboardText({}), QString());
}

TEST_F(MediaSearchTest, OfferResultsSaysWhatEndedTheSearchAndAsksBeforeShowingTheList)
{
    const struct {
        MediaSearchResult::End end;
        bool withMiss;
        int answer;
        QList<Message> messages;
        bool shown;
    } cases[] = {
        {MediaSearchResult::End::Finished, false, msgbox::AnswerYes, {}, false},
        {MediaSearchResult::End::Finished, true, msgbox::AnswerYes, {Message::ShowMissingMedia}, true},
        {MediaSearchResult::End::Finished, true, msgbox::AnswerNo, {Message::ShowMissingMedia}, false},
        {MediaSearchResult::End::Failed, true, msgbox::AnswerYes,
         {Message::MediaSearchFailed, Message::ShowMissingMedia}, true},
        {MediaSearchResult::End::Failed, false, msgbox::AnswerYes, {Message::MediaSearchFailed}, false},
    };
    for (const auto& c : cases) {
        prompter.messages.clear();
        MediaSearchResult result;
        result.end = c.end;
        result.failure = QStringLiteral("out of memory");
        if (c.withMiss)
            result.misses = {{"Arcade", "galaga", "galaga.zip", mediatypePicture, 1, 0}};
        // Answers are queued in the order the dialogs appear: OK for the failure message first,
        // then the answer to the offer to show the misses.
        if (c.end == MediaSearchResult::End::Failed)
            prompter.answer(msgbox::AnswerOk);
        if (c.withMiss)
            prompter.answer(c.answer);
        // Without misses nothing is offered and the result is false, and with Finished nothing is
        // shown at all.
        EXPECT_EQ(MediaSearch::OfferResults(context, result), c.shown);
        EXPECT_EQ(MessagesShown(prompter), c.messages);
        if (c.end == MediaSearchResult::End::Failed) {
            // The failure text is carried into the shown message.
            EXPECT_TRUE(prompter.messages.first().text.contains("out of memory"));
        }
    }
}

TEST_F(MediaSearchTest, EmulatorChoicesAndTheirLocations)
{
    EmulatorRecord single;
    single.strName = QStringLiteral("One Game");
    single.booSingleGameEmulator = true;
    // The single-game emulator is added but is not among the three choices below: all emulators,
    // Arcade and Console.
    catalogue().AddEmulator(single);
    catalogue().emulator(EmulatorId(arcade)).MediaLocations = {pictures, texts};
    context.settings.gudtDefaultMediaLocations = {texts};

    const QList<MediaSearch::EmulatorChoice> choices = MediaSearch::EmulatorChoices(context);
    ASSERT_EQ(choices.size(), 3);
    EXPECT_EQ(choices[0].text, context.localiser.RuntimeTextItem(84));
    // The first choice stands for all emulators.
    EXPECT_EQ(choices[0].emulator, -1);
    EXPECT_EQ(choices[1].text, "Arcade");
    EXPECT_EQ(choices[2].emulator, console);

    // All emulators use the default locations from the settings, while an emulator uses its own
    // list.
    EXPECT_EQ(MediaSearch::LocationsFor(context, -1), QList<MediaSearchPath>{texts});
    EXPECT_EQ(MediaSearch::LocationsFor(context, arcade), (QList<MediaSearchPath>{pictures, texts}));
    EXPECT_TRUE(MediaSearch::LocationsFor(context, console).isEmpty()); // one empty element: none
}

} // namespace
