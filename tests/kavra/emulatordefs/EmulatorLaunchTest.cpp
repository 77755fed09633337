// Every ready-made emulator that is installed here, set up by kavra-cli and
// launched by it with a tiny self-made game and every parameter of its
// definition on, on a virtual display of its own: the composed command must
// start the real program and bring up its window.
#include "../cli/CliFixture.h"
#include "TinyGames.h"
#include "app/StartUp.h"
#include "catalogue/GamesStore.h"
#include "emulatordefs/DefinitionLibrary.h"
#include "emulatordefs/EmulatorDetector.h"
#include "support/TestFiles.h"
#include "app/CatalogueStorage.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>

namespace kavra::test {

namespace {

struct LaunchCase {
    const char* preset;
    const char* system; // empty: the preset's only one
    const char* core;   // for RetroArch
    const char* gameFile; // a folder for emulators whose games are folders
    QByteArray (*game)();
    // Without a game it can run, the program is seen to take the arguments:
    // it says this about the game instead of opening a window.
    const char* acceptedText = nullptr;
    bool romFolder = false; // the games' folder is given as the ROM folder
};

void PrintTo(const LaunchCase& launch, std::ostream* out)
{
    *out << launch.preset << ' ' << launch.system << launch.core;
}

// A private X server, so that windows from other tests or programs are never
// taken for the emulator's.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        m_server.setProgram(QStringLiteral("Xvfb"));
        // -noreset: by default the server resets when its last client leaves,
        // and a program connecting during a reset fails (each window search
        // is such a client).
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("1024x768x24")});
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start();
        QDeadlineTimer deadline(10000);
        while (!m_server.canReadLine() && m_server.state() != QProcess::NotRunning && !deadline.hasExpired())
            m_server.waitForReadyRead(200);
        if (m_server.canReadLine())
            m_name = u':' + QString::fromLatin1(m_server.readLine()).trimmed();
    }
    ~VirtualDisplay()
    {
        m_server.terminate();
        if (!m_server.waitForFinished(3000))
            m_server.kill();
        m_server.waitForFinished(1000);
    }
    QString name() const { return m_name; }

    // The visible windows (every toolkit names their class).
    QStringList Windows() const
    {
        QProcess search;
        search.setProcessEnvironment(Environment(m_name));
        search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                 QStringLiteral("--class"), QStringLiteral(".")});
        search.waitForFinished(5000);
        return QString::fromLatin1(search.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    static QProcessEnvironment Environment(const QString& display)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        return environment;
    }

    QProcess m_server;
    QString m_name;
};

// The processes started (directly or not) by `pid`.
QList<qint64> Descendants(qint64 pid)
{
    // No process id (0) or the system's first process would stand for every process.
    if (pid <= 1)
        return {};
    QMultiHash<qint64, qint64> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 child = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks, so count from its closing bracket.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        children.insert(fields.value(1).toLongLong(), child);
    }
    QList<qint64> found;
    QList<qint64> queue{pid};
    while (!queue.isEmpty()) {
        for (const qint64 child : children.values(queue.takeFirst())) {
            found.append(child);
            queue.append(child);
        }
    }
    return found;
}

bool Installed(const char* preset)
{
    const QString shared = QStringLiteral(KAVRA_DATA_DIR);
    const DefinitionLibrary library = DefinitionLibrary::Load(DefinitionLibrary::Folders(shared, QString()));
    const EmulatorDefinition* definition = library.Find(QString::fromLatin1(preset));
    return definition && EmulatorDetector(DetectionEnvironment::FromSystem()).Detect(*definition).found();
}

class EmulatorLaunchTest : public CliFixture, public ::testing::WithParamInterface<LaunchCase> {
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        SaveCatalogue();
    }

    // What the emulators run with: the virtual display, no sound device, and
    // a home folder of the test's, where they keep their settings.
    QProcessEnvironment Environment(const QString& display) const
    {
        QProcessEnvironment environment;
        const QString home = TempFile(QStringLiteral("home"));
        QDir().mkpath(home + QStringLiteral("/run"));
        QFile(home + QStringLiteral("/run")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }

    // Turns every parameter of the first game on, each choice at its default
    // or else its first option, so that the launch passes every option the
    // definition has for this system.
    void SelectEveryParameter()
    {
        AppContext loaded{app.path(), prompter, platform};
        ASSERT_TRUE(StartUp::ReadSettingsFile(loaded));
        ASSERT_TRUE(StartUp::LoadTextsAndStandingData(loaded).isEmpty());
        const CatalogueLoad load = StartUp::LoadCatalogue(loaded, true);
        ASSERT_TRUE(load.loaded()) << load.text().toStdString();
        GameRecord& game = loaded.catalogue.game(GameId(0));
        const EmulatorRecord& emulator = loaded.catalogue.emulator(game.emulator());
        for (qsizetype i = 0; i < emulator.Parameters.size(); ++i) {
            const ParameterRecord& parameter = emulator.Parameters[i];
            game.ParameterOn[i] = true;
            const bool anyDefault = std::any_of(parameter.Options.begin(), parameter.Options.end(),
                                                [](const ParameterOption& option) { return option.booDefault; });
            if (parameter.bytAdvancedKind == advancedkindDistinctSet && !anyDefault)
                game.ParameterValues[i] = QStringLiteral("0");
        }
        ASSERT_TRUE(CatalogueStorage::WriteGames(loaded));
    }

    // Ends the launch's emulator; the launch then ends on its own. Only the
    // processes found under the running launch are signalled, and only those.
    void EndLaunch(QProcess& launch)
    {
        launch.waitForFinished(0); // notices a launch that has ended
        if (launch.state() == QProcess::NotRunning)
            return;
        const QList<qint64> emulator = Descendants(launch.processId());
        for (const qint64 pid : emulator)
            ::kill(pid_t(pid), SIGTERM);
        if (launch.waitForFinished(5000))
            return;
        for (const qint64 pid : emulator)
            ::kill(pid_t(pid), SIGKILL);
        launch.kill();
        launch.waitForFinished(5000);
    }
};

TEST_P(EmulatorLaunchTest, StartsTheProgramWithATinyGame)
{
    const LaunchCase& test = GetParam();
    if (!Installed(test.preset))
        GTEST_SKIP() << test.preset << " is not installed";
    VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";
    const QProcessEnvironment environment = Environment(display.name());

    QStringList add{QStringLiteral("add-emulator"), QStringLiteral("--preset"), QString::fromLatin1(test.preset),
                    QStringLiteral("--name"), QStringLiteral("Under test")};
    if (*test.system)
        add << QStringLiteral("--system") << QString::fromLatin1(test.system);
    if (*test.core)
        add << QStringLiteral("--core") << QString::fromLatin1(test.core);
    if (test.romFolder)
        add << QStringLiteral("--rom-folder") << TempFile(QStringLiteral("games"));
    const CliRun added = Run(add, environment);
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();

    const QString gameFile = QString::fromLatin1(test.gameFile);
    if (test.game)
        writeBytes(TempFile(QStringLiteral("games/") + gameFile), test.game());
    else
        writeBytes(TempFile(QStringLiteral("games/%1/data.bin").arg(gameFile)), "no game data");
    const CliRun scanned = Run({QStringLiteral("scan"), QStringLiteral("Under test"), TempFile(QStringLiteral("games")),
                                QStringLiteral("--extensions"), gameFile.section(u'.', -1), QStringLiteral("--include-zips")},
                               environment);
    ASSERT_EQ(scanned.exitCode, 0) << scanned.err.toStdString();
    SelectEveryParameter();
    const CliRun plan = Run({QStringLiteral("launch"), QStringLiteral("0"), QStringLiteral("--print-only")}, environment);
    ASSERT_EQ(plan.exitCode, 0) << plan.err.toStdString();

    QProcess launch;
    QProcessEnvironment launchEnvironment = QProcessEnvironment::systemEnvironment();
    launchEnvironment.insert(environment);
    launch.setProcessEnvironment(launchEnvironment);
    launch.setProcessChannelMode(QProcess::MergedChannels);
    launch.start(QStringLiteral(KAVRA_CLI_PROGRAM),
                 {QStringLiteral("--app-folder"), app.path(), QStringLiteral("--yes"), QStringLiteral("launch"),
                  QStringLiteral("0")});
    ASSERT_TRUE(launch.waitForStarted(5000));

    QStringList windows;
    QDeadlineTimer deadline(40000);
    while (windows.isEmpty() && !deadline.hasExpired() && launch.state() == QProcess::Running) {
        launch.waitForFinished(250); // also notices that it ended
        windows = display.Windows();
    }
    EndLaunch(launch);
    const QString output = QString::fromLocal8Bit(launch.readAll());
    const std::string what =
        "display " + display.name().toStdString() + ", command: " + plan.out.trimmed().toStdString() + "\noutput:\n" + output.right(3000).toStdString();
    // Some programs name an option they do not know and go on.
    static const QRegularExpression refused(QStringLiteral("(unrecognized|unknown|invalid) option"),
                                            QRegularExpression::CaseInsensitiveOption);
    EXPECT_FALSE(output.contains(refused)) << what;
    if (test.acceptedText)
        EXPECT_TRUE(!windows.isEmpty() || output.contains(QString::fromLatin1(test.acceptedText)))
            << "neither a window nor \"" << test.acceptedText << "\"; " << what;
    else
        EXPECT_FALSE(windows.isEmpty()) << "no window appeared; " << what;
}

// An empty ZIP file, named as an arcade game's set.
QByteArray EmptyZip()
{
    return QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
}

const LaunchCase kCases[] = {
    {"fceux", "", "", "game.nes", TinyGames::Nes},
    // Debian 12's Nestopia 1.52.0 loads this game, then ends with a floating-point
    // exception under Xvfb, often before its window shows: it is seen to load it.
    {"nestopia", "", "", "game.nes", TinyGames::Nes, "Board: NROM-128"},
    {"mednafen", "nes", "", "game.nes", TinyGames::Nes},
    {"mame", "nes", "", "game.nes", TinyGames::Nes},
    // No arcade game can be made: MAME takes the set's name and looks for its ROMs.
    {"mame", "arcade", "", "pacman.zip", EmptyZip, "Required files are missing", true},
    {"retroarch", "", "nestopia", "game.nes", TinyGames::Nes},
    {"retroarch", "", "gambatte", "game.gb", TinyGames::GameBoy},
    {"retroarch", "gba", "mgba", "game.gba", TinyGames::GameBoyAdvance},
    {"mgba", "gba", "", "game.gba", TinyGames::GameBoyAdvance},
    {"stella", "", "", "game.a26", TinyGames::Atari2600},
    {"dosbox", "", "", "game.com", TinyGames::DosCom},
    {"openmsx", "", "", "game.rom", TinyGames::Msx},
    {"fuse", "", "", "game.sna", TinyGames::SpectrumSna},
    {"hatari", "", "", "game.st", TinyGames::AtariStDisk},
    {"fs-uae", "", "", "game.adf", TinyGames::AmigaAdf},
    {"desmume", "", "", "game.nds", TinyGames::NintendoDs},
    {"dolphin", "gc", "", "game.dol", TinyGames::GameCubeDol},
    // No game data can be made: ScummVM takes the options and looks for the folder's target.
    {"scummvm", "", "", "kavra-test", nullptr, "Unrecognized game 'kavra-test'"},
};

std::string CaseName(const ::testing::TestParamInfo<LaunchCase>& info)
{
    QStringList parts{QString::fromLatin1(info.param.preset), QString::fromLatin1(info.param.system),
                      QString::fromLatin1(info.param.core)};
    parts.removeAll(QString());
    return parts.join(u'_').replace(u'-', u'_').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Installed, EmulatorLaunchTest, ::testing::ValuesIn(kCases), CaseName);

} // namespace

} // namespace kavra::test
