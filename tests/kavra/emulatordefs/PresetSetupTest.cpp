#include "../cli/CliFixture.h"
#include "emulatordefs/DefinitionReader.h"
#include "emulatordefs/PresetList.h"
#include "emulatordefs/PresetSetup.h"
#include "emulators/EmulatorEdits.h"

#include <gtest/gtest.h>

namespace kavra::test {

namespace {

const QByteArray kArcade = R"([emulator]
name = Arcadia
configuration-file = ~/.arcadia/arcadia.ini
[find]
program = arcadia
[launch]
prefix = {system} -cart
prefix-name = System and slot
[system arcade]
name = Arcade
extensions = zip
single-image = no
full-path = no
zip = yes
[system nes]
name = Nintendo NES
extensions = nes
[parameter ROM folder]
type = switch
text = -rompath {roms}
on = yes
systems = arcade
[parameter Window]
type = switch
text = -window
[parameter Scale]
type = range
text = -scale
minimum = 1
maximum = 4
default = 2
versions = >= 0.200
[parameter Old scale]
type = switch
text = -prescale 2
versions = < 0.200
)";

const QByteArray kFrontEnd = R"([emulator]
name = Front
[find]
program = front
core-folder = /cores
[launch]
prefix = -L {core}
prefix-name = Core
parameters = after
[system nes]
name = Nintendo NES
extensions = nes
[system gb]
name = Game Boy
extensions = gb
[core quick]
name = Quick
file = quick_libretro
systems = nes gb
package = libretro-quick
[core exact]
name = Exact
file = exact_libretro
systems = nes
package = libretro-exact
[core boy]
name = Boy
file = boy_libretro
systems = gb
)";

class PresetSetupTest : public CliFixture {
protected:
    EmulatorDefinition Read(const QByteArray& text)
    {
        EmulatorDefinition definition;
        const ReadResult read = DefinitionReader::Read(text, QStringLiteral("x.emulator"), definition);
        EXPECT_TRUE(read) << read.error().text().toStdString();
        return definition;
    }

    PresetSetup::Made Make(const EmulatorDefinition& definition, const EmulatorDetection& detection,
                           const PresetSetup::Request& request)
    {
        DetectionEnvironment environment;
        environment.home = QStringLiteral("/home/me");
        return PresetSetup::Make(definition, detection, request, EmulatorEdits::NewEmulator(context), environment);
    }

    static EmulatorDetection Found(const QString& program, QList<EmulatorDetection::Core> cores = {})
    {
        EmulatorDetection detection;
        detection.program = program;
        detection.foundBy = EmulatorDetection::FoundBy::Path;
        detection.cores = std::move(cores);
        return detection;
    }

    static PresetSetup::Request ForSystem(const QString& system)
    {
        PresetSetup::Request request;
        request.system = system;
        return request;
    }

    static QStringList Texts(const QList<ParameterRecord>& parameters)
    {
        QStringList texts;
        for (const ParameterRecord& parameter : parameters)
            texts.append(parameter.strParameter + parameter.strRangeParameter);
        return texts;
    }
};

TEST_F(PresetSetupTest, ASystemOfAMultiSystemEmulator)
{
    const EmulatorDefinition definition = Read(kArcade);
    EmulatorDetection detection = Found(QStringLiteral("/usr/games/arcadia"));
    detection.version = QStringLiteral("0.251 (unknown)");
    PresetSetup::Request request;
    request.system = QStringLiteral("Nintendo NES");
    const PresetSetup::Made made = Make(definition, detection, request);
    ASSERT_TRUE(made.ok()) << made.problem.toStdString();
    ASSERT_EQ(made.emulators.size(), 1);
    const EmulatorRecord& emulator = made.emulators[0].emulator;
    EXPECT_EQ(emulator.strName, QStringLiteral("Arcadia (Nintendo NES)"));
    EXPECT_EQ(emulator.strSystem, QStringLiteral("Nintendo NES"));
    EXPECT_EQ(emulator.strVersion, QStringLiteral("0.251 (unknown)"));
    EXPECT_EQ(emulator.strEXE, QStringLiteral("/usr/games/arcadia"));
    EXPECT_EQ(emulator.strConfigurationFile, QStringLiteral("/home/me/.arcadia/arcadia.ini"));
    EXPECT_TRUE(emulator.booSingleImage);
    EXPECT_TRUE(emulator.booIncludeFullPath);
    EXPECT_FALSE(emulator.booProcessZips);
    EXPECT_TRUE(emulator.booParametersBeforeFile);
    EXPECT_TRUE(emulator.booDirectLaunch);
    // The prefix first, then the parameters for this system and version.
    EXPECT_EQ(Texts(emulator.Parameters), (QStringList{QStringLiteral("nes -cart"), QStringLiteral("-window"),
                                                       QStringLiteral("-scale")}));
    EXPECT_EQ(emulator.Parameters[0].bytType, ptFilenamePrefix);
    EXPECT_EQ(emulator.Parameters[0].strDescription, QStringLiteral("System and slot"));
    EXPECT_EQ(made.emulators[0].extensions, QStringList{QStringLiteral("nes")});
    EXPECT_TRUE(made.emulators[0].notes.isEmpty());
}

TEST_F(PresetSetupTest, TheRomFolderIsQuotedOrItsParameterLeftOut)
{
    const EmulatorDefinition definition = Read(kArcade);
    PresetSetup::Request request;
    request.system = QStringLiteral("arcade");
    request.version = QStringLiteral("0.150");
    PresetSetup::Made made = Make(definition, Found(QStringLiteral("/usr/games/arcadia")), request);
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(Texts(made.emulators[0].emulator.Parameters),
              (QStringList{QStringLiteral("arcade -cart"), QStringLiteral("-window"), QStringLiteral("-prescale 2")}));
    ASSERT_EQ(made.emulators[0].notes.size(), 1);
    EXPECT_TRUE(made.emulators[0].notes[0].contains(QStringLiteral("ROM folder")));
    EXPECT_FALSE(made.emulators[0].emulator.booSingleImage);
    EXPECT_TRUE(made.emulators[0].emulator.booProcessZips);

    request.romFolder = QStringLiteral("/home/me/my roms");
    made = Make(definition, Found(QStringLiteral("/usr/games/arcadia")), request);
    EXPECT_EQ(made.emulators[0].emulator.Parameters[1].strParameter, QStringLiteral("-rompath '/home/me/my roms'"));
    EXPECT_TRUE(made.emulators[0].emulator.Parameters[1].booDefault);
}

TEST_F(PresetSetupTest, AnUnknownVersionLeavesOutTheParametersForParticularVersions)
{
    const PresetSetup::Made made =
        Make(Read(kArcade), Found(QStringLiteral("/usr/games/arcadia")), ForSystem(QStringLiteral("nes")));
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(Texts(made.emulators[0].emulator.Parameters),
              (QStringList{QStringLiteral("nes -cart"), QStringLiteral("-window")}));
    ASSERT_EQ(made.emulators[0].notes.size(), 1);
    EXPECT_TRUE(made.emulators[0].notes[0].contains(QStringLiteral("Scale (>= 0.200), Old scale (< 0.200)")));
}

TEST_F(PresetSetupTest, WhatCannotBeMade)
{
    const EmulatorDefinition arcade = Read(kArcade);
    EmulatorDetection missing;
    missing.lookedIn = {QStringLiteral("PATH: arcadia")};
    EXPECT_TRUE(Make(arcade, missing, ForSystem(QStringLiteral("nes"))).problem.contains(QStringLiteral("not installed")));
    // Given a program, it is set up all the same.
    PresetSetup::Request given = ForSystem(QStringLiteral("nes"));
    given.program = QStringLiteral("/opt/arcadia/arcadia");
    EXPECT_EQ(Make(arcade, missing, given).emulators.value(0).emulator.strEXE, given.program);

    const EmulatorDetection found = Found(QStringLiteral("/usr/games/arcadia"));
    EXPECT_TRUE(Make(arcade, found, {}).problem.contains(QStringLiteral("runs several systems")));
    EXPECT_TRUE(Make(arcade, found, ForSystem(QStringLiteral("snes"))).problem.contains(QStringLiteral("does not run \"snes\"")));
    PresetSetup::Request cores = ForSystem(QStringLiteral("nes"));
    cores.cores = {QStringLiteral("quick")};
    EXPECT_TRUE(Make(arcade, found, cores).problem.contains(QStringLiteral("loads no cores")));
}

TEST_F(PresetSetupTest, AFrontEndMakesOneEmulatorPerCore)
{
    const EmulatorDefinition definition = Read(kFrontEnd);
    const EmulatorDetection detection =
        Found(QStringLiteral("/usr/bin/front"), {{QStringLiteral("quick"), QStringLiteral("/cores/quick_libretro.so")},
                                                  {QStringLiteral("exact"), QString()},
                                                  {QStringLiteral("boy"), QStringLiteral("/my cores/boy_libretro.so")}});
    PresetSetup::Made made = Make(definition, detection, {});
    ASSERT_TRUE(made.ok()) << made.problem.toStdString();
    ASSERT_EQ(made.emulators.size(), 2); // the installed ones, each for its first system
    EXPECT_EQ(made.emulators[0].emulator.strName, QStringLiteral("Front Quick"));
    EXPECT_EQ(made.emulators[0].emulator.strSystem, QStringLiteral("Nintendo NES"));
    EXPECT_EQ(made.emulators[0].emulator.Parameters[0].strParameter, QStringLiteral("-L /cores/quick_libretro.so"));
    EXPECT_FALSE(made.emulators[0].emulator.booParametersBeforeFile);
    EXPECT_EQ(made.emulators[1].emulator.strName, QStringLiteral("Front Boy"));
    EXPECT_EQ(made.emulators[1].emulator.Parameters[0].strParameter, QStringLiteral("-L '/my cores/boy_libretro.so'"));

    // A system chooses its cores, and names the emulator's system.
    made = Make(definition, detection, ForSystem(QStringLiteral("gb")));
    ASSERT_EQ(made.emulators.size(), 2);
    EXPECT_EQ(made.emulators[0].emulator.strSystem, QStringLiteral("Game Boy"));
    EXPECT_EQ(made.emulators[0].extensions, QStringList{QStringLiteral("gb")});

    PresetSetup::Request request;
    request.cores = {QStringLiteral("exact")};
    made = Make(definition, detection, request);
    EXPECT_TRUE(made.problem.contains(QStringLiteral("Exact core of Front is not installed")));
    EXPECT_TRUE(made.problem.contains(QStringLiteral("libretro-exact")));
    request.cores = {QStringLiteral("quick"), QStringLiteral("boy")};
    request.name = QStringLiteral("Mine");
    EXPECT_TRUE(Make(definition, detection, request).problem.contains(QStringLiteral("one emulator only")));

    const EmulatorDetection noCores =
        Found(QStringLiteral("/usr/bin/front"), {{QStringLiteral("quick"), {}}, {QStringLiteral("exact"), {}},
                                                  {QStringLiteral("boy"), {}}});
    const QString none = Make(definition, noCores, ForSystem(QStringLiteral("nes"))).problem;
    EXPECT_TRUE(none.contains(QStringLiteral("no core of Front for Nintendo NES is installed"))) << none.toStdString();
    EXPECT_TRUE(none.contains(QStringLiteral("libretro-quick, libretro-exact")));
}

TEST_F(PresetSetupTest, AddingIsAllOrNothing)
{
    const EmulatorDefinition definition = Read(kFrontEnd);
    const EmulatorDetection detection =
        Found(QStringLiteral("/usr/bin/front"), {{QStringLiteral("quick"), QStringLiteral("/cores/quick_libretro.so")},
                                                  {QStringLiteral("exact"), QStringLiteral("/cores/exact_libretro.so")},
                                                  {QStringLiteral("boy"), QString()}});
    AddEmulator(QStringLiteral("front exact"), QStringLiteral("/bin/true"));
    const qsizetype before = context.catalogue.EmulatorCount();
    const PresetSetup::Made made = Make(definition, detection, ForSystem(QStringLiteral("nes")));
    ASSERT_EQ(made.emulators.size(), 2);
    const PresetSetup::Added refused = PresetSetup::Add(context, made.emulators);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(context.catalogue.EmulatorCount(), before);

    PresetSetup::Request one = ForSystem(QStringLiteral("nes"));
    one.cores = {QStringLiteral("quick")};
    const PresetSetup::Added added = PresetSetup::Add(context, Make(definition, detection, one).emulators);
    ASSERT_TRUE(added.ok()) << added.problem.toStdString();
    ASSERT_EQ(added.indices.size(), 1);
    const EmulatorRecord& stored = context.catalogue.emulator(EmulatorId(added.indices[0]));
    EXPECT_EQ(stored.strName, QStringLiteral("Front Quick"));
    ASSERT_EQ(stored.Parameters.size(), 1);
    EXPECT_EQ(stored.Parameters[0].bytType, ptFilenamePrefix); // the parameters are stored too
}

TEST_F(PresetSetupTest, TheListGroupsBySystemWithTheInstalledFirst)
{
    const QList<EmulatorDefinition> definitions{Read(kArcade), Read(kFrontEnd)};
    EmulatorDetection arcadia = Found(QStringLiteral("/usr/games/arcadia"));
    arcadia.version = QStringLiteral("0.251");
    const EmulatorDetection front =
        Found(QStringLiteral("/usr/bin/front"), {{QStringLiteral("quick"), {}},
                                                  {QStringLiteral("exact"), QStringLiteral("/cores/exact_libretro.so")},
                                                  {QStringLiteral("boy"), {}}});
    const QList<PresetList::Row> rows = PresetList::Rows(definitions, {arcadia, front});
    QStringList shown;
    for (const PresetList::Row& row : rows)
        shown.append(QStringLiteral("%1: %2%3").arg(row.system, row.title, row.installed ? QString() : QStringLiteral(" (no)")));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Arcade: Arcadia"), QStringLiteral("Game Boy: Front Boy (no)"),
                                  QStringLiteral("Game Boy: Front Quick (no)"), QStringLiteral("Nintendo NES: Arcadia"),
                                  QStringLiteral("Nintendo NES: Front Exact"),
                                  QStringLiteral("Nintendo NES: Front Quick (no)")}));
    EXPECT_EQ(rows[4].program, QStringLiteral("/cores/exact_libretro.so"));
    EXPECT_EQ(rows[4].coreId, QStringLiteral("exact"));
    EXPECT_EQ(rows[2].package, QStringLiteral("libretro-quick"));
    EXPECT_EQ(rows[3].version, QStringLiteral("0.251"));

    struct Search {
        const char* text;
        qsizetype count;
    };
    for (const Search& search : {Search{"", 6}, Search{"nes", 3}, Search{"  NES  front ", 2}, Search{"bóy", 2},
                                 Search{"arcadia arcade", 1}, Search{"snes", 0}})
        EXPECT_EQ(PresetList::Matching(rows, QString::fromUtf8(search.text)).size(), search.count) << search.text;
}

} // namespace

} // namespace kavra::test
