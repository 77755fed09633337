// kavra-cli detect-emulators and add-emulator --preset, with a definition of
// the user's own whose program is a script on a PATH of the test's own.
#include "../cli/CliFixture.h"
#include "support/TestFiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kavra::test {

namespace {

const QByteArray kFake = R"([emulator]
name = Fake Emu
package = fake-emu
version-arguments = --version
version-pattern = Fake Emu (\S+)
[find]
program = fake-emu-for-kavra-tests
[launch]
parameters = after
[system tiny]
name = Tiny System
extensions = tny tn2
[parameter Full screen]
type = switch
text = --full screen
on = yes
[parameter New scale]
type = range
text = --scale
minimum = 1
maximum = 3
default = 2
versions = >= 3
)";

class PresetCommandsTest : public CliFixture {
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        SaveCatalogue();
        writeBytes(AppFile("emulators/fake.emulator"), kFake);
        const QString program = TempFile(QStringLiteral("bin/fake-emu-for-kavra-tests"));
        writeBytes(program, "#!/bin/sh\necho 'Fake Emu 3.1'\n");
        QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("PATH"), TempFile(QStringLiteral("bin")) + QStringLiteral(":/usr/bin:/bin"));
    }

    // The TSV row of a preset (and core) in detect-emulators' listing.
    QStringList DetectRow(const CliRun& run, const QString& preset, const QString& core = {})
    {
        for (const QString& line : run.out.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(u'\t');
            if (fields.value(0) == preset && fields.value(1) == core)
                return fields;
        }
        return {};
    }

    QProcessEnvironment environment;
};

TEST_F(PresetCommandsTest, DetectListsFoundAndMissingAndNamesADamagedFile)
{
    writeBytes(AppFile("emulators/broken.emulator"), "[emulator]\nname = Broken\nwhat is this\n");
    writeBytes(AppFile("emulators/missing.emulator"),
               "[emulator]\nname = Missing\npackage = missing-pkg\n[find]\nprogram = no-such-emu-anywhere\n"
               "path = ~/no/such/emu\n[system a]\nname = A\nextensions = a\n");
    const CliRun run = Run({QStringLiteral("detect-emulators"), QStringLiteral("--format"), QStringLiteral("tsv")},
                           environment);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(AppFile("emulators/broken.emulator") + QStringLiteral(" line 3: expected")))
        << run.err.toStdString();
    EXPECT_EQ(run.out.section(u'\n', 0, 0),
              QStringLiteral("preset\tcore\tname\tsystems\textensions\tinstalled\tpath\tversion\tfound-by\tlooked-in\tpackage"));
    EXPECT_EQ(DetectRow(run, QStringLiteral("fake")),
              (QStringList{QStringLiteral("fake"), QString(), QStringLiteral("Fake Emu"), QStringLiteral("Tiny System"),
                           QStringLiteral("tny tn2"), QStringLiteral("1"),
                           TempFile(QStringLiteral("bin/fake-emu-for-kavra-tests")), QStringLiteral("3.1"),
                           QStringLiteral("PATH"), QStringLiteral("PATH: fake-emu-for-kavra-tests"),
                           QStringLiteral("fake-emu")}));
    const QStringList missing = DetectRow(run, QStringLiteral("missing"));
    ASSERT_FALSE(missing.isEmpty());
    EXPECT_EQ(missing[5], QStringLiteral("0"));
    EXPECT_TRUE(missing[9].contains(QStringLiteral("/no/such/emu"))) << missing[9].toStdString();
    EXPECT_EQ(missing[10], QStringLiteral("missing-pkg"));
    // The shipped ones are listed too, with their cores.
    EXPECT_FALSE(DetectRow(run, QStringLiteral("retroarch"), QStringLiteral("nestopia")).isEmpty());

    const CliRun installed = Run({QStringLiteral("detect-emulators"), QStringLiteral("--installed"),
                                  QStringLiteral("--no-versions"), QStringLiteral("--format"), QStringLiteral("json")},
                                 environment);
    ASSERT_EQ(installed.exitCode, 0);
    EXPECT_TRUE(installed.out.contains(QStringLiteral("\"preset\":\"fake\"")));
    EXPECT_FALSE(installed.out.contains(QStringLiteral("\"preset\":\"missing\"")));
    EXPECT_TRUE(installed.out.contains(QStringLiteral("\"version\":\"\""))) << installed.out.toStdString();
}

TEST_F(PresetCommandsTest, AddsAPresetCompleteAndLaunchable)
{
    const CliRun added = Run({QStringLiteral("add-emulator"), QStringLiteral("--preset"), QStringLiteral("fake")},
                             environment);
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    EXPECT_EQ(added.out, QStringLiteral("added Fake Emu (Tiny System; version 3.1; extensions: tny tn2)\n"));

    writeBytes(TempFile(QStringLiteral("games/Star.tny")), "game");
    ASSERT_EQ(Run({QStringLiteral("scan"), QStringLiteral("Fake Emu"), TempFile(QStringLiteral("games")),
                   QStringLiteral("--extensions"), QStringLiteral("tny")})
                  .exitCode,
              0);
    const CliRun plan = Run({QStringLiteral("launch"), QStringLiteral("Star"), QStringLiteral("--print-only")});
    ASSERT_EQ(plan.exitCode, 0) << plan.err.toStdString();
    // The program found on the PATH, run from its folder with the game's full path.
    EXPECT_EQ(plan.out.trimmed().toStdString(),
              (QStringLiteral("./fake-emu-for-kavra-tests ") + TempFile(QStringLiteral("games/Star.tny"))).toStdString());

    const QStringList row = Tsv(QStringLiteral("emulators")).value(1).split(u'\t');
    EXPECT_TRUE(row.contains(QStringLiteral("Fake Emu")));
    EXPECT_TRUE(row.contains(QStringLiteral("3.1")));
}

TEST_F(PresetCommandsTest, AStatedVersionChoosesTheParameters)
{
    const CliRun added =
        Run({QStringLiteral("add-emulator"), QStringLiteral("--preset"), QStringLiteral("Fake Emu"),
             QStringLiteral("--version"), QStringLiteral("2.0"), QStringLiteral("--name"), QStringLiteral("Old fake")},
            environment);
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    const CliRun exported = Run({QStringLiteral("export-emulator"), QStringLiteral("Old fake"),
                                 TempFile(QStringLiteral("old.kav"))});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    const QByteArray block = readBytes(TempFile(QStringLiteral("old.kav")));
    EXPECT_TRUE(block.contains("--full screen"));
    EXPECT_FALSE(block.contains("--scale"));
}

TEST_F(PresetCommandsTest, RefusalsChangeNothing)
{
    struct Refusal {
        QStringList arguments;
        const char* error;
    };
    const QList<Refusal> refusals{
        {{QStringLiteral("--preset"), QStringLiteral("nothing-like-it")}, "no ready-made emulator \"nothing-like-it\""},
        {{QStringLiteral("--preset"), QStringLiteral("fake"), QStringLiteral("--single-image")}, "--single-image does not go"},
        {{QStringLiteral("--preset"), QStringLiteral("fake"), QStringLiteral("Named")}, "takes no NAME"},
        {{QStringLiteral("--preset"), QStringLiteral("fake"), QStringLiteral("--system"), QStringLiteral("snes")},
         "does not run \"snes\""},
        {{QStringLiteral("Plain"), QStringLiteral("--exe"), QStringLiteral("/bin/true"), QStringLiteral("--core"),
          QStringLiteral("x")},
         "--core goes with --preset"},
        {{QStringLiteral("--exe"), QStringLiteral("/bin/true")}, "expects a NAME"},
    };
    for (const Refusal& refusal : refusals) {
        const CliRun run = Run(QStringList{QStringLiteral("add-emulator")} + refusal.arguments, environment);
        EXPECT_NE(run.exitCode, 0) << refusal.error;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(refusal.error))) << run.err.toStdString();
    }
    ASSERT_EQ(Run({QStringLiteral("add-emulator"), QStringLiteral("--preset"), QStringLiteral("fake")}, environment)
                  .exitCode,
              0);
    const CliRun again = Run({QStringLiteral("add-emulator"), QStringLiteral("--preset"), QStringLiteral("fake")},
                             environment);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("Fake Emu"))) << again.err.toStdString();
    EXPECT_EQ(Tsv(QStringLiteral("emulators")).size(), 2); // the header and the one added
}

} // namespace

} // namespace kavra::test
