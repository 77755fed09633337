// The indexed media lookup against the one-at-a-time reference on generated
// trees, and how folders that cannot be listed are told apart.
#include "MediaLookupReference.h"
#include "GameFilesFixture.h"

#include "files/FileCrc.h"
#include "files/PathNames.h"
#include "support/TestFiles.h"
#include "media/MediaAttachment.h"
#include "media/MediaFileFinder.h"
#include "media/MediaFolderListing.h"
#include "media/MediaSearch.h"
#include "zip/ZipReader.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <random>
#include <unistd.h>

using namespace kavra;
using namespace kavra::test;

namespace {

// file is the path write() or makeZip() returned; element stays empty for games made without one.
struct GeneratedGame {
    QString file;
    QString element;
    QString crc; // empty for games without an element
};

// Names with blanks, brackets, dots, accents and letters whose case folding
// is not plain ASCII.
const QStringList BaseNames{
    QStringLiteral("Pac-Man"),      QStringLiteral("galaga"),       QStringLiteral("Donkey Kong (Japan)"),
    QStringLiteral("R-Type [b]"),   QStringLiteral("Émile"),        QStringLiteral("Σίσυφος"),
    QStringLiteral("game.v2"),      QStringLiteral("Straße"),       QStringLiteral("x"),
    QStringLiteral("Ms. Pac-Man"),
};

// TreeMaker is nested in the fixture so it can use the fixture's helpers through m_fixture.
class MediaIndexTest : public GameFilesFixture {
protected:
    class TreeMaker;
};

// Games and media folders made from a seed.
class MediaIndexTest::TreeMaker {
public:
    // The same seed always builds the same tree, so a failing seed can be rerun as it was.
    TreeMaker(MediaIndexTest& fixture, unsigned seed) : m_fixture(fixture), m_random(seed) {}

    // Uniform over 0 to sides-1; roll(2) is a coin toss.
    int roll(int sides) { return std::uniform_int_distribution<int>(0, sides - 1)(m_random); }

    // The same text with each letter's case thrown.
    QString recase(const QString& text)
    {
        QString out;
        for (QChar c : text)
            out += roll(2) ? c.toUpper() : c.toLower();
        return out;
    }

    QList<GeneratedGame> makeGames(const QString& folder, int count)
    {
        QList<GeneratedGame> games;
        for (int i = 0; i < count; ++i) {
            // The first ten games take the base names, later ones add their index: game 12 becomes
            // "Donkey Kong (Japan) 12", from BaseNames[12 % 10].
            const QString name = BaseNames[i % BaseNames.size()] + (i < BaseNames.size() ? QString() : QStringLiteral(" %1").arg(i));
            // Content starts with the index, so no two games share content or a CRC, and a random
            // run of 0 to 63 'x' varies the size.
            const QByteArray content = QByteArray::number(i) + QByteArray(roll(64), 'x');
            GeneratedGame game;
            switch (roll(3)) {
            case 0: { // a ZIP file and its element, whose CRC the archive records
                game.element = QStringLiteral("image.bin");
                game.file = m_fixture.makeZip(folder + u'/' + name + QStringLiteral(".zip"), {{game.element, content}});
                // list() must succeed before entryCrc() can return the CRC the archive records for
                // the element.
                ZipReader reader(game.file);
                EXPECT_EQ(reader.list(), ZipReader::Ok);
                game.crc = reader.entryCrc(game.element);
                break;
            }
            case 1: // a plain image with an element: the file's own CRC
                game.file = m_fixture.write(folder + u'/' + name + QStringLiteral(".bin"), content);
                game.element = QStringLiteral("image.bin");
                // A plain image with an element is hashed whole.
                game.crc = CrcOfFile(game.file);
                break;
            default: // no element, so no CRC lookup
                game.file = m_fixture.write(folder + u'/' + name + QStringLiteral(".bin"), content);
                break;
            }
            games.append(game);
        }
        return games;
    }

    // Media for some games in `folder`: other letter cases, several
    // extensions, case twins, CRC names, and look-alikes that are no files.
    void makeMedia(const QString& folder, const QList<GeneratedGame>& games)
    {
        // The empty entry leaves a name without extension, and "_snap.png" is a suffix that only a
        // list with "*_snap.png" matches.
        static const QStringList extensions{".png", ".PNG", ".jpg", ".Jpg", ".gif", ".txt", ".bmp", "_snap.png", ""};
        const QString root = m_fixture.path(folder) + u'/';
        QDir().mkpath(root);
        for (const GeneratedGame& game : games) {
            // key is the spelling the lookup is asked for; recase() and the case twins make
            // spellings that differ from it.
            const QString key = FileName(game.file, false);
            const QString extension = extensions[roll(extensions.size())];
            // Nine cases; the ninth makes no media at all, so some games must come out empty.
            switch (roll(9)) {
            case 0:
                writeBytes(root + key + extension, "same case");
                break;
            case 1:
                writeBytes(root + recase(key) + extension, "other case");
                break;
            case 2: // twins that differ in case only, the asked spelling among them or not
                writeBytes(root + key.toUpper() + extension, "upper");
                writeBytes(root + key.toLower() + extension, "lower");
                if (roll(2))
                    writeBytes(root + key + extension, "exact");
                break;
            case 3: // a file for each of two extensions: the first in the list wins
                writeBytes(root + recase(key) + QStringLiteral(".gif"), "gif");
                writeBytes(root + recase(key) + QStringLiteral(".jpg"), "jpg");
                break;
            case 4:
                // Only games with a CRC get a CRC-named file, in upper or lower case.
                if (!game.crc.isEmpty())
                    writeBytes(root + (roll(2) ? game.crc.toLower() : game.crc) + extension, "crc");
                break;
            case 5: // a folder named like a picture is no picture
                QDir().mkpath(root + key + QStringLiteral(".png"));
                break;
            case 6: // a link to a file counts, a broken one does not
                writeBytes(root + QStringLiteral("target of ") + key, "linked");
                QFile::link(root + QStringLiteral("target of ") + key, root + recase(key) + QStringLiteral(".jpg"));
                QFile::link(root + QStringLiteral("nothing"), root + key + QStringLiteral(".png"));
                break;
            case 7:
                // A name starting with a dot, which the reference decides whether to count.
                writeBytes(root + u'.' + key + extension, "hidden");
                break;
            default:
                break;
            }
        }
    }

private:
    MediaIndexTest& m_fixture;
    std::mt19937 m_random;
};

TEST_F(MediaIndexTest, IndexedLookupGivesTheReferenceAnswerOnGeneratedTrees)
{
    // Four lists, among them one ending in "*" and an empty one, so the finder matches the
    // reference for each.
    const QStringList lists{QStringLiteral("*.bmp;*.jpg;*.jpeg;*.gif;*.png"), QStringLiteral("*.PNG;*.txt;*"),
                            QStringLiteral("*_snap.png;*.png"), QString()};
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const QString tree = QStringLiteral("tree%1").arg(seed);
        TreeMaker maker(*this, seed);
        const QList<GeneratedGame> games = maker.makeGames(tree + QStringLiteral("/roms"), 60);
        maker.makeMedia(tree + QStringLiteral("/a"), games);
        maker.makeMedia(tree + QStringLiteral("/b"), games);

        // One finder serves every lookup, so anything it keeps between calls is exercised with
        // other games, folders and lists.
        MediaFileFinder finder;
        int found = 0;
        int foundByCrc = 0;
        int foundInOtherCase = 0;
        for (const GeneratedGame& game : games) {
            // Folder b is given with a trailing slash, so both spellings of a folder path are
            // compared.
            for (const QString& folder : {path(tree + QStringLiteral("/a")), path(tree + QStringLiteral("/b/"))}) {
                for (const QString& list : lists) {
                    // ASSERT stops at the first disagreement and prints the game, folder and list.
                    const QString expected = ReferenceFindMediaFile(game.file, game.element, folder, list);
                    ASSERT_EQ(finder.FindMediaFile(game.file, game.element, folder, list), expected)
                        << game.file.toStdString() << " in " << folder.toStdString() << " with " << list.toStdString();
                    if (expected.isEmpty())
                        continue;
                    ++found;
                    const QString name = FileName(expected, true);
                    // A hit by CRC is a name that begins with the game's CRC in any case; games
                    // without a CRC are left out, since every name begins with an empty string.
                    foundByCrc += name.startsWith(game.crc, Qt::CaseInsensitive) && !game.crc.isEmpty() ? 1 : 0;
                    foundInOtherCase += !name.startsWith(FileName(game.file, false)) ? 1 : 0;
                }
            }
        }
        // The tree held every kind of case the comparison is about.
        EXPECT_GT(found, 50);
        EXPECT_GT(foundByCrc, 0);
        EXPECT_GT(foundInOtherCase, 0);
    }
}

TEST_F(MediaIndexTest, SearchAttachesExactlyWhatTheReferenceFinds)
{
    TreeMaker maker(*this, 7);
    const QList<GeneratedGame> generated = maker.makeGames(QStringLiteral("roms"), 80);
    maker.makeMedia(QStringLiteral("pictures"), generated);
    maker.makeMedia(QStringLiteral("texts"), generated);
    const int emulator = addEmulator(QStringLiteral("Console"), true);
    QList<int> games;
    for (const GeneratedGame& game : generated) {
        games.append(addGame(emulator, game.file, FileName(game.file, false)));
        catalogue().game(GameId(games.last())).strZipElement = game.element;
    }
    // The third location reuses the pictures folder with media type 7, so some files are found
    // twice.
    const QList<MediaSearchPath> locations{
        {QStringLiteral("Snap"), QStringLiteral("Snap"), path(QStringLiteral("pictures")), mediatypePicture, false},
        {QStringLiteral("Info"), QStringLiteral("Info"), path(QStringLiteral("texts")), mediatypeText, false},
        {QStringLiteral("Odd"), QStringLiteral("Odd"), path(QStringLiteral("pictures")), 7, false}};

    const MediaSearchResult result = MediaSearch(context).MatchMediaFiles({emulator, locations, false});
    ASSERT_EQ(result.end, MediaSearchResult::End::Finished);

    int misses = 0;
    int attached = 0;
    for (qsizetype g = 0; g < games.size(); ++g) {
        const GeneratedGame& game = generated[g];
        GameRecord expected;
        QString extensions;
        for (const MediaSearchPath& location : locations) {
            // Each location's list is built from the previous one's, in the order of locations.
            extensions = MediaExtensionList(context.localiser, location.mtpMediaType, extensions);
            const QString file = ReferenceFindMediaFile(game.file, game.element, location.strSearchPath, extensions);
            if (file.isEmpty()) {
                ++misses;
            } else if (!GameHasMediaFile(expected, file)) {
                AttachMediaFile(expected, location, file);
                ++attached;
            }
        }
        EXPECT_EQ(catalogue().game(GameId(games[g])).MediaLocations, expected.MediaLocations) << game.file.toStdString();
    }
    // One miss per location lookup that found no file.
    EXPECT_EQ(result.misses.size(), misses);
    EXPECT_EQ(result.attached, attached);
    // Some lookups must have needed a game's CRC.
    EXPECT_GT(result.crcsWorkedOut, 0);
}

// A folder the search cannot list is skipped for a reason, never a hang.
TEST_F(MediaIndexTest, FoldersThatCannotBeListedSayWhy)
{
    makeFolder(QStringLiteral("media"));
    write(QStringLiteral("media/pacman.png"), "p");
    write(QStringLiteral("a file"), "f");
    // "loop a" and "loop b" point at each other and "self" at itself; "dangling" points nowhere
    // and "linked media" at a real folder.
    QFile::link(path(QStringLiteral("loop b")), path(QStringLiteral("loop a")));
    QFile::link(path(QStringLiteral("loop a")), path(QStringLiteral("loop b")));
    QFile::link(path(QStringLiteral("self")), path(QStringLiteral("self")));
    QFile::link(path(QStringLiteral("nowhere")), path(QStringLiteral("dangling")));
    QFile::link(path(QStringLiteral("media")), path(QStringLiteral("linked media")));

    using Status = MediaFolderListing::Status;
    // A path through a loop is a loop even below it, as "loop a/sub/deeper" shows, and an empty
    // path counts as missing.
    const struct {
        QString folder;
        Status status;
        qsizetype files;
    } cases[] = {
        {path(QStringLiteral("media")), Status::Listed, 1},
        {path(QStringLiteral("media/")), Status::Listed, 1},
        {path(QStringLiteral("linked media")), Status::Listed, 1},
        {path(QStringLiteral("absent")), Status::Missing, 0},
        {QString(), Status::Missing, 0},
        {path(QStringLiteral("dangling")), Status::Missing, 0},
        {path(QStringLiteral("a file")), Status::NotAFolder, 0},
        {path(QStringLiteral("loop a")), Status::LinkLoop, 0},
        {path(QStringLiteral("self")), Status::LinkLoop, 0},
        {path(QStringLiteral("loop a/sub/deeper")), Status::LinkLoop, 0},
    };
    for (const auto& c : cases) {
        const MediaFolderListing listing(c.folder);
        EXPECT_EQ(listing.status(), c.status) << c.folder.toStdString();
        EXPECT_EQ(listing.names().size(), c.files) << c.folder.toStdString();
    }

    // Permissions do not hold back the superuser, who reads every folder.
    if (geteuid() != 0) {
        makeFolder(QStringLiteral("locked"));
        // Write only, with no read or search right, so the listing cannot read it.
        QFile::setPermissions(path(QStringLiteral("locked")), QFileDevice::WriteOwner);
        EXPECT_EQ(MediaFolderListing(path(QStringLiteral("locked"))).status(), Status::Unreadable);
        // Rights restored so the fixture can clean the folder up.
        QFile::setPermissions(path(QStringLiteral("locked")), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                   | QFileDevice::ExeOwner);
    }
}

TEST_F(MediaIndexTest, StopEndsTheReadingOfALargeFolder)
{
    for (int i = 0; i < 600; ++i)
        write(QStringLiteral("many/%1.png").arg(i), "");
    int asked = 0;
    // The stop check answers true on its second call.
    const MediaFolderListing listing(path(QStringLiteral("many")), [&] { return ++asked == 2; });
    EXPECT_EQ(listing.status(), MediaFolderListing::Status::Stopped);
    // A stopped listing keeps no partial names.
    EXPECT_TRUE(listing.names().isEmpty());
    // Exactly two asks: after the first true the listing asks no more.
    EXPECT_EQ(asked, 2);
}

} // namespace
