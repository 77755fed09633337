#include "app/GameInformation.h"
#include "platform/PosixPlatform.h"
#include "app/AppContext.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavra;
using kavra::test::readBytes;
using kavra::test::ScriptedPrompter;
using kavra::test::writeBytes;

namespace {

const QString History = QStringLiteral(
    "$info=pacman,puckman,\r\n$bio\r\nPac eats dots.\r\n$end\r\n"
    "$info=galaxian,galaxiana,\r\n$bio\r\nGalaxian text\r\nsecond line\r\n$end\r\n");

EmulatorRecord HistoryEmulator(bool displayAll)
{
    EmulatorRecord e;
    e.strGameIdentifier = QStringLiteral("$info=");
    e.strCloneVariantIdentifier = QStringLiteral("$info=");
    e.strInformationBlockIdentifier = QStringLiteral("$bio");
    e.strEndOfBlockIdentifier = QStringLiteral("$end");
    e.booDisplayAllInfo = displayAll;
    return e;
}

} // namespace

TEST(GameInformation, FindsEntriesDirectlyThroughVariantsAndByPrefix)
{
    const struct {
        const char* key;
        bool displayAll;
        bool found;
        const char* text;
    } cases[] = {
        {"galaxian", false, true, "Galaxian text\r\nsecond line\r\n"},
        {"galaxiana", false, true, "Galaxian text\r\nsecond line\r\n"}, // variant on another game's line
        {"galax", false, true, "Galaxian text\r\nsecond line\r\n"},     // the direct search matches a prefix
        {"puckman", true, true, "$info=pacman,puckman,\r\n$bio\r\nPac eats dots.\r\n"},
        {"", false, true, "Pac eats dots.\r\n"}, // a missing game file finds the first entry
        {"defender", false, false, ""},
    };
    for (const auto& c : cases) {
        bool found = false;
        const QString text =
            GameInformation::FindEntry(HistoryEmulator(c.displayAll), History, QString::fromLatin1(c.key), &found);
        EXPECT_EQ(found, c.found) << c.key;
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.key;
    }
    // Without any clone/variant line there is never an entry.
    EmulatorRecord e = HistoryEmulator(false);
    e.strCloneVariantIdentifier = QStringLiteral("$clones=");
    bool found = true;
    GameInformation::FindEntry(e, History, QStringLiteral("galaxian"), &found);
    EXPECT_FALSE(found);
}

TEST(GameInformation, ReflowJoinsLinesAndWraps)
{
    const struct {
        const char* in;
        int width;
        const char* out;
    } cases[] = {
        {"one\r\ntwo\r\n\r\nthree", 0, "one two\r\nthree"},
        {"a\r\n\r\n\r\nb", 0, "a\r\n\r\nb"},
        {"aaaa bbbb cccc", 10, "aaaa bbbb \r\ncccc"},
        {"aaaa\r\nbbbb\r\ncccc", 10, "aaaa bbbb \r\ncccc"},
        {"abcdefghijkl", 5, "abcde\r\nfghij\r\nkl"},
        {"one\rtwo\nthree", 0, "onetwothree"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameInformation::Reflow(QString::fromLatin1(c.in), c.width), QString::fromLatin1(c.out)) << c.in;
}

TEST(GameInformation, ExtractWritesTheEntryOrTheFallback)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    PosixPlatform platform;
    AppContext context(dir.path(), prompter, platform);
    context.localiser.SetLanguageFolder(QStringLiteral(KAVRA_DATA_DIR "/Languages/English"));
    ASSERT_TRUE(context.localiser.LoadPreceduralTextFromResource());
    writeBytes(dir.filePath("history.dat"), History.toUtf8());
    writeBytes(dir.filePath("roms/Galaxian.zip"), "zip");
    EmulatorRecord e = HistoryEmulator(false);
    e.strGameInfoFile = dir.filePath("history.dat");
    const EmulatorId emulator = context.catalogue.AddEmulator(e);
    context.catalogue.AddGame("Galaxian", dir.filePath("roms/Galaxian.zip"), {}, {}, emulator, false, {}, {}, {}, {}, {});
    context.catalogue.AddGame("Defender", dir.filePath("roms/defender.zip"), {}, {}, emulator, false, {}, {}, {}, {}, {});
    context.settings.gbooIgnoreSingleCRLF = true;

    const QString path = GameInformation::ExtractGameInformation(context, 0, false, true);
    ASSERT_EQ(path, dir.filePath("GameInformation.txt"));
    EXPECT_EQ(readBytes(path), QByteArray("Galaxian text second line \r\n"));

    // The missing file gives the empty key, so the first entry is found.
    ASSERT_FALSE(GameInformation::ExtractGameInformation(context, 1, false, true).isEmpty());
    EXPECT_EQ(readBytes(path), QByteArray("Pac eats dots. \r\n"));

    context.catalogue.emulator(emulator).strCloneVariantIdentifier = QStringLiteral("$none");
    EXPECT_TRUE(GameInformation::ExtractGameInformation(context, 0, false, true).isEmpty());
    ASSERT_FALSE(GameInformation::ExtractGameInformation(context, 0, false, false).isEmpty());
    EXPECT_EQ(QString::fromUtf8(readBytes(path)), context.localiser.RuntimeTextItem(116) + QStringLiteral("\r\n"));
    EXPECT_FALSE(context.localiser.RuntimeTextItem(116).isEmpty());
}
