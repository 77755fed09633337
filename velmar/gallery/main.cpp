#include "GalleryWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QTimer>

#include <cstdio>

// velmar-gallery [--screenshot <file>]: shows the controls; with --screenshot, puts the
// pointer over one button, opens one drop-down list, saves a picture of the screen area
// under the window (pop-up included) and exits.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the window and exit."),
                                        QStringLiteral("file"));
    parser.addOption(screenshot);
    parser.process(app);

    GalleryWindow window;
    window.show();
    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        QTimer::singleShot(300, &window, [&window] { window.ShowLiveStates(); });
        QTimer::singleShot(800, &window, [&window, file] {
            const QRect area = window.frameGeometry();
            const QPixmap picture = window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
            const bool saved = picture.save(file);
            std::fprintf(stderr, "%s %s\n", saved ? "saved" : "could not save", qPrintable(file));
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
