#include "emulatordefs/DefinitionLibrary.h"
#include "emulatordefs/DefinitionReader.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kavra::test {

namespace {

const QByteArray kMinimal = R"(# a comment
[emulator]
name = Tiny
[find]
program = tiny
[system nes]
name = Nintendo NES
extensions = NES fds
)";

ReadResult ReadText(const QByteArray& text, EmulatorDefinition& definition)
{
    return DefinitionReader::Read(text, QStringLiteral("/defs/tiny.emulator"), definition);
}

TEST(DefinitionReaderTest, ReadsEveryPartOfADefinition)
{
    const QByteArray text = R"([emulator]
name = Multi
package = multi-emu
configuration-file = ~/.multi/multi.cfg
version-arguments = --version --quiet
version-pattern = Multi (\d+\.\d+)

[find]
program = multi
program = multi-sdl
path = ~/bin/multi
flatpak = org.example.Multi
appimage = Multi*.AppImage
core-folder = /usr/lib/cores

[launch]
single-image = yes
full-path = no
zip = yes
parameters = after
prefix = -L {core}
prefix-name = Core

; a system of its own launch options
[system arcade]
name = Arcade
extensions = zip
single-image = no

[core fast]
name = Fast core
file = fast_core
systems = arcade
package = multi-fast

[parameter Scale]
type = range
text = --scale
minimum = 1
maximum = 4
default = 2
step = 1
page-step = 2
versions = >= 1.2, < 2

[parameter Zoom]
type = range
text = --zoom=
minimum = 0.5
maximum = 4
default = 1.5
decimal = yes

[parameter Region]
type = choice
option = NTSC | --region ntsc
option = PAL | --region pal
default = PAL
systems = arcade

[parameter Full screen entry]
type = entry-choice
option = On | fullscreen = 1
option = Off | fullscreen = 0
key-length = 11
group = 3
on = yes
)";
    EmulatorDefinition definition;
    ASSERT_TRUE(ReadText(text, definition)) << ReadText(text, definition).error().text().toStdString();
    EXPECT_EQ(definition.id, QStringLiteral("tiny"));
    EXPECT_EQ(definition.name, QStringLiteral("Multi"));
    EXPECT_EQ(definition.package, QStringLiteral("multi-emu"));
    EXPECT_EQ(definition.configurationFile, QStringLiteral("~/.multi/multi.cfg"));
    EXPECT_EQ(definition.versionArguments, (QStringList{QStringLiteral("--version"), QStringLiteral("--quiet")}));
    EXPECT_EQ(definition.programs, (QStringList{QStringLiteral("multi"), QStringLiteral("multi-sdl")}));
    EXPECT_EQ(definition.paths, QStringList{QStringLiteral("~/bin/multi")});
    EXPECT_EQ(definition.flatpaks, QStringList{QStringLiteral("org.example.Multi")});
    EXPECT_EQ(definition.appImages, QStringList{QStringLiteral("Multi*.AppImage")});
    EXPECT_EQ(definition.launch.parametersBefore, false);
    EXPECT_EQ(definition.launch.prefix, QStringLiteral("-L {core}"));

    ASSERT_EQ(definition.systems.size(), 1);
    const DefinitionLaunch arcade = definition.systems[0].launch.Over(definition.launch);
    EXPECT_EQ(arcade.singleImage, false); // the system's own
    EXPECT_EQ(arcade.processZips, true);  // the emulator's
    ASSERT_EQ(definition.cores.size(), 1);
    EXPECT_EQ(definition.cores[0].file, QStringLiteral("fast_core"));
    EXPECT_EQ(definition.cores[0].systems, QStringList{QStringLiteral("arcade")});

    ASSERT_EQ(definition.parameters.size(), 4);
    const ParameterRecord& scale = definition.parameters[0].record;
    EXPECT_EQ(scale.strDescription, QStringLiteral("Scale"));
    EXPECT_EQ(scale.bytType, ptAdvancedSwitch);
    EXPECT_EQ(scale.bytAdvancedKind, advancedkindRange);
    EXPECT_EQ(scale.bytValueKind, valuekindInteger);
    EXPECT_EQ(scale.strRangeParameter, QStringLiteral("--scale"));
    EXPECT_EQ(scale.sngDefault, 2.0f);
    EXPECT_EQ(scale.sngLargeIncrement, 2.0f);
    EXPECT_TRUE(definition.parameters[0].versions.Contains(QVersionNumber(1, 5)));
    EXPECT_FALSE(definition.parameters[0].versions.Contains(QVersionNumber(2, 0)));
    EXPECT_EQ(definition.parameters[1].record.bytValueKind, valuekindFloatingPoint);
    EXPECT_EQ(definition.parameters[1].record.sngDefault, 1.5f);

    const ParameterRecord& region = definition.parameters[2].record;
    ASSERT_EQ(region.Options.size(), 2);
    EXPECT_EQ(region.Options[1].strValue, QStringLiteral("--region pal"));
    EXPECT_FALSE(region.Options[0].booDefault);
    EXPECT_TRUE(region.Options[1].booDefault);
    EXPECT_EQ(definition.parameters[2].systems, QStringList{QStringLiteral("arcade")});

    const ParameterRecord& entry = definition.parameters[3].record;
    EXPECT_EQ(entry.bytType, ptAdvancedConfigEntry);
    EXPECT_EQ(entry.intINIEntryLength, 11);
    EXPECT_EQ(entry.Options[0].intINIEntryLength, 11); // each chosen entry matches on its own length
    EXPECT_EQ(entry.intGroup, 3);
    EXPECT_TRUE(entry.booDefault);
}

TEST(DefinitionReaderTest, DefaultsAndLineEnds)
{
    EmulatorDefinition definition;
    QByteArray crlf = kMinimal;
    crlf.replace("\n", "\r\n");
    ASSERT_TRUE(ReadText(crlf, definition));
    EXPECT_EQ(definition.systems[0].extensions, (QStringList{QStringLiteral("nes"), QStringLiteral("fds")}));
    EXPECT_FALSE(definition.launch.singleImage.has_value()); // the defaults come in when it is set up
    EXPECT_TRUE(definition.parameters.isEmpty());
}

struct DamagedCase {
    const char* text; // appended to the minimal definition, which has 8 lines
    qint64 line;
    const char* reason;
};

class DamagedDefinitionTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedDefinitionTest, NamesTheLineAndTheReason)
{
    const DamagedCase& damaged = GetParam();
    EmulatorDefinition definition;
    const ReadResult result = ReadText(kMinimal + damaged.text, definition);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().file, QStringLiteral("/defs/tiny.emulator"));
    EXPECT_EQ(result.error().line, damaged.line) << result.error().text().toStdString();
    EXPECT_TRUE(result.error().reason.contains(QString::fromUtf8(damaged.reason)))
        << result.error().reason.toStdString();
    EXPECT_TRUE(definition.name.isEmpty()); // nothing half-read is handed out
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDefinitionTest,
    ::testing::Values(
        DamagedCase{"[parameter Fast]\ntype = switch\ntext\n", 11, "expected \"key = value\""},
        DamagedCase{"[parameter Fast]\ntype = turbo\ntext = -f\n", 10, "unknown parameter type \"turbo\""},
        DamagedCase{"[parameter Fast]\ntype = switch\ncolour = red\n", 11, "has no key \"colour\""},
        DamagedCase{"[parameter Fast]\ntype = switch\n", 9, "needs \"text\""},
        DamagedCase{"[parameter Fast]\ntype = switch\ntext = -f\non = maybe\n", 12, "must be yes or no"},
        DamagedCase{"[parameter Fast]\ntype = switch\ntext = -f\ntext = -g\n", 12, "given twice"},
        DamagedCase{"[parameter Fast]\ntype = switch\ntext = -f\n[parameter Fast]\n", 12, "is given twice"},
        DamagedCase{"[parameter Scale]\ntype = range\ntext = -s\nminimum = 1\nmaximum = two\ndefault = 1\n", 13,
                    "must be a number"},
        DamagedCase{"[parameter Scale]\ntype = range\ntext = -s\nminimum = 1\nmaximum = 4\ndefault = 9\n", 14,
                    "outside the range"},
        DamagedCase{"[parameter Scale]\ntype = range\ntext = -s\nminimum = 1\nmaximum = 4\n", 9, "needs \"default\""},
        DamagedCase{"[parameter Scale]\ntype = range\ntext = -s\nminimum = 1\nmaximum = 4\ndefault = 1.5\n", 9,
                    "whole numbers"},
        DamagedCase{"[parameter Region]\ntype = choice\noption = NTSC\n", 11, "Description | value"},
        DamagedCase{"[parameter Region]\ntype = choice\noption = NTSC |\n", 11, "first option needs a value"},
        DamagedCase{"[parameter Region]\ntype = choice\n", 9, "at least one \"option\""},
        DamagedCase{"[parameter Region]\ntype = choice\noption = A | -a\ndefault = B\n", 12, "none of the options"},
        DamagedCase{"[parameter Fast]\ntype = switch\ntext = -f\nkey-length = 4\n", 12, "only configuration entries"},
        DamagedCase{"[parameter Fast]\ntype = switch\ntext = -f\nversions = newer\n", 12, "not a version condition"},
        DamagedCase{"[parameter Fast]\ntype = switch\ntext = -f\nsystems = snes\n", 12, "no [system snes]"},
        DamagedCase{"[parameter Fast]\ntype = switch\ntext = -f {core}\n", 11, "unknown place {core}"},
        DamagedCase{"[parameter Fast]\ntype = switch\ntext = -f {game}\n", 11, "unknown place {game}"},
        DamagedCase{"[launch]\nparameters = middle\n", 10, "before or after"},
        DamagedCase{"[colours]\n", 9, "unknown section [colours]"},
        DamagedCase{"[parameter]\n", 9, "needs a name"},
        DamagedCase{"[find]\n", 9, "[find] is given twice"},
        DamagedCase{"[emulator\n", 9, "section heading"},
        DamagedCase{"[core fast]\nname = Fast\nfile = fast_libretro\nsystems = nes\n", 2,
                    "need a \"core-folder\""},
        DamagedCase{"[system snes]\nname = SNES\n[emulator]\n", 11, "is given twice"}));

TEST(DefinitionReaderTest, RefusesWhatIsNoDefinition)
{
    EmulatorDefinition definition;
    EXPECT_TRUE(ReadText("", definition).error().reason.contains(QStringLiteral("no [emulator]")));
    EXPECT_TRUE(ReadText("name = x\n", definition).error().reason.contains(QStringLiteral("before the first")));
    const ReadResult noSystem = ReadText("[emulator]\nname = X\n[find]\nprogram = x\n", definition);
    EXPECT_EQ(noSystem.error().line, 1);
    EXPECT_TRUE(noSystem.error().reason.contains(QStringLiteral("no [system]")));
    const ReadResult noFind = ReadText("[emulator]\nname = X\n[system a]\nname = A\n", definition);
    EXPECT_TRUE(noFind.error().reason.contains(QStringLiteral("[find]")));
    const ReadResult folder = ReadText("[emulator]\nname = X\n[find]\nprogram = /usr/bin/x\n", definition);
    EXPECT_EQ(folder.error().line, 4);
    const ReadResult pattern =
        ReadText(kMinimal + "[emulator]\n", definition); // a second heading of the same section
    EXPECT_EQ(pattern.error().line, 9);
    const ReadResult noGroup = ReadText(
        "[emulator]\nname = X\nversion-arguments = -v\nversion-pattern = X [0-9]+\n[find]\nprogram = x\n[system a]\nname = A\n",
        definition);
    EXPECT_EQ(noGroup.error().line, 4);
}

class DefinitionLibraryTest : public ::testing::Test {
protected:
    void Write(const QString& folder, const QString& name, const QByteArray& text)
    {
        writeBytes(folder + u'/' + name, text);
    }
    QTemporaryDir shipped;
    QTemporaryDir user;
};

TEST_F(DefinitionLibraryTest, UserFilesAddAndReplaceAndADamagedOneIsLeftOut)
{
    Write(shipped.path(), QStringLiteral("alpha.emulator"), QByteArray(kMinimal).replace("Tiny", "Alpha"));
    Write(shipped.path(), QStringLiteral("beta.emulator"), QByteArray(kMinimal).replace("Tiny", "Beta"));
    Write(shipped.path(), QStringLiteral("gamma.emulator"), QByteArray(kMinimal).replace("Tiny", "Gamma"));
    Write(shipped.path(), QStringLiteral("notes.txt"), "not a definition");
    Write(user.path(), QStringLiteral("Beta.emulator"), QByteArray(kMinimal).replace("Tiny", "My Beta"));
    Write(user.path(), QStringLiteral("delta.emulator"), QByteArray(kMinimal).replace("Tiny", "Delta"));
    // Damaged on its fifth line: the shipped one stays.
    Write(user.path(), QStringLiteral("gamma.emulator"), "[emulator]\nname = G\n[find]\nprogram = g\nbroken line\n");

    const DefinitionLibrary library = DefinitionLibrary::Load({shipped.path(), user.path()});
    QStringList names;
    for (const EmulatorDefinition& definition : library.definitions())
        names.append(definition.name);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Alpha"), QStringLiteral("My Beta"), QStringLiteral("Delta"),
                                  QStringLiteral("Gamma")}));
    ASSERT_EQ(library.errors().size(), 1);
    EXPECT_EQ(library.errors()[0].file, user.filePath(QStringLiteral("gamma.emulator")));
    EXPECT_EQ(library.errors()[0].line, 5);
    EXPECT_EQ(library.Find(QStringLiteral("my beta")), library.Find(QStringLiteral("BETA")));
    EXPECT_EQ(library.Find(QStringLiteral("omega")), nullptr);
}

TEST_F(DefinitionLibraryTest, AMissingFolderIsNoError)
{
    const DefinitionLibrary library = DefinitionLibrary::Load({shipped.filePath(QStringLiteral("none")), QString()});
    EXPECT_TRUE(library.definitions().isEmpty());
    EXPECT_TRUE(library.errors().isEmpty());
    EXPECT_EQ(DefinitionLibrary::Folders(QStringLiteral("/usr/share/kavra"), QStringLiteral("/home/me/Kavra")),
              (QStringList{QStringLiteral("/usr/share/kavra/emulators"), QStringLiteral("/home/me/Kavra/emulators")}));
}

// The shipped definitions: all read, and each can be installed from somewhere.
TEST(ShippedDefinitionsTest, AllReadAndNameTheirProgramAndSystems)
{
    const DefinitionLibrary library =
        DefinitionLibrary::Load({QStringLiteral(KAVRA_DATA_DIR "/") + QLatin1String(DefinitionLibrary::FolderName)});
    for (const ReadError& error : library.errors())
        ADD_FAILURE() << error.text().toStdString();
    QStringList ids;
    for (const EmulatorDefinition& definition : library.definitions()) {
        ids.append(definition.id);
        EXPECT_FALSE(definition.package.isEmpty()) << definition.id.toStdString();
        for (const DefinitionSystem& system : definition.systems)
            EXPECT_TRUE(!system.extensions.isEmpty() || system.launch.Over(definition.launch).singleImage == false)
                << definition.id.toStdString() << ' ' << system.id.toStdString();
    }
    for (const char* id : {"retroarch", "mame", "fceux", "nestopia", "mednafen", "mgba", "stella", "dosbox", "hatari",
                           "vice", "fuse", "openmsx", "scummvm", "dolphin", "ppsspp", "desmume", "atari800", "fs-uae"})
        EXPECT_TRUE(ids.contains(QString::fromLatin1(id))) << id;
}

TEST(VersionRangeTest, ConditionsAndUnknownVersions)
{
    VersionRange range;
    QString error;
    ASSERT_TRUE(VersionRange::Parse(QStringLiteral(">= 0.10, < 1"), range, error));
    EXPECT_TRUE(range.Contains(QVersionNumber(0, 10, 1)));
    EXPECT_FALSE(range.Contains(QVersionNumber(0, 9)));
    EXPECT_FALSE(range.Contains(QVersionNumber(1)));
    EXPECT_FALSE(range.Contains(QVersionNumber())); // cannot tell
    ASSERT_TRUE(VersionRange::Parse(QString(), range, error));
    EXPECT_TRUE(range.Contains(QVersionNumber()));
    EXPECT_FALSE(VersionRange::Parse(QStringLiteral(">= 1.x"), range, error));
    EXPECT_FALSE(VersionRange::Parse(QStringLiteral("1.2"), range, error));
    EXPECT_EQ(VersionRange::FromText(QStringLiteral("0.74-3")), QVersionNumber(0, 74));
    EXPECT_EQ(VersionRange::FromText(QStringLiteral("v1.14.0")), QVersionNumber(1, 14, 0));
    EXPECT_TRUE(VersionRange::FromText(QStringLiteral("unknown")).isNull());
}

} // namespace

} // namespace kavra::test
