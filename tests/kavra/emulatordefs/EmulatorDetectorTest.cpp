#include "emulatordefs/DefinitionReader.h"
#include "emulatordefs/EmulatorDetector.h"
#include "emulatordefs/VersionProbe.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kavra::test {

namespace {

// A machine of the test's own: PATH folders, a home, flatpak exports and
// AppImage folders under one temporary folder.
class EmulatorDetectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment.home = Path(QStringLiteral("home"));
        environment.pathFolders = {Path(QStringLiteral("bin1")), Path(QStringLiteral("bin2"))};
        environment.flatpakExportFolders = {Path(QStringLiteral("flatpak/exports/bin"))};
        environment.appImageFolders = {Path(QStringLiteral("home/Applications"))};
    }

    QString Path(const QString& relative) const { return root.filePath(relative); }

    // A file; `executable` makes it a program.
    void Make(const QString& relative, bool executable = true, const QByteArray& text = "#!/bin/sh\n")
    {
        writeBytes(Path(relative), text);
        if (executable)
            QFile(Path(relative)).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    EmulatorDefinition Definition(const QByteArray& find)
    {
        EmulatorDefinition definition;
        const QByteArray text = "[emulator]\nname = Emu\n[find]\n" + find + "\n[system a]\nname = A\n"
                                "[core fast]\nname = Fast\nfile = fast_libretro\nsystems = a\n"
                                "[core slow]\nname = Slow\nfile = slow_libretro\nsystems = a\n";
        const ReadResult read = DefinitionReader::Read(text, QStringLiteral("emu.emulator"), definition);
        EXPECT_TRUE(read) << read.error().text().toStdString();
        return definition;
    }

    EmulatorDetection Detect(const QByteArray& find)
    {
        return EmulatorDetector(environment).Detect(Definition(find));
    }

    QTemporaryDir root;
    DetectionEnvironment environment;
};

TEST_F(EmulatorDetectorTest, TheFirstPathFolderWithAProgramWins)
{
    Make(QStringLiteral("bin1/emu"), false); // not a program
    Make(QStringLiteral("bin2/emu"));
    Make(QStringLiteral("bin1/emu-sdl"));
    const EmulatorDetection found = Detect("program = emu\nprogram = emu-sdl\ncore-folder = /none");
    EXPECT_EQ(found.program, Path(QStringLiteral("bin2/emu")));
    EXPECT_EQ(found.foundBy, EmulatorDetection::FoundBy::Path);
}

TEST_F(EmulatorDetectorTest, FixedPathsFlatpaksAndAppImagesInTurn)
{
    const QByteArray find = "program = emu\npath = ~/emu/emu\nflatpak = org.example.Emu\n"
                            "appimage = Emu-*.AppImage\ncore-folder = /none";
    Make(QStringLiteral("home/Applications/emu-1.2-x86_64.appimage"));
    Make(QStringLiteral("home/Applications/Emu-1.3.txt"));
    EmulatorDetection found = Detect(find);
    EXPECT_EQ(found.foundBy, EmulatorDetection::FoundBy::AppImage);
    EXPECT_EQ(found.program, Path(QStringLiteral("home/Applications/emu-1.2-x86_64.appimage")));

    Make(QStringLiteral("flatpak/exports/bin/org.example.Emu"));
    found = Detect(find);
    EXPECT_EQ(found.foundBy, EmulatorDetection::FoundBy::Flatpak);
    EXPECT_EQ(found.program, Path(QStringLiteral("flatpak/exports/bin/org.example.Emu")));

    Make(QStringLiteral("home/emu/emu"));
    found = Detect(find);
    EXPECT_EQ(found.foundBy, EmulatorDetection::FoundBy::FixedPath);
    EXPECT_EQ(found.program, Path(QStringLiteral("home/emu/emu")));
}

TEST_F(EmulatorDetectorTest, NotFoundSaysWhereItLooked)
{
    const EmulatorDetection found =
        Detect("program = emu\npath = ~/emu/emu\nflatpak = org.example.Emu\nappimage = Emu*.AppImage\n"
               "core-folder = ~/cores");
    EXPECT_FALSE(found.found());
    EXPECT_EQ(found.foundBy, EmulatorDetection::FoundBy::None);
    const QString looked = found.lookedIn.join(u'\n');
    EXPECT_TRUE(looked.contains(QStringLiteral("PATH: emu")));
    EXPECT_TRUE(looked.contains(Path(QStringLiteral("home/emu/emu"))));
    EXPECT_TRUE(looked.contains(QStringLiteral("flatpak: org.example.Emu")));
    EXPECT_TRUE(looked.contains(QStringLiteral("Emu*.AppImage in ") + Path(QStringLiteral("home/Applications"))));
    EXPECT_TRUE(looked.contains(QStringLiteral("cores: ") + Path(QStringLiteral("home/cores"))));
}

TEST_F(EmulatorDetectorTest, CoresAreFoundInTheirFolders)
{
    Make(QStringLiteral("bin1/emu"));
    Make(QStringLiteral("cores2/fast_libretro.so"), false);
    Make(QStringLiteral("cores1/slow_libretro.txt"), false);
    const EmulatorDetection found =
        Detect("program = emu\ncore-folder = " + Path(QStringLiteral("cores1")).toUtf8() + "\ncore-folder = "
               + Path(QStringLiteral("cores2")).toUtf8());
    ASSERT_EQ(found.cores.size(), 2);
    EXPECT_EQ(found.CorePath(QStringLiteral("fast")), Path(QStringLiteral("cores2/fast_libretro.so")));
    EXPECT_TRUE(found.CorePath(QStringLiteral("slow")).isEmpty());
}

TEST_F(EmulatorDetectorTest, VersionsAreAskedOfTheProgramsAllAtOnce)
{
    Make(QStringLiteral("bin1/quick"), true, "#!/bin/sh\n[ \"$1\" = --version ] && echo \"Quick $HOME 2.5.1\"\n");
    Make(QStringLiteral("bin1/mute"), true, "#!/bin/sh\necho nothing useful\n");
    Make(QStringLiteral("bin1/slow"), true, "#!/bin/sh\nexec sleep 30\n");
    QList<EmulatorDefinition> definitions;
    for (const char* name : {"quick", "mute", "slow"}) {
        EmulatorDefinition& definition =
            definitions.emplace_back(Definition("program = " + QByteArray(name) + "\ncore-folder = /none"));
        definition.versionArguments = {QStringLiteral("--version")};
        definition.versionPattern = QStringLiteral("Quick \\S+ (\\d[\\d.]*)");
    }
    definitions.append(Definition("program = none\ncore-folder = /none")); // not found: not asked
    QList<EmulatorDetection> detections = EmulatorDetector(environment).Detect(definitions);
    QList<const EmulatorDefinition*> pointers;
    for (const EmulatorDefinition& definition : definitions)
        pointers.append(&definition);

    QElapsedTimer clock;
    clock.start();
    VersionProbe::Probe(detections, pointers, 1500);
    EXPECT_LT(clock.elapsed(), 5000); // the slow one was stopped

    EXPECT_EQ(detections[0].version, QStringLiteral("2.5.1"));
    EXPECT_TRUE(detections[1].version.isEmpty());
    EXPECT_TRUE(detections[1].versionProblem.contains(QStringLiteral("holds no version")));
    EXPECT_TRUE(detections[2].versionProblem.contains(QStringLiteral("in time")));
    EXPECT_TRUE(detections[3].versionProblem.isEmpty());
}

TEST(VersionProbeTest, ProgramsRunWithAHomeOfTheirOwn)
{
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("tell"));
    writeBytes(program, "#!/bin/sh\necho \"home=$HOME display=${DISPLAY:-none} version 1.0\"\n");
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EmulatorDefinition definition;
    definition.versionArguments = {QStringLiteral("-v")};
    definition.versionPattern = QStringLiteral("home=(\\S+) display=none");
    QList<EmulatorDetection> detections(1);
    detections[0].program = program;
    VersionProbe::Probe(detections, {&definition});
    const QString home = detections[0].version;
    ASSERT_FALSE(home.isEmpty()) << detections[0].versionProblem.toStdString();
    EXPECT_NE(home, QDir::homePath());
    EXPECT_FALSE(QFileInfo::exists(home)); // removed afterwards
}

} // namespace

} // namespace kavra::test
