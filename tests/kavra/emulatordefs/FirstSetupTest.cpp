// The "Set up Kavra" wizard's engine: which systems it offers, which folders
// it recognises, and what Finish adds and saves.
#include "../cli/CliFixture.h"
#include "emulatordefs/FirstSetup.h"
#include "resources/NativeResourceEntry.h"
#include "resources/ResourceFormat.h"
#include "support/TestFiles.h"
#include "resources/GameNameManager.h"

#include <QDir>
#include <QFile>

namespace kavra::test {

namespace {

PresetList::Row Row(const char* system, const char* definition, const char* title, bool installed,
                    const char* core = "")
{
    PresetList::Row row;
    row.system = QString::fromUtf8(system);
    row.systemId = row.system.section(u' ', -1).toLower();
    row.definitionId = QString::fromUtf8(definition);
    row.coreId = QString::fromUtf8(core);
    row.title = QString::fromUtf8(title);
    row.installed = installed;
    return row;
}

FirstSetup::System SystemNamed(const char* name, QStringList ids)
{
    FirstSetup::System system;
    system.name = QString::fromUtf8(name);
    system.ids = std::move(ids);
    return system;
}

} // namespace

TEST(FirstSetup, SystemsWithAFoundEmulatorSuggestingADedicatedProgram)
{
    const QList<PresetList::Row> rows{
        Row("Atari 2600", "mame", "MAME", true),         Row("Nintendo NES", "mame", "MAME", true),
        Row("Arcade", "mame", "MAME", true),             Row("Atari 2600", "retroarch", "RetroArch Stella", true, "stella"),
        Row("Atari 2600", "stella", "Stella", true),     Row("Nintendo NES", "fceux", "FCEUX", false),
        Row("Game Boy", "mgba", "mGBA", false),
    };
    const QList<FirstSetup::System> systems = FirstSetup::Systems(rows);
    QStringList shown;
    for (const FirstSetup::System& system : systems) {
        QStringList titles;
        for (const PresetList::Row& row : system.emulators)
            titles.append(row.title);
        shown.append(system.name + QStringLiteral(": ") + titles.join(QStringLiteral(", ")));
    }
    // No Game Boy: nothing of it was found. The NES keeps MAME, its only found one.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Arcade: MAME"),
                                  QStringLiteral("Atari 2600: Stella, MAME, RetroArch Stella"),
                                  QStringLiteral("Nintendo NES: MAME")}));
}

TEST(FirstSetup, FolderNamesThatNameASystem)
{
    const FirstSetup::System nes = SystemNamed("Nintendo NES", {QStringLiteral("nes")});
    const FirstSetup::System snes = SystemNamed("Super Nintendo", {QStringLiteral("snes")});
    const FirstSetup::System atari = SystemNamed("Atari 2600", {QStringLiteral("a2600")});
    const FirstSetup::System megaDrive = SystemNamed("Sega Mega Drive", {QStringLiteral("md"), QStringLiteral("genesis")});
    struct Case {
        const char* folder;
        const FirstSetup::System& system;
        bool names;
    };
    const Case cases[] = {
        {"NES", nes, true},           {"nintendo_nes", nes, true},   {"Nintendo NES", nes, true},
        {"SNES", nes, false},         {"Nintendo", snes, false},     {"nes games", nes, false},
        {"Atari 2600", atari, true},  {"atari2600", atari, true},    {"a2600", atari, true},
        {"2600", atari, true},        {"Mega Drive", megaDrive, true}, {"Genesis", megaDrive, true},
        {"", nes, false},             {"...", nes, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstSetup::FolderNames(QString::fromUtf8(c.folder), c.system), c.names)
            << c.folder << " / " << c.system.name.toStdString();
}

class FirstSetupTest : public CliFixture {
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(TempFile("bin")));
        ASSERT_TRUE(QDir().mkpath(TempFile("definitions")));
        for (const char* program : {"nesemu", "vcsemu"}) {
            const QString path = TempFile(QStringLiteral("bin/") + QLatin1String(program));
            writeBytes(path, "#!/bin/sh\nexit 0\n");
            ASSERT_TRUE(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner));
        }
        writeBytes(TempFile("definitions/nesemu.emulator"),
                   "[emulator]\nname = NesEmu\n[find]\nprogram = nesemu\n[system nes]\nname = Nintendo NES\n"
                   "extensions = nes\n");
        writeBytes(TempFile("definitions/vcsemu.emulator"),
                   "[emulator]\nname = VcsEmu\n[find]\nprogram = vcsemu\n[system a2600]\nname = Atari 2600\n"
                   "extensions = a26 bin\n");
        for (const char* file : {"roms/NES/alpha.nes", "roms/NES/beta.nes", "roms/NES/notes.txt",
                                 "roms/atari_2600/gamma.a26", "roms/Game Boy/delta.gb"})
            writeBytes(TempFile(QString::fromLatin1(file)), "game");
        DetectionEnvironment environment;
        environment.pathFolders = {TempFile("bin")};
        environment.home = TempFile("home");
        found = FoundEmulators::Find(DefinitionLibrary::Load({TempFile("definitions")}), environment);
        systems = FirstSetup::Systems(found.rows());
        ASSERT_EQ(systems.size(), 2);
    }

    FoundEmulators found;
    QList<FirstSetup::System> systems;
};

TEST_F(FirstSetupTest, OneFolderWithASubfolderPerSystem)
{
    const QHash<QString, QString> folders = FirstSetup::RecogniseFolders(TempFile("roms"), systems);
    EXPECT_EQ(folders.size(), 2);
    EXPECT_EQ(folders.value(QStringLiteral("Nintendo NES")), TempFile("roms/NES"));
    EXPECT_EQ(folders.value(QStringLiteral("Atari 2600")), TempFile("roms/atari_2600"));
}

// Finish makes the emulators, scans each folder with its system's extensions,
// names games from a resource file of an emulator of the same system, and
// saves: another program reading the files sees it all.
TEST_F(FirstSetupTest, FinishAddsTheEmulatorsAndTheirGamesAndSaves)
{
    const int older = AddEmulator(QStringLiteral("NesEmu"), QStringLiteral("/bin/true"));
    context.catalogue.emulator(EmulatorId(older)).strSystem = QStringLiteral("Nintendo NES");
    const QString resource = TempFile("nes.krf");
    writeBytes(resource, (kNativeResourceHeader + QStringLiteral("\r\n")
                          + NativeResourceEntry{QStringLiteral("alpha"), QStringLiteral("Alpha Quest"), {}, {}, {}, {},
                                                {}, {}, QStringLiteral("1"), false}
                                .toLine()
                          + QStringLiteral("\r\n"))
                             .toUtf8());
    (void)GameNameManager(context).ServeEmulator(older, resource);
    SaveCatalogue();

    const QList<FirstSetup::Choice> choices{{systems[0].emulators.first(), TempFile("roms/atari_2600")},
                                            {systems[1].emulators.first(), TempFile("roms/NES")}};
    const FirstSetup::Outcome outcome = FirstSetup::Apply(context, found, choices, {});
    EXPECT_TRUE(outcome.problems.isEmpty()) << outcome.problems.join(u'\n').toStdString();
    EXPECT_TRUE(outcome.saved.ok()) << outcome.saved.text().toStdString();
    EXPECT_FALSE(outcome.stopped);
    ASSERT_EQ(outcome.emulators.size(), 2);
    EXPECT_EQ(outcome.games, 3); // not notes.txt, not the Game Boy's

    const QStringList nes = Tsv(QStringLiteral("games"), {QStringLiteral("--emulator"), QStringLiteral("NesEmu (2)")});
    ASSERT_EQ(nes.size(), 3) << nes.join(u'\n').toStdString();
    EXPECT_TRUE(nes.join(u'\n').contains(QStringLiteral("Alpha Quest"))) << "named from the NES resource file";
    EXPECT_TRUE(nes.join(u'\n').contains(TempFile("roms/NES/beta.nes")));
    const QStringList atari = Tsv(QStringLiteral("games"), {QStringLiteral("--emulator"), QStringLiteral("VcsEmu")});
    ASSERT_EQ(atari.size(), 2) << atari.join(u'\n').toStdString();
    const QStringList emulators = Tsv(QStringLiteral("emulators"));
    EXPECT_TRUE(emulators.join(u'\n').contains(TempFile("bin/vcsemu")));
}

// A system without a folder gets its emulator alone; a folder that is gone is a problem, not a stop.
TEST_F(FirstSetupTest, WithoutAFolderOrWithAMissingOne)
{
    const QList<FirstSetup::Choice> choices{{systems[0].emulators.first(), QString()},
                                            {systems[1].emulators.first(), TempFile("gone")}};
    const FirstSetup::Outcome outcome = FirstSetup::Apply(context, found, choices, {});
    EXPECT_EQ(outcome.emulators.size(), 2);
    EXPECT_EQ(outcome.games, 0);
    ASSERT_EQ(outcome.problems.size(), 1);
    EXPECT_TRUE(outcome.problems[0].contains(TempFile("gone"))) << outcome.problems[0].toStdString();
    EXPECT_TRUE(outcome.saved.ok());
    EXPECT_EQ(Tsv(QStringLiteral("emulators")).size(), 3) << "both emulators are saved";
}

} // namespace kavra::test
