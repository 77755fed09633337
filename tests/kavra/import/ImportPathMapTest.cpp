/*
 * Tests ImportPathMap in three ways: parsing "old=new" text into one mapping, rewriting strings by
 * their longest matching prefix, and applying a map to every path-holding field of an
 * EmulatorRecord. The cases pin the matching rules. Windows-style prefixes ignore case and POSIX
 * ones do not. Only whole path components match. A match counts only where a path begins inside a
 * parameter string, and text that no mapping reaches comes back unchanged.
 */
#include "catalogue/EmulatorRecord.h"
#include "import/ImportPathMap.h"

#include <gtest/gtest.h>

using namespace kavra;

namespace {

TEST(ImportPathMap, ParsesOldEqualsNew)
{
    // The split is at the first "=", so "C:\x=/y=z" gives from "C:\x" and to "/y=z": the new side
    // may hold an equals sign, the old side may not.
    const auto mapping = ImportPathMap::Parse(QStringLiteral("C:\\x=/y=z"));
    ASSERT_TRUE(mapping.has_value());
    EXPECT_EQ(mapping->from, QStringLiteral("C:\\x"));
    EXPECT_EQ(mapping->to, QStringLiteral("/y=z"));
    // An empty old side, an empty new side, no "=" at all, or empty text each give no mapping.
    for (const char* text : {"=b", "a=", "ab", ""})
        EXPECT_FALSE(ImportPathMap::Parse(QString::fromLatin1(text)).has_value()) << text;
}

TEST(ImportPathMap, RewritesTheLongestMatchingPrefix)
{
    // The MAME case matches both "C:\Emus" and "C:\Emus\mame" and must come out as "/opt/mame", so
    // the longer prefix wins even though it is listed second.
    const ImportPathMap map(QList<ImportPathMap::Mapping>{{"C:\\Emus", "/home/me/emus"},
                             {"C:\\Emus\\mame", "/opt/mame"},
                             {"/home/old", "/home/new"},
                             {"D:\\", "/mnt/d/"},
                             {"E:\\Roms", "F:\\Roms"}});
    // The "D:\" to "/mnt/d/" case expects "/mnt/d/games/x.zip", so a trailing separator on both
    // sides yields no doubled slash.
    const struct {
        const char* text;
        const char* mapped;
    } cases[] = {
        {"C:\\Emus\\nes\\nes.exe", "/home/me/emus/nes/nes.exe"},
        {"c:\\emus\\MAME\\mame.exe", "/opt/mame/mame.exe"}, // Windows paths ignore case
        {"C:\\Emus", "/home/me/emus"},
        {"C:\\Emusic\\x", "C:\\Emusic\\x"},                  // only whole names
        {"/home/old/roms", "/home/new/roms"},
        {"/home/OLD/roms", "/home/OLD/roms"},                // POSIX paths do not
        {"/home/older", "/home/older"},
        {"-cfg C:\\Emus\\a.ini", "-cfg /home/me/emus/a.ini"},
        {"-rompath=\"/home/old/r\"", "-rompath=\"/home/new/r\""},
        {"-x/home/old", "-x/home/old"},                      // not where a path starts
        {"D:\\games\\x.zip", "/mnt/d/games/x.zip"},
        {"E:\\Roms\\a\\b", "F:\\Roms\\a\\b"},                // Windows to Windows keeps "\"
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(map.Map(QString::fromUtf8(c.text)), QString::fromUtf8(c.mapped)) << c.text;
}

TEST(ImportPathMap, ReachesEveryPathOfAnEmulator)
{
    EmulatorRecord e;
    e.strName = QStringLiteral("C:\\Emus");
    e.strEXE = QStringLiteral("C:\\Emus\\a.exe");
    e.strIconFile = QStringLiteral("C:\\Emus\\a.ico");
    e.strExtractDirectory = QStringLiteral("C:\\Emus\\tmp");
    e.MediaLocations = {{"Snap", "Snap", "C:\\Emus\\snap", mediatypePicture, false}};
    e.Parameters[0].strParameter = QStringLiteral("-cfg C:\\Emus\\a.ini");
    e.Parameters[0].strRangeParameter = QStringLiteral("path=C:\\Emus\\r");
    e.Parameters[0].Options[0].strValue = QStringLiteral("-rom C:\\Emus\\roms");
    // A temporary map is applied in place, rewriting only path fields: strName holds the same text
    // as the prefix yet must stay as it was.
    ImportPathMap(QList<ImportPathMap::Mapping>{{"C:\\Emus", "/e"}}).Apply(e);
    EXPECT_EQ(e.strName, QStringLiteral("C:\\Emus")); // a name is no path
    EXPECT_EQ(e.strEXE, QStringLiteral("/e/a.exe"));
    EXPECT_EQ(e.strIconFile, QStringLiteral("/e/a.ico"));
    EXPECT_EQ(e.strExtractDirectory, QStringLiteral("/e/tmp"));
    EXPECT_EQ(e.MediaLocations.first().strSearchPath, QStringLiteral("/e/snap"));
    EXPECT_EQ(e.Parameters[0].strParameter, QStringLiteral("-cfg /e/a.ini"));
    EXPECT_EQ(e.Parameters[0].strRangeParameter, QStringLiteral("path=/e/r"));
    EXPECT_EQ(e.Parameters[0].Options[0].strValue, QStringLiteral("-rom /e/roms"));
}

} // namespace
