#pragma once

// The couch mode's hooks for tv_bench (bench/kavra/tv) and the tests, set by
// the environment; without these variables nothing here happens.
//
//   KAVRA_TV_OPEN_SYSTEM=<row>  the systems screen's tile of that row is chosen
//                               as soon as the screen is there, as A would.
//   KAVRA_TV_BENCH=<file>       the figures are written to the file, a line each,
//                               and the program ends when they are all there,
//                               saving nothing:
//                                 renderer <graphics API>[ (<OpenGL renderer>)]
//                                 games <ns since KAVRA_BENCH_START> <rows>
//                               the first frame of the games screen with its tiles;
//   KAVRA_TV_SCROLL=<seconds>   then, a second later, Down is held (the couch
//                               mode's own repeat) and, from its first repeat on
//                               for that long, it adds
//                                 frame <CLOCK_MONOTONIC ns>    (each frame swapped)
//                                 row <the grid's current row>
//                                 tiles <most tiles the grid held at once>
//                                 decoded <pictures decoded so far>
//                                 cached <bytes of pictures in the cache>
//
// Header-only: the probe is a few connections and no type of its own.
#include "input/NavigationAction.h"
#include "input/NavigationInput.h"
#include "shell/PictureLibrary.h"
#include "shell/PictureStore.h"
#include "shell/TvCatalogue.h"
#include "shell/TvMode.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kavra {

class TvBenchProbe {
public:
    struct Options {
        int openSystem = -1;   // the systems screen's row to open; -1: none
        QString reportFile;    // empty: no report, the program goes on
        double scrollSeconds = 0;
        qint64 start = 0;      // CLOCK_MONOTONIC nanoseconds the time to the games screen counts from
    };

    static qint64 Now()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

    static Options FromEnvironment()
    {
        Options options;
        bool ok = false;
        const int row = qEnvironmentVariable("KAVRA_TV_OPEN_SYSTEM").toInt(&ok);
        if (ok && row >= 0)
            options.openSystem = row;
        options.reportFile = qEnvironmentVariable("KAVRA_TV_BENCH");
        const double seconds = qEnvironmentVariable("KAVRA_TV_SCROLL").toDouble(&ok);
        if (ok && seconds > 0)
            options.scrollSeconds = seconds;
        const qint64 start = qEnvironmentVariable("KAVRA_BENCH_START").toLongLong(&ok);
        options.start = ok ? start : Now();
        return options;
    }

    // `finished` runs once the report is written; the program's own ends the
    // process there. Nothing is watched when the options ask for nothing.
    static void Watch(TvMode& tv, const Options& options, std::function<void()> finished)
    {
        if (options.openSystem < 0 && options.reportFile.isEmpty())
            return;
        auto probe = std::make_shared<State>();
        probe->options = options;
        probe->finished = std::move(finished);
        // Lives as long as the window; every GUI-thread connection hangs on it.
        auto* holder = new QObject(&tv);
        QQuickView& window = tv.window();

        QObject::connect(&window, &QQuickWindow::afterAnimating, holder, [probe, &tv] { probe->Polished(tv); });
        if (options.reportFile.isEmpty())
            return;
        // The render thread's signals are taken where they happen, so a frame's time is its own.
        QObject::connect(&window, &QQuickWindow::afterRendering, &window, [probe, &window] {
            probe->NoteRenderer(window);
        }, Qt::DirectConnection);
        QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window, [probe] {
            if (probe->gamesPolished.exchange(false))
                probe->gamesSynced = true;
        }, Qt::DirectConnection);
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [probe, holder, &tv] {
            const qint64 now = Now();
            if (probe->gamesSynced.exchange(false)) {
                probe->Add(QByteArray("games ") + QByteArray::number(now - probe->options.start) + ' '
                           + QByteArray::number(probe->rows.load()));
                QMetaObject::invokeMethod(holder, [probe, &tv] { probe->GamesShown(tv); }, Qt::QueuedConnection);
            }
            if (probe->recording) {
                const std::lock_guard lock(probe->mutex);
                probe->frames.push_back(now);
            }
        }, Qt::DirectConnection);
        // A window already on show draws again only when something changes.
        window.update();
    }

private:
    struct State : std::enable_shared_from_this<State> {
        Options options;
        std::function<void()> finished;
        bool opened = false;
        QPointer<QQuickItem> grid; // the GUI thread's; gone with the games screen
        int mostTiles = 0;
        bool gamesSeen = false;
        std::atomic<bool> gamesPolished{false};
        std::atomic<bool> gamesSynced{false};
        std::atomic<int> rows{0};
        std::atomic<bool> recording{false};
        std::atomic<bool> rendererNoted{false};
        std::mutex mutex;
        QList<QByteArray> lines;
        std::vector<qint64> frames;

        void Add(const QByteArray& line)
        {
            const std::lock_guard lock(mutex);
            lines.append(line);
        }

        static QQuickItem* ScreenItem(QQuickItem* shell, const char* loader)
        {
            QObject* found = shell ? shell->findChild<QObject*>(QString::fromLatin1(loader)) : nullptr;
            return found ? found->property("item").value<QQuickItem*>() : nullptr;
        }

        // After the frame's polish, just before it is synchronised: what the
        // frame will show.
        void Polished(TvMode& tv)
        {
            QQuickItem* shell = tv.shell();
            if (!opened && options.openSystem >= 0) {
                if (QQuickItem* systems = ScreenItem(shell, "systemsScreen")) {
                    opened = true;
                    // Chosen first, as the games screen's heading names the tile chosen.
                    if (options.openSystem < tv.catalogue().systems()->rowCount()) {
                        QMetaObject::invokeMethod(systems, "select", Q_ARG(QVariant, options.openSystem));
                        QMetaObject::invokeMethod(systems, "activated", Q_ARG(int, options.openSystem));
                    }
                }
            }
            if (options.reportFile.isEmpty())
                return;
            if (!grid) {
                // Over the catalogue the games screen; over a plain list its one screen.
                QQuickItem* games = ScreenItem(shell, "gamesScreen");
                if (!games && !tv.catalogue().available())
                    games = ScreenItem(shell, "screen");
                grid = games ? games->findChild<QQuickItem*>(QStringLiteral("grid")) : nullptr;
                if (!grid)
                    return;
            }
            int tiles = 0;
            if (auto* content = grid->property("contentItem").value<QQuickItem*>()) {
                for (const QQuickItem* child : content->childItems())
                    tiles += child->objectName() == QLatin1String("tile") ? 1 : 0;
            }
            mostTiles = std::max(mostTiles, tiles);
            const int count = grid->property("count").toInt();
            if (!gamesSeen && count > 0 && tiles > 0) {
                gamesSeen = true;
                rows = count;
                gamesPolished = true;
            }
        }

        void NoteRenderer(QQuickWindow& window)
        {
            if (rendererNoted.exchange(true))
                return;
            QByteArray renderer;
            switch (window.rendererInterface()->graphicsApi()) {
            case QSGRendererInterface::Software: renderer = "software"; break;
            case QSGRendererInterface::OpenGL: renderer = "OpenGL"; break;
            case QSGRendererInterface::Vulkan: renderer = "Vulkan"; break;
            default: renderer = QByteArray::number(int(window.rendererInterface()->graphicsApi()));
            }
            if (QOpenGLContext* context = QOpenGLContext::currentContext())
                renderer += " (" + QByteArray(reinterpret_cast<const char*>(context->functions()->glGetString(GL_RENDERER)))
                            + ')';
            Add("renderer " + renderer);
        }

        void GamesShown(TvMode& tv)
        {
            if (options.scrollSeconds <= 0) {
                Finish(tv);
                return;
            }
            // The first screen's pictures have a moment to come, as they would before a user's first press.
            QTimer::singleShot(1000, tv.window().contentItem(), [self = shared_from_this(), &tv] {
                tv.navigation().press(NavigationAction::Down, QStringLiteral("bench"));
                // Timed from the first repeat: the wait before it is no frame.
                QTimer::singleShot(tv.navigation().timing().delayMs, tv.window().contentItem(), [self, &tv] {
                    self->recording = true;
                    QTimer::singleShot(int(self->options.scrollSeconds * 1000), tv.window().contentItem(), [self, &tv] {
                        tv.navigation().release(NavigationAction::Down, QStringLiteral("bench"));
                        self->recording = false;
                        self->Finish(tv);
                    });
                });
            });
        }

        void Finish(TvMode& tv)
        {
            QByteArray text;
            {
                const std::lock_guard lock(mutex);
                if (options.scrollSeconds > 0) {
                    for (const qint64 frame : frames)
                        lines.append("frame " + QByteArray::number(frame));
                    lines.append("row " + QByteArray::number(grid ? grid->property("currentIndex").toInt() : -1));
                    lines.append("tiles " + QByteArray::number(mostTiles));
                    lines.append("decoded " + QByteArray::number(tv.pictures().store().statistics().decodes));
                    lines.append("cached " + QByteArray::number(tv.pictures().store().cachedBytes()));
                }
                text = lines.join('\n') + '\n';
            }
            QFile file(options.reportFile);
            if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
                qWarning("Cannot write %s", qPrintable(options.reportFile));
            file.close();
            finished();
        }
    };
};

} // namespace kavra
