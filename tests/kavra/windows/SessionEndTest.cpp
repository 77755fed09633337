// Kavra ended at random moments while it changes its catalogue (favourites,
// removals, plays through the main window's commands): killed outright, it
// leaves files that each load and, once the next start has put right what a
// kill cut short, a catalogue holding every change made more than a second
// before; ended by a signal, it saves everything first and lets its lock go.
#include "DemoFolder.h"
#include "app/AppContext.h"
#include "app/CatalogueLock.h"
#include "app/StartUp.h"
#include "platform/PosixPlatform.h"
#include "support/ScriptedPrompter.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

namespace kavra::test {
namespace {

constexpr qint64 kMostLostMilliseconds = 1000;
// Instead of a signal: the program is told to quit, as the session manager does.
constexpr int kQuit = 0;

qint64 Now()
{
    QElapsedTimer clock;
    clock.start();
    return clock.msecsSinceReference();
}

struct Catalogued {
    QStringList present; // in catalogue order
    QSet<QString> favourites;
    QHash<QString, int> plays;
};

struct DriverRun {
    QStringList lines;
    qint64 ended = 0; // when the signal was sent
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::NormalExit;
};

class KavraEnded : public ::testing::Test {
protected:
    static constexpr int kFillerGames = 20000;

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QString error;
        DemoFolder folder(app(), QStringLiteral(KAVRA_DATA_DIR), QStringLiteral(KAVRA_DEMO_EMULATOR));
        ASSERT_TRUE(folder.Build(&error)) << error.toStdString();
        // Every game listed, none a favourite, and enough of them for a
        // save that takes a while.
        ScriptedPrompter prompter;
        PosixPlatform platform;
        AppContext context(app(), prompter, platform);
        ASSERT_TRUE(StartUp::LoadSettingsAndTexts(context).isEmpty());
        ASSERT_TRUE(StartUp::LoadCatalogue(context, true).loaded());
        ASSERT_FALSE(StartUp::LoadResourceRegistry(context).damaged());
        Catalogue& catalogue = context.catalogue;
        for (int i = 0; i < kFillerGames; ++i)
            catalogue.AddGame(QStringLiteral("Filler %1").arg(i, 5, 10, QLatin1Char('0')),
                              QStringLiteral("/roms/filler%1.bin").arg(i), {}, {}, EmulatorId(1), false, {}, {}, {}, {}, {});
        for (int i = 0; i < catalogue.gameIdEnd(); ++i)
            catalogue.game(GameId(i)).booFavourite = false;
        context.settings.gstrSelectedEmulatorNames.clear();
        for (EmulatorId id : catalogue.emulators())
            context.settings.gstrSelectedEmulatorNames += u'|' + catalogue.emulator(id).strName + u'|';
        context.settings.gintCurrentGroup = -1;
        ASSERT_TRUE(StartUp::SaveAllFiles(context).isEmpty());
        m_order = Load().present;
        ASSERT_EQ(m_order.size(), DemoFolder::GameCount + kFillerGames);
    }

    QString app() const { return m_dir.filePath(QStringLiteral("app")); }

    // Starts Kavra, sends it `signal` after `milliseconds`, and waits for its end.
    DriverRun RunAndEnd(int signal, int milliseconds) const
    {
        QProcess driver;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("KAVRA_DEMO_SECONDS"), QStringLiteral("0"));
        driver.setProcessEnvironment(environment);
        driver.start(QStringLiteral(KAVRA_SESSION_DRIVER), {app()});
        DriverRun run;
        if (!driver.waitForStarted())
            return run;
        driver.waitForFinished(milliseconds);
        // Never 0: that would signal the whole process group, this test with it.
        if (const qint64 pid = driver.processId(); driver.state() == QProcess::Running && pid > 0) {
            run.ended = Now();
            if (signal == kQuit)
                driver.write("quit\n");
            else
                ::kill(pid_t(pid), signal);
            if (!driver.waitForFinished(20000))
                driver.kill();
        }
        driver.waitForFinished();
        run.exitCode = driver.exitCode();
        run.status = driver.exitStatus();
        run.lines = QString::fromUtf8(driver.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        return run;
    }

    // The catalogue as a start finds it; every file must load.
    Catalogued Load() const
    {
        ScriptedPrompter prompter;
        PosixPlatform platform;
        AppContext context(app(), prompter, platform);
        Catalogued state;
        EXPECT_TRUE(StartUp::LoadSettingsAndTexts(context).isEmpty());
        const CatalogueLoad load = StartUp::LoadCatalogue(context, true);
        EXPECT_TRUE(load.loaded()) << load.text().toStdString();
        EXPECT_FALSE(StartUp::LoadResourceRegistry(context).damaged());
        for (GameId id : context.catalogue.games()) {
            const GameRecord& game = context.catalogue.game(id);
            state.present.append(game.strName);
            if (game.booFavourite)
                state.favourites.insert(game.strName);
            state.plays.insert(game.strName, game.lngPlayCount);
        }
        return state;
    }

    // Changes come in order: what is saved is every change up to some point,
    // and includes every change made before `savedBy`. Returns how many
    // changes, all later than that, were lost.
    int ExpectSavedUpTo(const DriverRun& run, qint64 savedBy) const
    {
        int lost = 0;
        const Catalogued state = Load();
        EXPECT_EQ(state.present, m_order.mid(0, state.present.size())) << "removed games are not the last ones";
        EXPECT_EQ(QSet<QString>(m_order.cbegin(), m_order.cbegin() + state.favourites.size()), state.favourites)
            << "the favourites are not the first games";
        for (const QString& line : run.lines) {
            // "what NAME [COUNT] TIME"; names hold blanks.
            QStringList words = line.split(u' ');
            if (words.size() < 3)
                continue;
            const bool mustBeSaved = words.takeLast().toLongLong() <= savedBy;
            const QString what = words.takeFirst();
            const int count = what == QLatin1String("played") ? words.takeLast().toInt() : 0;
            const QString name = words.join(u' ');
            bool saved = true;
            if (what == QLatin1String("favourite"))
                saved = state.favourites.contains(name);
            else if (what == QLatin1String("removed"))
                saved = !state.present.contains(name);
            else if (what == QLatin1String("played"))
                saved = state.plays.value(name) >= count;
            EXPECT_TRUE(saved || !mustBeSaved) << "lost: " << line.toStdString();
            lost += saved ? 0 : 1;
        }
        return lost;
    }

    QStringList m_order;

private:
    QTemporaryDir m_dir;
};

TEST_F(KavraEnded, AKillAtAnyMomentLosesAtMostTheLastSecond)
{
    auto* random = QRandomGenerator::global();
    int changes = 0;
    int lost = 0;
    constexpr int kKills = 25;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        const DriverRun run = RunAndEnd(SIGKILL, int(random->bounded(300, 3500)));
        ASSERT_NE(run.exitCode, 3) << "the lock the last kill left was not taken over";
        ASSERT_NE(run.exitCode, 4);
        changes += int(run.lines.size());
        // Every file loads as the kill left it.
        static_cast<void>(Load());
        // The next start puts right a change to several files that the kill cut short.
        ASSERT_EQ(StartUp::RecoverInterruptedSaves(app()), QString());
        lost += ExpectSavedUpTo(run, run.ended - kMostLostMilliseconds);
        if (HasFatalFailure() || HasFailure())
            return;
    }
    EXPECT_GT(changes, kKills * 10) << "too few changes were made to tell anything";
    std::printf("%d kills after %d changes; %d changes of the last second before a kill lost, none older\n", kKills,
                changes, lost);
}

TEST_F(KavraEnded, ASignalOrAQuitSavesEverythingAndLetsTheLockGo)
{
    auto* random = QRandomGenerator::global();
    for (const int signal : {SIGTERM, SIGTERM, SIGTERM, SIGINT, SIGHUP, kQuit, kQuit}) {
        SCOPED_TRACE("signal " + std::to_string(signal));
        const DriverRun run = RunAndEnd(signal, int(random->bounded(1500, 4000)));
        ASSERT_EQ(run.status, QProcess::NormalExit);
        EXPECT_EQ(run.exitCode, 0);
        ASSERT_TRUE(!run.lines.isEmpty() && run.lines.first().startsWith(QLatin1String("ready")));
        EXPECT_FALSE(QFileInfo::exists(app() + u'/' + QLatin1String(CatalogueLock::FileName)));
        EXPECT_EQ(ExpectSavedUpTo(run, run.ended), 0);
        if (HasFailure())
            return;
    }
}

} // namespace
} // namespace kavra::test
