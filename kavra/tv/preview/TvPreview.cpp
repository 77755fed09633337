// kavra-tv-preview: the couch mode's window over a made-up list of games, to
// look at it, take screenshots and try a gamepad before it shows the
// catalogue.
//
//   kavra-tv-preview [--items N] [--pictures DIR] [--size 1920x1080]
//                    [--theme DIR] [--app-folder DIR] [--idle SECONDS]
//                    [--actions Down,Right,LetterNext] [--screen-saver]
//                    [--screenshot FILE] [--no-gamepads] [--plain-joystick]
//                    [--scroll SECONDS] [--filter genre=Puzzle,players=2,search=bl]
//                    [--list]
//
// --scroll holds Down at the fastest repeat and prints the frame times.
// --filter sets the games' filter (genre, year, players, favourites, search,
// order) once the window shows, and prints how long each setting took.

#include "input/GamepadManager.h"
#include "input/NavigationAction.h"
#include "input/NavigationInput.h"
#include "platform/ApplicationFolder.h"
#include "preview/SampleGamesModel.h"
#include "shell/GameFilter.h"
#include "shell/IdleWatch.h"
#include "shell/PictureLibrary.h"
#include "shell/PictureStore.h"
#include "shell/TvMode.h"
#include "shell/TvSettings.h"

#include <QQuickItem>

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTimer>
#include <SDL.h>
#include <algorithm>
#include <cstdio>

using namespace kavra;

namespace {

QString ApiName(QSGRendererInterface::GraphicsApi api)
{
    switch (api) {
    case QSGRendererInterface::Software:
        return QStringLiteral("software");
    case QSGRendererInterface::OpenGL:
        return QStringLiteral("OpenGL");
    case QSGRendererInterface::Vulkan:
        return QStringLiteral("Vulkan");
    default:
        return QString::number(int(api));
    }
}

// The peak resident memory, as the kernel counts it ("VmHWM: 123456 kB").
QString PeakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return QString::fromLatin1(line.mid(6).simplified());
    return QStringLiteral("unknown");
}

QStringList PicturesIn(const QString& folder)
{
    QStringList pictures;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}, QDir::Files, QDir::Name))
        pictures.append(dir.absoluteFilePath(name));
    return pictures;
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer started;
    started.start();
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption items(QStringLiteral("items"), QStringLiteral("Games in the list."), QStringLiteral("N"),
                                   QStringLiteral("200"));
    const QCommandLineOption pictures(QStringLiteral("pictures"), QStringLiteral("Folder of pictures for the games."),
                                      QStringLiteral("DIR"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size."), QStringLiteral("WxH"),
                                  QStringLiteral("1280x720"));
    const QCommandLineOption theme(QStringLiteral("theme"), QStringLiteral("A user's theme folder."), QStringLiteral("DIR"));
    const QCommandLineOption appFolder(QStringLiteral("app-folder"),
                                       QStringLiteral("Where gamecontrollerdb.txt is kept."), QStringLiteral("DIR"));
    const QCommandLineOption idle(QStringLiteral("idle"), QStringLiteral("Seconds before the screen saver."),
                                  QStringLiteral("SECONDS"), QStringLiteral("300"));
    const QCommandLineOption actions(QStringLiteral("actions"), QStringLiteral("Actions done before the screenshot."),
                                     QStringLiteral("LIST"));
    const QCommandLineOption saver(QStringLiteral("screen-saver"), QStringLiteral("Show the screen saver at once."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the window and quit."), QStringLiteral("FILE"));
    const QCommandLineOption noGamepads(QStringLiteral("no-gamepads"), QStringLiteral("Leave the gamepads alone."));
    const QCommandLineOption plainJoystick(QStringLiteral("plain-joystick"),
                                           QStringLiteral("Plug in a joystick SDL has no layout for (SDL's virtual one)."));
    const QCommandLineOption scroll(QStringLiteral("scroll"),
                                    QStringLiteral("Hold Down for that long and print the frame times."),
                                    QStringLiteral("SECONDS"));
    const QCommandLineOption filter(QStringLiteral("filter"), QStringLiteral("The games' filter, name=value,..."),
                                    QStringLiteral("LIST"));
    const QCommandLineOption list(QStringLiteral("list"), QStringLiteral("The games as a list (for this run)."));
    parser.addOptions({items, pictures, size, theme, appFolder, idle, actions, saver, screenshot, noGamepads,
                       plainJoystick, scroll, filter, list});
    parser.process(app);

    const QString folder = parser.isSet(appFolder) ? parser.value(appFolder)
                                                   : ApplicationFolder::UserDataFolder(QStringLiteral("kavra"));
    TvMode::Setup setup = TvMode::Setup::ForFolders(QStringLiteral(KAVRA_DATA_DIR), folder);
    setup.userTheme = parser.value(theme);
    setup.idleSeconds = parser.value(idle).toInt();
    setup.gamepads = !parser.isSet(noGamepads);
    // The preview leaves the user's couch mode settings alone.
    setup.settingsFile.clear();
    TvMode tv(setup);
    if (parser.isSet(list))
        tv.settings().setGamesView(QStringLiteral("list"));
    if (!tv.gamepadProblem().isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(tv.gamepadProblem()));
    QObject::connect(&tv.gamepads(), &GamepadManager::controllersChanged, [&] {
        std::printf("Controllers: %s\n", qPrintable(tv.gamepads().controllerNames().join(QStringLiteral(", "))));
        std::fflush(stdout);
    });
    QObject::connect(&tv, &TvMode::activated, [](int row) { std::printf("Chosen: row %d\n", row); });
    QObject::connect(&tv, &TvMode::leaveRequested, &app, &QGuiApplication::quit);

    SampleGamesModel model(parser.value(items).toInt(), PicturesIn(parser.value(pictures)), 5);
    tv.setModel(&model);

    const QStringList wh = parser.value(size).split(QLatin1Char('x'));
    tv.window().resize(wh.value(0).toInt(), wh.value(1).toInt());
    tv.window().show();

    QObject::connect(&tv.window(), &QQuickWindow::frameSwapped, &app, [&] {
        static bool first = true;
        if (first)
            std::printf("First frame: %lld ms after start\n", started.elapsed());
        first = false;
    });

    bool reported = false;
    QObject::connect(&tv.window(), &QQuickWindow::afterRendering, &tv.window(), [&] {
        if (reported)
            return;
        reported = true;
        QString renderer = ApiName(tv.window().rendererInterface()->graphicsApi());
        if (QOpenGLContext* context = QOpenGLContext::currentContext())
            renderer += QStringLiteral(" (") + QString::fromLatin1(reinterpret_cast<const char*>(
                            context->functions()->glGetString(GL_RENDERER))) + QLatin1Char(')');
        std::printf("Renderer: %s\n", qPrintable(renderer));
        std::fflush(stdout);
    }, Qt::DirectConnection);

    QList<NavigationAction::Value> steps;
    for (const QString& name : parser.value(actions).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto action = NavigationAction::FromName(name.trimmed());
        if (!action) {
            std::fprintf(stderr, "No such action: %s\n", qPrintable(name));
            return 2;
        }
        steps.append(*action);
    }
    // Once the window is laid out, as a user would press them.
    QTimer::singleShot(300, &app, [&] {
        for (const QString& setting : parser.value(filter).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString name = setting.section(QLatin1Char('='), 0, 0).trimmed();
            const QString value = setting.section(QLatin1Char('='), 1);
            QElapsedTimer took;
            took.start();
            if (!tv.games().setProperty(name.toLatin1().constData(), value))
                std::fprintf(stderr, "No such filter: %s\n", qPrintable(name));
            std::printf("Filter %s: %d of %d games in %.1f ms\n", qPrintable(setting), tv.games().count(),
                        tv.games().total(), took.nsecsElapsed() / 1e6);
        }
        std::fflush(stdout);
        for (const NavigationAction::Value action : steps) {
            tv.navigation().press(action, QStringLiteral("preview"));
            tv.navigation().release(action, QStringLiteral("preview"));
        }
    });
    if (parser.isSet(plainJoystick) && tv.gamepads().isStarted()) {
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.naxes = 2;
        description.nbuttons = 8;
        description.nhats = 1;
        description.name = "Arcade Stick";
        SDL_JoystickAttachVirtualEx(&description);
    }
    if (parser.isSet(saver))
        tv.idle().sleepNow();

    QList<qint64> frames;
    QElapsedTimer frameClock;
    if (parser.isSet(scroll)) {
        const int milliseconds = int(parser.value(scroll).toDouble() * 1000);
        QTimer::singleShot(1000, &app, [&, milliseconds] {
            tv.navigation().setTiming({90, 90});
            frameClock.start();
            QObject::connect(&tv.window(), &QQuickWindow::frameSwapped, &app, [&] { frames.append(frameClock.nsecsElapsed()); });
            tv.navigation().press(NavigationAction::Down, QStringLiteral("preview"));
            QTimer::singleShot(milliseconds, &app, [&] {
                tv.navigation().release(NavigationAction::Down, QStringLiteral("preview"));
                QList<double> times;
                for (qsizetype i = 1; i < frames.size(); ++i)
                    times.append((frames[i] - frames[i - 1]) / 1e6);
                std::sort(times.begin(), times.end());
                if (!times.isEmpty())
                    std::printf("Scrolled to row %d: %lld frames, frame time median %.1f ms, 95%% %.1f ms, "
                                "longest %.1f ms; %lld pictures decoded; peak memory %s\n",
                                tv.root()->findChild<QObject*>(tv.settings().gamesView() == QLatin1String("list")
                                                                     ? QStringLiteral("gameList") : QStringLiteral("grid"))
                                    ->property("currentIndex").toInt(),
                                qlonglong(frames.size()), times[times.size() / 2], times[times.size() * 95 / 100],
                                times.last(), qlonglong(tv.pictures().store().statistics().decodes),
                                qPrintable(PeakMemory()));
                app.quit();
            });
        });
    }

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        // Time for the first frames and the pictures they ask for.
        QTimer::singleShot(700, &app, [&] {
            tv.pictures().store().waitForIdle();
            QTimer::singleShot(500, &app, [&] {
                const bool saved = tv.window().grabWindow().save(file);
                std::printf("%s %s\n", saved ? "Saved" : "Could not save", qPrintable(file));
                app.exit(saved ? 0 : 1);
            });
        });
    }
    return app.exec();
}
