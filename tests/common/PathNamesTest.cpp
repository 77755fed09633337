#include "files/PathNames.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavra;

namespace {

struct PathCase {
    const char* path;
    PathStyle style;
    const char* fileName;       // with extension
    const char* fileStem;       // without extension
    const char* parentFolder;
    const char* baseName;       // without looking on disk
};

constexpr auto W = PathStyle::Windows;
constexpr auto P = PathStyle::Posix;

const PathCase kPathCases[] = {
    {"C:\\Games\\Pac.Man.zip", W, "Pac.Man.zip", "Pac.Man", "C:\\Games\\", "C:\\Games\\Pac.Man"},
    {"C:\\x.zip", W, "x.zip", "x", "C:\\", "C:\\x"},
    {"C:\\Games\\", W, "Games", "Games", "C:\\", ""},
    {"C:\\Games\\Galaga", W, "Galaga", "Galaga", "C:\\Games\\", "Galaga"},
    {"C:\\", W, "C:", "C:", "C:", ""},
    {"Pac.zip", W, "Pac.zip", "Pac", "Pac.zip", "Pac"},
    {"\\\\server\\share", W, "share", "share", "\\\\server\\", "share"},
    {"\\x", W, "x", "x", "\\x", "x"},
    {"C:\\Games\\.hidden", W, ".hidden", ".hidden", "C:\\Games\\", "C:\\Games\\"},
    {"C:\\Games\\name.", W, "name.", "name", "C:\\Games\\", "C:\\Games\\name"},
    // A dot in a folder name counts too: the rules look at the whole text.
    {"C:\\v1.2\\Galaga", W, "Galaga", "Galaga", "C:\\v1.2\\", "C:\\v1"},
    {"", W, "", "", "", ""},
    {"/games/Pac.Man.zip", P, "Pac.Man.zip", "Pac.Man", "/games/", "/games/Pac.Man"},
    {"/x.zip", P, "x.zip", "x", "/", "/x"},
    {"/games/arcade/", P, "arcade", "arcade", "/games/", ""},
    {"/", P, "", "", "/", ""},
    {"Pac.zip", P, "Pac.zip", "Pac", "Pac.zip", "Pac"},
    // The other style's separator is an ordinary character.
    {"/roms/a\\b.zip", P, "a\\b.zip", "a\\b", "/roms/", "/roms/a\\b"},
};

} // namespace

TEST(PathNames, RulesTable)
{
    for (const PathCase& c : kPathCases) {
        const QString path = QString::fromUtf8(c.path);
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileName(path, true, c.style), QString::fromUtf8(c.fileName));
        EXPECT_EQ(FileName(path, false, c.style), QString::fromUtf8(c.fileStem));
        EXPECT_EQ(ParentFolder(path, c.style), QString::fromUtf8(c.parentFolder));
        EXPECT_EQ(BaseName(path, false, c.style), QString::fromUtf8(c.baseName));
    }
}

TEST(PathNames, ExtensionAndWithoutExtension)
{
    const struct {
        const char* name;
        const char* extension;
        const char* without;
    } cases[] = {
        {"pacman.zip", "ZIP", "pacman"},
        {"Pac.Man.Zip", "ZIP", "Pac.Man"},
        {".zip", "", ""},
        {".a.b", "B", ".a"},
        {"README", "", ""},
        {"name.", "", "name"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Extension(QString::fromUtf8(c.name)), QString::fromUtf8(c.extension)) << c.name;
        EXPECT_EQ(WithoutExtension(QString::fromUtf8(c.name)), QString::fromUtf8(c.without)) << c.name;
    }
}

TEST(PathNames, BaseNameLooksUpTheFileOnDisk)
{
    QTemporaryDir dir;
    test::writeBytes(dir.filePath(QStringLiteral("Pac.Man.zip")), "x");
    test::writeBytes(dir.filePath(QStringLiteral("Galaga")), "x");
    EXPECT_EQ(BaseName(dir.filePath(QStringLiteral("Pac.Man.zip")), true, PathStyle::Posix), QStringLiteral("Pac.Man"));
    EXPECT_EQ(BaseName(dir.filePath(QStringLiteral("Galaga")), true, PathStyle::Posix), QStringLiteral("Galaga"));
    EXPECT_EQ(BaseName(dir.filePath(QStringLiteral("missing.zip")), true, PathStyle::Posix), QString());
    EXPECT_EQ(BaseName(dir.path(), true, PathStyle::Posix), QString()); // a folder is no file
}

// A folder named after a file is never the folder holding it or its parent.
TEST(PathNames, FolderNamesMadeForFilesAreNeverDotOrDotDot)
{
    const struct {
        const char* path;
        PathStyle style;
        const char* folder;
    } cases[] = {
        {"/roms/Pac Man.zip", P, "Pac Man"},
        {"/roms/...zip", P, "...zip"},
        {"/roms/..zip", P, "..zip"},
        {"/roms/.zip", P, ".zip"},
        {"/roms/...", P, "_"},
        {"/roms/", P, "roms"},
        {"", P, "_"},
        {"C:\\ROMS\\...ZIP", W, "...ZIP"},
        {"C:\\ROMS\\GAME.ZIP", W, "GAME"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderNameFor(QString::fromUtf8(c.path), c.style), QString::fromUtf8(c.folder)) << c.path;
}
