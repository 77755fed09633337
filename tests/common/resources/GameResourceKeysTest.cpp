#include "files/PathNames.h"
#include "resources/GameResourceKeys.h"
#include "support/TestFiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavra;
using kavra::test::writeBytes;

TEST(GameResourceKeys, NameKeyIsTheFileNameWithoutExtension)
{
    struct Case {
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {"/roms/pacman.zip", "pacman"},
        {"/roms/Super Game (E).v1.smc", "Super Game (E).v1"},
        {"/roms/.hidden", ".hidden"},
        {"/roms/noext", "noext"},
        {"/roms/folder/", "folder"},
        {"/roms/dir.d/file", "file"},
        {"/roms/a.b.", "a.b"},
        {"/roms/..", "."},
        {"plain.zip", "plain"},
        {"/", ""},
        {"//", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const QString file = QString::fromUtf8(c.file);
        EXPECT_EQ(GetGameResourceKeys(file, {}, false).nameKey, QString::fromUtf8(c.expected)) << c.file;
        // The part of the path the matcher looks up is the same text.
        EXPECT_EQ(GameNameKey(file), FileName(file, false)) << c.file;
    }
}

TEST(GameResourceKeys, CrcKeyOnlyForSingleImageEmulators)
{
    QTemporaryDir dir;
    const QString rom = dir.filePath(QStringLiteral("game.bin"));
    writeBytes(rom, "123456789"); // the CRC-32 check value: CBF43926
    EXPECT_EQ(GetGameResourceKeys(rom, {}, true).crcKey, QStringLiteral("CBF43926"));
    EXPECT_EQ(GetGameResourceKeys(rom, {}, false).crcKey, QString());

    const QString tiny = dir.filePath(QStringLiteral("tiny.bin"));
    writeBytes(tiny, "a");
    EXPECT_EQ(GetGameResourceKeys(tiny, {}, true).crcKey, QString());
    EXPECT_EQ(GetGameResourceKeys(dir.filePath(QStringLiteral("missing.bin")), {}, true).crcKey, QString());
}

TEST(GameResourceKeys, CrcKeyOfAZipElementComesFromTheArchive)
{
    QTemporaryDir dir;
    writeBytes(dir.filePath(QStringLiteral("game.bin")), "123456789");
    writeBytes(dir.filePath(QStringLiteral("other.bin")), "xy");
    const QString archive = dir.filePath(QStringLiteral("Game.ZIP"));
    QProcess zip;
    zip.setWorkingDirectory(dir.path());
    zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), archive, QStringLiteral("game.bin"), QStringLiteral("other.bin")});
    ASSERT_TRUE(zip.waitForFinished());
    ASSERT_EQ(zip.exitCode(), 0);

    EXPECT_EQ(GetGameResourceKeys(archive, QStringLiteral("game.bin"), true).crcKey, QStringLiteral("CBF43926"));
    EXPECT_EQ(GetGameResourceKeys(archive, QStringLiteral("missing.bin"), true).crcKey, QString());
    EXPECT_EQ(GetGameResourceKeys(archive, QStringLiteral("game.bin"), true).nameKey, QStringLiteral("Game"));

    const QString broken = dir.filePath(QStringLiteral("broken.zip"));
    writeBytes(broken, "not a zip archive");
    EXPECT_EQ(GetGameResourceKeys(broken, QStringLiteral("game.bin"), true).crcKey, QString());
}
