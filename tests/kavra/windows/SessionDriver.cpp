// Kavra as it runs, for tests that end it at random moments: the program's
// own start (catalogue lock, recovery, texts, saver, main window, session
// end), then a change every few milliseconds through the main window's own
// commands, each reported on standard output once it is made, with the time
// of the monotonic clock in milliseconds:
//   ready TIME
//   favourite NAME TIME   the first game that is no favourite became one
//   removed NAME TIME     the last game that is no favourite was removed
//   played NAME COUNT TIME
// A line on standard input quits the program as the session manager does
// (QCoreApplication::quit).
// Usage: kavra-session-driver APP_FOLDER
// Exits with 3 when the catalogue lock is refused, 4 when the catalogue
// cannot be put right or loaded.

#include "app/AppContext.h"
#include "app/CatalogueLock.h"
#include "app/CatalogueSaver.h"
#include "app/StartUp.h"
#include "platform/PosixPlatform.h"
#include "support/ScriptedPrompter.h"
#include "windows/main/GamesPane.h"
#include "windows/main/SessionEnd.h"
#include "windows/main/frmMain.h"
#include "WindowChild.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

qint64 Now()
{
    QElapsedTimer clock;
    clock.start();
    return clock.msecsSinceReference();
}

void Say(const QString& line)
{
    std::fputs((line + QStringLiteral(" %1\n").arg(Now())).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

class Changes : public QObject {
public:
    Changes(kavra::frmMain& window, kavra::AppContext& context)
        : m_window(window), m_context(context)
    {
        connect(&m_timer, &QTimer::timeout, this, &Changes::Step);
        m_timer.start(15);
    }

private:
    // Games in catalogue order that are still there; the first is played.
    QList<int> Present() const
    {
        QList<int> games;
        for (kavra::GameId id : m_context.catalogue.games())
            games.append(id.value);
        return games;
    }

    bool Select(int game)
    {
        m_window.Games().SelectGame(game);
        return m_window.SelectedGame() == game;
    }

    void Step()
    {
        if (m_busy)
            return;
        m_busy = true;
        ++m_step;
        const QList<int> games = Present();
        const auto record = [this](int game) -> const kavra::GameRecord& {
            return m_context.catalogue.game(kavra::GameId(game));
        };
        if (m_step % 25 == 0 && !games.isEmpty()) {
            const int game = games.first();
            if (Select(game)) {
                m_window.fnLaunchEmulation(game, false, false);
                Say(QStringLiteral("played %1 %2").arg(record(game).strName).arg(record(game).lngPlayCount));
            }
        } else if (m_step % 2 == 0) {
            for (int game : games) {
                if (!record(game).booFavourite) {
                    if (Select(game)) {
                        m_window.SetFavourite(true);
                        Say(QStringLiteral("favourite ") + record(game).strName);
                    }
                    break;
                }
            }
        } else if (games.size() > 1 && !record(games.last()).booFavourite) {
            const int game = games.last();
            const QString name = record(game).strName;
            if (Select(game)) {
                m_window.fnRemoveEmulation();
                if (record(game).IsUnused())
                    Say(QStringLiteral("removed ") + name);
            }
        }
        m_busy = false;
    }

    kavra::frmMain& m_window;
    kavra::AppContext& m_context;
    QTimer m_timer;
    int m_step = 0;
    bool m_busy = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (QCoreApplication::arguments().size() != 2)
        return 2;
    const QString appFolder = QCoreApplication::arguments().at(1);
    kavra::CatalogueLock lock(appFolder);
    if (!lock.Acquire())
        return 3;
    if (!kavra::StartUp::RecoverInterruptedSaves(appFolder).isEmpty())
        return 4;
    // Every question (remove this game?) is answered yes.
    kavra::test::ScriptedPrompter prompter;
    prompter.defaultAnswer = kavra::msgbox::AnswerYes;
    kavra::PosixPlatform platform;
    kavra::AppContext context(appFolder, prompter, platform);
    context.gstrCommandInterpreter = QStringLiteral("/bin/sh");
    if (!kavra::StartUp::LoadSettingsAndTexts(context).isEmpty())
        return 4;
    kavra::CatalogueSaver saver(context);
    kavra::frmMain window(context);
    new kavra::SessionEnd(window, context);
    if (!window.Load())
        return 4;
    window.show();
    Say(QStringLiteral("ready"));
    Changes changes(window, context);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    return app.exec();
}
